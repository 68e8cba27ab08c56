// verschieben: reorganises one category as "Kontenplan organisieren" does: its bookings (all
// or some, within an account and a period) to another category, or the category itself under
// another main category or up to the main level.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/f_buchungliste.h"
#include "core/masterdata/rubrikorganisation.h"
#include "core/model/konten.h"

namespace tessavo::cli {
namespace {

// Moves either some bookings of one category or the category itself to a target, then saves the
// book. Verschieben requires --buchungen for --konto and --zeitraum, loads the book, resolves the
// category and the target, and asks RubrikZielAuswahl whether the target is offered and allowed in
// the chosen mode. In booking mode it builds a Buchungsliste filtered by account, category and
// period, and turns --buchungen into booking positions through Auswahl and Nummern. Without --ja
// it reports the confirmation question as an error and changes nothing; with it, the move is made,
// saved and reported.
struct VerschiebenArgumente {
  std::string pfad, rubrik, nach, buchungen, konto, zeitraum;
  bool ja = false;
};

// "NR,NR,..." into numbers; nullopt when a part is no number.
std::optional<std::vector<std::int32_t>> Nummern(const std::string& text) {
  std::vector<std::int32_t> nummern;
  std::size_t anfang = 0;
  // Using <= lets the part after the last comma be parsed; the loop ends once anfang passes the
  // end. For "12,7": "12" is read from 0 to 2, "7" from 3 to 4, then anfang is 5.
  while (anfang <= text.size()) {
    // find returns npos for the last part; min clamps it to the text's end.
    const std::size_t ende = std::min(text.find(',', anfang), text.size());
    std::int32_t n = 0;
    const char* von = text.data() + anfang;
    const char* bis = text.data() + ende;
    auto [p, ec] = std::from_chars(von, bis, n);
    // An empty part (an empty text, ",5" or "1,"), a non-digit, a trailing character such as in
    // "3x", or a value outside int32 each reject the whole text.
    if (von == bis || ec != std::errc() || p != bis) return std::nullopt;
    nummern.push_back(n);
    anfang = ende + 1;
  }
  return nummern;
}

// The positions in Buchungen of the bookings to move: every row of the category's list, or
// the rows with the given numbers; nullopt after the message.
std::optional<std::vector<int>> Auswahl(const Buchungsliste& liste, const std::string& text) {
  std::vector<int> positionen;
  if (text == "alle") {
    // "alle" takes every row of the filtered list, in list order.
    for (int i = 0; i < liste.Anzahl(); ++i) positionen.push_back(liste.Zeile(i).position);
  } else {
    const auto nummern = Nummern(text);
    if (!nummern) {
      Melden("--buchungen erwartet „alle“ oder Buchungsnummern, durch Kommas getrennt.");
      return std::nullopt;
    }
    for (std::int32_t n : *nummern) {
      // A negative row means the number is not in this filtered list; one missing number aborts
      // the whole selection. Repeated numbers yield repeated positions.
      const int zeile = liste.ZeileVon(n);
      if (zeile < 0) {
        Melden("Die Buchung " + std::to_string(n) + " steht nicht in der Liste dieser Rubrik (Konto, Zeitraum).");
        return std::nullopt;
      }
      positionen.push_back(liste.Zeile(zeile).position);
    }
  }
  return positionen;
}

int Verschieben(const VerschiebenArgumente& a) {
  const bool buchungen = !a.buchungen.empty();
  // This needs no book, so it is checked before loading.
  if (!buchungen && (!a.konto.empty() || !a.zeitraum.empty()))
    return Fehler("--konto und --zeitraum gelten nur mit --buchungen.", kAufruf);
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;

  const std::optional<std::int32_t> rubrik = KontoArgument(buch, a.rubrik, true);
  // Ids at or above kAlleRubriken, which KontoArgument can return, are refused as not a category.
  if (!rubrik || *rubrik >= kAlleRubriken) return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.", kAufruf);
  if (!OrganisierenMoeglich(buch, *rubrik))
    return Fehler("Die Rubrik „" + KontoName(buch, *rubrik) +
                  "“ kann nicht organisiert werden: Systemrubriken und Rubriken mit Unterrubriken bleiben, wo sie sind.");
  // "0" is taken literally as the main level, without a lookup; it passes the check below because
  // 0 is below kAlleRubriken.
  std::optional<std::int32_t> ziel = a.nach == "0" ? std::optional<std::int32_t>(0) : KontoArgument(buch, a.nach, true);
  if (!ziel || *ziel >= kAlleRubriken) return Fehler("„" + a.nach + "“ ist keine Rubrik dieses Buches.", kAufruf);

  const Verschiebeart modus = buchungen ? Verschiebeart::Buchungen : Verschiebeart::Rubrik;
  const RubrikZielAuswahl auswahl(buch, *rubrik, modus);
  // ImBaum first tests whether the target is offered at all; Waehle may then still refuse it with
  // its own hint.
  if (!auswahl.ImBaum(*ziel))
    return Fehler("Auswahl nicht möglich. „" + a.nach + "“ steht nicht zur Wahl (" +
                  (modus == Verschiebeart::Rubrik ? "nur Hauptrubriken derselben Art, keine Systemrubrik"
                                                  : "nur Rubriken derselben Art, keine Systemrubrik") +
                  ").");
  if (const ZielWahl w = auswahl.Waehle(*ziel); !w.ok) return Fehler(w.hinweis);

  std::vector<int> positionen;
  if (buchungen) {
    // Without --konto, the text "5000" is resolved, which the --konto help names as the default.
    const std::optional<std::int32_t> konto = KontoArgument(buch, a.konto.empty() ? "5000" : a.konto, false);
    if (!konto) return Fehler("„" + a.konto + "“ ist kein Geldkonto dieses Buches.", kAufruf);
    const std::string zeitraum = a.zeitraum.empty() ? "Gesamter Zeitraum" : a.zeitraum;
    Buchungsliste liste(buch);
    // The trees must be built before Perioden() is read and before the account, category and
    // period are chosen.
    liste.BaeumeAufbauen(CliHeute(), EinstellungenLaden().quartale);
    if (PeriodenIndex(liste.Perioden(), zeitraum) < 0)
      return Fehler("Den Zeitraum „" + zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                    kAufruf);
    liste.WaehleKonto(*konto);
    liste.WaehleRubrik(*rubrik);
    liste.WaehleZeitraum(zeitraum);
    // Aufbauen fills the rows only after all three selections are set.
    liste.Aufbauen();
    // An empty list is an error even for "alle".
    if (liste.Anzahl() == 0) return Fehler("Keine Buchungen vorhanden");
    const auto gewaehlt = Auswahl(liste, a.buchungen);
    if (!gewaehlt) return kAufruf;
    positionen = *gewaehlt;
  }

  // Without --ja the question is only shown, with a hint about --ja; the command fails and the
  // book is neither changed nor saved.
  if (!a.ja)
    return Fehler(std::string(auswahl.FrageTitel()) + ": " + Zeilen(auswahl.Frage(*ziel)) +
                  "\nMit --ja wird die Frage mit Ja beantwortet.");
  std::string bericht;
  if (buchungen) {
    // The report uses the count that was returned and the singular form for exactly one booking,
    // for example "1 Buchung auf … umgebucht."
    const int anzahl = BuchungenVerschieben(buch, positionen, *ziel);
    bericht = std::to_string(anzahl) + (anzahl == 1 ? " Buchung" : " Buchungen") + " auf " +
              KontoVollerPfad(buch, *ziel, KontoArt(buch, *ziel)) + " umgebucht.";
  } else {
    RubrikVerschieben(buch, *rubrik, *ziel);
    // The path is computed after the move, so it shows the category's new place.
    bericht = "Rubrik verschoben: " + KontoVollerPfad(buch, *rubrik, KontoArt(buch, *rubrik));
  }
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  return GespeichertMelden(bericht);
}

}  // namespace

Befehl VerschiebenBefehl(CLI::App& app) {
  auto a = std::make_shared<VerschiebenArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "verschieben", "Kontenplan organisieren: Buchungen einer Rubrik auf eine andere oder die Rubrik selbst verschieben");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--rubrik", a->rubrik, "Die Rubrik (Id oder Abkürzung; keine Systemrubrik, ohne Unterrubriken)")
      ->required();
  befehl->add_option("--nach", a->nach,
                     "Zielrubrik (Id oder Abkürzung); ohne --buchungen eine Hauptrubrik oder 0 für die oberste Ebene")
      ->required();
  befehl->add_option("--buchungen", a->buchungen,
                     "Buchungsnummern, durch Kommas getrennt, oder „alle“: Buchungen statt der Rubrik verschieben");
  befehl->add_option("--konto", a->konto, "Mit --buchungen: Konto (Id, Abkürzung, 5000, 5001, 5002; Vorgabe 5000)");
  befehl->add_option("--zeitraum", a->zeitraum,
                     "Mit --buchungen: Zeitraum wie in tessavo-cli perioden (Vorgabe: Gesamter Zeitraum)");
  befehl->add_flag("--ja", a->ja, "Die Rückfrage mit Ja beantworten");
  // speichertBuch marks this command as one that writes the book.
  return {.unterbefehl = befehl, .ausfuehren = [a] { return Verschieben(*a); }, .speichertBuch = true};
}

}  // namespace tessavo::cli
