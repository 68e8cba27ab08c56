#pragma once
// The query test of the evaluations: does a booking pass a query record (abfragetyp)?
// Used on its own by the journal, the search window, the category reorganisation and the
// export, and by the booking sheets before they sort and group.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/buch.h"
#include "core/model/float80.h"

namespace tessavo {

// Pattern rule of textMuster and bemerkungMuster: empty or "*" matches everything; an exact
// (case-sensitive) match; or, when the pattern holds a "*", the non-empty part before the
// first "*" occurs anywhere in the field. Text after the first "*" is ignored.
bool MusterPasst(std::string_view muster, std::string_view feld);

// "#,##0.00;-#,##0.00" with the book's dezimalstellen > 0, else "#,##0;-#,##0" (BetragAnzeige
// with AnzeigeStellen), of the text read as a stored amount ("1234,5" -> "1.234,50"); a text
// that is no number counts as 0.
std::string BetragFormatieren(const Buch& buch, std::string_view text);
std::string BetragFormatieren(const Buch& buch, Float80 wert);

// A query prepared once for many bookings: account and category selections resolved to id
// sets, the amount range read. The book's Konten must not change while it is used.
class Abfrage {
 public:
  Abfrage(const Buch& buch, const abfragetyp& abfrage);

  // The ten criteria of the query test.
  bool Passt(const BuchungSicht& b) const;
  // True when the account id is selected by `konten` (pseudo ids 5000..5002 or the id).
  bool KontoGewaehlt(std::int32_t id) const;

  const abfragetyp& Daten() const { return abfrage_; }

 private:
  bool KontoPasst(const BuchungSicht& b) const;
  bool RubrikPasst(const BuchungSicht& b) const;

  struct KontoInfo {
    std::int32_t art = 0;
    std::int32_t oberId = 0;
  };
  abfragetyp abfrage_;
  std::unordered_map<std::int32_t, KontoInfo> konten_;  // id -> kind, parent (first wins)
  bool alleKonten_ = false, geldkonten_ = false, anlagekonten_ = false;
  std::vector<std::int32_t> kontoIds_;
  bool alleRubriken_ = false, einAus_ = false, einnahmen_ = false, ausgaben_ = false;
  bool umbuchungen_ = false, mwstEin_ = false, mwstAus_ = false;
  std::vector<std::int32_t> rubrikIds_;
  Float80 vonBetrag_ = 0, bisBetrag_ = 0;
  bool betragOk_ = true;  // false when a bound is no number: nothing passes
};

// The query test for one booking; prepare an Abfrage for many.
bool AbfragePasst(const Buch& buch, const abfragetyp& abfrage, const buchungstyp& buchung);
bool KontoGewaehlt(const Buch& buch, std::int32_t id, const abfragetyp& abfrage);

}  // namespace tessavo
