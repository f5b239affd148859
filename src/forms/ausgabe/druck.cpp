#include "forms/ausgabe/druck.h"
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
    void operator()(int schritt, int schritte)
    {
        dlg_.setMaximum(schritte);
        dlg_.setValue(schritt);
    }

private:
    QProgressDialog dlg_;
};

} // namespace

Druck::Druck(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("Druck"));
    setWindowTitle(QStringLiteral("Drucken"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const QDate heute = today();
    hMonat = heute.month();
    hJahr = heute.year();
    hBeginnDatum = heute.addDays(1 - weekday(heute));

    // The controls in their tab order, then their arrangement.
    QGroupBox* reports = buildReportChoice();
    QHBoxLayout* zeit = buildMonthYear(heute);
    buildSelectionLists();
    QGroupBox* gruppierung = buildGrouping();
    buildButtons();
    arrange(reports, zeit, gruppierung);
}

QGroupBox* Druck::buildReportChoice()
{
    auto* reportBox = new QGroupBox(QStringLiteral("Reports"), this);
    auto* monatsplan = new QRadioButton(QStringLiteral("Monatsplan"), reportBox);
    monatsplan->setObjectName(QStringLiteral("optReport"));
    monatsplan->setChecked(true);
    setTexts(monatsplan, QStringLiteral("Wählen Sie einen Plan zum drucken aus."),
             QStringLiteral("Wählen Sie einen Plan zum drucken aus."));
    auto* reportLayout = new QVBoxLayout(reportBox);
    reportLayout->addWidget(monatsplan);
    return reportBox;
}

QHBoxLayout* Druck::buildMonthYear(const QDate& heute)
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
    Jahr->setRange(1995, letztesPlanjahr(heute.year()));
    Jahr->setSingleStep(1);
    Jahr->setWrapping(false);
    Jahr->setValue(hJahr);
    connect(Monat, &QSpinBox::valueChanged, this, [this](int v) { hMonat = v; });
    connect(Jahr, &QSpinBox::valueChanged, this, [this](int v) { hJahr = v; });
    auto* monatLabel = new QLabel(QStringLiteral("Monat:"), this);
    monatLabel->setBuddy(Monat);
    auto* jahrLabel = new QLabel(QStringLiteral("Jahr:"), this);
    jahrLabel->setBuddy(Jahr);

    auto* zeitLayout = new QHBoxLayout;
    zeitLayout->addWidget(monatLabel);
    zeitLayout->addWidget(Monat);
    zeitLayout->addSpacing(12);
    zeitLayout->addWidget(jahrLabel);
    zeitLayout->addWidget(Jahr);
    zeitLayout->addStretch();
    return zeitLayout;
}

void Druck::buildSelectionLists()
{
    const ProgramState& s = state();
    List1 = choiceList(this, "List1", s.v_abteilung);
    List2 = choiceList(this, "List2", s.v_gruppe);
    List3 = choiceList(this, "List3", s.v_grund);
    connect(List1, &QListWidget::currentRowChanged, this, [this](int r) { hAbteilung = r + 1; });
    connect(List2, &QListWidget::currentRowChanged, this, [this](int r) { hGruppe = r + 1; });
    connect(List3, &QListWidget::currentRowChanged, this, [this](int r) { hGrund = r + 1; });
}

QGroupBox* Druck::buildGrouping()
{
    auto* gruppBox = new QGroupBox(QStringLiteral("gruppieren nach ..."), this);
    auto* gruppLayout = new QVBoxLayout(gruppBox);
    optGruppierung = new QButtonGroup(this);
    optGruppierung->setObjectName(QStringLiteral("optGruppierung"));
    const QStringList gruppTexte{QStringLiteral("keine Gruppierung"), QStringLiteral("nach Abteilung"),
                                 QStringLiteral("nach Gruppe"), QStringLiteral("nach Abteilung, und dann nach Gruppe"),
                                 QStringLiteral("nach Gruppe und dann nach Abteilung")};
    for (int i = 0; i < gruppTexte.size(); ++i) {
        auto* r = new QRadioButton(gruppTexte[i], gruppBox);
        optGruppierung->addButton(r, i + 1);
        gruppLayout->addWidget(r);
    }
    optGruppierung->button(1)->setChecked(true);

    chkDeaktiv = new QCheckBox(QStringLiteral("mit ausgeschiedenen Mitarbeitern"), this);
    chkDeaktiv->setObjectName(QStringLiteral("chkDeaktiv"));
    setTexts(chkDeaktiv, QStringLiteral("ausgeschiedene Mitarbeiter anzeigen"));
    return gruppBox;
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
    BtnAbbrechen->setAutoDefault(false);
    setCancelButton(BtnAbbrechen);
    connect(BtnVorschau, &QPushButton::clicked, this, [this] { FktAusgabe(QStringLiteral("PREVIEW")); });
    connect(BtnDrucken, &QPushButton::clicked, this, [this] { FktAusgabe(QStringLiteral("PRINTER")); });
    connect(BtnExcel, &QToolButton::clicked, this, [this] { FktAusgabe(QStringLiteral("EXCEL")); });
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void Druck::arrange(QGroupBox* reports, QHBoxLayout* zeit, QGroupBox* gruppierung)
{
    auto* listen = new QGridLayout;
    listen->addWidget(new QLabel(QStringLiteral("Selektieren nach... (Mehrfachnennungen sind möglich)"), this), 0, 0, 1, 3);
    const QStringList titel{QStringLiteral("Abteilung"), QStringLiteral("Gruppe"), QStringLiteral("Grund")};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(titel[i], this);
        l->setBuddy(liste(i + 1));
        listen->addWidget(l, 1, i);
        listen->addWidget(liste(i + 1), 2, i);
    }

    auto* links = new QVBoxLayout;
    links->addWidget(reports);
    links->addLayout(zeit);
    links->addLayout(listen);
    auto* unten = new QHBoxLayout;
    unten->addWidget(gruppierung);
    unten->addWidget(chkDeaktiv, 0, Qt::AlignTop);
    links->addLayout(unten);

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BtnVorschau);
    knoepfe->addWidget(BtnDrucken);
    knoepfe->addWidget(BtnExcel, 0, Qt::AlignHCenter);
    knoepfe->addStretch();
    knoepfe->addWidget(BtnAbbrechen);
    auto* extra = new QHBoxLayout;
    extra->addWidget(makeHelpButton());
    extra->addWidget(makeCaptureButton());
    knoepfe->addLayout(extra);

    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addLayout(knoepfe);
}

Rep01Auswahl Druck::auswahl() const
{
    Rep01Auswahl a;
    a.hMonat = hMonat;
    a.hJahr = hJahr;
    a.hGruppierung = optGruppierung->checkedId() > 0 ? optGruppierung->checkedId() : 1;
    a.hDeaktiv = chkDeaktiv->isChecked();
    a.abteilung = chosenEntries(List1);
    a.gruppe = chosenEntries(List2);
    a.grund = chosenEntries(List3);
    return a;
}

Rep01 Druck::rep01erzeuge()
{
    const Rep01Auswahl a = auswahl();
    hGruppierung = a.hGruppierung;
    hDeaktiv = a.hDeaktiv;
    Fortschritt fortschritt(this, QStringLiteral("Der Bericht wird erstellt..."));
    Rep01 rep = kavendro::rep01erzeuge(offeneDatenbank(), a, std::ref(fortschritt));
    hHeadline1 = rep.hHeadline1;
    hHeadline2 = rep.hHeadline2;
    return rep;
}

QString Druck::berichtsDatei(const QString& bericht)
{
    const QString pfad = state().m_beri_pfad.trimmed();
    const QString dir = pfad.isEmpty() ? QStringLiteral("Berichte/") : slashed(pfad);
    // A relative directory: the start directory's definitions first, then the shipped ones.
    return shippedFile(QDir::cleanPath(dir + QLatin1Char('/') + bericht + QStringLiteral(".json")));
}

void Druck::FktAusgabe(const QString& art)
{
    // Declared first, so it runs last: what the output built goes back to the system.
    const struct Freigabe {
        ~Freigabe() { releaseFreedMemory(); }
    } freigabe;
    const Rep01 rep = rep01erzeuge();
    const output::ReportData daten = output::rep01Bericht(rep, hMonat, hJahr, hBeginnDatum);

    if (art == QLatin1String("EXCEL")) {
        ausgabeExcel(daten.fields, output::rep01Tabelle(rep));
        return;
    }

    QString fehler;
    const QString datei = berichtsDatei(rep.bericht);
    const auto definition = output::ReportDefinition::load(datei, &fehler);
    if (!definition) {
        dialoge().hinweis(this, fehler);
        return;
    }
    output::ReportEngine engine(*definition, daten);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Monatsplan ") + hHeadline1);
    engine.applyPageLayout(printer);

    if (art == QLatin1String("PREVIEW")) {
        showStatusText(QString());
        bool gemalt = true;
        dialoge().preview(this, printer, [&](QPrinter* p) {
            Fortschritt fortschritt(this, QStringLiteral("Die Seiten werden aufbereitet..."));
            gemalt = engine.render(*p, std::ref(fortschritt));
        }, QStringLiteral("Monatsplan %1 %2.pdf").arg(monthName(hMonat)).arg(hJahr));
        showStatusText(QString());
        if (!gemalt)
            dialoge().hinweis(this, QStringLiteral("Die Vorschau konnte nicht angezeigt werden."));
        BtnVorschau->setFocus();
        return;
    }
    if (art == QLatin1String("PRINTER")) {
        if (!dialoge().choosePrinter(this, printer))
            return;
        Fortschritt fortschritt(this, QStringLiteral("Der Bericht wird gedruckt..."));
        if (!engine.render(printer, std::ref(fortschritt)))
            dialoge().hinweis(this, QStringLiteral("Der Bericht konnte nicht gedruckt werden."));
    }
}

void Druck::ausgabeExcel(const QStringList& spalten, const QList<QVariantList>& zeilen)
{
    // Proposed in the user's documents folder, as the calendar does.
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        ordner = QDir::homePath();
    QString datei = dialoge().saveFile(this, QStringLiteral("Export:") + hHeadline1,
                                       ordner + QStringLiteral("/Export.xlsx"), QStringLiteral("XLSX (*.xlsx)"));
    if (datei.isEmpty())
        return;
    // The file is an XLSX workbook, whatever ending was typed: "Export.XLS" becomes "Export.xlsx".
    const QString endung = QFileInfo(datei).suffix();
    if (endung.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        datei.chop(endung.size() + 1);
    if (QFileInfo(datei).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        datei += QStringLiteral(".xlsx");
    QString fehler;
    bool geschrieben = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        geschrieben = output::writeSpreadsheet(datei, spalten, zeilen, &fehler, QStringLiteral("Rep01"));
        QApplication::restoreOverrideCursor();
    }
    if (!geschrieben) {
        dialoge().message(this, fehler, QStringLiteral("Hinweis"), MsgIcon::Warning);
        return;
    }
    const QString text = QStringLiteral("Der Export ist fertig\n") + QDir::toNativeSeparators(datei)
        + QStringLiteral("\n\nDatei in Excel betrachten?");
    if (dialoge().message(this, text, QStringLiteral("Datei öffnen"), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        != MsgAnswer::Yes)
        return;
    dialoge().openLink(this, QUrl::fromLocalFile(datei));
}

} // namespace kavendro
