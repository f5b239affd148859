// The start sequence and Ende on a temporary start directory, with scripted dialogs and windows.
#include "app/appfenster.h"
#include "app/mainwindow.h"
#include "app/program.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/planer/planer.h"
#include "store/abt.h"
#include "store/database.h"
#include "store/grp.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace kavendro;
using namespace kavendro::test;

namespace {

// Records the optional windows of the start as well.
class StartFenster : public ScriptedFenster {
public:
    // Like the two below, this notes the name and builds no window, so a test can ask with
    // opened.contains() whether the start got here.
    void Tipps(QWidget*) override { opened << QStringLiteral("Tipps"); }
    void Vorschau(QWidget*) override { opened << QStringLiteral("Vorschau"); }
    void OnlineNews(QWidget*) override { opened << QStringLiteral("OnlineNews"); }
};

// Gives the main window a planner, so that windows can be opened over it.
class PlanerFenster : public StartFenster {
public:
    // A QPointer turns null when its widget is destroyed; endRequestWhileAModalWindowIsOpen()
    // relies on this to see that the planner is gone after the program has ended.
    QPointer<QWidget> planer;
    // The main window becomes the parent and so owns the planner; the QPointer only watches it.
    QWidget* Planer(QWidget* mainWindow) override { return planer = new QWidget(mainWindow); }
};

// Records whether the splash was on the screen while the directory picker was open.
class PickerDialoge : public ScriptedDialoge {
public:
    // Gets one entry for each call of the picker, so comparing it with a one-element list also
    // proves that the picker was opened exactly once.
    QList<bool> splashVisible;
    QList<QWidget*> parents;
    QString chooseDirectory(QWidget* parent, const QString& prompt, const QString& start) override
    {
        // The splash is looked up by its object name among the top-level widgets, before the
        // scripted answer is given, because only its state at the moment of the call matters.
        bool visible = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("splash") && w->isVisible())
                visible = true;
        splashVisible << visible;
        parents << parent;
        // The answer still comes from the script in the base class, so tests fill directories as
        // usual.
        return ScriptedDialoge::chooseDirectory(parent, prompt, start);
    }
};

// Missing parent directories are made first, since the user settings lie in a Kavendro directory
// that does not exist yet at that point. An existing file is replaced. A failing QVERIFY leaves
// only this helper: the test is marked as failed, but its remaining lines still run.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Puts a KOV.dbc into dir, creating the directory if needed. Tests pass start_/Daten for the place
// where the start looks by default, or another directory to make the start ask.
void makeDatabase(const QString& dir)
{
    QDir().mkpath(dir);
    store::Database::createSqlite(dir + QStringLiteral("/KOV.dbc"));
}

void addDepartmentAndGroup(const QString& abteilung, const QString& gruppe)
{
    // The path is relative to the current directory, which init() sets to start_.
    // makeDatabase(start_ + "/Daten") has to run before this, and Program::start() after it, so
    // that the start finds the rows.
    auto db = store::Database::open(QDir::current().filePath(QStringLiteral("Daten/KOV.dbc")));
    store::AbtRow a;
    a.Abteilung = abteilung;
    store::Abt(*db).add(a);
    store::GrpRow g;
    g.Gruppe = gruppe;
    store::Grp(*db).add(g);
}

} // namespace

// Each test prepares files below a temporary directory, runs Program::start() and mostly Ende(),
// and then checks state(), the scripted dialogs and windows, and the ini files. The program state,
// the current directory and XDG_CONFIG_HOME belong to the whole process, so init() and cleanup()
// must set and release them around every test and data row.
class TestStart : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp_;
    // start_ holds KOV.ini and normally Daten/KOV.dbc; config_ stands for the user's configuration
    // directory. Both lie inside tmp_ and vanish with it.
    QString start_, config_;

    // The program itself supplies this path, so it is used after the start. Tests that prepare the
    // file beforehand spell out config_ + "/Kavendro/KOV2020User.INI" instead.
    QString userIni() const { return state().inidatei_user; }
    // The fixed draw makes the online news predictable: with the default Anzeige of 20 they open
    // below 1/20 = 0.05, so 0.5 keeps them closed. A width of 1280 avoids the maximising that
    // placement_data() shows for 800 pixels.
    StartOptions options(double r = 0.5, int screenWidth = 1280)
    {
        StartOptions o;
        o.random = [r] { return r; };
        o.screenWidth = screenWidth;
        o.showSplash = false;
        return o;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the files of another.
    void init()
    {
        tmp_ = std::make_unique<QTemporaryDir>();
        start_ = tmp_->filePath(QStringLiteral("start"));
        config_ = tmp_->filePath(QStringLiteral("config"));
        QDir().mkpath(start_);
        QDir().mkpath(config_);
        // Tests read KOV.ini by its bare name and addDepartmentAndGroup() resolves Daten from
        // here, so the current directory has to be the start directory.
        QDir::setCurrent(start_);
        // The user settings directory's default lies in the user's configuration directory.
        qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
        // The state outlives a single test; without this the next start could meet the directory
        // and the database of the previous one.
        state().startDir.clear();
        state().db.reset();
    }
    // Runs after failed tests as well. The order matters: the database is let go and the current
    // directory moved away before tmp_ deletes the tree, because some systems refuse to remove
    // open files or a directory in use.
    void cleanup()
    {
        state().db.reset();
        QDir::setCurrent(QDir::tempPath());
        tmp_.reset();
    }

    // With neither KOV.ini nor user settings present, the start has to work from its defaults and
    // write them out. The first half checks the state after start(), the second what Ende()
    // stores.
    void startWithoutSettingsFiles()
    {
        makeDatabase(start_ + QStringLiteral("/Daten"));
        // Program receives only the options, not these two. Declaring them first lets them serve
        // the whole start and outlive p, since locals are destroyed in reverse order.
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());

        QCOMPARE(state().m_database, start_ + QStringLiteral("/Daten/KOV.dbc"));
        QCOMPARE(state().m_akttree, 1);
        QCOMPARE(state().m_tagevorschau, 3);
        QVERIFY(state().db);
        // value(0) yields an empty string for an empty list, so a missing entry fails the
        // comparison instead of crashing the test.
        QCOMPARE(state().v_abteilung.value(0), QStringLiteral("alle"));
        QCOMPARE(state().v_grund.value(0), QStringLiteral("alle"));
        QCOMPARE(dlg.directoryPrompts, 0);
        QVERIFY(dlg.messages.isEmpty());
        QVERIFY(!win.opened.contains(QStringLiteral("Tipps")));
        QVERIFY(!win.opened.contains(QStringLiteral("Vorschau")));
        QVERIFY(userIni().startsWith(config_));
        // Start() has already written these defaults; Ende() has not run yet. ShowTips=0 also
        // agrees with Tipps not having been opened above.
        QCOMPARE(iniRead(userIni(), QStringLiteral("TIPS"), QStringLiteral("ShowTips")), QStringLiteral("0"));
        QCOMPARE(iniRead(QStringLiteral("KOV.ini"), QStringLiteral("OnlineNews"), QStringLiteral("Anzeige")),
                 QStringLiteral("20"));
        // The raw text is searched because the presence of the line is what counts here, whatever
        // its value.
        QFile app(start_ + QStringLiteral("/KOV.ini"));
        QVERIFY(app.open(QIODevice::ReadOnly));
        QVERIFY(app.readAll().contains("Passwort="));
        QCOMPARE(p.mainWindow()->windowTitle(), QStringLiteral("Kavendro"));

        // Ende() writes the user settings. The values below are the defaults taken over at the
        // start, since nothing was changed in between.
        p.Ende();
        QCOMPARE(iniRead(userIni(), QStringLiteral("TREE"), QStringLiteral("AktTree")), QStringLiteral("1"));
        QCOMPARE(iniRead(userIni(), QStringLiteral("VORSCHAU"), QStringLiteral("Tage")), QStringLiteral("3"));
        QCOMPARE(iniRead(userIni(), QStringLiteral("BENUTZER"), QStringLiteral("LfdNr")), QStringLiteral("0"));
        QCOMPARE(iniRead(userIni(), QStringLiteral("_Screen"), QStringLiteral("WindowState")), QStringLiteral("0"));
    }

    void onlineNews_data()
    {
        // The rows describe one rule: the news open when the draw r is below 1/|Anzeige|, and
        // never for 0. For 20 the limit is 0.05, so 0.049 opens them and 0.05 does not; for 1 even
        // 0.999 is below the limit.
        QTest::addColumn<QString>("anzeige");
        QTest::addColumn<double>("r");
        QTest::addColumn<bool>("opened");
        QTest::newRow("0 never") << "0" << 0.0 << false;
        QTest::newRow("1 always") << "1" << 0.999 << true;
        QTest::newRow("-1 like 1") << "-1" << 0.999 << true;
        QTest::newRow("20, r below 1/20") << "20" << 0.049 << true;
        QTest::newRow("20, r at 1/20") << "20" << 0.05 << false;
        QTest::newRow("-20, r below 1/20") << "-20" << 0.049 << true;
        QTest::newRow("-20, r at 1/20") << "-20" << 0.05 << false;
        // Text that is not a number is tested with r = 0.0, which would open the news for any
        // value other than 0.
        QTest::newRow("text counts as 0") << "oft" << 0.0 << false;
        // An empty anzeige means that no KOV.ini is written at all; the default 20 then applies,
        // and 0.01 is below 0.05.
        QTest::newRow("missing gives 20") << "" << 0.01 << true;
    }
    void onlineNews()
    {
        QFETCH(QString, anzeige);
        QFETCH(double, r);
        QFETCH(bool, opened);
        makeDatabase(start_ + QStringLiteral("/Daten"));
        if (!anzeige.isEmpty())
            writeFile(start_ + QStringLiteral("/KOV.ini"), "[OnlineNews]\nAnzeige=" + anzeige.toUtf8() + "\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options(r));
        QVERIFY(p.start());
        QCOMPARE(win.opened.contains(QStringLiteral("OnlineNews")), opened);
        // The start leaves a stored value as it is, even "-20" or "oft", and fills in 20 only
        // where the entry was missing.
        QCOMPARE(iniRead(QStringLiteral("KOV.ini"), QStringLiteral("OnlineNews"), QStringLiteral("Anzeige")),
                 anzeige.isEmpty() ? QStringLiteral("20") : anzeige);
    }

    void dataDirectory_data()
    {
        // The columns give the situation and the expected outcome. An empty datenPfad leaves
        // KOV.ini out, an empty withDbc creates no database there, and an empty answer scripts no
        // reply because no prompt is expected.
        QTest::addColumn<QString>("datenPfad");   // [DATEN] Daten_Pfad
        QTest::addColumn<QString>("withDbc");     // directory below the start holding KOV.dbc
        QTest::addColumn<QString>("answer");      // the prompt's answer below the start ("-": cancel)
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("started");
        QTest::newRow("default found") << "" << "Daten" << "" << 0 << true;
        // The stored path is taken relative to the start directory, and the backslash at its end
        // counts as a separator on every platform the test runs on.
        QTest::newRow("relative with backslash") << "Andere\\" << "Andere" << "" << 0 << true;
        QTest::newRow("missing, chosen") << "" << "Woanders" << "Woanders" << 1 << true;
        QTest::newRow("missing, cancelled") << "" << "" << "-" << 1 << false;
        // Leer exists but holds no KOV.dbc. One prompt and no start mean that a wrong choice ends
        // the program instead of asking again.
        QTest::newRow("missing, wrong choice") << "" << "" << "Leer" << 1 << false;
        // A question mark in the stored path forces the prompt even though Da?ten/KOV.dbc exists.
        // The chosen Woanders then replaces the stored path.
        QTest::newRow("question mark asks although found") << "Da?ten\\" << "Da?ten" << "Woanders" << 1 << true;
    }
    void dataDirectory()
    {
        QFETCH(QString, datenPfad);
        QFETCH(QString, withDbc);
        QFETCH(QString, answer);
        QFETCH(int, prompts);
        QFETCH(bool, started);
        if (!datenPfad.isEmpty())
            writeFile(start_ + QStringLiteral("/KOV.ini"), "[DATEN]\nDaten_Pfad=" + datenPfad.toUtf8() + "\n");
        if (!withDbc.isEmpty())
            makeDatabase(start_ + QLatin1Char('/') + withDbc);
        // In the question mark row the database to be chosen is a second one. In the "missing,
        // chosen" row withDbc is already Woanders, so it is not created twice.
        if (answer == QLatin1String("Woanders") && withDbc != answer)
            makeDatabase(start_ + QStringLiteral("/Woanders"));
        // Present in every row, so that the wrong choice is a real directory without a database
        // and not a missing path.
        QDir().mkpath(start_ + QStringLiteral("/Leer"));
        // Top=40 is a marker: a start that is broken off must not overwrite it with the placement
        // of a window that was never shown.
        writeFile(config_ + QStringLiteral("/Kavendro/KOV2020User.INI"), "[_Screen]\nTop=40\n");

        ScriptedDialoge dlg;
        // A null string plays the cancelled picker; the other answers are absolute paths, as a
        // real picker returns them.
        if (answer == QLatin1String("-"))
            dlg.directories << QString();
        else if (!answer.isEmpty())
            dlg.directories << start_ + QLatin1Char('/') + answer;
        StartFenster win;
        Program p(options());
        QCOMPARE(p.start(), started);
        QCOMPARE(dlg.directoryPrompts, prompts);
        if (prompts)
            QCOMPARE(dlg.prompts.value(0), QStringLiteral("Bitte geben Sie das Datenverzeichnis von KOV.dbc an."));
        // Ending during the start passes through Ende without a message.
        QCOMPARE(p.ended(), !started);
        QVERIFY(dlg.messages.isEmpty());
        // A start that was broken off still leaves a user settings file, because it went through
        // Ende(), but no open database.
        if (!started) {
            QVERIFY(QFile::exists(userIni()));
            QVERIFY(!state().db);
            // The stored placement stays as it was.
            QCOMPARE(iniRead(userIni(), QStringLiteral("_Screen"), QStringLiteral("Top")), QStringLiteral("40"));
        }
        // A successful choice is stored as an absolute path with a slash at its end. Otherwise
        // Daten_Pfad stays exactly as it was: "Andere\" keeps its backslash, and a cancelled or
        // wrong choice stores nothing.
        const QString written = iniRead(QStringLiteral("KOV.ini"), QStringLiteral("DATEN"), QStringLiteral("Daten_Pfad"));
        if (started && prompts) {
            QCOMPARE(written, start_ + QStringLiteral("/Woanders/"));
            QCOMPARE(state().m_database, start_ + QStringLiteral("/Woanders/KOV.dbc"));
        } else {
            QCOMPARE(written, datenPfad);
        }
    }

    void splashStepsAsideForThePicker()
    {
        // Daten is missing on purpose, so that the start has to open the picker.
        makeDatabase(start_ + QStringLiteral("/Woanders"));
        PickerDialoge dlg;
        dlg.directories << start_ + QStringLiteral("/Woanders");
        StartFenster win;
        StartOptions o = options();
        o.showSplash = true;
        o.splashMs = 0;
        Program p(o);
        QVERIFY(p.start());
        // One entry with the value false: the picker was opened once, and no visible splash stood
        // over it at that moment.
        QCOMPARE(dlg.splashVisible, QList<bool>{false});
        // Not the hidden main window: the picker stands on the desktop.
        QCOMPARE(dlg.parents, QList<QWidget*>{nullptr});
    }

    void placement_data()
    {
        // Each row goes through a whole cycle: the section is read at the start, applied to the
        // window, and written back by Ende(). The expected text therefore shows both the
        // corrections made on reading and what is preserved for the next run.
        QTest::addColumn<QByteArray>("screen");   // the stored [_Screen] section
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("expected");   // Top,Left,Height,Width,WindowState after Ende
        QTest::newRow("normal, kept as read")
            << QByteArray("Top=40\nLeft=30\nHeight=500\nWidth=700\nWindowState=0\n") << 1280 << false
            << "40,30,500,700,0";
        // The normal placement 40,30,500,700 is written back, not the size of the maximised
        // window, so that restoring the window later still has a sensible size.
        QTest::newRow("maximised keeps the stored placement")
            << QByteArray("Top=40\nLeft=30\nHeight=500\nWidth=700\nWindowState=2\n") << 1280 << true
            << "40,30,500,700,2";
        // The stored WindowState is 0, but the narrow screen maximises the window, and Ende() then
        // stores 2.
        QTest::newRow("800 pixels wide maximises")
            << QByteArray("Top=40\nLeft=30\nHeight=500\nWidth=700\nWindowState=0\n") << 800 << true
            << "40,30,500,700,2";
        // A height or width of 0 is unusable and becomes 720 or 1024, while 0 is a valid position
        // and stays.
        QTest::newRow("0 size keeps the default, 0 position is the corner")
            << QByteArray("Top=0\nLeft=0\nHeight=0\nWidth=0\nWindowState=0\n") << 1280 << false
            << "0,0,720,1024,0";
        // Left=2000 alone is off the screen, yet both coordinates go to 0, so Top=40 is given up
        // too. The size 500 by 700 is kept.
        QTest::newRow("off the screen comes back to the corner")
            << QByteArray("Top=40\nLeft=2000\nHeight=500\nWidth=700\nWindowState=0\n") << 1280 << false
            << "0,0,500,700,0";
        QTest::newRow("garbage comes back to the corner")
            << QByteArray("Top=-99999\nLeft=x\nHeight=500\nWidth=700\nWindowState=0\n") << 1280 << false
            << "0,0,500,700,0";
    }
    void placement()
    {
        QFETCH(QByteArray, screen);
        QFETCH(int, screenWidth);
        QFETCH(bool, maximised);
        QFETCH(QString, expected);
        makeDatabase(start_ + QStringLiteral("/Daten"));
        writeFile(config_ + QStringLiteral("/Kavendro/KOV2020User.INI"), "[_Screen]\n" + screen);
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options(0.5, screenWidth));
        QVERIFY(p.start());
        QVERIFY(userIni().endsWith(QStringLiteral("/Kavendro/KOV2020User.INI")));
        // windowState() is a set of flags, so the maximised bit is tested by itself rather than
        // comparing the whole value.
        QCOMPARE(bool(p.mainWindow()->windowState() & Qt::WindowMaximized), maximised);
        p.Ende();
        QStringList got;
        // The order of the keys has to match the order of the numbers in the expected column.
        for (const char* key : {"Top", "Left", "Height", "Width", "WindowState"})
            got << iniRead(userIni(), QStringLiteral("_Screen"), QString::fromLatin1(key));
        QCOMPARE(got.join(QLatin1Char(',')), expected);
    }

    void endeWritesTheUserState()
    {
        makeDatabase(start_ + QStringLiteral("/Daten"));
        // The filter names must exist in the tables, or the start would drop the department as
        // vanishedFilterDepartment() shows.
        addDepartmentAndGroup(QStringLiteral("Vertrieb"), QStringLiteral("Nord"));
        writeFile(config_ + QStringLiteral("/Kavendro/KOV2020User.INI"),
                  "[BENUTZER]\nName=Meier\nLfdNr=7\n[FILTER]\nABTEILUNG=Vertrieb\nGRUPPE=Nord\nDEAKTIV=1\n"
                  "[TREE]\nAktTree=0\n[VORSCHAU]\nTage=0\nShow=1\n[TIPS]\nShowTips=1\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        QCOMPARE(state().m_username, QStringLiteral("Meier"));
        QCOMPARE(state().m_abteilung, QStringLiteral("Vertrieb"));
        // ShowTips=1 and Show=1 open the two windows that stay closed in
        // startWithoutSettingsFiles().
        QVERIFY(win.opened.contains(QStringLiteral("Tipps")));
        QVERIFY(win.opened.contains(QStringLiteral("Vorschau")));

        // Only four values change between start and end, so the test sees both changed and
        // untouched settings being written.
        state().m_username = QStringLiteral("Schulz");
        state().m_gruppe = QString();
        state().m_akttree = 3;
        state().m_tagevorschau = 14;
        p.Ende();
        // Schulz, the empty group, 3 and 14 come from the changes above; 7, Vertrieb and the two
        // 1s are carried over from the file read at the start.
        const QString expected = QStringLiteral("Schulz|7|Vertrieb||1|3|14|1");
        QStringList got;
        // Naming std::pair for the first element fixes the type of the list, which lets the plain
        // braces after it convert to the same type.
        for (auto [section, key] : {std::pair{"BENUTZER", "Name"}, {"BENUTZER", "LfdNr"}, {"FILTER", "Abteilung"},
                                    {"FILTER", "Gruppe"}, {"FILTER", "Deaktiv"}, {"TREE", "AktTree"},
                                    {"VORSCHAU", "Tage"}, {"VORSCHAU", "Show"}})
            got << iniRead(userIni(), QString::fromLatin1(section), QString::fromLatin1(key));
        QCOMPARE(got.join(QLatin1Char('|')), expected);
        // The capital keys read at start are the same lines that Ende writes.
        QFile f(userIni());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file was prepared with ABTEILUNG. Had Ende() added a separate Abteilung line, the
        // lower-case count would be 2.
        QCOMPARE(f.readAll().toLower().count("abteilung="), 1);
    }

    // User settings that cannot be written (their directory is gone, say a network drive) are
    // reported once when a user is there; the program ends all the same and closes the database.
    void endeReportsUnwrittenSettings_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("userPresent");
        QTest::addColumn<int>("messages");
        QTest::newRow("written") << false << true << 0;
        QTest::newRow("directory gone") << true << true << 1;
        QTest::newRow("directory gone, nobody there") << true << false << 0;
    }
    void endeReportsUnwrittenSettings()
    {
        QFETCH(bool, gone);
        QFETCH(bool, userPresent);
        QFETCH(int, messages);
        makeDatabase(start_ + QStringLiteral("/Daten"));
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        QVERIFY(dlg.messages.isEmpty());
        // The path is known after the start, and the directory is removed only then, so reading
        // the settings succeeds and just the writing in Ende() fails.
        const QString dir = QFileInfo(userIni()).path();
        if (gone)
            QVERIFY(QDir(dir).removeRecursively());
        // A changed name shows below whether this run's settings reached the file.
        state().m_username = QStringLiteral("Schulz");
        // Without a user the message is left out, since nobody could close it; ending and closing
        // the database do not depend on it.
        p.Ende(userPresent);
        QVERIFY(p.ended());
        QVERIFY(!state().db);
        QCOMPARE(dlg.messages.size(), messages);
        if (messages) {
            QCOMPARE(dlg.messages[0].title, QStringLiteral("Hinweis"));
            QVERIFY(dlg.messages[0].text.startsWith(QStringLiteral("Ihre Einstellungen")));
            QVERIFY2(dlg.messages[0].text.contains(QDir::toNativeSeparators(userIni())), qPrintable(dlg.messages[0].text));
            QVERIFY(dlg.messages[0].text.contains(QStringLiteral("das Verzeichnis existiert nicht")));
        }
        // An empty result with the directory gone also shows that Ende() did not create it again.
        QCOMPARE(iniRead(userIni(), QStringLiteral("BENUTZER"), QStringLiteral("Name")),
                 gone ? QString() : QStringLiteral("Schulz"));
    }

    // A filter department gone since the last run (deleted or renamed on another workstation)
    // would leave the planner empty: the start lets go of it and says so once the planner shows.
    void vanishedFilterDepartment()
    {
        makeDatabase(start_ + QStringLiteral("/Daten"));
        // Only Lager exists while the filter names Versand. The group is stored as "team" but
        // exists as "Team", so the look-up must ignore case.
        addDepartmentAndGroup(QStringLiteral("Lager"), QStringLiteral("Team"));
        writeFile(config_ + QStringLiteral("/Kavendro/KOV2020User.INI"),
                  "[FILTER]\nABTEILUNG=Versand\nGRUPPE=team\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        // Comparing the whole list makes sure that this is the only message, with none for the
        // group.
        QCOMPARE(dlg.texts(), QStringList{QStringLiteral("Die Abteilung \"Versand\" des Mitarbeiterfilters gibt es nicht "
                                                         "mehr; es werden wieder die Mitarbeiter aller Abteilungen gezeigt.")});
        QCOMPARE(state().m_abteilung, QString());
        QCOMPARE(state().m_gruppe, QStringLiteral("team"));   // the group is there
        // Ende() stores the emptied department, so the next start finds no missing name to report,
        // while the group keeps its stored spelling.
        p.Ende();
        QCOMPARE(iniRead(userIni(), QStringLiteral("FILTER"), QStringLiteral("Abteilung")), QString());
        QCOMPARE(iniRead(userIni(), QStringLiteral("FILTER"), QStringLiteral("Gruppe")), QStringLiteral("team"));
    }

    // A stored user name longer than an absence day's user field is cut when read.
    void overlongUserNameIsCut()
    {
        makeDatabase(start_ + QStringLiteral("/Daten"));
        writeFile(config_ + QStringLiteral("/Kavendro/KOV2020User.INI"), "[BENUTZER]\nName=" + QByteArray(40, 'x') + "\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        // Of the 40 characters in the file, 30 remain.
        QCOMPARE(state().m_username, QString(30, u'x'));
    }

    void endRequestWhileAModalWindowIsOpen()
    {
        // Shut-down or session end can ask the program to quit while a window of the planner runs
        // its own event loop: the window closes first, then the planner and the database.
        makeDatabase(start_ + QStringLiteral("/Daten"));
        ScriptedDialoge dlg;
        PlanerFenster win;
        Program p(options());
        QVERIFY(p.start());
        // Start() has to have created the planner already, because the dialog below needs it as
        // its parent.
        QVERIFY(win.planer);
        bool windowReturned = false;
        bool dbOpenAfterWindow = false;
        // This runs once p.exec() has started its loop, so the dialog's loop is nested inside the
        // program's, as with a real planner window.
        QTimer::singleShot(0, [&] {
            QDialog window(win.planer);
            // Has to be queued before window.exec(), which blocks; the quit request then arrives
            // in the dialog's own loop.
            QTimer::singleShot(0, [] { QCoreApplication::quit(); });
            window.exec();
            windowReturned = true;
            // Taken right after the dialog returns, to show that the database is closed only after
            // the code that opened the window has finished.
            dbOpenAfterWindow = bool(state().db);   // what the planner does next still works
        });
        // If the quit request got lost, exit code 1 would fail the comparison below instead of
        // leaving the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });   // safety net only
        QCOMPARE(p.exec(), 0);
        QVERIFY(windowReturned);
        QVERIFY(dbOpenAfterWindow);
        QVERIFY(p.ended());
        QVERIFY(!state().db);
        // The QPointer is null, so the planner was destroyed as part of ending and not merely
        // hidden.
        QVERIFY(!win.planer);
        QCOMPARE(iniRead(userIni(), QStringLiteral("TREE"), QStringLiteral("AktTree")), QStringLiteral("1"));
    }

    // A shutdown signal while a start prompt is open closes it and ends the start through Ende.
    void signalDuringAStartPrompt_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("user prompt") << false;
        QTest::newRow("data-directory picker") << true;
    }
    void signalDuringAStartPrompt()
    {
        QFETCH(bool, picker);
        // A prompt that runs its own event loop, as the real ones do, while the signal comes.
        static const auto prompt = [] {
            // The signal is raised from a timer so that it arrives while d.exec() is running. If
            // it closes the dialog, exec() does not return Accepted and the prompt counts as
            // cancelled.
            QDialog d;
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            QTimer::singleShot(5000, &d, &QDialog::accept);     // safety net only
            return d.exec() == QDialog::Accepted;
        };
        // Were the signal lost, the prompts would end accepted: a directory with a database, a user.
        struct PromptDialoge : ScriptedDialoge {
            QString woanders;
            QString chooseDirectory(QWidget*, const QString&, const QString&) override
            {
                // The static storage of prompt lets the member functions of these local structs
                // use it; they could not reach an ordinary local variable of the test.
                return prompt() ? woanders : QString();
            }
        };
        struct PromptFenster : StartFenster {
            // Set only in the user prompt row; in the picker row UserBea() would agree at once,
            // leaving the picker as the only prompt that can end the start.
            bool imPrompt = false;
            bool UserBea(QWidget*) override { return imPrompt ? prompt() : true; }
        };
        // For the picker row the database is kept away from Daten, which makes the start ask for
        // the directory.
        makeDatabase(start_ + (picker ? QStringLiteral("/Woanders") : QStringLiteral("/Daten")));
        PromptDialoge dlg;
        dlg.woanders = start_ + QStringLiteral("/Woanders");
        PromptFenster win;
        win.imPrompt = !picker;
        Program p(options());
        QVERIFY(!p.start());
        QVERIFY(p.ended());
        // The stored tree value proves that Ende() wrote the user settings although the start
        // never finished.
        QCOMPARE(iniRead(userIni(), QStringLiteral("TREE"), QStringLiteral("AktTree")), QStringLiteral("1"));
    }

    void cancelledUserPromptEndsThroughEnde()
    {
        makeDatabase(start_ + QStringLiteral("/Daten"));
        ScriptedDialoge dlg;
        StartFenster win;
        win.userBeaResult = false;
        // init() does not reset the user name, so a name left by an earlier test is cleared here.
        state().m_username.clear();
        Program p(options());
        QVERIFY(!p.start());
        QVERIFY(p.ended());
        QVERIFY(!win.opened.contains(QStringLiteral("OnlineNews")));
        QVERIFY(QFile::exists(userIni()));
        QCOMPARE(iniRead(userIni(), QStringLiteral("TREE"), QStringLiteral("AktTree")), QStringLiteral("1"));
    }

    void brokenDatabaseIsReportedAndTheStartGoesOn()
    {
        // The file exists, so the start finds its data directory and does not ask; opening it
        // fails because the content is not a database.
        writeFile(start_ + QStringLiteral("/Daten/KOV.dbc"), "keine Datenbank\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        QVERIFY(!state().db);
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages[0].title, QStringLiteral("Error Handler von dem aktiven Programm"));
        QVERIFY(dlg.messages[0].text.startsWith(QStringLiteral("Fehler:")));
        // Without tables the list holds nothing but the fixed first entry.
        QCOMPARE(state().v_abteilung, QStringList{QStringLiteral("alle")});
    }

    // After a database that could not be opened, every window that works on the tables answers
    // with a note instead of touching it; the planner's own actions as well.
    void everyWindowAfterAFailedOpen_data()
    {
        // The names serve as row names and as keys of oeffne in the test below, so both lists have
        // to be kept in step.
        QTest::addColumn<QString>("fenster");
        for (const char* n : {"AtBea", "AtDelZR", "Druck", "KalMonat", "KalJahr", "KalSum", "MitBea", "AbtBea",
                              "GrundBea", "GrpBea", "FeierBea", "AnsprBea", "Mit2Grp", "Grp2Mit", "MitFilt",
                              "MitSuch", "Vorschau", "ExcelKalender", "Planer Neu"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void everyWindowAfterAFailedOpen()
    {
        QFETCH(QString, fenster);
        writeFile(start_ + QStringLiteral("/Daten/KOV.dbc"), "keine Datenbank\n");
        ScriptedDialoge dlg;
        StartFenster win;
        Program p(options());
        QVERIFY(p.start());
        QVERIFY(!state().db);
        // The real windows take over only after the start, which ran with the scripted ones, so
        // the calls below reach the code that checks for an open database.
        AppFenster app;
        installFenster(&app);
        QWidget* m = p.mainWindow();
        const QDate d(2024, 3, 11);
        // Maps each row to one call. MitFilt and MitSuch also have to report that nothing was
        // chosen, with false and -1, and "Planer Neu" goes through an action of the planner
        // itself.
        const QMap<QString, std::function<void()>> oeffne{
            {"AtBea", [&] { app.AtBea(m, 1, d, true); }},
            {"AtDelZR", [&] { app.AtDelZR(m, 1, d); }},
            {"Druck", [&] { app.Druck(m); }},
            {"KalMonat", [&] { app.KalMonat(m, 1, d); }},
            {"KalJahr", [&] { app.KalJahr(m, 1, d); }},
            {"KalSum", [&] { app.KalSum(m, 1, d); }},
            {"MitBea", [&] { app.MitBea(m, 0, 4); }},
            {"AbtBea", [&] { app.AbtBea(m, 0, 4); }},
            {"GrundBea", [&] { app.GrundBea(m, 0, 4); }},
            {"GrpBea", [&] { app.GrpBea(m, 0, 4); }},
            {"FeierBea", [&] { app.FeierBea(m, d, 4); }},
            {"AnsprBea", [&] { app.AnsprBea(m, 1, 4); }},
            {"Mit2Grp", [&] { app.Mit2Grp(m, 1); }},
            {"Grp2Mit", [&] { app.Grp2Mit(m, QString()); }},
            {"MitFilt", [&] { QVERIFY(!app.MitFilt(m)); }},
            {"MitSuch", [&] { QCOMPARE(app.MitSuch(m), -1); }},
            {"Vorschau", [&] { app.Vorschau(m); }},
            {"ExcelKalender", [&] { app.ExcelKalender(m); }},
            {"Planer Neu", [&] { Planer planer(m); planer.FktAtNeu(); }},
        };
        // The failed open has already left a message, so only those added from here on are
        // compared.
        const qsizetype vorher = dlg.messages.size();
        // A name without an entry gives an empty std::function, and calling that throws, so a
        // forgotten key cannot pass unnoticed.
        oeffne.value(fenster)();
        QCOMPARE(dlg.texts().mid(vorher), QStringList{QStringLiteral("Die Datenbank ist nicht geöffnet.")});
        QCOMPARE(dlg.messages.last().title, QStringLiteral("Hinweis"));
        // app is destroyed before p, so the installed windows are switched back to win, which
        // outlives both.
        installFenster(&win);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestStart)
#include "test_start.moc"
