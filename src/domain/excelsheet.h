#pragma once
// The six-month wall calendar as a sheet: one row per employee, one column per day, weekends,
// holidays, absences (with their comment), birthdays and the employment kind per day, together
// with what the page needs (frozen panes, month page breaks, print titles). Rows and columns are
// counted from 1 as in the spreadsheet (A = 1); fills are indexes of the spreadsheet's standard
// 56-colour palette (0 = no fill). The writer in output/ turns it into a workbook file.
#include "store/feiertag.h"
#include "store/kalender.h"
#include "store/mitarb.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavendro {

namespace store { class Database; }

// Fills of the standard palette the calendar uses.
namespace excelfarbe {
constexpr int Rot = 3;          // holiday
constexpr int Gruen = 4;        // absence
constexpr int Hellgelb = 36;    // Saturday and Sunday
constexpr int Blassblau = 37;   // month heading
constexpr int Hellblau = 41;    // birthday
} // namespace excelfarbe

// Spreadsheet column letters: 1 A, 26 Z, 27 AA, 52 AZ, 53 BA ...
QString columnLetters(int column);

// The selection of the dialog's department and reason lists. An entry "alle" lets everything
// pass; names are compared ignoring case and trailing blanks; nothing selected lets nothing pass.
struct ExcelAuswahl {
    QStringList abteilungen;     // selected entries of the department list
    QStringList gruende;         // selected entries of the reason list
    bool hDeaktiv = false;       // employees who have left take part too

    bool FktIs_Abteilung(const store::MitarbRow& m) const;
    bool FktIs_Grund(const QString& grund) const;
};

struct ExcelOptionen {
    int hMonat = 1;              // first month 1..12
    int hJahr = 2020;
    bool beschArt = true;        // "mit Beschäftigungsart je Tag "
    bool grundFarben = false;    // absences in their day's reason colour instead of the one green
    ExcelAuswahl auswahl;
};

struct ExcelZelle {
    QString text;                     // shown as text (day numbers too)
    std::optional<double> zahl;       // a number instead of text (employment kind, two decimals)
    int farbe = 0;                    // fill (palette index), 0 none
    std::optional<unsigned> rgb;      // a fill 0xRRGGBB outside the palette; takes precedence
    bool zentriert = false;
    QString kommentar;                // hidden comment, empty none
};

// One line of the colour legend below the last employee.
struct ExcelLegende {
    QString grund;
    unsigned rgb = 0;                        // 0xRRGGBB
};

struct ExcelMonatsTitel {
    int ersteSpalte = 0, letzteSpalte = 0;   // row 1, merged, centred, Arial 26, pale blue
    QString text;                            // "Oktober 2020"
};

// Progress while the sheet is built: employees done, employees in all.
using ExcelFortschritt = std::function<void(int fertig, int gesamt)>;

class ExcelSheet {
public:
    static constexpr int ErsteTagSpalte = 5;     // E: the first day of the period
    static constexpr int ErsteMitZeile = 3;      // the first employee's row

    ExcelSheet(int zeilen, int spalten);

    int zeilen() const { return zeilen_; }
    int spalten() const { return spalten_; }
    // A kept cell: any of a sheet from buildExcelSheet; of one from loadExcelSheet those of the
    // heading and legend rows (the employees' rows are made when asked for).
    ExcelZelle& zelle(int zeile, int spalte);
    const ExcelZelle& zelle(int zeile, int spalte) const;
    // The spalten() cells of row `zeile`: a kept row as it stands, an employee's row of a sheet
    // from loadExcelSheet made into `puffer` (and told to the progress), not kept. Such a sheet
    // is written a row at a time and so never holds all its cells.
    const ExcelZelle* zeile(int zeile, std::vector<ExcelZelle>& puffer) const;

    QDate von, bis;                         // the period
    QList<ExcelMonatsTitel> monate;
    QList<int> seitenumbrueche;             // a page break before each of these columns
    QList<int> wochenendSpalten;            // whole columns in light yellow
    QList<store::MitarbRow> mitarbeiter;    // in sheet order: the n-th in row n + 2
    // With the reasons' colours: each reason and colour the sheet shows, by reason name; the
    // legend's heading stands in row legendeZeile (0 without legend), its lines below it.
    QList<ExcelLegende> legende;
    int legendeZeile = 0;
    // The last employee's row (the heading row when there is none).
    int letzteMitZeile() const { return ErsteMitZeile - 1 + int(mitarbeiter.size()); }

    // Column width in characters for the longest content of its cells below row 1 (the merged
    // month headings do not widen a column), in characters as zeichen() counts them.
    static qsizetype zeichen(const ExcelZelle& z);
    static double breite(qsizetype zeichen) { return double(zeichen) * 1.15 + 1.0; }

    struct Zeilen;   // what the employees' rows are made from

private:
    friend ExcelSheet aufbau(const ExcelOptionen&, const QList<store::MitarbRow>&, const QList<store::FeiertagRow>&,
                             const QList<store::KalenderRow>&, const ExcelFortschritt&, bool);
    // The kept row of `zeile`, -1 for an employee's row that is made when asked for.
    int gespeichert(int zeile) const;

    int zeilen_, spalten_;
    int ersteOhne_ = 0, ohne_ = 0;    // rows not kept: ohne_ from ersteOhne_ on
    std::vector<ExcelZelle> zellen_;
    std::shared_ptr<const Zeilen> quelle_;
};


// Builds the sheet from the rows of Mitarb, Feiertag and Kalender (any order; rows outside the
// period or of employees not exported are ignored).
ExcelSheet buildExcelSheet(const ExcelOptionen& opt, const QList<store::MitarbRow>& mitarb,
                           const QList<store::FeiertagRow>& feiertage,
                           const QList<store::KalenderRow>& kalender,
                           const ExcelFortschritt& fortschritt = {});

// The same on the database: one read each of Mitarb, the period's Feiertag and Kalender rows;
// the employees' rows are made (and told to `fortschritt`) as they are asked for.
ExcelSheet loadExcelSheet(store::Database& db, const ExcelOptionen& opt,
                          const ExcelFortschritt& fortschritt = {});

} // namespace kavendro
