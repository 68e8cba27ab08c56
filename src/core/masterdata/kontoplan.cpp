/*
 * Keeps the chart of accounts as a tree with four roots, built from the book's Konten list and
 * flattened into the rows the window displays. Aufbauen groups entries by parent id under the root
 * of their kind, and ZeilenBilden turns baum_ into zeilen_. SetzeAuswahl records the selection by
 * kind and id, so a rebuild over new objects finds it again. Befehle derives which commands the
 * selected row allows; Neu, Bearbeiten, Loeschen and the moves check it, change baum_ and Konten
 * together, and rebuild the rows. BeispielkontenrahmenVerwenden replaces Konten with a loaded
 * chart while keeping system entries and the VAT links.
 */
#include "core/masterdata/kontoplan.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/text.h"
#include "core/model/umgebung.h"
#include "core/persistence/datmodul.h"

namespace tessavo {
namespace {

// Root order of the tree; WurzelIndex maps a kind to its position here, and baum_ holds one list
// per position.
constexpr std::array<std::int32_t, 4> kWurzelArten{kArtEinnahme, kArtAusgabe, kArtGeldkonto, kArtAnlagekonto};

// Only income and expense entries are categories, which can have sub-categories, a default rate
// and the organise command.
bool IstRubrik(std::int32_t art) { return art == kArtEinnahme || art == kArtAusgabe; }

}  // namespace

bool AbkuerzungVergeben(const Buch& buch, const TKontoObject* selbst, std::string_view abk) {
  // Compares against the abbreviation as EintragSchreiben would store it, cut to kAbkLaenge; the
  // entry being edited is skipped by address.
  const std::string_view gekuerzt = ZeichenKuerzen(abk, kAbkLaenge);
  return std::any_of(buch.konten.begin(), buch.konten.end(), [&](const TKontoObject& o) {
    return &o != selbst && GleichOhneFall(o.daten.abk, gekuerzt);
  });
}

// --- the tree

Kontoplan::Kontoplan(Buch& buch) : buch_(buch) { Aufbauen(); }

int Kontoplan::WurzelIndex(std::int32_t art) {
  for (std::size_t i = 0; i < kWurzelArten.size(); ++i)
    if (kWurzelArten[i] == art) return int(i);
  return -1;
}

void Kontoplan::Aufbauen() {
  // Sub-categories by the id of their parent, in Konten order.
  std::unordered_map<std::int32_t, std::vector<TKontoObject*>> kinder;
  // Any non-zero oberId files the entry under that id, whether or not such a parent exists.
  for (auto& o : buch_.konten)
    if (o.daten.oberId != 0) kinder[o.daten.oberId].push_back(&o);

  // An entry is shown once even when a damaged book names two parents with its parent's id.
  std::unordered_set<const TKontoObject*> gezeigt;
  for (std::size_t w = 0; w < baum_.size(); ++w) {
    auto& wurzel = baum_[w];
    wurzel.clear();
    for (auto& o : buch_.konten) {
      // Top-level entries go under the root of their own kind; gezeigt keeps any object from
      // getting a second row.
      if (o.daten.oberId != 0 || o.daten.art != kWurzelArten[w] || !gezeigt.insert(&o).second) continue;
      Knoten k{&o, {}};
      // Sub-categories are attached only below categories and never to the entry itself; children
      // of an account or of a missing parent get no row.
      if (IstRubrik(o.daten.art))
        if (auto it = kinder.find(o.daten.id); it != kinder.end())
          for (TKontoObject* kind : it->second)
            if (kind != &o && gezeigt.insert(kind).second) k.kinder.push_back(kind);
      wurzel.push_back(std::move(k));
    }
  }
  ZeilenBilden();
  // The selected entry again (found by its id: the old objects may be gone), else its root,
  // else the first root.
  int zeile = -1;
  // For example, a selected sub-category with id 42 under expenses is found again as the row with
  // root kind expenses and entry id 42; a selected root is matched by kind alone.
  for (std::size_t i = 0; i < zeilen_.size() && zeile < 0; ++i) {
    const KontoplanZeile& z = zeilen_[i];
    if (z.art == auswahlArt_ && (auswahlWurzel_ ? !z.konto : z.konto && z.konto->daten.id == auswahlId_))
      zeile = int(i);
  }
  // When nothing matches, for instance because the entry was deleted, row 0 (the first root) is
  // selected.
  SetzeAuswahl(zeile < 0 ? 0 : zeile);
}

void Kontoplan::SetzeAuswahl(int zeile) {
  // An out-of-range row clears the selection, which is then remembered as a root with kind 0 and
  // id 0.
  auswahl_ = zeile >= 0 && zeile < Anzahl() ? zeile : -1;
  auswahlWurzel_ = auswahl_ < 0 || !zeilen_[std::size_t(auswahl_)].konto;
  auswahlArt_ = auswahl_ < 0 ? 0 : zeilen_[std::size_t(auswahl_)].art;
  auswahlId_ = auswahlWurzel_ ? 0 : zeilen_[std::size_t(auswahl_)].konto->daten.id;
}

void Kontoplan::ZeilenBilden() {
  zeilen_.clear();
  for (std::size_t w = 0; w < baum_.size(); ++w) {
    // Each root's row is followed by its entries, and each entry directly by its sub-categories at
    // level 2; a root row has children as soon as it holds any entry.
    zeilen_.push_back({kWurzelArten[w], 0, nullptr, !baum_[w].empty()});
    for (const Knoten& k : baum_[w]) {
      zeilen_.push_back({kWurzelArten[w], 1, k.konto, !k.kinder.empty()});
      for (TKontoObject* kind : k.kinder) zeilen_.push_back({kWurzelArten[w], 2, kind, false});
    }
  }
}

int Kontoplan::ZeileVon(const TKontoObject* konto) const {
  if (!konto) return -1;
  for (std::size_t i = 0; i < zeilen_.size(); ++i)
    if (zeilen_[i].konto == konto) return int(i);
  return -1;
}

void Kontoplan::Auswaehlen(std::int32_t art, const TKontoObject* konto) {
  // If there is no entry, or the entry is not in the tree, the root row of art is selected; if art
  // matches no root, the selection is cleared.
  int zeile = konto ? ZeileVon(konto) : -1;
  for (std::size_t i = 0; i < zeilen_.size() && zeile < 0; ++i)
    if (zeilen_[i].ebene == 0 && zeilen_[i].art == art) zeile = int(i);
  SetzeAuswahl(zeile);
}

void Kontoplan::Waehlen(int zeile) { SetzeAuswahl(zeile); }

const TKontoObject* Kontoplan::Gewaehlt() const {
  return auswahl_ >= 0 && auswahl_ < Anzahl() ? zeilen_[std::size_t(auswahl_)].konto : nullptr;
}

std::string Kontoplan::Spalte3Titel() const {
  return buch_.stammdaten.mwstAktiv ? "USt-satz/Anf.-stand" : "Anfangsstand";
}

std::string Kontoplan::Text(int zeile, int spalte) const {
  const KontoplanZeile& z = Zeile(zeile);
  // A root row shows only its name, in column 0.
  if (!z.konto) return spalte == 0 ? WurzelName(buch_, z.art) : "";
  const kontotyp& k = z.konto->daten;
  const bool rubrik = IstRubrik(z.art);
  switch (spalte) {
    case 0: return k.name;
    case 1: return k.abk;
    case 2:
      // A category shows its rate with "%"; an account shows its opening balance rounded to the
      // book's decimals, and its bank columns.
      if (rubrik) return k.mwstVorgabe.empty() ? "" : k.mwstVorgabe + "%";
      return BetragEditText(RundenKaufmaennisch(k.anfangsstand, buch_.stammdaten.dezimalstellen),
                            buch_.stammdaten.dezimalstellen);
    case 3: return rubrik ? "" : k.kontoNr;
    case 4: return rubrik ? "" : k.blz;
    case 5: return rubrik ? "" : k.institut;
    case 6: return rubrik ? "" : k.inhaber;
    default: return "";
  }
}

KontoplanBefehle Kontoplan::Befehle() const {
  KontoplanBefehle b;
  const KontoplanZeile* z = auswahl_ >= 0 && auswahl_ < Anzahl() ? &zeilen_[std::size_t(auswahl_)] : nullptr;
  // With nothing or a root selected, only Neu is offered.
  if (!z || !z->konto) {
    b.neu = true;
  } else {
    const kontotyp& k = z->konto->daten;
    const Verwendung eigen = KontoVerwendung(buch_, k.id);
    b.bearbeiten = true;
    // A top-level category with sub-categories can always take new children, but it can be deleted
    // only when neither it nor any sub-category is in use.
    if (z->ebene == 1 && z->hatKinder) {
      int unten = 0;
      // Sub-category rows follow their parent directly, so counting stops at the first row that is
      // not at level 2.
      for (int i = auswahl_ + 1; i < Anzahl() && zeilen_[std::size_t(i)].ebene == 2; ++i)
        unten += KontoVerwendung(buch_, zeilen_[std::size_t(i)].konto->daten.id).gesamt;
      b.neu = true;
      if (unten != 0) {
        b.verwendung = "Einträge für Unterrubrik vorhanden";
      } else if (eigen.gesamt != 0) {
        // Its own bookings would be left pointing at nothing.
        b.verwendung = VerwendungsText(eigen);
        b.fett = true;
      } else {
        b.loeschen = true;
        b.verwendung = "Keine Einträge vorhanden";
      }
    } else {
      // Without sub-categories: deletable and open to new entries only when unused; a sub-category
      // never takes new entries because the tree has two levels.
      if (eigen.gesamt > 0) {
        b.verwendung = VerwendungsText(eigen);
        b.fett = true;
      } else {
        b.loeschen = true;
        b.neu = true;
        b.verwendung = "Keine Einträge vorhanden";
      }
      if (z->ebene == 2) b.neu = false;
      // Organise is offered for non-system categories that have no sub-categories.
      b.organisieren = IstRubrik(z->art) && !k.systemKonto;
    }
    // A system entry is never deletable and never takes new entries; its usage text gets a prefix.
    if (k.systemKonto) {
      b.verwendung = "[Systemkonto] " + b.verwendung;
      b.neu = false;
      b.loeschen = false;
    }
    // A selected account never offers Neu; only its root row does.
    if (!IstRubrik(z->art)) b.neu = false;

    int vor = -1, nach = -1;
    const int ebene = z->ebene;
    // The scan stops at a row of a lower level, so a sub-category finds siblings only under its
    // own parent, while a level-1 entry skips its siblings' sub-categories.
    for (int i = auswahl_ - 1; i >= 0 && zeilen_[std::size_t(i)].ebene >= ebene; --i)
      if (zeilen_[std::size_t(i)].ebene == ebene) {
        vor = i;
        break;
      }
    for (int i = auswahl_ + 1; i < Anzahl() && zeilen_[std::size_t(i)].ebene >= ebene; ++i)
      if (zeilen_[std::size_t(i)].ebene == ebene) {
        nach = i;
        break;
      }
    b.nachOben = vor >= 0;
    b.nachUnten = nach >= 0;
  }
  // At kKontoplanHoechstzahl rows no entry can be added, whatever else holds; for example, 2996
  // entries plus the four roots reach 3000.
  if (Anzahl() >= kKontoplanHoechstzahl) {
    b.neu = false;
    b.hinweis = kKeineWeiterenKonten;
  }
  return b;
}

EintragMaske Kontoplan::MaskeFuer(std::int32_t art, const TKontoObject* eltern, const kontotyp& k) const {
  const stammdatentyp& s = buch_.stammdaten;
  EintragMaske m;
  // Accounts get the Kontodaten panel and categories the gvrAktiv panel; the rate panel also needs
  // VAT switched on and a non-system entry.
  m.konto = !IstRubrik(art);
  m.titel = m.konto ? "Kontodaten" : "Rubrikendaten";
  m.pfad = WurzelName(buch_, art);
  // The path is the root's name, plus the parent's name for a sub-category.
  if (eltern) m.pfad += " \\  " + eltern->daten.name;
  m.gvrAktiv = !m.konto;
  m.rubrikDaten = s.mwstAktiv && !m.konto && !k.systemKonto;
  if (k.systemKonto) m.hinweis = "Dieses Konto ist ein Systemkonto.";
  // Currency mode 2 shows "EUR" regardless of the stored currency text.
  m.waehrung = s.waehrungsModus == 2 ? "EUR" : s.waehrung;
  m.dezimalstellen = s.dezimalstellen;
  return m;
}

EintragMaske Kontoplan::Maske(int zeile) const {
  const KontoplanZeile& z = Zeile(zeile);
  const TKontoObject* eltern = nullptr;
  // The parent of a level-2 row is the nearest level-1 row above it, since sub-categories sit
  // directly below their parent.
  if (z.ebene == 2)
    for (int i = zeile - 1; i >= 0 && !eltern; --i)
      if (zeilen_[std::size_t(i)].ebene == 1) eltern = zeilen_[std::size_t(i)].konto;
  // A root row has no entry; an empty static record yields the mask for a non-system entry of that
  // kind.
  static const kontotyp kLeer;
  return MaskeFuer(z.art, eltern, z.konto ? z.konto->daten : kLeer);
}

bool Kontoplan::EintragBearbeiten(kontotyp& k, const EintragMaske& maske, const TKontoObject* selbst,
                                  const EintragDialog& dialog, const MeldungsFrage& frage) {
  // The dialog edits texts only; k changes only after OK, passed checks and an abbreviation no
  // entry other than selbst uses.
  EintragDaten d = EintragDatenVon(k, maske);
  if (!EintragDialogLauf(maske, d, dialog, frage, [&](const EintragDaten& e) {
        return AbkuerzungVergeben(buch_, selbst, e.abk) ? kAbkuerzungVorhanden : "";
      }))
    return false;
  EintragSchreiben(k, d, maske);
  return true;
}

bool Kontoplan::Neu(const EintragDialog& dialog, const MeldungsFrage& frage) {
  if (!Befehle().neu) return false;
  const KontoplanZeile* z = auswahl_ >= 0 ? &zeilen_[std::size_t(auswahl_)] : nullptr;
  // With no selection, a new income category is made.
  const std::int32_t art = z ? z->art : kArtEinnahme;
  // A selected level-1 category becomes the parent; on a root row the entry goes to the top level.
  TKontoObject* eltern = z && z->ebene == 1 ? z->konto : nullptr;
  const char* name = art == kArtGeldkonto ? "neues Geldkonto" : art == kArtAnlagekonto ? "neues Anlagekonto" : "neue Rubrik";
  auto neu = NeuesKonto(buch_.konten, art, name, eltern ? eltern->daten.id : 0, buch_.uhr.Heute());
  if (!neu) return false;
  // The new object is not in Konten yet, so AbkuerzungVergeben compares it with every existing
  // entry; on cancel it is not appended.
  if (!EintragBearbeiten(neu->daten, MaskeFuer(art, eltern, neu->daten), neu.get(), dialog, frage)) return false;

  TKontoObject& angefuegt = buch_.konten.Append(std::move(neu));
  // The tree is extended in place rather than rebuilt, so the new entry appears at the end of its
  // root or parent.
  auto& wurzel = baum_[std::size_t(WurzelIndex(art))];
  if (eltern) {
    for (Knoten& k : wurzel)
      if (k.konto == eltern) k.kinder.push_back(&angefuegt);
  } else {
    wurzel.push_back({&angefuegt, {}});
  }
  ZeilenBilden();
  SetzeAuswahl(ZeileVon(&angefuegt));
  return true;
}

bool Kontoplan::Bearbeiten(const EintragDialog& dialog, const MeldungsFrage& frage) {
  if (auswahl_ < 0 || auswahl_ >= Anzahl()) return false;
  // A copy, because ZeilenBilden below replaces zeilen_.
  const KontoplanZeile z = zeilen_[std::size_t(auswahl_)];
  // Editing a root row means creating a new entry.
  if (!z.konto) return Neu(dialog, frage);
  if (!EintragBearbeiten(z.konto->daten, Maske(auswahl_), z.konto, dialog, frage)) return false;
  ZeilenBilden();
  return true;
}

bool Kontoplan::Loeschen(const MeldungsFrage& frage) {
  if (!Befehle().loeschen) return false;
  const KontoplanZeile z = zeilen_[std::size_t(auswahl_)];
  Meldung m;
  m.art = MeldungsArt::Bestaetigung;
  m.text = "Soll Eintrag \"" + z.konto->daten.name + "\" wirklich gelöscht werden?";
  m.knoepfe = kKnopfJa | kKnopfNein;
  if (GedrueckterKnopf(frage(m)) != kKnopfJa) return false;

  // What to select afterwards: the next sibling, else the previous one, else the parent.
  std::unordered_set<const TKontoObject*> weg{z.konto};
  auto& wurzel = baum_[std::size_t(WurzelIndex(z.art))];
  const TKontoObject* danach = nullptr;
  bool wurzelDanach = false;
  if (z.ebene == 1) {
    auto it = std::find_if(wurzel.begin(), wurzel.end(), [&](const Knoten& k) { return k.konto == z.konto; });
    for (TKontoObject* kind : it->kinder) weg.insert(kind);
    // For example, deleting the middle one of three entries selects the third, deleting the last
    // selects the one before it, and deleting the only one selects the root.
    if (it + 1 != wurzel.end())
      danach = (it + 1)->konto;
    else if (it != wurzel.begin())
      danach = (it - 1)->konto;
    else
      wurzelDanach = true;
    wurzel.erase(it);
  } else {
    for (Knoten& k : wurzel) {
      auto it = std::find(k.kinder.begin(), k.kinder.end(), z.konto);
      if (it == k.kinder.end()) continue;
      // For a sub-category: the next sibling, else the previous one, else its parent.
      danach = it + 1 != k.kinder.end() ? *(it + 1) : it != k.kinder.begin() ? *(it - 1) : k.konto;
      k.kinder.erase(it);
      break;
    }
  }
  // Rows and selection are rebuilt from baum_ before Konten shrinks, so the selection is taken
  // from objects that still exist.
  ZeilenBilden();
  if (wurzelDanach)
    Auswaehlen(z.art, nullptr);
  else
    Auswaehlen(z.art, danach);
  // Deleting from the back keeps the lower indexes valid while the loop runs.
  for (int i = buch_.konten.Count() - 1; i >= 0; --i)
    if (weg.count(&buch_.konten[i])) buch_.konten.Delete(i);
  return true;
}

bool Kontoplan::NachOben() { return Befehle().nachOben && Verschieben(-1); }
bool Kontoplan::NachUnten() { return Befehle().nachUnten && Verschieben(+1); }

bool Kontoplan::Verschieben(int richtung) {
  // Relies on Befehle having found a sibling in this direction, so the swapped position exists.
  const KontoplanZeile z = zeilen_[std::size_t(auswahl_)];
  auto& wurzel = baum_[std::size_t(WurzelIndex(z.art))];
  if (z.ebene == 1) {
    auto it = std::find_if(wurzel.begin(), wurzel.end(), [&](const Knoten& k) { return k.konto == z.konto; });
    const auto i = std::size_t(it - wurzel.begin());
    std::swap(wurzel[i], wurzel[std::size_t(int(i) + richtung)]);
  } else {
    for (Knoten& k : wurzel) {
      auto it = std::find(k.kinder.begin(), k.kinder.end(), z.konto);
      // Swaps inside the parent's child list in which the entry is found.
      if (it != k.kinder.end()) std::iter_swap(it, it + richtung);
    }
  }
  ZeilenBilden();
  // Konten is rewritten in the new order, and the tree is rebuilt over the moved objects.
  KontenInBaumReihenfolge();
  return true;
}

void Kontoplan::KontenInBaumReihenfolge() {
  // Konten takes the display order; entries the tree does not show (a parent that is
  // missing or stands under another kind) keep their order behind them, so none is lost.
  std::unordered_set<const TKontoObject*> imBaum;
  std::vector<TKontoObject*> reihenfolge;
  for (const KontoplanZeile& z : zeilen_)
    if (z.konto) {
      imBaum.insert(z.konto);
      reihenfolge.push_back(z.konto);
    }
  for (auto& o : buch_.konten)
    if (!imBaum.count(&o)) reihenfolge.push_back(&o);

  Konten neu;
  neu.Reserve(reihenfolge.size());
  // Each entry is moved into a new object, so pointers into the old list refer to moved-from
  // objects; this is why Aufbauen rebuilds and the selection is found by id.
  for (TKontoObject* o : reihenfolge) neu.Append(std::make_unique<TKontoObject>(std::move(*o)));
  buch_.konten = std::move(neu);
  Aufbauen();  // the same tree over the new objects; the selection is found by its id
}

// --- the sample chart

DateiErgebnis BeispielkontenrahmenVerwenden(Buch& buch, const std::string& pfad) {
  // System entries are copied before loading, because loading replaces Konten.
  std::vector<kontotyp> systemKonten;
  for (const auto& o : buch.konten)
    if (o.daten.systemKonto) systemKonten.push_back(o.daten);
  // A failed load returns its result before the kept system entries are put back.
  if (DateiErgebnis e = BeispielkontenrahmenLaden(buch, pfad); !e) return e;

  // Maps each old system entry's id to the id it has afterwards, for the VAT links.
  std::unordered_map<std::int32_t, std::int32_t> neueIds;
  // Kept entries are inserted at the front, in their old order.
  int vorne = 0;
  for (kontotyp alt : systemKonten) {
    const TKontoObject* gleich = nullptr;
    for (const auto& o : buch.konten)
      if (o.daten.systemKonto && o.daten.art == alt.art && GleichOhneFall(o.daten.abk, alt.abk)) {
        gleich = &o;
        break;
      }
    if (gleich) {
      neueIds[alt.id] = gleich->daten.id;
      continue;
    }
    // The chart lacks it: the book keeps it, under a fresh id if the chart uses the old one.
    const std::int32_t altId = alt.id;
    if (buch.konten.IndexOf(alt.id) >= 0) {
      auto id = NeueKontoId(buch.konten);
      // When no fresh id is available, the entry is left out and links to it are not remapped.
      if (!id) continue;
      alt.id = *id;
    }
    // Dated the day before today.
    alt.abgleichDatum = buch.uhr.Heute() - 1;
    auto o = std::make_unique<TKontoObject>();
    o->daten = alt;
    o->analyse.id = alt.id;
    buch.konten.Insert(vorne++, std::move(o));
    neueIds[altId] = alt.id;
  }
  // Only these two master-data links are remapped; an id without an entry in neueIds stays as it
  // was.
  for (std::int32_t* link : {&buch.stammdaten.mwstRubrik, &buch.stammdaten.vorsteuerRubrik})
    if (auto it = neueIds.find(*link); it != neueIds.end()) *link = it->second;
  return {};
}

}  // namespace tessavo
