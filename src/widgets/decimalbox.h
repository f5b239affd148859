#pragma once
// A number field with decimals that takes both ',' and '.' as the decimal separator, so that
// "12.5" typed on a German keyboard layout is twelve and a half and never 125.
#include <QDoubleSpinBox>

namespace kavendro {

class DecimalBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
};

} // namespace kavendro
