/*
 * Saves the absences of a date range as an iCalendar or CSV file. The format given to the
 * constructor decides the preset range, the options shown and the ending of the file. On OK,
 * runExport turns the controls into an AbsenceChoice through choice(), checks the range, asks for
 * a path and hands the work to exportAbsences, with a progress window that can stop it. The dialog
 * closes only when the export has succeeded; otherwise it stays open with its settings.
 */
#include "forms/ausgabe/abwexportdialog.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "store/values.h"
#include "domain/programstate.h"
#include "forms/ausgabe/choicelist.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/basis/workprogress.h"
#include "store/database.h"
#include "store/staff.h"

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
#include <functional>

namespace kavendro {

namespace {

QString employeeName(int lfdnr)
{
    // Empty means no usable employee: no number, no open database or no row for the number. The
    // constructor relies on this to switch off the single-employee choice.
    if (lfdnr <= 0 || !state().db)
        return {};
    const store::MitarbRow* m = state().db->staff()->find(lfdnr);
    return m ? store::trimmedRight(m->Nachname) + QStringLiteral(", ") + store::trimmedRight(m->Vorname) : QString();
}

} // namespace

AbwExportDialog::AbwExportDialog(Format kind, int lfdnr, QWidget* parent) : zoform(parent), format_(kind)
{
    const bool ics = kind == Format::Ics;
    setObjectName(ics ? QStringLiteral("AbwExportIcs") : QStringLiteral("AbwExportCsv"));
    setWindowTitle(ics ? QStringLiteral("Kalender-Datei (iCalendar)") : QStringLiteral("Abwesenheitsliste (CSV)"));
    setModal(true);

    // A calendar usually takes the year, payroll the month.
    const QDate currentDay = today();
    hVonDatum = ics ? QDate(currentDay.year(), 1, 1) : QDate(currentDay.year(), currentDay.month(), 1);
    // Adding a month to the first day and then going back one day finds the last day for any month
    // length. On 14 February 2024 the CSV range is 1 to 29 February, the calendar range 1 January
    // to 31 December.
    hBisDatum = ics ? QDate(currentDay.year(), 12, 31) : hVonDatum.addMonths(1).addDays(-1);
    makeDateRange(this, QStringLiteral("VonDatum"), {from_, to_, fromButton_, toButton_}, hVonDatum, hBisDatum);
    from_->setText(formatDate(hVonDatum));
    to_->setText(formatDate(hBisDatum));

    const QString name = employeeName(lfdnr);
    // A number without a name counts as 0, so hLfdNr > 0 means that the employee was found.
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
    // The department list is greyed while one employee is chosen. Its selection is kept, and the
    // reason list stays usable in both cases.
    connect(byEmployee_, &QRadioButton::toggled, departments_, &QWidget::setDisabled);

    deaktivCheck_ = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    deaktivCheck_->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(deaktivCheck_, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    // perRun_ stays null for iCalendar, so code that uses it must look at the format or the
    // pointer first.
    if (!ics) {
        perRun_ = new QCheckBox(QStringLiteral("eine Zeile je Zeitraum statt je Tag"), this);
        perRun_->setObjectName(QStringLiteral("chkJeZeitraum"));
        setTexts(perRun_, QStringLiteral("Aufeinanderfolgende Tage mit gleichem Grund in einer Zeile"));
    }

    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    setCancelButton(cancel_);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (runExport())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    auto* range = new QHBoxLayout;
    auto* fromLabel = new QLabel(QStringLiteral("&Von:"), this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel(QStringLiteral("&Bis:"), this);
    toLabel->setBuddy(to_);
    // The element type is spelled out because the widgets have different classes and no common one
    // can be deduced from the list.
    for (QWidget* w : std::initializer_list<QWidget*>{fromLabel, from_, fromButton_, toLabel, to_, toButton_})
        range->addWidget(w);
    range->addStretch();
    grid->addLayout(range, 0, 0, 1, 2);
    grid->addWidget(byDepartment_, 1, 0, 1, 2);
    grid->addWidget(byEmployee_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 3, 0, 1, 2);
    auto* deptLabel = new QLabel(QStringLiteral("Abteilung"), this);
    deptLabel->setBuddy(departments_);
    auto* reasonLabel = new QLabel(QStringLiteral("Grund"), this);
    reasonLabel->setBuddy(reasons_);
    grid->addWidget(deptLabel, 4, 0);
    grid->addWidget(reasonLabel, 4, 1);
    grid->addWidget(departments_, 5, 0);
    grid->addWidget(reasons_, 5, 1);
    grid->addWidget(deaktivCheck_, 6, 0, 1, 2);
    if (perRun_)
        grid->addWidget(perRun_, 7, 0, 1, 2);
    grid->addLayout(makeButtonRow({ok_, cancel_}), 8, 0, 1, 2);
}

AbsenceChoice AbwExportDialog::choice() const
{
    AbsenceChoice a;
    a.from = hVonDatum;
    a.to = hBisDatum;
    // 0 stands for the choice by department. The department entries are filled in either way.
    a.lfdnr = byEmployee_->isChecked() ? hLfdNr : 0;
    a.department = chosenEntries(departments_);
    a.reason = chosenEntries(reasons_);
    a.hDeaktiv = deaktivCheck_->isChecked();
    return a;
}

bool AbwExportDialog::runExport()
{
    if (!state().db)
        return false;
    const AbsenceChoice a = choice();
    // Equal days pass, giving a range of one day.
    if (!a.from.isValid() || !a.to.isValid() || a.to < a.from) {
        dialoge().hinweis(this, QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein (TT.MM.JJJJ); "
                                               "der letzte Tag darf nicht vor dem ersten liegen."));
        return false;
    }
    const bool ics = format_ == Format::Ics;
    const QString suffix = ics ? QStringLiteral("ics") : QStringLiteral("csv");
    // The documents folder can be unknown or absent from the disk; the home folder then takes its
    // place in the proposal.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    const QString proposal = dir + QStringLiteral("/Abwesenheiten %1 bis %2.%3").arg(formatDate(a.from), formatDate(a.to), suffix);
    QString path = dialoge().saveFile(this, windowTitle() + QStringLiteral(" speichern"), proposal,
                                      ics ? QStringLiteral("iCalendar-Datei (*.ics)") : QStringLiteral("CSV-Datei (*.csv)"));
    if (path.isEmpty())
        return false;
    // suffix() is the text after the last dot, so for a CSV export a typed name ending in
    // 01.02.2024 has the suffix 2024 and gets .csv added. Liste.CSV stays as it is, Liste.txt
    // becomes Liste.txt.csv.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;

    const AbsenceFile kind = ics ? AbsenceFile::Ics : perRun_->isChecked() ? AbsenceFile::CsvRuns : AbsenceFile::CsvDays;
    // "Abbrechen" stops the export before the file takes its place: nothing of it remains, and a
    // file of that name stays as it was.
    WorkProgress fortschritt(this, QStringLiteral("Abwesenheiten werden exportiert..."),
                             QStringLiteral("Die Datei wird gespeichert..."));
    AbsenceExport done;
    try {
        // std::ref hands over this progress object itself, so the exporter's calls reach the
        // window shown here and not a copy of it.
        done = exportAbsences(*state().db, a, kind, path, QDateTime::currentDateTimeUtc(), std::ref(fortschritt));
    } catch (const WorkProgress::Cancelled&) {
        fortschritt.stopped();
        return false;
    }
    if (!done.errors.isEmpty()) {
        // The progress is ended first, because the message waits for the user.
        fortschritt.stopped();
        dialoge().message(this, done.errors, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    fortschritt.completed();
    const auto number = [](qsizetype n, const QString& one, const QString& several) {
        // A count of 1 gives the singular; other counts, 0 included, give the plural.
        return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : several);
    };
    const QString what = ics ? number(done.entries, QStringLiteral("Termin"), QStringLiteral("Termine"))
                            : number(done.entries, QStringLiteral("Zeile"), QStringLiteral("Zeilen"));
    // The three texts go in with one arg() call, so a percent sign in the path is not taken for a
    // placeholder.
    dialoge().message(this, QStringLiteral("Der Export ist fertig: %1 mit %2\n%3")
                                .arg(what, number(done.days, QStringLiteral("Abwesenheitstag"),
                                                  QStringLiteral("Abwesenheitstagen")),
                                     QDir::toNativeSeparators(path)),
                      windowTitle(), MsgIcon::Information);
    return true;
}

} // namespace kavendro
