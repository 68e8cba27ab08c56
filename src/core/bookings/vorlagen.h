#pragma once
// The templates window "Vorlagen" without a screen, as the master-data page and as the chooser
// "Vorlage auswählen": its columns and their texts, which commands are enabled, a copy with a
// fresh number and deleting. The move buttons use EintragVerschieben (reihenfolge.h); a move
// does not mark the book changed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/buch.h"
#include "core/model/meldung.h"
#include "core/persistence/einstellungen.h"

namespace tessavo {

// The window offers new templates while the list (root "Vorlage" included) holds fewer than
// 100 entries. Templates stored from the booking editor are not limited.
inline constexpr int kVorlagenGrenze = 99;
inline constexpr const char* kKeineWeiterenVorlagen = "Keine weiteren Vorlagen möglich";
// The chooser's panel over an empty list.
inline constexpr const char* kKeineVorlagen = "Keine Vorlagen vorhanden.\r\nLegen Sie zuerst Vorlagen an.";

inline constexpr int kVorlagenSpalten = 8;

struct VorlagenSpalte {
  const char* titel;
  const char* hinweis;  // empty: none
  int breite;           // default width, key "Spalte " + index of section "Vorlagen"
};
// Name, Art, Betrag, Konto 1, Konto 2, Buchungstext, Bemerkungen, Kostenstelle.
const std::array<VorlagenSpalte, kVorlagenSpalten>& VorlagenSpaltenInfo();
// The cost-centre column only in a book with cost centres.
bool VorlagenSpalteSichtbar(const Buch& buch, int spalte);

// "E" income, "A" expense, "U" transfer.
std::string VorlagenArtText(std::int32_t buchungsart);
// The gross amount as the lists show it, an expense's times the book's expense sign, followed
// by two blanks and by two more when it is negative ("-50,00    ").
std::string VorlagenBetragText(const Buch& buch, const BuchungSicht& vorlage);
// The texts of the eight columns of the template at `position` of Vorlagen.
std::array<std::string, kVorlagenSpalten> VorlagenZeile(const Buch& buch, int position);

// Which commands are enabled; `auswahl` is the selected template's position, -1 the root.
struct VorlagenKnoepfe {
  bool neu = true;  // also the popup's "Neu"
  bool bearbeiten = false;
  bool kopieren = false;
  bool loeschen = false;
  bool nachOben = false;
  bool nachUnten = false;
  bool uebernehmen = false;  // chooser only
  bool abbrechen = true;     // chooser only
  std::string hinweis;       // the footer's hint label
};
VorlagenKnoepfe VorlagenKnoepfeBestimmen(const Buch& buch, int auswahl);

// "&Kopieren": the template with the next template number and an empty name; nullopt when
// there is no such template or the numbers are used up. Not yet stored: the editor stores it
// once it has a name.
std::optional<buchungstyp> VorlagenKopie(const Buch& buch, int position);

// "&Löschen": asks "Soll Eintrag \"name\" wirklich gelöscht werden?" (confirmation, Yes/No,
// always asked) and on Yes removes the template; bookings made from it stay as they are.
// False when nothing was removed.
bool VorlageLoeschen(Buch& buch, int position, const MeldungsFrage& frage);

// "&Neu": a fresh template record with the next template number; nullopt when the numbers are
// used up.
std::optional<buchungstyp> NeueVorlage(const Buch& buch);

// After the editor (mode 2) closed with OK: a new template is appended under its number, a
// changed one replaces the template with the same number. Booking text and remark go to the
// input histories. Returns the template's position, -1 when a changed one no longer exists or
// the number of a new one is taken.
int VorlageSpeichern(Buch& buch, const buchungstyp& satz, bool neu);

// The template of that name: an exact match first, then one that differs only in letter case;
// -1 when none.
int VorlageSuchen(const Buch& buch, std::string_view name);

// What the caller of the chooser does with the chosen template: counts its use and returns the
// booking to edit ("Neu von Vorlage": next booking number, the last entered date when the
// settings ask for it, else the template's own). nullopt, with nothing counted, when there is
// no such template or no booking number is free; a read-only book counts nothing.
std::optional<buchungstyp> VorlageAnwenden(Buch& buch, int position, const Einstellungen& e, double letztesDatum);

}  // namespace tessavo
