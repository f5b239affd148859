// The month calendar: day texts, setting the date, week numbers, user moves, screen readers, print.
#include "widgets/monthcalendar.h"

#include <QAccessible>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

// Checks the calendar both through its static font and wrapping helpers and as a live widget.
// Values set by code must not emit dateChange, while moves by key must report the new date. Texts
// are kept by date, so they outlast a change of month until they are cleared. Geometry is tested
// by a round trip between dayRect and dateAt, and the names given to screen readers are expected
// in German.
class TestMonthCalendar : public QObject {
    Q_OBJECT
private slots:
    // A day's text breaks between words; a word too wide for the day at the smallest font
    // breaks where the line ends instead of being cut off.
    void wrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("short words") << QStringLiteral("Schulung Seminar") << int(QTextOption::WordWrap);
        QTest::newRow("one long word") << QStringLiteral("Schulung Tabellenkalkulation")
                                       << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    void wrapping()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFont font;
        font.setPointSizeF(9);
        // Wide enough for "Schulung" at 9 points with 4 pixels to spare. "Seminar" can go on a
        // line of its own, but "Tabellenkalkulation" is far wider, so the second row must end in
        // breaking inside the word.
        const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("Schulung")) + 4;
        const QFont f = MonthCalendar::fittingFont(font, text, width);
        QCOMPARE(int(MonthCalendar::wrapMode(f, text, width)), mode);
    }
    // A busy day's list gets a smaller font until all its lines fit the day; a short one keeps
    // the font.
    void busyDayFits_data()
    {
        QTest::addColumn<int>("absent");
        QTest::addColumn<bool>("smaller");
        QTest::newRow("three absent") << 3 << false;
        QTest::newRow("fourteen absent") << 14 << true;
    }
    void busyDayFits()
    {
        QFETCH(int, absent);
        QFETCH(bool, smaller);
        QFont font;
        font.setPointSizeF(9);
        const QFontMetrics fm(font);
        // For three absent this builds "(3) KAN   KBN   KCN   "; fourteen run up to the letter N.
        QString text = QStringLiteral("(%1) ").arg(absent);
        for (int i = 0; i < absent; ++i)
            text += QStringLiteral("K%1N   ").arg(QChar(u'A' + i));
        // A day as wide as three signs a line and as high as five lines.
        const int width = fm.horizontalAdvance(QStringLiteral("KAN   KAN   KAN")) + 2;
        // Sizes come from the font's own metrics, so the test does not depend on which font the
        // machine has.
        const int height = fm.lineSpacing() * 5;
        const QFont f = MonthCalendar::fittingFont(font, text, width, height);
        QCOMPARE(f.pointSizeF() < font.pointSizeF(), smaller);
        // Measures the result independently of fittingFont: the rectangle is practically endless
        // downwards, so only the width forces breaks and the full height shows. Trailing blanks
        // are trimmed so that they cannot add a line.
        QVERIFY(QFontMetrics(f).boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text.trimmed()).height()
                <= height);
    }
    void dayTexts()
    {
        MonthCalendar cal;
        cal.setDate(QDate(2020, 12, 10));
        cal.setDayText(25, QStringLiteral("1. Weihnachtstag"));
        cal.setDayText(24, QStringLiteral("(3) AB  CD  EF  "));
        // No month has a day 32; the call must leave the texts of the other days alone.
        cal.setDayText(32, QStringLiteral("gibt es nicht"));
        QCOMPARE(cal.dayText(25), QStringLiteral("1. Weihnachtstag"));
        QCOMPARE(cal.dayText(24), QStringLiteral("(3) AB  CD  EF  "));
        // a text belongs to its date: another month does not show it
        cal.setMonth(11);
        QCOMPARE(cal.dayText(25), QString());
        // Coming back to December must bring the text back: changing the month hides texts but
        // does not drop them.
        cal.setMonth(12);
        QCOMPARE(cal.dayText(25), QStringLiteral("1. Weihnachtstag"));
        // A second text for the same day replaces the first and is not appended to it.
        cal.setDayText(25, QStringLiteral("Bauer"));
        QCOMPARE(cal.dayText(25), QStringLiteral("Bauer"));
        cal.clearTexts();
        QCOMPARE(cal.dayText(24), QString());
        QCOMPARE(cal.dayText(25), QString());
    }

    void setDayMonthYear_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("29 February 2020") << QDate(2021, 1, 31) << 29 << 2 << 2020 << QDate(2020, 2, 29);
        // Day 31 is wanted, but April ends with the 30th, and the later change of year must not
        // alter that.
        QTest::newRow("31st kept for a longer month") << QDate(2020, 1, 31) << 31 << 4 << 2021 << QDate(2021, 4, 30);
    }
    void setDayMonthYear()
    {
        QFETCH(QDate, start);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        MonthCalendar cal;
        cal.setDate(start);
        // Created after setDate, so only signals of the three setters would be counted.
        QSignalSpy changes(&cal, &MonthCalendar::dateChange);
        cal.setDay(day);
        cal.setMonth(month);
        cal.setYear(year);
        QCOMPARE(cal.date(), expected);
        QCOMPARE(changes.size(), 0);
    }

    void weekNumbers()
    {
        MonthCalendar cal;
        cal.resize(700, 500);
        cal.setDate(QDate(2020, 8, 17));
        // 17 August 2020 is a Monday, and without week numbers its column starts at the left edge.
        QCOMPARE(cal.dayRect(QDate(2020, 8, 17)).left(), 0);   // Monday: the first column
        cal.setWeekNumbers(true);
        QVERIFY(cal.weekNumbers());
        const QRect monday = cal.dayRect(QDate(2020, 8, 17));
        QVERIFY(monday.left() > 0);   // the week number column comes first
        // Halfway between the left edge and Monday, at the height of that row, lies the week
        // number, which must not be taken for a day.
        QVERIFY(!cal.dateAt(QPoint(monday.left() / 2, monday.center().y())).isValid());
        QCOMPARE(cal.dateAt(monday.center()), QDate(2020, 8, 17));
        cal.setWeekNumbers(false);
        QCOMPARE(cal.dayRect(QDate(2020, 8, 17)).left(), 0);
    }

    void userMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<bool>("otherMonth");
        QTest::newRow("next day") << int(Qt::Key_Right) << QDate(2020, 1, 4) << false;
        // 3 January 2020 less seven days is 27 December 2019, so month and year both change with
        // one key.
        QTest::newRow("week back into the old year") << int(Qt::Key_Up) << QDate(2019, 12, 27) << true;
        QTest::newRow("next month") << int(Qt::Key_PageDown) << QDate(2020, 2, 3) << true;
    }
    void userMoves()
    {
        QFETCH(int, key);
        QFETCH(QDate, expected);
        QFETCH(bool, otherMonth);
        MonthCalendar cal;
        cal.setDate(QDate(2020, 1, 3));
        QSignalSpy changes(&cal, &MonthCalendar::dateChange);
        QSignalSpy months(&cal, &MonthCalendar::monthChange);
        QSignalSpy keys(&cal, &MonthCalendar::keyPressed);
        QTest::keyClick(&cal, Qt::Key(key));
        QCOMPARE(cal.date(), expected);
        QCOMPARE(changes.size(), 1);
        const QList<QVariant> c = changes.last();
        // The signal carries weekday, day, month and year in this order. For 27 December 2019, a
        // Friday, that is 5, 27, 12, 2019.
        QCOMPARE(c.at(0).toInt(), expected.dayOfWeek());
        QCOMPARE(QDate(c.at(3).toInt(), c.at(2).toInt(), c.at(1).toInt()), expected);
        QCOMPARE(months.size(), otherMonth ? 1 : 0);
        // A key that moves the date is still passed on, exactly once.
        QCOMPARE(keys.size(), 1);
    }

    void doubleClickSelectsTheDay()
    {
        MonthCalendar cal;
        cal.resize(700, 500);
        cal.setDate(QDate(2020, 8, 1));
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QSignalSpy dbl(&cal, &MonthCalendar::doubleClicked);
        // The calendar starts on the 1st, so the double click itself must move the date to the
        // 20th.
        QTest::mouseDClick(&cal, Qt::LeftButton, {}, cal.dayRect(QDate(2020, 8, 20)).center());
        QCOMPARE(dbl.size(), 1);
        QCOMPARE(cal.date(), QDate(2020, 8, 20));
    }

    // A screen reader reads every day with its text.
    void accessibleDays()
    {
        MonthCalendar cal;
        cal.resize(700, 500);
        cal.setDate(QDate(2020, 2, 10));
        cal.setDayText(29, QStringLiteral("(1) KU   "));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&cal);
        QVERIFY(iface);
        // February 2020 has 29 days; more children are allowed, but the days must come first.
        QVERIFY(iface->childCount() >= 29);
        // Children count from 0, so child 28 is the 29th and child 9, checked below, is the
        // selected 10th.
        QAccessibleInterface* day = iface->child(28);
        QVERIFY(day);
        QCOMPARE(day->role(), QAccessible::ListItem);
        // The day's text follows the date after a colon, without its trailing blanks.
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("Samstag, 29. Februar 2020: (1) KU"));
        QCOMPARE(iface->indexOfChild(day), 28);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("Samstag, 1. Februar 2020"));
        QVERIFY(iface->child(9)->state().selected);
        cal.setDayText(29, QString());
        // The interface fetched earlier must give the new name, so the name may not be stored when
        // the child is made. Without a text the colon goes too.
        QCOMPARE(day->text(QAccessible::Name), QStringLiteral("Samstag, 29. Februar 2020"));
    }

    void printsItself()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("monat.pdf")));
        MonthCalendar cal;
        cal.setDate(QDate(2020, 8, 17));
        cal.setDayText(17, QStringLiteral("Urlaub Ostsee"));
        cal.print(&printer);
        QFile pdf(printer.outputFileName());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // The opening bytes of a PDF show that a document was written, not what is on its page.
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QTEST_MAIN(TestMonthCalendar)
#include "test_monthcalendar.moc"
