#pragma once
// The report engine: runs a report definition over a table with its variables and paints the
// pages on a paged device (printer, PDF writer, preview). Headings and column captions repeat on
// every page; a group header starts each group; the footer may name {Page} and {Pages}.
// Texts in braces, such as {Headline1}, are replaced by the variables of that name.
#include "output/reportdata.h"
#include "output/reportdefinition.h"

#include <functional>

class QPagedPaintDevice;

namespace kavendro::output {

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

private:
    ReportDefinition def_;
    ReportData data_;
    QList<QStringList> pages_;
};

} // namespace kavendro::output
