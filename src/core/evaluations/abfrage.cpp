/*
 * Decides whether bookings match a stored query. The Abfrage constructor resolves the query's
 * account and category texts into flags for the pseudo codes plus sorted id lists, maps each
 * account id to its kind and parent, and reads the amount bounds; Passt then tests the criteria
 * with the cheap ones first and accounts and categories last. The free functions at the end build
 * a fresh Abfrage on every call.
 */
#include "core/evaluations/abfrage.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/model/betrag.h"

namespace tessavo {

namespace {

// The whole text must parse as an int32: "5000" sets zahl and id, while "50a", "" or an
// out-of-range value leave zahl false.
bool IstCode(const std::string& s, std::int32_t code, std::int32_t& id, bool& zahl) {
  // Decimal texts only; anything else selects nothing.
  const char* anfang = s.data();
  const char* ende = s.data() + s.size();
  auto r = std::from_chars(anfang, ende, id);
  zahl = r.ec == std::errc() && r.ptr == ende && !s.empty();
  return zahl && id == code;
}

}  // namespace

bool MusterPasst(std::string_view muster, std::string_view feld) {
  // "Miet*" matches "Miete Mai" and "Neue Miete" but not "miete"; a pattern starting with "*",
  // other than "*" itself, matches only a field equal to it.
  if (muster.empty() || muster == "*" || muster == feld) return true;
  const auto stern = muster.find('*');
  if (stern == std::string_view::npos || stern == 0) return false;
  return feld.find(muster.substr(0, stern)) != std::string_view::npos;
}

std::string BetragFormatieren(const Buch& buch, Float80 wert) { return BetragAnzeige(wert, AnzeigeStellen(buch)); }

std::string BetragFormatieren(const Buch& buch, std::string_view text) {
  return BetragFormatieren(buch, GespeichertOderNull(text));
}

Abfrage::Abfrage(const Buch& buch, const abfragetyp& abfrage) : abfrage_(abfrage) {
  konten_.reserve(std::size_t(buch.konten.Count()) * 2);
  for (const auto& k : buch.konten) konten_.try_emplace(k.daten.id, KontoInfo{k.daten.art, k.daten.oberId});

  for (const std::string& s : abfrage_.konten) {
    std::int32_t id = 0;
    bool zahl = false;
    // Any number other than the three pseudo codes is an explicit account id; texts that are no
    // number are skipped.
    if (IstCode(s, kAlleKonten, id, zahl)) alleKonten_ = true;
    else if (zahl && id == kAlleGeldkonten) geldkonten_ = true;
    else if (zahl && id == kAlleAnlagekonten) anlagekonten_ = true;
    else if (zahl) kontoIds_.push_back(id);
  }
  for (const std::string& s : abfrage_.rubriken) {
    std::int32_t id = 0;
    bool zahl = false;
    IstCode(s, 0, id, zahl);
    if (!zahl) continue;
    switch (id) {
      case kAlleRubriken: alleRubriken_ = true; break;
      case kAlleEinnahmenAusgaben: einAus_ = true; break;
      case kAlleEinnahmeRubriken: einnahmen_ = true; break;
      case kAlleAusgabeRubriken: ausgaben_ = true; break;
      case kAlleUmbuchungen: umbuchungen_ = true; break;
      case kMwstAuswahl1: mwstEin_ = true; break;
      case kMwstAuswahl2: mwstAus_ = true; break;
      default: rubrikIds_.push_back(id);
    }
  }
  // Membership only: sorted, so that a filter naming every account and category by id costs
  // a binary search per booking instead of a walk over the list.
  std::sort(kontoIds_.begin(), kontoIds_.end());
  std::sort(rubrikIds_.begin(), rubrikIds_.end());
  // Both bounds are read in file format; when either fails, betragOk_ stays false and Passt
  // rejects every booking.
  const auto von = ZahlLesen(abfrage_.vonBetrag, Zahlform::Datei);
  const auto bis = ZahlLesen(abfrage_.bisBetrag, Zahlform::Datei);
  vonBetrag_ = von.value_or(0);
  bisBetrag_ = bis.value_or(0);
  betragOk_ = von && bis;
}

bool Abfrage::KontoGewaehlt(std::int32_t id) const {
  // Kind selections need the account in the map; an unknown id passes only through the explicit id
  // list.
  if (alleKonten_) return true;
  if (geldkonten_ || anlagekonten_) {
    auto it = konten_.find(id);
    if (it != konten_.end()) {
      if (geldkonten_ && it->second.art == kArtGeldkonto) return true;
      if (anlagekonten_ && it->second.art == kArtAnlagekonto) return true;
    }
  }
  return std::binary_search(kontoIds_.begin(), kontoIds_.end(), id);
}

bool Abfrage::KontoPasst(const BuchungSicht& b) const {
  return KontoGewaehlt(b.konto1()) || KontoGewaehlt(b.konto2());
}

bool Abfrage::RubrikPasst(const BuchungSicht& b) const {
  if (alleRubriken_) return true;
  if (umbuchungen_ && b.buchungsart() == kUmbuchung) return true;
  // The category is the booking's second account; an unknown one counts as kind 0 and cannot pass
  // through a parent.
  const auto it = konten_.find(b.konto2());
  const std::int32_t art = it == konten_.end() ? 0 : it->second.art;
  if (einAus_ && (art == kArtEinnahme || art == kArtAusgabe)) return true;
  if (einnahmen_ && art == kArtEinnahme) return true;
  if (ausgaben_ && art == kArtAusgabe) return true;
  // The VAT selections take only income or expense bookings whose gross differs from their net,
  // and none when nurDirekteSteuer is set.
  if ((mwstEin_ || mwstAus_) && !abfrage_.nurDirekteSteuer &&
      ((mwstEin_ && b.buchungsart() == kEinnahme) || (mwstAus_ && b.buchungsart() == kAusgabe)) &&
      b.bruttoWert().value_or(0) != b.nettoWert().value_or(0))
    return true;
  if (std::binary_search(rubrikIds_.begin(), rubrikIds_.end(), b.konto2())) return true;
  // One parent level only: a booking on category 42 whose parent is 7 passes when 7 is listed.
  return it != konten_.end() && std::binary_search(rubrikIds_.begin(), rubrikIds_.end(), it->second.oberId);
}

bool Abfrage::Passt(const BuchungSicht& b) const {
  const abfragetyp& q = abfrage_;
  // 1. date
  if (q.bisDatum != 0 && (b.datum() < q.vonDatum || b.datum() > q.bisDatum)) return false;
  // 10. cancellation (cheap, so early)
  if (q.stornoArt == 1 && !b.storniert()) return false;
  if (q.stornoArt == 2 && b.storniert()) return false;
  // 4. cost centre
  if (q.kstelle != -1 && q.kstelle != b.kstelle()) return false;
  // 5. number
  const std::int32_t von = q.vonNummer, bis = q.bisNummer, nr = b.nummer();
  // Both 0 allows any number, bis above 0 with von at least 0 a closed range, von above 0 with bis
  // 0 everything from von upward; other pairs, such as a negative bis, let nothing pass.
  const bool nummerOk = (von == 0 && bis == 0) || (von >= 0 && bis > 0 && von <= nr && nr <= bis) ||
                        (von > 0 && bis == 0 && nr >= von);
  if (!nummerOk) return false;
  // 6. receipt, ordinal
  const std::string_view beleg = b.belegnummer();
  // Byte-wise comparison, so "B10" lies before "B9".
  if (!q.vonBeleg.empty() && beleg < q.vonBeleg) return false;
  if (!q.bisBeleg.empty() && beleg > q.bisBeleg) return false;
  // 7., 8. patterns
  if (!MusterPasst(q.bemerkungMuster, b.bemerkung())) return false;
  if (!MusterPasst(q.textMuster, b.buchungstext())) return false;
  // 9. stored gross; a damaged amount counts as 0 so that the booking can still be found
  if (!betragOk_) return false;
  const Float80 brutto = b.bruttoWert().value_or(0);
  if (brutto < vonBetrag_ || brutto > bisBetrag_) return false;
  // 2., 3. accounts and categories
  return KontoPasst(b) && RubrikPasst(b);
}

bool AbfragePasst(const Buch& buch, const abfragetyp& abfrage, const buchungstyp& buchung) {
  // The booking is wrapped in a one-entry list to get a BuchungSicht, and the account map and
  // sorted ids are rebuilt for this single test.
  Buchungen eine;
  eine.Append(buchung);
  return Abfrage(buch, abfrage).Passt(eine[0]);
}

bool KontoGewaehlt(const Buch& buch, std::int32_t id, const abfragetyp& abfrage) {
  return Abfrage(buch, abfrage).KontoGewaehlt(id);
}

}  // namespace tessavo
