// Paging through the tips and making the tips file from its text source.
#include "domain/tippager.h"
#include "store/error.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;

namespace {

// Tips 1..n with the mark on `marked` (0: none).
QList<store::TipRow> rows(int n, int marked)
{
    // The ids start at 101, so an id can't be mistaken for a tip number. With three tips and the
    // mark on 2, the ids are 101 to 103 and the second row is marked; paging() takes the 100 off
    // again.
    QList<store::TipRow> out;
    for (int i = 1; i <= n; ++i)
        out.append({100 + i, i, QStringLiteral("Tipp %1").arg(i), i == marked});
    return out;
}

} // namespace

// paging() works on a list in memory: the pager moves and returns the id of the row to mark,
// without writing it. ensureFile() covers the stored side, where a text source becomes a tips file
// and the mark is kept there.
class TestTipps : public QObject {
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void fromText();
    void ensureFile();
};

void TestTipps::paging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("steps");      // w Weiter, z Zurück, s Schließen
    // Per step: the tip then on display ("-" none) and the row given the mark ("-" none).
    QTest::addColumn<QStringList>("expected");

    // Opened on tip 2, the first step shows and marks 3, and the second wraps round to 1. The tip
    // moved to is the one that gets the mark.
    QTest::newRow("opens on the mark, pages on") << 3 << 2 << "ww" << QStringList{"3:3", "1:1"};
    // Weiter wraps from 3 to 1. Schließen then moves on once more and marks 2, so the next opening
    // shows a tip not yet seen.
    QTest::newRow("last tip: Weiter shows the first, Schließen marks the next")
        << 3 << 3 << "ws" << QStringList{"1:1", "2:2"};
    QTest::newRow("Schließen on the last tip marks the first") << 3 << 3 << "s" << QStringList{"1:1"};
    QTest::newRow("first tip: Zurück shows the last") << 3 << 1 << "zz" << QStringList{"3:3", "2:2"};
    // With no mark there is no current tip, and steps forward have nowhere to start from. Zurück
    // goes to tip 3 all the same, and from there Weiter works as usual and wraps to 1.
    QTest::newRow("no mark: empty, Weiter and Schließen do nothing, Zurück goes to the last")
        << 3 << 0 << "wszw" << QStringList{"-:-", "-:-", "3:3", "1:1"};
    QTest::newRow("empty table: nothing moves") << 0 << 0 << "wzs" << QStringList{"-:-", "-:-", "-:-"};
    QTest::newRow("one tip stays on itself") << 1 << 1 << "wzs" << QStringList{"1:1", "1:1", "1:1"};
}

void TestTipps::paging()
{
    QFETCH(int, count);
    QFETCH(int, marked);
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);

    TipPager p(rows(count, marked));
    QCOMPARE(p.current() ? p.current()->TipNr : 0, marked);
    QStringList got;
    for (const QChar c : steps) {
        // The step has to come before current() is read, because it moves the pager. It returns no
        // id when nothing moved, which becomes the "-" after the colon.
        const auto id = c == u'w' ? p.weiter() : c == u'z' ? p.back() : p.close();
        const auto* t = p.current();
        got << (t ? QString::number(t->TipNr) : QStringLiteral("-")) + u':'
                + (id ? QString::number(*id - 100) : QStringLiteral("-"));
    }
    QCOMPARE(got, expected);
}

void TestTipps::fromText()
{
    // Blank lines separate tips, and several in a row make no empty tip. Lines of one tip are
    // trimmed and joined by a blank, a line "--" becomes a line break, and a # line vanishes
    // without splitting the tip around it.
    const auto tips = tipsFromText(QStringLiteral("# Kommentar\n\n  Erster Tipp\n über zwei Zeilen\n\n\n"
                                                  "Zweiter\n--\nmit Umbruch\n# mitten drin\n\nDritter"));
    QCOMPARE(tips.size(), 3);
    QCOMPARE(tips[0].TipNr, 1);
    QCOMPARE(tips[0].TipMemo, QStringLiteral("Erster Tipp über zwei Zeilen"));
    QCOMPARE(tips[1].TipMemo, QStringLiteral("Zweiter\nmit Umbruch"));
    QCOMPARE(tips[2].TipNr, 3);
    QCOMPARE(tips[2].TipMemo, QStringLiteral("Dritter"));
}

void TestTipps::ensureFile()
{
    QTemporaryDir dir;
    const QString txt = dir.filePath("tips.txt"), db = dir.filePath("tips.db");

    // Missing source: a German message, no file left behind.
    try {
        ensureTipsFile(db, txt);
        QFAIL("no error");
    } catch (const store::Error& e) {
        QVERIFY(e.message().contains(u"tips.txt"));
    }
    QVERIFY(!QFileInfo::exists(db));

    QFile f(txt);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Eins\n\nZwei\n\nDrei\n");
    f.close();
    ensureTipsFile(db, txt);
    {
        // The inner block ends this Tips object before ensureTipsFile() runs on the same file
        // again. The new file starts with the mark on the first tip; moving it to the third gives
        // the later check something to recognise.
        store::Tips t(db);
        const auto all = t.all();
        QCOMPARE(all.size(), 3);
        QVERIFY(all[0].TipsShow && !all[1].TipsShow && !all[2].TipsShow);
        t.setShown(all[2].id);
    }
    // An existing file is kept as it is, its mark included.
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The source now holds a single tip. Had the file been made anew, it would have one row
    // instead of three and the mark would be on the first.
    f.write("Anders\n");
    f.close();
    ensureTipsFile(db, txt);
    store::Tips t(db);
    const auto all = t.all();
    QCOMPARE(all.size(), 3);
    QVERIFY(all[2].TipsShow);
    // No file with the ending .neu may remain beside the finished tips file.
    QVERIFY(!QFileInfo::exists(db + ".neu"));
}

QTEST_GUILESS_MAIN(TestTipps)
#include "test_tippager.moc"
