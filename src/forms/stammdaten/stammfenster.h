#pragma once
// The shape every master-data window shares: a list page (grid and six buttons) or an edit page
// of one row, chosen by the mode passed at opening (1 new, 2 edit, 3 delete, 4 list); OK and
// Abbrechen on both. Rows are edited only on the edit page: the list opens a nested instance
// through fenster() and then moves to the row that instance returns.
#include "forms/basis/zoform.h"

#include <QList>
#include <QVariant>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace kavendro::store { class Database; }

namespace kavendro {

struct ListenZelle {
    ListenZelle(QString t = {}, std::optional<int> f = {}, std::optional<bool> h = {}, bool e = false)
        : text(std::move(t)), farbe(f), haken(h), editierbar(e) {}
    QString text;
    std::optional<int> farbe;      // cell filled with this colour (Windows RGB)
    std::optional<bool> haken;     // check box shown
    bool editierbar = false;       // may be overwritten in place
};

struct ListenZeile {
    QVariant key;                  // the key the window hands to its nested instance
    qint64 id = 0;                 // the stored row, when keys can repeat
    QString name;                  // what the leading-part search compares
    QList<ListenZelle> zellen;
    int farbe = -1;                // colour for the large swatch; -1 none
};

// What a master-data window is opened for; the numbers are the modes its callers pass.
enum class EditMode { New = 1, Edit = 2, Delete = 3, List = 4 };

class StammFenster : public zoform {
    Q_OBJECT
public:
    enum Knopf { Neu, Bearbeiten, Loeschen, Suchen, Absteigend, Aufsteigend };

    EditMode hBeaArt = EditMode::List;

    QPushButton* knopf(Knopf k) const { return buttons_[k]; }
    bool listenSeite() const;
    bool absteigend() const { return absteigend_; }

    const QList<ListenZeile>& zeilen() const { return zeilen_; }
    int aktuelleZeile() const;                 // -1: no current row
    QVariant aktuellerKey() const;             // invalid: no current row

    // Windows RGB colour <-> QColor.
    static QColor farbe(int rgb);
    static void showColor(QLabel* feld, int rgb);

protected:
    StammFenster(int mode, QWidget* parent);

    // Call at the end of the subclass constructor, after the edit page is filled: sets the
    // caption, the grid's columns, fills the list and makes `startKey`'s row current (mode 4).
    void setUpWindow(const QString& titel, const QStringList& spalten, const QVariant& startKey);

    QTableWidget* grid() const { return grid_; }
    QFormLayout* form() const { return form_; }
    QWidget* editPage() const { return editPage_; }
    QHBoxLayout* bottomRow() const { return bottomRow_; }
    void withLargeColor();                    // call before setUpWindow()
    void helpAsText();                       // "Hilfe" button, no screen capture; before setUpWindow()

    void reload();                           // refill; the current row stays (by id, else key)
    void setCurrent(const QVariant& key);    // first row with that key; none: no current row
    void makeRowCurrent(int index);
    void setSorting(bool absteigend);

    // A text field of `width` characters with the edit menu; a date field; their reading.
    void setUpTextField(QLineEdit* feld, int width);
    void setUpTextField(QPlainTextEdit* feld);
    QLineEdit* newDateField();
    // Reads a date field: false after the German message when it holds no date.
    bool readDate(QLineEdit* feld, QDate& out);
    // The delete question: "Abteilung: " and the name, "wirklich löschen?" and two line breaks.
    static QString deleteText(const QString& was, const QString& name);
    // The open shared database of the program (throws when none is open).
    static store::Database& db();
    // Asks the question after a rename when rows still carry the old name; true: carry it.
    bool askCarryName(int anzahl, const QString& was, const QString& alt, const QString& neu);
    // A "Farbe:" row of the edit page: swatch and a "..." button with `toolTip` that opens the
    // colour dialog preset with `wert`; the colour chosen goes into `wert` (cancel keeps it).
    struct FarbAuswahl { QLabel* feld; QToolButton* knopf; };
    FarbAuswahl farbZeile(const QString& toolTip, int& wert);

    // What each window supplies.
    virtual QList<ListenZeile> listenZeilen(bool absteigend) = 0;
    virtual QVariant openNested(const ListenZeile* zeile, int mode) = 0;
    virtual bool keyGueltig(const QVariant& key) const { return key.toInt() > 0; }
    // Whether "Bearbeiten" and "Löschen" take this row as marked.
    virtual bool zeileGueltig(const ListenZeile& zeile) const { return keyGueltig(zeile.key); }
    virtual QString keinerMarkiert() const = 0;
    virtual QString loeschFrage(const ListenZeile& zeile) const = 0;
    virtual QString loeschTitel() const = 0;
    virtual void deleteRow(const ListenZeile& zeile) = 0;
    virtual QVariant suchVorgabe() const { return QString(); }
    virtual QString suchFrage() const = 0;
    virtual int findRow(const QVariant& antwort) const;
    virtual bool suchMeldung() const { return true; }
    virtual void vorDerSuche() {}
    // Mode 4: keep the row of the passed key (else the first row) instead of the first row.
    virtual bool startAufKey() const { return false; }
    virtual bool versetzt() const { return true; }
    virtual void zelleGeaendert(const ListenZeile&, int spalte, const QString& text) {}
    virtual bool pruefen() { return true; }
    virtual void speichern() = 0;                       // modes 1 and 2
    virtual void listeGewaehlt(const QVariant& key) = 0; // mode 4, OK on a current row

    virtual void neuKlick();
    virtual void bearbeitenKlick();
    virtual void loeschenKlick();
    virtual void suchenKlick();
    void okKlick();

    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fillGrid();
    void spaltenEinpassen();
    void nachKnopf();
    void aktuelleGeaendert();

    QStackedWidget* pages_ = nullptr;
    QWidget* listPage_ = nullptr;
    QWidget* editPage_ = nullptr;
    QFormLayout* form_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* largeColor_ = nullptr;
    QPushButton* buttons_[6] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QHBoxLayout* bottomRow_ = nullptr;
    QList<ListenZeile> zeilen_;
    bool absteigend_ = false;
    bool hilfeText_ = false;
    bool positioniert_ = false;
    bool fuellt_ = false;
};

// The program's open database; throws the store's error when none is open.
store::Database& offeneDatenbank();

// The edit menu of text fields ("Auschneiden", "Kopieren", "Einfügen", "Löschen").
void shortcut1(QLineEdit* feld);
void shortcut1(QPlainTextEdit* feld);

// A button with the program's picture of that name (new, edit, delete, find, sortab, ...).
void knopfBild(QAbstractButton* knopf, const QString& name);

} // namespace kavendro
