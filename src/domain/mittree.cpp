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

EmployeeTree allTree(const QList<store::MitarbRow>& byLastName, const MitInFilt& filt)
{
    EmployeeTree t{1, byLastName, {}, {}};
    t.nodes.reserve(size_t(byLastName.size()));
    for (int i = 0; i < byLastName.size(); ++i)
        if (filt(byLastName[i]))
            t.nodes.push_back({i, -1, byLastName[i].deAktiv});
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
    // The same for a name known by its text first: rows that share the heading's text (the
    // snapshot makes each name once) need not be visited; name() gives the row's name.
    template <typename Name>
    void before(QStringView text, const Name& name)
    {
        if (!t_.headings.isEmpty() && text.size() == t_.headings.constLast().size()
            && text.data() == t_.headings.constLast().constData())
            return;
        before(name());
    }

private:
    EmployeeTree& t_;
};

// `rank`: each row's position in department order (department key, last-name order).
EmployeeTree departmentTree(const QList<store::MitarbRow>& byLastName, const std::vector<int>& rank,
                            const MitInFilt& filt)
{
    // The rows are visited in their own order and each passing one is put in its place, so that
    // department order jumps across a small table rather than across the rows.
    struct Place {
        int row = -1;
        bool departed = false;
        QStringView department;
    };
    std::vector<Place> places(rank.size());
    for (int i = 0; i < byLastName.size(); ++i) {
        const store::MitarbRow& m = byLastName[i];
        if (filt(m))
            places[size_t(rank[size_t(i)])] = {i, m.deAktiv, m.Abteilung};
    }
    EmployeeTree t{2, byLastName, {}, {}};
    t.nodes.reserve(places.size() + 16);
    Headings headings(t);
    for (const Place& p : places) {
        if (p.row < 0)
            continue;
        headings.before(p.department, [&]() -> const QString& { return byLastName[p.row].Abteilung; });
        t.nodes.push_back({p.row, -1, p.departed});
    }
    return t;
}

// `find`: the position in `employees` of an employee number, -1 for none.
template <typename Find>
EmployeeTree groupTree(const QList<store::MitGrpRow>& byGroup, const QList<store::MitarbRow>& employees,
                       const Find& find, const MitFilter& filter)
{
    // Each employee's answer found once, in the rows' own order: the memberships come in group
    // order and would otherwise visit the rows at random.
    enum : char { Hidden, Shown, ShownDeparted };
    std::vector<char> shown(size_t(employees.size()));
    const bool oneGroup = filter.hasGroup(), oneDepartment = filter.hasDepartment();
    for (int i = 0; i < employees.size(); ++i) {
        const store::MitarbRow& m = employees[i];
        if (filter.passesDeparted(m) && (!oneDepartment || filter.passesDepartment(m)))
            shown[size_t(i)] = m.deAktiv ? ShownDeparted : Shown;
    }
    EmployeeTree t{3, employees, {}, {}};
    t.nodes.reserve(size_t(byGroup.size()) + 16);
    Headings headings(t);
    for (const auto& g : byGroup) {
        if (oneGroup && !store::sameName(g.Gruppe, filter.gruppe))
            continue;
        const int i = find(g.LfdNr);
        if (i < 0 || shown[size_t(i)] == Hidden)
            continue;
        headings.before(g.Gruppe);
        t.nodes.push_back({i, -1, shown[size_t(i)] == ShownDeparted});
    }
    return t;
}

} // namespace

QList<TreeNode> buildAllTree(const QList<store::MitarbRow>& byLastName, const MitInFilt& filt)
{
    return allTree(byLastName, filt).textNodes();
}

QList<TreeNode> buildDepartmentTree(const QList<store::MitarbRow>& byLastName, const MitInFilt& filt)
{
    // Department order over the last-name order: a stable sort keeps the names in order.
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(size_t(byLastName.size()));
    QHash<QString, QString> keys;   // one sort key per department name
    for (int i = 0; i < byLastName.size(); ++i) {
        const QString& departmentName = byLastName[i].Abteilung;
        auto it = keys.find(departmentName);
        if (it == keys.end())
            it = keys.insert(departmentName, store::sortKey(departmentName));
        keyed.emplace_back(*it, i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> rank(keyed.size());
    for (size_t r = 0; r < keyed.size(); ++r)
        rank[size_t(keyed[r].second)] = int(r);
    return departmentTree(byLastName, rank, filt).textNodes();
}

QList<TreeNode> buildGroupTree(const QList<store::MitGrpRow>& byGroup,
                               const QList<store::MitarbRow>& employees, const MitFilter& filter)
{
    QHash<int, int> byNr;
    byNr.reserve(employees.size());
    for (int i = 0; i < employees.size(); ++i)
        byNr.insert(employees[i].LfdNr, i);
    return groupTree(byGroup, employees, [&](int nr) { return byNr.value(nr, -1); }, filter).textNodes();
}

EmployeeTree readEmployeeTree(store::Database& db, int view, const MitFilter& filter)
{
    const auto staff = db.staff();
    if (view == 3)
        return groupTree(store::MitGrp(db).all(store::MitGrp::Order::Gruppe), staff->rows,
                         [&](int nr) { return staff->indexOf(nr); }, filter);
    const MitInFilt filt = MitInFilt::load(db, filter);
    if (view != 2)
        return allTree(staff->rows, filt);
    // The snapshot knows every row's place in department order (department key, last name).
    return departmentTree(staff->rows, staff->departmentRank, filt);
}

} // namespace kavendro
