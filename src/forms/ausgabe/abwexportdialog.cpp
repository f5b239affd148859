#include "forms/ausgabe/abwexportdialog.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/filewrite.h"
#include "store/values.h"
#include "domain/programstate.h"
#include "forms/ausgabe/auswahlliste.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "store/database.h"
#include "store/staff.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>

namespace kavendro {

namespace {

QString mitarbeiterName(int lfdnr)
{
    if (lfdnr <= 0 || !state().db)
        return {};
    const store::MitarbRow* m = state().db->staff()->find(lfdnr);
    return m ? store::trimmedRight(m->Nachname) + QStringLiteral(", ") + store::trimmedRight(m->Vorname) : QString();
}

} // namespace

AbwExportDialog::AbwExportDialog(Art art, int lfdnr, QWidget* parent) : zoform(parent), art_(art)
{
    const bool ics = art == Art::Ics;
    setObjectName(ics ? QStringLiteral("AbwExportIcs") : QStringLiteral("AbwExportCsv"));
    setWindowTitle(ics ? QStringLiteral("Kalender-Datei (iCalendar)") : QStringLiteral("Abwesenheitsliste (CSV)"));
    setModal(true);

    // A calendar usually takes the year, payroll the month.
    const QDate heute = today();
    hVonDatum = ics ? QDate(heute.year(), 1, 1) : QDate(heute.year(), heute.month(), 1);
    hBisDatum = ics ? QDate(heute.year(), 12, 31) : hVonDatum.addMonths(1).addDays(-1);
    baueZeitraum(this, QStringLiteral("VonDatum"), {von_, bis_, btnVon_, btnBis_}, hVonDatum, hBisDatum);
    von_->setText(formatDate(hVonDatum));
    bis_->setText(formatDate(hBisDatum));

    const QString name = mitarbeiterName(lfdnr);
    hLfdNr = name.isEmpty() ? 0 : lfdnr;
    optAbteilung_ = new QRadioButton(QStringLiteral("Mitarbeiter der gewählten Abteilungen"), this);
    optAbteilung_->setObjectName(QStringLiteral("optAbteilung"));
    optAbteilung_->setChecked(true);
    optMitarbeiter_ = new QRadioButton(name.isEmpty() ? QStringLiteral("nur ein Mitarbeiter (im Planer keiner gewählt)")
                                                      : QStringLiteral("nur %1").arg(name),
                                       this);
    optMitarbeiter_->setObjectName(QStringLiteral("optMitarbeiter"));
    optMitarbeiter_->setEnabled(hLfdNr > 0);

    const ProgramState& s = state();
    abteilungen_ = auswahlListe(this, "List1", s.v_abteilung);
    gruende_ = auswahlListe(this, "List3", s.v_grund);
    connect(optMitarbeiter_, &QRadioButton::toggled, abteilungen_, &QWidget::setDisabled);

    deaktiv_ = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    deaktiv_->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(deaktiv_, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    if (!ics) {
        jeZeitraum_ = new QCheckBox(QStringLiteral("eine Zeile je Zeitraum statt je Tag"), this);
        jeZeitraum_->setObjectName(QStringLiteral("chkJeZeitraum"));
        setTexts(jeZeitraum_, QStringLiteral("Aufeinanderfolgende Tage mit gleichem Grund in einer Zeile"));
    }

    ok_ = okKnopf(this);
    abbrechen_ = abbrechenKnopf(this);
    setCancelButton(abbrechen_);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (FktExport())
            accept();
    });
    connect(abbrechen_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    auto* zeitraum = new QHBoxLayout;
    auto* vonLabel = new QLabel(QStringLiteral("&Von:"), this);
    vonLabel->setBuddy(von_);
    auto* bisLabel = new QLabel(QStringLiteral("&Bis:"), this);
    bisLabel->setBuddy(bis_);
    for (QWidget* w : std::initializer_list<QWidget*>{vonLabel, von_, btnVon_, bisLabel, bis_, btnBis_})
        zeitraum->addWidget(w);
    zeitraum->addStretch();
    grid->addLayout(zeitraum, 0, 0, 1, 2);
    grid->addWidget(optAbteilung_, 1, 0, 1, 2);
    grid->addWidget(optMitarbeiter_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 3, 0, 1, 2);
    auto* abtLabel = new QLabel(QStringLiteral("Abteilung"), this);
    abtLabel->setBuddy(abteilungen_);
    auto* grundLabel = new QLabel(QStringLiteral("Grund"), this);
    grundLabel->setBuddy(gruende_);
    grid->addWidget(abtLabel, 4, 0);
    grid->addWidget(grundLabel, 4, 1);
    grid->addWidget(abteilungen_, 5, 0);
    grid->addWidget(gruende_, 5, 1);
    grid->addWidget(deaktiv_, 6, 0, 1, 2);
    if (jeZeitraum_)
        grid->addWidget(jeZeitraum_, 7, 0, 1, 2);
    grid->addLayout(makeButtonRow({ok_, abbrechen_}), 8, 0, 1, 2);
}

AbwAuswahl AbwExportDialog::auswahl() const
{
    AbwAuswahl a;
    a.von = hVonDatum;
    a.bis = hBisDatum;
    a.lfdnr = optMitarbeiter_->isChecked() ? hLfdNr : 0;
    a.abteilung = listenAuswahl(abteilungen_);
    a.grund = listenAuswahl(gruende_);
    a.hDeaktiv = deaktiv_->isChecked();
    return a;
}

bool AbwExportDialog::FktExport()
{
    if (!state().db)
        return false;
    const AbwAuswahl a = auswahl();
    if (!a.von.isValid() || !a.bis.isValid() || a.bis < a.von) {
        dialoge().hinweis(this, QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein (TT.MM.JJJJ); "
                                               "der letzte Tag darf nicht vor dem ersten liegen."));
        return false;
    }
    const bool ics = art_ == Art::Ics;
    const QString endung = ics ? QStringLiteral("ics") : QStringLiteral("csv");
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    const QString vorschlag = dir + QStringLiteral("/Abwesenheiten %1 bis %2.%3").arg(formatDate(a.von), formatDate(a.bis), endung);
    QString pfad = dialoge().saveFile(this, windowTitle() + QStringLiteral(" speichern"), vorschlag,
                                      ics ? QStringLiteral("iCalendar-Datei (*.ics)") : QStringLiteral("CSV-Datei (*.csv)"));
    if (pfad.isEmpty())
        return false;
    if (QFileInfo(pfad).suffix().compare(endung, Qt::CaseInsensitive) != 0)
        pfad += QLatin1Char('.') + endung;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AbwDaten daten = ladeAbwesenheiten(*state().db, a);
    QByteArray inhalt;
    qsizetype anzahl = daten.tage.size();
    if (ics || jeZeitraum_->isChecked()) {
        const QList<AbwTermin> termine = bildeTermine(daten.tage, daten.feiertage);
        anzahl = termine.size();
        inhalt = ics ? icsText(termine, QDateTime::currentDateTimeUtc()) : csvTermine(termine);
    } else {
        inhalt = csvTage(daten.tage);
    }
    const QString fehler = writeWholeFile(pfad, inhalt);
    QApplication::restoreOverrideCursor();
    if (!fehler.isEmpty()) {
        dialoge().message(this, fehler, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    const QString was = ics ? QStringLiteral("%1 Termine").arg(anzahl)
                            : QStringLiteral("%1 Zeilen").arg(anzahl);
    dialoge().message(this, QStringLiteral("Der Export ist fertig: %1 mit %2 Abwesenheitstagen\n%3")
                                .arg(was).arg(daten.tage.size()).arg(QDir::toNativeSeparators(pfad)),
                      windowTitle(), MsgIcon::Information);
    return true;
}

} // namespace kavendro
