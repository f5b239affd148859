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
    // Supplies the rows; QtTest calls load() once for each of them, with a new database and
    // directory every time.
    void load_data();
    void load();
};

void TestShowMitarb::load_data()
{
    QTest::addColumn<QString>("picture");      // "" none, "ok" a picture file, "fehlt" a missing file
    QTest::addColumn<bool>("known");
    QTest::newRow("with picture") << "ok" << true;
    QTest::newRow("missing picture file") << "fehlt" << true;
    QTest::newRow("no picture") << "" << true;
    QTest::newRow("unknown number") << "" << false;
}

void TestShowMitarb::load()
{
    QFETCH(QString, picture);
    QFETCH(bool, known);
    TestDb tdb;
    QTemporaryDir start;
    QDir(start.path()).mkpath("Bilder");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The picture lies below the start directory, which is handed to FktLoad so that the relative
    // path in the record can be resolved.
    QVERIFY(img.save(start.filePath("Bilder/hm.png")));

    const int nr = tdb.addEmployee("Müller", "Hans", "Vertrieb");
    store::Mitarb mitarb(tdb.db());
    // Dereferencing relies on the employee having just been added under this number.
    auto m = *mitarb.get(nr);
    m.Tel = "123";
    m.Info = "Teilzeit";
    // The stored path uses a backslash while the file was saved with a forward slash, so the "ok"
    // row also covers the separator.
    m.Bild = picture == "ok" ? "Bilder\\hm.png" : picture == "fehlt" ? "Bilder\\weg.png" : "";
    mitarb.update(m);

    // This year's holiday left: 30 days, two taken, one of them not approved.
    setToday(QDate(2026, 5, 4));
    store::Anspruch(tdb.db()).add({0, nr, 2026, "Urlaub", 30});
    tdb.addDay(nr, QDate(2026, 2, 2), "Urlaub", true);
    // The unapproved day still counts as taken: 30 - 2 leaves 28, with 1 reported as not approved.
    tdb.addDay(nr, QDate(2026, 2, 3), "Urlaub", false);

    ShowMitarb card;
    card.resize(400, 150);
    card.FktLoad(tdb.db(), known ? nr : 99, start.path());
    // For an unknown number only the fixed punctuation and spaces around the empty name parts
    // remain.
    QCOMPARE(card.nameField()->text(), known ? QStringLiteral("Müller, Hans  (HM)") : QStringLiteral(",   ()"));
    QCOMPARE(card.departmentField()->text(), known ? QStringLiteral("Vertrieb") : QString());
    QCOMPARE(card.extensionField()->text(), known ? QStringLiteral("123") : QString());
    QCOMPARE(card.infoField()->toPlainText(), known ? QStringLiteral("Teilzeit") : QString());
    QVERIFY(!card.nameField()->isEnabled());
    QCOMPARE(card.nameField()->statusTip(), QStringLiteral("Name des Mitarbeiters."));
    // A missing file counts as no picture, yet the other fields must still be filled.
    QCOMPARE(card.hasPicture(), picture == "ok");
    QCOMPARE(card.remainderField()->text(), known ? QStringLiteral("Resturlaub 2026: 28 von 30 Tagen (1 nicht genehmigt)") : QString());
    // The card is never shown, so isVisible() would be false in every row; isHidden() tells
    // whether the field itself was hidden.
    QCOMPARE(card.remainderField()->isHidden(), !known);
    setToday({});
    if (picture == "ok") {   // scaled keeping its proportions
        const QPixmap p = card.pictureField()->pixmap();
        QVERIFY(!p.isNull());
        // The source is 20 x 10, so a proportional scaling keeps the width at twice the height.
        QCOMPARE(p.width(), 2 * p.height());
    }
}

QTEST_MAIN(TestShowMitarb)
#include "test_showmitarb.moc"
