/*
 * Asks for a range of years and a state and has the matching public holidays added to the
 * database. The controls write their values into hVonJahr, hBisJahr and hLand through signals, and
 * generate() works from these members alone. The state last used is kept in the program state,
 * from which the next window takes its preselection. OK closes the window when generate() returns
 * true, which includes a run that added nothing.
 */
#include "forms/stammdaten/feiererz.h"
#include "domain/clock.h"
#include "domain/holidays.h"
#include "domain/programstate.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/stammfenster.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kavendro {

FeierErz::FeierErz(QWidget* parent) : zoform(parent)
{
    setObjectName(QStringLiteral("FeierErz"));
    setWindowTitle(QStringLiteral("Feiertage erzeugen"));

    hVonJahr = hBisJahr = today().year();
    // Going through findRegion() turns an unknown stored state into the nationwide entry, so hLand
    // starts with a code that regionInfo() supplies.
    hLand = regionInfo(findRegion(state().m_land).value_or(HolidayRegion::Nationwide)).kuerzel;

    const auto yearField = [this](const char* name, int value, const QString& text) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        // The range has to come before the value: a QSpinBox starts with 0 to 99 and would cut a
        // year such as 2025 down to 99.
        s->setRange(FirstHolidayYear, LastHolidayYear);
        s->setValue(value);
        s->setAccessibleName(text);
        setTexts(s, text);
        return s;
    };
    VonJahr = yearField("VonJahr", hVonJahr, QStringLiteral("Erstes Jahr"));
    BisJahr = yearField("BisJahr", hBisJahr, QStringLiteral("Letztes Jahr"));
    // Pulls the last year along: with 2025 to 2025, choosing 2027 as the first year also sets the
    // last to 2027, and its own signal then updates hBisJahr. Lowering the last year below the
    // first is possible here and is refused in generate().
    connect(VonJahr, &QSpinBox::valueChanged, this, [this](int j) {
        hVonJahr = j;
        if (BisJahr->value() < j)
            BisJahr->setValue(j);
    });
    connect(BisJahr, &QSpinBox::valueChanged, this, [this](int j) { hBisJahr = j; });

    Land = new QComboBox(this);
    Land->setObjectName(QStringLiteral("Land"));
    Land->setAccessibleName(QStringLiteral("Bundesland"));
    setTexts(Land, QStringLiteral("Bundesland, dessen Feiertage erzeugt werden"));
    for (const RegionInfo& l : regions())
        Land->addItem(l.name, l.kuerzel);
    Land->setCurrentIndex(Land->findData(hLand));
    // Connected after filling, because the first item added to an empty QComboBox becomes current
    // and its signal would overwrite hLand.
    connect(Land, &QComboBox::currentIndexChanged, this, [this](int i) { hLand = Land->itemData(i).toString(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jahr:"), VonJahr);
    form->addRow(QStringLiteral("bis Jahr:"), BisJahr);
    form->addRow(QStringLiteral("Bundesland:"), Land);

    BtnOK = makeOkButton(this);
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        if (generate())
            accept();
    });
    BtnAbbrechen = makeCancelButton(this);
    setCancelButton(BtnAbbrechen);
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(makeButtonRow({BtnOK, BtnAbbrechen}));
}

bool FeierErz::generate()
{
    if (hBisJahr < hVonJahr) {
        dialoge().hinweis(this, QStringLiteral("Das letzte Jahr liegt vor dem ersten."));
        return false;
    }
    const HolidayRegion land = findRegion(hLand).value_or(HolidayRegion::Nationwide);
    addedCount_ = generateHolidays(offeneDatenbank(), hVonJahr, hBisJahr, land);
    // Set after the generating, so a refused range leaves the remembered state unchanged.
    state().m_land = regionInfo(land).kuerzel;
    // 2025 to 2025 reads "2025", 2025 to 2027 reads "2025 bis 2027".
    const QString years = hVonJahr == hBisJahr ? QString::number(hVonJahr)
                                               : QStringLiteral("%1 bis %2").arg(hVonJahr).arg(hBisJahr);
    const QString text = addedCount_ == 0
        ? QStringLiteral("Es wurden keine Feiertage hinzugefügt: alle Feiertage (%1, %2) stehen schon in der Liste.")
              .arg(regionInfo(land).name, years)
        : addedCount_ == 1
        ? QStringLiteral("Ein Feiertag (%1, %2) wurde hinzugefügt.").arg(regionInfo(land).name, years)
        : QStringLiteral("%1 Feiertage (%2, %3) wurden hinzugefügt.").arg(addedCount_).arg(regionInfo(land).name, years);
    dialoge().hinweis(this, text);
    return true;
}

} // namespace kavendro
