#pragma once
// The single-entry dialog (TEintragDatenDlg) without a screen: which panels it shows, its
// fields as texts, the checks of its OK, and how each kind of record is filled from and
// stored into. The chart of accounts and the three flat lists (cost centres, VAT rates,
// text modules) edit their entries through it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/konten.h"
#include "core/model/meldung.h"
#include "core/model/records.h"

namespace tessavo {

inline constexpr const char* kAbkuerzungVorhanden = "Abkürzung bereits vorhanden!";

// The entry dialog's fields as texts.
struct EintragDaten {
  std::string name;           // NameEdit
  std::string abk;            // AbkEdit
  std::string blz;
  std::string kontoNr;
  std::string institut;
  std::string inhaber;
  std::string anfangsstand;   // "1234,56"; empty counts as 0
  std::string abgleichDatum;  // "TT.MM.JJJJ"; empty = no date
  std::string mwstVorgabe;    // "7,5"; empty = none
  bool gvrAktiv = true;       // "in Überschußrechnung &aktiv"
  bool aktiv = true;          // panel TBSDaten: "Textbaustein &aktiv"
  std::string beschreibung;   // panel MWSTDaten: "&Beschreibung"
  std::string prozent;        // panel MWSTDaten: "&Prozent (%)", "19,0"
  bool operator==(const EintragDaten&) const = default;
};

// What the dialog shows besides the fields.
struct EintragMaske {
  std::string titel;          // caption
  std::string pfad;           // PfadLabel
  std::string nameLabel = "&Name";
  bool nameAbk = true;        // NameEdit and AbkEdit shown
  bool gesperrt = false;      // NameEdit and AbkEdit disabled: a built-in entry
  int nameLaenge = 25;        // characters the fields take
  int abkLaenge = 5;
  bool konto = false;         // panel Kontodaten (accounts)
  bool gvrAktiv = false;      // panel gvrAktivPanel (categories)
  bool rubrikDaten = false;   // panel RubrikDaten: a category, no system entry, VAT on
  bool tbsDaten = false;      // panel TBSDaten
  bool tbsAktiv = false;      // its check box "Textbaustein &aktiv" (hidden for cost centres)
  bool mwstDaten = false;     // panel MWSTDaten
  std::string hinweis;        // HinweisLabel; hidden when empty
  std::string waehrung;       // WaehrungLabel
  int dezimalstellen = 2;
};

enum class EintragFeld {
  Name, Abk, Blz, KontoNr, Institut, Inhaber, Anfangsstand, AbgleichDatum, MwstVorgabe, Beschreibung, Prozent
};

struct EintragFehler {
  std::string text;
  EintragFeld feld;
};

// The checks of the dialog's OK, in order: "Bezeichnung darf nicht leer sein!" and
// "Abkürzung darf nicht leer sein!" (blanks alone count as empty; the VAT panel's description
// and "Prozentsatz darf nicht leer sein"), then our own: characters a book file cannot hold,
// an unreadable or too large opening balance, an unreadable date, a rate that is no number
// from 0 to under 100. Only the fields the mask shows and enables are read.
std::vector<EintragFehler> EintragPruefen(const EintragMaske& maske, const EintragDaten& daten);

// The fields filled from a record: for an account or category the opening balance with the
// book's decimals and the default rate with its one decimal.
EintragDaten EintragDatenVon(const kontotyp& k, const EintragMaske& maske);
EintragDaten EintragDatenVon(const kstelletyp& k);
EintragDaten EintragDatenVon(const mwsttyp& m);
EintragDaten EintragDatenVon(const tbstyp& t);

// Stores what the dialog shows into the record; the data must have passed EintragPruefen.
// Account or category: name, abk (up to 10 characters), and for an account blz (up to 8),
// kontoNr, institut, inhaber, abgleichDatum and anfangsstand; for a category gvrInaktiv and,
// when the rate is shown, mwstVorgabe ("19,0", empty when empty).
void EintragSchreiben(kontotyp& k, const EintragDaten& daten, const EintragMaske& maske);
// Cost centre: name, abk (up to 10), aktiv. A built-in one keeps name and abk.
void EintragSchreiben(kstelletyp& k, const EintragDaten& daten, const EintragMaske& maske);
// VAT rate: name, satz with one decimal ("7" becomes "7,0").
void EintragSchreiben(mwsttyp& m, const EintragDaten& daten);
// Text module: text, abk with "#" in front (up to 10), aktiv. A built-in one keeps text and abk.
void EintragSchreiben(tbstyp& t, const EintragDaten& daten, const EintragMaske& maske);

// A text module's key as stored: "#" in front unless it starts with one, up to 10 characters.
std::string TextbausteinAbk(std::string_view abk);
// A VAT rate as stored ("7,0"); nullopt for a text that is no rate from 0 to under 100.
std::optional<std::string> MwstSatzText(std::string_view prozent);

// The usage text of an entry in use: n + " Einträge vorhanden (" ... ") - Löschen nicht möglich!".
std::string VerwendungsText(const Verwendung& v);

// Shows the entry dialog; false when cancelled, else the data hold what was entered.
using EintragDialog = std::function<bool(const EintragMaske& maske, EintragDaten& daten)>;
// The message when the entered data clash with another entry of the list, else empty.
using EintragDoppelt = std::function<std::string(const EintragDaten& daten)>;

// Shows the dialog again and again until its data pass EintragPruefen (which the dialog runs
// on its OK; a caller that did not is answered the same way) and `doppelt`; each failure is
// told through `frage` (information, OK). False when cancelled.
bool EintragDialogLauf(const EintragMaske& maske, EintragDaten& daten, const EintragDialog& dialog,
                       const MeldungsFrage& frage, const EintragDoppelt& doppelt);

}  // namespace tessavo
