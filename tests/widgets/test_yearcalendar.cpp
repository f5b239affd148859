// The year calendar: shown months per layout, day colours and fonts by month and day, clicks and
// keys on the shown days, and what screen readers read.
#include "widgets/yearcalendar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using namespace kavendro;

class TestYearCalendar : public QObject {
    Q_OBJECT
private slots:
    void layouts_data()
    {
        QTest::addColumn<int>("displayType");
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDate>("last");
        QTest::newRow("twelve") << 0 << 1 << 12 << QDate(2024, 12, 1);
        QTest::newRow("six from July") << 2 << 7 << 6 << QDate(2024, 12, 1);
        QTest::newRow("four from September") << 4 << 9 << 4 << QDate(2024, 12, 1);
        QTest::newRow("four from March") << 4 << 3 << 4 << QDate(2024, 6, 1);
    }
    void layouts()
    {
        QFETCH(int, displayType);
        QFETCH(int, startMonth);
        QFETCH(int, count);
        QFETCH(QDate, last);
        YearCalendar cal;
        cal.resize(900, 600);
        cal.setStartYear(2024);
        cal.setDisplayType(displayType);
        cal.setStartMonth(startMonth);
        const QList<QDate> shown = cal.shownMonths();
        QCOMPARE(shown.size(), count);
        QCOMPARE(shown.first(), QDate(2024, startMonth, 1));
        QCOMPARE(shown.last(), last);
        // Every shown day has a cell, and the point in the cell's middle is that day.
        for (const QDate& first : shown)
            for (int d = 1; d <= first.daysInMonth(); ++d) {
                const QDate day = first.addDays(d - 1);
                const QRect r = cal.dayRect(day);
                QVERIFY2(!r.isEmpty(), qPrintable(day.toString()));
                QCOMPARE(cal.dateAt(r.center()), day);
            }
        QVERIFY(cal.dayRect(shown.first().addDays(-1)).isEmpty());
    }

    void attributes()
    {
        YearCalendar cal;
        cal.setDayColor(3, 6, Qt::red);
        cal.setDayFont(3, 6, 1);
        cal.setDayColor(2, 30, Qt::blue);     // no such day: nothing happens when painted
        cal.setDayColor(13, 1, Qt::blue);     // no such month: ignored
        QCOMPARE(cal.dayColor(3, 6), QColor(Qt::red));
        QCOMPARE(cal.dayFont(3, 6), 1);
        QCOMPARE(cal.dayColor(13, 1), QColor());
        cal.setDayColor(3, 6, Qt::green);     // a later colour replaces the earlier one
        QCOMPARE(cal.dayColor(3, 6), QColor(Qt::green));
        cal.clearDayAttributes();
        QCOMPARE(cal.dayColor(3, 6), QColor());
        QCOMPARE(cal.dayFont(3, 6), 0);
    }

    void userSelects()
    {
        YearCalendar cal;
        cal.resize(900, 600);
        cal.setStartYear(2024);
        cal.setDisplayType(2);
        cal.setStartMonth(7);
        cal.setDate(QDate(2023, 5, 17));   // current day outside the shown months
        QSignalSpy changes(&cal, &YearCalendar::dateChange);
        QSignalSpy doubles(&cal, &YearCalendar::doubleClicked);
        QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.dayRect(QDate(2024, 8, 15)).center());
        QCOMPARE(cal.date(), QDate(2024, 8, 15));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first(), (QList<QVariant>{15, 8, 2024}));
        QTest::keyClick(&cal, Qt::Key_Down);
        QCOMPARE(cal.date(), QDate(2024, 8, 22));
        // Keys stay within the shown months.
        cal.setDate(QDate(2024, 7, 1));
        QTest::keyClick(&cal, Qt::Key_Left);
        QCOMPARE(cal.date(), QDate(2024, 7, 1));
        QTest::mouseDClick(&cal, Qt::LeftButton, {}, cal.dayRect(QDate(2024, 12, 31)).center());
        QCOMPARE(cal.date(), QDate(2024, 12, 31));
        QCOMPARE(doubles.size(), 1);
        // Setting the day by program reports nothing.
        changes.clear();
        cal.setDay(3);
        cal.setMonth(2);
        cal.setYear(2024);
        QCOMPARE(cal.date(), QDate(2024, 2, 3));
        QCOMPARE(changes.size(), 0);
    }

    void screenReader()
    {
        YearCalendar cal;
        cal.resize(900, 600);
        cal.setStartYear(2024);
        cal.setDisplayType(4);
        cal.setStartMonth(3);
        cal.setDayColor(3, 6, Qt::red);
        cal.setDayFont(3, 6, 1);
        cal.show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&cal);
        QVERIFY(iface);
        QVERIFY(iface->childCount() >= 31 + 30 + 31 + 30);
        QAccessibleInterface* day = iface->child(5);
        QVERIFY(day);
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("Mittwoch, 6. März 2024: farbig markiert, fett"));
        QCOMPARE(iface->child(31)->text(QAccessible::Name), QStringLiteral("Montag, 1. April 2024"));
        QCOMPARE(iface->indexOfChild(day), 5);

        // A day's text replaces the plain marks and goes with the other attributes.
        cal.setDayText(3, 6, QStringLiteral("Urlaub, nicht genehmigt"));
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("Mittwoch, 6. März 2024: Urlaub, nicht genehmigt"));
        cal.clearDayAttributes();
        QCOMPARE(cal.dayText(3, 6), QString());
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("Mittwoch, 6. März 2024"));
    }
};

QTEST_MAIN(TestYearCalendar)
#include "test_yearcalendar.moc"
