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

struct ListCell {
    ListCell(QString t = {}, std::optional<int> f = {}, std::optional<bool> h = {}, bool e = false)
        : text(std::move(t)), colour(f), tick(h), editable(e) {}
    QString text;
    std::optional<int> colour;      // cell filled with this colour (Windows RGB)
    std::optional<bool> tick;     // check box shown
    bool editable = false;       // may be overwritten in place
};

struct ListRow {
    QVariant key;                  // the key the window hands to its nested instance
    qint64 id = 0;                 // the stored row, when keys can repeat
    QString name;                  // what the leading-part search compares
    QList<ListCell> cells;
    int colour = -1;                // colour for the large swatch; -1 none
};

// What a master-data window is opened for; the numbers are the modes its callers pass.
enum class EditMode { New = 1, Edit = 2, Delete = 3, List = 4 };

class StammFenster : public zoform {
    Q_OBJECT
public:
    enum ButtonKind { New, Edit, Delete, Search, Descending, Ascending };

    EditMode hBeaArt = EditMode::List;

    QPushButton* button(ButtonKind k) const { return buttons_[k]; }
    bool listPage() const;
    bool descending() const { return descending_; }

    const QList<ListRow>& lines() const { return lines_; }
    int currentLine() const;                 // -1: no current row
    QVariant currentKey() const;             // invalid: no current row

    // Windows RGB colour <-> QColor.
    static QColor colour(int rgb);
    static void showColor(QLabel* field, int rgb);

protected:
    StammFenster(int mode, QWidget* parent);

    // Call at the end of the subclass constructor, after the edit page is filled: sets the
    // caption, the grid's columns, fills the list and makes `startKey`'s row current (mode 4).
    void setUpWindow(const QString& title, const QStringList& columns, const QVariant& startKey);

    QTableWidget* grid() const { return grid_; }
    QFormLayout* form() const { return form_; }
    QWidget* editPage() const { return editPage_; }
    QHBoxLayout* bottomRow() const { return bottomRow_; }
    void withLargeColor();                    // call before setUpWindow()
    void helpAsText();                       // "Hilfe" button, no screen capture; before setUpWindow()

    void reload();                           // refill; the current row stays (by id, else key)
    // The first row with that key, or among rows sharing it the one stored as `id`; none: no
    // current row.
    void setCurrent(const QVariant& key, qint64 id = 0);
    void makeRowCurrent(int index);
    void setSorting(bool descending);

    // A text field of `width` characters with the edit menu; a date field; their reading.
    void setUpTextField(QLineEdit* field, int width);
    void setUpTextField(QPlainTextEdit* field);
    QLineEdit* newDateField();
    // Reads a date field: false after the German message when it holds no date.
    bool readDate(QLineEdit* field, QDate& out);
    // The delete question: "Abteilung: " and the name, "wirklich löschen?" and two line breaks.
    static QString deleteText(const QString& what, const QString& name);
    // The open shared database of the program (throws when none is open).
    static store::Database& db();
    // Asks the question after a rename when rows still carry the old name; true: carry it.
    bool askCarryName(int count, const QString& what, const QString& old, const QString& newName);
    // A "Farbe:" row of the edit page: swatch and a "..." button with `toolTip` that opens the
    // colour dialog preset with `value`; the colour chosen goes into `value` (cancel keeps it).
    struct ColourChoice { QLabel* field; QToolButton* button; };
    ColourChoice colourRow(const QString& toolTip, int& value);

    // What each window supplies.
    virtual QList<ListRow> listLines(bool descending) = 0;
    virtual QVariant openNested(const ListRow* line, int mode) = 0;
    virtual bool keyValid(const QVariant& key) const { return key.toInt() > 0; }
    // Whether "Bearbeiten" and "Löschen" take this row as marked.
    virtual bool lineValid(const ListRow& line) const { return keyValid(line.key); }
    virtual QString noneMarked() const = 0;
    virtual QString deleteQuestion(const ListRow& line) const = 0;
    virtual QString deleteTitle() const = 0;
    virtual void deleteRow(const ListRow& line) = 0;
    virtual QVariant searchDefault() const { return QString(); }
    virtual QString searchQuestion() const = 0;
    virtual int findRow(const QVariant& reply) const;
    virtual bool searchMessage() const { return true; }
    virtual void beforeSearch() {}
    // Mode 4: keep the row of the passed key (else the first row) instead of the first row.
    virtual bool startOnKey() const { return false; }
    virtual bool shifted() const { return true; }
    virtual void cellChanged(const ListRow&, int column, const QString& text) {}
    virtual bool check() { return true; }
    virtual void save() = 0;                       // modes 1 and 2
    virtual void listChosen(const QVariant& key) = 0; // mode 4, OK on a current row

    virtual void newClicked();
    virtual void editClicked();
    virtual void deleteClicked();
    virtual void searchClicked();
    void okKlick();

    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fillGrid();
    void fitColumns();
    void nachKnopf();
    void currentChanged();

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
    QList<ListRow> lines_;
    bool descending_ = false;
    bool helpText_ = false;
    bool positioned_ = false;
    bool filling_ = false;
};

// The program's open database; throws the store's error when none is open.
store::Database& offeneDatenbank();

// The edit menu of text fields ("Auschneiden", "Kopieren", "Einfügen", "Löschen").
void shortcut1(QLineEdit* field);
void shortcut1(QPlainTextEdit* field);

// A button with the program's picture of that name (new, edit, delete, find, sortab, ...).
void buttonPicture(QAbstractButton* button, const QString& name);

} // namespace kavendro
