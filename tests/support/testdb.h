#pragma once
// A fresh temporary database for one test: SQLite in a temporary directory, or a schema of its
// own on the PostgreSQL server named by KAVENDRO_TEST_PG. Optionally installed as the program's
// open database (state().db). Helpers add an employee, department, group, reason or day in one line.
#include "store/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kavendro::test {

enum class DbKind { SQLite, PostgreSQL };

class TestDb {
public:
    explicit TestDb(DbKind kind = DbKind::SQLite, bool install = false);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    // SQLite always; PostgreSQL too when KAVENDRO_TEST_PG holds a postgresql:// address.
    static QList<DbKind> kinds();
    static QString kindName(DbKind kind);     // "sqlite", "postgresql"
    // A _data() table with the one column "kind" (int) and one row per kind.
    static void addKindColumn();

    DbKind kind() const { return kind_; }
    store::Database& db();
    QString dir() const;                // the data directory (with KOV.dbc, for both engines)
    QString catalogueFile() const;      // dir()/KOV.dbc
    // Another connection to the same database, as a second workstation would open it.
    std::unique_ptr<store::Database> openAnother() const;
    // Hands the database to state().db; db() keeps working. Undone by the destructor.
    void install();

    int addEmployee(const QString& lastName, const QString& firstName = {}, const QString& department = {});
    int addDepartment(const QString& name, const QString& mutter = {});
    int addGroup(const QString& name);
    int addReason(const QString& name, int colour = 0);
    void addDay(int lfdnr, const QDate& datum, const QString& grund = "Urlaub", bool genehmigt = true);
    // Turns the database back into one of the first schema version, as an older program wrote it.
    void toFirstSchemaVersion();
    static void toFirstSchemaVersion(store::Database& db);

private:
    DbKind kind_;
    QTemporaryDir tmp_;
    QString schema_;                       // PostgreSQL: the test's own schema
    std::unique_ptr<store::Database> own_;
    store::Database* db_ = nullptr;
};

} // namespace kavendro::test
