// The text rules every layer shares: trailing blanks, the same name, the field width.
#include "store/values.h"

#include <QtTest>

using namespace kavendro;

class TestValues : public QObject {
    Q_OBJECT
private slots:
    void trimmedRight_data();
    void trimmedRight();
    void sameName_data();
    void sameName();
    void padded_data();
    void padded();
};

void TestValues::trimmedRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "Lager   " << "Lager";
    // Only the end is trimmed; blanks in front belong to the text.
    QTest::newRow("leading blanks stay") << "  Lager " << "  Lager";
    QTest::newRow("tab and line break") << "Lager\t\n" << "Lager";
    QTest::newRow("inner blanks stay") << "Lager Nord " << "Lager Nord";
    // Nothing remains here. QCOMPARE treats a null and an empty QString as equal, so either result
    // passes.
    QTest::newRow("only blanks") << "   " << "";
    QTest::newRow("nothing to trim") << "Lager" << "Lager";
}

void TestValues::trimmedRight()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(store::trimmedRight(text), expected);
}

void TestValues::sameName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("case") << "Lager" << "LAGER" << true;
    // Both rules apply at once: the two trailing blanks and the capital L are ignored together.
    QTest::newRow("trailing blanks") << "Lager  " << "lager" << true;
    QTest::newRow("umlaut case") << "Büro" << "BÜRO" << true;
    QTest::newRow("leading blank counts") << " Lager" << "Lager" << false;
    QTest::newRow("umlaut is not its base letter") << "Büro" << "Buro" << false;
    // Upper-casing with QString::toUpper() turns ß into SS and would make these two equal, so a
    // comparison built on it fails this row.
    QTest::newRow("sharp s is not ss") << "Straße" << "Strasse" << false;
    QTest::newRow("different") << "Lager" << "Verkauf" << false;
    // Two blanks are trimmed to nothing, which makes them the same name as the empty text.
    QTest::newRow("both empty") << "" << "  " << true;
}

void TestValues::sameName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(store::sameName(a, b), same);
    // The order of the arguments must not matter, although each row lists its pair only once.
    QCOMPARE(store::sameName(b, a), same);
    // The key of sets and maps tells the same names apart exactly as sameName() does.
    QCOMPARE(store::nameKey(a) == store::nameKey(b), same);
}

void TestValues::padded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Six letters and four blanks make the width of 10.
    QTest::newRow("filled") << "Urlaub" << 10 << "Urlaub    ";
    QTest::newRow("exact") << "Urlaub" << 6 << "Urlaub";
    // A text longer than the field loses its end: of ten letters the first six stay.
    QTest::newRow("cut") << "Urlaubstag" << 6 << "Urlaub";
    QTest::newRow("empty") << "" << 3 << "   ";
}

void TestValues::padded()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    // The result has exactly `width` characters in every row, whether the text was filled, kept or
    // cut.
    QCOMPARE(store::padded(text, width), expected);
}

QTEST_GUILESS_MAIN(TestValues)
#include "test_values.moc"
