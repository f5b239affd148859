// The tips dialog on a tips file of its own: where it opens, paging, what "Schließen" and the
// close box keep, the start setting.
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/hilfsfenster/tipps.h"
#include "store/tips.h"
#include "support/controls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using kavendro::test::child;

namespace {

// Sets up the world of one data row: a tips file and a user INI in a temporary folder that is
// deleted with the fixture. The member order matters, because the initialiser of db uses dir, so
// dir has to be constructed first. The two readers open the files again, so a check sees what was
// stored and not what the dialog holds in memory.
struct Fixture {
    QTemporaryDir dir;
    QString db = dir.filePath("tips.db");

    // Tips 1..3 with the mark on `marked`; [TIPS] ShowTips := showTips (null: no key).
    Fixture(int marked, const QString& showTips)
    {
        store::Tips t(db);
        // With marked = 0 the comparison is false for 1, 2 and 3, so the file has three tips and
        // no mark.
        for (int i = 1; i <= 3; ++i)
            t.add({0, i, QStringLiteral("Tipp Nummer %1").arg(i), i == marked});
        state().inidatei_user = dir.filePath("KOV2020User.INI");
        // The test is for a null string and not for an empty one, so an empty text would still be
        // written as a value.
        if (!showTips.isNull())
            iniWrite(state().inidatei_user, "TIPS", "ShowTips", showTips);
    }

    // Gives the number of the marked tip, but only when exactly one row has the mark. No mark
    // gives 0 and two marks give -2, so a mark left behind on the old tip cannot pass for a tip
    // number.
    int marked() const
    {
        int nr = 0, n = 0;
        for (const auto& r : store::Tips(db).all())
            if (r.TipsShow) {
                nr = r.TipNr;
                ++n;
            }
        return n == 1 ? nr : -n;
    }
    QString showTips() const { return iniRead(state().inidatei_user, "TIPS", "ShowTips"); }
};

} // namespace

class TestTippsFenster : public QObject {
    Q_OBJECT
private slots:
    void paging_data();
    void paging();
    void startsFromRuntimeText();
};

// Closing with Schließen or Esc moves the mark to the tip after the one on display, going round
// from 3 to 1. That is why markAfter differs from shown in those rows.
void TestTippsFenster::paging_data()
{
    QTest::addColumn<int>("marked");
    QTest::addColumn<QString>("showTips");
    QTest::addColumn<QString>("steps");       // w Weiter, z Zurück, b tick/untick the box
    QTest::addColumn<QString>("close");       // "schliessen", "esc", "closebox"
    QTest::addColumn<QString>("shown");       // number on display before closing
    QTest::addColumn<int>("markAfter");
    QTest::addColumn<QString>("showAfter");

    // From tip 3, Weiter goes round to tip 1, and closing then marks tip 2 for the next start.
    QTest::newRow("last tip: Weiter shows the first, Schließen marks the second")
        << 3 << "1" << "w" << "schliessen" << "1" << 2 << "1";
    QTest::newRow("first tip: Zurück shows the last; Esc closes as Schließen")
        << 1 << "1" << "z" << "esc" << "3" << 1 << "1";
    QTest::newRow("box unticked: 0 written") << 2 << "1" << "b" << "schliessen" << "2" << 3 << "0";
    QTest::newRow("setting 0: box unticked, ticked by the user")
        << 2 << "0" << "b" << "schliessen" << "2" << 3 << "1";
    // Weiter goes from 1 to 2 and the mark follows at once. The tick made by "b" is dropped with
    // the close box, so ShowTips stays 0.
    QTest::newRow("close box: the page turn stays, the setting does not change")
        << 1 << "0" << "wb" << "closebox" << "2" << 2 << "0";
    // Without a mark there is no current tip: "w" leaves the fields empty, "z" goes to tip 3, and
    // closing goes round to mark tip 1.
    QTest::newRow("no mark: empty, Weiter nothing, Zurück the last")
        << 0 << "1" << "wz" << "schliessen" << "3" << 1 << "1";
}

void TestTippsFenster::paging()
{
    QFETCH(int, marked);
    QFETCH(QString, showTips);
    QFETCH(QString, steps);
    QFETCH(QString, close);
    QFETCH(QString, shown);
    QFETCH(int, markAfter);
    QFETCH(QString, showAfter);
    Fixture fx(marked, showTips);

    Tipps w(nullptr, fx.db);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tipps"));
    // The window is not shown yet, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the button would appear once the window does.
    QCOMPARE(child<QPushButton>(w, "okButton")->isVisibleTo(&w), false);
    QCOMPARE(child<QLineEdit>(w, "txtTipNr")->text(), marked ? QString::number(marked) : QString());
    QCOMPARE(child<QPlainTextEdit>(w, "txtTipp")->toPlainText(), marked ? QStringLiteral("Tipp Nummer %1").arg(marked) : QString());
    QCOMPARE(child<QCheckBox>(w, "chkShowTips")->isChecked(), showTips != u"0");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QChar c : steps) {
        if (c == u'w')
            child<QPushButton>(w, "BtnWeiter")->click();
        else if (c == u'z')
            child<QPushButton>(w, "BtnZurueck")->click();
        else
            child<QCheckBox>(w, "chkShowTips")->toggle();
    }
    // Checked before closing, since closing moves the mark on and the display could no longer be
    // told from it.
    QCOMPARE(child<QLineEdit>(w, "txtTipNr")->text(), shown);
    QCOMPARE(child<QPlainTextEdit>(w, "txtTipp")->toPlainText(), QStringLiteral("Tipp Nummer ") + shown);
    if (close == u"schliessen")
        child<QPushButton>(w, "cancelButton")->click();
    else if (close == u"esc")
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(fx.marked(), markAfter);
    QCOMPARE(fx.showTips(), showAfter);
}

void TestTippsFenster::startsFromRuntimeText()
{
    // The program's own tips: made from tips.txt into tips.db in the start directory.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(KAVENDRO_RUNTIME_SRC "/tips.txt"), dir.filePath("tips.txt")));
    // The start directory is global program state, so it is kept here and put back after the
    // dialog is gone.
    const QString before = state().startDir;
    state().startDir = dir.path();
    state().inidatei_user = dir.filePath("KOV2020User.INI");
    {
        // The inner block ends the dialog's life before the file is read again. The dialog is
        // neither shown nor closed here, so the mark found later on tip 2 comes from the page turn
        // alone.
        Tipps w;
        QCOMPARE(child<QLineEdit>(w, "txtTipNr")->text(), QStringLiteral("1"));
        QVERIFY(child<QPlainTextEdit>(w, "txtTipp")->toPlainText().size() > 40);
        child<QPushButton>(w, "BtnWeiter")->click();
        QCOMPARE(child<QLineEdit>(w, "txtTipNr")->text(), QStringLiteral("2"));
    }
    state().startDir = before;
    const auto all = store::Tips(dir.filePath("tips.db")).all();
    // The size check also protects the access to index 1 below.
    QVERIFY(all.size() >= 10);
    QVERIFY(all[1].TipsShow);
}

QTEST_MAIN(TestTippsFenster)
#include "test_tipps.moc"
