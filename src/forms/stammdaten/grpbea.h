/*
 * One class serves as the list of groups and as the window for a single group, told apart by the
 * mode.
 */
#pragma once
// The groups: one name each.
#include "forms/stammdaten/stammfenster.h"

class QLineEdit;

namespace kavendro {

class GrpBea : public StammFenster {
    Q_OBJECT
public:
    GrpBea(int grpnr, int mode, QWidget* parent = nullptr);

    // Starts as the number passed in; save() replaces it after adding a group, and listChosen()
    // with the key from the list.
    int hGrpNr = 0;
    QString hGruppe;


protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    QString noneMarked() const override { return QStringLiteral("Keine Gruppe markiert"); }
    QString deleteQuestion(const ListRow& line) const override;
    QString deleteTitle() const override { return QStringLiteral("Gruppe löschen"); }
    void deleteRow(const ListRow& line) override;
    QString searchQuestion() const override { return QStringLiteral("Nach welcher Gruppe suchen Sie ?"); }
    void save() override;
    void listChosen(const QVariant& key) override { hGrpNr = key.toInt(); }

private:
    QLineEdit* group_ = nullptr;
    // The name as loaded, kept unchanged so that save() can find the references under it.
    QString oldName_;
};

} // namespace kavendro
