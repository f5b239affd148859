/*
 * Builds the frame subclasses fill: a contents area above a button row, already wired so that OK
 * accepts and Abbrechen rejects.
 */
#include "forms/basis/dialogbase.h"
#include "forms/basis/fensterteile.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavendro {

dialog::dialog(QWidget* parent) : zoform(parent)
{
    setModal(true);
    setWindowTitle(QStringLiteral("Dialog"));
    // The call replaces all flags, so Qt::Dialog must be named again; without it a dialog with a
    // parent would lose its own window.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* outer = new QVBoxLayout(this);
    contents_ = new QVBoxLayout;
    outer->addLayout(contents_);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    ok_ = makeOkButton(this);
    // Replaces the name BtnOK that makeOkButton has set; a search by name must use okButton here.
    ok_->setObjectName(QStringLiteral("okButton"));
    setTexts(ok_, QStringLiteral("Eingabe  bestätigen"));
    cancel_ = makeCancelButton(this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    setTexts(cancel_, QStringLiteral("Schließt die Maske"));
    buttons_->addWidget(ok_);
    buttons_->addWidget(cancel_);
    outer->addLayout(buttons_);
    setCancelButton(cancel_);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kavendro
