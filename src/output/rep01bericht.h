#pragma once
// The month report's data for the report engine and the spreadsheet: Rep01 in its order Idx1
// with the five variables Headline1, Headline2, LastDayOfMonth, BeginOfMonth and BeginOfWeek.
// The engine's rows share the report's lines and give each text as Rep01::values has it.
#include "domain/rep01.h"
#include "output/reportdata.h"

#include <QDate>

namespace kavendro::output {

ReportData rep01Report(const Rep01& rep, int month, int year, const QDate& weekStart);

// The rows for the spreadsheet (columns as Rep01::columns()): the grouping key without the
// blanks that pad it for sorting, the total lines' counts as numbers and their shares as
// percentages (Share); a day without absences stays empty.
QList<QVariantList> rep01Table(const Rep01& rep);

} // namespace kavendro::output
