#pragma once
// Admitting a member: the member row of MMMember and the compulsory saving,
// dividend saving and saving accounts opened with it, written together in one
// transaction, and the checks that the save makes first.
//
// A number that the screen proposed (greatest in use + 1) and that the clerk
// left as it was is taken afresh when the save writes it, so two desks
// admitting at once never share a number; a number the clerk typed is used as
// typed, and refused when another member or account already has it.

#include "members/MemberRegister.h"

#include <QSqlRecord>
#include <QString>
#include <optional>

namespace kovira {

class Session;

struct AccountToOpen {
    QString number;          // empty: no account of the kind is opened
    bool proposed = false;   // the number as the screen proposed it
};

struct NewMemberAccounts {
    AccountToOpen compulsory;
    AccountToOpen dividend;
    AccountToOpen ordinary;
};

// The rate of interest of a saving kind's section of Policy.ini (key ROI): 0
// when missing or empty; nothing when it is not a number.
std::optional<double> SavingRate(Session& session, const QString& section);

// The checks of a member's save, each said to the clerk before Refused is
// thrown: the opening date given, its day open (DateLock), not after the
// working date (message 43); for a new member the member number of six
// characters and not in use (message 7) unless it stands as proposed; the
// numbers of the accounts to open likewise; the rates of the kinds to open.
void CheckMemberSave(Session& session, const QSqlRecord& member, bool adding, bool memberNoProposed,
                     const NewMemberAccounts& accounts);

// Writes the new member with its type and opens the accounts, in one
// transaction (a savepoint of the caller's): a number left as proposed is
// taken afresh, a typed one that is in use by now refuses the whole save.
// The compulsory and the dividend saving account open on the member's
// opening date and the saving account too, each with its last interest date
// the day before. Returns the member row as stored; `accounts` gets the
// numbers used.
QSqlRecord AdmitMember(Session& session, QSqlRecord member, int memType, bool memberNoProposed,
                       NewMemberAccounts& accounts);

} // namespace kovira
