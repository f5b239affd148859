/*
 * Runs the planner: day, week and month pages on the left, date picker and employee tree on the
 * right, command buttons above. AktualisiereTag() is the centre of it: it reads the plan for
 * aktDatum_ under the current filter, and fillViews() hands the result to the three pages;
 * FktReadTree() does the same for the tree. FktAktDatum() only moves the day, so a caller that
 * wants new contents calls AktualisiereTag() after it. Commands take their employee from
 * lfdNrKalender_, set by the day and week lists, or from positioned_, set mainly by tree and
 * search. Most of them open a window and refresh the views when it returns.
 */
#include "forms/planer/planer.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/mitfilter.h"
#include "domain/mittree.h"
#include "domain/planviews.h"
#include "domain/programstate.h"
#include "forms/basis/absencelist.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/sharedprocs.h"
#include "forms/basis/zoform.h"
#include "forms/planer/tagofwoche.h"
#include "store/database.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/columnfit.h"
#include "widgets/datepicker.h"
#include "widgets/monthcalendar.h"
#include "widgets/multicolumnlist.h"
#include "widgets/pictures.h"
#include "widgets/screenreader.h"
#include "widgets/sizer.h"
#include "widgets/treelist.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace kavendro {

namespace {
// 600000 ms are 10 minutes: the views are read again at this interval, so that changes made at
// other workstations appear without any action here.
constexpr int kRefreshMs = 600000;
// The day list rows whose texts widen its columns at a rebuild: those in view and the next ones.
constexpr int kWidenedFromRows = 200;
const QColor kRed(255, 0, 0);
const QColor kNoColor;   // the tree's own text colour

// Menu captions carry '&' as the hot-key mark; a name's own '&' is shown as it is.
QString menuText(const QString& s) { QString t = s; return t.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A page of the frame that offers the views menu on a right click of its background.
class Page : public QWidget {
public:
    std::function<void(const QPoint&)> onContextMenu;
    using QWidget::QWidget;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override
    {
        if (onContextMenu)
            onContextMenu(e->globalPos());
    }
};

// Makes one button of the top row at a fixed place. The object name matters beyond styling:
// BtnAtBeaClick() and BtnDeleteClick() find their buttons by it. With Qt::TabFocus a mouse click
// does not take the focus, so it stays in the list where the user was working.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption,
                           const QString& picture, const QString& status, const QString& tip,
                           const QRect& geometry)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    if (!picture.isEmpty()) {
        b->setIcon(kavendro::picture(picture));
        b->setIconSize(QSize(20, 20));
    }
    b->setStatusTip(status);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::TabFocus);
    b->setGeometry(geometry);
    return b;
}
} // namespace

// Builds all widgets at design size first, then sets the day, reads the tree and fills the views.
// The order counts: the column fits need contents, and the resizer is attached once everything
// stands at its design geometry.
Planer::Planer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Planer"));
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setWindowFlags(Qt::Widget);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(designSize());

    buildButtons();
    buildPages();
    buildRightColumn();
    wireEvents();

    timer_ = new QTimer(this);
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &Planer::AktualisiereTag);
    timer_->start();

    // Initialisation: today, the resizer, the views, the tree.
    setStatus(QString());
    // Sets the day only; the views are read by AktualisiereTag() further down, which needs a valid
    // aktDatum_.
    FktAktDatum(today());
    // The tree first: its column widths come from its contents, and the resizer keeps them.
    FktReadTree(state().m_akttree);
    AktualisiereTag();
    // Likewise the day list's columns, from the first day's entries, so that the department
    // shows beside them; a day without entries keeps the design widths.
    if (dayList_->ListCount() > 0)
        keepLastColumnWhole(dayList_, dayList_->header(), fitColumnsToContents(dayList_, dayList_->header()));
    watchColumnSizing(dayList_->header());
    Sizer::attach(this, designSize());
    nameControls(this);
    dayList_->setAccessibleName(QStringLiteral("Abwesenheiten des Tages"));
    tree_->setAccessibleName(QStringLiteral("Mitarbeiter"));
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so week_[0] is announced as "Montag"
    // in the German locale set above.
    for (int n = 0; n < 7; ++n)
        week_[n]->setAccessibleName(locale().dayName(n + 1));
}

Planer::~Planer() = default;

void Planer::buildButtons()
{
    const int y = 4, h = 34;
    int x = 4;
    // Hands out the places from left to right: each call returns a rectangle at x and moves x on
    // by the width and a gap of 3. The first button takes 4 to 80, so the second starts at 4 + 76
    // + 3 = 83 and the third at 83 + 106 + 3 = 192. The calls must therefore stay in the order in
    // which the buttons appear.
    auto next = [&x, y, h](int w) { QRect r(x, y, w, h); x += w + 3; return r; };
    auto* newButton = commandButton(this, "BtnNewBis", QStringLiteral("&Neu"), QStringLiteral("new_bis"),
                                QStringLiteral("Neuer Abwesenheitszeitraum."),
                                QStringLiteral("Neuer Abwesenheitszeitraum."), next(76));
    connect(newButton, &QPushButton::clicked, this, &Planer::FktAtNeu);
    auto* bea = commandButton(this, "BtnAtBea", QStringLiteral("B&earbeiten"), QStringLiteral("edit"),
                              QStringLiteral("Eintrag bearbeiten"), QStringLiteral("Eintrag bearbeiten"),
                              next(106));
    connect(bea, &QPushButton::clicked, this, &Planer::FktAtBea);
    auto* del = commandButton(this, "BtnDelete", QStringLiteral("&Löschen"), QStringLiteral("delete"),
                              QStringLiteral("Einträge löschen:"), QStringLiteral("Einträge löschen:"),
                              next(90));
    connect(del, &QPushButton::clicked, this, &Planer::FktAtDelZR);
    auto* todayButton = commandButton(this, "BtnHeute", QStringLiteral("&Heute"), QStringLiteral("kalender"),
                                     QStringLiteral("Heutigen Tag anzeigen."),
                                     QStringLiteral("Heutigen Tag anzeigen."), next(80));
    connect(todayButton, &QPushButton::clicked, this, [this] {
        FktAktDatum(today());
        AktualisiereTag();
    });
    auto* searchButton = commandButton(this, "BtnMitsuch", QStringLiteral("&Suchen"), QStringLiteral("find"),
                                 QStringLiteral("Mitarbeiter suchen."), QStringLiteral("Mitarbeiter suchen."),
                                 next(84));
    connect(searchButton, &QPushButton::clicked, this, &Planer::FktMitSuch);
    auto* druck = commandButton(this, "BtnDruck", QStringLiteral("Drucken"), QStringLiteral("print"),
                                QStringLiteral("Drucken"), QStringLiteral("Drucken"), next(86));
    connect(druck, &QPushButton::clicked, this, [this] { fenster().Druck(this); });
    auto* excel = commandButton(this, "btnExcelKalender", QStringLiteral("Excel"), QStringLiteral("excel"),
                                QStringLiteral("Excel-Kalender"), QStringLiteral("Excel-Kalender"), next(76));
    connect(excel, &QPushButton::clicked, this, [this] { fenster().ExcelKalender(this); });
    // Widens the gap before the view buttons from 3 to 15 pixels, to set them apart as a group.
    x += 12;
    // The page numbers count from 1, as showView() expects them.
    const struct { const char* name; const char* pic; const char* status; const char* tip; int page; } views[] = {
        {"BtnTag", "1tag", "Auf die Tagesübersicht umschalten.", "Tagesübersicht", 1},
        {"BtnWoche", "7tage", "Auf die Wochenübersicht umschalten.", "Wochenübersicht", 2},
        {"BtnMonat", "31tage", "Auf die Monatsübersicht umschalten.", "Monatsübersicht", 3},
    };
    for (const auto& v : views) {
        auto* b = commandButton(this, v.name, QString(), QString::fromUtf8(v.pic), QString::fromUtf8(v.status),
                                QString::fromUtf8(v.tip), next(40));
        // Copied out of the table because the handler runs long after this method has returned,
        // when the local table and the reference v no longer exist.
        const int page = v.page;
        connect(b, &QPushButton::clicked, this, [this, page] {
            showView(page);
            AktualisiereTag();
        });
    }
    x += 12;
    auto* help = commandButton(this, "BtnHelp", QString(), QStringLiteral("help"), QStringLiteral("Hilfe."),
                               QStringLiteral("Hilfe."), next(40));
    connect(help, &QPushButton::clicked, this, [this] { HelpInhalt(this); });
    const QString shotText = QStringLiteral("hiermit erzeugen Sie eine Bildschirmkopie  auf den Drucker oder in eine Datei");
    auto* shot = commandButton(this, "cmdscreenshot", QString(), QStringLiteral("screenshot"), shotText, shotText,
                               next(40));
    connect(shot, &QPushButton::clicked, this, [this] { captureWidget(this); });
}

// The pages must be added in the order day, week, month: showView() and ansicht() turn the stack
// index 0 to 2 into the page number 1 to 3. The stack gets its geometry first, since each page
// lays out its children from the width and height of the stack.
void Planer::buildPages()
{
    const QSize design = designSize();
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pgfAnsicht"));
    pages_->setGeometry(4, 44, 690, design.height() - 48);
    buildDayPage();
    buildWeekPage();
    buildMonthPage();
}

void Planer::buildDayPage()
{
    const int pw = pages_->width(), ph = pages_->height();
    auto* day = new Page(pages_);
    day->onContextMenu = [this](const QPoint& pos) { showMenu(Shortcut3(), pos); };
    wDatumField_ = new QLineEdit(day);
    wDatumField_->setObjectName(QStringLiteral("hAktWDatum"));
    wDatumField_->setReadOnly(true);
    wDatumField_->setAccessibleName(QStringLiteral("Datum"));
    wDatumField_->setFocusPolicy(Qt::NoFocus);
    // Replaces the edit menu a line edit would offer by itself with the views menu, as on the
    // background of the page.
    wDatumField_->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont bold = wDatumField_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    wDatumField_->setFont(bold);
    wDatumField_->setGeometry(4, 4, 260, 28);
    connect(wDatumField_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { showMenu(Shortcut3(), wDatumField_->mapToGlobal(p)); });
    dayList_ = new MultiColumnList(day, 9);
    dayList_->setObjectName(QStringLiteral("ctList1"));
    dayList_->setImageList(MultiColumnList::defaultImages(), MultiColumnList::defaultImageNames());
    dayList_->setGeometry(4, 38, pw - 8, ph - 42);
    const QStringList dayHeaders{QString(), QString(), QString(), QString(), QStringLiteral("Mitarbeiter"),
                                 QStringLiteral("Grund"), QStringLiteral("Vertretung"),
                                 QStringLiteral("Abteilung"), QStringLiteral("Nr.")};
    const int dayWidths[] = {18, 24, 4, 24, 170, 110, 205, 130, 0};
    // ColumnText() counts the columns from 1, setColumnWidth() and setColumnHidden() from 0. The
    // ninth column, "Nr.", therefore has the index 8 when it is hidden below.
    for (int c = 1; c <= 9; ++c) {
        dayList_->ColumnText(c, dayHeaders[c - 1]);
        dayList_->setColumnWidth(c - 1, dayWidths[c - 1]);
    }
    dayList_->setColumnHidden(8, true);
    // The picture columns as screen readers name them.
    dayList_->setColumnAccessibleName(1, QStringLiteral("Geburtstag"));
    dayList_->setColumnAccessibleName(2, QStringLiteral("Genehmigung"));
    dayList_->setColumnAccessibleName(4, QStringLiteral("Notiz"));
    pages_->addWidget(day);
}

// The week: the buttons to the week before and after, and a column for each day.
void Planer::buildWeekPage()
{
    const int pw = pages_->width(), ph = pages_->height();
    auto* weekPage = new Page(pages_);
    weekPage->onContextMenu = [this](const QPoint& pos) { showMenu(Shortcut3(), pos); };
    auto* back = new QPushButton(QStringLiteral("<<< &zurück"), weekPage);
    back->setObjectName(QStringLiteral("BtnWZurück"));
    back->setStatusTip(QStringLiteral("Woche zurück"));
    back->setToolTip(QStringLiteral("Woche zurück"));
    back->setGeometry(4, 4, 110, 28);
    // A step of seven days keeps the weekday: from a Wednesday the button leads to the Wednesday
    // before.
    connect(back, &QPushButton::clicked, this, [this] {
        FktAktDatum(aktDatum_.addDays(-7));
        AktualisiereTag();
    });
    auto* fwd = new QPushButton(QStringLiteral("   &vor  >>>"), weekPage);
    fwd->setObjectName(QStringLiteral("BtnWvor"));
    fwd->setStatusTip(QStringLiteral("Woche vor"));
    fwd->setToolTip(QStringLiteral("Woche vor"));
    fwd->setGeometry(120, 4, 110, 28);
    connect(fwd, &QPushButton::clicked, this, [this] {
        FktAktDatum(aktDatum_.addDays(7));
        AktualisiereTag();
    });
    // Seven equal columns with a margin of 4 on both sides. With the stack 690 wide this gives
    // (690 - 8) / 7 = 97, rounded down; the last column starts at 4 + 6 * 97 = 586 and, being 2
    // pixels narrower than its share, ends at 681.
    const int colW = (pw - 8) / 7;
    for (int n = 0; n < 7; ++n) {
        auto* col = new TagOfWoche(weekPage);
        col->setObjectName(QStringLiteral("ctListWoche%1").arg(n + 1));
        col->setGeometry(4 + n * colW, 38, colW - 2, ph - 42);
        col->setColumnWidth(0, colW - 8);
        col->setColumnHidden(1, true);
        col->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont small = col->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        col->setFont(small);
        // The index is the position within the week; fillViews() puts v.week[n] into the column
        // with the same index.
        week_[n] = col;
    }
    pages_->addWidget(weekPage);
}

// Uses a plain QWidget instead of Page, so a right click on the background of this page offers no
// views menu.
void Planer::buildMonthPage()
{
    const int pw = pages_->width(), ph = pages_->height();
    auto* monthPage = new QWidget(pages_);
    auto* label = new QLabel(QStringLiteral("Monat"), monthPage);
    label->setGeometry(4, 4, 200, 24);
    QFont lf = label->font();
    lf.setBold(true);
    label->setFont(lf);
    month_ = new MonthCalendar(monthPage);
    month_->setObjectName(QStringLiteral("ctMonth1"));
    month_->setGeometry(4, 30, pw - 8, ph - 34);
    pages_->addWidget(monthPage);
}

// Places the column to the right of the pages, which end at 4 + 690 = 694. From top to bottom it
// holds the date picker, the tree, the choice of the tree's view and four small buttons.
void Planer::buildRightColumn()
{
    const QSize design = designSize();
    // Wide enough for the names under their headings beside telephone and abbreviation.
    const int x = 700, w = design.width() - x - 4;
    datePicker_ = new DatePicker(this);
    datePicker_->setObjectName(QStringLiteral("ctDatum"));
    datePicker_->setGeometry(x, 44, w, 200);

    tree_ = new TreeList(this, 4);
    tree_->setObjectName(QStringLiteral("ctTree1"));
    // The 84 pixels kept free below the tree hold the group box, from 80 to 40 above the bottom
    // edge, and the small buttons, from 36 to 4 above it. A change to one of these heights needs
    // the others adjusted.
    tree_->setGeometry(x, 250, w, design.height() - 250 - 84);
    tree_->setColumnHeader(1, QStringLiteral("Mitarbeiter"));
    tree_->setColumnHeader(2, QStringLiteral("Telefon"));
    tree_->setColumnHeader(3, QStringLiteral("Kürzel"));
    tree_->setColumnHeader(4, QStringLiteral("Nr."));
    tree_->setColumnShown(4, false);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("opgTree"));
    group->setGeometry(x, design.height() - 80, w, 40);
    treeView_ = new QButtonGroup(this);
    const QString names[] = {QStringLiteral("Alle"), QStringLiteral("Abteilung"), QStringLiteral("Gruppe")};
    // "Abteilung" gets the widest share: fonts shrink more slowly than the window, so the
    // longest caption needs the room when the window is made smaller.
    const int shares[] = {26, 38, 36};
    int rx = 8;
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(names[i], group);
        // The shares add up to 100 and each width is rounded down, so the three buttons cannot
        // outgrow the box. With w = 300 they get 73, 107 and 102 of the 284 pixels available.
        const int rw = (w - 16) * shares[i] / 100;
        r->setGeometry(rx, 10, rw, 24);
        rx += rw;
        treeView_->addButton(r, i + 1);
    }
    // A stored view outside 1 to 3 becomes 1 and is written back, so the constructor later reads
    // the tree for the same view that is checked here.
    const int view = state().m_akttree >= 1 && state().m_akttree <= 3 ? state().m_akttree : 1;
    state().m_akttree = view;
    // Checked before the signal is connected, so that building the window does not read the tree
    // an extra time.
    treeView_->button(view)->setChecked(true);
    // The checked state, not the click: a screen reader's action or the arrow keys switch
    // the choice as well as the mouse.
    connect(treeView_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // A change of choice toggles two buttons, the old one off and the new one on. Only the
        // second toggle counts; otherwise the tree would be read twice, first for the view just
        // left.
        if (!checked)
            return;
        state().m_akttree = id;
        FktReadTree(id);
    });

    const int by = design.height() - 36;
    // Makes a small button in slot i of the bottom row: 32 pixels wide in steps of 34, so slot 2
    // starts 68 pixels to the right of x.
    auto small = [this, by, x](const char* name, const QString& pic, const QString& status,
                               const QString& tip, int i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(picture(pic));
        b->setIconSize(QSize(20, 20));
        b->setStatusTip(status);
        b->setToolTip(tip);
        b->setGeometry(x + i * 34, by, 32, 32);
        return b;
    };
    connect(small("btnPlus", QStringLiteral("plus"), QStringLiteral("Alle Zweige aufklappen."),
                  QStringLiteral("Alle aufklappen"), 0),
            &QToolButton::clicked, this, [this] { tree_->expandAllNodes(); tree_->redraw(); });
    connect(small("btnMinus", QStringLiteral("minus"), QStringLiteral("Alle Zweige zuklappen."),
                  QStringLiteral("Alle zuklappen"), 1),
            &QToolButton::clicked, this,
            [this] { tree_->collapseAllNodes(); tree_->redraw(); });
    connect(small("BtnMit2Grp", QStringLiteral("vw-smlic"), QStringLiteral("Gruppenzuordnung"),
                  QStringLiteral("Gruppenzuordnung eines Mitarbeiters"), 2),
            &QToolButton::clicked, this, [this] { openGroupAssignment(aktLfdNr_); });
    connect(small("BtnMitFilt", QStringLiteral("filter"), QStringLiteral("Mitarbeiter filtrieren"),
                  QStringLiteral("Mitarbeiter filtrieren"), 3),
            &QToolButton::clicked, this, &Planer::FktMitFilter);
}

// Connects the widgets to the shared selection. Handlers that pick a day or an employee store it
// in the members first, and the commands read it from there.
void Planer::wireEvents()
{
    // The picker already shows the new day, so aktDatum_ is set directly instead of through
    // FktAktDatum(), which would write the day back into the picker.
    connect(datePicker_, &DatePicker::dateChange, this, [this](const QDate& d) {
        aktDatum_ = d;
        AktualisiereTag();
    });
    connect(datePicker_, &DatePicker::pointerMoved, this, [this] { setStatus(QStringLiteral("Kalender")); });
    wireTree();
    wireEntryList(dayList_);
    connect(dayList_, &MultiColumnList::entrySelected, this, [this](int n) {
        // fillViews() selects the first row at each rebuild. The filling_ flag keeps that from
        // replacing the employee the user has picked, for instance when the timer refreshes the
        // views.
        if (!filling_ && n >= 0)
            lfdNrKalender_ = dayList_->ListKey(n);
    });
    connect(dayList_, &MultiColumnList::pointerMoved, this,
            [this] { setStatus(QStringLiteral("Abwesenheit am:") + formatDate(aktDatum_)); });
    for (auto* col : week_) {
        wireEntryList(col);
        // Entering a week column makes its date the current day, so that a following command works
        // on the day the user sees there. The views are not read again, as the week shown stays
        // the same. A column without a valid date is left alone.
        connect(col, &MultiColumnList::gotFocus, this, [this, col] {
            if (!col->Datum.isValid())
                return;
            setStatus(formatDate(col->Datum));
            FktAktDatum(col->Datum);
        });
    }
    wireMonth();
}

// A node chosen by selection or right click sets both aktLfdNr_ and positioned_. They can part
// later: positionEmployee() and Shortcut1() change positioned_ alone.
void Planer::wireTree()
{
    connect(tree_, &TreeList::pointerMoved, this, [this] { setStatus(QStringLiteral("Kalender")); });
    connect(tree_, &TreeList::nodeSelectionChanged, this, [this](int n) {
        if (n < 0)
            return;
        aktLfdNr_ = tree_->nodeKey(n);
        positioned_ = aktLfdNr_;
    });
    connect(tree_, &TreeList::nodeDoubleClicked, this, [this](int) { treeOpen(); });
    connect(tree_, &TreeList::keyPressed, this, [this](int key) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            treeOpen();
    });
    connect(tree_, &TreeList::nodeRightClicked, this, [this](int n, const QPoint& pos) {
        if (n < 0)
            return;
        // Both numbers must be set before Shortcut2() runs, because it builds the captions and
        // handlers of the menu from positioned_.
        aktLfdNr_ = tree_->nodeKey(n);
        positioned_ = aktLfdNr_;
        showMenu(Shortcut2(), pos);
    });
}

// The day list and each week column: a double click on an entry or Enter edits it; a right click
// offers the entry's menu, beside the entries the views' menu.
void Planer::wireEntryList(MultiColumnList* list)
{
    // Stores the employee of the entry first, since FktAtBea() takes its employee from
    // lfdNrKalender_. The handlers below hold copies of this lambda, so they still work after this
    // method has returned.
    const auto edit = [this, list](int n) {
        lfdNrKalender_ = list->ListKey(n);
        FktAtBea();
    };
    connect(list, &MultiColumnList::entryDoubleClicked, this, [edit](int n, int) {
        if (n >= 0)
            edit(n);
    });
    connect(list, &MultiColumnList::entryRightClicked, this, [this, list](int n, int, const QPoint& pos) {
        if (n < 0) {
            showMenu(Shortcut3(), pos);
            return;
        }
        // Set before Shortcut1() is called, which reads the number for its captions and for its
        // month, year and sum plans.
        lfdNrKalender_ = list->ListKey(n);
        showMenu(Shortcut1(), pos);
    });
    connect(list, &MultiColumnList::keyPressed, this, [list, edit](int key) {
        // Enter with no entry selected gives an index below 0 and does nothing.
        const int n = list->selectedIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && n >= 0)
            edit(n);
    });
}

void Planer::wireMonth()
{
    // The signal delivers day, month and year, while QDate takes them in the reverse order.
    // FktAktDatum() ignores a combination that is no real date, such as 31 February.
    connect(month_, &MonthCalendar::dateChange, this,
            [this](int, int d, int m, int y) { FktAktDatum(QDate(y, m, d)); });
    // Another month through the calendar's own arrows or keys: every view shows the new day, and
    // the month its texts.
    connect(month_, &MonthCalendar::monthChange, this, [this] { AktualisiereTag(); });
    // Opens the clicked day in the day view. The day has to be set before AktualisiereTag(), which
    // reads the entries for aktDatum_.
    connect(month_, &MonthCalendar::doubleClicked, this, [this] {
        FktAktDatum(month_->date());
        showView(1);
        AktualisiereTag();
    });
    connect(month_, &MonthCalendar::gotFocus, this, [this] { setStatus(QString()); });
}

// Clears the status text when the window becomes active, so that a hint from earlier pointer
// movement does not linger. The event still goes on to QWidget.
bool Planer::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        setStatus(QString());
    return QWidget::event(e);
}

// Keeps the text in status_ and shows it in the status bar if the planner sits inside a
// QMainWindow. The window is looked up at each call, so the planner also works in another parent
// or on its own.
void Planer::setStatus(const QString& text)
{
    status_ = text;
    if (auto* mw = qobject_cast<QMainWindow*>(window())) {
        if (text.isEmpty())
            mw->statusBar()->clearMessage();
        else
            mw->statusBar()->showMessage(text);
    }
}

// ---- views -------------------------------------------------------------------------------

namespace {
// A week column's entries, made when the column shows or reads them.
class WeekEntries final : public ListSource {
public:
    // Owns its column, so the list can go on asking for entries after the PlanViews of the rebuild
    // is gone.
    explicit WeekEntries(WeekColumn column) : column_(std::move(column)) {}
    int count() const override { return column_.count(); }
    ListEntry entry(int index) const override
    {
        WeekEntry e = column_.entry(index);
        ListEntry l;
        l.text = std::move(e.text);
        // The whole entry as a tool tip: a narrow column may cut the reason off.
        l.textTip = true;
        // The height has to be worked out before the next line moves subText away; afterwards the
        // text could look empty and the line would get no room.
        l.subHeight = e.subText.isEmpty() ? 0 : 15;
        l.subText = std::move(e.subText);
        l.bold = 2;
        return l;
    }

private:
    WeekColumn column_;
};

// The day list's entries, made when the list shows or reads them; sorted by their names
// without being made.
class DayEntries final : public ListSource {
public:
    // Owns its day list for the same reason as WeekEntries: entries are requested long after the
    // rebuild has ended.
    explicit DayEntries(DayList day) : day_(std::move(day)) {}
    int count() const override { return day_.count(); }
    ListEntry entry(int index) const override
    {
        DayEntry e = day_.entry(index);
        return absenceListEntry(std::move(e.text), 2, e.approvalPicture, 4, e.notePicture, std::move(e.subText),
                                e.subHeight, e.birthday);
    }
    ListParts partTexts(int part) const override
    {
        // Only the name part is available without making the entries; for other parts the result
        // is empty.
        if (part != DayList::NamePart)
            return {};
        DayList::Names names = day_.names();
        return ListParts{std::move(names.texts), std::move(names.of)};
    }

private:
    DayList day_;
};
} // namespace

// Reads day, week and month in one go for aktDatum_ and replaces what the pages show. The filter
// is taken from the program state at each call, so a changed filter needs no further notice.
// Without a database the views stay as they are, and rebuilds_ does not count the call.
void Planer::AktualisiereTag()
{
    if (!state().db)
        return;
    const PlanViews v = readPlanViews(*state().db, aktDatum_, MitFilter::fromState(state()));
    fillViews(v);
    ++rebuilds_;
}

// Puts one reading of the plan into all three pages, whichever is visible, so that showView() can
// switch pages without reading again. The tree is not touched here.
void Planer::fillViews(const PlanViews& v)
{
    // Nothing is painted before the rebuild returns to the event loop: the views are repainted
    // once, after it.
    filling_ = true;
    aktWDatum_ = v.shownDateTitle;
    wDatumField_->setText(aktWDatum_);

    dayList_->setEntries(std::make_shared<DayEntries>(v.day));
    // SortColumn() counts from 1 and NamePart from 0, hence the + 1. The first row is selected
    // only after sorting, so that it is the first by name.
    dayList_->SortColumn(DayList::NamePart + 1);
    dayList_->Selected(0);
    // Another day's longer names, reasons or substitutes widen their columns (none narrows),
    // until the user sets a width himself. Measured on the rows in view and those a user scrolls
    // to first: a day of a large staff holds a thousand entries and more, each made anew to be
    // measured, at every rebuild.
    if (dayList_->ListCount() > 0 && !columnsSizedByUser(dayList_->header())) {
        // Has to exist before the next line, which does the measuring, and stay in the same block:
        // it limits that work to kWidenedFromRows rows.
        const MeasuredRows measured(dayList_->header(), kWidenedFromRows);
        keepLastColumnWhole(dayList_, dayList_->header(), widenColumnsToContents(dayList_, dayList_->header()));
    }

    for (int n = 0; n < 7; ++n) {
        TagOfWoche* col = week_[n];
        const WeekColumn& w = v.week[n];
        col->ColumnText(1, w.header);
        col->Datum = w.date;
        col->setEntries(std::make_shared<WeekEntries>(w));
    }

    // The old texts go first: a day without a text in the new month would otherwise keep the one
    // from the month shown before.
    month_->clearTexts();
    month_->setDay(v.shownDate.day());
    month_->setMonth(v.shownDate.month());
    month_->setYear(v.shownDate.year());
    for (auto it = v.monthTexts.cbegin(); it != v.monthTexts.cend(); ++it)
        month_->setDayText(it.key(), it.value());

    // Reset only after the last widget is filled; from here on a selection in the day list counts
    // as the user's again.
    filling_ = false;
    update();
}

// Takes the page from 1 to 3 and ignores other numbers. The choice is also kept in the program
// state, where Shortcut1() reads it to disable the entry of the view already shown.
void Planer::showView(int page)
{
    if (page < 1 || page > 3)
        return;
    pages_->setCurrentIndex(page - 1);
    state().m_aktansicht = page;
}

int Planer::ansicht() const { return pages_->currentIndex() + 1; }

// Makes the day current and shows it in the date picker. An invalid date is ignored, so aktDatum_
// keeps its last valid day. Nothing is read from the database here.
void Planer::FktAktDatum(const QDate& datum)
{
    if (!datum.isValid())
        return;
    aktDatum_ = datum;
    datePicker_->setDay(datum.day());
    datePicker_->setMonth(datum.month());
    datePicker_->setYear(datum.year());
}

// ---- tree --------------------------------------------------------------------------------

namespace {
// The tree's nodes, their texts made only when the tree shows or reads them.
class TreeNodes final : public TreeListSource {
public:
    // Owns the tree data, so that texts, keys and colours can be asked for long after
    // FktReadTree() has returned.
    explicit TreeNodes(EmployeeTree tree) : tree_(std::move(tree)) {}
    int count() const override { return tree_.size(); }
    int level(int node) const override { return tree_.level(node); }
    // Departed employees appear in red; for the others the invalid colour leaves the tree's own
    // one in force.
    QColor color(int node) const override { return tree_.departed(node) ? kRed : kNoColor; }
    QString text(int node) const override { return tree_.text(node); }
    int key(int node) const override { return tree_.key(node); }

private:
    EmployeeTree tree_;
};
} // namespace

// Rebuilds the tree for view 1 (all), 2 (departments) or 3 (groups) under the current filter;
// another number is taken as 1. Without a database the tree is emptied.
void Planer::FktReadTree(int view)
{
    if (view < 1 || view > 3)
        view = 1;
    if (state().db)
        tree_->setNodes(std::make_shared<TreeNodes>(readEmployeeTree(*state().db, view, MitFilter::fromState(state()))));
    else
        tree_->removeAll();
    // The columns take their widths from the employees shown when a view kind is first shown
    // after another, until the user sets a width himself; a refresh of the same kind keeps them.
    if (!tree_->columnsSizedByUser() && view != treeFittedView_) {
        tree_->fitColumns();
        // An empty tree is remembered as 0, which is no view, so the columns are fitted once the
        // same view has employees. With entries, view 2 is fitted once and keeps its widths on
        // refreshes; changing to 3 fits them again.
        treeFittedView_ = tree_->nodeCount() > 0 ? view : 0;
    }
    tree_->redraw();
}

// Translates the choices of the sort menu: column 2 means the abbreviation, which is the third
// tree column, and any other number means the name in the first. Direction 1 sorts descending, any
// other ascending.
void Planer::FktSortTree(int column, int direction)
{
    tree_->setNodeSortColumn(column == 2 ? 3 : 1);
    tree_->setNodeSortDirection(direction == 1 ? 1 : 0);
    tree_->sortNodes(0, true);
}

void Planer::treeOpen()
{
    aktLfdNr_ = tree_->nodeKey(tree_->selectedIndex());
    // The key 0 stands for no employee, so no year plan opens for it.
    if (aktLfdNr_ != 0)
        openYearPlan(aktLfdNr_);
}

// ---- filter and search -------------------------------------------------------------------

bool Planer::FktMitInFilt(int lfdnr) const
{
    // Checks one employee against the whole current filter. Without a database, or if the number
    // has no row, the answer is false. Employee and filter are loaded anew at each call, so the
    // answer follows the latest data at the price of database work each time.
    if (!state().db)
        return false;
    const auto row = store::Mitarb(*state().db).get(lfdnr);
    if (!row)
        return false;
    return MitInFilt::load(*state().db, MitFilter::fromState(state()))(*row);
}

// Refreshes tree and views even after a cancel, because opening the filter window may already have
// dropped a department or group that no longer exists.
void Planer::FktMitFilter()
{
    fenster().MitFilt(this);
    FktReadTree(state().m_akttree);
    AktualisiereTag();
    update();
}

// Opens the search and selects its result in the tree. A window closed after a failed try returns
// 0, which replaces the positioned employee, unlike -1.
void Planer::FktMitSuch()
{
    const int found = fenster().MitSuch(this);
    if (found >= 0)      // -1: closed before any try, the positioned employee stays
        positioned_ = found;
    aktLfdNr_ = positioned_;
    selectTreeNode(aktLfdNr_);
    tree_->setFocus();
}

// Walks the nodes from the top and opens each one before comparing its key, so the branch above
// the employee is open when he is selected. Branches passed on the way stay open too. The first
// node with the key wins, which matters where an employee appears more than once.
void Planer::selectTreeNode(int key)
{
    const int count = tree_->nodeCount();
    for (int i = 0; i < count; ++i) {
        tree_->setNodeExpanded(i, true);
        if (tree_->nodeKey(i) == key) {
            tree_->setNodeSelected(i, true);
            break;
        }
    }
    tree_->redraw();
}

// ---- absence commands --------------------------------------------------------------------

void Planer::FktAtNeu()
{
    // A new absence is for the positioned employee, whereas FktAtBea() edits that of
    // lfdNrKalender_. The last argument tells the two modes apart: true for new, false for edit.
    fenster().AtBea(this, positioned_, aktDatum_, true);
    AktualisiereTag();
}

// The views are read again only if the window reports true.
void Planer::openBulkEntry()
{
    if (fenster().SammelEintrag(this, aktDatum_))
        AktualisiereTag();
}

void Planer::FktAtBea()
{
    // 0 means that no entry has been picked in a day or week list; the user is asked to mark one,
    // and the absence window does not open.
    if (lfdNrKalender_ == 0) {
        dialoge().hinweis(this, QStringLiteral("Bitte markieren Sie erst einen\nAbwesenheitseintrag im Kalender.\n\n\n"));
        return;
    }
    fenster().AtBea(this, lfdNrKalender_, aktDatum_, false);
    AktualisiereTag();
}

// The refresh afterwards is needed because absences can be edited and deleted inside the month
// plan. openYearPlan() refreshes for the same reason.
void Planer::openMonthPlan(int lfdnr)
{
    fenster().KalMonat(this, lfdnr, aktDatum_);
    AktualisiereTag();
}

// The group filter asks the memberships: the views read them again.
void Planer::openGroupAssignment(int lfdnr)
{
    fenster().Mit2Grp(this, lfdnr);
    AktualisiereTag();
}

void Planer::openYearPlan(int lfdnr)
{
    fenster().KalJahr(this, lfdnr, aktDatum_);
    AktualisiereTag();
}

// Works for the employee picked in the lists, while FktAtDelZRMit() below does the same for the
// positioned one. The button and the entry menu use this one, the tree menu the other.
void Planer::FktAtDelZR()
{
    fenster().AtDelZR(this, lfdNrKalender_, aktDatum_);
    AktualisiereTag();
}

void Planer::FktAtDelZRMit()
{
    fenster().AtDelZR(this, positioned_, aktDatum_);
    AktualisiereTag();
}

// Goes through the button itself, so a disabled button does nothing. The names must match those
// given in buildButtons(): findChild() returns null for an unknown name, and the result is used at
// once.
void Planer::BtnAtBeaClick() { findChild<QAbstractButton*>(QStringLiteral("BtnAtBea"))->click(); }
void Planer::BtnDeleteClick() { findChild<QAbstractButton*>(QStringLiteral("BtnDelete"))->click(); }

// After the employee window: his name, department or departure may have changed, and the views
// show them.
void Planer::positionEmployee(int lfdnr)
{
    positioned_ = lfdnr;
    AktualisiereTag();
}

// Moves each selection off the deleted employee before the tree and the views are built again. The
// tree still holds the old nodes at the start, and the successor is looked up in them.
void Planer::employeeDeleted(int lfdnr)
{
    // The row is gone: move on to the next employee in the tree, or to the last one.
    const int count = tree_->nodeCount();
    int next = 0;
    for (int i = 0; i < count; ++i) {
        if (tree_->nodeKey(i) != lfdnr)
            continue;
        // Skips further nodes of the same employee, and nodes with the key 0, since next stays 0
        // and the loop goes on. With the keys 5, 7, 7, 0, 9 the deletion of 7 leads to 9.
        for (int j = i + 1; j < count && next == 0; ++j)
            next = tree_->nodeKey(j) != lfdnr ? tree_->nodeKey(j) : 0;
        break;
    }
    // Nobody follows, so the search runs backwards from the end: with the keys 5, 7 the deletion
    // of 7 leads to 5. If he was the only one, next stays 0 and nobody is positioned.
    if (next == 0)
        for (int j = count - 1; j >= 0 && next == 0; --j)
            if (tree_->nodeKey(j) != lfdnr)
                next = tree_->nodeKey(j);
    positioned_ = next;
    if (aktLfdNr_ == lfdnr)
        aktLfdNr_ = next;
    // Set to 0 and not to the next employee, so that FktAtBea() asks for a new choice instead of
    // opening an entry the user did not pick.
    if (lfdNrKalender_ == lfdnr)
        lfdNrKalender_ = 0;
    // The tree no longer offers him (where he could be chosen for new absences again): built
    // anew, with the next employee selected in his place.
    FktReadTree(state().m_akttree);
    // Nor do the views show his absences any more.
    AktualisiereTag();
    if (next != 0)
        selectTreeNode(next);
    else
        tree_->redraw();
}

// The tree menu passes mode 1 with the number 0 for a new employee, 2 to edit and 3 to delete.
void Planer::mitBea(int lfdnr, int mode)
{
    FktMitBea(this, lfdnr, mode, true, this);
}

// ---- context menus -----------------------------------------------------------------------

QMenu* Planer::newMenu(QPointer<QMenu>& slot)
{
    // The old menu is deleted from the event loop and not at once, since one of its own actions
    // may still be running. The QPointer turns null by itself when a menu is destroyed, so the
    // slot cannot point to a dead one.
    if (slot)
        slot->deleteLater();
    slot = new QMenu(this);
    return slot;
}

void Planer::showMenu(QMenu* menu, const QPoint& globalPos)
{
    // popup() returns immediately, so the menu has to live on after this call; the slot in
    // newMenu() keeps track of it until the next one replaces it.
    menu->popup(globalPos);
}

// Gives surname and first name of the positioned employee, joined by a comma. If nobody is
// positioned or the row is missing, the flag decides between an empty text, used by the tree menu,
// and a bare ", ", used by the entry menu.
QString Planer::positionedName(bool emptyWithoutEmployee) const
{
    std::optional<store::MitarbRow> row;
    if (positioned_ != 0 && state().db)
        row = store::Mitarb(*state().db).get(positioned_);
    if (!row)
        return emptyWithoutEmployee ? QString() : QStringLiteral(", ");
    return store::trimmedRight(row->Nachname) + QStringLiteral(", ") + store::trimmedRight(row->Vorname);
}

QMenu* Planer::Shortcut1()
{
    // Has to come first: positionedName() reads positioned_, and so does FktAtNeu(), which thereby
    // creates an absence for the employee whose entry was clicked.
    positioned_ = lfdNrKalender_;
    const QString name = menuText(positionedName(false));
    QMenu* m = newMenu(menu1_);
    m->addAction(QStringLiteral("&Neu"), this, &Planer::FktAtNeu);
    m->addAction(QStringLiteral("&Bearbeiten"), this, &Planer::FktAtBea);
    m->addAction(QStringLiteral("&Löschen"), this, &Planer::FktAtDelZR);
    m->addSeparator();
    const int akt = state().m_aktansicht;
    m->addAction(QStringLiteral("&Tagesansicht"), this, [this] { showView(1); })->setEnabled(akt != 1);
    m->addAction(QStringLiteral("&Wochenansicht  "), this, [this] { showView(2); })->setEnabled(akt != 2);
    m->addAction(QStringLiteral("&Monatsansicht  "), this, [this] { showView(3); })->setEnabled(akt != 3);
    m->addSeparator();
    // Copied when the menu is built, so the plans open for the employee named in the captions even
    // if the selection changes while the menu is open. With 0 the three entries are disabled.
    const int nr = lfdNrKalender_;
    m->addAction(QStringLiteral("&Monatsplan von ") + name, this,
                 [this, nr] { openMonthPlan(nr); })->setEnabled(nr != 0);
    m->addAction(QStringLiteral("&Jahresplan von ") + name, this,
                 [this, nr] { openYearPlan(nr); })->setEnabled(nr != 0);
    m->addAction(QStringLiteral("&Summenplan von ") + name, this,
                 [this, nr] { fenster().KalSum(this, nr, aktDatum_); })->setEnabled(nr != 0);
    return m;
}

// Builds the tree's menu for the positioned employee. Group assignment and the plans use the
// number copied here, while editing and deleting the employee read aktLfdNr_ when the entry is
// chosen; the right click sets both to the same node.
QMenu* Planer::Shortcut2()
{
    const QString name = menuText(positionedName(true));
    const int nr = positioned_;
    QMenu* m = newMenu(menu2_);
    m->addAction(QStringLiteral("Mitarbeiter &neu..."), this, [this] { mitBea(0, 1); });
    m->addAction(QStringLiteral("Mitarbeiter &bearbeiten..."), this, [this] { mitBea(aktLfdNr_, 2); });
    m->addAction(QStringLiteral("Mitarbeiter &löschen"), this, [this] { mitBea(aktLfdNr_, 3); });
    m->addAction(QStringLiteral("Mitarbeiter &Gruppenzuordnung"), this, [this, nr] { openGroupAssignment(nr); });
    m->addSeparator();
    QMenu* sort = m->addMenu(QStringLiteral("&Sortieren..."));
    sort->setObjectName(QStringLiteral("Sortieren"));
    QFont bold = sort->menuAction()->font();
    bold.setBold(true);
    sort->menuAction()->setFont(bold);
    sort->addAction(QStringLiteral("...nach Mitarbeiter aufsteigend  "), this, [this] { FktSortTree(1, 0); });
    sort->addAction(QStringLiteral("...nach Mitarbeiter absteigend  "), this, [this] { FktSortTree(1, 1); });
    sort->addAction(QStringLiteral("...nach Kürzel aufsteigend  "), this, [this] { FktSortTree(2, 0); });
    sort->addAction(QStringLiteral("...nach Kürzel absteigend  "), this, [this] { FktSortTree(2, 1); });
    m->addAction(QStringLiteral("&Suchen..."), this, &Planer::FktMitSuch);
    m->addSeparator();
    m->addAction(QStringLiteral("Abwesenheitszeitraum neu ") + name, this, &Planer::FktAtNeu);
    m->addAction(QStringLiteral("Abwesenheitszeitraum löschen ") + name, this, &Planer::FktAtDelZRMit);
    m->addSeparator();
    m->addAction(QStringLiteral("&Monatsplan von ") + name, this, [this, nr] { openMonthPlan(nr); });
    m->addAction(QStringLiteral("&Jahresplan von ") + name, this, [this, nr] { openYearPlan(nr); });
    m->addAction(QStringLiteral("&Summenplan von ") + name, this, [this, nr] { fenster().KalSum(this, nr, aktDatum_); });
    return m;
}

// The menu for places without an entry, so it needs no employee. Its entries just switch the page,
// whose contents the last rebuild has already filled.
QMenu* Planer::Shortcut3()
{
    QMenu* m = newMenu(menu3_);
    m->addAction(QStringLiteral("&Tagesansicht"), this, [this] { showView(1); });
    m->addAction(QStringLiteral("&Wochenansicht"), this, [this] { showView(2); });
    m->addAction(QStringLiteral("&Monatsansicht"), this, [this] { showView(3); });
    return m;
}

} // namespace kavendro
