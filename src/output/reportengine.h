#pragma once
// The report engine: runs a report definition over a table with its variables and paints the
// pages on a paged device (printer, PDF writer, preview). Headings and column captions repeat on
// every page; a group header starts each group; the footer may name {Page} and {Pages}.
// Texts in braces, such as {Headline1}, are replaced by the variables of that name.
#include "output/reportdata.h"
#include "output/reportdefinition.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace kavendro::output {

// A printed column, repeated columns expanded: its field, captions, place and width on the page.
struct LaidOutColumn {
    QString field, caption, caption2;
    Qt::Alignment align;
    double x = 0, w = 0;
    bool shaded = false;      // a weekend day of a repeated day column
};

// What one line of a page holds: a group header or a row of the table.
struct PageBlock {
    enum Kind { Group, Line } kind;
    int row;
    QString text;             // the group header's text
};

// The measures of one rendering on its device: fonts, heights, columns and the pages' lines.
struct ReportLayout {
    enum FontIndex { Base, Bold, Italic, BoldItalic, FirstHeading };
    double width = 0, height = 0;
    double line = 0;               // the height of a line
    bool twoCaptionLines = false;  // the column captions take two lines
    QList<QFont> fonts;            // by FontIndex, then the headings' in their order
    QList<QFontMetricsF> metrics;  // of `fonts` on the device
    QList<double> headingHeights;
    QList<LaidOutColumn> columns;
    QList<int> columnFields, styleFields;   // the table's column of each column and line style
    QList<QList<PageBlock>> pages;

    // Where `text` in font `font` starts its baseline when written on one line in `box` with
    // `align` (vertically centred), as QPainter::drawText(box, align | AlignVCenter) puts it.
    QPointF place(int font, const QRectF& box, Qt::Alignment align, const QString& text) const;
    // `text` as it fits on one line of `width` in font `font`: whole, or cut with "…" at its end,
    // so that a long name never runs into the next column.
    QString fitted(int font, double width, const QString& text) const;

private:
    double advance(int font, const QString& text) const;

    mutable QList<QHash<QString, double>> widths_;   // measured texts, by font
};

// A text of a page: its font in the layout, the start of its baseline. A text of several lines
// is written into `box` instead.
struct PlacedText {
    int font;
    QPointF at;
    QString text;
    QRectF box;
    int flags = 0;            // with a box: its alignment
};

// Rectangles filled in one colour.
struct PageFill {
    QColor colour;
    QList<QRectF> rects;
};

// What a page shows, painted in this order: fills, lines, texts.
struct PageContent {
    QList<PageFill> fills;
    QList<QLineF> lines;
    QList<PlacedText> texts;
};

class ReportEngine {
public:
    ReportEngine(ReportDefinition definition, ReportData data);

    // Orientation, page size and margins of the definition (before a printer dialog, so the
    // user may still change them).
    void applyPageLayout(QPagedPaintDevice& device) const;
    // Lays out and paints every page; false when the device cannot be painted on.
    // `progress(page, pages)` is told after each page.
    bool render(QPagedPaintDevice& device, const std::function<void(int, int)>& progress = {});
    // The report as a PDF file; false when it cannot be written.
    bool writePdf(const QString& file, const std::function<void(int, int)>& progress = {});

    // The texts painted on each page by the last render, in painting order.
    const QList<QStringList>& pageTexts() const { return pages_; }

    // `text` with every {Name} replaced: first from `extra`, then from the variables (dates as
    // 17.08.2020); an unknown name gives the empty text.
    QString expand(const QString& text, const QVariantMap& extra = {}) const;

    // The columns over a page of width `pageWidth`: repeated columns expanded over their range,
    // the relative widths shared out over the page.
    QList<LaidOutColumn> layoutColumns(double pageWidth) const;
    // The group headers and lines divided into pages of at most `linesPerPage` lines: a group
    // that asks for it starts a new page, and a group header never stands alone at a page's foot.
    QList<QList<PageBlock>> paginate(int linesPerPage) const;

    // Fonts, columns and pages on `device`.
    ReportLayout layout(const QPaintDevice& device) const;
    // What page `page` (from 0) of `layout` shows.
    PageContent pageContent(const ReportLayout& layout, int page) const;
    // Paints `content` with the fonts of `layout`.
    static void paint(QPainter& painter, const ReportLayout& layout, const PageContent& content);

private:
    struct PageWriter;
    double writeHead(const PageWriter& write, const QVariantMap& pageVariables, PageFill& captionShade) const;
    void writeBody(const PageWriter& write, int page, double y, PageFill& lineShade) const;

    ReportDefinition def_;
    ReportData data_;
    QList<QStringList> pages_;
};

} // namespace kavendro::output
