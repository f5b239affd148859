/*
 * Adds up an employee's absences of one year per reason and shows them as a list and as a bar
 * chart. FktDiagramm() computes the lines once and feeds both views from them, so they agree. The
 * chart takes a detour through text: the lines become chartData_, which showChart() parses again
 * and draws in the style held in look_. That style is read once in the constructor and must be
 * there before the first drawing. Changing the year in the spin box runs the whole path again.
 */
#include "forms/kalender/kalsum.h"
#include "domain/clock.h"
#include "domain/programstate.h"
#include "forms/stammdaten/stammfenster.h"
#include "output/wincolour.h"
#include "store/anspruch.h"
#include "store/graphen.h"
#include "store/kalender.h"
#include "widgets/multicolumnlist.h"
#include "widgets/showmitarb.h"
#include "widgets/sizer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QSpinBox>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace kavendro {

namespace {
// The 17 headings are one reason, twelve months and four totals. Their number must match the
// column count given to the list and the loop that sets them, and their order the text from
// summaryListText().
const char* const kColumns[] = {"Grund", "Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug",
                                "Sep", "Okt", "Nov", "Dez", "Summe", "genehmigt", "Anspruch", "Rest"};
} // namespace

// An invalid date is replaced by today, so there is a usable year to start with.
KalSum::KalSum(int lfdnr, const QDate& datum, QWidget* parent)
    : zoform(parent), hLfdNr(lfdnr), hDatum(datum.isValid() ? datum : today()), db_(offeneDatenbank())
{
    setObjectName(QStringLiteral("KalSum"));
    setWindowTitle(QStringLiteral("Summendarstelung eines Mitarbeiters"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    hJahr = hDatum.year();
    // Without tracking, Qt sends move events only while a mouse button is held, and
    // mouseMoveEvent() would not clear the status text on plain hovering.
    setMouseTracking(true);

    ShowMitarb1 = new ShowMitarb(this);
    ShowMitarb1->setObjectName(QStringLiteral("ShowMitarb1"));
    Jahr = new QSpinBox(this);
    Jahr->setObjectName(QStringLiteral("Jahr"));
    Jahr->setRange(1900, 2999);
    ctList1 = new MultiColumnList(this, 17);
    ctList1->setObjectName(QStringLiteral("ctList1"));
    // ColumnText() counts columns from 1, the array from 0.
    for (int c = 0; c < 17; ++c)
        ctList1->ColumnText(c + 1, QString::fromUtf8(kColumns[c]));
    Ole1 = new QChartView(this);
    Ole1->setObjectName(QStringLiteral("Ole1"));
    Ole1->setRenderHint(QPainter::Antialiasing);
    Ole1->setMinimumHeight(220);
    Ole1->setFocusPolicy(Qt::NoFocus);   // a picture of the list's numbers: nothing to work with keys
    Ole1->setAccessibleName(QStringLiteral("Diagramm: nicht genehmigte und genehmigte Tage je Grund"));
    ctList1->setAccessibleName(QStringLiteral("Summen je Grund"));
    BtnOK = makeCloseButton();
    connect(ctList1, &MultiColumnList::pointerMoved, this, [] { showStatusText(QString()); });

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(ShowMitarb1, 1);
    auto* yearLabel = new QLabel(QStringLiteral("Jahr"), this);
    yearLabel->setBuddy(Jahr);
    kopf->addWidget(yearLabel);
    kopf->addWidget(Jahr);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeHelpButton());
    bottom->addWidget(makeCaptureButton());
    bottom->addStretch();
    bottom->addWidget(BtnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(ctList1, 1);
    layout->addWidget(Ole1, 1);
    layout->addLayout(bottom);
    bottom->addSpacing(12);   // room for the grip
    resize(820, 620);
    // The grip only: the layouts place the controls at every size, so the window goes no smaller
    // than they need.
    Sizer::attach(this, size())->relayout = false;
    setMinimumSize(minimumSize().expandedTo(layout->totalMinimumSize()));

    // The stored chart object gives the look; the data are the window's own and are never
    // written back to the shared table.
    look_ = readChartTemplate(store::Graphen(db_).oleGraph());

    // Set before the signal is connected, so the starting value does not trigger a computation;
    // the constructor makes the first one itself below, after the card is loaded.
    Jahr->setValue(hJahr);
    connect(Jahr, &QSpinBox::valueChanged, this, [this](int j) {
        // hJahr has to change first, as both following calls work with it.
        hJahr = j;
        FktDiagramm();
        ShowMitarb1->showRemainder(db_, hLfdNr, hJahr);
    });
    ShowMitarb1->FktLoad(db_, hLfdNr, state().startDir, hJahr);
    FktDiagramm();
}

void KalSum::showFor(QWidget* parent, int lfdnr, const QDate& datum)
{
    KalSum w(lfdnr, datum, parent);
    w.exec();
}

void KalSum::FktDiagramm()
{
    // The absences are fetched for the one year only. The entitlements are fetched for the
    // employee without a year, so computeSummary() is given hJahr as well.
    const QList<SummaryLine> lines = computeSummary(
        store::Kalender(db_).forEmployee(hLfdNr, QDate(hJahr, 1, 1), QDate(hJahr, 12, 31)),
        store::Anspruch(db_).forEmployee(hLfdNr), hJahr);

    ctList1->Clearlist();
    QList<ListEntry> entries;
    for (const auto& z : lines) {
        ListEntry e;
        e.text = summaryListText(z);
        e.bold = 2;
        entries << e;
    }
    // In the working table's order, as the chart shows the reasons.
    ctList1->AddItems(entries);
    // Every column as wide as its header and its figures: the totals show at the opening size.
    for (int c = 0; c < ctList1->header()->count(); ++c)
        ctList1->resizeColumnToContents(c);
    ctList1->Selected(0);

    chartData_ = summaryChartData(lines);
    showChart();
}

void KalSum::mouseMoveEvent(QMouseEvent* e)
{
    showStatusText(QString());
    zoform::mouseMoveEvent(e);
}

// Builds a new chart on each call instead of changing the old one. Each column of the parsed data
// becomes a bar set, each line a category on the x axis.
void KalSum::showChart()
{
    const ChartData parsed = parseGraphData(chartData_);
    auto* chart = new QChart;
    chart->setTitle(look_.title);
    chart->legend()->setVisible(look_.legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // "balken" puts the bars of a reason side by side; any other type stacks them.
    QAbstractBarSeries* series = look_.type == QLatin1String("balken") ? static_cast<QAbstractBarSeries*>(new QBarSeries)
                                                                        : new QStackedBarSeries;
    QStringList categories;
    double highest = 0;
    for (int s = 0; s < parsed.columns.size(); ++s) {
        auto* set = new QBarSet(parsed.columns[s]);
        // Sets beyond the stored colours keep the colour Qt gives them.
        if (s < look_.colours.size())
            set->setColor(output::fromWinRgb(look_.colours[s]));
        series->append(set);
    }
    for (const auto& [name, values] : parsed.lines) {
        categories << name;
        double total = 0;
        for (int s = 0; s < series->count(); ++s) {
            // A line with too few values is filled up with 0, so every set has one value per
            // category and the bars stay under their own names.
            const double w = s < values.size() ? values[s] : 0.0;
            series->barSets()[s]->append(w);
            total += w;
            highest = qMax(highest, w);
        }
        // The axis must reach the tallest bar. With 3 and 5 days for a reason, side by side needs
        // 5, stacked needs 8.
        if (look_.type != QLatin1String("balken"))
            highest = qMax(highest, total);
    }
    // The series has to be in the chart, and each axis added to it, before attachAxis() can link
    // the two.
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // With no days at all the highest value is 0; the lower limit of 1 keeps the axis from having
    // no length.
    y->setRange(0, qMax(1.0, highest));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // setChart() hands the previous chart back to the caller, so it is deleted here, and only once
    // the view no longer uses it.
    QChart* old = Ole1->chart();
    Ole1->setChart(chart);
    delete old;
}

} // namespace kavendro
