/*
 * Turns a typed password into a salted PBKDF2 text and checks later input against the stored one.
 * Hashing and checking both pass the typed text through normalisedPassword first, so the two must
 * change together. parse decides the branch: what it accepts is recomputed with its own salt and
 * count, and any other non-blank text is compared as plain. No state is kept between calls.
 */
#include "domain/password.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace kavendro {

namespace {

const QLatin1String Scheme("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// A hand-edited file must not make the check run for minutes.
constexpr int MaxIterations = 10000000;

struct Hashed {
    int iterations = 0;
    QByteArray salt, hash;
};

// On false, out may be partly filled, so callers use it only after true.
bool parse(const QString& stored, Hashed& out)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > MaxIterations)
        return false;
    const auto decode = [](const QString& text, QByteArray& bytes) {
        auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        bytes = r.decoded;
        return r.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !bytes.isEmpty();
    };
    // A longer salt is accepted because its size is passed on to the derivation; the hash must be
    // exactly 32 bytes, the length pbkdf2 produces.
    return decode(parts[2], out.salt) && decode(parts[3], out.hash) && out.salt.size() >= SaltBytes
           && out.hash.size() == HashBytes;
}

QByteArray pbkdf2(const QString& normalised, const QByteArray& salt, int iterations)
{
    const QByteArray pass = normalised.toUtf8();
    QByteArray hash(HashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

bool equalConstantTime(const QByteArray& a, const QByteArray& b)
{
    // The lengths are no secret of the stored form; the contents are compared in constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace

QString normalisedPassword(const QString& typed)
{
    // Only trailing blanks go: " ab c  " becomes " AB C", and a text of blanks alone becomes
    // empty.
    qsizetype end = typed.size();
    while (end > 0 && typed[end - 1] == QLatin1Char(' '))
        --end;
    return typed.left(end).toUpper();
}

bool isPasswordSet(const QString& stored) { return !stored.trimmed().isEmpty(); }

bool isHashed(const QString& stored)
{
    Hashed h;
    return parse(stored, h);
}

QString hashPassword(const QString& typed)
{
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error("no random salt");
    // The count is written into the result, so changing PasswordIterations leaves existing hashes
    // verifiable. At 600000 the text has 13+1+6+1+24+1+44 = 90 characters.
    const QByteArray hash = pbkdf2(normalisedPassword(typed), salt, PasswordIterations);
    return Scheme + QLatin1Char('$') + QString::number(PasswordIterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool verifyPassword(const QString& typed, const QString& stored)
{
    // This comes before parsing, since a blank text would otherwise reach the plain comparison and
    // accept only an empty entry.
    if (!isPasswordSet(stored))
        return true;
    const QString normalised = normalisedPassword(typed);
    Hashed h;
    if (parse(stored, h))
        return equalConstantTime(pbkdf2(normalised, h.salt, h.iterations), h.hash);
    return equalConstantTime(normalised.toUtf8(), stored.toUpper().toUtf8());
}

// A well-formed hash with a different iteration count gives false here.
bool needsRehash(const QString& stored) { return isPasswordSet(stored) && !isHashed(stored); }

} // namespace kavendro
