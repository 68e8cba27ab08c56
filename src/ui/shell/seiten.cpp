/*
 * Describes the main window's layout as data: three pages, each a list of tabs, each tab hosting
 * one or more sub-windows named by an Ansicht value. It also maps action names to positions in
 * that layout. Seitentabelle builds the table once and returns the same reference on every call.
 * ZielVon returns plain indices into that table, so a tab or sub-window that is added, removed or
 * moved there must be matched in kZiele, or actions will open the wrong window.
 */
#include "ui/shell/seiten.h"

#include <cstring>

namespace tessavo::ui {

// The table is a function-local static, built on the first call and kept until program exit, so
// callers may hold on to the returned reference.
const std::vector<Seite>& Seitentabelle() {
  using A = Ansicht;
  // A tab with one window gives it a null button text and an empty heading suffix. A tab with
  // several gives each window a button label with an ampersand mnemonic and a suffix for the tab
  // heading, e.g. "Kontostände" + " - Gesamtentwicklung". Only the MWST-Satz tab sets nurMitMwst.
  static const std::vector<Seite> seiten = {
      {"Buchen",
       {
           {"Liste", "Buchungsliste", {{A::Buchungsliste, nullptr, "", "Buchungsliste wird erzeugt"}}},
           {"Fällige Buchg.", "Fällige Buchungen", {{A::FaelligeBuchungen, nullptr, "", nullptr}}},
           {"Suchen", "Suchen", {{A::Suchen, nullptr, "", "Suchdialog wird erzeugt"}}},
           {"Terminbuchg.", "Terminbuchungen", {{A::Terminbuchungen, nullptr, "", "Terminbuchungsliste wird erzeugt"}}},
           {"Regelm. Buchg.", "Regelmäßige Buchungen", {{A::RgmBuchungen, nullptr, "", nullptr}}},
       }},
      {"Auswertungen",
       {
           {"Einnahmen-Ausgaben",
            "Einnahmen-Ausgaben-Übersicht",
            {{A::Gvr, nullptr, "", "Einnahmen-Ausgaben-Dialog wird erzeugt"}}},
           {"Kontostände",
            "Kontostände",
            {{A::Kontostand, "&Kontostand", "", "Kontenabgleich wird erzeugt"},
             {A::Gesamtentwicklung, "&Gesamtentwicklung", " - Gesamtentwicklung", "Gesamtentwicklung wird erzeugt"},
             {A::WasWaereWenn, "&Was-wäre-wenn", " - Was-wäre-wenn", nullptr}}},
           {"Buchungsübersicht",
            "Buchungsübersicht",
            {{A::Buchungsuebersicht, "Buchungs&übersicht", "", nullptr},
             {A::Kontenblatt, "&Kontenblatt", " - Kontenblatt", "Kontenblatt wird erzeugt"},
             {A::Rubrikenblatt, "&Rubrikenblatt", " - Rubrikenblatt", "Rubrikenblatt wird erzeugt"},
             {A::Kostenstellenblatt, "K&ostenstelle", " - Kostenstellen", "Kostenstellenblatt wird erzeugt"}}},
           {"Rubrik-Auswertung",
            "Rubrikauswertung",
            {{A::RubrikKonto, "Rubrik-&Konto", " - Rubrik-Konto", nullptr},
             {A::RubrikZeit, "Rubrik-&Zeit", " - Rubrik-Zeit", nullptr},
             {A::RubrikKostenstelle, "Rubrik-K&ostenstelle", " - Rubrik-Kostenstelle", nullptr}}},
       }},
      {"Stammdaten",
       {
           {"Kontenplan", "Konten und Rubriken", {{A::Kontenplan, nullptr, "", "Kontenplandialog wird erzeugt"}}},
           {"Vorlagen", "Vorlagen", {{A::Vorlagen, nullptr, "", "Vorlagendialog wird erzeugt"}}},
           {"Filter", "Filter", {{A::Filter, nullptr, "", "Filterdialog wird erzeugt"}}},
           {"Kostenstellen", "Kostenstellen", {{A::KStellen, nullptr, "", "Kostenstellendialog wird erzeugt"}}},
           {"Textbausteine", "Textbausteine", {{A::Textbausteine, nullptr, "", "Textbausteindialog wird erzeugt"}}},
           {"MWST-Satz",
            "Mehrwertsteuersätze",
            {{A::MwstSaetze, nullptr, "", "Mehrwertsteuerdialog wird erzeugt"}},
            true},
       }},
  };
  return seiten;
}

// A linear search by exact, case-sensitive name. `aktion` must point to a NUL-terminated string,
// because strcmp reads it directly.
Ziel ZielVon(const char* aktion) {
  struct Eintrag {
    const char* aktion;
    Ziel ziel;
  };
  // Each index is a position in Seitentabelle. For example, "AuswGesamtentwAction" gives {1, 1,
  // 1}: page Auswertungen, tab Kontostände, and its second window, Gesamtentwicklung. The
  // "...AllgemeinAction" entries select only the page.
  static constexpr Eintrag kZiele[] = {
      {"BuchenAllgemeinAction", {0, -1, -1}},      {"BuchenListeAction", {0, 0, -1}},
      {"BuchenFaelligBuchungAction", {0, 1, -1}},  {"BuchenSuchenAction", {0, 2, -1}},
      {"BuchenTerminBuchungAction", {0, 3, -1}},   {"BuchenrgmBuchungAction", {0, 4, -1}},
      {"AuswAllgemeinAction", {1, -1, -1}},        {"AuswGVRAction", {1, 0, -1}},
      {"AuswKontostandAction", {1, 1, -1}},        {"AuswKtoAbgleichAction", {1, 1, 0}},
      {"AuswGesamtentwAction", {1, 1, 1}},         {"AuswWWWAction", {1, 1, 2}},
      {"AuswUebersichtAction", {1, 2, -1}},        {"AuswBuchgUebAction", {1, 2, 0}},
      {"AuswKontenblattAction", {1, 2, 1}},        {"AuswRubrikblattAction", {1, 2, 2}},
      {"AuswKStelleBlattAction", {1, 2, 3}},       {"AuswRubrikauswAction", {1, 3, -1}},
      {"AuswRubrikKontoAction", {1, 3, 0}},        {"AuswRubrikZeitAction", {1, 3, 1}},
      {"AuswRubrikKstelleAction", {1, 3, 2}},      {"StammAllgemeinAction", {2, -1, -1}},
      {"StammKontenPlanAction", {2, 0, -1}},       {"StammVorlageAction", {2, 1, -1}},
      {"StammFilterAction", {2, 2, -1}},           {"StammKStelleAction", {2, 3, -1}},
      {"StammTextbausteinAction", {2, 4, -1}},     {"StammMWSTAction", {2, 5, -1}},
  };
  for (const auto& e : kZiele)
    if (std::strcmp(e.aktion, aktion) == 0) return e.ziel;
  // An unknown name gives a default Ziel with every index at -1.
  return {};
}

}  // namespace tessavo::ui
