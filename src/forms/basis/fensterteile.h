#pragma once
// Parts several windows build alike: picture buttons and labels, display fields, a range of days
// with picker buttons and its checks, the OK and Abbrechen buttons.
#include "domain/atrules.h"

#include <QDate>
#include <QString>
#include <functional>

class QHBoxLayout;

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace kavendro {

// An employee's picture file in a label, scaled to it; relative paths start at the start directory.
void showPicture(QLabel* label, const QString& picture);
// A button with the program's picture `picture` (or, without one, the text `replacement`), tool tip and
// status text.
QToolButton* makePictureButton(QWidget* parent, const QString& name, const QString& picture, const QString& replacement,
                       const QString& toolTip);
// A read-only text field with the edit menu.
QLineEdit* makeDisplayField(QWidget* parent, const char* name);
// A label for `field`: screen readers name the field by it, and its hot key reaches the field.
QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* field);
// A multi-line field that takes no more than `width` characters, as a single-line field stops at
// its maximum length: what is typed or pasted beyond it is dropped at the cursor.
void limitText(QPlainTextEdit* feld, int width);

// A range of days: two date fields (TT.MM.JJJJ) with a picker button each, made into the window's
// members `fields` and named `fromName`, "BisDatum", "Btn" + `fromName` and "BtnBisDatum". Typing
// sets `von` and `bis`; the first day's picker sets both days, the last day's picker the last day.
// `von` and `bis` belong to the window `parent`.
struct RangeFields {
    QLineEdit*& from;
    QLineEdit*& to;
    QToolButton*& fromButton;
    QToolButton*& toButton;
};
void makeDateRange(QWidget* parent, const QString& fromName, const RangeFields& fields, QDate& von, QDate& bis);
// The range in one row: "Datum:" field, picker, "bis:" field, picker, the rest empty.
QHBoxLayout* makeDateRangeRow(QWidget* parent, const RangeFields& fields);

// The weekday boxes (chkMontag .. chkSonntag), the holiday box (chkFeiertag) and the approval box
// (chkGenehmigt) of an absence, made into the window's members and bound to `tage` and
// `genehmigt`; `changed` runs after a day box changed. Returns their grid.
struct DayBoxes {
    QCheckBox* (&days)[7];
    QCheckBox*& holiday;
    QCheckBox*& approved;
};
QGridLayout* makeDayBoxes(QWidget* parent, const DayBoxes& boxes, DayChoice& tage, bool& genehmigt,
                            const std::function<void()>& changed);
// The checks of an employee's range (checkRange), each failed one as a note over `parent`;
// true when all passed.
bool rangeChecked(QWidget* parent, const QDate& von, const QDate& bis, int lfdnr);
// A range of more than a year goes in only after the question "Der Zeitraum umfasst ... Tage.
// Wirklich eintragen?" (No as default) over `parent`, titled `title`: a mistyped year would write
// thousands of days. True when the range is shorter or the answer is Yes.
bool longRangeConfirmed(QWidget* parent, const QDate& von, const QDate& bis, const QString& title);

// "&OK" (BtnOK, the default button) and "&Abbrechen" (BtnAbbrechen; the window makes it its
// cancel button).
QPushButton* makeOkButton(QWidget* parent);
QPushButton* makeCancelButton(QWidget* parent);

} // namespace kavendro
