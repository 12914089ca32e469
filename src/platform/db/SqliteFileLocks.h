#pragma once

namespace kovira {

// SQLite guards an open database with record locks on its file and on its
// -shm file. Classic record locks belong to the process: closing any
// descriptor of the file drops every lock the process holds on it, whoever
// opened that descriptor (a file dialog that reads a file's first bytes to
// learn its type, a copy, a probe). A second process then finds itself the
// database's last user, checkpoints and deletes the write-ahead log that this
// process still writes into, and what was saved afterwards is lost.
//
// On systems that have them, SQLite's locks are therefore taken as locks of
// an open file description of its own, one per file and process: only
// SQLite's own closing of its last descriptor of the file lets them go. They
// conflict with another process's locks exactly as classic ones do, so other
// programs (the sqlite3 shell, a second copy of this program, a backup tool)
// see the database in use. Within the process every connection shares that
// one description, as they share the classic locks of the process.
//
// Called before the process opens its first SQLite database (Database::open
// does); later calls do nothing. Returns false where the system has no such
// locks (SQLite's own locking is left as it is).
bool holdSqliteLocksAcrossCloses();

// Whether the locks are taken as described above in this process.
bool sqliteLocksHeldAcrossCloses();

} // namespace kovira
