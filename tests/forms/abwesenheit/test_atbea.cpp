// The absence window on a small database: saving ranges, moving entries, the checks, the
// "Ergänzung" run, reason and colour, the choosers and the mail buttons.
#include "domain/dates.h"
#include "domain/programstate.h"
#include "forms/abwesenheit/atbea.h"
#include "forms/planer/planer.h"
#include "forms/planer/tagofwoche.h"
#include "store/anspruch.h"
#include "store/error.h"
#include "store/feiertag.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "support/windowchecks.h"
#include "widgets/monthcalendar.h"
#include "widgets/multicolumnlist.h"

#include <QAccessible>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include "widgets/monthcalendar.h"
#include "widgets/multicolumnlist.h"

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::ScriptedFenster;
using kavendro::test::TestDb;

// The test tables store their values in QVariant, which needs the type made known to Qt before
// addColumn<MsgAnswer> is used. The macro has to stand outside the namespaces, with the full name
// of the type.
Q_DECLARE_METATYPE(kavendro::MsgAnswer)

namespace {

// Red is in the lowest byte and blue in the highest, the reverse of the usual RRGGBB notation.
// reasonAndColour() shows it with 0x123456, which is read out as red 86, green 52, blue 18.
const int Rot = 0x0000FF, Blau = 0xFF0000, Gruen = 0x00FF00;

// The fixture: Meier (1, default substitute Schulz), Schulz (2), Kraus (3, no substitute);
// reasons Urlaub, Krank, Dienstreise (alphabetically first); holidays on Wednesday 06.03.2024
// and Saturday 09.03.2024. 04.03.2024 is a Monday.
struct Fixture {
    // The members are built in this order, before the constructor body runs, so the database is
    // ready when the body fills it. A test builds its Fixture first and its windows after it; the
    // windows are then destroyed before the database they work on.
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    ScriptedFenster fen;
    int meier = 0, schulz = 0, kraus = 0;

    Fixture()
    {
        // The user name sits in the program-wide state, not in the window. Saving stamps it on the
        // written days, which is why several tests expect "Planer1" as the user of a stored entry.
        state().m_username = QStringLiteral("Planer1");
        meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
        schulz = tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"), QStringLiteral("Verwaltung"));
        kraus = tdb.addEmployee(QStringLiteral("Kraus"), QStringLiteral("Carla"), QStringLiteral("Verwaltung"));
        // Substitutes are stored as employee numbers, which are known once the three employees
        // have been added, so they are set in this second pass. Meier gets Schulz, Kraus gets
        // Meier, and Schulz stays without one. choosers() and employeeChooserCancelled() depend on
        // these pairs.
        store::Mitarb m(tdb.db());
        auto a = *m.get(meier);
        a.VertrLfdNr = schulz;
        a.EMail = QStringLiteral("anna.meier@firma.de");
        a.Tel = QStringLiteral("100");
        m.update(a);
        auto b = *m.get(schulz);
        b.Tel = QStringLiteral("0815-12");
        b.EMail = QStringLiteral("bernd@firma.de");
        m.update(b);
        auto c = *m.get(kraus);
        c.VertrLfdNr = meier;
        m.update(c);
        tdb.addReason(QStringLiteral("Urlaub"), Rot);
        tdb.addReason(QStringLiteral("Krank"), Blau);
        tdb.addReason(QStringLiteral("Dienstreise"), Gruen);
        holiday(QDate(2024, 3, 6));
        holiday(QDate(2024, 3, 9));
    }

    // The window decides by these stored rows, not by a calendar rule, whether a day is a holiday.
    // A test needing another holiday adds it here before the window is opened.
    void holiday(const QDate& d)
    {
        store::FeiertagRow f;
        f.Datum = d;
        f.Bez = QStringLiteral("Feiertag");
        store::Feiertag(tdb.db()).add(f);
    }

    // A name that is empty or unknown gives 0, the number for "no employee". The rows of
    // save_data() with an empty name open the window that way.
    int lfdnr(const QString& name) const
    {
        return name == u"Meier" ? meier : name == u"Schulz" ? schulz : name == u"Kraus" ? kraus : 0;
    }

    // "Meier|04.03.2024|Urlaub" entries, written with the given user.
    void addEntries(const QStringList& entries)
    {
        // Each text is cut into name, day and reason. The reason number, colour and substitute
        // stay at the defaults of the row, so tests that check those fields build their rows
        // themselves. The user "Alt" differs from the one the window saves with.
        for (const auto& e : entries) {
            store::KalenderRow r;
            r.LfdNr = lfdnr(e.section(u'|', 0, 0));
            r.Datum = dateFromText(e.section(u'|', 1, 1));
            r.Grund = e.section(u'|', 2, 2);
            r.UserName = QStringLiteral("Alt");
            store::Kalender(tdb.db()).upsert(r);
        }
    }

    // All stored days as "Name|dd.mm.yyyy|Grund".
    QStringList entries() const
    {
        // Days are returned in the order of the read and compared as a list, so the expected lists
        // must follow that order. A number outside the three employees shows as "?", which makes a
        // row saved under a wrong number visible.
        QStringList out;
        for (const auto& r : store::Kalender(const_cast<TestDb&>(tdb).db()).between(QDate(2000, 1, 1), QDate(2100, 1, 1))) {
            const QString name = r.LfdNr == meier ? "Meier" : r.LfdNr == schulz ? "Schulz" : r.LfdNr == kraus ? "Kraus" : "?";
            out << name + u'|' + formatDate(r.Datum) + u'|' + r.Grund;
        }
        return out;
    }
};

// Sets the weekday boxes from a mask "1111100" (Monday .. Sunday) and the holiday box.
void setBoxes(AtBea& w, const QString& mask, bool feiertag)
{
    // The order of the names must match the mask, Monday first. The mask needs seven characters:
    // "1111110" ticks Monday to Saturday. Each box is set both ways, so what the window ticked on
    // opening does not matter.
    static const char* names[7] = {"chkMontag", "chkDienstag", "chkMittwoch", "chkDonnerstag",
                                   "chkFreitag", "chkSamstag", "chkSonntag"};
    for (int i = 0; i < 7; ++i)
        child<QCheckBox>(w, names[i])->setChecked(mask.at(i) == u'1');
    child<QCheckBox>(w, "chkFeiertag")->setChecked(feiertag);
}

void setRange(AtBea& w, const QString& von, const QString& bis)
{
    // The order matters. setText() does not emit editingFinished, so the signal is sent by hand,
    // and the window answers it by copying the first day into the last. Were the last day filled
    // in earlier, that copy would overwrite it.
    auto* datum = child<QLineEdit>(w, "Datum");
    datum->setText(von);
    emit datum->editingFinished();          // leaving the field sets the last day
    child<QLineEdit>(w, "BisDatum")->setText(bis);
}

} // namespace

// Tests follow one pattern: build a Fixture, open the window with employee, day and the flag for a
// new entry, work its controls by their object names, and press OK. Then they compare three
// results: the recorded messages, whether the window was accepted, and the stored days. Answers of
// dialogs and choosers are queued before the click that asks for them.
class TestAtBea : public QObject {
    Q_OBJECT
private slots:
    void save_data();
    void save();
    void longRangeAsksFirst_data();
    void longRangeAsksFirst();
    void overwriteAllFieldsKeepSkippedDays();
    void failedWriteLeavesNothing();
    void secondWorkstationSameDays_data();
    void secondWorkstationSameDays();
    void deletedEmployeeWritesNothing_data();
    void deletedEmployeeWritesNothing();
    void extension_data();
    void extension();
    void opening();
    void reasonAndColour();
    void choosers();
    void employeeChooserCancelled();
    void firstDayPicker_data();
    void firstDayPicker();
    void typedFirstDayBeforePicker();
    void editMenu_data();
    void editMenu();
    void mail();
    void cancelWritesNothing();
    void planning_data();
    void planning();
    void planningLinesKeepTheirPlace_data();
    void planningLinesKeepTheirPlace();
    void longNoteStopsAtTheFieldWidth();
    void fromThePlanner();
};

void TestAtBea::save_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("employee");    // opened with
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("neu");
    QTest::addColumn<QString>("chosen");      // employee chooser answer, "" = not used
    QTest::addColumn<QString>("von");         // "-" = range left as opened
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("feiertag");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("after");

    const QStringList none;
    // 11.03.2024 is a Monday. The boxes for Saturday and Sunday are off, so seven days give five
    // rows. The reason is Dienstreise because a new entry starts with the alphabetically first
    // reason.
    QTest::newRow("Monday to Sunday, defaults: five days")
        << none << "Meier" << "11.03.2024" << true << "" << "11.03.2024" << "17.03.2024" << "1111100" << false << none
        << QStringList{"Meier|11.03.2024|Dienstreise", "Meier|12.03.2024|Dienstreise", "Meier|13.03.2024|Dienstreise",
                       "Meier|14.03.2024|Dienstreise", "Meier|15.03.2024|Dienstreise"};
    // Wednesday 06.03. has its weekday box ticked but is a holiday, and the holiday box is off, so
    // four of the five weekdays are written.
    QTest::newRow("weekday holiday skipped")
        << none << "Meier" << "04.03.2024" << true << "" << "04.03.2024" << "10.03.2024" << "1111100" << false << none
        << QStringList{"Meier|04.03.2024|Dienstreise", "Meier|05.03.2024|Dienstreise", "Meier|07.03.2024|Dienstreise",
                       "Meier|08.03.2024|Dienstreise"};
    const QStringList keinTag{"Kein Tag des Zeitraums passt zu den gewählten Wochentagen und Feiertagen.\n"
                              "Es wurde nichts eingetragen."};
    // A holiday has to pass two tests: its weekday box and the holiday box. Here the second is
    // ticked but Saturday is not, and 10.03. is a Sunday, so no day is left and the user is told
    // so.
    QTest::newRow("holiday box alone, Saturday holiday not written")
        << none << "Meier" << "09.03.2024" << true << "" << "09.03.2024" << "10.03.2024" << "1111100" << true
        << keinTag << none;
    QTest::newRow("holiday and Saturday boxes, Saturday holiday written")
        << none << "Meier" << "09.03.2024" << true << "" << "09.03.2024" << "10.03.2024" << "1111110" << true << none
        << QStringList{"Meier|09.03.2024|Dienstreise"};
    // The boxes of Monday to Friday leave out the Saturday the entry stands on. Pressing OK
    // without a change gives the message and leaves the entry untouched.
    QTest::newRow("edit of a single Saturday entry saves nothing")
        << QStringList{"Meier|16.03.2024|Urlaub"} << "Meier" << "16.03.2024" << false << "" << "-" << "-"
        << "1111100" << false << keinTag << QStringList{"Meier|16.03.2024|Urlaub"};
    // Moving an entry deletes the old day, but not when no new day would be written. Otherwise
    // this save would lose the entry of 12.03. with nothing in its place.
    QTest::newRow("edit, moved to a Saturday that does not count: entry kept")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << false << "" << "16.03.2024"
        << "16.03.2024" << "1111100" << false << keinTag << QStringList{"Meier|12.03.2024|Urlaub"};
    // An entry is identified by employee and day. Editing one and changing either part writes a
    // row under the new pair, and the row it was opened from is removed. The next row does the
    // same with the employee.
    QTest::newRow("edit, day moved: opened entry deleted")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << false << "" << "13.03.2024"
        << "13.03.2024" << "1111100" << false << none << QStringList{"Meier|13.03.2024|Urlaub"};
    QTest::newRow("edit, employee moved: opened entry deleted")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << false << "Kraus" << "-" << "-"
        << "1111100" << false << none << QStringList{"Kraus|12.03.2024|Urlaub"};
    // 12.03. is part of the new range, so its row is written again under the same employee and day
    // and must not be deleted as a moved entry.
    QTest::newRow("edit, same day, longer range: entry kept and range written")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << false << "" << "12.03.2024"
        << "13.03.2024" << "1111100" << false << none
        << QStringList{"Meier|12.03.2024|Urlaub", "Meier|13.03.2024|Urlaub"};
    // The opening flag decides, not what is stored: a window opened as new on a day that has an
    // entry leaves that entry alone and takes the default reason, not Urlaub.
    QTest::newRow("new, other day: nothing deleted")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << true << "" << "13.03.2024"
        << "13.03.2024" << "1111100" << false << none
        << QStringList{"Meier|12.03.2024|Urlaub", "Meier|13.03.2024|Dienstreise"};
    // The window is asked to edit a day without a row. It has no values to take over, so the
    // reason is the default for a new entry.
    QTest::newRow("edited entry deleted meanwhile: written as new")
        << none << "Meier" << "12.03.2024" << false << "" << "13.03.2024" << "13.03.2024" << "1111100" << false
        << none << QStringList{"Meier|13.03.2024|Dienstreise"};
    // A range that runs backwards and a missing employee are both reported by a single OK, the
    // range first. A check that stopped at the first problem would give one message.
    QTest::newRow("both messages")
        << none << "" << "15.03.2024" << true << "" << "15.03.2024" << "11.03.2024" << "1111100" << false
        << QStringList{"Bitte korrigieren Sie den Zeitraum.", "Bitte wählen Sie einen Mitarbeiter aus."} << none;
    QTest::newRow("no employee") << none << "" << "15.03.2024" << true << "" << "-" << "-" << "1111100" << false
                                 << QStringList{"Bitte wählen Sie einen Mitarbeiter aus."} << none;
    QTest::newRow("empty first day")
        << none << "Meier" << "11.03.2024" << true << "" << "" << "15.03.2024" << "1111100" << false
        << QStringList{"Bitte korrigieren Sie den Zeitraum."} << none;
    QTest::newRow("empty last day")
        << none << "Meier" << "11.03.2024" << true << "" << "11.03.2024" << "" << "1111100" << false
        << QStringList{"Bitte korrigieren Sie den Zeitraum."} << none;
    // 31 February is a well-formed text but not a date, and it must not slip to a day in March.
    // The save stops before the opened entry is touched.
    QTest::newRow("impossible first day")
        << QStringList{"Meier|12.03.2024|Urlaub"} << "Meier" << "12.03.2024" << false << "" << "31.02.2024"
        << "15.03.2024" << "1111100" << false << QStringList{"Bitte korrigieren Sie den Zeitraum."}
        << QStringList{"Meier|12.03.2024|Urlaub"};
}

void TestAtBea::save()
{
    QFETCH(QStringList, before);
    QFETCH(QString, employee);
    QFETCH(QString, opened);
    QFETCH(bool, neu);
    QFETCH(QString, chosen);
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QString, mask);
    QFETCH(bool, feiertag);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, after);

    // The rows have to be stored before the window is built, because the window reads the entry it
    // edits while opening.
    Fixture f;
    f.addEntries(before);
    AtBea w(nullptr, f.lfdnr(employee), dateFromText(opened), neu);
    if (!chosen.isEmpty()) {
        // The chooser does not appear: the scripted one hands back this number, so it must be set
        // before the click.
        f.fen.mitBeaResult = f.lfdnr(chosen);
        child<QToolButton>(w, "BtnMitarb")->click();
    }
    if (von != u"-")
        setRange(w, von, bis);
    setBoxes(w, mask, feiertag);
    child<QPushButton>(w, "BtnOK")->click();

    QCOMPARE(f.dlg.texts(), messages);
    for (const auto& m : f.dlg.messages) {
        QCOMPARE(m.title, QStringLiteral("Hinweis"));
        QCOMPARE(m.icon, MsgIcon::Information);
    }
    // Equality in both directions: the window closes with OK exactly when nothing was reported,
    // and stays open after a message.
    QCOMPARE(w.result() == QDialog::Accepted, messages.isEmpty());
    QCOMPARE(f.entries(), after);
}

// A range of more than a year is written only after a question.
void TestAtBea::longRangeAsksFirst_data()
{
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("antwort");     // "" = no question
    QTest::addColumn<int>("tage");            // rows written
    // 2024 is a leap year, so 1 January to 31 December makes 366 days, the longest range saved
    // without a question. One more day brings the question.
    QTest::newRow("366 days, no question") << "31.12.2024" << "" << 366;
    QTest::newRow("367 days, yes") << "01.01.2025" << "Ja" << 367;
    QTest::newRow("367 days, no") << "01.01.2025" << "Nein" << 0;
}

void TestAtBea::longRangeAsksFirst()
{
    QFETCH(QString, bis);
    QFETCH(QString, antwort);
    QFETCH(int, tage);
    Fixture f;
    // The answer is queued before the click, and just for the rows that expect a question.
    if (!antwort.isEmpty())
        f.dlg.answers << (antwort == u"Ja" ? MsgAnswer::Yes : MsgAnswer::No);
    AtBea w(nullptr, f.meier, QDate(2024, 1, 1), true);
    setRange(w, "01.01.2024", bis);
    // With the seven weekdays and the holidays ticked no day is skipped, so the number of stored
    // rows equals the length of the range.
    setBoxes(w, "1111111", true);
    child<QPushButton>(w, "BtnOK")->click();
    if (antwort.isEmpty()) {
        QCOMPARE(f.dlg.messages.size(), 0);
    } else {
        QCOMPARE(f.dlg.texts(), QStringList{"Der Zeitraum umfasst 367 Tage. Wirklich eintragen?"});
        QCOMPARE(f.dlg.messages.first().buttons, MsgButtons::YesNo);
        QCOMPARE(f.dlg.messages.first().defaultButton, MsgAnswer::No);
    }
    QCOMPARE(f.entries().size(), tage);
    QCOMPARE(w.result() == QDialog::Accepted, tage > 0);
}

void TestAtBea::overwriteAllFieldsKeepSkippedDays()
{
    Fixture f;
    // Every field of the old row gets a value that the window will not write, so a field left over
    // from it would be noticed. The same object is stored twice with different days: one that the
    // range overwrites and one that it skips.
    store::Kalender kal(f.tdb.db());
    store::KalenderRow old;
    old.LfdNr = f.meier;
    old.GrundNr = 99;
    old.Grund = QStringLiteral("Alt");
    old.GrundFarbe = 123;
    old.Info = QStringLiteral("alte Info");
    old.Wert = 0.5;
    old.VertrLfdNr = f.kraus;
    old.Genehmigt = false;
    old.UserName = QStringLiteral("Vorher");
    old.Datum = QDate(2024, 3, 13);     // Wednesday: overwritten
    kal.upsert(old);
    old.Datum = QDate(2024, 3, 16);     // Saturday: skipped, kept as it is
    kal.upsert(old);

    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("17.03.2024"));
    auto* grund = child<QComboBox>(w, "GrundNr");
    // Setting the index from code does not emit activated, which stands for a choice by the user.
    // The window takes the reason and its colour from that signal, so it is sent by hand; without
    // it the save would keep Dienstreise.
    grund->setCurrentIndex(grund->findText(QStringLiteral("Urlaub")));
    emit grund->activated(grund->currentIndex());
    // The leading blanks are cut off on saving, while the line break inside the note is kept.
    child<QPlainTextEdit>(w, "Info")->setPlainText(QStringLiteral("   Kur\nin Bad Orb"));
    child<QCheckBox>(w, "chkGenehmigt")->setChecked(true);
    child<QPushButton>(w, "BtnOK")->click();
    QVERIFY(f.dlg.messages.isEmpty());

    // The whole row is replaced, not just the reason. Wert goes from 0.5 to 1.0, the value of a
    // new entry, and the substitute becomes Schulz, Meier's default, instead of Kraus.
    const auto wed = kal.get(f.meier, QDate(2024, 3, 13));
    QVERIFY(wed);
    const auto urlaub = store::Grund(f.tdb.db()).byName(QStringLiteral("Urlaub"));
    QCOMPARE(wed->LfdNr, f.meier);
    QCOMPARE(wed->Datum, QDate(2024, 3, 13));
    QCOMPARE(wed->GrundNr, urlaub->GrundNr);
    QCOMPARE(wed->Grund, QStringLiteral("Urlaub"));
    QCOMPARE(wed->GrundFarbe, Rot);
    QCOMPARE(wed->Info, QStringLiteral("Kur\nin Bad Orb"));
    QCOMPARE(wed->Wert, 1.0);
    QCOMPARE(wed->VertrLfdNr, f.schulz);
    QCOMPARE(wed->Genehmigt, true);
    QCOMPARE(wed->UserName, QStringLiteral("Planer1"));
    // The skipped Saturday is still there next to the five weekdays. Two rows for Wednesday would
    // make the count seven.
    QCOMPARE(kal.forEmployee(f.meier).size(), 6);    // five weekdays and the Saturday

    const auto sat = kal.get(f.meier, QDate(2024, 3, 16));
    QVERIFY(sat);
    QCOMPARE(sat->Grund, QStringLiteral("Alt"));
    QCOMPARE(sat->GrundNr, 99);
    QCOMPARE(sat->GrundFarbe, 123);
    QCOMPARE(sat->Info, QStringLiteral("alte Info"));
    QCOMPARE(sat->Wert, 0.5);
    QCOMPARE(sat->VertrLfdNr, f.kraus);
    QCOMPARE(sat->Genehmigt, false);
    QCOMPARE(sat->UserName, QStringLiteral("Vorher"));

    // Editing keeps the entry's day value.
    AtBea e(nullptr, f.meier, QDate(2024, 3, 16), false);
    // The opened day is a Saturday, so its box has to be ticked for the save to write it. The
    // stored 0.5 then survives because this is an edit, while the user changes from "Vorher" to
    // "Planer1".
    setBoxes(e, QStringLiteral("1111110"), false);
    child<QPushButton>(e, "BtnOK")->click();
    QCOMPARE(kal.get(f.meier, QDate(2024, 3, 16))->Wert, 0.5);
    QCOMPARE(kal.get(f.meier, QDate(2024, 3, 16))->UserName, QStringLiteral("Planer1"));
}

void TestAtBea::failedWriteLeavesNothing()
{
    Fixture f;
    f.addEntries({"Meier|08.03.2024|Urlaub"});
    // The third day of the range cannot be written.
    f.tdb.db().exec(QStringLiteral("CREATE TRIGGER kaputt BEFORE INSERT ON Kalender WHEN NEW.Datum = '2024-03-13' "
                                   "BEGIN SELECT RAISE(ABORT, 'Platte voll'); END"));
    // The edited entry of 08.03. is moved to 11.03. to 15.03. The first two days can be written
    // before the trigger stops the third, so this run would leave traces if the save were not one
    // unit.
    AtBea w(nullptr, f.meier, QDate(2024, 3, 8), false);
    setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("15.03.2024"));
    bool thrown = false;
    try {
        // save() is called directly instead of through the OK button, so the exception of the
        // store arrives in this try block without passing through Qt's signal handling.
        w.save();
    } catch (const store::Error&) {
        thrown = true;
    }
    QVERIFY(thrown);
    // Neither a day of the range nor the deletion of the moved entry happened.
    QCOMPARE(f.entries(), QStringList{"Meier|08.03.2024|Urlaub"});
}

void TestAtBea::secondWorkstationSameDays_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<QStringList>("after");
    // The other workstation writes 11.03. to 13.03., the window just the first two. With either
    // answer 13.03. stays Krank, since it is not part of this save.
    QTest::newRow("told, keeps the other's days") << MsgAnswer::No
        << QStringList{"Meier|11.03.2024|Krank", "Meier|12.03.2024|Krank", "Meier|13.03.2024|Krank"};
    QTest::newRow("told, overwrites them") << MsgAnswer::Yes
        << QStringList{"Meier|11.03.2024|Dienstreise", "Meier|12.03.2024|Dienstreise", "Meier|13.03.2024|Krank"};
}

void TestAtBea::secondWorkstationSameDays()
{
    // Another workstation saves the same employee and days while the window is open: the save
    // tells which days hold what now and overwrites them only when the user says so; still one
    // row per day.
    QFETCH(MsgAnswer, answer);
    QFETCH(QStringList, after);
    Fixture f;
    auto other = f.tdb.openAnother();
    // The window is opened and filled before the other connection saves. This order is the point
    // of the test: entries present on opening are simply overwritten, as
    // overwriteAllFieldsKeepSkippedDays() shows, while later ones bring the question.
    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("12.03.2024"));
    AbsenceSave s;
    s.entry.LfdNr = f.meier;
    s.entry.Grund = QStringLiteral("Krank");
    s.entry.UserName = QStringLiteral("Planer2");
    s.from = QDate(2024, 3, 11);
    s.to = QDate(2024, 3, 13);
    // Three rows are written through the second connection, one per day. The window knows nothing
    // of them until its OK is pressed.
    QCOMPARE(saveAbsence(*other, s), 3);
    f.dlg.answers = {answer};
    child<QPushButton>(w, "BtnOK")->click();
    // Two days are named although three were saved elsewhere, because the comparison covers the
    // days this window would write. Each line tells the present reason and who entered it.
    QCOMPARE(f.dlg.texts(), QStringList{
        "Ein anderer Arbeitsplatz hat inzwischen 2 dieser Tage geändert, während dieses Fenster offen war:\n\n"
        "11.03.2024: Krank, eingetragen von Planer2\n12.03.2024: Krank, eingetragen von Planer2\n\n"
        "Sollen Ihre Eingaben diese Einträge überschreiben?"});
    QCOMPARE(f.dlg.messages[0].title, QStringLiteral("Gleichzeitige Änderung"));
    QCOMPARE(f.dlg.messages[0].defaultButton, MsgAnswer::No);
    QCOMPARE(w.result() == QDialog::Accepted, answer == MsgAnswer::Yes);
    QCOMPARE(f.entries(), after);
    if (answer == MsgAnswer::No) {
        // Told once: a second OK writes what the window holds.
        child<QPushButton>(w, "BtnOK")->click();
        // The first answer was No and the window stayed open. The second OK overwrites without
        // asking again: no further message was recorded, and 11.03. and 12.03. now hold
        // Dienstreise.
        QCOMPARE(f.dlg.messages.size(), 1);
        QCOMPARE(f.entries(), QStringList({"Meier|11.03.2024|Dienstreise", "Meier|12.03.2024|Dienstreise",
                                           "Meier|13.03.2024|Krank"}));
    }
}

void TestAtBea::deletedEmployeeWritesNothing_data()
{
    QTest::addColumn<bool>("chosen");   // deleted before opening (false) or picked by the chooser
    QTest::newRow("opened for an employee deleted meanwhile") << false;
    QTest::newRow("chooser returns an employee deleted meanwhile") << true;
}

void TestAtBea::deletedEmployeeWritesNothing()
{
    // An employee deleted elsewhere still stands in the planner's tree until its next build.
    QFETCH(bool, chosen);
    Fixture f;
    f.addEntries({"Kraus|11.03.2024|Urlaub"});
    // Marking the employee as deleted leaves his stored days in place. The entry of 11.03. is
    // therefore still there at the end and must not be changed by the window.
    store::Mitarb(f.tdb.db()).markDeleted(f.kraus);
    AtBea w(nullptr, chosen ? f.meier : f.kraus, QDate(2024, 3, 11), true);
    if (chosen) {
        // The number exists in the table but belongs to a deleted employee. The window must then
        // show no name, not keep Meier, or the entry would be saved for someone the user did not
        // choose.
        f.fen.mitBeaResult = f.kraus;
        child<QToolButton>(w, "BtnMitarb")->click();
    }
    QCOMPARE(child<QLineEdit>(w, "Nachname")->text(), QString());
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(f.dlg.texts(), QStringList{"Bitte wählen Sie einen Mitarbeiter aus."});
    QVERIFY(w.result() != QDialog::Accepted);
    QCOMPARE(f.entries(), QStringList{"Kraus|11.03.2024|Urlaub"});
}

void TestAtBea::extension_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("neu");
    QTest::addColumn<QString>("caption");    // "" = hidden

    // The search goes out from the opened day in both directions while employee and reason stay
    // the same. Friday 08.03. is Krank, so the run starts on Monday 11.03. and ends on Friday
    // 15.03.
    QTest::newRow("Wednesday in a Monday to Friday run")
        << QStringList{"Meier|08.03.2024|Krank", "Meier|11.03.2024|Urlaub", "Meier|12.03.2024|Urlaub",
                       "Meier|13.03.2024|Urlaub", "Meier|14.03.2024|Urlaub", "Meier|15.03.2024|Urlaub"}
        << "13.03.2024" << false << "Ergänzung 11.03.2024 15.03.2024";
    // Saturday and Sunday without entries do not break the run: from Friday 15.03. it goes on to
    // Monday 18.03. A holiday on a weekday does break it, as the next row shows with Wednesday
    // 06.03.
    QTest::newRow("run across a weekend")
        << QStringList{"Meier|14.03.2024|Urlaub", "Meier|15.03.2024|Urlaub", "Meier|18.03.2024|Urlaub"}
        << "15.03.2024" << false << "Ergänzung 14.03.2024 18.03.2024";
    QTest::newRow("weekday holiday ends the run")
        << QStringList{"Meier|04.03.2024|Urlaub", "Meier|05.03.2024|Urlaub", "Meier|07.03.2024|Urlaub"}
        << "05.03.2024" << false << "Ergänzung 04.03.2024 05.03.2024";
    // Both neighbouring days have entries, but 14.03. has another reason and 12.03. belongs to
    // Schulz. The run is the opened day alone, so there is nothing to extend.
    QTest::newRow("no neighbours hides the button")
        << QStringList{"Meier|13.03.2024|Urlaub", "Meier|14.03.2024|Krank", "Schulz|12.03.2024|Urlaub"}
        << "13.03.2024" << false << "";
    QTest::newRow("new absence hides the button")
        << QStringList{"Meier|12.03.2024|Urlaub", "Meier|13.03.2024|Urlaub"} << "13.03.2024" << true << "";
}

void TestAtBea::extension()
{
    QFETCH(QStringList, before);
    QFETCH(QString, opened);
    QFETCH(bool, neu);
    QFETCH(QString, caption);

    Fixture f;
    f.addEntries(before);
    AtBea w(nullptr, f.meier, dateFromText(opened), neu);
    auto* fill = child<QPushButton>(w, "BtnFill");
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for both
    // cases, because the window is not shown in this test.
    QCOMPARE(!fill->isHidden(), !caption.isEmpty());
    if (caption.isEmpty())
        return;
    QCOMPARE(fill->text(), caption);
    QCOMPARE(fill->toolTip(), QStringLiteral("Zeitraum ergänzen"));
    fill->click();
    // The caption is split at its blanks: part 0 is the word, parts 1 and 2 are the days. One
    // click has to put exactly the days it announces into the two fields.
    QCOMPARE(child<QLineEdit>(w, "Datum")->text(), caption.section(u' ', 1, 1));
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), caption.section(u' ', 2, 2));
}

void TestAtBea::opening()
{
    Fixture f;
    // A new entry is filled from the employee's record: phone number and default substitute come
    // from there, the last day equals the first, and the field for the saving user is empty
    // because nobody has saved it yet.
    AtBea n(nullptr, f.meier, QDate(2024, 3, 12), true);
    QCOMPARE(n.windowTitle(), QStringLiteral("Tag der Abwesenheit beabeiten"));
    QCOMPARE(child<QLineEdit>(n, "Datum")->text(), QStringLiteral("12.03.2024"));
    QCOMPARE(child<QLineEdit>(n, "BisDatum")->text(), QStringLiteral("12.03.2024"));
    QCOMPARE(child<QLineEdit>(n, "Nachname")->text(), QStringLiteral("Meier"));
    QCOMPARE(child<QLineEdit>(n, "Tel")->text(), QStringLiteral("100"));
    QCOMPARE(child<QComboBox>(n, "GrundNr")->currentText(), QStringLiteral("Dienstreise"));
    QCOMPARE(n.hGrundFarbe, Gruen);
    QCOMPARE(child<QLineEdit>(n, "Vnachname")->text(), QStringLiteral("Schulz"));   // default substitute
    QCOMPARE(child<QLineEdit>(n, "VTel")->text(), QStringLiteral("0815-12"));
    QVERIFY(child<QLineEdit>(n, "Username")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(n, "chkGenehmigt")->isChecked());
    QCOMPARE(child<QToolButton>(n, "BtnEMail")->toolTip(),
             QStringLiteral("E-Mail an Mitarbeiter versenden. ( STRG V für Einfügen ) "));

    // Edit: the entry's own values and substitute, and who saved it.
    store::KalenderRow r;
    r.LfdNr = f.meier;
    r.Datum = QDate(2024, 3, 12);
    r.Grund = QStringLiteral("Krank");
    // The stored colour differs on purpose from the blue of Krank. An edit has to show the colour
    // saved with the entry, not look it up again by its reason. The substitute Kraus likewise
    // differs from Meier's default.
    r.GrundFarbe = 4242;
    r.Info = QStringLiteral("Grippe");
    r.VertrLfdNr = f.kraus;
    r.Genehmigt = true;
    r.UserName = QStringLiteral("Chefin");
    store::Kalender(f.tdb.db()).upsert(r);
    AtBea e(nullptr, f.meier, QDate(2024, 3, 12), false);
    QCOMPARE(child<QComboBox>(e, "GrundNr")->currentText(), QStringLiteral("Krank"));
    QCOMPARE(e.hGrundFarbe, 4242);
    QCOMPARE(child<QPlainTextEdit>(e, "Info")->toPlainText(), QStringLiteral("Grippe"));
    QCOMPARE(child<QLineEdit>(e, "Vnachname")->text(), QStringLiteral("Kraus"));
    QVERIFY(child<QCheckBox>(e, "chkGenehmigt")->isChecked());
    QCOMPARE(child<QLineEdit>(e, "Username")->text(), QStringLiteral("Chefin"));
}

void TestAtBea::reasonAndColour()
{
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 12), true);
    // Two answers for two clicks: a colour, then an empty value for the cancelled dialog. After
    // the cancel the colour chosen before must still be there, and OK saves it.
    f.dlg.colours = {std::optional<int>(0x123456), std::nullopt};
    child<QToolButton>(w, "BtnGrundFarbe")->click();
    QCOMPARE(w.hGrundFarbe, 0x123456);
    QCOMPARE(child<QFrame>(w, "ShapeFarbe")->accessibleDescription(), QStringLiteral("Rot 86, Grün 52, Blau 18"));
    child<QToolButton>(w, "BtnGrundFarbe")->click();          // cancelled: colour kept
    QCOMPARE(w.hGrundFarbe, 0x123456);
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(store::Kalender(f.tdb.db()).get(f.meier, QDate(2024, 3, 12))->GrundFarbe, 0x123456);

    AtBea v(nullptr, f.meier, QDate(2024, 3, 13), true);
    f.dlg.colours = {std::optional<int>(0x123456)};
    child<QToolButton>(v, "BtnGrundFarbe")->click();
    auto* grund = child<QComboBox>(v, "GrundNr");
    QCOMPARE(grund->count(), 3);
    QCOMPARE(grund->itemText(1), QStringLiteral("Krank"));
    // The reasons are listed alphabetically, so index 1 is Krank. The colour picked by hand before
    // is lost again, since choosing a reason brings its own colour along.
    grund->setCurrentIndex(1);
    emit grund->activated(1);                                 // the reason's colour replaces it
    QCOMPARE(v.hGrund, QStringLiteral("Krank"));
    QCOMPARE(v.hGrundFarbe, Blau);
}

// The employee chooser cancelled (it returns the employee it was opened with): the entry keeps
// the substitute it was saved with, also after OK.
void TestAtBea::employeeChooserCancelled()
{
    Fixture f;
    f.addEntries({"Meier|12.03.2024|Urlaub"});
    store::KalenderRow r = *store::Kalender(f.tdb.db()).get(f.meier, QDate(2024, 3, 12));
    // Kraus is set so that the stored substitute differs from Meier's default. With Schulz, a
    // window that wrongly loads the default again after the cancel would pass unnoticed.
    r.VertrLfdNr = f.kraus;      // not Meier's default substitute (Schulz)
    store::Kalender(f.tdb.db()).upsert(r);
    AtBea w(nullptr, f.meier, QDate(2024, 3, 12), false);
    f.fen.mitBeaResult = f.meier;
    child<QToolButton>(w, "BtnMitarb")->click();
    // The chooser is opened with the employee now in the window. Getting the same number back
    // counts as no change, so the substitute isn't reloaded.
    QCOMPARE(f.fen.opened.last(), QStringLiteral("MitBea(%1,4)").arg(f.meier));
    QCOMPARE(w.hVertrLfdNr, f.kraus);
    QCOMPARE(child<QLineEdit>(w, "Vnachname")->text(), QStringLiteral("Kraus"));
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(store::Kalender(f.tdb.db()).get(f.meier, QDate(2024, 3, 12))->VertrLfdNr, f.kraus);
}

// The first day's calendar button: a day picked there becomes first and last day; the picker
// cancelled (it hands back the day it was opened with) leaves the range as it was.
void TestAtBea::firstDayPicker_data()
{
    QTest::addColumn<QDate>("gewaehlt");     // null: Abbrechen
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::newRow("another day") << QDate(2024, 3, 11) << "11.03.2024" << "11.03.2024";
    QTest::newRow("cancelled") << QDate() << "04.03.2024" << "08.03.2024";
}

void TestAtBea::firstDayPicker()
{
    QFETCH(QDate, gewaehlt);
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 4), true);
    setRange(w, "04.03.2024", "08.03.2024");
    // The range spans five days before the click. If a cancelled picker were taken for a choice of
    // 04.03., the last day would jump from 08.03. to 04.03.; the second row would show it.
    f.fen.wDatumResult = gewaehlt;
    child<QToolButton>(w, "BtnDatum")->click();
    QCOMPARE(f.fen.opened.last(), QStringLiteral("wDatum(04.03.2024)"));
    QTEST(child<QLineEdit>(w, "Datum")->text(), "von");
    QTEST(child<QLineEdit>(w, "BisDatum")->text(), "bis");
}

void TestAtBea::choosers()
{
    Fixture f;
    f.addEntries({"Meier|12.03.2024|Urlaub"});
    {
        store::KalenderRow r = *store::Kalender(f.tdb.db()).get(f.meier, QDate(2024, 3, 12));
        r.VertrLfdNr = f.kraus;
        store::Kalender(f.tdb.db()).upsert(r);
    }
    AtBea w(nullptr, f.meier, QDate(2024, 3, 12), false);
    QCOMPARE(w.hVertrLfdNr, f.kraus);
    // Another employee: his default substitute, also in edit mode.
    f.fen.mitBeaResult = f.kraus;
    // Choosing someone else replaces the substitute as well: Kraus has Meier as his default, so
    // the number goes from Kraus to Meier. Keeping the old value would make Kraus his own
    // substitute.
    child<QToolButton>(w, "BtnMitarb")->click();
    QCOMPARE(f.fen.opened.last(), QStringLiteral("MitBea(%1,4)").arg(f.meier));
    QCOMPARE(child<QLineEdit>(w, "Nachname")->text(), QStringLiteral("Kraus"));
    QCOMPARE(w.hVertrLfdNr, f.meier);
    QCOMPARE(child<QLineEdit>(w, "Vnachname")->text(), QStringLiteral("Meier"));
    // The substitute chooser, then a number that is not found.
    f.fen.mitBeaResult = f.schulz;
    // This chooser is opened with the present substitute, which is Meier since the step before.
    // The answer changes the substitute and leaves the employee as he is.
    child<QToolButton>(w, "BtnVertreter")->click();
    QCOMPARE(f.fen.opened.last(), QStringLiteral("MitBea(%1,4)").arg(f.meier));
    QCOMPARE(child<QLineEdit>(w, "Vvorname")->text(), QStringLiteral("Bernd"));
    // No employee has this number. The name field must be emptied, so that the name of Bernd
    // Schulz doesn't stay next to a number that belongs to nobody.
    f.fen.mitBeaResult = 777;
    child<QToolButton>(w, "BtnVertreter")->click();
    QVERIFY(child<QLineEdit>(w, "Vnachname")->text().isEmpty());
    // Removing the substitute.
    f.fen.mitBeaResult = f.schulz;
    child<QToolButton>(w, "BtnVertreter")->click();
    child<QToolButton>(w, "BtnDelete")->click();
    // 0 is the number for no substitute; the name and the phone number beside it have to be
    // cleared together with it.
    QCOMPARE(w.hVertrLfdNr, 0);
    QVERIFY(child<QLineEdit>(w, "Vnachname")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "VTel")->text().isEmpty());
    // The date picker buttons.
    f.fen.wDatumResult = QDate(2024, 4, 2);
    child<QToolButton>(w, "BtnDatum")->click();
    QCOMPARE(child<QLineEdit>(w, "Datum")->text(), QStringLiteral("02.04.2024"));
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("02.04.2024"));
    f.fen.wDatumResult = QDate(2024, 4, 5);
    // The two pickers differ: the first day's button set both fields to 02.04., while this one
    // changes the last day and leaves the first as it is.
    child<QToolButton>(w, "BtnBisDatum")->click();
    QCOMPARE(child<QLineEdit>(w, "Datum")->text(), QStringLiteral("02.04.2024"));
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("05.04.2024"));
    QCOMPARE(f.fen.opened.last(), QStringLiteral("wDatum(02.04.2024)"));   // the last day as it was
}

// Typing a first day and clicking the last day's picker button: leaving the field has set the
// last day, and the picker opens with it.
void TestAtBea::typedFirstDayBeforePicker()
{
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 20), true);
    // The typing below goes to the field that has the focus, and a field gets the focus properly
    // once its window is shown and active. That is why this test shows the window while most
    // others do not.
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* datum = child<QLineEdit>(w, "Datum");
    datum->setFocus();
    datum->selectAll();
    // Real key presses are used instead of setRange(), which sends the signal for leaving the
    // field itself and would hide a missing reaction to the click.
    QTest::keyClicks(datum, QStringLiteral("11.03.2024"));
    f.fen.wDatumResult = QDate(2024, 3, 15);
    QTest::mouseClick(child<QToolButton>(w, "BtnBisDatum"), Qt::LeftButton);
    // The window was opened on 20.03. Had the typed day not been taken over before the picker
    // opened, the picker would have been called with that old day.
    QCOMPARE(f.fen.opened.last(), QStringLiteral("wDatum(11.03.2024)"));
    QCOMPARE(child<QLineEdit>(w, "BisDatum")->text(), QStringLiteral("15.03.2024"));
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(store::Kalender(f.tdb.db()).forEmployee(f.meier).size(), 5);
}

void TestAtBea::editMenu_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");         // the field's text afterwards
    QTest::addColumn<QString>("clipboard");    // afterwards; "Ablage" before

    // "Ablage" lies in the clipboard before each run. Cutting replaces it with the field's text,
    // while clearing empties the field and leaves the clipboard as it was.
    QTest::newRow("info, cut") << "Info" << "Auschneiden" << "" << "Kur";
    QTest::newRow("info, clear") << "Info" << "Löschen" << "" << "Ablage";
    QTest::newRow("first day, copy") << "Datum" << "Kopieren" << "11.03.2024" << "11.03.2024";
    QTest::newRow("first day, paste") << "Datum" << "Einfügen" << "Ablage" << "Ablage";
    // A read-only field offers the same menu, but pasting must not change it. Copying from it
    // works, as the next row shows.
    QTest::newRow("read-only surname, paste") << "Nachname" << "Einfügen" << "Meier" << "Ablage";
    QTest::newRow("read-only surname, copy") << "Nachname" << "Kopieren" << "Meier" << "Meier";
}

// The right-click menu of the text fields: its entries, each working on that field.
void TestAtBea::editMenu()
{
    QFETCH(QString, field);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    Fixture f;
    f.dlg.clipboard = QStringLiteral("Ablage");
    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* info = child<QPlainTextEdit>(w, "Info");
    // The field gets a known text that is then selected, because cutting and copying work on the
    // selection.
    info->setPlainText(QStringLiteral("Kur"));
    QWidget* feld = child<QWidget>(w, field.toLatin1().constData());
    feld->setFocus();                          // the user selects in the field, then right-clicks
    if (auto* e = qobject_cast<QLineEdit*>(feld))
        e->selectAll();
    else
        info->selectAll();

    QStringList entries;
    // The timer has to be set before the menu is requested. The menu holds up the test until it
    // closes, so the code that reads and operates it must run from inside the menu's own event
    // loop.
    QTimer::singleShot(0, &w, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions()) {
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
            // The texts carry an & for the shortcut letter, sometimes inside the word as in
            // "E&infügen". It is removed for the comparison, and Return then triggers the entry
            // made active here.
            if (QString(a->text()).remove(u'&') == entry)
                menu->setActiveAction(a);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    emit feld->customContextMenuRequested(QPoint(2, 2));

    // If no menu came up, the timer function returned early and this list is empty, so the test
    // fails here instead of hanging.
    QCOMPARE(entries, QStringList({"&Auschneiden", "&Kopieren", "E&infügen", "-", "L&öschen"}));
    const QString now = field == u"Info" ? info->toPlainText() : qobject_cast<QLineEdit*>(feld)->text();
    QCOMPARE(now, text);
    QCOMPARE(f.dlg.clipboard, clipboard);
}

void TestAtBea::mail()
{
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("15.03.2024"));
    child<QPlainTextEdit>(w, "Info")->setPlainText(QStringLiteral("Kur"));
#ifdef Q_OS_WIN
    // The clipboard text uses the line ending of the platform, so the expected text has to be
    // joined with the same one.
    const QString br = QStringLiteral("\r\n");
#else
    const QString br = QStringLiteral("\n");
#endif
    child<QToolButton>(w, "BtnEMail")->click();
    // The text is put together from what the window shows, although nothing has been saved. An
    // entry that isn't approved gets a closing line saying so, and the substitute's line includes
    // the phone number.
    QCOMPARE(f.dlg.clipboard, QStringList({"Abwesenheit:", "", "11.03.2024 - 15.03.2024", "Meier, Anna",
                                           "Grund: Dienstreise", "Vertretung:Schulz, Bernd 0815-12", "", "Kur",
                                           "NICHT GENEHMIGT"}).join(br));
    QCOMPARE(f.dlg.openedUrls.last().toEncoded(), QByteArray("mailto:anna.meier@firma.de"));
    child<QToolButton>(w, "BtnVEmail")->click();
    QCOMPARE(f.dlg.openedUrls.last().toEncoded(), QByteArray("mailto:bernd@firma.de"));

    child<QToolButton>(w, "BtnDelete")->click();
    // With the substitute removed, his line disappears from the text and the mail opens without an
    // address. It is not an error, and no message appears.
    child<QToolButton>(w, "BtnVEmail")->click();
    QVERIFY(!f.dlg.clipboard.contains(QStringLiteral("Vertretung:")));
    QCOMPARE(f.dlg.openedUrls.last().toEncoded(), QByteArray("mailto:"));
    QVERIFY(f.dlg.messages.isEmpty());
    QVERIFY(store::Kalender(f.tdb.db()).forEmployee(f.meier).isEmpty());    // mail writes nothing
}

void TestAtBea::cancelWritesNothing()
{
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("15.03.2024"));
    // The range is filled in completely, so the same window would have written five days with OK.
    child<QPushButton>(w, "BtnAbbrechen")->click();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QVERIFY(f.entries().isEmpty());
}

// The planner's "Neu" opens the window; a two-week holiday entered there shows at once in the
// day, week and month views.
// A pasted note longer than the stored field stops at its width, like a single-line field.
void TestAtBea::longNoteStopsAtTheFieldWidth()
{
    Fixture f;
    AtBea w(nullptr, f.meier, QDate(2024, 3, 11), true);
    auto* info = child<QPlainTextEdit>(w, "Info");
    // The text goes in at one stroke, as pasting does, so the limit can't depend on single key
    // presses. Of 300 characters 254 remain in the field, and the same 254 are stored without a
    // message.
    info->insertPlainText(QString(300, u'x'));
    QCOMPARE(info->toPlainText().size(), 254);
    child<QPushButton>(w, "BtnOK")->click();
    QCOMPARE(f.dlg.messages.size(), 0);
    QCOMPARE(store::Kalender(f.tdb.db()).get(f.meier, QDate(2024, 3, 11))->Info, QString(254, u'x'));
}

void TestAtBea::fromThePlanner()
{
    Fixture f;
    // Stands in for the user: when the planner asks for the absence window, this class notes the
    // call, opens the real window, fills it in and presses OK. It is created after the Fixture,
    // and the planner's calls arrive here instead of at the Fixture's own object.
    struct Opens : ScriptedFenster {
        void AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool neu) override
        {
            ScriptedFenster::AtBea(parent, lfdnr, datum, neu);
            // The full name is needed because inside this function AtBea means the method, not the
            // window class.
            kavendro::AtBea w(parent, lfdnr, datum, neu);
            setRange(w, QStringLiteral("11.03.2024"), QStringLiteral("22.03.2024"));
            auto* grund = child<QComboBox>(w, "GrundNr");
            grund->setCurrentIndex(grund->findText(QStringLiteral("Urlaub")));
            emit grund->activated(grund->currentIndex());
            child<QPushButton>(w, "BtnOK")->click();
        }
    } fen;
    Planer p;
    // Employee and day are set before "Neu", because the planner passes its present position on to
    // the window. The recorded call shows both, with 1 for a new entry.
    p.positionEmployee(f.meier);
    p.FktAktDatum(QDate(2024, 3, 13));
    p.AktualisiereTag();
    p.FktAtNeu();
    QCOMPARE(fen.opened.last(), QStringLiteral("AtBea(%1,13.03.2024,1)").arg(f.meier));
    // 11.03. to 22.03. are two weeks from Monday to Friday, ten days without a holiday.
    QCOMPARE(store::Kalender(f.tdb.db()).forEmployee(f.meier).size(), 10);

    const auto shows = [](MultiColumnList* list) {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->ListText(i).contains(QStringLiteral("Meier")))
                return true;
        return false;
    };
    QVERIFY(shows(child<MultiColumnList>(p, "ctList1")));
    // The week shown is that of 13.03. Lists 1 to 5 are Monday to Friday and must show Meier; list
    // 6 is the Saturday, which the save skipped.
    for (int n = 1; n <= 5; ++n)
        QVERIFY2(shows(child<TagOfWoche>(p, QStringLiteral("ctListWoche%1").arg(n))), qPrintable(QString::number(n)));
    QVERIFY(!shows(child<TagOfWoche>(p, "ctListWoche6")));
    QVERIFY(!child<MonthCalendar>(p, "ctMonth1")->dayText(13).trimmed().isEmpty());
    QVERIFY(!child<MonthCalendar>(p, "ctMonth1")->dayText(22).trimmed().isEmpty());
    // 23.03. is the Saturday after the range, so an entry here would mean that the month view
    // marks one day too many.
    QVERIFY(child<MonthCalendar>(p, "ctMonth1")->dayText(23).trimmed().isEmpty());
}

// The planning lines and the two questions before OK. Meier enters Urlaub from Monday 04.03. to
// Friday 08.03.2024 (Wednesday a holiday: four days) with one Urlaub day taken before; Schulz and
// Kraus, both of Meier's department, are away on Thursday.
void TestAtBea::planning_data()
{
    QTest::addColumn<int>("anspruch");
    QTest::addColumn<QString>("grenze");
    QTest::addColumn<QList<MsgAnswer>>("antworten");
    QTest::addColumn<QStringList>("fragen");
    QTest::addColumn<bool>("gespeichert");
    using L = QList<MsgAnswer>;
    // Of 10 days one is taken, so 9 are left and the four new ones bring it to 5. With 3 days, 2
    // are left and the save would end at -2, which leads to the question.
    QTest::newRow("enough left, no limit") << 10 << "" << L{} << QStringList{} << true;
    QTest::newRow("too few left, Nein") << 3 << "" << L{MsgAnswer::No} << QStringList{"Anspruch überschritten"} << false;
    QTest::newRow("too few left, Ja") << 3 << "" << L{MsgAnswer::Yes} << QStringList{"Anspruch überschritten"} << true;
    // On Thursday two of three employees are away already, or three of three with Meier. That is
    // 67 or 100 percent: above a limit of 50, but not above 100, so the row with that limit brings
    // no question.
    QTest::newRow("limit passed, Nein") << 10 << "50" << L{MsgAnswer::No} << QStringList{"Abteilung"} << false;
    QTest::newRow("limit passed, Ja") << 10 << "50" << L{MsgAnswer::Yes} << QStringList{"Abteilung"} << true;
    QTest::newRow("limit not passed") << 10 << "100" << L{} << QStringList{} << true;
    // The entitlement is asked about first and the department second. The Yes to the first
    // question doesn't carry over: a No to the second still stops the save.
    QTest::newRow("both, Ja then Nein") << 3 << "50" << L{MsgAnswer::Yes, MsgAnswer::No}
                                        << QStringList{"Anspruch überschritten", "Abteilung"} << false;
}

void TestAtBea::planning()
{
    QFETCH(int, anspruch);
    QFETCH(QString, grenze);
    QFETCH(QList<MsgAnswer>, antworten);
    QFETCH(QStringList, fragen);
    QFETCH(bool, gespeichert);

    Fixture f;
    store::Anspruch(f.tdb.db()).add({0, f.meier, 2024, QStringLiteral("Urlaub"), double(anspruch)});
    f.tdb.addDay(f.meier, QDate(2024, 2, 1), QStringLiteral("Urlaub"), false);
    // The absences of both colleagues meet on 07.03., the day the department line names. The other
    // day of Kraus lies after the range and must not be counted.
    f.tdb.addDay(f.schulz, QDate(2024, 3, 7), QStringLiteral("Krank"), false);
    f.tdb.addDay(f.kraus, QDate(2024, 3, 7));
    f.tdb.addDay(f.kraus, QDate(2024, 3, 11));       // after the range
    state().m_maxabwesendprozent = grenze;

    AtBea w(nullptr, f.meier, QDate(2024, 3, 4), true);
    // The first reason (Dienstreise) has no entitlement: the day count alone.
    auto* zeilen = child<QLabel>(w, "LblAnspruch");
    // The window opens with a single day, so the count is 1 although the range will be longer
    // later. The colleagues' absences are on another day, which leaves the second line empty.
    QCOMPARE(zeilen->text(), QStringLiteral("Der Zeitraum belegt 1 Tag."));
    QCOMPARE(child<QLabel>(w, "LblBelegung")->text(), QString());
    auto* grund = child<QComboBox>(w, "GrundNr");
    grund->setCurrentIndex(grund->findText("Urlaub"));
    emit grund->activated(grund->currentIndex());
    // The line follows the reason at once. With 10 days it reads 9 of 10, then 8: one day was
    // taken in February and one is about to be.
    QCOMPARE(zeilen->text(), QStringLiteral("Der Zeitraum belegt 1 Tag. Rest 2024: %1 von %2 Tagen, danach %3.")
                                 .arg(anspruch - 1).arg(anspruch).arg(anspruch - 2));
    setRange(w, "04.03.2024", "08.03.2024");
    // Monday to Friday are five days, but the holiday on Wednesday is not counted. 10 days become
    // 9 of 10, then 5; with 3 days it reads 2 of 3, then -2.
    QCOMPARE(zeilen->text(), QStringLiteral("Der Zeitraum belegt 4 Tage. Rest 2024: %1 von %2 Tagen, danach %3.")
                                 .arg(anspruch - 1).arg(anspruch).arg(anspruch - 5));
    QCOMPARE(child<QLabel>(w, "LblBelegung")->text(),
             QStringLiteral("Am 07.03.2024 sind bereits 2 von 3 Mitarbeitern der Abteilung Verwaltung abwesend."));
    // A screen reader reads both lines themselves.
    for (const char* name : {"LblAnspruch", "LblBelegung"}) {
        QLabel* l = child<QLabel>(w, name);
        // The name a screen reader gets must be the text itself, so a changed line is read out as
        // it now stands.
        QCOMPARE(QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name), l->text());
    }
    // Another reason has no entitlement: the day count alone.
    grund->setCurrentIndex(grund->findText("Krank"));
    emit grund->activated(grund->currentIndex());
    QCOMPARE(zeilen->text(), QStringLiteral("Der Zeitraum belegt 4 Tage."));
    // Urlaub has to be chosen again before OK. With Krank there is no entitlement to pass, and the
    // first question would not come.
    grund->setCurrentIndex(grund->findText("Urlaub"));
    emit grund->activated(grund->currentIndex());

    f.dlg.answers = antworten;
    child<QPushButton>(w, "BtnOK")->click();
    QStringList titel;
    for (const auto& m : f.dlg.messages) {
        titel << m.title;
        QCOMPARE(m.buttons, MsgButtons::YesNo);
        QCOMPARE(m.defaultButton, MsgAnswer::No);
    }
    QCOMPARE(titel, fragen);
    QCOMPARE(w.result() == QDialog::Accepted, gespeichert);
    // The day in February is there in both cases. A save adds the four counted days to it, which
    // makes five.
    QCOMPARE(store::Kalender(f.tdb.db()).forEmployee(f.meier).size(), gespeichert ? 5 : 1);
    // The limit lives in the program-wide state and outlasts the Fixture, so it is emptied here
    // for the tests that follow.
    state().m_maxabwesendprozent.clear();
}

void TestAtBea::planningLinesKeepTheirPlace_data()
{
    QTest::addColumn<bool>("smallest");
    QTest::newRow("opening size") << false;
    QTest::newRow("made as small as it goes") << true;
}

// Lines about two years' entitlements and the department's absences wrap; the window makes room
// for them instead of laying the note over the weekday boxes.
void TestAtBea::planningLinesKeepTheirPlace()
{
    QFETCH(bool, smallest);
    Fixture f;
    // The range crosses the turn of the year, and each year has its own entitlement. With both
    // stored, the line names two years and becomes long enough to wrap. The absence of Schulz in
    // January fills the second line.
    store::Anspruch(f.tdb.db()).add({0, f.meier, 2024, QStringLiteral("Urlaub"), 30.0});
    store::Anspruch(f.tdb.db()).add({0, f.meier, 2025, QStringLiteral("Urlaub"), 30.0});
    f.tdb.addDay(f.schulz, QDate(2025, 1, 7), QStringLiteral("Krank"), false);

    AtBea w(nullptr, f.meier, QDate(2024, 12, 23), true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* grund = child<QComboBox>(w, "GrundNr");
    grund->setCurrentIndex(grund->findText("Urlaub"));
    emit grund->activated(grund->currentIndex());
    setRange(w, "23.12.2024", "10.01.2025");
    QVERIFY(child<QLabel>(w, "LblAnspruch")->text().contains("Rest 2025"));
    QVERIFY(!child<QLabel>(w, "LblBelegung")->text().isEmpty());
    // Qt doesn't make the window smaller than its minimum size, so this asks for the smallest size
    // it allows. A minimum that ignored the wrapped lines would squeeze the controls together.
    if (smallest)
        w.resize(1, 1);
    // The new layout is applied by events. Without handling them first, the check would measure
    // the controls where they stood before. An empty text from it means that no control is out of
    // place.
    QApplication::processEvents();
    QCOMPARE(test::misplacedControls(&w), QString());
    w.hide();       // as exec() leaves it: its fields no longer report leaving the focus
}

// Builds a QApplication, which widgets need. The event loop doesn't run on its own, so tests that
// depend on events start one themselves or process them by hand.
QTEST_MAIN(TestAtBea)
#include "test_atbea.moc"
