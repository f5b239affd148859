/*
 * Collects the start month, the selections and the switches for the calendar and turns them into a
 * workbook. Month, year and the switch for employees who have left are mirrored into members by
 * the controls' signals; the two lists and the other check boxes are read only when options() is
 * called. runExport() takes that snapshot, loads the sheet from the database, has it written and
 * then opens the file. One progress object accompanies loading and writing, and a cancel comes
 * back from it as an exception.
 */
#include "forms/ausgabe/excelkalender.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/excelsheet.h"
#include "domain/freedmemory.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/basis/workprogress.h"
#include "output/xlsxkalender.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>

namespace kavendro {

namespace {

// Section and key in the user's settings file under which the colour check box is kept as "1" or
// "0". Changing either name loses the choice users have saved.
constexpr const char* IniAbschnitt = "EXCELKALENDER";
constexpr const char* IniGrundFarben = "GrundFarben";

// Each click in such a list switches one entry on or off, independently of the others. The first
// entry starts selected; with no entries there is no item 0 to select, hence the check.
QListWidget* choiceList(QWidget* parent, const QStringList& entries)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->addItems(entries);
    if (list->count() > 0) {
        list->setCurrentRow(0);
        // In multi-selection mode making a row current does not select it, so the selection is set
        // separately.
        list->item(0)->setSelected(true);
    }
    return list;
}

// Returns the texts in list order, not in the order of clicking, and an empty list when nothing is
// selected.
QStringList selected(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            out.append(list->item(i)->text());
    return out;
}

} // namespace

ExcelKalender::ExcelKalender(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("ExcelKalender"));
    setWindowTitle(QStringLiteral("Excel-Kalender für 6 Monate"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    // Read once, so that month, year and the upper limit of the year range come from the same day.
    // The members are set directly because the spin boxes get their values before their signals
    // are connected.
    const QDate currentDay = today();
    hMonat = currentDay.month();
    hJahr = currentDay.year();

    month_ = new QSpinBox(this);
    month_->setObjectName(QStringLiteral("spnMonat"));
    month_->setAccessibleName(QStringLiteral("Start bei Monat"));
    month_->setRange(1, 12);
    month_->setValue(hMonat);
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("spnJahr"));
    year_->setAccessibleName(QStringLiteral("Start bei Jahr"));
    // From 1995 on, up to the years being planned.
    year_->setRange(1995, lastPlanYear(currentDay.year()));
    year_->setSingleStep(1);
    // Has to follow setRange: a new spin box reaches only from 0 to 99 and would cut a year such
    // as 2024 down to 99.
    year_->setValue(hJahr);
    connect(month_, &QSpinBox::valueChanged, this, [this](int v) { hMonat = v; });
    connect(year_, &QSpinBox::valueChanged, this, [this](int v) { hJahr = v; });

    deptList_ = choiceList(this, state().v_abteilung);
    deptList_->setObjectName(QStringLiteral("lstAbteilung"));
    reasonList_ = choiceList(this, state().v_grund);
    reasonList_->setObjectName(QStringLiteral("lstGrund"));

    deaktivCheck_ = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    deaktivCheck_->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(deaktivCheck_, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    connect(deaktivCheck_, &QCheckBox::toggled, this, [this](bool on) { hDeaktiv = on; });
    employmentKind_ = new QCheckBox(QStringLiteral("mit Beschäftigungsart je Tag "), this);
    employmentKind_->setObjectName(QStringLiteral("chkBeschArt"));
    // Has no member of its own; options() asks the check box.
    employmentKind_->setChecked(true);

    // Remembered in the user settings.
    reasonColours_ = new QCheckBox(QStringLiteral("Abwesenheiten in den Farben der Gründe"), this);
    reasonColours_->setObjectName(QStringLiteral("chkGrundFarben"));
    setTexts(reasonColours_, QStringLiteral("Jede Abwesenheit in der Farbe ihres Grundes, mit Legende unter dem letzten Mitarbeiter"));
    // Only exactly "1" switches the colours on, everything else leaves them off. The state is
    // restored before the signal is connected, so opening the dialog does not write the setting
    // back.
    reasonColours_->setChecked(iniRead(state().inidatei_user, QLatin1String(IniAbschnitt), QLatin1String(IniGrundFarben))
                               == QLatin1String("1"));
    connect(reasonColours_, &QCheckBox::toggled, this, [](bool on) {
        // Without a user settings file the choice still applies, but only as long as this dialog
        // exists.
        if (!state().inidatei_user.isEmpty())
            iniWrite(state().inidatei_user, QLatin1String(IniAbschnitt), QLatin1String(IniGrundFarben),
                     on ? QStringLiteral("1") : QStringLiteral("0"));
    });

    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    setCancelButton(cancel_);
    // The result is not needed here: runExport() reports errors itself.
    connect(ok_, &QPushButton::clicked, this, [this] { runExport(); });
    connect(cancel_, &QPushButton::clicked, this, &ExcelKalender::reject);

    // Two columns: the labels in row 2 and the lists in row 3 stand side by side, the other rows
    // span both.
    auto* grid = new QGridLayout(this);
    auto* start = new QHBoxLayout;
    start->addWidget(new QLabel(QStringLiteral("Start bei Monat/Jahr:"), this));
    start->addWidget(month_);
    start->addWidget(year_);
    start->addStretch();
    grid->addLayout(start, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 1, 0, 1, 2);
    grid->addWidget(makeLabel(this, QStringLiteral("Abteilung"), deptList_), 2, 0);
    grid->addWidget(makeLabel(this, QStringLiteral("Grund"), reasonList_), 2, 1);
    grid->addWidget(deptList_, 3, 0);
    grid->addWidget(reasonList_, 3, 1);
    grid->addWidget(deaktivCheck_, 4, 0, 1, 2);
    grid->addWidget(employmentKind_, 5, 0, 1, 2);
    grid->addWidget(reasonColours_, 6, 0, 1, 2);
    grid->addLayout(makeButtonRow({ok_, cancel_}), 7, 0, 1, 2);
}

// Mixes both sources: the members follow their controls by signal, the rest is read now. A list
// without a selection is passed on as an empty list.
ExcelOptions ExcelKalender::options() const
{
    ExcelOptions o;
    o.hMonat = hMonat;
    o.hJahr = hJahr;
    o.employmentKind = employmentKind_->isChecked();
    o.reasonColours = reasonColours_->isChecked();
    o.choice.departments = selected(deptList_);
    o.choice.reasons = selected(reasonList_);
    o.choice.hDeaktiv = hDeaktiv;
    return o;
}

// True means that the file was written, even if no program could open it.
bool ExcelKalender::runExport()
{
    if (!state().db)
        return false;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unknown or not exist on disk; the home folder is proposed then.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::homePath();
    // The two arg() calls work on the file name alone, before it is joined to the folder, so a
    // percent sign in the folder's path stays untouched.
    const QString proposal = dir + QStringLiteral("/Kalender %1 %2.xlsx").arg(monthName(hMonat)).arg(hJahr);
    QString path = dialoge().saveFile(this, QStringLiteral("Excel-Kalender speichern"), proposal,
                                      QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    if (path.isEmpty())
        return false;
    // Compares what follows the last dot: "Plan.XLSX" stays as it is, "Plan" becomes "Plan.xlsx"
    // and "Plan.xls" becomes "Plan.xls.xlsx".
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");

    // "Abbrechen" stops the work before the file is written: nothing of it remains. The
    // employees' rows are made as the file is written: the progress runs over the writing, and
    // with the last row made only the file's completion remains, which is not stopped.
    WorkProgress fortschritt(this, QStringLiteral("Der Kalender wird erstellt..."),
                             QStringLiteral("Die Datei wird geschrieben..."));
    // An empty text means success. Cancelling is kept apart from it, since it ends without a
    // message.
    QString errors;
    bool cancelled = false;
    try {
        // The sheet lives only inside the try block, so it is destroyed before the memory is
        // released below. std::ref hands over this very progress object instead of a copy.
        const ExcelSheet sheet = loadExcelSheet(*state().db, options(), std::ref(fortschritt));
        errors = output::writeXlsxKalender(sheet, path);
    } catch (const WorkProgress::Cancelled&) {
        cancelled = true;
    }
    if (cancelled || !errors.isEmpty())
        fortschritt.stopped();
    else
        fortschritt.completed();
    // The sheet is gone: its memory goes back to the system before any message waits for the
    // user.
    releaseFreedMemory();
    if (cancelled)
        return false;
    // Comes after the progress has been ended, so the message does not wait beneath a running
    // progress display.
    if (!errors.isEmpty()) {
        dialoge().message(this, errors, QStringLiteral("Hinweis"), MsgIcon::Stop);
        return false;
    }
    // A failed opening is only a hint with the file's location; the export itself has succeeded.
    if (!dialoge().openUrl(QUrl::fromLocalFile(path)))
        dialoge().hinweis(this, QStringLiteral("Der Kalender ist in der Datei %1 gespeichert; sie konnte nicht "
                                               "mit dem Tabellenprogramm geöffnet werden.")
                                    .arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace kavendro
