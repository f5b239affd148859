/*
 * Runs the dialog in which an absence is entered or edited. The constructor fixes the key of the
 * opened entry, builds the controls, loads the working values and then shows them; after that each
 * handler changes the working values and redraws the parts that depend on them. The planning lines
 * and the save both start from toSave() and absenceDays(), so the user sees figures for the same
 * days that OK checks. save() asks its questions one after the other and writes only at the end,
 * comparing with the days remembered in `seen_`.
 */
#include "forms/abwesenheit/atbea.h"
#include "domain/belegung.h"
#include "domain/restanspruch.h"
#include "output/wincolour.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/stammfenster.h"
#include "forms/hilfsfenster/wdatum.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace kavendro {

namespace {

QLabel* pictureField(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(60, 72);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAccessibleName(QStringLiteral("Bild"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The display fields of a person's group: surname, first name and phone, named `names`, and the
// picture beside them, made into the window's members `fields`. Returns the group's grid; the caller
// puts its buttons into column 2, from the top.
struct PersonFields {
    // References to the window's own pointers: what personGroup assigns through them lands in the
    // members, although it gets the struct as const.
    QLineEdit*& lastName;
    QLineEdit*& firstName;
    QLineEdit*& phone;
    QLabel*& picture;
};

QGridLayout* personGroup(QGroupBox* group, const PersonFields& fields, const std::array<const char*, 4>& names)
{
    // The fields are made before the labels, because each label is given the field it belongs to.
    fields.lastName = makeDisplayField(group, names[0]);
    fields.firstName = makeDisplayField(group, names[1]);
    fields.phone = makeDisplayField(group, names[2]);
    fields.picture = pictureField(group, names[3]);
    auto* g = new QGridLayout(group);
    g->addWidget(makeLabel(group, QStringLiteral("Nachname:"), fields.lastName), 0, 0);
    g->addWidget(fields.lastName, 0, 1);
    g->addWidget(makeLabel(group, QStringLiteral("Vorname:"), fields.firstName), 1, 0);
    g->addWidget(fields.firstName, 1, 1);
    g->addWidget(makeLabel(group, QStringLiteral("Telefon:"), fields.phone), 2, 0);
    g->addWidget(fields.phone, 2, 1);
    // Spans the three rows in column 3, which leaves column 2 free for the caller's buttons.
    g->addWidget(fields.picture, 0, 3, 3, 1);
    return g;
}

} // namespace

AtBea::AtBea(QWidget* parent, int lfdnr, const QDate& datum, bool isNew)
    : zoform(parent), db_(offeneDatenbank())
{
    // Opening: the arguments, the employee, then the entry's values or a new absence's.
    hLfdNr = OldLfdNr = lfdnr;
    // `OldLfdNr` and `OldDatum` keep the key under which the entry was opened, whatever is chosen
    // later; toSave() passes them on. The two fill dates start on the same day, which keeps
    // BtnFill hidden unless a longer run is found below.
    hDatum = hBisDatum = hvonErgDat = hBisErgDat = OldDatum = datum;
    hInNew = isNew;

    // Comes after the range values are set, since the date fields are tied to them, and before
    // anything is filled in, since the controls do not exist until then.
    buildWindow();

    const auto reasons = store::Grund(db_).all(store::Grund::Order::grund);
    for (const auto& g : reasons)
        GrundNr->addItem(g.Grund, g.GrundNr);

    // Also sets the employee's default substitute, so it must run before the entry's values are
    // taken over; otherwise the default would replace the substitute saved with the entry.
    readEmployee();
    // Follows readEmployee(), which sets `hLfdNr` to 0 when the employee no longer exists.
    seen_.see(db_, hLfdNr);
    std::optional<store::KalenderRow> entry;
    if (!isNew)
        entry = store::Kalender(db_).get(lfdnr, datum);
    if (entry) {
        hInfo = entry->Info;
        hGrundNr = entry->GrundNr;
        hGrund = entry->Grund;
        hGrundFarbe = entry->GrundFarbe;
        hWert = entry->Wert;
        hVertrLfdNr = entry->VertrLfdNr;
        hGenehmigt = entry->Genehmigt;
        hUserName = entry->UserName;
        // Needs `hGrund` from the entry, so it stands after the values are copied. The two ends it
        // returns are what BtnFill offers as the wider range.
        const SameReasonRun e = findSameReasonRun(db_, lfdnr, datum, hGrund);
        hvonErgDat = e.from;
        hBisErgDat = e.to;
    } else {
        // A new absence, or an entry deleted meanwhile elsewhere: the defaults.
        if (!reasons.isEmpty()) {
            hGrundNr = reasons.first().GrundNr;
            hGrund = reasons.first().Grund;
            hGrundFarbe = reasons.first().GrundFarbe;
        }
        hWert = 1.0;
        hGenehmigt = false;
    }
    // Only now is the substitute's number settled, either from the entry or as the employee's
    // default.
    readSubstitute();

    Datum->setText(formatDate(hDatum));
    BisDatum->setText(formatDate(hBisDatum));
    showEmployee();
    showSubstitute();
    showReason();
    Info->setPlainText(hInfo);
    chkGenehmigt->setChecked(hGenehmigt);
    Username->setText(hUserName);
    showPlanning();
    // An entry opened on 5 March within a run from 3 to 7 March gets the button with both dates.
    // With a single day there is nothing to widen, and a new absence has both dates equal.
    if (hvonErgDat.isValid() && hBisErgDat.isValid() && hvonErgDat != hBisErgDat) {
        BtnFill->setText(QStringLiteral("Ergänzung ") + formatDate(hvonErgDat) + QStringLiteral(" ")
                         + formatDate(hBisErgDat));
        BtnFill->show();
    }
}

void AtBea::edit(QWidget* parent, int lfdnr, const QDate& datum, bool isNew)
{
    // The window lives on the stack: exec() blocks until it is closed, and it is destroyed on
    // return. Whether the user saved or cancelled is not passed on.
    AtBea w(parent, lfdnr, datum, isNew);
    w.exec();
}

void AtBea::buildWindow()
{
    setObjectName(QStringLiteral("AtBea"));
    setWindowTitle(QStringLiteral("Tag der Abwesenheit beabeiten"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The parts in the tab order of their controls.
    QHBoxLayout* range = buildRange();
    auto* people = new QHBoxLayout;
    people->addWidget(buildEmployee());
    people->addWidget(buildSubstitute());
    QGridLayout* reason = buildReason();
    QGridLayout* boxes = buildDayBoxes();
    QHBoxLayout* bottom = buildBottomRow();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(people);
    layout->addLayout(reason);
    layout->addLayout(boxes);
    layout->addLayout(bottom);
}

// The first and last day with their pickers.
QHBoxLayout* AtBea::buildRange()
{
    // Must stay ahead of the connects below: Qt calls the slots of a signal in the order they were
    // connected, and showPlanning() reads the range that these handlers set.
    makeDateRange(this, QStringLiteral("Datum"), {Datum, BisDatum, BtnDatum, BtnBisDatum}, hDatum, hBisDatum);
    // A click on a picker button leaves the first-day field first, so a typed first day has
    // already become the last day when the picker opens with it.
    BtnDatum->setFocusPolicy(Qt::StrongFocus);
    BtnBisDatum->setFocusPolicy(Qt::StrongFocus);
    // Finishing the first day sets the last day to the same date, even if a later one stood there,
    // so a range is entered from its first day on. Qt emits this signal for the user's editing
    // only, not for setText().
    connect(Datum, &QLineEdit::editingFinished, this, [this] { BisDatum->setText(Datum->text()); });
    // The fields' own handlers have set the range before these run.
    connect(Datum, &QLineEdit::textChanged, this, &AtBea::showPlanning);
    connect(BisDatum, &QLineEdit::textChanged, this, &AtBea::showPlanning);

    return makeDateRangeRow(this, {Datum, BisDatum, BtnDatum, BtnBisDatum});
}

QGroupBox* AtBea::buildEmployee()
{
    auto* employee = new QGroupBox(QStringLiteral("Mitarbeiter"), this);
    auto* mg = personGroup(employee, {Nachname, Vorname, Tel, Bild}, {"Nachname", "Vorname", "Tel", "Bild"});
    BtnMitarb = makePictureButton(employee, QStringLiteral("BtnMitarb"), {}, QStringLiteral("..."),
                          QStringLiteral("Mitarbeiter auswählen..."));
    BtnEMail = makePictureButton(employee, QStringLiteral("BtnEMail"), QStringLiteral("email"), QStringLiteral("@"),
                         QStringLiteral("E-Mail an Mitarbeiter versenden. ( STRG V für Einfügen ) "));
    connect(BtnMitarb, &QToolButton::clicked, this, &AtBea::chooseEmployee);
    connect(BtnEMail, &QToolButton::clicked, this, [this] { sendMail(false); });
    mg->addWidget(BtnMitarb, 0, 2);
    mg->addWidget(BtnEMail, 1, 2);
    return employee;
}

QGroupBox* AtBea::buildSubstitute()
{
    auto* substitute = new QGroupBox(QStringLiteral("Vertreter"), this);
    auto* vg = personGroup(substitute, {Vnachname, Vvorname, VTel, VBild}, {"Vnachname", "Vvorname", "VTel", "VBild"});
    BtnVertreter = makePictureButton(substitute, QStringLiteral("BtnVertreter"), {}, QStringLiteral("..."),
                             QStringLiteral("Vertreter auswählen..."));
    BtnDelete = makePictureButton(substitute, QStringLiteral("BtnDelete"), QStringLiteral("delete"), QStringLiteral("X"),
                          QStringLiteral("Mitarbeiter löschen."));
    BtnVEmail = makePictureButton(substitute, QStringLiteral("BtnVEmail"), QStringLiteral("email"), QStringLiteral("@"),
                          QStringLiteral("E-Mail an Vertreter versenden. ( STRG V für Einfügen ) "));
    connect(BtnVertreter, &QToolButton::clicked, this, &AtBea::chooseSubstitute);
    connect(BtnDelete, &QToolButton::clicked, this, &AtBea::clearSubstitute);
    connect(BtnVEmail, &QToolButton::clicked, this, [this] { sendMail(true); });
    vg->addWidget(BtnVertreter, 0, 2);
    vg->addWidget(BtnDelete, 1, 2);
    vg->addWidget(BtnVEmail, 2, 2);
    return substitute;
}

// Reason, colour and info.
QGridLayout* AtBea::buildReason()
{
    GrundNr = new QComboBox(this);
    GrundNr->setObjectName(QStringLiteral("GrundNr"));
    GrundNr->setToolTip(QStringLiteral("Wählen Sie bitte einen Grund aus"));
    GrundNr->setStatusTip(GrundNr->toolTip());
    // `activated` comes only from a choice by the user. With a signal that also reports changes
    // made by code, setCurrentIndex() in showReason() would lead back into chooseReason().
    connect(GrundNr, &QComboBox::activated, this, &AtBea::chooseReason);
    ShapeFarbe = new QFrame(this);
    ShapeFarbe->setObjectName(QStringLiteral("ShapeFarbe"));
    ShapeFarbe->setFixedSize(40, 20);
    ShapeFarbe->setFrameShape(QFrame::Box);
    // Without this the frame would not paint the palette colour that showReason() sets.
    ShapeFarbe->setAutoFillBackground(true);
    BtnGrundFarbe = new QToolButton(this);
    BtnGrundFarbe->setObjectName(QStringLiteral("BtnGrundFarbe"));
    BtnGrundFarbe->setText(QStringLiteral("..."));
    BtnGrundFarbe->setAccessibleName(QStringLiteral("Farbe auswählen"));
    ShapeFarbe->setAccessibleName(QStringLiteral("Farbe"));
    connect(BtnGrundFarbe, &QToolButton::clicked, this, &AtBea::chooseColour);
    Info = new QPlainTextEdit(this);
    Info->setObjectName(QStringLiteral("Info"));
    // Tab leaves the note for the next control instead of writing a tab into it.
    Info->setTabChangesFocus(true);
    Info->setFixedHeight(70);
    limitText(Info, store::width::KalenderInfo);
    shortcut1(Info);
    // Keeps the working value in step with each keystroke, so the mail and the save need not read
    // the control.
    connect(Info, &QPlainTextEdit::textChanged, this, [this] { hInfo = Info->toPlainText(); });

    auto* gg = new QGridLayout;
    gg->addWidget(makeLabel(this, QStringLiteral("Grund:"), GrundNr), 0, 0);
    gg->addWidget(GrundNr, 0, 1);
    auto* fl = new QHBoxLayout;
    fl->addWidget(new QLabel(QStringLiteral("Farbe:"), this));
    fl->addWidget(ShapeFarbe);
    fl->addWidget(BtnGrundFarbe);
    fl->addStretch();
    gg->addLayout(fl, 0, 2);
    // The two planning lines carry no name of their own: a screen reader reads their text.
    LblAnspruch = new QLabel(this);
    LblAnspruch->setObjectName(QStringLiteral("LblAnspruch"));
    LblAnspruch->setWordWrap(true);
    LblBelegung = new QLabel(this);
    LblBelegung->setObjectName(QStringLiteral("LblBelegung"));
    LblBelegung->setWordWrap(true);
    gg->addWidget(LblAnspruch, 1, 1, 1, 2);
    gg->addWidget(LblBelegung, 2, 1, 1, 2);
    gg->addWidget(makeLabel(this, QStringLiteral("Info:"), Info), 3, 0, Qt::AlignTop);
    gg->addWidget(Info, 3, 1, 1, 2);
    return gg;
}

// The weekday, holiday and approval boxes.
QGridLayout* AtBea::buildDayBoxes()
{
    // The boxes are tied to `hTage` and `hGenehmigt`; the callback refreshes the planning lines,
    // since the chosen weekdays and holidays decide which days count.
    return makeDayBoxes(this, {chkTag, chkFeiertag, chkGenehmigt}, hTage, hGenehmigt, [this] { showPlanning(); });
}

// User, fill, help, capture, OK and Abbrechen.
QHBoxLayout* AtBea::buildBottomRow()
{
    Username = makeDisplayField(this, "Username");
    Username->setStatusTip(QStringLiteral("Benutzer"));
    Username->setAccessibleName(QStringLiteral("Benutzer"));
    BtnFill = new QPushButton(this);
    BtnFill->setObjectName(QStringLiteral("BtnFill"));
    setTexts(BtnFill, QStringLiteral("Zeitraum ergänzen"), QStringLiteral("Zeitraum ergänzen"));
    // Stays hidden until the constructor finds a run of more than one day.
    BtnFill->hide();
    connect(BtnFill, &QPushButton::clicked, this, &AtBea::widenRange);
    BtnOK = makeOkButton(this);
    BtnOK->setAutoDefault(true);
    // The dialog closes only after a successful save; otherwise it stays open with all the input
    // kept.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    BtnAbbrechen = makeCancelButton(this);
    setCancelButton(BtnAbbrechen);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Username);
    bottom->addWidget(BtnFill);
    bottom->addStretch();
    bottom->addWidget(makeHelpButton());
    bottom->addWidget(makeCaptureButton());
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnAbbrechen);
    return bottom;
}

void AtBea::readEmployee()
{
    // Cleared first, so an employee who is not found leaves no values of the one before.
    hNachname = hVorname = hTel = hEmail = hBild = QString();
    // The substitute goes too: whoever calls this gets the new employee's default or 0, and must
    // call readSubstitute() afterwards to fetch the matching names.
    hVertrLfdNr = 0;
    if (hLfdNr == 0)
        return;
    const auto m = store::Mitarb(db_).get(hLfdNr);
    if (!m) {
        // Deleted meanwhile (the planner's tree keeps him until its next build): no employee, so
        // OK asks for one instead of writing days that no list would ever show.
        hLfdNr = 0;
        return;
    }
    hNachname = m->Nachname;
    hVorname = m->Vorname;
    hTel = m->Tel;
    hEmail = m->EMail;
    hBild = m->Bild;
    hVertrLfdNr = m->VertrLfdNr;     // the default substitute
}

void AtBea::readSubstitute()
{
    // Blanks the names first, so number 0 shows an empty group. The number itself is not touched
    // here.
    hVNachname = hVVorname = hVTel = hVEmail = hVBild = QString();
    if (hVertrLfdNr == 0)
        return;
    if (const auto v = store::Mitarb(db_).get(hVertrLfdNr)) {
        hVNachname = v->Nachname;
        hVVorname = v->Vorname;
        hVTel = v->Tel;
        hVEmail = v->EMail;
        hVBild = v->Bild;
    }
}

void AtBea::showEmployee()
{
    Nachname->setText(hNachname);
    Vorname->setText(hVorname);
    Tel->setText(hTel);
    showPicture(Bild, hBild);
}

void AtBea::showSubstitute()
{
    Vnachname->setText(hVNachname);
    Vvorname->setText(hVVorname);
    VTel->setText(hVTel);
    showPicture(VBild, hVBild);
}

void AtBea::showReason()
{
    // Looks for the text rather than the number, because the entry carries its own copy of the
    // reason and may differ from today's list. An empty reason that is not listed leaves the index
    // at -1, which shows no selection.
    int index = GrundNr->findText(hGrund, Qt::MatchExactly);
    if (index < 0 && !hGrund.isEmpty()) {
        // The entry's reason is no longer in the list: show it as it stands.
        GrundNr->insertItem(0, hGrund, hGrundNr);
        index = 0;
    }
    GrundNr->setCurrentIndex(index);
    QPalette pal = ShapeFarbe->palette();
    // The stored colour is a Windows colour number and has to be converted for Qt.
    pal.setColor(QPalette::Window, output::fromWinRgb(hGrundFarbe));
    ShapeFarbe->setPalette(pal);
    ShapeFarbe->setAccessibleDescription(output::colourText(hGrundFarbe));
    ShapeFarbe->update();
}

void AtBea::chooseReason(int index)
{
    if (index < 0)
        return;
    const int nr = GrundNr->itemData(index).toInt();
    // Reads the reason afresh, so text and colour are those of now and not of when the window
    // opened. If it has been deleted meanwhile, the working values stay and showReason() puts the
    // box back to the former reason.
    if (const auto g = store::Grund(db_).get(nr)) {
        hGrundNr = g->GrundNr;
        hGrund = g->Grund;
        hGrundFarbe = g->GrundFarbe;      // replaces a colour chosen before
    }
    showReason();
    showPlanning();
}

void AtBea::chooseEmployee()
{
    // The list cancelled, or the same employee chosen again: nothing changes, the substitute of
    // the entry stays.
    const int chosen = fenster().MitBea(this, hLfdNr, 4);
    if (chosen == hLfdNr)
        return;
    // The order matters: readEmployee() may turn the number into 0 and sets the default
    // substitute; only then are the days remembered for the save and the substitute's names read.
    hLfdNr = chosen;
    readEmployee();
    seen_.see(db_, hLfdNr);
    readSubstitute();
    showEmployee();
    showSubstitute();
    showPlanning();
}

void AtBea::chooseSubstitute()
{
    // A cancelled list gives back the number passed in, so the substitute stays as he was.
    hVertrLfdNr = fenster().MitBea(this, hVertrLfdNr, 4);
    readSubstitute();
    showSubstitute();
}

void AtBea::clearSubstitute()
{
    // Takes the substitute out of this absence only; his employee record is not touched. With
    // number 0, readSubstitute() just blanks the fields.
    hVertrLfdNr = 0;
    readSubstitute();
    showSubstitute();
}

void AtBea::chooseColour()
{
    if (const auto c = dialoge().chooseColour(this, hGrundFarbe)) {
        // Changes the colour of this absence alone: the reason's number and text stay, and the
        // list of reasons is not written.
        hGrundFarbe = *c;
        showReason();
    }
}

void AtBea::widenRange()
{
    // Setting the texts is enough: their change handlers update the range and the planning lines.
    // The first day is not copied over the last one here, because setText() does not emit
    // `editingFinished`.
    Datum->setText(formatDate(hvonErgDat));
    BisDatum->setText(formatDate(hBisErgDat));
}

void AtBea::sendMail(bool toSubstitute)
{
    // Built from the working values, so the mail tells what the window shows, saved or not.
    // Employee and substitute get the same text; only the address differs.
    AbsenceSummary z;
    z.from = hDatum;
    z.to = hBisDatum;
    z.lastName = hNachname;
    z.firstName = hVorname;
    z.reason = hGrund;
    z.hasSubstitute = hVertrLfdNr != 0;
    z.substituteLastName = hVNachname;
    z.substituteFirstName = hVVorname;
    z.substitutePhone = hVTel;
    z.info = hInfo;
    z.approved = hGenehmigt;
    // The link carries just the address; the text waits in the clipboard for the user to paste, so
    // it is put there before the mail program opens.
    dialoge().setClipboardText(SetzeClipText(z));
    dialoge().openLink(this, mailtoUrl(toSubstitute ? hVEmail : hEmail));
}

AbsenceSave AtBea::toSave() const
{
    // The base class fills in what it holds, such as the range and the reason. The call names the
    // class because this method hides the one of the same name there.
    AbsenceSave s = AbsenceValues::toSave(state().m_username);
    s.entry.LfdNr = hLfdNr;
    s.entry.Wert = hWert;
    s.entry.VertrLfdNr = hVertrLfdNr;
    // With the old key the save can tell a moved entry: one opened for employee 12 and given to
    // employee 15 goes out with `oldLfdNr` 12 and `LfdNr` 15.
    s.editing = !hInNew;
    s.oldLfdNr = OldLfdNr;
    s.oldDate = OldDatum;
    return s;
}

void AtBea::showPlanning()
{
    // The date fields are connected to this method before buildReason() makes the labels, so a
    // change of text in between must find nothing to do.
    if (!LblAnspruch)
        return;
    const AbsenceSave s = toSave();
    // While a day is typed the range can span centuries for a moment: no lines for such a range.
    const bool show = hLfdNr > 0 && hDatum.isValid() && hBisDatum.isValid() && hDatum.daysTo(hBisDatum) <= 3660;
    const QList<QDate> days = show ? absenceDays(db_, s) : QList<QDate>();
    // Clears both lines, so that figures of an earlier range do not stay beside a range without
    // days.
    if (days.isEmpty()) {
        LblAnspruch->clear();
        LblBelegung->clear();
        return;
    }
    LblAnspruch->setText(entitlementUseText(entitlementUse(db_, s, days), int(days.size())));
    LblBelegung->setText(departmentLoadText(departmentLoad(db_, hLfdNr, days)));
}

bool AtBea::save()
{
    // The range is checked before anything is computed from it; the questions that need the
    // database come later, and the write is last. Each refusal on the way returns with nothing
    // written.
    if (!rangeChecked(this, hDatum, hBisDatum, hLfdNr))
        return false;
    if (!longRangeConfirmed(this, hDatum, hBisDatum, QStringLiteral("Abwesenheit eintragen")))
        return false;

    const AbsenceSave s = toSave();
    // Only days that fit the chosen weekdays and holidays are left: Monday to Sunday with just
    // Monday to Friday let through makes five, and the questions below work with those five.
    const QList<QDate> days = absenceDays(db_, s);
    // A save that writes no day changes nothing, not even the moved entry; the window stays open.
    if (days.isEmpty()) {
        dialoge().hinweis(this, QStringLiteral("Kein Tag des Zeitraums passt zu den gewählten Wochentagen und Feiertagen.\n"
                                               "Es wurde nichts eingetragen."));
        return false;
    }
    // An empty text means there is nothing to ask and counts as consent. Otherwise only Yes goes
    // on, and No is the preset answer, so that a hasty Enter does not confirm.
    const auto ask = [this](const QString& text, const QString& title) {
        return text.isEmpty()
            || dialoge().message(this, text, title, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) == MsgAnswer::Yes;
    };
    // Asked for the range as a whole, with the same figures that showPlanning() displays.
    if (!ask(overdrawnQuestion(entitlementUse(db_, s, days), hGrund), QStringLiteral("Anspruch überschritten")))
        return false;
    if (!ask(departmentLoadQuestion(departmentLoad(db_, hLfdNr, days), maxAbsentPercent(state().m_maxabwesendprozent)),
             QStringLiteral("Abteilung")))
        return false;
    // Another workstation may have saved some of these days since they were read here: they are
    // overwritten only when the user says so, after he was told what they hold now.
    QList<ChangedDay> changed;
    // If another workstation has changed 4 March, the first call returns 0 and lists that day.
    // After a Yes the second call finds it as accepted and writes. If something changed again in
    // between, the question comes once more.
    while (saveAbsence(db_, s, &seen_, &changed) == 0 && !changed.isEmpty()) {
        // Accepted before asking, because the question itself tells the user the new contents.
        // After a No the window stays open, and a later OK asks only about days that have changed
        // again since.
        seen_.accept(changed);
        if (!ask(changedElsewhereQuestion(changed), QStringLiteral("Gleichzeitige Änderung")))
            return false;
    }
    return true;
}

} // namespace kavendro
