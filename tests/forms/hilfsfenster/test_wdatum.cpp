// The date picker window: what it returns for each way of closing it.
#include "domain/clock.h"
#include "forms/hilfsfenster/wdatum.h"
#include "support/scriptedfenster.h"
#include "widgets/datepicker.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QtTest>

using namespace kavendro;

// Each test builds the window, acts on the calendar or a button, and then reads the public member
// hDatum, which carries the result back to the caller. An invalid QDate stands for "no date" in
// both directions.
class TestWDatum : public QObject {
    Q_OBJECT
private slots:
    // "Today" fixed, so the window's defaults are the same on every day the tests run.
    void initTestCase() { setToday(QDate(2024, 5, 15)); }
    void result_data();
    void result();
    void showsPassedDate();
    void doubleClickIsOk();
};

void TestWDatum::result_data()
{
    QTest::addColumn<QDate>("passed");
    QTest::addColumn<QDate>("picked");     // null: calendar left alone
    QTest::addColumn<QString>("button");
    QTest::addColumn<QDate>("expected");

    // today() gives the 15.05.2024 set in initTestCase(), which Qt Test runs before this function.
    const QDate heute = today();
    QTest::newRow("empty, OK gives today") << QDate() << QDate() << "BtnOK" << heute;
    QTest::newRow("empty, Abbrechen gives empty") << QDate() << QDate() << "BtnAbbrechen" << QDate();
    // The date picked, 17.05., must be dropped, and the passed 04.03. comes back and not an empty
    // date.
    QTest::newRow("date, pick, Abbrechen keeps it")
        << QDate(2024, 3, 4) << QDate(2024, 5, 17) << "BtnAbbrechen" << QDate(2024, 3, 4);
    QTest::newRow("date, pick, OK") << QDate(2024, 3, 4) << QDate(2024, 5, 17) << "BtnOK" << QDate(2024, 5, 17);
    QTest::newRow("leap day, OK") << QDate(2024, 2, 29) << QDate() << "BtnOK" << QDate(2024, 2, 29);
}

void TestWDatum::result()
{
    QFETCH(QDate, passed);
    QFETCH(QDate, picked);
    QFETCH(QString, button);
    QFETCH(QDate, expected);
    wDatum w(nullptr, passed);
    // setDate() takes the place of the user's pick. A null date skips it, so the row shows what
    // the window returns by itself.
    if (picked.isValid())
        w.findChild<DatePicker*>(QStringLiteral("Kalender"))->setDate(picked);
    w.findChild<QPushButton*>(button)->click();
    QCOMPARE(w.hDatum, expected);
}

void TestWDatum::showsPassedDate()
{
    wDatum w(nullptr, QDate(2024, 2, 29));
    const auto* cal = w.findChild<DatePicker*>(QStringLiteral("Kalender"));
    QCOMPARE(cal->yearShown(), 2024);
    QCOMPARE(cal->monthShown(), 2);
    QCOMPARE(cal->selectedDate(), QDate(2024, 2, 29));
    QCOMPARE(w.windowTitle(), QStringLiteral("Datum auswählen"));
}

void TestWDatum::doubleClickIsOk()
{
    wDatum w(nullptr, QDate());
    auto* cal = w.findChild<DatePicker*>(QStringLiteral("Kalender"));
    // A day other than the fixed today, so a double click that returned the default date would be
    // noticed.
    cal->setDate(QDate(2024, 8, 17));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* view = cal->findChild<QAbstractItemView*>();
    QVERIFY(view);
    // The cell has a usable place only after the window has been laid out, hence the wait above.
    // The rectangle is in the coordinates of the viewport, which is also where an item view takes
    // its mouse events.
    const QRect cell = view->visualRect(view->currentIndex());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.hDatum, QDate(2024, 8, 17));
}

QTEST_MAIN(TestWDatum)
#include "test_wdatum.moc"
