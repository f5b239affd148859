#include "domain/mittree.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/planerqueries.h"
#include "store/values.h"

#include <algorithm>

namespace kavendro {

namespace {
const QString kSep = QStringLiteral(";");

QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }

TreeNode employeeNode(const store::MitarbRow& m, int view, int level)
{
    return TreeNode{treeEmployeeText(m, view), level, m.deAktiv};
}
} // namespace

int nodeKey(const QString& text)
{
    return text.right(store::width::LfdNrDigits).trimmed().toInt();
}

QString treeEmployeeText(const store::MitarbRow& m, int view)
{
    QString name = store::trimmedRight(m.Nachname) + QLatin1Char(' ') + store::trimmedRight(m.Vorname);
    if (view == 1)
        name += QStringLiteral(", ") + store::trimmedRight(m.Abteilung);
    return name + kSep + store::trimmedRight(m.Tel) + kSep + store::trimmedRight(m.Kuerzel) + kSep + keyColumn(m.LfdNr);
}

QString treeHeadingText(const QString& name)
{
    QString n = store::trimmedRight(name);
    if (n.isEmpty())
        n = QStringLiteral("- ohne -");
    return n + kSep + kSep + kSep + keyColumn(0);
}

QList<TreeNode> buildTreeAlle(const QList<store::MitarbRow>& byNachname, const MitInFilt& filt)
{
    QList<TreeNode> nodes;
    nodes.reserve(byNachname.size());
    for (const auto& m : byNachname)
        if (filt(m))
            nodes.append(employeeNode(m, 1, 1));
    return nodes;
}

QList<TreeNode> buildTreeAbteilung(const QList<store::MitarbRow>& byNachname, const MitInFilt& filt)
{
    // Department order over the last-name order: a stable sort keeps the names in order.
    struct Item { QString key; const store::MitarbRow* m; };
    QList<Item> items;
    items.reserve(byNachname.size());
    QHash<QString, QString> keys;   // one sort key per department name
    for (const auto& m : byNachname) {
        if (!filt(m))
            continue;
        auto it = keys.find(m.Abteilung);
        if (it == keys.end())
            it = keys.insert(m.Abteilung, store::sortKey(m.Abteilung));
        items.append(Item{*it, &m});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });

    QList<TreeNode> nodes;
    nodes.reserve(items.size() + 16);
    bool haveHeading = false;
    QString heading;
    for (const auto& it : items) {
        if (!haveHeading || !store::sameName(it.m->Abteilung, heading)) {
            heading = it.m->Abteilung;
            haveHeading = true;
            nodes.append(TreeNode{treeHeadingText(heading), 1, false});
        }
        nodes.append(employeeNode(*it.m, 2, 2));
    }
    return nodes;
}

QList<TreeNode> buildTreeGruppe(const QList<store::MitGrpRow>& byGruppe,
                                const QList<store::MitarbRow>& employees, const MitFilter& filter)
{
    QHash<int, const store::MitarbRow*> byNr;
    byNr.reserve(employees.size());
    for (const auto& m : employees)
        byNr.insert(m.LfdNr, &m);

    QList<TreeNode> nodes;
    bool haveHeading = false;
    QString heading;
    for (const auto& g : byGruppe) {
        if (filter.hasGroup() && !store::sameName(g.Gruppe, filter.gruppe))
            continue;
        const store::MitarbRow* m = byNr.value(g.LfdNr, nullptr);
        if (!m || !filter.passesDepartment(*m) || !filter.passesDeparted(*m))
            continue;
        if (!haveHeading || !store::sameName(g.Gruppe, heading)) {
            heading = g.Gruppe;
            haveHeading = true;
            nodes.append(TreeNode{treeHeadingText(heading), 1, false});
        }
        nodes.append(employeeNode(*m, 3, 2));
    }
    return nodes;
}

QList<TreeNode> readTree(store::Database& db, int view, const MitFilter& filter)
{
    const auto employees = store::planStaff(db);
    if (view == 3)
        return buildTreeGruppe(store::MitGrp(db).all(store::MitGrp::Order::Gruppe), employees, filter);
    const MitInFilt filt = MitInFilt::load(db, filter);
    return view == 2 ? buildTreeAbteilung(employees, filt) : buildTreeAlle(employees, filt);
}

} // namespace kavendro
