/*
 * Fills the About window from the settings file, reading it anew each time a window is built.
 * authorData supplies a value for each field, and the constructor turns the mail and web entries
 * into links and the rest into plain labels. A click on a link goes to Dialoge, the help button to
 * HelpInhalt.
 */
#include "forms/hilfsfenster/autor.h"
#include "domain/atrules.h"
#include "domain/programstate.h"
#include "domain/settings.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/sharedprocs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace kavendro {

AutorDaten authorData()
{
    const QString file = state().inidatei_app.isEmpty() ? QStringLiteral("KOV.ini") : state().inidatei_app;
    // A missing key and one holding only blanks both give the fallback. The fallbacks contain
    // umlauts and are therefore read as UTF-8.
    auto value = [&](const char* key, const char* fallback) {
        const QString v = iniRead(file, QStringLiteral("AUTOR"), QString::fromLatin1(key)).trimmed();
        return v.isEmpty() ? QString::fromUtf8(fallback) : v;
    };
    // The values are matched to the fields of AutorDaten by position, so both orders must stay the
    // same.
    return {value("EMail", "info@kavendro.example"),
            value("Internet", "https://www.kavendro.example"),
            value("Name", "Kavendro Software"),
            value("Beschreibung", "Software für die Abwesenheitsplanung"),
            value("Strasse", "Musterstraße 1"),
            value("Ort", "12345 Musterstadt"),
            value("Telefon", "0000 000000-0"),
            value("Telefax", "0000 000000-9")};
}

namespace {

QLabel* linkLabel(QWidget* parent, const QString& text, const QUrl& url)
{
    // Both values go in with one arg call: chained calls would take an encoded blank, "%20", in
    // the address for a place marker. The address is escaped for HTML after URL encoding, since an
    // "&" may remain in it.
    auto* l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                                                    text.toHtmlEscaped()),
                         parent);
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The address goes to the desktop through Dialoge, not by the label itself.
    l->setOpenExternalLinks(false);
    // Opens the captured url, not the text the label passes along. With parent as context the
    // connection ends when the window does.
    QObject::connect(l, &QLabel::linkActivated, parent, [parent, url] { dialoge().openLink(parent, url); });
    return l;
}

} // namespace

Autor::Autor(QWidget* parent) : dialog(parent)
{
    setObjectName(QStringLiteral("Autor"));
    setWindowTitle(QStringLiteral("Autor"));
    const AutorDaten d = authorData();

    auto* form = new QFormLayout;
    eMail_ = linkLabel(this, d.eMail, mailtoUrl(d.eMail));
    eMail_->setObjectName(QStringLiteral("eMail"));
    // An entry without a scheme gets one here, while the label still shows it as written in the
    // settings.
    QUrl web = QUrl::fromUserInput(d.internet);
    internet_ = linkLabel(this, d.internet, web);
    internet_->setObjectName(QStringLiteral("internet"));
    auto* name = new QLabel(d.name, this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);

    form->addRow(QStringLiteral("E-Mail"), eMail_);
    form->addRow(QStringLiteral("Internet:"), internet_);
    form->addRow(QString(), name);
    form->addRow(QString(), new QLabel(d.description, this));
    form->addRow(QString(), new QLabel(d.street, this));
    form->addRow(QString(), new QLabel(d.place, this));
    form->addRow(QStringLiteral("Telefon:"), new QLabel(d.phone, this));
    form->addRow(QStringLiteral("Telefax:"), new QLabel(d.fax, this));
    contents()->addLayout(form);

    // "OK" closes; "Abbrechen" becomes "Hilfe" (contents of the help).
    cancelButton()->hide();
    help_ = new QPushButton(QStringLiteral("&Hilfe"), this);
    help_->setObjectName(QStringLiteral("hilfeButton"));
    setTexts(help_, QStringLiteral("Hilfe"), QStringLiteral("Hilfe"));
    buttonRow()->addWidget(help_);
    connect(help_, &QPushButton::clicked, this, [this] { HelpInhalt(this); });
    // With Abbrechen hidden, Esc has to press OK.
    setCancelButton(okButton());
}

} // namespace kavendro
