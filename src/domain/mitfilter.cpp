#include "domain/mitfilter.h"
#include "domain/programstate.h"
#include "store/mitgrp.h"

namespace kavendro {

QString trimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return n == s.size() ? s : s.left(n);
}

bool sameName(const QString& a, const QString& b)
{
    return trimRight(a).compare(trimRight(b), Qt::CaseInsensitive) == 0;
}

MitFilter MitFilter::fromState(const ProgramState& st)
{
    MitFilter f;
    f.abteilung = trimRight(st.m_abteilung);
    f.gruppe = trimRight(st.m_gruppe);
    f.deaktiv = st.m_deaktiv.trimmed() == QLatin1String("1");
    return f;
}

bool MitFilter::passesDepartment(const store::MitarbRow& m) const
{
    return trimRight(abteilung).isEmpty() || sameName(m.Abteilung, abteilung);
}

bool MitFilter::passesDeparted(const store::MitarbRow& m) const
{
    return !m.deAktiv || deaktiv;
}

MitInFilt::MitInFilt(MitFilter filter, QSet<int> groupMembers)
    : filter_(std::move(filter)), members_(std::move(groupMembers))
{
}

MitInFilt MitInFilt::load(store::Database& db, const MitFilter& filter)
{
    QSet<int> members;
    if (filter.hasGroup()) {
        const auto rows = store::MitGrp(db).forGroup(trimRight(filter.gruppe));
        for (const auto& r : rows)
            if (sameName(r.Gruppe, filter.gruppe))
                members.insert(r.LfdNr);
    }
    return MitInFilt(filter, std::move(members));
}

bool MitInFilt::operator()(const store::MitarbRow* m) const
{
    if (!m)
        return false;
    if (!filter_.passesDepartment(*m) || !filter_.passesDeparted(*m))
        return false;
    return !filter_.hasGroup() || members_.contains(m->LfdNr);
}

} // namespace kavendro
