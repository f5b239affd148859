#pragma once
// The public holidays: date (the key), name and colour.
#include "domain/clock.h"
#include "forms/stammdaten/stammfenster.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QToolButton;

namespace kavendro {

class FeierBea : public StammFenster {
    Q_OBJECT
public:
    // `id` names the stored row in mode 2 when two holidays share a date (0: the first of the date).
    FeierBea(const QDate& datum, int mode, QWidget* parent = nullptr, qint64 id = 0);

    QDate hDatum;
    QString hBez;
    int hFarbe = 0;

    // The window's result: the date entered after OK in modes 1 and 2, else the date passed in.
    QDate returnValue() const { return returnValue_; }


protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    bool keyValid(const QVariant& key) const override { return key.toDate().isValid(); }
    QString noneMarked() const override { return QStringLiteral("Kein Feiertag markiert"); }
    QString deleteQuestion(const ListRow& line) const override;
    QString deleteTitle() const override { return QStringLiteral("Feiertag löschen"); }
    void deleteRow(const ListRow& line) override;
    QVariant searchDefault() const override { return today(); }
    QString searchQuestion() const override { return QStringLiteral("Nach welchem Feiertag suchen Sie ?"); }
    int findRow(const QVariant& reply) const override;
    bool startOnKey() const override { return true; }
    bool check() override;
    void save() override;
    void listChosen(const QVariant&) override {}

private:
    QLineEdit* date_ = nullptr;
    QLineEdit* bez_ = nullptr;
    QLabel* colour_ = nullptr;
    QToolButton* calendar_ = nullptr;
    QToolButton* colorButton_ = nullptr;
    QDate returnValue_;
    qint64 id_ = 0;
};

} // namespace kavendro
