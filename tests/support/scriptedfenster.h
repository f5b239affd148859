#pragma once
// A Fenster for tests: records which windows were opened with which arguments and answers with
// preset results. Subclass and override a method for richer behaviour.
#include "forms/basis/fenster.h"

#include <QStringList>
#include <QVariant>

namespace kavendro::test {

class ScriptedFenster : public Fenster {
public:
    ScriptedFenster();             // installs itself
    ~ScriptedFenster() override;   // uninstalls itself

    QStringList opened;            // e.g. "AtBea(12,17.08.2020,1)"
    int mitBeaResult = 0;          // what MitBea returns
    QDate wDatumResult;            // what wDatum returns (null: the date passed in)
    QVariant allgSuchResult;       // what AllgSuch returns (invalid: the default value)
    bool userBeaResult = true;

    QDate wDatum(QWidget*, const QDate& datum) override;
    void AtBea(QWidget*, int lfdnr, const QDate& datum, bool neu) override;
    void AtDelZR(QWidget*, int lfdnr, const QDate& datum) override;
    void KalMonat(QWidget*, int lfdnr, const QDate& datum) override;
    void KalJahr(QWidget*, int lfdnr, const QDate& datum) override;
    void KalSum(QWidget*, int lfdnr, const QDate& datum) override;
    int MitBea(QWidget*, int lfdnr, int mode) override;
    void Mit2Grp(QWidget*, int lfdnr) override;
    QVariant AllgSuch(QWidget*, const QVariant& vorgabe, const QString& frage) override;
    bool UserBea(QWidget*) override;
    void Help(QWidget*, const QString& topic) override;

private:
    Fenster* previous_ = nullptr;
};

} // namespace kavendro::test
