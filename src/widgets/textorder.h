#pragma once
// The order of texts in the lists and trees: German collation, case ignored, umlauts with their
// base letter.
#include <QCollatorSortKey>
#include <QString>

namespace kavendro {

bool textLess(const QString& a, const QString& b);
// The key of a text in the same order: a.compare(b) < 0 exactly when textLess would say so; for
// sorting many texts, each key made once.
QCollatorSortKey textKey(const QString& text);

} // namespace kavendro
