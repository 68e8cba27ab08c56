#pragma once
// The booking-like collections of a book (Buchungen, Vorlagen, Terminbuchungen, RgmBuchungen,
// Filter) in compact form: one fixed-size record per entry with dates as numbers, flags
// packed, amounts held as their digits when the stored text is the plain form of them, and
// every text in one table per collection. The fields that plain bookings leave at their
// defaults (interval, end date, filter settings, reserves) live in a side table for the few
// records that use them. A book of a million bookings so takes about a tenth of the memory
// of full records and loads without touching fresh memory for every text.
//
// Readers take a BuchungSicht, whose accessors carry the record's field names; a writer
// reads the full record (Lesen), changes it and stores it back (Setzen). Lesen gives back
// exactly what was stored, field for field and bit for bit.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/float80.h"
#include "core/model/grossspeicher.h"
#include "core/model/records.h"

namespace tessavo {

// Texts of a collection, each with a number. Gleich() numbers equal texts alike, for the
// fields that repeat (names, booking texts); Neu() does not look, for the ones that do not.
class TextTabelle {
 public:
  TextTabelle();
  // A copy lays out its own bytes: the texts point into the blocks of their table.
  TextTabelle(const TextTabelle& o);
  TextTabelle& operator=(const TextTabelle& o);
  TextTabelle(TextTabelle&&) noexcept = default;
  TextTabelle& operator=(TextTabelle&&) noexcept = default;
  std::uint32_t Gleich(std::string_view text);
  std::uint32_t Neu(std::string_view text);
  std::string_view operator[](std::uint32_t id) const { return texte_[id]; }
  std::size_t Anzahl() const { return texte_.size(); }
  void Reserve(std::size_t n) { texte_.reserve(n); }
  void Clear();

 private:
  std::string_view Ablegen(std::string_view text);
  void Wachsen();

  std::vector<std::string_view, GrossSpeicher<std::string_view>> texte_;  // id 0 is ""
  std::vector<std::vector<char, GrossSpeicher<char>>> bloecke_;  // the bytes; a block never moves
  std::vector<std::uint32_t> index_;            // open addressing: id + 1, 0 = free
  std::size_t belegt_ = 0;
};

class Buchungen;

// One entry of a collection, read in place. Valid while the collection is not changed.
class BuchungSicht {
 public:
  BuchungSicht(const Buchungen& liste, std::size_t i) : l_(&liste), i_(i) {}

  std::int32_t nummer() const;
  double datum() const;
  std::int32_t buchungsart() const;
  std::int32_t konto1() const;
  std::int32_t konto2() const;
  std::int32_t kstelle() const;
  bool storniert() const;
  bool bruttoEingabe() const;
  bool steuerManuell() const;
  bool unbegrenzt() const;
  bool monat(int m) const;  // 0..11
  std::string_view name() const;
  std::string_view buchungstext() const;
  std::string_view bemerkung() const;
  std::string_view belegnummer() const;
  // The stored amount texts.
  std::string brutto() const;
  std::string netto() const;
  std::string bruttoGenau() const;
  std::string bisBetrag() const;
  // The stored amounts as ZahlLesen(text, Zahlform::Datei) reads them; nullopt when the text
  // is no number.
  std::optional<Float80> bruttoWert() const;
  std::optional<Float80> nettoWert() const;
  Float80 mwstSatz() const;
  // The rarely set fields.
  std::int32_t zyklus() const;
  std::int32_t nutzung() const;
  double endeDatum() const;
  std::string_view rgmKennung() const;
  std::string_view reserveText2() const;

  // The whole record; the second form reuses the memory of `ziel`.
  buchungstyp Lesen() const;
  void Lesen(buchungstyp& ziel) const;
  // Asks for the record's memory ahead of its use.
  void Vorladen() const;

 private:
  const Buchungen* l_;
  std::size_t i_;
};

class Buchungen {
 public:
  int Count() const { return int(saetze_.size()); }
  bool Empty() const { return saetze_.empty(); }
  BuchungSicht operator[](int i) const { return {*this, std::size_t(i)}; }
  buchungstyp Lesen(int i) const { return (*this)[i].Lesen(); }
  std::string Key(int i) const { return std::to_string((*this)[i].nummer()); }

  void Setzen(int i, const buchungstyp& b);
  // Reads the record, lets `aendern` change it and stores it back.
  template <class F>
  void Aendern(int i, F aendern) {
    buchungstyp b = Lesen(i);
    aendern(b);
    Setzen(i, b);
  }
  void Append(const buchungstyp& b);
  void Insert(int pos, const buchungstyp& b);
  void Delete(int pos);
  void Clear();
  // Room for n more entries; most bookings bring one text of their own (the receipt number).
  void Reserve(std::size_t n) {
    saetze_.reserve(saetze_.size() + n);
    texte_.Reserve(texte_.Anzahl() + n + n / 4);
  }

  // Position of the first entry with this number, -1 when there is none.
  int IndexOf(std::int32_t nummer) const;
  // The highest number of the entries, 0 when none is higher. Kept along as entries are
  // appended, so that numbering many new entries one by one does not walk the list each time.
  std::int32_t HoechsteNummer() const;

  // Counts every change, so that a cache over the entries knows when it is stale.
  std::uint64_t Stand() const { return stand_; }
  // The text table and the ids of an entry's repeating texts, for keys built once per text.
  const TextTabelle& Texte() const { return texte_; }
  std::uint32_t BuchungstextId(int i) const { return saetze_[std::size_t(i)].buchungstext; }
  std::uint32_t BemerkungId(int i) const { return saetze_[std::size_t(i)].bemerkung; }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = BuchungSicht;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = BuchungSicht;
    const_iterator(const Buchungen* l, std::size_t i) : l_(l), i_(i) {}
    BuchungSicht operator*() const { return {*l_, i_}; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const Buchungen* l_;
    std::size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, saetze_.size()}; }

 private:
  friend class BuchungSicht;

  // The amount texts of a record. Each is held as its digits (sign, digits, decimals) when the
  // text is exactly their plain form ("-12,30", "0,00000"), else as the text itself.
  enum BetragFeld { kBrutto, kNetto, kBruttoGenau, kBisBetrag, kBetragFelder };

  enum Flag : std::uint8_t {
    kStorniert = 1,
    kBruttoEingabe = 2,
    kSteuerManuell = 4,
    kUnbegrenzt = 8,
    kReserveFlag = 16,
    kSatzSelten = 32,  // mwstSatz is no double: the side record holds it
  };

  struct Satz {
    double datum = 0;
    double mwstSatz = 0;  // exact; else the side record holds it
    std::uint64_t betrag[kBetragFelder] = {};  // digits, or the text's id
    std::int32_t nummer = 0, konto1 = 0, konto2 = 0, kstelle = 0, buchungsart = 0;
    std::uint32_t name = 0, buchungstext = 0, bemerkung = 0, belegnummer = 0, rgmKennung = 0;
    std::uint32_t selten = 0;  // side record + 1; 0 = none
    std::uint16_t monate = 0;
    std::uint8_t stellen[kBetragFelder] = {};
    std::uint8_t betragArt[kBetragFelder] = {};  // kZiffern / kZiffernNegativ / kText
    std::uint8_t flags = 0;
  };

  Satz Packen(const buchungstyp& b, std::uint32_t altSelten);
  void BetragPacken(Satz& s, BetragFeld f, const std::string& text);
  std::string BetragText(const Satz& s, BetragFeld f) const;
  std::optional<Float80> BetragWert(const Satz& s, BetragFeld f) const;
  const Satz& S(std::size_t i) const { return saetze_[i]; }
  const buchungstyp* Selten(std::size_t i) const {
    const std::uint32_t s = saetze_[i].selten;
    return s ? &selten_[s - 1] : nullptr;
  }

  std::vector<Satz, GrossSpeicher<Satz>> saetze_;
  std::vector<buchungstyp> selten_;  // full records; only the rare fields are read
  TextTabelle texte_;
  std::uint64_t stand_ = 0;  // 0: new and empty
  mutable std::uint64_t hoechsteStand_ = 0;  // the Stand at which hoechste_ was right
  mutable std::int32_t hoechste_ = 0;
};

}  // namespace tessavo
