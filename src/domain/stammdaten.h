#pragma once
// Rules and texts of the master-data windows, on plain values: reason-name comparison and
// prefix search, the employee card's name line, picture paths, the entitlement key and the questions
// asked when a colour or a name changes.
#include "store/mitarb.h"

#include <QString>
#include <QStringList>

namespace kavendro::masterdata {

// Reason names: equal ignoring trailing blanks, letters compared exactly.
bool sameReason(const QString& a, const QString& b);
// Leading-part search of the lists: the upper-cased name begins with the upper-cased answer
// (trailing blanks of the answer removed). An umlaut matches only itself: "mü" finds Müller, not
// Mucha, although the lists sort umlauts with their base letter.
bool startsWithText(const QString& name, const QString& reply);

// The card's name line: "Müller, Hans  (HM)"; for no employee ",   ()".
QString cardName(const store::MitarbRow* row);
// "Nachname Vorname", each without trailing blanks (lists of Grp2Mit, AnsprBea caption).
QString nameLine(const QString& lastName, const QString& firstName);

// A chosen picture file as it is stored: relative (with '\') when it lies below startDir,
// otherwise the absolute path as chosen.
QString savePicture(const QString& chosen, const QString& startDir);
// A stored picture path as a file name to open: '\' and '/' both read; relative to startDir.
QString picturePath(const QString& picture, const QString& startDir);

// Entitlement key: employee number in 6 places, year in 4, reason name as stored.
QString entitlementKey(int lfdnr, int year, const QString& reason);
// A number of days as shown: "30", a fraction with one decimal comma ("12,5").
QString countText(double days);

// Recolouring question after a reason's colour changed (the name padded to its field width).
QString recolourQuestion(const QString& reason);
// Question after a department, group or reason was renamed, naming how many rows still carry
// the old name. `what` is "Abteilung", "Gruppe" or "Grund".
QString renameQuestion(const QString& what, const QString& old, const QString& newName, int count);

// The department's parent check: refused when a parent is chosen and the name equals it
// (trailing blanks ignored, letters compared exactly).
bool parentInvalid(const QString& abteilung, const QString& parent);

// An employee edited on one workstation while another one saved him: the row to write takes the
// fields the user changed since `opened` from `edited` and every other field from `now`, so that
// neither workstation's changes are lost. `conflicts` names (by their labels in the employee
// window) the fields both changed to different values; there `edited` wins.
struct EmployeeMerge {
    store::MitarbRow row;
    QStringList conflicts;
};
EmployeeMerge mergeEmployee(const store::MitarbRow& opened, const store::MitarbRow& edited,
                            const store::MitarbRow& now);
// The question before such fields are overwritten.
QString employeeConflictQuestion(const QStringList& conflicts);

} // namespace kavendro::masterdata
