#pragma once
// The three flat master-data lists without a screen: cost centres (KStellen, TKStelleDlg),
// VAT rates (MwstSaetze, TMWSTSatzDlg) and text modules (Textbausteine, TTextBausteinDlg).
// One family: a one-level list under a root item with two columns, new / edit / delete /
// move up and down, each entry edited in the entry dialog (eintragdaten.h). What differs
// between them is the table StammlistenArtVon gives. The window mirrors the rows, shows
// Befehle(), runs the commands and, after one changed the book, marks Veraltet() stale and
// the book modified; the dialog is reached through a callback, messages and questions
// through a MeldungsFrage.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/masterdata/eintragdaten.h"
#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/shell/ansichten.h"

namespace tessavo {

enum class Stammart { KStellen, MwstSaetze, Textbausteine };

// What sets the three lists apart.
struct StammlistenArt {
  Stammart art;
  Ansicht ansicht;               // the window's own stale mark
  const char* titel;             // the window's caption
  const char* wurzel;            // the root item
  const char* spalte1;           // column headers
  const char* spalte2;
  int grenze;                    // entries from which "&Neu" is disabled
  const char* grenzHinweis;      // HinweisLabel then
  bool verwendung;               // usage counted (KStelleVerwendung); a used entry stays
  const char* neuName;           // a new entry's name or text
  const char* neuText2;          // a new entry's abk or satz
  const char* dialogTitel;       // caption and PfadLabel of the entry dialog
  const char* systemHinweis;     // the dialog's HinweisLabel for a built-in entry
  const char* loeschFrage;       // "Soll Eintrag " ... " wirklich gelöscht werden?"
  std::vector<Ansicht> veraltet;  // marked stale after an entry was saved or deleted
  bool drucken;                  // "Dr&ucken"
};
const StammlistenArt& StammlistenArtVon(Stammart art);

// Enabled state of the window's commands and HinweisLabel.
struct StammlistenBefehle {
  bool neu = false;
  bool bearbeiten = false;
  bool loeschen = false;
  bool nachOben = false;
  bool nachUnten = false;
  std::string hinweis;  // HinweisLabel: the usage or the limit
  bool fett = false;    // the usage text in bold
  bool operator==(const StammlistenBefehle&) const = default;
};

class Stammliste {
 public:
  Stammliste(Buch& buch, Stammart art);

  const StammlistenArt& Art() const { return art_; }

  // Rows: 0 the root, then one per entry in collection order (row i + 1 = position i).
  int Anzahl() const;
  // Column texts (0, 1): the root shows its name in column 0.
  std::string Text(int zeile, int spalte) const;
  // The row of the entry with that key, -1 when none: a cost centre or text module by its
  // abbreviation, letter case ignored (a text module also without its "#"), a VAT rate by its
  // value ("7" finds "7,0").
  int Suchen(std::string_view schluessel) const;

  int Auswahl() const;  // -1: nothing selected
  void Waehlen(int zeile);

  StammlistenBefehle Befehle() const;
  // The mask of the entry dialog for an entry's row.
  EintragMaske Maske(int zeile) const;

  // --- commands; each does nothing (false) unless Befehle() enables it, and true when the
  // list changed.
  // "&Neu": a new entry through the dialog; on OK appended and selected, on cancel nothing.
  bool Neu(const EintragDialog& dialog, const MeldungsFrage& frage);
  // "B&earbeiten": the selected entry through the dialog; on the root a new entry.
  bool Bearbeiten(const EintragDialog& dialog, const MeldungsFrage& frage);
  // "&Löschen": asks the kind's question (confirmation, Yes/No); on Yes removes the entry.
  bool Loeschen(const MeldungsFrage& frage);
  // The arrows: swaps the selected entry with its neighbour in the collection.
  bool NachOben();
  bool NachUnten();

  // The windows to mark stale after Neu, Bearbeiten or Loeschen changed the list.
  const std::vector<Ansicht>& Veraltet() const { return art_.veraltet; }

 private:
  int Position() const;  // of the selected entry, -1 for the root or nothing
  bool FreieId() const;
  bool Verschieben(int richtung);
  // Runs the dialog on the entry at `position` (-1: a new one, not yet in the list).
  template <class Satz>
  bool EintragBearbeiten(Satz& satz, int position, const EintragDialog& dialog, const MeldungsFrage& frage);
  std::string Doppelt(int position, const EintragDaten& daten) const;

  Buch& buch_;
  const StammlistenArt& art_;
  int auswahl_ = -1;
  std::int32_t auswahlId_ = 0;  // finds the selection again when the list changed elsewhere
};

}  // namespace tessavo
