// The team entry window: the choice by department, group and name, its summary line, and OK
// with the question about days of other reasons answered each way.
#include "domain/programstate.h"
#include "forms/abwesenheit/sammeleintrag.h"
#include "store/kalender.h"
#include "store/feiertag.h"
#include "store/mitgrp.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::TestDb;

// Needed for the MsgAnswer column in save_data, which passes the enum through a QVariant.
Q_DECLARE_METATYPE(kavendro::MsgAnswer)

namespace {
// Selects an entry by its full text. QVERIFY2 returns from this helper only: a missing entry marks
// the test as failed, but the calling test runs on with nothing selected.
void waehle(QListWidget* l, const QString& text)
{
    const auto items = l->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    items.first()->setSelected(true);
}
} // namespace

// The tests drive the real window over a small database and compare what it announces with what
// the calendar holds afterwards. save covers the mixed choice of people and the question about
// other reasons, longNoteStopsAtTheFieldWidth the length of the note, and longRangeAsksFirst the
// question before a very long range.
class TestSammelEintrag : public QObject {
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void longNoteStopsAtTheFieldWidth();
    void longRangeAsksFirst_data();
    void longRangeAsksFirst();
};

void TestSammelEintrag::save_data()
{
    QTest::addColumn<MsgAnswer>("antwort");
    QTest::addColumn<bool>("gespeichert");
    QTest::addColumn<QString>("kraus");      // Kraus's Monday afterwards
    // No skips just the day in conflict; the other 11 days are still written.
    QTest::newRow("Nein: other reasons stay") << MsgAnswer::No << true << "Krank";
    QTest::newRow("Ja: other reasons overwritten") << MsgAnswer::Yes << true << "Schulung";
    // Cancel writes nothing at all, not even the days without a conflict, and leaves the window
    // unaccepted.
    QTest::newRow("Abbrechen: back to the window") << MsgAnswer::Cancel << false << "Krank";
}

// Verkauf (Meier, Kraus) and the group Messe (Lang of Lager), week 04.03.-08.03.2024 with a
// holiday on Wednesday; Kraus is ill on Monday.
void TestSammelEintrag::save()
{
    // The expected numbers follow from the set-up: Monday to Friday are five days, less the
    // holiday on Wednesday leaves four, and three employees times four days gives 12. One of
    // these, Kraus's Monday, is already stored with another reason.
    QFETCH(MsgAnswer, antwort);
    QFETCH(bool, gespeichert);
    QFETCH(QString, kraus);

    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    // The name is stored with each day written, which the UserName check further down relies on.
    state().m_username = QStringLiteral("Planer1");
    tdb.addDepartment("Verkauf");
    tdb.addDepartment("Lager");
    const int meier = tdb.addEmployee("Meier", "Anna", "Verkauf");
    const int kr = tdb.addEmployee("Kraus", "Carla", "Verkauf");
    const int lang = tdb.addEmployee("Lang", "Dora", "Lager");
    // In Lager like Lang, but in no group. She must not be counted, as neither her department nor
    // her name is selected.
    tdb.addEmployee("Ohne", "Eva", "Lager");
    tdb.addGroup("Messe");
    // Lang can be reached only through the group, since Lager is not selected.
    store::MitGrp(tdb.db()).add(lang, "Messe");
    tdb.addReason("Schulung");
    tdb.addReason("Krank");
    tdb.addDay(kr, QDate(2024, 3, 4), "Krank");
    store::FeiertagRow f{0, QDate(2024, 3, 6), "Feiertag", 0};
    store::Feiertag(tdb.db()).add(f);

    SammelEintrag w(nullptr, QDate(2024, 3, 4));
    child<QLineEdit>(w, "BisDatum")->setText("08.03.2024");
    auto* grund = child<QComboBox>(w, "GrundNr");
    grund->setCurrentIndex(grund->findText("Schulung"));
    waehle(child<QListWidget>(w, "Abteilungen"), "Verkauf");
    waehle(child<QListWidget>(w, "Gruppen"), "Messe");
    waehle(child<QListWidget>(w, "Mitarbeiter"), "Meier, Anna");      // already chosen: once
    // The summary must be right before OK is pressed. The total of 12 includes the existing day,
    // which is then named as overwritten and as having another reason (Krank instead of Schulung).
    QCOMPARE(child<QLabel>(w, "LblPlan")->text(),
             QStringLiteral("3 Mitarbeiter, 4 Tage je Mitarbeiter: 12 Tage werden eingetragen, "
                            "1 vorhandener Tag überschrieben (1 mit anderem Grund)."));
    // A screen reader must be given the current summary, not a fixed name for the label.
    QCOMPARE(QAccessible::queryAccessibleInterface(child<QLabel>(w, "LblPlan"))->text(QAccessible::Name),
             child<QLabel>(w, "LblPlan")->text());

    dlg.answers = {antwort};
    child<QPushButton>(w, "BtnOK")->click();
    // The question comes first; where the days are saved, a closing message follows it, which
    // lastText reads below.
    QCOMPARE(dlg.messages.first().title, QStringLiteral("Sammeleintrag"));
    QCOMPARE(dlg.messages.first().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(dlg.messages.first().defaultButton, MsgAnswer::No);
    QCOMPARE(w.result() == QDialog::Accepted, gespeichert);
    store::Kalender kal(tdb.db());
    // The day exists after each of the three answers, either kept or overwritten, so the result
    // can be dereferenced.
    QCOMPARE(kal.get(kr, QDate(2024, 3, 4))->Grund, kraus);
    QCOMPARE(kal.forEmployee(lang).size(), gespeichert ? 4 : 0);
    QCOMPARE(kal.forEmployee(meier).size(), gespeichert ? 4 : 0);
    if (gespeichert) {
        // Yes writes 12 days, No writes 11 because Kraus's Monday is left out.
        QCOMPARE(dlg.lastText(), QStringLiteral("%1 Tage für 3 Mitarbeiter eingetragen.").arg(antwort == MsgAnswer::Yes ? 12 : 11));
        QCOMPARE(kal.get(meier, QDate(2024, 3, 5))->UserName, QStringLiteral("Planer1"));
        QVERIFY(!kal.get(meier, QDate(2024, 3, 6)));     // the holiday
    }
    // The total is 12 for Yes and No alike: after Yes one of the 12 written days replaces the old
    // one, after No 11 new days join the one that was kept. After Cancel only the old day is
    // there.
    QCOMPARE(kal.count(), gespeichert ? 12 : 1);
}

// A note longer than a day can hold stops at the field's width, as typed; OK then saves it.
void TestSammelEintrag::longNoteStopsAtTheFieldWidth()
{
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    tdb.addDepartment("Verkauf");
    const int meier = tdb.addEmployee("Meier", "Anna", "Verkauf");
    tdb.addReason("Schulung");

    SammelEintrag w(nullptr, QDate(2024, 3, 4));
    waehle(child<QListWidget>(w, "Mitarbeiter"), "Meier, Anna");
    auto* info = child<QPlainTextEdit>(w, "Info");
    // 300 characters go in at the cursor, as typing or pasting would do it; 254 of them may
    // remain.
    info->insertPlainText(QString(300, u'x'));
    QCOMPARE(info->toPlainText().size(), 254);
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // One day for one employee, because the range is left as the window proposes it for Monday
    // 04.03. The text has to use the singular for both.
    QCOMPARE(dlg.lastText(), QStringLiteral("1 Tag für 1 Mitarbeiter eingetragen."));
    // The saved note has the same 254 characters the field showed, so nothing more is lost on the
    // way to the database.
    QCOMPARE(store::Kalender(tdb.db()).get(meier, QDate(2024, 3, 4))->Info, QString(254, u'x'));
}

void TestSammelEintrag::longRangeAsksFirst_data()
{
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("antwort");     // "" = no question
    QTest::addColumn<int>("tage");            // rows written
    // 2024 has 366 days and starts on a Monday: 52 full weeks give 260 working days, and Monday
    // 30.12. and Tuesday 31.12. make 262. 366 days are thus still within the limit.
    QTest::newRow("a year, no question") << "31.12.2024" << "" << 262;
    QTest::newRow("a mistyped year, Nein") << "02.01.2034" << "Nein" << 0;
    // From 01.01.2024 to 02.01.2034 there are 3,655 days, that is 522 weeks and one Monday: 522
    // times 5 plus 1 gives 2,611 rows.
    QTest::newRow("a mistyped year, Ja") << "02.01.2034" << "Ja" << 2611;
}

// As in the absence window, more than a year goes in only after a question, No as default.
void TestSammelEintrag::longRangeAsksFirst()
{
    QFETCH(QString, bis);
    QFETCH(QString, antwort);
    QFETCH(int, tage);
    TestDb tdb(test::DbKind::SQLite, true);
    ScriptedDialoge dlg;
    tdb.addDepartment("Verkauf");
    const int meier = tdb.addEmployee("Meier", "Anna", "Verkauf");
    tdb.addReason("Schulung");
    // An answer is queued only for the rows that expect the question.
    if (!antwort.isEmpty())
        dlg.answers << (antwort == u"Ja" ? MsgAnswer::Yes : MsgAnswer::No);

    SammelEintrag w(nullptr, QDate(2024, 1, 1));
    child<QLineEdit>(w, "BisDatum")->setText(bis);
    waehle(child<QListWidget>(w, "Mitarbeiter"), "Meier, Anna");
    child<QPushButton>(w, "BtnOK")->click();
    if (!antwort.isEmpty()) {
        // The question counts calendar days, both ends included, while the column tage counts the
        // working days written; hence 3.655 here and 2,611 there.
        QCOMPARE(dlg.messages.first().text, QStringLiteral("Der Zeitraum umfasst 3.655 Tage. Wirklich eintragen?"));
        QCOMPARE(dlg.messages.first().buttons, MsgButtons::YesNo);
        QCOMPARE(dlg.messages.first().defaultButton, MsgAnswer::No);
    }
    QCOMPARE(store::Kalender(tdb.db()).forEmployee(meier).size(), tage);
    // No leaves the window open with nothing saved, so the mistyped year can be corrected.
    QCOMPARE(w.result() == QDialog::Accepted, tage > 0);
}

QTEST_MAIN(TestSammelEintrag)
#include "test_sammeleintrag.moc"
