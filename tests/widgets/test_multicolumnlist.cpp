// The multi-column list: ";" entries, sorting, entry attributes, selection and entry events.
#include "widgets/multicolumnlist.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

using namespace kavendro;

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
        QTest::newRow("nine parts, birthday")
            << 9 << QStringLiteral("!;;;;Müller,H. (Herr) ;Geburtstag;;Vertrieb;     0") << 5
            << QStringLiteral("Müller,H. (Herr) ") << 0;
        QTest::newRow("nine parts, absence")
            << 9 << QStringLiteral(";;;;Bauer,A. ;Urlaub;Frau Kunz 123;Einkauf;   417") << 7
            << QStringLiteral("Frau Kunz 123") << 417;
        QTest::newRow("week column") << 2 << QStringLiteral("Zander,E. Schulung;123456") << 1
                                     << QStringLiteral("Zander,E. Schulung") << 123456;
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
        list.AddItem(QStringLiteral("davor;     1"));
        QCOMPARE(list.AddItem(text), 1);
        QCOMPARE(list.ListText(1), text);
        QCOMPARE(list.ListText(1).split(';').size(), text.split(';').size());
        QCOMPARE(list.model()->index(1, column - 1).data().toString(), shown);
        QCOMPARE(list.ListKey(1), key);
        QCOMPARE(list.ListText(2), QString());
        list.Clearlist();
        QCOMPARE(list.ListCount(), 0);
    }

    void sortColumn_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("umlauts with their letter, case ignored, equal ones keep their order")
            << QStringList{"Müller", "Meier", "ärger", "Zander", "meier", "Mueller"}
            << QStringList{"ärger", "Meier", "meier", "Mueller", "Müller", "Zander"};
        QTest::newRow("repeated texts keep their order among equals")
            << QStringList{"Vertrieb", "Lager", "vertrieb", "Lager", "Ärzte", "Vertrieb"}
            << QStringList{"Ärzte", "Lager", "Lager", "Vertrieb", "vertrieb", "Vertrieb"};
        QTest::newRow("already in order") << QStringList{"A", "B"} << QStringList{"A", "B"};
    }
    void sortColumn()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        MultiColumnList list(nullptr, 3);
        for (int i = 0; i < names.size(); ++i)
            list.AddItem(QString::number(names.size() - i) + ';' + names[i] + ';' + QString::number(i).rightJustified(6));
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
        const int plain = list.visualRect(m->index(1, 0)).height();
        list.ListSubText(1, QStringLiteral("Arzttermin"));
        list.ListSubHeight(1, 15);
        QCoreApplication::processEvents();
        QCOMPARE(list.visualRect(m->index(1, 0)).height(), plain + 15);
        QCOMPARE(list.entryColumnPicture(1, 2), 4);
        QVERIFY(!at(1, 1, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!at(1, 3, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(at(1, 2, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(at(1, 3, Qt::FontRole).value<QFont>().bold());
        QVERIFY(!at(0, 3, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(list.entryForeColor(0), QColor(255, 0, 0));
        list.ListSubHeight(1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(list.visualRect(m->index(1, 0)).height(), plain);
        // the entry fonts follow the list's font
        QFont small = list.font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        list.setFont(small);
        QCOMPARE(at(1, 0, Qt::FontRole).value<QFont>().pointSizeF(), small.pointSizeF());
        QVERIFY(at(1, 0, Qt::FontRole).value<QFont>().bold());

        // screen readers: the picture column reads its picture's name, the first column its note
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(iface && iface->tableInterface());
        QAccessibleInterface* approved = iface->tableInterface()->cellAt(1, 1);
        QVERIFY(approved);
        QCOMPARE(approved->text(QAccessible::Name), QStringLiteral("genehmigt"));
        QAccessibleInterface* first = iface->tableInterface()->cellAt(1, 0);
        QCOMPARE(first->text(QAccessible::Description), QStringLiteral("Arzttermin"));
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
        QCOMPARE(dbl.last().at(1).toInt(), 1);

        const QPoint third = list.visualRect(list.model()->index(2, 0)).center();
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
