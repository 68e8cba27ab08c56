#pragma once
// The filter editor "Filterdaten bearbeiten" without a screen: loading a filter record into
// the controls' state, the period, account and category choices with their ticks, and OK,
// which reads the controls back into a record or says through the message seam why not.
// The dialog (or tessavo-cli) sets the fields' texts as typed and shows what the model says.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bookings/filter.h"
#include "core/model/buch.h"
#include "core/model/konten.h"
#include "core/model/meldung.h"

namespace tessavo {

// How the caller shows the editor.
struct FilterDatenOptionen {
  bool speichernSichtbar = false;  // FilterSaveCBox "Als neuen Filter speichern" (shown unticked)
  bool nameAktiv = true;           // NameEdit enabled
};

// The controls' contents; the dialog writes what the user typed.
struct FilterDatenFelder {
  std::string name;
  std::int32_t zeitraum = kZeitraumGesamt;  // ZeitGroupBox, the period mode
  int jahr = 0;                             // index in Jahre()
  int monat = 0;                            // index in Monate()
  std::string datumVon, datumBis;           // texts of the date edits
  std::int32_t konten = kKontenAlle;        // KontoGroupBox index
  std::vector<bool> kontoHaken;             // per entry of KontenListe()
  int rubriken = 0;                         // RubrikGroupBox index (category mode - 1)
  std::vector<bool> rubrikHaken;            // per entry of RubrikenListe()
  bool umbuchungen = false;                 // UmbChBox
  std::string buchungstext, bemerkung;
  std::string betragVon, betragBis;         // amount edits' texts
  std::string nummerVon, nummerBis;         // booking numbers, digits only
  std::string belegVon, belegBis;
  std::int32_t stornoArt = 0;               // StorniertChBox: 0 grey, 1 ticked, 2 unticked
  bool alsNeuSpeichern = false;             // FilterSaveCBox
  bool nameAktiv = true;
};

// Which of the period controls are shown.
struct FilterZeitraumAnzeige {
  bool label = false;  // aktWahlLabel with `text`
  bool jahr = false;   // "J&ahr" with JahrCBox
  bool monat = false;  // "Mona&t" with MonatCBox
  bool datum = false;  // "&von", "&bis" with the date edits
  std::string text;
};

enum class FilterFeld { Keins, Name, DatumVon, BetragVon, BetragBis, NummerVon, NummerBis };

struct FilterOk {
  bool ok = false;  // the dialog closes with OK; Datensatz() holds the result
  FilterFeld fokus = FilterFeld::Keins;
};

inline constexpr std::size_t kFilterNameLaenge = 50;
inline constexpr std::size_t kFilterMusterLaenge = 250;
inline constexpr std::size_t kFilterBelegLaenge = 10;
// The number fields take every booking number the book can hold.
inline constexpr std::size_t kFilterNummerStellen = 9;

class FilterDatenModell {
 public:
  // Today comes from the book's clock.
  explicit FilterDatenModell(const Buch& buch);

  // Loads the caller's record (the model keeps its own copy) and builds the lists.
  void Laden(const buchungstyp& filter, FilterDatenOptionen optionen = {});

  // --- what the dialog shows besides the fields
  std::string WaehrungText() const;  // "in " + waehrung
  int Dezimalstellen() const;        // the amount edits' decimals
  const std::vector<std::string>& Monate() const { return monate_; }  // "März 2024", newest first
  const std::vector<std::string>& Jahre() const { return jahre_; }    // "Jahr 2024", newest first
  const Auswahlliste& KontenListe() const { return konten_; }         // accounts by name
  const Auswahlliste& RubrikenListe() const { return rubriken_; }     // categories by path
  FilterZeitraumAnzeige ZeitraumAnzeige() const;
  bool SpeichernSichtbar() const { return optionen_.speichernSichtbar; }

  FilterDatenFelder& Felder() { return f_; }
  const FilterDatenFelder& Felder() const { return f_; }

  // --- the choices
  void ZeitraumWaehlen(std::int32_t modus);
  // "Alle Konten" ticks every account, "Bestandskonten" those of kind 3, "Sparkonten" those of
  // kind 4, "freie Auswahl" none.
  void KontenWaehlen(std::int32_t wahl);
  // Ticking or unticking an account switches to "freie Auswahl" and keeps every tick.
  void KontoHaken(int index, bool haken);
  // "Alle", "Einnahmen", "Ausgaben", "freie Auswahl" (index 0..3), likewise on the categories.
  void RubrikenWaehlen(int wahl);
  void RubrikHaken(int index, bool haken);
  // Ticked: the name field is enabled and emptied; unticked: disabled with "[Buchungen suchen]".
  void AlsNeuSpeichern(bool haken);

  // OK: checks and reads the controls into the record in the dialog's order. A message goes
  // through `frage`; then the dialog stays open with the focus on the field, and the record
  // is as before.
  FilterOk OkBtnClick(const MeldungsFrage& frage);
  const buchungstyp& Datensatz() const { return satz_; }

 private:
  const Buch& buch_;
  double heute_ = 0;
  FilterDatenOptionen optionen_;
  buchungstyp satz_;
  FilterDatenFelder f_;
  std::vector<std::string> monate_, jahre_;
  std::vector<double> monatsAnfang_;  // first day of each entry of monate_
  std::vector<int> jahreszahl_;       // year of each entry of jahre_
  Auswahlliste konten_, rubriken_;
};

}  // namespace tessavo
