#pragma once
// The journal ("Buchungsliste", TBListeDlg) without a screen: the three selection trees (built
// by core/model/baeume), the query built from the selection, the rows of the matching bookings
// with their column texts, sorting, the view settings, the enable rules of the commands, and
// add / refresh / delete.
// The Qt window and `tessavo-cli journal` both drive this class.
//
// Rows are kept compact (position and a few numbers); column texts are made on request, so
// a book of a million bookings lists and sorts quickly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/model/baeume.h"
#include "core/model/buch.h"
#include "core/model/grossspeicher.h"
#include "core/model/meldung.h"
#include "core/model/perioden.h"

namespace tessavo {

// --- columns
enum JournalSpalte : int {
  kSpalteNummer = 0,       // "B.-Nr."
  kSpalteBeleg = 1,        // "Beleg-Nr."
  kSpalteStorniert = 2,    // "stor."
  kSpalteDatum = 3,        // "Datum"
  kSpalteArt = 4,          // "Art"
  kSpalteText = 5,         // "Buchungstext"
  kSpalteBrutto = 6,       // gross ("Brutto" / "Betrag")
  kSpalteNetto = 7,        // "Netto"
  kSpalteMwst = 8,         // "MWSt."
  kSpalteSatz = 9,         // "St.-satz"
  kSpalteKonto1 = 10,      // "Konto 1"
  kSpalteKonto2 = 11,      // "Konto 2/Rubrik"
  kSpalteBemerkung = 12,   // "Bemerkung"
  kSpalteKStelle = 13,     // "Kostenstelle"
};
inline constexpr int kJournalSpalten = 14;

// Sort direction as stored: 1 ascending, 0 descending.
inline constexpr int kAbsteigend = 0;
inline constexpr int kAufsteigend = 1;

// Header caption of a column (HTML for the amount columns); `mwst` = the book has VAT.
std::string JournalUeberschrift(int spalte, bool mwst);

// The text of a journal column for any booking-like record, exactly as the journal shows it
// (the plan lists use it for their booking columns); "B.-Nr." and "stor." are the journal's own.
std::string JournalZellText(const Buch& buch, const BuchungSicht& b, int spalte);
// The colour of an amount column of the record (gross; with VAT also net and VAT).
BetragFarbe JournalZellFarbe(const Buch& buch, const BuchungSicht& b, int spalte);
// Text columns compare case-insensitively by this key.
std::string TextSchluessel(std::string_view text);

// --- the query of the journal
// Date range of the period (day 1 of its first month .. last day of its last month; the whole
// period switches the date test off), the one account id and the one category id. Booking
// numbers and amounts use the full range, so that every booking can be listed (the neutral
// query stops at booking number 9999). stornoArt 0 shows cancelled bookings, 2 hides them.
abfragetyp JournalAbfrage(const PeriodenListe& perioden, std::int32_t kontoId,
                          std::int32_t rubrikId, const std::string& periodeText,
                          bool storniertZeigen = true);
// The same for the period at `periodeIndex` (quarter texts repeat in every year).
abfragetyp JournalAbfrage(const PeriodenListe& perioden, std::int32_t kontoId,
                          std::int32_t rubrikId, int periodeIndex, bool storniertZeigen = true);

// --- rows
struct JournalZeile {
  std::int32_t position = 0;  // in Buchungen
  std::int32_t nummer = 0;
  double datum = 0;
  double brutto = 0;  // as shown: rounded, an expense times ausgabenVorzeichen
  double netto = 0;   // as shown (equals brutto without VAT)
  float satz = 0;     // VAT rate as shown; 0 for transfers
  std::int8_t art = 0;
  bool storniert = false;
  bool unlesbar = false;  // a stored amount of the booking is no number and shows as 0
  double Mwst() const { return brutto - netto; }
};

// The commands' state: Enabled / visible.
struct JournalKnoepfe {
  bool neu = true;             // "&Neue Buchg."
  bool vonVorlage = true;      // "Neu von &Vorlage"
  bool bearbeiten = false;     // "B&earbeiten": exactly one row selected
  bool kopieren = false;       // "&Kopieren": a row selected
  bool loeschen = false;       // "&Löschen": a row, deleting allowed, not read-only
  bool loeschenSichtbar = false;  // popup entry: deleting allowed and not read-only
  bool drucken = true;         // "Dr&ucken"
};

class Buchungsliste {
 public:
  explicit Buchungsliste(Buch& buch);

  // --- trees. `heute` decides the months of the period list.
  // Rebuilds the three trees; the selected period text is kept when it still exists, else
  // the first entry; an account or category id that vanished falls back to the root.
  void BaeumeAufbauen(double heute, bool quartale);
  // True when the first or last booking month or today's month changed since the last build.
  bool ZeitraumVeraltet(double heute) const;
  const Baum& Konten() const { return kontenBaum_; }
  const Baum& Rubriken() const { return rubrikenBaum_; }
  const Baum& Zeitraeume() const { return zeitraumBaum_; }
  const PeriodenListe& Perioden() const { return perioden_; }

  // --- selection (ids of the tree nodes, the period by its text). Once the trees are built,
  // each setter rebuilds the list when the value changed; Aufbauen() rebuilds it always.
  // BaeumeAufbauen does not rebuild the list: call Aufbauen() after it.
  void WaehleKonto(std::int32_t id);
  void WaehleRubrik(std::int32_t id);
  void WaehleZeitraum(const std::string& periodeText);  // the first period with this text
  void WaehleZeitraumIndex(int index);                   // a node of the period tree
  int ZeitraumIndex() const { return periodeIndex_; }
  void SetzeStorniertZeigen(bool zeigen);
  std::int32_t KontoWahl() const { return kontoId_; }
  std::int32_t RubrikWahl() const { return rubrikId_; }
  const std::string& ZeitraumWahl() const { return periodeText_; }
  bool StorniertZeigen() const { return storniertZeigen_; }
  abfragetyp Abfrage() const;
  // The search window: the list follows a fixed query (the selected filter's FilterAbfrage)
  // instead of the trees, and is rebuilt; "&Neue Buchg." then presets nothing.
  void SetzeFesteAbfrage(abfragetyp abfrage);
  // Presets of Konto 1 and Konto 2 for "&Neue Buchg." (0: none).
  std::int32_t VorgabeKonto1() const;
  std::int32_t VorgabeKonto2() const;

  // --- the list
  // Rows of every matching booking in Buchungen order, then sorted; the selected index is
  // kept (the last row when the list got shorter, -1 when empty).
  void Aufbauen();
  int Anzahl() const { return int(zeilen_.size()); }
  const JournalZeile& Zeile(int i) const { return zeilen_[std::size_t(i)]; }
  BuchungSicht Buchung(int i) const;
  // The VAT columns show only in a book with VAT, the cost centre only when there are any.
  bool SpalteSichtbar(int spalte) const;
  // Column text of a row, exactly as the list shows it.
  std::string Text(int zeile, int spalte) const;
  // Colour of the amount columns (gross; with VAT also net and VAT); Normal otherwise.
  BetragFarbe Farbe(int zeile, int spalte) const;
  // Number of rows + " von " + number of bookings of the book; when some rows show a damaged
  // amount as 0, ", " + their number + " mit unlesbarem Betrag (als 0 gezeigt)".
  std::string Status() const;
  // Rows whose booking has a stored amount that is no number.
  int Unlesbar() const;
  // Row of the booking with that number, -1 when it is not listed.
  int ZeileVon(std::int32_t nummer) const;
  // Texts of the highest and the lowest value of an amount column (gross, net, VAT) as the
  // list shows them; empty without rows. Digits have one width in a list font, so the
  // widest text of the column is one of these two.
  std::vector<std::string> BetragsExtreme(int spalte) const;

  // --- selection of a row
  int Auswahl() const { return auswahl_; }
  void Waehle(int zeile);  // -1 for none
  JournalKnoepfe Knoepfe(int gewaehlt = -1) const;  // gewaehlt: selected rows, -1 = Auswahl()

  // --- sorting
  int SortSpalte() const { return sortSpalte_; }
  int SortRichtung() const { return sortRichtung_; }  // kAufsteigend / kAbsteigend
  // Column click: a new column sorts ascending, the sort column again reverses. Sorting the
  // sort column the other way turns the rows round instead of sorting them again.
  void SpalteGeklickt(int spalte);
  void Sortieren(int spalte, int richtung);
  // <0, 0, >0: how row a compares to row b by the column, ascending (ties broken by the
  // booking number, then the position).
  int Vergleichen(const JournalZeile& a, const JournalZeile& b, int spalte) const;

  // --- changes of the bookings
  // The booking with that number was added to Buchungen: its row is added (and selected)
  // when it matches, or only selected when it is listed already; true when listed.
  bool BuchungHinzugefuegt(std::int32_t nummer);
  // The booking with that number was changed: its row is rebuilt or removed; true when listed.
  bool BuchungGeaendert(std::int32_t nummer);
  // Deletes the selected booking after the confirmation (with `warnung` set); the row that
  // then has the same index is selected. False when nothing was deleted.
  bool AuswahlLoeschen(bool& warnung, const MeldungsFrage& frage);

  // --- view settings, entry 0 of NutzerEinstellungen (the journal's)
  // Restores account, category, period, sort column and direction (before BaeumeAufbauen).
  // Another entry (a window that fixes the category) keeps all but the category; a book
  // without that entry keeps the selection as it is.
  void AnsichtLesen(int eintrag = 0);
  // Writes them back; true when any of them changed (the caller marks the book changed).
  bool AnsichtSchreiben(int eintrag = 0);

 private:
  bool ZeileBauen(int position, JournalZeile& z) const;
  void SortierenIntern();
  bool MwstAktiv() const;
  std::string Name(std::int32_t id) const;
  std::string Feld(const BuchungSicht& b, int spalte) const;  // text columns
  std::string IdText(int spalte, std::int32_t id) const;      // account and cost-centre columns
  // Rank of every text id of the bookings for the text or remark column, kept until the
  // bookings change.
  const std::vector<std::uint32_t>& TextRaenge(int spalte) const;

  Buch& buch_;
  Baum kontenBaum_, rubrikenBaum_, zeitraumBaum_;
  PeriodenListe perioden_;
  MonatsBereich bereich_{};
  int heuteMonat_ = 0, heuteJahr_ = 0;
  bool gebaut_ = false;

  std::int32_t kontoId_ = kAlleKonten;
  std::int32_t rubrikId_ = kAlleRubriken;
  std::string periodeText_;
  int periodeIndex_ = -1;
  bool storniertZeigen_ = true;
  std::optional<abfragetyp> festeAbfrage_;

  using Zeilen = std::vector<JournalZeile, GrossSpeicher<JournalZeile>>;
  Zeilen zeilen_;
  int auswahl_ = -1;
  int sortSpalte_ = kSpalteNummer;
  int sortRichtung_ = kAufsteigend;
  bool sortiert_ = false;  // zeilen_ are in the order of sortSpalte_ and sortRichtung_
  struct RangCache {
    const Buchungen* liste = nullptr;
    std::uint64_t stand = 0;
    std::vector<std::uint32_t> rang;
  };
  mutable RangCache textRaenge_, bemerkungRaenge_;
  mutable std::pair<Float80, std::string> satzText_;
};

}  // namespace tessavo
