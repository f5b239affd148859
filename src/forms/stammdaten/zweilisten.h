#pragma once
// The pair of lists of the group assignment windows: available and selected entries, each in
// alphabetical order, moved with ">", ">>", "<", "<<" or a double click; nothing is written
// before "Ok".
#include "forms/basis/zoform.h"

#include <QVariant>

class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace kavendro {

class ZweiListen : public zoform {
    Q_OBJECT
public:
    enum Knopf { Hin, AlleHin, Zurueck, AlleZurueck };

    QStringList texte(const QListWidget* liste) const;
    // True once an entry was moved since the lists were filled.
    bool geaendert() const { return geaendert_; }

protected:
    explicit ZweiListen(QWidget* parent);
    QListWidget* verfuegbar() const { return available_; }
    QListWidget* selektiert() const { return chosen_; }
    // Above the lists (employee card, group list, texts).
    QVBoxLayout* header() const { return header_; }
    void setCaptions(const QString& verfuegbar, const QString& selektiert);
    void leere();
    void insertEntry(QListWidget* liste, const QString& text, const QVariant& daten);
    QList<QVariant> daten(const QListWidget* liste) const;
    void setUnchanged() { geaendert_ = false; }

    virtual void speichern() = 0;

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    static QListWidgetItem* markiert(const QListWidget* liste);
    void verschiebe(QListWidgetItem* item, QListWidget* nach);
    void alle(QListWidget* von, QListWidget* nach);

    QVBoxLayout* header_ = nullptr;
    QLabel* availableLabel_ = nullptr;
    QLabel* chosenLabel_ = nullptr;
    QListWidget* available_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QPushButton* buttons_[4] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool geaendert_ = false;
};

} // namespace kavendro
