// The absence exports read back: the runs (joined over weekends and holidays that were not
// written, split by a working day, a changed note, approval or reason), the iCalendar text through
// a small reader that unfolds and unescapes as RFC 5545 says, and the CSV lists through an
// RFC 4180 reader; and the file written whole or not at all.
#include "domain/abwexport.h"
#include "domain/filewrite.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// Meier, Anna (Verkauf) and a name with a semicolon and a quote; Gerd substitutes Anna. A holiday
// on Wednesday 21.10.2020.
struct Fixture {
    store::MitarbRow anna, kuehn, gerd;
    QList<store::KalenderRow> zeilen;
    QSet<QDate> feiertage{QDate(2020, 10, 21)};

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
        const QString lang = QStringLiteral("Bergtour über Österreich, Südtirol; dann zurück\\heim\nzweite Zeile mit "
                                            "Umlauten äöü äöü äöü äöü äöü äöü äöü äöü äöü äöü äöü");
        // Anna: Mon 05.10. to Mon 12.10. (weekend not written), then 13.10. with another note.
        for (int d : {5, 6, 7, 8, 9, 12})
            tag(1, QDate(2020, 10, d), "Urlaub", true, lang, 3);
        tag(1, QDate(2020, 10, 13), "Urlaub", true, "anders", 3);
        // Tue 20.10. and Thu 22.10. around the holiday; Mon 26.10. and Wed 28.10. around a working day.
        tag(1, QDate(2020, 10, 20), "Krank", true);
        tag(1, QDate(2020, 10, 22), "Krank", true);
        tag(1, QDate(2020, 10, 26), "Krank", true);
        tag(1, QDate(2020, 10, 28), "Krank", true);
        // A written Saturday joins the Monday after; the next day is not approved; a half day.
        tag(1, QDate(2020, 10, 31), "Urlaub", true);
        tag(1, QDate(2020, 11, 2), "Urlaub", true);
        tag(1, QDate(2020, 11, 3), "Urlaub", false);
        tag(1, QDate(2020, 11, 4), "Urlaub", false, {}, 0, 0.5);
        tag(2, QDate(2020, 10, 5), "Schulung", false);
    }
    void tag(int lfdnr, const QDate& d, const char* grund, bool genehmigt, const QString& info = {}, int vertreter = 0,
             double wert = 1.0)
    {
        store::KalenderRow k;
        k.LfdNr = lfdnr;
        k.Datum = d;
        k.Grund = QString::fromUtf8(grund);
        k.Genehmigt = genehmigt;
        k.Info = info;
        k.VertrLfdNr = vertreter;
        k.Wert = wert;
        zeilen.append(k);
    }
    QList<AbsentDay> tage() const
    {
        QList<AbsentDay> out;
        for (const auto& k : zeilen)
            out.append({&k, k.LfdNr == 1 ? &anna : &kuehn, k.VertrLfdNr == 3 ? &gerd : nullptr});
        return out;
    }
    QList<AbsenceRun> termine() const { return joinRuns(tage(), feiertage); }
};

// An iCalendar file read as a calendar program reads it: the physical lines checked (CRLF, at
// most 75 octets, each valid UTF-8 on its own), then unfolded; one map per VEVENT with the
// property names (parameters kept) and their unescaped values.
struct IcsLeser {
    QList<QMap<QString, QString>> events;
    QStringList fehler;

    explicit IcsLeser(const QByteArray& text)
    {
        if (!text.endsWith("\r\n"))
            fehler << "no CRLF at the end";
        QList<QByteArray> logisch;
        for (const QByteArray& z : text.split('\n')) {
            if (z.isEmpty())
                continue;
            if (!z.endsWith('\r'))
                fehler << "LF without CR: " + QString::fromUtf8(z);
            const QByteArray zeile = z.chopped(1);
            if (zeile.size() > 75)
                fehler << "longer than 75 octets: " + QString::fromUtf8(zeile);
            QStringDecoder dec(QStringDecoder::Utf8);
            const QString probe = dec(zeile);
            if (dec.hasError())
                fehler << "a character split: " + probe;
            if (zeile.startsWith(' ') && !logisch.isEmpty())
                logisch.last() += zeile.mid(1);
            else
                logisch << zeile;
        }
        QMap<QString, QString>* ev = nullptr;
        for (const QByteArray& l : logisch) {
            const QString s = QString::fromUtf8(l);
            const qsizetype doppelpunkt = s.indexOf(QLatin1Char(':'));
            const QString name = s.left(doppelpunkt), wert = s.mid(doppelpunkt + 1);
            if (s == QLatin1String("BEGIN:VEVENT")) {
                events.append(QMap<QString, QString>{});
                ev = &events.last();
            } else if (s == QLatin1String("END:VEVENT")) {
                ev = nullptr;
            } else if (ev) {
                ev->insert(name, unescape(wert));
            }
        }
    }
    static QString unescape(const QString& v)
    {
        QString out;
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (v[i] == QLatin1Char('\\') && i + 1 < v.size()) {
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
QList<QStringList> csvLesen(const QString& text)
{
    QList<QStringList> rows{{}};
    QString feld;
    bool zitiert = false, warZitiert = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (zitiert) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"'))
                feld += c, ++i;
            else if (c == QLatin1Char('"'))
                zitiert = false;
            else
                feld += c;
        } else if (c == QLatin1Char('"') && feld.isEmpty() && !warZitiert) {
            zitiert = warZitiert = true;
        } else if (c == QLatin1Char(';')) {
            rows.last() << feld;
            feld.clear();
            warZitiert = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            rows.last() << feld;
            feld.clear();
            warZitiert = false;
            rows.append(QStringList{});
            ++i;
        } else {
            feld += c;
        }
    }
    if (rows.last().isEmpty() && feld.isEmpty())
        rows.removeLast();
    return rows;
}

} // namespace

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
};

void TestAbwExport::runs_data()
{
    QTest::addColumn<QString>("dtstart");
    QTest::addColumn<QString>("dtend");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("status");
    QTest::newRow("over a weekend") << "20201005" << "20201013" << "Meier, Anna: Urlaub" << "CONFIRMED";
    QTest::newRow("another note") << "20201013" << "20201014" << "Meier, Anna: Urlaub" << "CONFIRMED";
    QTest::newRow("over a holiday") << "20201020" << "20201023" << "Meier, Anna: Krank" << "CONFIRMED";
    QTest::newRow("a working day between") << "20201026" << "20201027" << "Meier, Anna: Krank" << "CONFIRMED";
    QTest::newRow("after it") << "20201028" << "20201029" << "Meier, Anna: Krank" << "CONFIRMED";
    QTest::newRow("written Saturday to Monday") << "20201031" << "20201103" << "Meier, Anna: Urlaub" << "CONFIRMED";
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
    const IcsLeser ics(icsText(f.termine(), QDateTime(QDate(2026, 12, 21), QTime(4, 5, 6), Qt::UTC)));
    QVERIFY2(ics.fehler.isEmpty(), qPrintable(ics.fehler.join('\n')));
    QCOMPARE(ics.events.size(), 8);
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
    const QByteArray text = icsText(f.termine(), QDateTime::currentDateTimeUtc());
    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    const IcsLeser ics(text);
    QVERIFY2(ics.fehler.isEmpty(), qPrintable(ics.fehler.join('\n')));
    // The long note comes back whole, with the substitute and the approval.
    const QString lang = f.zeilen.first().Info;
    QCOMPARE(ics.events[0].value("DESCRIPTION"),
             QStringLiteral("Grund: Urlaub\nGenehmigt: ja\nVertretung: Gerd, Lutz\nBemerkung: ") + lang);
    QCOMPARE(ics.events[1].value("DESCRIPTION"),
             QStringLiteral("Grund: Urlaub\nGenehmigt: ja\nVertretung: Gerd, Lutz\nBemerkung: anders"));
    QVERIFY(QByteArray(text).replace("\r\n ", "").contains("Bergtour über Österreich\\, Südtirol\\; dann zurück\\\\heim\\nzweite"));
    // UIDs: unique in the file, and the same on the next export even when the run grew.
    QSet<QString> uids;
    for (const auto& e : ics.events)
        uids.insert(e.value("UID"));
    QCOMPARE(uids.size(), ics.events.size());
    f.zeilen.removeLast();
    f.tag(1, QDate(2020, 11, 5), "Urlaub", false);
    f.tag(2, QDate(2020, 10, 5), "Schulung", false);
    const IcsLeser wieder(icsText(f.termine(), QDateTime::currentDateTimeUtc()));
    QCOMPARE(wieder.events.size(), ics.events.size());
    for (int i = 0; i < ics.events.size(); ++i)
        QCOMPARE(wieder.events[i].value("UID"), ics.events[i].value("UID"));
    QCOMPARE(wieder.events[6].value("DTEND;VALUE=DATE"), QStringLiteral("20201106"));
}

void TestAbwExport::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "SUMMARY:kurz";
    QTest::newRow("exactly 75") << "X:" + QString(73, 'a');
    QTest::newRow("76") << "X:" + QString(74, 'a');
    QTest::newRow("two-byte letters across the edge") << "X:a" + QString(120, QChar(0xE4));
    QTest::newRow("three-byte signs") << "X:" + QString(100, QChar(0x20AC));
    QTest::newRow("four-byte signs") << "X:" + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(60);
}

void TestAbwExport::folding()
{
    QFETCH(QString, text);
    const QByteArray gefaltet = icsFold(text.toUtf8());
    QByteArray zurueck;
    const QList<QByteArray> zeilen = gefaltet.chopped(2).split('\n');
    for (int i = 0; i < zeilen.size(); ++i) {
        QByteArray z = zeilen[i];
        if (i + 1 < zeilen.size()) {
            QVERIFY(z.endsWith('\r'));
            z.chop(1);
        }
        QVERIFY(z.size() <= 75);
        QStringDecoder dec(QStringDecoder::Utf8);
        (void)dec(z);
        QVERIFY2(!dec.hasError(), z.constData());
        if (i > 0) {
            QVERIFY(z.startsWith(' '));
            z = z.mid(1);
        }
        QVERIFY(!z.isEmpty());
        zurueck += z;
    }
    QCOMPARE(QString::fromUtf8(zurueck), text);
}

void TestAbwExport::csvLists_data()
{
    QTest::addColumn<bool>("jeZeitraum");
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<QStringList>("kopf");
    QTest::addColumn<QStringList>("anna");     // Anna's last row
    QTest::addColumn<QStringList>("kuehn");    // the last row
    QTest::newRow("per day") << false << 17
                             << QStringList{"Personalnummer", "Nachname", "Vorname", "Abteilung", "Datum", "Grund",
                                            "Genehmigt", "Tage"}
                             << QStringList{"P-17", "Meier", "Anna", "Verkauf", "04.11.2020", "Urlaub", "nein", "0,5"}
                             << QStringList{"", "Kühn; \"Kalle\"", "Karl", "'=Lager", "05.10.2020", "Schulung", "nein", "1"};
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
    QFETCH(bool, jeZeitraum);
    QFETCH(int, zeilen);
    QFETCH(QStringList, kopf);
    QFETCH(QStringList, anna);
    QFETCH(QStringList, kuehn);
    Fixture f;
    const QByteArray csv = jeZeitraum ? csvRuns(f.termine()) : csvDays(f.tage());
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.contains("\"Kühn; \"\"Kalle\"\"\""));
    const QList<QStringList> rows = csvLesen(QString::fromUtf8(csv.mid(3)));
    QCOMPARE(rows.size(), zeilen);
    QCOMPARE(rows.first(), kopf);
    QCOMPARE(rows[rows.size() - 2], anna);
    QCOMPARE(rows.last(), kuehn);
    for (const QStringList& r : rows)
        QCOMPARE(r.size(), kopf.size());
}

void TestAbwExport::writing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.ics"));
    QCOMPARE(writeWholeFile(file, "alt"), QString());
    QCOMPARE(writeWholeFile(file, "neu"), QString());
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray("neu"));
    const QString fehlt = dir.filePath(QStringLiteral("fehlt/a.ics"));
    const QString fehler = writeWholeFile(fehlt, "x");
    QVERIFY(fehler.startsWith(QStringLiteral("Die Datei ")));
    QVERIFY(fehler.contains(QStringLiteral("a.ics")));
    QVERIFY(!QFile::exists(fehlt));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.ics"});
}

QTEST_GUILESS_MAIN(TestAbwExport)
#include "test_abwexport.moc"
