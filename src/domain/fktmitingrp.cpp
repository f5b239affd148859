/*
 * Answers the membership question by lookup, letting a blank group admit every employee.
 */
#include "domain/fktmitingrp.h"
#include "store/mitgrp.h"

namespace kavendro {

bool FktMitInGrp(store::Database& db, int lfdnr, const QString& gruppe)
{
    if (gruppe.trimmed().isEmpty())
        return true;
    return store::MitGrp(db).isMember(lfdnr, gruppe);
}

} // namespace kavendro
