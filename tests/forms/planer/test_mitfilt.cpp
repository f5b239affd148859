// The filter dialog when the filter names a department or group that another workstation has
// deleted or renamed meanwhile.
#include "domain/programstate.h"
#include "forms/planer/mitfilt.h"
#include "store/abt.h"
#include "store/grp.h"
#include "store/mitgrp.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace kavendro;
using namespace kavendro::test;

// Drives one MitFilt per data row. The saved filter sits in the global state(), a second handle to
// the same database makes the change, and the dialog is constructed only after that.
class TestMitFilt : public QObject {
    Q_OBJECT

private slots:
    // Each row starts from the same saved filter, department "lager " and group "TEAM". An empty
    // abteilung or gruppe means that this half of the filter is expected to be dropped while the
    // other half stays.
    void vanishedDepartmentOrGroup_data()
    {
        QTest::addColumn<QString>("change");       // what the other workstation does
        QTest::addColumn<QString>("note");         // empty: none
        QTest::addColumn<QString>("abteilung");    // the filter afterwards
        QTest::addColumn<QString>("gruppe");
        QTest::newRow("nothing") << "" << "" << "Lager" << "Team";
        // The note quotes the name in its saved case but without the trailing blank: "lager "
        // becomes "lager".
        const QString abtGone = QStringLiteral("Die Abteilung \"lager\" des Mitarbeiterfilters gibt es nicht mehr; "
                                               "es werden wieder die Mitarbeiter aller Abteilungen gezeigt.");
        QTest::newRow("department deleted") << "delete Abt" << abtGone << "" << "Team";
        QTest::newRow("department renamed") << "rename Abt" << abtGone << "" << "Team";
        // Its employees and members still carry the name: the filter still shows them.
        QTest::newRow("department deleted, employees kept") << "delete Abt, employee" << "" << "Lager" << "Team";
        QTest::newRow("group deleted, members kept") << "delete Grp, member" << "" << "Lager" << "Team";
        QTest::newRow("group deleted") << "delete Grp" << "Die Gruppe \"TEAM\" des Mitarbeiterfilters gibt es nicht "
                                                         "mehr; es werden wieder die Mitarbeiter aller Gruppen gezeigt."
                                       << "Lager" << "";
    }
    void vanishedDepartmentOrGroup()
    {
        QFETCH(QString, change);
        QFETCH(QString, note);
        QFETCH(QString, abteilung);
        QFETCH(QString, gruppe);
        TestDb t(DbKind::SQLite, true);
        ScriptedDialoge dlg;
        const int lager = t.addDepartment(QStringLiteral("Lager"));
        const int team = t.addGroup(QStringLiteral("Team"));
        // The filter as saved; the names are compared ignoring case and trailing blanks.
        state().m_abteilung = QStringLiteral("lager ");
        state().m_gruppe = QStringLiteral("TEAM");
        {
            auto other = t.openAnother();
            // The change text works as a small command: its beginning picks the table to delete
            // from, its end adds a row that still uses the name. "delete Abt, employee" does both.
            if (change.startsWith(QLatin1String("delete Abt")))
                store::Abt(*other).markDeleted(lager);
            if (change.endsWith(QLatin1String("employee")))
                t.addEmployee(QStringLiteral("Meier"), QString(), QStringLiteral("Lager"));
            if (change == QLatin1String("rename Abt")) {
                auto row = store::Abt(*other).get(lager);
                // The new name begins with the old one, so a dialog that compared only the
                // beginning of the names would fail this row.
                row->Abteilung = QStringLiteral("Lager und Versand");
                store::Abt(*other).update(*row);
            }
            if (change.startsWith(QLatin1String("delete Grp")))
                store::Grp(*other).markDeleted(team);
            if (change.endsWith(QLatin1String("member")))
                store::MitGrp(*other).add(t.addEmployee(QStringLiteral("Meier")), QStringLiteral("Team"));
        }

        // The constructor itself has to report the lost name, as the message is checked before any
        // button is clicked.
        MitFilt d;
        QCOMPARE(dlg.messages.size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty()) {
            QCOMPARE(dlg.messages[0].text, note);
            QCOMPARE(dlg.messages[0].title, QStringLiteral("Hinweis"));
        }
        // The dialog shows the filter as it now stands, and OK keeps it so.
        QCOMPARE(child<QCheckBox>(d, "chkAbteilung")->isChecked(), !abteilung.isEmpty());
        QCOMPARE(child<QCheckBox>(d, "chkGruppe")->isChecked(), !gruppe.isEmpty());
        child<QPushButton>(d, "BtnOK")->click();
        // Only the case may differ: "lager" and "Lager" both pass, a trailing blank kept from the
        // saved filter would not.
        QCOMPARE(state().m_abteilung.compare(abteilung, Qt::CaseInsensitive), 0);
        QCOMPARE(state().m_gruppe.compare(gruppe, Qt::CaseInsensitive), 0);
        // A failing QCOMPARE returns before this cleanup. The next row is not affected by that,
        // because it assigns both fields itself.
        state().m_abteilung.clear();
        state().m_gruppe.clear();
    }
};

QTEST_MAIN(TestMitFilt)
#include "test_mitfilt.moc"
