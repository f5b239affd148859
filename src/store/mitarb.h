#pragma once
#include "store/database.h"
#include <QList>
#include <optional>

namespace kavendro::store {

struct MitarbRow {
    qint64 id = 0;            // internal row id
    int LfdNr = 0;
    QString Nachname, Vorname, Kuerzel, Abteilung, Tel, EMail, Info;
    int VertrLfdNr = 0;
    QString Bild;
    QDate EinDatum, AusDatum;
    QString PersonalNr;
    bool deAktiv = false;
    QString Anrede;
    QDate GebDatum;
    double BeschArt = 1.0;
};

} // namespace kavendro::store

// Texts, dates and numbers only: a list of rows moves them as plain memory.
Q_DECLARE_TYPEINFO(kavendro::store::MitarbRow, Q_RELOCATABLE_TYPE);

namespace kavendro::store {

class Mitarb {
public:
    enum class Order { lfdnr, kuerzel, abteilung, nachname };
    explicit Mitarb(Database& db) : db_(db) {}

    std::optional<MitarbRow> get(int lfdnr) const;
    QList<MitarbRow> all(Order order = Order::lfdnr, bool descending = false) const;
    // Leading-part search: first row in `order` whose key begins with `prefix` (for nachname the
    // prefix is compared through sortKey, for kuerzel/abteilung as stored, for lfdnr equal number).
    std::optional<MitarbRow> seek(Order order, const QString& prefix) const;
    // Rows matching a condition on fields without an order (Tel, PersonalNr...), in `order`.
    QList<MitarbRow> scan(const std::function<bool(const MitarbRow&)>& condition,
                          Order order = Order::nachname) const;
    int count() const;

    // Takes a new number (never one given before), writes the row, returns the number.
    int add(MitarbRow& row);
    // Writes new employees whose numbers were taken before (Database::nextNumber), many rows per
    // statement; every row is checked before the first is written. Whole or not at all; the
    // rows' ids are not read back.
    void addMany(const QList<MitarbRow>& rows);
    void update(const MitarbRow& row);     // by LfdNr
    void markDeleted(int lfdnr);

private:
    Database& db_;
};

} // namespace kavendro::store
