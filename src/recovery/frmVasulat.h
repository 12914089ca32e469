#pragma once
// The recovery list generation ("Vasulat Patrak"): the entry to the
// salary-deduction recovery. Its utility buttons open the statement, the
// member order, the ID change and the bank register; Generat shows the panel
// where the month's list of the marked offices is generated.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmVasulat : public QWidget {
    Q_OBJECT
public:
    explicit frmVasulat(Session& session, QWidget* parent = nullptr);
    ~frmVasulat() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* offices() const { return m_grid; }

    void cmdGenerat_Click();
    void cmdCancel_Click();
    void cmdOK_Click();
    void dtpVasulDate_LostFocus();
    void toggleMark(int row);
    void optAll_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUtilityButtons(bool enabled);
    void showPanel(bool shown);

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    bool m_running = false;
};

QWidget* openfrmVasulat(Session& session, QWidget* parent);

} // namespace kovira
