/*
 * Moves entries between two sorted lists and hands the result to a subclass to store. Buttons and
 * double clicks end in move(), which takes the entry out of its list, lets insertEntry() find its
 * place in the other and sets changed_. A subclass fills the lists through insertEntry(), which
 * leaves changed_ alone, and reads them back with data(). Ok calls the subclass's save() and then
 * accept(); cancelling just rejects.
 */
#include "forms/stammdaten/zweilisten.h"
#include "forms/basis/fensterteile.h"
#include "widgets/textorder.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

ZweiListen::ZweiListen(QWidget* parent) : zoform(parent)
{
    auto* mainPart = new QVBoxLayout(this);
    header_ = new QVBoxLayout;
    mainPart->addLayout(header_);

    auto* g = new QGridLayout;
    availableLabel_ = new QLabel(this);
    chosenLabel_ = new QLabel(this);
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("available"));
    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("chosen"));
    availableLabel_->setBuddy(available_);
    chosenLabel_->setBuddy(chosen_);
    auto* middle = new QVBoxLayout;
    // The order must match ButtonKind: the loop index becomes the index in buttons_, and the
    // connections below pick the buttons by Add, AddAll, Remove and RemoveAll.
    const struct { const char* text; const char* status; const char* name; } def[4] = {
        {">", "übertragen", "BtnHin"}, {">>", "alle übertragen", "BtnAlleHin"}, {"<", "löschen", "BtnZurueck"},
        {"<<", "alle löschen", "BtnAlleZurueck"}};
    middle->addStretch();
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(def[i].text), this);
        buttons_[i]->setObjectName(QString::fromLatin1(def[i].name));
        // An auto-default button would take the Enter key while it has the focus; without this,
        // Enter could move entries instead of pressing Ok.
        buttons_[i]->setAutoDefault(false);
        setTexts(buttons_[i], QString::fromUtf8(def[i].status));
        middle->addWidget(buttons_[i]);
    }
    middle->addStretch();
    g->addWidget(availableLabel_, 0, 0);
    g->addWidget(chosenLabel_, 0, 2);
    g->addWidget(available_, 1, 0);
    g->addLayout(middle, 1, 1);
    g->addWidget(chosen_, 1, 2);
    mainPart->addLayout(g, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(makeHelpButton());
    bottom->addWidget(makeCaptureButton());
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("BtnOK"));
    ok_->setDefault(true);
    setTexts(ok_, QStringLiteral("Speichert die Maske"));
    cancel_ = makeCancelButton(this);
    cancel_->setAutoDefault(false);
    setTexts(cancel_, QStringLiteral("Beendet die Maske"));
    setCancelButton(cancel_);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    mainPart->addLayout(bottom);

    connect(buttons_[Add], &QPushButton::clicked, this, [this] { move(marked(available_), chosen_); });
    connect(buttons_[AddAll], &QPushButton::clicked, this, [this] { all(available_, chosen_); });
    connect(buttons_[Remove], &QPushButton::clicked, this, [this] { move(marked(chosen_), available_); });
    connect(buttons_[RemoveAll], &QPushButton::clicked, this, [this] { all(chosen_, available_); });
    connect(available_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { move(i, chosen_); });
    connect(chosen_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { move(i, available_); });
    // save() runs even when nothing was moved; an override that wants to skip writing has to ask
    // changed() itself.
    connect(ok_, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    enableResizer(QSize(640, 480));
}

void ZweiListen::setCaptions(const QString& available, const QString& selected)
{
    availableLabel_->setText(available);
    chosenLabel_->setText(selected);
}

void ZweiListen::empty()
{
    available_->clear();
    chosen_->clear();
    changed_ = false;
}

// Expects the list to be in order already and puts the entry before the first one that sorts after
// it. "Berta" going into "Anna", "Carl" stops at index 1; equal texts land behind those present,
// and with no later entry pos stays at count(), the end.
void ZweiListen::insertEntry(QListWidget* list, const QString& text, const QVariant& data)
{
    int pos = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (textLess(text, list->item(i)->text())) {
            pos = i;
            break;
        }
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->insertItem(pos, item);
}

// The entry shown highlighted; the focus frame alone (a list that just got the focus) marks none.
QListWidgetItem* ZweiListen::marked(const QListWidget* list)
{
    QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Text and data are copied out first because the item is destroyed here and a new one is made in
// the target; a caller must not use its pointer afterwards.
void ZweiListen::move(QListWidgetItem* item, QListWidget* nach)
{
    // No entry highlighted: nothing to move.
    if (!item)
        return;
    QListWidget* from = item->listWidget();
    if (!from || from == nach)
        return;
    const QString text = item->text();
    const QVariant d = item->data(Qt::UserRole);
    // takeItem() hands ownership to the caller, so the item has to be deleted here.
    delete from->takeItem(from->row(item));
    insertEntry(nach, text, d);
    changed_ = true;
}

// Takes index 0 again and again, since move() shortens the list. The two lists must differ: move()
// does nothing within one list, and the loop would not end.
void ZweiListen::all(QListWidget* from, QListWidget* nach)
{
    while (from->count() > 0)
        move(from->item(0), nach);
}

QList<QVariant> ZweiListen::data(const QListWidget* list) const
{
    QList<QVariant> d;
    for (int i = 0; i < list->count(); ++i)
        d << list->item(i)->data(Qt::UserRole);
    return d;
}

void ZweiListen::showEvent(QShowEvent* e)
{
    zoform::showEvent(e);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ZweiListen::changeEvent(QEvent* e)
{
    zoform::changeEvent(e);
    // Maximizes again when the window becomes active in another state; the test for the event type
    // keeps the state change made here from triggering it again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

} // namespace kavendro
