// The order of the lists' texts: places of distinct texts, whether they come in order, nearly
// in order or not at all.
#include "widgets/textorder.h"

#include <QtTest>

using namespace kavendro;

// Each data row pairs a list of texts with the ranks expected for it, and the test compares them
// in the order the texts were given. Ranks count distinct texts from 0, so equal texts share a
// number and leave no gap behind them.
class TestTextOrder : public QObject {
    Q_OBJECT
private slots:
    void distinctRanks_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("ranks");
        QTest::newRow("none") << QStringList{} << QList<int>{};
        QTest::newRow("in order") << QStringList{"Adler", "Becker", "Zorn"} << QList<int>{0, 1, 2};
        // Ärger sorts directly after Adler, so it takes 1 and Becker to Zorn each move up by one.
        QTest::newRow("one out of place, an umlaut with its letter")
            << QStringList{"Adler", "Becker", "Fuchs", "Huber", "Kraus", "Lang", "Meier", "Otto", "Zorn", "Ärger"}
            << QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
        QTest::newRow("out of place between, the last one kept before them")
            << QStringList{"Adler", "Dorn", "Becker", "Fuchs", "Eck", "Huber", "Kraus", "Lang", "Meier", "Otto", "Zorn", "Ärger"}
            << QList<int>{0, 3, 2, 5, 4, 6, 7, 8, 9, 10, 11, 1};
        // Meier shares rank 6 with meier, so ten texts yield only the ranks 0 to 8.
        QTest::newRow("one out of place equal to one in order, case ignored")
            << QStringList{"Adler", "Becker", "Fuchs", "Huber", "Kraus", "Lang", "meier", "Otto", "Zorn", "Meier"}
            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 6};
        QTest::newRow("backwards") << QStringList{"Zorn", "Otto", "Meier", "Adler"} << QList<int>{3, 2, 1, 0};
    }
    void distinctRanks()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, ranks);
        const std::vector<QString> given(texts.cbegin(), texts.cend());
        const std::vector<int> got = distinctTextRanks(given);
        QCOMPARE(QList<int>(got.cbegin(), got.cend()), ranks);
    }
};

// Only strings are ordered here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestTextOrder)
#include "test_textorder.moc"
