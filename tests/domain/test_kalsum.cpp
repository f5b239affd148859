// The yearly summary's table on plain rows: counting per reason and month, approved days,
// entitlements of the year, the list texts and the chart's data text, and the stored chart look.
#include "domain/kalsum.h"

#include <QtTest>

using namespace kavendro;

namespace {

// Days "dd.mm.yyyy|Grund|g" (g = approved) and entitlements "Jahr|Grund|Anzahl".
QList<store::KalenderRow> tage(const QStringList& spec)
{
    QList<store::KalenderRow> rows;
    for (const QString& s : spec) {
        store::KalenderRow r;
        r.Datum = QDate::fromString(s.section(u'|', 0, 0), QStringLiteral("dd.MM.yyyy"));
        r.Grund = s.section(u'|', 1, 1);
        r.Genehmigt = s.section(u'|', 2, 2) == u"g";
        rows << r;
    }
    return rows;
}

QList<store::AnspruchRow> ansprueche(const QStringList& spec)
{
    QList<store::AnspruchRow> rows;
    for (const QString& s : spec) {
        store::AnspruchRow a;
        a.Jahr = s.section(u'|', 0, 0).toInt();
        a.Grund = s.section(u'|', 1, 1);
        a.Anzahl = s.section(u'|', 2, 2).toDouble();
        rows << a;
    }
    return rows;
}

// `n` consecutive days from `von`, weekends included.
QStringList reihe(const QDate& von, int n, const QString& grund, bool genehmigt)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << von.addDays(i).toString(QStringLiteral("dd.MM.yyyy")) + u'|' + grund + (genehmigt ? "|g" : "|-");
    return out;
}

} // namespace

class TestKalSum : public QObject {
    Q_OBJECT
private slots:
    void formatDays_data()
    {
        QTest::addColumn<double>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12,5";
        QTest::newRow("below zero") << -2.5 << "-2,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("rounding noise") << (0.1 + 0.2) * 10 << "3";
    }
    void formatDays()
    {
        QFETCH(double, tage);
        QFETCH(QString, text);
        QCOMPARE(kavendro::formatDays(tage), text);
    }

    void summe_data()
    {
        QTest::addColumn<QStringList>("tage");
        QTest::addColumn<QStringList>("ansprueche");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("graph");

        const QString kopf = QStringLiteral("Grund\tnicht genehmigt\tgenehmigt\r\n");
        // 20 approved days in March (weekends count), 5 unapproved across the month end.
        QTest::newRow("approved and not")
            << (reihe(QDate(2024, 3, 1), 20, "Urlaub", true) + reihe(QDate(2024, 4, 29), 5, "Urlaub", false))
            << QStringList{"2024|Urlaub|30"}
            << QStringList{"Urlaub; 0; 0;20; 2; 3; 0; 0; 0; 0; 0; 0; 0; 25; 20; 30;    5"}
            << kopf + "Urlaub\t         5\t        20\n";
        QTest::newRow("reasons in the order first met; other years ignored")
            << QStringList{"31.12.2023|Urlaub|g", "02.01.2024|Krank|-", "03.01.2024|Urlaub|g", "01.01.2025|Krank|g"}
            << QStringList{"2023|Urlaub|28", "2024|Krank|5", "2025|Urlaub|30"}
            << QStringList{"Krank; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  1;  0;  5;    4",
                           "Urlaub; 1; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  1;  1;  0;"}
            << kopf + "Krank\t         1\t         0\nUrlaub\t         0\t         1\n";
        QTest::newRow("entitlement without days")
            << QStringList{"10.06.2024|Urlaub|g"}
            << QStringList{"2024|Schulung|3"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 1; 0; 0; 0; 0; 0; 0;  1;  1;  0;",
                           "Schulung; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  0;  0;  3;    3"}
            << kopf + "Urlaub\t         0\t         1\nSchulung\t         0\t         0\n";
        QTest::newRow("over-used, two entitlement rows added")
            << reihe(QDate(2024, 7, 1), 12, "Urlaub", true)
            << QStringList{"2024|Urlaub|6", "2024|Urlaub|4", "2023|Urlaub|30"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 0;12; 0; 0; 0; 0; 0; 12; 12;  4;   -2"}
            << kopf + "Urlaub\t         0\t        12\n";
        QTest::newRow("half days: the entitlement rounded, the remainder exact")
            << QStringList{} << QStringList{"2024|Urlaub|12.5"}
            << QStringList{"Urlaub; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0; 0;  0;  0; 13; 12,5"}
            << kopf + "Urlaub\t         0\t         0\n";
        QTest::newRow("nothing in the year") << QStringList{"01.01.2023|Urlaub|g"} << QStringList{"2023|Urlaub|30"}
                                             << QStringList{} << kopf;
    }
    void summe()
    {
        QFETCH(QStringList, tage);
        QFETCH(QStringList, ansprueche);
        QFETCH(QStringList, liste);
        QFETCH(QString, graph);
        const QList<SummaryLine> zeilen = computeSummary(::tage(tage), ::ansprueche(ansprueche), 2024);
        QStringList texte;
        for (const auto& z : zeilen)
            texte << summaryListText(z);
        QCOMPARE(texte, liste);
        QCOMPARE(summaryChartData(zeilen), graph);

        // The chart reads its data text back to the same numbers.
        const ChartData g = parseGraphData(graph);
        QCOMPARE(g.columns, (QStringList{"nicht genehmigt", "genehmigt"}));
        QCOMPARE(g.lines.size(), zeilen.size());
        for (int i = 0; i < zeilen.size(); ++i) {
            QCOMPARE(g.lines[i].first, zeilen[i].reason);
            QCOMPARE(g.lines[i].second, (QList<double>{double(zeilen[i].notApproved()), double(zeilen[i].approved())}));
        }
    }

    void vorlage_data()
    {
        QTest::addColumn<QByteArray>("daten");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("ersteFarbe");
        QTest::addColumn<bool>("legende");
        QTest::newRow("empty") << QByteArray() << "gestapelt" << "" << 0x0000FF << true;
        QTest::newRow("not json") << QByteArray("\xd0\xcf\x11\xe0 binary") << "gestapelt" << "" << 0x0000FF << true;
        QTest::newRow("stored look") << QByteArray(R"({"typ":"balken","titel":"Abwesenheit","farben":[65280],"legende":false})")
                                     << "balken" << "Abwesenheit" << 0x00FF00 << false;
        QTest::newRow("unknown type") << QByteArray(R"({"typ":"torte"})") << "gestapelt" << "" << 0x0000FF << true;
    }
    void vorlage()
    {
        QFETCH(QByteArray, daten);
        const ChartTemplate v = readChartTemplate(daten);
        QTEST(v.type, "typ");
        QTEST(v.title, "titel");
        QTEST(v.colours.value(0), "ersteFarbe");
        QTEST(v.legend, "legende");
    }
};

QTEST_APPLESS_MAIN(TestKalSum)
#include "test_kalsum.moc"
