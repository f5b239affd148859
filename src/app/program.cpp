#include "app/program.h"
#include "app/platform.h"
#include "app/errorhandler.h"
#include "app/mainmenu.h"
#include "app/mainwindow.h"
#include "app/splash.h"
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "domain/startdir.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/planer/planerhooks.h"
#include "store/abt.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/maintenance.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace kavendro {

namespace {

const QString Daten = QStringLiteral("DATEN");
const QString AppIni = QStringLiteral("KOV.ini");
const QString UserIni = QStringLiteral("KOV2020User.INI");

QString readApp(const QString& section, const QString& key) { return iniRead(state().inidatei_app, section, key); }
QString readUser(const QString& section, const QString& key) { return iniRead(state().inidatei_user, section, key); }
// Empty when written, else why not.
QString writeUser(const QString& section, const QString& key, const QString& value)
{
    return iniWriteError(state().inidatei_user, section, key, value);
}

// A directory from the settings as an absolute path ending with '/'.
QString directory(const QString& value)
{
    QString p = settingsPath(value, state().startDir);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// The first start of an installed program: its new start directory gets a database with the
// starting rows in the default data directory, so that the program opens at once.
void makeFirstDatabase(const QString& dir)
{
    const QString file = dir + QStringLiteral("KOV.dbc");
    if (QFile::exists(file) || !QDir().mkpath(dir))
        return;
    guarded([&] {
        try {
            auto db = store::Database::createSqlite(file);
            store::initialise(*db);
        } catch (...) {
            QFile::remove(file);
            throw;
        }
    });
}

} // namespace

Program::Program(StartOptions options) : opt_(std::move(options))
{
    if (!opt_.random)
        opt_.random = [] { return QRandomGenerator::global()->generateDouble(); };
}

Program::~Program()
{
    quitOnTerminationRequests({});
    closePlaner();
}

void Program::readSettings()
{
    ProgramState& s = state();
    // 2. The application object's settings files in the start directory: the current one, or
    // the installed program's own (startdir.h).
    const StartPlace place = findStartPlace(QDir::currentPath(), QCoreApplication::applicationDirPath(), userDataDir());
    s.startDir = place.startDir;
    s.sharedDir = place.sharedDir;
    QDir::setCurrent(s.startDir);
    s.inidatei_app = AppIni;
    // 3.
    s.m_firma = readApp(Daten, QStringLiteral("Firma"));
    s.m_daten_pfad = readApp(Daten, QStringLiteral("Daten_Pfad"));
    s.m_beri_pfad = readApp(Daten, QStringLiteral("Beri_Pfad"));
    s.m_logo = readApp(Daten, QStringLiteral("Logo"));
    s.m_user_pfad = readApp(Daten, QStringLiteral("User_Pfad"));
    s.m_passwort = readApp(Daten, QStringLiteral("Passwort"));
    // 4.
    s.m_winsystemdir = userSettingsDir(s.m_user_pfad);
    s.m_wintempdir = wintempdir();
    s.inidatei_user = s.m_winsystemdir + UserIni;
    // 5.
    if (s.m_daten_pfad.trimmed().isEmpty())
        s.m_daten_pfad = QStringLiteral("Daten\\");
    if (s.m_beri_pfad.trimmed().isEmpty())
        s.m_beri_pfad = QStringLiteral("Berichte\\");
    if (place.made)
        makeFirstDatabase(directory(s.m_daten_pfad));
    // 6. The key exists in every application settings file, empty without a password.
    iniWrite(s.inidatei_app, Daten, QStringLiteral("Passwort"), s.m_passwort);
    // 7.
    // Our own setting: a longer name (from an older version) is cut to what a day can carry.
    s.m_username = readUser(QStringLiteral("BENUTZER"), QStringLiteral("Name")).left(store::width::UserName);
    s.m_userlfdnr = iniNumber(readUser(QStringLiteral("BENUTZER"), QStringLiteral("LfdNr")));
    s.m_abteilung = readUser(QStringLiteral("FILTER"), QStringLiteral("ABTEILUNG"));
    s.m_gruppe = readUser(QStringLiteral("FILTER"), QStringLiteral("GRUPPE"));
    s.m_deaktiv = readUser(QStringLiteral("FILTER"), QStringLiteral("DEAKTIV"));
    s.m_akttree = iniNumber(readUser(QStringLiteral("TREE"), QStringLiteral("AktTree")));
    if (s.m_akttree == 0)
        s.m_akttree = 1;
    s.m_tagevorschau = iniNumber(readUser(QStringLiteral("VORSCHAU"), QStringLiteral("Tage")));
    if (s.m_tagevorschau == 0)
        s.m_tagevorschau = 3;
    s.m_showvorschau = readUser(QStringLiteral("VORSCHAU"), QStringLiteral("Show"));
    s.m_land = readUser(QStringLiteral("PLANUNG"), QStringLiteral("Land"));
    s.m_maxabwesendprozent = readApp(QStringLiteral("PLANUNG"), QStringLiteral("MaxAbwesendProzent"));
}

bool Program::findDatabase()
{
    ProgramState& s = state();
    const QString raw = s.m_daten_pfad;
    QString dir = directory(raw);
    s.m_database = dir + QStringLiteral("KOV.dbc");
    if (QFile::exists(s.m_database) && !raw.contains(QLatin1Char('?'))) {
        s.m_daten_pfad = dir;
        return true;
    }

    QString start = dir;
    start.remove(QLatin1Char('?'));
    // The splash stays above every window and would cover the picker: it steps aside meanwhile.
    // The main window is not shown yet, so the picker stands on the desktop, centred.
    const bool splashShown = splash_ && splash_->isVisible();
    if (splashShown)
        splash_->hide();
    const QString chosen = dialoge().chooseDirectory(nullptr, QStringLiteral("Bitte geben Sie das Datenverzeichnis von KOV.dbc an."),
                                                     start);
    if (splashShown)
        splash_->show();
    if (splash_)
        splash_->noteTime();
    // A cancelled prompt ends the program like a directory without a catalogue file.
    if (chosen.isEmpty())
        return false;
    dir = directory(chosen);
    if (!QFile::exists(dir + QStringLiteral("KOV.dbc")))
        return false;
    s.m_daten_pfad = dir;
    s.m_database = dir + QStringLiteral("KOV.dbc");
    iniWrite(s.inidatei_app, Daten, QStringLiteral("Daten_Pfad"), dir);
    return true;
}

void Program::openDatabase()
{
    guarded([] { state().db = store::Database::open(state().m_database); });
    if (!state().db)
        return;
    state().db->setBusyIndicator([](bool on) {
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    if (const QString note = state().db->openNote(); !note.isEmpty())
        dialoge().hinweis(nullptr, note);
}

void Program::buildLookupLists()
{
    ProgramState& s = state();
    const QString all = QStringLiteral("alle");
    s.v_abteilung = {all};
    s.v_gruppe = {all};
    s.v_grund = {all};
    if (!s.db)
        return;
    guarded([&] {
        for (const store::AbtRow& r : store::Abt(*s.db).all(store::Abt::Order::abteilung))
            s.v_abteilung << r.Abteilung;
    });
    guarded([&] {
        for (const store::GrpRow& r : store::Grp(*s.db).all(store::Grp::Order::gruppe))
            s.v_gruppe << r.Gruppe;
    });
    guarded([&] {
        for (const store::GrundRow& r : store::Grund(*s.db).all(store::Grund::Order::grund))
            s.v_grund << r.Grund;
    });
}

void Program::restorePlacement()
{
    MainWindow* w = main_.get();
    const int top = iniNumber(readUser(QStringLiteral("_Screen"), QStringLiteral("Top")));
    const int left = iniNumber(readUser(QStringLiteral("_Screen"), QStringLiteral("Left")));
    const int height = iniNumber(readUser(QStringLiteral("_Screen"), QStringLiteral("Height")));
    const int width = iniNumber(readUser(QStringLiteral("_Screen"), QStringLiteral("Width")));
    const int windowState = iniNumber(readUser(QStringLiteral("_Screen"), QStringLiteral("WindowState")));
    placed_ = true;
    w->move(left, top);
    w->resize(width > 0 ? width : w->width(), height > 0 ? height : w->height());
    // A placement off every screen (another screen layout before, or garbage) is not kept: the
    // window goes to the top left corner of the primary screen.
    const QRect wanted(QPoint(left, top), w->size());
    bool onScreen = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect seen = screen->geometry().intersected(wanted);
        onScreen = onScreen || (seen.width() >= 100 && seen.height() >= 50);
    }
    if (!onScreen && QGuiApplication::primaryScreen()) {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        w->resize(std::min(w->width(), room.width()), std::min(w->height(), room.height()));
        w->move(room.topLeft());
    }
    if (windowState == 1)
        w->setWindowState(Qt::WindowMinimized);
    else if (windowState == 2)
        w->setWindowState(Qt::WindowMaximized);
    else
        w->setWindowState(Qt::WindowNoState);
}

void Program::showSplash()
{
    // splash.bmp is the picture's usual name; splash.png serves where there is none.
    const QString bmp = shippedFile(QStringLiteral("splash.bmp"));
    splash_ = std::make_unique<Splash>(QFileInfo::exists(bmp) ? bmp : shippedFile(QStringLiteral("splash.png")));
    splash_->show();
    splash_->raise();
    splash_->activateWindow();
    QCoreApplication::processEvents();
}

// Every request to end the program runs Ende.
void Program::connectEndRequests()
{
    // The session's end lets us speak only when its manager allows it; a loop quit from
    // outside (a termination signal) may have nobody in front of the screen.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& m) { Ende(m.allowsInteraction()); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Ende(false); });
    quitOnTerminationRequests([this] { endRequest(); });
}

// Tells the other workstations every minute that this one is still there.
void Program::startHeartbeat()
{
    heartbeat_ = new QTimer(this);
    connect(heartbeat_, &QTimer::timeout, this, [] {
        if (state().db)
            guarded([] { state().db->heartbeat(); });
    });
    heartbeat_->start(60 * 1000);
}

// The main window's title, icon, size and menu.
void Program::dressMainWindow()
{
    main_->setWindowTitle(QStringLiteral("Kavendro"));
    const QString icon = shippedFile(QStringLiteral("bmps/kov.svg"));
    if (QFile::exists(icon))
        main_->setWindowIcon(QIcon(icon));
    main_->setWindowState(Qt::WindowNoState);
    main_->resize(1024, 720);
    MenuContext menu;
    menu.parent = main_.get();
    menu.planer = [this] { return planer(); };
    menu.end = [this] { Ende(); };
    menu.delData = [this] { FktDelData(); };
    menu.reorgan = [this] { FktReorgan(); };
    buildMainMenu(main_->menuBar(), menu);
}

// The main window shown with the configured logo, maximised on a small screen.
void Program::showMainWindow()
{
    const ProgramState& s = state();
    if (!s.m_logo.trimmed().isEmpty()) {
        const QString logo = settingsPath(s.m_logo.trimmed(), s.startDir);
        if (QFile::exists(logo))
            main_->setLogo(QPixmap(logo));
    }
    main_->show();
    int screenWidth = opt_.screenWidth;
    if (screenWidth <= 0 && QGuiApplication::primaryScreen())
        screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    if (screenWidth > 0 && screenWidth <= 800)
        main_->setWindowState(Qt::WindowMaximized);
}

bool Program::start()
{
    // 1. The common environment.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // 2. to 7.
    readSettings();

    // 8.
    main_ = std::make_unique<MainWindow>();
    main_->onClose = [this] { Ende(); };
    if (opt_.showSplash)
        showSplash();

    // 9.
    state().m_aktansicht = 1;
    main_->statusBar()->clearMessage();
    connectEndRequests();

    // 10.
    if (!findDatabase() || endRequested_) {
        splash_.reset();
        Ende(!endRequested_);
        return false;
    }
    // 11.
    openDatabase();
    if (endRequested())
        return false;
    startHeartbeat();
    // 12.
    buildLookupLists();
    // A filter department or group gone since the last run: dropped before the planner reads
    // with it, and said once the planner shows.
    QString filterNote;
    if (state().db)
        guarded([&] { filterNote = dropVanishedFilter(*state().db, state()); });

    // 13. and 14.
    dressMainWindow();

    // The planner's reads, tree and views are the start's largest piece of work: done while
    // the splash is shown, they are not waited for once the user prompt is answered.
    preparePlaner();

    // 15.
    if (splash_) {
        splash_->waitRest(opt_.splashMs);
        splash_.reset();
    }
    if (endRequested())
        return false;
    // 16. to 18.
    restorePlacement();
    showMainWindow();

    // 19.
    if (!fenster().UserBea(main_.get()) || endRequested_) {
        Ende(!endRequested_);
        return false;
    }
    // 20.
    openPlaner();
    if (!filterNote.isEmpty())
        dialoge().hinweis(main_.get(), filterNote);
    // 21. to 23.
    startOptionals();
    if (endRequested())
        return false;
    return !ended_;
}

void Program::endRequest()
{
    if (running_) {
        QCoreApplication::quit();
        return;
    }
    // QCoreApplication::quit() does nothing before the event loop runs: the prompt open now is
    // closed as if cancelled, and the start ends through Ende where it goes on.
    endRequested_ = true;
    for (int i = 0; i < 10; ++i) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            break;
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }
}

bool Program::endRequested()
{
    if (!endRequested_)
        return false;
    splash_.reset();
    Ende(false);
    return true;
}

void Program::startOptionals()
{
    ProgramState& s = state();
    QString showTips = readUser(QStringLiteral("TIPS"), QStringLiteral("ShowTips"));
    if (showTips.isEmpty()) {
        showTips = QStringLiteral("0");
        writeUser(QStringLiteral("TIPS"), QStringLiteral("ShowTips"), showTips);
    }
    if (showTips == QLatin1String("1"))
        fenster().Tipps(main_.get());

    if (s.m_showvorschau == QLatin1String("1"))
        fenster().Vorschau(main_.get());

    QString display = readApp(QStringLiteral("OnlineNews"), QStringLiteral("Anzeige"));
    if (display.isEmpty()) {
        display = QStringLiteral("20");
        iniWrite(s.inidatei_app, QStringLiteral("OnlineNews"), QStringLiteral("Anzeige"), display);
    }
    const int n = iniNumber(display);
    if (n != 0) {
        const double r = opt_.random();
        if (static_cast<long long>(std::trunc(double(n) * r)) == 0)
            fenster().OnlineNews(main_.get());
    }
}

int Program::exec()
{
    int rc = 0;
    if (!ended_) {
        running_ = true;
        rc = QCoreApplication::exec();
        running_ = false;
    }
    Ende();
    tearDown();
    return rc;
}

void Program::Ende(bool userPresent)
{
    if (ended_)
        return;
    ended_ = true;
    ProgramState& s = state();
    QString unsaved;   // why the first setting could not be written
    auto writeUser = [&unsaved](const QString& section, const QString& key, const QString& value) {
        const QString why = kavendro::writeUser(section, key, value);
        if (unsaved.isEmpty())
            unsaved = why;
    };
    if (!s.inidatei_user.isEmpty()) {
        writeUser(QStringLiteral("BENUTZER"), QStringLiteral("Name"), s.m_username);
        writeUser(QStringLiteral("BENUTZER"), QStringLiteral("LfdNr"), QString::number(s.m_userlfdnr));
        writeUser(QStringLiteral("FILTER"), QStringLiteral("Abteilung"), s.m_abteilung);
        writeUser(QStringLiteral("FILTER"), QStringLiteral("Gruppe"), s.m_gruppe);
        writeUser(QStringLiteral("FILTER"), QStringLiteral("Deaktiv"), s.m_deaktiv);
        writeUser(QStringLiteral("TREE"), QStringLiteral("AktTree"), QString::number(s.m_akttree));
        writeUser(QStringLiteral("VORSCHAU"), QStringLiteral("Tage"), QString::number(s.m_tagevorschau));
        writeUser(QStringLiteral("VORSCHAU"), QStringLiteral("Show"), s.m_showvorschau);
        if (!s.m_land.isEmpty())
            writeUser(QStringLiteral("PLANUNG"), QStringLiteral("Land"), s.m_land);
        // A window that was never placed (the start ended before) would only overwrite the
        // stored placement with its defaults.
        if (main_ && placed_) {
            const Qt::WindowStates ws = main_->windowState();
            if (!(ws & Qt::WindowMaximized)) {
                writeUser(QStringLiteral("_Screen"), QStringLiteral("Top"), QString::number(main_->y()));
                writeUser(QStringLiteral("_Screen"), QStringLiteral("Left"), QString::number(main_->x()));
                writeUser(QStringLiteral("_Screen"), QStringLiteral("Height"), QString::number(main_->height()));
                writeUser(QStringLiteral("_Screen"), QStringLiteral("Width"), QString::number(main_->width()));
            }
            const int code = (ws & Qt::WindowMinimized) ? 1 : (ws & Qt::WindowMaximized) ? 2 : 0;
            writeUser(QStringLiteral("_Screen"), QStringLiteral("WindowState"), QString::number(code));
        }
    }
    // Settings that were not written would be gone at the next start without a word.
    if (!unsaved.isEmpty() && userPresent)
        dialoge().message(main_ && main_->isVisible() ? main_.get() : nullptr,
                          QStringLiteral("Ihre Einstellungen (Benutzername, Filter, Ansicht, Vorschau und "
                                         "Fensterposition) konnten nicht gespeichert werden; beim nächsten "
                                         "Start gelten die zuletzt gespeicherten.\n\n")
                              + unsaved,
                          QStringLiteral("Hinweis"), MsgIcon::Warning);
    // 4. End the program: the planner, its tables and the database close with it.
    if (heartbeat_)
        heartbeat_->stop();
    if (main_) {
        main_->onClose = nullptr;
        main_->hide();
    }
    if (running_) {
        // A request to end can arrive while a modal window of the planner runs its own loop
        // (shut-down, session end): the loops unwind first, then exec() tears down.
        QCoreApplication::quit();
        return;
    }
    tearDown();
}

void Program::tearDown()
{
    closePlaner();
    state().db.reset();
}

PlanerHooks* Program::planer() const
{
    return main_ ? dynamic_cast<PlanerHooks*>(main_->planer()) : nullptr;
}

void Program::preparePlaner()
{
    if (!main_ || !state().db)
        return;
    guarded([this] {
        preparedPlaner_ = fenster().Planer(main_.get());
        if (preparedPlaner_)
            preparedPlaner_->hide();
    });
}

void Program::openPlaner()
{
    if (!main_)
        return;
    if (preparedPlaner_) {
        QWidget* planer = preparedPlaner_;
        preparedPlaner_ = nullptr;
        main_->setPlaner(planer);
        return;
    }
    guarded([this] { main_->setPlaner(fenster().Planer(main_.get())); });
}

void Program::closePlaner()
{
    delete preparedPlaner_.data();
    if (main_)
        main_->closePlaner();
}

bool Program::maintenance(void (*run)(QWidget*))
{
    closePlaner();
    state().db.reset();
    guarded([&] { run(main_.get()); });
    // The planner works on the reopened database.
    openDatabase();
    openPlaner();
    return true;
}

bool Program::FktDelData()
{
    return maintenance([](QWidget* p) { fenster().DelData(p); });
}

bool Program::FktReorgan()
{
    return maintenance([](QWidget* p) { fenster().Reorgan(p); });
}

} // namespace kavendro
