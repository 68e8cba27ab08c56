#pragma once
// The balances of the money accounts (kind 3) and asset accounts (kind 4) at a date, without a
// screen: the rows of the floating balance window ("Kontostände", TKtoStandDlg) and of the
// reconciliation ("Kontoabgleich", TKtoAbgleichDlg) with its key date, command states and the
// confirmation of TktoAbgleichDatenDlg. Each rebuild walks Buchungen once (Kontostaende) and,
// as both windows do, writes every account's balance at its date into `kontostand`, which the
// book file stores. A reconciliation changes nothing else than `abgleichDatum`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/evaluations/berichtzelle.h"
#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/meldung.h"

namespace tessavo {

inline constexpr const char* kUngueltigesDatum = "Ungültiges Datum";

// --- the floating balance window

enum KontoStandZeilenArt : int {
  kStandKonto = 1,
  kStandZwischensumme = 2,  // "Geldkonten" or "Anlagekonten", bold on silver
  kStandUngueltig = 3,      // "Ungültiges Datum", no amount
};

struct KontoStandZeile {
  int art = kStandKonto;
  std::string text;
  Float80 betrag = 0;
  BerichtZelle betragZelle;  // empty for kStandUngueltig
};

// Its tool buttons and check boxes; all on, as a fresh settings file gives them.
struct KontoStandOptionen {
  bool bestand = true;           // "&Bestand": kind-3 accounts
  bool spar = true;              // "&Spar": kind-4 accounts
  bool zwischensummen = true;    // "&Zwischensummen anzeigen"
  bool gesamtsummen = true;      // "&Gesamtsummen anzeigen"
  bool datumsfeld = true;        // "&Datumsfeld anzeigen"
  bool heuteNachBuchung = true;  // "&aktuelles Datum nach Buchung"
};

class KontoStandAnzeige {
 public:
  // The date field shows today of the book's clock.
  explicit KontoStandAnzeige(Buch& buch);

  KontoStandOptionen optionen;

  // The date field's text, as typed; the list follows at the next KontostaendeAnzeigen.
  const std::string& DatumText() const { return datumText_; }
  void DatumSetzen(std::string text) { datumText_ = std::move(text); }

  // Rebuilds the list. nachBuchung (a booking or an account changed elsewhere): with
  // "&aktuelles Datum nach Buchung" ticked the date first becomes today.
  void KontostaendeAnzeigen(bool nachBuchung);
  // "&Datumsfeld anzeigen" changed: a hidden field goes back to today and the list rebuilds.
  void DatumsfeldAnzeigen(bool an);
  // "&aktuelles Datum nach Buchung" can be ticked only while the date field shows.
  bool HeuteNachBuchungAktiv() const { return optionen.datumsfeld; }
  // Alt+B and Alt+S: turn a tool button over and rebuild.
  void BestandUmschalten();
  void SparUmschalten();

  const std::vector<KontoStandZeile>& Zeilen() const { return zeilen_; }
  // The status bar: shown with "&Gesamtsummen anzeigen"; "Gesamt in " + currency and the total
  // of the listed accounts (empty after an invalid date).
  bool StatusSichtbar() const { return statusSichtbar_; }
  const std::string& GesamtText() const { return gesamtText_; }
  const BerichtZelle& Gesamt() const { return gesamt_; }
  // Bookings whose amount could not be read at the last rebuild.
  const Unlesbar& Unlesbare() const { return unlesbar_; }

 private:
  Buch& buch_;
  std::string datumText_;
  std::vector<KontoStandZeile> zeilen_;
  bool statusSichtbar_ = true;
  std::string gesamtText_;
  BerichtZelle gesamt_;
  Unlesbar unlesbar_;
};

// --- the reconciliation

// Position of the window's view and print settings.
inline constexpr int kAbgleichEinstellung = 12;

enum AbgleichZeilenArt : int {
  kAbgleichKonto = 1,          // id = the account's id
  kAbgleichZwischensumme = 2,  // id 5000 "Geldkonten", 5001 "Anlagekonten"
  kAbgleichGesamt = 3,         // "Gesamt", id 5002
  kAbgleichUngueltig = 4,      // "Ungültiges Datum", id 5003, amount 0
};
inline constexpr std::int32_t kAbgleichIdGeldkonten = 5000;
inline constexpr std::int32_t kAbgleichIdAnlagekonten = 5001;
inline constexpr std::int32_t kAbgleichIdGesamt = 5002;
inline constexpr std::int32_t kAbgleichIdUngueltig = 5003;

// "K&ontenanzeige"
enum Kontenanzeige : int { kAnzeigeAlle = 0, kAnzeigeBestand = 1, kAnzeigeAnlage = 2 };

struct AbgleichZeile {
  int art = kAbgleichKonto;
  std::int32_t id = 0;
  std::string name;  // "Konto"
  Float80 betrag = 0;
  // The other cells: "Abk.", "Kontostand", "letzter Abgleich", "Kontonummer", "BLZ", "Institut".
  std::string abk;
  BerichtZelle stand;
  std::string abgleich;  // empty for an account never reconciled
  std::string kontoNr, blz, institut;
};

// The window's controls that are kept in NutzerEinstellungen entry 12.
struct AbgleichAnsicht {
  bool zwischensummen = true;    // "&Zwischensummen" (zwischensummen)
  bool gesamtsummen = true;      // "Gesa&mtsummen" (unterrubrikenEinzeln)
  int anzeige = kAnzeigeAlle;    // "K&ontenanzeige" (modus)
  std::string stichtag;          // the key date field's text (wahlZeitraum)
};
// An empty or unreadable stored key date gives today as "dd.mm.yyyy".
AbgleichAnsicht AbgleichAnsichtLesen(const Buch& buch);
// The key date is stored empty when it is today, so a later day opens on that day. True when
// a stored value changed.
bool AbgleichAnsichtSchreiben(Buch& buch, const AbgleichAnsicht& ansicht);

struct AbgleichKnoepfe {
  bool abgleichen = false;      // "Abgl&eichen", "Konto abgleichen", "Konto bearbeiten": a current account row
  bool alleAbgleichen = false;  // "A&lle Abgleichen": any account row
  bool zwischensummen = true;   // "&Zwischensummen" enabled: only with "Alle Konten"
};

// The confirmation dialog: its lines, each a plain part followed by a bold one, and beside it
// the warning (empty when there is none).
struct AbgleichDialogZeile {
  std::string text;
  std::string fett;
  bool operator==(const AbgleichDialogZeile&) const = default;
};
struct AbgleichBestaetigung {
  std::vector<AbgleichDialogZeile> zeilen;
  std::vector<std::string> warnung;  // "Achtung!\r...", "(<old date>)", "abgeglichen."
};
// The dialog as a message for the seam: caption "Kontenabgleich", the lines and the warning
// joined by "\r"; OK stands for "Bestätigen", Abbrechen for "Abbrechen".
Meldung AbgleichMeldung(const AbgleichBestaetigung& bestaetigung);

class Kontoabgleich {
 public:
  // The view from entry 12; the list is built by AbgleichListeAufbauen.
  explicit Kontoabgleich(Buch& buch);

  AbgleichAnsicht ansicht;

  void AbgleichListeAufbauen();
  const std::vector<AbgleichZeile>& Zeilen() const { return zeilen_; }
  // The current row, -1 when the list is empty.
  int Aktuell() const { return aktuell_; }
  void Waehle(int zeile);
  AbgleichKnoepfe Knoepfe() const;
  std::string BetraegeIn() const;  // "Beträge in " + currency
  // The key date read from its text; nullopt when it is no date.
  std::optional<double> Stichtag() const;
  const Unlesbar& Unlesbare() const { return unlesbar_; }

  // --- the key date; each rebuilds the list when the date moved and then returns true
  // (the book is changed)
  bool Heute();       // "Heu&te": today, unless it is today already
  bool TagZurueck();  // "&<"
  bool TagVor();      // "&>"
  // A text typed or picked: the list rebuilds. Whether that changes the book is the
  // window's to say (leaving the field with a changed text does).
  void StichtagSetzen(std::string text);

  // --- reconciling: the dialog's texts, then the command through `frage`; true when
  // reconciled (the caller marks the book changed and the account sheet stale)
  AbgleichBestaetigung KontoBestaetigung() const;  // for the current account row
  AbgleichBestaetigung AlleBestaetigung() const;
  bool Abgleichen(const MeldungsFrage& frage);      // "Abgl&eichen": the current account row
  bool AlleAbgleichen(const MeldungsFrage& frage);  // "A&lle Abgleichen": every account row

 private:
  void Zeilengruppe(std::int32_t art, std::int32_t summenId, const char* summenName,
                    const std::vector<Float80>& staende, Float80& gesamt);
  bool Bestaetigt(const AbgleichBestaetigung& b, const MeldungsFrage& frage) const;
  void Abgleich(AbgleichZeile& zeile, double stichtag);
  bool Verschieben(double tage);

  Buch& buch_;
  std::vector<AbgleichZeile> zeilen_;
  int aktuell_ = -1;
  Unlesbar unlesbar_;
};

}  // namespace tessavo
