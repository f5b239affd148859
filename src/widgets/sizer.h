#pragma once
// The resizer of a window: a 14 x 14 grip in the bottom-right corner (drag to resize; right click
// for the size menu) and the pass `frmresize`, which scales every control of the window from its
// initial geometry against the design size, fonts more gently, list columns, page frames and
// thin rules specially. The initial values are taken once per object (dynamic properties), so
// repeated resizing never accumulates error.
//
// Windows use it through attach():   Sizer::attach(this, QSize(800, 600));
// The pass then runs by itself whenever the window's size changes (not during a grip drag, once
// at its end). Widgets in a layout keep their layout's geometry; their fonts are scaled.
// A widget with the dynamic property "sizerSkip" = true is left alone with all it holds.
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class QMenu;

namespace kavendro {

class Sizer : public QWidget {
    Q_OBJECT
public:
    // Creates the grip on `window`: design size and last-pass size := the window's size; the
    // window's minimum size := half the design size.
    explicit Sizer(QWidget* window);

    // Resizes the window to `designSize`, creates its grip and runs the pass on every later
    // size change. Returns the grip (owned by the window); a second call returns the first grip.
    static Sizer* attach(QWidget* window, const QSize& designSize);
    // The grip of a window, null when it has none.
    static Sizer* of(const QWidget* window);

    // Design size and size at the last pass.
    int resizewidth = 0, resizeheight = 0;
    int oldwidth = 0, oldheight = 0;
    // 0 idle, 1 dragging, 2 dragging and a step was just made.
    int sizing = 0;
    int aktx = 0, akty = 0;
    bool fontsizing = true;
    // 1: the grip goes behind the other controls after a drag; 0: in front.
    int myzorder = 1;
    // false: the window carries the grip only; its layouts place the controls, no pass runs.
    bool relayout = true;
    QString sizemenutext = QStringLiteral(
        "80=Größe \\<80%;90=Größe \\<90%;100=Orginal\\<größe;115=Größe 1\\<15%;"
        "125=Größe 1\\<25%;140=Größe 1\\<40%");
    QColor formcolor = QColor(192, 192, 192);
    QColor hilightcolor = QColor(255, 255, 255);
    QColor shadowcolor = QColor(128, 128, 128);

    // Places the grip one pixel beyond the window's bottom-right corner and shows it.
    void setpos();
    // The re-layout pass.
    void frmresize();
    // One drag step to the pointer position (global coordinates).
    void dosize(int x, int y);
    // Without argument: builds and shows the size menu at the pointer; with a percentage:
    // sets the window to that share of the design size.
    void sizemenu();
    void sizemenu(int percent);
    // The size menu as built from sizemenutext (caller owns it).
    QMenu* makeSizeMenu(QWidget* parent);

    // New comma-separated column widths for width factor `w` and `count` columns.
    static QString widthcalc(const QString& widths, double w, int count);
    // widthcalc with an explicit scroll-bar width (the system's when negative).
    static QString widthcalc(const QString& widths, double w, int count, int scrollBarWidth);
    // Font factor from the height and width factors.
    static double fontFactor(double h, double w);
    // To the nearest whole number: one half added, the fraction dropped.
    static int toWhole(double x);

    struct MenuEntry {
        bool separator = false;
        int percent = 0;
        QString caption;   // with Qt's '&' hot-key mark
    };
    static QList<MenuEntry> parseSizeMenu(const QString& text);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the window this size (through its top-level window when a layout places it).
    void resizeWindow(const QSize& size);
    // The largest size the window can take without leaving the available screen area where
    // its top-level window stands; invalid without a screen.
    QSize roomOnScreen() const;
    // Back to the stacking position myzorder, yet never under a sibling that covers the grip
    // (a container filling the window through a layout would take its mouse).
    void restack();
    void capture(QWidget* w) const;
    void scale(QWidget* w, double h, double wf, double f);
    void scaleChildren(QWidget* container, double h, double wf, double f);
    bool isContainer(const QWidget* w) const;

    QWidget* window_;
};

} // namespace kavendro
