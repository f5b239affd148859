#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct FeiertagRow {
    qint64 id = 0;
    QDate Datum;
    QString Bez;
    int Farbe = 0;
};

class Feiertag {
public:
    explicit Feiertag(Database& db) : db_(db) {}

    // The first holiday of that date (one row per date is meant, a second is allowed).
    std::optional<FeiertagRow> get(const QDate& datum) const;
    QList<FeiertagRow> all(bool descending = false) const;            // order Datum
    QList<FeiertagRow> between(const QDate& from, const QDate& to) const;
    int count() const;

    qint64 add(const FeiertagRow& row);     // returns the new row's id
    void update(const FeiertagRow& row);    // by id
    void markDeleted(qint64 id);

private:
    Database& db_;
};

} // namespace kavendro::store
