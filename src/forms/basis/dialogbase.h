#pragma once
// The common dialog: modal, centred, no minimise or maximise button, caption "Dialog", with
// "OK" (default, closes) and "Abbrechen" (Esc, closes). Subclasses hide or relabel the buttons.
#include "forms/basis/zoform.h"

class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace kavendro {

class dialog : public zoform {
    Q_OBJECT
public:
    explicit dialog(QWidget* parent = nullptr);

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    // The area above the buttons, for the subclass's contents.
    QVBoxLayout* contents() const { return contents_; }
    // The button row (the subclass may add its own, e.g. a help button).
    QHBoxLayout* buttonRow() const { return buttons_; }

private:
    QVBoxLayout* contents_;
    QHBoxLayout* buttons_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace kavendro
