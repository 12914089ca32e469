#pragma once
// The database's own words in a refusal of a command (Database's DbError):
// for a caller that tells what became of the command in words of its own,
// so that the clerk is not told twice that nothing was saved.

#include "platform/Errors.h"

#include <QString>

namespace kovira {

// What the database said when it refused the command that threw `e`; empty
// for a failure that is not such a refusal.
QString DatabaseSaid(const KoviraError& e);

} // namespace kovira
