/*
 * Computes account balances at a chosen date for two views. The floating window
 * (KontoStandAnzeige) lists cash and investment accounts with optional subtotals and a total; the
 * reconciliation (Kontoabgleich) builds a selectable row list whose view settings live in one
 * user-settings record, and after a confirmed prompt writes the key date into the accounts'
 * abgleichDatum. Both take their balances from one walk in StaendeZumDatum, which also stores each
 * balance in the account's kontostand. Each key-date change rebuilds the reconciliation rows, and
 * the reconcile commands act on the rows of the last build.
 */
#include "core/evaluations/abgleich.h"

#include <algorithm>
#include <cmath>

#include "core/evaluations/engine.h"
#include "core/model/datum.h"

namespace tessavo {

namespace {

std::string Heutetext(const Buch& buch) { return DatumText(buch.uhr.Heute()).value_or(""); }

// The balances at the date from one walk, written into `kontostand` as both windows do.
std::vector<Float80> StaendeZumDatum(Buch& buch, double datum, Unlesbar& unlesbar) {
  // Cleared first, so the numbers left afterwards belong to this walk alone.
  unlesbar.nummern.clear();
  std::vector<Float80> staende = Kontostaende(buch, datum, &unlesbar);
  // The balances run parallel to buch.konten; each account's kontostand receives its balance
  // converted to double.
  for (int i = 0; i < buch.konten.Count(); ++i)
    buch.konten[i].daten.kontostand = double(staende[std::size_t(i)]);
  return staende;
}

// The lists' amount cell: the number format of 12 digits with the book's decimals.
BerichtZelle StandZelle(const Buch& buch, Float80 wert) {
  return {ZahlAnzeige(buch, wert), FarbeDesBetrags(buch, wert)};
}

}  // namespace

// --- the floating balance window

KontoStandAnzeige::KontoStandAnzeige(Buch& buch) : buch_(buch), datumText_(Heutetext(buch)) {}

void KontoStandAnzeige::KontostaendeAnzeigen(bool nachBuchung) {
  // Only with heuteNachBuchung does a booking reset the date to today; otherwise a typed date
  // stays.
  if (nachBuchung && optionen.heuteNachBuchung) datumText_ = Heutetext(buch_);
  zeilen_.clear();
  // Caption and status flag are set before the date check, so they apply also to an invalid date.
  gesamtText_ = "Gesamt in " + buch_.stammdaten.waehrung;
  statusSichtbar_ = optionen.gesamtsummen;
  const std::optional<double> datum = DatumAusText(datumText_);
  if (!datum) {
    zeilen_.push_back({kStandUngueltig, kUngueltigesDatum, 0, {}});
    gesamt_ = {};
    return;
  }
  const std::vector<Float80> staende = StaendeZumDatum(buch_, *datum, unlesbar_);
  Float80 gesamt = 0;
  // Each enabled kind lists its accounts in book order and adds its sum to the total: cash
  // accounts of 100 and -30 give a subtotal of 70 and, with investment accounts off, a total of
  // 70.
  auto gruppe = [&](bool an, std::int32_t art, const char* name) {
    if (!an) return;
    Float80 summe = 0;
    for (int i = 0; i < buch_.konten.Count(); ++i) {
      const kontotyp& k = buch_.konten[i].daten;
      if (k.art != art) continue;
      const Float80 stand = staende[std::size_t(i)];
      zeilen_.push_back({kStandKonto, k.name, stand, StandZelle(buch_, stand)});
      summe += stand;
    }
    gesamt += summe;
    // Also when no account of the kind is listed.
    if (optionen.zwischensummen) zeilen_.push_back({kStandZwischensumme, name, summe, StandZelle(buch_, summe)});
  };
  gruppe(optionen.bestand, kArtGeldkonto, "Geldkonten");
  gruppe(optionen.spar, kArtAnlagekonto, "Anlagekonten");
  gesamt_ = StandZelle(buch_, gesamt);
}

void KontoStandAnzeige::DatumsfeldAnzeigen(bool an) {
  optionen.datumsfeld = an;
  // Switching the date field on keeps the list; switching it off returns to today and redraws.
  if (an) return;
  datumText_ = Heutetext(buch_);
  KontostaendeAnzeigen(false);
}

void KontoStandAnzeige::BestandUmschalten() {
  optionen.bestand = !optionen.bestand;
  KontostaendeAnzeigen(false);
}

void KontoStandAnzeige::SparUmschalten() {
  optionen.spar = !optionen.spar;
  KontostaendeAnzeigen(false);
}

// --- the reconciliation: view settings

AbgleichAnsicht AbgleichAnsichtLesen(const Buch& buch) {
  AbgleichAnsicht a;
  // Without that record the defaults stay. Its unterrubrikenEinzeln holds the total flag, modus is
  // clamped into the three views, and a stored key date is parsed and formatted again, so an
  // unreadable one ends up empty.
  if (buch.nutzerEinstellungen.Count() > kAbgleichEinstellung) {
    const nutzereinstellungentyp& n = buch.nutzerEinstellungen[kAbgleichEinstellung].daten;
    a.gesamtsummen = n.unterrubrikenEinzeln;
    a.zwischensummen = n.zwischensummen;
    a.anzeige = std::clamp<int>(n.modus, kAnzeigeAlle, kAnzeigeAnlage);
    if (const std::optional<double> d = DatumAusText(n.wahlZeitraum)) a.stichtag = DatumText(*d).value_or("");
  }
  // An empty key date means today.
  if (a.stichtag.empty()) a.stichtag = Heutetext(buch);
  return a;
}

bool AbgleichAnsichtSchreiben(Buch& buch, const AbgleichAnsicht& a) {
  if (buch.nutzerEinstellungen.Count() <= kAbgleichEinstellung) return false;
  nutzereinstellungentyp& n = buch.nutzerEinstellungen[kAbgleichEinstellung].daten;
  const std::optional<double> d = DatumAusText(a.stichtag);
  // A key date on today's day is stored empty, so a later read starts at that later day; any other
  // text, even an invalid one, is stored as typed.
  const std::string stichtag = d && std::floor(*d) == std::floor(buch.uhr.Heute()) ? "" : a.stichtag;
  // Compared before writing, so the result says whether the record actually changed.
  const bool geaendert = n.unterrubrikenEinzeln != a.gesamtsummen || n.zwischensummen != a.zwischensummen ||
                         n.modus != a.anzeige || n.wahlZeitraum != stichtag;
  n.unterrubrikenEinzeln = a.gesamtsummen;
  n.zwischensummen = a.zwischensummen;
  n.modus = a.anzeige;
  n.wahlZeitraum = stichtag;
  return geaendert;
}

// --- the confirmation

Meldung AbgleichMeldung(const AbgleichBestaetigung& b) {
  Meldung m;
  m.art = MeldungsArt::Eigene;
  m.titel = "Kontenabgleich";
  m.knoepfe = kKnopfOk | kKnopfAbbrechen;
  // Rows are joined by "\r", each its text directly followed by its bold part; warnings follow
  // after an empty line, one per line.
  for (const AbgleichDialogZeile& z : b.zeilen) {
    if (!m.text.empty()) m.text += "\r";
    m.text += z.text + z.fett;
  }
  if (!b.warnung.empty()) m.text += "\r";
  for (const std::string& w : b.warnung) m.text += "\r" + w;
  return m;
}

// --- the reconciliation list

Kontoabgleich::Kontoabgleich(Buch& buch) : ansicht(AbgleichAnsichtLesen(buch)), buch_(buch) {}

std::optional<double> Kontoabgleich::Stichtag() const { return DatumAusText(ansicht.stichtag); }

std::string Kontoabgleich::BetraegeIn() const { return "Beträge in " + buch_.stammdaten.waehrung; }

void Kontoabgleich::Zeilengruppe(std::int32_t art, std::int32_t summenId, const char* summenName,
                                 const std::vector<Float80>& staende, Float80& gesamt) {
  Float80 summe = 0;
  int n = 0;
  for (int i = 0; i < buch_.konten.Count(); ++i) {
    const kontotyp& k = buch_.konten[i].daten;
    if (k.art != art) continue;
    const Float80 stand = staende[std::size_t(i)];
    AbgleichZeile z;
    z.art = kAbgleichKonto;
    z.id = k.id;
    z.name = k.name;
    z.betrag = stand;
    z.abk = k.abk;
    z.stand = StandZelle(buch_, stand);
    // An abgleichDatum of 0 means never reconciled and shows as an empty cell.
    z.abgleich = k.abgleichDatum == 0 ? "" : DatumText(k.abgleichDatum).value_or("");
    z.kontoNr = k.kontoNr;
    z.blz = k.blz;
    z.institut = k.institut;
    zeilen_.push_back(std::move(z));
    summe += stand;
    ++n;
  }
  gesamt += summe;
  // Unlike the floating window, a group without accounts gets no subtotal.
  if (ansicht.anzeige == kAnzeigeAlle && ansicht.zwischensummen && n > 0) {
    AbgleichZeile z;
    z.art = kAbgleichZwischensumme;
    z.id = summenId;
    z.name = summenName;
    z.betrag = summe;
    z.stand = StandZelle(buch_, summe);
    zeilen_.push_back(std::move(z));
  }
}

void Kontoabgleich::AbgleichListeAufbauen() {
  // The selected row's id is kept across the rebuild; 0 means there is nothing to restore.
  const std::int32_t gemerkt = aktuell_ >= 0 ? zeilen_[std::size_t(aktuell_)].id : 0;
  zeilen_.clear();
  aktuell_ = -1;
  if (const std::optional<double> d = Stichtag()) {
    const std::vector<Float80> staende = StaendeZumDatum(buch_, *d, unlesbar_);
    Float80 gesamt = 0;
    // The Anlage view hides cash accounts, the Bestand view hides investment accounts, the full
    // view shows both.
    if (ansicht.anzeige != kAnzeigeAnlage)
      Zeilengruppe(kArtGeldkonto, kAbgleichIdGeldkonten, "Geldkonten", staende, gesamt);
    if (ansicht.anzeige != kAnzeigeBestand)
      Zeilengruppe(kArtAnlagekonto, kAbgleichIdAnlagekonten, "Anlagekonten", staende, gesamt);
    if (ansicht.gesamtsummen) {
      AbgleichZeile z;
      z.art = kAbgleichGesamt;
      z.id = kAbgleichIdGesamt;
      z.name = "Gesamt";
      z.betrag = gesamt;
      z.stand = StandZelle(buch_, gesamt);
      zeilen_.push_back(std::move(z));
    }
  } else {
    // An invalid key date gives a single row with the message and no amount.
    AbgleichZeile z;
    z.art = kAbgleichUngueltig;
    z.id = kAbgleichIdUngueltig;
    z.name = kUngueltigesDatum;
    zeilen_.push_back(std::move(z));
  }
  // The old row is found again by id; failing that, the first row is selected, even the
  // invalid-date row.
  for (std::size_t i = 0; i < zeilen_.size() && gemerkt != 0; ++i)
    if (zeilen_[i].id == gemerkt) {
      aktuell_ = int(i);
      break;
    }
  if (aktuell_ < 0 && !zeilen_.empty()) aktuell_ = 0;
}

void Kontoabgleich::Waehle(int zeile) { aktuell_ = zeile >= 0 && zeile < int(zeilen_.size()) ? zeile : -1; }

AbgleichKnoepfe Kontoabgleich::Knoepfe() const {
  AbgleichKnoepfe k;
  // Only account rows can be reconciled, so a subtotal, the total or the invalid-date row disables
  // the single command.
  k.abgleichen = aktuell_ >= 0 && zeilen_[std::size_t(aktuell_)].art == kAbgleichKonto;
  k.alleAbgleichen = std::any_of(zeilen_.begin(), zeilen_.end(),
                                 [](const AbgleichZeile& z) { return z.art == kAbgleichKonto; });
  k.zwischensummen = ansicht.anzeige == kAnzeigeAlle;
  return k;
}

// --- the key date

bool Kontoabgleich::Heute() {
  const std::string heute = Heutetext(buch_);
  const std::optional<double> d = Stichtag();
  // Returns false without rebuilding when the key date already reads as today.
  if (d && DatumText(*d) == heute) return false;
  ansicht.stichtag = heute;
  AbgleichListeAufbauen();
  return true;
}

bool Kontoabgleich::Verschieben(double tage) {
  const std::optional<double> d = Stichtag();
  if (!d) return false;
  // The time part is dropped and the shift is in whole days; an unformattable result leaves the
  // key date as it was.
  const std::optional<std::string> text = DatumText(std::floor(*d) + tage);
  if (!text) return false;
  ansicht.stichtag = *text;
  AbgleichListeAufbauen();
  return true;
}

bool Kontoabgleich::TagZurueck() { return Verschieben(-1); }
bool Kontoabgleich::TagVor() { return Verschieben(1); }

void Kontoabgleich::StichtagSetzen(std::string text) {
  // Any text is taken as is; an invalid one shows up as the invalid-date row.
  ansicht.stichtag = std::move(text);
  AbgleichListeAufbauen();
}

// --- reconciling

AbgleichBestaetigung Kontoabgleich::KontoBestaetigung() const {
  AbgleichBestaetigung b;
  // Empty when no account row is selected.
  if (!Knoepfe().abgleichen) return b;
  const AbgleichZeile& z = zeilen_[std::size_t(aktuell_)];
  b.zeilen = {{"Der Kontostand", ""},
              {"", FestText(buch_, z.betrag) + " " + buch_.stammdaten.waehrung},
              {"für das Konto", ""},
              {"", z.name},
              {"stimmt am ", ansicht.stichtag},
              {"mit dem Kontoauszug o.ä. überein.", ""}};
  const TKontoObject* k = buch_.konten.Find(z.id);
  const std::optional<double> d = Stichtag();
  // Compares whole days: a key date one day before the account's stored reconciliation date adds
  // the warning.
  if (k && d && std::floor(*d) < std::floor(k->daten.abgleichDatum))
    b.warnung = {"Achtung!\rDieses Konto wurde \rbereits für einen\rspäteren Zeitpunkt",
                 "(" + DatumText(k->daten.abgleichDatum).value_or("") + ")", "abgeglichen."};
  return b;
}

AbgleichBestaetigung Kontoabgleich::AlleBestaetigung() const {
  static const char* const kFuer[] = {"für alle Konten", "für alle Bestandskonten", "für alle Sparkonten"};
  AbgleichBestaetigung b;
  b.zeilen = {{"Der Kontostand", ""},
              {"", kFuer[std::clamp<int>(ansicht.anzeige, kAnzeigeAlle, kAnzeigeAnlage)]},
              {"stimmt am ", ansicht.stichtag},
              {"mit dem jeweiligen Kontoauszug o.ä. überein.", ""}};
  return b;
}

bool Kontoabgleich::Bestaetigt(const AbgleichBestaetigung& b, const MeldungsFrage& frage) const {
  return GedrueckterKnopf(frage(AbgleichMeldung(b))) == kKnopfOk;
}

void Kontoabgleich::Abgleich(AbgleichZeile& zeile, double stichtag) {
  // The row shows the key-date text even when its account is no longer found.
  if (TKontoObject* k = buch_.konten.Find(zeile.id)) k->daten.abgleichDatum = stichtag;
  zeile.abgleich = ansicht.stichtag;
}

bool Kontoabgleich::Abgleichen(const MeldungsFrage& frage) {
  const std::optional<double> d = Stichtag();
  // The checks run before the prompt, so no question is asked without an account row and a valid
  // date; the stored date is the whole day.
  if (!Knoepfe().abgleichen || !d || !Bestaetigt(KontoBestaetigung(), frage)) return false;
  Abgleich(zeilen_[std::size_t(aktuell_)], std::floor(*d));
  return true;
}

bool Kontoabgleich::AlleAbgleichen(const MeldungsFrage& frage) {
  const std::optional<double> d = Stichtag();
  if (!Knoepfe().alleAbgleichen || !d || !Bestaetigt(AlleBestaetigung(), frage)) return false;
  // Every account row currently listed is reconciled, so the view mode decides which kinds are
  // included.
  for (AbgleichZeile& z : zeilen_)
    if (z.art == kAbgleichKonto) Abgleich(z, std::floor(*d));
  return true;
}

}  // namespace tessavo
