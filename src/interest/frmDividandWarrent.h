#pragma once
// The dividend warrant screen: a year's dividend member by member, marks for
// the warrants to print (Y), the change of an unsettled member's amount, and
// the warrants of the marked members.

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmDividandWarrent : public QWidget {
    Q_OBJECT
public:
    explicit frmDividandWarrent(Session& session, QWidget* parent = nullptr);
    ~frmDividandWarrent() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }

    void LoadWarrantYears();
    void LoadWarrantGrid();
    // Marks or unmarks a member row; the Total row stays as it is.
    void toggleMark(int row);
    void markAll(bool on);
    // The amount typed into a member row's cell is stored (or refused and put back).
    void amountEdited(int row);
    void printWarrants();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTotal();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    bool m_filling = false;
};

QWidget* openfrmDividandWarrent(Session& session, QWidget* parent);

} // namespace kovira
