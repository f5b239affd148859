/*
 * Checks how settings are read from and written to INI files, down to the exact bytes, and how the
 * directories and paths around them are worked out. Most tests put a file into one temporary
 * directory, call HandleIni or its short forms iniRead and iniWrite, and compare the result or the
 * whole file. That directory is also set as the program's start directory, so relative names end
 * up inside it. The remaining tests cover the number conversion, the user's settings directory
 * with its fallback, and the resolution of paths written with backslashes.
 */
#include "domain/programstate.h"
#include "domain/settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// A file that cannot be opened gives an empty result, the same as an empty file. Where the
// difference matters, the caller also checks that the file exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in. A failed open is recorded as a failure and ends
// this helper, but the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // The one file shared by the data-driven tests. It does not exist until a test writes it, and
    // cleanup() removes it again.
    QString ini() const { return tmp.filePath(QStringLiteral("test.ini")); }

private slots:
    // Runs once before all tests. The test mode moves Qt's standard paths away from the user's
    // real configuration, and the start directory gets its closing slash.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(tmp.isValid());
        state().startDir = tmp.path() + QLatin1Char('/');
    }
    // Runs after each data row as well, so a row that means "no file" really starts without one.
    void cleanup() { QFile::remove(ini()); }

    void read_data()
    {
        QTest::addColumn<QByteArray>("file");   // null: no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no file") << QByteArray() << "DATEN" << "Firma" << "";
        QTest::newRow("plain") << QByteArray("[DATEN]\nFirma=ACME\n") << "DATEN" << "Firma" << "ACME";
        QTest::newRow("names ignore case") << QByteArray("[daten]\nFIRMA=ACME\n") << "DATEN" << "Firma" << "ACME";
        // Blanks are dropped around the section name, the key and the value, while the one inside
        // "ACME AG" stays.
        QTest::newRow("blanks around") << QByteArray("[ DATEN ]\n  Firma =  ACME AG  \n") << "DATEN" << "Firma"
                                       << "ACME AG";
        QTest::newRow("missing section") << QByteArray("[A]\nk=1\n") << "B" << "k" << "";
        QTest::newRow("missing key") << QByteArray("[A]\nk=1\n") << "A" << "x" << "";
        // A key without a value reads the same as no key: the caller gets an empty string in both
        // cases.
        QTest::newRow("empty value = missing") << QByteArray("[A]\nk=\n") << "A" << "k" << "";
        QTest::newRow("key of another section") << QByteArray("[B]\nk=1\n[A]\nx=2\n") << "A" << "k" << "";
        QTest::newRow("key before any section") << QByteArray("k=1\n[A]\n") << "A" << "k" << "";
        // K and k are the same key, so the second line is a duplicate and is ignored. The next row
        // checks the same for sections.
        QTest::newRow("first key wins") << QByteArray("[A]\nk=1\nK=2\n") << "A" << "k" << "1";
        QTest::newRow("first section wins") << QByteArray("[A]\nk=1\n[a]\nk=2\n") << "A" << "k" << "1";
        QTest::newRow("comment line") << QByteArray("[A]\n;k=1\nk=2\n") << "A" << "k" << "2";
        QTest::newRow("enclosing quotes") << QByteArray("[A]\nk=\"a b\"\n") << "A" << "k" << "a b";
        // The line is split at its first equals sign; later ones belong to the value.
        QTest::newRow("equals in value") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << "a=b";
        QTest::newRow("CRLF") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "v";
        // The single byte FC is not valid UTF-8, so the file is read as Windows-1252, where it is
        // "ü". The next row has the same name as valid UTF-8.
        QTest::newRow("Windows-1252") << QByteArray("[A]\r\nk=M\xfcller\r\n") << "A" << "k" << "Müller";
        QTest::newRow("UTF-8") << QByteArray("[A]\nk=M\xc3\xbcller\n") << "A" << "k" << "Müller";
        QTest::newRow("UTF-8 BOM") << QByteArray("\xef\xbb\xbf[A]\nk=v\n") << "A" << "k" << "v";
        QTest::newRow("no final line break") << QByteArray("[A]\nk=v") << "A" << "k" << "v";
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end and leave nothing to read.
        QTest::newRow("binary garbage") << QByteArray("\x00\x01\xff\xfe", 4) << "A" << "k" << "";
        QTest::newRow("cut to 999") << QByteArray("[A]\nk=" + QByteArray(1500, 'x') + "\n") << "A" << "k"
                                    << QString(999, QLatin1Char('x'));
    }
    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // A null array means no file is written; an array that is merely empty would create an
        // empty file.
        if (!file.isNull())
            writeAll(ini(), file);
        QCOMPARE(HandleIni(section, key, ini(), IniAction::Read), expected);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");   // null: no file
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("new file") << QByteArray() << "TIPS" << "ShowTips" << "0" << QByteArray("[TIPS]\nShowTips=0\n");
        // The line keeps its place but takes the caller's spelling of the key: ABTEILUNG=Alt
        // becomes Abteilung=Neu.
        QTest::newRow("same line, other spelling")
            << QByteArray("[FILTER]\nABTEILUNG=Alt\nGRUPPE=G\n") << "FILTER" << "Abteilung" << "Neu"
            << QByteArray("[FILTER]\nAbteilung=Neu\nGRUPPE=G\n");
        // "a" finds the section [A], whose own spelling stays. The new key goes right after the
        // last entry, ahead of the blank line that separates the next section.
        QTest::newRow("key added to its section")
            << QByteArray("[A]\nx=1\n\n[B]\ny=2\n") << "a" << "k" << "v" << QByteArray("[A]\nx=1\nk=v\n\n[B]\ny=2\n");
        QTest::newRow("section added at the end")
            << QByteArray("[A]\nx=1\n") << "B" << "k" << "v" << QByteArray("[A]\nx=1\n[B]\nk=v\n");
        // Writing picks the first of two equal sections, the same one reading uses, so the new
        // value is what the next read returns.
        QTest::newRow("first section written")
            << QByteArray("[A]\nk=1\n[A]\nk=2\n") << "A" << "k" << "3" << QByteArray("[A]\nk=3\n[A]\nk=2\n");
        QTest::newRow("empty value keeps key") << QByteArray("[A]\nk=v\n") << "A" << "k" << "" << QByteArray("[A]\nk=\n");
        QTest::newRow("no final line break")
            << QByteArray("[A]\nx=1") << "A" << "k" << "v" << QByteArray("[A]\nx=1\nk=v\n");
        // A line break inside a value would start a new line in the file. Each one becomes a
        // blank, and CRLF counts as one break.
        QTest::newRow("line break in value") << QByteArray() << "A" << "k" << "a\r\nb\nc"
                                             << QByteArray("[A]\nk=a b c\n");
        QTest::newRow("CRLF kept") << QByteArray("[A]\r\nx=1\r\n") << "A" << "x" << "2" << QByteArray("[A]\r\nx=2\r\n");
        QTest::newRow("Windows-1252 kept")
            << QByteArray("[A]\r\nn=M\xfcller\r\n") << "A" << "o" << "Köln"
            << QByteArray("[A]\r\nn=M\xfcller\r\no=K\xf6ln\r\n");
        QTest::newRow("UTF-8 kept") << QByteArray("[A]\nn=M\xc3\xbcller\n") << "A" << "o" << "Köln"
                                    << QByteArray("[A]\nn=M\xc3\xbcller\no=K\xc3\xb6ln\n");
        // Ł and ź do not exist in Windows-1252, so the whole file changes to UTF-8, including the
        // "ü" already there: FC becomes C3 BC. The line ends stay CRLF. The "d" is written as \x64
        // because a plain d after \xb3 would be read as another hex digit.
        QTest::newRow("beyond Windows-1252: UTF-8")
            << QByteArray("[A]\r\nn=M\xfcller\r\n") << "A" << "o" << "Łódź"
            << QByteArray("[A]\r\nn=M\xc3\xbcller\r\no=\xc5\x81\xc3\xb3\x64\xc5\xba\r\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        if (!before.isNull())
            writeAll(ini(), before);
        // HandleIni reports a successful write as "1" and a failed one as an empty string.
        QCOMPARE(HandleIni(section, key, ini(), IniAction::Write, value), QStringLiteral("1"));
        QCOMPARE(readAll(ini()), after);
        // simplified() turns the line breaks in the test value into single blanks, which is the
        // form the file holds.
        QCOMPARE(iniRead(ini(), section, key), value.simplified());
    }

    // A file kept by hand on Windows: CRLF, Windows-1252, keys in capitals.
    void windowsFile()
    {
        const QString fixture = QStringLiteral(KAVENDRO_FIXTURES "/windows_kov.ini");
        const QByteArray original = readAll(fixture);
        // Makes sure the fixture still has its Windows line ends; without them the comparison
        // below would not test that they are kept.
        QVERIFY(original.contains("\r\n"));
        writeAll(ini(), original);

        QCOMPARE(iniRead(ini(), "DATEN", "Firma"), QStringLiteral("Müller & Söhne GmbH"));
        QCOMPARE(iniRead(ini(), "DATEN", "Daten_Pfad"), QStringLiteral("Daten\\"));
        QCOMPARE(iniRead(ini(), "Filter", "Abteilung"), QStringLiteral("Vertrieb Süd"));
        QCOMPARE(iniNumber(iniRead(ini(), "ONLINENEWS", "anzeige")), 20);

        QVERIFY(iniWrite(ini(), "FILTER", "Abteilung", "Geschäftsleitung"));
        QVERIFY(iniWrite(ini(), "BENUTZER", "Name", "Jürgen"));
        QByteArray expected = original;
        // The literals are split after \xfc and \xe4 because the following d and f are hex digits
        // and would become part of the escape.
        expected.replace("ABTEILUNG=Vertrieb S\xfc" "d\r\n", "Abteilung=Gesch\xe4" "ftsleitung\r\n");
        expected += "[BENUTZER]\r\nName=J\xfcrgen\r\n";
        // Comparing the whole file shows that the two writes changed one line and added one
        // section, and left each other byte as it was.
        QCOMPARE(readAll(ini()), expected);
        QCOMPARE(iniRead(ini(), "FILTER", "ABTEILUNG"), QStringLiteral("Geschäftsleitung"));
    }

    // A name without directory lies in the start directory, not in the current one.
    void startDirectory()
    {
        QTemporaryDir other;
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(other.path());
        const bool written = iniWrite(QStringLiteral(" KOV.ini "), "DATEN", "Passwort", "");
        // The directory is set back before the first check, because a failing QVERIFY leaves the
        // function and later tests would run in the wrong directory.
        QDir::setCurrent(cwd);
        QVERIFY(written);
        // The blanks around " KOV.ini " are gone from the file name.
        QVERIFY(QFile::exists(tmp.filePath("KOV.ini")));
        QVERIFY(!QFile::exists(QDir(other.path()).filePath("KOV.ini")));
        QCOMPARE(readAll(tmp.filePath("KOV.ini")), QByteArray("[DATEN]\nPasswort=\n"));

        // Backslashes name a directory as well.
        const QString winPath = QDir::toNativeSeparators(tmp.path()).replace('/', '\\') + "\\sub.ini";
        // Written under the backslash name and read under the normal one, so both must lead to the
        // same file.
        QVERIFY(iniWrite(winPath, "A", "k", "v"));
        QCOMPARE(iniRead(tmp.filePath("sub.ini"), "A", "k"), QStringLiteral("v"));
    }

    void unwritable()
    {
        // Below a regular file no directory can be made, not even by root.
        QCOMPARE(HandleIni("A", "k", "/dev/null/x.ini", IniAction::Write, "v"), QString());
        QCOMPARE(HandleIni("A", "k", "/dev/null/x.ini", IniAction::Read), QString());
        // A directory in place of the file: read empty, write refused, nothing replaced.
        QVERIFY(QDir(tmp.path()).mkpath("dir.ini"));
        QVERIFY(!iniWrite(tmp.filePath("dir.ini"), "A", "k", "v"));
        QVERIFY(QFileInfo(tmp.filePath("dir.ini")).isDir());
        // Missing names.
        QCOMPARE(HandleIni("", "k", ini(), IniAction::Write, "v"), QString());
        QCOMPARE(HandleIni("A", "", ini(), IniAction::Write, "v"), QString());
        QVERIFY(!QFile::exists(ini()));
    }

    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("digits") << "20" << 20;
        QTest::newRow("minus") << "-3" << -3;
        QTest::newRow("blanks") << "  7 " << 7;
        QTest::newRow("leading number") << "12abc" << 12;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        // A number beyond the range of int gives 0, the same as text without a number, and not the
        // largest int.
        QTest::newRow("too big") << "99999999999" << 0;
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(iniNumber(text), expected);
    }

    void userDirectory_data()
    {
        QTest::addColumn<QString>("userPfad");   // "<tmp>" stands for the temporary test directory
        QTest::addColumn<QString>("expected");   // "<sys>" the configuration directory, "<temp>" the temp dir
        QTest::newRow("given") << "<tmp>/user" << "<tmp>/user/";
        QTest::newRow("given with backslashes") << "<tmp>\\user\\" << "<tmp>/user/";
        QTest::newRow("relative to start dir") << "user" << "<tmp>/user/";
        // Without a setting the configuration directory is used; the temporary one serves only
        // when the given directory is missing or cannot be written.
        QTest::newRow("blank") << "   " << "<sys>/";
        QTest::newRow("not writable") << "/dev/null/user" << "<temp>";
        QTest::newRow("missing directory") << "<tmp>/nowhere" << "<temp>";
    }
    void userDirectory()
    {
        QFETCH(QString, userPfad);
        QFETCH(QString, expected);
        QVERIFY(QDir(tmp.path()).mkpath("user"));
        // userSettingsDir() leaves an empty Check.txt in the directory it returns. The old content
        // placed here shows that the file really was written anew.
        writeAll(tmp.filePath("user/Check.txt"), "alt");
        userPfad.replace("<tmp>", tmp.path());
        // The rows add the slash after <sys> themselves, while the result of privateTempDir() is
        // compared as it comes.
        expected.replace("<tmp>", tmp.path()).replace("<sys>", winsysdir()).replace("<temp>", privateTempDir());

        const QString dir = userSettingsDir(userPfad);
        QCOMPARE(dir, expected);
        QVERIFY(QFile::exists(dir + "Check.txt"));
        if (dir == tmp.path() + "/user/")
            QCOMPARE(readAll(dir + "Check.txt"), QByteArray());   // emptied
    }

    // The fall-back below the shared temporary directory: our own, closed to everybody else;
    // a directory of that name someone else planted open is never used.
    void privateTemp()
    {
        const QByteArray oldTmp = qgetenv("TMPDIR");
        QVERIFY(QDir(tmp.path()).mkpath("shared"));
        // On Unix, Qt takes the temporary directory from TMPDIR, so the fallback is created inside
        // the test's own directory.
        qputenv("TMPDIR", QFile::encodeName(tmp.filePath("shared")));
        const QString mine = privateTempDir();
        QVERIFY(mine.startsWith(tmp.filePath("shared/kavendro-")));
        // In Qt's permission flags the last two hex digits stand for the group and for all others;
        // both must be zero.
        QCOMPARE((QFileInfo(mine).permissions() & 0x0077).toInt(), 0);
        QCOMPARE(privateTempDir(), mine);   // found again on the next start

        QVERIFY(QDir(mine).removeRecursively());
        QVERIFY(QDir().mkdir(mine));   // planted, open to all
        QVERIFY(QFile::setPermissions(mine, QFile::Permissions(0x7777)));
        // The directory under the usual name is now open to all, so another one must be returned,
        // again closed to group and others.
        const QString other = privateTempDir();
        QVERIFY(other != mine);
        QCOMPARE((QFileInfo(other).permissions() & 0x0077).toInt(), 0);
        // A null value means that TMPDIR was not set before; it is then removed again instead of
        // being left as an empty variable.
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }

    void paths_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("relative, backslash") << "Daten\\" << "/start/Daten/";
        QTest::newRow("relative, slash") << "Berichte/" << "/start/Berichte/";
        QTest::newRow("file") << "Bilder\\a.png" << "/start/Bilder/a.png";
        QTest::newRow("absolute") << "/srv/kov\\daten\\" << "/srv/kov/daten/";
        // "/start/" and "../x" are joined and then tidied up, so ".." cancels the start directory
        // and leaves "/x".
        QTest::newRow("dot dot") << "..\\x" << "/x";
        // An empty setting stays empty and does not turn into the start directory, so a caller can
        // still tell that nothing was set.
        QTest::newRow("empty") << "" << "";
    }
    void paths()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(settingsPath(value, "/start/"), expected);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
