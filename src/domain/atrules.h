#pragma once
// The rules of entering and deleting absences over a range of days: which days of a range are
// written, the same-reason run around an entry, the cleaned info text, the text summary for the
// clipboard, the mail link, and the save itself (one transaction).
#include "store/kalender.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>
#include <functional>
#include <optional>

namespace kavendro {

namespace store { class Database; }

// The weekday boxes (Monday = index 0 .. Sunday = index 6) and the holiday box.
struct AtTage {
    std::array<bool, 7> wochentag{true, true, true, true, true, false, false};
    bool feiertag = false;
};

// A day counts when the box of its weekday is ticked and, if it is a holiday, the holiday box too.
bool dayCounts(const QDate& tag, const AtTage& tage, bool istFeiertag);
// The counting days from..to inclusive, ascending; empty when a date is empty or to < from.
QList<QDate> zaehlendeTage(const QDate& von, const QDate& bis, const AtTage& tage,
                           const QSet<QDate>& feiertage);

// The two input checks before a range is written or deleted: the range (an empty or unreadable
// day counts as a wrong range) and the employee. The messages to show, in order; empty when fine.
QStringList checkRange(const QDate& von, const QDate& bis, int lfdnr);

// The info text as stored: carriage returns removed, leading blanks dropped.
QString bereinigeInfo(const QString& info);

// The run of working days (Monday to Friday) around `datum` whose entries carry `grund`.
// Saturdays and Sundays are passed over; the first other weekday without such an entry ends the
// run; each way is walked for at most `maxTage` calendar days.
struct Ergaenzung {
    QDate von, bis;
    bool mehrAlsEinTag() const { return von.isValid() && bis.isValid() && von != bis; }
};
// grundAm(tag): the reason name of the employee's entry on that day, nullopt when there is none.
Ergaenzung ermittleErgaenzung(const QDate& datum, const QString& grund,
                              const std::function<std::optional<QString>(const QDate&)>& grundAm,
                              int maxTage = 9999);
// The same, read from the employee's days in the store.
Ergaenzung ermittleErgaenzung(store::Database& db, int lfdnr, const QDate& datum, const QString& grund);

// What the clipboard summary of an absence is made of (the values shown in the window).
struct AtZusammenfassung {
    QDate von, bis;
    QString nachname, vorname;
    QString grund;
    bool mitVertreter = false;
    QString vNachname, vVorname, vTel;
    QString info;
    bool genehmigt = false;
};
// The summary, its lines joined by the platform's line break, none after the last line.
QString SetzeClipText(const AtZusammenfassung& z);
// "mailto:" and the address, percent-encoded so that nothing in it adds header fields or a body.
QUrl mailtoUrl(const QString& adresse);

// One save of the absence window.
struct AtSpeichern {
    store::KalenderRow vorlage;     // all fields but Datum (LfdNr, Info, GrundNr, ..., UserName)
    QDate von, bis;
    AtTage tage;
    // Edit mode: the entry the window was opened with; deleted when day or employee moved.
    bool bearbeiten = false;
    int oldLfdNr = 0;
    QDate oldDatum;
};
// The working values of an absence that the absence window and the bulk entry share, under the
// names the windows give them: the range, the reason, the note, the approval and the day boxes.
struct AbsenceValues {
    QDate hDatum, hBisDatum;
    int hGrundNr = 0;
    QString hGrund;
    int hGrundFarbe = 0;
    QString hInfo;
    bool hGenehmigt = false;
    AtTage hTage;            // hMontag .. hSonntag, hFeiertag
    // The save of these values by `user`: no employee yet, a new entry.
    AtSpeichern toSave(const QString& user) const;
};
// The rows the save writes (info cleaned, every counting day of the range).
QList<store::KalenderRow> atZeilen(const AtSpeichern& s, const QSet<QDate>& feiertage);
// The days the save writes, the holidays of its range read from the store; empty for a wrong range.
QList<QDate> atTage(store::Database& db, const AtSpeichern& s);
// Writes the save in one transaction: the moved entry's deletion and all counting days, or, on a
// failure, nothing. Returns the number of days written; with no counting day it writes nothing
// and deletes nothing.
int saveAbsence(store::Database& db, const AtSpeichern& s);

} // namespace kavendro
