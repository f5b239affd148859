#pragma once
// The six-month wall calendar as a sheet: one row per employee, one column per day, weekends,
// holidays, absences (with their comment), birthdays and the employment kind per day, together
// with what the page needs (frozen panes, month page breaks, print titles). Rows and columns are
// counted from 1 as in the spreadsheet (A = 1); fills are indexes of the spreadsheet's standard
// 56-colour palette (0 = no fill). The writer in output/ turns it into a workbook file.
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavendro {

namespace store { class Database; }

// Fills of the standard palette the calendar uses.
namespace excelfill {
constexpr int Red = 3;          // holiday
constexpr int Green = 4;        // absence
constexpr int LightYellow = 36;    // Saturday and Sunday
constexpr int PaleBlue = 37;   // month heading
constexpr int LightBlue = 41;    // birthday
} // namespace excelfarbe

// Spreadsheet column letters: 1 A, 26 Z, 27 AA, 52 AZ, 53 BA ...
QString columnLetters(int column);

// The selection of the dialog's department and reason lists. An entry "alle" lets everything
// pass; names are compared ignoring case and trailing blanks; nothing selected lets nothing pass.
struct ExcelChoice {
    QStringList departments;     // selected entries of the department list
    QStringList reasons;         // selected entries of the reason list
    bool hDeaktiv = false;       // employees who have left take part too

    bool FktIs_Abteilung(const store::MitarbRow& m) const;
    bool FktIs_Grund(const QString& reason) const;
};

struct ExcelOptions {
    int hMonat = 1;              // first month 1..12
    int hJahr = 2020;
    bool employmentKind = true;        // "mit Beschäftigungsart je Tag "
    bool reasonColours = false;    // absences in their day's reason colour instead of the one green
    ExcelChoice choice;
};

struct ExcelCell {
    QString text;                     // shown as text (day numbers too)
    std::optional<double> number;       // a number instead of text (employment kind, two decimals)
    int fill = 0;                    // fill (palette index), 0 none
    std::optional<unsigned> rgb;      // a fill 0xRRGGBB outside the palette; takes precedence
    bool centred = false;
    QString comment;                // hidden comment, empty none
};

// One line of the colour legend below the last employee.
struct ExcelLegendLine {
    QString reason;
    unsigned rgb = 0;                        // 0xRRGGBB
};

struct ExcelMonthTitle {
    int firstColumn = 0, lastColumn = 0;   // row 1, merged, centred, Arial 26, pale blue
    QString text;                            // "Oktober 2020"
};

// Progress while the sheet is built: employees done, employees in all.
using ExcelProgress = std::function<void(int done, int total)>;

class ExcelSheet {
public:
    static constexpr int FirstDayColumn = 5;     // E: the first day of the period
    static constexpr int FirstEmployeeRow = 3;      // the first employee's row

    ExcelSheet(int rowCount, int columnCount);

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    // A kept cell: any of a sheet from buildExcelSheet; of one from loadExcelSheet those of the
    // heading and legend rows (the employees' rows are made when asked for).
    ExcelCell& cell(int row, int col);
    const ExcelCell& cell(int row, int col) const;
    // The columnCount() cells of row `row`: a kept row as it stands, an employee's row of a sheet
    // from loadExcelSheet made into `buffer` (and told to the progress), not kept. Such a sheet
    // is written a row at a time and so never holds all its cells.
    const ExcelCell* row(int row, std::vector<ExcelCell>& buffer) const;

    QDate from, to;                         // the period
    QList<ExcelMonthTitle> months;
    QList<int> pageBreaks;             // a page break before each of these columns
    QList<int> weekendColumns;            // whole columns in light yellow
    QList<store::MitarbRow> employees;    // in sheet order: the n-th in row n + 2
    // With the reasons' colours: each reason and colour the sheet shows, by reason name; the
    // legend's heading stands in row legendeZeile (0 without legend), its lines below it.
    QList<ExcelLegendLine> legend;
    int legendRow = 0;
    // The last employee's row (the heading row when there is none).
    int lastEmployeeRow() const { return FirstEmployeeRow - 1 + int(employees.size()); }

    // Column width in characters for the longest content of its cells below row 1 (the merged
    // month headings do not widen a column), in characters as characters() counts them.
    static qsizetype characters(const ExcelCell& z);
    static double width(qsizetype characters) { return double(characters) * 1.15 + 1.0; }

    struct RowSource;   // what the employees' rows are made from

private:
    friend ExcelSheet build(const ExcelOptions&, const QList<store::MitarbRow>&, const QList<store::FeiertagRow>&,
                            const QList<store::KalenderRow>&, const ExcelProgress&, bool);
    // The kept row of `row`, -1 for an employee's row that is made when asked for.
    int keptRow(int row) const;

    int rowCount_, columnCount_;
    int firstUnkept_ = 0, unkept_ = 0;    // rows not kept: unkept_ from firstUnkept_ on
    std::vector<ExcelCell> cells_;
    std::shared_ptr<const RowSource> source_;
};


// Builds the sheet from the rows of Mitarb, Feiertag and Kalender (any order; rows outside the
// period or of employees not exported are ignored).
ExcelSheet buildExcelSheet(const ExcelOptions& opt, const QList<store::MitarbRow>& staff,
                           const QList<store::FeiertagRow>& holidays,
                           const QList<store::KalenderRow>& calendarRows,
                           const ExcelProgress& progress = {});

// The same on the database: one read each of Mitarb, the period's Feiertag and Kalender rows;
// the employees' rows are made (and told to `progress`) as they are asked for.
ExcelSheet loadExcelSheet(store::Database& db, const ExcelOptions& opt,
                          const ExcelProgress& progress = {});

} // namespace kavendro
