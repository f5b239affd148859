#include "forms/basis/fensterteile.h"
#include "domain/atrules.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/stammdaten/stammfenster.h"
#include "widgets/pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace kavendro {

void zeigeBild(QLabel* label, const QString& bild)
{
    label->clear();
    const QString pfad = stamm::bildDatei(bild, state().startDir);
    if (pfad.isEmpty())
        return;
    QPixmap pm(pfad);
    if (!pm.isNull())
        label->setPixmap(pm.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QToolButton* bildKnopf(QWidget* parent, const QString& name, const QString& bild, const QString& ersatz,
                       const QString& toolTip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    if (!bild.isEmpty())
        b->setIcon(picture(bild));
    else
        b->setText(ersatz);
    b->setToolTip(toolTip);
    b->setStatusTip(toolTip);
    return b;
}

QLineEdit* anzeigefeld(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    shortcut1(e);
    return e;
}

namespace {
QLineEdit* datumsfeld(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    shortcut1(e);
    return e;
}
} // namespace

void begrenzeText(QPlainTextEdit* feld, int width)
{
    QObject::connect(feld, &QPlainTextEdit::textChanged, feld, [feld, width] {
        const QString t = feld->toPlainText();
        if (t.size() <= width)
            return;
        QTextCursor c = feld->textCursor();
        const int pos = c.position();
        const int zuviel = int(t.size()) - width;
        const int von = std::max(0, pos - zuviel);
        c.setPosition(von);
        c.setPosition(von + zuviel, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        feld->setTextCursor(c);
    });
}

void baueZeitraum(QWidget* parent, const QString& vonName, const Zeitraumfelder& felder, QDate& von, QDate& bis)
{
    QLineEdit* vonFeld = felder.von = datumsfeld(parent, vonName);
    QLineEdit* bisFeld = felder.bis = datumsfeld(parent, QStringLiteral("BisDatum"));
    felder.btnVon = bildKnopf(parent, QStringLiteral("Btn") + vonName, QStringLiteral("kalender"),
                              QStringLiteral("..."), QStringLiteral("Datum auswählen..."));
    felder.btnBis = bildKnopf(parent, QStringLiteral("BtnBisDatum"), QStringLiteral("kalender"),
                              QStringLiteral("..."), QStringLiteral("Datum auswählen"));
    QObject::connect(vonFeld, &QLineEdit::textChanged, parent, [&von](const QString& t) { von = dateFromText(t); });
    QObject::connect(bisFeld, &QLineEdit::textChanged, parent, [&bis](const QString& t) { bis = dateFromText(t); });
    QObject::connect(felder.btnVon, &QToolButton::clicked, parent, [parent, vonFeld, bisFeld, &von] {
        const QDate d = fenster().wDatum(parent, von);
        vonFeld->setText(formatDate(d));
        bisFeld->setText(formatDate(d));
    });
    QObject::connect(felder.btnBis, &QToolButton::clicked, parent,
                     [parent, bisFeld, &bis] { bisFeld->setText(formatDate(fenster().wDatum(parent, bis))); });
}

QGridLayout* baueTagesboxen(QWidget* parent, const Tagesboxen& b, AtTage& tage, bool& genehmigt,
                            const std::function<void()>& geaendert)
{
    static const char* texte[7] = {"bei Montag eintragen",     "bei Dienstag eintragen", "bei Mittwoch eintragen",
                                   "bei Donnerstag eintragen", "bei Freitag eintragen",  "bei Samstagen eintragen",
                                   "bei Sonntagen eintragen"};
    static const char* namen[7] = {"chkMontag",  "chkDienstag", "chkMittwoch", "chkDonnerstag",
                                   "chkFreitag", "chkSamstag",  "chkSonntag"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        b.tag[i] = new QCheckBox(QString::fromUtf8(texte[i]), parent);
        b.tag[i]->setObjectName(QString::fromLatin1(namen[i]));
        b.tag[i]->setChecked(tage.wochentag[size_t(i)]);
        QObject::connect(b.tag[i], &QCheckBox::toggled, parent, [&tage, geaendert, i](bool on) {
            tage.wochentag[size_t(i)] = on;
            geaendert();
        });
        grid->addWidget(b.tag[i], i < 5 ? i : i - 5, i < 5 ? 0 : 1);
    }
    b.feiertag = new QCheckBox(QStringLiteral("bei Feiertagen eintragen"), parent);
    b.feiertag->setObjectName(QStringLiteral("chkFeiertag"));
    b.feiertag->setChecked(tage.feiertag);
    QObject::connect(b.feiertag, &QCheckBox::toggled, parent, [&tage, geaendert](bool on) {
        tage.feiertag = on;
        geaendert();
    });
    grid->addWidget(b.feiertag, 2, 1);
    b.genehmigt = new QCheckBox(QStringLiteral("diese Abwesenheit ist genehmigt"), parent);
    b.genehmigt->setObjectName(QStringLiteral("chkGenehmigt"));
    QObject::connect(b.genehmigt, &QCheckBox::toggled, parent, [&genehmigt](bool on) { genehmigt = on; });
    grid->addWidget(b.genehmigt, 4, 1);
    return grid;
}

bool zeitraumGeprueft(QWidget* parent, const QDate& von, const QDate& bis, int lfdnr)
{
    const QStringList fehler = pruefeZeitraum(von, bis, lfdnr);
    for (const QString& f : fehler)
        dialoge().hinweis(parent, f);
    return fehler.isEmpty();
}

QPushButton* okKnopf(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("&OK"), parent);
    b->setObjectName(QStringLiteral("BtnOK"));
    b->setDefault(true);
    return b;
}

QPushButton* abbrechenKnopf(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("&Abbrechen"), parent);
    b->setObjectName(QStringLiteral("BtnAbbrechen"));
    return b;
}

} // namespace kavendro
