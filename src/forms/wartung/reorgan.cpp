/*
 * Runs a modal dialog that reorganises the tables of the database named in the program state and
 * lists the progress. The work runs inside the click's own call: it clears the box, locks both
 * buttons, opens a connection, reorganises, closes the connection and then shows the closing note.
 * Status lines come back through a callback that appends to the box and lets it repaint.
 */
#include "forms/wartung/reorgan.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "store/database.h"
#include "store/maintenance.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace kavendro {

Reorgan::Reorgan(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("Reorgan"));
    setWindowTitle(QStringLiteral("Daten Reorganisieren"));
    setModal(true);
    // Naming the hints one by one leaves the frame without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* text = new QLabel(QStringLiteral(
        "Mit der Datenreorganisation werden alle Tabellen einmal neu sortiert. Hier werden die Sortierindizes "
        "neu aufgebaut.  Bei der Reorganisation darf nur ein einziger Benutzer im Programm sein ! Bitte stellen "
        "Sie sicher, daß kein weiterer Benutzer aktiv ist."), this);
    text->setWordWrap(true);

    Anzeige = new QPlainTextEdit(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setReadOnly(true);
    QFont fixed = Anzeige->font();
    fixed.setFamily(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::Monospace);
    Anzeige->setFont(fixed);
    setTexts(Anzeige, QStringLiteral("Anzeige"));
    Anzeige->setAccessibleName(QStringLiteral("Anzeige"));

    BtnReorgan = new QPushButton(QStringLiteral("&Reorganisieren"), this);
    BtnReorgan->setObjectName(QStringLiteral("BtnReorgan"));
    setTexts(BtnReorgan, QStringLiteral("Reorganisiert"));
    BtnAbbrechen = makeCancelButton(this);
    setTexts(BtnAbbrechen, QStringLiteral("Abbrechen"));
    setCancelButton(BtnAbbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(Anzeige, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnReorgan);
    buttons->addWidget(BtnAbbrechen);
    layout->addLayout(buttons);
    resize(460, 340);

    connect(BtnReorgan, &QPushButton::clicked, this, &Reorgan::FktReorgan);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Reorgan::FktReorgan()
{
    Anzeige->clear();
    // No second run and no closing while one is going on; the box still shows each line at once.
    BtnReorgan->setEnabled(false);
    BtnAbbrechen->setEnabled(false);
    // Runs however the method is left, so both buttons come back even when an exception skips the
    // closing note.
    const auto enable = qScopeGuard([this] {
        BtnReorgan->setEnabled(true);
        BtnAbbrechen->setEnabled(true);
    });
    {
        // The end of the block destroys the connection, so the database isn't held open while the
        // note is shown.
        const std::unique_ptr<store::Database> db = store::Database::open(state().m_database);
        // The events handled in the callback exclude user input, so the new line is painted while
        // clicks and keys wait until the run has ended.
        store::reorganise(*db, [this](const QString& line) {
            Anzeige->appendPlainText(line);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }   // the database is closed again
    dialoge().hinweis(this, QStringLiteral("Die Reorganisiation ist abgeschlossen.\n\n"));
}

} // namespace kavendro
