#pragma once
// "Tipps": one tip about the program at a time, paged with "Zurück" and "Weiter". The mark of the
// tip on display lives in the tips file, so the next opening, by anyone, goes on after the last
// tip shown; whether the dialog opens at start is the user's setting [TIPS] ShowTips.
#include "domain/tippager.h"
#include "forms/basis/dialogbase.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kavendro {

class Tipps : public dialog {
    Q_OBJECT
public:
    // `tipsFile`: the tips database (default tips.db in the start directory, made from tips.txt
    // beside it when missing).
    explicit Tipps(QWidget* parent = nullptr, const QString& tipsFile = {});
    ~Tipps() override;

    void next();
    void back();
    // Moves the mark on, writes the setting and closes.
    void closeTips();

private:
    void mark(std::optional<qint64> id);
    void showTip();

    std::unique_ptr<store::Tips> tips_;
    std::unique_ptr<TipPager> pager_;
    QPlainTextEdit* text_;
    QLineEdit* nr_;
    QCheckBox* show_;
    QPushButton* next_;
    QPushButton* back_;
};

} // namespace kavendro
