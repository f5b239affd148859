// The date picker: day, month and year set one after the other, no date reported meanwhile.
#include "widgets/datepicker.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>

using namespace kavendro;

// Sets day, month and year separately, passing through dates that do not exist, and expects the
// date the three spell together. The setters must stay silent; only a key press in the inner view
// may emit dateChange. Each spy is therefore created after the starting date is set.
class TestDatePicker : public QObject {
    Q_OBJECT
private slots:
    void setDayMonthYear_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        // After day 29 and month 2 the year is still 2021, which has no 29 February. The picker
        // must remember the wanted 29 until 2020 arrives, or the result would be the 28th.
        QTest::newRow("29 February through a short month") << QDate(2021, 1, 31) << 29 << 2 << 2020 << QDate(2020, 2, 29);
        QTest::newRow("31st into a 30-day month") << QDate(2020, 3, 31) << 30 << 4 << 2020 << QDate(2020, 4, 30);
        QTest::newRow("day kept while month has it not") << QDate(2020, 2, 10) << 31 << 3 << 2020 << QDate(2020, 3, 31);
        // Here the wanted day does not exist in the final month either, so the last day stands.
        QTest::newRow("leap day in a common year") << QDate(2020, 2, 29) << 29 << 2 << 2021 << QDate(2021, 2, 28);
        QTest::newRow("year change") << QDate(2020, 1, 3) << 27 << 12 << 2019 << QDate(2019, 12, 27);
    }
    void setDayMonthYear()
    {
        QFETCH(QDate, start);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        DatePicker picker;
        picker.setDate(start);
        QSignalSpy changes(&picker, &DatePicker::dateChange);
        picker.setDay(day);
        picker.setMonth(month);
        picker.setYear(year);
        QCOMPARE(picker.date(), expected);
        QCOMPARE(picker.Day(), expected.day());
        QCOMPARE(picker.Month(), expected.month());
        QCOMPARE(picker.Year(), expected.year());
        // The page on view must follow the date, not just the stored value.
        QCOMPARE(picker.monthShown(), expected.month());
        QCOMPARE(picker.yearShown(), expected.year());
        QCOMPARE(changes.size(), 0);
    }

    // A day the user picks is reported, once.
    void userPickIsReported()
    {
        DatePicker picker;
        picker.setDate(QDate(2020, 8, 17));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy changes(&picker, &DatePicker::dateChange);
        auto* view = picker.findChild<QAbstractItemView*>();
        QVERIFY(view);
        view->setFocus();
        // The key goes to the inner item view, which handles the moves; one step right leads from
        // the 17th to the 18th.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.last().at(0).toDate(), QDate(2020, 8, 18));
        // and later sets start from it
        picker.setMonth(9);
        // The day remembered for later setters must now be the picked 18, not the 17 set before,
        // and setMonth must add no signal.
        QCOMPARE(picker.date(), QDate(2020, 9, 18));
        QCOMPARE(changes.size(), 1);
    }
};

QTEST_MAIN(TestDatePicker)
#include "test_datepicker.moc"
