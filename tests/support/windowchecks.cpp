/*
 * Works on real, shown widgets and reads their geometry instead of trusting layout settings. One
 * function shows a window and drags the child it finds under the corner with simulated mouse
 * events. The two checks change nothing: they walk a list's cells or a window's children and stop
 * at the first misfit, which they return as text. An empty text means that nothing was found, so
 * callers can compare with it directly. Both checks need the widget already shown and laid out.
 */
#include "support/windowchecks.h"
#include "widgets/sizer.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QWidget>

namespace kavendro::test {

QSize dragGrip(QWidget* window, int dx, int dy, QString* why)
{
    window->showNormal();
    if (!QTest::qWaitForWindowExposed(window)) {
        *why = QStringLiteral("window not shown");
        return {};
    }
    // Four pixels inside the corner: in a 400 x 300 window this is (396, 296). childAt gives the
    // topmost child there, so anything lying over the grip makes the cast fail and is named in
    // `why`.
    const QPoint corner(window->width() - 4, window->height() - 4);
    auto* grip = qobject_cast<Sizer*>(window->childAt(corner));
    if (!grip) {
        QWidget* under = window->childAt(corner);
        *why = QStringLiteral("under the corner: %1").arg(under ? QString::fromLatin1(under->metaObject()->className()) + ' ' + under->objectName() : QStringLiteral("nothing"));
        return {};
    }
    // Mouse events take positions local to the receiving widget, hence the mapping out of window
    // coordinates.
    const QPoint at = grip->mapFrom(window, corner);
    QTest::mousePress(grip, Qt::LeftButton, {}, at);
    QTest::mouseMove(grip, at + QPoint(dx, dy));
    // The grip has moved with the corner: the release happens where the pointer now is.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(window->mapToGlobal(corner) + QPoint(dx, dy)));
    return window->size();
}

QString cutInList(const QTreeView* list)
{
    if (list->horizontalScrollBar()->maximum() > 0)
        return QStringLiteral("scrolls sideways");
    const QHeaderView* kopf = list->header();
    QFont fett = list->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    for (int c = 0; c < kopf->count(); ++c) {
        if (list->isColumnHidden(c))
            continue;
        const QString titel = list->model()->headerData(c, Qt::Horizontal).toString();
        if (kopf->sectionSize(c) < kopf->fontMetrics().horizontalAdvance(titel)
            || kopf->sectionViewportPosition(c) + kopf->sectionSize(c) > list->viewport()->width())
            return QStringLiteral("column ") + titel;
        // Only top-level rows are measured. An entry exactly as wide as its column already counts
        // as cut, while a header of equal width passes.
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QString text = list->model()->index(r, c).data().toString();
            if (fm.horizontalAdvance(text) >= kopf->sectionSize(c))
                return QStringLiteral("entry ") + text;
        }
    }
    return {};
}

namespace {
// A label without text shows nothing to cover, so it does not count as a control.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w)
        || (qobject_cast<const QLabel*>(w) && !qobject_cast<const QLabel*>(w)->text().isEmpty());
}

QString nameOf(const QWidget* w)
{
    const QString name = !w->objectName().isEmpty() ? w->objectName() : w->accessibleName();
    if (!name.isEmpty())
        return name;
    if (auto* l = qobject_cast<const QLabel*>(w))
        return u'"' + l->text() + u'"';
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return u'"' + b->text() + u'"';
    return QString::fromLatin1(w->metaObject()->className());
}
} // namespace

QString misplacedControls(const QWidget* window)
{
    QList<const QWidget*> controls;
    QList<QRect> areas;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !isControl(w))
            continue;
        bool part = false;      // inside another control: a part of it
        // Climbs to the window and stops at the first control on the way. Whatever sits inside a
        // scroll area is therefore represented by that area alone.
        for (const QWidget* p = w->parentWidget(); p && p != window && !part; p = p->parentWidget())
            part = isControl(p);
        if (part)
            continue;
        controls << w;
        areas << QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    for (int i = 0; i < controls.size(); ++i) {
        const auto* label = qobject_cast<const QLabel*>(controls.at(i));
        // A label that wraps can use more lines, so being narrow is no fault there.
        const bool textCut = label && !label->wordWrap() && label->pixmap().isNull()
            && label->width() < label->minimumSizeHint().width();
        if (textCut || !window->rect().contains(areas.at(i)))
            return nameOf(controls.at(i)) + QStringLiteral(" is cut off");
        // Starting at i + 1 compares each pair once. Controls that merely touch, say x 0 to 99 and
        // 100 to 199, do not intersect.
        for (int j = i + 1; j < controls.size(); ++j)
            if (areas.at(i).intersects(areas.at(j)))
                return nameOf(controls.at(i)) + QStringLiteral(" and ") + nameOf(controls.at(j)) + QStringLiteral(" overlap");
    }
    return {};
}

} // namespace kavendro::test
