// Rules of the absence window: counting days, the same-reason run, the info text, the clipboard
// summary and the mail link.
#include "domain/atrules.h"
#include "domain/dates.h"

#include <QHash>
#include <QtTest>

using namespace kavendro;

namespace {
QDate d(const char* text) { return dateFromText(QString::fromLatin1(text)); }

// Keeps the order of the list, so comparing with the result also checks that the days come in
// rising order.
QList<QDate> dates(const QStringList& list)
{
    QList<QDate> out;
    for (const auto& s : list)
        out << dateFromText(s);
    return out;
}

// "1111100" + holiday box: Monday .. Sunday.
DayChoice tage(const QString& mask, bool feiertag)
{
    DayChoice t;
    // Position 0 of the mask is Monday and 5 is Saturday. The mask needs at least seven
    // characters, since at() must not go past the end.
    for (int i = 0; i < 7; ++i)
        t.weekdays[i] = mask.at(i) == u'1';
    t.countHolidays = feiertag;
    return t;
}
} // namespace

class TestAtRules : public QObject {
    Q_OBJECT
private slots:
    void countingDays_data();
    void countingDays();
    void extension_data();
    void extension();
    void extensionIsBounded();
    void info();
    void clipText_data();
    void clipText();
    void mailto_data();
    void mailto();
};

// 04.03.2024 is a Monday.
void TestAtRules::countingDays_data()
{
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("feiertagBox");
    QTest::addColumn<QStringList>("feiertage");
    QTest::addColumn<QStringList>("expected");

    // The Monday to Friday of the week, expected by the rows where no weekday drops out.
    const QStringList week{"04.03.2024", "05.03.2024", "06.03.2024", "07.03.2024", "08.03.2024"};
    QTest::newRow("Monday to Sunday, defaults") << "04.03.2024" << "10.03.2024" << "1111100" << false
                                                << QStringList{} << week;
    // A holiday is left out while its box is off, although Wednesday itself is ticked.
    QTest::newRow("weekday holiday skipped") << "04.03.2024" << "10.03.2024" << "1111100" << false
                                             << QStringList{"06.03.2024"}
                                             << QStringList{"04.03.2024", "05.03.2024", "07.03.2024", "08.03.2024"};
    QTest::newRow("holiday box writes a weekday holiday") << "04.03.2024" << "10.03.2024" << "1111100" << true
                                                          << QStringList{"06.03.2024"} << week;
    // The holiday box does not add a day by itself: the weekday must be ticked too, and Saturday
    // is not.
    QTest::newRow("holiday box alone, Saturday holiday") << "09.03.2024" << "09.03.2024" << "1111100" << true
                                                         << QStringList{"09.03.2024"} << QStringList{};
    // Now both conditions hold for Saturday the 9th; Sunday the 10th stays out because its own box
    // is off.
    QTest::newRow("holiday and Saturday boxes") << "09.03.2024" << "10.03.2024" << "1111110" << true
                                                << QStringList{"09.03.2024"} << QStringList{"09.03.2024"};
    QTest::newRow("Saturday box, holiday box off") << "09.03.2024" << "10.03.2024" << "1111110" << false
                                                   << QStringList{"09.03.2024"} << QStringList{};
    QTest::newRow("single Saturday, defaults") << "09.03.2024" << "09.03.2024" << "1111100" << false
                                               << QStringList{} << QStringList{};
    QTest::newRow("across a year end") << "31.12.2024" << "02.01.2025" << "1111100" << false
                                       << QStringList{"01.01.2025"} << QStringList{"31.12.2024", "02.01.2025"};
    // The range is not turned round. Every box is ticked in this row and the next two, so nothing
    // but the dates can make the result empty.
    QTest::newRow("last day before first") << "08.03.2024" << "04.03.2024" << "1111111" << true
                                           << QStringList{} << QStringList{};
    QTest::newRow("empty first day") << "" << "04.03.2024" << "1111111" << true << QStringList{} << QStringList{};
    QTest::newRow("empty last day") << "04.03.2024" << "" << "1111111" << true << QStringList{} << QStringList{};
}

void TestAtRules::countingDays()
{
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QString, mask);
    QFETCH(bool, feiertagBox);
    QFETCH(QStringList, feiertage);
    QFETCH(QStringList, expected);
    QSet<QDate> hol;
    for (const auto& f : feiertage)
        hol.insert(dateFromText(f));
    // The qualified name is needed, because inside this slot the plain name would find the slot
    // itself.
    QCOMPARE(kavendro::countingDays(dateFromText(von), dateFromText(bis), tage(mask, feiertagBox), hol), dates(expected));
}

void TestAtRules::extension_data()
{
    QTest::addColumn<QStringList>("entries");   // "dd.mm.yyyy=Grund"
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");

    // Friday 01.03. and Monday 11.03. carry another reason or nothing.
    QTest::newRow("Wednesday inside Monday to Friday")
        << QStringList{"01.03.2024=Krank", "04.03.2024=Urlaub", "05.03.2024=Urlaub", "06.03.2024=Urlaub",
                       "07.03.2024=Urlaub", "08.03.2024=Urlaub"}
        << "06.03.2024" << "04.03.2024" << "08.03.2024";
    // Friday the 8th and Monday the 11th count as neighbours. The run ends on the 12th because the
    // 13th has no entry.
    QTest::newRow("run goes on after a weekend")
        << QStringList{"07.03.2024=Urlaub", "08.03.2024=Urlaub", "11.03.2024=Urlaub", "12.03.2024=Urlaub"}
        << "08.03.2024" << "07.03.2024" << "12.03.2024";
    // Saturday and Sunday are stepped over even when they carry another reason; Krank on both does
    // not part Friday from Monday.
    QTest::newRow("weekend entries do not matter")
        << QStringList{"08.03.2024=Urlaub", "09.03.2024=Krank", "10.03.2024=Krank", "11.03.2024=Urlaub"}
        << "11.03.2024" << "08.03.2024" << "11.03.2024";
    // findSameReasonRun is given no holidays, so Wednesday the 6th is simply a weekday without an
    // entry and the 7th is not reached.
    QTest::newRow("weekday holiday without entry ends the run")
        << QStringList{"04.03.2024=Urlaub", "05.03.2024=Urlaub", "07.03.2024=Urlaub"}
        << "05.03.2024" << "04.03.2024" << "05.03.2024";
    QTest::newRow("no neighbours") << QStringList{"06.03.2024=Urlaub"} << "06.03.2024" << "06.03.2024"
                                   << "06.03.2024";
    // Reasons are compared with regard to case, so "urlaub" on the 7th does not continue "Urlaub".
    QTest::newRow("neighbours with another reason")
        << QStringList{"05.03.2024=Krank", "06.03.2024=Urlaub", "07.03.2024=urlaub"}
        << "06.03.2024" << "06.03.2024" << "06.03.2024";
    // From a Saturday the run reaches back to Friday the 8th and on to Monday the 11th.
    QTest::newRow("opened on a Saturday")
        << QStringList{"08.03.2024=Urlaub", "09.03.2024=Urlaub", "11.03.2024=Urlaub"}
        << "09.03.2024" << "08.03.2024" << "11.03.2024";
}

void TestAtRules::extension()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, opened);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QHash<QDate, QString> grund;
    // The text before the first "=" is the date, and all that follows it is the reason.
    for (const auto& e : entries)
        grund.insert(dateFromText(e.section(u'=', 0, 0)), e.section(u'=', 1));
    const QDate o = dateFromText(opened);
    // The lookup tells a day without an entry (nullopt) from one with a reason, even an empty one.
    // The reason searched for is that of the opened day.
    const SameReasonRun r = findSameReasonRun(o, grund.value(o), [&](const QDate& day) -> std::optional<QString> {
        if (!grund.contains(day))
            return std::nullopt;
        return grund.value(day);
    });
    QCOMPARE(formatDate(r.from), von);
    QCOMPARE(formatDate(r.to), bis);
    QCOMPARE(r.spansSeveralDays(), von != bis);
}

void TestAtRules::extensionIsBounded()
{
    // An entry on every day: each walk stops after its limit of calendar days.
    int asked = 0;
    const QDate o = d("01.07.2024");
    // The answer is the same reason for every day, so nothing but the limit can end the walks.
    const SameReasonRun r = findSameReasonRun(o, QStringLiteral("Urlaub"), [&](const QDate&) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("Urlaub");
    });
    // A few days of play are left, as the last days before the limit may fall on a weekend.
    QVERIFY(r.from >= o.addDays(-9999) && r.from <= o.addDays(-9990));
    // The way forward is measured from the start that was found, not from the opened day. With a
    // start 9990 to 9999 days back, the end lies within 9 days of 01.07.2024.
    QVERIFY(r.to <= r.from.addDays(9999) && r.to >= r.from.addDays(9990));
    QVERIFY(asked < 2 * 9999);
}

void TestAtRules::info()
{
    // Blanks at the start go and each CR is removed; line feeds stay, the last one included.
    QCOMPARE(cleanInfo(QStringLiteral("   Kur\r\nin Bad Orb\r\n")), QStringLiteral("Kur\nin Bad Orb\n"));
    // The blanks behind a leading CR go as well, so the CR must not stop the trimming. Blanks at
    // the end are kept.
    QCOMPARE(cleanInfo(QStringLiteral("\r  a  ")), QStringLiteral("a  "));
    QCOMPARE(cleanInfo(QString()), QString());
}

void TestAtRules::clipText_data()
{
    QTest::addColumn<bool>("mitVertreter");
    QTest::addColumn<bool>("genehmigt");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("with substitute, approved")
        << true << true
        << QStringList{"Abwesenheit:", "", "04.03.2024 - 15.03.2024", "Meier, Anna", "Grund: Urlaub",
                       "Vertretung:Schulz, Bernd 0815-12", "", "Kur", "GENEHMIGT"};
    // The substitute's line falls away completely, while the empty line before the note stays.
    QTest::newRow("without substitute, not approved")
        << false << false
        << QStringList{"Abwesenheit:", "", "04.03.2024 - 15.03.2024", "Meier, Anna", "Grund: Urlaub", "", "Kur",
                       "NICHT GENEHMIGT"};
}

void TestAtRules::clipText()
{
    QFETCH(bool, mitVertreter);
    QFETCH(bool, genehmigt);
    QFETCH(QStringList, lines);
    AbsenceSummary z;
    z.from = d("04.03.2024");
    z.to = d("15.03.2024");
    // The blanks behind both names must be gone in the expected "Meier, Anna".
    z.lastName = QStringLiteral("Meier   ");
    z.firstName = QStringLiteral("Anna ");
    z.reason = QStringLiteral("Urlaub");
    // The substitute's name and phone are filled in for both rows, so this flag alone decides
    // whether the line appears.
    z.hasSubstitute = mitVertreter;
    z.substituteLastName = QStringLiteral("Schulz");
    z.substituteFirstName = QStringLiteral("Bernd");
    z.substitutePhone = QStringLiteral("0815-12");
    z.info = QStringLiteral("Kur");
    z.approved = genehmigt;
    const QString text = SetzeClipText(z);
#ifdef Q_OS_WIN
    const QString br = QStringLiteral("\r\n");
#else
    const QString br = QStringLiteral("\n");
#endif
    // join() puts breaks between the lines but none after the last, so the text has to end with
    // the approval.
    QCOMPARE(text, lines.join(br));
}

void TestAtRules::mailto_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << "anna.meier@firma.de" << QByteArray("mailto:anna.meier@firma.de");
    QTest::newRow("blanks around") << "  anna@firma.de  " << QByteArray("mailto:anna@firma.de");
    QTest::newRow("no address") << "" << QByteArray("mailto:");
    // "?", "=" and "&" are percent-encoded, so cc and body remain part of the address and do not
    // become fields of the mail.
    QTest::newRow("header fields stay in the address")
        << "a@b.de?cc=x@y.de&body=Hallo" << QByteArray("mailto:a@b.de%3Fcc%3Dx@y.de%26body%3DHallo");
    // An encoded comma no longer separates two recipients, and the line break at the end is
    // trimmed like a blank.
    QTest::newRow("second recipient, line break")
        << "a@b.de,c@d.de\n" << QByteArray("mailto:a@b.de%2Cc@d.de");
    // The percent sign itself becomes %25, so "%0A" is kept as three characters and not read as a
    // line break.
    QTest::newRow("percent and hash") << "a%0A@b.de#x" << QByteArray("mailto:a%250A@b.de%23x");
}

void TestAtRules::mailto()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, encoded);
    const QUrl u = mailtoUrl(address);
    QVERIFY(u.isValid());
    QCOMPARE(u.scheme(), QStringLiteral("mailto"));
    QCOMPARE(u.toEncoded(), encoded);
    // Asks the URL itself too: an unencoded "?" or "#" would have been taken as the start of a
    // query or fragment.
    QVERIFY(!u.hasQuery());
    QVERIFY(!u.hasFragment());
}

// A main without an application object is enough, as the tests here just call functions with
// values.
QTEST_APPLESS_MAIN(TestAtRules)
#include "test_atrules.moc"
