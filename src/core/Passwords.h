#pragma once
// Passwords of the users are kept as salted hashes: libsodium's password
// hashing (Argon2id) with a fresh random salt for every stored password. The
// salt, the cost settings and the hash travel together in one ASCII text, the
// value of UserMaster.Password. No password is ever stored, logged or shown.

#include <QString>

namespace kovira {

enum class PasswordHashCost {
    Interactive,  // the program: libsodium's interactive limits
    Minimum,      // tests only: libsodium's lowest limits, so hashing is quick
};

// Chooses the cost of the hashes made from now on. A stored hash carries its
// own cost, so verifying is unaffected.
void setPasswordHashCost(PasswordHashCost cost);

// A new salted hash of the password. Throws KoviraError when the hashing
// library cannot work (out of memory).
QString hashPassword(const QString& password);

// Does the password match the stored hash? A stored value that is not a hash
// of ours (empty, or a password kept in clear by an older system) never
// matches: such a user gets a new password from an administrator.
bool verifyPassword(const QString& password, const QString& stored);

// Is the text a stored hash in our form?
bool isPasswordHash(const QString& stored);

} // namespace kovira
