// The texts a large read makes once and hands out for every row that repeats them.
#include "store/enginerows.h"

#include <QtTest>
#include <vector>

using namespace kavendro;

class TestTextPool : public QObject {
    Q_OBJECT
private slots:
    void eachTextItsOwn_data();
    void eachTextItsOwn();
    void repeatedTextIsTheSameObject();
};

void TestTextPool::eachTextItsOwn_data()
{
    QTest::addColumn<int>("length");
    // The lengths read in different ways: a few bytes, up to eight, up to sixteen, more.
    for (const int n : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 25, 40})
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

// Texts of one length that differ in one byte only, wherever it is, are different texts; each
// comes back with its own content.
void TestTextPool::eachTextItsOwn()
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
void TestTextPool::repeatedTextIsTheSameObject()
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

QTEST_GUILESS_MAIN(TestTextPool)
#include "test_textpool.moc"
