#pragma once
// The engine of the booking sheets: the bookings that pass a query, put in order by a sort
// key, then turned into display rows in one of five groupings with the eight totals.
// The query test itself is Abfrage / AbfragePasst (abfrage.h); stored amounts are read with
// ZahlLesen (Zahlform::Datei, a damaged one counts as 0) and formatted as BetragFormatieren does.
//
// Signed values: income brutto/netto; expense x ausgabenVorzeichen; a transfer + on the
// receiving side ("U+", konto2) and - on the paying side ("U-", konto1). Cancelled bookings
// get their row but count in no total.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/evaluations/abfrage.h"
#include "core/model/buch.h"
#include "core/model/float80.h"

namespace tessavo {

// --- the ordered booking list

// Sort options of the sheets, in the order the sheets offer them.
enum class Sortierung : int {
  Buchungsnummer = 0,    // "Buchungsnummer"
  Datum = 1,             // "Datum"
  Betrag = 2,            // "Betrag"
  Konto = 3,             // "Konto"
  RubrikGegenkonto = 4,  // "Rubrik / Gegenkonto"
  Buchungstext = 5,      // "Buchungstext"
  Kostenstelle = 6,      // "Kostenstelle"
  Storniert = 7,         // "storniert"
  Steuersatz = 8,        // "Steuersatz"
};

struct SortEintrag {
  std::string schluessel;  // key text
  std::int32_t position = 0;  // in Buchungen
};
// Ascending by key, letter case ignored; equal keys in the reverse of their Buchungen order.
// With Konto / RubrikGegenkonto a transfer is listed twice (once per account name).
using SortierteBuchungen = std::vector<SortEintrag>;

SortierteBuchungen BuchungenSortieren(const Buch& buch, const abfragetyp& abfrage, Sortierung sortierung);

// The key of one booking; `zweiter` gives the second key of a transfer (Konto, Rubrik).
std::string SortSchluessel(const Buch& buch, const BuchungSicht& b, Sortierung sortierung,
                           bool zweiter = false);

// umbuchungsSchluessel of the row builders for a sort option: 1 by account names, 2 by
// counter-account names, 0 otherwise.
int UmbuchungsSchluessel(Sortierung sortierung);

// --- rows

enum ZeilenArt : int {
  kZeileLeer = 0,
  kZeileAbschnitt = 1,      // "Einnahmen" / "Ausgaben"
  kZeileEinnahme = 2,       // income side, and every booking row of the number grouping
  kZeileAusgabe = 3,        // expense side
  kZeileZwischensumme = 4,
  kZeileGesamt = 5,         // first closing row when real amounts are shown
  kZeileUmbuchung = 6,      // "davon Umbuchung" / "davon Umbuchg."
  kZeileSumme = 7,          // closing total
  kZeileGruppe = 8,         // group heading
  kZeileSaldo = 9,          // final balance of the type and category groupings
};

// One row as shown: its kind, the booking a double click opens and its eleven texts.
struct TGridDaten {
  int zeilenArt = kZeileLeer;
  // The booking a double click opens: its number on a booking row whose text 0 starts with
  // it; 0 on headings, sums and the short second row of a transfer.
  std::int32_t nummer = 0;
  std::array<std::string, 11> spalten;
};

struct ZeilenKontext;

// The rows of a sheet. A booking row keeps only which booking it shows and from which side;
// its texts are made when they are asked for, so a million rows take a few bytes each and
// a window formats only what it paints. The rows read the book they were built from and
// must be built again after its bookings change; a row whose booking is gone shows nothing.
class GridZeilen {
 public:
  GridZeilen() = default;
  std::size_t size() const { return zeilen_.size(); }
  bool empty() const { return zeilen_.empty(); }
  int Art(std::size_t i) const { return zeilen_[i].art; }
  std::int32_t Nummer(std::size_t i) const { return zeilen_[i].kurz ? 0 : zeilen_[i].nummer; }
  bool Buchungszeile(std::size_t i) const { return zeilen_[i].position >= 0; }
  std::string Text(std::size_t i, int text) const;
  TGridDaten operator[](std::size_t i) const;
  TGridDaten back() const { return (*this)[size() - 1]; }
  // The longest text `text` of any row, measured without formatting every booking row.
  std::string LaengsterText(int text) const;

  class const_iterator {
   public:
    using value_type = TGridDaten;
    using difference_type = std::ptrdiff_t;
    const_iterator(const GridZeilen* z, std::size_t i) : z_(z), i_(i) {}
    TGridDaten operator*() const { return (*z_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const GridZeilen* z_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, zeilen_.size()}; }

 private:
  friend class ZeilenBauer;
  struct Zeile {
    std::int32_t position = -1;  // in Buchungen; -1: the texts are texte_[index]
    std::int32_t nummer = 0;
    std::int32_t index = 0;      // booking row: the group id of the category grouping
    std::uint8_t art = kZeileLeer;
    std::uint8_t richtung = 0;
    bool kurz = false;
  };
  std::shared_ptr<const ZeilenKontext> kontext_;
  std::vector<Zeile> zeilen_;
  std::vector<std::array<std::string, 11>> texte_;
  // Per amount text (3, 7, 8): the booking rows with the lowest and the highest value, whose
  // texts are the longest of the negative and of the positive ones.
  std::array<std::array<std::int64_t, 2>, 3> extreme_{};
};

// Sums over the non-cancelled rows; "real" without transfers.
struct Summen {
  Float80 einBrutto = 0, einNetto = 0;
  Float80 ausBrutto = 0, ausNetto = 0;
  Float80 einRealBrutto = 0, einRealNetto = 0;
  Float80 ausRealBrutto = 0, ausRealNetto = 0;
};

struct ZeilenOptionen {
  bool real = false;            // "reale Betr&äge anzeigen"
  bool zwischensummen = true;   // "Z&wischen-/Gesamtsummen"
  int umbuchungsSchluessel = 0; // 0 none, 1 list by account names, 2 by counter-account names
};

struct GridErgebnis {
  GridZeilen zeilen;
  Summen summen;
};

// The abfrage is the one the list was sorted with (KontoGewaehlt decides the transfer rows).
GridErgebnis ZeilenNachTyp(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                           const ZeilenOptionen& optionen);
// Expects the list sorted by Buchungsnummer.
GridErgebnis ZeilenNachNummer(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                              const ZeilenOptionen& optionen);
GridErgebnis ZeilenNachRubrik(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                              const ZeilenOptionen& optionen, bool unterrubrikenEinzeln);
// kontoId != 0: each date subtotal shows that account's balance at the end of the date.
GridErgebnis ZeilenNachDatum(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                             const ZeilenOptionen& optionen, std::int32_t kontoId = 0);
GridErgebnis ZeilenNachKonto(const Buch& buch, const SortierteBuchungen& liste, const abfragetyp& abfrage,
                             const ZeilenOptionen& optionen);

// --- number texts of the rows

// Fixed format: no thousands separator, dezimalstellen decimals, 12 significant digits.
std::string FestText(const Buch& buch, Float80 wert);
// Number format: as FestText with "." thousands separators.
std::string ZahlAnzeige(const Buch& buch, Float80 wert);
// The sheets' net and VAT columns: BetragAnzeige's text.
std::string BetragAnzeigeSchnell(Float80 wert, int dezimalstellen);

}  // namespace tessavo
