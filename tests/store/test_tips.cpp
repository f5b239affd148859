// The tips file beside the program: stored order, the mark moved to one row, a foreign file refused.
#include "store/error.h"
#include "store/tips.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavendro::store;

class TestTips : public QObject {
    Q_OBJECT
private slots:
    void storedOrderAndMark();
    void foreignFile();
};

void TestTips::storedOrderAndMark()
{
    // The directory is new, so the first Tips below has to create its file.
    QTemporaryDir dir;
    const QString file = dir.filePath("tips.db");
    {
        // This object ends with the block, so the rows checked afterwards come from the file and
        // not from memory.
        Tips tips(file);
        tips.add({0, 3, "Dritter Tipp", true});
        tips.add({0, 1, "Erster Tipp", false});
        tips.add({0, 2, "Zweiter Tipp", false});
    }
    Tips tips(file);
    const QList<TipRow> rows = tips.all();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).TipNr, 3);           // stored order, not by number
    QCOMPARE(rows.at(1).TipMemo, QString("Erster Tipp"));
    // The row is named by its stored id, not by TipNr. The mark starts on the first row and must
    // leave it: true, false, false becomes false, false, true.
    tips.setShown(rows.at(2).id);
    QList<bool> shown;
    for (const TipRow& r : tips.all())
        shown << r.TipsShow;
    QCOMPARE(shown, (QList<bool>{false, false, true}));
}

void TestTips::foreignFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tips.db");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("kein Tipp\n");
    f.close();
    try {
        Tips tips(file);
        QFAIL("kein Fehler");
    } catch (const Error& e) {
        QCOMPARE(e.number(), int(ErrOpen));
        QVERIFY(e.message().contains("tips.db"));
    }
    // Refusing the file must also leave it unchanged, so its bytes are compared after the failed
    // open.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kein Tipp\n"));
}

QTEST_GUILESS_MAIN(TestTips)
#include "test_tips.moc"
