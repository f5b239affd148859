/*
 * Declares a window that is filled from an employee number and a mode, and that leaves its result
 * in public members. The caller reads hLfdNr afterwards: the row picked in the list, or the number
 * of the employee saved. The protected overrides plug the employee list into the base class, while
 * the private part builds the form and moves values between widgets and members.
 */
#pragma once
// The employees: every field of an employee with picture and standard substitute; the list is
// also the employee picker of the program.
#include "forms/stammdaten/stammfenster.h"
#include "store/mitarb.h"

#include <QDate>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kavendro {

class MitBea : public StammFenster {
    Q_OBJECT
public:
    MitBea(int lfdnr, int mode, QWidget* parent = nullptr);

    // Starts as the number passed in and changes when a row is chosen or a new employee is added;
    // 0 means not stored yet.
    int hLfdNr = 0;
    QString hAnrede, hNachname, hVorname, hKuerzel, hAbteilung, hTel, hEMail, hPersonalNr;
    double hBeschArt = 1.0;
    QDate hEinDatum, hAusDatum, hGebDatum;
    bool hDeAktiv = false;
    QString hInfo, hBild;
    // Employee number of the standard substitute, 0 for none.
    int hVertrLfdNr = 0;
    // Names looked up from hVertrLfdNr for display; they are not written back.
    QString hVnachname, hVvorname;

protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    QString noneMarked() const override { return QStringLiteral("Kein Mitarbeiter markiert."); }
    // The delete question, its title and deleteRow stay empty, because deleteClicked is overridden
    // and does not call them.
    QString deleteQuestion(const ListRow&) const override { return {}; }
    QString deleteTitle() const override { return {}; }
    void deleteRow(const ListRow&) override {}
    QString searchQuestion() const override { return QStringLiteral("Mitarbeiter suchen."); }
    bool searchMessage() const override { return false; }
    // Puts the list in ascending order first, so that the first match found is the alphabetically
    // first one.
    void beforeSearch() override { setSorting(false); }
    bool startOnKey() const override { return true; }
    bool shifted() const override { return false; }
    bool check() override;
    void save() override;
    // Called on OK in list mode when a row is selected; without a selection hLfdNr keeps its
    // earlier value.
    void listChosen(const QVariant& key) override { hLfdNr = key.toInt(); }

    void newClicked() override;
    void editClicked() override;
    void deleteClicked() override;

private:
    // Base for comparing with later changes in check and save. While it is empty, save adds a row.
    std::optional<store::MitarbRow> opened_;   // mode 2: the employee as read at opening
    void buildPage();
    void makeFields(QWidget* s);
    void nameFields();
    void layoutFields(QWidget* s);
    void addBottomButtons();
    void connectActions();
    void showValues();
    void showPicture();
    void showSubstitute();
    QList<int> sequence() const;
    // "Neu", "Bearbeiten", "Löschen" through the employee dispatcher; then to the employee it names.
    void viaFktMitBea(int lfdnr, int mode);
    QString startDir() const;
    // The employee as the fields hold him now (modes 1 and 2).
    store::MitarbRow editedRow();

    // Plain pointers to widgets that their Qt parents own and delete.
    struct Felder {
        QComboBox* salutation;
        QLineEdit *lastName, *firstName, *kuerzel;
        QComboBox* department;
        QLineEdit *phone, *email, *personnelNumber;
        QDoubleSpinBox* employmentKind;
        QLineEdit *joinedOn, *leftOn, *birthDate;
        QCheckBox* deAktiv;
        QPlainTextEdit* info;
        QLineEdit* picture;
        QLabel* pictureField;
        QToolButton *choosePicture, *removePicture, *mail;
        QLineEdit *vNachname, *vVorname;
        QToolButton *chooseSubstitute, *removeSubstitute;
        QPushButton *entitlement, *groups;
    };
    // Null until makeFields has run.
    Felder f_{};
};

} // namespace kavendro
