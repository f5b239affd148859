#include "domain/mittree.h"
#include "domain/dates.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/staff.h"
#include "store/values.h"

#include <algorithm>

namespace kavendro {

namespace {
const QString kSep = QStringLiteral(";");

QString keyColumn(int lfdnr) { return numberKey(lfdnr, store::width::LfdNrDigits); }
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

QString EmployeeTree::text(int i) const
{
    const Node& n = nodes[size_t(i)];
    return n.row >= 0 ? treeEmployeeText(rows[n.row], view) : treeHeadingText(headings[n.heading]);
}

QList<TreeNode> EmployeeTree::textNodes() const
{
    QList<TreeNode> out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out.append(TreeNode{text(i), level(i), departed(i)});
    return out;
}

namespace {

EmployeeTree alleTree(const QList<store::MitarbRow>& byNachname, const MitInFilt& filt)
{
    EmployeeTree t{1, byNachname, {}, {}};
    t.nodes.reserve(size_t(byNachname.size()));
    for (int i = 0; i < byNachname.size(); ++i)
        if (filt(byNachname[i]))
            t.nodes.push_back({i, -1, byNachname[i].deAktiv});
    return t;
}

// A heading before each run of nodes with the same name (ignoring case and trailing blanks).
class Headings {
public:
    explicit Headings(EmployeeTree& t) : t_(t) {}
    void before(const QString& name)
    {
        if (t_.headings.isEmpty() || (name != t_.headings.constLast() && !store::sameName(name, t_.headings.constLast()))) {
            t_.headings.append(name);
            t_.nodes.push_back({-1, int(t_.headings.size()) - 1, false});
        }
    }

private:
    EmployeeTree& t_;
};

// `order`: the positions of the rows in department order (department key, last-name order).
EmployeeTree departmentTree(const QList<store::MitarbRow>& byNachname, const std::vector<int>& order,
                            const MitInFilt& filt)
{
    EmployeeTree t{2, byNachname, {}, {}};
    t.nodes.reserve(order.size() + 16);
    Headings headings(t);
    for (const int i : order) {
        const store::MitarbRow& m = byNachname[i];
        if (!filt(m))
            continue;
        headings.before(m.Abteilung);
        t.nodes.push_back({i, -1, m.deAktiv});
    }
    return t;
}

// `find`: the position in `employees` of an employee number, -1 for none.
template <typename Find>
EmployeeTree groupTree(const QList<store::MitGrpRow>& byGruppe, const QList<store::MitarbRow>& employees,
                       const Find& find, const MitFilter& filter)
{
    EmployeeTree t{3, employees, {}, {}};
    t.nodes.reserve(size_t(byGruppe.size()) + 16);
    Headings headings(t);
    const bool oneGroup = filter.hasGroup();
    for (const auto& g : byGruppe) {
        if (oneGroup && !store::sameName(g.Gruppe, filter.gruppe))
            continue;
        const int i = find(g.LfdNr);
        if (i < 0 || !filter.passesDepartment(employees[i]) || !filter.passesDeparted(employees[i]))
            continue;
        headings.before(g.Gruppe);
        t.nodes.push_back({i, -1, employees[i].deAktiv});
    }
    return t;
}

} // namespace

QList<TreeNode> buildTreeAlle(const QList<store::MitarbRow>& byNachname, const MitInFilt& filt)
{
    return alleTree(byNachname, filt).textNodes();
}

QList<TreeNode> buildTreeAbteilung(const QList<store::MitarbRow>& byNachname, const MitInFilt& filt)
{
    // Department order over the last-name order: a stable sort keeps the names in order.
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(size_t(byNachname.size()));
    QHash<QString, QString> keys;   // one sort key per department name
    for (int i = 0; i < byNachname.size(); ++i) {
        const QString& abt = byNachname[i].Abteilung;
        auto it = keys.find(abt);
        if (it == keys.end())
            it = keys.insert(abt, store::sortKey(abt));
        keyed.emplace_back(*it, i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& k : keyed)
        order.push_back(k.second);
    return departmentTree(byNachname, order, filt).textNodes();
}

QList<TreeNode> buildTreeGruppe(const QList<store::MitGrpRow>& byGruppe,
                                const QList<store::MitarbRow>& employees, const MitFilter& filter)
{
    QHash<int, int> byNr;
    byNr.reserve(employees.size());
    for (int i = 0; i < employees.size(); ++i)
        byNr.insert(employees[i].LfdNr, i);
    return groupTree(byGruppe, employees, [&](int nr) { return byNr.value(nr, -1); }, filter).textNodes();
}

EmployeeTree readEmployeeTree(store::Database& db, int view, const MitFilter& filter)
{
    const auto staff = db.staff();
    if (view == 3)
        return groupTree(store::MitGrp(db).all(store::MitGrp::Order::Gruppe), staff->rows,
                         [&](int nr) { return staff->indexOf(nr); }, filter);
    const MitInFilt filt = MitInFilt::load(db, filter);
    if (view != 2)
        return alleTree(staff->rows, filt);
    // The snapshot knows every row's place in department order (department key, last name).
    std::vector<int> order(staff->departmentRank.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[size_t(staff->departmentRank[i])] = int(i);
    return departmentTree(staff->rows, order, filt);
}

} // namespace kavendro
