#pragma once
// The demo database of the administration tool: a German organisation with departments, groups,
// reasons, holidays, employees (some departed) and their absences, entitlements and memberships.
#include <QString>
#include <functional>

namespace kavendro::store { class Database; }

namespace kavendro::tools {

struct DemoOptions {
    int employees = 60;
    int years = 3;              // the years covered end with next year and include this one
    unsigned seed = 1;
    int currentYear = 0;        // 0: the current year
    QString land;               // the state whose holidays are written; empty: the nationwide ones
};

struct DemoCounts {
    int employees = 0, absences = 0, holidays = 0, entitlements = 0, memberships = 0;
    int firstYear = 0, lastYear = 0;
};

// Fills an empty database. The same options give the same data. `progress` receives German
// progress lines for long runs.
DemoCounts writeDemo(store::Database& db, const DemoOptions& options,
                     const std::function<void(const QString&)>& progress);

} // namespace kavendro::tools
