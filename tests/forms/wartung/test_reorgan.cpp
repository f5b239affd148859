// The reorganisation window: one status line per table in the fixed order and format, "Fertig...",
// the closing note, the window stays open and a second run repeats; refusal while another
// workstation is present.
#include "domain/programstate.h"
#include "forms/wartung/reorgan.h"
#include "store/database.h"
#include "store/feiertag.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kavendro;
using kavendro::test::DbKind;
using kavendro::test::ScriptedDialoge;
using kavendro::test::TestDb;

namespace {

// Twelve employees and a thirteenth marked deleted, three days, one department, a member of a
// group and a holiday; then the program's connection is closed, as the launcher does.
void seed(TestDb& t)
{
    for (int i = 1; i <= 12; ++i)
        t.addEmployee(QString("Mitarbeiter%1").arg(i), "Vorname", "Verkauf");
    store::Mitarb(t.db()).markDeleted(t.addEmployee("Ausgeschieden"));
    t.addDay(1, QDate(2024, 3, 11));
    t.addDay(1, QDate(2024, 3, 12));
    t.addDay(2, QDate(2024, 3, 11));
    t.addDepartment("Verkauf");
    t.addGroup("Spätdienst");
    store::MitGrp(t.db()).add(3, "Spätdienst");
    store::Feiertag(t.db()).add({0, QDate(2024, 10, 3), "Tag der Deutschen Einheit", 0});
    t.install();
    state().db.reset();
    state().m_database = t.catalogueFile();
}

int physicalEmployees(const TestDb& t)
{
    auto look = store::Database::open(t.catalogueFile(), store::Presence::Quiet);
    return look->scalar("SELECT COUNT(*) FROM Mitarb").toInt();
}

} // namespace

class TestReorgan : public QObject {
    Q_OBJECT
private slots:
    void run_data() { TestDb::addKindColumn(); }
    void run();
    void refusedWhileOthersPresent_data() { TestDb::addKindColumn(); }
    void refusedWhileOthersPresent();
    void texts();
};

void TestReorgan::run()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    seed(t);
    ScriptedDialoge d;
    Reorgan w;
    w.show();
    const QStringList lines{"Mitarbeiter (    12)",
                            "Kalender (     3)",
                            "Abteilung (     1)",
                            "Gruppen (     1)",
                            "Grund (     0)",
                            "Gruppenzuordnung der Mitarbeiter(     1)",
                            "Feiertag (     1)",
                            "Anspruch (     0)",
                            "Fertig..."};
    const QString note = "Die Reorganisiation ist abgeschlossen.\n\n";
    for (int pass = 1; pass <= 2; ++pass) {     // the second run starts with an empty box again
        w.BtnReorgan->click();
        QCOMPARE(w.Anzeige->toPlainText().split('\n'), lines);
        QCOMPARE(d.texts().size(), pass);
        QCOMPARE(d.lastText(), note);
        QCOMPARE(d.messages.last().title, QString("Hinweis"));
        QCOMPARE(d.messages.last().icon, MsgIcon::Information);
        QVERIFY(w.isVisible());
        QVERIFY(w.BtnReorgan->isEnabled());
        QCOMPARE(physicalEmployees(t), 12);    // the marked employee is gone for good
    }
}

void TestReorgan::refusedWhileOthersPresent()
{
    QFETCH(int, kind);
    TestDb t{DbKind(kind)};
    seed(t);
    auto other = t.openAnother();
    ScriptedDialoge d;
    Reorgan w;
    try {
        w.FktReorgan();
        QFAIL("the reorganisation was not refused");
    } catch (const store::Error& e) {
        QCOMPARE(e.number(), int(store::ErrExclusive));
    }
    QVERIFY(w.Anzeige->toPlainText().isEmpty());
    QVERIFY(d.messages.isEmpty());
    QVERIFY(w.BtnReorgan->isEnabled());         // the user may try again after the others left
    QVERIFY(w.BtnAbbrechen->isEnabled());
    QCOMPARE(physicalEmployees(t), 13);        // nothing purged
}

void TestReorgan::texts()
{
    TestDb t;
    seed(t);
    ScriptedDialoge d;
    Reorgan w;
    QCOMPARE(w.windowTitle(), QString("Daten Reorganisieren"));
    QVERIFY(w.Anzeige->isReadOnly());
    QVERIFY(w.Anzeige->toPlainText().isEmpty());
    QCOMPARE(w.Anzeige->statusTip(), QString("Anzeige"));
    QCOMPARE(w.BtnReorgan->text(), QString("&Reorganisieren"));
    QCOMPARE(w.BtnReorgan->statusTip(), QString("Reorganisiert"));
    QCOMPARE(w.BtnAbbrechen->text(), QString("&Abbrechen"));
    QCOMPARE(w.BtnAbbrechen->statusTip(), QString("Abbrechen"));
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(physicalEmployees(t), 13);
}

QTEST_MAIN(TestReorgan)
#include "test_reorgan.moc"
