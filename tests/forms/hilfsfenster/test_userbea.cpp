// The user prompt: the user name and the start password in its three stored forms.
#include "domain/password.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/hilfsfenster/userbea.h"
#include "support/controls.h"
#include "support/scripteddialoge.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kavendro;
using namespace kavendro::test;

// Both the name and the password live in the global program state, which outlasts a single test.
// Each test therefore sets the parts it depends on before it creates the window. ScriptedDialoge
// collects the messages in place of real boxes that would wait for a user.
class TestUserBea : public QObject {
    Q_OBJECT
private slots:
    void password_data()
    {
        QTest::addColumn<QString>("stored");     // "#hash:x" stands for hashPassword("x")
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("fileAfter");  // "hashed", "same"
        // A password of blanks alone counts as not set, so the empty entry is accepted and nothing
        // is hashed.
        QTest::newRow("blank: no password asked") << "   " << "" << true << true << "same";
        QTest::newRow("plain, other case") << "Geheim" << "gEHEIM" << true << true << "hashed";
        QTest::newRow("plain, trailing blanks") << "Geheim" << "GEHEIM   " << true << true << "hashed";
        // This row and the next guard against comparing just a common beginning: both "Geheimnis"
        // and "Gehei" must fail against "Geheim".
        QTest::newRow("plain, longer") << "Geheim" << "Geheimnis" << true << false << "same";
        QTest::newRow("plain, shorter") << "Geheim" << "Gehei" << true << false << "same";
        QTest::newRow("plain, empty") << "Geheim" << "" << true << false << "same";
        QTest::newRow("hashed, any case") << "#hash:geheim" << "GeHeIm " << true << true << "same";
        QTest::newRow("hashed, wrong") << "#hash:geheim" << "geheim1" << true << false << "same";
        // The plain password cannot be replaced by its hash here, yet the user gets in. Failing to
        // store the hash must not lock anyone out.
        QTest::newRow("plain, file not writable") << "Geheim" << "geheim" << false << true << "same";
    }
    void password()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, writable);
        QFETCH(bool, accepted);
        QFETCH(QString, fileAfter);
        // The hash is made while the test runs, so the table holds no fixed hash text. mid(6) cuts
        // off the six characters of "#hash:", which leaves "geheim".
        if (stored.startsWith(QLatin1String("#hash:")))
            stored = hashPassword(stored.mid(6));

        QTemporaryDir tmp;
        // Not writable: the settings file would lie below a plain file.
        if (!writable) {
            // With a plain file named "datei" in place, no folder of that name can exist, so
            // writing "datei/KOV.ini" fails whatever rights the account has.
            QFile block(tmp.filePath(QStringLiteral("datei")));
            QVERIFY(block.open(QIODevice::WriteOnly));
        }
        const QString ini = writable ? tmp.filePath(QStringLiteral("KOV.ini"))
                                     : tmp.filePath(QStringLiteral("datei/KOV.ini"));
        if (writable)
            QVERIFY(iniWrite(ini, QStringLiteral("DATEN"), QStringLiteral("Passwort"), stored));
        state().inidatei_app = ini;
        // State and file start with the same password text, so a difference found later was made
        // by the window.
        state().m_passwort = stored;
        state().m_username = QStringLiteral("Meier");

        ScriptedDialoge dlg;
        UserBea w;
        QCOMPARE(child<QLineEdit>(w, "benutzer")->text(), QStringLiteral("Meier"));
        // The password field is offered only when a password is set. For the blank row
        // isPasswordSet() is expected to be false and the field hidden.
        QCOMPARE(child<QLineEdit>(w, "passwort")->isVisibleTo(&w), isPasswordSet(stored));
        QCOMPARE(child<QLineEdit>(w, "passwort")->echoMode(), QLineEdit::Password);
        // The blanks after "Schulz" have to be gone in the stored name, which is compared below.
        child<QLineEdit>(w, "benutzer")->setText(QStringLiteral("Schulz  "));
        child<QLineEdit>(w, "passwort")->setText(typed);
        child<QPushButton>(w, "okButton")->click();

        QCOMPARE(w.result() == QDialog::Accepted, accepted);
        // Stands before the branch on purpose: the name is taken over even when the password is
        // refused.
        QCOMPARE(state().m_username, QStringLiteral("Schulz"));
        if (accepted) {
            QVERIFY(dlg.messages.isEmpty());
        } else {
            // Comes before the accesses to messages[0], which would be out of range if no message
            // had been shown.
            QCOMPARE(dlg.messages.size(), 1);
            QCOMPARE(dlg.messages[0].text, QStringLiteral("Das Passwort ist falsch"));
            QCOMPARE(dlg.messages[0].title, QStringLiteral("Information"));
            QCOMPARE(dlg.messages[0].icon, MsgIcon::Information);
            // The window keeps its entries for another try.
            QCOMPARE(child<QLineEdit>(w, "passwort")->text(), typed);
        }

        const QString inFile = iniRead(ini, QStringLiteral("DATEN"), QStringLiteral("Passwort"));
        // The first accepted login turns a plain password into its hash, and the file and the
        // running program must then hold the same text.
        if (fileAfter == QLatin1String("hashed")) {
            QVERIFY(isHashed(inFile));
            QCOMPARE(state().m_passwort, inFile);
            // The typed text is trimmed first. Searching for "GEHEIM   " with its blanks would
            // miss a password left in the file without them.
            QVERIFY(!inFile.contains(typed.trimmed(), Qt::CaseInsensitive));
            // The same password, in any case, is accepted against the hashed form.
            UserBea again;
            // The second window starts from the password now in the state, which is the hash. A
            // plain comparison would fail here, so this proves that the hash can be used for the
            // next login.
            child<QLineEdit>(again, "passwort")->setText(typed.trimmed().toLower());
            QVERIFY(again.confirm());
        } else if (writable) {
            // For the row of blanks the file is expected to give back an empty text, hence the
            // trimming of the stored value.
            QCOMPARE(inFile, stored.trimmed());
        } else {
            // With nothing written, the state keeps the plain text too, so it does not get ahead
            // of the file.
            QCOMPARE(state().m_passwort, stored);
        }
    }

    // Typing starts in the password field when the name is known, so that the password never
    // replaces the name; after a wrong one it starts there again, over the wrong password.
    void typingStartsWhereItBelongs_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("first");   // object name of the field typed into
        QTest::newRow("password, name known") << "Geheim" << "Meier" << "passwort";
        QTest::newRow("password, no name yet") << "Geheim" << "" << "benutzer";
        QTest::newRow("no password") << "" << "Meier" << "benutzer";
    }
    void typingStartsWhereItBelongs()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, first);
        QTemporaryDir tmp;
        state().inidatei_app = tmp.filePath(QStringLiteral("KOV.ini"));
        state().m_passwort = stored;
        state().m_username = name;
        ScriptedDialoge dlg;
        UserBea w;
        w.show();
        // The focus widget is meaningful only in the active window, so the test waits for that
        // before asking.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, first));
        // Without a password there is nothing to get wrong, so the rest of the run does not apply.
        if (stored.isEmpty())
            return;
        // Keys go to whichever widget has the focus and not to a named field. If the focus were
        // wrong, the password would end up in the name, and the comparison with "Meier" would show
        // it.
        QTest::keyClicks(QApplication::focusWidget(), name.isEmpty() ? QStringLiteral("Meier") : QStringLiteral("falsch"));
        if (name.isEmpty()) {
            // With no name known, typing began in the user field, and Tab must lead on to the
            // password.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("falsch"));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.texts(), QStringList{"Das Passwort ist falsch"});
        QCOMPARE(child<QLineEdit>(w, "benutzer")->text(), QStringLiteral("Meier"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "passwort"));
        // The field still holds "falsch". If the new text were added to it and did not replace it,
        // the entry would be "falschgeheim" and would be refused again.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("geheim"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(state().m_username, QStringLiteral("Meier"));
    }

    // The name stops at the width of the user field of an absence day.
    void nameStopsAtTheStoreWidth()
    {
        // With the password cleared, OK depends on the name alone.
        state().m_passwort.clear();
        ScriptedDialoge dlg;
        UserBea w;
        child<QLineEdit>(w, "benutzer")->clear();
        // The name is typed key by key as a user would do it. Of the 40 characters the first 30
        // are kept.
        QTest::keyClicks(child<QLineEdit>(w, "benutzer"), QString(40, u'x'));
        child<QPushButton>(w, "okButton")->click();
        QCOMPARE(state().m_username, QString(30, u'x'));
    }

    void cancelRejects()
    {
        state().m_passwort = QStringLiteral("Geheim");
        ScriptedDialoge dlg;
        UserBea w;
        // A wrong password is entered first, so a check made on Escape would show itself by its
        // message.
        child<QLineEdit>(w, "passwort")->setText(QStringLiteral("falsch"));
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(dlg.messages.isEmpty());
    }
};

QTEST_MAIN(TestUserBea)
#include "test_userbea.moc"
