#include "forms/hilfsfenster/userbea.h"
#include "store/fields.h"
#include "domain/password.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace kavendro {

namespace {

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The edit menu of the entry windows on a right click. It works through the field's own
// cut/copy, which refuse to hand a password field's text to the clipboard.
void editMenu(QLineEdit* field)
{
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& at) {
        QMenu m(field);
        QObject::connect(m.addAction(QStringLiteral("&Auschneiden")), &QAction::triggered, field, &QLineEdit::cut);
        QObject::connect(m.addAction(QStringLiteral("&Kopieren")), &QAction::triggered, field, &QLineEdit::copy);
        QObject::connect(m.addAction(QStringLiteral("E&infügen")), &QAction::triggered, field, &QLineEdit::paste);
        m.addSeparator();
        QObject::connect(m.addAction(QStringLiteral("L&öschen")), &QAction::triggered, field, &QLineEdit::del);
        m.exec(field->mapToGlobal(at));
    });
}

} // namespace

UserBea::UserBea(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("UserBea"));
    setWindowTitle(QStringLiteral("Benutzer-Informationen"));
    setModal(true);
    // No close box: the window ends by "OK" or "Abbrechen" only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* grid = new QGridLayout;
    auto* userLabel = new QLabel(QStringLiteral("Benutzer:"), this);
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("benutzer"));
    user_->setMaxLength(store::width::UserName);   // what each absence day can carry
    setTexts(user_, QStringLiteral("Name des Benutzers"), QStringLiteral("Nachname"));
    userLabel->setBuddy(user_);
    passwordLabel_ = new QLabel(QStringLiteral("Passwort:"), this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("passwort"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));   // "*"
    setTexts(password_, QStringLiteral("Passwort"), QStringLiteral("Passwort"));
    passwordLabel_->setBuddy(password_);
    editMenu(user_);
    editMenu(password_);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(user_, 0, 1);
    grid->addWidget(passwordLabel_, 1, 0);
    grid->addWidget(password_, 1, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(makeHelpButton());
    row->addWidget(makeCaptureButton());
    row->addStretch();
    ok_ = makeOkButton(this);
    ok_->setObjectName(QStringLiteral("okButton"));
    setTexts(ok_, QStringLiteral("Beendet die Maske"));
    cancel_ = makeCancelButton(this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    setTexts(cancel_, QStringLiteral("Abbrechen."));
    row->addWidget(ok_);
    row->addWidget(cancel_);
    setCancelButton(cancel_);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(row);

    user_->setText(state().m_username);
    const bool withPassword = isPasswordSet(state().m_passwort);
    passwordLabel_->setVisible(withPassword);
    password_->setVisible(withPassword);
    // With the name known the password is what is typed first: it must not land, readable, in
    // the name (which every absence day carries).
    if (withPassword && !state().m_username.trimmed().isEmpty())
        password_->setFocus();
    else
        user_->setFocus();

    connect(ok_, &QPushButton::clicked, this, [this] {
        if (confirm())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(360);
}

bool UserBea::confirm()
{
    ProgramState& s = state();
    s.m_username = withoutTrailingBlanks(user_->text());
    if (!isPasswordSet(s.m_passwort))
        return true;

    const QString typed = password_->text();
    if (!verifyPassword(typed, s.m_passwort)) {
        dialoge().message(this, QStringLiteral("Das Passwort ist falsch"), QStringLiteral("Information"),
                          MsgIcon::Information);
        // The next try types over the wrong one.
        password_->selectAll();
        password_->setFocus();
        return false;
    }
    if (needsRehash(s.m_passwort)) {
        // A plain stored password becomes its hashed form; when the file cannot be written the
        // plain value stays and is replaced at the next successful entry.
        const QString hashed = hashPassword(typed);
        if (iniWrite(s.inidatei_app, QStringLiteral("DATEN"), QStringLiteral("Passwort"), hashed))
            s.m_passwort = hashed;
    }
    password_->clear();
    return true;
}

} // namespace kavendro
