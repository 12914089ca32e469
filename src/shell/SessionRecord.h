#pragma once
// The session log: one ProcessMonitor row per login, with the login's day and
// time, and the logout's filled in when the session ends. The row is found
// again by the key the database gave it, so desks logging in at the same
// moment never write into each other's rows.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace kovira {

// Appends the session row of a login and returns its key.
qint64 shellRecordLogin(Database& db, const QString& userName, const QDateTime& now);

// Writes the logout's day and time into the session row.
void shellRecordLogout(Database& db, qint64 sessionRow, const QDateTime& now);

} // namespace kovira
