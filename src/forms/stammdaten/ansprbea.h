#pragma once
// The yearly entitlements of one employee: year, reason and number of days.
#include "forms/stammdaten/stammfenster.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace kavendro {

class AnsprBea : public StammFenster {
    Q_OBJECT
public:
    // `id` names the stored row in mode 2 when two rows share a key (0: the first of the key).
    AnsprBea(int lfdnr, int year, const QString& reason, int mode, QWidget* parent = nullptr, qint64 id = 0);

    int hLfdNr = 0;
    int hJahr = 0;
    QString hGrund;
    double hAnzahl = 0;     // days; half days allowed

    // The key text of the current row at closing; the empty text after a cancelled new one.
    QString returnValue() const { return returnValue_; }


protected:
    QList<ListRow> listLines(bool descending) override;
    QVariant openNested(const ListRow* line, int mode) override;
    bool keyValid(const QVariant& key) const override { return !key.toString().isEmpty(); }
    QString noneMarked() const override { return QStringLiteral("Kein Anspruch markiert"); }
    QString deleteQuestion(const ListRow& line) const override;
    QString deleteTitle() const override { return QStringLiteral("Anspruch löschen"); }
    void deleteRow(const ListRow& line) override;
    QVariant searchDefault() const override;
    QString searchQuestion() const override { return QStringLiteral("Nach welchem Jahr suchen Sie ?"); }
    int findRow(const QVariant& reply) const override;
    bool startOnKey() const override { return true; }
    bool check() override;
    void save() override;
    void listChosen(const QVariant& key) override { returnValue_ = key.toString(); }

private:
    QSpinBox* year_ = nullptr;
    QComboBox* reason_ = nullptr;
    QDoubleSpinBox* count_ = nullptr;
    QString returnValue_;
    qint64 id_ = 0;
};

} // namespace kavendro
