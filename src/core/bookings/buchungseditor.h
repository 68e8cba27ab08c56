#pragma once
// The booking editor without a screen: the record being edited, the editor state, every
// computation, check and question of "Buchung bearbeiten", and the store sequences that the
// list windows and tessavo-cli share. The dialog (or the CLI) passes the fields' texts in
// exactly as typed, reads back what the fields and labels show, and calls OkBtnClick.
//
// Lines: 0 is the single booking; 1..4 are reserved for the split booking ("Stapelbuchung").
// Every per-line function takes the line index; today only line 0 is driven.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/model/neu.h"
#include "core/persistence/einstellungen.h"

namespace tessavo {

// --- modes (who opened the editor)
inline constexpr int kModusBuchung = 1;
inline constexpr int kModusVorlage = 2;
inline constexpr int kModusTerminbuchung = 3;
inline constexpr int kModusRgmBuchung = 4;
inline constexpr int kModusRgmAusFaellig = 5;  // recurring booking changed from the due list
inline constexpr int kModusImport = 6;

inline constexpr int kZeilen = 5;

inline constexpr int kZyklusFrei = 5;  // the interval "frei": months chosen by hand  // line 0 + split lines 1..4

// --- check codes of a line (0 = fine)
enum BuchungsCode : int {
  kCodeOk = 0,
  kCodeBetragNull = 2,
  kCodeMwstLeer = 3,
  kCodeKonto1 = 4,
  kCodeKonto2 = 5,
  kCodeKontenGleich = 6,
  kCodeKStelle = 7,
  kCodeTextLeer = 8,
  kCodeVorlageNameLeer = 10,
  kCodeVorlageNameDoppelt = 11,
  kCodeRgmNameLeer = 12,
  kCodeRgmNameDoppelt = 13,
  kCodeFaelligUngueltig = 14,
  kCodeEndeUngueltig = 15,
  kCodeEndeVorFaellig = 16,
  kCodeBelegLeer = 17,
  kCodeKStelleLeer = 18,
  kCodeBelegUndKStelleLeer = 19,
  // Our own: bad input is reported instead of being replaced silently.
  kCodeDatumUngueltig = 20,   // booking date unreadable
  kCodeMwstUngueltig = 21,    // rate text unreadable
  kCodeBetragUngueltig = 22,  // an amount text unreadable or out of range
  kCodeMwstBereich = 23,      // a rate below 0 or of 100 and more
  kCodeAbgelehnt = 99,        // a question answered No (editor stays open)
};

// The message of a check code ("Unbekannter Fehler" for an unknown code).
std::string BuchungsFehlerText(int code);

// The field that receives the focus.
enum class BuchungsFeld {
  Keins,
  Datum,
  Name,
  Konto1,
  Konto2,
  Brutto,
  Netto,
  Steuer,
  MwstSatz,
  KStelle,
  Buchungstext,
  Bemerkung,
  Belegnummer,
  Faellig,
  EndeDatum,
};

// --- the editor

// Everything one line shows and computes.
struct BuchungsZeile {
  // fields as typed / as shown
  std::string konto2Text;
  std::string bruttoText;  // edit texts of the amount fields ("84,03"), empty allowed
  std::string nettoText;
  std::string steuerText;
  std::string mwstSatzText;  // "19,0"
  std::string kstelleText;
  std::string buchungstext;
  std::string bemerkung;
  bool storniert = false;

  // the line's state
  bool bruttoEingabe = true;   // button B down (false: N down)
  bool steuerManuell = false;  // button S down
  bool steuerbuchung = false;  // Konto 2 is the "Mehrwertsteuer" or "Vorsteuer" category
  bool steuerRubrik = false;   // Konto 2 is one of the tax categories
  std::int32_t konto2 = -1;    // resolved id; -1 not found
  std::int32_t konto2Art = -1; // kind of Konto 2; -1 not found
  std::int32_t buchungsart = -1;  // 0 income, 1 expense, 2 transfer, -1 invalid
  std::int32_t kstelle = 0;    // resolved id; 0 none, -1 unknown

  // rounded values of the amount fields
  Float80 brutto = 0;
  Float80 netto = 0;
  Float80 steuer = 0;
  bool betragUngueltig = false;  // the last typed amount text could not be read
};

// What the dialog shows besides the fields: captions, labels, visibility and enabled state.
struct BuchungsAnsicht {
  std::string caption;     // "Neuer Datensatz", ... (+ " - Schreibgeschützt")
  std::string okText;      // "Buchen" / "Speichern"
  std::string cancelText;  // "Abbrechen" / "Ignorieren"
  std::string repeatText;  // "Ne&u wiederholen" / "Alle Ignorieren"
  std::string hauptLabel;  // "Buchungsnummer" / "Identnummer"
  std::string nameLabel;   // "Vorlagenna&me" / "Na&me"; empty when no name field
  std::string identNr;     // IdentNrLabel
  std::string hinweis1;    // HinweisLabel1
  std::string hinweis2;    // HinweisLabel2
  int hilfe = 0;           // help topic

  bool datumSichtbar = false;
  bool nameSichtbar = false;
  bool belegSichtbar = true;
  bool vorlagenKnoepfe = false;
  bool storniertSichtbar = false;
  bool stapelSichtbar = false;
  bool rgmPanelSichtbar = false;
  bool terminSichtbar = false;   // "Als Terminbu&chg."
  bool mwstSichtbar = false;     // net, N/B, VAT controls
  bool kstelleSichtbar = false;  // the book has cost centres
  bool warnungSichtbar = false;  // no money account or no category
  bool okAktiv = true;           // false for a read-only book

  std::string bruttoLabel;   // "&Bruttobetrag in EUR" / "&Betrag in EUR"
  std::string nettoLabel;    // "&Nettobetrag in EUR"
  std::string buchungstypLabel;  // income/expense label of the book, "Umbuchung", "Ungültig"
  std::string konto1Label;   // full name, "Ungültiges Bestandskonto", "Konto nicht gefunden"
  std::string konto2Label;   // full name of Konto 2 of line 0
  std::string kstelleLabel;  // name or "Kostenstelle nicht gefunden"
  std::string mwstLabel;     // name of the VAT rate, or "Steuerbetrag verändert."
  std::string bruttoBuchungLabel;  // "Bruttobuchung" / "Nettobuchung" / "Steuerbuchung"
  bool rueckbuchung = false;       // "(Rückbuchung)"

  // line 0's controls
  bool bruttoEditierbar = true;
  bool nettoEditierbar = false;
  bool nettoAktiv = true;      // net field and button N (off in a "Steuerbuchung" line)
  bool steuerKnopfAktiv = true;
  bool steuerEditierbar = false;
  bool mwstSatzAktiv = true;
  bool kstelleAktiv = true;
};

// Result of OkBtnClick.
struct OkErgebnis {
  bool ok = false;     // the editor closes with OK
  int code = kCodeOk;  // the code that kept the editor open
  int zeile = 0;       // the failing line
  BuchungsFeld fokus = BuchungsFeld::Keins;
};

// The field values of one booking as texts, for callers without a form (tessavo-cli).
struct BuchungsEingabe {
  std::optional<std::string> datum{};  // "31.12.2025"
  std::optional<std::string> konto1{};
  std::optional<std::string> konto2{};
  std::optional<std::string> brutto{};  // entered as gross
  std::optional<std::string> netto{};   // entered as net (N down)
  std::optional<std::string> steuer{};  // VAT by hand (S down)
  std::optional<std::string> mwstSatz{};
  std::optional<std::string> kstelle{};
  std::optional<std::string> buchungstext{};
  std::optional<std::string> bemerkung{};
  std::optional<std::string> belegnummer{};
  std::optional<std::string> name{};
  std::optional<bool> storniert{};
  std::optional<bool> termin{};  // "Als Terminbu&chg."
};

class BuchungDatenModell {
 public:
  // The settings are changed only through `einstellungen` (ticked check boxes).
  BuchungDatenModell(Buch& buch, Einstellungen& einstellungen);

  // --- opening ("Showing the editor" and loading the lines)
  void Oeffnen(const buchungstyp& satz, int modus, bool neu, bool vonRecord);

  int Modus() const { return modus_; }
  bool Neu() const { return neu_; }
  bool VonRecord() const { return vonRecord_; }

  // Candidate lists, rebuilt on Oeffnen.
  struct Kandidat {
    std::int32_t id = 0;
    std::string abk;
    std::string name;  // money accounts: name; categories: parents and itself joined by " \ "
  };
  const std::vector<Kandidat>& Geldkonten() const { return geldkonten_; }
  const std::vector<Kandidat>& Rubriken() const { return rubriken_; }
  const std::string& NaechsteEinnahmeBelegnummer() const { return belegEinnahme_; }
  const std::string& NaechsteAusgabeBelegnummer() const { return belegAusgabe_; }

  // --- the controls' events. Texts come exactly as typed.
  void SetzeDatum(std::string_view text);
  void SetzeTermin(bool angehakt);
  void SetzeName(std::string_view text);
  void SetzeBelegnummer(std::string_view text);
  void SetzeKonto1(std::string_view text);  // while typing: label only
  void Konto1Verlassen();                   // field rewritten with the found abbreviation
  void SetzeKonto2(int zeile, std::string_view text);  // kind, VAT defaults, receipt number
  void Konto2Verlassen(int zeile);
  void SetzeBrutto(int zeile, std::string_view text);
  void SetzeNetto(int zeile, std::string_view text);
  void SetzeSteuer(int zeile, std::string_view text);
  void SetzeMwstSatz(int zeile, std::string_view text);
  void MwstSatzVerlassen(int zeile);  // "19" -> "19,0"; empty -> "0,0"; unreadable stays for OK to report
  void SetzeBruttoEingabe(int zeile, bool brutto);  // B (true) or N (false)
  void SetzeSteuerManuell(int zeile, bool manuell);  // S down / up
  void SetzeKStelle(int zeile, std::string_view text);
  void KStelleVerlassen(int zeile);
  void SetzeBuchungstext(int zeile, std::string_view text);
  void BuchungstextVerlassen(int zeile);  // text modules with today's date
  void SetzeBemerkung(int zeile, std::string_view text);
  void BemerkungVerlassen(int zeile);
  void SetzeStorniert(int zeile, bool storniert);
  // recurring bookings (modes 4, 5). The month flags follow the first due date and the
  // interval (not "frei"); months set by hand switch the interval to "frei". "unbegrenzt",
  // ticked either way, sets the end date to the last day of the first due date's month.
  void SetzeFaellig(std::string_view text);
  void SetzeEndeDatum(std::string_view text);
  void SetzeUnbegrenzt(bool unbegrenzt);
  void SetzeZyklus(int zyklus);
  void SetzeMonate(const std::array<bool, 12>& monate);

  // All given fields in the order a user fills the form, each field left as in the form.
  void Eingeben(const BuchungsEingabe& e);

  // --- what the form shows
  const BuchungsZeile& Zeile(int zeile) const { return zeilen_[Index(zeile)]; }
  const std::string& DatumText() const { return datumText_; }
  const std::string& Konto1Text() const { return konto1Text_; }
  std::int32_t Konto1() const { return konto1_; }  // resolved id (kinds 3/4); -1 none
  const std::string& Belegnummer() const { return belegnummer_; }
  const std::string& Name() const { return name_; }
  bool Termin() const { return termin_; }
  const std::string& FaelligText() const { return faelligText_; }
  const std::string& EndeDatumText() const { return endeText_; }
  bool Unbegrenzt() const { return unbegrenzt_; }
  int Zyklus() const { return zyklus_; }
  const std::array<bool, 12>& Monate() const { return monate_; }
  std::string StandardSatz() const { return standardSatz_; }
  BuchungsAnsicht Ansicht() const;

  // --- saving and OK
  // Reads the fields into record `zeile` and returns its check code (saving a line).
  int ZeileSpeichern(int zeile);
  // True when the record differs from the one the editor was opened with (or is new).
  bool Geaendert(int zeile) const;
  // "Buchen"/"Speichern" or Enter: saves and checks, asks through `frage`; ok when the
  // editor closes with OK. A read-only book never closes with OK.
  OkErgebnis OkBtnClick(const MeldungsFrage& frage);

  // The records: line i as last saved; Ergebnis() the lines taken on OK (line 0 today).
  const buchungstyp& Datensatz(int zeile) const { return saetze_[Index(zeile)]; }
  std::vector<buchungstyp> Ergebnis() const;
  const buchungstyp& Original() const { return original_; }
  bool Stapelmodus() const { return false; }  // split booking: later

  // Kept after closing, read by the callers (new-booking sequence).
  double LetztesDatum() const { return letztesDatum_; }
  const std::string& LetzterBuchungstext() const { return letzterText_; }

  // --- lookups used by the events (public for the selection tree and the CLI)
  // Konto 1: kinds 3/4 only, prefix fallback; -1 when nothing matches.
  std::int32_t Konto1Suchen(std::string_view text) const;
  // Konto 2: any kind, prefix fallback; a category with sub-categories gives the first one.
  std::int32_t Konto2Suchen(std::string_view text) const;
  // Cost centre: 0 for empty, exact abk, else first abk starting with the text; -1 unknown.
  std::int32_t KStelleSuchen(std::string_view text) const;
  // Full name of an account or category (parents and itself joined by " \ ").
  std::string VollerName(std::int32_t id) const;

 private:
  static std::size_t Index(int zeile);
  void ZeileLaden(int zeile, const buchungstyp& satz);
  void Konto2Auswerten(int zeile);
  void MonateNachZyklus();
  void Berechnen(int zeile, bool vonSteuer);
  void SatzVorschlagen(int zeile);
  std::string BetragText(Float80 wert) const;
  Float80 Runden(Float80 wert) const;
  int Dezimalen() const;
  bool MwstAktiv() const;
  bool KStellenVorhanden() const;
  bool Rueckbuchung(int zeile) const;
  Meldung Frage(std::string text, MeldungsArt art, int zeile) const;

  Buch& buch_;
  Einstellungen& einst_;
  int modus_ = kModusBuchung;
  bool neu_ = true;
  bool vonRecord_ = true;
  bool laden_ = false;

  std::vector<Kandidat> geldkonten_;
  std::vector<Kandidat> rubriken_;
  std::string belegEinnahme_, belegAusgabe_;
  std::string standardSatz_;

  buchungstyp original_;
  std::array<buchungstyp, kZeilen> saetze_{};
  std::array<BuchungsZeile, kZeilen> zeilen_{};

  std::string datumText_;
  bool termin_ = true;
  std::string name_;
  std::string konto1Text_;
  std::int32_t konto1_ = -1;
  std::string belegnummer_;
  std::string faelligText_;
  std::string endeText_;
  bool unbegrenzt_ = true;
  int zyklus_ = 0;
  std::array<bool, 12> monate_{};

  double letztesDatum_ = 0;
  std::string letzterText_;
};

// --- store sequences shared by the list windows and tessavo-cli

// Records handed to the editor.
// "Neue Buchung": next booking id, today; nullopt when the id range is full.
std::optional<buchungstyp> NeuerBuchungssatz(const Buch& buch);
// "Kopieren": copy with the next booking id, name and rgmKennung cleared.
std::optional<buchungstyp> KopierterBuchungssatz(const Buch& buch, const buchungstyp& quelle);
// "Neu von Vorlage": the template with the next booking id; date = letztesDatum when
// Einstellungen::buchungsdatum and letztesDatum != 0, else the template's date.
std::optional<buchungstyp> BuchungssatzVonVorlage(const Buch& buch, const buchungstyp& vorlage,
                                                  const Einstellungen& e, double letztesDatum);

struct Gespeichert {
  BuchungsSammlung sammlung;
  std::int32_t nummer;
};

// New-booking sequence, step 2: each record gets the next booking id (name cleared when
// `nameLoeschen`, for a copied or templated booking); dated after today it stores `termin`
// into Einstellungen::terminbuchung and, when ticked, goes to Terminbuchungen with the next
// scheduled-booking id, otherwise to Buchungen. Texts go to the histories. Stops (and
// returns what was stored) when an id range is full.
std::vector<Gespeichert> NeueBuchungenSpeichern(Buch& buch, Einstellungen& e,
                                                const std::vector<buchungstyp>& saetze, bool termin,
                                                bool nameLoeschen);

// Change sequence: copies `satz` over the stored record with the same number in `sammlung`
// (the number is kept) and adds the texts to the histories; false when there is no such record.
bool BuchungAendern(Buch& buch, BuchungsSammlung sammlung, const buchungstyp& satz);

// Adds a non-empty booking text and remark to the sorted, distinct histories.
void HistorienErgaenzen(Buch& buch, const buchungstyp& satz);

}  // namespace tessavo
