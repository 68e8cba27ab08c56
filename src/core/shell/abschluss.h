#pragma once
// The year-end continuation: the open, just saved book becomes the start of the next period.
// It keeps the chosen master data, can carry the final balances over as opening balances and
// drops every booking. Here are the eleven carry-over choices, the rules of the dialog's check
// boxes, the continuation itself and the command around it (save first, ask, then New).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/shell/dokument.h"

namespace tessavo {

// The carry-over choices, in the order of the dialog's check boxes.
enum UebernahmeFlag : int {
  kUebStammdaten = 0,      // "Allg. Sta&mmdaten"
  kUebRubriken = 1,        // "&Rubriken": kinds 1 and 2
  kUebKonten = 2,          // "&Konten": kinds 3 and 4
  kUebVorlagen = 3,        // "&Vorlagen"
  kUebRgmBuchungen = 4,    // "Regelm. &Buchungen"
  kUebTerminbuchungen = 5, // "T&erminbuchungen"
  kUebFilter = 6,          // "&Filter"
  kUebTextbausteine = 7,   // "&Textbausteine"
  kUebKStellen = 8,        // "K&ostenstellen"
  kUebMwstSaetze = 9,      // "M&WSt-Sätze"
  kUebAnfangsstaende = 10, // "Anfangs&stände der Konten": final balances become opening balances
  kUebernahmeFlags = 11,
};
using Uebernahme = std::array<bool, kUebernahmeFlags>;

// The check box caption of a flag.
const char* UebernahmeText(int flag);

// Whether the flag may be set with the others as they are: templates, recurring and scheduled
// bookings and filters name accounts and categories, so they need both; the opening balances
// need the accounts.
bool UebernahmeMoeglich(const Uebernahme& flags, int flag);

// The radio buttons of the year-end dialog.
enum class UebernahmeArt { Alle, Auswahl, Keine };

struct AbschlussWahl {
  UebernahmeArt art = UebernahmeArt::Alle;
  Uebernahme flags{};  // what the continuation takes over; all clear for Keine
};

// The state of the year-end dialog's radio buttons and check boxes, without a screen.
class AbschlussAuswahl {
 public:
  // "&Alle Stammdaten" chosen, every box ticked.
  explicit AbschlussAuswahl(bool mwstAktiv);

  // A radio button: every box ticked for Alle and Auswahl, unticked for Keine.
  void Waehlen(UebernahmeArt art);
  // A box clicked; only under Auswahl and while it is enabled. A box whose condition goes
  // away is unticked.
  void Setzen(int flag, bool an);

  UebernahmeArt Art() const { return art_; }
  bool Gesetzt(int flag) const { return flags_[std::size_t(flag)]; }
  bool Aktiv(int flag) const;
  // The VAT box shows only in a book with VAT; hidden, it still counts as it is ticked.
  bool Sichtbar(int flag) const { return flag != kUebMwstSaetze || mwstAktiv_; }
  // What OK hands on: Alle sets all eleven flags, Auswahl the boxes, Keine none.
  AbschlussWahl Wahl() const;

 private:
  void Folgen();

  bool mwstAktiv_;
  UebernahmeArt art_ = UebernahmeArt::Alle;
  Uebernahme flags_{};
};

// The continuation on the book in place. Returns the bookings whose amount could not be read
// while the final balances were taken (they counted as 0).
//
// The VAT links stay sound: in a book with VAT, mwstRubrik and vorsteuerRubrik name existing
// VAT categories afterwards. When the categories go, or the master data are reset, they name
// the book's own VAT system categories; missing ones are made as a new VAT book has them.
Unlesbar BuchFortsetzen(Buch& buch, const Uebernahme& flags);

// The question before the year-end closing, asked while the book is untitled or changed.
inline constexpr const char* kAbschlussSpeichernFrage =
    "Datei muß vor dem Neubeginn gespeichert werden.\rWollen Sie mit dem Speichern fortfahren?";

// DateiAbschlussAction: the book is saved first (asking before Save as and before Save), then
// `dialog` (the year-end dialog, nullopt when cancelled) chooses; Alle and Auswahl run the New
// flow with `fortsetzen` (the continuation handler with its flags), Keine the plain New flow.
// True when a new book was made.
bool AbschlussUndNeuanfang(TFileMenuHandler& dok, const MeldungsFrage& frage,
                           const std::function<std::optional<AbschlussWahl>()>& dialog,
                           const std::function<bool(const Uebernahme&)>& fortsetzen);

// tessavo-cli's names of the flags ("stammdaten", "rubriken", ..., "anfangsstaende").
const char* UebernahmeName(int flag);
// "alle", "keine" or a comma list of names; nullopt with the reason in `fehler` when a name is
// unknown or the list asks for what the dialog would not allow.
std::optional<AbschlussWahl> UebernahmeLesen(std::string_view text, std::string& fehler);

}  // namespace tessavo
