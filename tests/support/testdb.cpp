/*
 * Gives each test a database of its own, as SQLite or in a fresh PostgreSQL schema, reached
 * through a catalogue file in a temporary directory. The object owns the database until install()
 * moves it into the program state; the destructor takes it back, drops the schema and closes it.
 * The add helpers fill in rows through the store classes.
 */
#include "support/testdb.h"

#include "domain/programstate.h"
#include "store/abt.h"
#include "store/grp.h"
#include "store/grund.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace kavendro::test {

namespace {

QString pgAddress() { return qEnvironmentVariable("KAVENDRO_TEST_PG").trimmed(); }

} // namespace

QList<DbKind> TestDb::kinds()
{
    QList<DbKind> out = {DbKind::SQLite};
    if (pgAddress().startsWith("postgresql://"))
        out << DbKind::PostgreSQL;
    return out;
}

QString TestDb::kindName(DbKind kind) { return kind == DbKind::SQLite ? "sqlite" : "postgresql"; }

void TestDb::addKindColumn()
{
    QTest::addColumn<int>("kind");
    for (DbKind k : kinds())
        QTest::newRow(qPrintable(kindName(k))) << int(k);
}

TestDb::TestDb(DbKind kind, bool installIt) : kind_(kind)
{
    if (!tmp_.isValid())
        qFatal("Kein temporäres Verzeichnis");
    if (kind == DbKind::SQLite) {
        own_ = store::Database::createSqlite(catalogueFile());
    } else {
        // The number is padded to 16 hex digits, so 255 gives kt_00000000000000ff. A random name
        // keeps tests that share a server apart.
        schema_ = QString("kt_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar('0'));
        QString url = pgAddress();
        // An address that already has parameters is continued with &, otherwise ? starts them.
        url += (url.contains('?') ? "&schema=" : "?schema=") + schema_;
        QFile f(catalogueFile());
        if (!f.open(QIODevice::WriteOnly) || f.write(url.toUtf8() + "\n") < 0)
            qFatal("KOV.dbc nicht schreibbar");
        // Closing flushes the address to disk before open() reads the file.
        f.close();
        own_ = store::Database::open(catalogueFile());
    }
    // Stays valid after install(), which moves ownership but not the database itself.
    db_ = own_.get();
    if (installIt)
        install();
}

TestDb::~TestDb()
{
    // Taken back only if it is still this database; a test may have put another one into the
    // state.
    if (state().db && state().db.get() == db_)
        own_ = std::move(state().db);
    if (kind_ == DbKind::PostgreSQL) {
        try {
            // When the database was closed or replaced meanwhile, a new connection is needed to
            // drop the schema.
            if (!own_)
                own_ = store::Database::open(catalogueFile());
            own_->exec("DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const store::Error& e) {
            // Only a warning, because an exception must not leave a destructor.
            qWarning("%s", e.what());
        }
    }
    // Closes the database before the members, and with them the temporary directory, are
    // destroyed.
    own_.reset();
}

store::Database& TestDb::db() { return *db_; }
QString TestDb::dir() const { return tmp_.path(); }
QString TestDb::catalogueFile() const { return tmp_.filePath("KOV.dbc"); }

std::unique_ptr<store::Database> TestDb::openAnother() const
{
    return store::Database::open(catalogueFile());
}

void TestDb::install()
{
    // A second call finds own_ empty and leaves the state as it is.
    if (own_)
        state().db = std::move(own_);
}

int TestDb::addEmployee(const QString& lastName, const QString& firstName, const QString& department)
{
    store::MitarbRow r;
    r.Nachname = lastName;
    r.Vorname = firstName;
    r.Abteilung = department;
    // Initials, first name first: Eva Albers gives EA, and without a first name just A.
    r.Kuerzel = (firstName.left(1) + lastName.left(1)).toUpper();
    r.Anrede = "Herr";
    r.EinDatum = QDate(2020, 1, 1);
    return store::Mitarb(db()).add(r);
}

int TestDb::addDepartment(const QString& name, const QString& mutter)
{
    store::AbtRow r;
    r.Abteilung = name;
    r.AbtMutter = mutter;
    return store::Abt(db()).add(r);
}

int TestDb::addGroup(const QString& name)
{
    store::GrpRow r;
    r.Gruppe = name;
    return store::Grp(db()).add(r);
}

int TestDb::addReason(const QString& name, int colour)
{
    store::GrundRow r;
    r.Grund = name;
    r.GrundFarbe = colour;
    return store::Grund(db()).add(r);
}

void TestDb::addDay(int lfdnr, const QDate& datum, const QString& grund, bool genehmigt)
{
    store::KalenderRow r;
    r.LfdNr = lfdnr;
    r.Datum = datum;
    r.Grund = grund;
    r.Genehmigt = genehmigt;
    r.UserName = "Test";
    store::Kalender(db()).upsert(r);
}

void TestDb::toFirstSchemaVersion()
{
    toFirstSchemaVersion(db());
}

void TestDb::toFirstSchemaVersion(store::Database& db)
{
    // PostgreSQL needs the table in DROP TRIGGER, while SQLite takes the name alone. No statement
    // here says IF EXISTS, so a second call on the same database fails at the first one.
    if (db.engine() == store::Engine::SQLite)
        for (const char* event : {"insert", "update", "delete"})
            db.exec(QString("DROP TRIGGER Mitarb_stand_%1").arg(event));
    else
        for (const char* trigger : {"Mitarb_neu", "Mitarb_geaendert", "Mitarb_entfernt", "Mitarb_geleert"})
            db.exec(QString("DROP TRIGGER %1 ON Mitarb").arg(trigger));
    db.exec("DROP TABLE MitarbAenderungen");
    db.exec("DROP TABLE Aenderungen");
    db.exec("DROP INDEX Mitarb_lfdnr_alle");
    db.write("UPDATE Schemaversion SET Version = 1");
}

} // namespace kavendro::test
