#pragma once
// The wipe window: empties the chosen tables after the confirmation word and a question, and
// leaves their starting rows. Works on a connection of its own; the planner and the program's
// connection are closed while it is open.
#include "forms/basis/zoform.h"

#include <QList>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kavendro {

namespace store { class Database; }

class DelData : public zoform {
    Q_OBJECT
public:
    explicit DelData(QWidget* parent = nullptr);
    ~DelData() override;

    // Whether `text` carries the confirmation word: upper-cased it begins with "LÖSCHEN".
    static bool confirmed(const QString& text);

    // Whether this workstation has the database alone; otherwise a note names the others and
    // false. The launcher asks before the window is shown.
    bool free();

    // "Löschen": false when another workstation is present or the confirmation word is missing
    // (the window stays open); else offers to wipe the rows belonging to the wiped employees
    // too, asks, wipes the ticked tables on Yes and closes the window.
    bool FktLoeschen();

    QLineEdit* Eingabe = nullptr;
    // "Kalender löschen" ... "Abwesenheitsanspruch der Mitarbeiter", in the order of the tables.
    QList<QCheckBox*> Auswahl;
    QPushButton* BtnLoeschen = nullptr;
    QPushButton* BtnAbbrechen = nullptr;

protected:
    void done(int r) override;

private:
    // With "Mitarbeiter löschen" ticked: the rows of the unticked employee tables that the new
    // sample employee 1 would otherwise take over; on Yes their boxes are ticked too.
    void askAboutMembers();

    std::unique_ptr<store::Database> db_;
};

} // namespace kavendro
