// The tree list: nodes and levels, sorting over all levels in both directions, node events.
#include "widgets/treelist.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSignalSpy>
#include <QtTest>

using namespace kavendro;

namespace {

// Two headings with two employees each, in build order.
void build(TreeList& tree)
{
    // Emptying first lets a test call this again on the same tree; otherwise the six nodes would
    // be added to the old ones.
    tree.removeAll();
    // Semicolons separate the columns, and the padded number at the end is what nodeKey() returns.
    // A level-2 node goes under the heading added before it.
    tree.addNode(QStringLiteral("Vertrieb;;;     0"), 1);
    tree.addNode(QStringLiteral("Zander Anna;31;ZA;     3"), 2);
    tree.addNode(QStringLiteral("Adam Bert;12;AD;     1"), 2);
    tree.addNode(QStringLiteral("Einkauf;;;     0"), 1);
    tree.addNode(QStringLiteral("Müller Carl;20;MC;     2"), 2);
    tree.addNode(QStringLiteral("Bauer Dora;44;BD;     4"), 2);
}

QStringList names(const TreeList& tree)
{
    QStringList l;
    // One running index covers both levels, each heading followed by its employees. Reading the
    // text of every node also makes a source produce all its texts.
    for (int i = 0; i < tree.nodeCount(); ++i)
        l << QString::number(tree.nodeLevel(i)) + ' ' + tree.nodeText(i).section(';', 0, 0);
    return l;
}

// The nodes of build() as a source that counts the texts it is asked for.
class Source : public TreeListSource {
public:
    const QStringList texts{"Vertrieb;;;     0", "Zander Anna;31;ZA;     3", "Adam Bert;12;AD;     1",
                            "Einkauf;;;     0", "Müller Carl;20;MC;     2", "Bauer Dora;44;BD;     4"};
    // Mutable because text() is const but has to count its calls.
    mutable int made = 0;
    int count() const override { return int(texts.size()); }
    // Headings are told by the key 0. The blank before it belongs to the test, so a key such as 10
    // would not count as a heading.
    int level(int node) const override { return texts[node].endsWith(QLatin1String(" 0")) ? 1 : 2; }
    QColor color(int node) const override { return node == 5 ? QColor(255, 0, 0) : QColor(); }
    QString text(int node) const override
    {
        ++made;
        return texts[node];
    }
    // The key field is six characters wide: "     3" is trimmed and gives 3. It reads the stored
    // list directly, not through text(), so asking for a key leaves the counter alone.
    int key(int node) const override { return texts[node].right(6).trimmed().toInt(); }
};

} // namespace

// Most tests fill a tree with the same six nodes, from texts or from a source, and check it
// through node indexes, the item model, signals or the accessibility interface. Node indexes run
// over both levels in display order, so the same index can mean another node after a sort.
class TestTreeList : public QObject {
    Q_OBJECT
private slots:
    void nodes()
    {
        TreeList tree;
        build(tree);
        tree.setNodeForeColor(5, QColor(255, 0, 0));
        QCOMPARE(tree.nodeCount(), 6);
        QCOMPARE(names(tree), (QStringList{"1 Vertrieb", "2 Zander Anna", "2 Adam Bert", "1 Einkauf",
                                           "2 Müller Carl", "2 Bauer Dora"}));
        QCOMPARE(tree.nodeKey(1), 3);
        QCOMPARE(tree.nodeKey(3), 0);
        QCOMPARE(tree.nodeText(4), QStringLiteral("Müller Carl;20;MC;     2"));
        QCOMPARE(tree.nodeForeColor(5), QColor(255, 0, 0));
        QCOMPARE(tree.nodeForeColor(4), QColor());
        const QAbstractItemModel* m = tree.model();
        QCOMPARE(m->rowCount(), 2);
        // Model rows count within their parent and columns from 0: row 1 under the second heading
        // is Bauer Dora, and column 2 holds her abbreviation.
        QCOMPARE(m->index(1, 2, m->index(1, 0)).data().toString(), QStringLiteral("BD"));
        // a level-2 node before any level-1 node is a top node
        tree.removeAll();
        tree.addNode(QStringLiteral("Ohne;;;     5"), 2);
        QCOMPARE(tree.nodeLevel(0), 1);
        // Only index 0 exists now; an index past the end gives an empty text.
        QCOMPARE(tree.nodeText(1), QString());
    }

    // Nodes from a source: the same tree as from texts; a text is made only when asked for and
    // then once, the keys come without texts.
    void sourceNodes()
    {
        TreeList tree;
        build(tree);
        const QStringList fromTexts = names(tree);
        auto source = std::make_shared<Source>();
        tree.setNodes(source);
        QCOMPARE(tree.nodeCount(), 6);
        QCOMPARE(tree.nodeKey(1), 3);
        QCOMPARE(tree.nodeLevel(4), 2);
        QCOMPARE(tree.nodeForeColor(5), QColor(255, 0, 0));
        // Count, key, level and colour were all read by now, without a single text being made.
        QCOMPARE(source->made, 0);
        QCOMPARE(names(tree), fromTexts);
        QCOMPARE(tree.model()->index(1, 2, tree.model()->index(1, 0)).data().toString(), QStringLiteral("BD"));
        // names() made all six texts; the model's cell after it reuses one of them.
        QCOMPARE(source->made, 6);
        tree.setNodeSortColumn(1);
        tree.sortNodes();
        QCOMPARE(names(tree), (QStringList{"1 Einkauf", "2 Bauer Dora", "2 Müller Carl", "1 Vertrieb", "2 Adam Bert",
                                           "2 Zander Anna"}));
        // Bauer Dora was node 5 in the source and is node 1 after sorting, and her colour has
        // moved with her.
        QCOMPARE(tree.nodeForeColor(1), QColor(255, 0, 0));
        QCOMPARE(source->made, 6);
        // nodes added afterwards go under the last heading
        tree.addNode(QStringLiteral("Wolf Emil;55;WE;     5"), 2);
        QCOMPARE(tree.nodeLevel(6), 2);
        // Vertrieb is the last heading since the sort, although Einkauf is last in the source, so
        // the new node is its third child.
        QCOMPARE(tree.model()->rowCount(tree.model()->index(1, 0)), 3);
    }

    // A screen reader reads the shown nodes row by row, each column as its own cell.
    void accessible()
    {
        TreeList tree;
        tree.setColumnHeader(1, QStringLiteral("Mitarbeiter"));
        tree.setColumnHeader(2, QStringLiteral("Telefon"));
        tree.setNodes(std::make_shared<Source>());
        tree.setNodeExpanded(3, true);   // Einkauf
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&tree);
        QVERIFY(a && a->tableInterface());
        QAccessibleTableInterface* table = a->tableInterface();
        // Vertrieb stays collapsed, so its employees are not counted. Table rows and columns start
        // at 0, while setColumnHeader() counts from 1: column 1 here is header 2.
        QCOMPARE(table->rowCount(), 4);   // Vertrieb, Einkauf and its two employees
        QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("Müller Carl"));
        QCOMPARE(table->cellAt(3, 1)->text(QAccessible::Name), QStringLiteral("44"));
        QCOMPARE(table->columnDescription(1), QStringLiteral("Telefon"));
    }

    void sort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("name ascending") << 1 << 0
            << QStringList{"1 Einkauf", "2 Bauer Dora", "2 Müller Carl", "1 Vertrieb", "2 Adam Bert", "2 Zander Anna"};
        // The nodes of build() already descend by name on both levels, so this order equals the
        // build order.
        QTest::newRow("name descending") << 1 << 1
            << QStringList{"1 Vertrieb", "2 Zander Anna", "2 Adam Bert", "1 Einkauf", "2 Müller Carl", "2 Bauer Dora"};
        QTest::newRow("abbreviation ascending, headings keep their order") << 3 << 0
            << QStringList{"1 Vertrieb", "2 Adam Bert", "2 Zander Anna", "1 Einkauf", "2 Bauer Dora", "2 Müller Carl"};
        // Headings have no abbreviation and compare equal; descending must not reverse them, only
        // the employees below each.
        QTest::newRow("abbreviation descending") << 3 << 1
            << QStringList{"1 Vertrieb", "2 Zander Anna", "2 Adam Bert", "1 Einkauf", "2 Müller Carl", "2 Bauer Dora"};
    }
    void sort()
    {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QStringList, order);
        TreeList tree;
        build(tree);
        tree.setNodeSortColumn(column);
        tree.setNodeSortDirection(direction);
        tree.sortNodes(0, true);
        QCOMPARE(names(tree), order);
        // the next build is in build order again
        build(tree);
        // Sort settings made before must not reorder nodes that are added later.
        QCOMPARE(names(tree).first(), QStringLiteral("1 Vertrieb"));
        QCOMPARE(names(tree).at(1), QStringLiteral("2 Zander Anna"));
    }

    void expandCollapseSelect()
    {
        TreeList tree;
        build(tree);
        tree.expandAllNodes();
        QVERIFY(tree.nodeExpanded(0) && tree.nodeExpanded(3));
        tree.collapseAllNodes();
        QVERIFY(!tree.nodeExpanded(0) && !tree.nodeExpanded(3));
        QSignalSpy selected(&tree, &TreeList::nodeSelectionChanged);
        tree.setNodeSelected(4, true);
        // The node can be selected although its heading is collapsed.
        QCOMPARE(tree.selectedIndex(), 4);
        QVERIFY(tree.nodeSelected(4));
        QCOMPARE(selected.last().at(0).toInt(), 4);
        // indexes follow the display order after a sort
        tree.setNodeSortColumn(1);
        tree.sortNodes();
        // Müller Carl stays selected and moves from index 4 to 2, behind Einkauf and Bauer Dora;
        // the key 2 confirms it is the same node.
        QCOMPARE(tree.selectedIndex(), 2);
        QCOMPARE(tree.nodeKey(tree.selectedIndex()), 2);
    }

    void events()
    {
        TreeList tree;
        tree.resize(400, 300);
        build(tree);
        // The employees need open headings, or visualRect() has no place to click for them.
        tree.expandAllNodes();
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy selected(&tree, &TreeList::nodeSelectionChanged);
        QSignalSpy dbl(&tree, &TreeList::nodeDoubleClicked);
        QSignalSpy right(&tree, &TreeList::nodeRightClicked);
        QSignalSpy keys(&tree, &TreeList::keyPressed);
        const QAbstractItemModel* m = tree.model();
        // Row 1 under Vertrieb is Adam Bert, node index 2. visualRect() is in viewport
        // coordinates, so the clicks go to the viewport.
        const QPoint adam = tree.visualRect(m->index(1, 0, m->index(0, 0))).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, adam);
        QCOMPARE(selected.last().at(0).toInt(), 2);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, adam);
        QCOMPARE(dbl.last().at(0).toInt(), 2);
        const QPoint einkauf = tree.visualRect(m->index(1, 0)).center();
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, einkauf);
        QCOMPARE(right.last().at(0).toInt(), 3);
        // The right click also moves the selection to the node under the pointer.
        QCOMPARE(tree.selectedIndex(), 3);
        QTest::keyClick(&tree, Qt::Key_Return);
        QCOMPARE(keys.last().at(0).toInt(), int(Qt::Key_Return));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestTreeList)
#include "test_treelist.moc"
