/*
 * Turns a short picture name into an icon, trying in turn an image file, the desktop's icon theme
 * and a drawing made in code. picture() runs this chain, while drawnPicture() goes straight to the
 * last step. The drawing functions paint in units of a 32 by 32 canvas, which drawnPicture()
 * scales to each pixel size; draw() finds the function for a name in a table.
 */
#include "widgets/pictures.h"
#include "domain/programstate.h"
#include "domain/startdir.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace kavendro {

namespace {

// Desktop icon-theme names that fit our pictures.
QString themeName(const QString& name)
{
    // A name missing here gives an empty string, which sends picture() on to the drawing. Names
    // must match exactly, including case.
    static const QHash<QString, QString> names = {
        {QStringLiteral("new_bis"), QStringLiteral("document-new")},
        {QStringLiteral("edit"), QStringLiteral("document-edit")},
        {QStringLiteral("delete"), QStringLiteral("edit-delete")},
        {QStringLiteral("kalender"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("find"), QStringLiteral("edit-find")},
        {QStringLiteral("print"), QStringLiteral("document-print")},
        {QStringLiteral("excel"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("plus"), QStringLiteral("list-add")},
        {QStringLiteral("minus"), QStringLiteral("list-remove")},
        {QStringLiteral("help"), QStringLiteral("help-contents")},
        {QStringLiteral("screenshot"), QStringLiteral("camera-photo")},
        {QStringLiteral("zurueck"), QStringLiteral("go-previous")},
        {QStringLiteral("vorwaerts"), QStringLiteral("go-next")},
        {QStringLiteral("anhalten"), QStringLiteral("process-stop")},
        {QStringLiteral("aktualisieren"), QStringLiteral("view-refresh")},
        {QStringLiteral("startseite"), QStringLiteral("go-home")},
        {QStringLiteral("email"), QStringLiteral("mail-send")},
    };
    return names.value(name);
}

// The head covers y 5 to 12 and the label is centred between 12 and 28, the page's lower edge.
// Pen, brush and font stay changed afterwards, so a caller that draws on must set its own.
void calendarPage(QPainter& p, const QString& label, const QColor& head)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 5, 24, 23), 2, 2);
    p.setBrush(head);
    p.drawRect(QRectF(4, 5, 24, 7));
    p.setPen(QColor(40, 40, 40));
    QFont f;
    // Two digits need the smaller type: "31" gets 11, "1" gets 13. A pixel size counts in canvas
    // units and so shrinks and grows with the painter's scale.
    f.setPixelSize(label.size() > 1 ? 11 : 13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(4, 12, 24, 16), Qt::AlignCenter, label);
}

const QColor Blue(40, 100, 180), Red(200, 40, 40), Green(40, 140, 60), Dark(60, 60, 60);

void drawKalender(QPainter& p)
{
    calendarPage(p, QString(), Red);
    p.setBrush(Red);
    // calendarPage() leaves its dark text pen set, which would outline the dot.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 20), 3.5, 3.5);
}

void drawNewFrom(QPainter& p)
{
    calendarPage(p, QString(), Green);
    // The plus is centred on (16, 20), the middle of the page below the head.
    p.setPen(QPen(Green, 3));
    p.drawLine(QPointF(16, 15), QPointF(16, 25));
    p.drawLine(QPointF(11, 20), QPointF(21, 20));
}

void drawEdit(QPainter& p)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(QColor(240, 200, 60));
    // One closed outline: from the tip at (6, 26) up one long edge, across the blunt end and back
    // down the other.
    QPainterPath pen;
    pen.moveTo(6, 26); pen.lineTo(8, 20); pen.lineTo(22, 6); pen.lineTo(26, 10); pen.lineTo(12, 24); pen.closeSubpath();
    p.drawPath(pen);
}

void drawDelete(QPainter& p)
{
    p.setPen(QPen(Red, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void drawFind(QPainter& p)
{
    p.setPen(QPen(Dark, 3));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(Dark, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at the lens's rim: centre 13 plus 8 × 0.71 is about 18.7 on both axes.
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

void drawPrint(QPainter& p)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(Qt::white);
    // Order matters: the body, from y 13, covers the lower edge of this sheet, and the printed
    // sheet then lies over the body.
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(4, 13, 24, 10), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 8));
}

void drawSpreadsheet(QPainter& p)
{
    p.setPen(QPen(Green.darker(), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 5, 22, 22));
    // Lines at 10.5, 16 and 21.5 cut the 22 units into four cells of 5.5 each way.
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(5, 5 + i * 5.5), QPointF(27, 5 + i * 5.5));
        p.drawLine(QPointF(5 + i * 5.5, 5), QPointF(5 + i * 5.5, 27));
    }
    // Filled last to hide the column lines in the top row; it starts at 5.8, just inside the
    // outline, and ends at the first line, 10.5.
    p.fillRect(QRectF(5.8, 5.8, 20.5, 4.7), Green);
}

void drawFilter(QPainter& p)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(Blue);
    QPainterPath f;
    f.moveTo(4, 6); f.lineTo(28, 6); f.lineTo(18, 17); f.lineTo(18, 27); f.lineTo(14, 24); f.lineTo(14, 17); f.closeSubpath();
    p.drawPath(f);
}

void drawPeople(QPainter& p)
{
    p.setPen(QPen(Dark, 1.2));
    for (int i = 0; i < 3; ++i) {
        // Hues 200, 240 and 280. The bodies are 10 wide but only 8 apart, so each later figure
        // overlaps the one before by 2.
        p.setBrush(QColor::fromHsv(200 + i * 40, 150, 220));
        p.drawEllipse(QPointF(8 + i * 8, 11), 4, 4);
        p.drawRoundedRect(QRectF(3 + i * 8, 17, 10, 10), 4, 4);
    }
}

void drawSignBox(QPainter& p, bool plus)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 6, 20, 20));
    p.setPen(QPen(Dark, 3));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
    if (plus)
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
}

void drawHelp(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
}

void drawScreenshot(QPainter& p)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(3, 9, 26, 18), 3, 3);
    p.drawRect(QRectF(11, 5, 10, 5));
    p.setBrush(QColor(200, 225, 250));
    p.drawEllipse(QPointF(16, 18), 6, 6);
}

// Not approved: an amber disc with a dash.
void drawOpen(QPainter& p)
{
    // The disc has the place and size of the one in drawApproved(); the two differ in sign as well
    // as in colour.
    p.setPen(QPen(QColor(180, 110, 0), 1.5));
    p.setBrush(QColor(250, 190, 40));
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
}

void drawApproved(QPainter& p)
{
    p.setPen(QPen(Green.darker(), 1.5));
    p.setBrush(Green);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(10, 16); tick.lineTo(14.5, 21); tick.lineTo(22, 11);
    // drawPath() also fills an open path as if it were closed; without a brush only the stroke is
    // painted.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawNote(QPainter& p)
{
    p.setPen(QPen(QColor(150, 130, 20), 1.5));
    p.setBrush(QColor(255, 240, 120));
    QPainterPath note;
    note.moveTo(6, 5); note.lineTo(26, 5); note.lineTo(26, 20); note.lineTo(20, 27); note.lineTo(6, 27); note.closeSubpath();
    p.drawPath(note);
    p.setPen(QPen(Dark, 1.5));
    for (int y = 11; y <= 21; y += 5)
        p.drawLine(QPointF(10, y), QPointF(22, y));
}

// A picture we have no drawing for: a grey square.
void drawUnknown(QPainter& p)
{
    p.setPen(QPen(Dark, 1.5));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(6, 6, 20, 20));
}

void draw(QPainter& p, const QString& name)
{
    using Drawing = void (*)(QPainter&);
    // The lambdas capture nothing, so they convert to the same plain function pointer as the named
    // functions.
    static const QHash<QString, Drawing> drawings = {
        {QStringLiteral("1tag"), [](QPainter& p) { calendarPage(p, QStringLiteral("1"), Blue); }},
        {QStringLiteral("7tage"), [](QPainter& p) { calendarPage(p, QStringLiteral("7"), Blue); }},
        {QStringLiteral("31tage"), [](QPainter& p) { calendarPage(p, QStringLiteral("31"), Blue); }},
        {QStringLiteral("kalender"), drawKalender},
        {QStringLiteral("new_bis"), drawNewFrom},
        {QStringLiteral("edit"), drawEdit},
        {QStringLiteral("delete"), drawDelete},
        {QStringLiteral("find"), drawFind},
        {QStringLiteral("print"), drawPrint},
        {QStringLiteral("excel"), drawSpreadsheet},
        {QStringLiteral("filter"), drawFilter},
        {QStringLiteral("vw-smlic"), drawPeople},
        {QStringLiteral("plus"), [](QPainter& p) { drawSignBox(p, true); }},
        {QStringLiteral("minus"), [](QPainter& p) { drawSignBox(p, false); }},
        {QStringLiteral("help"), drawHelp},
        {QStringLiteral("screenshot"), drawScreenshot},
        {QStringLiteral("offen"), drawOpen},
        {QStringLiteral("genehmigt"), drawApproved},
        {QStringLiteral("notiz"), drawNote},
    };
    p.setRenderHint(QPainter::Antialiasing);
    // The default matters: without it an unknown name would give a null pointer, and the call
    // would crash.
    drawings.value(name, drawUnknown)(p);
}

} // namespace

QString pictureFile(const QString& name)
{
    // The name becomes part of a path, so separators and ".." are refused, as they could lead out
    // of bmps/. The empty result makes picture() try the theme next.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return {};
    // The start directory's own pictures, else the installed program's shared ones, else those
    // beside the program.
    for (const char* ext : {".svg", ".png"}) {
        // The extension is the outer loop, so an .svg in either place wins over a .png in the
        // first.
        const QString relative = QStringLiteral("bmps/") + name + QLatin1String(ext);
        const QString shipped = shippedFile(relative);
        if (QFileInfo::exists(shipped))
            return shipped;
        const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
        if (QFileInfo::exists(beside))
            return beside;
    }
    return {};
}

QIcon picture(const QString& name)
{
    const QString file = pictureFile(name);
    if (!file.isEmpty()) {
        QIcon icon(file);
        // A file that gives no icon is treated like a missing one, and the search goes on.
        if (!icon.isNull())
            return icon;
    }
    const QString theme = themeName(name);
    // Asked beforehand because fromTheme() gives a null icon for a name the theme lacks, and the
    // drawing would then never be reached.
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    return drawnPicture(name);
}

QPixmap picturePixmap(const QString& name, const QSize& size)
{
    // QIcon does not enlarge pixmaps: a drawn picture asked for at 64 comes back no more than 48
    // pixels wide.
    return picture(name).pixmap(size);
}

QIcon drawnPicture(const QString& name)
{
    QIcon icon;
    for (int s : {16, 24, 32, 48}) {
        QPixmap pm(s, s);
        // A new pixmap's content is undefined until filled.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // Size 16 gives a factor of 0.5 and 48 gives 1.5, so a pen of width 3 becomes 1.5 or 4.5
        // pixels wide.
        p.scale(s / 32.0, s / 32.0);
        draw(p, name);
        // Painting must end before the pixmap is handed to the icon, as a pixmap should not be
        // copied while a painter is active on it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace kavendro
