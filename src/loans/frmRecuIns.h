#pragma once
// The month's instalments of the monthly (recurring) deposit accounts in one
// batch: the open accounts with their instalment (which may be changed or
// cleared), balance and maturity, a matured account in red; Save posts them.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmRecuIns : public QWidget {
    Q_OBJECT
public:
    explicit frmRecuIns(Session& session, QWidget* parent = nullptr);
    ~frmRecuIns() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void load();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotal();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    int m_accounts = 0;
    bool m_filling = false;
};

QWidget* openfrmRecuIns(Session& session, QWidget* parent);

} // namespace kovira
