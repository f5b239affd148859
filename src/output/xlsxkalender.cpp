#include "output/xlsxkalender.h"
#include "domain/filewrite.h"
#include "domain/excelsheet.h"
#include "output/spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>
#include <xlsxwriter.h>

namespace kavendro::output {

unsigned paletteRgb(int colorIndex)
{
    static const unsigned palette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
    };
    return colorIndex >= 1 && colorIndex <= 56 ? palette[colorIndex - 1] : 0xFFFFFF;
}

namespace {

constexpr double cmToInch = 1.0 / 2.54;

// A cell's fill as 0xRRGGBB, or -1 without fill.
qint64 fillOf(int colour, const std::optional<unsigned>& rgb)
{
    if (rgb)
        return qint64(*rgb);
    return colour > 0 ? qint64(paletteRgb(colour)) : -1;
}

// Dark reason colours (a reason may have any) carry white text so the code stays readable.
bool isDark(unsigned rgb)
{
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r * 299 + g * 587 + b * 114 < 128 * 1000;
}

// One format per combination of fill, alignment, number and heading font; every one framed.
class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}

    lxw_format* get(int colour, bool centred, bool number, bool title = false, const std::optional<unsigned>& rgb = {})
    {
        const qint64 fill = fillOf(colour, rgb);
        const bool whiteText = rgb && isDark(*rgb);
        const auto key = std::make_tuple(fill, whiteText, centred, number, title);
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it.value();
        lxw_format* f = workbook_add_format(wb_);
        format_set_border(f, LXW_BORDER_THIN);
        if (fill >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            // The library takes 0 for "no colour" and names black apart.
            format_set_bg_color(f, fill == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(fill));
        }
        if (whiteText)
            format_set_font_color(f, LXW_COLOR_WHITE);
        if (centred)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (number)
            format_set_num_format(f, "0.00");
        if (title) {
            format_set_font_name(f, "Arial");
            format_set_font_size(f, 26);
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        }
        cache_.insert(key, f);
        return f;
    }

private:
    lxw_workbook* wb_;
    QMap<std::tuple<qint64, bool, bool, bool, bool>, lxw_format*> cache_;
};

QString failed(const QString& path, const QString& why)
{
    return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n%2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

namespace {

// Row 1: the merged month headings; gives the columns they cover.
QSet<int> writeMonthTitles(lxw_worksheet* ws, Formats& fmt, const ExcelSheet& s)
{
    QSet<int> titleColumns;
    for (const ExcelMonthTitle& m : s.months) {
        const QByteArray t = m.text.toUtf8();
        lxw_format* f = fmt.get(excelfill::PaleBlue, true, false, true);
        if (m.firstColumn == m.lastColumn)
            worksheet_write_string(ws, 0, lxw_col_t(m.firstColumn - 1), t.constData(), f);
        else
            worksheet_merge_range(ws, 0, lxw_col_t(m.firstColumn - 1), 0, lxw_col_t(m.lastColumn - 1), t.constData(), f);
        for (int c = m.firstColumn; c <= m.lastColumn; ++c)
            titleColumns.insert(c);
    }
    return titleColumns;
}

// Every cell of the sheet but the month headings; a cell with nothing but its column's own fill
// is left to the column. Gives each column's longest content below row 1 (in characters), which
// its width follows.
template <class BaseFill>
std::vector<qsizetype> writeRows(lxw_worksheet* ws, Formats& fmt, const ExcelSheet& s, const QSet<int>& titleColumns,
                                 const BaseFill& baseFill)
{
    lxw_comment_options comment{};
    comment.visible = LXW_COMMENT_DISPLAY_HIDDEN;
    comment.width = 220;
    comment.height = 100;
    std::vector<qsizetype> chars(std::size_t(s.columnCount()) + 1, 1);
    std::vector<ExcelCell> buffer;
    for (int r = 1; r <= s.rowCount(); ++r) {
        const ExcelCell* cells = s.row(r, buffer);
        for (int c = 1; c <= s.columnCount(); ++c) {
            const ExcelCell& z = cells[c - 1];
            if (r > 1)
                chars[std::size_t(c)] = std::max(chars[std::size_t(c)], ExcelSheet::characters(z));
            if (r == 1 && titleColumns.contains(c))
                continue;
            const lxw_row_t row = lxw_row_t(r - 1);
            const lxw_col_t col = lxw_col_t(c - 1);
            lxw_format* f = fmt.get(z.fill, z.centred, z.number.has_value(), false, z.rgb);
            if (z.number)
                worksheet_write_number(ws, row, col, *z.number, f);
            else if (!z.text.isEmpty())
                worksheet_write_string(ws, row, col, z.text.toUtf8().constData(), f);
            else if (z.fill != baseFill(c) || z.centred || z.rgb)
                worksheet_write_blank(ws, row, col, f);
            if (!z.comment.isEmpty())
                worksheet_write_comment_opt(ws, row, col, z.comment.toUtf8().constData(), &comment);
        }
    }
    return chars;
}

// The view and the printed pages: zoom, frozen headings, repeated headings, A4 landscape with
// a page break before every month but the first.
void setUpPages(lxw_worksheet* ws, const ExcelSheet& s)
{
    worksheet_set_zoom(ws, 75);
    worksheet_freeze_panes(ws, ExcelSheet::FirstEmployeeRow - 1, ExcelSheet::FirstDayColumn - 1);
    worksheet_repeat_rows(ws, 0, 1);
    worksheet_repeat_columns(ws, 0, 3);
    worksheet_set_margins(ws, cmToInch, cmToInch, 3 * cmToInch, cmToInch);
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, 9);   // A4
    worksheet_set_print_scale(ws, 66);
    std::vector<lxw_col_t> breaks;
    for (int c : s.pageBreaks)
        breaks.push_back(lxw_col_t(c - 1));
    breaks.push_back(0);
    if (breaks.size() > 1)
        worksheet_set_v_pagebreaks(ws, breaks.data());
    worksheet_set_selection(ws, 0, 0, 0, 0);
}

} // namespace

QString writeXlsxKalender(const ExcelSheet& s, const QString& path)
{
    // The workbook is written beside the target and takes its place once it is complete.
    PartFile part(path);
    const QByteArray partName = QFile::encodeName(part.path());
    // Row by row, each row handed to the file as the next one starts: the workbook does not
    // hold the whole sheet a second time.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // Freed unwritten when the rows' progress stops the work (nothing of the file remains then).
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> wb(workbook_new_opt(partName.constData(), &options),
                                                              lxw_workbook_free);
    if (!wb)
        return failed(path, spreadsheetError(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), "Kalender");
    Formats fmt(wb.get());

    std::vector<bool> weekend(std::size_t(s.columnCount()) + 1, false);
    for (int c : s.weekendColumns)
        weekend[std::size_t(c)] = true;
    auto baseFill = [&](int c) { return weekend[std::size_t(c)] ? excelfill::LightYellow : 0; };

    worksheet_set_row(ws, 0, 34, nullptr);
    // Set before the rows it covers are written: those are handed to the file as they go.
    worksheet_autofilter(ws, 1, 0, lxw_row_t(std::max(2, s.lastEmployeeRow()) - 1), 3);

    const QSet<int> titleColumns = writeMonthTitles(ws, fmt, s);
    const std::vector<qsizetype> chars = writeRows(ws, fmt, s, titleColumns, baseFill);
    // Columns: width as the content needs it, the frame and the weekend fill for their empty cells.
    for (int c = 1; c <= s.columnCount(); ++c)
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), ExcelSheet::width(chars[std::size_t(c)]),
                             fmt.get(baseFill(c), false, false));
    setUpPages(ws, s);

    const lxw_error err = workbook_close(wb.release());
    if (err != LXW_NO_ERROR)
        return failed(path, spreadsheetError(err));
    return part.commit(zipComplete);
}

} // namespace kavendro::output
