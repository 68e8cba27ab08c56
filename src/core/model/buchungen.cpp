/*
 * Packs full booking records into compact Satz entries and unpacks them again. Texts go into the
 * collection's TextTabelle: names, booking texts and remarks are shared through Gleich, while
 * receipt numbers and rgmKennung get a fresh entry through Neu. An amount is kept as its digits
 * when its text is in plain form, and as a text id otherwise. The rare fields, and a mwstSatz that
 * no double holds exactly, go to a side record in selten_. BuchungSicht reads fields in place, and
 * Lesen puts the whole record back together. Every change draws a new Stand from one process-wide
 * counter, and HoechsteNummer checks its cached maximum against that Stand.
 */
#include "core/model/buchungen.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>

#include "core/model/betrag.h"
#include "core/model/dezimal.h"

namespace tessavo {

// --- TextTabelle

namespace {

// Blocks grow from 64 KiB to a huge page, so that a small book stays small.
constexpr std::size_t kErsterBlock = std::size_t(64) << 10;
constexpr std::size_t kBlockGroesse = GrossSpeicher<char>::kSeite;

std::size_t Streuwert(std::string_view s) { return std::hash<std::string_view>{}(s); }

// One counter for every collection: a state once given never comes back, not even in another
// book that takes the place of this one.
std::atomic<std::uint64_t> letzterStand{0};

}  // namespace

// Slot 0 is the empty text, so Gleich and Neu answer 0 for "" without storing anything.
TextTabelle::TextTabelle() { texte_.emplace_back(); }

// Ids and hashes do not depend on where the bytes lie, so index_ and belegt_ carry over as they
// are. The views of `o` point into o's blocks, so every text is laid out again in this table's own
// blocks.
TextTabelle::TextTabelle(const TextTabelle& o) : index_(o.index_), belegt_(o.belegt_) {
  texte_.reserve(o.texte_.size());
  texte_.emplace_back();
  for (std::size_t id = 1; id < o.texte_.size(); ++id) texte_.push_back(Ablegen(o.texte_[id]));
}

// Builds a full copy first and then moves it in, so a throwing copy leaves this table unchanged.
TextTabelle& TextTabelle::operator=(const TextTabelle& o) {
  if (this != &o) *this = TextTabelle(o);
  return *this;
}

// Keeps slot 0 for "". With index_ now empty, the next Gleich grows it back to 1024 slots.
void TextTabelle::Clear() {
  texte_.assign(1, std::string_view());
  bloecke_.clear();
  index_.clear();
  belegt_ = 0;
}

// A new block starts only when the last one lacks room, and the rest of the old block stays
// unused. Block sizes double from 64 KiB with the block count, up to five doublings, and never
// exceed kBlockGroesse. For example, the third block (two already there) gets 256 KiB. A text
// larger than that gets a block of its own size.
std::string_view TextTabelle::Ablegen(std::string_view text) {
  if (bloecke_.empty() || bloecke_.back().capacity() - bloecke_.back().size() < text.size()) {
    const std::size_t groesse = std::min(kBlockGroesse, kErsterBlock << std::min<std::size_t>(bloecke_.size(), 5));
    bloecke_.emplace_back().reserve(std::max(groesse, text.size()));
  }
  auto& b = bloecke_.back();
  const std::size_t start = b.size();
  b.insert(b.end(), text.begin(), text.end());  // within the capacity: the block stays put
  return {b.data() + start, text.size()};
}

// Does no lookup, so equal texts stored through Neu get different ids.
std::uint32_t TextTabelle::Neu(std::string_view text) {
  if (text.empty()) return 0;
  texte_.push_back(Ablegen(text));
  return std::uint32_t(texte_.size() - 1);
}

// The slot count is a power of two, 1024 and then doubling, so `& maske` takes the place of a
// modulo. Each entry is placed again by linear probing into the larger table.
void TextTabelle::Wachsen() {
  std::vector<std::uint32_t> alt = std::move(index_);
  index_.assign(std::max<std::size_t>(1024, alt.size() * 2), 0);
  const std::size_t maske = index_.size() - 1;
  for (std::uint32_t e : alt) {
    if (!e) continue;
    std::size_t h = Streuwert(texte_[e - 1]) & maske;
    while (index_[h]) h = (h + 1) & maske;
    index_[h] = e;
  }
}

std::uint32_t TextTabelle::Gleich(std::string_view text) {
  if (text.empty()) return 0;
  // Keeps the table at most half full, so a probe always reaches a free slot. With 1024 slots the
  // 512th text still fits, and the 513th gives (512+1)*2 = 1026 > 1024, which grows the table
  // first. An empty index_ grows on the first call.
  if ((belegt_ + 1) * 2 > index_.size()) Wachsen();
  const std::size_t maske = index_.size() - 1;
  std::size_t h = Streuwert(text) & maske;
  while (const std::uint32_t e = index_[h]) {
    if (texte_[e - 1] == text) return e - 1;
    h = (h + 1) & maske;
  }
  // Not found: the free slot where the probe stopped takes the new text, stored as id + 1 because
  // 0 marks a free slot.
  const std::uint32_t id = Neu(text);
  index_[h] = id + 1;
  ++belegt_;
  return id;
}

// --- packing

namespace {

// Values of Satz::betragArt.
enum : std::uint8_t { kZiffern = 0, kZiffernNegativ = 1, kText = 2 };

// Compares bits, not values, so -0.0 counts as set and keeps its sign through the side record.
bool NullBits(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits == 0;
}

bool NullBits(Float80 f) {
  unsigned char b[10];
  // Same test on the 10-byte form, where -0 and values equal to 0 but differing in bits also count
  // as set.
  Float80Schreiben(f, b);
  return std::all_of(std::begin(b), std::end(b), [](unsigned char c) { return c == 0; });
}

// True when the double holds the Float80 bit for bit.
bool AlsDouble(Float80 f, double& d) {
  // Converts to double and back and compares all 10 bytes. A rate such as 19 passes. A value
  // needing more mantissa bits than a double has fails, and Packen then flags it kSatzSelten.
  d = double(f);
  unsigned char a[10], b[10];
  Float80Schreiben(f, a);
  Float80Schreiben(Float80(d), b);
  return std::memcmp(a, b, 10) == 0;
}

// Fields a plain booking leaves at their defaults; a record with any of them set keeps a
// side record.
bool HatSeltenes(const buchungstyp& b) {
  // These must be the same fields that BuchungSicht::Lesen resets when a record has no side
  // record. A field left out here would read back as its default.
  return b.vonNummer != 0 || b.bisNummer != 0 || b.reserveZahl1 != 0 || !NullBits(b.endeDatum) ||
         b.zyklus != 0 || !b.kontenListe.empty() || !b.bisBeleg.empty() || b.reserveZahl2 != 0 || b.nutzung != 0 || b.kontenArt != 0 ||
         b.rubrikenArt != 0 || b.stornoArt != 0 || b.reserveZahl3 != 0 || !b.reserveText1.empty() ||
         !b.reserveText2.empty() || b.reserveZahl4 != 0 || b.reserveZahl5 != 0 || !NullBits(b.reserveWert);
}

// The plain form of an amount: "-"?, "0" or digits without a leading zero, then "," and
// decimals; at most 19 significant digits and 27 decimals, where reading it is one division.
// Exactly such a text is what ZiffernText writes of the parts, so the parts stand for it.
bool Zerlegen(std::string_view t, std::uint64_t& ziffern, int& stellen, bool& negativ) {
  // Example: "-12,30" gives negativ, ganz "12", bruch "30", ziffern 1230, stellen 2. "0,00000"
  // gives ziffern 0 and stellen 5. "012", "12,", "1.234", "+5" and "" fail and stay texts.
  negativ = !t.empty() && t.front() == '-';
  if (negativ) t.remove_prefix(1);
  const std::size_t komma = t.find(',');
  const std::string_view ganz = t.substr(0, komma);
  const std::string_view bruch = komma == std::string_view::npos ? std::string_view() : t.substr(komma + 1);
  if (ganz.empty() || (ganz.size() > 1 && ganz.front() == '0')) return false;
  if (komma != std::string_view::npos && bruch.empty()) return false;
  if (bruch.size() > 27) return false;
  ziffern = 0;
  int signifikant = 0;
  for (std::string_view teil : {ganz, bruch}) {
    for (char c : teil) {
      if (c < '0' || c > '9') return false;
      // Leading zeros, including those after the comma, count as no significant digit: "0,0001"
      // has one. Nineteen digits always fit a uint64_t.
      if (ziffern == 0 && c == '0') continue;
      if (++signifikant > 19) return false;
      ziffern = ziffern * 10 + std::uint64_t(c - '0');
    }
  }
  stellen = int(bruch.size());
  return true;
}

// Writes the digits backwards, then pads with zeros to stellen + 1 digits so that one integer
// digit stands before the comma. Example: 5 with stellen 3 gives "0,005". "-0" comes back as "-0".
std::string ZiffernText(std::uint64_t ziffern, int stellen, bool negativ) {
  char puffer[24];
  int n = 0;
  do {
    puffer[n++] = char('0' + ziffern % 10);
    ziffern /= 10;
  } while (ziffern);
  while (n < stellen + 1) puffer[n++] = '0';
  std::string s;
  s.reserve(std::size_t(n + 2));
  if (negativ) s += '-';
  for (int k = n - 1; k >= 0; --k) {
    s += puffer[k];
    if (k == stellen && stellen > 0) s += ',';
  }
  return s;
}

}  // namespace

// A text that fails Zerlegen is stored through Gleich, so its id goes into betrag and stellen
// stays 0.
void Buchungen::BetragPacken(Satz& s, BetragFeld f, const std::string& text) {
  std::uint64_t ziffern;
  int stellen;
  bool negativ;
  if (Zerlegen(text, ziffern, stellen, negativ)) {
    s.betrag[f] = ziffern;
    s.stellen[f] = std::uint8_t(stellen);
    s.betragArt[f] = negativ ? kZiffernNegativ : kZiffern;
  } else {
    s.betrag[f] = texte_.Gleich(text);
    s.betragArt[f] = kText;
  }
}

// Gives back the stored text exactly, because Zerlegen accepts only what ZiffernText writes.
std::string Buchungen::BetragText(const Satz& s, BetragFeld f) const {
  if (s.betragArt[f] == kText) return std::string(texte_[std::uint32_t(s.betrag[f])]);
  return ZiffernText(s.betrag[f], s.stellen[f], s.betragArt[f] == kZiffernNegativ);
}

std::optional<Float80> Buchungen::BetragWert(const Satz& s, BetragFeld f) const {
  // A text-form amount is read as Zahlform::Datei, so a damaged text gives nullopt here.
  if (s.betragArt[f] == kText) return ZahlLesen(texte_[std::uint32_t(s.betrag[f])], Zahlform::Datei);
  return DezimalWert(s.betrag[f], s.stellen[f], s.betragArt[f] == kZiffernNegativ);
}

Buchungen::Satz Buchungen::Packen(const buchungstyp& b, std::uint32_t altSelten) {
  Satz s;
  s.datum = b.datum;
  s.nummer = b.nummer;
  s.konto1 = b.konto1;
  s.konto2 = b.konto2;
  s.kstelle = b.kstelle;
  s.buchungsart = b.buchungsart;
  s.name = texte_.Gleich(b.name);
  s.buchungstext = texte_.Gleich(b.buchungstext);
  s.bemerkung = texte_.Gleich(b.bemerkung);
  // Receipt numbers and rgmKennung rarely repeat, so they skip the hash lookup.
  s.belegnummer = texte_.Neu(b.belegnummer);
  s.rgmKennung = texte_.Neu(b.rgmKennung);
  BetragPacken(s, kBrutto, b.brutto);
  BetragPacken(s, kNetto, b.netto);
  BetragPacken(s, kBruttoGenau, b.bruttoGenau);
  BetragPacken(s, kBisBetrag, b.bisBetrag);
  // Bit m holds month m, 0..11.
  for (int m = 0; m < 12; ++m)
    if (b.monate[std::size_t(m)]) s.monate |= std::uint16_t(1u << m);
  if (b.storniert) s.flags |= kStorniert;
  if (b.bruttoEingabe) s.flags |= kBruttoEingabe;
  if (b.steuerManuell) s.flags |= kSteuerManuell;
  if (b.unbegrenzt) s.flags |= kUnbegrenzt;
  if (b.reserveFlag) s.flags |= kReserveFlag;
  const bool satzExakt = AlsDouble(b.mwstSatz, s.mwstSatz);
  if (!satzExakt) s.flags |= kSatzSelten;
  if (!satzExakt || HatSeltenes(b)) {
    // A record that already had a side record overwrites it in place. A new one is appended, and
    // its index + 1 is stored so that 0 can mean none.
    if (altSelten) {
      selten_[altSelten - 1] = b;
      s.selten = altSelten;
    } else {
      selten_.push_back(b);
      s.selten = std::uint32_t(selten_.size());
    }
  }
  return s;
}

void Buchungen::Setzen(int i, const buchungstyp& b) {
  Satz& s = saetze_[std::size_t(i)];
  // Keeps the record's side slot. The new Stand invalidates the HoechsteNummer cache, because the
  // number may have dropped.
  s = Packen(b, s.selten);
  stand_ = ++letzterStand;
}

void Buchungen::Append(const buchungstyp& b) {
  // Keeps the cached maximum only if it was valid before. Example: a valid 41 and an appended 42
  // give 42 without a scan.
  const bool hoechsteGueltig = hoechsteStand_ == stand_;
  saetze_.push_back(Packen(b, 0));
  stand_ = ++letzterStand;
  if (hoechsteGueltig) {
    hoechste_ = std::max(hoechste_, b.nummer);
    hoechsteStand_ = stand_;
  }
}

void Buchungen::Insert(int pos, const buchungstyp& b) {
  saetze_.insert(saetze_.begin() + pos, Packen(b, 0));
  stand_ = ++letzterStand;
}

void Buchungen::Delete(int pos) {
  // The entry's texts and any side record stay in their tables; only the Satz goes.
  saetze_.erase(saetze_.begin() + pos);
  stand_ = ++letzterStand;
}

void Buchungen::Clear() {
  saetze_.clear();
  selten_.clear();
  texte_.Clear();
  stand_ = ++letzterStand;
}

std::int32_t Buchungen::HoechsteNummer() const {
  // stand_ and hoechsteStand_ both start at 0, so a fresh collection answers 0 without a scan. The
  // scan starts from 0, so only negative numbers also give 0.
  if (hoechsteStand_ != stand_) {
    hoechste_ = 0;
    for (const Satz& s : saetze_) hoechste_ = std::max(hoechste_, s.nummer);
    hoechsteStand_ = stand_;
  }
  return hoechste_;
}

int Buchungen::IndexOf(std::int32_t nummer) const {
  // Linear scan, so a duplicate number finds its earliest position.
  for (std::size_t i = 0; i < saetze_.size(); ++i)
    if (saetze_[i].nummer == nummer) return int(i);
  return -1;
}

// --- BuchungSicht

std::int32_t BuchungSicht::nummer() const { return l_->S(i_).nummer; }
double BuchungSicht::datum() const { return l_->S(i_).datum; }
std::int32_t BuchungSicht::buchungsart() const { return l_->S(i_).buchungsart; }
std::int32_t BuchungSicht::konto1() const { return l_->S(i_).konto1; }
std::int32_t BuchungSicht::konto2() const { return l_->S(i_).konto2; }
std::int32_t BuchungSicht::kstelle() const { return l_->S(i_).kstelle; }
bool BuchungSicht::storniert() const { return l_->S(i_).flags & Buchungen::kStorniert; }
bool BuchungSicht::bruttoEingabe() const { return l_->S(i_).flags & Buchungen::kBruttoEingabe; }
bool BuchungSicht::steuerManuell() const { return l_->S(i_).flags & Buchungen::kSteuerManuell; }
bool BuchungSicht::unbegrenzt() const { return l_->S(i_).flags & Buchungen::kUnbegrenzt; }
bool BuchungSicht::monat(int m) const { return l_->S(i_).monate >> m & 1u; }
std::string_view BuchungSicht::name() const { return l_->texte_[l_->S(i_).name]; }
std::string_view BuchungSicht::buchungstext() const { return l_->texte_[l_->S(i_).buchungstext]; }
std::string_view BuchungSicht::bemerkung() const { return l_->texte_[l_->S(i_).bemerkung]; }
std::string_view BuchungSicht::belegnummer() const { return l_->texte_[l_->S(i_).belegnummer]; }
std::string BuchungSicht::brutto() const { return l_->BetragText(l_->S(i_), Buchungen::kBrutto); }
std::string BuchungSicht::netto() const { return l_->BetragText(l_->S(i_), Buchungen::kNetto); }
std::string BuchungSicht::bruttoGenau() const { return l_->BetragText(l_->S(i_), Buchungen::kBruttoGenau); }
std::string BuchungSicht::bisBetrag() const { return l_->BetragText(l_->S(i_), Buchungen::kBisBetrag); }
std::optional<Float80> BuchungSicht::bruttoWert() const { return l_->BetragWert(l_->S(i_), Buchungen::kBrutto); }
std::optional<Float80> BuchungSicht::nettoWert() const { return l_->BetragWert(l_->S(i_), Buchungen::kNetto); }

Float80 BuchungSicht::mwstSatz() const {
  const auto& s = l_->S(i_);
  // With kSatzSelten set, the double in Satz is not the rate, and only the side record holds it
  // exactly.
  return s.flags & Buchungen::kSatzSelten ? l_->Selten(i_)->mwstSatz : Float80(s.mwstSatz);
}

std::int32_t BuchungSicht::zyklus() const {
  // Without a side record, the rare fields read as their defaults.
  const buchungstyp* s = l_->Selten(i_);
  return s ? s->zyklus : 0;
}

std::int32_t BuchungSicht::nutzung() const {
  const buchungstyp* s = l_->Selten(i_);
  return s ? s->nutzung : 0;
}

double BuchungSicht::endeDatum() const {
  const buchungstyp* s = l_->Selten(i_);
  return s ? s->endeDatum : 0;
}

std::string_view BuchungSicht::rgmKennung() const { return l_->texte_[l_->S(i_).rgmKennung]; }

std::string_view BuchungSicht::reserveText2() const {
  const buchungstyp* s = l_->Selten(i_);
  return s ? std::string_view(s->reserveText2) : std::string_view();
}

// A compiler builtin hint for GCC and Clang; it does not change any result.
void BuchungSicht::Vorladen() const { __builtin_prefetch(&l_->S(i_)); }

buchungstyp BuchungSicht::Lesen() const {
  buchungstyp b;
  Lesen(b);
  return b;
}

void BuchungSicht::Lesen(buchungstyp& b) const {
  const Buchungen::Satz& s = l_->S(i_);
  // The side record is a full copy of the record as it was packed. Its packed fields are then
  // overwritten below from the Satz and the text table.
  if (const buchungstyp* selten = l_->Selten(i_)) {
    b = *selten;
  } else {
    // The rare fields at their defaults, keeping the strings' memory for the next record.
    b.vonNummer = b.bisNummer = b.reserveZahl1 = b.zyklus = 0;
    b.endeDatum = 0;
    b.kontenListe.clear();
    b.bisBeleg.clear();
    b.reserveZahl2 = b.nutzung = b.kontenArt = b.rubrikenArt = b.stornoArt = b.reserveZahl3 = 0;
    b.reserveText1.clear();
    b.reserveText2.clear();
    b.reserveZahl4 = b.reserveZahl5 = 0;
    b.reserveWert = 0;
  }
  b.nummer = s.nummer;
  b.datum = s.datum;
  b.buchungsart = s.buchungsart;
  b.konto1 = s.konto1;
  b.konto2 = s.konto2;
  b.kstelle = s.kstelle;
  b.name = name();
  b.buchungstext = buchungstext();
  b.bemerkung = bemerkung();
  b.belegnummer = belegnummer();
  b.brutto = brutto();
  b.netto = netto();
  b.bruttoGenau = bruttoGenau();
  b.bisBetrag = bisBetrag();
  b.rgmKennung = rgmKennung();
  for (int m = 0; m < 12; ++m) b.monate[std::size_t(m)] = monat(m);
  b.storniert = storniert();
  b.bruttoEingabe = bruttoEingabe();
  b.steuerManuell = steuerManuell();
  b.unbegrenzt = unbegrenzt();
  b.reserveFlag = s.flags & Buchungen::kReserveFlag;
  // With kSatzSelten set, the rate is the one copied from the side record above.
  if (!(s.flags & Buchungen::kSatzSelten)) b.mwstSatz = s.mwstSatz;
}

}  // namespace tessavo
