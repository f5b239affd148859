// The preview window: paging by buttons, keys and the page number; zoom; the paper turned; only
// the pages in view painted; printing through the printer dialog and its failures.
#include "forms/basis/previewwindow.h"
#include "support/controls.h"
#include "support/pdfreader.h"
#include "support/scripteddialoge.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QDir>
#include <QtTest>
#include <memory>

using namespace kavendro;
using kavendro::test::child;

namespace {

// Five pages in landscape, seven in portrait; each page says its number.
struct Document {
    // Page numbers from 0 in the order in which they were painted; a page painted twice is in the
    // list twice. Tests clear it to see just what a later step paints.
    QList<int> painted;
    // Counts the calls of the layout function, so a test can tell whether the pages were laid out
    // again.
    int layouts = 0;
    bool printFails = false;
    // The three functions capture this, so the document must stay where it was built and must not
    // be copied or moved. That is why the fixture holds it by pointer.
    PreviewPages pages;

    static int count(const QPrinter& printer) { return printer.pageLayout().orientation() == QPageLayout::Landscape ? 5 : 7; }

    explicit Document(int landscapePages = 0)
    {
        // A number above 0 replaces the 5 landscape pages only; portrait keeps its 7. Printing
        // goes by count() and does not know the larger number.
        pages.layout = [this, landscapePages](const QPrinter& p) {
            ++layouts;
            return landscapePages > 0 && p.pageLayout().orientation() == QPageLayout::Landscape ? landscapePages : count(p);
        };
        pages.paintPage = [this](QPainter& p, int page) {
            painted << page;
            p.drawText(QPointF(100, 300), QStringLiteral("Seite %1").arg(page + 1));
        };
        pages.print = [this](QPrinter* printer) {
            QPainter p;
            // The flag is asked when printing starts, so a test can set it after the window is
            // open. It is asked before the painter begins, so a failure asked for by the test
            // writes nothing to the printer.
            if (printFails || !p.begin(printer))
                return false;
            // A new page is started between pages, not before the first: five pages take four
            // calls, and no empty sheet is printed.
            for (int page = 0; page < count(*printer); ++page) {
                if (page > 0)
                    printer->newPage();
                p.drawText(QPointF(100, 300), QStringLiteral("Seite %1").arg(page + 1));
            }
            return p.end();
        };
    }
};

// The window is declared last and so destroyed first, while the printer and the document's
// functions that it works with still exist.
struct Fixture {
    test::ScriptedDialoge dlg;
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<Document> doc;
    std::unique_ptr<PreviewWindow> window;

    explicit Fixture(QPageLayout::Orientation orientation = QPageLayout::Landscape, int landscapePages = 0)
        : doc(std::make_unique<Document>(landscapePages))
    {
        // The scripted dialogs are in place and the paper is turned before the window is built,
        // since the window lays out its pages for the printer as it finds it. The destructor takes
        // the dialogs out again.
        installDialoge(&dlg);
        printer.setPageOrientation(orientation);
        window = std::make_unique<PreviewWindow>(nullptr, printer, doc->pages, QStringLiteral("Bericht.pdf"));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    ~Fixture() { installDialoge(nullptr); }

    QAbstractScrollArea* view() const { return child<QAbstractScrollArea>(*window, QStringLiteral("Seiten")); }
    void trigger(const QString& action) const { child<QAction>(*window, action)->trigger(); }
    // Reads the zoom as the user sees it, from the label: the percent sign and blanks are taken
    // off and the rest is a whole number. A text that is no number gives 0.
    int zoom() const
    {
        QString t = child<QLabel>(*window, QStringLiteral("Vergrößerung"))->text();
        return t.remove(QLatin1Char('%')).trimmed().toInt();
    }
    // An action by name, a key sequence ("Ctrl+End"), or "type N" for a page number typed in.
    void step(const QString& s) const
    {
        // Anything that starts with neither "act" nor "type " is taken as a key sequence. For
        // "type 4", mid(5) leaves the "4"; the old number is selected first so that the digits
        // replace it.
        if (s.startsWith(QLatin1String("act"))) {
            trigger(s);
        } else if (s.startsWith(QLatin1String("type "))) {
            auto* number = child<QSpinBox>(*window, QStringLiteral("Seite"));
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, s.mid(5));
            QTest::keyClick(number, Qt::Key_Return);
        } else {
            // The focus goes to the pages first. Left in the page number field, Page Up and Page
            // Down would change the number there instead.
            view()->setFocus();
            QTest::keySequence(window.get(), QKeySequence(s));
        }
        QApplication::processEvents();
    }
};

} // namespace

class TestPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    void paging_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Counted from 1 as the user reads it, while currentPage() counts from 0; hence the + 1
        // and - 1 in the test.
        QTest::addColumn<int>("page");
        QTest::newRow("opens on the first") << QStringList{} << 1;
        QTest::newRow("next") << QStringList{"actNext"} << 2;
        QTest::newRow("next, next, previous") << QStringList{"actNext", "actNext", "actPrevious"} << 2;
        QTest::newRow("last") << QStringList{"actLast"} << 5;
        QTest::newRow("last, first") << QStringList{"actLast", "actFirst"} << 1;
        QTest::newRow("previous on the first stays") << QStringList{"actPrevious"} << 1;
        QTest::newRow("next on the last stays") << QStringList{"actLast", "actNext"} << 5;
        QTest::newRow("Page Down, Page Down, Page Up") << QStringList{"PgDown", "PgDown", "PgUp"} << 2;
        QTest::newRow("Ctrl+End, Ctrl+Home") << QStringList{"Ctrl+End", "Ctrl+Home"} << 1;
        QTest::newRow("Ctrl+End") << QStringList{"Ctrl+End"} << 5;
        QTest::newRow("page number typed") << QStringList{"type 4"} << 4;
        // Six steps of 1.25 make the page about 3.8 times as large. Next must still go to the
        // following page and not just further down the same one.
        QTest::newRow("zoomed in, next") << (QStringList(6, QStringLiteral("actZoomIn")) << "actNext") << 2;
    }
    void paging()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, page);
        Fixture f;
        for (const QString& s : steps)
            f.step(s);
        // The page is held against the window, the number field and the description for screen
        // readers, which have to agree after each way of paging.
        QCOMPARE(f.window->currentPage() + 1, page);
        QCOMPARE(child<QSpinBox>(*f.window, QStringLiteral("Seite"))->value(), page);
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("pageTotal"))->text().trimmed(), QStringLiteral("von 5"));
        QCOMPARE(f.view()->accessibleDescription(), QStringLiteral("Seite %1 von 5").arg(page));
        // The page shown is painted.
        f.view()->grab();
        QVERIFY(f.doc->painted.contains(page - 1));
    }

    // A long document opens without painting its pages: only those in view, also after a jump.
    void onlyPagesInView()
    {
        Fixture f(QPageLayout::Landscape, 2000);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Vorschau"));
        QVERIFY(f.window->windowState() & Qt::WindowMaximized);
        QCOMPARE(f.window->pageCount(), 2000);
        f.view()->grab();
        QVERIFY(!f.doc->painted.isEmpty());
        // Opening may paint the first four pages at most, 0 to 3. After the jump to the end only
        // the last five, 1995 to 1999, are accepted.
        QVERIFY2(f.doc->painted.last() < 4, qPrintable(QString::number(f.doc->painted.last())));
        f.doc->painted.clear();
        f.trigger(QStringLiteral("actLast"));
        f.view()->grab();
        QVERIFY(f.doc->painted.contains(1999));
        QVERIFY(std::all_of(f.doc->painted.cbegin(), f.doc->painted.cend(), [](int p) { return p >= 1995; }));
        // Neither painting nor the jump may lay the pages out again; the one call is from opening.
        QCOMPARE(f.doc->layouts, 1);
    }

    void zoom_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<double>("factor");   // against the whole page it opens with
        // A step out undoes a step in, as 0.8 is 1 / 1.25. So in, in, out gives 1.25 x 1.25 x 0.8
        // = 1.25.
        QTest::newRow("in") << QStringList{"actZoomIn"} << 1.25;
        QTest::newRow("out") << QStringList{"actZoomOut"} << 0.8;
        QTest::newRow("in, in, out") << QStringList{"actZoomIn", "actZoomIn", "actZoomOut"} << 1.25;
        QTest::newRow("Ctrl++") << QStringList{QKeySequence(QKeySequence::ZoomIn).toString()} << 1.25;
        QTest::newRow("in, then the whole page again") << QStringList{"actZoomIn", "actFitPage"} << 1.0;
    }
    void zoom()
    {
        QFETCH(QStringList, steps);
        QFETCH(double, factor);
        Fixture f(QPageLayout::Portrait);
        QVERIFY(child<QAction>(*f.window, "actFitPage")->isChecked());
        const int whole = f.zoom();
        QVERIFY(whole > 0);
        for (const QString& s : steps)
            f.step(s);
        // The label shows whole percents, so one point of difference is allowed: from 61 a step in
        // gives 76.25, which can only be shown rounded.
        QVERIFY2(std::abs(f.zoom() - whole * factor) <= 1, qPrintable(QStringLiteral("%1 from %2").arg(f.zoom()).arg(whole)));
        // Any zoom of the user's own must switch "whole page" off; only the row that ends on
        // actFitPage has it checked.
        QCOMPARE(child<QAction>(*f.window, "actFitPage")->isChecked(), factor == 1.0);
        QVERIFY(!child<QAction>(*f.window, "actFitWidth")->isChecked());
        // A portrait page across the window is larger than the whole page.
        f.step(QStringLiteral("actFitWidth"));
        QVERIFY(child<QAction>(*f.window, "actFitWidth")->isChecked());
        QVERIFY(!child<QAction>(*f.window, "actFitPage")->isChecked());
        QVERIFY(f.zoom() > whole);
    }

    // Turning the paper lays the pages out again for the printer, which prints that way.
    void orientation()
    {
        Fixture f;
        QVERIFY(child<QAction>(*f.window, "actLandscape")->isChecked());
        f.step(QStringLiteral("actLast"));
        f.step(QStringLiteral("actPortrait"));
        QCOMPARE(f.printer.pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(child<QAction>(*f.window, "actPortrait")->isChecked());
        // One layout from opening and one from turning the paper; going to the last page adds
        // none.
        QCOMPARE(f.doc->layouts, 2);
        QCOMPARE(f.window->pageCount(), 7);
        QCOMPARE(child<QLabel>(*f.window, QStringLiteral("pageTotal"))->text().trimmed(), QStringLiteral("von 7"));
        // The page stays the same, index 4, although there are now seven. Turned back from index
        // 6, the window has only five pages and goes to the last, index 4 again.
        QCOMPARE(f.window->currentPage(), 4);
        f.step(QStringLiteral("actLast"));
        QCOMPARE(f.window->currentPage(), 6);
        // A screen reader checks the choice without triggering it.
        child<QAction>(*f.window, "actLandscape")->setChecked(true);
        // setChecked() emits toggled but not triggered, so the window has to turn the paper on the
        // change of state and not only on a click.
        QCOMPARE(f.printer.pageLayout().orientation(), QPageLayout::Landscape);
        QVERIFY(!child<QAction>(*f.window, "actPortrait")->isChecked());
        QCOMPARE(f.window->pageCount(), 5);
        QCOMPARE(f.window->currentPage(), 4);
    }

    void print_data()
    {
        QTest::addColumn<bool>("printerChosen");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("pages");     // printed; 0 for none
        QTest::addColumn<QString>("message");
        QTest::newRow("printed, the preview closes") << true << false << 5 << "";
        QTest::newRow("printer dialog cancelled") << false << false << 0 << "";
        QTest::newRow("printing fails") << true << true << 0 << "Die Seiten konnten nicht gedruckt werden.";
    }
    void print()
    {
        QFETCH(bool, printerChosen);
        QFETCH(bool, fails);
        QFETCH(int, pages);
        QFETCH(QString, message);
        Fixture f;
        QTemporaryDir tmp;
        // The file and the answers are set before the key is sent, because the printer dialog is
        // answered from them while step() runs.
        f.dlg.printFile = tmp.filePath(QStringLiteral("gedruckt.pdf"));
        f.dlg.printerAccepted = printerChosen;
        f.doc->printFails = fails;
        f.step(QKeySequence(QKeySequence::Print).toString());
        QCOMPARE(f.dlg.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // The preview closes only after printing. Cancelled or failed, it stays open so that the
        // user can try again.
        QCOMPARE(f.window->isVisible(), pages == 0);
        if (pages > 0) {
            QCOMPARE(f.window->result(), int(QDialog::Accepted));
            // The printed file is read back: all five pages are there, and the text of the last
            // shows that it was really drawn.
            QCOMPARE(test::pdfPages(f.dlg.printFile), pages);
            QVERIFY(test::pdfText(f.dlg.printFile).contains(QStringLiteral("Seite 5")));
        } else {
            QVERIFY(!QFile::exists(f.dlg.printFile));
        }
        // The file printed into is written beside it first: no piece of it is left over.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden),
                 pages > 0 ? QStringList{QStringLiteral("gedruckt.pdf")} : QStringList{});
    }
};

QTEST_MAIN(TestPreviewWindow)
#include "test_previewwindow.moc"
