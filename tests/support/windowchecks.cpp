#include "support/windowchecks.h"
#include "widgets/sizer.h"

#include <QTest>
#include <QWidget>

namespace kavendro::test {

QSize dragGrip(QWidget* window, int dx, int dy, QString* why)
{
    window->showNormal();
    if (!QTest::qWaitForWindowExposed(window)) {
        *why = QStringLiteral("window not shown");
        return {};
    }
    const QPoint corner(window->width() - 4, window->height() - 4);
    auto* grip = qobject_cast<Sizer*>(window->childAt(corner));
    if (!grip) {
        QWidget* under = window->childAt(corner);
        *why = QStringLiteral("under the corner: %1").arg(under ? QString::fromLatin1(under->metaObject()->className()) + ' ' + under->objectName() : QStringLiteral("nothing"));
        return {};
    }
    const QPoint at = grip->mapFrom(window, corner);
    QTest::mousePress(grip, Qt::LeftButton, {}, at);
    QTest::mouseMove(grip, at + QPoint(dx, dy));
    // The grip has moved with the corner: the release happens where the pointer now is.
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(window->mapToGlobal(corner) + QPoint(dx, dy)));
    return window->size();
}

} // namespace kavendro::test
