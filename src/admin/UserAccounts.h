#pragma once
// The user accounts (UserMaster): who may log in, with a salted hash of the
// password, the record flags, the menu rights and the administrator mark.
// The administrator mark (IsAdmin) gives the user screen, the day open and
// close and the working rules; it is set for the first administrator and by
// an administrator, never derived from a user's name.

#include "platform/db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kovira {

struct UserRecord {
    QString Name;
    QString Address;
    QString City;
    QString Phone1;
    QString Phone2;
    QString Email;
    QString Password;       // the stored hash; never shown, never typed text
    QDate Op_Dt;            // the day the account was opened
    QString rights;         // "A", "R", "U", "V" in this order, for the ticked record flags
    QString Modules;        // the menu rights: keys each followed by a comma
    QString UserShortName;
    bool IsAdmin = false;
};

// Longest typed values, as the user screen takes them.
constexpr int kUserNameLength = 50;
constexpr int kPasswordLength = 10;

// The record flags in their stored form: the letters of the ticked flags in
// the order A (add), R (remove), U (update), V (view).
QString rightsLetters(bool add, bool update, bool view, bool remove);

QStringList userNames(Database& db);              // ordered by name
QList<UserRecord> listUsers(Database& db);        // ordered by name
bool hasUsers(Database& db);
std::optional<UserRecord> findUser(Database& db, const QString& name);
int administratorCount(Database& db);

// Why a new password is refused ("" when it is acceptable): an empty password
// is never accepted.
QString passwordRefusal(const QString& password);

// Adds a user; the password is stored as a fresh salted hash. Throws
// KoviraError (with the reason as its text) for an empty name, a name holding
// a control character, a name that another user has, or an empty password,
// and DbError when the database refuses; nothing is written then.
void insertUser(Database& db, const UserRecord& user, const QString& password);

// Changes the row of the user named `name` (the name itself stays: it is the
// key). The password changes only when a new one is given. Refuses (KoviraError)
// to take the mark from the last administrator.
void updateUser(Database& db, const QString& name, const UserRecord& user,
                const std::optional<QString>& newPassword);

// Removes a user; refuses (KoviraError) to remove the last administrator.
void deleteUser(Database& db, const QString& name);

// Writes a new password of a user (fresh salt); refuses an empty password.
void setUserPassword(Database& db, const QString& name, const QString& password);

// The first administrator of a database without users: every menu right,
// every record flag and the administrator mark. Refuses (KoviraError) when a
// user exists already (another desk was quicker) or the name or password is
// empty.
void createFirstAdministrator(Database& db, const QString& name, const QString& password, const QDate& opened);

} // namespace kovira
