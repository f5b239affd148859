// The multi-column list: ";" entries, sorting, entry attributes, selection and entry events.
#include "widgets/multicolumnlist.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using namespace kavendro;

namespace {
// Entries of every kind of attribute, as a source that counts the entries it is asked for.
ListEntry sample(int i)
{
    // For i = 2 the text is ";X Urlaub;     2". The letter falls as i rises, so sorting by the
    // second part reverses the entries, while the number, padded to six places, sorts them back.
    ListEntry e;
    e.text = QStringLiteral(";%1 Urlaub;%2").arg(QChar(u'A' + 25 - i)).arg(i, 6);
    // The different divisors mix the attributes. Entry 5 has a picture, bold, a tool tip and a
    // colour but no note; entry 0 has a note and textTip but no picture.
    if (i % 2)
        e.pictures = {{1, 4}};
    e.subText = i % 3 ? QString() : QStringLiteral("Notiz %1").arg(i);
    e.subHeight = e.subText.isEmpty() ? 0 : 15;
    e.bold = i % 3;
    e.textTip = i % 4 == 0;
    e.toolTip = i % 4 == 1 ? QStringLiteral("Tipp") : QString();
    if (i == 5)
        e.color = QColor(255, 0, 0);
    return e;
}
// Makes its entries on demand and counts each request in `asked`, so a test can tell when the list
// really needed one. With saysParts it can also name the texts of one part without making entries.
class Source : public ListSource {
public:
    explicit Source(int n, bool saysParts = false) : n_(n), saysParts_(saysParts) {}
    int count() const override { return n_; }
    ListEntry entry(int index) const override
    {
        ++asked;
        return sample(index);
    }
    ListParts partTexts(int part) const override
    {
        ListParts out;
        // Without saysParts_ the loop never runs, and the empty answer stands for a source that
        // offers no part texts.
        for (int i = 0; saysParts_ && i < n_; ++i) {
            // Goes to sample() directly, not through entry(), so that answering for the parts does
            // not raise `asked`.
            const QString text = sample(i).text.section(QLatin1Char(';'), part, part);
            const auto at = std::find(out.texts.begin(), out.texts.end(), text);
            // The index is taken before the text is added: for a new text it equals the old size,
            // which is just where push_back then puts it. The texts a, b, a give texts {a, b} and
            // of {0, 1, 0}.
            out.of.push_back(int(at - out.texts.begin()));
            if (at == out.texts.end())
                out.texts.push_back(text);
        }
        return out;
    }
    mutable int asked = 0;

private:
    int n_;
    bool saysParts_;
};
} // namespace

// Feeds the list with entries of parts divided by ";" and checks what comes out through the list's
// own calls, its model, its signals and its accessibility interface. The list's calls count
// columns from 1, the model from 0. Many entries end in a number that is read back as the key,
// which lets a test recognise an entry after sorting. Lists filled from a source or with stored
// measurements are compared with a second list built the plain way, so no pixel sizes or fonts are
// fixed here.
class TestMultiColumnList : public QObject {
    Q_OBJECT
private slots:
    void entries_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("key");
        // Column 5 is the name, whose trailing blank must survive. The last part, "     0", gives
        // the key 0.
        QTest::newRow("nine parts, birthday")
            << 9 << QStringLiteral("!;;;;Müller,H. (Herr) ;Geburtstag;;Vertrieb;     0") << 5
            << QStringLiteral("Müller,H. (Herr) ") << 0;
        QTest::newRow("nine parts, absence")
            << 9 << QStringLiteral(";;;;Bauer,A. ;Urlaub;Frau Kunz 123;Einkauf;   417") << 7
            << QStringLiteral("Frau Kunz 123") << 417;
        QTest::newRow("week column") << 2 << QStringLiteral("Zander,E. Schulung;123456") << 1
                                     << QStringLiteral("Zander,E. Schulung") << 123456;
        // With a single part the second column is empty, and a last part that is no number gives
        // the key 0.
        QTest::newRow("fewer parts than columns") << 3 << QStringLiteral("nur eins") << 2 << QString() << 0;
        QTest::newRow("empty last part") << 2 << QStringLiteral("a;") << 2 << QString() << 0;
    }
    void entries()
    {
        QFETCH(int, columns);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(int, key);
        MultiColumnList list(nullptr, columns);
        // An entry in front puts the tested one at index 1, so a call that ignored its index would
        // be noticed.
        list.AddItem(QStringLiteral("davor;     1"));
        QCOMPARE(list.AddItem(text), 1);
        QCOMPARE(list.ListText(1), text);
        QCOMPARE(list.ListText(1).split(';').size(), text.split(';').size());
        QCOMPARE(list.model()->index(1, column - 1).data().toString(), shown);
        QCOMPARE(list.ListKey(1), key);
        // An index past the end gives an empty text.
        QCOMPARE(list.ListText(2), QString());
        list.Clearlist();
        QCOMPARE(list.ListCount(), 0);
    }

    void sortColumn_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // "ü" counts as "u", so "Mueller" comes before "Müller" because "e" precedes "l". "Meier"
        // and "meier" are equal and stay in the order they were added.
        QTest::newRow("umlauts with their letter, case ignored, equal ones keep their order")
            << QStringList{"Müller", "Meier", "ärger", "Zander", "meier", "Mueller"}
            << QStringList{"ärger", "Meier", "meier", "Mueller", "Müller", "Zander"};
        // Texts that differ only in case are equal, so the three forms of "Vertrieb" keep their
        // order: capital, small, capital.
        QTest::newRow("repeated texts keep their order among equals")
            << QStringList{"Vertrieb", "Lager", "vertrieb", "Lager", "Ärzte", "Vertrieb"}
            << QStringList{"Ärzte", "Lager", "Lager", "Vertrieb", "vertrieb", "Vertrieb"};
        QTest::newRow("already in order") << QStringList{"A", "B"} << QStringList{"A", "B"};
        QTest::newRow("empty first, blanks and signs before letters")
            << QStringList{"b", "ab", "", "a-b", "B", "a b", ""}
            << QStringList{"", "", "a b", "a-b", "ab", "b", "B"};
    }
    void sortColumn()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        MultiColumnList list(nullptr, 3);
        // The first of six names becomes "6;Müller;     0". The first part runs downwards, so
        // sorting by the wrong column would show, and the key keeps the place in `names`.
        for (int i = 0; i < names.size(); ++i)
            list.AddItem(QString::number(names.size() - i) + ';' + names[i] + ';' + QString::number(i).rightJustified(6));
        // Selected before sorting, so that the selection has to travel with entry 0.
        list.Selected(0);
        list.SortColumn(2);
        // the selected entry keeps its selection at its new place
        QCOMPARE(list.ListText(list.selectedIndex()).section(';', 1, 1), names[0]);
        QStringList got;
        for (int i = 0; i < list.ListCount(); ++i)
            got << list.ListText(i).section(';', 1, 1);
        QCOMPARE(got, sorted);
        // the entry texts travel with their entries
        for (int i = 0; i < list.ListCount(); ++i)
            QCOMPARE(names.at(list.ListKey(i)), got[i]);
    }

    void attributes()
    {
        MultiColumnList list(nullptr, 4);
        list.resize(400, 300);
        list.show();
        list.AddItem(QStringLiteral(";;;;A"));
        list.AddItem(QStringLiteral(";;;;B"));
        list.ListColumnPicture(1, 2, 4);
        list.ListColumnPicture(1, 4, 6);
        list.ListFontBold(1, 2);
        list.ListForeColor(0, QColor(255, 0, 0));
        QCoreApplication::processEvents();
        const QAbstractItemModel* m = list.model();
        const auto at = [m](int row, int column, int role) { return m->index(row, column).data(role); };
        // Row 1 already has its pictures and bold font here, so the later difference comes from
        // the sub text's height alone. Comparing with this value avoids fixing a height that
        // depends on the font.
        const int plain = list.visualRect(m->index(1, 0)).height();
        list.ListSubText(1, QStringLiteral("Arzttermin"));
        list.ListSubHeight(1, 15);
        QCoreApplication::processEvents();
        QCOMPARE(list.visualRect(m->index(1, 0)).height(), plain + 15);
        QCOMPARE(list.entryColumnPicture(1, 2), 4);
        // Pictures were set in columns 2 and 4, which are 1 and 3 in the model; the column between
        // them must stay without one.
        QVERIFY(!at(1, 1, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!at(1, 3, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(at(1, 2, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(at(1, 3, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!at(0, 3, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(list.entryForeColor(0), QColor(255, 0, 0));
        // A height of 0 takes the room away although the sub text is still set.
        list.ListSubHeight(1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(list.visualRect(m->index(1, 0)).height(), plain);
        // the entry fonts follow the list's font
        QFont small = list.font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        // The bold entry must take the new size and remain bold, so its font has to be derived
        // from the list's current one.
        list.setFont(small);
        QCOMPARE(at(1, 0, Qt::FontRole).value<QFont>().pointSizeF(), small.pointSizeF());
        QVERIFY(at(1, 0, Qt::FontRole).value<QFont>().bold());

        // screen readers: the picture column reads its picture's name, the first column its note
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(iface && iface->tableInterface());
        // Row 1, second column, holds picture 4, which is read out as "genehmigt".
        QAccessibleInterface* approved = iface->tableInterface()->cellAt(1, 1);
        QVERIFY(approved);
        QCOMPARE(approved->text(QAccessible::Name), QStringLiteral("genehmigt"));
        QAccessibleInterface* first = iface->tableInterface()->cellAt(1, 0);
        QCOMPARE(first->text(QAccessible::Description), QStringLiteral("Arzttermin"));
    }

    // Entries from a source: the list shows and reads them as entries added one by one, makes
    // each when it is needed and only once, and changes and sorts them like its own.
    void sourceEntries()
    {
        constexpr int n = 12;
        MultiColumnList added(nullptr, 3), sourced(nullptr, 3);
        QList<ListEntry> entries;
        for (int i = 0; i < n; ++i)
            entries << sample(i);
        added.AddItems(entries);
        auto source = std::make_shared<Source>(n);
        // setEntries must replace this entry; otherwise the count below would be n + 1.
        sourced.AddItem(QStringLiteral("vorher"));
        sourced.setEntries(source);
        QCOMPARE(sourced.ListCount(), n);
        // Setting the source makes no entry. Reading one key then makes exactly that one.
        QCOMPARE(source->asked, 0);
        QCOMPARE(sourced.ListKey(7), 7);
        QCOMPARE(source->asked, 1);
        // Compares two lists cell by cell over the roles that matter for showing and reading.
        // Icons cannot be compared for equality, so only their presence is checked.
        const auto same = [](const MultiColumnList& a, const MultiColumnList& b) {
            QCOMPARE(a.ListCount(), b.ListCount());
            for (int r = 0; r < a.ListCount(); ++r) {
                QCOMPARE(a.ListText(r), b.ListText(r));
                QCOMPARE(a.entrySubText(r), b.entrySubText(r));
                for (int c = 0; c < 3; ++c) {
                    const QModelIndex x = a.model()->index(r, c), y = b.model()->index(r, c);
                    for (int role : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::ForegroundRole),
                                     int(Qt::ToolTipRole), int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole)})
                        QCOMPARE(x.data(role), y.data(role));
                    QCOMPARE(x.data(Qt::DecorationRole).value<QIcon>().isNull(),
                             y.data(Qt::DecorationRole).value<QIcon>().isNull());
                }
            }
        };
        same(sourced, added);
        // Entry 7 was made earlier and the comparison reads every entry several times, yet the
        // source was asked just once for each of the twelve.
        QCOMPARE(source->asked, n);
        for (MultiColumnList* list : {&added, &sourced}) {
            // Changes and an added entry must work on entries from a source too; the new one lands
            // at index n, behind them.
            list->ListForeColor(3, QColor(0, 0, 255));
            list->ListSubText(4, QStringLiteral("neu"));
            list->AddItem(QStringLiteral(";Z;    99"));
        }
        same(sourced, added);
        QCOMPARE(sourced.ListText(n), QStringLiteral(";Z;    99"));
        MultiColumnList sortedAdded(nullptr, 3);
        sortedAdded.AddItems(entries);
        sortedAdded.SortColumn(2);
        sourced.setEntries(std::make_shared<Source>(n));
        sourced.SortColumn(2);
        same(sourced, sortedAdded);
        // The last entry has the earliest letter, so after sorting the key 11 stands first.
        QCOMPARE(sourced.ListKey(0), n - 1);
        // A source that says the parts sorted by keeps its entries unmade, also those of a
        // second sort; an entry made before keeps its place.
        auto parted = std::make_shared<Source>(n, true);
        sourced.setEntries(parted);
        // Makes entry 2 alone, the only request allowed until the check of `asked` below.
        QCOMPARE(sourced.ListKey(2), 2);
        sourced.SortColumn(2);
        // Sorting reverses the twelve entries, so entry 2 moves to index 9.
        QCOMPARE(sourced.ListKey(n - 3), 2);
        // The padded numbers sort as text in counting order, since a blank comes before a digit: "
        // 2" before "    10".
        sourced.SortColumn(3);
        QCOMPARE(parted->asked, 1);
        sortedAdded.SortColumn(3);
        // The comparison makes the remaining entries, so the sort after it runs on finished ones.
        same(sourced, sortedAdded);
        sourced.SortColumn(2);
        sortedAdded.SortColumn(2);
        same(sourced, sortedAdded);
        sourced.setEntries(std::make_shared<Source>(0));
        QCOMPARE(sourced.ListCount(), 0);
    }

    // Widths and heights are measured as before for texts met again, and measured anew when
    // the list's font changes: they equal those of a list that measures its entries first.
    void measuredSizes()
    {
        // The first two texts are equal, so the second can be answered from what was measured for
        // the first. The last has only empty parts.
        const QStringList texts{";Urlaub;Vertrieb", ";Urlaub;Vertrieb", ";Krank;Einkauf und Verkauf", ";;"};
        const auto fill = [&texts](MultiColumnList& list) {
            list.resize(400, 300);
            for (const QString& t : texts)
                list.AddItem(t);
            list.ListColumnPicture(1, 1, 4);
            list.ListFontBold(2, 2);
        };
        const auto sizes = [&texts](MultiColumnList& list) {
            QList<int> out;
            // Called through the base class, where the method is public; being virtual, it still
            // runs the list's own version.
            for (int c = 0; c < 3; ++c)
                out << static_cast<QAbstractItemView&>(list).sizeHintForColumn(c);
            for (int r = 0; r < texts.size(); ++r)
                out << list.sizeHintForIndex(list.model()->index(r, 1)).height()
                    << list.sizeHintForIndex(list.model()->index(r, 2)).width();
            return out;
        };
        MultiColumnList list(nullptr, 3);
        fill(list);
        const QList<int> before = sizes(list);
        QFont large = list.font();
        large.setPointSizeF(large.pointSizeF() * 2);
        list.setFont(large);
        // If sizes stored for the old font were used again, these would not match those of
        // `fresh`, which had the large font before its first entry.
        const QList<int> after = sizes(list);
        // Index 2 is the width of the third column, as the column widths come first in the result.
        QVERIFY(after[2] > before[2]);
        MultiColumnList fresh(nullptr, 3);
        fresh.setFont(large);
        fill(fresh);
        QCOMPARE(after, sizes(fresh));
        // Filled again, the list keeps what it measured: the same texts, now bold or with a
        // picture in other places, measure as in a list that meets them first.
        const auto refill = [&texts](MultiColumnList& list) {
            list.Clearlist();
            for (const QString& t : texts)
                list.AddItem(t);
            list.ListColumnPicture(2, 1, 4);
            list.ListFontBold(1, 2);
        };
        // The picture moves from row 1 to row 2 and bold from row 2 to row 1. A size remembered by
        // text alone, without font and picture, would now be wrong.
        refill(list);
        MultiColumnList first(nullptr, 3);
        first.setFont(large);
        first.resize(400, 300);
        refill(first);
        QCOMPARE(sizes(list), sizes(first));
        // Guards the comparison above: the moved attributes must really change the sizes, or it
        // would prove nothing.
        QVERIFY(sizes(list) != after);
    }

    void events()
    {
        MultiColumnList list(nullptr, 2);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (const char* t : {"A;     1", "B;     2", "C;     3"})
            list.AddItem(QString::fromLatin1(t));
        QSignalSpy selected(&list, &MultiColumnList::entrySelected);
        QSignalSpy dbl(&list, &MultiColumnList::entryDoubleClicked);
        QSignalSpy right(&list, &MultiColumnList::entryRightClicked);
        QSignalSpy keys(&list, &MultiColumnList::keyPressed);

        // Selecting by code emits entrySelected as well, unlike the silent date setters of the
        // calendars.
        list.Selected(0);
        QCOMPARE(list.selectedIndex(), 0);
        QCOMPARE(selected.last().at(0).toInt(), 0);

        // in the first column
        const QPoint second(list.columnViewportPosition(0) + 5, list.visualRect(list.model()->index(1, 0)).center().y());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(selected.last().at(0).toInt(), 1);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(dbl.size(), 1);
        QCOMPARE(dbl.last().at(0).toInt(), 1);
        // The second argument is the column, counted from 1.
        QCOMPARE(dbl.last().at(1).toInt(), 1);

        const QPoint third = list.visualRect(list.model()->index(2, 0)).center();
        // The right click must also select entry 2: the Up key below ends on entry 1, which it
        // could not reach from the earlier selection.
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, third);
        QCOMPARE(right.size(), 1);
        QCOMPARE(right.last().at(0).toInt(), 2);

        QTest::keyClick(&list, Qt::Key_Up);
        QCOMPARE(keys.last().at(0).toInt(), int(Qt::Key_Up));
        QCOMPARE(selected.last().at(0).toInt(), 1);
    }
};

QTEST_MAIN(TestMultiColumnList)
#include "test_multicolumnlist.moc"
