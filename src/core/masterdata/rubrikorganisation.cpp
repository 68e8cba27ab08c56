/*
 * Decides whether a category may be reorganised, builds the tree of targets it may go to, judges a
 * chosen target and then carries out the move. RubrikZielAuswahl reads the category's kind, parent
 * and name once, in its constructor, and keeps a reference to the book. The book must therefore
 * outlive it, and those cached values no longer match if the category changes meanwhile. Waehle
 * and Frage supply the hint and the confirmation text for a node. BuchungenVerschieben or
 * RubrikVerschieben then change the book, matching the chosen mode.
 */
#include "core/masterdata/rubrikorganisation.h"

#include "core/masterdata/kontoplan.h"
#include "core/model/konten.h"

namespace tessavo {

bool OrganisierenMoeglich(const Buch& buch, std::int32_t rubrik) {
  const std::int32_t art = KontoArt(buch, rubrik);
  // Only an income or expense category qualifies, never a system one, and only a leaf: ErstesKind
  // giving -1 means no child, so placing it under a main category keeps the tree two levels deep.
  return (art == kArtEinnahme || art == kArtAusgabe) && !IstSystemKonto(buch, rubrik) &&
         ErstesKind(buch, rubrik) == -1;
}

RubrikZielAuswahl::RubrikZielAuswahl(const Buch& buch, std::int32_t rubrik, Verschiebeart modus)
    : buch_(buch), rubrik_(rubrik), modus_(modus) {
  art_ = KontoArt(buch, rubrik);
  oberId_ = tessavo::OberId(buch, rubrik);
  name_ = KontoName(buch, rubrik);

  // The root (id 0) comes first; its hatKinder starts false and is set as soon as any main
  // category is added below it.
  knoten_.push_back({0, WurzelName(buch, art_), 0, false});
  for (const auto& o : buch.konten) {
    const kontotyp& k = o.daten;
    // Only top-level (oberId 0), non-system categories of the same kind become level-1 nodes.
    if (k.art != art_ || k.oberId != 0 || k.systemKonto) continue;
    knoten_.push_back({k.id, "[" + k.abk + "] " + k.name, 1, ErstesKind(buch, k.id) != -1});
    knoten_.front().hatKinder = true;
    // In Rubrik mode the tree stops at main categories, since a category may only be placed under
    // one of them; in Buchungen mode each main category's sub-categories follow it as level-2
    // nodes.
    if (modus_ != Verschiebeart::Buchungen) continue;
    for (const auto& u : buch.konten)
      if (u.daten.oberId == k.id && u.daten.id != k.id && u.daten.art == art_ && !u.daten.systemKonto)
        knoten_.push_back({u.daten.id, "[" + u.daten.abk + "] " + u.daten.name, 2, false});
  }
}

bool RubrikZielAuswahl::ImBaum(std::int32_t ziel) const {
  for (const ZielKnoten& k : knoten_)
    if (k.id == ziel) return true;
  return false;
}

std::string RubrikZielAuswahl::AlterPfad() const { return "Alt: " + KontoVollerPfad(buch_, rubrik_, art_); }

ZielWahl RubrikZielAuswahl::Waehle(std::int32_t ziel) const {
  const ZielKnoten* knoten = nullptr;
  for (const ZielKnoten& k : knoten_)
    if (k.id == ziel) knoten = &k;
  const bool wurzel = ziel == 0;
  const bool kinder = knoten && !wurzel && knoten->hatKinder;
  ZielWahl w;
  if (modus_ == Verschiebeart::Rubrik) {
    // The root stands for no category: records without a category (a template's empty
    // konto2) do not make the main level "used".
    const bool benutzt = !wurzel && KontoVerwendung(buch_, ziel).gesamt != 0;
    // Example: category 12 under main category 5; Waehle(5) fails through ziel == oberId_, and
    // Waehle(12) fails through ziel == rubrik_.
    w.ok = ziel != rubrik_ && ziel != oberId_ && !benutzt;
    w.hinweis = "Neu: " + KontoVollerPfad(buch_, ziel, art_) + " \\ " + name_;
    if (benutzt) w.hinweis = "Auswahl nicht möglich. Rubrik hat bereits Buchungen.";
  } else {
    // Bookings need a leaf: neither the root nor a main category that has sub-categories may
    // receive them.
    w.ok = !wurzel && !kinder && ziel != rubrik_ && ziel != oberId_;
    w.hinweis = "Neu: " + KontoVollerPfad(buch_, ziel, KontoArt(buch_, ziel));
    if (kinder) w.hinweis = "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik.";
  }
  // The later assignments override earlier hints, so the last matching reason in this order is the
  // one shown.
  if (ziel == rubrik_) w.hinweis = "Auswahl nicht möglich. Zielrubrik  mit aktueller Rubrik identisch";
  if (modus_ == Verschiebeart::Rubrik && ziel == oberId_)
    w.hinweis = "Auswahl nicht möglich. Zielrubrik  mit aktueller Oberrubrik identisch";
  if (modus_ == Verschiebeart::Buchungen && wurzel) w.hinweis = "Auswahl nicht möglich. Bitte andere Rubrik wählen.";
  // Only what the tree offers can be chosen (the command line names targets freely).
  if (!knoten) w.ok = false;
  return w;
}

std::string RubrikZielAuswahl::Frage(std::int32_t ziel) const {
  if (modus_ == Verschiebeart::Buchungen)
    return "Sollen wirklich alle ausgewählten Buchungen auf die neue Rubrik \r" +
           KontoVollerPfad(buch_, ziel, KontoArt(buch_, ziel)) + "\rumgebucht werden?";
  return "Soll die ausgewählte Rubrik wirklich als Unterrubrik in die Rubrik \r" +
         KontoVollerPfad(buch_, ziel, art_) + " \\ " + name_ + "\rverschoben werden?";
}

const char* RubrikZielAuswahl::FrageTitel() const {
  return modus_ == Verschiebeart::Buchungen ? "Buchungen verschieben" : "Rubriken verschieben";
}

int BuchungenVerschieben(Buch& buch, const std::vector<int>& positionen, std::int32_t ziel) {
  int anzahl = 0;
  for (int p : positionen) {
    if (p < 0 || p >= buch.buchungen.Count()) continue;
    // Duplicate positions are changed again and counted twice; only out-of-range positions are
    // left out of the count.
    buch.buchungen.Aendern(p, [ziel](buchungstyp& b) { b.konto2 = ziel; });
    ++anzahl;
  }
  return anzahl;
}

bool RubrikVerschieben(Buch& buch, std::int32_t rubrik, std::int32_t ziel) {
  const int i = KontoIndex(buch, rubrik);
  if (i < 0) return false;
  buch.konten[i].daten.oberId = ziel;
  // Re-sorting replaces Konten's objects, so the index i and any pointer into Konten are invalid
  // after this line.
  Kontoplan(buch).KontenInBaumReihenfolge();
  return true;
}

}  // namespace tessavo
