#pragma once
// Column lists and row readers shared by the table classes and the joined reads. Internal.
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/values.h"

#include <QSqlQuery>

namespace kavendro::store {
class EngineRow;
class TextPool;
}

namespace kavendro::store::detail {

// "id, LfdNr, ..." with every column name prefixed (e.g. "m.").
QString mitarbColumns(const QString& prefix = {});
QString kalenderColumns(const QString& prefix = {});
constexpr int MitarbColumnCount = 18;
constexpr int KalenderColumnCount = 11;

MitarbRow readMitarb(const QSqlQuery& q, int first = 0);
KalenderRow readKalender(const QSqlQuery& q, int first = 0);
// The same columns read straight from the engine (enginerows.h), texts that repeat over rows
// kept once in `texts`. Every field of the row is set, so a row may be read into again.
void readKalender(const EngineRow& q, KalenderRow& r, TextPool& texts);
void readMitarb(const EngineRow& q, MitarbRow& r, TextPool& texts, int first = 0);

} // namespace kavendro::store::detail
