// The month report's table: which lines the selections and groupings give, in which order, the
// day codes, the total lines with their counts and shares, the headlines, and the read from the
// database on both engines.
#include "domain/dates.h"
#include "domain/rep01.h"
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"
#include "support/testdb.h"

#include <QtTest>

using namespace kavendro;
using kavendro::test::TestDb;

namespace {

store::MitarbRow mitarb(int nr, const QString& name, const QString& abt, bool deaktiv = false)
{
    store::MitarbRow m;
    m.LfdNr = nr;
    m.Nachname = name;
    m.Vorname = QStringLiteral("V") + name;
    m.Abteilung = abt;
    m.Kuerzel = name.left(3).toUpper();
    m.deAktiv = deaktiv;
    return m;
}

// Employees in surname order: Adler (1, Verkauf), Berg (2, Lager), Cramer (3, Verkauf, has left),
// Dorn (4, Lager). Memberships: Adler in Nord and Süd, Berg in Nord, Cramer in Süd, Dorn in none.
QList<store::MitarbRow> personal()
{
    return {mitarb(1, "Adler", "Verkauf"), mitarb(2, "Berg", "Lager"), mitarb(3, "Cramer", "Verkauf", true),
            mitarb(4, "Dorn", "Lager")};
}

QList<store::MitGrpRow> mitgliedschaften()
{
    return {{0, 1, "Nord"}, {0, 1, QStringLiteral("Süd")}, {0, 2, "Nord"}, {0, 3, QStringLiteral("Süd")},
            {0, 9, "Nord"} /* employee that no longer exists */};
}

Rep01Selection liste(const QString& spec)
{
    Rep01Selection l;
    if (spec == QLatin1String("alle"))
        return l;
    l.alle = false;
    l.names = spec.isEmpty() ? QStringList{} : spec.split(QLatin1Char(','));
    l.current = l.names.value(0);
    return l;
}

store::KalenderRow tag(int nr, const QDate& d, const QString& grund, bool genehmigt = true)
{
    store::KalenderRow k;
    k.LfdNr = nr;
    k.Datum = d;
    k.Grund = grund;
    k.Genehmigt = genehmigt;
    return k;
}

// "Gruppier|Summe|Nachname" per line; the grouping-4/5 keys with their inner blanks squeezed.
QStringList zeilen(const Rep01& r)
{
    QStringList out;
    for (const auto& z : r.lines)
        out << z.Gruppier.simplified() + QLatin1Char('|') + z.Summe + QLatin1Char('|') + z.Nachname;
    return out;
}

} // namespace

class TestRep01 : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void germanNameOrder();
    void orderOfTies_data();
    void orderOfTies();
    void dayCodesAndTotals_data();
    void dayCodesAndTotals();
    void headlines();
    void fromDatabase_data() { TestDb::addKindColumn(); }
    void fromDatabase();
};

void TestRep01::lines_data()
{
    QTest::addColumn<int>("gruppierung");
    QTest::addColumn<QString>("abteilung");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<bool>("deaktiv");
    QTest::addColumn<QStringList>("erwartet");

    const QString u = QString(30, QLatin1Char('_'));
    const auto summen = [&](const QString& g, int n) {
        return QStringList{g + "|SUMME1|" + u, g + "|SUMME2|Abwesend von " + QString::number(n),
                           g + "|SUMME3|Abwesenheit in %"};
    };
    QTest::newRow("alle, keine Gruppierung") << 1 << "alle" << "alle" << false
        << (QStringList{"||Adler", "||Berg", "||Dorn"} + summen("", 3));
    QTest::newRow("mit ausgeschiedenen") << 1 << "alle" << "alle" << true
        << (QStringList{"||Adler", "||Berg", "||Cramer", "||Dorn"} + summen("", 4));
    QTest::newRow("nach Abteilung") << 2 << "alle" << "alle" << false
        << (QStringList{"Lager||Berg", "Lager||Dorn"} + summen("Lager", 2) + QStringList{"Verkauf||Adler"} + summen("Verkauf", 1));
    QTest::newRow("Abteilung, Gross/klein und Blanks egal") << 1 << "lager  " << "alle" << false
        << (QStringList{"||Berg", "||Dorn"} + summen("", 2));
    QTest::newRow("nur Mitglieder der Gruppe") << 1 << "alle" << "nord" << false
        << (QStringList{"||Adler", "||Berg"} + summen("", 2));
    QTest::newRow("nach Gruppe, zwei Gruppen") << 3 << "alle" << QStringLiteral("Nord,Süd") << true
        << (QStringList{"Nord||Adler", "Nord||Berg"} + summen("Nord", 2) + QStringList{QStringLiteral("Süd||Adler"), QStringLiteral("Süd||Cramer")}
            + summen(QStringLiteral("Süd"), 2));
    QTest::newRow("Abteilung, dann Gruppe") << 4 << "alle" << "alle" << false
        << (QStringList{"Lager Nord||Berg"} + summen("Lager Nord", 1) + QStringList{"Verkauf Nord||Adler"} + summen("Verkauf Nord", 1)
            + QStringList{QStringLiteral("Verkauf Süd||Adler")} + summen(QStringLiteral("Verkauf Süd"), 1));
    QTest::newRow("Gruppe, dann Abteilung") << 5 << "Verkauf" << "alle" << false
        << (QStringList{"Nord Verkauf||Adler"} + summen("Nord Verkauf", 1) + QStringList{QStringLiteral("Süd Verkauf||Adler")}
            + summen(QStringLiteral("Süd Verkauf"), 1));
    QTest::newRow("niemand passt: eine leere Zeile") << 1 << "Einkauf" << "alle" << false << QStringList{"||"};
    QTest::newRow("nichts gewählt: eine leere Zeile") << 3 << "alle" << "" << false << QStringList{"||"};
}

void TestRep01::lines()
{
    QFETCH(int, gruppierung);
    QFETCH(QString, abteilung);
    QFETCH(QString, gruppe);
    QFETCH(bool, deaktiv);
    QFETCH(QStringList, erwartet);
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = gruppierung;
    a.hDeaktiv = deaktiv;
    a.department = liste(abteilung);
    a.group = liste(gruppe);
    const Rep01 r = rep01erzeuge(a, personal(), mitgliedschaften(), {});
    QCOMPARE(zeilen(r), erwartet);
    for (const auto& z : r.lines)
        if (z.Summe.isEmpty() && z.LfdNr == 2)
            QCOMPARE(z.Kuerzel, QStringLiteral("BE"));
}

// Names in the order of the tree and the lists: umlauts with their base letter, any case.
void TestRep01::germanNameOrder()
{
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = 2;
    const QList<store::MitarbRow> leute{mitarb(1, "Zimmermann", QStringLiteral("Übersetzung")),
                                        mitarb(2, QStringLiteral("Ängeby"), QStringLiteral("Übersetzung")),
                                        mitarb(3, "adler", QStringLiteral("Übersetzung")),
                                        mitarb(4, "Berg", "Vertrieb")};
    const QStringList namen = zeilen(rep01erzeuge(a, leute, {}, {}));
    QCOMPARE(namen.mid(0, 3), (QStringList{QStringLiteral("Übersetzung||adler"), QStringLiteral("Übersetzung||Ängeby"),
                                           QStringLiteral("Übersetzung||Zimmermann")}));
    QCOMPARE(namen.at(3), QStringLiteral("Übersetzung|SUMME1|") + QString(30, u'_'));
    QCOMPARE(namen.at(6), QStringLiteral("Vertrieb||Berg"));
}

// Lines whose keys tie keep the order they came in (the employees' last-name order): the same
// name in other letters, names alike in their first 30 characters, departments that differ
// only in case. The totals of such departments follow their lines as the index orders them.
void TestRep01::orderOfTies_data()
{
    QTest::addColumn<int>("gruppierung");
    QTest::addColumn<QStringList>("leute");      // "number:last name:department" in the order given
    QTest::addColumn<QStringList>("erwartet");

    const QString lang = QStringLiteral("Abcdefghijklmnopqrstuvwxyzabcd");   // 30 characters
    const QString u = QString(30, QLatin1Char('_'));
    const auto summen = [&](const QString& g, int n) {
        return QStringList{g + "|SUMME1|" + u, g + "|SUMME2|Abwesend von " + QString::number(n),
                           g + "|SUMME3|Abwesenheit in %"};
    };
    QTest::newRow("gleicher Schlüssel: wie gegeben") << 1
        << QStringList{"2:Berg:A", "1:berg:A", QStringLiteral("7:Müller:A"), "5:Muller:A", "3:Adler:A"}
        << (QStringList{"||Adler", "||Berg", "||berg", QStringLiteral("||Müller"), "||Muller"} + summen("", 5));
    QTest::newRow("gleich in den ersten 30 Zeichen") << 1
        << QStringList{"1:" + lang + "Z:A", "2:" + lang + "A:A", "3:" + lang.left(29) + ":A"}
        << (QStringList{"||" + lang.left(29), "||" + lang + "Z", "||" + lang + "A"} + summen("", 3));
    QTest::newRow("Abteilungen nur in Gross/klein verschieden") << 2
        << QStringList{"1:Adler:Lager", "2:Berg:lager", "3:Cramer:Lager", "4:Dorn:Verkauf"}
        << (QStringList{"Lager||Adler", "lager||Berg", "Lager||Cramer", "Lager|SUMME1|" + u, "lager|SUMME1|" + u,
                        "lager|SUMME2|Abwesend von 1", "Lager|SUMME2|Abwesend von 2", "Lager|SUMME3|Abwesenheit in %",
                        "lager|SUMME3|Abwesenheit in %", "Verkauf||Dorn"}
            + summen("Verkauf", 1));
}

void TestRep01::orderOfTies()
{
    QFETCH(int, gruppierung);
    QFETCH(QStringList, leute);
    QFETCH(QStringList, erwartet);
    QList<store::MitarbRow> mitarbeiter;
    for (const QString& l : leute) {
        const QStringList f = l.split(QLatin1Char(':'));
        mitarbeiter << mitarb(f[0].toInt(), f[1], f[2]);
    }
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.hGruppierung = gruppierung;
    QCOMPARE(zeilen(rep01erzeuge(a, mitarbeiter, {}, {})), erwartet);
}

void TestRep01::dayCodesAndTotals_data()
{
    QTest::addColumn<int>("monat");
    QTest::addColumn<int>("abwesend");       // of the first `abwesend` employees on day 1 (approved Urlaub)
    QTest::addColumn<int>("groesse");        // employees in the group
    QTest::addColumn<QString>("gruende");    // reason selection
    QTest::addColumn<QString>("codeErster");
    QTest::addColumn<QString>("absolut");
    QTest::addColumn<QString>("prozent");

    QTest::newRow("alle vier von vier") << 3 << 4 << 4 << "alle" << "UR" << "4" << "**";
    QTest::newRow("einer von drei") << 3 << 1 << 3 << "alle" << "UR" << "1" << "33";
    QTest::newRow("zwei von drei") << 3 << 2 << 3 << "alle" << "UR" << "2" << "67";
    QTest::newRow("einer von acht: halbe aufwärts") << 3 << 1 << 8 << "alle" << "UR" << "1" << "13";
    QTest::newRow("Grund nicht gewählt") << 3 << 2 << 3 << "Krank" << "" << "" << "";
    QTest::newRow("Februar") << 2 << 1 << 2 << "alle" << "UR" << "1" << "50";
}

void TestRep01::dayCodesAndTotals()
{
    QFETCH(int, monat);
    QFETCH(int, abwesend);
    QFETCH(int, groesse);
    QFETCH(QString, gruende);
    QFETCH(QString, codeErster);
    QFETCH(QString, absolut);
    QFETCH(QString, prozent);

    QList<store::MitarbRow> leute;
    QList<store::KalenderRow> tage;
    for (int i = 1; i <= groesse; ++i) {
        leute << mitarb(i, QStringLiteral("N%1").arg(i), "A");
        if (i <= abwesend)
            tage << tag(i, QDate(2024, monat, 1), "Urlaub");
    }
    // Employee 1 besides: not approved on day 2, the last day of the month before and the first of
    // the month after; day 3 of an employee without a line.
    tage << tag(1, QDate(2024, monat, 2), "Urlaub", false) << tag(1, QDate(2024, monat, 1).addDays(-1), "Krank")
         << tag(1, QDate(2024, monat, 1).addMonths(1), "Krank") << tag(99, QDate(2024, monat, 3), "Urlaub");
    Rep01Choices a;
    a.hMonat = monat;
    a.hJahr = 2024;
    a.reason = liste(gruende);
    const Rep01 r = rep01erzeuge(a, leute, {}, tage);
    QCOMPARE(r.lines.size(), groesse + 3);
    QCOMPARE(r.lines[0].Tag[0], codeErster);
    QCOMPARE(r.lines[0].Tag[1], gruende == QLatin1String("alle") ? QStringLiteral("ur") : QString());
    for (const auto& z : r.lines) {
        QVERIFY(z.Tag[2].isEmpty());
        for (int t = LastDayOfMonth(monat, 2024); t < 31; ++t)
            QVERIFY2(z.Tag[t].isEmpty(), qPrintable(QStringLiteral("Tag%1").arg(t + 1)));
    }
    const Rep01Line& abs = r.lines[groesse + 1];
    const Rep01Line& proz = r.lines[groesse + 2];
    QCOMPARE(abs.Summe, QStringLiteral("SUMME2"));
    QCOMPARE(abs.Nachname, QStringLiteral("Abwesend von %1").arg(groesse));
    QCOMPARE(abs.Tag[0], absolut);
    QCOMPARE(proz.Tag[0], prozent);
    QCOMPARE(abs.Tag[4], QString());     // nobody absent: empty, never "0"
}

void TestRep01::headlines()
{
    Rep01Choices a;
    a.hMonat = 3;
    a.hJahr = 2024;
    a.group = liste(QStringLiteral("Nord,Süd"));
    a.group.current = QStringLiteral("Süd  ");
    Rep01 r = rep01erzeuge(a, personal(), mitgliedschaften(), {});
    QCOMPARE(r.hHeadline1, QStringLiteral("März 2024"));
    QCOMPARE(r.hHeadline2, QStringLiteral("Abteilung: ALLE  Gruppe: SÜD  Grund: ALLE"));
    QCOMPARE(r.report, QStringLiteral("rep01"));
    QCOMPARE(Rep01::columns().size(), 8 + 31);
    QCOMPARE(Rep01::values(r.lines[0]).size(), 8 + 31);
}

void TestRep01::fromDatabase()
{
    QFETCH(int, kind);
    TestDb tdb(static_cast<test::DbKind>(kind));
    const int b = tdb.addEmployee("Bauer", "Bea", "Lager");
    const int a = tdb.addEmployee("Arndt", "Ali", "Lager");
    const int weg = tdb.addEmployee("Weg", "Wim", "Lager");
    store::MitGrp(tdb.db()).add(a, "Nord");
    store::MitGrp(tdb.db()).add(b, "Nord");
    tdb.addDay(a, QDate(2024, 3, 31), "Urlaub", true);
    tdb.addDay(b, QDate(2024, 3, 1), "Krank", false);
    tdb.addDay(b, QDate(2024, 4, 1), "Krank", true);
    tdb.addDay(b, QDate(2024, 3, 5), "Krank", true);
    store::Kalender(tdb.db()).remove(b, QDate(2024, 3, 5));
    store::Mitarb(tdb.db()).markDeleted(weg);

    Rep01Choices sel;
    sel.hMonat = 3;
    sel.hJahr = 2024;
    sel.hGruppierung = 3;
    int schritte = 0;
    const Rep01 r = rep01erzeuge(tdb.db(), sel, [&](int s, int n) { schritte = s == n ? n : 0; });
    QCOMPARE(schritte, 4);
    QCOMPARE(zeilen(r).mid(0, 2), (QStringList{"Nord||Arndt", "Nord||Bauer"}));
    QCOMPARE(r.lines.size(), 5);
    QCOMPARE(r.lines[0].Tag[30], QStringLiteral("UR"));
    QCOMPARE(r.lines[1].Tag[0], QStringLiteral("kr"));
    QCOMPARE(r.lines[1].Tag[4], QString());
    QCOMPARE(r.lines[0].Gruppe, QStringLiteral("Nord"));
}

QTEST_GUILESS_MAIN(TestRep01)
#include "test_rep01.moc"
