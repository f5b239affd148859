/*
 * Builds the half-year calendar as a table of cells: headings and day columns on top, one row per
 * employee, and a legend of the reason colours below. build() chooses and sorts the employees,
 * assigns the calendar rows to them, and lays out the columns before any employee row is made,
 * because fillRow needs the weekend and holiday columns. buildExcelSheet fills the employee rows
 * at once, whereas loadExcelSheet leaves them out and row() makes each one when asked, from the
 * RowSource the sheet holds. Rows and columns count from 1.
 */
#include "domain/excelsheet.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "store/database.h"
#include "store/values.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace kavendro {

QString columnLetters(int column)
{
    QString s;
    // There is no digit for zero in column letters, hence the n - 1 in both places. Column 26
    // gives "Z"; 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", together "AB". A column below 1
    // gives an empty text.
    for (int n = column; n > 0; n = (n - 1) / 26)
        s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

namespace {

bool passes(const QStringList& selected, const QString& name)
{
    // The entry "alle" lets every name through wherever it stands in the list; an empty list lets
    // none through.
    for (const QString& e : selected)
        if (store::sameName(e, QStringLiteral("alle")) || store::sameName(e, name))
            return true;
    return false;
}

// The two-letter code of a reason: upper case when approved, lower case when not.
QString reasonCode(const store::KalenderRow& k)
{
    const QString two = store::trimmedRight(k.Grund).left(2);
    return k.Genehmigt ? two.toUpper() : two.toLower();
}

QString nameOf(const store::MitarbRow& m)
{
    return store::trimmedRight(m.Nachname) + QLatin1Char(',') + store::trimmedRight(m.Vorname);
}

bool isWeekend(const QDate& d)
{
    return weekday(d) >= 6;
}

// The birthday as marked in the period: in the start year, or else in the following one; a
// 29 February only in a leap year the period contains.
QDate birthdayIn(const QDate& birthday, const QDate& from, const QDate& to)
{
    if (!birthday.isValid())
        return {};
    // For a period from October to March, a birthday in January lies before the start in the first
    // year and is found in the second.
    for (int year : {from.year(), from.year() + 1}) {
        const QDate d(year, birthday.month(), birthday.day());
        if (d.isValid() && d >= from && d <= to)
            return d;
    }
    return {};
}

// Windows RGB (red in the lowest byte) to 0xRRGGBB.
unsigned rgbOf(int winRgb)
{
    const auto w = unsigned(winRgb);
    // Swaps the outer bytes and keeps the middle one: 0x112233 becomes 0x332211.
    return ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
}

// Each reason and colour among the rows, by reason name and colour.
QList<ExcelLegendLine> legendOf(const QHash<int, QList<const store::KalenderRow*>>& daysFrom,
                                const QList<store::MitarbRow>& list)
{
    // The map sorts the lines by reason and then by colour. A reason stored with two colours gets
    // two lines, while spellings with the same sort key and colour share one, showing the spelling
    // met last. Going through `list` leaves out the days of employees who are not on the sheet.
    QMap<std::pair<QString, unsigned>, QString> entries;
    for (const auto& m : list)
        for (const store::KalenderRow* k : daysFrom.value(m.LfdNr)) {
            const QString reason = store::trimmedRight(k->Grund);
            entries.insert({store::sortKey(reason), rgbOf(k->GrundFarbe)}, reason);
        }
    QList<ExcelLegendLine> out;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        out.append({it.value(), it.key().second});
    return out;
}

} // namespace

bool ExcelChoice::FktIs_Abteilung(const store::MitarbRow& m) const
{
    // Departed employees are dropped before the department is looked at, so "alle" does not bring
    // them back.
    if (m.deAktiv && !hDeaktiv)
        return false;
    return passes(departments, m.Abteilung);
}

bool ExcelChoice::FktIs_Grund(const QString& reason) const
{
    return passes(reasons, reason);
}

// What the employees' rows are made from: the employees in sheet order and each one's days.
struct ExcelSheet::RowSource {
    ExcelOptions opt;
    QDate from;
    int columnCount = 0;
    QList<store::MitarbRow> list;
    // The pointers in daysFrom stay valid as long as this list is not changed, so it must be left
    // alone once they are taken.
    QList<store::KalenderRow> calendarRows;                       // holds the rows daysFrom points into
    QHash<int, QList<const store::KalenderRow*>> daysFrom;
    QList<int> weekendColumns, holidayColumns;
    ExcelProgress progress;

    int columnOf(const QDate& d) const { return ExcelSheet::FirstDayColumn + int(from.daysTo(d)); }

    // The row of the i-th employee into `z` (columnCount cells, fresh).
    void fillRow(int i, ExcelCell* z) const
    {
        // Later steps overwrite earlier ones, so their order decides what a day shows: weekend,
        // holiday, employment figure, absence, birthday. Nothing is reset at the start, which is
        // why the cells must be fresh.
        const auto cell = [z](int col) -> ExcelCell& { return z[col - 1]; };
        const QDate to = from.addMonths(6).addDays(-1);
        const store::MitarbRow& m = list[i];
        for (int c : weekendColumns)
            cell(c).fill = excelfill::LightYellow;
        cell(1).text = nameOf(m);
        cell(2).text = store::trimmedRight(m.Abteilung);
        cell(3).text = store::trimmedRight(m.Kuerzel);
        if (m.GebDatum.isValid())
            cell(4).text = monthName(m.GebDatum.month()) + QStringLiteral(" - ")
                            + QStringLiteral("%1").arg(m.GebDatum.day(), 2, 10, QLatin1Char('0'));
        for (int c : holidayColumns) {
            cell(c).text = QStringLiteral("F");
            cell(c).fill = excelfill::Red;
        }
        if (opt.employmentKind) {
            // The figure replaces the "F" of a holiday from Monday to Friday but leaves its red
            // fill; a holiday on a weekend keeps both.
            const double value = std::round(m.BeschArt * 100.0) / 100.0;
            for (QDate d = from; d <= to; d = d.addDays(1))
                if (!isWeekend(d)) {
                    ExcelCell& t = cell(columnOf(d));
                    t.text.clear();
                    t.number = value;
                }
        }
        for (const store::KalenderRow* k : daysFrom.value(m.LfdNr)) {
            // An absence takes the place of a holiday mark or employment figure. The number is
            // reset because characters() prefers a number to the text. k->Datum has to lie in the
            // period, or the column would be outside the row; build() filters for that.
            ExcelCell& t = cell(columnOf(k->Datum));
            t.number.reset();
            t.text = reasonCode(*k);
            t.fill = excelfill::Green;
            if (opt.reasonColours)
                t.rgb = rgbOf(k->GrundFarbe);
            t.comment = formatDate(k->Datum) + QLatin1Char(' ') + weekdayName(weekday(k->Datum)) + QLatin1Char('\n')
                          + nameOf(m) + QLatin1Char('\n') + store::trimmedRight(m.Abteilung) + QLatin1Char('\n')
                          + store::trimmedRight(k->Grund) + QLatin1Char('\n') + store::trimmedRight(k->Info);
        }
        const QDate birthday = birthdayIn(m.GebDatum, from, to);
        // Changes the fill alone, so the code and comment of an absence on the birthday remain.
        if (birthday.isValid())
            cell(columnOf(birthday)).fill = excelfill::LightBlue;
        // Reported each time a row is made, so a row asked for twice through row() is reported
        // twice.
        if (progress)
            progress(i + 1, int(list.size()));
    }
};

// Allocates cells for the given number of rows. When employee rows are left out, build() passes
// the smaller number here and sets rowCount_ to the full one afterwards.
ExcelSheet::ExcelSheet(int rowCount, int columnCount)
    : rowCount_(rowCount), columnCount_(columnCount), cells_(std::size_t(rowCount) * std::size_t(columnCount))
{
}

int ExcelSheet::keptRow(int row) const
{
    // Maps a sheet row to its place in cells_, or -1 for a row that is not stored. With
    // firstUnkept_ 3 and unkept_ 10, row 2 is at 1, rows 3 to 12 give -1, and row 13 follows at 2.
    // With unkept_ 0 each row is at row - 1.
    if (row < firstUnkept_)
        return row - 1;
    return row < firstUnkept_ + unkept_ ? -1 : row - 1 - unkept_;
}

ExcelCell& ExcelSheet::cell(int row, int col)
{
    // Rows that are not kept have no cells here and must be read through row().
    Q_ASSERT(row >= 1 && row <= rowCount_ && col >= 1 && col <= columnCount_ && keptRow(row) >= 0);
    return cells_[std::size_t(keptRow(row)) * std::size_t(columnCount_) + std::size_t(col - 1)];
}

const ExcelCell& ExcelSheet::cell(int row, int col) const
{
    return const_cast<ExcelSheet*>(this)->cell(row, col);
}

const ExcelCell* ExcelSheet::row(int row, std::vector<ExcelCell>& buffer) const
{
    // A kept row is returned in place, without touching the buffer; its cells lie side by side in
    // cells_.
    if (keptRow(row) >= 0)
        return &cell(row, 1);
    // Each cell is reset because fillRow expects fresh ones. The result then points into the
    // buffer and is overwritten when the same buffer serves for another such row.
    buffer.assign(std::size_t(columnCount_), ExcelCell{});
    source_->fillRow(row - FirstEmployeeRow, buffer.data());
    return buffer.data();
}

qsizetype ExcelSheet::characters(const ExcelCell& z)
{
    // Numbers are measured with two decimals, so 0.5 counts as "0.50", four characters.
    return z.number ? QString::number(*z.number, 'f', 2).size() : z.text.size();
}

namespace {

// The employees who take part, by department, last name, first name.
QList<store::MitarbRow> takingPart(const ExcelChoice& choice, const QList<store::MitarbRow>& staff)
{
    QList<store::MitarbRow> list;
    for (const auto& m : staff)
        if (choice.FktIs_Abteilung(m))
            list.append(m);
    struct Key { QString dept, target, before; };
    // The sort keys are made once per employee rather than at each comparison.
    QHash<int, Key> keys;
    for (const auto& m : list)
        keys.insert(m.LfdNr, {store::sortKey(m.Abteilung), store::sortKey(m.Nachname), store::sortKey(m.Vorname)});
    std::stable_sort(list.begin(), list.end(), [&](const store::MitarbRow& a, const store::MitarbRow& b) {
        // Each employee has a key already, so neither lookup inserts and the first reference stays
        // valid. The number as last criterion fixes the order of people with equal names in one
        // department.
        const Key& ka = keys[a.LfdNr];
        const Key& kb = keys[b.LfdNr];
        return std::tie(ka.dept, ka.target, ka.before, a.LfdNr) < std::tie(kb.dept, kb.target, kb.before, b.LfdNr);
    });
    return list;
}

// The headings of the name columns, and the day columns with the month headings, weekends (in
// every row the sheet keeps) and page breaks.
template <class Kept>
void writeColumns(ExcelSheet& s, const ExcelSheet::RowSource& q, const Kept& kept)
{
    s.cell(2, 1).text = QStringLiteral("Name");
    s.cell(2, 2).text = QStringLiteral("Abteilung");
    s.cell(2, 3).text = QStringLiteral("Kürzel");
    s.cell(2, 4).text = QStringLiteral("Geb");
    // The period starts on the first of a month, so the first day sets this again, and each month
    // is complete when its last day is reached.
    int monthStart = ExcelSheet::FirstDayColumn;
    for (QDate d = s.from; d <= s.to; d = d.addDays(1)) {
        const int c = q.columnOf(d);
        if (d.day() == 1) {
            s.cell(1, c).text = monthName(d.month()) + QLatin1Char(' ') + QString::number(d.year());
            monthStart = c;
            // A break stands before each month but the first, five in the six months.
            if (d != s.from)
                s.pageBreaks.append(c);
        }
        ExcelCell& day = s.cell(2, c);
        day.text = QString::number(d.day());
        day.centred = true;
        if (isWeekend(d)) {
            s.weekendColumns.append(c);
            // Colours the legend rows as well. Rows not kept are skipped, since they have no
            // cells; fillRow gives them their weekend colour.
            for (int r = 1; r <= s.rowCount(); ++r)
                if (kept(r))
                    s.cell(r, c).fill = excelfill::LightYellow;
        }
        if (d.day() == d.daysInMonth()) {
            s.months.append({monthStart, c, s.cell(1, monthStart).text});
            // Done on the last day of the month, after its weekends were coloured, so that the
            // pale blue of the month heading covers the yellow in row 1.
            for (int k = monthStart; k <= c; ++k) {
                s.cell(1, k).fill = excelfill::PaleBlue;
                s.cell(1, k).centred = true;
            }
        }
    }
}

// The legend from `row` on: its heading, then each reason's code in its colour beside its name.
void writeLegend(ExcelSheet& s, int row)
{
    const QList<ExcelLegendLine>& legend = s.legend;
    s.legendRow = row;
    s.cell(row, 1).text = QStringLiteral("Legende");
    for (int i = 0; i < legend.size(); ++i) {
        // The heading takes `row` itself, so the first reason stands one below.
        const int r = row + 1 + i;
        ExcelCell& fill = s.cell(r, 1);
        fill.text = legend[i].reason.left(2).toUpper();
        fill.rgb = legend[i].rgb;
        fill.centred = true;
        s.cell(r, 2).text = legend[i].reason;
    }
}

} // namespace

// The sheet: headings, weekends, legend; the employees' rows filled in (`keep`) or left to be
// made when asked for.
ExcelSheet build(const ExcelOptions& opt, const QList<store::MitarbRow>& staff,
                 const QList<store::FeiertagRow>& holidays, const QList<store::KalenderRow>& calendarRows,
                 const ExcelProgress& progress, bool keep)
{
    // The period is six whole months from the first of the chosen one: a start in August ends on
    // 31 January.
    const QDate from(opt.hJahr, opt.hMonat, 1);
    const QDate to = from.addMonths(6).addDays(-1);
    const int days = int(from.daysTo(to)) + 1;

    // Shared, so that the pointers in daysFrom and the rows they point to stay together when the
    // sheet takes the source over.
    auto q = std::make_shared<ExcelSheet::RowSource>();
    q->opt = opt;
    q->from = from;
    // Without kept rows the callback is called later, from row(), so whatever it refers to must
    // live as long as rows are read from the sheet.
    q->progress = progress;
    q->calendarRows = calendarRows;
    q->list = takingPart(opt.choice, staff);
    const QList<store::MitarbRow>& list = q->list;

    // Days outside the period have to be dropped because their column would lie outside the row.
    // as_const keeps the loop from detaching the list, which shares its data with the caller's.
    for (const auto& k : std::as_const(q->calendarRows))
        if (k.Datum >= from && k.Datum <= to && opt.choice.FktIs_Grund(k.Grund))
            q->daysFrom[k.LfdNr].append(&k);

    const QList<ExcelLegendLine> legend = opt.reasonColours ? legendOf(q->daysFrom, list) : QList<ExcelLegendLine>{};
    // The legend keeps one empty row between the last employee and its heading.
    const int employeeRows = ExcelSheet::FirstEmployeeRow - 1 + int(list.size());
    // If the last employee is in row 12 and there are three reasons, row 13 stays empty, the
    // heading is in 14 and the reasons are in 15 to 17, so the sheet has 12 + 2 + 3 rows.
    const int rowCount = legend.isEmpty() ? employeeRows : employeeRows + 2 + int(legend.size());
    const int columnCount = ExcelSheet::FirstDayColumn - 1 + days;
    const int without = keep ? 0 : int(list.size());
    ExcelSheet s(rowCount - without, columnCount);
    // From here on rowCount() reports the full sheet, although cells_ lacks the employee rows.
    // These three values must be set before any cell is used, as keptRow() depends on them.
    s.rowCount_ = rowCount;
    s.firstUnkept_ = ExcelSheet::FirstEmployeeRow;
    s.unkept_ = without;
    q->columnCount = columnCount;
    s.from = from;
    s.to = to;
    s.employees = list;
    s.legend = legend;
    const auto kept = [&s](int r) { return s.keptRow(r) >= 0; };

    writeColumns(s, *q, kept);
    // Must follow writeColumns, which finds the weekends, and precede the first fillRow.
    q->weekendColumns = s.weekendColumns;
    for (const auto& f : holidays)
        if (f.Datum >= from && f.Datum <= to)
            q->holidayColumns.append(q->columnOf(f.Datum));

    // Passing the address of the first cell is enough, as the cells of a row are contiguous.
    if (keep)
        for (int i = 0; i < list.size(); ++i)
            q->fillRow(i, &s.cell(ExcelSheet::FirstEmployeeRow + i, 1));

    if (!s.legend.isEmpty())
        writeLegend(s, employeeRows + 2);
    // With all rows filled in, the source is no longer needed and ends with this function.
    if (!keep)
        s.source_ = std::move(q);
    return s;
}

ExcelSheet buildExcelSheet(const ExcelOptions& opt, const QList<store::MitarbRow>& staff,
                           const QList<store::FeiertagRow>& holidays,
                           const QList<store::KalenderRow>& calendarRows,
                           const ExcelProgress& progress)
{
    return build(opt, staff, holidays, calendarRows, progress, true);
}

ExcelSheet loadExcelSheet(store::Database& db, const ExcelOptions& opt, const ExcelProgress& progress)
{
    // The same period as in build(), so that the store delivers just the holidays and days that
    // can appear on the sheet.
    const QDate from(opt.hJahr, opt.hMonat, 1);
    const QDate to = from.addMonths(6).addDays(-1);
    return build(opt, store::Mitarb(db).all(), store::Feiertag(db).between(from, to),
                 store::Kalender(db).between(from, to), progress, false);
}

} // namespace kavendro
