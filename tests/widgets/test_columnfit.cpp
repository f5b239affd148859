// Column widths from the contents: a list too narrow for its columns keeps the last one whole and
// scrolls sideways instead of cutting it, and stretches it again once the columns fit.
#include "widgets/columnfit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using namespace kavendro;

class TestColumnFit : public QObject {
    Q_OBJECT
private slots:
    void lastColumnKeptWhole()
    {
        QStandardItemModel model(1, 3);
        model.setHorizontalHeaderLabels({"Mitarbeiter", "Grund", "Abteilung"});
        const auto fill = [&](const QString& name, const QString& department) {
            model.setItem(0, 0, new QStandardItem(name));
            model.setItem(0, 1, new QStandardItem("Urlaub"));
            model.setItem(0, 2, new QStandardItem(department));
        };
        fill("Schwarzenberger,M. (Frau)", "Qualitätssicherung Nord");
        QTreeView view;
        view.setModel(&model);
        view.resize(220, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView* h = view.header();
        const int needed = view.fontMetrics().horizontalAdvance("Qualitätssicherung Nord");

        const int lack = fitColumnsToContents(&view, h);
        QVERIFY(lack > 0);
        keepLastColumnWhole(&view, h, lack);
        QVERIFY(!h->stretchLastSection());
        QVERIFY2(h->sectionSize(2) >= needed, qPrintable(QString("%1 < %2").arg(h->sectionSize(2)).arg(needed)));
        QTRY_VERIFY(view.horizontalScrollBar()->maximum() > 0);

        // Short entries fit: the last column takes the room left again.
        fill("Kern,E.", "Lager");
        keepLastColumnWhole(&view, h, fitColumnsToContents(&view, h));
        QVERIFY(h->stretchLastSection());
        QTRY_COMPARE(view.horizontalScrollBar()->maximum(), 0);
        QCOMPARE(h->sectionViewportPosition(2) + h->sectionSize(2), view.viewport()->width());
    }
};

QTEST_MAIN(TestColumnFit)
#include "test_columnfit.moc"
