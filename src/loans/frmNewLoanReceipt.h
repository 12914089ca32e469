#pragma once
// The member receipt voucher ("Receipt Transactions"): what a member pays at
// the counter in one visit, one grid line per purpose, and a new loan paid
// out on the same voucher with the lines deducted from it. Opened from the
// Transactions menu on every voucher, or with a receipt serial (RcptNo) on
// that voucher alone; the scroll authorisation starts a new voucher through
// cmdAdd_Click. The rules live in loans/ReceiptVouchers.h.

#include "loans/ReceiptVouchers.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;
class VoucherListCommands;
struct ScrollLine;

// The receipt printout over a range of receipt numbers, when the program has
// one: builds it with its first and last number set. Filled by the shell.
using ReceiptPrintFactory = std::function<QWidget*(Session& session, const QString& from, const QString& to)>;
void setReceiptPrintScreen(ReceiptPrintFactory factory);
// Shows the printout modally for one receipt number; says so when there is
// none.
void openReceiptPrint(Session& session, const QString& recNo);

class frmNewLoanReceipt : public QWidget {
    Q_OBJECT
public:
    // rcptNo: the receipt serial (Rec_SrNo) of the one voucher to hold; 0 for all.
    explicit frmNewLoanReceipt(Session& session, QWidget* parent = nullptr, double rcptNo = 0);
    ~frmNewLoanReceipt() override;

    double RcptNo = 0;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* button(const QString& name) const;

    // Starts a new voucher (also the Add button).
    void cmdAdd_Click();
    // Starts the voucher of a member's receipt line of the counter scroll:
    // a new voucher on the line's date with its member and, on the share
    // line, its amount. Saving it marks the line authorised; cancelling
    // leaves the line pending.
    void startScrollReceipt(const ScrollLine& line);
    // The scroll line the voucher being added posts; 0 for none.
    qint64 scrollRno() const { return m_scrollRno; }
    void doCommand(const QString& word);
    void pressButton(const QString& name);

    bool adding() const { return m_adding; }
    const QList<double>& vouchers() const { return m_list; }
    int lineCount() const { return m_lines; }
    // The grid row of settings line n.
    static int rowOfLine(int n) { return n + 3; }

    // Member entry and the new-loan line, as leaving their fields runs them.
    void memberEntry();
    bool newLoanLine();
    void recalculate();
    void SetupLineGrid();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void removeVoucher();
    void showRecord();
    void clearFields();
    void fillRecord();
    void proposeNumbers();
    void forgetScrollLine();
    void changeStatus();
    void setLocked(bool locked);
    void gridKey(QKeyEvent* key);
    void certificateTicked();
    void chequeLeft();
    QList<ReceiptGridLine> gridLines() const;
    void putGridLines(const QList<ReceiptGridLine>& lines);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool onVoucher() const { return m_pos >= 0 && m_pos < m_list.size(); }

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<double> m_list;
    int m_pos = -1;
    int m_lines = 0;
    bool m_adding = false;
    bool m_locked = true;
    bool m_recalc = false;
    bool m_fresh = true;
    qint64 m_proposedRecNo = -1;
    qint64 m_scrollRno = 0;
    std::unique_ptr<VoucherListCommands> m_commands;
};

QWidget* openfrmNewLoanReceipt(Session& session, QWidget* parent);

} // namespace kovira
