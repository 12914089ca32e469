#pragma once
// The saving account masters (ordinary, compulsory, special and dividend
// saving accounts) and the death-benefit register: which table each keeps,
// the numbering of a new account, the member it belongs to, the checks of a
// save and of a removal. The master screens, the saving transactions and the
// interest work all go through these.
//
// An account opened on a master screen is written without a LastIntDate.
// The record of interest days (ledger/InterestPeriods.h, ReadInterestCover)
// says what that means for every routine that reckons interest: with no
// date and no period the account earns from its opening date Op_Dt on,
// exactly as an account that the member admission opened (which writes
// Op_Dt - 1). Without an opening date there is no date to reckon from.

#include "members/MemberRegister.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kovira {

class Database;
class Session;

enum class SavingMaster { Ordinary, Compulsory, Special, Dividend, DeathBenefit };

struct SavingMasterDef {
    SavingMaster master;
    QString table;         // "SaveMast"
    QString keyColumn;     // "Sno"
    QString kind;          // M_Type of its ledger rows ("SAVE"); empty for the death-benefit register
    QString closedColumn;  // the closing date, empty (NULL) while the account is open
    QString what;          // "saving account", as the messages name it
};
const SavingMasterDef& savingMaster(SavingMaster master);

// The number a new account is proposed: the number after the greatest number
// of the master counted numerically over all its rows, open and closed (the
// series letter of that number kept), passing over numbers in use; "000001"
// on an empty table. It reserves nothing.
QString NextSavingMasterNo(Database& db, SavingMaster master);
bool SavingMasterNoInUse(Database& db, SavingMaster master, const QString& number);

// Inside the save's transaction, before the row is written: the number the
// new account gets. A number left as proposed is taken afresh (so two desks
// adding at once get two numbers); a typed number that is in use by now
// refuses the save (KoviraError).
QString TakeSavingMasterNo(Database& db, SavingMaster master, const QString& number, bool proposed);


// The compulsory saving account of a member (open or closed), other than
// `except`; empty when none. A member holds at most one.
QString CompulsoryAccountOfMember(Database& db, const QString& mno, const QString& except = QString());

// Whether the stored account has a closing date (read from the table).
bool SavingAccountClosed(Database& db, SavingMaster master, const QString& number);

// The checks of a save, each said to the clerk before Refused is thrown:
// a new account's number of six characters; the opening date given, its day
// open (DateLock) and not after the working date (message 43); a closed
// account is not changed (message 8); the holder an existing (message 16, or
// 17 on an empty register) and open member whenever the account is new or
// its member changes; a compulsory saving account is the member's only one
// (message 34).
void CheckSavingAccountSave(Session& session, SavingMaster master, const QSqlRecord& stored, const QSqlRecord& row,
                            bool adding);

// What keeps a stored account from being removed: its ledger rows (its own
// kind and the interest twin) and its opening balance, one line each; empty
// when nothing does.
QStringList SavingAccountUses(Database& db, SavingMaster master, const QString& number);

// How a saving kind's interest is reckoned (Policy.ini, the kind's section,
// key Int_Type): "D" by daily products, "M" by monthly ones. A section
// without the key, or with it empty, means "M".
QString SavingInterestType(Session& session, const QString& kind);

// What the saving masters' Close hands to the deposit-closing screen.
struct SavingClosingRequest {
    QString ClType;     // "SAVE", "OMSV" or "DSAV"
    QString AccountNo;
};
// The deposit-closing screen lives in an area above this one: the shell
// registers how it is shown (modally). Without one, Close says closing is not
// available yet.
using SavingClosingScreen = std::function<void(Session& session, QWidget* opener, const SavingClosingRequest&)>;
void setSavingClosingScreen(SavingClosingScreen screen);
const SavingClosingScreen& savingClosingScreen();

} // namespace kovira
