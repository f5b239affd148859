#include "forms/stammdaten/mitbea.h"
#include "domain/atrules.h"
#include "domain/clock.h"
#include "domain/startdir.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/fktmitbea.h"
#include "store/abt.h"
#include "store/fields.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/decimalbox.h"

#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace kavendro {

namespace {

QToolButton* kleinerKnopf(QWidget* parent, const QString& text, const QString& bild, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    if (!bild.isEmpty())
        knopfBild(b, bild);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

MitBea::MitBea(int lfdnr, int mode, QWidget* parent) : StammFenster(mode, parent), hLfdNr(lfdnr)
{
    buildPage();
    if (hBeaArt == EditMode::New) {
        hAnrede = QStringLiteral("Herr");
        const auto abt = store::Abt(db()).all(store::Abt::Order::abtnr);
        hAbteilung = abt.isEmpty() ? QString() : abt.first().Abteilung;
        hBeschArt = 1.0;
        hEinDatum = today();
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        if (auto m = store::Mitarb(db()).get(lfdnr)) {
            hAnrede = m->Anrede;
            hNachname = m->Nachname;
            hVorname = m->Vorname;
            hKuerzel = m->Kuerzel;
            hAbteilung = m->Abteilung;
            hTel = m->Tel;
            hEMail = m->EMail;
            hPersonalNr = m->PersonalNr;
            hBeschArt = m->BeschArt;
            hEinDatum = m->EinDatum;
            hAusDatum = m->AusDatum;
            hGebDatum = m->GebDatum;
            hDeAktiv = m->deAktiv;
            hInfo = m->Info;
            hBild = m->Bild;
            hVertrLfdNr = m->VertrLfdNr;
        }
    }
    if (hBeaArt != EditMode::List)
        showValues();

    setUpWindow(QStringLiteral("Mitarbeiter"),
             {QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Kürzel"),
              QStringLiteral("Abteilung"), QStringLiteral("Telefon"), QStringLiteral("ausg.")},
             lfdnr);
    setTexts(grid(), QStringLiteral("Mitarbeiterliste."));
    setTexts(knopf(Neu), QStringLiteral("Neuer Mitarbeiter."));
    setTexts(knopf(Bearbeiten), QStringLiteral("Mitarbeiter bearbeiten..."));
    setTexts(knopf(Loeschen), QStringLiteral("Mitarbeiter löschen."));
    setTexts(knopf(Suchen), QStringLiteral("Mitarbeiter suchen..."));
}

QString MitBea::startDir() const
{
    return state().startDir.isEmpty() ? QDir::currentPath() : state().startDir;
}

void MitBea::buildPage()
{
    QWidget* s = editPage();
    auto text = [this, s](int width) {
        auto* e = new QLineEdit(s);
        setUpTextField(e, width);
        return e;
    };
    f_.anrede = new QComboBox(s);
    f_.anrede->addItems({QString(), QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Gerät")});
    f_.nachname = text(store::width::Nachname);
    f_.vorname = text(store::width::Vorname);
    f_.kuerzel = text(store::width::Kuerzel);
    f_.kuerzel->setToolTip(QStringLiteral("Bearbeitungskürzel"));
    f_.abteilung = new QComboBox(s);
    f_.abteilung->setEditable(false);
    for (const auto& a : store::Abt(db()).all(store::Abt::Order::abtnr))
        f_.abteilung->addItem(a.Abteilung);
    f_.tel = text(store::width::Tel);
    f_.email = text(store::width::EMail);
    f_.mail = kleinerKnopf(s, QStringLiteral("@"), QStringLiteral("email"), QStringLiteral("E-Mail an Mitarbeiter versenden."));
    f_.personalNr = text(store::width::PersonalNr);
    f_.beschArt = new DecimalBox(s);
    f_.beschArt->setRange(0.0, 9.99);
    f_.beschArt->setDecimals(2);
    f_.beschArt->setSingleStep(0.25);
    f_.einDatum = newDateField();
    f_.ausDatum = newDateField();
    f_.gebDatum = newDateField();
    f_.deAktiv = new QCheckBox(QStringLiteral("ausgeschieden "), s);
    f_.info = new QPlainTextEdit(s);
    setUpTextField(f_.info);
    limitText(f_.info, store::width::MitarbInfo);
    f_.info->setMaximumHeight(70);
    f_.bild = new QLineEdit(s);
    f_.bild->setReadOnly(true);
    f_.bildFeld = new QLabel(s);
    f_.bildFeld->setFixedSize(96, 96);
    f_.bildFeld->setFrameShape(QFrame::StyledPanel);
    f_.bildFeld->setScaledContents(true);
    f_.bildFeld->setAccessibleName(QStringLiteral("Bild"));
    f_.bildWaehlen = kleinerKnopf(s, QStringLiteral("..."), {}, QStringLiteral("Bild auswählen"));
    f_.bildLoeschen = kleinerKnopf(s, QStringLiteral("X"), QStringLiteral("delete"), QStringLiteral("Bild entfernen"));
    f_.vNachname = new QLineEdit(s);
    f_.vNachname->setReadOnly(true);
    f_.vVorname = new QLineEdit(s);
    f_.vVorname->setReadOnly(true);
    f_.vNachname->setAccessibleName(QStringLiteral("Nachname des Vertreters"));
    f_.vVorname->setAccessibleName(QStringLiteral("Vorname des Vertreters"));
    f_.vertrWaehlen = kleinerKnopf(s, QStringLiteral("..."), {}, QStringLiteral("Vertreter auswählen..."));
    f_.vertrLoeschen = kleinerKnopf(s, QStringLiteral("X"), QStringLiteral("delete"), QStringLiteral("Vertreter entfernen"));

    // Named after the fields of Mitarb, the buttons after what they do.
    for (const auto& [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
            {f_.anrede, "Anrede"},
            {f_.nachname, "Nachname"},
            {f_.vorname, "Vorname"},
            {f_.kuerzel, "Kuerzel"},
            {f_.abteilung, "Abteilung"},
            {f_.tel, "Tel"},
            {f_.email, "EMail"},
            {f_.mail, "BtnEMail"},
            {f_.personalNr, "PersonalNr"},
            {f_.beschArt, "BeschArt"},
            {f_.einDatum, "EinDatum"},
            {f_.ausDatum, "AusDatum"},
            {f_.gebDatum, "GebDatum"},
            {f_.deAktiv, "deAktiv"},
            {f_.info, "Info"},
            {f_.bild, "Bild"},
            {f_.bildFeld, "BildFeld"},
            {f_.bildWaehlen, "BtnBild"},
            {f_.bildLoeschen, "BtnBildLoeschen"},
            {f_.vNachname, "Vnachname"},
            {f_.vVorname, "Vvorname"},
            {f_.vertrWaehlen, "BtnVertreter"},
            {f_.vertrLoeschen, "BtnVertreterLoeschen"},
        })
        w->setObjectName(QString::fromLatin1(name));

    QFormLayout* fl = form();
    fl->addRow(QStringLiteral("Anrede:"), f_.anrede);
    fl->addRow(QStringLiteral("Nachname:"), f_.nachname);
    fl->addRow(QStringLiteral("Vorname:"), f_.vorname);
    fl->addRow(QStringLiteral("Kürzel:"), f_.kuerzel);
    fl->addRow(QStringLiteral("Abteilung:"), f_.abteilung);
    fl->addRow(QStringLiteral("Durchwahl:"), f_.tel);
    auto* mailZeile = new QHBoxLayout;
    mailZeile->addWidget(f_.email, 1);
    mailZeile->addWidget(f_.mail);
    fl->addRow(makeLabel(s, QStringLiteral("E-Mail:"), f_.email), mailZeile);
    fl->addRow(QStringLiteral("Personal-Nr."), f_.personalNr);
    fl->addRow(QStringLiteral("Beschäftigungsart:"), f_.beschArt);
    fl->addRow(QStringLiteral("Einritt"), f_.einDatum);
    fl->addRow(QStringLiteral("Austritt"), f_.ausDatum);
    fl->addRow(QStringLiteral("Geb.Datum"), f_.gebDatum);
    fl->addRow(QString(), f_.deAktiv);
    fl->addRow(QStringLiteral("Info:"), f_.info);
    auto* bildZeile = new QHBoxLayout;
    bildZeile->addWidget(f_.bild, 1);
    bildZeile->addWidget(f_.bildWaehlen);
    bildZeile->addWidget(f_.bildLoeschen);
    bildZeile->addWidget(f_.bildFeld);
    fl->addRow(makeLabel(s, QStringLiteral("Bild:"), f_.bild), bildZeile);
    auto* vertrZeile = new QHBoxLayout;
    vertrZeile->addWidget(f_.vNachname, 1);
    vertrZeile->addWidget(f_.vVorname, 1);
    vertrZeile->addWidget(f_.vertrWaehlen);
    vertrZeile->addWidget(f_.vertrLoeschen);
    fl->addRow(makeLabel(s, QStringLiteral("Standard-Vertreter:"), f_.vNachname), vertrZeile);

    f_.anspruch = new QPushButton(QStringLiteral("Abwesenheitsans&pruch"), this);
    f_.anspruch->setAutoDefault(false);
    setTexts(f_.anspruch, QStringLiteral("Bearbeitet den Abwesenheitsanspruch"));
    f_.gruppen = new QPushButton(QStringLiteral("&Gruppenzuordnung"), this);
    f_.gruppen->setAutoDefault(false);
    f_.anspruch->setObjectName(QStringLiteral("BtnAnspruch"));
    f_.gruppen->setObjectName(QStringLiteral("BtnGruppen"));
    setTexts(f_.gruppen, QStringLiteral("Bearbeitet die Gruppenzuordnung"));
    bottomRow()->addWidget(f_.anspruch);
    bottomRow()->addWidget(f_.gruppen);

    connect(f_.bildWaehlen, &QToolButton::clicked, this, [this] {
        QString dir = shippedFile(QStringLiteral("Bilder"), startDir(), state().sharedDir);
        if (!QDir(dir).exists())
            dir = startDir();
        const QString datei = dialoge().openFile(this, QStringLiteral("Bild auswählen"), dir,
                                                 QStringLiteral("Bilder (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"));
        if (datei.isEmpty())
            return;
        const QString bild = stamm::bildSpeichern(datei, startDir());
        if (bild.size() > store::width::Bild) {   // the field could not hold it: the picture stays as it was
            dialoge().hinweis(this, QStringLiteral("Der Pfad des Bildes ist länger als %1 Zeichen und kann nicht "
                                                   "gespeichert werden.\nBitte wählen Sie ein Bild mit kürzerem Pfad.")
                                        .arg(store::width::Bild));
            return;
        }
        hBild = bild;
        f_.bild->setText(hBild);
        showPicture();
    });
    connect(f_.bildLoeschen, &QToolButton::clicked, this, [this] {
        hBild.clear();
        f_.bild->clear();
        showPicture();
    });
    connect(f_.mail, &QToolButton::clicked, this, [this] {
        dialoge().openLink(this, mailtoUrl(f_.email->text()));
    });
    connect(f_.vertrWaehlen, &QToolButton::clicked, this, [this] {
        hVertrLfdNr = fenster().MitBea(this, hVertrLfdNr, 4);
        showSubstitute();
    });
    connect(f_.vertrLoeschen, &QToolButton::clicked, this, [this] {
        hVertrLfdNr = 0;
        showSubstitute();
    });
    connect(f_.anspruch, &QPushButton::clicked, this, [this] {
        if (hLfdNr == 0)
            dialoge().hinweis(this, QStringLiteral("Bitte den Mitarbeiter erst speichern"));
        else
            fenster().AnsprBea(this, hLfdNr, 4);
    });
    connect(f_.gruppen, &QPushButton::clicked, this, [this] {
        if (hLfdNr == 0)
            dialoge().hinweis(this, QStringLiteral("Bitte den Mitarbeiter erst speichern"));
        else
            fenster().Mit2Grp(this, hLfdNr);
    });
}

void MitBea::showValues()
{
    int a = f_.anrede->findText(hAnrede, Qt::MatchExactly);
    if (a < 0) {   // a value beyond the four stays as stored
        f_.anrede->addItem(hAnrede);
        a = f_.anrede->count() - 1;
    }
    f_.anrede->setCurrentIndex(a);
    f_.nachname->setText(hNachname);
    f_.vorname->setText(hVorname);
    f_.kuerzel->setText(hKuerzel);
    int i = -1;
    if (!hAbteilung.isEmpty()) {
        i = f_.abteilung->findText(hAbteilung, Qt::MatchExactly);
        if (i < 0) {   // a department no longer listed stays as stored
            f_.abteilung->addItem(hAbteilung);
            i = f_.abteilung->count() - 1;
        }
    }
    f_.abteilung->setCurrentIndex(i);
    f_.tel->setText(hTel);
    f_.email->setText(hEMail);
    f_.personalNr->setText(hPersonalNr);
    f_.beschArt->setValue(hBeschArt);
    f_.einDatum->setText(formatDate(hEinDatum));
    f_.ausDatum->setText(formatDate(hAusDatum));
    f_.gebDatum->setText(formatDate(hGebDatum));
    f_.deAktiv->setChecked(hDeAktiv);
    f_.info->setPlainText(hInfo);
    f_.bild->setText(hBild);
    showPicture();
    showSubstitute();
}

void MitBea::showPicture()
{
    QPixmap p;
    const QString datei = stamm::bildDatei(hBild, startDir());
    if (!datei.isEmpty())
        p.load(datei);
    if (p.isNull())
        f_.bildFeld->clear();
    else
        f_.bildFeld->setPixmap(p);
}

void MitBea::showSubstitute()
{
    hVnachname.clear();
    hVvorname.clear();
    if (hVertrLfdNr != 0) {
        if (auto v = store::Mitarb(db()).get(hVertrLfdNr)) {
            hVnachname = v->Nachname;
            hVvorname = v->Vorname;
        }
    }
    f_.vNachname->setText(hVnachname);
    f_.vVorname->setText(hVvorname);
}

QList<ListenZeile> MitBea::listenZeilen(bool absteigend)
{
    QList<ListenZeile> z;
    for (const auto& m : store::Mitarb(db()).all(store::Mitarb::Order::nachname, absteigend)) {
        ListenZeile l;
        l.key = m.LfdNr;
        l.id = m.id;
        l.name = m.Nachname;
        l.zellen = {ListenZelle{m.Nachname}, ListenZelle{m.Vorname}, ListenZelle{m.Kuerzel},
                    ListenZelle{m.Abteilung}, ListenZelle{m.Tel}, ListenZelle{QString(), {}, m.deAktiv}};
        z << l;
    }
    return z;
}

QVariant MitBea::openNested(const ListenZeile* zeile, int mode)
{
    return fenster().MitBea(this, zeile ? zeile->key.toInt() : 0, mode);
}

QList<int> MitBea::reihenfolge() const
{
    QList<int> r;
    for (const auto& z : zeilen())
        r << z.key.toInt();
    return r;
}

void MitBea::mitFktMitBea(int lfdnr, int mode)
{
    const int n = FktMitBeaNr(this, lfdnr, mode, reihenfolge()).lfdnr;
    reload();
    if (n != 0)
        setCurrent(n);
}

void MitBea::neuKlick() { mitFktMitBea(0, 1); }
void MitBea::bearbeitenKlick() { mitFktMitBea(aktuellerKey().toInt(), 2); }
void MitBea::loeschenKlick() { mitFktMitBea(aktuellerKey().toInt(), 3); }

bool MitBea::pruefen()
{
    return readDate(f_.einDatum, hEinDatum) && readDate(f_.ausDatum, hAusDatum) && readDate(f_.gebDatum, hGebDatum);
}

void MitBea::speichern()
{
    hAnrede = f_.anrede->currentText();
    hNachname = f_.nachname->text();
    hVorname = f_.vorname->text();
    hKuerzel = f_.kuerzel->text();
    hAbteilung = f_.abteilung->currentIndex() >= 0 ? f_.abteilung->currentText() : QString();
    hTel = f_.tel->text();
    hEMail = f_.email->text();
    hPersonalNr = f_.personalNr->text();
    hBeschArt = f_.beschArt->value();
    hDeAktiv = f_.deAktiv->isChecked();
    hInfo = f_.info->toPlainText();
    while (hInfo.startsWith(QLatin1Char(' ')))
        hInfo.remove(0, 1);

    store::Mitarb mitarb(db());
    store::MitarbRow row;
    if (hBeaArt == EditMode::Edit) {
        if (auto m = mitarb.get(hLfdNr))
            row = *m;
    }
    row.Nachname = store::trimmedRight(hNachname);
    row.Vorname = store::trimmedRight(hVorname);
    row.Kuerzel = store::trimmedRight(hKuerzel);
    row.Abteilung = store::trimmedRight(hAbteilung);
    row.Tel = store::trimmedRight(hTel);
    row.EMail = store::trimmedRight(hEMail);
    row.Info = store::trimmedRight(hInfo);
    row.VertrLfdNr = hVertrLfdNr;
    row.Bild = hBild;
    row.EinDatum = hEinDatum;
    row.AusDatum = hAusDatum;
    row.PersonalNr = store::trimmedRight(hPersonalNr);
    row.deAktiv = hDeAktiv;
    row.Anrede = hAnrede;
    row.GebDatum = hGebDatum;
    row.BeschArt = hBeschArt;
    if (hBeaArt == EditMode::New || row.id == 0)
        hLfdNr = mitarb.add(row);
    else
        mitarb.update(row);
}

} // namespace kavendro
