#pragma once
// The general search prompt: a question and one entry field of the default value's type (text,
// date or number). OK gives the entered value, Abbrechen the default value.
#include "forms/basis/zoform.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavendro {

class AllgSuch : public zoform {
    Q_OBJECT
public:
    AllgSuch(const QVariant& preset, const QString& question, QWidget* parent = nullptr);

    QVariant returnValue() const { return returnValue_; }

private:
    void okKlick();

    QVariant preset_, returnValue_;
    QLineEdit* input_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace kavendro
