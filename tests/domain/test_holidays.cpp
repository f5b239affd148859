/*
 * Checks the holiday calculation from the bottom up: the date of Easter, the nationwide list built
 * on it, what the regions add in a given year, and finally the storing of a range of years in a
 * database. The region tests compare against germanHolidays(), so its own test for 2025 is the
 * base the others rest on. Only generate() needs a database.
 */
#include "domain/holidays.h"
#include "store/feiertag.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;

namespace {
// "dd.MM. name" of each holiday.
QStringList texte(const QList<Holiday>& list)
{
    // The year is left out, so an entry reads like "01.01. Neujahr", and the order of the list is
    // kept, which makes the comparisons check the sorting too.
    QStringList out;
    for (const Holiday& x : list)
        out << x.Datum.toString("dd.MM.") + " " + x.Bez;
    return out;
}
} // namespace

class TestHolidays : public QObject {
    Q_OBJECT

private slots:
    void easter_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("easter");
        // 22 March and 25 April are the limits of Easter in the Gregorian calendar, so these two
        // rows hold the ends of the range.
        QTest::newRow("1818 earliest") << 1818 << QDate(1818, 3, 22);
        QTest::newRow("1943 latest") << 1943 << QDate(1943, 4, 25);
        QTest::newRow("1995") << 1995 << QDate(1995, 4, 16);
        QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
        QTest::newRow("2008") << 2008 << QDate(2008, 3, 23);
        QTest::newRow("2011") << 2011 << QDate(2011, 4, 24);
        QTest::newRow("2016") << 2016 << QDate(2016, 3, 27);
        QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
        QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);
        // An exception year: Gauss's plain rule arrives at 25 April here and has to be moved back
        // a week to the 18th.
        QTest::newRow("2049") << 2049 << QDate(2049, 4, 18);
        QTest::newRow("2077") << 2077 << QDate(2077, 4, 11);
        // 2100 is divisible by four but no leap year, unlike 2000, so the century correction takes
        // part.
        QTest::newRow("2100") << 2100 << QDate(2100, 3, 28);
    }
    void easter()
    {
        QFETCH(int, year);
        QFETCH(QDate, easter);
        QCOMPARE(easterSunday(year), easter);
    }

    void year2025()
    {
        // Easter is 20 April in 2025, and the movable days hang on it: two days before for
        // Karfreitag, then 1, 39 and 50 days after for Ostermontag, Christi Himmelfahrt and
        // Pfingstmontag, which gives 18.04., 21.04., 29.05. and 09.06.
        QCOMPARE(texte(germanHolidays(2025)),
                 QStringList({"01.01. Neujahr", "18.04. Karfreitag", "21.04. Ostermontag", "01.05. Tag der Arbeit",
                              "29.05. Christi Himmelfahrt", "09.06. Pfingstmontag",
                              "03.10. Tag der Deutschen Einheit", "25.12. 1. Weihnachtstag",
                              "26.12. 2. Weihnachtstag"}));
        QCOMPARE(germanHolidays(1989).size(), 8);   // before the unity day
        // In a year without a special nationwide holiday the region for the whole country adds
        // nothing to the base list.
        QCOMPARE(texte(holidaysOf(2025, HolidayRegion::Nationwide)), texte(germanHolidays(2025)));
    }

    // What a state keeps beyond the nationwide holidays, in the years around each change.
    void states_data()
    {
        // `extra` holds only what comes on top of germanHolidays() for that year. Neighbouring
        // years of one region enclose a change: BE has nothing in 2018, one day from 2019 and a
        // second one in 2020.
        QTest::addColumn<QString>("land");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("BY 2027") << "BY" << 2027
                                 << QStringList{"06.01. Heilige Drei Könige", "27.05. Fronleichnam",
                                                "15.08. Mariä Himmelfahrt", "01.11. Allerheiligen"};
        QTest::newRow("BW 2027") << "BW" << 2027
                                 << QStringList{"06.01. Heilige Drei Könige", "27.05. Fronleichnam", "01.11. Allerheiligen"};
        QTest::newRow("ST 2027") << "ST" << 2027 << QStringList{"06.01. Heilige Drei Könige", "31.10. Reformationstag"};
        QTest::newRow("SL 2027") << "SL" << 2027
                                 << QStringList{"27.05. Fronleichnam", "15.08. Mariä Himmelfahrt", "01.11. Allerheiligen"};
        QTest::newRow("RP 2016") << "RP" << 2016 << QStringList{"26.05. Fronleichnam", "01.11. Allerheiligen"};
        // Reformationstag was a holiday in the whole country in 2017 only, so NW has it here, and
        // the nationwide region has it in its own row below.
        QTest::newRow("NW 2017") << "NW" << 2017
                                 << QStringList{"15.06. Fronleichnam", "31.10. Reformationstag", "01.11. Allerheiligen"};
        // The two Sundays count as holidays of this region. With Easter on 31.03., Pfingstsonntag
        // follows 49 days later on 19.05. and Fronleichnam 60 days later on 30.05.
        QTest::newRow("HE 2024") << "HE" << 2024
                                 << QStringList{"31.03. Ostersonntag", "19.05. Pfingstsonntag", "30.05. Fronleichnam"};
        QTest::newRow("BB 2025") << "BB" << 2025
                                 << QStringList{"20.04. Ostersonntag", "08.06. Pfingstsonntag", "31.10. Reformationstag"};
        QTest::newRow("BE 2018") << "BE" << 2018 << QStringList{};
        QTest::newRow("BE 2019") << "BE" << 2019 << QStringList{"08.03. Internationaler Frauentag"};
        QTest::newRow("BE 2020") << "BE" << 2020
                                 << QStringList{"08.03. Internationaler Frauentag", "08.05. Tag der Befreiung"};
        QTest::newRow("MV 2022") << "MV" << 2022 << QStringList{"31.10. Reformationstag"};
        QTest::newRow("MV 2023") << "MV" << 2023
                                 << QStringList{"08.03. Internationaler Frauentag", "31.10. Reformationstag"};
        QTest::newRow("TH 2018") << "TH" << 2018 << QStringList{"31.10. Reformationstag"};
        QTest::newRow("TH 2019") << "TH" << 2019 << QStringList{"20.09. Weltkindertag", "31.10. Reformationstag"};
        // Buß- und Bettag is the Wednesday before 23 November, here the 19th. In 1994 the 23rd was
        // itself a Wednesday, so the row for that year expects the 16th.
        QTest::newRow("SN 2025") << "SN" << 2025 << QStringList{"31.10. Reformationstag", "19.11. Buß- und Bettag"};
        QTest::newRow("NI 2016") << "NI" << 2016 << QStringList{};
        QTest::newRow("NI 2017") << "NI" << 2017 << QStringList{"31.10. Reformationstag"};
        QTest::newRow("HH 2018") << "HH" << 2018 << QStringList{"31.10. Reformationstag"};
        QTest::newRow("SH 2030") << "SH" << 2030 << QStringList{"31.10. Reformationstag"};
        QTest::newRow("HB 2016") << "HB" << 2016 << QStringList{};
        QTest::newRow("DE 2017") << "DE" << 2017 << QStringList{"31.10. Reformationstag"};
        // The region is given by its name instead of its code, and both ways must lead to the same
        // one. The row after it shows that the day is no longer nationwide in 1995.
        QTest::newRow("DE 1994") << "bundesweit" << 1994 << QStringList{"16.11. Buß- und Bettag"};
        QTest::newRow("DE 1995") << "DE" << 1995 << QStringList{};
    }
    void states()
    {
        QFETCH(QString, land);
        QFETCH(int, year);
        QFETCH(QStringList, extra);
        const auto l = findRegion(land);
        // findRegion() returns an optional; a failed QVERIFY leaves the slot, so the dereference
        // below is reached only with a region.
        QVERIFY(l);
        const QList<Holiday> alle = holidaysOf(year, *l);
        // Each nationwide holiday is taken out once and must have been there. A holiday listed
        // twice would leave its second copy behind and fail the comparison with `extra`.
        QStringList got = texte(alle);
        for (const QString& n : texte(germanHolidays(year)))
            QVERIFY2(got.removeOne(n), qPrintable(n));
        QCOMPARE(got, extra);
        // Equal dates are allowed, as two holidays can meet: with Easter on 23.03.2008, Christi
        // Himmelfahrt falls on 1 May, the Tag der Arbeit.
        for (int i = 1; i < alle.size(); ++i)
            QVERIFY(alle.at(i - 1).Datum <= alle.at(i).Datum);
    }

    void states_list()
    {
        // Sixteen states and the nationwide region.
        QCOMPARE(regions().size(), 17);
        QCOMPARE(findRegion("thüringen"), std::optional(HolidayRegion::TH));
        QCOMPARE(findRegion("xx"), std::nullopt);
    }

    // Generation into a table that already holds some of the holidays: none twice, the count of
    // the added ones, the colour given.
    void generate_data() { test::TestDb::addKindColumn(); }
    void generate()
    {
        QFETCH(int, kind);
        test::TestDb t{test::DbKind(kind)};
        store::Feiertag tabelle(t.db());
        // These first two rows are already known to the generator: one is written exactly alike,
        // the other differs in case and outer blanks and must still count as the same holiday.
        tabelle.add({0, QDate(2027, 1, 1), QStringLiteral("Neujahr"), 0});
        tabelle.add({0, QDate(2027, 5, 27), QStringLiteral(" fronleichnam "), 0});
        // Same date, other name: the generated one is added beside it.
        tabelle.add({0, QDate(2027, 12, 24), QStringLiteral("Heiligabend"), 0});
        // This date also gets the Tag der Deutschen Einheit, which is why between() must find two
        // rows for it below.
        tabelle.add({0, QDate(2027, 10, 3), QStringLiteral("Betriebsfeier"), 0});

        // Both years of the range are included. For 2027 that is 9 nationwide and 4 regional days,
        // 13 in all, less the 2 that the table holds already, so 11 are added for that year.
        const int expected = holidaysOf(2027, HolidayRegion::BY).size() + holidaysOf(2028, HolidayRegion::BY).size() - 2;
        QCOMPARE(generateHolidays(t.db(), 2027, 2028, HolidayRegion::BY, 0x123456), expected);
        QCOMPARE(tabelle.count(), 4 + expected);
        QCOMPARE(tabelle.between(QDate(2027, 10, 3), QDate(2027, 10, 3)).size(), 2);
        // A day in the last year that only the region has, so it shows that the range, the region
        // and the colour all reached the table.
        QCOMPARE(tabelle.get(QDate(2028, 8, 15))->Farbe, 0x123456);
        // A second run adds nothing.
        QCOMPARE(generateHolidays(t.db(), 2027, 2028, HolidayRegion::BY, 0x123456), 0);
        QCOMPARE(tabelle.count(), 4 + expected);
    }
};

QTEST_GUILESS_MAIN(TestHolidays)
#include "test_holidays.moc"
