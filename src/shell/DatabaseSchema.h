#pragma once
// Creates or upgrades the whole schema of the society's database, idempotently,
// before any screen opens.

#include "platform/db/Database.h"

#include <QStringList>

namespace kovira {

// A database whose schema stands as this version defines it is left as it
// is: nothing is written and no other desk's lock is waited for (a second
// copy of the program opens while the first runs a long write). Only an
// upgrade writes; when another desk's write holds the database past the
// wait, the DbError says so in words, and nothing is changed. Gives back
// what the upgrade has to tell the society of its data, in words (empty for
// nothing).
QStringList ensureSchema(Database& db);

// Whether the schema stands as this version defines it, read without
// writing (outside a transaction; false inside one).
bool schemaIsCurrent(Database& db);

} // namespace kovira
