// Values as the large reads take them from the engine: dates from their ISO text, and the texts
// made once and handed out for every row that repeats them.
#include "store/enginerows.h"
#include "support/testdb.h"

#include <QtTest>
#include <vector>

using namespace kavendro;
using test::DbKind;
using test::TestDb;

class TestEngineRows : public QObject {
    Q_OBJECT
private slots:
    void dates_data();
    void dates();
    void eachTextItsOwn_data();
    void eachTextItsOwn();
    void repeatedTextIsTheSameObject();
};

void TestEngineRows::dates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QDate>("firstDate");
    QTest::addColumn<QDate>("secondDate");
    struct Case {
        const char* name;
        const char *first, *second;
        QDate firstDate, secondDate;
    };
    const Case cases[] = {
        {"the same date twice", "2024-02-29", "2024-02-29", {2024, 2, 29}, {2024, 2, 29}},
        {"the next day", "2024-02-29", "2024-03-01", {2024, 2, 29}, {2024, 3, 1}},
        {"29 February of a year without it", "2023-02-29", "1900-02-29", {}, {}},
        {"29 February of a 400th year", "2000-02-29", "2023-02-28", {2000, 2, 29}, {2023, 2, 28}},
        {"the first and last day there are", "0001-01-01", "9999-12-31", {1, 1, 1}, {9999, 12, 31}},
        {"the year 0", "0000-06-15", "2024-06-15", {}, {2024, 6, 15}},
        {"a month or day out of range", "2024-13-01", "2024-04-31", {}, {}},
        {"month or day 0", "2024-00-10", "2024-05-00", {}, {}},
        {"not a date", "2024-6-15x", "", {}, {}},
        {"a time after the date", "2024-03-11 08:00:00", "2024-03-11", {2024, 3, 11}, {2024, 3, 11}},
    };
    for (DbKind k : TestDb::kinds())
        for (const Case& c : cases)
            QTest::newRow(qPrintable(TestDb::kindName(k) + ": " + c.name))
                << int(k) << QString(c.first) << QString(c.second) << c.firstDate << c.secondDate;
}

// Each date of a row is its own, also where the one before it was the same text or invalid.
void TestEngineRows::dates()
{
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QDate, firstDate);
    QFETCH(QDate, secondDate);
    TestDb t{DbKind(kind)};
    QList<QDate> got;
    t.db().scan("SELECT CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT)", {first, second, first},
                [&](const store::EngineRow& q) { got << q.date(0) << q.date(1) << q.date(2); });
    QCOMPARE(got, (QList<QDate>{firstDate, secondDate, firstDate}));
}

void TestEngineRows::eachTextItsOwn_data()
{
    QTest::addColumn<int>("length");
    // The lengths read in different ways: a few bytes, up to eight, up to sixteen, more.
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 25, 40})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

// Texts of one length that differ in one byte only, wherever it is, are different texts; each
// comes back with its own content.
void TestEngineRows::eachTextItsOwn()
{
    QFETCH(int, length);
    store::TextPool pool;
    const QByteArray base(length, 'a');
    std::vector<const QString*> made;
    for (int at = 0; at < length; ++at) {
        QByteArray t = base;
        t[at] = 'b';
        const QString& s = pool(t);
        QCOMPARE(s, QString::fromLatin1(t));
        made.push_back(&s);
    }
    QCOMPARE(pool(base), QString::fromLatin1(base));
    for (int at = 0; at < length; ++at) {
        QByteArray t = base;
        t[at] = 'b';
        QCOMPARE(&pool(t), made[size_t(at)]);
    }
}

// A text asked for again is the object handed out the first time, also after thousands of other
// texts were added since (callers keep its address); UTF-8 is decoded.
void TestEngineRows::repeatedTextIsTheSameObject()
{
    store::TextPool pool;
    const QString& first = pool(QByteArrayView("Özdemir"));
    QCOMPARE(first, QStringLiteral("Özdemir"));
    std::vector<const QString*> others;
    for (int i = 0; i < 5000; ++i)
        others.push_back(&pool(QByteArray::number(i)));
    QCOMPARE(&pool(QByteArrayView("Özdemir")), &first);
    QCOMPARE(first, QStringLiteral("Özdemir"));
    for (int i = 0; i < 5000; i += 499) {
        QCOMPARE(&pool(QByteArray::number(i)), others[size_t(i)]);
        QCOMPARE(*others[size_t(i)], QString::number(i));
    }
}

QTEST_GUILESS_MAIN(TestEngineRows)
#include "test_enginerows.moc"
