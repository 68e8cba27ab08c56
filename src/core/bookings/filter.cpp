/*
 * Turns a stored filter record into a query for the booking search. The period is resolved against
 * the book's clock, and the account and category modes become lists of ids. It also serves the
 * filter window: enabled buttons, appending and deleting filters, name clashes and the texts of
 * its columns.
 */
#include "core/bookings/filter.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/model/datum.h"
#include "core/model/loeschen.h"
#include "core/model/neu.h"
#include "core/model/perioden.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

bool IstKonto(std::int32_t art) { return art == kArtGeldkonto || art == kArtAnlagekonto; }
bool IstRubrik(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

// from_chars must consume the whole string, so "12a" and "" give nullopt instead of 12 or 0.
std::optional<std::int32_t> IdLesen(const std::string& s) {
  std::int32_t id = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), id);
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return id;
}

// The entries of kontenListe that name an entry of Konten passing `nimmt`, in list order.
template <class Pred>
std::vector<const kontotyp*> AusListe(const Buch& buch, const buchungstyp& f, Pred nimmt) {
  // Ids that do not parse, that name no entry of Konten, or that name an entry of another kind are
  // skipped; the pointers point into buch.konten.
  std::vector<const kontotyp*> r;
  for (const std::string& s : f.kontenListe) {
    const auto id = IdLesen(s);
    const TKontoObject* k = id ? buch.konten.Find(*id) : nullptr;
    if (k && nimmt(k->daten.art)) r.push_back(&k->daten);
  }
  return r;
}

// Every entry of Konten passing `nimmt`, in Konten order.
template <class Pred>
std::vector<std::string> AlleIds(const Buch& buch, Pred nimmt) {
  std::vector<std::string> r;
  for (const auto& k : buch.konten)
    if (nimmt(k.daten.art)) r.push_back(std::to_string(k.daten.id));
  return r;
}

void Zeitraum(const Buch& buch, const buchungstyp& f, abfragetyp& q) {
  const auto monat = [&](const TMJ& t) {
    q.vonDatum = DatumAus(1, t.monat, t.jahr);
    q.bisDatum = DatumAus(31, t.monat, t.jahr);
  };
  const auto jahr = [&](int y) {
    q.vonDatum = DatumAus(1, 1, y);
    q.bisDatum = DatumAus(31, 12, y);
  };
  switch (f.nutzung) {
    // The current year and month are read from the clock on each call and never stored in the
    // filter.
    case kZeitraumAktJahr: jahr(Zerlegen(buch.uhr.Heute()).jahr); break;
    case kZeitraumAktMonat: monat(Zerlegen(buch.uhr.Heute())); break;
    case kZeitraumJahr: jahr(Zerlegen(f.datum).jahr); break;
    case kZeitraumMonat: monat(Zerlegen(f.datum)); break;
    case kZeitraumFrei:
      q.vonDatum = f.datum;
      q.bisDatum = f.endeDatum;
      break;
    default:  // the whole period: bisDatum 0 switches the date test off
      q.vonDatum = f.datum;
      q.bisDatum = 0;
  }
}

std::vector<std::string> KontenIds(const Buch& buch, const buchungstyp& f) {
  switch (f.kontenArt) {
    case kKontenBestand: return AlleIds(buch, [](std::int32_t a) { return a == kArtGeldkonto; });
    case kKontenSpar: return AlleIds(buch, [](std::int32_t a) { return a == kArtAnlagekonto; });
    case kKontenFrei: {
      std::vector<std::string> r;
      for (const kontotyp* k : AusListe(buch, f, IstKonto)) r.push_back(std::to_string(k->id));
      return r;
    }
    // kKontenAlle, and any unknown mode, selects money and investment accounts alike.
    default: return AlleIds(buch, IstKonto);
  }
}

std::vector<std::string> RubrikenIds(const Buch& buch, const buchungstyp& f) {
  std::vector<std::string> r;
  // The absolute value picks the mode; the sign is handled separately after the switch.
  switch (std::abs(f.rubrikenArt)) {
    case kRubrikenEinnahmen: r = AlleIds(buch, [](std::int32_t a) { return a == kArtEinnahme; }); break;
    case kRubrikenAusgaben: r = AlleIds(buch, [](std::int32_t a) { return a == kArtAusgabe; }); break;
    case kRubrikenFrei:
      for (const kontotyp* k : AusListe(buch, f, IstRubrik)) {
        // A system category (VAT, input tax) also selects the bookings that carry VAT.
        if (buch.stammdaten.mwstAktiv && k->systemKonto)
          r.push_back(std::to_string(k->art == kArtEinnahme ? kMwstAuswahl1 : kMwstAuswahl2));
        r.push_back(std::to_string(k->id));
      }
      break;
    default: r = AlleIds(buch, IstRubrik);
  }
  // A negative mode also adds the transfer selector, so -2 selects every income category plus all
  // transfers.
  if (f.rubrikenArt < 0) r.push_back(std::to_string(kAlleUmbuchungen));
  return r;
}

// Indexed by month - 1, so January is at 0.
const char* const kKurzMonate[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

}  // namespace

abfragetyp FilterAbfrage(const Buch& buch, const buchungstyp& f) {
  abfragetyp q = NeueAbfrage();
  Zeitraum(buch, f, q);
  q.konten = KontenIds(buch, f);
  q.rubriken = RubrikenIds(buch, f);
  q.vonNummer = f.vonNummer;
  q.bisNummer = f.bisNummer;
  q.vonBeleg = f.belegnummer;
  q.bisBeleg = f.bisBeleg;
  q.textMuster = f.buchungstext;
  q.bemerkungMuster = f.bemerkung;
  q.vonBetrag = f.brutto;
  q.bisBetrag = f.bisBetrag;
  q.zeitraumArt = f.nutzung;
  q.kontenArt = f.kontenArt;
  q.rubrikenArt = f.rubrikenArt;
  q.stornoArt = f.stornoArt;
  q.kstelle = -1;
  return q;
}

buchungstyp Sucheintrag(const Buch& buch) {
  // The defaults of a new filter, dated by the clock's today.
  buchungstyp f = BuchungsVorgaben(BuchungsSammlung::Filter, buch.uhr.Heute());
  f.nummer = kSucheintragNummer;
  f.name = kSucheintragName;
  return f;
}

FilterKnoepfe FilterKnoepfeBestimmen(const Buch& buch, int auswahl) {
  FilterKnoepfe k;
  const int anzahl = buch.filter.Count();
  // -1 and any position outside Filter leave every command but "Neu" disabled.
  const bool gewaehlt = auswahl >= 0 && auswahl < anzahl;
  k.bearbeiten = k.loeschen = k.drucken = gewaehlt;
  k.nachOben = gewaehlt && auswahl > 0;
  // With three filters and auswahl 2, "up" is enabled and "down" is not, since the last filter
  // cannot move further down.
  k.nachUnten = gewaehlt && auswahl < anzahl - 1;
  // From 999 stored filters on, "Neu" is disabled and the hint is shown.
  if (anzahl >= kFilterGrenze) {
    k.neu = false;
    k.hinweis = kKeineWeiterenFilter;
  }
  return k;
}

std::optional<int> FilterAnhaengen(Buch& buch, buchungstyp filter) {
  const auto nummer = NeueNummer(buch.filter, BuchungsSammlung::Filter);
  if (!nummer) return std::nullopt;
  filter.nummer = *nummer;
  buch.filter.Append(filter);
  // The new filter is appended last, so its position is Count() - 1.
  return buch.filter.Count() - 1;
}

bool FilterNameVergeben(const Buch& buch, std::string_view name, std::int32_t eigeneNummer, FilterNamensfall fall) {
  // The reserved search name is compared exactly, while stored names below are compared without
  // regard to case.
  if ((fall == FilterNamensfall::Suchfenster || fall == FilterNamensfall::Uebersicht) && name == kSucheintragName)
    return true;
  for (const BuchungSicht f : buch.filter)
    if (f.nummer() != eigeneNummer && GleichOhneFall(f.name(), name)) return true;
  return false;
}

Meldung FilterNameVergebenMeldung() {
  Meldung m;
  m.art = MeldungsArt::Information;
  m.text = "Bezeichnung bereits vorhanden!";
  m.knoepfe = kKnopfOk;
  return m;
}

bool FilterLoeschen(Buch& buch, int position, const MeldungsFrage& frage) {
  // The bounds are checked before the filter's name is read for the question.
  if (position < 0 || position >= buch.filter.Count()) return false;
  return EintragLoeschen(buch.filter, position,
                         "Soll Filter \"" + std::string(buch.filter[position].name()) + "\" wirklich gelöscht werden?", frage);
}

std::string FilterZeitraumText(const buchungstyp& f) {
  const TMJ t = Zerlegen(f.datum);
  switch (f.nutzung) {
    case kZeitraumGesamt: return "GesamterZeitraum";
    case kZeitraumAktJahr: return "Aktuelles Jahr";
    case kZeitraumAktMonat: return "Aktueller Monat";
    case kZeitraumJahr: return std::to_string(t.jahr);
    // A March filter of 2024 reads "Mrz 2024".
    case kZeitraumMonat: return std::string(kKurzMonate[t.monat - 1]) + " " + std::to_string(t.jahr);
    // A date that cannot be formatted leaves its side empty, as in "-31.12.2024".
    case kZeitraumFrei: return DatumText(f.datum).value_or("") + "-" + DatumText(f.endeDatum).value_or("");
    default: return "";
  }
}

std::string FilterKontenText(std::int32_t kontenArt) {
  switch (kontenArt) {
    case kKontenAlle: return "Alle Konten";
    case kKontenBestand: return "Bestandskonten";
    case kKontenSpar: return "Sparkonten";
    case kKontenFrei: return "Freie Wahl";
    default: return "";
  }
}

std::string FilterRubrikenText(std::int32_t rubrikenArt) {
  switch (std::abs(rubrikenArt)) {
    case kRubrikenAlle: return "Alle Rubriken";
    case kRubrikenEinnahmen: return "Einnahmen";
    case kRubrikenAusgaben: return "Ausgaben";
    case kRubrikenFrei: return "Freie Wahl";
    default: return "";
  }
}

const char* FilterUeberschrift(int spalte) {
  static const char* const kKopf[kFilterSpalten] = {"Name",         "Zeitraum",      "Betrag von", "Betrag bis",
                                                    "Kontoauswahl", "Rubrikauswahl", "Buchg.-Nr",  "Belegnummer",
                                                    "B.-text",      "Bemerkung"};
  // A column outside 0..9 gives an empty caption instead of reading past the table.
  return spalte >= 0 && spalte < kFilterSpalten ? kKopf[spalte] : "";
}

std::string FilterSpaltenText(const buchungstyp& f, int spalte) {
  switch (spalte) {
    case 0: return f.name;
    case 1: return FilterZeitraumText(f);
    case 2: return f.brutto;
    case 3: return f.bisBetrag;
    case 4: return FilterKontenText(f.kontenArt);
    case 5: return FilterRubrikenText(f.rubrikenArt);
    // The range shows only when vonNummer is set, so a bisNummer on its own is not shown.
    case 6: return f.vonNummer != 0 ? std::to_string(f.vonNummer) + "-" + std::to_string(f.bisNummer) : "";
    // Likewise, the receipt range shows only when its start is set.
    case 7: return f.belegnummer.empty() ? "" : f.belegnummer + "-" + f.bisBeleg;
    case 8: return f.buchungstext;
    case 9: return f.bemerkung;
    default: return "";
  }
}

}  // namespace tessavo
