/*
 * Lays a table out on pages after a report definition and paints it on a paged device such as a
 * PDF writer. render() opens the painter, has layout() measure fonts and columns for that device
 * and split the rows into pages, then builds and paints page after page. A page is first collected
 * as fills, lines and placed texts, which keeps placing apart from drawing. The head and foot
 * heights in layout() must agree with what writeHead() and pageContent() use, or lines run into
 * the footer.
 */
#include "output/reportengine.h"
#include "domain/clock.h"
#include "domain/dates.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace kavendro::output {

namespace {

QPageSize::PageSizeId pageSizeId(const QString& name)
{
    if (name.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
        return QPageSize::A3;
    if (name.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize::Letter;
    return QPageSize::A4;
}

} // namespace

ReportEngine::ReportEngine(ReportDefinition definition, ReportData data)
    : def_(std::move(definition)), data_(std::move(data))
{
}

// Replaces {Name} by its value, looking in extra first and then in the report's variables; an
// unknown name becomes empty text. Inserted values aren't searched again, so braces in the data
// stay. With Page 3, "Seite {Page}" gives "Seite 3".
QString ReportEngine::expand(const QString& text, const QVariantMap& extra) const
{
    static const QRegularExpression name(QStringLiteral("\\{(\\w+)\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString key = m.captured(1);
        const QVariant v = extra.contains(key) ? extra.value(key) : data_.variables.value(key);
        // Dates go through formatDate(), since QVariant would write them in ISO form.
        out += v.typeId() == QMetaType::QDate ? formatDate(v.toDate()) : v.toString();
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

void ReportEngine::applyPageLayout(QPagedPaintDevice& device) const
{
    const QPageLayout layout(QPageSize(pageSizeId(def_.pageSize)),
                             def_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(def_.marginMm, def_.marginMm, def_.marginMm, def_.marginMm),
                             QPageLayout::Millimeter);
    device.setPageLayout(layout);
}

// Works in two passes: repeated columns are unrolled with their relative widths, then the widths
// are scaled to the page. Widths 30, 10 and 10 on a page 1000 wide become 600, 200 and 200,
// starting at 0, 600 and 800.
QList<LaidOutColumn> ReportEngine::layoutColumns(double pageWidth) const
{
    QList<LaidOutColumn> laidOut;
    const QDate monthStart = data_.variables.value(QStringLiteral("BeginOfMonth")).toDate();
    for (const ReportColumn& c : def_.columns) {
        if (c.repeatFrom.isEmpty()) {
            laidOut.append({c.field, expand(c.caption), expand(c.caption2), c.align, 0, c.width, false});
            continue;
        }
        // Both bounds may be variables. Text that is no number counts as 0, so 1 to a missing
        // variable gives no columns, while 1 to 31 gives 31.
        const int from = expand(c.repeatFrom).toInt(), to = expand(c.repeatTo).toInt();
        for (int n = from; n <= to; ++n) {
            QVariantMap extra{{QStringLiteral("n"), n}};
            bool weekend = false;
            if (monthStart.isValid()) {
                // Column n stands for day n of the month, so n = 1 is the month's first day
                // itself.
                const int wt = weekday(monthStart.addDays(n - 1));
                extra.insert(QStringLiteral("Wochentag"), weekdayShort(wt));
                weekend = c.shadeWeekend && wt >= 6;
            }
            laidOut.append({expand(c.field, extra), expand(c.caption, extra), expand(c.caption2, extra), c.align,
                            0, c.width, weekend});
        }
    }
    double total = 0;
    for (const LaidOutColumn& s : laidOut)
        total += s.w;
    double x = 0;
    for (LaidOutColumn& s : laidOut) {
        s.w = s.w / total * pageWidth;
        s.x = x;
        x += s.w;
    }
    return laidOut;
}

// Turns the rows into group headers and lines. It starts with one empty page, so a report without
// rows still gets its head and foot. A group begins at the first row and wherever the group
// field's text differs from the row before, so unsorted rows would repeat headers.
QList<QList<PageBlock>> ReportEngine::paginate(int linesPerPage) const
{
    // Each block goes to the last page or starts a new one: when the page is full, when its group
    // asks for a page of its own, or when a group header would be the page's last line.
    QList<QList<PageBlock>> pages{{}};
    const auto place = [&](PageBlock&& b, bool newPage) {
        const bool startsNew = newPage && !pages.last().isEmpty();
        const bool headingAlone = b.kind == PageBlock::Group && pages.last().size() == linesPerPage - 1;
        if (startsNew || pages.last().size() >= linesPerPage || headingAlone)
            pages.append(QList<PageBlock>{});
        if (pages.last().isEmpty())
            pages.last().reserve(linesPerPage);
        pages.last().append(std::move(b));
    };
    QString previous;
    // An unknown group field gives -1, for which text() returns empty text, so the rows form a
    // single group.
    const int groupColumn = int(data_.fields.indexOf(def_.groupField));
    for (int r = 0; r < data_.rowCount(); ++r) {
        bool newPage = false;   // asked for by the row's group, for its first block
        if (!def_.groupField.isEmpty()) {
            QString g = data_.text(r, groupColumn);
            if (r == 0 || g != previous) {
                newPage = def_.groupNewPage && r > 0;
                QVariantMap extra;
                for (int c = 0; c < data_.fields.size(); ++c)
                    extra.insert(data_.fields[c], data_.value(r, c));
                QString text = expand(def_.groupText, extra).simplified();
                if (!text.isEmpty()) {
                    place({PageBlock::Group, r, std::move(text)}, newPage);
                    // The header has used up the page break; without a header text the request
                    // passes to the row's line.
                    newPage = false;
                }
            }
            previous = std::move(g);
        }
        place({PageBlock::Line, r, {}}, newPage);
    }
    return pages;
}

QPointF ReportLayout::place(int font, const QRectF& box, Qt::Alignment align, const QString& text) const
{
    // On one line, the text's height is its font's ascent and descent.
    const QFontMetricsF& fm = metrics[font];
    // Centres the line in the box and gives its baseline: with height 20, ascent 9 and descent 3
    // it lies 4 + 9 = 13 below the top.
    const double y = box.top() + (box.height() - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    if (!(align & (Qt::AlignRight | Qt::AlignHCenter)))
        return {box.left(), y};
    const double spare = box.width() - advance(font, text);
    return {box.left() + (align & Qt::AlignRight ? spare : spare / 2), y};
}

// Remembers widths by font and text, so a repeated text is measured once. The stored widths hold
// as long as fonts and metrics stay unchanged.
double ReportLayout::advance(int font, const QString& text) const
{
    if (widths_.size() < fonts.size())
        widths_.resize(fonts.size());
    auto it = widths_[font].constFind(text);
    if (it == widths_[font].cend())
        it = widths_[font].insert(text, metrics[font].horizontalAdvance(text));
    return *it;
}

QString ReportLayout::fitted(int font, double width, const QString& text) const
{
    const QFontMetricsF& fm = metrics[font];
    // Most texts are too short to reach the end of their column even in the widest letters.
    if (text.size() * fm.maxWidth() <= width || advance(font, text) <= width)
        return text;
    return fm.elidedText(text, Qt::ElideRight, width);
}

// Measures for the given device, whose resolution sets the size of the fonts in device units; a
// layout made for one device doesn't fit another of different resolution.
ReportLayout ReportEngine::layout(const QPaintDevice& device) const
{
    ReportLayout l;
    l.width = device.width();
    l.height = device.height();
    QFont base(def_.fontFamily.isEmpty() ? QStringLiteral("Sans Serif") : def_.fontFamily);
    base.setPointSizeF(def_.fontSize);
    // The style bits double as the index into fonts, so combining Bold and Italic gives a line's
    // font. The heading fonts follow from FirstHeading on.
    for (int style = ReportLayout::Base; style < ReportLayout::FirstHeading; ++style) {
        QFont f = base;
        f.setBold(style & ReportLayout::Bold);
        f.setItalic(style & ReportLayout::Italic);
        l.fonts << f;
    }
    for (const auto& h : def_.headings) {
        QFont f = base;
        f.setPointSizeF(h.fontSize);
        f.setBold(h.bold);
        l.fonts << f;
    }
    for (const QFont& f : l.fonts)
        l.metrics << QFontMetricsF(f, &device);
    l.line = l.metrics[ReportLayout::Base].height() * 1.35;
    l.columns = layoutColumns(l.width);
    // A column whose field isn't in the data gets -1 and stays blank.
    for (const LaidOutColumn& c : l.columns)
        l.columnFields << int(data_.fields.indexOf(c.field));
    for (const ReportLineStyle& s : def_.lineStyles)
        l.styleFields << int(data_.fields.indexOf(s.field));
    l.twoCaptionLines = std::any_of(l.columns.begin(), l.columns.end(), [](const LaidOutColumn& c) { return !c.caption2.isEmpty(); });

    // Heights of the page head and foot, and so the lines a page holds.
    double head = 0;
    for (int i = 0; i < def_.headings.size(); ++i) {
        l.headingHeights << l.metrics[ReportLayout::FirstHeading + i].height() * 1.3;
        head += l.headingHeights.last();
    }
    head += l.line * (l.twoCaptionLines ? 2 : 1) + l.line * 0.3;
    const double foot = def_.footerLeft.isEmpty() && def_.footerRight.isEmpty() ? 0 : l.line * 1.5;
    l.pages = paginate(std::max(1, int((l.height - head - foot) / l.line)));
    return l;
}

// Writes a page's texts into its contents: a text with a line break wraps in its box, the others
// are placed from their baselines.
struct ReportEngine::PageWriter {
    const ReportLayout& l;
    PageContent& out;
    double pad;

    void operator()(int font, const QRectF& r, Qt::Alignment a, const QString& t) const
    {
        if (t.isEmpty())
            return;
        const QRectF box = r.adjusted(pad, 0, -pad, 0);
        if (t.contains(QLatin1Char('\n')) || t.contains(QChar::LineSeparator))
            out.texts.append({font, {}, t, box, int(a | Qt::AlignVCenter)});
        else {
            const QString shown = l.fitted(font, box.width(), t);
            // Flags 0 tell paint() to draw from the baseline point. The shortened text is the one
            // measured, so a right-aligned text ends at the box's edge.
            out.texts.append({font, l.place(font, box, a, shown), shown, {}, 0});
        }
    }
};

// The headings and the column captions from the page's top; gives where the lines start.
double ReportEngine::writeHead(const PageWriter& write, const QVariantMap& pageVariables, PageFill& captionShade) const
{
    const ReportLayout& l = write.l;
    const double line = l.line;
    double y = 0;
    for (int i = 0; i < def_.headings.size(); ++i) {
        const double h = l.headingHeights[i];
        write(ReportLayout::FirstHeading + i, QRectF(0, y, l.width, h), Qt::AlignLeft, expand(def_.headings[i].text, pageVariables));
        y += h;
    }
    const int captionLines = l.twoCaptionLines ? 2 : 1;
    for (const LaidOutColumn& c : l.columns) {
        if (c.shaded)
            captionShade.rects << QRectF(c.x, y, c.w, line * captionLines);
        write(ReportLayout::Bold, QRectF(c.x, y, c.w, line), c.align, c.caption);
        if (l.twoCaptionLines)
            write(ReportLayout::Bold, QRectF(c.x, y + line, c.w, line), c.align, c.caption2);
    }
    y += line * captionLines;
    write.out.lines << QLineF(0, y, l.width, y);
    y += line * 0.3;
    return y;
}

// The group headers and lines of page `page` from `y` on; a shaded column is filled once over
// each run of lines.
void ReportEngine::writeBody(const PageWriter& write, int page, double y, PageFill& lineShade) const
{
    const ReportLayout& l = write.l;
    const double line = l.line;
    const auto field = [this](int row, int column) { return data_.text(row, column); };
    const auto style = [&](int row) {
        // The search goes on after a match, so the last matching style wins; nullptr means a plain
        // line.
        const ReportLineStyle* s = nullptr;
        for (int i = 0; i < def_.lineStyles.size(); ++i)
            if (field(row, l.styleFields[i]) == def_.lineStyles[i].equals)
                s = &def_.lineStyles[i];
        return s;
    };
    double runTop = y;
    // Closes a run of lines with one rectangle per shaded column: lines from 120 to 220 give one
    // fill 100 high. An empty run, as when a page opens with a group header, adds nothing.
    const auto endRun = [&] {
        if (y > runTop)
            for (const LaidOutColumn& c : l.columns)
                if (c.shaded)
                    lineShade.rects << QRectF(c.x, runTop, c.w, y - runTop);
    };
    for (const PageBlock& b : l.pages[page]) {
        if (b.kind == PageBlock::Group) {
            endRun();
            write(ReportLayout::Bold, QRectF(0, y, l.width, line), Qt::AlignLeft, b.text);
            y += line;
            runTop = y;
            continue;
        }
        const ReportLineStyle* s = style(b.row);
        if (s && s->lineAbove)
            write.out.lines << QLineF(0, y, l.width, y);
        // Such a row becomes a rule through its middle, and its texts are left out.
        if (s && s->rule) {
            write.out.lines << QLineF(0, y + line / 2, l.width, y + line / 2);
        } else {
            const int font = (s && s->bold ? ReportLayout::Bold : 0) | (s && s->italic ? ReportLayout::Italic : 0);
            for (int i = 0; i < l.columns.size(); ++i) {
                const LaidOutColumn& c = l.columns[i];
                write(font, QRectF(c.x, y, c.w, line), c.align, field(b.row, l.columnFields[i]));
            }
        }
        y += line;
    }
    endRun();
}

// Collects one page without painting it. Page counts from 1, and Pages is known because the layout
// has already split the rows.
PageContent ReportEngine::pageContent(const ReportLayout& l, int page) const
{
    PageContent out;
    const double line = l.line;
    const PageWriter write{l, out, line * 0.1};
    const QVariantMap pageVariables{{QStringLiteral("Page"), page + 1}, {QStringLiteral("Pages"), int(l.pages.size())},
                                    {QStringLiteral("Heute"), today()}};
    PageFill captionShade{QColor(225, 225, 225), {}}, lineShade{QColor(235, 235, 235), {}};
    const double top = writeHead(write, pageVariables, captionShade);
    writeBody(write, page, top, lineShade);
    for (PageFill* f : {&captionShade, &lineShade})
        if (!f->rects.isEmpty())
            out.fills << std::move(*f);

    // Footer.
    const QRectF footer(0, l.height - line, l.width, line);
    // Both texts share the last line of the page; layout() reserves one and a half, which leaves a
    // gap above.
    write(ReportLayout::Base, footer, Qt::AlignLeft, expand(def_.footerLeft, pageVariables));
    write(ReportLayout::Base, footer, Qt::AlignRight, expand(def_.footerRight, pageVariables));
    return out;
}

// Fills go first, then lines, then texts, so that shading covers neither.
void ReportEngine::paint(QPainter& p, const ReportLayout& l, const PageContent& content)
{
    if (!content.fills.isEmpty()) {
        // The pen is put aside so the rectangles get no outline, and restored for the lines and
        // texts.
        const QPen pen = p.pen();
        p.setPen(Qt::NoPen);
        for (const PageFill& f : content.fills) {
            p.setBrush(f.colour);
            p.drawRects(f.rects.constData(), int(f.rects.size()));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
    }
    if (!content.lines.isEmpty())
        p.drawLines(content.lines.constData(), int(content.lines.size()));
    // A single line as a plain run of text: no layout of lines, measured once per text.
    int font = -1;
    for (const PlacedText& t : content.texts) {
        // The font is set when it changes; the starting -1 forces it for the page's first text.
        if (t.font != font)
            p.setFont(l.fonts[font = t.font]);
        if (t.flags)
            p.drawText(t.box, t.flags, t.text);
        else
            p.drawText(t.at, t.text);
    }
}

// Gives false if the painter can't start or a page can't be added. pages_ keeps the texts as
// painted, shortened ones included; after a failed page change it holds the pages done so far.
bool ReportEngine::render(QPagedPaintDevice& device, const std::function<void(int, int)>& progress)
{
    pages_.clear();
    QPainter p;
    if (!p.begin(&device))
        return false;
    const ReportLayout l = layout(device);
    const int pages = int(l.pages.size());
    for (int nr = 0; nr < pages; ++nr) {
        if (nr > 0 && !device.newPage())
            return false;
        const PageContent content = pageContent(l, nr);
        paint(p, l, content);
        QStringList& texts = pages_.emplace_back();
        texts.reserve(content.texts.size());
        for (const PlacedText& t : content.texts)
            texts << t.text;
        if (progress)
            progress(nr + 1, pages);
    }
    return p.end();
}

bool ReportEngine::writePdf(const QString& file, const std::function<void(int, int)>& progress)
{
    QPdfWriter pdf(file);
    pdf.setTitle(def_.name);
    pdf.setCreator(QStringLiteral("Kavendro"));
    // Has to precede render(), whose layout takes the page size from the device.
    applyPageLayout(pdf);
    return render(pdf, progress);
}

} // namespace kavendro::output
