#pragma once
// The two list screens that write as a cell is left: the guarantors of the
// loans sanctioned in a period, and each member's total loan limit.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

class Database;
class Session;

struct GuarantorChangeLine {
    QString lno;
    QString mno;
    QString name;
    QVariant loanAmt;
    QDate secDate;
    QString jamin1;
    QString jamin2;
};

// The loans sanctioned from `from` to `upto` (both included) that carry a
// balance up to `upto`, in loan-number order.
QList<GuarantorChangeLine> LoansForGuarantorChange(Session& session, const QDate& from, const QDate& upto);

// Writes guarantor 1 or 2 of a loan, checked as the loan master checks it:
// padded to six characters; not the other guarantor (message 20), not the
// borrower (message 21), a member of the register (message 16; 17 when the
// register is empty); empty only when the product asks for no guarantor
// (Policy.ini JaminRequir "N"). Returns the number written; a refusal has
// shown its message and throws Refused, nothing written.
QString ChangeGuarantor(Session& session, const QString& lno, int which, const QString& typed);

struct MemberLimitLine {
    QString mno;
    QString name;
    QVariant limit;  // NULL until a limit is saved
};

// Every member, in member-number order.
QList<MemberLimitLine> MemberLimits(Database& db);

// Writes a member's total loan limit from what was typed: an amount (empty is
// 0); anything else is refused with a message (Refused), nothing written.
double SetMemberLimit(Session& session, const QString& mno, const QString& typed);

} // namespace kovira
