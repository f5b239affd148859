/*
 * Steps through the tips in a ring and fills a missing tips file from a plain text. The position
 * lives in the rows themselves: the row with TipsShow set is current, and each move shifts that
 * mark and hands back the row's id. TipPager changes its own list only, so a caller that wants the
 * position kept must store the mark.
 */
#include "domain/tippager.h"
#include "store/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace kavendro {

TipPager::TipPager(QList<store::TipRow> rows) : rows_(std::move(rows))
{
    // One past the end stands for "no current tip" and remains when no row is marked. If several
    // are marked, the first wins.
    pos_ = int(rows_.size());
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].TipsShow) {
            pos_ = i;
            break;
        }
}

const store::TipRow* TipPager::current() const
{
    return pos_ >= 0 && pos_ < rows_.size() ? &rows_[pos_] : nullptr;
}

// Clears every mark before setting one, so exactly one row is marked afterwards. `pos` must be a
// valid index; the callers below check for an empty list first.
std::optional<qint64> TipPager::markAt(int pos)
{
    for (auto& r : rows_)
        r.TipsShow = false;
    pos_ = pos;
    rows_[pos].TipsShow = true;
    return rows_[pos].id;
}

std::optional<qint64> TipPager::weiter()
{
    const int n = int(rows_.size());
    // Also covers the empty list, where pos_ and n are both 0, and so keeps the modulo below from
    // dividing by zero.
    if (pos_ >= n)
        return std::nullopt;
    return markAt((pos_ + 1) % n);
}

std::optional<qint64> TipPager::back()
{
    const int n = int(rows_.size());
    if (n == 0)
        return std::nullopt;
    // From the first tip it wraps to the last. With no current tip pos_ equals n, and n - 1 is
    // again the last.
    return markAt(pos_ <= 0 ? n - 1 : pos_ - 1);
}

std::optional<qint64> TipPager::close()
{
    const int n = int(rows_.size());
    if (pos_ >= n)
        return std::nullopt;
    // Closing moves on like weiter(), so the marked row is the one a new pager starts with once
    // the mark is stored.
    return markAt((pos_ + 1) % n);
}

QList<store::TipRow> tipsFromText(const QString& text)
{
    QList<store::TipRow> out;
    QString tip;
    // Ends the tip collected so far. Numbers come from the list's size, so several blank lines in
    // a row neither add an empty tip nor leave a gap.
    const auto flush = [&] {
        const QString t = tip.trimmed();
        if (!t.isEmpty()) {
            store::TipRow r;
            r.TipNr = int(out.size()) + 1;
            r.TipMemo = t;
            out.append(r);
        }
        tip.clear();
    };
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Skipped before the blank-line test, so a '#' line inside a tip does not split it.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.isEmpty()) {
            flush();
        } else if (line == QLatin1String("--")) {
            // Forces a line break within a tip; other lines are joined by a blank. "A", "B", "--",
            // "C" becomes "A B", a line break, then "C".
            tip += QLatin1Char('\n');
        } else {
            if (!tip.isEmpty() && !tip.endsWith(QLatin1Char('\n')))
                tip += QLatin1Char(' ');
            tip += line;
        }
    }
    // The last tip may have no blank line after it.
    flush();
    return out;
}

void ensureTipsFile(const QString& dbFile, const QString& textFile)
{
    if (QFileInfo::exists(dbFile))
        return;
    QFile src(textFile);
    if (!src.open(QIODevice::ReadOnly))
        throw store::Error(store::ErrOpen, QStringLiteral("Die Tipps können nicht angelegt werden: die Datei %1 "
                                                          "kann nicht gelesen werden.")
                                               .arg(QDir::toNativeSeparators(textFile)));
    QList<store::TipRow> rows = tipsFromText(QString::fromUtf8(src.readAll()));
    // Gives a new pager its starting row; without a mark it would have no current tip.
    if (!rows.isEmpty())
        rows.first().TipsShow = true;

    // Written beside the target and renamed when complete, so a failure leaves no half file.
    const QString part = dbFile + QStringLiteral(".neu");
    QFile::remove(part);
    try {
        // Scoped to the try block, so the object is destroyed before the file is renamed.
        store::Tips t(part);
        for (const auto& r : rows)
            t.add(r);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // QFile::rename does not overwrite an existing file, so a tips file that appeared meanwhile is
    // kept and the part file dropped.
    if (!QFile::rename(part, dbFile)) {
        QFile::remove(part);
        if (!QFileInfo::exists(dbFile))   // another workstation may have made it meanwhile
            throw store::Error(store::ErrOpen, QStringLiteral("Die Tipps-Datei %1 kann nicht angelegt werden.")
                                                   .arg(QDir::toNativeSeparators(dbFile)));
    }
}

} // namespace kavendro
