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
bool istDatum(const QVariant& v) { return v.typeId() == QMetaType::QDate; }
bool istZahl(const QVariant& v)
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

AllgSuch::AllgSuch(const QVariant& vorgabe, const QString& frage, QWidget* parent)
    : zoform(parent), vorgabe_(vorgabe), returnValue_(vorgabe)
{
    setWindowTitle(QStringLiteral("Suchen"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* haupt = new QVBoxLayout(this);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("Eingabe"));
    haupt->addWidget(makeLabel(this, frage, input_));
    setTexts(input_, QStringLiteral("Bitte geben Sie das Suchkriterium ein"));
    shortcut1(input_);
    if (istDatum(vorgabe)) {
        input_->setMaxLength(10);
        input_->setText(formatDate(vorgabe.toDate()));
    } else if (istZahl(vorgabe)) {
        input_->setText(vorgabe.typeId() == QMetaType::Double || vorgabe.typeId() == QMetaType::Float
                              ? locale().toString(vorgabe.toDouble())
                              : QString::number(vorgabe.toLongLong()));
    } else {
        input_->setText(vorgabe.toString());
    }
    input_->selectAll();
    haupt->addWidget(input_);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    ok_ = makeOkButton(this);
    cancel_ = makeCancelButton(this);
    cancel_->setAutoDefault(false);
    setCancelButton(cancel_);
    unten->addWidget(ok_);
    unten->addWidget(cancel_);
    haupt->addLayout(unten);
    connect(ok_, &QPushButton::clicked, this, [this] { okKlick(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void AllgSuch::okKlick()
{
    const QString text = input_->text();
    if (istDatum(vorgabe_)) {
        QDate d;
        if (parseDate(text, d) == DateInput::Invalid) {
            dialoge().hinweis(this, QStringLiteral("Bitte korrigieren Sie das Datum."));
            input_->setFocus();
            return;
        }
        returnValue_ = d;
    } else if (istZahl(vorgabe_)) {
        bool ok = true;
        const QString t = text.trimmed();
        if (vorgabe_.typeId() == QMetaType::Double || vorgabe_.typeId() == QMetaType::Float) {
            const double v = t.isEmpty() ? 0.0 : locale().toDouble(t, &ok);
            returnValue_ = v;
        } else {
            const qlonglong v = t.isEmpty() ? 0 : t.toLongLong(&ok);
            if (ok && (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()))
                ok = false;
            returnValue_ = int(v);
        }
        if (!ok) {
            dialoge().hinweis(this, QStringLiteral("Bitte geben Sie eine Zahl ein."));
            input_->setFocus();
            returnValue_ = vorgabe_;
            return;
        }
    } else {
        returnValue_ = text;
    }
    accept();
}

} // namespace kavendro
