#pragma once
// The entries of the lists that show absences by day (the planner's day list, the preview).
#include "widgets/multicolumnlist.h"

namespace kavendro {

// Bold, red for a birthday; the approval (or birthday) picture and the note picture in their
// columns (a picture below 0: none); the note as the second line with its height.
ListEntry absenceListEntry(QString text, int pictureColumn, int picture, int noteColumn, int notePicture,
                           QString subText, int subHeight, bool birthday);

} // namespace kavendro
