#pragma once
// The date picker window: one date on a month calendar.
#include "forms/basis/zoform.h"

#include <QDate>

class QPushButton;

namespace kavendro {

class DatePicker;

class wDatum : public zoform {
    Q_OBJECT
public:
    // `datum` may be empty: the calendar then shows today and hDatum stays empty.
    wDatum(QWidget* parent, const QDate& datum);

    // The date the window returns: the passed date, changed only by "OK" or a double click.
    QDate hDatum;

    // Opens the window modally and returns hDatum.
    static QDate choose(QWidget* parent, const QDate& datum);

private:
    void confirm();

    DatePicker* Kalender = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
    QPushButton* BtnHelp = nullptr;
};

} // namespace kavendro
