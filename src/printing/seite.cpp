/*
 * Packs each Zeichenbefehl into a fixed 32-byte Satz. Its text is appended to one page buffer, and
 * its font is added to a per-page table without duplicates. Sicht reads a record back without
 * copying, while Wert and Werte rebuild full values. Werte builds its vector lazily and push_back
 * discards it, so a reference obtained from an earlier Werte call must not be kept across a
 * push_back.
 */
#include "printing/seite.h"

#include <stdexcept>

namespace tessavo::druck {

namespace {
// The font number takes the low 24 bits of schriftUndArt and the Art the high 8, so a page holds
// at most 2^24 distinct fonts.
constexpr std::uint32_t kSchriftBits = 24;
constexpr std::uint32_t kSchriftMaske = (1u << kSchriftBits) - 1;
}  // namespace

std::uint32_t Befehlsliste::SchriftNr(const Schrift& schrift) {
  // Runs of commands share a font: the last one is the likely match.
  if (letzteSchrift_ < schriften_.size() && schriften_[letzteSchrift_] == schrift) return letzteSchrift_;
  // A linear search, cheap for the few fonts of a page; the match found also becomes the new last
  // font.
  for (std::uint32_t i = 0; i < schriften_.size(); ++i)
    if (schriften_[i] == schrift) return letzteSchrift_ = i;
  // Throws once the table already holds 2^24 fonts, since the next number would spill into the Art
  // bits.
  if (schriften_.size() > kSchriftMaske) throw std::length_error("Zu viele Schriften auf einer Seite");
  schriften_.push_back(schrift);
  return letzteSchrift_ = std::uint32_t(schriften_.size() - 1);
}

void Befehlsliste::push_back(const Zeichenbefehl& b) {
  // Text offsets and lengths are stored as 32-bit values, so a page's total text is capped at
  // UINT32_MAX bytes.
  if (texte_.size() + b.text.size() > UINT32_MAX) throw std::length_error("Zu viel Text auf einer Seite");
  const std::uint32_t schrift = SchriftNr(b.schrift);
  saetze_.push_back({b.x, b.y, b.breite, b.hoehe, b.farbe, std::uint32_t(texte_.size()), std::uint32_t(b.text.size()),
                     schrift | (std::uint32_t(b.art) << kSchriftBits)});
  texte_ += b.text;
  werte_.clear();
  werteGueltig_ = false;
}

BefehlSicht Befehlsliste::Sicht(std::size_t i) const {
  const Satz& s = saetze_[i];
  const std::uint32_t schrift = s.schriftUndArt & kSchriftMaske;
  return {Zeichenbefehl::Art(s.schriftUndArt >> kSchriftBits),
          s.x,
          s.y,
          s.breite,
          s.hoehe,
          s.farbe,
          schriften_[schrift],
          schrift,
          std::string_view(texte_).substr(s.textAnfang, s.textLaenge)};
}

Zeichenbefehl Befehlsliste::Wert(std::size_t i) const {
  const BefehlSicht s = Sicht(i);
  Zeichenbefehl b;
  b.art = s.art;
  b.x = s.x;
  b.y = s.y;
  b.breite = s.breite;
  b.hoehe = s.hoehe;
  b.farbe = s.farbe;
  b.schrift = s.schrift;
  b.text = std::string(s.text);
  return b;
}

void Befehlsliste::Abschliessen() {
  saetze_.shrink_to_fit();
  texte_.shrink_to_fit();
  schriften_.shrink_to_fit();
}

const std::vector<Zeichenbefehl>& Befehlsliste::Werte() const {
  if (!werteGueltig_) {
    werte_.clear();
    werte_.reserve(saetze_.size());
    for (std::size_t i = 0; i < saetze_.size(); ++i) werte_.push_back(Wert(i));
    werteGueltig_ = true;
  }
  return werte_;
}

// Fonts are compared by value through Sicht, not by number, so two pages whose font tables were
// filled in a different order can still be equal.
bool Befehlsliste::operator==(const Befehlsliste& andere) const {
  if (size() != andere.size()) return false;
  for (std::size_t i = 0; i < size(); ++i) {
    const BefehlSicht a = Sicht(i), b = andere.Sicht(i);
    if (a.art != b.art || a.x != b.x || a.y != b.y || a.breite != b.breite || a.hoehe != b.hoehe ||
        a.farbe != b.farbe || a.text != b.text || !(a.schrift == b.schrift))
      return false;
  }
  return true;
}

}  // namespace tessavo::druck
