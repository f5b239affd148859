/*
 * Asks for one value and returns it in the type family of the preset. The constructor picks the
 * display form from the preset's type, and okKlick makes the same choice again to read the text
 * back, so the two must be changed together. Input that cannot be read keeps the window open with
 * the focus in the field.
 */
#include "forms/hilfsfenster/allgsuch.h"
#include "domain/dates.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/stammfenster.h"

#include <QHBoxLayout>
#include <limits>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavendro {

namespace {
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate; }
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
} // namespace

// returnValue_ starts as the preset and only okKlick changes it, so closing by Abbrechen or Esc
// needs no code of its own.
AllgSuch::AllgSuch(const QVariant& preset, const QString& question, QWidget* parent)
    : zoform(parent), preset_(preset), returnValue_(preset)
{
    setWindowTitle(QStringLiteral("Suchen"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* mainPart = new QVBoxLayout(this);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("Eingabe"));
    mainPart->addWidget(makeLabel(this, question, input_));
    setTexts(input_, QStringLiteral("Bitte geben Sie das Suchkriterium ein"));
    shortcut1(input_);
    if (isDate(preset)) {
        // Room for day, month, four-digit year and two separators: 2 + 2 + 4 + 2.
        input_->setMaxLength(10);
        input_->setText(formatDate(preset.toDate()));
    } else if (isNumber(preset)) {
        // Whole numbers are written without group separators because okKlick reads them with
        // toLongLong, which would refuse "1.000".
        input_->setText(preset.typeId() == QMetaType::Double || preset.typeId() == QMetaType::Float
                              ? locale().toString(preset.toDouble())
                              : QString::number(preset.toLongLong()));
    } else {
        input_->setText(preset.toString());
    }
    input_->selectAll();
    mainPart->addWidget(input_);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    cancel_->setAutoDefault(false);
    // zoform has a cancel_ of its own, which Esc uses; setting the member here does not reach it.
    setCancelButton(cancel_);
    bottom->addWidget(ok_);
    bottom->addWidget(cancel_);
    mainPart->addLayout(bottom);
    connect(ok_, &QPushButton::clicked, this, [this] { okKlick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void AllgSuch::okKlick()
{
    const QString text = input_->text();
    if (isDate(preset_)) {
        QDate d;
        if (parseDate(text, d) == DateInput::Invalid) {
            dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
            input_->setFocus();
            return;
        }
        returnValue_ = d;
    } else if (isNumber(preset_)) {
        bool ok = true;
        const QString t = text.trimmed();
        if (preset_.typeId() == QMetaType::Double || preset_.typeId() == QMetaType::Float) {
            // An empty field counts as 0, here and for whole numbers.
            const double v = t.isEmpty() ? 0.0 : locale().toDouble(t, &ok);
            returnValue_ = v;
        } else {
            const qlonglong v = t.isEmpty() ? 0 : t.toLongLong(&ok);
            // 3000000000 fits qlonglong but exceeds the int limit of 2147483647, so it is refused
            // like text that is no number.
            if (ok && (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()))
                ok = false;
            returnValue_ = int(v);
        }
        if (!ok) {
            dialoge().hinweis(this, QStringLiteral("Bitte geben Sie eine Zahl ein."));
            input_->setFocus();
            // The failed attempt has already overwritten the result; this puts the preset back in
            // case the user now cancels.
            returnValue_ = preset_;
            return;
        }
    } else {
        // Text is taken as typed, with its outer blanks, unlike numbers.
        returnValue_ = text;
    }
    accept();
}

} // namespace kavendro
