#pragma once
// The quick-choice list bar: lists with a caption, one open at a time, each with items that show
// a picture above their text. A click on an item reports the list and the item (both from 0).
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace kavendro {

class QuickChoice : public QWidget {
    Q_OBJECT
public:
    explicit QuickChoice(QWidget* parent = nullptr);

    // Appends a list; returns its index. The first list is open.
    int addList(const QString& caption);
    // Appends an item to a list; returns its index (-1 for an unknown list).
    int addItem(int list, const QString& text, const QIcon& icon = {});

    QString itemText(int list, int item) const;
    // The button of an item (null for an unknown one), e.g. to press it in tests.
    QToolButton* itemButton(int list, int item) const;

    // Opens a list (its items show, the others' hide).
    void setCurrentList(int list);

signals:
    void itemClick(int list, int item);

private:
    struct List {
        QToolButton* header = nullptr;
        QWidget* page = nullptr;
        QVBoxLayout* items = nullptr;
        QList<QToolButton*> buttons;
    };
    QList<List> lists_;
    QVBoxLayout* layout_;
    int current_ = -1;
};

} // namespace kavendro
