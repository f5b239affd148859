// The employee card: fields and picture of one employee, blank for an unknown number.
#include "domain/clock.h"
#include "store/anspruch.h"
#include "store/mitarb.h"
#include "support/testdb.h"
#include "widgets/showmitarb.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using kavendro::test::TestDb;

class TestShowMitarb : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
};

void TestShowMitarb::load_data()
{
    QTest::addColumn<QString>("bild");      // "" none, "ok" a picture file, "fehlt" a missing file
    QTest::addColumn<bool>("bekannt");
    QTest::newRow("with picture") << "ok" << true;
    QTest::newRow("missing picture file") << "fehlt" << true;
    QTest::newRow("no picture") << "" << true;
    QTest::newRow("unknown number") << "" << false;
}

void TestShowMitarb::load()
{
    QFETCH(QString, bild);
    QFETCH(bool, bekannt);
    TestDb tdb;
    QTemporaryDir start;
    QDir(start.path()).mkpath("Bilder");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(start.filePath("Bilder/hm.png")));

    const int nr = tdb.addEmployee("Müller", "Hans", "Vertrieb");
    store::Mitarb mitarb(tdb.db());
    auto m = *mitarb.get(nr);
    m.Tel = "123";
    m.Info = "Teilzeit";
    m.Bild = bild == "ok" ? "Bilder\\hm.png" : bild == "fehlt" ? "Bilder\\weg.png" : "";
    mitarb.update(m);

    // This year's holiday left: 30 days, two taken, one of them not approved.
    setToday(QDate(2026, 5, 4));
    store::Anspruch(tdb.db()).add({0, nr, 2026, "Urlaub", 30});
    tdb.addDay(nr, QDate(2026, 2, 2), "Urlaub", true);
    tdb.addDay(nr, QDate(2026, 2, 3), "Urlaub", false);

    ShowMitarb karte;
    karte.resize(400, 150);
    karte.FktLoad(tdb.db(), bekannt ? nr : 99, start.path());
    QCOMPARE(karte.nameField()->text(), bekannt ? QStringLiteral("Müller, Hans  (HM)") : QStringLiteral(",   ()"));
    QCOMPARE(karte.departmentField()->text(), bekannt ? QStringLiteral("Vertrieb") : QString());
    QCOMPARE(karte.extensionField()->text(), bekannt ? QStringLiteral("123") : QString());
    QCOMPARE(karte.infoField()->toPlainText(), bekannt ? QStringLiteral("Teilzeit") : QString());
    QVERIFY(!karte.nameField()->isEnabled());
    QCOMPARE(karte.nameField()->statusTip(), QStringLiteral("Name des Mitarbeiters."));
    QCOMPARE(karte.hasPicture(), bild == "ok");
    QCOMPARE(karte.remainderField()->text(), bekannt ? QStringLiteral("Resturlaub 2026: 28 von 30 Tagen (1 nicht genehmigt)") : QString());
    QCOMPARE(karte.remainderField()->isHidden(), !bekannt);
    setToday({});
    if (bild == "ok") {   // scaled keeping its proportions
        const QPixmap p = karte.pictureField()->pixmap();
        QVERIFY(!p.isNull());
        QCOMPARE(p.width(), 2 * p.height());
    }
}

QTEST_MAIN(TestShowMitarb)
#include "test_showmitarb.moc"
