/*
 * Gives buttons whose text is only a sign or missing an accessible name from their tool tip or
 * status text.
 */
#include "widgets/screenreader.h"

#include <QAbstractButton>

namespace kavendro {

bool saysNothing(const QString& text)
{
    QString t = text;
    // The mnemonic mark is not read aloud, so "&X" counts as the single character X.
    t.remove(QLatin1Char('&'));
    t = t.trimmed();
    if (t.size() <= 1)
        return true;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            return false;
    return true;
}

void nameControls(QWidget* root)
{
    if (!root)
        return;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->accessibleName().isEmpty() || !saysNothing(b->text()))
            continue;
        const QString name = !b->toolTip().isEmpty() ? b->toolTip() : b->statusTip();
        if (!name.isEmpty())
            b->setAccessibleName(name);
    }
}

} // namespace kavendro
