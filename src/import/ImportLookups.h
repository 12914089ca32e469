#pragma once
// Lookups for the imports and the converters of client societies' former
// systems: whether a ledger head exists, which account of a kind a holder of
// a name has, and the interest a former fixed deposit was credited.

#include "ledger/Validations.h"

#include <QString>

namespace kovira {

class Database;

// True when Acc_Mast holds a head of that name: the ledger's HeadExists, by
// the name the imports know it by. The callers take apostrophes and double
// quotes out of the name first.
inline bool ImportHeadExists(Database& db, const QString& HeadName)
{
    return HeadExists(db, HeadName);
}

// The number of an account of the kind whose holder bears the name, the
// apostrophes taken out of it ("O'BRIEN" finds "OBRIEN", never "O'BRIEN");
// "" when there is none. Kinds: "LOAN" (a loan of a member of that name),
// "CSAV" (a compulsory saving account of such a member), "SAVE", "OMSV" (a
// saving or special saving account in that name), "MEMB" (a member; with
// MemberClass "R" only the regular members, whose numbers begin with "0").
// Of several, the lowest number; any other kind finds nothing.
QString FindAccountByHolderName(Database& db, const QString& HolderName, const QString& Kind,
                                const QString& MemberClass);

// The interest credited to one former fixed deposit: the sum of FDINT over
// the rows of FDnaTran (in the folder of the former tables) whose FDNO is
// the deposit's and whose Type is exactly "I"; an empty FDINT counts 0.
// Throws KoviraError when the folder lacks the table or one of its fields.
double GetSourceFdInterest(const QString& folder, const QString& FdNo);

} // namespace kovira
