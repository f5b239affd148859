/*
 * Decides which employees are shown, from the department, the group and the departed switch in the
 * program state. fromState copies these into a MitFilter, and MitInFilt::load adds the numbers of
 * the group's members, so that testing an employee needs no database. dropVanishedFilter changes
 * the program state itself, so a MitFilter made before it runs still holds the dropped name.
 */
#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "store/abt.h"
#include "store/grp.h"
#include "store/mitgrp.h"
#include "store/values.h"

namespace kavendro {

MitFilter MitFilter::fromState(const ProgramState& st)
{
    MitFilter f;
    f.abteilung = store::trimmedRight(st.m_abteilung);
    f.gruppe = store::trimmedRight(st.m_gruppe);
    f.deaktiv = st.m_deaktiv.trimmed() == QLatin1String("1");
    return f;
}

bool MitFilter::passesDepartment(const store::MitarbRow& m) const
{
    return !hasDepartment() || store::sameName(m.Abteilung, abteilung);
}

bool MitFilter::passesDeparted(const store::MitarbRow& m) const
{
    return !m.deAktiv || deaktiv;
}

// filter_ is declared first in the class and is therefore filled first. department_ and group_
// must ask it and not the parameter, which has been moved from by then.
MitInFilt::MitInFilt(MitFilter filter, QSet<int> groupMembers)
    : filter_(std::move(filter)), members_(std::move(groupMembers)), department_(filter_.hasDepartment()),
      group_(filter_.hasGroup())
{
}

MitInFilt MitInFilt::load(store::Database& db, const MitFilter& filter)
{
    QSet<int> members;
    if (filter.hasGroup()) {
        const auto rows = store::MitGrp(db).forGroup(store::trimmedRight(filter.gruppe));
        for (const auto& r : rows)
            if (store::sameName(r.Gruppe, filter.gruppe))
                members.insert(r.LfdNr);
    }
    return MitInFilt(filter, std::move(members));
}

bool MitInFilt::operator()(const store::MitarbRow* m) const
{
    if (!m || !filter_.passesDeparted(*m))
        return false;
    if (department_ && !store::sameName(m->Abteilung, filter_.abteilung))
        return false;
    // When the filter's group has no members the set is empty, and nobody passes.
    return !group_ || members_.contains(m->LfdNr);
}

QString dropVanishedFilter(store::Database& db, ProgramState& st)
{
    QStringList notes;
    const QString abteilung = store::trimmedRight(st.m_abteilung);
    // Gone means the filter shows nobody for it: a deleted department whose employees still
    // carry its name still shows them, and stays.
    const auto carries = [&abteilung](const store::MitarbRow& m) { return store::sameName(m.Abteilung, abteilung); };
    // The employees are scanned only when a department is set and its own row is gone.
    if (!abteilung.isEmpty() && !store::Abt(db).byName(abteilung) && store::Mitarb(db).scan(carries).isEmpty()) {
        notes << QStringLiteral("Die Abteilung \"%1\" des Mitarbeiterfilters gibt es nicht mehr; es werden "
                                "wieder die Mitarbeiter aller Abteilungen gezeigt.").arg(abteilung);
        st.m_abteilung.clear();
    }
    const QString gruppe = store::trimmedRight(st.m_gruppe);
    // Memberships that still name a deleted group keep it in the filter, as employees do for a
    // department.
    if (!gruppe.isEmpty() && !store::Grp(db).byName(gruppe) && store::MitGrp(db).forGroup(gruppe).isEmpty()) {
        notes << QStringLiteral("Die Gruppe \"%1\" des Mitarbeiterfilters gibt es nicht mehr; es werden "
                                "wieder die Mitarbeiter aller Gruppen gezeigt.").arg(gruppe);
        st.m_gruppe.clear();
    }
    return notes.join(QLatin1Char('\n'));
}

} // namespace kavendro
