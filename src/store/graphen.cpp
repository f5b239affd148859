/*
 * Loads and replaces the stored chart bytes, using the row with the lowest id.
 */
#include "store/graphen.h"

namespace kavendro::store {

QByteArray Graphen::oleGraph() const
{
    return db_.scalar("SELECT OleGraph FROM Graphen ORDER BY id LIMIT 1").toByteArray();
}

void Graphen::setOleGraph(const QByteArray& data)
{
    db_.transaction([&] {
        // In an empty table MIN(id) is NULL, so the update matches nothing and the insert follows.
        if (db_.write("UPDATE Graphen SET OleGraph = ? WHERE id = (SELECT MIN(id) FROM Graphen)", {data}) == 0)
            db_.write("INSERT INTO Graphen (OleGraph) VALUES (?)", {data});
    });
}

} // namespace kavendro::store
