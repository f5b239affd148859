#include "domain/holidays.h"

#include <QtTest>

using namespace kavendro;

class TestHolidays : public QObject {
    Q_OBJECT

private slots:
    void easter_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("easter");
        QTest::newRow("1818 earliest") << 1818 << QDate(1818, 3, 22);
        QTest::newRow("1943 latest") << 1943 << QDate(1943, 4, 25);
        QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
        QTest::newRow("2008") << 2008 << QDate(2008, 3, 23);
        QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
        QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);
    }
    void easter()
    {
        QFETCH(int, year);
        QFETCH(QDate, easter);
        QCOMPARE(easterSunday(year), easter);
    }

    void year2025()
    {
        const QList<Holiday> h = germanHolidays(2025);
        QStringList got;
        for (const Holiday& x : h)
            got << x.Datum.toString("dd.MM.") + " " + x.Bez;
        QCOMPARE(got, QStringList({"01.01. Neujahr", "18.04. Karfreitag", "21.04. Ostermontag",
                                   "01.05. Tag der Arbeit", "29.05. Christi Himmelfahrt", "09.06. Pfingstmontag",
                                   "03.10. Tag der Deutschen Einheit", "25.12. 1. Weihnachtstag",
                                   "26.12. 2. Weihnachtstag"}));
        QCOMPARE(germanHolidays(1989).size(), 8);   // before the unity day
    }
};

QTEST_GUILESS_MAIN(TestHolidays)
#include "test_holidays.moc"
