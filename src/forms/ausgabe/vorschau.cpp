/*
 * Lists the absences and birthdays of the coming days, counted from a given day, with totals in a
 * legend. The number of days, the surname, the quick choices and the employee filter all lead to
 * AktualisiereTag(), which reads the database again and refills list and counts. The constructor
 * first creates the controls, then arranges them, and connects the day count only after the first
 * rebuild. The day count and the start-up switch go back to the program state only with OK;
 * cancelling leaves the stored values as they were.
 */
#include "forms/ausgabe/vorschau.h"
#include "domain/planviews.h"
#include "domain/programstate.h"
#include "domain/vorschau.h"
#include "forms/basis/absencelist.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "widgets/columnfit.h"
#include "widgets/multicolumnlist.h"
#include "widgets/pictures.h"
#include "widgets/quickchoice.h"
#include "widgets/sizer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {

QLabel* pictureLabel(const QString& name, QWidget* parent, int size = 16)
{
    auto* l = new QLabel(parent);
    l->setPixmap(picturePixmap(name, QSize(size, size)));
    return l;
}
} // namespace

// The day is handed in and kept, so every rebuild counts from the same day, even if the window
// stays open past midnight.
Vorschau::Vorschau(QWidget* parent, const QDate& currentDay) : zoform(parent), currentDay_(currentDay)
{
    setObjectName(QStringLiteral("Vorschau"));
    setWindowTitle(QStringLiteral("Vorschau der nächsten Tage"));
    resize(772, 480);
    // The controls follow the window through the layouts; the grip stays, the resizer's scaling
    // pass leaves the window's contents alone.
    auto* body = new QWidget(this);
    body->setProperty("sizerSkip", true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);

    // The controls in their tab order, then their arrangement.
    buildQuickChoice(body);
    QHBoxLayout* top = buildInputs(body);
    buildList(body);
    QHBoxLayout* legend = buildLegend(body);
    QHBoxLayout* bottom = buildButtons(body);
    // Comes last because it places quick_ and list_, which the building steps have created.
    arrange(body, top, legend, bottom);

    new Sizer(this);

    // Opening: the values, then the first rebuild; from here on every change rebuilds.
    showStatusText(QString());
    // A stored count of zero or less falls back to 3 days.
    hTage = state().m_tagevorschau > 0 ? state().m_tagevorschau : 3;
    hShowVorschau = state().m_showvorschau == QLatin1String("1");
    show_->setChecked(hShowVorschau);
    days_->setValue(hTage);
    // Read back because the spin box limits the value to 1 to 1000: a stored 5000 gives 1000 in
    // the box and in hTage.
    hTage = days_->value();
    // Called directly because the day count is not connected yet. Were it connected before
    // setValue, a stored 1, the value the box starts with, would give no signal and so no rebuild.
    AktualisiereTag();
    connect(days_, &QSpinBox::valueChanged, this, [this](int v) {
        hTage = v;
        AktualisiereTag();
    });
    // The window opens wide enough to show the columns of the first rebuild side by side (within
    // the screen), also where nothing maximises it.
    layout()->activate();
    // A window not yet shown has no final geometry; activating the outer layout and then the inner
    // one gives the list its size before the columns are fitted.
    body->layout()->activate();
    widenWithinScreen(this, fitColumnsToContents(list_, list_->header()));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The order of adding matters: the click handler takes list 0 for "Zeitraum" and list 1 for
// "Alle", and uses the item number as index into its table of days.
void Vorschau::buildQuickChoice(QWidget* body)
{
    quick_ = new QuickChoice(body);
    quick_->setObjectName(QStringLiteral("ctQuick"));
    quick_->setFixedWidth(110);
    const QIcon first = picture(QStringLiteral("kalender"));
    const int range = quick_->addList(QStringLiteral("Zeitraum"));
    quick_->addItem(range, QStringLiteral("nächste Woche"), first);
    quick_->addItem(range, QStringLiteral("nächste Monat"), first);
    quick_->addItem(range, QStringLiteral("nächstes Jahr"), first);
    const int all = quick_->addList(QStringLiteral("Alle"));
    quick_->addItem(all, QStringLiteral("Alle"), first);
    connect(quick_, &QuickChoice::itemClick, this, [this](int list, int item) {
        // In item order: "nächste Monat" is item 1 and gives 31 days. "Alle" has no special value
        // but stands for 999 days, which fits into the spin box's limit of 1000.
        static const int days[] = {7, 31, 365};
        if (list == 0 && item >= 0 && item < 3)
            setTage(days[item]);
        else if (list == 1)
            setTage(999);
    });
}

// The signal of days_ is left to the constructor, which sets the stored value first. The name
// field starts empty and can be connected here.
QHBoxLayout* Vorschau::buildInputs(QWidget* body)
{
    days_ = new QSpinBox(body);
    days_->setObjectName(QStringLiteral("txtTage"));
    days_->setRange(1, 1000);
    days_->setAccessibleName(QStringLiteral("Anzahl der Tage für die Vorschau"));
    auto* daysLabel = new QLabel(QStringLiteral("Anzahl der Tage für die Vorschau"), body);
    daysLabel->setBuddy(days_);

    name_ = new QLineEdit(body);
    name_->setObjectName(QStringLiteral("txtNachname"));
    name_->setAccessibleName(QStringLiteral("Nachname"));
    auto* nameLabel = new QLabel(QStringLiteral("Nachname"), body);
    nameLabel->setBuddy(name_);
    // Comes with Enter or when the field loses the focus, not with each letter, so typing a name
    // does not read the database at every key.
    connect(name_, &QLineEdit::editingFinished, this, &Vorschau::AktualisiereTag);

    auto* top = new QHBoxLayout;
    top->addWidget(daysLabel);
    top->addWidget(days_);
    top->addSpacing(24);
    top->addWidget(nameLabel);
    top->addWidget(name_, 1);
    top->addStretch(1);
    return top;
}

void Vorschau::buildList(QWidget* body)
{
    list_ = new MultiColumnList(body, 10);
    list_->setObjectName(QStringLiteral("ctList1"));
    list_->setAccessibleName(QStringLiteral("Abwesenheiten und Geburtstage"));
    QList<QIcon> images = MultiColumnList::defaultImages();
    QStringList imageNames = MultiColumnList::defaultImageNames();
    // Works on copies of the default pictures and replaces only the birthday entry. Picture and
    // name must be exchanged at the same index, as the two lists belong together.
    images[PicBirthday] = picture(QStringLiteral("geburtstag"));
    imageNames[PicBirthday] = QStringLiteral("Geburtstag");
    list_->setImageList(images, imageNames);
    // One header per column, ten in all; columns 2 to 5 have none.
    const QStringList headers{QStringLiteral("Datum"), QString(), QString(), QString(), QString(),
                              QStringLiteral("Mitarbeiter"), QStringLiteral("Grund"),
                              QStringLiteral("Vertretung"), QStringLiteral("Abteilung"), QStringLiteral("Nr.")};
    // ColumnText counts columns from 1, the header list from 0.
    for (int c = 1; c <= 10; ++c)
        list_->ColumnText(c, headers[c - 1]);
    // Lets AktualisiereTag() find out later whether the user has set a width himself.
    watchColumnSizing(list_->header());
    // Counted from 0 here: 9 is the tenth column, "Nr.".
    list_->setColumnHidden(9, true);
    connect(list_, &MultiColumnList::pointerMoved, this, [] { showStatusText(QString()); });
}

// The legend with the counts.
QHBoxLayout* Vorschau::buildLegend(QWidget* body)
{
    // Legend with the counts.
    auto* legend = new QHBoxLayout;
    // The three arrays and counts_ share one index: 0 birthdays, 1 not approved, 2 approved.
    // AktualisiereTag() fills the counts by the same numbers, so a changed order has to be changed
    // there too.
    const QString pictures[] = {QStringLiteral("geburtstag"), QStringLiteral("offen"), QStringLiteral("genehmigt")};
    const QString texts[] = {QStringLiteral("Geburtstag"), QStringLiteral("nicht genehmigt"), QStringLiteral("genehmigt")};
    const char* names[] = {"lblGeburtstag", "lblNichtGenehmigt", "lblGenehmigt"};
    for (int i = 0; i < 3; ++i) {
        legend->addWidget(pictureLabel(pictures[i], body));
        legend->addWidget(new QLabel(texts[i], body));
        counts_[i] = new QLabel(body);
        counts_[i]->setObjectName(QString::fromLatin1(names[i]));
        // A screen reader reads the count itself (its name, set with the count); the legend's
        // text describes it.
        counts_[i]->setAccessibleDescription(texts[i]);
        // Equal digit widths keep the counts aligned; the style hint finds a substitute where no
        // family of that name is installed.
        QFont mono = counts_[i]->font();
        mono.setFamily(QStringLiteral("monospace"));
        mono.setStyleHint(QFont::Monospace);
        counts_[i]->setFont(mono);
        legend->addWidget(counts_[i]);
        legend->addSpacing(18);
    }
    legend->addStretch(1);
    legend->addWidget(pictureLabel(QStringLiteral("kov"), body, 32));
    return legend;
}

QHBoxLayout* Vorschau::buildButtons(QWidget* body)
{
    show_ = new QCheckBox(QStringLiteral("Diese Vorschau bei jedem Start anzeigen ?"), body);
    show_->setObjectName(QStringLiteral("chkShow"));
    setTexts(show_, show_->text(), show_->text());
    // Only the member changes here; the program state gets it with OK.
    connect(show_, &QCheckBox::toggled, this, [this](bool on) { hShowVorschau = on; });

    filter_ = new QToolButton(body);
    filter_->setObjectName(QStringLiteral("BtnMitFilt"));
    filter_->setIcon(picture(QStringLiteral("filter")));
    filter_->setIconSize(QSize(24, 24));
    filter_->setAccessibleName(QStringLiteral("Mitarbeiter filtrieren"));
    setTexts(filter_, QStringLiteral("Mitarbeiter filtrieren"), QStringLiteral("Mitarbeiter filtrieren"));
    connect(filter_, &QToolButton::clicked, this, &Vorschau::FktMitFilter);

    ok_ = makeOkButton(body);
    // In a dialog a push button with auto-default can answer Enter pressed elsewhere; switched off
    // here and for the cancel button, so that Enter does not close the preview by accident.
    ok_->setDefault(false);
    ok_->setAutoDefault(false);
    setTexts(ok_, QStringLiteral("Beendet die Maske"));
    // Stores the values before accept() ends the dialog. The switch is kept as text, "1" or "0",
    // which the constructor compares when the preview is next opened.
    connect(ok_, &QPushButton::clicked, this, [this] {
        state().m_tagevorschau = hTage;
        state().m_showvorschau = hShowVorschau ? QStringLiteral("1") : QStringLiteral("0");
        accept();
    });
    cancel_ = makeCancelButton(body);
    cancel_->setAutoDefault(false);
    setTexts(cancel_, QStringLiteral("Abbrechen."));
    setCancelButton(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &Vorschau::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(show_);
    bottom->addWidget(filter_);
    bottom->addStretch(1);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    bottom->addSpacing(12);
    bottom->addWidget(makeHelpButton());
    bottom->addWidget(makeCaptureButton());
    bottom->addSpacing(16);   // room for the grip
    return bottom;
}

void Vorschau::arrange(QWidget* body, QHBoxLayout* top, QHBoxLayout* legend, QHBoxLayout* bottom)
{
    // Layout: the bar and the list take the height, the list and the legend the width.
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(list_, 1);
    right->addLayout(legend);
    right->addLayout(bottom);
    // Created with body as parent, this becomes the layout that the constructor reaches through
    // body->layout().
    auto* grid = new QHBoxLayout(body);
    grid->addWidget(quick_);
    grid->addLayout(right, 1);
}

// Rebuilds exactly once in either case. Setting a spin box to the value it already has sends no
// signal: with 7 in the box, "nächste Woche" rebuilds directly, while "nächste Monat" goes from 7
// to 31 and rebuilds through the signal.
void Vorschau::setTage(int days)
{
    if (days_->value() == days)
        AktualisiereTag();
    else
        days_->setValue(days);   // rebuilds through valueChanged
}

// Takes days and name from the controls and the filter from the program state, so callers pass
// nothing and only have to see that those are up to date.
void Vorschau::AktualisiereTag()
{
    // Without a database this stays empty, and the list is merely cleared.
    VorschauListe v;
    if (state().db)
        v = readVorschau(*state().db, currentDay_, days_->value(), name_->text(), MitFilter::fromState(state()));
    // Holds back painting while the list is emptied, filled and sorted, so no half-filled state
    // shows; switched on again at the end.
    setUpdatesEnabled(false);
    list_->Clearlist();
    QList<ListEntry> entries;
    entries.reserve(v.entries.size());
    for (const auto& e : v.entries)
        entries.append(absenceListEntry(e.text, 3, e.picture, 5, e.notePicture, e.subText, e.subHeight, e.birthday));
    list_->AddItems(entries);
    list_->SortColumn(5);
    list_->Selected(0);
    // The columns follow the entries shown, until the user sets a width himself; the window
    // grows (within the screen) where they need more room.
    // (At opening the window is widened once it is laid out, below.)
    if (!columnsSizedByUser(list_->header())) {
        const int lack = fitColumnsToContents(list_, list_->header());
        if (isVisible())
            widenWithinScreen(this, lack);
    }
    list_->Refresh();
    counts_[0]->setText(previewCount(v.birthdays));
    counts_[1]->setText(previewCount(v.notApproved));
    counts_[2]->setText(previewCount(v.approved));
    // Names the label by its count without the blanks around it, and has to be renewed after each
    // setText because the name does not follow the text.
    for (QLabel* c : counts_)
        c->setAccessibleName(c->text().trimmed());
    setUpdatesEnabled(true);
}

// Rebuilds whatever was done in the filter window; the rebuild fetches the filter from the program
// state itself.
void Vorschau::FktMitFilter()
{
    fenster().MitFilt(this);
    AktualisiereTag();
}

void Vorschau::keyPressEvent(QKeyEvent* e)
{
    // Enter in the name field rebuilds (through editingFinished) and presses no button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == name_) {
        // The line edit has already sent editingFinished when the key arrives here. Ending the
        // event keeps it from the base class, where Enter could still trigger a button. Both the
        // main and the keypad key are covered.
        e->accept();
        return;
    }
    zoform::keyPressEvent(e);
}

} // namespace kavendro
