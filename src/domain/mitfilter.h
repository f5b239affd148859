#pragma once
// The employee filter: department, group and whether departed employees are shown. The planner,
// its views and the preview all decide with the same test, FktMitInFilt.
#include "store/mitarb.h"
#include "store/values.h"

#include <QSet>
#include <QString>

namespace kavendro {

struct ProgramState;
namespace store { class Database; }

struct MitFilter {
    QString abteilung;       // empty: every department
    QString gruppe;          // empty: every group
    bool deaktiv = false;    // true: departed employees are shown too

    static MitFilter fromState(const ProgramState& st);
    bool hasGroup() const { return !store::trimmedRight(gruppe).isEmpty(); }
    bool hasDepartment() const { return !store::trimmedRight(abteilung).isEmpty(); }

    // The department test alone (the planner's restriction of the employee table).
    bool passesDepartment(const store::MitarbRow& m) const;
    bool passesDeparted(const store::MitarbRow& m) const;
};

// The filter test with the group memberships it needs, read once: construct it per refresh and
// ask it for every employee. Without a group filter no membership is read.
class MitInFilt {
public:
    MitInFilt() = default;
    MitInFilt(MitFilter filter, QSet<int> groupMembers);
    // One read of the memberships of the filter's group (none without a group filter).
    static MitInFilt load(store::Database& db, const MitFilter& filter);

    const MitFilter& filter() const { return filter_; }
    // FktMitInFilt: false without an employee row (null: the employee was not found).
    bool operator()(const store::MitarbRow* m) const;
    bool operator()(const store::MitarbRow& m) const { return (*this)(&m); }
    // True when every existing employee passes (no department or group, departed shown).
    bool passesEveryone() const { return filter_.deaktiv && !department_ && !group_; }

private:
    MitFilter filter_;
    QSet<int> members_;
    // The filter's questions that do not depend on the employee, answered once.
    bool department_ = false, group_ = false;
};

// A filter department or group that no longer exists (deleted or renamed on another workstation)
// and that no employee or membership carries any more would leave the planner empty without
// saying why: it is dropped from the filter in `st`, and the German note that says so is
// returned; empty when nothing was dropped.
QString dropVanishedFilter(store::Database& db, ProgramState& st);

} // namespace kavendro
