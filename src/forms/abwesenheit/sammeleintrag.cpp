/*
 * Enters one absence for many employees at once. The controls write into working values inherited
 * from AbsenceValues and into hAuswahl, and changes to range, days, reason or people run showPlan,
 * which computes the plan and shows its summary in one line. save() makes the plan again from the
 * same values, asks what to do with days that already have another reason, and then writes. The
 * window closes only after save() has returned true.
 */
#include "forms/abwesenheit/sammeleintrag.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/stammfenster.h"
#include "store/abt.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/planerqueries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {
// Nothing is selected at the start. MultiSelection lets a plain click add or remove one entry
// without Ctrl.
QListWidget* choiceList(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(text);
    l->setSelectionMode(QAbstractItemView::MultiSelection);
    l->setMinimumHeight(140);
    return l;
}
} // namespace

SammelEintrag::SammelEintrag(QWidget* parent, const QDate& datum) : zoform(parent), db_(offeneDatenbank())
{
    setObjectName(QStringLiteral("SammelEintrag"));
    setWindowTitle(QStringLiteral("Sammeleintrag"));
    hDatum = hBisDatum = datum;

    auto* range = buildRange();
    QGridLayout* gg = buildReason();

    QGridLayout* boxes = makeDayBoxes(this, {chkTag, chkFeiertag, chkGenehmigt}, hTage, hGenehmigt, [this] { showPlan(); });

    QGroupBox* who = buildWho();

    // No name of its own: a screen reader reads the summary itself.
    LblPlan = new QLabel(this);
    LblPlan->setObjectName(QStringLiteral("LblPlan"));
    LblPlan->setWordWrap(true);

    BtnOK = makeOkButton(this);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    BtnAbbrechen = makeCancelButton(this);
    setCancelButton(BtnAbbrechen);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(gg);
    layout->addLayout(boxes);
    layout->addWidget(who);
    layout->addWidget(LblPlan);
    layout->addLayout(makeButtonRow({BtnOK, BtnAbbrechen}));

    // setText emits textChanged but not editingFinished, so the copying of the first day into the
    // last does not happen here and both fields are filled.
    Datum->setText(formatDate(hDatum));
    BisDatum->setText(formatDate(hBisDatum));
    // The combo box was connected after it was filled, so its first entry has not been reported
    // yet. This call takes that reason into the working values; with an empty list there is none
    // to take.
    if (GrundNr->count() > 0)
        chooseReason(GrundNr->currentIndex());
    showPlan();
}

QHBoxLayout* SammelEintrag::buildRange()
{
    makeDateRange(this, QStringLiteral("Datum"), {Datum, BisDatum, BtnDatum, BtnBisDatum}, hDatum, hBisDatum);
    // Once the first day has been entered, the last day is set to it, which replaces a last day
    // typed before. For a longer range the first day therefore has to be entered first.
    connect(Datum, &QLineEdit::editingFinished, this, [this] { BisDatum->setText(Datum->text()); });
    // Connected after makeDateRange: Qt runs slots in the order of connection, so anything
    // attached to these fields there runs before showPlan reads the dates.
    connect(Datum, &QLineEdit::textChanged, this, &SammelEintrag::showPlan);
    connect(BisDatum, &QLineEdit::textChanged, this, &SammelEintrag::showPlan);
    return makeDateRangeRow(this, {Datum, BisDatum, BtnDatum, BtnBisDatum});
}

// The reason and the note, in a grid with their labels.
QGridLayout* SammelEintrag::buildReason()
{
    GrundNr = new QComboBox(this);
    GrundNr->setObjectName(QStringLiteral("GrundNr"));
    GrundNr->setAccessibleName(QStringLiteral("Grund"));
    setTexts(GrundNr, QStringLiteral("Wählen Sie bitte einen Grund aus"), QStringLiteral("Wählen Sie bitte einen Grund aus"));
    // Each entry carries its GrundNr as data, by which chooseReason finds the row whatever the
    // order of the list.
    for (const auto& g : store::Grund(db_).all(store::Grund::Order::grund))
        GrundNr->addItem(g.Grund, g.GrundNr);
    connect(GrundNr, &QComboBox::currentIndexChanged, this, &SammelEintrag::chooseReason);
    Info = new QPlainTextEdit(this);
    Info->setObjectName(QStringLiteral("Info"));
    Info->setAccessibleName(QStringLiteral("Info"));
    Info->setTabChangesFocus(true);
    Info->setFixedHeight(50);
    limitText(Info, store::width::KalenderInfo);
    shortcut1(Info);
    connect(Info, &QPlainTextEdit::textChanged, this, [this] { hInfo = Info->toPlainText(); });
    auto* gg = new QGridLayout;
    gg->addWidget(makeLabel(this, QStringLiteral("Grund:"), GrundNr), 0, 0);
    gg->addWidget(GrundNr, 0, 1);
    gg->addWidget(makeLabel(this, QStringLiteral("Info:"), Info), 1, 0, Qt::AlignTop);
    gg->addWidget(Info, 1, 1);
    return gg;
}

void SammelEintrag::chooseReason(int index)
{
    // Qt reports -1 when no entry is current.
    if (index < 0)
        return;
    // The row is read again by its number. If it is not found, the reason chosen before stays in
    // the working values.
    if (const auto g = store::Grund(db_).get(GrundNr->itemData(index).toInt())) {
        hGrundNr = g->GrundNr;
        hGrund = g->Grund;
        hGrundFarbe = g->GrundFarbe;
    }
    showPlan();
}

// Who: departments, groups, single employees.
QGroupBox* SammelEintrag::buildWho()
{
    auto* who = new QGroupBox(QStringLiteral("Mitarbeiter"), this);
    Abteilungen = choiceList(who, "Abteilungen", QStringLiteral("Abteilungen"));
    for (const auto& a : store::Abt(db_).all())
        Abteilungen->addItem(a.Abteilung);
    Gruppen = choiceList(who, "Gruppen", QStringLiteral("Gruppen"));
    for (const auto& g : store::Grp(db_).all())
        Gruppen->addItem(g.Gruppe);
    Mitarbeiter = choiceList(who, "Mitarbeiter", QStringLiteral("Einzelne Mitarbeiter"));
    for (const auto& m : store::planStaff(db_)) {
        // Passing the list as parent appends the item to it. The number is kept as item data,
        // since two employees can have the same name; departments and groups are passed on by
        // their text.
        auto* item = new QListWidgetItem(m.Nachname.trimmed() + QStringLiteral(", ") + m.Vorname.trimmed(), Mitarbeiter);
        item->setData(Qt::UserRole, m.LfdNr);
    }
    chkAusgeschiedene = new QCheckBox(QStringLiteral("ausgeschiedene Mitarbeiter einbeziehen"), who);
    chkAusgeschiedene->setObjectName(QStringLiteral("chkAusgeschiedene"));
    for (QListWidget* l : {Abteilungen, Gruppen, Mitarbeiter})
        connect(l, &QListWidget::itemSelectionChanged, this, [this] { readChoice(); });
    connect(chkAusgeschiedene, &QCheckBox::toggled, this, [this] { readChoice(); });
    auto* wg = new QGridLayout(who);
    wg->addWidget(new QLabel(QStringLiteral("Abteilungen:"), who), 0, 0);
    wg->addWidget(new QLabel(QStringLiteral("Gruppen:"), who), 0, 1);
    wg->addWidget(new QLabel(QStringLiteral("Einzelne Mitarbeiter:"), who), 0, 2);
    wg->addWidget(Abteilungen, 1, 0);
    wg->addWidget(Gruppen, 1, 1);
    wg->addWidget(Mitarbeiter, 1, 2);
    wg->addWidget(chkAusgeschiedene, 2, 0, 1, 3);
    return who;
}

void SammelEintrag::readChoice()
{
    // Built anew from the lists, so entries that were deselected drop out.
    hAuswahl = {};
    for (const auto* i : Abteilungen->selectedItems())
        hAuswahl.departments << i->text();
    for (const auto* i : Gruppen->selectedItems())
        hAuswahl.groups << i->text();
    for (const auto* i : Mitarbeiter->selectedItems())
        hAuswahl.employees << i->data(Qt::UserRole).toInt();
    hAuswahl.includeLeft = chkAusgeschiedene->isChecked();
    showPlan();
}

void SammelEintrag::showPlan()
{
    // Signals can arrive while the constructor is still building, before the label exists.
    if (!LblPlan)
        return;
    // This runs on each change of the date texts, so unfinished, reversed or very long ranges are
    // not planned. A difference of 3660 still passes, which is 3661 days with both ends counted.
    if (!hDatum.isValid() || !hBisDatum.isValid() || hBisDatum < hDatum || hDatum.daysTo(hBisDatum) > 3660) {
        LblPlan->setText(QStringLiteral("Bitte geben Sie einen Zeitraum ein."));
        return;
    }
    LblPlan->setText(bulkPlanText(planBulkEntry(db_, toSave(state().m_username), bulkEmployees(db_, hAuswahl))));
}

bool SammelEintrag::save()
{
    const QList<int> who = bulkEmployees(db_, hAuswahl);
    // The check takes one employee number, so the first chosen one stands for the whole list, and
    // 0 for an empty list.
    if (!rangeChecked(this, hDatum, hBisDatum, who.isEmpty() ? 0 : who.first()))
        return false;
    if (!longRangeConfirmed(this, hDatum, hBisDatum, QStringLiteral("Sammeleintrag")))
        return false;
    const AbsenceSave s = toSave(state().m_username);
    const BulkPlan plan = planBulkEntry(db_, s, who);
    if (plan.days.isEmpty()) {
        dialoge().hinweis(this, QStringLiteral("Im Zeitraum liegt kein Tag, der eingetragen wird."));
        return false;
    }
    bool others = false;
    if (plan.otherReasons > 0) {
        const MsgAnswer a = dialoge().message(
            this,
            QStringLiteral("%1 der Tage tragen schon einen anderen Grund.\nSollen sie mit \"%2\" überschrieben werden?\n\n"
                           "Nein: diese Tage bleiben, wie sie sind.")
                .arg(plan.otherReasons)
                .arg(hGrund),
            QStringLiteral("Sammeleintrag"), MsgIcon::Question, MsgButtons::YesNoCancel, MsgAnswer::No);
        // Cancel leaves before anything is written and keeps the window open. Yes sets others, so
        // the days with another reason are overwritten; No still goes on to save, but with others
        // false.
        if (a == MsgAnswer::Cancel)
            return false;
        others = a == MsgAnswer::Yes;
    }
    const int n = saveBulkEntry(db_, s, who, others);
    // The last figure is the number of employees chosen, not of those who got a day. With n = 1
    // the text says Tag, with 0 or 2 Tage.
    dialoge().hinweis(this, QStringLiteral("%1 %2 für %3 Mitarbeiter eingetragen.")
                                .arg(n)
                                .arg(n == 1 ? QStringLiteral("Tag") : QStringLiteral("Tage"))
                                .arg(who.size()));
    return true;
}

} // namespace kavendro
