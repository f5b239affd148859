#pragma once
// The program's pictures by name: bmps/<name>.svg (or .png) in the start directory, else a fitting
// picture of the desktop's icon theme, else one drawn here, so that every name gives a picture.
// Button pictures: new_bis, edit, delete, kalender, find, print, excel, 1tag, 7tage, 31tage,
// filter, vw-smlic, plus, minus, help, screenshot, new, sortab, sortauf, email, and the news
// window's zurueck, vorwaerts, anhalten, aktualisieren, startseite; list pictures: offen (not approved),
// genehmigt (approved), notiz (note).
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kavendro {

QIcon picture(const QString& name);
QPixmap picturePixmap(const QString& name, const QSize& size = QSize(16, 16));
// The picture drawn here for `name` (a neutral square for an unknown name); never null.
QIcon drawnPicture(const QString& name);
// Where a picture's file is looked for (start directory's bmps/, then the program's own).
QString pictureFile(const QString& name);

} // namespace kavendro
