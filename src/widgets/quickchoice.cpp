/*
 * Shows a column of header buttons of which one at a time has its page of icon buttons open.
 * addList() and addItem() return positions counted from 0, by which the other methods and the
 * itemClick signal name lists and items. Nothing here removes or reorders entries, so the click
 * handlers can keep these numbers.
 */
#include "widgets/quickchoice.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kavendro {

QuickChoice::QuickChoice(QWidget* parent) : QWidget(parent)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(2);
    // Stays the last entry of the layout and takes the spare height, keeping the lists at the top.
    layout_->addStretch(1);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

int QuickChoice::addList(const QString& caption)
{
    List l;
    l.header = new QToolButton(this);
    l.header->setText(caption);
    l.header->setAccessibleName(caption);
    l.header->setCheckable(true);
    l.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    l.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    l.page = new QWidget(this);
    l.items = new QVBoxLayout(l.page);
    l.items->setContentsMargins(0, 4, 0, 4);
    l.items->setSpacing(6);
    l.items->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int index = int(lists_.size());
    // Before the closing stretch: header, then the list's page.
    layout_->insertWidget(layout_->count() - 1, l.header);
    layout_->insertWidget(layout_->count() - 1, l.page);
    // A click toggles a checkable button, so clicking the open list's header unchecks it;
    // setCurrentList() checks it again.
    connect(l.header, &QToolButton::clicked, this, [this, index] { setCurrentList(index); });
    lists_.append(l);
    // The first list opens itself. This must follow the append, since setCurrentList() ignores an
    // index not yet in lists_.
    if (current_ < 0)
        setCurrentList(index);
    else
        l.page->hide();
    return index;
}

int QuickChoice::addItem(int list, const QString& text, const QIcon& icon)
{
    if (list < 0 || list >= lists_.size())
        return -1;
    List& l = lists_[list];
    auto* b = new QToolButton(l.page);
    b->setText(text);
    b->setAccessibleName(text);
    b->setIcon(icon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const int item = int(l.buttons.size());
    // The third item of the first list is named quick0_2.
    b->setObjectName(QStringLiteral("quick%1_%2").arg(list).arg(item));
    connect(b, &QToolButton::clicked, this, [this, list, item] { emit itemClick(list, item); });
    l.items->addWidget(b, 0, Qt::AlignHCenter);
    l.buttons.append(b);
    return item;
}

QString QuickChoice::itemText(int list, int item) const
{
    const QToolButton* b = itemButton(list, item);
    return b ? b->text() : QString();
}

QToolButton* QuickChoice::itemButton(int list, int item) const
{
    if (list < 0 || list >= lists_.size() || item < 0 || item >= lists_[list].buttons.size())
        return nullptr;
    return lists_[list].buttons[item];
}

void QuickChoice::setCurrentList(int list)
{
    if (list < 0 || list >= lists_.size())
        return;
    current_ = list;
    for (int i = 0; i < lists_.size(); ++i) {
        // setChecked() does not emit clicked, so this does not call back into setCurrentList().
        lists_[i].header->setChecked(i == list);
        lists_[i].page->setVisible(i == list);
    }
}

} // namespace kavendro
