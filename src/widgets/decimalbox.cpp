/*
 * Turns each '.' into the locale's decimal separator before the base class checks or converts the
 * text, so both steps read the same number.
 */
#include "widgets/decimalbox.h"

namespace kavendro {

QValidator::State DecimalBox::validate(QString& text, int& pos) const
{
    // The text is changed in place, so the field shows the separator; one character replaces one,
    // which keeps the cursor position right.
    text.replace(QLatin1Char('.'), locale().decimalPoint());
    return QDoubleSpinBox::validate(text, pos);
}

double DecimalBox::valueFromText(const QString& text) const
{
    return QDoubleSpinBox::valueFromText(QString(text).replace(QLatin1Char('.'), locale().decimalPoint()));
}

} // namespace kavendro
