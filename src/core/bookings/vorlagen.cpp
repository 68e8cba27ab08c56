/*
 * Turns the book's Vorlagen collection into the templates window's columns, row texts and enabled
 * commands. New records and copies only get a fresh template number here; VorlageSpeichern is the
 * step that puts them into buch.vorlagen, or replaces a changed one by its number. VorlageAnwenden
 * makes a booking record from a stored template and counts the use.
 */
#include "core/bookings/vorlagen.h"

#include "core/bookings/buchungseditor.h"
#include "core/evaluations/abfrage.h"
#include "core/model/betrag.h"
#include "core/model/konten.h"
#include "core/model/loeschen.h"
#include "core/model/neu.h"
#include "core/model/text.h"

namespace tessavo {

const std::array<VorlagenSpalte, kVorlagenSpalten>& VorlagenSpaltenInfo() {
  static const std::array<VorlagenSpalte, kVorlagenSpalten> spalten{{
      {"Name", "Name der Vorlage", 140},
      {"Art", "Buchungsart", 35},
      {"Betrag", "Betrag der Buchung", 100},
      {"Konto 1", "KOnto 1", 55},
      {"Konto 2", "Konto 2", 100},
      {"Buchungstext", "Buchungstext", 100},
      {"Bemerkungen", "", 85},
      {"Kostenstelle", "", 75},
  }};
  return spalten;
}

bool VorlagenSpalteSichtbar(const Buch& buch, int spalte) {
  // Index 7, the cost-centre column, is tested before the range, so indices 0 to 6 always show and
  // any other index never does.
  if (spalte == kVorlagenSpalten - 1) return !buch.kstellen.Empty();
  return spalte >= 0 && spalte < kVorlagenSpalten;
}

std::string VorlagenArtText(std::int32_t buchungsart) {
  switch (buchungsart) {
    case kEinnahme: return "E";
    case kAusgabe: return "A";
    case kUmbuchung: return "U";
    default: return "";
  }
}

std::string VorlagenBetragText(const Buch& buch, const BuchungSicht& v) {
  // With an expense sign of -1, a stored gross of 50 becomes -50 and then gets four trailing
  // blanks.
  Float80 wert = GespeichertOderNull(v.brutto());
  if (v.buchungsart() == kAusgabe) wert *= buch.stammdaten.ausgabenVorzeichen;
  // The blanks keep the amounts clear of the right edge, negative ones a little further.
  return BetragFormatieren(buch, wert) + (wert < 0 ? "    " : "  ");
}

std::array<std::string, kVorlagenSpalten> VorlagenZeile(const Buch& buch, int position) {
  // The position is not range-checked here.
  const BuchungSicht v = buch.vorlagen[position];
  return {std::string(v.name()),
          VorlagenArtText(v.buchungsart()),
          VorlagenBetragText(buch, v),
          KontoPfad(buch, v.konto1()),
          KontoPfad(buch, v.konto2()),
          std::string(v.buchungstext()),
          std::string(v.bemerkung()),
          KStelleName(buch, v.kstelle())};
}

VorlagenKnoepfe VorlagenKnoepfeBestimmen(const Buch& buch, int auswahl) {
  VorlagenKnoepfe k;
  const int anzahl = buch.vorlagen.Count();
  // The root (-1) or an index past the end enables nothing beyond the defaults neu and abbrechen.
  const bool gewaehlt = auswahl >= 0 && auswahl < anzahl;
  k.bearbeiten = k.kopieren = k.loeschen = k.uebernehmen = gewaehlt;
  k.nachOben = gewaehlt && auswahl > 0;
  k.nachUnten = gewaehlt && auswahl < anzahl - 1;
  // At 99 entries or more only new and copy go off; a selected entry can still be edited, deleted
  // or moved.
  if (anzahl >= kVorlagenGrenze) {
    k.neu = k.kopieren = false;
    k.hinweis = kKeineWeiterenVorlagen;
  }
  return k;
}

std::optional<buchungstyp> VorlagenKopie(const Buch& buch, int position) {
  if (position < 0 || position >= buch.vorlagen.Count()) return std::nullopt;
  // Without a free template number there is no copy.
  const auto nummer = NeueNummer(buch.vorlagen, BuchungsSammlung::Vorlagen);
  if (!nummer) return std::nullopt;
  buchungstyp kopie = buch.vorlagen.Lesen(position);
  kopie.nummer = *nummer;
  kopie.name.clear();
  return kopie;
}

bool VorlageLoeschen(Buch& buch, int position, const MeldungsFrage& frage) {
  if (position < 0 || position >= buch.vorlagen.Count()) return false;
  return EintragLoeschen(buch.vorlagen, position,
                         "Soll Eintrag \"" + std::string(buch.vorlagen[position].name()) + "\" wirklich gelöscht werden?",
                         frage);
}

std::optional<buchungstyp> NeueVorlage(const Buch& buch) {
  auto o = NeuerBuchungsDatensatz(buch, BuchungsSammlung::Vorlagen);
  if (!o) return std::nullopt;
  return o->daten;
}

int VorlageSpeichern(Buch& buch, const buchungstyp& satz, bool neu) {
  // A changed record's position is looked up by number once BuchungAendern succeeds. A new one is
  // refused when its number is already listed; otherwise its texts reach the histories before the
  // append makes it the last entry.
  if (!neu) return BuchungAendern(buch, BuchungsSammlung::Vorlagen, satz) ? buch.vorlagen.IndexOf(satz.nummer) : -1;
  if (buch.vorlagen.IndexOf(satz.nummer) >= 0) return -1;
  HistorienErgaenzen(buch, satz);
  buch.vorlagen.Append(satz);
  return buch.vorlagen.Count() - 1;
}

int VorlageSuchen(const Buch& buch, std::string_view name) {
  // The case-insensitive pass walks the list and returns the first match in list order.
  const int genau = VorlageIndexVonName(buch, name);
  if (genau >= 0) return genau;
  for (int i = 0; i < buch.vorlagen.Count(); ++i)
    if (GleichOhneFall(buch.vorlagen[i].name(), name)) return i;
  return -1;
}

std::optional<buchungstyp> VorlageAnwenden(Buch& buch, int position, const Einstellungen& e, double letztesDatum) {
  if (position < 0 || position >= buch.vorlagen.Count()) return std::nullopt;
  // When no booking record results, the use count stays unchanged.
  auto satz = BuchungssatzVonVorlage(buch, buch.vorlagen.Lesen(position), e, letztesDatum);
  // A read-only book takes no booking, so it counts no use either.
  if (satz && !buch.schreibgeschuetzt) VorlageBenutzt(buch, position);
  return satz;
}

}  // namespace tessavo
