// faellig: the due list around a date with the expected sums and the plans' next due dates;
// --ausfuehren books one row or plan and saves the book.

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/faelligkeit.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/textbausteine.h"

namespace tessavo::cli {
namespace {

// Shows the due list around today. Faellig parses --datum, --zurueck, --vor and --format, loads
// the book and, if --datum is given, fixes the book's clock to that day so all later date work
// uses it. The range starts from the book's view and is reset around today by the day counts. With
// --ausfuehren control passes to Ausfuehren, which books one row or plan and saves. Otherwise each
// due entry is joined to its plan with signed amounts and expanded text, then printed with the
// sums. JSON output also lists every regular and scheduled plan.
struct FaelligArgumente {
  // zurueck and vor stay text so Tage can reject bad input with a message naming the option.
  std::string pfad, datum, zurueck, vor, format = "text", ausfuehren;
  bool netto = false;
};

// Any type other than kEinnahme or kAusgabe shows as "U".
const char* ArtText(std::int32_t art) { return art == kEinnahme ? "E" : art == kAusgabe ? "A" : "U"; }
const char* StatusText(int status) {
  static const char* const kTexte[] = {"nicht fällig", "fällig", "überfällig", "abgelaufen"};
  // status indexes the array directly and must be 0 to 3; for example 2 gives "überfällig".
  return kTexte[status];
}
// 0 means no date and gives an empty string, as does a date DatumText cannot format.
std::string D(double datum) { return datum == 0 ? "" : DatumText(datum).value_or(""); }
nlohmann::ordered_json DatumOderNull(double datum) {
  // No date becomes JSON null instead of an empty string.
  return datum == 0 ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(D(datum));
}

// Accepts only a whole non-negative number: "15" gives 15, while "-1" or "15d" print a message
// naming the option and give nullopt.
std::optional<int> Tage(const std::string& text, const char* option) {
  int n = 0;
  const auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || ende != text.data() + text.size() || n < 0) {
    Melden(std::string(option) + " erwartet eine Anzahl Tage, nicht „" + text + "“.");
    return std::nullopt;
  }
  return n;
}

// "11001-2" or "13001-0" as the due list names it, or a plan's number.
int Ausfuehren(Buch& buch, const std::string& pfad, const std::string& was, double von, double bis) {
  // A row name containing '-' is looked up in the due list of the given range. Anything else must
  // be a plan number, tried first among regular plans and then among scheduled ones.
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(pfad);
  Einstellungen einstellungen = EinstellungenLaden();
  // Every question raised while executing is answered Ja without being printed.
  const MeldungsFrage ja = [](const Meldung&) { return int(kKnopfJa); };
  Ausfuehrung a;
  if (was.find('-') != std::string::npos) {
    const std::vector<FaelligEintrag> liste = FaelligListe(buch, von, bis);
    const auto e = std::find_if(liste.begin(), liste.end(), [&](const FaelligEintrag& x) { return x.zeile == was; });
    if (e == liste.end()) return Fehler("Die Zeile „" + was + "“ steht nicht in der Liste der fälligen Buchungen.");
    a = FaelligAusfuehren(buch, einstellungen, *e, ja);
  } else {
    std::int32_t nummer = 0;
    const auto [ende, ec] = std::from_chars(was.data(), was.data() + was.size(), nummer);
    if (ec != std::errc() || ende != was.data() + was.size())
      return Fehler("--ausfuehren erwartet eine Zeile wie 11001-2 oder die Nummer eines Plans.", kAufruf);
    // Regular plans are checked first, so a number present in both collections is executed as a
    // regular plan.
    if (buch.rgmBuchungen.IndexOf(nummer) >= 0) {
      a = RgmBuchungAusfuehren(buch, einstellungen, nummer, ja);
      // A regular plan that did not execute is reported as expired here, so the general message
      // below covers only rows and scheduled plans.
      if (!a.ausgefuehrt) return Fehler("Die regelmäßige Buchung " + was + " ist abgelaufen.");
    } else if (buch.terminbuchungen.IndexOf(nummer) >= 0) {
      a = TerminbuchungAusfuehren(buch, einstellungen, nummer, ja);
    } else {
      return Fehler("Einen Plan mit der Nummer " + was + " gibt es in diesem Buch nicht.");
    }
  }
  // The book is saved only after a successful execution.
  if (!a.ausgefuehrt) return Fehler("„" + was + "“ konnte nicht ausgeführt werden.");
  if (!BuchSpeichern(buch, pfad)) return kFehler;
  std::string zeile = "Buchung " + std::to_string(a.nummer) + " am " + D(a.datum) + " ausgeführt";
  if (!a.marke.empty()) zeile += " (Ausführungsmarke " + a.marke + ")";
  return GespeichertMelden(zeile);
}

int Faellig(const FaelligArgumente& a) {
  std::optional<double> stichtag;
  if (!DatumOption(a.datum, stichtag)) return kAufruf;
  std::optional<int> zurueck, vor;
  // The parsed count is stored and tested in one step, and a rejected value ends with kAufruf.
  if (!a.zurueck.empty() && !(zurueck = Tage(a.zurueck, "--zurueck"))) return kAufruf;
  if (!a.vor.empty() && !(vor = Tage(a.vor, "--vor"))) return kAufruf;
  const std::optional<Format> format = FormatLesen(a.format, false);
  if (!format) return kAufruf;
  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // --datum stands for today everywhere: range, status, lower bound, the executed booking.
  if (stichtag) buch.uhr = Uhr::Fest(*stichtag);
  const double heute = buch.uhr.Heute();
  FaelligBereich bereich = FaelligBereichAusAnsicht(buch);
  // Dates are day counts, so with today 10.03. and --zurueck 5 the range starts on 05.03. Both
  // bounds follow --datum through heute.
  if (zurueck) bereich.von = heute - *zurueck;
  if (vor) bereich.bis = heute + *vor;
  // Execution gets the same range, so a row name must appear in the list that range would show.
  if (!a.ausfuehren.empty()) return Ausfuehren(buch, a.pfad, a.ausfuehren, bereich.von, bereich.bis);

  const std::vector<FaelligEintrag> liste = FaelligListe(buch, bereich.von, bereich.bis);
  // Gross sums are used unless --netto is given.
  const FaelligSummenWerte summen = FaelligSummen(buch, !a.netto, bereich.von, bereich.bis);
  const Float80 vorzeichen = buch.stammdaten.ausgabenVorzeichen;
  const int dezimalen = AnzeigeStellen(buch);

  // One due entry joined to a copy of its plan record, with display-signed amounts and the text
  // expanded for the due date.
  struct Zeile {
    const FaelligEintrag* e;
    buchungstyp p;
    Float80 brutto, netto;
    std::string text;
  };
  std::vector<Zeile> zeilen;
  for (const FaelligEintrag& e : liste) {
    const Buchungen& plaene = e.rgm ? buch.rgmBuchungen : buch.terminbuchungen;
    // The plan is found by number in the regular or the scheduled collection, as the entry's rgm
    // flag says.
    Zeile z{&e, plaene.Lesen(plaene.IndexOf(e.nummer)), 0, 0, ""};
    // Only expense amounts take ausgabenVorzeichen: with a sign of -1, a brutto of "50,00" becomes
    // -50.
    const Float80 faktor = z.p.buchungsart == kAusgabe ? vorzeichen : 1;
    // Plan amounts are read in file number form, and unreadable values count as 0.
    z.brutto = ZahlLesen(z.p.brutto, Zahlform::Datei).value_or(0) * faktor;
    z.netto = ZahlLesen(z.p.netto, Zahlform::Datei).value_or(0) * faktor;
    z.text = TextbausteineAnwenden(buch, z.p.buchungstext, e.faellig);
    zeilen.push_back(std::move(z));
  }

  if (*format == Format::Json) {
    nlohmann::ordered_json eintraege = nlohmann::ordered_json::array();
    for (const Zeile& z : zeilen) {
      eintraege.push_back({{"zeile", z.e->zeile},
                           {"nr", z.e->nummer},
                           {"plan", z.e->rgm ? "rgm" : "termin"},
                           {"name", z.p.name},
                           {"beleg", z.p.belegnummer},
                           {"art", ArtText(z.p.buchungsart)},
                           {"faellig", D(z.e->faellig)},
                           {"unverschoben", D(z.e->unverschoben)},
                           {"status", z.e->status},
                           {"text", z.text},
                           {"brutto", ZweiStellen(z.brutto)},
                           {"netto", ZweiStellen(z.netto)},
                           {"mwst", ZweiStellen(z.brutto - z.netto)},
                           {"satz", ZweiStellen(z.p.mwstSatz)},
                           {"konto1", KontoVollerPfad(buch, z.p.konto1, KontoArt(buch, z.p.konto1))},
                           {"konto2", KontoVollerPfad(buch, z.p.konto2, KontoArt(buch, z.p.konto2))},
                           {"bemerkung", z.p.bemerkung},
                           {"kostenstelle", z.p.kstelle == 0 ? "" : KStelleName(buch, z.p.kstelle)}});
    }
    // One FaelligkeitsKontext is built and shared by all plans' next-due computations.
    const FaelligkeitsKontext k(buch);
    nlohmann::ordered_json regelmaessig = nlohmann::ordered_json::array();
    for (int i = 0; i < buch.rgmBuchungen.Count(); ++i) {
      const buchungstyp r = buch.rgmBuchungen.Lesen(i);
      // A next due date of 0 is shown as "abgelaufen".
      const double n = NaechsteFaelligkeit(k, r, false, r.datum);
      regelmaessig.push_back({{"nr", r.nummer},
                              {"name", r.name},
                              {"kennung", r.rgmKennung},
                              {"zyklus", Intervallname(r.zyklus)},
                              {"erstmals", D(r.datum)},
                              {"ende", DatumOderNull(r.unbegrenzt ? 0 : r.endeDatum)},
                              {"naechste", n == 0 ? "abgelaufen" : D(n)},
                              {"status", StatusZu(n, heute)}});
    }
    nlohmann::ordered_json termin = nlohmann::ordered_json::array();
    // A scheduled booking's own date serves as its due date for StatusZu.
    for (const BuchungSicht t : buch.terminbuchungen)
      termin.push_back({{"nr", t.nummer()},
                        {"datum", D(t.datum())},
                        {"text", t.buchungstext()},
                        {"status", StatusZu(t.datum(), heute)}});
    JsonAusgeben({{"datum", D(heute)},
                  {"von", D(bereich.von)},
                  {"bis", D(bereich.bis)},
                  {"eintraege", eintraege},
                  {"summen",
                   {{"einnahmen", ZweiStellen(summen.einnahmen)},
                    {"ausgaben", ZweiStellen(summen.ausgaben)},
                    {"einnahmenReal", ZweiStellen(summen.einnahmenReal)},
                    {"ausgabenReal", ZweiStellen(summen.ausgabenReal)}}},
                  {"regelmaessig", regelmaessig},
                  {"termin", termin}});
    return kFertig;
  }

  std::cout << "Fällige Buchungen " << D(bereich.von) << " bis " << D(bereich.bis) << " (heute " << D(heute)
            << ", Beträge in " << buch.stammdaten.waehrung << ")\n";
  static const char* const kKopf[] = {"Zeile", "fällig am", "Status", "Name", "Art", "Buchungstext",
                                      a.netto ? "Netto" : "Brutto", "Konto 1", "Konto 2/Rubrik"};
  // One header row plus one row per entry, nine columns. The last column is the default branch and
  // uses the full path of konto2.
  TextTabelle(int(zeilen.size()) + 1, 9, [&](int z, int s) -> std::string {
    if (z == 0) return kKopf[s];
    const Zeile& r = zeilen[std::size_t(z - 1)];
    switch (s) {
      case 0: return r.e->zeile;
      case 1: return D(r.e->faellig);
      case 2: return StatusText(r.e->status);
      case 3: return r.p.name;
      case 4: return ArtText(r.p.buchungsart);
      case 5: return r.text;
      case 6: return BetragAnzeige(a.netto ? r.netto : r.brutto, dezimalen);
      case 7: return KontoName(buch, r.p.konto1);
      default: return KontoPfad(buch, r.p.konto2);
    }
  });
  // Sums are printed with the book's own labels for income and expense.
  const std::string& ein = buch.stammdaten.bezeichnungEinnahme;
  const std::string& aus = buch.stammdaten.bezeichnungAusgabe;
  std::cout << "zu erwartende " << ein << " gesamt (incl. Umbuchungen): " << BetragAnzeige(summen.einnahmen, dezimalen)
            << ", real: " << BetragAnzeige(summen.einnahmenReal, dezimalen) << "\n";
  std::cout << "zu erwartende " << aus << " gesamt (incl. Umbuchungen): " << BetragAnzeige(summen.ausgaben, dezimalen)
            << ", real: " << BetragAnzeige(summen.ausgabenReal, dezimalen) << "\n";
  return kFertig;
}

}  // namespace

Befehl FaelligBefehl(CLI::App& app) {
  auto a = std::make_shared<FaelligArgumente>();
  CLI::App* befehl = app.add_subcommand("faellig", "Fällige Buchungen, erwartete Summen und regelmäßige Buchungen");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--datum", a->datum, "Das Datum, das als heute gilt, TT.MM.JJJJ (Vorgabe: heute)");
  befehl->add_option("--zurueck", a->zurueck, "Tage zurück (Vorgabe: aus der Ansicht des Buches, sonst 15)");
  befehl->add_option("--vor", a->vor, "Tage voraus (Vorgabe: aus der Ansicht des Buches, sonst 15)");
  befehl->add_flag("--netto", a->netto, "Nettowerte statt Bruttowerte");
  befehl->add_option("--format", a->format, "text oder json");
  befehl->add_option("--ausfuehren", a->ausfuehren,
                     "Eine Zeile (z. B. 11001-2) oder einen Plan (Nummer) ausführen und das Buch speichern");
  return {befehl, [a] { return Faellig(*a); }};
}

}  // namespace tessavo::cli
