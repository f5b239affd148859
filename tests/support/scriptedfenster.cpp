/*
 * Replaces the opening of windows with a log: each call appends its name and arguments as one text
 * to a shared list, then returns at once with a preset result where one is expected. Tests compare
 * the list with expected texts, so the format and the order of the calls matter.
 */
#include "support/scriptedfenster.h"
#include "domain/dates.h"

namespace kavendro::test {

ScriptedFenster::ScriptedFenster() { installFenster(this); }
ScriptedFenster::~ScriptedFenster() { installFenster(nullptr); }

QDate ScriptedFenster::wDatum(QWidget*, const QDate& datum)
{
    opened << QStringLiteral("wDatum(%1)").arg(formatDate(datum));
    // An unset or invalid date counts as no preset, and the caller gets its own date back.
    return wDatumResult.isValid() ? wDatumResult : datum;
}

void ScriptedFenster::AtBea(QWidget*, int lfdnr, const QDate& datum, bool neu)
{
    // The flag is written as 1 or 0, not as true or false.
    opened << QStringLiteral("AtBea(%1,%2,%3)").arg(lfdnr).arg(formatDate(datum)).arg(neu ? 1 : 0);
}

void ScriptedFenster::AtDelZR(QWidget*, int lfdnr, const QDate& datum)
{
    opened << QStringLiteral("AtDelZR(%1,%2)").arg(lfdnr).arg(formatDate(datum));
}

void ScriptedFenster::KalMonat(QWidget*, int lfdnr, const QDate& datum)
{
    opened << QStringLiteral("KalMonat(%1,%2)").arg(lfdnr).arg(formatDate(datum));
}

void ScriptedFenster::KalJahr(QWidget*, int lfdnr, const QDate& datum)
{
    opened << QStringLiteral("KalJahr(%1,%2)").arg(lfdnr).arg(formatDate(datum));
}

void ScriptedFenster::KalSum(QWidget*, int lfdnr, const QDate& datum)
{
    opened << QStringLiteral("KalSum(%1,%2)").arg(lfdnr).arg(formatDate(datum));
}

int ScriptedFenster::MitBea(QWidget*, int lfdnr, int mode)
{
    opened << QStringLiteral("MitBea(%1,%2)").arg(lfdnr).arg(mode);
    return mitBeaResult;
}

void ScriptedFenster::Mit2Grp(QWidget*, int lfdnr) { opened << QStringLiteral("Mit2Grp(%1)").arg(lfdnr); }

QVariant ScriptedFenster::AllgSuch(QWidget*, const QVariant& vorgabe, const QString& frage)
{
    opened << QStringLiteral("AllgSuch(%1)").arg(frage);
    // Only an invalid QVariant means no preset. One holding an empty string is valid and is
    // returned as the answer.
    return allgSuchResult.isValid() ? allgSuchResult : vorgabe;
}

bool ScriptedFenster::UserBea(QWidget*)
{
    opened << QStringLiteral("UserBea");
    return userBeaResult;
}

void ScriptedFenster::Help(QWidget*, const QString& topic) { opened << QStringLiteral("Help(%1)").arg(topic); }

} // namespace kavendro::test
