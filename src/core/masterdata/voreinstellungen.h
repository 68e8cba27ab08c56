#pragma once
// The master settings ("Voreinstellungen bearbeiten", TvoreinstellungDlg) without a screen:
// the working copy of Stammdaten the dialog edits, the checks of its OK, and what OK does to
// the book. The window fills its controls from the copy and writes them back through the
// setters here; tessavo-cli sets the same fields by name.
//
// The password page never shows a stored password: it shows which protection the book has,
// and its entries start empty. It counts as edited once the protection chosen differs from
// the book's or an entry holds text; only then are its checks run and only then does OK
// change the passwords, so an OK that changed the currency keeps them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/betrag.h"
#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/model/records.h"
#include "core/shell/ansichten.h"

namespace tessavo {


inline constexpr const char* kKeinKennwort = "Kein Kennwort eingegeben!";
inline constexpr const char* kKennwortUngleich = "Kennwort und Wiederholung sind nicht identisch!";

// The three radio buttons of the page "Dateischutz".
enum class KennwortSchutz { Ohne, Oeffnen, Schreibschutz };

// The protection the page shows for a book: the write-protect password wins when a book
// from an older version carries both.
KennwortSchutz GespeicherterSchutz(const stammdatentyp& stammdaten);

// The control an OK that failed its checks puts the focus in.
enum class VoreinstellungFokus {
  Bezeichnung,
  Abk,
  KopfText1,
  KopfText2,
  KopfText3,
  Waehrung,
  BezeichnungEinnahme,
  BezeichnungAusgabe,
  PraefixEinnahme,
  PraefixAusgabe,
  Kennwort,       // "&Kennwort", on the page "Dateischutz"
  Wiederholung,   // "Kennwort&wiederholung"
};

struct VoreinstellungFehler {
  std::string text;
  VoreinstellungFokus fokus;
  bool kennwortSeite() const {
    return fokus == VoreinstellungFokus::Kennwort || fokus == VoreinstellungFokus::Wiederholung;
  }
};

class Voreinstellungen {
 public:
  // Opening the dialog: a copy of the book's Stammdaten, the password page showing the
  // book's protection with both entries empty.
  explicit Voreinstellungen(const stammdatentyp& stammdaten);

  // The working copy. Free-text fields are set directly; the fields with a rule go through
  // the setters below. Fields the dialog does not show keep their values.
  stammdatentyp daten;

  void AbkSetzen(std::string_view abk);  // cut to 10 characters
  // 2 or 0; false, and nothing changed, for any other value.
  bool DezimalstellenSetzen(int stellen);
  // "&Ausgaben als positive Werte buchen": ticked gives -1, else 1.
  void AusgabenPositivSetzen(bool positiv) { daten.ausgabenVorzeichen = positiv ? -1 : 1; }
  bool AusgabenPositiv() const { return daten.ausgabenVorzeichen == -1; }

  // The page "Dateischutz".
  KennwortSchutz schutz;
  std::string kennwort;
  std::string wiederholung;
  bool KennwortSeiteBearbeitet() const;
  // The entries are enabled exactly while a password button is chosen.
  bool KennwortFelderAktiv() const { return schutz != KennwortSchutz::Ohne; }

  // The checks of OK: every text must fit the book file; the password page's checks run only
  // when it was edited. nullopt when OK may close the dialog.
  std::optional<VoreinstellungFehler> Pruefen() const;

  const stammdatentyp& Urspruenglich() const { return urspruenglich_; }

 private:
  stammdatentyp urspruenglich_;
  KennwortSchutz anfangsSchutz_;
};

struct VoreinstellungenErgebnis {
  std::optional<VoreinstellungFehler> fehler;  // set: nothing was changed
  bool umgekehrt = false;                      // the stored expenses changed sign
  std::vector<NichtUmgekehrt> nichtUmgekehrt;  // expenses whose amount could not be turned
};

// OK of the dialog: the checks, then the working copy back into the book's Stammdaten (the
// password page only when edited), AusgabenUmkehren when ausgabenVorzeichen changed, and the
// stale marks of the windows that show the master data. Caption, status bar, the refresh of
// the windows in front and the changed mark are the shell's.
VoreinstellungenErgebnis VoreinstellungenUebernehmen(Buch& buch, const Voreinstellungen& v,
                                                     VeralteteAnsichten& veraltet);

// The warning about expenses whose sign stayed; nullopt when every one was turned.
std::optional<Meldung> NichtUmgekehrtMeldung(const std::vector<NichtUmgekehrt>& liste);

// The fields of the first three pages by the names of the Stammdaten record, for
// tessavo-cli: each with its current text ("ja"/"nein" for a check box).
std::vector<std::pair<std::string, std::string>> VoreinstellungFelder(const stammdatentyp& daten);
// Sets one of those fields in the working copy from its text as a user would enter it
// (check boxes: ja/nein, 1/0, true/false); the message when the name or the value is not one
// the dialog accepts.
std::optional<std::string> VoreinstellungSetzen(Voreinstellungen& v, std::string_view feld, std::string_view wert);

}  // namespace tessavo
