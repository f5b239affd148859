/*
 * Checks FktMitInGrp() against real test databases, once for each kind that TestDb offers. The
 * data slot crosses those kinds with the cases, and the test slot fills a database, makes one of
 * two employees a member of "Vertrieb Nord" and asks about the group in the row. Group names must
 * match as a whole, apart from case and trailing blanks.
 */
#include "domain/fktmitingrp.h"
#include "store/mitgrp.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;
using kavendro::test::DbKind;
using kavendro::test::TestDb;

class TestFktMitInGrp : public QObject {
    Q_OBJECT

private slots:
    void membership_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("employee");   // "member" (of "Vertrieb Nord") or "none"
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<bool>("expected");
        for (DbKind k : TestDb::kinds()) {
            const QString n = TestDb::kindName(k) + ": ";
            QTest::newRow(qPrintable(n + "exact")) << int(k) << "member" << "Vertrieb Nord" << true;
            QTest::newRow(qPrintable(n + "other case, trailing blanks")) << int(k) << "member" << "VERTRIEB nord   "
                                                                         << true;
            // "Vertrieb" exists as a group of its own, so a match on the beginning of the name
            // would wrongly report membership.
            QTest::newRow(qPrintable(n + "leading part only")) << int(k) << "member" << "Vertrieb" << false;
            QTest::newRow(qPrintable(n + "other group")) << int(k) << "member" << "Betriebsrat" << false;
            // An empty or blank group sets no condition, so even the employee without any group
            // gets true.
            QTest::newRow(qPrintable(n + "empty group")) << int(k) << "none" << "" << true;
            QTest::newRow(qPrintable(n + "blank group")) << int(k) << "none" << "   " << true;
            QTest::newRow(qPrintable(n + "no membership")) << int(k) << "none" << "Vertrieb Nord" << false;
            QTest::newRow(qPrintable(n + "no employee")) << int(k) << "nobody" << "Vertrieb Nord" << false;
        }
    }
    void membership()
    {
        QFETCH(int, kind);
        QFETCH(QString, employee);
        QFETCH(QString, gruppe);
        QFETCH(bool, expected);
        TestDb t{DbKind(kind)};
        const int member = t.addEmployee("Müller", "Anna");
        const int none = t.addEmployee("Schmidt", "Jan");
        t.addGroup("Vertrieb Nord");
        t.addGroup("Vertrieb");
        store::MitGrp(t.db()).add(member, "Vertrieb Nord");
        // The data rows cannot know the numbers that addEmployee() hands out, so they use words
        // that are resolved here. Any other word, such as "nobody", becomes 0, which stands for no
        // employee.
        const int lfdnr = employee == "member" ? member : employee == "none" ? none : 0;
        QCOMPARE(FktMitInGrp(t.db(), lfdnr, gruppe), expected);
    }
};

QTEST_GUILESS_MAIN(TestFktMitInGrp)
#include "test_fktmitingrp.moc"
