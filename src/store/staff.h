#pragma once
// Every existing employee as one connection keeps it between reads. The views and reports join
// their absence rows with it in memory instead of reading the employees again for every read;
// Database::staff() brings it up to date when the change stamp of Mitarb has moved, that is after
// any write to Mitarb from any workstation: it reads again only the employees the change log
// (MitarbAenderungen) names since the snapshot's stamp, and everyone when the log cannot say.
#include "store/mitarb.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

namespace kavendro::store {

struct StaffSnapshot {
    // Last-name order: nachname_key, then LfdNr. Beside each row its stored sort keys.
    QList<MitarbRow> rows;
    QStringList nachnameKeys, abteilungKeys;
    // Position of each row in department order: abteilung_key, nachname_key, LfdNr.
    std::vector<int> departmentRank;

    // Position in `rows` of the employee with this number, -1 when there is none.
    int indexOf(int lfdnr) const
    {
        return lfdnr >= 0 && size_t(lfdnr) < byNr.size() ? byNr[size_t(lfdnr)] : -1;
    }
    const MitarbRow* find(int lfdnr) const
    {
        const int i = indexOf(lfdnr);
        return i < 0 ? nullptr : &rows[i];
    }

    // Position by number (numbers are small and dense: employees are numbered from 1 and
    // numbers have six digits at most); -1 for numbers without an employee.
    std::vector<int> byNr;
};

// The employees of the snapshot whose birthday falls on that month and day, by LfdNr.
QList<MitarbRow> bornOn(const StaffSnapshot& staff, int month, int day);

namespace detail {
// Reads the snapshot (one round trip), with room made beforehand for `expected` employees (as
// many as the snapshot it replaces has).
std::shared_ptr<const StaffSnapshot> readStaff(const Database& db, qsizetype expected = 0);
// The snapshot `old`, taken at stamp `since`, with the employees changed after that stamp read
// again (one round trip); null when the log cannot answer (it starts after `since`) or names so
// many employees that reading all is cheaper. `old` itself when none changed. With `takeRows`,
// for a snapshot no one else holds, `old` may be changed in place or give up its rows: keep only
// what is returned.
std::shared_ptr<const StaffSnapshot> patchStaff(const Database& db, const std::shared_ptr<const StaffSnapshot>& old,
                                                qint64 since, bool takeRows);
}

} // namespace kavendro::store
