// Master-data rules on plain values: picture paths, the card's name line, the leading-part search.
#include "domain/stammdaten.h"
#include "store/mitarb.h"

#include <QtTest>

using namespace kavendro;

class TestStammdaten : public QObject {
    Q_OBJECT
private slots:
    void savePicture_data();
    void savePicture();
    void picturePath_data();
    void picturePath();
    void cardName_data();
    void cardName();
    void startsWithText_data();
    void startsWithText();
};

void TestStammdaten::savePicture_data()
{
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("below the start directory") << "/opt/kav/Bilder/hans.png" << "Bilder\\hans.png";
    QTest::newRow("deeper") << "/opt/kav/Bilder/Team/a b.jpg" << "Bilder\\Team\\a b.jpg";
    QTest::newRow("elsewhere stays absolute") << "/home/eva/hans.png" << "/home/eva/hans.png";
    QTest::newRow("a sibling directory with the same start") << "/opt/kavendro/x.png" << "/opt/kavendro/x.png";
    QTest::newRow("cancelled") << "" << "";
}

void TestStammdaten::savePicture()
{
    QFETCH(QString, gewaehlt);
    QFETCH(QString, gespeichert);
    QCOMPARE(masterdata::savePicture(gewaehlt, "/opt/kav"), gespeichert);
    QCOMPARE(masterdata::savePicture(gewaehlt, "/opt/kav/"), gespeichert);
}

void TestStammdaten::picturePath_data()
{
    QTest::addColumn<QString>("bild");
    QTest::addColumn<QString>("datei");
    QTest::newRow("backslashes") << "Bilder\\Team\\hans.png" << "/opt/kav/Bilder/Team/hans.png";
    QTest::newRow("slashes") << "Bilder/hans.png" << "/opt/kav/Bilder/hans.png";
    QTest::newRow("absolute") << "/srv/bilder/hans.png" << "/srv/bilder/hans.png";
    QTest::newRow("trailing blanks") << "Bilder\\hans.png   " << "/opt/kav/Bilder/hans.png";
    QTest::newRow("empty") << "" << "";
}

void TestStammdaten::picturePath()
{
    QFETCH(QString, bild);
    QFETCH(QString, datei);
    QCOMPARE(masterdata::picturePath(bild, "/opt/kav"), datei);
}

void TestStammdaten::cardName_data()
{
    QTest::addColumn<QString>("nachname");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("kuerzel");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("full") << " Müller " << "Hans " << "HM" << "Müller, Hans  (HM)";
    QTest::newRow("no first name") << "Müller" << "" << "MÜ" << "Müller,   (MÜ)";
}

void TestStammdaten::cardName()
{
    QFETCH(QString, nachname);
    QFETCH(QString, vorname);
    QFETCH(QString, kuerzel);
    QFETCH(QString, zeile);
    store::MitarbRow r;
    r.Nachname = nachname;
    r.Vorname = vorname;
    r.Kuerzel = kuerzel;
    QCOMPARE(masterdata::cardName(&r), zeile);
    QCOMPARE(masterdata::cardName(nullptr), QStringLiteral(",   ()"));
}

void TestStammdaten::startsWithText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("treffer");
    QTest::newRow("prefix, any case") << "Vertrieb" << "vER" << true;
    QTest::newRow("not in the middle") << "Entwicklung Vertrieb" << "ver" << false;
    QTest::newRow("umlaut") << "Müller" << "mü" << true;
    QTest::newRow("umlaut is no base letter") << "Mucha" << "mü" << false;
    QTest::newRow("capital umlaut is no base letter") << "Anders" << "Än" << false;
    QTest::newRow("capital umlaut") << "Ängeby" << "än" << true;
    QTest::newRow("trailing blanks of the answer") << "Vertrieb" << "Ver   " << true;
    QTest::newRow("empty answer") << "Vertrieb" << "" << true;
    QTest::newRow("longer than the name") << "Ver" << "Vertrieb" << false;
}

void TestStammdaten::startsWithText()
{
    QFETCH(QString, name);
    QFETCH(QString, antwort);
    QFETCH(bool, treffer);
    QCOMPARE(masterdata::startsWithText(name, antwort), treffer);
}

QTEST_GUILESS_MAIN(TestStammdaten)
#include "test_stammdaten.moc"
