#include "widgets/textorder.h"

#include <QCollator>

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

bool textLess(const QString& a, const QString& b)
{
    // Equal texts are common in sorted lists (a department on every entry) and cheap to see.
    return a != b && collator().compare(a, b) < 0;
}

} // namespace kavendro
