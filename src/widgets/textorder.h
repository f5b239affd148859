#pragma once
// The order of texts in the lists and trees: German collation, case ignored, umlauts with their
// base letter.
#include <QString>
#include <QStringView>
#include <vector>

namespace kavendro {

bool textLess(const QString& a, const QString& b);

// The place of each text in that order, equal for texts that compare equal: sorting by these
// places, stable, is sorting by textLess, but the texts are compared only once per pair of
// different texts (a list of thousands shows a few dozen departments).
std::vector<int> textRanks(const std::vector<QStringView>& texts);
// The same for texts that are mostly different from each other: they are not looked up first.
std::vector<int> distinctTextRanks(const std::vector<QString>& texts);
} // namespace kavendro
