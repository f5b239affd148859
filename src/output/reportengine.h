#pragma once
// The report engine: runs a report definition over a table with its variables and paints the
// pages on a paged device (printer, PDF writer, preview). Headings and column captions repeat on
// every page; a group header starts each group; the footer may name {Page} and {Pages}.
// Texts in braces, such as {Headline1}, are replaced by the variables of that name.
#include "output/reportdata.h"
#include "output/reportdefinition.h"

#include <functional>

class QPagedPaintDevice;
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

private:
    struct Metrics;
    void paintPage(QPainter& p, const Metrics& m, const QList<LaidOutColumn>& columns,
                   const QList<PageBlock>& blocks, int page, int pages);

    ReportDefinition def_;
    ReportData data_;
    QList<QStringList> pages_;
};

} // namespace kavendro::output
