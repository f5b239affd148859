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
#include <iterator>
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

class Rep01Parts;
struct Rep01Item;

// One line of the table: an employee line (the employee's fields, the membership's group, his
// day codes) or a total line of a group (separator, absent and percent line), or the one empty
// line of a table without any. A line refers to the parts its table keeps, so it is small; it is
// valid as long as a Rep01Lines of that table is.
class Rep01Line {
public:
    const QString& gruppier() const;
    const QString& summe() const;
    int lfdNr() const;
    const QString& nachname() const;
    const QString& vorname() const;
    const QString& abteilung() const;
    const QString& gruppe() const;
    QString kuerzel() const;   // its first two characters
    // The column of day `day` (0 to 30): a reason's code, a count or a share, or nothing (a null text).
    QString tag(size_t day) const;
    static constexpr size_t days() { return 31; }
    // The total lines' figures: per day the absent employees of the group, and its size (0 on
    // the other lines).
    int anzahl(size_t day) const;
    int groupSize() const;

private:
    friend class Rep01Lines;
    Rep01Line(const Rep01Parts* parts, const Rep01Item* item) : parts_(parts), item_(item) {}
    const Rep01Parts* parts_;
    const Rep01Item* item_;
};

// The lines of a table in the order Idx1. Copies share the table's parts.
class Rep01Lines {
public:
    Rep01Lines() = default;
    explicit Rep01Lines(std::shared_ptr<const Rep01Parts> parts) : parts_(std::move(parts)) {}

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    Rep01Line operator[](qsizetype i) const;
    Rep01Line at(qsizetype i) const { return (*this)[i]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Rep01Line;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Rep01Line;
        const_iterator() = default;
        Rep01Line operator*() const { return (*lines_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++i_; return was; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        friend class Rep01Lines;
        const_iterator(const Rep01Lines* lines, qsizetype i) : lines_(lines), i_(i) {}
        const Rep01Lines* lines_ = nullptr;
        qsizetype i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::shared_ptr<const Rep01Parts> parts_;
};

struct Rep01 {
    Rep01Lines lines;   // in the order Idx1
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
