// Master-data rules on plain values: picture paths, the card's name line, the leading-part search.
#include "domain/stammdaten.h"
#include "store/mitarb.h"

#include <QtTest>

using namespace kavendro;

// The tests run on plain strings and rows and open no database. Qt Test calls a slot whose name
// ends in _data first, then runs the slot of the same name once per table row, so savePicture()
// sees five rows. mergeEmployee() has no table and holds its own example from start to end.
class TestStammdaten : public QObject {
    Q_OBJECT
private slots:
    // The pairing goes by name alone: savePicture_data must keep the name of savePicture plus the
    // ending, or the test slot runs without its table and QFETCH finds no values.
    void savePicture_data();
    void savePicture();
    void picturePath_data();
    void picturePath();
    void cardName_data();
    void cardName();
    void startsWithText_data();
    void startsWithText();
    void mergeEmployee();
};

namespace {
// Every field of an employee row, for comparing whole rows.
QString fieldsOf(const store::MitarbRow& r)
{
    // LfdNr is not part of the text, so mergeEmployee() compares it separately. Dates that are not
    // set become empty parts. A field added to the row has to be added here too, otherwise a merge
    // that loses it would still compare equal.
    return QStringList{r.Anrede, r.Nachname, r.Vorname, r.Kuerzel, r.Abteilung, r.Tel, r.EMail, r.PersonalNr,
                       QString::number(r.BeschArt), r.EinDatum.toString(Qt::ISODate), r.AusDatum.toString(Qt::ISODate),
                       r.GebDatum.toString(Qt::ISODate), QString::number(r.deAktiv), r.Info, r.Bild,
                       QString::number(r.VertrLfdNr)}
        .join(u'|');
}
} // namespace

// An employee saved on two workstations: each keeps the other's changes, only fields both
// changed to different values are named.
void TestStammdaten::mergeEmployee()
{
    // The row as it was before either side changed it. The merge needs this third row: a field
    // counts as changed here or there when it differs from this one, not when the two later rows
    // differ.
    store::MitarbRow opened;
    opened.LfdNr = 7;
    opened.Anrede = "Frau";
    opened.Nachname = "Schulz";
    opened.Vorname = "Eva";
    opened.EinDatum = QDate(2020, 1, 1);
    // Sixteen fields get a new value below and LfdNr keeps 7, so a field the merge forgets to take
    // over from the other workstation shows up in the comparison of the whole rows.
    store::MitarbRow other = opened;   // the other workstation changed every field
    other.Anrede = "Herr";
    other.Nachname = "Schulze";
    other.Vorname = "Evi";
    other.Kuerzel = "ES";
    other.Abteilung = "Lager";
    other.Tel = "100";
    other.EMail = "e@x.de";
    other.PersonalNr = "P1";
    other.BeschArt = 0.5;
    other.EinDatum = QDate(2021, 2, 2);
    other.AusDatum = QDate(2030, 3, 3);
    other.GebDatum = QDate(1990, 4, 4);
    other.deAktiv = true;
    other.Info = "neu";
    other.Bild = "Bilder\\e.png";
    other.VertrLfdNr = 3;

    // Three cases in one row. The last name goes from Schulz to Schulz-Meier here and to Schulze
    // there, the birthday also differs on both sides, and the note becomes "neu" on both, which is
    // a change without a conflict.
    store::MitarbRow here = opened;    // this one the last name (differently), the birthday and the note (alike)
    here.Nachname = "Schulz-Meier";
    here.GebDatum = QDate(1991, 5, 5);
    here.Info = "neu";
    const auto m = masterdata::mergeEmployee(opened, here, other);
    // Where both sides changed a field to different values, the merged row holds the value entered
    // here; the remaining fields come from the other workstation.
    store::MitarbRow expected = other;
    expected.Nachname = here.Nachname;
    expected.GebDatum = here.GebDatum;
    QCOMPARE(fieldsOf(m.row), fieldsOf(expected));
    QCOMPARE(m.row.LfdNr, 7);
    // The order counts, and the names are wordings for the user: the birthday is called Geb.Datum,
    // not by its field name. Info is missing because both sides hold the same text.
    QCOMPARE(m.conflicts, (QStringList{"Nachname", "Geb.Datum"}));
    QVERIFY(masterdata::employeeConflictQuestion(m.conflicts).contains(QStringLiteral(": Nachname, Geb.Datum.")));

    // Nothing saved elsewhere: exactly what was entered here, nothing named.
    const auto alone = masterdata::mergeEmployee(opened, here, opened);
    QCOMPARE(fieldsOf(alone.row), fieldsOf(here));
    QVERIFY(alone.conflicts.isEmpty());
}

void TestStammdaten::savePicture_data()
{
    QTest::addColumn<QString>("gewaehlt");
    QTest::addColumn<QString>("gespeichert");
    QTest::newRow("below the start directory") << "/opt/kav/Bilder/hans.png" << "Bilder\\hans.png";
    QTest::newRow("deeper") << "/opt/kav/Bilder/Team/a b.jpg" << "Bilder\\Team\\a b.jpg";
    QTest::newRow("elsewhere stays absolute") << "/home/eva/hans.png" << "/home/eva/hans.png";
    // "/opt/kavendro" begins with the characters of "/opt/kav" but lies outside it. A plain text
    // comparison would cut the path to "endro/x.png"; the start has to end at a directory
    // boundary.
    QTest::newRow("a sibling directory with the same start") << "/opt/kavendro/x.png" << "/opt/kavendro/x.png";
    QTest::newRow("cancelled") << "" << "";
}

void TestStammdaten::savePicture()
{
    QFETCH(QString, gewaehlt);
    QFETCH(QString, gespeichert);
    // The start directory is given once without and once with a closing slash. Both calls must
    // give the same stored text, for example Bilder\hans.png with no leading separator.
    QCOMPARE(masterdata::savePicture(gewaehlt, "/opt/kav"), gespeichert);
    QCOMPARE(masterdata::savePicture(gewaehlt, "/opt/kav/"), gespeichert);
}

void TestStammdaten::picturePath_data()
{
    QTest::addColumn<QString>("bild");
    QTest::addColumn<QString>("datei");
    // The way back from savePicture(): the stored backslashes become slashes and the start
    // directory is put in front. An absolute path gets no prefix, and an empty one stays empty
    // instead of naming the directory itself.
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
    // The fixed text around the first name stays when the name is missing: one blank after the
    // comma and two before the bracket make three blanks in a row. The null row in cardName()
    // gives the same pattern.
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
    // Upper and lower case are equal, but ü and u are different letters. A comparison that drops
    // the accents would find Mucha for "mü", and Anders for "Än" in the next row.
    QTest::newRow("umlaut is no base letter") << "Mucha" << "mü" << false;
    QTest::newRow("capital umlaut is no base letter") << "Anders" << "Än" << false;
    QTest::newRow("capital umlaut") << "Ängeby" << "än" << true;
    // Blanks at the end of the answer are dropped before comparing, so "Ver   " works like "Ver".
    // An answer that is empty matches the name, since an empty text starts every text.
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
