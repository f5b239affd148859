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

QPageSize::PageSizeId seitenformat(const QString& name)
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
        out += v.typeId() == QMetaType::QDate ? formatDate(v.toDate()) : v.toString();
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

void ReportEngine::applyPageLayout(QPagedPaintDevice& device) const
{
    const QPageLayout layout(QPageSize(seitenformat(def_.pageSize)),
                             def_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                             QMarginsF(def_.marginMm, def_.marginMm, def_.marginMm, def_.marginMm),
                             QPageLayout::Millimeter);
    device.setPageLayout(layout);
}

QList<LaidOutColumn> ReportEngine::layoutColumns(double pageWidth) const
{
    QList<LaidOutColumn> spalten;
    const QDate monatsBeginn = data_.variables.value(QStringLiteral("BeginOfMonth")).toDate();
    for (const ReportColumn& c : def_.columns) {
        if (c.repeatFrom.isEmpty()) {
            spalten.append({c.field, expand(c.caption), expand(c.caption2), c.align, 0, c.width, false});
            continue;
        }
        const int von = expand(c.repeatFrom).toInt(), bis = expand(c.repeatTo).toInt();
        for (int n = von; n <= bis; ++n) {
            QVariantMap extra{{QStringLiteral("n"), n}};
            bool wochenende = false;
            if (monatsBeginn.isValid()) {
                const int wt = weekday(monatsBeginn.addDays(n - 1));
                extra.insert(QStringLiteral("Wochentag"), weekdayShort(wt));
                wochenende = c.shadeWeekend && wt >= 6;
            }
            spalten.append({expand(c.field, extra), expand(c.caption, extra), expand(c.caption2, extra), c.align,
                            0, c.width, wochenende});
        }
    }
    double summe = 0;
    for (const LaidOutColumn& s : spalten)
        summe += s.w;
    double x = 0;
    for (LaidOutColumn& s : spalten) {
        s.w = s.w / summe * pageWidth;
        s.x = x;
        x += s.w;
    }
    return spalten;
}

QList<QList<PageBlock>> ReportEngine::paginate(int linesPerPage) const
{
    QList<PageBlock> bloecke;
    QList<int> seitenwechsel;   // block index where a group asks for a new page
    QString vorige;
    for (int r = 0; r < data_.rows.size(); ++r) {
        if (!def_.groupField.isEmpty()) {
            const QString g = data_.value(r, def_.groupField).toString();
            if (r == 0 || g != vorige) {
                if (def_.groupNewPage && r > 0)
                    seitenwechsel << int(bloecke.size());
                QVariantMap extra;
                for (int c = 0; c < data_.fields.size(); ++c)
                    extra.insert(data_.fields[c], data_.rows[r].value(c));
                const QString text = expand(def_.groupText, extra).simplified();
                if (!text.isEmpty())
                    bloecke.append({PageBlock::Group, r, text});
            }
            vorige = g;
        }
        bloecke.append({PageBlock::Line, r, {}});
    }
    QList<QList<PageBlock>> seiten{{}};
    for (int b = 0; b < bloecke.size(); ++b) {
        const bool neu = seitenwechsel.contains(b) && !seiten.last().isEmpty();
        const bool kopfAllein = bloecke[b].kind == PageBlock::Group && seiten.last().size() == linesPerPage - 1;
        if (neu || seiten.last().size() >= linesPerPage || kopfAllein)
            seiten.append(QList<PageBlock>{});
        seiten.last().append(bloecke[b]);
    }
    return seiten;
}

// The fonts and measures of one rendering, on its device.
struct ReportEngine::Metrics {
    QPagedPaintDevice* device;
    double breite, hoehe;
    QFont basis;
    double zeile;              // the height of a line
    bool zweiZeilen;           // the column captions take two lines
};

bool ReportEngine::render(QPagedPaintDevice& device, const std::function<void(int, int)>& progress)
{
    pages_.clear();
    QPainter p;
    if (!p.begin(&device))
        return false;

    Metrics m{&device, double(device.width()), double(device.height()), {}, 0, false};
    m.basis = QFont(def_.fontFamily.isEmpty() ? QStringLiteral("Sans Serif") : def_.fontFamily);
    m.basis.setPointSizeF(def_.fontSize);
    m.zeile = QFontMetricsF(m.basis, &device).height() * 1.35;

    const QList<LaidOutColumn> spalten = layoutColumns(m.breite);
    m.zweiZeilen = std::any_of(spalten.begin(), spalten.end(), [](const LaidOutColumn& s) { return !s.caption2.isEmpty(); });

    // Heights of the page head and foot, and so the lines a page holds.
    double kopf = 0;
    for (const auto& h : def_.headings) {
        QFont f = m.basis;
        f.setPointSizeF(h.fontSize);
        kopf += QFontMetricsF(f, &device).height() * 1.3;
    }
    kopf += m.zeile * (m.zweiZeilen ? 2 : 1) + m.zeile * 0.3;
    const double fuss = def_.footerLeft.isEmpty() && def_.footerRight.isEmpty() ? 0 : m.zeile * 1.5;
    const QList<QList<PageBlock>> seiten = paginate(std::max(1, int((m.hoehe - kopf - fuss) / m.zeile)));

    const int seitenZahl = int(seiten.size());
    for (int nr = 0; nr < seitenZahl; ++nr) {
        if (nr > 0 && !device.newPage())
            return false;
        paintPage(p, m, spalten, seiten[nr], nr, seitenZahl);
        if (progress)
            progress(nr + 1, seitenZahl);
    }
    return p.end();
}

void ReportEngine::paintPage(QPainter& p, const Metrics& m, const QList<LaidOutColumn>& spalten,
                             const QList<PageBlock>& bloecke, int nr, int seitenZahl)
{
    const double breite = m.breite, zeile = m.zeile;
    pages_.append(QStringList{});
    QStringList& texte = pages_.last();
    const auto schreibe = [&](const QRectF& r, Qt::Alignment a, const QString& t) {
        if (t.isEmpty())
            return;
        p.drawText(r.adjusted(zeile * 0.1, 0, -zeile * 0.1, 0), int(a | Qt::AlignVCenter), t);
        texte << t;
    };
    // The table's column of each printed column and of each line style, looked up once a page.
    const auto feld = [this](int row, int column) {
        const QVariantList& r = data_.rows[row];
        return column >= 0 && column < r.size() ? r[column] : QVariant();
    };
    QList<int> stilFelder;
    for (const ReportLineStyle& l : def_.lineStyles)
        stilFelder << int(data_.fields.indexOf(l.field));
    QList<int> spaltenFelder;
    for (const LaidOutColumn& c : spalten)
        spaltenFelder << int(data_.fields.indexOf(c.field));
    const auto stil = [&](int row) {
        ReportLineStyle s;
        for (int i = 0; i < def_.lineStyles.size(); ++i)
            if (feld(row, stilFelder[i]).toString() == def_.lineStyles[i].equals)
                s = def_.lineStyles[i];
        return s;
    };
    const QVariantMap seite{{QStringLiteral("Page"), nr + 1}, {QStringLiteral("Pages"), seitenZahl},
                            {QStringLiteral("Heute"), today()}};

    // Headings and column captions.
    double y = 0;
    for (const auto& h : def_.headings) {
        QFont f = m.basis;
        f.setPointSizeF(h.fontSize);
        f.setBold(h.bold);
        p.setFont(f);
        const double hh = QFontMetricsF(f, m.device).height() * 1.3;
        schreibe(QRectF(0, y, breite, hh), Qt::AlignLeft, expand(h.text, seite));
        y += hh;
    }
    QFont fett = m.basis;
    fett.setBold(true);
    p.setFont(fett);
    const int kopfZeilen = m.zweiZeilen ? 2 : 1;
    for (const LaidOutColumn& s : spalten) {
        if (s.shaded)
            p.fillRect(QRectF(s.x, y, s.w, zeile * kopfZeilen), QColor(225, 225, 225));
        schreibe(QRectF(s.x, y, s.w, zeile), s.align, s.caption);
        if (m.zweiZeilen)
            schreibe(QRectF(s.x, y + zeile, s.w, zeile), s.align, s.caption2);
    }
    y += zeile * kopfZeilen;
    p.drawLine(QPointF(0, y), QPointF(breite, y));
    y += zeile * 0.3;

    // Group headers and lines.
    for (const PageBlock& b : bloecke) {
        if (b.kind == PageBlock::Group) {
            p.setFont(fett);
            schreibe(QRectF(0, y, breite, zeile), Qt::AlignLeft, b.text);
            y += zeile;
            continue;
        }
        const ReportLineStyle s = stil(b.row);
        for (const LaidOutColumn& c : spalten)
            if (c.shaded)
                p.fillRect(QRectF(c.x, y, c.w, zeile), QColor(235, 235, 235));
        if (s.lineAbove)
            p.drawLine(QPointF(0, y), QPointF(breite, y));
        if (s.rule) {
            p.drawLine(QPointF(0, y + zeile / 2), QPointF(breite, y + zeile / 2));
        } else {
            QFont f = m.basis;
            f.setBold(s.bold);
            f.setItalic(s.italic);
            p.setFont(f);
            for (int i = 0; i < spalten.size(); ++i) {
                const LaidOutColumn& c = spalten[i];
                schreibe(QRectF(c.x, y, c.w, zeile), c.align, feld(b.row, spaltenFelder[i]).toString());
            }
        }
        y += zeile;
    }

    // Footer.
    p.setFont(m.basis);
    const QRectF fussRect(0, m.hoehe - zeile, breite, zeile);
    schreibe(fussRect, Qt::AlignLeft, expand(def_.footerLeft, seite));
    schreibe(fussRect, Qt::AlignRight, expand(def_.footerRight, seite));
}

bool ReportEngine::writePdf(const QString& file, const std::function<void(int, int)>& progress)
{
    QPdfWriter pdf(file);
    pdf.setTitle(def_.name);
    pdf.setCreator(QStringLiteral("Kavendro"));
    applyPageLayout(pdf);
    return render(pdf, progress);
}

} // namespace kavendro::output
