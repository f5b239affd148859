/*
 * Sets up a day column as a flat list without root decorations.
 */
#include "forms/planer/tagofwoche.h"

namespace kavendro {

TagOfWoche::TagOfWoche(QWidget* parent) : MultiColumnList(parent, 2)
{
    setRootIsDecorated(false);
}

} // namespace kavendro
