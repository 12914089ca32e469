#pragma once
// The transaction screen of one kind of account: deposits into and
// withdrawals from the accounts of a kind, each one TranMast row, on the
// master-form navigator. The screen of a kind gives its kind code, its
// account master and its group of transaction types; the rest is alike for
// every kind:
//
// - the rows of the kind (opening rows aside), earliest first, or the one row
//   a ledger's voucher drill-down opens (RcptNo, the row's Rno);
// - a new row gets the cash head as the debit head, the kind's posting head
//   (Policy.ini <kind> SavePosting, or the key the kind names) as the credit
//   head, Sid 0, the kind as M_Type and RptMod (or the kind's own writer
//   code), an empty Payment and the posting user;
// - the receipt number: proposed when the field is entered while adding, from
//   the common receipt series of the year (or the kind's own series when
//   Policy.ini <kind> SapNo is "Y"), and taken at save inside the save's
//   transaction; a number the clerk typed instead must be free in the series
//   (a kind that proposes none keeps the number typed, free in the common
//   series, or 0 when none is typed);
// - the account number is filled out to six characters, its holder and
//   balance shown; the type chooses the amount field (DBCR "CR": the credit);
//   a withdrawal above the account's balance, a closed or later day, an
//   unknown account or head is refused when the field is left and again at
//   save, before anything is written;
// - a withdrawal from an account pledged to an open loan asks the pledge
//   warning once every check has passed, and only Yes saves it;
// - a stored row with an audit mark other than "A" is neither changed nor
//   removed (message 22), on the kinds that honour the mark.

#include "forms/QtMasterForm.h"

#include <QHash>
#include <QStringList>

namespace kovira {

// A kind of account as its screen gives it. Every field is fixed in that
// screen's code, never typed by a person: the table and column names go into
// the template's queries as identifiers, every value is bound.
struct TranKind {
    QString screenName;      // "frmSaveTran"
    QString caption;         // "Saving Transaction"
    QString kind;            // M_Type and RptMod of its rows, and its Policy.ini section: "SAVE"
    QString masterTable;     // the accounts: "SaveMast"
    QString masterKey;       // "Sno"
    QString masterName = QStringLiteral("Name");
    QString masterMember = QStringLiteral("MemNo");
    QString typeGroup;       // CoTypMas.WhichModual of its types: "SAVING"
    QString accountCaption;  // "Saving No"
    // What the kinds do differently. The defaults are the ordinary saving
    // screen's: the member-number field that finds the member's account, the
    // balance after the amount typed (leaving one amount empties the other),
    // the receipt number proposed while adding, the audit mark honoured, and
    // the name of the debit head's label.
    bool memberField = true;
    bool balanceAfter = true;
    bool proposeReceiptNo = true;
    bool auditGuard = true;
    QString debitHeadLabel = QStringLiteral("lblCashBkAc");
    // The agents' hand-ins: rows of their own writer code (RptMod; empty:
    // the kind), the Policy.ini key of the kind's credit head, the row's
    // column that the account field fills (the agent's Ano: the row has no
    // account, and no balance to pay out from) and its width.
    QString rptMod;
    QString postingKey = QStringLiteral("SavePosting");
    QString accountColumn = QStringLiteral("AcNo");
    int accountWidth = 6;
    QString accountLabel = QStringLiteral("lblAcNo");
    // The account's agent and the agent's name beside the holder (shown only).
    bool agentField = false;
    // The credit head is proposed from the kind's posting setting (the
    // loans take it from the loan's product instead).
    bool creditHeadFromSetting = true;
    // The table of the kind's rows: the ledger itself, or a sub-ledger whose
    // screen writes each row's ledger row beside it (the daily deposits'
    // PipgTran); the fields that only the ledger row keeps are then bound to
    // no column of the rows, and the screen fills and reads them itself.
    QString rowTable = QStringLiteral("TranMast");
    QStringList ledgerOnlyFields;
    // A debit is paid out of the account's balance (a withdrawal). Off for a
    // kind whose debit lends (a loan's disbursement).
    bool debitFromBalance = true;
    // Print shows the short receipt of the saved row on screen (the special
    // and dividend savings).
    bool shortReceipt = false;
    // The rows of the fields in another order than the template's, each row
    // named by its first control (the controls put on its row with it go
    // along); the rows not named keep their places. Tab takes the fields
    // as they stand.
    QStringList rowOrder;
};

struct ShortReceiptEntry;

class QtTranForm : public QtMasterForm {
    Q_OBJECT
public:
    // RcptNo: the Rno of the one row to open; 0 for every row of the kind.
    QtTranForm(Session& session, TranKind kind, double RcptNo, QWidget* parent);

    const TranKind& kind() const { return m_kind; }

    // The balance that a withdrawal of the shown account may take: the
    // account's balance today, the stored row being changed left out.
    double balanceAllowed(const QString& acNo, const QSqlRecord& stored) const;

    // The saved row on screen, for its receipt: a receipt is for money
    // recorded, so an entry being typed, changed or refused is not printed;
    // the clerk is told to save first (Refused).
    QSqlRecord savedRowToPrint();
    // The short receipt's entry of the saved row on screen (savedRowToPrint).
    ShortReceiptEntry shortReceiptEntry();

protected:
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    void confirmRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void writeChanged(const QSqlRecord& stored, const QSqlRecord& row) override;
    void afterSaved(bool added) override;
    bool beforeButton(const QString& word) override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void afterLockMenu(bool locked) override;

    // The holder of an account of the kind; empty when there is none.
    QString holderName(const QString& acNo) const;

    // A stored row that another command wrote and alone changes (the rows of
    // an account's closing): Update and Remove refuse it, and Unlock Record
    // locks it again, each saying keptRowText(). None by default.
    virtual bool keptRowShown() const { return false; }
    virtual QString keptRowText() const { return QString(); }

    // Leaving the account number: a locked field passes, an empty one is
    // refused while adding (and, with `emptyPasses`, passes while changing);
    // the number is padded to `width` characters and put back in the field,
    // then `check` runs with it under the guard "AcNo Validate". False unless
    // `check` says the account will do.
    bool accountNoCheck(const std::function<bool(const QString&)>& check, int width = 6, bool emptyPasses = false);

    // A type chosen puts its own value (its default head, its narration)
    // into the field it decides. A type with none there leaves the field as
    // it stands, and what an earlier type put there gives way to what the
    // field held before that type.
    void applyTypeValue(const QString& field, const QString& value);

private:
    void loadTypes();
    void setAmountSide();
    // The balance after the amounts on screen, beside the balance shown.
    void showBalanceAfter();
    // The position in the type list of the type of that name; -1 for none.
    int typeAt(const QString& name) const;
    // The type at that position takes the credit amount (DBCR "CR").
    bool creditType(int at) const;
    void proposeReceiptNo();
    void showChequeBank();
    bool validateAccount();
    void checkWithdrawal(const QSqlRecord& stored, const QSqlRecord& row);
    // The head a field of the row names, or a refusal naming the field as
    // the screen shows it, the setting that proposed it when it did
    // (Policy.ini [section] key; none when `section` is empty), and how to
    // fill or set it.
    void requireHeadField(const QString& field, const QString& head, const QString& section, const QString& key);
    qint64 receiptNoToWrite(const QSqlRecord& row);
    bool ownSeries() const;

    TranKind m_kind;
    QStringList m_dbcr;          // DBCR of the type at the same position of cboTranType
    qint64 m_proposedRecNo = 0;  // what the receipt-number field was given while adding
    bool m_filling = false;      // the screen is showing or clearing a row
    // Per field a type put its value into: that value, and what the field
    // held before it.
    QHash<QString, std::pair<QString, QString>> m_typeValues;
};

} // namespace kovira
