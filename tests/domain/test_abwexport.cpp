// The absence exports read back: the runs (joined over weekends and holidays that were not
// written, split by a working day, a changed note, approval or reason), the iCalendar text through
// a small reader that unfolds and unescapes as RFC 5545 says, and the CSV lists through an
// RFC 4180 reader; the file written whole or not at all; and the whole export from a database
// with its progress, stopped at every step it tells.
#include "domain/abwexport.h"
#include "domain/filewrite.h"
#include "store/kalender.h"
#include "support/testdb.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

namespace {

// Meier, Anna (Verkauf) and a name with a semicolon and a quote; Gerd substitutes Anna. A holiday
// on Wednesday 21.10.2020.
struct Fixture {
    // days() ties rows to people by these numbers: LfdNr 1 is anna, every other one falls to
    // kuehn, and a substitute number of 3 is gerd. Another employee here needs a branch there as
    // well.
    store::MitarbRow anna, kuehn, gerd;
    QList<store::KalenderRow> lines;
    QSet<QDate> holidays{QDate(2020, 10, 21)};

    Fixture()
    {
        anna.LfdNr = 1;
        anna.Nachname = QStringLiteral("Meier");
        anna.Vorname = QStringLiteral("Anna");
        anna.Abteilung = QStringLiteral("Verkauf");
        anna.PersonalNr = QStringLiteral("P-17");
        kuehn.LfdNr = 2;
        kuehn.Nachname = QStringLiteral("Kühn; \"Kalle\"");
        kuehn.Vorname = QStringLiteral("Karl");
        kuehn.Abteilung = QStringLiteral("=Lager");
        gerd.LfdNr = 3;
        gerd.Nachname = QStringLiteral("Gerd");
        gerd.Vorname = QStringLiteral("Lutz");
        // Holds the characters that iCalendar text must escape (comma, semicolon, backslash, line
        // break) and is long enough that its line has to be folded among two-byte letters.
        const QString longInfo = QStringLiteral("Bergtour über Österreich, Südtirol; dann zurück\\heim\nzweite Zeile mit "
                                            "Umlauten äöü äöü äöü äöü äöü äöü äöü äöü äöü äöü äöü");
        // Anna: Mon 05.10. to Mon 12.10. (weekend not written), then 13.10. with another note.
        for (int d : {5, 6, 7, 8, 9, 12})
            day(1, QDate(2020, 10, d), "Urlaub", true, longInfo, 3);
        // The 13th follows the 12th directly with the same reason, approval and substitute, so the
        // note alone has to split the run.
        day(1, QDate(2020, 10, 13), "Urlaub", true, "anders", 3);
        // Tue 20.10. and Thu 22.10. around the holiday; Mon 26.10. and Wed 28.10. around a working day.
        day(1, QDate(2020, 10, 20), "Krank", true);
        day(1, QDate(2020, 10, 22), "Krank", true);
        day(1, QDate(2020, 10, 26), "Krank", true);
        // Tuesday the 27th is neither weekend nor holiday and has no row, so the 26th and the 28th
        // must stay two runs.
        day(1, QDate(2020, 10, 28), "Krank", true);
        // A written Saturday joins the Monday after; the next day is not approved; a half day.
        day(1, QDate(2020, 10, 31), "Urlaub", true);
        day(1, QDate(2020, 11, 2), "Urlaub", true);
        // This row and the next agree in reason and approval but differ in Wert, 1 and 0.5, which
        // must not split them; the approval parts them from the 2nd.
        day(1, QDate(2020, 11, 3), "Urlaub", false);
        day(1, QDate(2020, 11, 4), "Urlaub", false, {}, 0, 0.5);
        // This row has to stay last: csvLists takes the last list row for Kühn and the one before
        // it for Anna.
        day(2, QDate(2020, 10, 5), "Schulung", false);
    }
    // The defaults make a whole day without a note; substitute 0 becomes a null pointer in days().
    void day(int lfdnr, const QDate& d, const char* reason, bool approved, const QString& info = {}, int vertreter = 0,
             double fieldValue = 1.0)
    {
        store::KalenderRow k;
        k.LfdNr = lfdnr;
        k.Datum = d;
        k.Grund = QString::fromUtf8(reason);
        k.Genehmigt = approved;
        k.Info = info;
        k.VertrLfdNr = vertreter;
        k.Wert = fieldValue;
        lines.append(k);
    }
    // Hands out addresses into lines and of the employees above, so a result is good only while
    // the fixture lives and lines is unchanged. After a change to lines it has to be called again.
    // The result keeps the order of lines.
    QList<AbsentDay> days() const
    {
        QList<AbsentDay> out;
        for (const auto& k : lines)
            out.append({&k, k.LfdNr == 1 ? &anna : &kuehn, k.VertrLfdNr == 3 ? &gerd : nullptr});
        return out;
    }
    QList<AbsenceRun> appointments() const { return joinRuns(days(), holidays); }
};

// An iCalendar file read as a calendar program reads it: the physical lines checked (CRLF, at
// most 75 octets, each valid UTF-8 on its own), then unfolded; one map per VEVENT with the
// property names (parameters kept) and their unescaped values.
struct IcsReader {
    // Kept in the order of the file, since icsFile picks events by position.
    QList<QMap<QString, QString>> events;
    // Reading goes on after an error; the tests require this list to be empty and print it joined
    // if it is not.
    QStringList errors;

    explicit IcsReader(const QByteArray& text)
    {
        if (!text.endsWith("\r\n"))
            errors << "no CRLF at the end";
        QList<QByteArray> logical;
        // Split at LF alone, so that a line end without its CR can be noticed. A text ending in LF
        // leaves one empty piece, which is skipped.
        for (const QByteArray& z : text.split('\n')) {
            if (z.isEmpty())
                continue;
            if (!z.endsWith('\r'))
                errors << "LF without CR: " + QString::fromUtf8(z);
            // The CR is taken off before counting: the limit of 75 octets leaves out the line end
            // but includes the blank that starts a folded line.
            const QByteArray line = z.chopped(1);
            if (line.size() > 75)
                errors << "longer than 75 octets: " + QString::fromUtf8(line);
            // A fresh decoder for each line keeps no bytes from the line before. The tail of a
            // character cut by a fold then stands alone behind the blank and counts as an error.
            QStringDecoder dec(QStringDecoder::Utf8);
            // The decoder does its work when its result is turned into a QString, so this has to
            // come before hasError() is asked.
            const QString sample = dec(line);
            if (dec.hasError())
                errors << "a character split: " + sample;
            // One blank marks the continuation and is dropped; further blanks belong to the text.
            // The pieces are joined as bytes and decoded later.
            if (line.startsWith(' ') && !logical.isEmpty())
                logical.last() += line.mid(1);
            else
                logical << line;
        }
        // Null outside a VEVENT, so the properties of the calendar itself are passed over. It
        // points into events and is set anew after each append, which may move the elements.
        QMap<QString, QString>* ev = nullptr;
        for (const QByteArray& l : logical) {
            const QString s = QString::fromUtf8(l);
            // The first colon ends the name. Parameters stay in the key, as in
            // "DTSTART;VALUE=DATE", and later colons stay in the value, as in "Meier, Anna:
            // Urlaub".
            const qsizetype colon = s.indexOf(QLatin1Char(':'));
            const QString name = s.left(colon), fieldValue = s.mid(colon + 1);
            if (s == QLatin1String("BEGIN:VEVENT")) {
                events.append(QMap<QString, QString>{});
                ev = &events.last();
            } else if (s == QLatin1String("END:VEVENT")) {
                ev = nullptr;
            } else if (ev) {
                // A property that comes twice in one event keeps its last value.
                ev->insert(name, unescape(fieldValue));
            }
        }
    }
    static QString unescape(const QString& v)
    {
        QString out;
        // One pass from left to right uses up an escaped backslash together with its partner: two
        // backslashes before "heim" become one and the h is left alone. Replacing the escapes one
        // kind after the other could take an escaped backslash followed by the letter n for a line
        // break.
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
                // Apart from n and N, an escaped character stands for itself. A backslash at the
                // very end has no partner and is kept by the other branch.
                const QChar n = v[++i];
                out += n == QLatin1Char('n') || n == QLatin1Char('N') ? QChar('\n') : n;
            } else {
                out += v[i];
            }
        }
        return out;
    }
};

// An RFC 4180 reader with ';' as separator.
QList<QStringList> readCsv(const QString& text)
{
    // Starts with one open row, so rows.last() is valid from the first character on.
    QList<QStringList> rows{{}};
    QString field;
    // While quoted is set, separators and line breaks belong to the field. wasQuoted lasts until
    // the field ends and keeps a later quote in it from opening the quoting again.
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Two quotes inside a quoted field are one quote of its text. At the end of "Kühn;
            // ""Kalle""" three quotes follow each other: the first two give the quote after Kalle,
            // the third closes the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                field += c, ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(';')) {
            rows.last() << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            rows.last() << field;
            field.clear();
            wasQuoted = false;
            rows.append(QStringList{});
            ++i;
        } else {
            field += c;
        }
    }
    // A final CRLF has opened one row too many, which is taken off here. Without that CRLF the
    // last field is never added, so its row comes out one field short.
    if (rows.last().isEmpty() && field.isEmpty())
        rows.removeLast();
    return rows;
}

// Six employees of two departments absent every day of 2020 to 2023, the reason changing
// weekly and the approval monthly: more rows than the read tells its progress after, runs of a
// week.
struct DbFixture {
    TestDb tdb;
    // Just the dates are set; with everything else at its default, wholeExport expects the days of
    // all six employees back.
    AbsenceChoice all;

    explicit DbFixture(DbKind kind) : tdb(kind)
    {
        QList<store::KalenderRow> rows;
        for (int e = 0; e < 6; ++e) {
            const int lfdnr = tdb.addEmployee(QStringLiteral("Name%1").arg(e), QStringLiteral("Vor"),
                                              e % 2 ? QStringLiteral("Lager") : QStringLiteral("Verkauf"));
            for (QDate d(2020, 1, 1); d.year() < 2024; d = d.addDays(1)) {
                store::KalenderRow k;
                k.LfdNr = lfdnr;
                k.Datum = d;
                // weekNumber() counts ISO weeks from Monday to Sunday, so the reason changes on a
                // Monday. A month that begins in midweek splits the run there by its approval.
                k.Grund = d.weekNumber() % 2 ? QStringLiteral("Urlaub") : QStringLiteral("Krank");
                k.Genehmigt = d.month() % 2 == 0;
                k.UserName = QStringLiteral("Test");
                rows << k;
            }
        }
        // 6 employees times 1461 days (366 in 2020, 365 in each of the other three years) are 8766
        // rows, stored in one call.
        store::Kalender(tdb.db()).addMany(rows);
        all.from = QDate(2020, 1, 1);
        all.to = QDate(2023, 12, 31);
    }
};

// A fixed time, so that the calendar text from exportAbsences and the one from partsText can be
// compared byte for byte, DTSTAMP included.
const QDateTime kStempel(QDate(2026, 12, 21), QTime(4, 5, 6), Qt::UTC);

// The text the parts make for the export.
QByteArray partsText(store::Database& db, const AbsenceChoice& a, AbsenceFile kind)
{
    // Loads the rows anew, then takes the single steps in order: joining into runs, then writing
    // the text. The list by day is made straight from the days, without joining.
    const AbsenceData d = loadAbsences(db, a);
    if (kind == AbsenceFile::CsvDays)
        return csvDays(d.days);
    const QList<AbsenceRun> runs = joinRuns(d.days, d.holidays);
    return kind == AbsenceFile::Ics ? icsText(runs, kStempel) : csvRuns(runs);
}

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// What the directory holds, hidden part files too.
QStringList filesIn(const QTemporaryDir& dir)
{
    // Without QDir::Hidden a leftover part file with a hidden name would not be listed, and the
    // comparisons of this list would miss it.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Thrown by the progress callbacks. It has no base class, so a handler for std::exception on the
// way would not catch it.
struct Stop {};

} // namespace

// Qt Test calls a slot once for each row of its _data partner. Each call builds its own fixture or
// directory, so no row depends on another.
class TestAbwExport : public QObject {
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void icsFile();
    void folding_data();
    void folding();
    void csvLists_data();
    void csvLists();
    void writing();
    void writingInPieces();
    void writingStopped_data();
    void writingStopped();
    void wholeExport_data();
    void wholeExport();
    void exportStopped_data();
    void exportStopped();
};

void TestAbwExport::runs_data()
{
    QTest::addColumn<QString>("dtstart");
    // DTEND is the day after the last one, as iCalendar has it for whole days: a run up to 12.10.
    // ends with 20201013.
    QTest::addColumn<QString>("dtend");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("status");
    QTest::newRow("over a weekend") << "20201005" << "20201013" << "Meier, Anna: Urlaub" << "CONFIRMED";
    QTest::newRow("another note") << "20201013" << "20201014" << "Meier, Anna: Urlaub" << "CONFIRMED";
    QTest::newRow("over a holiday") << "20201020" << "20201023" << "Meier, Anna: Krank" << "CONFIRMED";
    QTest::newRow("a working day between") << "20201026" << "20201027" << "Meier, Anna: Krank" << "CONFIRMED";
    QTest::newRow("after it") << "20201028" << "20201029" << "Meier, Anna: Krank" << "CONFIRMED";
    // Sunday 01.11. has no row and is bridged; the written Saturday is the start of the run.
    QTest::newRow("written Saturday to Monday") << "20201031" << "20201103" << "Meier, Anna: Urlaub" << "CONFIRMED";
    // 03.11. and the half day 04.11. form one run, so the end is the 5th. An absence not yet
    // approved is told as TENTATIVE.
    QTest::newRow("not approved") << "20201103" << "20201105" << "Meier, Anna: Urlaub" << "TENTATIVE";
    QTest::newRow("escaped name") << "20201005" << "20201006" << "Kühn; \"Kalle\", Karl: Schulung" << "TENTATIVE";
}

void TestAbwExport::runs()
{
    QFETCH(QString, dtstart);
    QFETCH(QString, dtend);
    QFETCH(QString, summary);
    QFETCH(QString, status);
    Fixture f;
    const IcsReader ics(icsText(f.appointments(), QDateTime(QDate(2026, 12, 21), QTime(4, 5, 6), Qt::UTC)));
    QVERIFY2(ics.errors.isEmpty(), qPrintable(ics.errors.join('\n')));
    // Anna has seven runs and Kühn one. The count also notices a run written twice, which the
    // search below would not, as it stops at the first match.
    QCOMPARE(ics.events.size(), 8);
    // The first day alone is not enough to find an event: Anna and Kühn both have a run starting
    // on 05.10.2020.
    const auto it = std::find_if(ics.events.cbegin(), ics.events.cend(), [&](const auto& e) {
        return e.value("DTSTART;VALUE=DATE") == dtstart && e.value("SUMMARY") == summary;
    });
    QVERIFY2(it != ics.events.cend(), qPrintable(dtstart + " " + summary));
    QCOMPARE(it->value("DTEND;VALUE=DATE"), dtend);
    QCOMPARE(it->value("STATUS"), status);
    QCOMPARE(it->value("DTSTAMP"), QStringLiteral("20261221T040506Z"));
}

void TestAbwExport::icsFile()
{
    Fixture f;
    const QByteArray text = icsText(f.appointments(), QDateTime::currentDateTimeUtc());
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    const IcsReader ics(text);
    QVERIFY2(ics.errors.isEmpty(), qPrintable(ics.errors.join('\n')));
    // The long note comes back whole, with the substitute and the approval.
    const QString longInfo = f.lines.first().Info;
    // The events come in the order of the fixture's rows, so 0 is Anna's run from the 5th to the
    // 12th and 1 is the 13th with its other note.
    QCOMPARE(ics.events[0].value("DESCRIPTION"),
             QStringLiteral("Grund: Urlaub\nGenehmigt: ja\nVertretung: Gerd, Lutz\nBemerkung: ") + longInfo);
    QCOMPARE(ics.events[1].value("DESCRIPTION"),
             QStringLiteral("Grund: Urlaub\nGenehmigt: ja\nVertretung: Gerd, Lutz\nBemerkung: anders"));
    // Looks at the raw escapes in an unfolded copy. IcsReader would return a comma or semicolon
    // the same whether it was escaped or not, so the comparisons above cannot tell.
    QVERIFY(QByteArray(text).replace("\r\n ", "").contains("Bergtour über Österreich\\, Südtirol\\; dann zurück\\\\heim\\nzweite"));
    // UIDs: unique in the file, and the same on the next export even when the run grew.
    QSet<QString> uids;
    for (const auto& e : ics.events)
        uids.insert(e.value("UID"));
    QCOMPARE(uids.size(), ics.events.size());
    // Takes Kühn's row off, lets Anna's last run grow by 05.11. and puts Kühn back at the end. The
    // positions of the events stay the same, and the UIDs can be compared one by one.
    f.lines.removeLast();
    f.day(1, QDate(2020, 11, 5), "Urlaub", false);
    f.day(2, QDate(2020, 10, 5), "Schulung", false);
    const IcsReader again(icsText(f.appointments(), QDateTime::currentDateTimeUtc()));
    QCOMPARE(again.events.size(), ics.events.size());
    for (int i = 0; i < ics.events.size(); ++i)
        QCOMPARE(again.events[i].value("UID"), ics.events[i].value("UID"));
    // Event 6 is Anna's run from 03.11.; this shows that it really grew to the 5th while its UID
    // stayed.
    QCOMPARE(again.events[6].value("DTEND;VALUE=DATE"), QStringLiteral("20201106"));
}

void TestAbwExport::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "SUMMARY:kurz";
    // 2 octets for "X:" and 73 letters make 75, the longest line that needs no fold; the next row
    // has one octet more.
    QTest::newRow("exactly 75") << "X:" + QString(73, 'a');
    QTest::newRow("76") << "X:" + QString(74, 'a');
    // The limit counts octets, not characters: 3 octets and 120 letters of two octets each make
    // 243.
    QTest::newRow("two-byte letters across the edge") << "X:a" + QString(120, QChar(0xE4));
    QTest::newRow("three-byte signs") << "X:" + QString(100, QChar(0x20AC));
    // This sign lies outside the range of a single QChar and takes two of them, so it is built
    // from its UTF-8 bytes.
    QTest::newRow("four-byte signs") << "X:" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60);
}

void TestAbwExport::folding()
{
    QFETCH(QString, text);
    const QByteArray folded = icsFold(text.toUtf8());
    QByteArray back;
    // The last CRLF is cut off first, so the split leaves no empty piece at the end and the last
    // line has no CR to check in the loop.
    const QList<QByteArray> lines = folded.chopped(2).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray z = lines[i];
        if (i + 1 < lines.size()) {
            QVERIFY(z.endsWith('\r'));
            z.chop(1);
        }
        // Measured before the leading blank is removed, since the blank counts towards the 75
        // octets.
        QVERIFY(z.size() <= 75);
        QStringDecoder dec(QStringDecoder::Utf8);
        (void)dec(z);
        QVERIFY2(!dec.hasError(), z.constData());
        if (i > 0) {
            QVERIFY(z.startsWith(' '));
            z = z.mid(1);
        }
        // A line must carry something besides its blank. A text that fills its last line exactly
        // must not get an empty continuation.
        QVERIFY(!z.isEmpty());
        back += z;
    }
    QCOMPARE(QString::fromUtf8(back), text);
}

void TestAbwExport::csvLists_data()
{
    QTest::addColumn<bool>("perRun");
    // The header is counted too: 16 days and 8 runs give 17 and 9 lines.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QStringList>("anna");     // Anna's last row
    QTest::addColumn<QStringList>("kuehn");    // the last row
    // Numbers use a decimal comma. The department "=Lager" gets an apostrophe in front, so that a
    // spreadsheet takes it as text and not as a formula.
    QTest::newRow("per day") << false << 17
                             << QStringList{"Personalnummer", "Nachname", "Vorname", "Abteilung", "Datum", "Grund",
                                            "Genehmigt", "Tage"}
                             << QStringList{"P-17", "Meier", "Anna", "Verkauf", "04.11.2020", "Urlaub", "nein", "0,5"}
                             << QStringList{"", "Kühn; \"Kalle\"", "Karl", "'=Lager", "05.10.2020", "Schulung", "nein", "1"};
    // Tage adds up Wert, here 1 + 0.5 for Anna's last run. Bis is the last day itself, unlike
    // DTEND in the calendar.
    QTest::newRow("per run") << true << 9
                             << QStringList{"Personalnummer", "Nachname", "Vorname", "Abteilung", "Von", "Bis", "Grund",
                                            "Genehmigt", "Tage"}
                             << QStringList{"P-17", "Meier", "Anna", "Verkauf", "03.11.2020", "04.11.2020", "Urlaub", "nein",
                                            "1,5"}
                             << QStringList{"", "Kühn; \"Kalle\"", "Karl", "'=Lager", "05.10.2020", "05.10.2020",
                                            "Schulung", "nein", "1"};
}

void TestAbwExport::csvLists()
{
    QFETCH(bool, perRun);
    QFETCH(int, lines);
    QFETCH(QStringList, header);
    QFETCH(QStringList, anna);
    QFETCH(QStringList, kuehn);
    Fixture f;
    const QByteArray csv = perRun ? csvRuns(f.appointments()) : csvDays(f.days());
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding. It is
    // checked in the bytes and left out of what readCsv gets.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    // The name holds the separator and quotes, so the field is enclosed in quotes and each quote
    // in it is doubled.
    QVERIFY(csv.contains("\"Kühn; \"\"Kalle\"\"\""));
    const QList<QStringList> rows = readCsv(QString::fromUtf8(csv.mid(3)));
    QCOMPARE(rows.size(), lines);
    QCOMPARE(rows.first(), header);
    QCOMPARE(rows[rows.size() - 2], anna);
    QCOMPARE(rows.last(), kuehn);
    // A separator left unquoted, or a missing CRLF at the end, would show as a row of another
    // length.
    for (const QStringList& r : rows)
        QCOMPARE(r.size(), header.size());
}

void TestAbwExport::writing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ics"));
    // writeWholeFile returns the error text, and an empty one means success. The second call has
    // to replace the file of the first.
    QCOMPARE(writeWholeFile(file, "alt"), QString());
    QCOMPARE(writeWholeFile(file, "neu"), QString());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray("neu"));
    // The directory "fehlt" does not exist. The write has to fail with a message naming the file
    // and must not create the directory or leave anything beside a.ics.
    const QString missing = dir.filePath(QStringLiteral("fehlt/a.ics"));
    const QString errors = writeWholeFile(missing, "x");
    QVERIFY(errors.startsWith(QStringLiteral("Die Datei ")));
    QVERIFY(errors.contains(QStringLiteral("a.ics")));
    QVERIFY(!QFile::exists(missing));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.ics"});
}

// A file of several pieces: the progress hears of each, rising, the last time with all bytes,
// and the file holds every byte.
void TestAbwExport::writingInPieces()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gross.csv"));
    // An odd length, so pieces of an even size cannot divide it evenly and the last one is short.
    QByteArray bytes(10 * 1024 * 1024 + 17, '\0');
    // The pattern repeats after 23 bytes, which shares no factor with a power of two. Neighbouring
    // pieces of such a size begin with different letters, so a swapped or repeated one changes the
    // content.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 23);
    QList<qint64> written;
    // A failed QCOMPARE in the callback leaves just the callback; the write goes on, but the test
    // is marked as failed.
    QCOMPARE(writeWholeFile(file, bytes, [&](qint64 w, qint64 total) {
                 QCOMPARE(total, bytes.size());
                 written << w;
             }),
             QString());
    QVERIFY(written.size() > 1);
    for (qsizetype i = 1; i < written.size(); ++i)
        QVERIFY(written[i] > written[i - 1]);
    QCOMPARE(written.last(), bytes.size());
    QCOMPARE(contentsOf(file), bytes);
    QCOMPARE(filesIn(dir), QStringList{QStringLiteral("gross.csv")});
}

void TestAbwExport::writingStopped_data()
{
    QTest::addColumn<QByteArray>("earlier");   // the file there before; empty: none
    QTest::addColumn<int>("stopAt");           // the progress call that throws
    QTest::newRow("new file, first piece") << QByteArray() << 1;
    // At the third call all bytes are reported as written. Even then the new file must not be
    // there, nor an earlier one be replaced.
    QTest::newRow("new file, all written") << QByteArray() << 3;
    QTest::newRow("replacing, first piece") << QByteArray("die bisherige Liste") << 1;
    QTest::newRow("replacing, all written") << QByteArray("die bisherige Liste") << 3;
}

// What the progress throws passes on; the part file is gone and an earlier file is as it was.
void TestAbwExport::writingStopped()
{
    QFETCH(QByteArray, earlier);
    QFETCH(int, stopAt);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gross.csv"));
    if (!earlier.isEmpty())
        QCOMPARE(writeWholeFile(file, earlier), QString());
    const QByteArray bytes(9 * 1024 * 1024, 'x');   // three pieces
    int calls = 0;
    bool stopped = false;
    try {
        writeWholeFile(file, bytes, [&](qint64, qint64) {
            if (++calls == stopAt)
                throw Stop{};
        });
    } catch (const Stop&) {
        stopped = true;
    }
    // Had the progress been called fewer than stopAt times, the write would have finished, and the
    // checks below would say nothing about stopping.
    QVERIFY(stopped);
    QCOMPARE(filesIn(dir), earlier.isEmpty() ? QStringList{} : QStringList{QStringLiteral("gross.csv")});
    if (!earlier.isEmpty())
        QCOMPARE(contentsOf(file), earlier);
}

void TestAbwExport::wholeExport_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("file");
    for (DbKind k : TestDb::kinds()) {
        const QString engine = TestDb::kindName(k);
        // Both enums travel as int columns and are cast back in the test.
        QTest::newRow(qPrintable(engine + " calendar")) << int(k) << int(AbsenceFile::Ics);
        QTest::newRow(qPrintable(engine + " list by day")) << int(k) << int(AbsenceFile::CsvDays);
        QTest::newRow(qPrintable(engine + " list by run")) << int(k) << int(AbsenceFile::CsvRuns);
    }
}

// The file holds exactly what the parts make, the counts are those of the text, and the
// progress rises step by step to its end.
void TestAbwExport::wholeExport()
{
    QFETCH(int, kind);
    QFETCH(int, file);
    DbFixture f{DbKind(kind)};
    const AbsenceFile what = AbsenceFile(file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abw"));
    QList<QPair<int, int>> told;
    // The callback keeps every pair it is told, so that the whole course can be checked after the
    // export.
    const AbsenceExport e = exportAbsences(f.tdb.db(), f.all, what, path, kStempel,
                                           [&](int done, int total) { told.append({done, total}); });
    QCOMPARE(e.errors, QString());
    const QByteArray text = partsText(f.tdb.db(), f.all, what);
    QCOMPARE(contentsOf(path), text);
    QCOMPARE(e.days, qsizetype(6 * 1461));
    // Each event has one BEGIN:VEVENT. In the lists every entry is one line, as no field of
    // DbFixture holds a line break, and the header is taken off.
    const qsizetype entries = what == AbsenceFile::Ics ? text.count("BEGIN:VEVENT") : text.count("\r\n") - 1;
    QCOMPARE(e.entries, entries);
    QVERIFY(!told.isEmpty());
    // The total must be the same from the first call on, and the first step must already be above
    // 0.
    for (qsizetype i = 0; i < told.size(); ++i) {
        QCOMPARE(told[i].second, told.first().second);
        QVERIFY(told[i].first > (i > 0 ? told[i - 1].first : 0));
    }
    QCOMPARE(told.last().first, told.last().second);
    QCOMPARE(filesIn(dir), QStringList{QStringLiteral("abw")});
}

void TestAbwExport::exportStopped_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("file");
    QTest::addColumn<QByteArray>("earlier");   // the file there before; empty: none
    for (DbKind k : TestDb::kinds()) {
        const QString engine = TestDb::kindName(k);
        QTest::newRow(qPrintable(engine + " calendar, new file")) << int(k) << int(AbsenceFile::Ics) << QByteArray();
        QTest::newRow(qPrintable(engine + " list by day, replacing")) << int(k) << int(AbsenceFile::CsvDays)
                                                                     << QByteArray("die bisherige Liste");
        QTest::newRow(qPrintable(engine + " list by run, new file")) << int(k) << int(AbsenceFile::CsvRuns) << QByteArray();
    }
}

// Stopped at each step the progress is told, the first to the last: nothing of the file and an
// earlier one as it was. The database reads on after every stop, and the export after the last
// step writes the file.
void TestAbwExport::exportStopped()
{
    QFETCH(int, kind);
    QFETCH(int, file);
    QFETCH(QByteArray, earlier);
    DbFixture f{DbKind(kind)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abw"));
    if (!earlier.isEmpty())
        QCOMPARE(writeWholeFile(path, earlier), QString());
    const QStringList before = filesIn(dir);
    // With n progress calls in an export, rounds 1 to n are stopped, each one call later, and
    // round n + 1 runs through and leaves the loop.
    for (int stopAt = 1;; ++stopAt) {
        int calls = 0;
        try {
            exportAbsences(f.tdb.db(), f.all, AbsenceFile(file), path, kStempel, [&](int, int) {
                if (++calls == stopAt)
                    throw Stop{};
            });
        } catch (const Stop&) {
            // Compared with the listing taken before the first round, so a part file left by an
            // earlier round would show as well.
            QCOMPARE(filesIn(dir), before);
            if (!earlier.isEmpty())
                QCOMPARE(contentsOf(path), earlier);
            continue;
        }
        // Getting through in round 4 or later means that at least three calls were stopped.
        QVERIFY(stopAt > 3);   // stopped at a step of each part before
        break;
    }
    // The returned errors are not looked at in the loop; the content shows that the export
    // succeeded after all the stopped ones.
    QCOMPARE(contentsOf(path), partsText(f.tdb.db(), f.all, AbsenceFile(file)));
    QCOMPARE(filesIn(dir), QStringList{QStringLiteral("abw")});
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestAbwExport)
#include "test_abwexport.moc"
