// The wipe window: the confirmation word, the question, the ticked tables and their starting
// rows, holidays kept, the filters cleared, refusal while another workstation is present.
#include "domain/programstate.h"
#include "forms/wartung/deldata.h"
#include "store/anspruch.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::DbKind;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

namespace {

// The first seven names stand in the order of the window's check boxes, so index i means the same
// in `Auswahl`, in the `ticked` lists and in the row counts below. Feiertag has no box and
// therefore comes last. Reordering this list would shift every expected count.
const QStringList tables{"Kalender", "Mitarb", "Abt", "Grp", "Grund", "MitGrp", "Anspruch", "Feiertag"};

// Three employees (one marked deleted), two departments, a group with a member, two reasons, two
// days, an entitlement and two holidays. Then the program's connection is closed, as the launcher does.
void seed(TestDb& t)
{
    const int meier = t.addEmployee("Meier", "Anna", "Verkauf");
    t.addEmployee("Schulz", "Bernd", "Lager");
    // Marking leaves the row in the table, so the wipe starts with three Mitarb rows although only
    // two employees are current.
    store::Mitarb(t.db()).markDeleted(t.addEmployee("Weber", "Clara", "Lager"));
    t.addDepartment("Verkauf");
    t.addDepartment("Lager");
    t.addGroup("Frühdienst");
    t.addReason("Urlaub", 255);
    t.addReason("Krank", 65280);
    t.addDay(meier, QDate(2024, 3, 11));
    t.addDay(meier, QDate(2024, 3, 12), "Krank");
    store::MitGrp(t.db()).add(meier, "Frühdienst");
    store::Anspruch(t.db()).add({0, meier, 2024, "Urlaub", 30});
    store::Feiertag(t.db()).add({0, QDate(2024, 1, 1), "Neujahr", 0});
    store::Feiertag(t.db()).add({0, QDate(2024, 12, 25), "1. Weihnachtstag", 0});
    t.install();
    state().db.reset();
    state().m_database = t.catalogueFile();
    // Both filters start out filled, so a test can tell whether the wipe cleared them or left them
    // alone.
    state().m_abteilung = "Verkauf";
    state().m_gruppe = "Frühdienst";
}

// Rows in each table, marked ones included, as a quiet visitor sees them.
QList<int> physical(const TestDb& t)
{
    // A fresh connection is opened on each call, so the counts come from the database and not from
    // anything the window still holds.
    auto look = store::Database::open(t.catalogueFile(), store::Presence::Quiet);
    QList<int> out;
    for (const QString& table : tables)
        out << look->scalar("SELECT COUNT(*) FROM " + table).toInt();
    return out;
}

// Counts in the order of `tables`: 2 days, 3 employees with the marked one, 2 departments, 1
// group, 2 reasons, 1 membership, 1 entitlement, 2 holidays.
const QList<int> seeded{2, 3, 2, 1, 2, 1, 1, 2};
const QList<int> wipedAll{0, 1, 1, 1, 1, 0, 0, 2};   // starting rows; the holidays stay

// Only sets ticks and never removes one, so it expects a window whose boxes are still clear.
void fill(DelData& w, const QString& word, const QList<int>& ticked)
{
    w.Eingabe->setText(word);
    for (int i : ticked)
        w.Auswahl[i]->setChecked(true);
}

} // namespace

// Test columns are stored as QVariant, which needs this type registered. The macro has to stand
// outside any namespace and ahead of the first use of the list in a column.
Q_DECLARE_METATYPE(QList<kavendro::MsgAnswer>)

class TestDelData : public QObject {
    Q_OBJECT
private slots:
    void confirmation_data();
    void confirmation();
    void wipe_data();
    void wipe();
    void refusedWhileOthersPresent_data() { TestDb::addKindColumn(); }
    void refusedWhileOthersPresent();
    void texts();
};

void TestDelData::confirmation_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<bool>("wiped");

    using A = MsgAnswer;
    const QString ask = "Sollen wirklich ALLE Daten gelöscht werden?";
    const QString done = "Alle markierten Daten wurden gelöscht!";
    const QString read = "Bitte lesen Sie den Text!";
    // The word is accepted regardless of case, and the row below shows that text after it does no
    // harm. A missing letter or a leading blank is refused.
    QTest::newRow("lower case") << "löschen" << QList<A>{A::Yes} << QStringList{ask, done} << false << true;
    QTest::newRow("exact") << "LÖSCHEN" << QList<A>{A::Yes} << QStringList{ask, done} << false << true;
    QTest::newRow("word goes on") << "LÖSCHEN und mehr" << QList<A>{A::Yes} << QStringList{ask, done} << false << true;
    // A wrong word is turned down before the question, so no answer is scripted and the window
    // stays open for another try.
    QTest::newRow("one letter short") << "LÖSCHE" << QList<A>{} << QStringList{read} << true << false;
    QTest::newRow("empty") << "" << QList<A>{} << QStringList{read} << true << false;
    QTest::newRow("word not at the start") << " LÖSCHEN" << QList<A>{} << QStringList{read} << true << false;
    // Answering No closes the window as well, but without the closing message and with data and
    // filters untouched.
    QTest::newRow("No") << "LÖSCHEN" << QList<A>{A::No} << QStringList{ask} << false << false;
}

void TestDelData::confirmation()
{
    QFETCH(QString, word);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(QStringList, messages);
    QFETCH(bool, stillOpen);
    QFETCH(bool, wiped);

    TestDb t;
    seed(t);
    ScriptedDialoge d;
    d.answers = answers;
    {
        DelData w;
        // Without showing the window first, `isVisible()` would be false in every row and
        // `stillOpen` would prove nothing.
        w.show();
        // Calendar, membership and entitlements are ticked along with the employees, so the extra
        // question about their rows does not come up and one answer is enough.
        fill(w, word, {0, 1, 2, 3, 4, 5, 6});
        w.BtnLoeschen->click();
        QCOMPARE(d.texts(), messages);
        QCOMPARE(w.isVisible(), stillOpen);
    }
    for (const test::RecordedMessage& m : d.messages) {
        const bool question = m.text.startsWith("Sollen");
        QCOMPARE(m.title, QString(question ? "Sicherheitsabfrage!" : "Hinweis"));
        QCOMPARE(m.icon, question ? MsgIcon::Stop : MsgIcon::Information);
        if (question) {
            QCOMPARE(m.buttons, MsgButtons::YesNo);
            QCOMPARE(m.defaultButton, MsgAnswer::No);
        }
    }
    QCOMPARE(physical(t), wiped ? wipedAll : seeded);
    // The filters go exactly when the data goes: after a wrong word or a No they must still hold
    // the seeded values.
    QCOMPARE(state().m_abteilung.isEmpty(), wiped);
    QCOMPARE(state().m_gruppe.isEmpty(), wiped);
}

void TestDelData::wipe_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("ticked");     // indices of the boxes
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<QList<int>>("left");       // rows per table afterwards (Feiertag last)

    using A = MsgAnswer;
    for (DbKind k : TestDb::kinds()) {
        const QString n = TestDb::kindName(k);
        // Ticking nothing still runs through the question and the closing message; only the counts
        // stay as seeded.
        QTest::addRow("%s: nothing ticked", qPrintable(n)) << int(k) << QList<int>{} << QList<A>{A::Yes} << seeded;
        // The first answer settles the employees' dependent rows, the second the wipe itself. Yes
        // to the first empties tables 0, 5 and 6 although only box 1 is ticked.
        QTest::addRow("%s: employees only, their rows too", qPrintable(n))
            << int(k) << QList<int>{1} << QList<A>{A::Yes, A::Yes} << QList<int>{0, 1, 2, 1, 2, 0, 0, 2};
        // No to the first question does not cancel anything: the employees still go from 3 to 1,
        // while the 2 days, the membership and the entitlement stay.
        QTest::addRow("%s: employees only, their rows kept", qPrintable(n))
            << int(k) << QList<int>{1} << QList<A>{A::No, A::Yes} << QList<int>{2, 1, 2, 1, 2, 1, 1, 2};
        QTest::addRow("%s: employees and departments", qPrintable(n))
            << int(k) << QList<int>{1, 2} << QList<A>{A::No, A::Yes} << QList<int>{2, 1, 1, 1, 2, 1, 1, 2};
        // The group count is 1 before and after, because the seeded group is replaced by one
        // starting row.
        QTest::addRow("%s: calendar, groups, membership", qPrintable(n))
            << int(k) << QList<int>{0, 3, 5} << QList<A>{A::Yes} << QList<int>{0, 3, 2, 1, 2, 0, 1, 2};
        QTest::addRow("%s: reasons and entitlements", qPrintable(n))
            << int(k) << QList<int>{4, 6} << QList<A>{A::Yes} << QList<int>{2, 3, 2, 1, 1, 1, 0, 2};
    }
}

void TestDelData::wipe()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(QList<int>, left);

    TestDb t{DbKind(kind)};
    seed(t);
    ScriptedDialoge d;
    d.answers = answers;
    {
        DelData w;
        fill(w, "LÖSCHEN", ticked);
        QVERIFY(w.FktLoeschen());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }
    // Wiping the employees alone names first what the new employee 1 would otherwise take over.
    if (answers.size() == 2) {
        // The figures come from `seed`: Meier's two days, one membership and one entitlement.
        QCOMPARE(d.messages.first().text,
                 QString("Zu den Mitarbeitern gehören noch 2 Abwesenheitstage, 1 Gruppenzuordnung und 1 Anspruch.\n"
                         "Sollen diese ebenfalls gelöscht werden? Sonst gehören sie dem neuen Beispielmitarbeiter Nr. 1."));
        QCOMPARE(d.messages.first().defaultButton, MsgAnswer::Yes);
    }
    // One message per question plus the closing one: two answers make three messages.
    QCOMPARE(d.messages.size(), answers.size() + 1);
    QCOMPARE(d.lastText(), QString("Alle markierten Daten wurden gelöscht!"));
    QCOMPARE(physical(t), left);
    // The filters are cleared even when nothing was ticked.
    QVERIFY(state().m_abteilung.isEmpty());
    QVERIFY(state().m_gruppe.isEmpty());

    auto look = store::Database::open(t.catalogueFile(), store::Presence::Quiet);
    if (ticked.contains(1)) {
        // Exactly the sample employee 1 in "Standard", whether or not departments went too.
        const auto m = store::Mitarb(*look).get(1);
        QVERIFY(m);
        QCOMPARE(m->Abteilung, QString("Standard"));
        QCOMPARE(m->Info, QString("Beispielmitarbeiter"));
        // Together with the count of 1 in `left`, this shows that the single remaining row is
        // number 1 and is not marked deleted.
        QCOMPARE(look->scalar("SELECT COUNT(*) FROM Mitarb WHERE LfdNr = 1 AND geloescht = 0").toInt(), 1);
    }
    // Looks at the content too, since a count of 2 alone would not show that the seeded holiday
    // survived.
    QCOMPARE(store::Feiertag(*look).get(QDate(2024, 12, 25))->Bez, QString("1. Weihnachtstag"));
}

// Another workstation in the program: a plain note before anything is typed or asked.
void TestDelData::refusedWhileOthersPresent()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    seed(t);
    // The handle must live to the end of the test, because it is what keeps the second workstation
    // present.
    auto other = t.openAnother();      // a second workstation still in the program
    ScriptedDialoge d;
    d.answers = {MsgAnswer::Yes};
    DelData w;
    // `free()` shows the note itself, before the word or a tick has been entered.
    QVERIFY(!w.free());
    QCOMPARE(d.messages.size(), 1);
    QCOMPARE(d.messages[0].title, QString("Hinweis"));
    QVERIFY(d.messages[0].text.contains("einem weiteren Arbeitsplatz"));
    QVERIFY(d.messages[0].text.endsWith("Ein Arbeitsplatz, an dem das Programm nicht ordentlich beendet wurde, "
                                        "zählt nach zwei Minuten nicht mehr mit."));
    // Word and ticks are all valid here, so the other workstation is the only reason left for
    // refusing.
    fill(w, "LÖSCHEN", {0, 1, 2, 3, 4, 5, 6});
    // The wipe checks for other workstations again and does not rely on the earlier call, which is
    // why the note appears twice.
    QVERIFY(!w.FktLoeschen());
    QCOMPARE(d.messages.size(), 2);     // the note again, no question
    QCOMPARE(physical(t), seeded);
    QCOMPARE(state().m_abteilung, QString("Verkauf"));
    QCOMPARE(state().m_gruppe, QString("Frühdienst"));
}

void TestDelData::texts()
{
    TestDb t;
    seed(t);
    ScriptedDialoge d;
    ScriptedFenster f;
    DelData w;
    QCOMPARE(w.windowTitle(), QString("ALLE Daten löschen"));
    QVERIFY(w.Eingabe->text().isEmpty());
    QStringList boxes;
    // The box order is checked through the captions, since the other tests address the boxes by
    // index alone.
    for (QCheckBox* c : w.Auswahl) {
        QVERIFY(!c->isChecked());
        boxes << c->text();
    }
    QCOMPARE(boxes, (QStringList{"Kalender löschen", "Mitarbeiter löschen", "Abteilungen", "Gruppen", "Gründe",
                                 "Gruppenzuordnung der Mitarbeiter", "Abwesenheitsanspruch der Mitarbeiter"}));
    QVERIFY(w.BtnLoeschen->isDefault());
    QCOMPARE(w.BtnLoeschen->statusTip(), QString("Löschen"));
    QCOMPARE(w.BtnAbbrechen->text(), QString("&Abbrechen"));
    QCOMPARE(w.BtnAbbrechen->statusTip(), QString("Abbrechen"));

    // The button is found by its object name; renaming it would make `findChild` return null and
    // crash the test here.
    w.findChild<QAbstractButton*>("helpButton")->click();
    QCOMPARE(f.opened, QStringList{"Help(Wartung)"});

    w.show();
    // Escape must close the window without a message and without touching a row, which the checks
    // after it confirm.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QVERIFY(d.messages.isEmpty());
    QCOMPARE(physical(t), seeded);
}

// Supplies `main` with the application object that widgets need. The moc file is included below
// because the `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(TestDelData)
#include "test_deldata.moc"
