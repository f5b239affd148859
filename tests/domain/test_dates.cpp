/*
 * Checks the date helpers against fixed tables of inputs and expected results: parsing typed text,
 * month lengths, display texts and keys, and splitting a date into month and day. Qt Test runs
 * each function ending in _data first, then the test of the same name once per row, which fetches
 * its columns by name. The expected values are written out by hand, except for month and day,
 * where QDate itself is the reference for long runs of days.
 */
#include "domain/dates.h"

#include <QtTest>

using namespace kavendro;

// Lets a DateInput travel through a QVariant, which addColumn and QFETCH need. It has to stand at
// global scope with the qualified name, before the first use as a column type.
Q_DECLARE_METATYPE(kavendro::DateInput)

class TestDates : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DateInput>("result");
        // A null date in every row whose result is not Valid.
        QTest::addColumn<QDate>("date");

        QTest::newRow("plain") << "17.08.2020" << DateInput::Valid << QDate(2020, 8, 17);
        QTest::newRow("short parts") << "1.2.2021" << DateInput::Valid << QDate(2021, 2, 1);
        QTest::newRow("blanks around") << " 01.12.1999 " << DateInput::Valid << QDate(1999, 12, 1);
        QTest::newRow("31 April") << "31.04.2021" << DateInput::Invalid << QDate();
        QTest::newRow("29 Feb leap year") << "29.02.2020" << DateInput::Valid << QDate(2020, 2, 29);
        QTest::newRow("29 Feb common year") << "29.02.2021" << DateInput::Invalid << QDate();
        QTest::newRow("29 Feb 1900") << "29.02.1900" << DateInput::Invalid << QDate();
        QTest::newRow("29 Feb 2000") << "29.02.2000" << DateInput::Valid << QDate(2000, 2, 29);
        QTest::newRow("month 13") << "01.13.2020" << DateInput::Invalid << QDate();
        QTest::newRow("day 0") << "00.01.2020" << DateInput::Invalid << QDate();
        QTest::newRow("two-digit year") << "01.01.20" << DateInput::Invalid << QDate();
        QTest::newRow("ISO") << "2020-08-17" << DateInput::Invalid << QDate();
        QTest::newRow("letters") << "1a.08.2020" << DateInput::Invalid << QDate();
        QTest::newRow("blank") << "   " << DateInput::Empty << QDate();
        QTest::newRow("empty") << "" << DateInput::Empty << QDate();
        // An input mask nobody has filled in still contains its dots; that counts as Empty, not as
        // Invalid.
        QTest::newRow("empty mask") << "  .  .    " << DateInput::Empty << QDate();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(DateInput, result);
        QFETCH(QDate, date);
        // Starts as a real date so that the comparison below shows parseDate overwriting it with a
        // null date on Empty and Invalid, instead of leaving the old value.
        QDate out(1, 1, 1);
        QCOMPARE(parseDate(text, out), result);
        QCOMPARE(out, date);
        QCOMPARE(dateFromText(text), date);
        // Compares dates, not texts, because formatting pads: "1.2.2021" comes back as
        // "01.02.2021".
        if (result == DateInput::Valid)
            QCOMPARE(dateFromText(formatDate(date)), date);
    }

    void lastDay_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        // 2000 is divisible by 400 and keeps its leap day; 1900 is divisible by 100 only and has
        // 28 days.
        QTest::newRow("Feb 2000") << 2 << 2000 << 29;
        QTest::newRow("Feb 2020") << 2 << 2020 << 29;
        QTest::newRow("Feb 1900") << 2 << 1900 << 28;
        QTest::newRow("Feb 2003") << 2 << 2003 << 28;
        QTest::newRow("April") << 4 << 2021 << 30;
        QTest::newRow("December") << 12 << 2021 << 31;
        QTest::newRow("January") << 1 << 2021 << 31;
    }
    void lastDay()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        QCOMPARE(LastDayOfMonth(month, year), days);
    }

    void texts_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("dayName");
        QTest::addColumn<QString>("dayShort");
        QTest::addColumn<QString>("month");
        QTest::newRow("Monday") << QDate(2020, 8, 17) << "17.08.2020" << "20200817" << 1 << "Montag" << "Mo" << "August";
        // Weekdays count from Monday = 1, so Sunday is 7, not 0.
        QTest::newRow("Sunday") << QDate(2021, 3, 7) << "07.03.2021" << "20210307" << 7 << "Sonntag" << "So" << "März";
        QTest::newRow("Thursday") << QDate(1999, 12, 30) << "30.12.1999" << "19991230" << 4 << "Donnerstag" << "Do"
                                  << "Dezember";
        // The key of a null date is eight blanks, as wide as a real one. The weekday and month()
        // are 0 here, so the name functions must answer 0 with an empty text.
        QTest::newRow("empty date") << QDate() << "" << "        " << 0 << "" << "" << "";
    }
    void texts()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QString, key);
        QFETCH(int, weekday);
        QFETCH(QString, dayName);
        QFETCH(QString, dayShort);
        QFETCH(QString, month);
        QCOMPARE(formatDate(date), shown);
        QCOMPARE(dateKey(date), key);
        // Qualified because the fetched local variable weekday hides the function.
        QCOMPARE(kavendro::weekday(date), weekday);
        QCOMPARE(weekdayName(weekday), dayName);
        QCOMPARE(weekdayShort(weekday), dayShort);
        QCOMPARE(monthName(date.month()), month);
    }

    // Month and day as the calendar gives them, over the leap days and turns of the centuries
    // birthdays and plans fall on, and far before the year 0.
    void monthsAndDays_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("days");
        // Ten years with the leap days of 1896 and 1904 make 3652 days, so the run ends on 1
        // January 1906. Counting 1900 as a leap year would shift every day from 29 February on.
        QTest::newRow("1896 to 1905 (1900 no leap year)") << QDate(1896, 1, 1) << 3653;
        QTest::newRow("1996 to 2005 (2000 a leap year)") << QDate(1996, 1, 1) << 3653;
        QTest::newRow("2096 to 2101") << QDate(2096, 1, 1) << 2192;
        // QDate has no year 0: the day after 31 December of year -1 is 1 January of year 1.
        QTest::newRow("around the year 0") << QDate(-3, 1, 1) << 2000;
        QTest::newRow("4800 years back") << QDate(-4800, 2, 27) << 800;
    }
    void monthsAndDays()
    {
        QFETCH(QDate, from);
        QFETCH(int, days);
        // The end is exclusive, so exactly the given number of days is checked.
        for (QDate d = from; d < from.addDays(days); d = d.addDays(1)) {
            const MonthDay md = monthDay(d);
            QVERIFY2(md.month == d.month() && md.day == d.day(),
                     qPrintable(QStringLiteral("%1: %2.%3").arg(d.toString(Qt::ISODate)).arg(md.day).arg(md.month)));
        }
    }

    void numberKeys()
    {
        QCOMPARE(numberKey(12, 6), QStringLiteral("    12"));
        QCOMPARE(numberKey(2020, 4), QStringLiteral("2020"));
        QCOMPARE(numberKey(123456, 6), QStringLiteral("123456"));
        // The width is a minimum: a number with more digits is kept whole, never cut.
        QCOMPARE(numberKey(1234567, 6), QStringLiteral("1234567"));
        QCOMPARE(numberKey(0, 6), QStringLiteral("     0"));
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "test_dates.moc"
