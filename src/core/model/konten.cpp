/*
 * Answers lookups over the collections of a Buch (konten, kstellen, mwstSaetze, vorlagen and the
 * booking collections) with no index of its own: each function scans a collection or uses Find and
 * IndexOf. Accounts get their texts through Konto and their paths through PfadAn, which KontoPfad,
 * KontoIdVonText and RubrikenListe share. Text matching goes through GleichOhneFall and
 * BeginntMitOhneFall, so case is ignored there but not in MwstName or VorlageIndexVonName. Only
 * LoescheArten, the template usage functions and KStellenEntfernen change the book, through Delete
 * and Aendern.
 */
#include "core/model/konten.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/model/datum.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

// Points into the stored object, so the pointer is only valid while the collection is unchanged;
// null when the id is unknown.
const kontotyp* Konto(const Buch& buch, std::int32_t id) {
  const TKontoObject* o = buch.konten.Find(id);
  return o ? &o->daten : nullptr;
}

const kstelletyp* KStelle(const Buch& buch, std::int32_t id) {
  const TKStelleObject* o = buch.kstellen.Find(id);
  return o ? &o->daten : nullptr;
}

// Path of the entry at `pos`: its parent is looked for only among the entries before it.
std::string PfadAn(const Buch& buch, int pos) {
  const kontotyp& k = buch.konten[pos].daten;
  // Only one level is added, so a grandparent never shows. A parent stored after the entry is not
  // found, and the entry then shows its bare name.
  if (k.oberId != 0) {
    for (int i = 0; i < pos; ++i)
      if (buch.konten[i].daten.id == k.oberId) return buch.konten[i].daten.name + "  \\  " + k.name;
  }
  return k.name;
}

// Feld is a pointer to member, so the same scan serves abbreviation and name. An empty text gives
// 0, no match gives -1, and several matches give the first in collection order.
template <class Liste, class Feld>
std::int32_t IdOhneFall(const Liste& liste, std::string_view text, Feld feld) {
  if (text.empty()) return 0;
  for (const auto& o : liste)
    if (GleichOhneFall(o.daten.*feld, text)) return o.daten.id;
  return -1;
}

bool IstRubrik(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

// Rates are texts like "19,0"; one that is not a number counts as 0.
bool SatzIstNull(const std::string& satz) {
  // The comma is replaced because from_chars only reads a dot. A text that does not parse, such as
  // "" or "abc", counts as zero. from_chars also accepts a leading number, so "7%" counts as 7.
  std::string s = satz;
  std::replace(s.begin(), s.end(), ',', '.');
  double wert = 0;
  auto [ende, ec] = std::from_chars(s.data(), s.data() + s.size(), wert);
  return ec != std::errc() || wert == 0;
}

// The predicate is asked once per record, so a booking with the id in both konto1 and konto2
// counts once. The filter collection is not counted.
template <class Zaehlt>
Verwendung Zaehlen(const Buch& buch, Zaehlt zaehlt) {
  auto anzahl = [&](const Buchungen& liste) {
    return int(std::count_if(liste.begin(), liste.end(), [&](const BuchungSicht& b) { return zaehlt(b); }));
  };
  Verwendung v;
  v.buchungen = anzahl(buch.buchungen);
  v.vorlagen = anzahl(buch.vorlagen);
  v.terminbuchungen = anzahl(buch.terminbuchungen);
  v.rgmBuchungen = anzahl(buch.rgmBuchungen);
  v.gesamt = v.buchungen + v.vorlagen + v.terminbuchungen + v.rgmBuchungen;
  return v;
}

}  // namespace

std::string WurzelName(const Buch& buch, std::int32_t art) {
  switch (art) {
    case kArtEinnahme: return buch.stammdaten.bezeichnungEinnahme;
    case kArtAusgabe: return buch.stammdaten.bezeichnungAusgabe;
    case kArtGeldkonto: return "Geldkonto";
    case kArtAnlagekonto: return "Anlagekonto";
    default: return "";
  }
}

std::string KontoName(const Buch& buch, std::int32_t id) {
  const kontotyp* k = Konto(buch, id);
  return k ? k->name : "";
}

std::string KontoAbk(const Buch& buch, std::int32_t id) {
  const kontotyp* k = Konto(buch, id);
  return k ? k->abk : "";
}

std::string KontoPfad(const Buch& buch, std::int32_t id) {
  int pos = buch.konten.IndexOf(id);
  return pos < 0 ? "" : PfadAn(buch, pos);
}

std::string KontoNamenskette(const Buch& buch, std::int32_t id) {
  const TKontoObject* k = buch.konten.Find(id);
  if (!k) return "";
  std::string name = k->daten.name;
  std::int32_t ober = k->daten.oberId;
  // A damaged chain of parents must not loop.
  for (int tiefe = 0; ober != 0 && tiefe < 32; ++tiefe) {
    const TKontoObject* o = buch.konten.Find(ober);
    if (!o) break;
    name = o->daten.name + " \\ " + name;
    ober = o->daten.oberId;
  }
  return name;
}

std::string KontoVollerPfad(const Buch& buch, std::int32_t id, std::int32_t art) {
  std::string pfad = WurzelName(buch, art);
  // The kind comes from the caller and is not looked up from the account, so the root can differ
  // from the account's own kind.
  if (id != 0) pfad += " \\ " + KontoPfad(buch, id);
  return pfad;
}

int KontoIndex(const Buch& buch, std::int32_t id) { return buch.konten.IndexOf(id); }

std::int32_t KontoArt(const Buch& buch, std::int32_t id) {
  const kontotyp* k = Konto(buch, id);
  return k ? k->art : -1;
}

bool IstSystemKonto(const Buch& buch, std::int32_t id) {
  const kontotyp* k = Konto(buch, id);
  return k && k->systemKonto;
}

bool IstArt(const Buch& buch, std::int32_t art, std::int32_t id) {
  // Every entry with that id counts, not only the first.
  return std::any_of(buch.konten.begin(), buch.konten.end(),
                     [&](const TKontoObject& o) { return o.daten.id == id && o.daten.art == art; });
}

std::int32_t OberId(const Buch& buch, std::int32_t id) {
  const kontotyp* k = Konto(buch, id);
  return k ? k->oberId : 0;
}

// Returns the first entry in Konten order whose oberId matches. Called with 0 it returns the first
// top-level entry.
std::int32_t ErstesKind(const Buch& buch, std::int32_t id) {
  for (const auto& o : buch.konten)
    if (o.daten.oberId == id) return o.daten.id;
  return -1;
}

std::string MwstVorgabe(const Buch& buch, std::int32_t id, const std::string& fallback) {
  const kontotyp* k = Konto(buch, id);
  // The fallback is used both for an unknown id and for an account with an empty default.
  return k && !k->mwstVorgabe.empty() ? k->mwstVorgabe : fallback;
}

std::int32_t KontoIdVonText(const Buch& buch, std::string_view text) {
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    if (GleichOhneFall(k.abk, text) || GleichOhneFall(PfadAn(buch, i), text)) return k.id;
  }
  return -1;
}

std::int32_t KontoSuche(const Buch& buch, std::string_view text, bool jedeArt, std::int32_t art1,
                        std::int32_t art2) {
  auto waehlbar = [&](const kontotyp& k) { return jedeArt || k.art == art1 || k.art == art2; };
  for (const auto& o : buch.konten)
    if (waehlbar(o.daten) && GleichOhneFall(o.daten.abk, text)) return o.daten.id;
  // The text is shortened one step at a time from its full length down to 1, and the first
  // eligible abbreviation starting with the current prefix wins. Example: abbreviations "Bank" and
  // "Buero" with text "Bx": no exact match, "Bx" matches nothing, and "B" returns Bank because it
  // comes first. An empty text skips this loop.
  for (std::size_t n = ZeichenAnzahl(text); n >= 1; --n) {
    std::string_view anfang = ZeichenKuerzen(text, n);
    for (const auto& o : buch.konten)
      if (waehlbar(o.daten) && BeginntMitOhneFall(o.daten.abk, anfang)) return o.daten.id;
  }
  return -1;
}

void LoescheArten(Buch& buch, std::int32_t art1, std::int32_t art2) {
  // The loop runs backwards, so a Delete that shifts later entries never skips one.
  for (int i = buch.konten.Count() - 1; i >= 0; --i) {
    std::int32_t art = buch.konten[i].daten.art;
    if (art == art1 || art == art2) buch.konten.Delete(i);
  }
}

std::int32_t KStelleIdVonAbk(const Buch& buch, std::string_view text) {
  return IdOhneFall(buch.kstellen, text, &kstelletyp::abk);
}

std::int32_t KStelleIdVonName(const Buch& buch, std::string_view text) {
  return IdOhneFall(buch.kstellen, text, &kstelletyp::name);
}

std::string KStelleAbk(const Buch& buch, std::int32_t id) {
  const kstelletyp* k = KStelle(buch, id);
  return k ? k->abk : "";
}

std::string KStelleName(const Buch& buch, std::int32_t id) {
  const kstelletyp* k = KStelle(buch, id);
  return k ? k->name : "";
}

KStellenTreffer KStelleSuche(const Buch& buch, std::string_view text) {
  // No match keeps the typed text as what is shown and "-1" as the name. A prefix hit shows the
  // entry's whole abbreviation, and the first such entry in collection order wins.
  if (text.empty()) return {"", ""};
  KStellenTreffer t{std::string(text), "-1"};
  for (const auto& o : buch.kstellen) {
    if (GleichOhneFall(o.daten.abk, text)) {
      t.name = o.daten.name;
      break;
    }
  }
  for (const auto& o : buch.kstellen) {
    if (BeginntMitOhneFall(o.daten.abk, text)) {
      t.angezeigt = o.daten.abk;
      t.name = o.daten.name;
      break;
    }
  }
  return t;
}

std::string MwstName(const Buch& buch, std::string_view satz) {
  // The comparison is exact and case-sensitive, so "19,0" does not find "19".
  for (const auto& o : buch.mwstSaetze)
    if (o.daten.satz == satz) return o.daten.name;
  return "";
}

Auswahlliste GeldkontenListe(const Buch& buch, bool mitSystem) {
  Auswahlliste liste;
  // The outer loop runs over the kinds, so every kind 3 entry comes before every kind 4 entry.
  // position is the index in Konten, not in the list.
  for (std::int32_t art : {kArtGeldkonto, kArtAnlagekonto})
    for (int i = 0; i < buch.konten.Count(); ++i) {
      const kontotyp& k = buch.konten[i].daten;
      if (k.art == art && (mitSystem || !k.systemKonto)) liste.push_back({k.name, i});
    }
  return liste;
}

Auswahlliste RubrikenListe(const Buch& buch, std::int32_t art, bool alleEbenen, bool ohneInaktive,
                           bool mitSystem, bool nurBlaetter) {
  Auswahlliste liste;
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    // art 0 takes both income and expense kinds.
    if (!(art == 0 ? IstRubrik(k.art) : k.art == art)) continue;
    if (k.systemKonto && !mitSystem) continue;
    if (k.gvrInaktiv && ohneInaktive) continue;
    // Example: top-level A with child A1, and top-level B without children. nurBlaetter takes A1
    // and B; otherwise only A and B are taken; alleEbenen takes all three.
    bool nimmt = alleEbenen || (nurBlaetter ? (k.oberId != 0 || ErstesKind(buch, k.id) == -1) : k.oberId == 0);
    if (nimmt) liste.push_back({PfadAn(buch, i), i});
  }
  return liste;
}

Auswahlliste MwstListe(const Buch& buch, bool mitNull) {
  Auswahlliste liste;
  for (int i = 0; i < buch.mwstSaetze.Count(); ++i) {
    const mwsttyp& m = buch.mwstSaetze[i].daten;
    // The display text is the rate's id as a decimal number, not its name or rate.
    if (mitNull || !SatzIstNull(m.satz)) liste.push_back({std::to_string(m.id), i});
  }
  return liste;
}

std::vector<std::string> BuchungsdatenListe(const Buch& buch) {
  std::set<double> tage;
  // The set orders the doubles and drops exact duplicates only.
  for (const BuchungSicht b : buch.buchungen) tage.insert(b.datum());
  std::vector<std::string> liste;
  for (double tag : tage)
    if (auto text = DatumText(tag); text && (liste.empty() || liste.back() != *text)) liste.push_back(*text);
  return liste;
}

Verwendung KontoVerwendung(const Buch& buch, std::int32_t id) {
  return Zaehlen(buch, [id](const BuchungSicht& b) { return b.konto1() == id || b.konto2() == id; });
}

Verwendung KStelleVerwendung(const Buch& buch, std::int32_t id) {
  return Zaehlen(buch, [id](const BuchungSicht& b) { return b.kstelle() == id; });
}

int VorlageIndex(const Buch& buch, std::int32_t nummer) { return buch.vorlagen.IndexOf(nummer); }

int VorlageIndexVonName(const Buch& buch, std::string_view name) {
  for (int i = 0; i < buch.vorlagen.Count(); ++i)
    if (buch.vorlagen[i].name() == name) return i;
  return -1;
}

void VorlageBenutzt(Buch& buch, int position) {
  // A position outside the collection is ignored without error.
  if (position >= 0 && position < buch.vorlagen.Count())
    buch.vorlagen.Aendern(position, [](buchungstyp& v) { ++v.nutzung; });
}

void VorlagenNutzungLoeschen(Buch& buch) {
  for (int i = 0; i < buch.vorlagen.Count(); ++i)
    if (buch.vorlagen[i].nutzung() != 0) buch.vorlagen.Aendern(i, [](buchungstyp& v) { v.nutzung = 0; });
}

std::vector<int> MeistbenutzteVorlagen(const Buch& buch) {
  std::vector<int> positionen(std::size_t(buch.vorlagen.Count()));
  for (std::size_t i = 0; i < positionen.size(); ++i) positionen[i] = int(i);
  // stable_sort descending by nutzung keeps the collection order among equal counts. With fewer
  // than 12 templates, all positions are returned.
  std::stable_sort(positionen.begin(), positionen.end(), [&](int a, int b) {
    return buch.vorlagen[a].nutzung() > buch.vorlagen[b].nutzung();
  });
  if (positionen.size() > 12) positionen.resize(12);
  return positionen;
}

std::string Intervallname(int index) {
  static constexpr const char* kNamen[] = {"monatlich",    "zweimonatlich", "vierteljährlich",
                                           "halbjährlich", "jährlich",      "frei"};
  // Index 5 is "frei"; any other index gives the text "-1", not an empty one.
  return index >= 0 && index < 6 ? kNamen[index] : "-1";
}

void KStellenEntfernen(Buch& buch) {
  // Unlike the usage counts, this also covers the filter collection. Only records with a nonzero
  // cost centre are rewritten.
  for (Buchungen* liste : {&buch.buchungen, &buch.terminbuchungen, &buch.rgmBuchungen, &buch.vorlagen, &buch.filter})
    for (int i = 0; i < liste->Count(); ++i)
      if ((*liste)[i].kstelle() != 0) liste->Aendern(i, [](buchungstyp& b) { b.kstelle = 0; });
}

}  // namespace tessavo
