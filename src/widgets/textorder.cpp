#include "widgets/textorder.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace kavendro {

namespace {
const QCollator& collator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}
} // namespace

namespace {
// Below 0 when a comes before b, 0 when they are in the same place, above 0 after it.
// Equal texts are common in sorted lists (a department on every entry) and cheap to see.
int textOrder(const QString& a, const QString& b) { return a == b ? 0 : collator().compare(a, b); }
} // namespace

bool textLess(const QString& a, const QString& b) { return textOrder(a, b) < 0; }

std::vector<int> textRanks(const std::vector<QStringView>& texts)
{
    QHash<QStringView, int> known;
    std::vector<QString> distinct;   // pointing into the texts, not copied
    std::vector<int> which(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        auto it = known.find(texts[i]);
        if (it == known.end()) {
            it = known.insert(texts[i], int(distinct.size()));
            distinct.push_back(QString::fromRawData(texts[i].data(), texts[i].size()));
        }
        which[i] = *it;
    }
    const std::vector<int> rank = distinctTextRanks(distinct);
    for (int& w : which)
        w = rank[size_t(w)];
    return which;
}

std::vector<int> distinctTextRanks(const std::vector<QString>& texts)
{
    const auto less = [&texts](int a, int b) { return textLess(texts[size_t(a)], texts[size_t(b)]); };
    // Texts often come near their order: those in order after the ones before are kept, the
    // others put aside, sorted and merged in, so that a text in order costs one comparison.
    // Where many are out of order all are sorted, which the look costs little beside.
    // Each comparison in that look also says whether the text kept takes the next place or
    // shares the one before: the places of texts that all came in order need no more.
    std::vector<int> order, aside;
    std::vector<bool> nextPlace;   // per text kept: a place after the one before it
    order.reserve(texts.size());
    nextPlace.reserve(texts.size());
    for (int i = 0; i < int(texts.size()) && aside.size() * 4 <= texts.size(); ++i) {
        const int c = order.empty() ? 1 : textOrder(texts[size_t(i)], texts[size_t(order.back())]);
        if (c >= 0) {
            order.push_back(i);
            nextPlace.push_back(c > 0);
        } else {
            aside.push_back(i);
        }
    }
    std::vector<int> rank(texts.size());
    if (aside.empty()) {
        int r = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            r += nextPlace[k] ? 1 : 0;
            rank[size_t(order[k])] = r;
        }
        return rank;
    }
    if (aside.size() * 4 > texts.size()) {
        order.resize(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), less);
    } else {
        std::sort(aside.begin(), aside.end(), less);
        const auto kept = std::ptrdiff_t(order.size());
        order.insert(order.end(), aside.begin(), aside.end());
        std::inplace_merge(order.begin(), order.begin() + kept, order.end(), less);
    }
    int r = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && textLess(texts[size_t(order[k - 1])], texts[size_t(order[k])]))
            ++r;
        rank[size_t(order[k])] = r;
    }
    return rank;
}

} // namespace kavendro
