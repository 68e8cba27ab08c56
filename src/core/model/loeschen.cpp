/*
 * Removes records from the booking collections after an optional Yes/No question. Each public
 * function turns the number text into a position with Position and passes the question text to
 * Entfernen. Entfernen asks through the MeldungsFrage only while fragen and warnung are both set,
 * clears warnung when the check box was ticked, and deletes only on Yes. EintragLoeschen asks
 * unconditionally, with no check box.
 */
#include "core/model/loeschen.h"

#include <charconv>
#include <optional>

#include "core/model/datum.h"
#include "core/model/neuesbuch.h"

namespace tessavo {
namespace {

std::optional<std::int32_t> Nummer(std::string_view text) {
  std::int32_t n = 0;
  auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: "", " 12" and "12a" give nullopt, as does a value beyond
  // int32 range. A leading '-' is accepted by from_chars.
  if (text.empty() || ec != std::errc() || ende != text.data() + text.size()) return std::nullopt;
  return n;
}

// Asks when the setting says so, then removes the record at `position`.
bool Entfernen(Buchungen& liste, int position, bool fragen, bool& warnung, const std::string& text,
               const MeldungsFrage& frage) {
  if (fragen && warnung) {
    int ergebnis = frage(LoeschBestaetigung(text));
    // A ticked box turns the warning off even when the answer is No. Any button other than Yes
    // declines and leaves the record in place.
    if (HakenGesetzt(ergebnis)) warnung = false;
    if (GedrueckterKnopf(ergebnis) != kKnopfJa) return false;
  }
  liste.Delete(position);
  return true;
}

int Position(const Buchungen& liste, std::string_view nummer) {
  auto n = Nummer(nummer);
  // -1 both for text that is not a number and for a number with no record.
  return n ? liste.IndexOf(*n) : -1;
}

}  // namespace

Meldung LoeschBestaetigung(std::string text) {
  Meldung m;
  m.art = MeldungsArt::Bestaetigung;
  m.text = std::move(text);
  m.knoepfe = kKnopfJa | kKnopfNein;
  m.pruefText = kNichtMehrAnzeigen;
  return m;
}

bool BuchungLoeschen(Buch& buch, std::string_view nummer, bool& warnung, const MeldungsFrage& frage) {
  int pos = Position(buch.buchungen, nummer);
  if (pos < 0) return false;
  // This runs before the question, so it also happens when the user declines.
  EingabelistenBereitstellen(buch);  // a deleted booking's texts stay offered
  return Entfernen(buch.buchungen, pos, true, warnung,
                   "Soll Buchung \"" + std::string(nummer) + "\" wirklich gelöscht werden?", frage);
}

bool TerminbuchungLoeschen(Buch& buch, std::string_view nummer, bool fragen, bool& warnung,
                           const MeldungsFrage& frage) {
  int pos = Position(buch.terminbuchungen, nummer);
  if (pos < 0) return false;
  // A due date outside the years 1..9999 puts an empty date into the question.
  const std::string datum = DatumText(buch.terminbuchungen[pos].datum()).value_or("");
  return Entfernen(buch.terminbuchungen, pos, fragen, warnung,
                   "Soll Terminbuchung vom \"" + datum + "\" wirklich gelöscht werden?", frage);
}

bool RgmBuchungLoeschen(Buch& buch, std::string_view nummer, const std::string& name, bool fragen,
                        bool& warnung, const MeldungsFrage& frage) {
  int pos = Position(buch.rgmBuchungen, nummer);
  if (pos < 0) return false;
  return Entfernen(buch.rgmBuchungen, pos, fragen, warnung,
                   "Soll regelmäßige Buchung \"" + name + "\" wirklich gelöscht werden?", frage);
}

bool EintragLoeschen(Buchungen& liste, int position, std::string text, const MeldungsFrage& frage) {
  // Without a question callback nothing is deleted. warnung plays no part here.
  if (position < 0 || position >= liste.Count() || !frage) return false;
  Meldung m = LoeschBestaetigung(std::move(text));
  // The check text is cleared, so this question shows no check box.
  m.pruefText.clear();
  if (GedrueckterKnopf(frage(m)) != kKnopfJa) return false;
  liste.Delete(position);
  return true;
}

}  // namespace tessavo
