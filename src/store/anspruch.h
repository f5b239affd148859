#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct AnspruchRow {
    qint64 id = 0;
    int LfdNr = 0;
    int Jahr = 0;
    QString Grund;
    double Anzahl = 0;     // days; half days allowed
};

class Anspruch {
public:
    explicit Anspruch(Database& db) : db_(db) {}

    QList<AnspruchRow> all() const;                        // order Idx2
    QList<AnspruchRow> forEmployee(int lfdnr) const;       // order Idx2
    std::optional<AnspruchRow> get(int lfdnr, int year, const QString& grund) const;
    int count() const;

    qint64 add(const AnspruchRow& row);
    // Adds the rows many per statement; whole or not at all; their ids are not read back.
    void addMany(const QList<AnspruchRow>& rows);
    void update(const AnspruchRow& row);    // by id
    void markDeleted(qint64 id);

private:
    Database& db_;
};

} // namespace kavendro::store
