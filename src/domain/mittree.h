#pragma once
// What the planner's employee tree shows: one node per employee that passes the filter, in the
// three views "Alle", "Abteilung" and "Gruppe". A node's text holds four ";"-separated columns
// (name, telephone, abbreviation, number); its last six characters are the node key.
#include "domain/mitfilter.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace kavendro {

namespace store { class Database; }

struct TreeNode {
    QString text;
    int level = 1;            // 1 headings and view 1, 2 employees under a heading
    bool departed = false;    // drawn in red
};

// The number in the last six characters of a node's or list entry's text (0 for headings).
int nodeKey(const QString& text);

// Employee node text for view type 1, 2 or 3; heading node text ("- ohne -" for an empty name).
QString treeEmployeeText(const store::MitarbRow& m, int view);
QString treeHeadingText(const QString& name);

// One view of the tree without its texts: each node shows an employee (a row of `rows`) or a
// heading; a node's text is made when asked, so a tree of many employees is cheap to build.
struct EmployeeTree {
    int view = 1;
    QList<store::MitarbRow> rows;   // the employees it was built from (shared, not copied)
    struct Node {
        int row = -1;               // the employee rows[row]; -1 for a heading
        int heading = -1;           // the heading headings[heading]
        bool departed = false;      // the employee has left (kept here: asked for every node)
    };
    std::vector<Node> nodes;
    QStringList headings;

    int size() const { return int(nodes.size()); }
    int level(int i) const { return view == 1 || nodes[size_t(i)].row < 0 ? 1 : 2; }
    bool departed(int i) const { return nodes[size_t(i)].departed; }
    int key(int i) const { return nodes[size_t(i)].row >= 0 ? rows[nodes[size_t(i)].row].LfdNr : 0; }
    QString text(int i) const;
    // Every node with its text.
    QList<TreeNode> textNodes() const;
};

// The builders, over rows the caller has read:
// view 1 from the employees in last-name order;
QList<TreeNode> buildAllTree(const QList<store::MitarbRow>& byLastName, const MitInFilt& filt);
// view 2 from the employees in last-name order (ordered here by department, then last name);
QList<TreeNode> buildDepartmentTree(const QList<store::MitarbRow>& byLastName, const MitInFilt& filt);
// view 3 from the memberships in group order and all employees.
QList<TreeNode> buildGroupTree(const QList<store::MitGrpRow>& byGroup,
                               const QList<store::MitarbRow>& employees, const MitFilter& filter);

// Reads what the view needs (the employees from the connection's staff snapshot, for view 3 the
// memberships too) and builds it without its texts.
EmployeeTree readEmployeeTree(store::Database& db, int view, const MitFilter& filter);

} // namespace kavendro
