#pragma once
// Stale marks of the hosted windows: a window that changes the book marks the windows whose
// content depends on it; a hosted window rebuilds when it is shown with its mark set.

#include <array>
#include <bitset>
#include <cstddef>
#include <initializer_list>

namespace tessavo {

enum class Ansicht {
  Kontenplan,
  Vorlagen,
  Buchungsliste,
  Terminbuchungen,
  RgmBuchungen,
  FaelligeBuchungen,
  Filter,
  Suchen,
  Kontostand,  // with the reconciliation
  Gesamtentwicklung,
  WasWaereWenn,
  Gvr,  // Einnahmen-Ausgaben-Übersicht
  Buchungsuebersicht,
  Kontenblatt,
  Rubrikenblatt,
  Kostenstellenblatt,
  RubrikKonto,
  RubrikZeit,
  RubrikKostenstelle,
  KStellen,
  Textbausteine,
  MwstSaetze,
};

inline constexpr std::size_t kAnsichtAnzahl = static_cast<std::size_t>(Ansicht::MwstSaetze) + 1;

// What the shell marks stale after an import that imported anything.
inline constexpr std::array<Ansicht, 11> kNachImportVeraltet{
    Ansicht::Suchen,           Ansicht::Gvr,           Ansicht::Kontostand,
    Ansicht::Gesamtentwicklung, Ansicht::Buchungsuebersicht, Ansicht::Kontenblatt,
    Ansicht::Rubrikenblatt,    Ansicht::Kostenstellenblatt, Ansicht::RubrikKonto,
    Ansicht::RubrikZeit,       Ansicht::RubrikKostenstelle,
};

// What the shell marks stale after the master settings were accepted: every window that shows
// amounts, the currency or the names of the category roots. Templates, filters and the search
// keep their state.
inline constexpr std::array<Ansicht, 16> kNachVoreinstellungenVeraltet{
    Ansicht::Kontenplan,         Ansicht::Gvr,           Ansicht::Kontostand,  Ansicht::Gesamtentwicklung,
    Ansicht::WasWaereWenn,       Ansicht::Buchungsuebersicht, Ansicht::Kontenblatt, Ansicht::Rubrikenblatt,
    Ansicht::Kostenstellenblatt, Ansicht::RubrikKonto,   Ansicht::RubrikZeit,  Ansicht::RubrikKostenstelle,
    Ansicht::Buchungsliste,      Ansicht::FaelligeBuchungen, Ansicht::Terminbuchungen, Ansicht::RgmBuchungen,
};

class VeralteteAnsichten {
 public:
  void Markieren(Ansicht a) { marken_.set(Index(a)); }
  void Markieren(std::initializer_list<Ansicht> liste) {
    for (Ansicht a : liste) Markieren(a);
  }
  void MarkierenNachImport() {
    for (Ansicht a : kNachImportVeraltet) Markieren(a);
  }
  void MarkierenNachVoreinstellungen() {
    for (Ansicht a : kNachVoreinstellungenVeraltet) Markieren(a);
  }
  // Accounts or categories were added, changed or deleted in window `von`: every window but
  // that one and the filters, which name no account.
  void MarkierenNachKontenAenderung(Ansicht von) {
    for (std::size_t i = 0; i < kAnsichtAnzahl; ++i)
      if (const auto a = static_cast<Ansicht>(i); a != von && a != Ansicht::Filter) Markieren(a);
  }
  bool Veraltet(Ansicht a) const { return marken_.test(Index(a)); }
  // For the window being shown: whether it must rebuild; the mark is cleared.
  bool Abholen(Ansicht a) {
    bool war = Veraltet(a);
    marken_.reset(Index(a));
    return war;
  }

 private:
  static std::size_t Index(Ansicht a) { return static_cast<std::size_t>(a); }
  std::bitset<kAnsichtAnzahl> marken_;
};

}  // namespace tessavo
