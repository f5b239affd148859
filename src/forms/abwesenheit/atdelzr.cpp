/*
 * Deletes an employee's absence days in a date range, from a small modal window. remove() opens it
 * with an employee and one day, which starts as both ends of the range. The controls feed working
 * values (range, employee number, ask-first flag), and FktLoeschen reads those rather than the
 * controls. Choosing another employee replaces the number and then reloads name and picture, so
 * the display follows the number that OK works on.
 */
#include "forms/abwesenheit/atdelzr.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/stammdaten/stammfenster.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "store/database.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

AtDelZR::AtDelZR(QWidget* parent, int lfdnr, const QDate& datum)
    : zoform(parent), hLfdNr(lfdnr), hVonDatum(datum), hBisDatum(datum), db_(offeneDatenbank())
{
    setObjectName(QStringLiteral("AtDelZR"));
    setWindowTitle(QStringLiteral("Abwesenheit löschen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Typing a first day leaves the last day as it is; only the picker sets both.
    makeDateRange(this, QStringLiteral("VonDatum"), {VonDatum, BisDatum, BtnVonDatum, BtnBisDatum}, hVonDatum,
                 hBisDatum);
    Nachname = makeDisplayField(this, "Nachname");
    Vorname = makeDisplayField(this, "Vorname");
    Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setFixedSize(60, 72);
    Bild->setFrameShape(QFrame::StyledPanel);
    Bild->setAccessibleName(QStringLiteral("Bild"));
    BtnMitarb = makePictureButton(this, QStringLiteral("BtnMitarb"), {}, QStringLiteral("..."),
                          QStringLiteral("Mitarbeiter auswählen..."));
    chkGenehmigt = new QCheckBox(QStringLiteral("Löschen der Abwesenheitstage einzeln bestätigen? "), this);
    chkGenehmigt->setObjectName(QStringLiteral("chkGenehmigt"));
    BtnOK = makeOkButton(this);
    BtnAbbrechen = makeCancelButton(this);
    setCancelButton(BtnAbbrechen);

    connect(BtnMitarb, &QToolButton::clicked, this, &AtDelZR::chooseEmployee);
    // Despite its name, this box holds the ask-each-day choice. hDelFrage starts false, as the box
    // starts unticked, so the two agree before the first toggle.
    connect(chkGenehmigt, &QCheckBox::toggled, this, [this](bool on) { hDelFrage = on; });
    // The window closes only when FktLoeschen returns true. After a failed check it stays open
    // with its values, ready for correction.
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (FktLoeschen())
            accept();
    });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* g = new QGridLayout;
    g->addWidget(makeLabel(this, QStringLiteral("von Datum:"), VonDatum), 0, 0);
    g->addWidget(VonDatum, 0, 1);
    g->addWidget(BtnVonDatum, 0, 2);
    g->addWidget(makeLabel(this, QStringLiteral("bis Datum:"), BisDatum), 1, 0);
    g->addWidget(BisDatum, 1, 1);
    g->addWidget(BtnBisDatum, 1, 2);
    g->addWidget(makeLabel(this, QStringLiteral("Nachname:"), Nachname), 2, 0);
    g->addWidget(Nachname, 2, 1);
    g->addWidget(BtnMitarb, 2, 2);
    g->addWidget(makeLabel(this, QStringLiteral("Vorname:"), Vorname), 3, 0);
    g->addWidget(Vorname, 3, 1);
    g->addWidget(Bild, 0, 3, 4, 1);
    g->addWidget(chkGenehmigt, 4, 0, 1, 4);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeHelpButton());
    bottom->addWidget(makeCaptureButton());
    bottom->addStretch();
    bottom->addWidget(BtnOK);
    bottom->addWidget(BtnAbbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(bottom);

    VonDatum->setText(formatDate(hVonDatum));
    BisDatum->setText(formatDate(hBisDatum));
    readEmployee();
}

void AtDelZR::remove(QWidget* parent, int lfdnr, const QDate& datum)
{
    // The window lives on the stack and exec() blocks until it closes. Its result is dropped, so
    // the caller gets no word on whether days were deleted.
    AtDelZR w(parent, lfdnr, datum);
    w.exec();
}

void AtDelZR::readEmployee()
{
    // Emptied first, so that number 0 or a number without a row shows blank fields instead of the
    // previous employee.
    hNachname = hVorname = hBild = QString();
    if (hLfdNr != 0) {
        if (const auto m = store::Mitarb(db_).get(hLfdNr)) {
            hNachname = m->Nachname;
            hVorname = m->Vorname;
            hBild = m->Bild;
        }
    }
    Nachname->setText(hNachname);
    Vorname->setText(hVorname);
    showPicture(Bild, hBild);
}

void AtDelZR::chooseEmployee()
{
    // The number has to be replaced before readEmployee runs, as that looks up hLfdNr.
    hLfdNr = fenster().MitBea(this, hLfdNr, 4);
    readEmployee();
}

bool AtDelZR::FktLoeschen()
{
    if (!rangeChecked(this, hVonDatum, hBisDatum, hLfdNr))
        return false;

    store::Kalender calendar(db_);
    if (!hDelFrage) {
        calendar.removeRange(hLfdNr, hVonDatum, hBisDatum);     // all days or none
        return true;
    }
    // Asked day by day: each confirmed day is deleted at once and stays deleted.
    for (const auto& row : calendar.forEmployee(hLfdNr, hVonDatum, hBisDatum)) {
        const MsgAnswer a = dialoge().message(this, formatDate(row.Datum) + QStringLiteral(" löschen ?"),
                                              QStringLiteral("Sicherheitsfrage"), MsgIcon::Question,
                                              MsgButtons::YesNoCancel, MsgAnswer::No);
        // Yes deletes this day, No keeps it and goes on, any other answer ends the loop. With
        // three days answered Yes, No, Cancel, the first is gone and the other two remain.
        if (a == MsgAnswer::Yes)
            calendar.remove(hLfdNr, row.Datum);
        else if (a != MsgAnswer::No)
            break;
    }
    // Also true after a break, so the window closes although later days were not asked about.
    return true;
}

} // namespace kavendro
