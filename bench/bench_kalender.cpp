// The six-month calendar (Excel-Kalender) of every employee of the demo database, January to
// June of the benchmark year, as the export window makes it: the reads and the sheet
// (loadExcelSheet), the workbook written (writeXlsxKalender), and both together; each beside the
// C floor, a bare function that reads the same rows through sqlite3 or libpq and writes the same cells
// with libxlsxwriter in the same mode, straight from the rows. Then the peak memory of the whole
// path and of the floor, each in a run of its own; and in a third the program's memory before the
// export window is opened and after it was closed, with the calendar saved in between.
#include "benchsupport.h"
#include "domain/excelsheet.h"
#include "domain/freedmemory.h"
#include "domain/programstate.h"
#include "forms/ausgabe/excelkalender.h"
#include "forms/basis/qtdialoge.h"
#include "output/xlsxkalender.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <string>
#include <unordered_map>
#include <vector>
#include <xlsxwriter.h>

using namespace kavendro;

namespace {

// The benchmarks and the measuring runs share this one open database. measureWindow() lends it to
// the program state and takes it back, so it is empty in between. main() resets it before
// returning, while the application object still exists.
std::unique_ptr<store::Database> g_db;
QString g_dbc, g_dir;

// The one set of options for the sheet, the whole path and the window run. calendarFloor() doesn't
// read it but spells out its own period and filters in SQL, so a change here has to be made there
// too, or the two sides no longer do the same work.
ExcelOptions calendarOptions()
{
    ExcelOptions o;
    o.hMonat = 1;
    o.hJahr = bench::benchDay().year();
    o.employmentKind = true;
    o.choice.departments = {QStringLiteral("alle")};
    o.choice.reasons = {QStringLiteral("alle")};
    return o;
}

// ---- The C floor ----------------------------------------------------------------------------

struct Day {
    int tag;                  // days from the first of the period
    std::string code, kommentar;
};
// One row of the floor's sheet. The strings are copies, since the engine's pointers don't outlive
// the row they were read from.
struct Employee {
    int lfdnr;
    std::string name, abteilung, kuerzel, geb;
    // Index of this year's birthday within the period, counted from 0. It stays -1 without a birth
    // date or when the birthday lies outside the period, and so matches no day column.
    int gebTag = -1;
    double beschArt;
};

// Indexed from 0 like tm_mon; a month taken from a date text needs 1 subtracted first.
const char* const Monate[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
                              "August", "September", "Oktober", "November", "Dezember"};
// Starts with Sunday because tm_wday counts Sunday as 0.
const char* const Wochentage[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};

// Days since 1970 of an ISO date text, and back.
long daysOf(const char* iso)
{
    // Only the three leading numbers are read. Null or a text that doesn't begin with them gives
    // -1, which is also the value of 1969-12-31; "1970-01-02" gives 1.
    std::tm t{};
    if (!iso || std::sscanf(iso, "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3)
        return -1;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // timegm reads the fields as UTC, so no change to summer time shifts a day and the division
    // comes out even. It also carries over days that don't exist: 29 February of a common year
    // becomes 1 March.
    return long(timegm(&t) / 86400);
}
std::tm dateOf(long days)
{
    // Goes through UTC as daysOf() does, so the two undo each other; local time could land on the
    // neighbouring day.
    const std::time_t s = std::time_t(days) * 86400;
    std::tm t{};
    gmtime_r(&s, &t);
    return t;
}
std::string trimmed(const unsigned char* t)
{
    // Null becomes an empty string. Only blanks at the end go; leading ones and other white space
    // stay.
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The floor's reads through the engine's C interface: sqlite3 on the file, or libpq on the
// address the catalogue holds; one statement at a time, its rows one by one. Any failure ends
// the benchmark.
class Reader {
public:
    explicit Reader(const QString& dbc)
    {
        QFile f(dbc);
        if (!f.open(QIODevice::ReadOnly))
            fail("cannot read the catalogue");
        // peek() leaves the read position at the start, so the readLine() in the other branch
        // still gets the whole first line. The length 16 is given because the header ends in a
        // zero byte, which belongs to the comparison.
        if (f.peek(16) == QByteArray("SQLite format 3\0", 16)) {
            if (sqlite3_open_v2(QFile::encodeName(dbc).constData(), &lite_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                                nullptr) != SQLITE_OK)
                fail(sqlite3_errmsg(lite_));
            // Waits up to ten seconds for a lock held by another connection instead of failing at
            // once.
            sqlite3_busy_timeout(lite_, 10000);
        } else {
            pg_ = PQconnectdb(f.readLine().trimmed().constData());
            if (PQstatus(pg_) != CONNECTION_OK)
                fail(PQerrorMessage(pg_));
        }
    }
    ~Reader()
    {
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has an open one.
        done();
        if (lite_)
            sqlite3_close(lite_);
        if (pg_)
            PQfinish(pg_);
    }
    // The handles are plain pointers released in the destructor; a copy would release them a
    // second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Runs `sql`, whose placeholders are $1, $2, ..., with text parameters.
    void query(const char* sql, std::initializer_list<const char*> params = {})
    {
        // Drops the previous statement or result, so one Reader can run query after query without
        // leaking.
        done();
        // SQLite numbers $1 and $2 in the order they first appear in the text, not by their
        // digits, so a statement has to name them in ascending order for both engines to bind
        // alike.
        const std::vector<const char*> values(params);
        if (lite_) {
            if (sqlite3_prepare_v2(lite_, sql, -1, &st_, nullptr) != SQLITE_OK)
                fail(sqlite3_errmsg(lite_));
            // SQLITE_STATIC makes SQLite keep the caller's pointers without copying the text. The
            // parameter strings must therefore live until the last row is read, as von and bis in
            // calendarFloor() do.
            for (size_t i = 0; i < values.size(); ++i)
                sqlite3_bind_text(st_, int(i + 1), values[i], -1, SQLITE_STATIC);
        } else {
            // Text format for parameters and results, with the parameter types left to the server.
            // The complete result is in memory when this returns, whereas SQLite produces its rows
            // step by step.
            res_ = PQexecParams(pg_, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(res_) != PGRES_TUPLES_OK)
                fail(PQerrorMessage(pg_));
            // Before the first row, so next() has to be called once before any value is read.
            row_ = -1;
        }
    }
    // The next row; false at the end.
    bool next()
    {
        if (lite_) {
            // Errors while stepping surface here, not in query(). Without this check a broken read
            // would look like the end of the rows.
            const int rc = sqlite3_step(st_);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                fail(sqlite3_errmsg(lite_));
            return rc == SQLITE_ROW;
        }
        return ++row_ < PQntuples(res_);
    }
    // A value of the row; texts are never null (empty instead).
    const unsigned char* text(int c) const
    {
        // The pointer holds only until the next row or done(); callers copy or parse the text
        // before moving on.
        if (lite_) {
            const unsigned char* t = sqlite3_column_text(st_, c);
            return t ? t : reinterpret_cast<const unsigned char*>("");
        }
        return reinterpret_cast<const unsigned char*>(PQgetvalue(res_, row_, c));
    }
    const char* chars(int c) const { return reinterpret_cast<const char*>(text(c)); }
    int integer(int c) const { return lite_ ? sqlite3_column_int(st_, c) : std::atoi(PQgetvalue(res_, row_, c)); }
    double real(int c) const { return lite_ ? sqlite3_column_double(st_, c) : std::strtod(PQgetvalue(res_, row_, c), nullptr); }

    // Lets go of the statement and its rows.
    void done()
    {
        if (st_)
            sqlite3_finalize(st_);
        st_ = nullptr;
        if (res_)
            PQclear(res_);
        res_ = nullptr;
    }

private:
    // After the constructor exactly one of lite_ and pg_ is set, and every access picks its engine
    // by testing lite_. st_ goes with the first, res_ and row_ with the second.
    sqlite3* lite_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    PGconn* pg_ = nullptr;
    PGresult* res_ = nullptr;
    int row_ = -1;

    // Ends the whole process, so the callers carry on without checking for errors.
    [[noreturn]] static void fail(const char* why)
    {
        std::fprintf(stderr, "floor: %s\n", why);
        std::exit(1);
    }
};

// Reads the rows of the period and writes the calendar; with `readsOnly` stops after the reads.
void calendarFloor(const char* file, bool readsOnly)
{
    // Opened anew on every call, so the floor's times include connecting, while the calendar's
    // benchmarks use a database that is already open.
    Reader db(g_dbc);
    const int jahr = bench::benchDay().year();
    char von[16], bis[16];
    std::snprintf(von, sizeof von, "%04d-01-01", jahr);
    std::snprintf(bis, sizeof bis, "%04d-06-30", jahr);
    // Both ends count, hence the + 1: January to June gives 181 days, 182 in a leap year. Every
    // day index below runs from 0 to tage - 1.
    const long start = daysOf(von), tage = daysOf(bis) - start + 1;

    // One flag per day. The query's range keeps the index inside the vector, and two holidays on
    // one date simply set the same flag twice.
    std::vector<char> feiertag(size_t(tage), 0);
    db.query("SELECT Datum FROM Feiertag WHERE geloescht = 0 AND Datum BETWEEN $1 AND $2", {von, bis});
    while (db.next())
        feiertag[size_t(daysOf(db.chars(0)) - start)] = 1;

    // The order of this query is the order of the sheet's rows. index maps an employee number to
    // the position in staff, which days shares.
    std::vector<Employee> staff;
    std::unordered_map<int, size_t> index;
    db.query("SELECT LfdNr, Nachname, Vorname, Kuerzel, Abteilung, GebDatum, BeschArt FROM Mitarb "
             "WHERE geloescht = 0 AND deAktiv = 0 ORDER BY abteilung_key, nachname_key, LfdNr");
    while (db.next()) {
        Employee e;
        e.lfdnr = db.integer(0);
        e.name = trimmed(db.text(1)) + "," + trimmed(db.text(2));
        e.kuerzel = trimmed(db.text(3));
        e.abteilung = trimmed(db.text(4));
        if (const char* g = db.chars(5); *g) {
            int y, m, d;
            if (std::sscanf(g, "%d-%d-%d", &y, &m, &d) == 3) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%s - %02d", Monate[m - 1], d);
                e.geb = buf;
                // The birthday is moved into the calendar's year to find its column. The text in
                // e.geb is kept even when that day falls outside the period: a birthday on 7
                // September shows "September - 07" but colours no cell.
                char iso[16];
                std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", jahr, m, d);
                const long t = daysOf(iso) - start;
                if (t >= 0 && t < tage)
                    e.gebTag = int(t);
            }
        }
        e.beschArt = db.real(6);
        // The size before push_back is the position this employee is about to get, so the two
        // lines can't be swapped.
        index[e.lfdnr] = staff.size();
        staff.push_back(std::move(e));
    }

    std::vector<std::vector<Day>> days(staff.size());
    db.query("SELECT LfdNr, Datum, Grund, Genehmigt, Info FROM Kalender WHERE geloescht = 0 AND Datum BETWEEN $1 AND $2",
             {von, bis});
    while (db.next()) {
        // Days of employees who aren't in staff, being deleted or inactive, are passed over.
        const auto it = index.find(db.integer(0));
        if (it == index.end())
            continue;
        Day d;
        d.tag = int(daysOf(db.chars(1)) - start);
        const std::string grund = trimmed(db.text(2));
        // The first two bytes of the reason, in capitals when approved and in small letters when
        // not: "Urlaub" becomes "UR" or "ur".
        d.code = grund.substr(0, 2);
        for (char& c : d.code)
            c = char(db.integer(3) ? std::toupper(c) : std::tolower(c));
        const Employee& e = staff[it->second];
        const std::tm t = dateOf(start + d.tag);
        char head[64];
        std::snprintf(head, sizeof head, "%02d.%02d.%04d %s\n", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, Wochentage[t.tm_wday]);
        // Five lines: date with weekday, name, department, reason and info. head already ends in a
        // line break, e.g. "06.01.2025 Montag".
        d.kommentar = head + e.name + "\n" + e.abteilung + "\n" + grund + "\n" + trimmed(db.text(4));
        days[it->second].push_back(std::move(d));
    }
    // Frees the last result before writing starts, so with PostgreSQL it doesn't add to the peak
    // of the write.
    db.done();
    if (readsOnly) {
        // Keeps the compiler from treating the collected rows as unused and dropping work that is
        // to be timed.
        benchmark::DoNotOptimize(days.data());
        return;
    }

    lxw_workbook_options options{};
    // In this mode libxlsxwriter holds only the current row and writes it out once a later one
    // begins. Cells have to be written row by row downwards, as is done here: months in row 0,
    // heads in row 1, employees from row 2.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(file, &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Kalender");
    // A fill of 0 means no fill. The formats belong to the workbook and are freed by
    // workbook_close.
    auto format = [&](unsigned fill, bool centred, bool number, bool title) {
        lxw_format* f = workbook_add_format(wb);
        format_set_border(f, LXW_BORDER_THIN);
        if (fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, fill);
        }
        if (centred)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (number)
            format_set_num_format(f, "0.00");
        if (title) {
            format_set_font_name(f, "Arial");
            format_set_font_size(f, 26);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        return f;
    };
    lxw_format *plain = format(0, false, false, false), *weekend = format(0xFFFF99, false, false, false),
               *title = format(0x99CCFF, true, false, true), *dayNo = format(0, true, false, false),
               *dayNoWe = format(0xFFFF99, true, false, false), *number = format(0, false, true, false),
               *holiday = format(0xFF0000, false, false, false), *absence = format(0x00FF00, false, false, false),
               *birthday = format(0x3366FF, false, false, false), *birthdayNo = format(0x3366FF, false, true, false),
               *holidayNo = format(0xFF0000, false, true, false);
    // Day t sits in column 4 + t, after the four columns about the employee. The column's format
    // also shows in cells that are never written, so empty weekend cells get their colour without
    // a write.
    std::vector<char> we(static_cast<size_t>(tage));
    for (long t = 0; t < tage; ++t) {
        const int wd = dateOf(start + t).tm_wday;
        we[size_t(t)] = wd == 0 || wd == 6;
        worksheet_set_column(ws, lxw_col_t(4 + t), lxw_col_t(4 + t), 5.6, we[size_t(t)] ? weekend : plain);
    }
    worksheet_set_column(ws, 0, 3, 20, plain);
    worksheet_set_row(ws, 0, 34, nullptr);
    // From the heads in row 1 down to the last employee: with 100 employees the rows 2 to 101, so
    // 1 + 100 is the last one.
    worksheet_autofilter(ws, 1, 0, lxw_row_t(1 + staff.size()), 3);
    // Each pass merges one month and jumps to the first day of the next. January starts at t = 0
    // with n = 31 and takes columns 4 to 34; February then starts at t = 31.
    for (long t = 0; t < tage;) {
        const std::tm d = dateOf(start + t);
        const long n = std::min<long>(tage - t, [&] { long k = 0; while (t + k < tage && dateOf(start + t + k).tm_mon == d.tm_mon) ++k; return k; }());
        char text[32];
        std::snprintf(text, sizeof text, "%s %d", Monate[d.tm_mon], d.tm_year + 1900);
        worksheet_merge_range(ws, 0, lxw_col_t(4 + t), 0, lxw_col_t(4 + t + n - 1), text, title);
        t += n;
    }
    const char* heads[] = {"Name", "Abteilung", "Kürzel", "Geb"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(ws, 1, lxw_col_t(c), heads[c], plain);
    for (long t = 0; t < tage; ++t) {
        char no[8];
        std::snprintf(no, sizeof no, "%d", dateOf(start + t).tm_mday);
        worksheet_write_string(ws, 1, lxw_col_t(4 + t), no, we[size_t(t)] ? dayNoWe : dayNo);
    }
    lxw_comment_options kommentar{};
    kommentar.visible = LXW_COMMENT_DISPLAY_HIDDEN;
    kommentar.width = 220;
    kommentar.height = 100;
    // Reused for every employee: emptied, then pointed at that employee's days, so each column
    // finds its absence without a search. If a date occurs twice, the row read last wins. The
    // pointers stay valid because days no longer changes.
    std::vector<const Day*> row(static_cast<size_t>(tage));
    for (size_t i = 0; i < staff.size(); ++i) {
        const Employee& e = staff[i];
        const lxw_row_t r = lxw_row_t(2 + i);
        worksheet_write_string(ws, r, 0, e.name.c_str(), plain);
        worksheet_write_string(ws, r, 1, e.abteilung.c_str(), plain);
        worksheet_write_string(ws, r, 2, e.kuerzel.c_str(), plain);
        if (!e.geb.empty())
            worksheet_write_string(ws, r, 3, e.geb.c_str(), plain);
        std::fill(row.begin(), row.end(), nullptr);
        for (const Day& d : days[i])
            row[size_t(d.tag)] = &d;
        // Rounded to two decimals in the value itself, not just in its display: 0.333 is stored as
        // 0.33.
        const double wert = double(std::lround(e.beschArt * 100)) / 100;
        for (long t = 0; t < tage; ++t) {
            const lxw_col_t c = lxw_col_t(4 + t);
            // An absence goes before everything else. On working days the number is always
            // written, and a birthday's colour beats a holiday's; at weekends it is the other way
            // round, with "F" for the holiday, and a day with neither isn't written.
            if (const Day* d = row[size_t(t)]) {
                worksheet_write_string(ws, r, c, d->code.c_str(), absence);
                worksheet_write_comment_opt(ws, r, c, d->kommentar.c_str(), &kommentar);
            } else if (!we[size_t(t)]) {
                worksheet_write_number(ws, r, c, wert, t == e.gebTag ? birthdayNo : feiertag[size_t(t)] ? holidayNo : number);
            } else if (feiertag[size_t(t)]) {
                worksheet_write_string(ws, r, c, "F", holiday);
            } else if (t == e.gebTag) {
                worksheet_write_blank(ws, r, c, birthday);
            }
        }
    }
    worksheet_set_zoom(ws, 75);
    worksheet_freeze_panes(ws, 2, 4);
    worksheet_repeat_rows(ws, 0, 1);
    worksheet_repeat_columns(ws, 0, 3);
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);
    // Writes the file and frees the workbook with its formats. A failed write aborts, so that it
    // can't pass for a fast floor.
    if (workbook_close(wb) != LXW_NO_ERROR)
        std::abort();
}

// ---- The benchmarks -------------------------------------------------------------------------

void Kalender_Sheet(benchmark::State& s)
{
    const ExcelOptions o = calendarOptions();
    for (auto _ : s) {
        // The sheet is destroyed within the iteration, so releasing it counts as well.
        const ExcelSheet sheet = loadExcelSheet(*g_db, o);
        s.counters["rows"] = double(sheet.rowCount());
    }
}
void Kalender_Write(benchmark::State& s)
{
    // Loaded once outside the loop, so only the writing is timed. Each iteration overwrites the
    // same file.
    const ExcelSheet sheet = loadExcelSheet(*g_db, calendarOptions());
    const QString file = g_dir + QStringLiteral("/write.xlsx");
    for (auto _ : s)
        if (!output::writeXlsxKalender(sheet, file).isEmpty())
            s.SkipWithError("not written");
}
void Kalender_Whole(benchmark::State& s)
{
    const ExcelOptions o = calendarOptions();
    const QString file = g_dir + QStringLiteral("/kalender.xlsx");
    for (auto _ : s) {
        const ExcelSheet sheet = loadExcelSheet(*g_db, o);
        if (!output::writeXlsxKalender(sheet, file).isEmpty())
            s.SkipWithError("not written");
    }
}
void Kalender_FloorReads(benchmark::State& s)
{
    for (auto _ : s)
        calendarFloor(nullptr, true);
}
void Kalender_Floor(benchmark::State& s)
{
    const QByteArray file = QFile::encodeName(g_dir + QStringLiteral("/floor.xlsx"));
    for (auto _ : s)
        calendarFloor(file.constData(), false);
}

// The export window's questions answered: the file is saved where given, and the spreadsheet
// program opens it.
class SaveTo : public QtDialoge {
public:
    explicit SaveTo(QString file) : file_(std::move(file)) {}
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return file_; }
    bool openUrl(const QUrl&) override { return true; }
    // Answers at once and prints the text, so a message can't leave the unattended run waiting for
    // a click.
    MsgAnswer message(QWidget*, const QString& text, const QString&, MsgIcon, MsgButtons, MsgAnswer) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return MsgAnswer::Ok;
    }

private:
    QString file_;
};

// The memory before the export window is opened and after it was closed, with the calendar saved
// in between, as a user meets it.
int measureWindow(const QString& file)
{
    // The window works on the program state, so the database has to be there before the first
    // window is built. It is moved back at the end for main() to close.
    state().db = std::move(g_db);
    state().v_abteilung = {QStringLiteral("alle")};
    state().v_grund = {QStringLiteral("alle")};
    SaveTo dialoge(file);
    installDialoge(&dialoge);
    // The running program holds the staff as the planner read it, and has shown windows before:
    // their code, fonts and styles are loaded.
    state().db->staff();
    {
        // A first window, opened and thrown away, so that what is loaded only once counts in the
        // memory before and not as growth caused by the export.
        ExcelKalender w;
        w.show();
        QCoreApplication::processEvents();
    }
    bench::turnEventLoop();
    const double before = bench::residentMb();
    bool saved = false;
    {
        // The inner block destroys the window before the second reading, which thus shows what
        // remains after closing and not what an open window holds.
        ExcelKalender w;
        const ExcelOptions o = calendarOptions();
        w.hMonat = o.hMonat;
        w.hJahr = o.hJahr;
        w.show();
        QCoreApplication::processEvents();
        saved = w.runExport();
        w.reject();
    }
    bench::turnEventLoop();
    // Without a saved calendar nothing is printed; main() then finds no "after" value and leaves
    // out the line about the window.
    if (saved)
        std::printf("before %.1f\nafter %.1f\n", before, bench::residentMb());
    // dialoge lives on this function's stack, so it is taken out again before it goes.
    installDialoge(nullptr);
    g_db = std::move(state().db);
    return saved ? 0 : 1;
}

// A run of its own: the export's path once ("calendar") or the floor once ("floor"), with the
// peak; or the export window once ("window").
int measure(const QString& name)
{
    QTemporaryDir dir;
    if (name == QLatin1String("window"))
        return measureWindow(dir.filePath(QStringLiteral("k.xlsx")));
    // The running program holds the staff as the planner read it.
    g_db->staff();
    const double before = bench::residentMb();
    if (name == QLatin1String("calendar")) {
        {
            const ExcelSheet sheet = loadExcelSheet(*g_db, calendarOptions());
            if (!output::writeXlsxKalender(sheet, dir.filePath(QStringLiteral("k.xlsx"))).isEmpty())
                return 1;
        }
        releaseFreedMemory();
    } else if (name == QLatin1String("floor")) {
        calendarFloor(QFile::encodeName(dir.filePath(QStringLiteral("f.xlsx"))).constData(), false);
    } else {
        return 1;
    }
    // The heap in use and the heap freed but still held by malloc, in bytes; together they help
    // tell live data from memory merely not given back. The words printed in front are the names
    // main() looks the values up by.
    const struct mallinfo2 mi = mallinfo2();
    std::printf("before %.1f\nafter %.1f\npeak %.1f\nheapused %.1f\nheapfree %.1f\n", before, bench::residentMb(),
                bench::peakMb(), double(mi.uordblks) / 1048576.0, double(mi.fordblks) / 1048576.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The export window's run needs windows; the others do not.
    const bool windows = bench::measureArgument(argc, argv) == QLatin1String("window");
    // Has to be set before the application object is built, which reads it. A platform chosen by
    // the caller is kept.
    if (windows && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app(windows ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    g_db = bench::openData();
    g_dbc = bench::ensureData();
    QTemporaryDir dir;
    g_dir = dir.path();
    // A measuring run ends here, before any benchmark is registered, so the benchmarks' own memory
    // doesn't blur its figures.
    if (const QString m = bench::measureArgument(argc, argv); !m.isEmpty()) {
        const int rc = measure(m);
        g_db.reset();
        return rc;
    }
    benchmark::RegisterBenchmark("Kalender_Sheet", Kalender_Sheet)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kalender_Write", Kalender_Write)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kalender_Whole", Kalender_Whole)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kalender_FloorReads", Kalender_FloorReads)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Kalender_Floor", Kalender_Floor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    bench::Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // -1 stands for a benchmark that didn't run, for example because a filter left it out.
    const auto t = [&](const char* n) { return reporter.seconds.value(QString::fromLatin1(n), -1); };
    const double sheet = t("Kalender_Sheet"), write = t("Kalender_Write"), whole = t("Kalender_Whole");
    const double fReads = t("Kalender_FloorReads"), fWhole = t("Kalender_Floor");
    std::printf("\nsix-month calendar, all employees       ms   floor ms   ratio\n");
    // Both floors are divisors below, so the table needs them above zero. There is no benchmark
    // for the floor's write alone; it is the difference: 300 ms in all less 40 ms of reads gives
    // 260 ms.
    if (fReads > 0 && fWhole > 0) {
        std::printf("reads + sheet         %16.1f %10.1f %7.2f  %s (<= 1.5x the floor's reads)\n", sheet * 1e3, fReads * 1e3,
                    sheet / fReads, bench::verdict(sheet / fReads <= 1.5));
        std::printf("write                 %16.1f %10.1f %7.2f\n", write * 1e3, (fWhole - fReads) * 1e3,
                    write / (fWhole - fReads));
        std::printf("whole path            %16.1f %10.1f %7.2f  %s (<= 1.15x)\n", whole * 1e3, fWhole * 1e3, whole / fWhole,
                    bench::verdict(whole / fWhole <= 1.15));
    }
    // The program starts itself once per measurement. A process's peak never falls, so in a shared
    // process the larger path would hide the smaller one.
    const QString self = QCoreApplication::applicationFilePath();
    const auto ours = bench::measured(self, QStringLiteral("calendar"));
    const auto floor = bench::measured(self, QStringLiteral("floor"));
    const auto window = bench::measured(self, QStringLiteral("window"));
    const double peak = ours.value(QStringLiteral("peak"), -1), floorPeak = floor.value(QStringLiteral("peak"), -1);
    if (peak > 0 && floorPeak > 0)
        std::printf("peak memory           %13.0f MB %7.0f MB %7.2f  %s (<= 1.2x the floor's)\n", peak, floorPeak, peak / floorPeak,
                    bench::verdict(peak / floorPeak <= 1.2));
    // 100 MB before and 115 MB after print as +15 % and meet the limit of 1.2 times.
    if (window.contains(QStringLiteral("after")))
        std::printf("memory before the export window %.0f MB, after closing it %.0f MB (%+.0f %%)  %s (within 20 %%)\n",
                    window[QStringLiteral("before")], window[QStringLiteral("after")],
                    (window[QStringLiteral("after")] / window[QStringLiteral("before")] - 1) * 100,
                    bench::verdict(window[QStringLiteral("after")] <= 1.2 * window[QStringLiteral("before")]));
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
