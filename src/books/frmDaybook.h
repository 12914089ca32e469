#pragma once
// The ledger screen: the ledger of one head (Gtp "G") or of one account of a
// kind (Gtp the kind's code) between two days, with its opening line, its
// entries and running balance, the totals and the closing line
// (books/LedgerView.h); printed on the plain ledger or on the holder's
// statement; a double click on a line opens the voucher behind it (an
// account's line) or the day book of its day (a head's line).
//
// Whoever opens it sets Gtp first, then for an account kind the lookup's
// table, search column and return column (Tab_Name, Ser_fild, Ret_fild); it
// may put the account into txtAcName and call cmdShow_Click. Every opening is
// a new instance: each reads its ledger for itself and shares nothing with
// another one but the database.

#include "books/LedgerView.h"
#include "forms/QtLedgerScreen.h"

class QTableWidget;

namespace kovira {

class frmDaybook : public QtLedgerScreen {
    Q_OBJECT
    Q_PROPERTY(QString Gtp READ Gtp WRITE setGtp)
    Q_PROPERTY(QString Tab_Name MEMBER m_tabName)
    Q_PROPERTY(QString Ser_fild MEMBER m_serFild)
    Q_PROPERTY(QString Ret_fild MEMBER m_retFild)
public:
    explicit frmDaybook(Session& session, QWidget* parent = nullptr, const QString& Gtp = QString());
    ~frmDaybook() override;

    QString Gtp() const { return m_gtp; }
    // Lays the screen out for a ledger kind (captions, the fields it shows).
    void setGtp(const QString& gtp);

    // Go: reads and shows the ledger of the account and period.
    Q_INVOKABLE void cmdShow_Click();
    // Print: the ledger last shown, on the layout of the print type.
    void cmdPrint_Click();
    // The double click on a grid line (row of the grid, 0 the heading).
    void openVoucher(int row);
    // The account field's check when it is left: fills the number out,
    // shows the holder, the address and the summary line.
    void validateAccount();

    const QList<LedgerLine>& lines() const { return m_lines; }
    const QString& printType() const { return m_printType; }
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetLedgerHeading();
    void showAccountHeader();
    void FillLedgerGrid();
    void lookupAccount();
    QString text(const char* name) const;
    void setText(const char* name, const QString& value);

    QTableWidget* m_grid = nullptr;
    QString m_gtp;
    QString m_tabName;
    QString m_serFild;
    QString m_retFild;
    QString m_printType;
    QList<LedgerLine> m_lines;
    LedgerRequest m_shown;        // what the lines show
    QString m_shownName;
};

QWidget* openfrmDaybook(Session& session, QWidget* parent);

} // namespace kovira
