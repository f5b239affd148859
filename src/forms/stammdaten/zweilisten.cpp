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
    auto* haupt = new QVBoxLayout(this);
    header_ = new QVBoxLayout;
    haupt->addLayout(header_);

    auto* g = new QGridLayout;
    availableLabel_ = new QLabel(this);
    chosenLabel_ = new QLabel(this);
    available_ = new QListWidget(this);
    available_->setObjectName(QStringLiteral("available"));
    chosen_ = new QListWidget(this);
    chosen_->setObjectName(QStringLiteral("chosen"));
    availableLabel_->setBuddy(available_);
    chosenLabel_->setBuddy(chosen_);
    auto* mitte = new QVBoxLayout;
    const struct { const char* text; const char* status; const char* name; } def[4] = {
        {">", "übertragen", "BtnHin"}, {">>", "alle übertragen", "BtnAlleHin"}, {"<", "löschen", "BtnZurueck"},
        {"<<", "alle löschen", "BtnAlleZurueck"}};
    mitte->addStretch();
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new QPushButton(QString::fromUtf8(def[i].text), this);
        buttons_[i]->setObjectName(QString::fromLatin1(def[i].name));
        buttons_[i]->setAutoDefault(false);
        setTexts(buttons_[i], QString::fromUtf8(def[i].status));
        mitte->addWidget(buttons_[i]);
    }
    mitte->addStretch();
    g->addWidget(availableLabel_, 0, 0);
    g->addWidget(chosenLabel_, 0, 2);
    g->addWidget(available_, 1, 0);
    g->addLayout(mitte, 1, 1);
    g->addWidget(chosen_, 1, 2);
    haupt->addLayout(g, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(makeHelpButton());
    unten->addWidget(makeCaptureButton());
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("BtnOK"));
    ok_->setDefault(true);
    setTexts(ok_, QStringLiteral("Speichert die Maske"));
    cancel_ = makeCancelButton(this);
    cancel_->setAutoDefault(false);
    setTexts(cancel_, QStringLiteral("Beendet die Maske"));
    setCancelButton(cancel_);
    unten->addWidget(ok_);
    unten->addWidget(cancel_);
    haupt->addLayout(unten);

    connect(buttons_[Hin], &QPushButton::clicked, this, [this] { verschiebe(markiert(available_), chosen_); });
    connect(buttons_[AlleHin], &QPushButton::clicked, this, [this] { alle(available_, chosen_); });
    connect(buttons_[Zurueck], &QPushButton::clicked, this, [this] { verschiebe(markiert(chosen_), available_); });
    connect(buttons_[AlleZurueck], &QPushButton::clicked, this, [this] { alle(chosen_, available_); });
    connect(available_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { verschiebe(i, chosen_); });
    connect(chosen_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { verschiebe(i, available_); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        speichern();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    enableResizer(QSize(640, 480));
}

void ZweiListen::setCaptions(const QString& verfuegbar, const QString& selektiert)
{
    availableLabel_->setText(verfuegbar);
    chosenLabel_->setText(selektiert);
}

void ZweiListen::leere()
{
    available_->clear();
    chosen_->clear();
    geaendert_ = false;
}

void ZweiListen::insertEntry(QListWidget* liste, const QString& text, const QVariant& daten)
{
    int pos = liste->count();
    for (int i = 0; i < liste->count(); ++i) {
        if (textLess(text, liste->item(i)->text())) {
            pos = i;
            break;
        }
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, daten);
    liste->insertItem(pos, item);
}

// The entry shown highlighted; the focus frame alone (a list that just got the focus) marks none.
QListWidgetItem* ZweiListen::markiert(const QListWidget* liste)
{
    QListWidgetItem* item = liste->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void ZweiListen::verschiebe(QListWidgetItem* item, QListWidget* nach)
{
    // No entry highlighted: nothing to move.
    if (!item)
        return;
    QListWidget* von = item->listWidget();
    if (!von || von == nach)
        return;
    const QString text = item->text();
    const QVariant d = item->data(Qt::UserRole);
    delete von->takeItem(von->row(item));
    insertEntry(nach, text, d);
    geaendert_ = true;
}

void ZweiListen::alle(QListWidget* von, QListWidget* nach)
{
    while (von->count() > 0)
        verschiebe(von->item(0), nach);
}

QStringList ZweiListen::texte(const QListWidget* liste) const
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text();
    return t;
}

QList<QVariant> ZweiListen::daten(const QListWidget* liste) const
{
    QList<QVariant> d;
    for (int i = 0; i < liste->count(); ++i)
        d << liste->item(i)->data(Qt::UserRole);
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
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !(windowState() & Qt::WindowMaximized))
        setWindowState(windowState() | Qt::WindowMaximized);
}

} // namespace kavendro
