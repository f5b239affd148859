/*
 * Deletes the contents of the ticked tables after several hurdles. FktLoeschen() runs them in
 * order: exclusive use of the database, the typed word, the question about rows belonging to
 * employees, and a last yes or no. Then the ticked boxes are turned into a table list for
 * store::wipe(). The window works on its own connection, db_, which the constructor opens, free()
 * reopens if needed and done() releases.
 */
#include "forms/wartung/deldata.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "store/anspruch.h"
#include "store/database.h"
#include "store/error.h"
#include "store/kalender.h"
#include "store/maintenance.h"
#include "store/mitgrp.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {

// Ties a check box to the table it stands for: name becomes the object name, text the caption.
struct Box {
    const char* name;
    const char* text;
    store::WipeTable table;
};

// Auswahl is filled from this array in the same order, so Auswahl[i] belongs to boxes[i]. The
// loops below rely on that shared index; a box added to the layout in another way would shift it.
const Box boxes[] = {
    {"chkKalender", "Kalender löschen", store::WipeTable::Kalender},
    {"chkMitarb", "Mitarbeiter löschen", store::WipeTable::Mitarb},
    {"chkAbt", "Abteilungen", store::WipeTable::Abt},
    {"chkGrp", "Gruppen", store::WipeTable::Grp},
    {"chkGrund", "Gründe", store::WipeTable::Grund},
    {"chkMitGrp", "Gruppenzuordnung der Mitarbeiter", store::WipeTable::MitGrp},
    {"chkAnspruch", "Abwesenheitsanspruch der Mitarbeiter", store::WipeTable::Anspruch},
};

QLabel* wrapped(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

DelData::DelData(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("DelData"));
    setWindowTitle(QStringLiteral("ALLE Daten löschen"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* heading = new QLabel(QStringLiteral("Alle Daten löschen"), this);
    heading->setObjectName(QStringLiteral("lblUeberschrift"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    heading->setFont(big);

    Eingabe = new QLineEdit(this);
    Eingabe->setObjectName(QStringLiteral("Eingabe"));
    auto* inputLabel = new QLabel(QStringLiteral("Eingabefeld:"), this);
    inputLabel->setBuddy(Eingabe);

    BtnLoeschen = new QPushButton(QStringLiteral("Löschen"), this);
    BtnLoeschen->setObjectName(QStringLiteral("BtnLoeschen"));
    // Enter in the input field presses this button, so the typed word can be confirmed without the
    // mouse.
    BtnLoeschen->setDefault(true);
    setTexts(BtnLoeschen, QStringLiteral("Löschen"));
    BtnAbbrechen = makeCancelButton(this);
    BtnAbbrechen->setAutoDefault(false);
    setTexts(BtnAbbrechen, QStringLiteral("Abbrechen"));
    setCancelButton(BtnAbbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(wrapped(this, QStringLiteral(
        "Diese Funktion löscht ALLE Daten aus der Datenbank. Um ein unbeabsichtigtes Löschen zu vermeiden, "
        "müssen Sie zuerst das Wort \"LÖSCHEN\" in das Eingabefeld schreiben:")));
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(Eingabe, 1);
    layout->addLayout(inputRow);
    layout->addWidget(wrapped(this, QStringLiteral("Sichern Sie bitte vorher das Datenverzeichnis \\KOV\\Daten\\*.*")));
    for (const Box& b : boxes) {
        auto* c = new QCheckBox(QString::fromUtf8(b.text), this);
        c->setObjectName(QString::fromLatin1(b.name));
        Auswahl << c;
        layout->addWidget(c);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeHelpButton());
    buttons->addWidget(makeCaptureButton());
    buttons->addStretch(1);
    buttons->addWidget(BtnLoeschen);
    buttons->addWidget(BtnAbbrechen);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(BtnLoeschen, &QPushButton::clicked, this, [this] { FktLoeschen(); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    // The tables are wanted for this workstation alone; the connection lives as long as the window.
    db_ = store::Database::open(state().m_database);
}

DelData::~DelData() = default;

// Upper and lower case count the same and further text may follow: "löschen" and "Löschen bitte"
// pass, while an empty field or a leading blank does not.
bool DelData::confirmed(const QString& text) { return text.toUpper().startsWith(QStringLiteral("LÖSCHEN")); }

// Returns true when this connection has the database to itself. Another user of it brings a
// message and false; other store errors are passed on to the caller.
bool DelData::free()
{
    // done() gives the connection up, so a window used again after closing needs a new one.
    if (!db_)
        db_ = store::Database::open(state().m_database);
    try {
        db_->requireExclusive();
    } catch (const store::Error& e) {
        if (e.number() != store::ErrExclusive)
            throw;
        dialoge().hinweis(this, e.message()
                                    + QStringLiteral("\n\nEin Arbeitsplatz, an dem das Programm nicht ordentlich beendet "
                                                     "wurde, zählt nach zwei Minuten nicht mehr mit."));
        return false;
    }
    return true;
}

namespace {

QString count(int n, const char* one, const char* several)
{
    return QLocale(QLocale::German).toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : several);
}

} // namespace

// Matters when employees are to be deleted but rows that refer to them are not. On Yes it ticks
// the boxes of those tables itself, so the caller must read the boxes afterwards; any other answer
// leaves them as they were.
void DelData::askAboutMembers()
{
    // Looks a box up by its table instead of by position, so the code here does not depend on the
    // order of boxes.
    auto ticked = [this](store::WipeTable t) {
        for (qsizetype i = 0; i < Auswahl.size(); ++i)
            if (boxes[i].table == t)
                return Auswahl[i]->isChecked();
        return false;
    };
    if (!ticked(store::WipeTable::Mitarb))
        return;
    struct Zugehoerig { store::WipeTable table; int rows; const char* one; const char* several; };
    const Zugehoerig zugehoerig[] = {
        {store::WipeTable::Kalender, store::Kalender(*db_).count(), "Abwesenheitstag", "Abwesenheitstage"},
        {store::WipeTable::MitGrp, store::MitGrp(*db_).count(), "Gruppenzuordnung", "Gruppenzuordnungen"},
        {store::WipeTable::Anspruch, store::Anspruch(*db_).count(), "Anspruch", "Ansprüche"},
    };
    // Names just the tables that would be left behind with rows in them. With Kalender ticked, 3
    // group assignments and 1 entitlement, the parts are "3 Gruppenzuordnungen" and "1 Anspruch".
    QStringList parts;
    for (const Zugehoerig& z : zugehoerig)
        if (!ticked(z.table) && z.rows > 0)
            parts << count(z.rows, z.one, z.several);
    if (parts.isEmpty())
        return;
    // Commas between the parts and "und" before the last: two parts give "A und B", three give "A,
    // B und C".
    const QString list = parts.size() == 1 ? parts.first()
                                            : parts.mid(0, parts.size() - 1).join(QStringLiteral(", "))
                                                  + QStringLiteral(" und ") + parts.last();
    const MsgAnswer a = dialoge().message(
        this,
        QStringLiteral("Zu den Mitarbeitern gehören noch ") + list
            + QStringLiteral(".\nSollen diese ebenfalls gelöscht werden? Sonst gehören sie dem neuen "
                             "Beispielmitarbeiter Nr. 1."),
        QStringLiteral("Mitarbeiter löschen"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes);
    if (a != MsgAnswer::Yes)
        return;
    // Ticks the three dependent tables together, including one that is empty or was ticked before.
    for (qsizetype i = 0; i < Auswahl.size(); ++i)
        for (const Zugehoerig& z : zugehoerig)
            if (boxes[i].table == z.table)
                Auswahl[i]->setChecked(true);
}

// False means the window stays open because the database is in use or the word is missing. True
// means it was closed, also when the last question was answered with No, so it does not tell
// whether anything was deleted.
bool DelData::FktLoeschen()
{
    if (!free())
        return false;
    if (!confirmed(Eingabe->text())) {
        dialoge().hinweis(this, QStringLiteral("Bitte lesen Sie den Text!"));
        return false;
    }
    // Has to come before the table list is built, as it may tick further boxes.
    askAboutMembers();
    const MsgAnswer a = dialoge().message(this, QStringLiteral("Sollen wirklich ALLE Daten gelöscht werden?"),
                                          QStringLiteral("Sicherheitsabfrage!"), MsgIcon::Stop, MsgButtons::YesNo,
                                          MsgAnswer::No);
    if (a == MsgAnswer::Yes) {
        QList<store::WipeTable> tables;
        for (qsizetype i = 0; i < Auswahl.size(); ++i)
            if (Auswahl[i]->isChecked())
                tables << boxes[i].table;
        store::wipe(*db_, tables);      // all ticked tables or none
        // Both are cleared whichever tables were ticked, so they are empty even if departments and
        // groups were kept.
        state().m_abteilung.clear();
        state().m_gruppe.clear();
        dialoge().hinweis(this, QStringLiteral("Alle markierten Daten wurden gelöscht!"));
        accept();
    } else {
        reject();
    }
    return true;
}

// accept() and reject() both end here, so the connection is given up on either way out; code
// running after them must not use db_.
void DelData::done(int r)
{
    db_.reset();     // leaves the database before the planner reopens it
    zoform::done(r);
}

} // namespace kavendro
