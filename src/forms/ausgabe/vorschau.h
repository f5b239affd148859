#pragma once
// "Vorschau der nächsten Tage": the absences and birthdays of the coming days for the employees of
// the filter, with a last-name filter for the absences, the day count, the counts and a legend.
// "OK" keeps the day count and whether the window opens at every start.
#include "domain/clock.h"
#include "forms/basis/zoform.h"

#include <QDate>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kavendro {

class MultiColumnList;
class QuickChoice;

class Vorschau : public zoform {
    Q_OBJECT
public:
    // `currentDay`: the first day shown (today).
    explicit Vorschau(QWidget* parent = nullptr, const QDate& currentDay = today());

    int hTage = 3;
    bool hShowVorschau = false;

    // Rebuilds the list and the counts.
    void AktualisiereTag();
    // Opens the filter dialog, then rebuilds.
    void FktMitFilter();


protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The window's building steps, in the tab order of their controls.
    void buildQuickChoice(QWidget* body);
    QHBoxLayout* buildInputs(QWidget* body);
    void buildList(QWidget* body);
    QHBoxLayout* buildLegend(QWidget* body);
    QHBoxLayout* buildButtons(QWidget* body);
    void arrange(QWidget* body, QHBoxLayout* top, QHBoxLayout* legend, QHBoxLayout* bottom);

    void setTage(int days);

    QDate currentDay_;
    MultiColumnList* list_;
    QuickChoice* quick_;
    QSpinBox* days_;
    QLineEdit* name_;
    QCheckBox* show_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QToolButton* filter_;
    QLabel* counts_[3];
};

} // namespace kavendro
