/*
 * Checks how passwords are hashed, verified and brought to a common form. One hash of a known
 * password is made at the start and shared by the tests, which put it in wherever their rows say
 * "<hash>". Stored passwords may be hashed or still plain; both must verify, and the plain ones
 * must be reported as due for hashing.
 */
#include "domain/password.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kavendro;

class TestPassword : public QObject {
    Q_OBJECT

    QString hashed;   // the hashed form of "Geheim"

private slots:
    // Qt Test calls this once before the other test functions. A hash takes at least 600000
    // iterations, so making it anew for each row would slow the test down.
    void initTestCase() { hashed = hashPassword(QStringLiteral("Geheim")); }

    void format()
    {
        // Four parts split by "$": marker, iterations, salt and hash. In Base64, 22 characters
        // with "==" are 16 bytes of salt, and 43 with "=" are the 32 bytes of a SHA-256 value.
        static const QRegularExpression re(
            QStringLiteral("^pbkdf2-sha256\\$(\\d+)\\$([A-Za-z0-9+/]{22}==)\\$([A-Za-z0-9+/]{43}=)$"));
        const auto m = re.match(hashed);
        QVERIFY2(m.hasMatch(), qPrintable(hashed));
        QVERIFY(m.captured(1).toInt() >= 600000);
        QVERIFY(isHashed(hashed));
        QVERIFY(!needsRehash(hashed));
        // A new salt every time: the same password never gives the same text.
        const QString again = hashPassword(QStringLiteral("GEHEIM"));
        // The two texts differ although GEHEIM and Geheim are the same password here; the typed
        // "geheim" fits as well, since case does not count.
        QVERIFY(again != hashed);
        QVERIFY(verifyPassword(QStringLiteral("geheim"), again));
        QVERIFY(!hashed.contains(QLatin1String("GEHEIM"), Qt::CaseInsensitive));
    }

    void verify_data()
    {
        QTest::addColumn<QString>("stored");   // "<hash>": the hashed form of "Geheim"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("rehash");

        // With an empty or blank stored password any input is accepted, and there is nothing to
        // hash.
        QTest::newRow("no password") << "" << "irgendwas" << true << false;
        QTest::newRow("blank password") << "   " << "" << true << false;
        // For the plain rows, rehash is true even where the typed text is wrong: needsRehash()
        // looks at the stored text alone.
        QTest::newRow("plain, same case") << "geheim" << "geheim" << true << true;
        QTest::newRow("plain, other case") << "Geheim" << "gEHEIM" << true << true;
        QTest::newRow("plain, trailing blanks") << "geheim" << "GEHEIM   " << true << true;
        // Trailing blanks are ignored, but a leading one belongs to the password.
        QTest::newRow("plain, leading blank") << "geheim" << " geheim" << false << true;
        QTest::newRow("plain, longer") << "geheim" << "geheimnis" << false << true;
        QTest::newRow("plain, shorter") << "geheim" << "gehei" << false << true;
        QTest::newRow("plain, empty typed") << "geheim" << "" << false << true;
        QTest::newRow("plain umlaut") << "Müller" << "MÜLLER" << true << true;
        QTest::newRow("hashed") << "<hash>" << "Geheim" << true << false;
        QTest::newRow("hashed, any case, blanks") << "<hash>" << "gEhEiM  " << true << false;
        QTest::newRow("hashed, wrong") << "<hash>" << "falsch" << false << false;
        QTest::newRow("hashed, longer") << "<hash>" << "Geheim1" << false << false;
        QTest::newRow("hashed, typed the stored text") << "<hash>" << "<hash>" << false << false;
        // Not well-formed behind the marker: a plain password like any other.
        QTest::newRow("marker only") << "pbkdf2-sha256$x" << "PBKDF2-SHA256$X" << true << true;
        // An iteration count this high is not taken as a hashed form, so the text is compared as a
        // plain password and the iterations are never run.
        QTest::newRow("iterations absurd") << "pbkdf2-sha256$999999999$c2FsdHNhbHRzYWx0c2FsdA==$"
                                              "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="
                                           << "x" << false << true;
    }
    void verify()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, rehash);
        stored.replace(QLatin1String("<hash>"), hashed);
        typed.replace(QLatin1String("<hash>"), hashed);
        QCOMPARE(verifyPassword(typed, stored), accepted);
        QCOMPARE(needsRehash(stored), rehash);
        QCOMPARE(isHashed(stored), stored == hashed);
    }

    // A hashed form whose hash was changed in one place is refused.
    void tampered()
    {
        QString t = hashed;
        // The text ends with 43 characters and "=". The fifth place from the end lies within the
        // hash, and all six bits of that character count.
        const qsizetype at = t.size() - 5;
        // A becomes B and anything else becomes A, so the character does change and stays valid
        // Base64; the text still has the hashed form and only the comparison can refuse it.
        t[at] = t[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(isHashed(t));
        QVERIFY(!verifyPassword(QStringLiteral("Geheim"), t));
    }

    void normalised()
    {
        // Only the trailing blanks go; the leading one and the one inside stay.
        QCOMPARE(normalisedPassword(QStringLiteral(" ab c  ")), QStringLiteral(" AB C"));
        // Upper case turns ß into SS, so the result can be longer than the input: 6 characters
        // become 7.
        QCOMPARE(normalisedPassword(QStringLiteral("straße")), QStringLiteral("STRASSE"));
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "test_password.moc"
