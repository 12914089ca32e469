#pragma once

namespace kovira {

class Session;

// The start routine: finds the data folder, writes the default settings files
// of a new installation, asks for the financial year, opens the database
// (creating or upgrading the schema before any screen opens), shows the main
// window and, on a database without users, asks for its first administrator.
// Returns the program's exit code.
int Main(int argc, char** argv);

// Opens the session's database from the settings (Lenguage.ini DataString and
// the session's DbName), brings its schema up to date and, on a database that
// has none, stores the society's settings (prepareSocietySettings). When the database
// cannot be opened it shows the data-source screen (or, for a database file
// that is no database, the attach screen) and tries again with what was
// saved; when the user leaves that screen without saving it gives up.
// Returns whether the session has a usable database.
bool ConnectDatabase(Session& session);

// On a database without users: asks for the first administrator. Returns
// whether the database has a user afterwards.
bool AskFirstAdministrator(Session& session);

} // namespace kovira
