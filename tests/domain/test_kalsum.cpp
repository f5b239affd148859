// The yearly summary's table on plain rows: counting per reason and month, approved days,
// entitlements of the year, the list texts and the chart's data text, and the stored chart look.
#include "domain/kalsum.h"

#include <QtTest>

using namespace kavendro;

namespace {

// Days "dd.mm.yyyy|Grund|g" (g = approved) and entitlements "Jahr|Grund|Anzahl".
QList<store::KalenderRow> calendarRows(const QStringList& entries)
{
    // Each entry is cut at the bars. Anything but "g" in the third field, even a missing one,
    // counts as not approved. The employee number is left unset, as these tests use a single set
    // of days.
    QList<store::KalenderRow> rows;
    for (const QString& s : entries) {
        store::KalenderRow r;
        r.Datum = QDate::fromString(s.section(u'|', 0, 0), QStringLiteral("dd.MM.yyyy"));
        r.Grund = s.section(u'|', 1, 1);
        r.Genehmigt = s.section(u'|', 2, 2) == u"g";
        rows << r;
    }
    return rows;
}

QList<store::AnspruchRow> entitlementRows(const QStringList& entries)
{
    QList<store::AnspruchRow> rows;
    for (const QString& s : entries) {
        store::AnspruchRow a;
        a.Jahr = s.section(u'|', 0, 0).toInt();
        a.Grund = s.section(u'|', 1, 1);
        a.Anzahl = s.section(u'|', 2, 2).toDouble();
        rows << a;
    }
    return rows;
}

// `n` consecutive days from `from`, weekends included.
QStringList run(const QDate& from, int n, const QString& reason, bool approved)
{
    // Gives entries in the form calendarRows() reads, such as "01.03.2024|Urlaub|g". addDays()
    // passes over month ends by itself, so a run may span two months.
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << from.addDays(i).toString(QStringLiteral("dd.MM.yyyy")) + u'|' + reason + (approved ? "|g" : "|-");
    return out;
}

} // namespace

class TestKalSum : public QObject {
    Q_OBJECT
private slots:
    void formatDays_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12,5";
        QTest::newRow("below zero") << -2.5 << "-2,5";
        QTest::newRow("zero") << 0.0 << "0";
        // In floating point this is slightly more than 3; the text must show neither the excess
        // nor a decimal comma.
        QTest::newRow("rounding noise") << (0.1 + 0.2) * 10 << "3";
    }
    void formatDays()
    {
        QFETCH(double, days);
        QFETCH(QString, text);
        // The slot has the same name and hides the function inside the class, so the call needs
        // the namespace.
        QCOMPARE(kavendro::formatDays(days), text);
    }

    void summary_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("entitlements");
        // A list text holds the reason, twelve months, then all days, approved days, the
        // entitlement and what is left. Unapproved days use up the entitlement too: 20 approved
        // and 5 open days out of 30 leave 5.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("graph");

        // The heading line ends in "\r\n" but the data lines in "\n" alone, and the parser has to
        // accept both.
        const QString head = QStringLiteral("Grund\tnicht genehmigt\tgenehmigt\r\n");
        // 20 approved days in March (weekends count), 5 unapproved across the month end.
        QTest::newRow("approved and not")
            << (run(QDate(2024, 3, 1), 20, "Urlaub", true) + run(QDate(2024, 4, 29), 5, "Urlaub", false))
            << QStringList{"2024|Urlaub|30"}
            << QStringList{"Urlaub; 0; 0;20; 2; 3; 0; 0; 0; 0; 0; 0; 0; 25; 20; 30;    5"}
            << head + "Urlaub\t         5\t        20\n";
        // Krank leads because the Urlaub day before it lies in 2023 and does not count for the
        // order. Urlaub has no entitlement in 2024, so it shows 0 and the last field stays empty
        // rather than going negative.
        QTest::newRow("reasons in the order first met; other years ignored")
            << QStringList{"31.12.2023|Urlaub|g", "02.01.2024|Krank|-", "03.01.2024|Urlaub|g", "01.01.2025|Krank|g"}
            << QStringList{"2023|Urlaub|28", "2024|Krank|5", "2025|Urlaub|30"}
            << QStringList{"Krank; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  1;  0;  5;    4",
                           "Urlaub; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  1;  1;  0;"}
            << head + "Krank\t         1\t         0\nUrlaub\t         0\t         1\n";
        // A reason known only from an entitlement gets a line of zeros, after the reasons that
        // have days.
        QTest::newRow("entitlement without days")
            << QStringList{"10.06.2024|Urlaub|g"}
            << QStringList{"2024|Schulung|3"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 1; 0; 0; 0; 0; 0; 0;  1;  1;  0;",
                           "Schulung; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  0;  0;  3;    3"}
            << head + "Urlaub\t         0\t         1\nSchulung\t         0\t         0\n";
        // The two rows for 2024 add up to 6 + 4 = 10, the one for 2023 is left out, and 12 days
        // taken give -2: the remainder is not cut off at zero.
        QTest::newRow("over-used, two entitlement rows added")
            << run(QDate(2024, 7, 1), 12, "Urlaub", true)
            << QStringList{"2024|Urlaub|6", "2024|Urlaub|4", "2023|Urlaub|30"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 0;12; 0; 0; 0; 0; 0; 12; 12; 10;   -2"}
            << head + "Urlaub\t         0\t        12\n";
        // 12.5 is rounded to 13 in the entitlement column only; the remainder is calculated from
        // the exact value.
        QTest::newRow("half days: the entitlement rounded, the remainder exact")
            << QStringList{} << QStringList{"2024|Urlaub|12.5"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  0;  0; 13; 12,5"}
            << head + "Urlaub\t         0\t         0\n";
        // Without any line the chart text is still the heading, so the columns remain known.
        QTest::newRow("nothing in the year") << QStringList{"01.01.2023|Urlaub|g"} << QStringList{"2023|Urlaub|30"}
                                             << QStringList{} << head;
    }
    void summary()
    {
        QFETCH(QStringList, days);
        QFETCH(QStringList, entitlements);
        QFETCH(QStringList, expected);
        QFETCH(QString, graph);
        const QList<SummaryLine> lines = computeSummary(::calendarRows(days), ::entitlementRows(entitlements), 2024);
        QStringList texts;
        for (const auto& z : lines)
            texts << summaryListText(z);
        QCOMPARE(texts, expected);
        QCOMPARE(summaryChartData(lines), graph);

        // The chart reads its data text back to the same numbers.
        const ChartData g = parseGraphData(graph);
        // The extra parentheses keep the macro from splitting the list at its comma.
        QCOMPARE(g.columns, (QStringList{"nicht genehmigt", "genehmigt"}));
        // The sizes are compared first because a mismatch ends the slot here, before the loop
        // indexes both lists with the same `i`.
        QCOMPARE(g.lines.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(g.lines[i].first, lines[i].reason);
            QCOMPARE(g.lines[i].second, (QList<double>{double(lines[i].notApproved()), double(lines[i].approved())}));
        }
    }

    void chartTemplate_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("ersteFarbe");
        QTest::addColumn<bool>("legende");
        // Without stored data the defaults apply: stacked columns, no title, 0x0000FF as first
        // colour and the legend shown.
        QTest::newRow("empty") << QByteArray() << "gestapelt" << "" << 0x0000FF << true;
        // Data that does not parse as JSON must give the same defaults and not an error.
        QTest::newRow("not json") << QByteArray("\xd0\xcf\x11\xe0 binary") << "gestapelt" << "" << 0x0000FF << true;
        // Colours are stored as decimal numbers: 65280 is 0x00FF00.
        QTest::newRow("stored look") << QByteArray(R"({"typ":"balken","titel":"Abwesenheit","farben":[65280],"legende":false})")
                                     << "balken" << "Abwesenheit" << 0x00FF00 << false;
        // Valid JSON with a type that is not known falls back to "gestapelt", and the keys that
        // are absent take their defaults one by one.
        QTest::newRow("unknown type") << QByteArray(R"({"typ":"torte"})") << "gestapelt" << "" << 0x0000FF << true;
    }
    void chartTemplate()
    {
        QFETCH(QByteArray, data);
        const ChartTemplate v = readChartTemplate(data);
        QTEST(v.type, "typ");
        QTEST(v.title, "titel");
        // value(0) yields 0 for an empty list, so a missing default colour would show as a failed
        // comparison and not as a crash.
        QTEST(v.colours.value(0), "ersteFarbe");
        QTEST(v.legend, "legende");
    }
};

QTEST_APPLESS_MAIN(TestKalSum)
#include "test_kalsum.moc"
