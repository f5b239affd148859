/*
 * Fills one list row from plain values for lists of absences by day, without looking anything up.
 */
#include "forms/basis/absencelist.h"

namespace kavendro {

ListEntry absenceListEntry(QString text, int pictureColumn, int picture, int noteColumn, int notePicture,
                           QString subText, int subHeight, bool birthday)
{
    ListEntry l;
    l.text = std::move(text);
    // Picture 0 counts as a picture; only a negative number leaves the column empty.
    if (picture >= 0)
        l.pictures.append({pictureColumn, picture});
    if (notePicture >= 0)
        l.pictures.append({noteColumn, notePicture});
    l.subText = std::move(subText);
    l.subHeight = subHeight;
    l.bold = 2;
    if (birthday)
        l.color = QColor(255, 0, 0);
    return l;
}

} // namespace kavendro
