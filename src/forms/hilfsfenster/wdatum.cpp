/*
 * Lets the user pick one date on a month calendar and hands it back in hDatum. The constructor
 * stores the passed date there as the result; only confirm() replaces it, so cancelling needs no
 * code to restore anything.
 */
#include "forms/hilfsfenster/wdatum.h"
#include "domain/clock.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "widgets/datepicker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavendro {

wDatum::wDatum(QWidget* parent, const QDate& datum) : zoform(parent), hDatum(datum)
{
    setObjectName(QStringLiteral("wDatum"));
    setWindowTitle(QStringLiteral("Datum auswählen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Kalender = new DatePicker(this);
    Kalender->setObjectName(QStringLiteral("Kalender"));
    Kalender->setLocale(locale());
    Kalender->setFirstDayOfWeek(Qt::Monday);
    Kalender->setDate(datum.isValid() ? datum : today());

    BtnOK = makeOkButton(this);
    BtnAbbrechen = makeCancelButton(this);
    setCancelButton(BtnAbbrechen);
    BtnHelp = new QPushButton(QStringLiteral("&Hilfe"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    setTexts(BtnHelp, QStringLiteral("Hilfe."), QStringLiteral("Zeigt eine Hilfe an"));

    connect(BtnOK, &QPushButton::clicked, this, &wDatum::confirm);
    connect(Kalender, &DatePicker::doubleClicked, this, &wDatum::confirm);
    connect(Kalender, &QCalendarWidget::activated, this, &wDatum::confirm);   // Enter on a day
    connect(BtnAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [this] { fenster().Help(this, helpTopic()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnAbbrechen);
    buttons->addStretch();
    buttons->addWidget(BtnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Kalender);
    layout->addLayout(buttons);
    // The size hint is complete only once all widgets are in the layout, so the size is fixed
    // last.
    setFixedSize(sizeHint());
}

// "OK", a double click and Enter on a day all end here. hDatum is set before accept(), so it is
// ready when the modal loop returns.
void wDatum::confirm()
{
    hDatum = QDate(Kalender->Year(), Kalender->Month(), Kalender->Day());
    accept();
}

// The result of exec() is not needed: opened with 5 March, picking the 12th and "OK" returns 12
// March, while "Abbrechen" returns 5 March.
QDate wDatum::choose(QWidget* parent, const QDate& datum)
{
    wDatum w(parent, datum);
    w.exec();
    return w.hDatum;
}

} // namespace kavendro
