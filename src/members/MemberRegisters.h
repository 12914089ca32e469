#pragma once
// The registers of the member register: every member's balances by kind as on
// a date, grouped by office with office and grand totals; the count of members
// at the start and end of a period with those admitted and closed in between,
// and the list behind each figure; the open members of one office with their
// share balance; the office identifiers and instalment amount of each member;
// the number of nominees each member has named.
//
// A member is open exactly while its closing date (Cl_Dt) is empty, in every
// register. Database failures throw DbError.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace kovira {

class Database;
class Session;

// ------------------------------------------------------------ balance register

// The five loan products the balance register has a column for, by name.
extern const std::array<const char*, 5> kRegisterLoanTypes;

struct MemberBalanceLine {
    QString office;   // "<office name> ( <OfficeID> )", or "" when OID1 names no office
    QString oid1;
    QString mno;
    QString name;
    QDate opened;
    double share = 0;  // credit minus debit
    double csav = 0;
    double nidhi = 0;
    std::array<double, 5> loans{};  // debit minus credit, one per kRegisterLoanTypes
};

// Every member of the register with its balances at the end of asOn: share
// and nidhi rows under the member's number, compulsory saving summed over the
// accounts CsavMast gives the member (each under its own CsNo); the loans of
// the five products that were sanctioned by asOn and not closed by it. In
// office order (OID1 as a number where it is one, else as text, members
// without one first), then by member number.
QList<MemberBalanceLine> MemberBalances(Database& db, const QDate& asOn);

enum class RegisterRowKind { Member, OfficeTotal, GrandTotal };

struct RegisterRow {
    RegisterRowKind kind = RegisterRowKind::Member;
    QStringList cells;  // 13 columns as the grid shows them (column 0 the tree)
    int members = 0;    // a total row: how many member rows it totals
};

// The register as the grid shows it: the members of each office followed by
// the office's total row (its caption "tOtL " and the office, the count of
// members, the sums of the eight balances), then the grand total ("KUL" in
// column 0). Totals are whole rupees without separators; an empty list gives
// no row.
QList<RegisterRow> BalanceRegisterRows(const QList<MemberBalanceLine>& lines);

// The two heading rows of the register, column 0 (the tree) to 12.
QList<QStringList> BalanceRegisterHeadings();

// ----------------------------------------------------------------- count summary

enum class MemberCount { Opening, New, Closed, Closing };

// The members counted in a figure of the period from..to:
//  Opening: admitted before From (or without an admission date) and not
//           closed before From: the society's members as From begins;
//  New:     admitted from From to To, both included;
//  Closed:  closed from From to To, both included;
//  Closing: admitted by To (or without a date) and not closed by To.
// So Opening + New - Closed = Closing, whoever joined or left on From or To.
int CountMembers(Database& db, MemberCount figure, const QDate& from, const QDate& to);

struct CountedMember {
    QString mno;
    QString name;
    QDate opened;
    QDate closed;
};

// The members of a figure, in member-number order.
QList<CountedMember> MembersOf(Database& db, MemberCount figure, const QDate& from, const QDate& to);

// The heading of a figure's list ("Total Member as on Date : 01/04/2024"...).
QString MemberListHeading(MemberCount figure, const QDate& from, const QDate& to);

// ---------------------------------------------------------------- office list

struct OfficeMemberLine {
    QString mno;
    QString name;
    double balance = 0;  // share capital at the end of the date
};

// The open members with their share balance at the end of asOn: with an
// office identifier (any text, blanks included), those whose OID1 is it, by
// member number; without one (an empty text), every open member, by name.
QList<OfficeMemberLine> OpenMembersByOffice(Database& db, const QDate& asOn, const QString& officeId);

// ---------------------------------------------- office identifiers, instalment

struct MemberOfficeLine {
    QString mno;
    QString name;
    QString oid1;
    QString oid2;
    QString instalment;  // Loan as plain number text; "" when NULL
};

// Every member, open and closed, in name order.
QList<MemberOfficeLine> MemberOffices(Database& db);

struct OfficeLine {
    QString officeId;
    QString name;
};
// Every office, by the first character of its identifier.
QList<OfficeLine> OfficeList(Database& db);

// Writes the two office identifiers of one member as given. False when no
// member has the number (nothing written).
bool SetMemberOffices(Database& db, const QString& mno, const QString& oid1, const QString& oid2);

// Writes the instalment amount typed for one member: an amount, grouping
// commas allowed, empty as 0. Anything else is refused with a message
// (Refused), nothing written. Returns the amount written.
double SetMemberInstalment(Session& session, const QString& mno, const QString& typed);

// ------------------------------------------------------------- nominee count

struct NomineeCountLine {
    QString mno;
    QString name;
    int nominees = 0;  // 0 to 3
};

// Every member with the number of its three nominee fields that hold
// anything but blanks, in member-number order.
QList<NomineeCountLine> NomineeCounts(Database& db);

} // namespace kovira
