#pragma once
// The month report's table Rep01: one line per selected employee (or employee and group), a
// two-letter reason code per day, and per group a separator, an absolute and a percent line.
// Also the selection functions of the department, group and reason lists.
#include "store/kalender.h"
#include "store/mitarb.h"
#include "store/mitgrp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>

namespace kavendro {

// One selection list: whether its own entry "alle" is selected, the other selected names, and
// the current entry (the one last clicked), which the headline names.
struct Rep01Selection {
    bool alle = true;
    QStringList names;
    QString current = QStringLiteral("alle");

    // True when "alle" is selected or a selected name equals `name` (case and trailing blanks
    // ignored). Nothing selected lets nothing pass.
    bool passes(const QString& name) const;
};

// The choices of the print dialog that the table is built from.
struct Rep01Choices {
    int hMonat = 1;
    int hJahr = 2000;
    int hGruppierung = 1;     // 1 none, 2 department, 3 group, 4 department+group, 5 group+department
    bool hDeaktiv = false;    // employees marked as left take part too
    Rep01Selection department, group, reason;
};

// A line's day columns: per day a reason's code, a count or a share, or nothing (a null text).
// A report has a few distinct day texts for many lines, so its lines share one table that keeps
// per row and day the place of a text among them; each line knows its row (the lines of one
// employee share theirs).
class Rep01Days {
public:
    class Table;
    Rep01Days() = default;
    Rep01Days(std::shared_ptr<const Table> table, int row) : table_(std::move(table)), row_(row) {}
    QString operator[](size_t day) const;
    static constexpr size_t size() { return 31; }

private:
    std::shared_ptr<const Table> table_;
    int row_ = 0;
};

// The total lines' figures per day (0 on the other lines), shared by a group's total lines.
class Rep01Counts {
public:
    Rep01Counts() = default;
    explicit Rep01Counts(const std::array<int, 31>& values) : values_(std::make_shared<const std::array<int, 31>>(values)) {}
    int operator[](size_t day) const { return values_ ? (*values_)[day] : 0; }

private:
    std::shared_ptr<const std::array<int, 31>> values_;
};

struct Rep01Line {
    QString Gruppier, Summe;
    int LfdNr = 0;
    QString Nachname, Vorname, Abteilung, Gruppe, Kuerzel;
    Rep01Days Tag;
    // The total lines' figures: per day the absent employees of the group, and its size.
    Rep01Counts Anzahl;
    int groupSize = 0;
};

struct Rep01 {
    QList<Rep01Line> lines;   // in the order Idx1
    QString hHeadline1, hHeadline2;
    QString report = QStringLiteral("rep01");   // name of the report definition

    // Column names in table order: Gruppier, Summe, LfdNr, ..., Tag1 .. Tag31.
    static QStringList columns();
    // The line's values in column order (LfdNr as a number, everything else as text).
    static QVariantList values(const Rep01Line& z);
};

bool FktIs_Abteilung(const Rep01Selection& departments, bool hDeaktiv, const store::MitarbRow& m);
bool FktIs_Gruppe(const Rep01Selection& groups, const QString& group);
// `memberships` holds (LfdNr, store::nameKey(group)) of every membership.
bool FktMitIn_Gruppe(const Rep01Selection& groups, int lfdnr, const QSet<QPair<int, QString>>& memberships);
bool FktIs_Grund(const Rep01Selection& reasons, const QString& reason);

// First two characters of the reason, upper case when approved, lower case when not.
QString reasonDayCode(const QString& reason, bool approved);
// A count or percentage in two places without leading blanks: "" for 0, "**" from 100 on.
QString twoPlaces(int n);

// Builds the table from plain rows: `mitarb` in surname order, every membership, the month's days.
Rep01 rep01erzeuge(const Rep01Choices& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& days);
// Reads employees, memberships (when needed) and the month's days once each and builds the table.
// `progress(step, steps)` is told after each step.
Rep01 rep01erzeuge(store::Database& db, const Rep01Choices& a,
                   const std::function<void(int, int)>& progress = {});

} // namespace kavendro
