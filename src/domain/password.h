#pragma once
// The start password of the installation ([DATEN] Passwort of KOV.ini). Its stored form is
// blank (no password), hashed ("pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in
// base64) or plain (any other value, written into the file by hand). Passwords are compared
// case-insensitively and without trailing blanks: the typed text is normalised first.
#include <QString>

namespace kavendro {

// PBKDF2-HMAC-SHA-256 with a random 16-byte salt and this many iterations.
constexpr int PasswordIterations = 600000;

// Trailing blanks removed, upper case.
QString normalisedPassword(const QString& typed);

// True when a password is set at all (the stored form is not blank).
bool isPasswordSet(const QString& stored);
// True when the stored form is the hashed one (marker, parameters, salt and hash well-formed).
bool isHashed(const QString& stored);
// The hashed form of the typed password (normalised first), with a new random salt.
QString hashPassword(const QString& typed);
// Checks the typed password against the stored form: blank = no password (always true),
// hashed = same hash with the stored salt and parameters, plain = equal to the stored value in
// upper case, in full length. Comparisons run in constant time.
bool verifyPassword(const QString& typed, const QString& stored);
// True when an accepted stored value should be replaced by hashPassword(typed): it is plain.
bool needsRehash(const QString& stored);

} // namespace kavendro
