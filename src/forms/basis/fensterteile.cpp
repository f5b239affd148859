/*
 * Builds controls that several windows share and ties them to variables the window owns. The
 * makers for date ranges and day boxes write the new widgets into the window's pointer members
 * through references, and their signal handlers keep references to its dates and choices. Those
 * variables must therefore live as long as the window can send signals. rangeChecked and
 * longRangeConfirmed are for the moment before an entry is written; both talk to the user and
 * answer whether to go on.
 */
#include "forms/basis/fensterteile.h"
#include "domain/atrules.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/keyboard.h"
#include "forms/stammdaten/stammfenster.h"
#include "widgets/pictures.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace kavendro {

void showPicture(QLabel* label, const QString& bild)
{
    // Cleared first, so that a missing or unreadable file leaves the label empty instead of
    // showing the previous picture.
    label->clear();
    const QString path = masterdata::picturePath(bild, state().startDir);
    if (path.isEmpty())
        return;
    QPixmap pm(path);
    // Uses the label's size at this moment, so it must be laid out before; a later resize does not
    // scale again. A picture of 400 x 200 in a label of 100 x 100 becomes 100 x 50.
    if (!pm.isNull())
        label->setPixmap(pm.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& bild, const QString& replacement,
                       const QString& toolTip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    // An empty picture name selects the text, so the button is never without a face through a
    // missing name.
    if (!bild.isEmpty())
        b->setIcon(picture(bild));
    else
        b->setText(replacement);
    b->setToolTip(toolTip);
    b->setStatusTip(toolTip);
    return b;
}

QLineEdit* makeDisplayField(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    shortcut1(e);
    return e;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* field)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(field);
    return l;
}

namespace {
QLineEdit* makeDateField(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Ten characters are exactly the length of TT.MM.JJJJ.
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    shortcut1(e);
    return e;
}
} // namespace

// QPlainTextEdit has no maximum length of its own, so the text is cut back after each change.
void limitText(QPlainTextEdit* feld, int width)
{
    QObject::connect(feld, &QPlainTextEdit::textChanged, feld, [feld, width] {
        const QString t = feld->toPlainText();
        if (t.size() <= width)
            return;
        QTextCursor c = feld->textCursor();
        const int pos = c.position();
        const int excess = int(t.size()) - width;
        // The excess is taken from just before the cursor, where the new text ended. With width 10
        // and 8 characters, pasting 5 at position 3 gives 13 with the cursor at 8: excess 3, so
        // positions 5 to 8 go and the old text behind the paste stays.
        const int from = std::max(0, pos - excess);
        c.setPosition(from);
        c.setPosition(from + excess, QTextCursor::KeepAnchor);
        // Removing text fires textChanged again; that nested run finds the length within the width
        // and returns at once.
        c.removeSelectedText();
        feld->setTextCursor(c);
    });
}

// Only arranges the widgets, so makeDateRange must have filled the fields first.
QHBoxLayout* makeDateRangeRow(QWidget* parent, const RangeFields& fields)
{
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(parent, QStringLiteral("Datum:"), fields.from));
    row->addWidget(fields.from);
    row->addWidget(fields.fromButton);
    row->addSpacing(12);
    row->addWidget(makeLabel(parent, QStringLiteral("bis:"), fields.to));
    row->addWidget(fields.to);
    row->addWidget(fields.toButton);
    row->addStretch();
    return row;
}

void makeDateRange(QWidget* parent, const QString& fromName, const RangeFields& fields, QDate& from, QDate& to)
{
    // The pointers are copied into locals for the handlers: `fields` is only a bundle of
    // references and may be gone when a button is clicked.
    QLineEdit* fromField = fields.from = makeDateField(parent, fromName);
    QLineEdit* toField = fields.to = makeDateField(parent, QStringLiteral("BisDatum"));
    fields.fromButton = makePictureButton(parent, QStringLiteral("Btn") + fromName, QStringLiteral("kalender"),
                              QStringLiteral("..."), QStringLiteral("Datum auswählen..."));
    fields.toButton = makePictureButton(parent, QStringLiteral("BtnBisDatum"), QStringLiteral("kalender"),
                              QStringLiteral("..."), QStringLiteral("Datum auswählen"));
    // Their tool tips differ by three dots only; a screen reader names the day each one sets.
    fields.fromButton->setAccessibleName(QStringLiteral("Ersten Tag im Kalender auswählen"));
    fields.toButton->setAccessibleName(QStringLiteral("Letzten Tag im Kalender auswählen"));
    // textChanged also fires for setText, so the pickers below only write the field and the date
    // variable follows by itself.
    QObject::connect(fromField, &QLineEdit::textChanged, parent, [&from](const QString& t) { from = dateFromText(t); });
    QObject::connect(toField, &QLineEdit::textChanged, parent, [&to](const QString& t) { to = dateFromText(t); });
    QObject::connect(fields.fromButton, &QToolButton::clicked, parent, [parent, fromField, toField, &from] {
        // The picker hands back the day it was opened with when it is cancelled: the range stays.
        const QDate d = fenster().wDatum(parent, from);
        if (d == from)
            return;
        // Picking 24.12.2026 makes the range that single day; the last day's picker can then
        // extend it.
        fromField->setText(formatDate(d));
        toField->setText(formatDate(d));
    });
    // Needs no comparison: only the last day's own field is written, and a cancelled picker hands
    // back `to`.
    QObject::connect(fields.toButton, &QToolButton::clicked, parent,
                     [parent, toField, &to] { toField->setText(formatDate(fenster().wDatum(parent, to))); });
}

// `days` and `approved` are held by reference and must outlive the boxes; `changed` is copied into
// each handler, so the caller may pass a temporary.
QGridLayout* makeDayBoxes(QWidget* parent, const DayBoxes& b, DayChoice& days, bool& approved,
                            const std::function<void()>& changed)
{
    static const char* texts[7] = {"bei Montag eintragen",     "bei Dienstag eintragen", "bei Mittwoch eintragen",
                                   "bei Donnerstag eintragen", "bei Freitag eintragen",  "bei Samstagen eintragen",
                                   "bei Sonntagen eintragen"};
    static const char* names[7] = {"chkMontag",  "chkDienstag", "chkMittwoch", "chkDonnerstag",
                                   "chkFreitag", "chkSamstag",  "chkSonntag"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        b.days[i] = new QCheckBox(QString::fromUtf8(texts[i]), parent);
        b.days[i]->setObjectName(QString::fromLatin1(names[i]));
        // Set before the signal is connected, so that filling in the starting state does not run
        // `changed`.
        b.days[i]->setChecked(days.weekdays[size_t(i)]);
        QObject::connect(b.days[i], &QCheckBox::toggled, parent, [&days, changed, i](bool on) {
            // Stored before `changed` runs, so that the callback already sees the new choice.
            days.weekdays[size_t(i)] = on;
            changed();
        });
        // Monday to Friday (0 to 4) fill rows 0 to 4 of the left column; Saturday (5) goes to row
        // 0 and Sunday (6) to row 1 of the right one, with the holiday box below them in row 2.
        grid->addWidget(b.days[i], i < 5 ? i : i - 5, i < 5 ? 0 : 1);
    }
    b.holiday = new QCheckBox(QStringLiteral("bei Feiertagen eintragen"), parent);
    b.holiday->setObjectName(QStringLiteral("chkFeiertag"));
    b.holiday->setChecked(days.countHolidays);
    QObject::connect(b.holiday, &QCheckBox::toggled, parent, [&days, changed](bool on) {
        days.countHolidays = on;
        changed();
    });
    grid->addWidget(b.holiday, 2, 1);
    b.approved = new QCheckBox(QStringLiteral("diese Abwesenheit ist genehmigt"), parent);
    b.approved->setObjectName(QStringLiteral("chkGenehmigt"));
    // Approval does not run `changed`; only the weekday and holiday boxes do.
    QObject::connect(b.approved, &QCheckBox::toggled, parent, [&approved](bool on) { approved = on; });
    grid->addWidget(b.approved, 4, 1);
    tabByColumns(grid);
    return grid;
}

bool rangeChecked(QWidget* parent, const QDate& from, const QDate& to, int lfdnr)
{
    // The errors arrive as finished texts, and an empty list means the range passed.
    const QStringList errors = checkRange(from, to, lfdnr);
    for (const QString& f : errors)
        dialoge().hinweis(parent, f);
    return errors.isEmpty();
}

bool longRangeConfirmed(QWidget* parent, const QDate& from, const QDate& to, const QString& title)
{
    // Both ends count, hence the + 1: 01.01.2026 to 31.12.2026 is 364 + 1 = 365 days. The limit of
    // 366 lets a whole leap year through without a question. A last day before the first gives 0
    // or less and also passes, so the order of the days has to be checked separately.
    const qint64 count = from.daysTo(to) + 1;
    return count <= 366
        || dialoge().message(parent, QStringLiteral("Der Zeitraum umfasst %1 Tage. Wirklich eintragen?")
                                         .arg(QLocale(QLocale::German).toString(count)),
                             title, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
        == MsgAnswer::Yes;
}

// As the default button it answers the Enter key in a dialog. Neither this button nor the cancel
// button is connected here; the window must do that.
QPushButton* makeOkButton(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("&OK"), parent);
    b->setObjectName(QStringLiteral("BtnOK"));
    b->setDefault(true);
    return b;
}

QPushButton* makeCancelButton(QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("&Abbrechen"), parent);
    b->setObjectName(QStringLiteral("BtnAbbrechen"));
    return b;
}

} // namespace kavendro
