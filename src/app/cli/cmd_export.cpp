// export: the bookings of a book into a delimited text file as the export dialog writes it,
// with all bookings, a range of numbers, or accounts, categories and a period; prints how
// many bookings were written.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/exchange/export.h"
#include "core/model/perioden.h"

namespace tessavo::cli {
namespace {

// Export builds ExportOptionen from the options: separator, header line and scope. The scope is a
// number range from --nummern, or the extended scope from --konto, --rubrik and --zeitraum, which
// the parser makes exclusive of --nummern. Without these the options' default scope applies.
// Account and category are resolved to ids, and the period name is checked against the book's
// period list, which Exportieren also receives. On success the number of exported bookings is
// printed with singular or plural.
struct ExportArgumente {
  std::string pfad, ziel, nummern, konto, rubrik, zeitraum;
  // Any length is accepted, including empty.
  std::string trenn = ";";
  bool ohneKopf = false;
};

// Accepts a whole string that parses as a non-negative int32: "12" gives 12, while "", "12a", "-3"
// and values beyond int32 give nullopt.
std::optional<std::int32_t> Zahl(std::string_view t) {
  std::int32_t z = 0;
  auto [ende, ec] = std::from_chars(t.data(), t.data() + t.size(), z);
  if (ec != std::errc() || ende != t.data() + t.size() || z < 0) return std::nullopt;
  return z;
}

int Export(const ExportArgumente& a) {
  ExportOptionen o;
  o.trenn = a.trenn;
  o.feldnamen = !a.ohneKopf;
  if (!a.nummern.empty()) {
    // VON-BIS, either side may be empty ("5-" has no upper limit).
    const std::size_t strich = a.nummern.find('-');
    // Without a dash substr takes the whole string, and the check below then rejects it. Examples:
    // "5-" gives von 5 and bis 0, "-500" gives 0 and 500, and "1-2-3" fails because "2-3" is not a
    // number. An empty side is passed on as 0.
    const std::string_view von = std::string_view(a.nummern).substr(0, strich);
    const std::string_view bis =
        strich == std::string::npos ? std::string_view() : std::string_view(a.nummern).substr(strich + 1);
    const auto v = von.empty() ? std::optional<std::int32_t>(0) : Zahl(von);
    const auto b = bis.empty() ? std::optional<std::int32_t>(0) : Zahl(bis);
    if (strich == std::string::npos || !v || !b)
      return Fehler("--nummern erwartet VON-BIS mit Zahlen ab 0, etwa 1-500.", kAufruf);
    o.umfang = ExportUmfang::Nummern;
    o.vonNummer = *v;
    o.bisNummer = *b;
  }
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // The period list is built whether or not --zeitraum is given, because Exportieren always takes
  // it.
  const PeriodenListe perioden = PeriodenAufbauen(buch, CliHeute(), EinstellungenLaden().quartale);
  if (!a.konto.empty() || !a.rubrik.empty() || !a.zeitraum.empty()) {
    o.umfang = ExportUmfang::Erweitert;
    if (!a.konto.empty()) {
      const std::optional<std::int32_t> id = KontoArgument(buch, a.konto, false);
      if (!id) return Fehler("„" + a.konto + "“ ist kein Konto dieses Buches.", kAufruf);
      o.konto = *id;
    }
    if (!a.rubrik.empty()) {
      const std::optional<std::int32_t> id = KontoArgument(buch, a.rubrik, true);
      if (!id) return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.", kAufruf);
      o.rubrik = *id;
    }
    // A negative index means the period name is not in the list.
    if (!a.zeitraum.empty() && PeriodenIndex(perioden, a.zeitraum) < 0)
      return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).",
                    kAufruf);
    o.zeitraum = a.zeitraum;
  }
  const ExportErgebnis e = Exportieren(buch, a.ziel, o, perioden);
  // A failed file write reports the export message, the target path and the file's own message
  // together.
  if (!e.datei) return Fehler(ExportMeldung(e).text + " " + a.ziel + ": " + e.datei.meldung);
  std::cout << e.anzahl << (e.anzahl == 1 ? " Buchung" : " Buchungen") << " exportiert\n";
  return kFertig;
}

}  // namespace

Befehl ExportBefehl(CLI::App& app) {
  auto a = std::make_shared<ExportArgumente>();
  CLI::App* befehl = app.add_subcommand("export", "Buchungen in eine Textdatei exportieren");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("OUT", a->ziel, "Exportdatei")->required();
  befehl->add_option("--trenn", a->trenn, "Trennzeichen der Datenfelder, beliebig lang oder leer (Vorgabe ;)");
  befehl->add_flag("--ohne-kopf", a->ohneKopf, "Ohne die Zeile der Datenfeldnamen");
  auto* nummern = befehl->add_option("--nummern", a->nummern, "Buchungsnummern VON-BIS");
  auto* konto = befehl->add_option("--konto", a->konto, "Konto: Id, Abkürzung oder 5000, 5001, 5002");
  auto* rubrik = befehl->add_option("--rubrik", a->rubrik, "Rubrik: Id, Abkürzung oder 5100 bis 5104");
  auto* zeitraum = befehl->add_option("--zeitraum", a->zeitraum, "Zeitraum wie tessavo-cli perioden ihn nennt");
  // CLI11 rejects --nummern combined with any of the three extended options.
  nummern->excludes(konto)->excludes(rubrik)->excludes(zeitraum);
  return {befehl, [a] { return Export(*a); }};
}

}  // namespace tessavo::cli
