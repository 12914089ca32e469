#pragma once
// The lists that keep the recovery in order: the members' places in an
// office's list (OrderID1 / OrderID2), the members' office IDs for good
// (MMMember) or for one month (MM_Vasul), and the bank register that sets a
// month's totals per office beside the next month's receipts into a bank head.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovira {

class Session;

// One member of a list as shown: number, name and the value the clerk edits
// (an order number or an office ID), as text.
struct MemberListLine {
    QString mno;
    QString name;
    QString value;
};

// The members of an office by ID 1 (OID1, OrderID1) or ID 2, in order.
QList<MemberListLine> MembersForOrder(Session& session, const QString& officeId, bool byId1);
// Writes the typed order numbers of the lines whose number changed, in one
// transaction. A number is read whole ("7abc" is refused naming the member;
// an empty cell stores 0). Returns how many members were changed.
int SaveMemberOrder(Session& session, bool byId1, const QList<MemberListLine>& shown,
                    const QList<MemberListLine>& typed);

// The members carrying an office ID: for good from MMMember, for one month
// from that month's MM_Vasul rows; by ID 1 or ID 2, in their order.
struct IdChangeList {
    bool permanent = false;
    bool byId1 = false;
    QString month;      // one-month change only
};
QList<MemberListLine> MembersForIdChange(Session& session, const IdChangeList& list, const QString& officeId);
// Writes the typed office IDs of the lines whose ID changed, in one
// transaction: an ID must be an office of MMFirmms (or empty); otherwise it
// is refused naming the member and nothing is written. Returns how many rows
// were changed.
int SaveIdChange(Session& session, const IdChangeList& list, const QList<MemberListLine>& shown,
                 const QList<MemberListLine>& typed);

// The bank register.
QStringList RecoveryMonths(Session& session);
QStringList BankHeads(Session& session);
struct OfficeRecoveryLine {
    QString office;
    QString csAmt;     // text of the sum, empty when null
    QString loanAmt;
    QString total;
};
QList<OfficeRecoveryLine> MonthByOffice(Session& session, const QString& month);
// The receipt period of a recovery month: the whole following month. Invalid
// dates for a text that is no MM/YYYY month.
std::pair<QDate, QDate> ReceiptPeriodOf(const QString& month);
struct BankReceiptLine {
    QDate date;
    QString name;
    QString chqNo;
    double amount = 0;
};
QList<BankReceiptLine> BankReceipts(Session& session, const QString& month, const QString& bankHead);

} // namespace kovira
