#include "forms/tagofwoche.h"

namespace kavendro {

TagOfWoche::TagOfWoche(QWidget* parent) : MultiColumnList(parent, 2)
{
    setRootIsDecorated(false);
}

} // namespace kavendro
