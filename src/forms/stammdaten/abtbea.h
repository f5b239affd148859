/*
 * Declares the department window as a set of overrides on the common master data window, which
 * supplies the list, buttons and edit page. The public members carry the current department, while
 * the private ones hold the input widgets and the name needed to notice a rename.
 */
#pragma once
// The departments: name and parent department; the list's parent column is written in place.
#include "forms/stammdaten/stammfenster.h"

class QComboBox;
class QLineEdit;

namespace kavendro {

class AbtBea : public StammFenster {
    Q_OBJECT
public:
    AbtBea(int abtnr, int mode, QWidget* parent = nullptr);

    // Starts as the constructor's number and is replaced by the key chosen in the list or the
    // number of an added row.
    int hAbtNr = 0;
    QString hAbteilung, hAbtMutter;


protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    QString noneMarked() const override { return QStringLiteral("Keine Abteilung markiert"); }
    QString deleteQuestion(const ListRow& line) const override;
    QString deleteTitle() const override { return QStringLiteral("Abteilung löschen"); }
    void deleteRow(const ListRow& line) override;
    QString searchQuestion() const override { return QStringLiteral("Nach welcher Abteilung suchen Sie ?"); }
    void cellChanged(const ListRow& line, int column, const QString& text) override;
    bool check() override;
    void save() override;
    void listChosen(const QVariant& key) override { hAbtNr = key.toInt(); }

private:
    void readFields();
    QLineEdit* department_ = nullptr;
    QComboBox* parent_ = nullptr;
    // The name as loaded; hAbteilung is overwritten from the field, so save() compares against
    // this one.
    QString oldName_;
};

} // namespace kavendro
