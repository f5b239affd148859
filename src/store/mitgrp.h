#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct MitGrpRow {
    qint64 id = 0;
    int LfdNr = 0;
    QString Gruppe;
};

class MitGrp {
public:
    enum class Order { LfdNr, Gruppe };
    explicit MitGrp(Database& db) : db_(db) {}

    QList<MitGrpRow> all(Order order = Order::LfdNr) const;
    QList<MitGrpRow> forEmployee(int lfdnr) const;            // order LfdNr
    QList<MitGrpRow> forGroup(const QString& gruppe) const;   // exact name, case-insensitive
    // Exact membership, ignoring case and trailing blanks; an empty group name is true.
    bool isMember(int lfdnr, const QString& gruppe) const;
    int count() const;

    void add(int lfdnr, const QString& gruppe);
    // Adds the memberships (LfdNr, Gruppe of each row) many per statement; whole or not at all.
    void addMany(const QList<MitGrpRow>& rows);
    void markDeleted(qint64 id);
    void remove(int lfdnr, const QString& gruppe);            // marks the matching rows

private:
    Database& db_;
};

} // namespace kavendro::store
