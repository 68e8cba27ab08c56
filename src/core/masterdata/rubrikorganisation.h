#pragma once
// Reorganising one category ("Kontenplan organisieren", TrubrikOrganisationDlg, and the
// target choice "Zielrubrik auswählen", TrubrikAuswahlDlg) without a screen: the target tree
// with its rules and hints, the confirmation texts, and the two moves: bookings to another
// category (only konto2 changes) or the category under another main category or up to the
// main level. The list of bookings is the journal's (Buchungsliste with the category fixed).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/buch.h"
#include "core/shell/ansichten.h"

namespace tessavo {

// The window's view settings: account node, period, sort column and direction
// (Buchungsliste::AnsichtLesen / AnsichtSchreiben with this entry).
inline constexpr int kOrganisationEinstellung = 23;

enum class Verschiebeart : int {
  Rubrik = 1,     // "&Rubrik verschieben": the category gets a new parent
  Buchungen = 2,  // "Buchung &verschieben": bookings get a new category
};

// What the shell marks stale after a move. Beside the windows of the category lists and
// bookings, the account and cost-centre sheets: they show each booking's category too.
inline constexpr std::array<Ansicht, 13> kNachOrganisationVeraltet{
    Ansicht::Kontenplan,         Ansicht::Buchungsliste, Ansicht::Terminbuchungen,
    Ansicht::FaelligeBuchungen,  Ansicht::Suchen,        Ansicht::Gvr,
    Ansicht::Buchungsuebersicht, Ansicht::Rubrikenblatt, Ansicht::RubrikKonto,
    Ansicht::RubrikZeit,         Ansicht::RubrikKostenstelle, Ansicht::Kontenblatt,
    Ansicht::Kostenstellenblatt,
};

// Whether a category can be reorganised: a category that is no system category and has no
// sub-categories (so the hierarchy never gets deeper than one level).
bool OrganisierenMoeglich(const Buch& buch, std::int32_t rubrik);

// One node of the target tree, in display order.
struct ZielKnoten {
  std::int32_t id = 0;  // 0 for the root, the kind's name
  std::string text;     // "[abk] name"
  int ebene = 0;        // 0 root, 1 main category, 2 sub-category
  bool hatKinder = false;
};

struct ZielWahl {
  bool ok = false;      // "OK" enabled
  std::string hinweis;  // hinweisLabel
};

class RubrikZielAuswahl {
 public:
  // rubrik: the category being organised; its kind and current parent are read from Konten.
  RubrikZielAuswahl(const Buch& buch, std::int32_t rubrik, Verschiebeart modus);

  // Root, the main categories of the kind that are no system category and, when moving
  // bookings, under each its sub-categories (no system ones), in Konten order.
  const std::vector<ZielKnoten>& Knoten() const { return knoten_; }
  bool ImBaum(std::int32_t ziel) const;
  // "Alt: " + the category's full path.
  std::string AlterPfad() const;
  // The rules and the hint for a chosen node (0 for the root).
  ZielWahl Waehle(std::int32_t ziel) const;
  // The question of "OK" and its caption.
  std::string Frage(std::int32_t ziel) const;
  const char* FrageTitel() const;

  std::int32_t Art() const { return art_; }
  std::int32_t OberId() const { return oberId_; }

 private:
  const Buch& buch_;
  std::int32_t rubrik_;
  Verschiebeart modus_;
  std::int32_t art_ = 0;
  std::int32_t oberId_ = 0;
  std::string name_;
  std::vector<ZielKnoten> knoten_;
};

// konto2 := ziel for the bookings at these positions of Buchungen; nothing else of them
// changes. Returns how many were changed (positions out of range are skipped).
int BuchungenVerschieben(Buch& buch, const std::vector<int>& positionen, std::int32_t ziel);

// oberId := ziel (0: the main level), then Konten in tree order again, so that every parent
// stands before its sub-categories. Konten's objects are replaced: anything that points into
// Konten (a Kontoplan) must rebuild. False when there is no such category.
bool RubrikVerschieben(Buch& buch, std::int32_t rubrik, std::int32_t ziel);

}  // namespace tessavo
