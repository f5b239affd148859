/*
 * Shows, picks and edits employees in one window class: in list mode it offers the rows, otherwise
 * a form for a single employee. Values travel from the store into the h members, from there
 * through showValues into the widgets, and back through editedRow into a row for the store. The
 * dates, the picture and the substitute take a shorter way and are written to their members before
 * editedRow runs. opened_ keeps the row as first read, so that check and save can merge with what
 * another workstation has stored since. The list's new, edit and delete buttons go through
 * FktMitBeaNr instead of the base class's handlers.
 */
#include "forms/stammdaten/mitbea.h"
#include "domain/atrules.h"
#include "domain/clock.h"
#include "domain/startdir.h"
#include "domain/dates.h"
#include "domain/programstate.h"
#include "domain/stammdaten.h"
#include "forms/basis/dialoge.h"
#include "forms/basis/fenster.h"
#include "forms/basis/fensterteile.h"
#include "forms/stammdaten/fktmitbea.h"
#include "store/abt.h"
#include "store/fields.h"
#include "store/mitarb.h"
#include "store/values.h"
#include "widgets/decimalbox.h"

#include <QPushButton>
#include <QTableWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace kavendro {

namespace {

// An empty picture name leaves the button with its text alone, an empty tip leaves it without a
// tooltip.
QToolButton* smallButton(QWidget* parent, const QString& text, const QString& picture, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    if (!picture.isEmpty())
        buttonPicture(b, picture);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

} // namespace

// The order matters: buildPage creates the widgets that showValues fills, and setUpWindow comes
// last because it picks the page and, in list mode, loads the rows and looks for lfdnr among them.
MitBea::MitBea(int lfdnr, int mode, QWidget* parent) : StammFenster(mode, parent), hLfdNr(lfdnr)
{
    buildPage();
    // Defaults for a new employee. The department is the first one in number order, or empty when
    // there are no departments.
    if (hBeaArt == EditMode::New) {
        hAnrede = QStringLiteral("Herr");
        const auto dept = store::Abt(db()).all(store::Abt::Order::abtnr);
        hAbteilung = dept.isEmpty() ? QString() : dept.first().Abteilung;
        hBeschArt = 1.0;
        hEinDatum = today();
    } else if (hBeaArt == EditMode::Edit || hBeaArt == EditMode::Delete) {
        // If the number is not found, opened_ stays empty and the form shows the members' initial
        // values; save then adds a row instead of updating one.
        if (auto m = store::Mitarb(db()).get(lfdnr)) {
            opened_ = m;
            hAnrede = m->Anrede;
            hNachname = m->Nachname;
            hVorname = m->Vorname;
            hKuerzel = m->Kuerzel;
            hAbteilung = m->Abteilung;
            hTel = m->Tel;
            hEMail = m->EMail;
            hPersonalNr = m->PersonalNr;
            hBeschArt = m->BeschArt;
            hEinDatum = m->EinDatum;
            hAusDatum = m->AusDatum;
            hGebDatum = m->GebDatum;
            hDeAktiv = m->deAktiv;
            hInfo = m->Info;
            hBild = m->Bild;
            hVertrLfdNr = m->VertrLfdNr;
        }
    }
    // In list mode the form page stays hidden, so its fields are left unfilled.
    if (hBeaArt != EditMode::List)
        showValues();

    setUpWindow(QStringLiteral("Mitarbeiter"),
             {QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Kürzel"),
              QStringLiteral("Abteilung"), QStringLiteral("Telefon"), QStringLiteral("ausg.")},
             lfdnr);
    setTexts(grid(), QStringLiteral("Mitarbeiterliste."));
    setTexts(button(New), QStringLiteral("Neuer Mitarbeiter."));
    setTexts(button(Edit), QStringLiteral("Mitarbeiter bearbeiten..."));
    setTexts(button(Delete), QStringLiteral("Mitarbeiter löschen."));
    setTexts(button(Search), QStringLiteral("Mitarbeiter suchen..."));
}

// Base directory for pictures: the configured start directory, or the process's current directory
// when none is set.
QString MitBea::startDir() const
{
    return state().startDir.isEmpty() ? QDir::currentPath() : state().startDir;
}

// makeFields has to run first: the other steps dereference the pointers in f_, which are null
// until then. nameFields, layoutFields and connectActions rely on every field existing.
void MitBea::buildPage()
{
    QWidget* s = editPage();
    makeFields(s);
    nameFields();
    layoutFields(s);
    addBottomButtons();
    connectActions();
}

// The page's fields and small buttons, with their limits.
void MitBea::makeFields(QWidget* s)
{
    auto text = [this, s](int width) {
        auto* e = new QLineEdit(s);
        setUpTextField(e, width);
        return e;
    };
    // The empty first entry allows an employee without a salutation.
    f_.salutation = new QComboBox(s);
    f_.salutation->addItems({QString(), QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Gerät")});
    f_.lastName = text(store::width::Nachname);
    f_.firstName = text(store::width::Vorname);
    f_.kuerzel = text(store::width::Kuerzel);
    f_.kuerzel->setToolTip(QStringLiteral("Bearbeitungskürzel"));
    f_.department = new QComboBox(s);
    f_.department->setEditable(false);
    for (const auto& a : store::Abt(db()).all(store::Abt::Order::abtnr))
        f_.department->addItem(a.Abteilung);
    f_.phone = text(store::width::Tel);
    f_.email = text(store::width::EMail);
    f_.mail = smallButton(s, QStringLiteral("@"), QStringLiteral("email"), QStringLiteral("E-Mail an Mitarbeiter versenden."));
    f_.personnelNumber = text(store::width::PersonalNr);
    f_.employmentKind = new DecimalBox(s);
    // The spin box holds its value within 0.00 and 9.99, and the arrows move it by a quarter:
    // 1.00, 1.25, 1.50.
    f_.employmentKind->setRange(0.0, 9.99);
    f_.employmentKind->setDecimals(2);
    f_.employmentKind->setSingleStep(0.25);
    f_.joinedOn = newDateField();
    f_.leftOn = newDateField();
    f_.birthDate = newDateField();
    f_.deAktiv = new QCheckBox(QStringLiteral("ausgeschieden "), s);
    f_.info = new QPlainTextEdit(s);
    setUpTextField(f_.info);
    limitText(f_.info, store::width::MitarbInfo);
    f_.info->setMaximumHeight(70);
    f_.picture = new QLineEdit(s);
    // The path is set by the two picture buttons, which change hBild at the same time. Typing here
    // would let the two drift apart, since editedRow takes the path from hBild and not from this
    // field.
    f_.picture->setReadOnly(true);
    f_.pictureField = new QLabel(s);
    f_.pictureField->setFixedSize(96, 96);
    f_.pictureField->setFrameShape(QFrame::StyledPanel);
    f_.pictureField->setScaledContents(true);
    f_.pictureField->setAccessibleName(QStringLiteral("Bild"));
    f_.choosePicture = smallButton(s, QStringLiteral("..."), {}, QStringLiteral("Bild auswählen"));
    f_.removePicture = smallButton(s, QStringLiteral("X"), QStringLiteral("delete"), QStringLiteral("Bild entfernen"));
    f_.vNachname = new QLineEdit(s);
    // Both substitute names are looked up from hVertrLfdNr and are not stored with the employee,
    // hence read-only.
    f_.vNachname->setReadOnly(true);
    f_.vVorname = new QLineEdit(s);
    f_.vVorname->setReadOnly(true);
    f_.vNachname->setAccessibleName(QStringLiteral("Nachname des Vertreters"));
    f_.vVorname->setAccessibleName(QStringLiteral("Vorname des Vertreters"));
    f_.chooseSubstitute = smallButton(s, QStringLiteral("..."), {}, QStringLiteral("Vertreter auswählen..."));
    f_.removeSubstitute = smallButton(s, QStringLiteral("X"), QStringLiteral("delete"), QStringLiteral("Vertreter entfernen"));
}

void MitBea::nameFields()
{
    // Named after the fields of Mitarb, the buttons after what they do.
    for (const auto& [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
            {f_.salutation, "Anrede"},
            {f_.lastName, "Nachname"},
            {f_.firstName, "Vorname"},
            {f_.kuerzel, "Kuerzel"},
            {f_.department, "Abteilung"},
            {f_.phone, "Tel"},
            {f_.email, "EMail"},
            {f_.mail, "BtnEMail"},
            {f_.personnelNumber, "PersonalNr"},
            {f_.employmentKind, "BeschArt"},
            {f_.joinedOn, "EinDatum"},
            {f_.leftOn, "AusDatum"},
            {f_.birthDate, "GebDatum"},
            {f_.deAktiv, "deAktiv"},
            {f_.info, "Info"},
            {f_.picture, "Bild"},
            {f_.pictureField, "BildFeld"},
            {f_.choosePicture, "BtnBild"},
            {f_.removePicture, "BtnBildLoeschen"},
            {f_.vNachname, "Vnachname"},
            {f_.vVorname, "Vvorname"},
            {f_.chooseSubstitute, "BtnVertreter"},
            {f_.removeSubstitute, "BtnVertreterLoeschen"},
        })
        w->setObjectName(QString::fromLatin1(name));
}

// The form: one row per field, the e-mail, picture and substitute rows with their buttons.
void MitBea::layoutFields(QWidget* s)
{
    QFormLayout* fl = form();
    fl->addRow(QStringLiteral("Anrede:"), f_.salutation);
    fl->addRow(QStringLiteral("Nachname:"), f_.lastName);
    fl->addRow(QStringLiteral("Vorname:"), f_.firstName);
    fl->addRow(QStringLiteral("Kürzel:"), f_.kuerzel);
    fl->addRow(QStringLiteral("Abteilung:"), f_.department);
    fl->addRow(QStringLiteral("Durchwahl:"), f_.phone);
    auto* mailRow = new QHBoxLayout;
    mailRow->addWidget(f_.email, 1);
    mailRow->addWidget(f_.mail);
    // This row holds a layout, for which QFormLayout sets no label buddy, so the label is made
    // separately and given the field it belongs to. The picture and substitute rows do the same.
    fl->addRow(makeLabel(s, QStringLiteral("E-Mail:"), f_.email), mailRow);
    fl->addRow(QStringLiteral("Personal-Nr."), f_.personnelNumber);
    fl->addRow(QStringLiteral("Beschäftigungsart:"), f_.employmentKind);
    fl->addRow(QStringLiteral("Einritt"), f_.joinedOn);
    fl->addRow(QStringLiteral("Austritt"), f_.leftOn);
    fl->addRow(QStringLiteral("Geb.Datum"), f_.birthDate);
    fl->addRow(QString(), f_.deAktiv);
    fl->addRow(QStringLiteral("Info:"), f_.info);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(f_.picture, 1);
    pictureRow->addWidget(f_.choosePicture);
    pictureRow->addWidget(f_.removePicture);
    pictureRow->addWidget(f_.pictureField);
    fl->addRow(makeLabel(s, QStringLiteral("Bild:"), f_.picture), pictureRow);
    auto* substituteRow = new QHBoxLayout;
    substituteRow->addWidget(f_.vNachname, 1);
    substituteRow->addWidget(f_.vVorname, 1);
    substituteRow->addWidget(f_.chooseSubstitute);
    substituteRow->addWidget(f_.removeSubstitute);
    fl->addRow(makeLabel(s, QStringLiteral("Standard-Vertreter:"), f_.vNachname), substituteRow);
}

// "Abwesenheitsanspruch" and "Gruppenzuordnung" in the bottom row.
void MitBea::addBottomButtons()
{
    f_.entitlement = new QPushButton(QStringLiteral("Abwesenheitsans&pruch"), this);
    // Push buttons in a dialog are auto-default in Qt, so Enter could press this one instead of
    // OK.
    f_.entitlement->setAutoDefault(false);
    setTexts(f_.entitlement, QStringLiteral("Bearbeitet den Abwesenheitsanspruch"));
    f_.groups = new QPushButton(QStringLiteral("&Gruppenzuordnung"), this);
    f_.groups->setAutoDefault(false);
    f_.entitlement->setObjectName(QStringLiteral("BtnAnspruch"));
    f_.groups->setObjectName(QStringLiteral("BtnGruppen"));
    setTexts(f_.groups, QStringLiteral("Bearbeitet die Gruppenzuordnung"));
    bottomRow()->addWidget(f_.entitlement);
    bottomRow()->addWidget(f_.groups);
}

// Wires the form's buttons. The picture and substitute handlers change hBild and hVertrLfdNr at
// once, unlike the text fields, which are read when OK is pressed; each change has to be followed
// by showPicture or showSubstitute to keep the display in step.
void MitBea::connectActions()
{
    connect(f_.choosePicture, &QToolButton::clicked, this, [this] {
        // The file dialog opens in the picture folder if it exists, otherwise in the start
        // directory.
        QString dir = shippedFile(QStringLiteral("Bilder"), startDir(), state().sharedDir);
        if (!QDir(dir).exists())
            dir = startDir();
        const QString file = dialoge().openFile(this, QStringLiteral("Bild auswählen"), dir,
                                                QStringLiteral("Bilder (*.bmp *.jpg *.jpeg *.png *.gif *.ico)"));
        if (file.isEmpty())
            return;
        // The path returned by savePicture is the one that gets stored, so the length check below
        // measures it and not the path the user chose.
        const QString picture = masterdata::savePicture(file, startDir());
        if (picture.size() > store::width::Bild) {   // the field could not hold it: the picture stays as it was
            dialoge().hinweis(this, QStringLiteral("Der Pfad des Bildes ist länger als %1 Zeichen und kann nicht "
                                                   "gespeichert werden.\nBitte wählen Sie ein Bild mit kürzerem Pfad.")
                                        .arg(store::width::Bild));
            return;
        }
        hBild = picture;
        f_.picture->setText(hBild);
        showPicture();
    });
    connect(f_.removePicture, &QToolButton::clicked, this, [this] {
        hBild.clear();
        f_.picture->clear();
        showPicture();
    });
    connect(f_.mail, &QToolButton::clicked, this, [this] {
        dialoge().openLink(this, mailtoUrl(f_.email->text()));
    });
    connect(f_.chooseSubstitute, &QToolButton::clicked, this, [this] {
        // The current substitute is passed in as the number to start from, and whatever number
        // comes back replaces it. showSubstitute then reads the names that belong to it.
        hVertrLfdNr = fenster().MitBea(this, hVertrLfdNr, 4);
        showSubstitute();
    });
    connect(f_.removeSubstitute, &QToolButton::clicked, this, [this] {
        hVertrLfdNr = 0;
        showSubstitute();
    });
    connect(f_.entitlement, &QPushButton::clicked, this, [this] {
        // Number 0 means the employee has not been stored yet, and entitlements are opened by
        // employee number. The groups button below has the same condition.
        if (hLfdNr == 0)
            dialoge().hinweis(this, QStringLiteral("Bitte den Mitarbeiter erst speichern"));
        else
            fenster().AnsprBea(this, hLfdNr, 4);
    });
    connect(f_.groups, &QPushButton::clicked, this, [this] {
        if (hLfdNr == 0)
            dialoge().hinweis(this, QStringLiteral("Bitte den Mitarbeiter erst speichern"));
        else
            fenster().Mit2Grp(this, hLfdNr);
    });
}

// Copies the members into the widgets; editedRow is the way back. A field added to one of them has
// to be added to the other, or its value is lost on saving.
void MitBea::showValues()
{
    // For a stored "Firma" findText gives -1, so it is appended behind the four fixed entries and
    // selected at index 4. Without this the box would show another salutation and saving would
    // overwrite the stored one.
    int a = f_.salutation->findText(hAnrede, Qt::MatchExactly);
    if (a < 0) {   // a value beyond the four stays as stored
        f_.salutation->addItem(hAnrede);
        a = f_.salutation->count() - 1;
    }
    f_.salutation->setCurrentIndex(a);
    f_.lastName->setText(hNachname);
    f_.firstName->setText(hVorname);
    f_.kuerzel->setText(hKuerzel);
    // Index -1 leaves the box without a selection; editedRow turns that back into an empty
    // department.
    int i = -1;
    if (!hAbteilung.isEmpty()) {
        i = f_.department->findText(hAbteilung, Qt::MatchExactly);
        if (i < 0) {   // a department no longer listed stays as stored
            f_.department->addItem(hAbteilung);
            i = f_.department->count() - 1;
        }
    }
    f_.department->setCurrentIndex(i);
    f_.phone->setText(hTel);
    f_.email->setText(hEMail);
    f_.personnelNumber->setText(hPersonalNr);
    f_.employmentKind->setValue(hBeschArt);
    f_.joinedOn->setText(formatDate(hEinDatum));
    f_.leftOn->setText(formatDate(hAusDatum));
    f_.birthDate->setText(formatDate(hGebDatum));
    f_.deAktiv->setChecked(hDeAktiv);
    f_.info->setPlainText(hInfo);
    f_.picture->setText(hBild);
    showPicture();
    showSubstitute();
}

// Loads the image that hBild names. With no path, a missing file or an unreadable image the pixmap
// stays null and the field is cleared, so that the previous picture does not remain on show.
void MitBea::showPicture()
{
    QPixmap p;
    const QString file = masterdata::picturePath(hBild, startDir());
    if (!file.isEmpty())
        p.load(file);
    if (p.isNull())
        f_.pictureField->clear();
    else
        f_.pictureField->setPixmap(p);
}

// Clears both names before the lookup, so that number 0 or an employee who no longer exists leaves
// the fields empty instead of showing the previous substitute. The number itself is not changed
// here.
void MitBea::showSubstitute()
{
    hVnachname.clear();
    hVvorname.clear();
    if (hVertrLfdNr != 0) {
        if (auto v = store::Mitarb(db()).get(hVertrLfdNr)) {
            hVnachname = v->Nachname;
            hVvorname = v->Vorname;
        }
    }
    f_.vNachname->setText(hVnachname);
    f_.vVorname->setText(hVvorname);
}

// Supplies the rows for the base class's list. key is the employee number that the list hands out
// as its choice, id identifies the stored row when the list is reloaded, and name is the text the
// search compares.
QList<ListRow> MitBea::listLines(bool descending)
{
    QList<ListRow> z;
    for (const auto& m : store::Mitarb(db()).all(store::Mitarb::Order::nachname, descending)) {
        ListRow l;
        l.key = m.LfdNr;
        l.id = m.id;
        l.name = m.Nachname;
        // The cells follow the order of the headings given to setUpWindow in the constructor. The
        // last one has neither text nor colour, just a tick for employees who have left.
        l.cells = {ListCell{m.Nachname}, ListCell{m.Vorname}, ListCell{m.Kuerzel},
                    ListCell{m.Abteilung}, ListCell{m.Tel}, ListCell{QString(), {}, m.deAktiv}};
        z << l;
    }
    return z;
}

// Without a row the number is 0, which stands for an employee not stored yet.
QVariant MitBea::openNested(const ListRow* line, int mode)
{
    return fenster().MitBea(this, line ? line->key.toInt() : 0, mode);
}

// Employee numbers in the order in which the list currently shows them, so the sort direction
// carries over to the caller.
QList<int> MitBea::sequence() const
{
    QList<int> r;
    for (const auto& z : lines())
        r << z.key.toInt();
    return r;
}

// Hands the action to the dispatcher together with the list's order, then reloads to show what was
// changed. A returned number other than 0 becomes the current row; with 0 the row that reload has
// found again stays current.
void MitBea::viaFktMitBea(int lfdnr, int mode)
{
    const int n = FktMitBeaNr(this, lfdnr, mode, sequence()).lfdnr;
    reload();
    if (n != 0)
        setCurrent(n);
}

// These three replace the base class's handlers, so the delete question and deleteRow are not used
// for employees. A new employee starts with number 0, the other two with the number of the current
// row.
void MitBea::newClicked() { viaFktMitBea(0, 1); }
void MitBea::editClicked() { viaFktMitBea(currentKey().toInt(), 2); }
void MitBea::deleteClicked() { viaFktMitBea(currentKey().toInt(), 3); }

// Must succeed before save runs: it reads the three dates into their members, which editedRow then
// uses without reading the date fields again. A false result keeps the window open with the input
// intact.
bool MitBea::check()
{
    // The chain stops at the first invalid date, so the user gets one message and the focus stays
    // in that field.
    if (!(readDate(f_.joinedOn, hEinDatum) && readDate(f_.leftOn, hAusDatum) && readDate(f_.birthDate, hGebDatum)))
        return false;
    // Saved meanwhile on another workstation: only fields that both changed are asked about.
    if (hBeaArt != EditMode::Edit || !opened_)
        return true;
    const auto now = store::Mitarb(db()).get(hLfdNr);
    // Deleted in the meantime: there is nothing to conflict with, and save stores the employee as
    // a new one.
    if (!now)
        return true;
    // Compares three states: as opened, as edited here and as stored now. If the phone was changed
    // here and the e-mail elsewhere, there is no conflict; if both sides changed the phone to
    // different numbers, the user is asked.
    const QStringList conflicts = masterdata::mergeEmployee(*opened_, editedRow(), *now).conflicts;
    // No is the preset answer and returns to the form without saving. Yes lets save go ahead,
    // where the fields changed here win.
    return conflicts.isEmpty()
        || dialoge().message(this, masterdata::employeeConflictQuestion(conflicts), QStringLiteral("Gleichzeitige Änderung"),
                             MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No)
               == MsgAnswer::Yes;
}

// Reads the widgets into the h members as well as building the row, which is why it is not const.
// The dates, hBild and hVertrLfdNr are taken from the members as they stand.
store::MitarbRow MitBea::editedRow()
{
    hAnrede = f_.salutation->currentText();
    hNachname = f_.lastName->text();
    hVorname = f_.firstName->text();
    hKuerzel = f_.kuerzel->text();
    hAbteilung = f_.department->currentIndex() >= 0 ? f_.department->currentText() : QString();
    hTel = f_.phone->text();
    hEMail = f_.email->text();
    hPersonalNr = f_.personnelNumber->text();
    hBeschArt = f_.employmentKind->value();
    hDeAktiv = f_.deAktiv->isChecked();
    hInfo = f_.info->toPlainText();
    // Strips leading blanks from the note but not leading line breaks; trailing ones are dealt
    // with below. "  Teilzeit" becomes "Teilzeit".
    while (hInfo.startsWith(QLatin1Char(' ')))
        hInfo.remove(0, 1);

    // An edited row starts as a copy of the opened one, so that its id and whatever the form does
    // not show are carried along. A new employee starts from an empty row.
    store::MitarbRow row = opened_ && hBeaArt == EditMode::Edit ? *opened_ : store::MitarbRow();
    row.Nachname = store::trimmedRight(hNachname);
    row.Vorname = store::trimmedRight(hVorname);
    row.Kuerzel = store::trimmedRight(hKuerzel);
    row.Abteilung = store::trimmedRight(hAbteilung);
    row.Tel = store::trimmedRight(hTel);
    row.EMail = store::trimmedRight(hEMail);
    row.Info = store::trimmedRight(hInfo);
    row.VertrLfdNr = hVertrLfdNr;
    row.Bild = hBild;
    row.EinDatum = hEinDatum;
    row.AusDatum = hAusDatum;
    row.PersonalNr = store::trimmedRight(hPersonalNr);
    row.deAktiv = hDeAktiv;
    row.Anrede = hAnrede;
    row.GebDatum = hGebDatum;
    row.BeschArt = hBeschArt;
    return row;
}

// Adds a new employee or merges the edits into the stored one. Either way hLfdNr ends up as the
// number of the row that was written, for the caller to read.
void MitBea::save()
{
    store::MitarbRow row = editedRow();
    store::Mitarb employee(db());
    if (hBeaArt != EditMode::Edit || !opened_) {
        hLfdNr = employee.add(row);
        return;
    }
    // What another workstation stored meanwhile stays, except in the fields changed here.
    bool gone = false;
    db().transaction([&] {
        // Locking comes before the read, so that the row merged below is not replaced by another
        // workstation between reading and writing.
        db().lockEmployees({hLfdNr});
        const auto now = employee.get(hLfdNr);
        gone = !now;
        // The merge starts again from the row just read, not from the one check saw, since the
        // user may have taken a while to answer the question.
        if (now)
            employee.update(masterdata::mergeEmployee(*opened_, row, *now).row);
    });
    // Handled after the transaction, which in this case has written nothing.
    if (gone) {
        // Deleted meanwhile: saved as a new employee, as before.
        row.id = 0;
        hLfdNr = employee.add(row);
    }
}

} // namespace kavendro
