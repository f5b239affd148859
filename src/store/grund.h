/*
 * Declares the reason row and its table class. The class holds only a reference to the database,
 * which must outlive it.
 */
#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct GrundRow {
    qint64 id = 0;
    int GrundNr = 0;
    QString Grund;
    int GrundFarbe = 0;
};

class Grund {
public:
    enum class Order { grundnr, grund };
    explicit Grund(Database& db) : db_(db) {}

    std::optional<GrundRow> get(int grundnr) const;
    // Sorted by name unless the caller asks for number order.
    QList<GrundRow> all(Order order = Order::grund, bool descending = false) const;
    std::optional<GrundRow> seek(Order order, const QString& prefix) const;
    std::optional<GrundRow> byName(const QString& name) const;
    int count() const;

    // Writes the new GrundNr and id back into the passed row; the return value is the number.
    int add(GrundRow& row);
    void update(const GrundRow& row);
    void markDeleted(int grundnr);

private:
    Database& db_;
};

} // namespace kavendro::store
