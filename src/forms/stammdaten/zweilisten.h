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
    enum ButtonKind { Add, AddAll, Remove, RemoveAll };

    // True once an entry was moved since the lists were filled.
    bool changed() const { return changed_; }

protected:
    explicit ZweiListen(QWidget* parent);
    QListWidget* available() const { return available_; }
    QListWidget* selected() const { return chosen_; }
    // Above the lists (employee card, group list, texts).
    QVBoxLayout* header() const { return header_; }
    void setCaptions(const QString& available, const QString& selected);
    void empty();
    void insertEntry(QListWidget* list, const QString& text, const QVariant& data);
    QList<QVariant> data(const QListWidget* list) const;
    void setUnchanged() { changed_ = false; }

    virtual void save() = 0;

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    static QListWidgetItem* marked(const QListWidget* list);
    void move(QListWidgetItem* item, QListWidget* nach);
    void all(QListWidget* from, QListWidget* nach);

    QVBoxLayout* header_ = nullptr;
    QLabel* availableLabel_ = nullptr;
    QLabel* chosenLabel_ = nullptr;
    QListWidget* available_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QPushButton* buttons_[4] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool changed_ = false;
};

} // namespace kavendro
