#pragma once
// Paging through the tips: the position in the tips' stored order, past the last tip when no
// tip is marked. Each step names the row that takes the mark (the caller writes it); the mark
// only ever moves from one row to another. Making the tips file from its text source.
#include "store/tips.h"

#include <QList>
#include <QString>
#include <optional>

namespace kavendro {

class TipPager {
public:
    // Opening: the first marked tip, else past the last one.
    explicit TipPager(QList<store::TipRow> rows);

    // The tip on display; null past the last tip (and for an empty table).
    const store::TipRow* current() const;
    int position() const { return pos_; }

    // "Weiter": the next tip, from the last to the first; nothing past the last tip.
    std::optional<qint64> weiter();
    // "Zurück": the previous tip, from the first to the last; past the last tip: the last one.
    std::optional<qint64> back();
    // "Schließen": marks the tip after the one on display for the next opening.
    std::optional<qint64> close();

private:
    std::optional<qint64> markAt(int pos);

    QList<store::TipRow> rows_;
    int pos_ = 0;
};

// The tips of a text source: one tip per paragraph (paragraphs are separated by blank lines, the
// lines of a paragraph joined with blanks; a line "--" inside one starts a new line of the tip),
// numbered from 1 in their order; lines beginning with '#' are comments.
QList<store::TipRow> tipsFromText(const QString& text);

// Makes `dbFile` from the text file `textFile` when `dbFile` is missing: all tips or none, the
// first one marked. Throws store::Error with a German message when it cannot.
void ensureTipsFile(const QString& dbFile, const QString& textFile);

} // namespace kavendro
