/*
 * Prints, previews or exports the monthly plan. The constructor builds the controls and then lays
 * them out; the output buttons call FktAusgabe with a word for the kind of output. That first
 * generates the report from the current choices and then goes one of two ways: Excel gets a plain
 * table, while preview and printer load a layout definition and paint through a ReportEngine.
 * Generating also sets the headlines that later steps use in titles, so it has to come first. A
 * stop by the user travels as the exception WorkProgress::Cancelled.
 */
#include "forms/ausgabe/druck.h"
#include "forms/basis/workprogress.h"
#include "domain/clock.h"
#include "domain/startdir.h"
#include "domain/dates.h"
#include "domain/freedmemory.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/ausgabe/choicelist.h"
#include "forms/basis/dialoge.h"
#include "forms/stammdaten/stammfenster.h"
#include "forms/basis/fensterteile.h"
#include "output/rep01bericht.h"
#include "output/reportengine.h"
#include "output/spreadsheet.h"
#include "store/database.h"
#include "widgets/pictures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {

// Progress of long work; it shows itself only when the work takes a while.
class Fortschritt {
public:
    Fortschritt(QWidget* parent, const QString& text) : dlg_(text, QString(), 0, 1, parent)
    {
        dlg_.setWindowTitle(QStringLiteral("Drucken"));
        dlg_.setWindowModality(Qt::WindowModal);
        dlg_.setCancelButton(nullptr);
        dlg_.setMinimumDuration(800);
    }
    void operator()(int step, int steps)
    {
        // The maximum is set before the value, so that the value is in range for the new step
        // count. As the dialog is modal, setValue also lets Qt process waiting events, and
        // reaching the maximum hides it.
        dlg_.setMaximum(steps);
        dlg_.setValue(step);
    }

private:
    QProgressDialog dlg_;
};

// Paints the report on `printer` with a progress window over `over` whose "Abbrechen" stops it
// after the page being painted: WorkProgress::Cancelled passes on. A printer that can drop the
// pages painted so far does so (a PDF file being written is dropped by printSafely).
bool renderStoppable(output::ReportEngine& engine, QPrinter& printer, QWidget* over)
{
    const bool file = printer.outputFormat() == QPrinter::PdfFormat;
    WorkProgress fortschritt(over, file ? QStringLiteral("Die PDF-Datei wird geschrieben...")
                                        : QStringLiteral("Der Bericht wird gedruckt..."),
                             file ? QStringLiteral("Die Datei wird gespeichert...")
                                  : QStringLiteral("Der Druckauftrag wird übergeben..."));
    try {
        // The engine calls this with the page and the number of pages, and the progress object
        // throws from it once Abbrechen was pressed.
        const bool printed = engine.render(printer, [&](int page, int pages) {
            try {
                fortschritt(page, pages);
            } catch (const WorkProgress::Cancelled&) {
                // The print run is dropped here, while render is still at work on it; the
                // exception then unwinds render.
                printer.abort();
                throw;
            }
        });
        fortschritt.completed();
        return printed;
    } catch (const WorkProgress::Cancelled&) {
        // Passed on after the progress is ended, so the caller can tell a stop by the user from
        // the bool result of render.
        fortschritt.stopped();
        throw;
    }
}

} // namespace

Druck::Druck(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("Druck"));
    setWindowTitle(QStringLiteral("Drucken"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const QDate currentDay = today();
    // Month and year are set before the controls are built, because buildMonthYear takes its start
    // values from them.
    hMonat = currentDay.month();
    hJahr = currentDay.year();
    // Goes back to the day for which weekday() gives 1: if today gives 3, two days are subtracted,
    // if it gives 1, none.
    hBeginnDatum = currentDay.addDays(1 - weekday(currentDay));

    // The controls in their tab order, then their arrangement.
    QGroupBox* reports = buildReportChoice();
    QHBoxLayout* time = buildMonthYear(currentDay);
    buildSelectionLists();
    QGroupBox* grouping = buildGrouping();
    buildButtons();
    // Comes last, since the lists and buttons it places must exist by then.
    arrange(reports, time, grouping);
}

QGroupBox* Druck::buildReportChoice()
{
    auto* reportBox = new QGroupBox(QStringLiteral("Reports"), this);
    auto* monthPlan = new QRadioButton(QStringLiteral("Monatsplan"), reportBox);
    monthPlan->setObjectName(QStringLiteral("optReport"));
    monthPlan->setChecked(true);
    setTexts(monthPlan, QStringLiteral("Wählen Sie einen Plan zum drucken aus."),
             QStringLiteral("Wählen Sie einen Plan zum drucken aus."));
    auto* reportLayout = new QVBoxLayout(reportBox);
    reportLayout->addWidget(monthPlan);
    return reportBox;
}

QHBoxLayout* Druck::buildMonthYear(const QDate& currentDay)
{
    // No wrap-around; a change is taken at once.
    Monat = new QSpinBox(this);
    Monat->setObjectName(QStringLiteral("Monat"));
    Monat->setRange(1, 12);
    Monat->setWrapping(false);
    Monat->setValue(hMonat);
    Jahr = new QSpinBox(this);
    Jahr->setObjectName(QStringLiteral("Jahr"));
    // From 1995 on, up to the years being planned.
    Jahr->setRange(1995, lastPlanYear(currentDay.year()));
    Jahr->setSingleStep(1);
    Jahr->setWrapping(false);
    // The range had to come first: a spin box starts with 0 to 99, which would cut a year such as
    // 2024 to 99.
    Jahr->setValue(hJahr);
    // From here hMonat and hJahr follow the boxes, and choice() reads these values, not the boxes.
    connect(Monat, &QSpinBox::valueChanged, this, [this](int v) { hMonat = v; });
    connect(Jahr, &QSpinBox::valueChanged, this, [this](int v) { hJahr = v; });
    auto* monthLabel = new QLabel(QStringLiteral("Monat:"), this);
    monthLabel->setBuddy(Monat);
    auto* yearLabel = new QLabel(QStringLiteral("Jahr:"), this);
    yearLabel->setBuddy(Jahr);

    auto* timeLayout = new QHBoxLayout;
    timeLayout->addWidget(monthLabel);
    timeLayout->addWidget(Monat);
    timeLayout->addSpacing(12);
    timeLayout->addWidget(yearLabel);
    timeLayout->addWidget(Jahr);
    timeLayout->addStretch();
    return timeLayout;
}

void Druck::buildSelectionLists()
{
    const ProgramState& s = state();
    List1 = choiceList(this, "List1", s.v_abteilung);
    List2 = choiceList(this, "List2", s.v_gruppe);
    List3 = choiceList(this, "List3", s.v_grund);
    // Rows count from 0, these values from 1: the first row gives 1, no current row (-1) gives 0.
    // They follow the current row only; choice() reads which entries are selected through
    // chosenEntries.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int r) { hAbteilung = r + 1; });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int r) { hGruppe = r + 1; });
    connect(List3, &QListWidget::currentRowChanged, this, [this](int r) { hGrund = r + 1; });
}

QGroupBox* Druck::buildGrouping()
{
    auto* groupBox = new QGroupBox(QStringLiteral("gruppieren nach ..."), this);
    auto* groupLayout = new QVBoxLayout(groupBox);
    optGruppierung = new QButtonGroup(this);
    optGruppierung->setObjectName(QStringLiteral("optGruppierung"));
    const QStringList groupTexts{QStringLiteral("keine Gruppierung"), QStringLiteral("nach Abteilung"),
                                 QStringLiteral("nach Gruppe"), QStringLiteral("nach Abteilung, und dann nach Gruppe"),
                                 QStringLiteral("nach Gruppe und dann nach Abteilung")};
    for (int i = 0; i < groupTexts.size(); ++i) {
        auto* r = new QRadioButton(groupTexts[i], groupBox);
        // The ids run from 1 to 5 in the order of the texts, and the checked id is the number the
        // report gets as hGruppierung. Moving a text would change its number: 4 is department
        // first, then group.
        optGruppierung->addButton(r, i + 1);
        groupLayout->addWidget(r);
    }
    optGruppierung->button(1)->setChecked(true);

    chkDeaktiv = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    chkDeaktiv->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(chkDeaktiv, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    return groupBox;
}

void Druck::buildButtons()
{
    BtnVorschau = new QPushButton(QStringLiteral("&Vorschau"), this);
    BtnVorschau->setObjectName(QStringLiteral("BtnVorschau"));
    setTexts(BtnVorschau, QStringLiteral("Zeigt eine Vorschau an"));
    BtnDrucken = new QPushButton(QStringLiteral("&Drucken"), this);
    BtnDrucken->setObjectName(QStringLiteral("BtnDrucken"));
    setTexts(BtnDrucken, QStringLiteral("Druckt den gewählten Report"));
    BtnExcel = new QToolButton(this);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    BtnExcel->setIcon(picture(QStringLiteral("excel")));
    BtnExcel->setIconSize(QSize(24, 24));
    setTexts(BtnExcel, QStringLiteral("Exportiert den Report in Excel"), QStringLiteral("Exportiert den Report in Excel"));
    BtnAbbrechen = makeCancelButton(this);
    // Keeps Qt from making this button the default when it gets the focus, where Enter would press
    // it.
    BtnAbbrechen->setAutoDefault(false);
    setCancelButton(BtnAbbrechen);
    // The word selects the branch in FktAusgabe and must match it exactly. After an output the
    // window stays open for the next one.
    connect(BtnVorschau, &QPushButton::clicked, this, [this] { FktAusgabe(QStringLiteral("PREVIEW")); });
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { FktAusgabe(QStringLiteral("PRINTER")); });
    connect(BtnExcel, &QToolButton::clicked, this, [this] { FktAusgabe(QStringLiteral("EXCEL")); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Druck::arrange(QGroupBox* reports, QHBoxLayout* time, QGroupBox* grouping)
{
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 0, 0, 1, 3);
    const QStringList title{QStringLiteral("Abteilung"), QStringLiteral("Gruppe"), QStringLiteral("Grund")};
    // Column i shows list i + 1, so the titles have to stay in the order of the lists: department,
    // group, reason.
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(title[i], this);
        l->setBuddy(list(i + 1));
        lists->addWidget(l, 1, i);
        lists->addWidget(list(i + 1), 2, i);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(reports);
    left->addLayout(time);
    left->addLayout(lists);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(grouping);
    bottom->addWidget(chkDeaktiv, 0, Qt::AlignTop);
    left->addLayout(bottom);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnVorschau);
    buttons->addWidget(BtnDrucken);
    buttons->addWidget(BtnExcel, 0, Qt::AlignHCenter);
    buttons->addStretch();
    buttons->addWidget(BtnAbbrechen);
    auto* extra = new QHBoxLayout;
    extra->addWidget(makeHelpButton());
    extra->addWidget(makeCaptureButton());
    buttons->addLayout(extra);

    auto* mainPart = new QHBoxLayout(this);
    mainPart->addLayout(left, 1);
    mainPart->addLayout(buttons);
}

Rep01Choices Druck::choice() const
{
    Rep01Choices a;
    a.hMonat = hMonat;
    a.hJahr = hJahr;
    // checkedId() is -1 when no button is checked; that counts as 1, no grouping.
    a.hGruppierung = optGruppierung->checkedId() > 0 ? optGruppierung->checkedId() : 1;
    a.hDeaktiv = chkDeaktiv->isChecked();
    a.department = chosenEntries(List1);
    a.group = chosenEntries(List2);
    a.reason = chosenEntries(List3);
    return a;
}

Rep01 Druck::rep01erzeuge()
{
    const Rep01Choices a = choice();
    hGruppierung = a.hGruppierung;
    hDeaktiv = a.hDeaktiv;
    // Lives until the function returns, so this progress window is gone before the output starts
    // one of its own.
    Fortschritt fortschritt(this, QStringLiteral("Der Bericht wird erstellt..."));
    // The namespace is needed: without it the name would mean this method, which takes no
    // arguments.
    Rep01 rep = kavendro::rep01erzeuge(offeneDatenbank(), a, std::ref(fortschritt));
    hHeadline1 = rep.hHeadline1;
    hHeadline2 = rep.hHeadline2;
    return rep;
}

QString Druck::reportFile(const QString& report)
{
    const QString path = state().m_beri_pfad.trimmed();
    // A blank setting means the Berichte folder. The slash added below can double the one already
    // there; cleanPath makes Berichte//Rep01.json into Berichte/Rep01.json.
    const QString dir = path.isEmpty() ? QStringLiteral("Berichte/") : slashed(path);
    // A relative directory: the start directory's definitions first, then the shipped ones.
    return shippedFile(QDir::cleanPath(dir + QLatin1Char('/') + report + QStringLiteral(".json")));
}

// The functions stored here hold references to engine and laidOut, so both must outlive the
// returned object. layout has to run before paintPage: it fills laidOut, from which single pages
// are painted, and returns the number of pages. A further call, for example for another paper
// size, replaces the earlier layout.
PreviewPages reportPages(output::ReportEngine& engine, output::ReportLayout& laidOut)
{
    PreviewPages pages;
    pages.layout = [&engine, &laidOut](const QPrinter& p) {
        laidOut = engine.layout(p);
        return int(laidOut.pages.size());
    };
    pages.paintPage = [&engine, &laidOut](QPainter& p, int page) {
        output::ReportEngine::paint(p, laidOut, engine.pageContent(laidOut, page));
    };
    pages.print = [&engine](QPrinter* p) { return engine.render(*p); };
    return pages;
}

void Druck::FktAusgabe(const QString& kind)
{
    // Declared first, so it runs last: what the output built goes back to the system.
    const struct Freigabe {
        ~Freigabe() { releaseFreedMemory(); }
    } freigabe;
    const Rep01 rep = rep01erzeuge();
    const output::ReportData report = output::rep01Report(rep, hMonat, hJahr, hBeginnDatum);

    // Handled before the definition is loaded, as a table needs no page layout; the export works
    // without that file.
    if (kind == QLatin1String("EXCEL")) {
        excelOutput(report.fields, output::rep01Table(rep));
        return;
    }

    QString errors;
    const QString file = reportFile(rep.report);
    const auto definition = output::ReportDefinition::load(file, &errors);
    if (!definition) {
        dialoge().hinweis(this, errors);
        return;
    }
    output::ReportEngine engine(*definition, report);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Monatsplan ") + hHeadline1);
    // Done before the printer goes to the preview or the printer choice, so both start from the
    // report's page layout.
    engine.applyPageLayout(printer);

    if (kind == QLatin1String("PREVIEW")) {
        showStatusText(QString());
        // Local to this branch: pages refers to it and may be used only until preview() has
        // returned.
        output::ReportLayout laidOut;
        PreviewPages pages = reportPages(engine, laidOut);
        // Over the preview, from which it is printed or saved.
        pages.print = [&](QPrinter* p) {
            // The progress belongs over the window the user is working in; if no modal one is
            // active, this dialog takes its place.
            QWidget* over = QApplication::activeModalWidget();
            return renderStoppable(engine, *p, over ? over : this);
        };
        dialoge().preview(this, printer, pages, QStringLiteral("Monatsplan %1 %2.pdf").arg(monthName(hMonat)).arg(hJahr));
        showStatusText(QString());
        BtnVorschau->setFocus();
        return;
    }
    if (kind == QLatin1String("PRINTER")) {
        if (!dialoge().choosePrinter(this, printer))
            return;
        QString errors;
        try {
            // The lambda paints on the printer that printSafely passes in, which need not be the
            // local one. A text in errors is shown, while a stop by the user ends without a
            // message.
            errors = printSafely(printer, [&](QPrinter* p) { return renderStoppable(engine, *p, this); });
        } catch (const WorkProgress::Cancelled&) {
            return;   // stopped by the user
        }
        if (!errors.isEmpty())
            dialoge().hinweis(this, errors);
    }
}

void Druck::excelOutput(const QStringList& columns, const QList<QVariantList>& lines)
{
    // Proposed in the user's documents folder, as the calendar does.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString file = dialoge().saveFile(this, QStringLiteral("Export:") + hHeadline1,
                                      folder + QStringLiteral("/Export.xlsx"), QStringLiteral("XLSX (*.xlsx)"));
    if (file.isEmpty())
        return;
    // The file is an XLSX workbook, whatever ending was typed: "Export.XLS" becomes "Export.xlsx".
    const QString suffix = QFileInfo(file).suffix();
    // The dot goes too, hence size + 1: Export.XLS loses four characters and gets .xlsx below.
    // Other endings are kept, so Export.csv becomes Export.csv.xlsx.
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        file.chop(suffix.size() + 1);
    if (QFileInfo(file).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".xlsx");
    QString errors;
    bool written = false;
    {
        // The two calls must pair up, since Qt stacks override cursors. The cursor is restored
        // before the messages below, so they appear with the normal one.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        written = output::writeSpreadsheet(file, columns, lines, &errors, QStringLiteral("Rep01"));
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        dialoge().message(this, errors, QStringLiteral("Hinweis"), MsgIcon::Warning);
        return;
    }
    const QString text = QStringLiteral("Der Export ist fertig\n") + QDir::toNativeSeparators(file)
        + QStringLiteral("\n\nDatei in Excel betrachten?");
    if (dialoge().message(this, text, QStringLiteral("Datei öffnen"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;
    // fromLocalFile makes a file URL of the path, so blanks or a drive letter in it are not
    // misread as parts of a link.
    dialoge().openLink(this, QUrl::fromLocalFile(file));
}

} // namespace kavendro
