/*
 * List and single entry share one class; the public members hold the values being edited, and
 * save() writes them to the store.
 */
#pragma once
// The absence reasons: name and colour; a changed colour can be carried into the recorded days.
#include "forms/stammdaten/stammfenster.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace kavendro {

class GrundBea : public StammFenster {
    Q_OBJECT
public:
    GrundBea(int grundnr, int mode, QWidget* parent = nullptr);

    // The number passed in at first, later the one given by adding a reason or by the row chosen
    // in the list.
    int hGrundNr = 0;
    QString hGrund;
    // The colour to be stored; save() compares it with the stored one to decide whether to ask
    // about recolouring.
    int hGrundFarbe = 0;


protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    QString noneMarked() const override { return QStringLiteral("Kein Grund markiert"); }
    QString deleteQuestion(const ListRow& line) const override;
    QString deleteTitle() const override { return QStringLiteral("Grund löschen"); }
    void deleteRow(const ListRow& line) override;
    QString searchQuestion() const override { return QStringLiteral("Nach welchem Grund suchen Sie ?"); }
    void save() override;
    void listChosen(const QVariant& key) override { hGrundNr = key.toInt(); }

private:
    QLineEdit* reason_ = nullptr;
    QLabel* colour_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    // The name as loaded, under which save() counts and renames the references; empty for a new
    // reason.
    QString oldName_;
};

} // namespace kavendro
