#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct AbtRow {
    qint64 id = 0;
    int AbtNr = 0;
    QString Abteilung, AbtMutter;
};

class Abt {
public:
    enum class Order { abtnr, abteilung };
    explicit Abt(Database& db) : db_(db) {}

    std::optional<AbtRow> get(int abtnr) const;
    QList<AbtRow> all(Order order = Order::abteilung, bool descending = false) const;
    // Leading-part search in `order` (abteilung: through sortKey); VERKAUF NORD for "Verkauf"
    // when no exact match comes first.
    std::optional<AbtRow> seek(Order order, const QString& prefix) const;
    // Exact name, ignoring case and trailing blanks.
    std::optional<AbtRow> byName(const QString& name) const;
    int count() const;

    int add(AbtRow& row);              // new number, returns it
    void update(const AbtRow& row);    // by AbtNr
    void markDeleted(int abtnr);

private:
    Database& db_;
};

} // namespace kavendro::store
