#include "forms/ausgabe/abwexportdialog.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/filewrite.h"
#include "store/values.h"
#include "domain/programstate.h"
#include "forms/ausgabe/choicelist.h"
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

AbwExportDialog::AbwExportDialog(Format art, int lfdnr, QWidget* parent) : zoform(parent), format_(art)
{
    const bool ics = art == Format::Ics;
    setObjectName(ics ? QStringLiteral("AbwExportIcs") : QStringLiteral("AbwExportCsv"));
    setWindowTitle(ics ? QStringLiteral("Kalender-Datei (iCalendar)") : QStringLiteral("Abwesenheitsliste (CSV)"));
    setModal(true);

    // A calendar usually takes the year, payroll the month.
    const QDate heute = today();
    hVonDatum = ics ? QDate(heute.year(), 1, 1) : QDate(heute.year(), heute.month(), 1);
    hBisDatum = ics ? QDate(heute.year(), 12, 31) : hVonDatum.addMonths(1).addDays(-1);
    makeDateRange(this, QStringLiteral("VonDatum"), {from_, to_, fromButton_, toButton_}, hVonDatum, hBisDatum);
    from_->setText(formatDate(hVonDatum));
    to_->setText(formatDate(hBisDatum));

    const QString name = mitarbeiterName(lfdnr);
    hLfdNr = name.isEmpty() ? 0 : lfdnr;
    byDepartment_ = new QRadioButton(QStringLiteral("Mitarbeiter der gewählten Abteilungen"), this);
    byDepartment_->setObjectName(QStringLiteral("optAbteilung"));
    byDepartment_->setChecked(true);
    byEmployee_ = new QRadioButton(name.isEmpty() ? QStringLiteral("nur ein Mitarbeiter (im Planer keiner gewählt)")
                                                      : QStringLiteral("nur %1").arg(name),
                                       this);
    byEmployee_->setObjectName(QStringLiteral("optMitarbeiter"));
    byEmployee_->setEnabled(hLfdNr > 0);

    const ProgramState& s = state();
    departments_ = choiceList(this, "List1", s.v_abteilung);
    reasons_ = choiceList(this, "List3", s.v_grund);
    connect(byEmployee_, &QRadioButton::toggled, departments_, &QWidget::setDisabled);

    deaktivCheck_ = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    deaktivCheck_->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(deaktivCheck_, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    if (!ics) {
        perRun_ = new QCheckBox(QStringLiteral("eine Zeile je Zeitraum statt je Tag"), this);
        perRun_->setObjectName(QStringLiteral("chkJeZeitraum"));
        setTexts(perRun_, QStringLiteral("Aufeinanderfolgende Tage mit gleichem Grund in einer Zeile"));
    }

    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    setCancelButton(cancel_);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (FktExport())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    auto* zeitraum = new QHBoxLayout;
    auto* vonLabel = new QLabel(QStringLiteral("&Von:"), this);
    vonLabel->setBuddy(from_);
    auto* bisLabel = new QLabel(QStringLiteral("&Bis:"), this);
    bisLabel->setBuddy(to_);
    for (QWidget* w : std::initializer_list<QWidget*>{vonLabel, from_, fromButton_, bisLabel, to_, toButton_})
        zeitraum->addWidget(w);
    zeitraum->addStretch();
    grid->addLayout(zeitraum, 0, 0, 1, 2);
    grid->addWidget(byDepartment_, 1, 0, 1, 2);
    grid->addWidget(byEmployee_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 3, 0, 1, 2);
    auto* abtLabel = new QLabel(QStringLiteral("Abteilung"), this);
    abtLabel->setBuddy(departments_);
    auto* grundLabel = new QLabel(QStringLiteral("Grund"), this);
    grundLabel->setBuddy(reasons_);
    grid->addWidget(abtLabel, 4, 0);
    grid->addWidget(grundLabel, 4, 1);
    grid->addWidget(departments_, 5, 0);
    grid->addWidget(reasons_, 5, 1);
    grid->addWidget(deaktivCheck_, 6, 0, 1, 2);
    if (perRun_)
        grid->addWidget(perRun_, 7, 0, 1, 2);
    grid->addLayout(makeButtonRow({ok_, cancel_}), 8, 0, 1, 2);
}

AbsenceChoice AbwExportDialog::auswahl() const
{
    AbsenceChoice a;
    a.von = hVonDatum;
    a.bis = hBisDatum;
    a.lfdnr = byEmployee_->isChecked() ? hLfdNr : 0;
    a.abteilung = chosenEntries(departments_);
    a.grund = chosenEntries(reasons_);
    a.hDeaktiv = deaktivCheck_->isChecked();
    return a;
}

bool AbwExportDialog::FktExport()
{
    if (!state().db)
        return false;
    const AbsenceChoice a = auswahl();
    if (!a.von.isValid() || !a.bis.isValid() || a.bis < a.von) {
        dialoge().hinweis(this, QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein (TT.MM.JJJJ); "
                                               "der letzte Tag darf nicht vor dem ersten liegen."));
        return false;
    }
    const bool ics = format_ == Format::Ics;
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
    const AbsenceData daten = loadAbsences(*state().db, a);
    QByteArray inhalt;
    qsizetype anzahl = daten.tage.size();
    if (ics || perRun_->isChecked()) {
        const QList<AbsenceRun> termine = joinRuns(daten.tage, daten.feiertage);
        anzahl = termine.size();
        inhalt = ics ? icsText(termine, QDateTime::currentDateTimeUtc()) : csvRuns(termine);
    } else {
        inhalt = csvDays(daten.tage);
    }
    const QString fehler = writeWholeFile(pfad, inhalt);
    QApplication::restoreOverrideCursor();
    if (!fehler.isEmpty()) {
        dialoge().message(this, fehler, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    const auto zahl = [](qsizetype n, const QString& eins, const QString& mehrere) {
        return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? eins : mehrere);
    };
    const QString was = ics ? zahl(anzahl, QStringLiteral("Termin"), QStringLiteral("Termine"))
                            : zahl(anzahl, QStringLiteral("Zeile"), QStringLiteral("Zeilen"));
    dialoge().message(this, QStringLiteral("Der Export ist fertig: %1 mit %2\n%3")
                                .arg(was, zahl(daten.tage.size(), QStringLiteral("Abwesenheitstag"),
                                               QStringLiteral("Abwesenheitstagen")),
                                     QDir::toNativeSeparators(pfad)),
                      windowTitle(), MsgIcon::Information);
    return true;
}

} // namespace kavendro
