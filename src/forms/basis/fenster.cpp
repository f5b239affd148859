/*
 * Supplies the default answers for opening windows: most show a note and return what a cancelled
 * or fruitless window would. Callers therefore go on as after a cancel and need no special case.
 * fenster() hands out the installed object or, without one, a plain Fenster with these defaults.
 * An implementation can override windows one at a time, and the rest keep the answers here.
 */
#include "forms/basis/fenster.h"
#include "forms/basis/dialoge.h"

namespace kavendro {

namespace {
// Not owned; the installed object must outlive its use. Null is allowed and means the fallback.
Fenster* g_fenster = nullptr;
Fenster& fallback()
{
    // Made at the first call and kept until the program ends, so the reference from fenster()
    // stays valid.
    static Fenster f;
    return f;
}
} // namespace

Fenster& fenster() { return g_fenster ? *g_fenster : fallback(); }
void installFenster(Fenster* f) { g_fenster = f; }

// The detail, when there is one, goes on a second line below the sentence. The note needs an
// installed Dialoge, since dialoge() throws without one.
void Fenster::notAvailable(QWidget* parent, const QString& window, const QString& detail)
{
    QString text = QStringLiteral("Die Funktion \"%1\" steht in dieser Version noch nicht zur Verfügung.").arg(window);
    if (!detail.isEmpty())
        text += QStringLiteral("\n") + detail;
    dialoge().hinweis(parent, text);
}

// Returns the date it was given, as a cancelled picker does; the first-day button of makeDateRange
// compares the two and leaves its range alone.
QDate Fenster::wDatum(QWidget* p, const QDate& d) { notAvailable(p, QStringLiteral("Datum wählen")); return d; }
void Fenster::AtBea(QWidget* p, int, const QDate&, bool) { notAvailable(p, QStringLiteral("Abwesenheit bearbeiten")); }
void Fenster::AtDelZR(QWidget* p, int, const QDate&) { notAvailable(p, QStringLiteral("Zeitraum löschen")); }
void Fenster::KalMonat(QWidget* p, int, const QDate&) { notAvailable(p, QStringLiteral("Monatsplan")); }
void Fenster::KalJahr(QWidget* p, int, const QDate&) { notAvailable(p, QStringLiteral("Jahresplan")); }
void Fenster::KalSum(QWidget* p, int, const QDate&) { notAvailable(p, QStringLiteral("Jahresübersicht")); }
// Puts the employee number it was called with into the note; 0 tells the caller that no employee
// was chosen.
int Fenster::MitBea(QWidget* p, int lfdnr, int)
{
    notAvailable(p, QStringLiteral("Mitarbeiter"), QStringLiteral("Übergebene Nummer: %1").arg(lfdnr));
    return 0;
}
int Fenster::AbtBea(QWidget* p, int, int) { notAvailable(p, QStringLiteral("Abteilungen")); return 0; }
int Fenster::GrundBea(QWidget* p, int, int) { notAvailable(p, QStringLiteral("Gründe")); return 0; }
int Fenster::GrpBea(QWidget* p, int, int) { notAvailable(p, QStringLiteral("Gruppen")); return 0; }
// An invalid date stands for "no holiday", as 0 does for the numbered master data.
QDate Fenster::FeierBea(QWidget* p, const QDate&, int) { notAvailable(p, QStringLiteral("Feiertage")); return {}; }
bool Fenster::SammelEintrag(QWidget* p, const QDate&) { notAvailable(p, QStringLiteral("Sammeleintrag")); return false; }
// -1 means cancelled; 0 would claim that the run took place and added no holidays.
int Fenster::FeierErz(QWidget* p) { notAvailable(p, QStringLiteral("Feiertage erzeugen")); return -1; }
void Fenster::AnsprBea(QWidget* p, int, int) { notAvailable(p, QStringLiteral("Abwesenheitsanspruch")); }
// Shows no note of its own but calls the virtual FeierBea, so an implementation that overrides
// only FeierBea serves both calls. The row id is dropped there, and two holidays on one date
// cannot be told apart.
QDate Fenster::FeierBeaZeile(QWidget* p, qint64, const QDate& d, int mode) { return FeierBea(p, d, mode); }
QString Fenster::AnsprBeaKey(QWidget* p, int, int, const QString&, int, qint64)
{
    notAvailable(p, QStringLiteral("Abwesenheitsanspruch"));
    return {};
}
void Fenster::Mit2Grp(QWidget* p, int) { notAvailable(p, QStringLiteral("Gruppenzuordnung")); }
void Fenster::Grp2Mit(QWidget* p, const QString&) { notAvailable(p, QStringLiteral("Gruppenzuordnung")); }
// Gives the preset back, which the interface defines as the answer to a cancelled search.
QVariant Fenster::AllgSuch(QWidget* p, const QVariant& v, const QString&) { notAvailable(p, QStringLiteral("Suchen")); return v; }
bool Fenster::MitFilt(QWidget* p) { notAvailable(p, QStringLiteral("Filter")); return false; }
// 0 reports a failed try, unlike -1 for a search window closed before any try.
int Fenster::MitSuch(QWidget* p) { notAvailable(p, QStringLiteral("Mitarbeiter suchen")); return 0; }
void Fenster::Vorschau(QWidget* p) { notAvailable(p, QStringLiteral("Vorschau")); }
void Fenster::Druck(QWidget* p) { notAvailable(p, QStringLiteral("Drucken")); }
void Fenster::ExcelKalender(QWidget* p) { notAvailable(p, QStringLiteral("Excel-Kalender")); }
void Fenster::AbwExport(QWidget* p, bool, int) { notAvailable(p, QStringLiteral("Exportieren")); }
void Fenster::DelData(QWidget* p) { notAvailable(p, QStringLiteral("Alle Daten löschen")); }
void Fenster::Reorgan(QWidget* p) { notAvailable(p, QStringLiteral("Reorganisieren")); }
// Answers true without a note: false means "Abbrechen" and would end the program.
bool Fenster::UserBea(QWidget*) { return true; }
void Fenster::OnlineNews(QWidget* p) { notAvailable(p, QStringLiteral("Online-News")); }
void Fenster::frmscreenshot(QWidget* p) { notAvailable(p, QStringLiteral("Bildschirmauszug")); }
void Fenster::Tipps(QWidget* p) { notAvailable(p, QStringLiteral("Tipps")); }
void Fenster::Autor(QWidget* p) { notAvailable(p, QStringLiteral("Über Kavendro")); }
void Fenster::Help(QWidget* p, const QString&) { notAvailable(p, QStringLiteral("Hilfe")); }
// No note either; null is the agreed sign that there is no planner, so callers must test for it.
QWidget* Fenster::Planer(QWidget*) { return nullptr; }

} // namespace kavendro
