// The resizer: factors, column widths, the pass over a small window, the size menu, dragging.
#include "widgets/multicolumnlist.h"
#include "widgets/sizer.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QScreen>
#include <QtTest>

using namespace kavendro;

class TestSizer : public QObject {
    Q_OBJECT

    // A window designed at 400 x 300, placed inside a host the way the planner sits in the
    // main window (so that its size changes at once).
    struct Form {
        QWidget host;
        QWidget* window = nullptr;
        QLabel* label = nullptr;
        QFrame* rule = nullptr;
        QFrame* vrule = nullptr;
        MultiColumnList* list = nullptr;
        QStackedWidget* pages = nullptr;
        QPushButton* button = nullptr;
        Sizer* sizer = nullptr;

        Form()
        {
            host.resize(1000, 800);
            window = new QWidget(&host);
            window->resize(400, 300);
            label = new QLabel(QStringLiteral("Monat"), window);
            label->setGeometry(10, 10, 100, 20);
            QFont f = label->font();
            f.setPointSize(10);
            label->setFont(f);
            rule = new QFrame(window);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            rule->setGeometry(10, 50, 380, 2);
            vrule = new QFrame(window);
            vrule->setFrameShape(QFrame::VLine);
            vrule->setFrameShadow(QFrame::Sunken);
            vrule->setGeometry(215, 60, 2, 200);
            list = new MultiColumnList(window, 2);
            list->setGeometry(10, 60, 200, 100);
            list->header()->setStretchLastSection(false);
            list->header()->resizeSection(0, 100);
            list->setColumnHidden(1, true);
            pages = new QStackedWidget(window);
            pages->setGeometry(220, 60, 160, 200);
            auto* page = new QWidget;
            pages->addWidget(page);
            button = new QPushButton(QStringLiteral("Heute"), page);
            button->setGeometry(10, 10, 80, 30);
            host.show();
            sizer = Sizer::attach(window, QSize(400, 300));
        }
        void sizeTo(int percent)
        {
            sizer->sizemenu(percent);
            QCoreApplication::processEvents();
            sizer->frmresize();   // a no-op when the resize event has run it already
        }
    };

private slots:
    void widthcalc_data()
    {
        QTest::addColumn<QString>("widths");
        QTest::addColumn<double>("w");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        // scroll bar 16: allowance (6 + 16) / visible columns
        QTest::newRow("factor 1 unchanged") << "100,0" << 1.0 << 2 << "100,0";
        QTest::newRow("hidden column stays 0") << "100,0" << 1.5 << 2 << "161,0";
        QTest::newRow("two columns grow") << "100,50" << 2.0 << 2 << "211,111";
        QTest::newRow("shrink, halves round up") << "80,40" << 0.5 << 2 << "35,15";
        QTest::newRow("empty entries dropped") << "80,,40" << 0.5 << 2 << "35,15";
        QTest::newRow("all hidden unchanged") << "0,0" << 2.0 << 2 << "0,0";
    }
    void widthcalc()
    {
        QFETCH(QString, widths);
        QFETCH(double, w);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(Sizer::widthcalc(widths, w, count, 16), expected);
    }

    void fontFactor_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("f");
        QTest::newRow("half size: width rules") << 0.5 << 0.5 << 0.625;
        QTest::newRow("125 %") << 1.25 << 1.25 << 1.25;
        QTest::newRow("design size") << 1.0 << 1.0 << 1.0;
        QTest::newRow("taller, narrower") << 2.0 << 0.5 << 0.625;
        QTest::newRow("lower, wider") << 0.5 << 2.0 << 2.0 / 3.0;
        QTest::newRow("both larger: the smaller") << 1.5 << 1.2 << 1.2;
    }
    void fontFactor()
    {
        QFETCH(double, h);
        QFETCH(double, w);
        QFETCH(double, f);
        QVERIFY(qAbs(Sizer::fontFactor(h, w) - f) < 1e-9);
    }

    void pass_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QRect>("rule");
        QTest::addColumn<QRect>("button");
        QTest::newRow("125 %") << 125 << QRect(13, 13, 125, 25) << 13 << QRect(13, 63, 475, 2) << QRect(13, 13, 100, 38);
        QTest::newRow("half") << 50 << QRect(5, 5, 50, 10) << 6 << QRect(5, 25, 190, 2) << QRect(5, 5, 40, 15);
        QTest::newRow("80 %") << 80 << QRect(8, 8, 80, 16) << 9 << QRect(8, 40, 304, 2) << QRect(8, 8, 64, 24);
    }
    void pass()
    {
        QFETCH(int, percent);
        QFETCH(QRect, label);
        QFETCH(int, pointSize);
        QFETCH(QRect, rule);
        QFETCH(QRect, button);
        Form form;
        form.sizeTo(percent);
        QCOMPARE(form.window->size(), QSize(400 * percent / 100, 300 * percent / 100));
        QCOMPARE(form.label->geometry(), label);
        QCOMPARE(form.label->font().pointSize(), pointSize);
        QCOMPARE(form.rule->geometry(), rule);
        QCOMPARE(form.vrule->width(), 2);
        QCOMPARE(form.button->geometry(), button);
        QCOMPARE(form.list->header()->sectionSize(0),
                 Sizer::widthcalc(QStringLiteral("100,0"), percent / 100.0, 2).section(',', 0, 0).toInt());
        QVERIFY(form.list->isColumnHidden(1));
        // the grip sits one pixel beyond the corner
        QCOMPARE(form.sizer->geometry(), QRect(form.window->width() - 13, form.window->height() - 13, 14, 14));
    }

    // Many sizes one after the other, then the original size: everything exactly as designed.
    void repeatedResizingReturnsExactly()
    {
        Form form;
        for (int p : {80, 140, 90, 115, 50, 125, 100})
            form.sizeTo(p);
        QCOMPARE(form.window->size(), QSize(400, 300));
        QCOMPARE(form.label->geometry(), QRect(10, 10, 100, 20));
        QCOMPARE(form.label->font().pointSize(), 10);
        QCOMPARE(form.rule->geometry(), QRect(10, 50, 380, 2));
        QCOMPARE(form.list->geometry(), QRect(10, 60, 200, 100));
        QCOMPARE(form.list->header()->sectionSize(0), 100);
        QCOMPARE(form.button->geometry(), QRect(10, 10, 80, 30));
    }

    void minimumIsHalfTheDesignSize()
    {
        Form form;
        QCOMPARE(form.window->minimumSize(), QSize(200, 150));
        form.window->resize(50, 40);
        QCOMPARE(form.window->size(), QSize(200, 150));
    }

    // While the grip is dragged the window changes size but the controls stay; at the end
    // they are laid out once for the final size.
    void dragLaysOutOnceAtTheEnd()
    {
        Form form;
        Sizer& s = *form.sizer;
        s.aktx = 0;
        s.akty = 0;
        s.sizing = 1;
        s.dosize(100, 75);
        QCOMPARE(s.sizing, 2);
        QCOMPARE(form.window->size(), QSize(500, 375));
        QCOMPARE(form.label->geometry(), QRect(10, 10, 100, 20));
        s.sizing = 0;
        s.frmresize();
        QCOMPARE(form.label->geometry(), QRect(13, 13, 125, 25));
    }

    // A window that fills its container's layout (the planner in the main window): the size
    // menu and the grip size the top-level window, so that the layout gives the window its size
    // and nothing is cut off or left blank.
    // A preset larger than the screen keeps the proportions and leaves the whole window, and
    // so its grip, on the screen.
    void sizeMenuStaysOnScreen()
    {
        QWidget w;
        w.resize(600, 500);
        w.move(0, 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Sizer* sizer = Sizer::attach(&w, w.size());
        const QRect avail = w.screen()->availableGeometry();
        QVERIFY2(avail.width() < 840 || avail.height() < 700, "the screen holds 140 % already");
        sizer->sizemenu(140);
        QTRY_VERIFY(w.width() > 600);
        QVERIFY(avail.contains(w.frameGeometry()));
        QVERIFY(avail.contains(QRect(sizer->mapToGlobal(QPoint(0, 0)), QSize(13, 13))));
        QVERIFY(qAbs(w.width() * 500 - w.height() * 600) <= 600);   // proportions within a pixel
        sizer->sizemenu(100);
        QTRY_COMPARE(w.size(), QSize(600, 500));
    }

    void windowInALayout_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("dragBy");
        QTest::newRow("80 %") << 80 << QSize();
        QTest::newRow("125 %") << 125 << QSize();
        QTest::newRow("drag") << 0 << QSize(60, 40);
    }
    void windowInALayout()
    {
        QFETCH(int, percent);
        QFETCH(QSize, dragBy);
        QWidget top;
        auto* layout = new QVBoxLayout(&top);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QLabel(QStringLiteral("Menü"), &top);
        bar->setFixedHeight(20);
        layout->addWidget(bar);
        auto* window = new QWidget(&top);
        auto* label = new QLabel(QStringLiteral("Monat"), window);
        label->setGeometry(10, 10, 100, 20);
        layout->addWidget(window);
        top.resize(400, 320);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        Sizer* sizer = Sizer::attach(window, window->size());
        QCOMPARE(window->size(), QSize(400, 300));
        QSize expected;
        if (percent > 0) {
            sizer->sizemenu(percent);
            expected = QSize(4 * percent, 3 * percent);
        } else {
            sizer->sizing = 1;
            sizer->dosize(dragBy.width(), dragBy.height());
            sizer->sizing = 0;
            expected = QSize(400, 300) + dragBy;
        }
        QTRY_COMPARE(window->size(), expected);
        QCOMPARE(top.size(), expected + QSize(0, 20));
        sizer->frmresize();
        const double f = double(expected.width()) / 400;
        QCOMPARE(label->geometry(), QRect(Sizer::toWhole(10 * f), Sizer::toWhole(10 * double(expected.height()) / 300),
                                          Sizer::toWhole(100 * f), Sizer::toWhole(20 * double(expected.height()) / 300)));
    }

    // A list whose last visible column stretches (the planner's day list): at every size the
    // columns fill the list and no more, so that no scroll bar cuts the last column off.
    void stretchedLastColumnFits_data()
    {
        QTest::addColumn<int>("percent");
        for (int p : {80, 101, 125, 140})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(p))) << p;
    }
    void stretchedLastColumnFits()
    {
        QFETCH(int, percent);
        Form form;
        auto* list = new MultiColumnList(form.window, 4);
        list->setGeometry(10, 170, 200, 100);
        list->header()->resizeSection(0, 60);
        list->header()->resizeSection(1, 50);
        list->setColumnHidden(3, true);   // hidden after the stretched one, as the number column
        list->AddItem(QStringLiteral("a;b;c;     1"));
        list->show();
        QCoreApplication::processEvents();
        form.sizer->oldwidth = 0;   // the list is new: a pass takes its initial values
        form.sizer->frmresize();
        form.sizeTo(percent);
        QCoreApplication::processEvents();
        // no scroll bar yet: the stretched column fills the list exactly
        QCOMPARE(list->header()->length(), list->viewport()->width());
    }

    void sizeMenu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("captions");   // "-" for a separator
        QTest::addColumn<QList<int>>("percents");
        QWidget w;
        QTest::newRow("default")
            << (new Sizer(&w))->sizemenutext
            << QStringList{"Größe &80%", "Größe &90%", "Orginal&größe", "Größe 1&15%", "Größe 1&25%", "Größe 1&40%"}
            << QList<int>{80, 90, 100, 115, 125, 140};
        QTest::newRow("separator, bare percentage, ampersand")
            << "50;\\-;75=K&lein" << QStringList{"50", "-", "K&&lein"} << QList<int>{50, 0, 75};
    }
    void sizeMenu()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, percents);
        const auto entries = Sizer::parseSizeMenu(text);
        QCOMPARE(entries.size(), captions.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].separator ? QStringLiteral("-") : entries[i].caption, captions[i]);
            QCOMPARE(entries[i].percent, percents[i]);
        }
        // the built menu carries the same entries, and choosing one sizes the window
        Form form;
        form.sizer->sizemenutext = text;
        std::unique_ptr<QMenu> menu(form.sizer->makeSizeMenu(nullptr));
        QCOMPARE(menu->actions().size(), captions.size());
        QAction* last = menu->actions().last();
        last->trigger();
        QCOMPARE(form.window->width(), 400 * percents.last() / 100);
    }
};

QTEST_MAIN(TestSizer)
#include "test_sizer.moc"
