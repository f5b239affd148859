#include "widgets/pictures.h"

namespace kavendro {

QIcon picture(const QString& name) { return drawnPicture(name); }
QPixmap picturePixmap(const QString& name, const QSize& size) { return picture(name).pixmap(size); }
QIcon drawnPicture(const QString& name)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::gray);
    return QIcon(pm);
}
QString pictureFile(const QString&) { return {}; }

} // namespace kavendro
