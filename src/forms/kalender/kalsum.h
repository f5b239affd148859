#pragma once
// The yearly summary of one employee: per reason the days of each month, the year total, the
// approved days and the entitlement in a list, and a chart of the days not approved and approved.
#include "domain/kalsum.h"
#include "forms/basis/zoform.h"

#include <QDate>

class QChartView;
class QPushButton;
class QSpinBox;

namespace kavendro {

class MultiColumnList;
class ShowMitarb;
namespace store { class Database; }

class KalSum : public zoform {
    Q_OBJECT
public:
    KalSum(int lfdnr, const QDate& datum, QWidget* parent = nullptr);

    static void showFor(QWidget* parent, int lfdnr, const QDate& datum);

    int hLfdNr = 0;
    QDate hDatum;
    int hJahr = 0;

    // Computes list and chart for hJahr.
    void FktDiagramm();

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void showChart();

    store::Database& db_;
    ChartTemplate look_;
    QString chartData_;
    QSpinBox* Jahr = nullptr;
    MultiColumnList* ctList1 = nullptr;
    QChartView* Ole1 = nullptr;
    QPushButton* BtnOK = nullptr;
    ShowMitarb* ShowMitarb1 = nullptr;
};

} // namespace kavendro
