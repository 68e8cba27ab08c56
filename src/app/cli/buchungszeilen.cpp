/*
 * Shared output of booking-list rows for the journal and search commands. SortLesen maps the
 * --sort text onto an index into kBuchungsSpaltenSchluessel, so the column keys and the sort
 * indices share one order. BuchungszeilenAusgeben walks the list row by row and asks it for each
 * column's text. Text output puts the window's column headers, stripped of markup, above the rows
 * and prints the status line on stdout. CSV and JSON keep stdout for the data and write the status
 * line to stderr.
 */
#include "app/cli/buchungszeilen.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace tessavo::cli {

// The order must match the list's column indices: position s is both the key for liste.Text(z, s)
// and the sort column that SortLesen returns.
const char* const kBuchungsSpaltenSchluessel[kJournalSpalten] = {
    "nr", "beleg", "storniert", "datum", "art", "text", "brutto",
    "netto", "mwst", "satz", "konto1", "konto2", "bemerkung", "kostenstelle"};

namespace {

// The column headers are markup for the window.
std::string OhneHtml(std::string text) {
  // Removes each '<...>' tag. A '<' without a closing '>' cuts off the rest of the text, which
  // also ends the loop. Example: "Brutto<br>Betrag" gives "BruttoBetrag".
  for (std::size_t auf; (auf = text.find('<')) != std::string::npos;) {
    std::size_t zu = text.find('>', auf);
    text.erase(auf, zu == std::string::npos ? std::string::npos : zu - auf + 1);
  }
  return text;
}

}  // namespace

std::optional<Sortierung> SortLesen(const std::string& text, Sortierung vorgabe) {
  if (text.empty()) return vorgabe;
  const std::size_t doppelpunkt = text.find(':');
  const std::string name = text.substr(0, doppelpunkt);
  // Example: "datum:ab" gives name "datum" and direction "ab"; "datum" alone sorts ascending;
  // "datum:" gives an empty direction and is refused.
  const std::string wie = doppelpunkt == std::string::npos ? "auf" : text.substr(doppelpunkt + 1);
  const auto gefunden = std::find(std::begin(kBuchungsSpaltenSchluessel), std::end(kBuchungsSpaltenSchluessel), name);
  if (gefunden == std::end(kBuchungsSpaltenSchluessel) || (wie != "auf" && wie != "ab")) {
    Melden("--sort erwartet SPALTE[:auf|ab], z. B. datum:ab.");
    return std::nullopt;
  }
  // The column is the key's position in the table, e.g. "datum" gives 3.
  return Sortierung{int(gefunden - std::begin(kBuchungsSpaltenSchluessel)), wie == "ab" ? kAbsteigend : kAufsteigend};
}

void BuchungszeilenAusgeben(const Buch& buch, const Buchungsliste& liste, Format format) {
  switch (format) {
    case Format::Json: {
      nlohmann::ordered_json zeilen = nlohmann::ordered_json::array();
      for (int z = 0; z < liste.Anzahl(); ++z) {
        nlohmann::ordered_json zeile;
        for (int s = 0; s < kJournalSpalten; ++s) zeile[kBuchungsSpaltenSchluessel[s]] = liste.Text(z, s);
        zeilen.push_back(std::move(zeile));
      }
      JsonAusgeben(zeilen);
      std::cerr << liste.Status() << "\n";
      break;
    }
    case Format::Csv: {
      CsvZeile({std::begin(kBuchungsSpaltenSchluessel), std::end(kBuchungsSpaltenSchluessel)});
      std::vector<std::string> felder(kJournalSpalten);
      for (int z = 0; z < liste.Anzahl(); ++z) {
        for (int s = 0; s < kJournalSpalten; ++s) felder[std::size_t(s)] = liste.Text(z, s);
        CsvZeile(felder);
      }
      std::cerr << liste.Status() << "\n";
      break;
    }
    case Format::Text: {
      const bool mwst = buch.stammdaten.mwstAktiv;
      // One extra row for the header: row 0 holds the captions, and row z shows the list's row z -
      // 1.
      TextTabelle(liste.Anzahl() + 1, kJournalSpalten, [&](int z, int s) {
        return z == 0 ? OhneHtml(JournalUeberschrift(s, mwst)) : liste.Text(z - 1, s);
      });
      std::cout << liste.Status() << "\n";
      break;
    }
  }
}

}  // namespace tessavo::cli
