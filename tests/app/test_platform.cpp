// The operating system's request to end the program ends the event loop in order.
#include "app/platform.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <csignal>

using namespace kavendro;

// Raises a real termination signal in the test's own process and checks that, after
// quitOnTerminationRequests(), it becomes a normal exit: exec() returns 0 and aboutToQuit is
// emitted.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void terminationSignalQuitsTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void terminationSignalQuitsTheEventLoop()
    {
        QFETCH(int, signal);
        quitOnTerminationRequests();
        bool quitting = false;
        const auto c = connect(qApp, &QCoreApplication::aboutToQuit, this, [&] { quitting = true; });
        // The zero timer fires only once exec() is running, so the signal meets a live event loop
        // instead of arriving before it.
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });   // safety net only
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(quitting);
        disconnect(c);
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
