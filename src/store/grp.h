/*
 * Declares the group row and its table class, which works on a database it does not own; that
 * database must outlive it.
 */
#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct GrpRow {
    qint64 id = 0;
    int GrpNr = 0;
    QString Gruppe;
};

class Grp {
public:
    enum class Order { grpnr, gruppe };
    explicit Grp(Database& db) : db_(db) {}

    std::optional<GrpRow> get(int grpnr) const;
    // Sorted by name unless the caller asks for number order.
    QList<GrpRow> all(Order order = Order::gruppe, bool descending = false) const;
    std::optional<GrpRow> seek(Order order, const QString& prefix) const;
    std::optional<GrpRow> byName(const QString& name) const;
    int count() const;

    // Fills in GrpNr and id of the passed row and returns the new number.
    int add(GrpRow& row);
    void update(const GrpRow& row);
    void markDeleted(int grpnr);

private:
    Database& db_;
};

} // namespace kavendro::store
