#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct KalenderRow {
    qint64 id = 0;
    int LfdNr = 0;
    QDate Datum;
    int GrundNr = 0;
    QString Grund;
    int GrundFarbe = 0;      // Windows RGB
    QString Info;
    double Wert = 1.0;
    int VertrLfdNr = 0;
    bool Genehmigt = false;
    QString UserName;
};

} // namespace kavendro::store

// Moved in memory as a whole when a list of rows grows (its members are Qt's own relocatable types).
Q_DECLARE_TYPEINFO(kavendro::store::KalenderRow, Q_RELOCATABLE_TYPE);

namespace kavendro::store {

// One row per employee and day (unique over unmarked rows); every write of a day is an upsert.
class Kalender {
public:
    explicit Kalender(Database& db) : db_(db) {}

    std::optional<KalenderRow> get(int lfdnr, const QDate& datum) const;
    // An employee's days in order idx3 (by date); empty from/to = unbounded.
    QList<KalenderRow> forEmployee(int lfdnr, const QDate& from = {}, const QDate& to = {}) const;
    // All rows from..to (inclusive) ordered by date, then employee.
    QList<KalenderRow> between(const QDate& from, const QDate& to) const;
    // The days from..to (inclusive) of these employees only, in order idx3 (by employee, then
    // date); each number counts once, numbers without days give nothing.
    QList<KalenderRow> forEmployees(QList<int> lfdnrs, const QDate& from, const QDate& to) const;
    int count() const;

    // Writes the day: updates the unmarked row of (LfdNr, Datum) or adds one.
    void upsert(const KalenderRow& row);
    // Writes all rows in one transaction: all or none.
    void upsertMany(const QList<KalenderRow>& rows);
    // Adds the rows as new days in one transaction, many rows per statement: for filling a new
    // database in bulk. A day that holds a row already fails on the unique index, and nothing
    // is written.
    void addMany(const QList<KalenderRow>& rows);
    void remove(int lfdnr, const QDate& datum);               // marks deleted; no row: nothing
    int removeRange(int lfdnr, const QDate& from, const QDate& to); // one transaction; count
    // Rows of reason `grund` (case-insensitive, trimmed) whose colour is still oldColour get
    // newColour; returns how many.
    int recolour(const QString& grund, int oldColour, int newColour);

private:
    Database& db_;
};

} // namespace kavendro::store
