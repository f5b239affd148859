#pragma once
// The order of texts in the lists and trees: German collation, case ignored, umlauts with their
// base letter.
#include <QString>

namespace kavendro {

bool textLess(const QString& a, const QString& b);
} // namespace kavendro
