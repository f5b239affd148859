#pragma once
// The employee card: name with short sign, department, extension, note and picture of one
// employee, read-only, filled once by its host window.
#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavendro::store { class Database; }

namespace kavendro {

class ShowMitarb : public QWidget {
    Q_OBJECT
public:
    explicit ShowMitarb(QWidget* parent = nullptr);

    // Fills the card with employee `lfdnr`; a number without employee leaves the fields blank
    // (the name line then reads ",   ()"). Picture paths are read relative to `startDir`. The
    // remainder line is that of `year` (0: this year).
    void FktLoad(store::Database& db, int lfdnr, const QString& startDir, int year = 0);
    // The remainder line of another year, for a host that shows another one.
    void showRemainder(store::Database& db, int lfdnr, int year);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* departmentField() const { return department_; }
    QLineEdit* extensionField() const { return tel_; }
    QPlainTextEdit* infoField() const { return info_; }
    QLabel* pictureField() const { return picture_; }
    // "Resturlaub 2027: 12,5 von 30 Tagen": the holiday left in the year the host shows; hidden
    // without entitlement.
    QLabel* remainderField() const { return rest_; }
    bool hasPicture() const { return !pixmap_.isNull(); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showPicture();

    QLineEdit* name_ = nullptr;
    QLineEdit* department_ = nullptr;
    QLineEdit* tel_ = nullptr;
    QPlainTextEdit* info_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* rest_ = nullptr;
    QPixmap pixmap_;
};

} // namespace kavendro
