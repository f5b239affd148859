#pragma once
// One day column of the planner's week page: the multi-column list with the day it shows.
#include "widgets/multicolumnlist.h"

#include <QDate>

namespace kavendro {

class TagOfWoche : public MultiColumnList {
    Q_OBJECT
public:
    explicit TagOfWoche(QWidget* parent = nullptr);

    // The day the column shows (empty until set).
    QDate Datum;
};

} // namespace kavendro
