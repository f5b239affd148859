// kavendro-db: the administration tool of the shared database (create, demo data, check,
// reorganise, wipe, copy, export of the absences). Exit codes: 0 done, 1 failed (German message on
// stderr), 2 bad arguments.
#include "domain/abwexport.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/holidays.h"
#include "store/copy.h"
#include "store/database.h"
#include "store/error.h"
#include "store/maintenance.h"
#include "tools/demodata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <optional>

using namespace kavendro;

namespace {

// The defaults and lists in this text repeat values held in code: 60 employees, three years and
// start value 1 are the initial values of DemoOptions, and the table names are those cmdWipe
// accepts. Both sides have to change together.
const char* const Usage =
    "Aufruf: kavendro-db BEFEHL [ARGUMENTE]\n"
    "\n"
    "Befehle (VERZEICHNIS ist das Datenverzeichnis mit KOV.dbc):\n"
    "  init VERZEICHNIS\n"
    "      legt eine neue Datenbank mit den Startdaten an\n"
    "  demo VERZEICHNIS [--employees N] [--years J] [--seed S] [--land XX]\n"
    "      legt eine Demo-Datenbank an (Vorgabe: 60 Mitarbeiter, 3 Jahre bis einschließlich\n"
    "      des nächsten Jahres, Startwert 1; gleicher Startwert, gleiche Daten) mit den\n"
    "      Feiertagen des Bundeslandes XX (BW, BY, BE, BB, HB, HH, HE, MV, NI, NW, RP, SL,\n"
    "      SN, ST, SH, TH; Vorgabe: DE, nur die bundesweiten)\n"
    "  check [VERZEICHNIS]\n"
    "      prüft Datenbank, Schemaversion und Tabellen (Vorgabe: ./Daten, sonst .)\n"
    "  reorganise VERZEICHNIS\n"
    "      entfernt gelöschte Zeilen endgültig und baut alle Sortierungen neu auf\n"
    "  wipe VERZEICHNIS [--tables T1,T2,...]\n"
    "      löscht alle Zeilen der Tabellen (Kalender, Mitarb, Abt, Grp, Grund, MitGrp,\n"
    "      Anspruch; Vorgabe: alle) und schreibt die Startzeilen; Feiertage bleiben\n"
    "  copy VON_VERZEICHNIS NACH_VERZEICHNIS\n"
    "      kopiert die ganze Datenbank (ohne gelöschte Zeilen) in eine leere, z. B. von der\n"
    "      SQLite-Datei auf einen PostgreSQL-Server (KOV.dbc mit einer postgresql://-Zeile) und\n"
    "      zurück; fehlt KOV.dbc im Ziel, wird dort eine neue SQLite-Datei angelegt\n"
    "  export-ics VERZEICHNIS DATEI [AUSWAHL]\n"
    "      schreibt die Abwesenheiten als Kalender-Datei (iCalendar, .ics): ein ganztägiger\n"
    "      Termin je Zeitraum gleicher Abwesenheit eines Mitarbeiters\n"
    "  export-csv VERZEICHNIS DATEI [AUSWAHL] [--je-zeitraum]\n"
    "      schreibt die Abwesenheitsliste als CSV (UTF-8, Semikolon): eine Zeile je Mitarbeiter\n"
    "      und Tag, mit --je-zeitraum eine Zeile je Zeitraum\n"
    "\n"
    "AUSWAHL für export-ics und export-csv:\n"
    "  --von TT.MM.JJJJ        erster Tag (Vorgabe: 1. Januar des laufenden Jahres)\n"
    "  --bis TT.MM.JJJJ        letzter Tag (Vorgabe: 31. Dezember des Jahres von --von)\n"
    "  --abteilung NAME        nur diese Abteilung; mehrfach möglich (Vorgabe: alle)\n"
    "  --grund NAME            nur dieser Grund; mehrfach möglich (Vorgabe: alle)\n"
    "  --mitarbeiter NR        nur der Mitarbeiter mit dieser laufenden Nummer\n"
    "  --mit-ausgeschiedenen   auch ausgeschiedene Mitarbeiter\n"
    "\n"
    "init, demo und wipe verweigern die Arbeit an einer Datenbank, die ein anderer Arbeitsplatz\n"
    "geöffnet hat; init und demo überschreiben keine Datenbank, die schon Daten enthält.\n"
    "copy arbeitet nur, wenn kein anderer Arbeitsplatz eine der beiden Datenbanken geöffnet hat,\n"
    "und schreibt alles in einer Transaktion: bei einem Fehler bleibt das Ziel leer.\n";

// Converted to the local 8-bit encoding for the console. Flushing after each line shows progress
// at once and keeps the lines of stdout and stderr in the order they were written.
void out(const QString& s) { std::fprintf(stdout, "%s\n", s.toLocal8Bit().constData()); std::fflush(stdout); }
void err(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); std::fflush(stderr); }

// Thrown for wrong arguments. main has a separate clause for it, which prints the usage text and
// ends with exit code 2 instead of 1.
struct UsageError {
    QString message;
};

// The range is checked on the 64-bit value before narrowing, so lo and hi themselves have to fit
// an int. Empty text, "abc" and "60.5" fail in the conversion and give the same message as a
// number out of range.
int toNumber(const QString& option, const QString& text, qint64 lo, qint64 hi)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < lo || n > hi)
        throw UsageError{QStringLiteral("Ungültiger Wert für %1: \"%2\" (erlaubt: %3 bis %4)")
                             .arg(option, text).arg(lo).arg(hi)};
    return int(n);
}

// Opening, creating and removing after a failure all take the path from here, so they mean the
// same file.
QString catalogue(const QString& dir) { return QDir(dir).filePath(QStringLiteral("KOV.dbc")); }

// The file is looked for first, so a mistyped directory ends in a plain message that names the
// path. Unless the caller passes Quiet, the database is opened with Register.
std::unique_ptr<store::Database> openExisting(const QString& dir,
                                              store::Presence presence = store::Presence::Register)
{
    const QString file = catalogue(dir);
    if (!QFileInfo(file).isFile())
        throw store::Error(store::ErrOpen, QStringLiteral("Keine Datenbank gefunden: %1").arg(file));
    return store::Database::open(file, presence);
}

// Table name and German label. The list drives both the emptiness test of openEmpty and the counts
// of cmdCheck; the names are put into SQL text unescaped, so they have to be plain identifiers.
const QList<std::pair<QString, QString>> Tables = {
    {"Mitarb", "Mitarbeiter"}, {"Kalender", "Kalender"}, {"Abt", "Abteilungen"}, {"Grp", "Gruppen"},
    {"Grund", "Gründe"},        {"MitGrp", "Gruppenzuordnung"}, {"Feiertag", "Feiertage"}, {"Anspruch", "Ansprüche"}};

// Reads the first column of the first row as a number; no row and NULL both give 0.
qint64 scalar(store::Database& db, const QString& sql)
{
    QSqlQuery q = db.exec(sql);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The database for init and demo: a new SQLite file, or an existing catalogue whose database
// holds no rows yet (e.g. a postgresql:// address of a fresh server database).
std::unique_ptr<store::Database> openEmpty(const QString& dir, bool& created)
{
    // Tells the caller whether the file comes from this run, which decides whether onNew may
    // remove it after a failure.
    created = false;
    const QString file = catalogue(dir);
    if (!QDir().mkpath(dir))
        throw store::Error(store::ErrReadOnly, QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.").arg(dir));
    const QFileInfo info(file);
    // A file of zero bytes is treated like a missing one and a new database is created in its
    // place.
    if (!info.exists() || (info.isFile() && info.size() == 0)) {
        const bool existed = info.exists();
        try {
            auto db = store::Database::createSqlite(file);
            // Set only once creation has succeeded. Up to here the catch below cleans up,
            // afterwards onNew does.
            created = true;
            return db;
        } catch (...) {
            // An empty file that was there before stays; only one that appeared during this
            // attempt is removed.
            if (!existed)
                QFile::remove(file);
            throw;
        }
    }
    auto db = store::Database::open(file);
    // Counts without looking at geloescht, so rows merely marked as deleted also make the database
    // count as filled.
    for (const auto& [table, label] : Tables)
        if (scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) > 0)
            throw store::Error(store::ErrOpen,
                               QStringLiteral("Die Datenbank %1 enthält bereits Daten; sie wird nicht überschrieben.")
                                   .arg(db->location()));
    return db;
}

// cmdWipe selects from this list by the index of the name, so its names have to stand in the same
// order. The holidays are not among them.
const QList<store::WipeTable> AllWipeTables = {store::WipeTable::Kalender, store::WipeTable::Mitarb,
                                               store::WipeTable::Abt,      store::WipeTable::Grp,
                                               store::WipeTable::Grund,    store::WipeTable::MitGrp,
                                               store::WipeTable::Anspruch};

// Runs f on a database this run created; if it fails, the half-made file is removed again.
template <typename F> void onNew(std::unique_ptr<store::Database>& db, bool created, const QString& file, F f)
{
    try {
        f();
    } catch (...) {
        if (created) {
            // The database is closed before its file is removed, since Windows does not delete a
            // file that is still open. The pointer is the caller's own and is null afterwards; the
            // rethrow keeps the caller from using it.
            db.reset();
            QFile::remove(file);
        }
        throw;
    }
}

int cmdInit(const QStringList& args)
{
    if (args.size() != 1)
        throw UsageError{QStringLiteral("init erwartet genau ein Verzeichnis.")};
    bool created = false;
    auto db = openEmpty(args[0], created);
    // An existing, empty database passes through here as well, but with created false it is not
    // removed on failure.
    onNew(db, created, catalogue(args[0]), [&] { store::initialise(*db); });
    out(QStringLiteral("Neue Datenbank angelegt: %1").arg(db->location()));
    return 0;
}

int cmdDemo(const QStringList& args)
{
    // An option in the first place means the directory was left out.
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        throw UsageError{QStringLiteral("demo erwartet ein Verzeichnis.")};
    tools::DemoOptions o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Every option of demo takes a value, so a name in the last place is incomplete.
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("Unbekanntes oder unvollständiges Argument: %1").arg(a)};
        const QString& v = args[++i];
        // The state is tested in two branches: the first takes it only when findRegion knows it
        // and stores the short form from regionInfo, the second is reached for an unknown one and
        // reports it.
        if (a == QLatin1String("--employees"))
            o.employees = toNumber(a, v, 1, 200000);
        else if (a == QLatin1String("--years"))
            o.years = toNumber(a, v, 1, 50);
        else if (a == QLatin1String("--seed"))
            o.seed = unsigned(toNumber(a, v, 0, 2147483647));
        else if (a == QLatin1String("--land") && findRegion(v))
            o.land = regionInfo(*findRegion(v)).kuerzel;
        else if (a == QLatin1String("--land"))
            throw UsageError{QStringLiteral("Unbekanntes Bundesland: %1").arg(v)};
        else
            throw UsageError{QStringLiteral("Unbekanntes Argument: %1").arg(a)};
    }
    // Opened only after all arguments have been read, so a wrong option leaves no directory or
    // file behind.
    bool created = false;
    auto db = openEmpty(args[0], created);
    QElapsedTimer timer;
    // Started after opening, so the seconds reported cover the writing of the demo data.
    timer.start();
    tools::DemoCounts c;
    // Progress goes to stderr through err, which leaves stdout to the result lines.
    onNew(db, created, catalogue(args[0]), [&] { c = tools::writeDemo(*db, o, err); });
    out(QStringLiteral("Demo-Datenbank angelegt: %1").arg(db->location()));
    out(QStringLiteral("  %1 Mitarbeiter, %2 Abwesenheitstage, %3 Feiertage, %4 Ansprüche, %5 Gruppenzuordnungen, "
                       "Jahre %6 bis %7 (%8 s)")
            .arg(c.employees)
            .arg(c.absences)
            .arg(c.holidays)
            .arg(c.entitlements)
            .arg(c.memberships)
            .arg(c.firstYear)
            .arg(c.lastYear)
            .arg(double(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}

int cmdCheck(const QStringList& args)
{
    if (args.size() > 1)
        throw UsageError{QStringLiteral("check erwartet höchstens ein Verzeichnis.")};
    // value(0) gives an empty text when no argument was passed, which leads to the default
    // directories.
    QString dir = args.value(0);
    if (dir.isEmpty())
        dir = QFileInfo::exists(catalogue(QStringLiteral("Daten"))) ? QStringLiteral("Daten") : QStringLiteral(".");
    // A check only reads: it does not count as a workstation.
    auto db = openExisting(dir, store::Presence::Quiet);
    int errors = 0;
    // Prints and counts instead of throwing, so one run reports every problem it meets; the count
    // decides the exit code.
    const auto fail = [&](const QString& s) {
        out(QStringLiteral("FEHLER: ") + s);
        ++errors;
    };
    out(QStringLiteral("Datenbank: %1").arg(db->location()));
    out(QStringLiteral("Schemaversion: %1 (dieses Programm: %2)").arg(db->schemaVersion()).arg(store::Database::SchemaVersion));
    // A mismatch is recorded, but the checks below still run.
    if (db->schemaVersion() != store::Database::SchemaVersion)
        fail(QStringLiteral("Die Schemaversion passt nicht zu diesem Programm."));

    if (db->engine() == store::Engine::SQLite) {
        QSqlQuery q = db->exec(QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (q.next())
            if (q.value(0).toString() != QLatin1String("ok"))
                problems << q.value(0).toString();
        if (problems.isEmpty())
            out(QStringLiteral("Datei: in Ordnung"));
        else
            fail(QStringLiteral("Die Datei ist beschädigt: %1").arg(problems.mid(0, 5).join(QStringLiteral("; "))));
    }

    for (const auto& [table, label] : Tables) {
        const qint64 live = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE geloescht = 0").arg(table));
        const qint64 marked = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE geloescht <> 0").arg(table));
        // The negative width aligns the label to the left in 19 columns; the positive one aligns
        // the count to the right in 8.
        out(QStringLiteral("%1 %2 Zeilen, %3 als gelöscht markiert")
                .arg(label + QLatin1Char(':'), -19)
                .arg(live, 8)
                .arg(marked));
    }

    // What the store's indexes and numbering promise.
    const auto duplicates = [&](const QString& table, const QString& key) {
        // Counts the keys that occur more than once, not the rows: three rows with the same number
        // count as one. Rows marked as deleted are left out. The subquery carries the name d
        // because not every SQL engine accepts one without a name.
        return scalar(*db, QStringLiteral("SELECT COUNT(*) FROM (SELECT %2 FROM %1 WHERE geloescht = 0 "
                                          "GROUP BY %2 HAVING COUNT(*) > 1) d")
                               .arg(table, key));
    };
    // The variable lives within the if, and 0 means no message.
    if (const qint64 n = duplicates(QStringLiteral("Kalender"), QStringLiteral("LfdNr, Datum")))
        fail(QStringLiteral("%1 Mitarbeiter-Tage sind mehrfach im Kalender.").arg(n));
    for (const auto& [table, key] : QList<std::pair<QString, QString>>{
             {"Mitarb", "LfdNr"}, {"Abt", "AbtNr"}, {"Grp", "GrpNr"}, {"Grund", "GrundNr"}})
        if (const qint64 n = duplicates(table, key))
            fail(QStringLiteral("%1 Nummern sind in %2 mehrfach vergeben.").arg(n).arg(table));
    if (const qint64 n = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM Mitarb WHERE geloescht = 0 AND LfdNr <= 0")))
        fail(QStringLiteral("%1 Mitarbeiter haben keine gültige Nummer.").arg(n));
    // Rows marked as deleted are included on purpose of the comparison: their numbers have been
    // given out too. COALESCE turns the NULL of an empty table into 0.
    const qint64 highest = scalar(*db, QStringLiteral("SELECT COALESCE(MAX(LfdNr), 0) FROM Mitarb"));
    const qint64 given = scalar(*db, QStringLiteral("SELECT Hoechste FROM Nummern WHERE Tabelle = 'Mitarb'"));
    // Equal values pass: 60 against a highest number of 60 is in order, 59 is an error. A missing
    // row in Nummern reads as 0 and so fails as soon as there is an employee.
    if (given < highest)
        fail(QStringLiteral("Die Nummernvergabe der Mitarbeiter (%1) liegt unter der höchsten Nummer (%2).")
                 .arg(given)
                 .arg(highest));

    // References are not enforced; rows left by deleted employees are normal, so only a note.
    const qint64 orphans = scalar(*db, QStringLiteral("SELECT COUNT(*) FROM Kalender k WHERE k.geloescht = 0 AND NOT EXISTS "
                                                      "(SELECT 1 FROM Mitarb m WHERE m.LfdNr = k.LfdNr AND m.geloescht = 0)"));
    // An employee marked as deleted counts as absent here. The line does not go through fail, so
    // the exit code is unaffected.
    if (orphans > 0)
        out(QStringLiteral("Hinweis: %1 Abwesenheitstage gehören zu keinem vorhandenen Mitarbeiter.").arg(orphans));

    out(errors == 0 ? QStringLiteral("Prüfung abgeschlossen: keine Fehler.")
                    : QStringLiteral("Prüfung abgeschlossen: %1 Fehler.").arg(errors));
    return errors == 0 ? 0 : 1;
}

int cmdReorganise(const QStringList& args)
{
    if (args.size() != 1)
        throw UsageError{QStringLiteral("reorganise erwartet genau ein Verzeichnis.")};
    auto db = openExisting(args[0]);
    // Wraps out in a lambda so that each line reported by the store is printed as it arrives.
    store::reorganise(*db, [](const QString& line) { out(line); });
    return 0;
}

int cmdWipe(const QStringList& args)
{
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--")))
        throw UsageError{QStringLiteral("wipe erwartet ein Verzeichnis.")};
    // Without --tables everything in the list is wiped; the option replaces this selection below.
    QList<store::WipeTable> tables = AllWipeTables;
    if (args.size() > 1) {
        if (args[1] != QLatin1String("--tables") || args.size() < 3)
            throw UsageError{QStringLiteral("Unbekanntes oder unvollständiges Argument: %1").arg(args[1])};
        const QStringList names = {"Kalender", "Mitarb", "Abt", "Grp", "Grund", "MitGrp", "Anspruch"};
        QList<bool> chosen(names.size(), false);
        // Everything after --tables is read as names, split at commas with empty parts skipped. A
        // list typed with a blank, "Abt, Grp", arrives as two arguments and still works.
        for (int i = 2; i < args.size(); ++i)
            for (const QString& part : args[i].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                qsizetype found = -1;
                for (qsizetype k = 0; k < names.size(); ++k)
                    if (names[k].compare(part.trimmed(), Qt::CaseInsensitive) == 0)
                        found = k;
                if (found < 0)
                    throw UsageError{QStringLiteral("Unbekannte Tabelle: %1").arg(part)};
                // Flags instead of a list, so a table named twice, as in "Abt,abt", is wiped once.
                chosen[found] = true;
            }
        tables.clear();
        for (qsizetype k = 0; k < names.size(); ++k)   // always in the fixed order
            if (chosen[k])
                tables << AllWipeTables[k];
    }
    // Reached only when all names are known, so a typing error is reported before the database is
    // opened.
    auto db = openExisting(args[0]);
    store::wipe(*db, tables);
    out(QStringLiteral("Alle markierten Daten wurden gelöscht!"));
    return 0;
}

int cmdCopy(const QStringList& args)
{
    if (args.size() != 2)
        throw UsageError{QStringLiteral("copy erwartet zwei Verzeichnisse: VON_VERZEICHNIS NACH_VERZEICHNIS.")};
    // Both paths are made absolute first, so a relative and a full spelling of one directory are
    // recognised as the same.
    if (QFileInfo(catalogue(args[0])).absoluteFilePath() == QFileInfo(catalogue(args[1])).absoluteFilePath())
        throw UsageError{QStringLiteral("Quelle und Ziel sind dieselbe Datenbank.")};
    // The source is opened before the target is touched: if it is missing, no directory or file
    // appears at the target.
    auto from = openExisting(args[0]);
    const QString file = catalogue(args[1]);
    bool created = false;
    std::unique_ptr<store::Database> to;
    // An existing catalogue is opened as it stands, which is how a server database becomes the
    // target. Otherwise a new SQLite file is created, and only that one may be removed after a
    // failure.
    if (QFileInfo::exists(file)) {
        to = store::Database::open(file);
    } else {
        if (!QDir().mkpath(args[1]))
            throw store::Error(store::ErrReadOnly,
                               QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden.").arg(args[1]));
        to = store::Database::createSqlite(file);
        created = true;
    }
    out(QStringLiteral("Kopiere %1 nach %2").arg(from->location(), to->location()));
    QList<store::CopiedTable> tables;
    // A failed copy passes through onNew, which closes and removes a target file created above.
    // The third argument prints the messages of the copy as they come.
    onNew(to, created, file, [&] { tables = store::copyDatabase(*from, *to, out); });

    out(QStringLiteral("Vergleich der Zeilenzahlen:"));
    out(QStringLiteral("  %1 %2 %3").arg(QStringLiteral("Tabelle"), -14).arg(QStringLiteral("Quelle"), 10).arg(QStringLiteral("Ziel"), 10));
    int differ = 0;
    for (const store::CopiedTable& t : tables) {
        // Compares the two row counts of each table, not the contents.
        const bool same = t.source == t.target;
        differ += same ? 0 : 1;
        out(QStringLiteral("  %1 %2 %3%4").arg(t.table, -14).arg(t.source, 10).arg(t.target, 10)
                .arg(same ? QString() : QStringLiteral("  ABWEICHUNG")));
    }
    // A difference ends with exit code 1, but the copy stays in place because onNew has already
    // finished.
    if (differ > 0) {
        err(QStringLiteral("Fehler: in %1 Tabellen weichen die Zeilenzahlen ab.").arg(differ));
        return 1;
    }
    out(QStringLiteral("Kopie abgeschlossen: alle %1 Tabellen haben in Quelle und Ziel gleich viele Zeilen.")
            .arg(tables.size()));
    return 0;
}

// Accepts only input that parseDate reports as Valid; every other outcome becomes a usage error
// that names the option.
QDate toDate(const QString& option, const QString& text)
{
    QDate d;
    if (parseDate(text, d) != DateInput::Valid)
        throw UsageError{QStringLiteral("Ungültiges Datum für %1: \"%2\" (erwartet: TT.MM.JJJJ)").arg(option, text)};
    return d;
}

// The selection options of export-ics and export-csv; `perRun` is set by --je-zeitraum
// when given (csv only).
AbsenceChoice exportAuswahl(const QStringList& args, bool* perRun)
{
    AbsenceChoice a;
    // Department and reason start as "all" and stay so until the first name is given.
    a.department.alle = true;
    a.reason.alle = true;
    // The first two arguments are directory and file, so the options begin at index 2.
    for (int i = 2; i < args.size(); ++i) {
        const QString& o = args[i];
        if (o == QLatin1String("--mit-ausgeschiedenen")) {
            a.hDeaktiv = true;
            continue;
        }
        // For export-ics perRun is null, so the option is not recognised here and ends in one of
        // the errors for unknown arguments below.
        if (perRun && o == QLatin1String("--je-zeitraum")) {
            *perRun = true;
            continue;
        }
        // The switches without a value have been handled above; whatever gets here needs a
        // following argument.
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("Unbekanntes oder unvollständiges Argument: %1").arg(o)};
        const QString& v = args[++i];
        if (o == QLatin1String("--von"))
            a.from = toDate(o, v);
        else if (o == QLatin1String("--bis"))
            a.to = toDate(o, v);
        else if (o == QLatin1String("--abteilung")) {
            // The first name turns off "all"; each further --abteilung adds to the list.
            a.department.alle = false;
            a.department.names << v;
        } else if (o == QLatin1String("--grund")) {
            a.reason.alle = false;
            a.reason.names << v;
        } else if (o == QLatin1String("--mitarbeiter"))
            a.lfdnr = toNumber(o, v, 1, 999999);
        else
            throw UsageError{QStringLiteral("Unbekanntes Argument: %1").arg(o)};
    }
    // Filled in after the loop because the order of the options is free and the last day depends
    // on the first. With --von 15.03.2024 alone the range ends on 31.12.2024.
    if (!a.from.isValid())
        a.from = QDate(today().year(), 1, 1);
    if (!a.to.isValid())
        a.to = QDate(a.from.year(), 12, 31);
    // Also catches --bis given alone with a day in an earlier year, because the first day is then
    // 1 January of the current year.
    if (a.to < a.from)
        throw UsageError{QStringLiteral("Der letzte Tag (--bis) liegt vor dem ersten (--von).")};
    return a;
}

int cmdExport(const QString& command, const QStringList& args)
{
    const bool ics = command == QLatin1String("export-ics");
    // An option in either place means that the directory or the file is missing.
    if (args.size() < 2 || args[0].startsWith(QLatin1String("--")) || args[1].startsWith(QLatin1String("--")))
        throw UsageError{QStringLiteral("%1 erwartet ein Verzeichnis und eine Datei.").arg(command)};
    bool perRun = false;
    // Passing null for export-ics is what limits --je-zeitraum to the CSV export. The choice is
    // read before the database is opened.
    const AbsenceChoice a = exportAuswahl(args, ics ? nullptr : &perRun);
    // Reading only: the export does not count as a workstation.
    auto db = openExisting(args[0], store::Presence::Quiet);
    // Three formats result from two flags: ics decides first, and only for CSV does perRun choose
    // between one line per run of days and one per day.
    const AbsenceExport done = exportAbsences(*db, a, ics ? AbsenceFile::Ics : perRun ? AbsenceFile::CsvRuns : AbsenceFile::CsvDays,
                                              args[1], QDateTime::currentDateTimeUtc());
    // The export reports its failures as text in the result, so they are turned into exit code 1
    // here.
    if (!done.errors.isEmpty()) {
        err(done.errors);
        return 1;
    }
    out(QStringLiteral("%1 geschrieben: %2 %3 (%4 Abwesenheitstage, %5 bis %6)")
            .arg(QDir::toNativeSeparators(args[1]))
            .arg(done.entries)
            .arg(ics ? QStringLiteral("Termine") : perRun ? QStringLiteral("Zeiträume") : QStringLiteral("Zeilen"))
            .arg(done.days)
            .arg(formatDate(a.from), formatDate(a.to)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before a database is opened, because Qt finds and loads its SQL drivers through
    // the application object. It also supplies the arguments already decoded.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Requested help goes to stdout with exit code 0; after a usage error the same text goes to
    // stderr with 2.
    if (!args.isEmpty() && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h") || args[0] == QLatin1String("hilfe"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    try {
        if (args.isEmpty())
            throw UsageError{QStringLiteral("Kein Befehl angegeben.")};
        // Takes the command off the list, so args[0] is the directory in every command function.
        const QString command = args.takeFirst();
        if (command == QLatin1String("init"))
            return cmdInit(args);
        if (command == QLatin1String("demo"))
            return cmdDemo(args);
        if (command == QLatin1String("check"))
            return cmdCheck(args);
        if (command == QLatin1String("reorganise"))
            return cmdReorganise(args);
        if (command == QLatin1String("wipe"))
            return cmdWipe(args);
        if (command == QLatin1String("copy"))
            return cmdCopy(args);
        if (command == QLatin1String("export-ics") || command == QLatin1String("export-csv"))
            return cmdExport(command, args);
        throw UsageError{QStringLiteral("Unbekannter Befehl: %1").arg(command)};
    } catch (const UsageError& e) {
        // The message comes first, then an empty line and the usage text.
        err(e.message);
        err(QString());
        std::fputs(Usage, stderr);
        return 2;
    } catch (const store::Error& e) {
        // This clause stands before the general one so that the error number gets into the
        // message.
        err(QStringLiteral("Fehler %1: %2").arg(e.number()).arg(e.message()));
        return 1;
    } catch (const std::exception& e) {
        err(QStringLiteral("Fehler: %1").arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }
}
