/*
 * Edits an employee's yearly entitlements, each made of a year, a reason and a number of days.
 * List lines are identified by a text key built from employee number, year and reason, which
 * yearOf() and reasonOf() cut apart again, and also carry the row id. A nested window gets both,
 * so its constructor can load the right row. check() insists on a year before save() writes the
 * row and renews the key in returnValue_.
 */
#include "forms/stammdaten/ansprbea.h"
#include "domain/clock.h"
#include "domain/dates.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "store/anspruch.h"
#include "store/fields.h"
#include "store/grund.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/decimalbox.h"

#include <QPushButton>
#include <QTableWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace kavendro {

AnsprBea::AnsprBea(int lfdnr, int year, const QString& reason, int mode, QWidget* parent, qint64 id)
    : StammFenster(mode, parent), hLfdNr(lfdnr), hJahr(year), hGrund(reason)
{
    // A new entitlement has no key yet; save() sets it once the row is written.
    returnValue_ = hBeaArt == EditMode::New ? QString() : masterdata::entitlementKey(lfdnr, year, reason);

    year_ = new QSpinBox(editPage());
    year_->setObjectName(QStringLiteral("Jahr"));
    year_->setRange(0, 9999);
    reason_ = new QComboBox(editPage());
    reason_->setObjectName(QStringLiteral("Grund"));
    reason_->setEditable(false);
    setTexts(reason_, QStringLiteral("Grund der Abwesenheit."), QStringLiteral("Grund"));
    // Days with one decimal place: half days are entered as 12,5 or 12.5.
    count_ = new DecimalBox(editPage());
    count_->setObjectName(QStringLiteral("Anzahl"));
    count_->setDecimals(1);
    count_->setRange(0.0, 999.5);
    count_->setSingleStep(0.5);
    form()->addRow(QStringLiteral("Jahr"), year_);
    form()->addRow(QStringLiteral("Grund"), reason_);
    form()->addRow(QStringLiteral("Anzahl"), count_);

    if (hBeaArt == EditMode::New) {
        // A new entitlement is almost always one of this year: proposed, so that the user only
        // changes it for another year (a year left at 0 would be counted nowhere).
        hJahr = today().year();
        hGrund.clear();
        hAnzahl = 0;
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        std::optional<store::AnspruchRow> row;
        store::Anspruch entitlement(db());
        for (const auto& a : entitlement.forEmployee(lfdnr)) {
            // A given id decides alone, which tells apart rows with the same year and reason. With
            // id 0 the year and the reason must match, trailing blanks ignored: 2024 and "Urlaub
            // " find a stored 2024 "Urlaub". The test on row keeps the first match.
            if (!row && (id != 0 ? a.id == id : (a.Jahr == year && store::trimmedRight(a.Grund) == store::trimmedRight(reason))))
                row = a;
        }
        if (row) {
            id_ = row->id;
            hJahr = row->Jahr;
            hGrund = row->Grund;
            hAnzahl = row->Anzahl;
        }
    }
    if (hBeaArt != EditMode::List) {
        for (const auto& g : store::Grund(db()).all(store::Grund::Order::grund))
            reason_->addItem(g.Grund);
        // Stays -1 for a blank reason, so the box shows no selection and save() reads it back as
        // an empty reason.
        int i = -1;
        if (!store::trimmedRight(hGrund).isEmpty()) {
            i = reason_->findText(store::trimmedRight(hGrund), Qt::MatchExactly);
            if (i < 0) {   // a reason no longer listed stays as stored
                reason_->addItem(store::trimmedRight(hGrund));
                i = reason_->count() - 1;
            }
        }
        reason_->setCurrentIndex(i);
        year_->setValue(hJahr);
        count_->setValue(hAnzahl);
    }

    QString title = QStringLiteral("Anspruch für ");
    if (auto m = store::Mitarb(db()).get(lfdnr))
        title += masterdata::nameLine(m->Nachname, m->Vorname);
    // The last argument is built like the line keys in listLines(), so the two can be compared.
    setUpWindow(title, {QStringLiteral("Jahr"), QStringLiteral("Grund"), QStringLiteral("Anzahl")},
             masterdata::entitlementKey(lfdnr, year, reason));
}

QList<ListRow> AnsprBea::listLines(bool descending)
{
    QList<ListRow> z;
    QList<store::AnspruchRow> rows = store::Anspruch(db()).forEmployee(hLfdNr);
    // Descending is the store's order turned round, not a separate sort.
    if (descending)
        std::reverse(rows.begin(), rows.end());
    for (const auto& a : rows) {
        ListRow l;
        // Must keep the layout that yearOf() and reasonOf() expect.
        l.key = masterdata::entitlementKey(a.LfdNr, a.Jahr, a.Grund);
        l.id = a.id;
        l.name = QString::number(a.Jahr);
        l.cells = {ListCell{QString::number(a.Jahr)}, ListCell{a.Grund}, ListCell{masterdata::countText(a.Anzahl)}};
        z << l;
    }
    return z;
}

namespace {
// Both cut the key at fixed widths. If the number took 5 characters and the year 4, the year would
// be characters 5 to 8 and the reason would start at 9. Blanks around the year are dropped, and
// text that is no number gives 0.
int yearOf(const QVariant& key) { return key.toString().mid(store::width::LfdNrDigits, store::width::JahrDigits).trimmed().toInt(); }
QString reasonOf(const QVariant& key) { return key.toString().mid(store::width::LfdNrDigits + store::width::JahrDigits); }
} // namespace

QVariant AnsprBea::openNested(const ListRow* line, int mode)
{
    if (!line)
        return fenster().AnsprBeaKey(this, hLfdNr, 0, QString(), mode);
    // The id goes along because year and reason need not be unique for an employee.
    return fenster().AnsprBeaKey(this, hLfdNr, yearOf(line->key), reasonOf(line->key), mode, line->id);
}

QString AnsprBea::deleteQuestion(const ListRow& line) const
{
    return deleteText(QStringLiteral("Anspruch"),
                      numberKey(yearOf(line.key), store::width::JahrDigits) + QLatin1Char(' ') + reasonOf(line.key));
}

// Goes by id rather than key, so another row with the same year and reason is not touched.
void AnsprBea::deleteRow(const ListRow& line) { store::Anspruch(db()).markDeleted(line.id); }

QVariant AnsprBea::searchDefault() const { return today().year(); }

// Finds the first line of the year asked for: a reply of 2023 over lines of 2022, 2023 and 2023
// gives index 1. A reply that is no number leaves ok false, so the loop does not run and the
// result is -1.
int AnsprBea::findRow(const QVariant& reply) const
{
    bool ok = false;
    const int year = reply.toInt(&ok);
    for (int i = 0; ok && i < lines().size(); ++i)
        if (yearOf(lines().at(i).key) == year)
            return i;
    return -1;
}

// An entitlement belongs to a year: one without would be counted nowhere.
bool AnsprBea::check()
{
    // The box is limited to 0 to 9999, so 0 is the one value turned away here.
    if (year_->value() > 0)
        return true;
    dialoge().hinweis(this, QStringLiteral("Bitte geben Sie das Jahr des Anspruchs ein."));
    year_->setFocus();
    return false;
}

void AnsprBea::save()
{
    hJahr = year_->value();
    hGrund = reason_->currentIndex() >= 0 ? reason_->currentText() : QString();
    hAnzahl = count_->value();
    store::Anspruch entitlement(db());
    store::AnspruchRow row;
    // An id of 0 makes the branch below add a row; an edit passes on the id the constructor
    // loaded, so that row is updated.
    row.id = hBeaArt == EditMode::Edit ? id_ : 0;
    row.LfdNr = hLfdNr;
    row.Jahr = hJahr;
    row.Grund = store::trimmedRight(hGrund);
    row.Anzahl = hAnzahl;
    if (row.id == 0)
        id_ = entitlement.add(row);
    else
        entitlement.update(row);
    // Uses the trimmed reason from the row, so the key matches what was stored and not the raw
    // text of the box.
    returnValue_ = masterdata::entitlementKey(hLfdNr, hJahr, row.Grund);
}

} // namespace kavendro
