/*
 * Drives the filter editor's state without a screen. Laden copies a filter record into satz_,
 * builds the month, year, account and category lists, and maps the record onto the control fields
 * in f_. The choice methods then change ticks and modes as the user clicks. OkBtnClick checks the
 * fields in dialog order and builds a copy of satz_ from them. It replaces satz_ only when every
 * check passes, so Laden must run before the other calls. The helpers at the top parse and format
 * the number and amount fields.
 */
#include "core/bookings/filterdaten.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/perioden.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

// Message texts handed to the caller's question callback when OkBtnClick stops at a field.
constexpr const char* kNameLeer = "Bezeichnung darf nicht leer sein!";
constexpr const char* kDatumLeer = "Datum darf nicht leer sein!";
// Our own: the fields of the window take only what these accept, tessavo-cli may pass anything.
constexpr const char* kNummerUngueltig = "Buchungsnummer ist ungültig!";
constexpr const char* kBetragUngueltig = "Betrag ist ungültig!";

// Largest magnitude an amount field accepts. The two texts below are the same bound written as
// stored text; they are used when a field is empty, so the range stays open on that side.
constexpr Float80 kBetragGrenze = 999999999.99L;
constexpr const char* kOhneUntergrenze = "-999999999,99";
constexpr const char* kOhneObergrenze = "999999999,99";

// Trims only spaces and tabs from both ends. Any other whitespace stays, so NummerLesen rejects
// it.
std::string_view OhneRand(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A number field: empty is 0; otherwise digits only, at most kFilterNummerStellen of them.
std::optional<std::int32_t> NummerLesen(std::string_view text) {
  text = OhneRand(text);
  // Nine digits at most keep n below 1,000,000,000, well within int32, so the loop cannot
  // overflow. A tenth digit, even a leading zero, is refused.
  if (text.size() > kFilterNummerStellen) return std::nullopt;
  std::int32_t n = 0;
  for (char c : text) {
    // Any sign, separator or inner blank fails the whole field. For example, "12 3" gives nullopt
    // while " 123 " gives 123.
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Inverse of NummerLesen. 0 (no limit) and negatives show as an empty field, which reads back as
// 0; other numbers go through ZahlText with width 4.
std::string NummerText(std::int32_t n) { return n >= 1 ? ZahlText(n, 4) : std::string(); }

// An amount field as a stored amount text; `leer` for an empty field. nullopt when unreadable
// or beyond what the field holds.
std::optional<std::string> BetragFeld(std::string_view text, const char* leer) {
  // An empty or blank field becomes the open bound passed by the caller, not zero.
  if (OhneRand(text).empty()) return std::string(leer);
  const auto w = ZahlLesen(text, Zahlform::Eingabe);
  // Rejects unparsable text, infinities, NaN and values beyond the limit. For example, a value of
  // 1000000000 fails.
  if (!w || !std::isfinite(*w) || std::fabs(*w) > kBetragGrenze) return std::nullopt;
  return Betrag2(FloatText(*w));
}

// An unreadable date gives an empty edit text instead of failing.
std::string Tagestext(double datum) { return DatumText(datum).value_or(""); }

}  // namespace

FilterDatenModell::FilterDatenModell(const Buch& buch) : buch_(buch) {}

std::string FilterDatenModell::WaehrungText() const { return "in " + buch_.stammdaten.waehrung; }

int FilterDatenModell::Dezimalstellen() const { return buch_.stammdaten.dezimalstellen; }

void FilterDatenModell::Laden(const buchungstyp& filter, FilterDatenOptionen optionen) {
  // Today is read once per load; the month and year lists and the default dates all use this
  // value.
  heute_ = buch_.uhr.Heute();
  optionen_ = optionen;
  satz_ = filter;
  // Resets every field to its default before filling, so nothing from an earlier load remains.
  f_ = {};

  monate_.clear();
  monatsAnfang_.clear();
  // monate_ and monatsAnfang_ are filled in step, so an index into the shown months is also an
  // index into their first days. The same holds for jahre_ and jahreszahl_.
  for (const MonatsDatenTyp& m : MonatsListe(buch_, -1, -1, heute_)) {
    monate_.push_back(m.periodeText);
    monatsAnfang_.push_back(DatumAus(1, m.vonMonat, m.jahr));
  }
  jahre_.clear();
  jahreszahl_.clear();
  for (const MonatsDatenTyp& j : JahresListe(buch_, -1, heute_)) {
    jahre_.push_back(j.periodeText);
    jahreszahl_.push_back(j.jahr);
  }
  konten_ = GeldkontenListe(buch_, true);
  rubriken_ = tessavo::RubrikenListe(buch_, 0, true, false, true, false);

  f_.name = filter.name;
  f_.nameAktiv = optionen.nameAktiv;
  const TMJ t = Zerlegen(filter.datum);
  // Selects the month entry whose month and year match the record's date. With no match, f_.monat
  // stays 0, the first entry.
  for (std::size_t i = 0; i < monatsAnfang_.size(); ++i) {
    const TMJ m = Zerlegen(monatsAnfang_[i]);
    if (m.monat == t.monat && m.jahr == t.jahr) {
      f_.monat = int(i);
      break;
    }
  }
  const auto jahr = std::find(jahreszahl_.begin(), jahreszahl_.end(), t.jahr);
  // A year missing from the list also falls back to index 0.
  f_.jahr = jahr == jahreszahl_.end() ? 0 : int(jahr - jahreszahl_.begin());
  // Only a free period keeps the record's own dates in the edits. Every other mode prefills both
  // edits with today, so switching to free shows a usable range.
  const bool frei = filter.nutzung == kZeitraumFrei;
  f_.datumVon = Tagestext(frei ? filter.datum : heute_);
  f_.datumBis = Tagestext(frei ? filter.endeDatum : heute_);
  // Period modes outside the valid range fall back to the whole period.
  f_.zeitraum = filter.nutzung >= kZeitraumGesamt && filter.nutzung <= kZeitraumFrei ? filter.nutzung : kZeitraumGesamt;

  // kontenListe stores ids as decimal text and holds accounts and categories together (OkBtnClick
  // writes both), so one lookup serves both tick lists.
  const auto inListe = [&](std::int32_t id) {
    const std::string s = std::to_string(id);
    return std::find(filter.kontenListe.begin(), filter.kontenListe.end(), s) != filter.kontenListe.end();
  };
  // KontenWaehlen first sets the ticks for the group choice. Only in free mode are they then
  // replaced from the stored list.
  KontenWaehlen(filter.kontenArt >= kKontenAlle && filter.kontenArt <= kKontenFrei ? filter.kontenArt : kKontenAlle);
  if (f_.konten == kKontenFrei)
    for (std::size_t i = 0; i < konten_.size(); ++i)
      f_.kontoHaken[i] = inListe(buch_.konten[konten_[i].position].daten.id);
  // rubrikenArt packs two things: its absolute value is the category choice plus one, and a
  // negative sign means transfers are included. For example, -3 gives choice 2 with umbuchungen
  // true. A value of 0, or one above 4 in magnitude, falls back to choice 0.
  const int rubrikWahl = std::abs(filter.rubrikenArt) - 1;
  RubrikenWaehlen(rubrikWahl >= 0 && rubrikWahl <= 3 ? rubrikWahl : 0);
  // f_.rubriken holds the choice index, which is one below the category mode constants.
  if (f_.rubriken == kRubrikenFrei - 1)
    for (std::size_t i = 0; i < rubriken_.size(); ++i)
      f_.rubrikHaken[i] = inListe(buch_.konten[rubriken_[i].position].daten.id);
  f_.umbuchungen = filter.rubrikenArt < 0;

  f_.nummerVon = NummerText(filter.vonNummer);
  f_.nummerBis = NummerText(filter.bisNummer);
  f_.belegVon = filter.belegnummer;
  f_.belegBis = filter.bisBeleg;
  f_.betragVon = filter.brutto;
  f_.betragBis = filter.bisBetrag;
  f_.buchungstext = filter.buchungstext;
  f_.bemerkung = filter.bemerkung;
  // Only 0, 1 and 2 are valid cancellation states; any other value resets to 0.
  f_.stornoArt = filter.stornoArt >= 0 && filter.stornoArt <= 2 ? filter.stornoArt : 0;
}

FilterZeitraumAnzeige FilterDatenModell::ZeitraumAnzeige() const {
  // Each mode turns on exactly one kind of period control. The label modes fill text from today or
  // from the month list.
  FilterZeitraumAnzeige a;
  const TMJ heute = Zerlegen(heute_);
  switch (f_.zeitraum) {
    case kZeitraumJahr: a.jahr = true; break;
    case kZeitraumMonat: a.monat = true; break;
    case kZeitraumFrei: a.datum = true; break;
    case kZeitraumAktJahr:
      a.label = true;
      a.text = std::to_string(heute.jahr);
      break;
    case kZeitraumAktMonat:
      a.label = true;
      a.text = std::string(MonatsName(heute.monat)) + " " + std::to_string(heute.jahr);
      break;
    default:
      a.label = true;
      // The label joins the last and the first month entry. With no months it stays empty.
      if (!monate_.empty()) a.text = monate_.back() + " bis " + monate_.front();
  }
  return a;
}

// Only the mode changes; the year, month and date fields keep their values for a later switch
// back.
void FilterDatenModell::ZeitraumWaehlen(std::int32_t modus) { f_.zeitraum = modus; }

void FilterDatenModell::KontenWaehlen(std::int32_t wahl) {
  f_.konten = wahl;
  // Resizes the ticks to the account list, so both vectors stay aligned by index with konten_.
  f_.kontoHaken.assign(konten_.size(), false);
  for (std::size_t i = 0; i < konten_.size(); ++i) {
    const std::int32_t art = buch_.konten[konten_[i].position].daten.art;
    // "All" ticks every account, the stock choice ticks those of kind kArtGeldkonto, and the
    // savings choice ticks those of kind kArtAnlagekonto. Any other choice leaves all unticked.
    f_.kontoHaken[i] = wahl == kKontenAlle || (wahl == kKontenBestand && art == kArtGeldkonto) ||
                       (wahl == kKontenSpar && art == kArtAnlagekonto);
  }
}

void FilterDatenModell::KontoHaken(int index, bool haken) {
  // An index out of range is ignored and the mode stays unchanged.
  if (index < 0 || std::size_t(index) >= f_.kontoHaken.size()) return;
  f_.kontoHaken[std::size_t(index)] = haken;
  // Any manual tick switches to the free choice, so a later Laden restores the ticks from the
  // stored list instead of recomputing them from a group.
  f_.konten = kKontenFrei;
}

void FilterDatenModell::RubrikenWaehlen(int wahl) {
  f_.rubriken = wahl;
  f_.rubrikHaken.assign(rubriken_.size(), false);
  for (std::size_t i = 0; i < rubriken_.size(); ++i) {
    const std::int32_t art = buch_.konten[rubriken_[i].position].daten.art;
    // The choice index is shifted up by one to compare against the category mode constants.
    const std::int32_t modus = wahl + 1;
    f_.rubrikHaken[i] = modus == kRubrikenAlle || (modus == kRubrikenEinnahmen && art == kArtEinnahme) ||
                        (modus == kRubrikenAusgaben && art == kArtAusgabe);
  }
}

void FilterDatenModell::RubrikHaken(int index, bool haken) {
  if (index < 0 || std::size_t(index) >= f_.rubrikHaken.size()) return;
  f_.rubrikHaken[std::size_t(index)] = haken;
  // As with accounts, a manual tick switches to the free choice, stored as its index.
  f_.rubriken = kRubrikenFrei - 1;
}

void FilterDatenModell::AlsNeuSpeichern(bool haken) {
  f_.alsNeuSpeichern = haken;
  f_.nameAktiv = haken;
  // An emptied name makes OkBtnClick refuse until one is typed. Unticking restores the default
  // search name.
  f_.name = haken ? "" : kSucheintragName;
}

FilterOk FilterDatenModell::OkBtnClick(const MeldungsFrage& frage) {
  // Reports the message when a callback is given and returns the field to focus. satz_ stays
  // untouched, because r is moved into it only at the end.
  const auto abbruch = [&](const char* text, FilterFeld feld) {
    Meldung meldung;
    meldung.text = text;
    if (frage) frage(meldung);
    return FilterOk{false, feld};
  };
  if (f_.name.empty()) return abbruch(kNameLeer, FilterFeld::Name);

  buchungstyp r = satz_;
  // The name is cut to kFilterNameLaenge (50) characters; longer input is shortened rather than
  // refused.
  r.name = std::string(ZeichenKuerzen(f_.name, kFilterNameLaenge));
  r.nutzung = f_.zeitraum;
  // Dates are cleared first, so modes without their own dates store 0.
  r.datum = 0;
  r.endeDatum = 0;
  if (f_.zeitraum == kZeitraumJahr) {
    const std::size_t i = std::size_t(std::clamp(f_.jahr, 0, int(jahreszahl_.size()) - 1));
    // With no years listed, January 1st of today's year is used.
    r.datum = DatumAus(1, 1, jahreszahl_.empty() ? Zerlegen(heute_).jahr : jahreszahl_[i]);
  } else if (f_.zeitraum == kZeitraumMonat) {
    const std::size_t i = std::size_t(std::clamp(f_.monat, 0, int(monatsAnfang_.size()) - 1));
    // With no months listed, the first day of the current month is used.
    r.datum = monatsAnfang_.empty() ? DatumAus(1, Zerlegen(heute_).monat, Zerlegen(heute_).jahr) : monatsAnfang_[i];
  } else if (f_.zeitraum == kZeitraumFrei) {
    const auto von = DatumLesen(f_.datumVon);
    const auto bis = DatumLesen(f_.datumBis);
    // Both edits must hold a readable date. Either failure puts the focus on the from-field.
    if (!von || !bis) return abbruch(kDatumLeer, FilterFeld::DatumVon);
    // Reversed dates are swapped by min and max. For example, from 2.3. to 1.3. is stored as 1.3.
    // to 2.3.
    r.datum = std::min(*von, *bis);
    r.endeDatum = std::max(*von, *bis);
  }

  r.kontenArt = f_.konten;
  r.kontenListe.clear();
  // Ticked accounts, then ticked categories, go into one list as id text. Bounding the loops by
  // both sizes stops them at the shorter vector if the lengths differ.
  for (std::size_t i = 0; i < konten_.size() && i < f_.kontoHaken.size(); ++i)
    if (f_.kontoHaken[i]) r.kontenListe.push_back(std::to_string(buch_.konten[konten_[i].position].daten.id));
  for (std::size_t i = 0; i < rubriken_.size() && i < f_.rubrikHaken.size(); ++i)
    if (f_.rubrikHaken[i]) r.kontenListe.push_back(std::to_string(buch_.konten[rubriken_[i].position].daten.id));
  // Inverse of the decoding in Laden: choice 2 with transfers gives -3, and without transfers
  // gives 3.
  r.rubrikenArt = (f_.rubriken + 1) * (f_.umbuchungen ? -1 : 1);

  const auto von = NummerLesen(f_.nummerVon);
  if (!von) return abbruch(kNummerUngueltig, FilterFeld::NummerVon);
  const auto bis = NummerLesen(f_.nummerBis);
  if (!bis) return abbruch(kNummerUngueltig, FilterFeld::NummerBis);
  r.vonNummer = *von;
  r.bisNummer = *bis;
  // A to-number of 0 means no upper limit, so only a nonzero, smaller to-number causes a swap. For
  // example, 50 and 20 store 20..50, while 50 and 0 stay as they are.
  if (r.bisNummer != 0 && r.bisNummer < r.vonNummer) std::swap(r.vonNummer, r.bisNummer);

  r.belegnummer = std::string(ZeichenKuerzen(f_.belegVon, kFilterBelegLaenge));
  r.bisBeleg = std::string(ZeichenKuerzen(f_.belegBis, kFilterBelegLaenge));

  // An empty from-field is no lower limit: "0,00" would drop every expense stored negative.
  const auto betragVon = BetragFeld(f_.betragVon, kOhneUntergrenze);
  if (!betragVon) return abbruch(kBetragUngueltig, FilterFeld::BetragVon);
  auto betragBis = BetragFeld(f_.betragBis, kOhneObergrenze);
  if (!betragBis) return abbruch(kBetragUngueltig, FilterFeld::BetragBis);
  // A to-amount that reads as zero is treated as no upper limit, like an empty field.
  if (GespeichertOderNull(*betragBis) == 0) betragBis = kOhneObergrenze;
  r.brutto = *betragVon;
  r.bisBetrag = *betragBis;
  // Reversed amount limits are swapped by comparing their stored values.
  if (GespeichertOderNull(r.bisBetrag) < GespeichertOderNull(r.brutto)) std::swap(r.brutto, r.bisBetrag);

  // Search patterns are cut to kFilterMusterLaenge (250) characters.
  r.buchungstext = std::string(ZeichenKuerzen(f_.buchungstext, kFilterMusterLaenge));
  r.bemerkung = std::string(ZeichenKuerzen(f_.bemerkung, kFilterMusterLaenge));
  r.stornoArt = f_.stornoArt;

  // Only now does the record change; every abort above leaves it as loaded or as last accepted.
  satz_ = std::move(r);
  return {true, FilterFeld::Keins};
}

}  // namespace tessavo
