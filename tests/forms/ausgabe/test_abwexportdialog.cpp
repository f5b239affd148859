// The iCalendar and CSV export windows on a small database: what they write for the choices
// made, what they say when done, and a wrong range, a cancelled file dialog, an existing file and
// a missing folder; the progress window, run to its end or stopped with "Abbrechen".
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/ausgabe/abwexportdialog.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;
using kavendro::test::ScriptedDialoge;
using kavendro::test::TestDb;

namespace {

// Kept in one place because the table uses it as the expected message and ausgabe compares against
// it to recognise the rows that fail on the range.
const QString kZeitraum = QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein (TT.MM.JJJJ); "
                                         "der letzte Tag darf nicht vor dem ersten liegen.");

// Arndt (Lager): Urlaub on Monday 06.05. and Tuesday 07.05.2024; Bauer (Verkauf): Krank on
// 10.05.2024. Today is 15.05.2024.
struct Fixture {
    // Each test builds its own fixture, so database, scripted answers and temporary folder start
    // fresh. The window has to be created after it, because the constructor fills the lists in the
    // shared program state.
    TestDb tdb{test::DbKind::SQLite, true};
    ScriptedDialoge dlg;
    QTemporaryDir tmp;
    int arndt = 0;

    Fixture()
    {
        // The lists start with "alle", the entry that stands for no restriction.
        state().v_abteilung = {QStringLiteral("alle"), QStringLiteral("Lager"), QStringLiteral("Verkauf")};
        state().v_grund = {QStringLiteral("alle"), QStringLiteral("Krank"), QStringLiteral("Urlaub")};
        arndt = tdb.addEmployee(QStringLiteral("Arndt"), QStringLiteral("Eva"), QStringLiteral("Lager"));
        tdb.addDay(arndt, QDate(2024, 5, 6));
        tdb.addDay(arndt, QDate(2024, 5, 7));
        tdb.addDay(tdb.addEmployee(QStringLiteral("Bauer"), QStringLiteral("Jan"), QStringLiteral("Verkauf")),
                   QDate(2024, 5, 10), QStringLiteral("Krank"));
    }
};

// The events of a calendar file, the data rows of a list; -1 without a file.
int eintraege(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray inhalt = f.readAll();
    // Each line of a list ends in CRLF and the first one is the heading, so four line ends mean
    // three data rows. In a calendar each event opens with BEGIN:VEVENT, so counting that is
    // enough.
    return pfad.endsWith(QLatin1String(".ics")) ? int(inhalt.count("BEGIN:VEVENT")) : int(inhalt.count("\r\n")) - 1;
}

} // namespace

// Each test follows the same path: build the fixture, open the window, queue the name the file
// dialog will return, press OK, then look at the folder and the messages. ausgabe covers the
// choices and the errors, cancelled the stop halfway, and progressToEnd the progress window of a
// full run.
class TestAbwExportDialog : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other tests. The proposed ranges depend on today's date, and the rows
    // with empty dates need them to cover the days in May 2024.
    void initTestCase() { setToday(QDate(2024, 5, 15)); }

    void ausgabe_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("wahl");       // "nur": only the planner's employee; "zeitraum": a row per run
        QTest::addColumn<QString>("von");        // empty: as the window proposes
        QTest::addColumn<QString>("bis");
        // Differs from the next column where the window completes the name: "abw" is answered and
        // "abw.ics" is written.
        QTest::addColumn<QString>("datei");      // the answer of the file dialog, below the temporary folder
        QTest::addColumn<QString>("gespeichert"); // the file written, below the temporary folder
        QTest::addColumn<int>("anzahl");          // what it holds (as eintraege counts); -1: nothing written
        QTest::addColumn<QString>("meldung");     // %1: the file; empty: nothing said
        QTest::addColumn<bool>("geschlossen");
        // Both places are filled in one call, so the "%1" passed as the second argument is not
        // replaced itself. It remains as the place for the file name, which is known only once the
        // temporary folder exists.
        const QString fertig = QStringLiteral("Der Export ist fertig: %1\n%2");
        // Arndt's two days follow each other and become one event, Bauer's single day is the
        // second: 2 events with 3 days.
        QTest::newRow("calendar of the year") << "ics" << "" << "" << "" << "abw" << "abw.ics" << 2
                                              << fertig.arg("2 Termine mit 3 Abwesenheitstagen", "%1") << true;
        QTest::newRow("calendar of one employee") << "ics" << "nur" << "" << "" << "abw.ics" << "abw.ics" << 1
                                                  << fertig.arg("1 Termin mit 2 Abwesenheitstagen", "%1") << true;
        // Without runs each day has its own row, so the same three days that made two events above
        // make three rows here.
        QTest::newRow("list of the month by day") << "csv" << "" << "" << "" << "abw.csv" << "abw.csv" << 3
                                                  << fertig.arg("3 Zeilen mit 3 Abwesenheitstagen", "%1") << true;
        QTest::newRow("list by run") << "csv" << "nur zeitraum" << "" << "" << "abw.csv" << "abw.csv" << 1
                                     << fertig.arg("1 Zeile mit 2 Abwesenheitstagen", "%1") << true;
        // One row with one day, which also checks both singular forms in the message.
        QTest::newRow("list of one day") << "csv" << "" << "10.05.2024" << "10.05.2024" << "abw.csv" << "abw.csv" << 1
                                         << fertig.arg("1 Zeile mit 1 Abwesenheitstag", "%1") << true;
        // ausgabe puts a file with the content "ALT" there beforehand; finding two events in it
        // shows that the content was replaced.
        QTest::newRow("an existing file is replaced") << "ics" << "" << "" << "" << "alt.ics" << "alt.ics" << 2
                                                      << fertig.arg("2 Termine mit 3 Abwesenheitstagen", "%1") << true;
        QTest::newRow("wrong date") << "ics" << "" << "32.13.2024" << "" << "abw.ics" << "abw.ics" << -1 << kZeitraum << false;
        // Only the end is set. The start stays as proposed, and 30.04. lies before it because the
        // list proposes the current month.
        QTest::newRow("end before start") << "csv" << "" << "" << "30.04.2024" << "abw.csv" << "abw.csv" << -1 << kZeitraum
                                          << false;
        QTest::newRow("file dialog cancelled") << "csv" << "" << "" << "" << "" << "abw.csv" << -1 << "" << false;
        // Nobody creates the folder "fehlt". The window has to say so and stay open, and must not
        // create the folder on its own.
        QTest::newRow("missing folder") << "ics" << "" << "" << "" << "fehlt/abw.ics" << "fehlt/abw.ics" << -1
                                        << "Die Datei %1 kann nicht geschrieben werden: das Verzeichnis existiert nicht."
                                        << false;
    }
    void ausgabe()
    {
        QFETCH(QString, art);
        QFETCH(QString, wahl);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, datei);
        QFETCH(QString, gespeichert);
        QFETCH(int, anzahl);
        QFETCH(QString, meldung);
        QFETCH(bool, geschlossen);
        Fixture f;
        const QString alt = f.tmp.filePath(QStringLiteral("alt.ics"));
        QFile vorher(alt);
        // Written for each row, although only one exports over it. write returns the number of
        // bytes, 4 for "ALT" and the line feed.
        QVERIFY(vorher.open(QIODevice::WriteOnly) && vorher.write("ALT\n") == 4);
        // Closing flushes the content and releases the file; on Windows an open file could not be
        // replaced by the export.
        vorher.close();

        AbwExportDialog w(art == u"ics" ? AbwExportDialog::Format::Ics : AbwExportDialog::Format::Csv, f.arndt);
        w.show();
        // wahl can hold both words, as in "nur zeitraum", so each is looked for separately.
        if (wahl.contains(u"nur"))
            child<QRadioButton>(w, "optMitarbeiter")->click();
        if (wahl.contains(u"zeitraum"))
            child<QCheckBox>(w, "chkJeZeitraum")->click();
        if (!von.isEmpty())
            child<QLineEdit>(w, "VonDatum")->setText(von);
        if (!bis.isEmpty())
            child<QLineEdit>(w, "BisDatum")->setText(bis);
        // A null string stands for a cancelled file dialog. It is queued before the click because
        // the whole export runs inside click().
        f.dlg.saveFiles << (datei.isEmpty() ? QString() : f.tmp.filePath(datei));
        child<QPushButton>(w, "BtnOK")->click();

        const QString pfad = f.tmp.filePath(gespeichert);
        QCOMPARE(eintraege(pfad), anzahl);
        // The message shows the path in the platform's own notation. kZeitraum has no place for a
        // name, so arg leaves that text as it is.
        QCOMPARE(f.dlg.texts(), meldung.isEmpty() ? QStringList{} : QStringList{meldung.arg(QDir::toNativeSeparators(pfad))});
        // The window was shown above, so being invisible now means that it closed itself after the
        // export.
        QCOMPARE(w.isVisible(), !geschlossen);
        if (meldung == kZeitraum)
            QVERIFY(f.dlg.prompts.isEmpty());     // no file asked for
        // No partly written file may stay behind, whatever the outcome; hidden files are listed
        // too.
        QCOMPARE(QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".teil")), QStringList{});
    }

    void cancelled_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QByteArray>("earlier");   // the file there before; empty: none
        QTest::newRow("calendar, new file") << "ics" << QByteArray();
        QTest::newRow("calendar, replacing a file") << "ics" << QByteArray("BEGIN:VCALENDAR\r\nalt\r\n");
        QTest::newRow("list, new file") << "csv" << QByteArray();
        QTest::newRow("list, replacing a file") << "csv" << QByteArray("eine alte Liste");
    }
    // "Abbrechen" in the progress window: no file and no piece of one, an earlier file as it was,
    // nothing said, the window stays open for another try.
    void cancelled()
    {
        QFETCH(QString, art);
        QFETCH(QByteArray, earlier);
        Fixture f;
        const QString path = f.tmp.filePath(QStringLiteral("abw.") + art);
        if (!earlier.isEmpty()) {
            // The inner block ends the life of the file object and so closes the file before the
            // export touches it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(earlier) == earlier.size());
        }
        AbwExportDialog w(art == u"ics" ? AbwExportDialog::Format::Ics : AbwExportDialog::Format::Csv, f.arndt);
        w.show();
        f.dlg.saveFiles << path;
        bool found = false;
        // Has to be queued before the click, which returns only when the export is over. The timer
        // fires when the export first lets events through, and by then the progress window must be
        // there.
        QTimer::singleShot(0, &w, [&] {
            if (auto* p = child<QProgressDialog>(w, "fortschritt")) {
                // Set before the comparison, because a failing QCOMPARE leaves only the lambda and
                // would skip the rest of it.
                found = true;
                QCOMPARE(p->labelText(), QStringLiteral("Abwesenheiten werden exportiert..."));
                p->cancel();
            }
        });
        child<QPushButton>(w, "BtnOK")->click();
        QVERIFY(found);
        // Lists the whole folder instead of testing one name, so a leftover piece under another
        // name would be noticed as well.
        QCOMPARE(QDir(f.tmp.path()).entryList(QDir::Files | QDir::Hidden),
                 earlier.isEmpty() ? QStringList{} : QStringList{QStringLiteral("abw.") + art});
        if (!earlier.isEmpty()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            // Byte for byte the old content: the export may touch the earlier file only once the
            // new one is complete.
            QCOMPARE(old.readAll(), earlier);
        }
        QCOMPARE(f.dlg.texts(), QStringList{});
        QVERIFY(w.isVisible());
    }

    // Run to its end, the bar reaches its end; at the last step, with only the file's completion
    // left, "Abbrechen" is gone.
    void progressToEnd()
    {
        Fixture f;
        AbwExportDialog w(AbwExportDialog::Format::Csv, f.arndt);
        w.show();
        f.dlg.saveFiles << f.tmp.filePath(QStringLiteral("abw.csv"));
        // Label and button are noted at each step, since they change during the run and the
        // progress window can no longer be asked once the click has returned.
        struct Seen {
            int value, maximum;
            QString label;
            bool cancelButton;
        };
        QList<Seen> seen;
        QTimer::singleShot(0, &w, [&] {
            auto* p = child<QProgressDialog>(w, "fortschritt");
            QVERIFY(p);
            auto* bar = p->findChild<QProgressBar*>();
            QVERIFY(bar);
            // p as the context ends the connection together with the progress window. p and bar
            // are captured by value because they are locals of the outer lambda, which has
            // returned when the signal arrives; seen lives in the test and is captured by
            // reference.
            connect(bar, &QProgressBar::valueChanged, p, [&seen, p, bar](int v) {
                seen.append({v, bar->maximum(), p->labelText(), p->findChild<QPushButton*>() != nullptr});
            });
        });
        child<QPushButton>(w, "BtnOK")->click();
        QCOMPARE(eintraege(f.tmp.filePath(QStringLiteral("abw.csv"))), 3);
        // With a single step the loop below would compare nothing, and the first and last entry
        // would be the same one.
        QVERIFY(seen.size() > 1);
        // The bar may only move forward. A reset to 0 or a step back would show up here.
        for (qsizetype i = 1; i < seen.size(); ++i)
            QVERIFY(seen[i].value > seen[i - 1].value);
        QCOMPARE(seen.last().value, seen.last().maximum);
        QCOMPARE(seen.last().label, QStringLiteral("Die Datei wird gespeichert..."));
        // At the last step the button must be gone, as there is nothing left that could be
        // stopped; at the first one it must be there.
        QVERIFY(!seen.last().cancelButton);
        QVERIFY(seen.first().cancelButton);
    }
};

QTEST_MAIN(TestAbwExportDialog)
#include "test_abwexportdialog.moc"
