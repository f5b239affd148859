#include "widgets/sizer.h"

#include <QMenu>

namespace kavendro {

Sizer::Sizer(QWidget* window) : QWidget(window), window_(window)
{
    resizewidth = oldwidth = window->width();
    resizeheight = oldheight = window->height();
    window->setMinimumSize(resizewidth / 2, resizeheight / 2);
    setFixedSize(14, 14);
    setpos();
}
Sizer* Sizer::attach(QWidget* window, const QSize& designSize)
{
    if (auto* s = of(window)) return s;
    window->resize(designSize);
    return new Sizer(window);
}
Sizer* Sizer::of(const QWidget* window) { return window ? window->findChild<Sizer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr; }
void Sizer::setpos() { move(window_->width() - 14 + 1, window_->height() - 14 + 1); show(); }
void Sizer::frmresize() {}
void Sizer::dosize(int, int) {}
void Sizer::sizemenu() {}
void Sizer::sizemenu(int percent) { window_->resize(resizewidth * percent / 100, resizeheight * percent / 100); }
QMenu* Sizer::makeSizeMenu(QWidget* parent) { return new QMenu(parent); }
QString Sizer::widthcalc(const QString& widths, double w, int count) { return widthcalc(widths, w, count, -1); }
QString Sizer::widthcalc(const QString& widths, double, int, int) { return widths; }
double Sizer::fontFactor(double, double) { return 1; }
int Sizer::toWhole(double x) { return int(x + 0.5); }
QList<Sizer::MenuEntry> Sizer::parseSizeMenu(const QString&) { return {}; }
void Sizer::paintEvent(QPaintEvent*) {}
void Sizer::mousePressEvent(QMouseEvent*) {}
void Sizer::mouseMoveEvent(QMouseEvent*) {}
void Sizer::mouseReleaseEvent(QMouseEvent*) {}
bool Sizer::eventFilter(QObject* w, QEvent* e) { return QWidget::eventFilter(w, e); }
void Sizer::capture(QWidget*) const {}
void Sizer::scale(QWidget*, double, double, double) {}
void Sizer::scaleChildren(QWidget*, double, double, double) {}
bool Sizer::isContainer(const QWidget*) const { return false; }

} // namespace kavendro
