#pragma once
// The schema and its forward migrations. Internal to the store.
#include <QStringList>

namespace kavendro::store::detail {

class EngineSql;

// Statements that bring a database from version `from` to `from + 1` (from 0: the whole schema),
// with the engine's column types filled in.
QStringList migration(int from, const EngineSql& engine);


} // namespace kavendro::store::detail
