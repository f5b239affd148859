/*
 * Turns result rows into MitarbRow and KalenderRow, and supplies the column lists their queries
 * select. Lists and readers are tied together by position alone: each reader takes the n-th column
 * for the n-th name in the list. Every row type has two readers, one for QSqlQuery and one for
 * EngineRow, where a TextPool supplies the repeating texts. A column added or moved must therefore
 * change in the list, both readers and the column count in the header together.
 */
#include "store/rows.h"
#include "store/enginerows.h"

#include <QStringList>

namespace kavendro::store::detail {

namespace {

// The prefix goes before each name, not once before the list: id and LfdNr with "m." give "m.id,
// m.LfdNr".
QString prefixed(const QStringList& columns, const QString& prefix)
{
    QStringList out;
    for (const QString& c : columns)
        out << prefix + c;
    return out.join(", ");
}

// A text of the pool into a field: copied and moved in, both inline (an assignment would call
// into Qt for each of the texts of every row).
inline void put(QString& field, const QString& pooled) { field = QString(pooled); }

} // namespace

QString mitarbColumns(const QString& prefix)
{
    // The deletion mark geloescht and the key columns are not in the list, so a row read this way
    // does not show whether it is marked; the query has to filter on geloescht itself.
    static const QStringList columns = {"id", "LfdNr", "Nachname", "Vorname", "Kuerzel", "Abteilung",
                                        "Tel", "EMail", "Info", "VertrLfdNr", "Bild", "EinDatum",
                                        "AusDatum", "PersonalNr", "deAktiv", "Anrede", "GebDatum",
                                        "BeschArt"};
    return prefixed(columns, prefix);
}

QString kalenderColumns(const QString& prefix)
{
    static const QStringList columns = {"id", "LfdNr", "Datum", "GrundNr", "Grund", "GrundFarbe",
                                        "Info", "Wert", "VertrLfdNr", "Genehmigt", "UserName"};
    return prefixed(columns, prefix);
}

// Here i is the position of id in the result. In a join that selects the 11 Kalender columns
// first, i is 11 and BeschArt, the last column, is read at 28.
MitarbRow readMitarb(const QSqlQuery& q, int i)
{
    MitarbRow r;
    r.id = q.value(i).toLongLong();
    r.LfdNr = q.value(i + 1).toInt();
    r.Nachname = q.value(i + 2).toString();
    r.Vorname = q.value(i + 3).toString();
    r.Kuerzel = q.value(i + 4).toString();
    r.Abteilung = q.value(i + 5).toString();
    r.Tel = q.value(i + 6).toString();
    r.EMail = q.value(i + 7).toString();
    r.Info = q.value(i + 8).toString();
    r.VertrLfdNr = q.value(i + 9).toInt();
    r.Bild = q.value(i + 10).toString();
    r.EinDatum = dateFrom(q.value(i + 11));
    r.AusDatum = dateFrom(q.value(i + 12));
    r.PersonalNr = q.value(i + 13).toString();
    // Flags are stored as integers, and any value other than 0 counts as true.
    r.deAktiv = q.value(i + 14).toInt() != 0;
    r.Anrede = q.value(i + 15).toString();
    r.GebDatum = dateFrom(q.value(i + 16));
    // A NULL becomes 0 here, not the 1 that the table gives as the column's default.
    r.BeschArt = q.value(i + 17).isNull() ? 0.0 : q.value(i + 17).toDouble();
    return r;
}

// Uses the same offset rule as readMitarb(): with i at 0, UserName is read at 10.
KalenderRow readKalender(const QSqlQuery& q, int i)
{
    KalenderRow r;
    r.id = q.value(i).toLongLong();
    r.LfdNr = q.value(i + 1).toInt();
    r.Datum = dateFrom(q.value(i + 2));
    r.GrundNr = q.value(i + 3).toInt();
    r.Grund = q.value(i + 4).toString();
    r.GrundFarbe = q.value(i + 5).toInt();
    r.Info = q.value(i + 6).toString();
    r.Wert = q.value(i + 7).toDouble();
    r.VertrLfdNr = q.value(i + 8).toInt();
    r.Genehmigt = q.value(i + 9).toInt() != 0;
    r.UserName = q.value(i + 10).toString();
    return r;
}

// There is no offset here, so the Kalender columns must come first in the select.
// absencesBetween() reads into used rows again; a field left out here would keep the value of an
// earlier day.
void readKalender(const EngineRow& q, KalenderRow& r, TextPool& texts)
{
    r.id = q.integer(0);
    r.LfdNr = int(q.integer(1));
    r.Datum = q.date(2);
    r.GrundNr = int(q.integer(3));
    // The pool is given the UTF-8 bytes from the engine and returns a QString; copying that shares
    // its character data, so equal reasons need not be stored once per day.
    put(r.Grund, texts(q.utf8(4)));
    r.GrundFarbe = int(q.integer(5));
    put(r.Info, texts(q.utf8(6)));
    r.Wert = q.real(7);
    r.VertrLfdNr = int(q.integer(8));
    r.Genehmigt = q.integer(9) != 0;
    put(r.UserName, texts(q.utf8(10)));
}

void readMitarb(const EngineRow& q, MitarbRow& r, TextPool& texts, int i)
{
    // Names, departments and forms of address repeat over the staff; numbers and addresses don't.
    r.id = q.integer(i);
    r.LfdNr = int(q.integer(i + 1));
    put(r.Nachname, texts(q.utf8(i + 2)));
    put(r.Vorname, texts(q.utf8(i + 3)));
    put(r.Kuerzel, texts(q.utf8(i + 4)));
    put(r.Abteilung, texts(q.utf8(i + 5)));
    r.Tel = q.text(i + 6);
    r.EMail = q.text(i + 7);
    put(r.Info, texts(q.utf8(i + 8)));
    r.VertrLfdNr = int(q.integer(i + 9));
    put(r.Bild, texts(q.utf8(i + 10)));
    r.EinDatum = q.date(i + 11);
    r.AusDatum = q.date(i + 12);
    r.PersonalNr = q.text(i + 13);
    r.deAktiv = q.integer(i + 14) != 0;
    put(r.Anrede, texts(q.utf8(i + 15)));
    r.GebDatum = q.date(i + 16);
    // The last of the 18 columns, at i + 17. A column appended to the list is read after it, at i
    // + 18.
    r.BeschArt = q.real(i + 17);
}

} // namespace kavendro::store::detail
