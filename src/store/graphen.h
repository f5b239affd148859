#pragma once
#include "store/database.h"
#include <QByteArray>

namespace kavendro::store {

// The one row of Graphen: the yearly summary's chart object (stored as bytes).
class Graphen {
public:
    explicit Graphen(Database& db) : db_(db) {}
    QByteArray oleGraph() const;
    void setOleGraph(const QByteArray& data);

private:
    Database& db_;
};

} // namespace kavendro::store
