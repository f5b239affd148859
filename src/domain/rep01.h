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
struct Rep01Liste {
    bool alle = true;
    QStringList namen;
    QString aktuell = QStringLiteral("alle");

    // True when "alle" is selected or a selected name equals `name` (case and trailing blanks
    // ignored). Nothing selected lets nothing pass.
    bool laesstDurch(const QString& name) const;
};

// The choices of the print dialog that the table is built from.
struct Rep01Auswahl {
    int hMonat = 1;
    int hJahr = 2000;
    int hGruppierung = 1;     // 1 none, 2 department, 3 group, 4 department+group, 5 group+department
    bool hDeaktiv = false;    // employees marked as left take part too
    Rep01Liste abteilung, gruppe, grund;
};

// A line's day columns: per day a reason's code, a count or a share, or nothing (a null text).
// A report has a few distinct day texts for many lines, so each line keeps per day the place of
// its text in a table its lines share.
class Rep01Tage {
public:
    QString operator[](size_t tag) const { return platz_[tag] == 0 ? QString() : texte_.at(qsizetype(platz_[tag])); }
    static constexpr size_t size() { return 31; }
    // The table the places point into; place 0 stands for no text.
    void setzeTabelle(const QStringList& texte) { texte_ = texte; }
    void setzePlatz(size_t tag, quint32 platz) { platz_[tag] = platz; }

private:
    QStringList texte_;
    std::array<quint32, 31> platz_{};
};

// The total lines' figures per day (0 on the other lines), shared by a group's total lines.
class Rep01Anzahl {
public:
    Rep01Anzahl() = default;
    explicit Rep01Anzahl(const std::array<int, 31>& werte) : werte_(std::make_shared<const std::array<int, 31>>(werte)) {}
    int operator[](size_t tag) const { return werte_ ? (*werte_)[tag] : 0; }

private:
    std::shared_ptr<const std::array<int, 31>> werte_;
};

struct Rep01Zeile {
    QString Gruppier, Summe;
    int LfdNr = 0;
    QString Nachname, Vorname, Abteilung, Gruppe, Kuerzel;
    Rep01Tage Tag;
    // The total lines' figures: per day the absent employees of the group, and its size.
    Rep01Anzahl Anzahl;
    int Groesse = 0;
};

struct Rep01 {
    QList<Rep01Zeile> zeilen;   // in the order Idx1
    QString hHeadline1, hHeadline2;
    QString bericht = QStringLiteral("rep01");   // name of the report definition

    // Column names in table order: Gruppier, Summe, LfdNr, ..., Tag1 .. Tag31.
    static QStringList spalten();
    // The line's values in column order (LfdNr as a number, everything else as text).
    static QVariantList werte(const Rep01Zeile& z);
};

bool FktIs_Abteilung(const Rep01Liste& abteilungen, bool hDeaktiv, const store::MitarbRow& m);
bool FktIs_Gruppe(const Rep01Liste& gruppen, const QString& gruppe);
// `mitgliedschaften` holds (LfdNr, store::nameKey(group)) of every membership.
bool FktMitIn_Gruppe(const Rep01Liste& gruppen, int lfdnr, const QSet<QPair<int, QString>>& mitgliedschaften);
bool FktIs_Grund(const Rep01Liste& gruende, const QString& grund);

// First two characters of the reason, upper case when approved, lower case when not.
QString grundKuerzel(const QString& grund, bool genehmigt);
// A count or percentage in two places without leading blanks: "" for 0, "**" from 100 on.
QString zweiStellen(int n);

// Builds the table from plain rows: `mitarb` in surname order, every membership, the month's days.
Rep01 rep01erzeuge(const Rep01Auswahl& a, const QList<store::MitarbRow>& mitarb,
                   const QList<store::MitGrpRow>& mitgrp, const QList<store::KalenderRow>& tage);
// Reads employees, memberships (when needed) and the month's days once each and builds the table.
// `fortschritt(schritt, schritte)` is told after each step.
Rep01 rep01erzeuge(store::Database& db, const Rep01Auswahl& a,
                   const std::function<void(int, int)>& fortschritt = {});

} // namespace kavendro
