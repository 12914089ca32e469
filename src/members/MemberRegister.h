#pragma once
// The member register (MMMember): the numbering of members and of the saving
// accounts opened with them, the pick lists of the member screens, the office
// a member works at, what refers to a member, the address editor's read and
// write, and the re-opening of a member whose closing settlement is undone.

#include "ledger/AccountNo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kovira {

class Database;
class Session;

// MMMember.MemType.
constexpr int RegularMember = 1;
constexpr int NominalMember = 2;

// The series a member type is numbered in: the leading letter (or "" for
// digits only) that most of the type's members, open and closed, carry; ""
// for a type without members; of two series with as many members, digits
// only, else the first letter.
QString MemberSeries(Database& db, int memType);
// The number to propose for a new member of a type: the number after the
// greatest member number counted numerically (NextAccountNo), open and closed
// members of every type alike, in the type's series (MemberSeries); a number
// in use is passed over. It reserves nothing.
QString NextMemberNo(Database& db, int memType);
bool MemberExists(Database& db, const QString& mno);

// What an account master copies from the member register for its holder.
struct MemberForAccount {
    QString name, address, phone1, phone2, nominee;  // the residence's address and phones
    QString officeAddress, officePhone1, officePhone2;
    QDate closed;  // the member's own closing date; invalid while the member is open
    // The office's address and phones where the member gave them, else the residence's.
    QString addressOfficeFirst() const { return officeAddress.isEmpty() ? address : officeAddress; }
    QString phone1OfficeFirst() const { return officePhone1.isEmpty() ? phone1 : officePhone1; }
    QString phone2OfficeFirst() const { return officePhone2.isEmpty() ? phone2 : officePhone2; }
};
std::optional<MemberForAccount> ReadMemberForAccount(Database& db, const QString& mno);
bool MemberRegisterEmpty(Database& db);

// The saving accounts a member may open when admitted.
enum class SavingKind { Compulsory, Dividend, Ordinary };
// "CSAV", "DSAV", "SAVE".
QString savingKindCode(SavingKind kind);
// The number after the greatest account number of the kind's master, counted
// numerically over open and closed accounts of every member (NextAccountNo,
// the rule the saving masters number by); a number in use is passed over.
QString NextSavingAccountNo(Database& db, SavingKind kind);
bool SavingAccountExists(Database& db, SavingKind kind, const QString& number);

// The relations offered for a nominee in a screen language: English has an
// empty entry between "Husband" and "Friend"; Gujarati (display-font text)
// starts with the husband only where `gujaratiHusband`. Any other language
// gets none.
QStringList RelationList(const QString& language, bool gujaratiHusband);
// The castes (ByCastMas) and the business types in use (MMMember), each in order.
QStringList CasteNames(Database& db);
QStringList BusinessTypes(Database& db);

// An office (MMFirmms) by its code exactly as typed.
struct OfficeDetails {
    QString address;
    QString phone1;
    QString phone2;
};
std::optional<OfficeDetails> FindOffice(Database& db, const QString& officeId);

// The nominee proposed from a member's name: the name up to and including
// its first blank, then at most 35 characters from its second blank on
// ("Ramesh Kumar Patel" gives "Ramesh  Patel"). A null text when the name
// has fewer than two blanks.
QString NomineeFromName(const QString& name);

// What refers to a member and keeps it from being removed (accounts, loans
// and guarantees, shares, ledger rows...), one line each; empty when nothing.
QStringList MemberUses(Database& db, const QString& mno);
// Removes what belongs to the member alone (its identity pictures), inside
// the caller's transaction that removes the member.
void RemoveMemberPictures(Database& db, const QString& mno);

// The addresses and phones the address editor keeps.
struct MemberAddress {
    QString name;
    QString rAddress, rPhone1, rPhone2;
    QString oAddress, oPhone1, oPhone2;
};
std::optional<MemberAddress> ReadMemberAddress(Database& db, const QString& mno);
// Writes the six address and phone columns as given (empty text, not NULL);
// false when there is no such member.
bool WriteMemberAddress(Database& db, const QString& mno, const MemberAddress& address);

// The rows of a member's closing settlement (TranMast, RptMod "MCLO").
struct ClosingLeg {
    QString mType;
    QString acNo;
    QDate tranDate;
};
QList<ClosingLeg> MemberClosingLegs(Database& db, const QString& mno);

// Whether the session may re-open a member closed on that date: the logged-in
// user must be the supervisor or an administrator, and the day must be open.
// Says why when not.
bool MayReopenMember(Session& session, const QDate& closingDate);

// Undoes the member's closing settlement in one transaction: the member and
// its compulsory, saving, special and dividend saving accounts and the loans
// named by the settlement (and the member's saving accounts it closed with
// nothing in them) are open again, their closing periods of interest days
// taken away (ledger/InterestPeriods.h: the days are owed again), the share
// certificates the closing returned are held again, the settlement's rows
// are removed, and the step is written to the session log. Returns the number of settlement rows undone (0: there
// was none, nothing changed). Throws when the user may not re-open.
int ReopenMember(Session& session, const QString& mno, const QString& screenName);

} // namespace kovira
