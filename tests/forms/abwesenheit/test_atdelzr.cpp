// Deleting absences over a range: with and without a question per day.
#include "domain/dates.h"
#include "forms/abwesenheit/atdelzr.h"
#include "store/kalender.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

// addColumn and QFETCH carry each value in a QVariant, so the list type has to be known to Qt's
// metatype system. The macro specialises a Qt template, which is why it stands outside the unnamed
// namespace and spells the type in full.
Q_DECLARE_METATYPE(QList<kavendro::MsgAnswer>)

namespace {
// Reads back what is stored for one employee, in the order forEmployee returns it. The expected
// lists in the table are ascending, so the comparisons in remove check that order as well as the
// dates.
QStringList days(TestDb& tdb, int lfdnr)
{
    QStringList out;
    for (const auto& r : store::Kalender(tdb.db()).forEmployee(lfdnr))
        out << formatDate(r.Datum);
    return out;
}
} // namespace

// Qt Test pairs remove with remove_data by name and runs it once for each row, with a new database
// and a new window each time. controls has no table; it works through one window step by step, so
// its later checks build on the state left by the earlier ones.
class TestAtDelZR : public QObject {
    Q_OBJECT
private slots:
    void remove_data();
    void remove();
    void controls();
};

// Meier has absences on Friday 08.03.2024, the weekend 09./10.03., Monday 11.03. and Tuesday 12.03.;
// Schulz on 11.03.
void TestAtDelZR::remove_data()
{
    // False makes the window start with employee number 0, which it must treat as nobody chosen.
    QTest::addColumn<bool>("withEmployee");
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    // Questions and error hints share this list, in the order they appear. Its first entry also
    // decides in remove whether the window is expected to close.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("left");

    using A = MsgAnswer;
    // The untouched calendar, expected wherever a check fails or the range hits no stored day.
    const QStringList all{"08.03.2024", "09.03.2024", "10.03.2024", "11.03.2024", "12.03.2024"};
    QTest::newRow("one day") << true << "11.03.2024" << "11.03.2024" << false << QList<A>{} << QStringList{}
                             << QStringList{"08.03.2024", "09.03.2024", "10.03.2024", "12.03.2024"};
    // The questions are switched on, yet no day from 13.03. to 20.03. is stored, so nothing is
    // asked and OK still closes the window.
    QTest::newRow("nothing to delete") << true << "13.03.2024" << "20.03.2024" << true << QList<A>{}
                                       << QStringList{} << all;
    QTest::newRow("weekend included, no questions") << true << "08.03.2024" << "11.03.2024" << false << QList<A>{}
                                                    << QStringList{} << QStringList{"12.03.2024"};
    // Each answer counts for its own day: Yes removes the 9th, No keeps the 10th, and the run goes
    // on to ask about the 11th.
    QTest::newRow("No on the second of three")
        << true << "09.03.2024" << "11.03.2024" << true << QList<A>{A::Yes, A::No, A::Yes}
        << QStringList{"09.03.2024 löschen ?", "10.03.2024 löschen ?", "11.03.2024 löschen ?"}
        << QStringList{"08.03.2024", "10.03.2024", "12.03.2024"};
    // Cancel stops the run but does not take back what was done: the 9th stays deleted, the 10th
    // is kept and the 11th is not asked about. The window still ends as accepted.
    QTest::newRow("Cancel on the second of three")
        << true << "09.03.2024" << "11.03.2024" << true << QList<A>{A::Yes, A::Cancel}
        << QStringList{"09.03.2024 löschen ?", "10.03.2024 löschen ?"}
        << QStringList{"08.03.2024", "10.03.2024", "11.03.2024", "12.03.2024"};
    QTest::newRow("days without an absence are not asked")
        << true << "12.03.2024" << "20.03.2024" << true << QList<A>{A::Yes} << QStringList{"12.03.2024 löschen ?"}
        << QStringList{"08.03.2024", "09.03.2024", "10.03.2024", "11.03.2024"};
    QTest::newRow("last day before first") << true << "12.03.2024" << "08.03.2024" << false << QList<A>{}
                                           << QStringList{"Bitte korrigieren Sie den Zeitraum."} << all;
    QTest::newRow("empty first day") << true << "" << "12.03.2024" << false << QList<A>{}
                                     << QStringList{"Bitte korrigieren Sie den Zeitraum."} << all;
    // One failed check does not hide the other: a single click reports the range first and then
    // the missing employee.
    QTest::newRow("both messages") << false << "12.03.2024" << "08.03.2024" << false << QList<A>{}
                                   << QStringList{"Bitte korrigieren Sie den Zeitraum.",
                                                  "Bitte wählen Sie einen Mitarbeiter aus."}
                                   << all;
}

// Fills the window through its named controls, presses OK and compares three things: the messages
// shown, the result of the window and the days left in the database.
void TestAtDelZR::remove()
{
    QFETCH(bool, withEmployee);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(bool, ask);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, left);

    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    const int meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
    const int schulz = tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"), QStringLiteral("Verwaltung"));
    for (int day = 8; day <= 12; ++day)
        tdb.addDay(meier, QDate(2024, 3, day));
    tdb.addDay(schulz, QDate(2024, 3, 11));

    // The date given here is replaced by the two setText calls below; only the employee number
    // matters for the rows.
    AtDelZR w(nullptr, withEmployee ? meier : 0, QDate(2024, 3, 11));
    child<QLineEdit>(w, "VonDatum")->setText(von);
    child<QLineEdit>(w, "BisDatum")->setText(bis);
    // In this window the box decides whether there is a question for each day.
    child<QCheckBox>(w, "chkGenehmigt")->setChecked(ask);
    // The answers have to be queued before the click, because the deletion and its questions run
    // inside click().
    dlg.answers = answers;
    child<QPushButton>(w, "BtnOK")->click();

    QCOMPARE(dlg.texts(), messages);
    for (const auto& m : dlg.messages) {
        // The ending of the text tells the two kinds of message apart. A question must have No as
        // its default, so that a hasty Return deletes nothing.
        if (m.text.endsWith(QStringLiteral(" löschen ?"))) {
            QCOMPARE(m.title, QStringLiteral("Sicherheitsfrage"));
            QCOMPARE(m.icon, MsgIcon::Question);
            QCOMPARE(m.buttons, MsgButtons::YesNoCancel);
            QCOMPARE(m.defaultButton, MsgAnswer::No);
        } else {
            QCOMPARE(m.title, QStringLiteral("Hinweis"));
        }
    }
    // An empty list means nothing went wrong, and a list that starts with a question means the
    // checks were passed. For "both messages" the first text is the range hint, so this becomes
    // true and the window must not be accepted.
    const bool checksFailed = messages.size() > 0 && !messages.first().endsWith(QStringLiteral(" löschen ?"));
    QCOMPARE(w.result() == QDialog::Accepted, !checksFailed);
    QCOMPARE(days(tdb, meier), left);
    // Schulz's day lies inside several of the ranges, for example 08.03. to 11.03., and has to
    // survive: the deletion is limited to the chosen employee.
    QCOMPARE(days(tdb, schulz), QStringList{"11.03.2024"});
}

// Checks what the window shows on opening, then how the date picker and the employee picker change
// it. The scripted windows hand back a prepared result and log in fen.opened how they were called.
void TestAtDelZR::controls()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    const int meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
    const int schulz = tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"), QStringLiteral("Verwaltung"));
    AtDelZR w(nullptr, meier, QDate(2024, 3, 11));
    QCOMPARE(w.windowTitle(), QStringLiteral("Abwesenheit löschen"));
    QCOMPARE(child<QLineEdit>(w, "Nachname")->text(), QStringLiteral("Meier"));
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("11.03.2024"));
    QVERIFY(!child<QCheckBox>(w, "chkGenehmigt")->isChecked());

    // Typing a first day leaves the last day; the picker button sets both.
    child<QLineEdit>(w, "VonDatum")->setText(QStringLiteral("04.03.2024"));
    // setText does not emit editingFinished, which normally comes with Return or the loss of
    // focus, so the test emits it itself to run what the window does after typing.
    emit child<QLineEdit>(w, "VonDatum")->editingFinished();
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("11.03.2024"));
    fen.wDatumResult = QDate(2024, 3, 1);
    child<QToolButton>(w, "BtnVonDatum")->click();
    // The picker is opened with the date typed above, not with the one the window was created
    // with.
    QCOMPARE(fen.opened.last(), QStringLiteral("wDatum(04.03.2024)"));
    QCOMPARE(child<QLineEdit>(w, "VonDatum")->text(), QStringLiteral("01.03.2024"));
    // The last day moves from 11.03. back to 01.03., so the picker replaces it even though the old
    // range would still have been valid.
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("01.03.2024"));

    fen.mitBeaResult = schulz;
    child<QToolButton>(w, "BtnMitarb")->click();
    // The call carries the employee chosen before the pick, hence meier and not schulz.
    QCOMPARE(fen.opened.last(), QStringLiteral("MitBea(%1,4)").arg(meier));
    // The number and the name fields must change together, since a name that does not match hLfdNr
    // would mislead the user about whose days are deleted.
    QCOMPARE(w.hLfdNr, schulz);
    QCOMPARE(child<QLineEdit>(w, "Vorname")->text(), QStringLiteral("Bernd"));
}

QTEST_MAIN(TestAtDelZR)
#include "test_atdelzr.moc"
