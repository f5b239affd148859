/*
 * Turns master-data values into the keys, paths, texts and merged rows the windows work with;
 * results go back to the caller and no database is opened here. savePicture and picturePath are
 * counterparts: the first shortens a path below the start or shared directory to a relative one,
 * the second looks such a path up in the same two directories. For these two the shared directory
 * comes from state(), so it must be set before they are used. mergeEmployee combines three states
 * of one employee, and the labels it collects are the input of employeeConflictQuestion.
 */
#include "domain/stammdaten.h"
#include "domain/startdir.h"
#include "domain/programstate.h"
#include "domain/dates.h"
#include "domain/settings.h"
#include "store/database.h"
#include "store/fields.h"
#include "store/mitarb.h"
#include "store/values.h"

#include <QDir>
#include <functional>
#include <QLocale>

#include <cmath>

namespace kavendro::masterdata {

bool sameReason(const QString& a, const QString& b) { return store::trimmedRight(a) == store::trimmedRight(b); }

bool startsWithText(const QString& name, const QString& reply)
{
    // Both sides are upper-cased, so case never matters. A blank reply matches every name, because
    // every string starts with the empty one.
    return name.toUpper().startsWith(store::trimmedRight(reply).toUpper());
}

QString countText(double days)
{
    // The German locale also groups thousands: 1234.5 gives "1.234,5". A fraction is rounded to
    // one place, so 0.04 shows as "0,0".
    return QLocale(QLocale::German).toString(days, 'f', std::round(days) == days ? 0 : 1);
}

QString cardName(const store::MitarbRow* row)
{
    // The same punctuation a row with three blank fields would give, so the line keeps its shape
    // when no employee is chosen.
    if (!row)
        return QStringLiteral(",   ()");
    return row->Nachname.trimmed() + QStringLiteral(", ") + row->Vorname.trimmed() + QStringLiteral("  (")
        + row->Kuerzel.trimmed() + QStringLiteral(")");
}

QString nameLine(const QString& lastName, const QString& firstName)
{
    return store::trimmedRight(lastName) + QLatin1Char(' ') + store::trimmedRight(firstName);
}

QString savePicture(const QString& chosen, const QString& startDir)
{
    if (chosen.isEmpty())
        return {};
    // Separators and ".." are normalised on both paths first, because the test below compares
    // plain text.
    const QString file = QDir::cleanPath(slashed(chosen));
    QString basis = QDir::cleanPath(slashed(startDir));
    // The closing '/' keeps a sibling out: with "/data/kov" as base, "/data/kov2/a.png" must not
    // count as lying below it. cleanPath leaves it only on a root directory.
    if (!basis.endsWith(QLatin1Char('/')))
        basis += QLatin1Char('/');
    // The size test demands something after the base, so the directory itself is never stored as
    // an empty relative path. With base "/data/kov/", "/data/kov/bilder/a.png" is stored as
    // "bilder\a.png".
    if (!startDir.isEmpty() && file.startsWith(basis) && file.size() > basis.size())
        return file.mid(basis.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // One of the shipped pictures is kept relative as well: it is found wherever the program lies.
    if (!state().sharedDir.isEmpty() && startDir != state().sharedDir)
        return savePicture(chosen, state().sharedDir);
    // Reached when neither directory contains the file. The second call, made with sharedDir as
    // startDir, cannot recurse again and ends here too, so the path keeps the separators it was
    // chosen with.
    return chosen;
}

QString picturePath(const QString& picture, const QString& startDir)
{
    const QString b = store::trimmedRight(picture).trimmed();
    if (b.isEmpty())
        return {};
    const QString path = slashed(b);
    // A drive letter is tested by hand because QDir does not regard "C:/..." as absolute on Linux;
    // without this the path would be appended to the start directory.
    const bool absolut = path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':'));
    if (absolut)
        return QDir::cleanPath(path);
    return shippedFile(path, startDir, state().sharedDir);
}

QString entitlementKey(int lfdnr, int year, const QString& reason)
{
    // The reason is appended untouched, so a trailing blank makes a different key even where
    // sameReason sees no difference. Callers must pass it exactly as stored.
    return numberKey(lfdnr, store::width::LfdNrDigits) + numberKey(year, store::width::JahrDigits) + reason;
}

QString recolourQuestion(const QString& reason)
{
    return QStringLiteral("Sie haben die Farbe gewechselt.\n"
                          "Möchten Sie im Kalender alle Abwesenheiten\n"
                          "mit dem Grund [  ")
        + store::padded(store::trimmedRight(reason), store::width::Grund)
        + QStringLiteral("  ] neu einfärben?\n"
                         "\n"
                         "Es werden nur die Abwesenheiten eingefärbt\n"
                         "deren Standardfarbe nicht geändert wurde.\n"
                         "Neu einfärben?\n"
                         "\n");
}

QString renameQuestion(const QString& what, const QString& old, const QString& newName, int count)
{
    // Singular and plural differ in the verb too. arg() runs on this part alone, before the names
    // are joined in, so a "%1" inside a name stays as typed.
    const QString entries = count == 1 ? QStringLiteral("1 Eintrag trägt") : QStringLiteral("%1 Einträge tragen").arg(count);
    return QStringLiteral("Sie haben den Namen geändert.\n")
        + entries + QStringLiteral(" noch den alten Namen:\n")
        + what + QStringLiteral(" [  ") + store::trimmedRight(old) + QStringLiteral("  ]\n")
        + QStringLiteral("Sollen diese Einträge den neuen Namen\n[  ") + store::trimmedRight(newName)
        + QStringLiteral("  ] erhalten?\n"
                         "\n"
                         "Sonst behalten sie den alten Namen.\n"
                         "Neuen Namen übernehmen?\n"
                         "\n");
}

bool parentInvalid(const QString& abteilung, const QString& parent)
{
    // Trimmed on both sides only to find out whether a parent is chosen at all. The comparison
    // below ignores trailing blanks alone, so a leading blank still makes two names differ.
    const QString m = store::trimmedRight(parent).trimmed();
    if (m.isEmpty())
        return false;
    return store::trimmedRight(abteilung) == store::trimmedRight(parent);
}

namespace {
// One field of the employee window: its label, and how it is compared and taken over.
struct EmployeeField {
    // UTF-8 text of a string literal, decoded only when a conflict is reported.
    const char* label;
    std::function<bool(const store::MitarbRow&, const store::MitarbRow&)> same;
    std::function<void(store::MitarbRow&, const store::MitarbRow&)> take;
};
// Builds both functions from one member pointer, so comparing and copying cannot refer to
// different fields. The lambdas hold the pointer by value and stay valid after this call.
template <class T> EmployeeField employeeField(const char* label, T store::MitarbRow::*member)
{
    return {label, [member](const store::MitarbRow& a, const store::MitarbRow& b) { return a.*member == b.*member; },
            [member](store::MitarbRow& to, const store::MitarbRow& from) { to.*member = from.*member; }};
}
} // namespace

EmployeeMerge mergeEmployee(const store::MitarbRow& opened, const store::MitarbRow& edited,
                            const store::MitarbRow& now)
{
    using R = store::MitarbRow;
    // Built once, on the first call. A member missing from this table is taken from `now`, so an
    // edit to it would be dropped without a conflict; a new editable field needs an entry here.
    // The order is also the order of the labels in the question.
    static const EmployeeField fields[] = {
        employeeField("Anrede", &R::Anrede), employeeField("Nachname", &R::Nachname),
        employeeField("Vorname", &R::Vorname), employeeField("Kürzel", &R::Kuerzel),
        employeeField("Abteilung", &R::Abteilung), employeeField("Durchwahl", &R::Tel),
        employeeField("E-Mail", &R::EMail), employeeField("Personal-Nr.", &R::PersonalNr),
        employeeField("Beschäftigungsart", &R::BeschArt), employeeField("Eintritt", &R::EinDatum),
        employeeField("Austritt", &R::AusDatum), employeeField("Geb.Datum", &R::GebDatum),
        employeeField("ausgeschieden", &R::deAktiv), employeeField("Info", &R::Info),
        employeeField("Bild", &R::Bild), employeeField("Standard-Vertreter", &R::VertrLfdNr),
    };
    EmployeeMerge m{now, {}};
    for (const EmployeeField& f : fields) {
        if (f.same(edited, opened))
            continue;   // not changed here: the stored value stays
        // A conflict needs three different values. Durchwahl opened as 12, edited to 34 and now
        // stored as 56 is one; if the other workstation also saved 34, or left 12, there is
        // nothing to ask.
        if (!f.same(now, opened) && !f.same(now, edited))
            m.conflicts << QString::fromUtf8(f.label);
        // Runs for conflicts as well, so the row already holds the user's value. A caller must put
        // the question before writing the row.
        f.take(m.row, edited);
    }
    return m;
}

QString employeeConflictQuestion(const QStringList& conflicts)
{
    // Meant for a non-empty list; with no conflicts the sentence would end in a bare colon and
    // full stop.
    return QStringLiteral("Ein anderer Arbeitsplatz hat diesen Mitarbeiter inzwischen gespeichert und dabei auch "
                          "geändert, was Sie geändert haben: %1.\n\nSollen Ihre Eingaben diese Werte überschreiben? "
                          "Die übrigen Änderungen beider Arbeitsplätze bleiben erhalten.")
        .arg(conflicts.join(QStringLiteral(", ")));
}

} // namespace kavendro::masterdata
