// Every window of the absence, calendar and master-data subsystems at its opening size and made as
// small as it goes: each control keeps a place of its own, none lies over another.
#include "domain/programstate.h"
#include "forms/abwesenheit/atbea.h"
#include "forms/abwesenheit/atdelzr.h"
#include "forms/abwesenheit/sammeleintrag.h"
#include "forms/ausgabe/abwexportdialog.h"
#include "forms/ausgabe/druck.h"
#include "forms/ausgabe/excelkalender.h"
#include "forms/hilfsfenster/userbea.h"
#include "forms/kalender/kaljahr.h"
#include "forms/kalender/kalmonat.h"
#include "forms/kalender/kalsum.h"
#include "forms/stammdaten/abtbea.h"
#include "forms/stammdaten/ansprbea.h"
#include "forms/stammdaten/feierbea.h"
#include "forms/stammdaten/grp2mit.h"
#include "forms/stammdaten/grpbea.h"
#include "forms/stammdaten/grundbea.h"
#include "forms/stammdaten/mit2grp.h"
#include "forms/stammdaten/mitbea.h"
#include "store/anspruch.h"
#include "support/scripteddialoge.h"
#include "support/scriptedfenster.h"
#include "support/testdb.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kavendro;

using Make = std::function<QDialog*(int lfdnr)>;
// A test table stores its column values through Qt's meta-type system, so the function type is
// declared there before addColumn<Make> and QFETCH use it.
Q_DECLARE_METATYPE(Make)

class TestWindowLayouts : public QObject {
    Q_OBJECT
private slots:
    void noOverlap_data();
    void noOverlap();
};

// Runs before any row of noOverlap, when no test database exists yet. That is why the rows carry
// functions that make a window instead of finished windows: the constructors run later, inside
// noOverlap, once the records are in place.
void TestWindowLayouts::noOverlap_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<bool>("smallest");
    // Captured by value, because the functions are called after this one has returned. The absence
    // entered in noOverlap lies on the next day, 5 March, so it falls in the same month.
    const QDate day(2024, 3, 4);
    // The int is the number of the employee noOverlap has just added; entries that don't need one
    // ignore it. "AnsprBea edit" asks for 2024 and "Urlaub", the same values noOverlap stores as
    // an entitlement, so the two places have to change together.
    const QList<std::pair<const char*, Make>> windows = {
        {"AtBea", [day](int n) { return new AtBea(nullptr, n, day, true); }},
        {"AtDelZR", [day](int n) { return new AtDelZR(nullptr, n, day); }},
        {"SammelEintrag", [day](int) { return new SammelEintrag(nullptr, day); }},
        {"KalMonat", [day](int n) { return new KalMonat(n, day); }},
        {"KalJahr", [day](int n) { return new KalJahr(n, day); }},
        {"KalSum", [day](int n) { return new KalSum(n, day); }},
        {"MitBea list", [](int n) { return new MitBea(n, 4); }},
        {"MitBea edit", [](int n) { return new MitBea(n, 2); }},
        {"AbtBea list", [](int) { return new AbtBea(0, 4); }},
        {"AbtBea edit", [](int) { return new AbtBea(1, 2); }},
        {"GrundBea list", [](int) { return new GrundBea(0, 4); }},
        {"GrundBea edit", [](int) { return new GrundBea(1, 2); }},
        {"GrpBea list", [](int) { return new GrpBea(0, 4); }},
        {"GrpBea edit", [](int) { return new GrpBea(1, 2); }},
        {"FeierBea list", [](int) { return new FeierBea(QDate(), 4); }},
        {"FeierBea new", [](int) { return new FeierBea(QDate(), 1); }},
        {"AnsprBea list", [](int n) { return new AnsprBea(n, 1900, QString(), 4); }},
        {"AnsprBea edit", [](int n) { return new AnsprBea(n, 2024, QStringLiteral("Urlaub"), 2); }},
        {"Mit2Grp", [](int n) { return new Mit2Grp(n); }},
        {"Grp2Mit", [](int) { return new Grp2Mit(); }},
        {"UserBea", [](int) { return new UserBea(); }},
        {"Druck", [](int) { return new Druck(); }},
        {"ExcelKalender", [](int) { return new ExcelKalender(); }},
        {"AbwExport CSV", [](int n) { return new AbwExportDialog(AbwExportDialog::Format::Csv, n); }},
        {"AbwExport ICS", [](int n) { return new AbwExportDialog(AbwExportDialog::Format::Ics, n); }},
    };
    // The 25 entries give 50 rows, for example "KalJahr, opening size" and "KalJahr, smallest".
    // Each size gets a newly made window, so the first check can't influence the second.
    for (const auto& [name, make] : windows) {
        QTest::addRow("%s, opening size", name) << make << false;
        QTest::addRow("%s, smallest", name) << make << true;
    }
}

void TestWindowLayouts::noOverlap()
{
    QFETCH(Make, make);
    QFETCH(bool, smallest);
    // Built anew for each row. The window is declared after the database and the scripted helpers,
    // so it is destroyed before them and can still reach them while it closes.
    test::TestDb tdb(test::DbKind::SQLite, true);
    test::ScriptedDialoge dlg;
    test::ScriptedFenster fen;
    tdb.addDepartment(QStringLiteral("Verwaltung"));
    tdb.addGroup(QStringLiteral("Messe"));
    tdb.addReason(QStringLiteral("Urlaub"));
    const int meier = tdb.addEmployee(QStringLiteral("Meier"), QStringLiteral("Anna"), QStringLiteral("Verwaltung"));
    tdb.addEmployee(QStringLiteral("Schulz"), QStringLiteral("Bernd"), QStringLiteral("Verwaltung"));
    store::Anspruch(tdb.db()).add({0, meier, 2024, QStringLiteral("Urlaub"), 30.0});
    tdb.addDay(meier, QDate(2024, 3, 5));

    // The functions return a bare pointer with no owner, so the test takes ownership here.
    std::unique_ptr<QDialog> w(make(meier));
    w->show();
    // Controls get their final positions only when the window is shown, so measuring earlier would
    // compare provisional geometry.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Qt doesn't shrink a widget below its minimum size, so asking for 1 by 1 ends at the smallest
    // size the window allows.
    if (smallest)
        w->resize(1, 1);
    // Resizing and layout work partly through posted events; without this the check could still
    // see the previous positions.
    QApplication::processEvents();
    // Comparing the returned text with an empty string, instead of testing a bool, makes a failed
    // row print what the check found.
    QCOMPARE(test::misplacedControls(w.get()), QString());
    w->hide();
}

QTEST_MAIN(TestWindowLayouts)
#include "test_windowlayouts.moc"
