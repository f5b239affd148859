#pragma once
// The reorganisation window: purges marked rows and rebuilds the orders of every table, one
// status line per table. Each run opens a connection of its own and closes it at the end.
#include "forms/basis/zoform.h"

class QPlainTextEdit;
class QPushButton;

namespace kavendro {

class Reorgan : public zoform {
    Q_OBJECT
public:
    explicit Reorgan(QWidget* parent = nullptr);

    // "Reorganisieren": empties the status box, reorganises table by table, then the closing note.
    // The window stays open. Refused (another workstation present): throws store::Error.
    void FktReorgan();

    QPlainTextEdit* Anzeige = nullptr;
    QPushButton* BtnReorgan = nullptr;
    QPushButton* BtnAbbrechen = nullptr;
};

} // namespace kavendro
