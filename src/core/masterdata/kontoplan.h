#pragma once
// The chart of accounts and categories ("Konten und Rubriken", TKontoPlanDlg) without a
// screen: the four-rooted tree as rows with levels and column texts, the enabled state of
// the commands with the usage text of the selected entry, new / edit / delete / move up and
// down, the entries edited through the entry dialog (eintragdaten.h). The window
// mirrors the rows into its tree and runs these steps; the dialog is reached through a
// callback, messages and questions through a MeldungsFrage.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/masterdata/eintragdaten.h"
#include "core/model/buch.h"
#include "core/model/konten.h"
#include "core/model/meldung.h"
#include "core/persistence/ergebnis.h"

namespace tessavo {

// The tree holds at most this many items, the four roots included.
inline constexpr int kKontoplanHoechstzahl = 3000;
inline constexpr int kKontoplanSpalten = 7;

inline constexpr const char* kKeineWeiterenKonten = "Keine weiteren Konten möglich";

// One item of the tree, in display order: a root, then its entries, each category followed
// by its sub-categories.
struct KontoplanZeile {
  std::int32_t art = 0;           // kind of the root above (1..4)
  int ebene = 0;                  // 0 root, 1 top-level entry, 2 sub-category
  TKontoObject* konto = nullptr;  // nullptr for a root
  bool hatKinder = false;
};

// Enabled state of the window's commands and the texts beside them.
struct KontoplanBefehle {
  bool neu = false;
  bool bearbeiten = false;
  bool loeschen = false;
  bool nachOben = false;
  bool nachUnten = false;
  bool organisieren = false;
  std::string verwendung;  // BuchungLabel
  bool fett = false;       // the usage text in bold
  std::string hinweis;     // HinweisLabel: the item limit
  bool operator==(const KontoplanBefehle&) const = default;
};

// True when another entry of Konten has this abbreviation, letter case ignored.
bool AbkuerzungVergeben(const Buch& buch, const TKontoObject* selbst, std::string_view abk);

class Kontoplan {
 public:
  explicit Kontoplan(Buch& buch);

  // Rebuilds the tree from Konten. The selected entry stays selected when it still exists,
  // else the first root is selected.
  void Aufbauen();

  int Anzahl() const { return int(zeilen_.size()); }
  const KontoplanZeile& Zeile(int i) const { return zeilen_[std::size_t(i)]; }
  // The row of an entry, -1 when it is not in the tree.
  int ZeileVon(const TKontoObject* konto) const;
  // Column texts (0..6): name, abk, rate or opening balance, account number, BLZ, bank, holder.
  std::string Text(int zeile, int spalte) const;
  // Caption of column 3: "USt-satz/Anf.-stand" with VAT, else "Anfangsstand".
  std::string Spalte3Titel() const;

  int Auswahl() const { return auswahl_; }  // -1: nothing selected
  void Waehlen(int zeile);
  const TKontoObject* Gewaehlt() const;

  KontoplanBefehle Befehle() const;

  // The mask of the dialog for the entry at a row.
  EintragMaske Maske(int zeile) const;

  // Puts Konten into the tree's order (each parent before its sub-categories) and rebuilds
  // over the new objects: after a category got another parent.
  void KontenInBaumReihenfolge();

  // --- commands; each does nothing (false) unless Befehle() enables it.
  // "Neu": a new entry under the selected root or level-1 category, through the dialog; on
  // OK it is appended to Konten and selected. True when Konten changed.
  bool Neu(const EintragDialog& dialog, const MeldungsFrage& frage);
  // "Bearbeiten": the selected entry through the dialog; on a root a new entry.
  bool Bearbeiten(const EintragDialog& dialog, const MeldungsFrage& frage);
  // "Löschen": asks "Soll Eintrag "name" wirklich gelöscht werden?"; on Yes removes the
  // entry and its sub-categories from the tree and from Konten.
  bool Loeschen(const MeldungsFrage& frage);
  // Swap with the previous / next sibling; Konten is then rebuilt in tree order.
  bool NachOben();
  bool NachUnten();

 private:
  struct Knoten {
    TKontoObject* konto = nullptr;
    std::vector<TKontoObject*> kinder;
  };

  void ZeilenBilden();
  // Selects a row and remembers what it shows, so that a rebuild finds it again without
  // touching entries that may be gone.
  void SetzeAuswahl(int zeile);
  void Auswaehlen(std::int32_t art, const TKontoObject* konto);
  // Root index (0..3) of a kind, -1 for another kind.
  static int WurzelIndex(std::int32_t art);
  bool Verschieben(int richtung);
  EintragMaske MaskeFuer(std::int32_t art, const TKontoObject* eltern, const kontotyp& k) const;
  bool EintragBearbeiten(kontotyp& k, const EintragMaske& maske, const TKontoObject* selbst,
                         const EintragDialog& dialog, const MeldungsFrage& frage);

  Buch& buch_;
  std::array<std::vector<Knoten>, 4> baum_;
  std::vector<KontoplanZeile> zeilen_;
  int auswahl_ = -1;
  std::int32_t auswahlArt_ = 0;  // kind of the selected row's root
  std::int32_t auswahlId_ = 0;   // id of the selected entry
  bool auswahlWurzel_ = true;    // a root (or nothing) is selected
};

// Loads the sample chart of accounts into the book: Konten replaced, every entry reconciled
// yesterday. The VAT links of the master data (mwstRubrik, vorsteuerRubrik) follow to the
// chart's system categories of the same kind and abbreviation; a system category the chart
// lacks is kept in front. A missing file changes nothing (done); a damaged one leaves the
// book as it was (an error).
DateiErgebnis BeispielkontenrahmenVerwenden(Buch& buch, const std::string& pfad);

}  // namespace tessavo
