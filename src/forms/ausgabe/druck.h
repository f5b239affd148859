#pragma once
// The print dialog "Drucken": month and year, department, group and reason selections, the
// grouping and whether employees who have left take part; then the month report "Monatsplan" as
// screen preview, on a printer or as spreadsheet file. Every output builds the report anew.
#include "domain/rep01.h"
#include "forms/basis/zoform.h"

#include <QDate>

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kavendro {

namespace output {
struct ReportData;
struct ReportLayout;
class ReportEngine;
} // namespace output
struct PreviewPages;

// The pages of `engine` for the preview: laid out for the printer as it stands (into `laidOut`,
// which must outlive the preview), each page made when it comes into view, the whole report
// rendered to print it.
PreviewPages reportPages(output::ReportEngine& engine, output::ReportLayout& laidOut);

class Druck : public zoform {
    Q_OBJECT
public:
    explicit Druck(QWidget* parent = nullptr);

    int hReportWahl = 1;
    int hMonat = 1;
    int hJahr = 2000;
    int hAbteilung = 1, hGruppe = 1, hGrund = 1;   // current list entries (1 = "alle")
    int hGruppierung = 1;
    bool hDeaktiv = false;
    QDate hBeginnDatum;
    QString hHeadline1, hHeadline2;

    // "PREVIEW", "PRINTER" or "EXCEL".
    void FktAusgabe(const QString& kind);
    // Builds Rep01 from the current choices and sets the headlines.
    Rep01 rep01erzeuge();
    // The report definition file of `report` in the report directory.
    static QString reportFile(const QString& report);
    // The choices of the three lists, the grouping and the check box, as read for an output.
    Rep01Choices choice() const;

private:
    QListWidget* list(int nr) const { return nr == 1 ? List1 : nr == 2 ? List2 : List3; }
    // The window's building steps, in the tab order of their controls.
    QGroupBox* buildReportChoice();
    QHBoxLayout* buildMonthYear(const QDate& currentDay);
    void buildSelectionLists();
    QGroupBox* buildGrouping();
    void buildButtons();
    void arrange(QGroupBox* reports, QHBoxLayout* time, QGroupBox* grouping);

    void excelOutput(const QStringList& columns, const QList<QVariantList>& lines);

    QSpinBox* Monat;
    QSpinBox* Jahr;
    QListWidget* List1;
    QListWidget* List2;
    QListWidget* List3;
    QButtonGroup* optGruppierung;
    QCheckBox* chkDeaktiv;
    QPushButton* BtnVorschau;
    QPushButton* BtnDrucken;
    QToolButton* BtnExcel;
    QPushButton* BtnAbbrechen;
};

} // namespace kavendro
