// The global error handler: its message, and a failing database write under the running program
// that is reported while the program goes on.
#include "app/application.h"
#include "app/errorhandler.h"
#include "domain/programstate.h"
#include "store/abt.h"
#include "store/error.h"
#include "support/scripteddialoge.h"
#include "support/testdb.h"
#include "widgets/componenterror.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::test;

namespace {

// An event handler that writes a department, as a window's confirming action does.
class Writer : public QObject {
public:
    // One event type serves both handlers, so the tests send the same kind of event to Writer and
    // Thrower.
    static QEvent::Type type() { return static_cast<QEvent::Type>(QEvent::User + 1); }
    QStringList written;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != type())
            return QObject::event(e);
        // The name comes from the count of successes: the first is "Abteilung 1". If add() throws,
        // the append is skipped, so `written` lists completed writes and the next try uses the
        // same name again.
        store::AbtRow row;
        row.Abteilung = QStringLiteral("Abteilung %1").arg(written.size() + 1);
        store::Abt(*state().db).add(row);
        written << row.Abteilung;
        return true;
    }
};

// An event handler that throws what an embedded control or the library would.
class Thrower : public QObject {
public:
    // Must be set before the event is sent: calling an empty std::function throws
    // std::bad_function_call instead of the intended error.
    std::function<void()> what;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != Writer::type())
            return QObject::event(e);
        what();
        return true;
    }
};

} // namespace

class TestErrorHandler : public QObject {
    Q_OBJECT
private slots:
    // Numbers are padded to ten characters: "Fehler:" is followed by six spaces and 1003, "Zeile:"
    // by eight spaces and 57.
    void format_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("store error") << 1003 << "Die Anweisung ist fehlgeschlagen." << "UPDATE Abt SET Abteilung=?"
                                     << "Abt::update" << 57
                                     << "Fehler:      1003\nDie Anweisung ist fehlgeschlagen.\nUPDATE Abt SET Abteilung=?\n"
                                        "Abt::update\nZeile:        57";
        // An empty statement and routine keep their lines, so the text still has five.
        QTest::newRow("empty parts") << 9999 << "bad_alloc" << "" << "" << 0
                                     << "Fehler:      9999\nbad_alloc\n\n\nZeile:         0";
        // Ten digits fill the field without a space; the minus sign counts towards the width,
        // leaving seven spaces before -12.
        QTest::newRow("wide numbers") << 1234567890 << "x" << "s" << "r" << -12
                                      << "Fehler:1234567890\nx\ns\nr\nZeile:       -12";
    }
    void format()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        QFETCH(QString, statement);
        QFETCH(QString, routine);
        QFETCH(int, line);
        QFETCH(QString, expected);
        QCOMPARE(errorHandlerText(number, message, statement, routine, line), expected);
    }

    // The short name drops the return type, parameters, a trailing const and the namespaces but
    // keeps the class. A free function stands alone, and a lambda is reported under the function
    // around it.
    void routineName_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("routine");
        QTest::newRow("member") << "void kavendro::store::Database::exec(const QString&, const QVariantList&)"
                                << "Database::exec";
        QTest::newRow("template return") << "QList<kavendro::store::AbtRow> kavendro::store::Abt::all(Order) const"
                                         << "Abt::all";
        QTest::newRow("free function") << "kavendro::store::Error kavendro::store::detail::openPostgres(const QUrl&)"
                                       << "openPostgres";
        QTest::newRow("lambda") << "kavendro::Planer::wireEvents()::<lambda(int)>" << "Planer::wireEvents";
    }
    void routineName()
    {
        QFETCH(QString, signature);
        QFETCH(QString, routine);
        QCOMPARE(store::Error::routineName(signature.toUtf8().constData()), routine);
    }

    // `kind` picks the exception to throw and `start` is the beginning of the expected text; what
    // follows it is not compared.
    void escapedErrorsAreShownAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("start");
        QTest::newRow("std::exception") << 0 << "Error Handler von dem aktiven Programm" << int(MsgIcon::None)
                                        << "Fehler:      9999\nkaputt";
        QTest::newRow("embedded control") << 1 << "ErrHandler: OLE-Fehlermeldung" << int(MsgIcon::Information)
                                          << "Ihr Betriebssystem läßt den Zugriff auf die Bilder nicht zu";
    }
    // sendEvent() delivers through the application object, so an exception from event() passes
    // through Application. The checks after it are reached when the exception was caught on the
    // way.
    void escapedErrorsAreShownAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, start);
        ScriptedDialoge dlg;
        Thrower t;
        t.what = [kind] {
            if (kind == 0)
                throw std::runtime_error("kaputt");
            throw ComponentError("picture");
        };
        QEvent e(Writer::type());
        QCoreApplication::sendEvent(&t, &e);
        // Checked first, as the following lines index the message.
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages[0].title, title);
        QCOMPARE(int(dlg.messages[0].icon), icon);
        QCOMPARE(dlg.messages[0].buttons, MsgButtons::Ok);
        QVERIFY(dlg.messages[0].text.startsWith(start));
    }

    // Sends one event three times: a good write, one refused by the database, and a good one
    // again. Both the row count and `written` are compared, so a row that got in despite the error
    // would show.
    void failingWriteIsReportedAndTheProgramGoesOn()
    {
        ScriptedDialoge dlg;
        TestDb db(DbKind::SQLite, true);
        Writer w;
        QEvent write(Writer::type());
        QCoreApplication::sendEvent(&w, &write);
        // Proves that the handler works before the database is made to refuse; otherwise a later
        // failure could have another cause.
        QCOMPARE(w.written.size(), 1);
        const int before = store::Abt(*state().db).count();

        // The database becomes read-only under the running program.
        state().db->connection().exec(QStringLiteral("PRAGMA query_only = 1"));
        QCoreApplication::sendEvent(&w, &write);
        QCOMPARE(w.written.size(), 1);
        QCOMPARE(store::Abt(*state().db).count(), before);
        QCOMPARE(dlg.messages.size(), 1);
        const RecordedMessage& m = dlg.messages[0];
        QCOMPARE(m.title, QStringLiteral("Error Handler von dem aktiven Programm"));
        QCOMPARE(m.icon, MsgIcon::None);
        const QStringList lines = m.text.split(QLatin1Char('\n'));
        // Number, message, statement, routine and line: the count also requires that none of them
        // contains a line break.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[0].startsWith(QStringLiteral("Fehler:")));
        // Seven characters of "Fehler:" plus the number, ten wide.
        QCOMPARE(lines[0].size(), 17);
        QVERIFY(!lines[1].isEmpty());
        QVERIFY(!lines[2].isEmpty());     // the failing statement
        // The routine as "Klasse::Funktion", not the compiler's full signature.
        QVERIFY2(QRegularExpression(QStringLiteral("^([A-Z]\\w*::)?\\w+$")).match(lines[3]).hasMatch(),
                 qPrintable(lines[3]));
        QVERIFY(lines[4].startsWith(QStringLiteral("Zeile:")));

        // Nothing was written by the failed statement, and the next event is handled normally.
        state().db->connection().exec(QStringLiteral("PRAGMA query_only = 0"));
        QCoreApplication::sendEvent(&w, &write);
        QCOMPARE(w.written.size(), 2);
        QCOMPARE(store::Abt(*state().db).count(), before + 1);
        // Still the one message from the refused write; the third send raised none.
        QCOMPARE(dlg.messages.size(), 1);
    }
};

// Written out instead of using QTEST_MAIN because the errors under test must pass through
// Application, which therefore has to exist before the tests run.
int main(int argc, char** argv)
{
    Application app(argc, argv);
    TestErrorHandler t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_errorhandler.moc"
