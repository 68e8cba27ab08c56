// import: bookings from a delimited text file turned into proposals by the import's rules;
// prints the review list's rows, or with --ausfuehren alle executes every proposal, saves the
// book and prints the new numbers.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/exchange/import.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/persistence/atomar.h"

namespace tessavo::cli {
namespace {

// Defaults: ";" as separator, negative values as expenses, unclear proposals as an error and text
// output. ausfuehren is either empty or "alle".
struct ImportArgumente {
  std::string pfad, datei, trenn = ";", vorgabeKonto, negativ = "ja", unklare = "fehler", format = "text", ausfuehren;
  std::vector<std::string> felder;
  bool nullbuchung = false;
};

// Position i of each name is the slot i of o.zuordnung that receives the column, so the order must
// match the import's field indices.
constexpr const char* kFeldNamen[kImportFelder] = {"datum", "betrag", "netto", "steuersatz", "text",
                                                   "bemerkung", "beleg", "konto1", "konto2", "kstelle"};

// The columns the list shows: without VAT no net and VAT, without cost centres none.
std::vector<int> Spalten(const Buch& buch) {
  std::vector<int> s;
  // The columns are kept in index order; only the VAT pair is dropped for books without VAT, and
  // only the cost-centre column is dropped when the book has no cost centres.
  for (int i = 0; i < kImportSpalten; ++i) {
    if (!buch.stammdaten.mwstAktiv && (i == kIsNetto || i == kIsMwst)) continue;
    if (buch.kstellen.Empty() && i == kIsKStelle) continue;
    s.push_back(i);
  }
  return s;
}

// Expense amounts are multiplied by the book's ausgabenVorzeichen and income is left as it is. For
// example, a sign of -1 turns an expense of 100 into -100.
Float80 Wert(const Buch& buch, const BuchungSicht& b, Float80 w) {
  return b.buchungsart() == kAusgabe ? w * buch.stammdaten.ausgabenVorzeichen : w;
}

// Writes an array with one object per proposal; a missing gross or net value counts as 0.
void JsonSchreiben(const Buch& buch, const Buchungen& liste) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const BuchungSicht b : liste) {
    const Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
    nlohmann::ordered_json j;
    j["nr"] = b.nummer();
    j["art"] = ImportZellText(buch, b, kIsArt);
    j["datum"] = ImportZellText(buch, b, kIsDatum);
    j["beleg"] = std::string(b.belegnummer());
    j["text"] = std::string(b.buchungstext());
    j["brutto"] = ZweiStellen(Wert(buch, b, brutto));
    j["netto"] = ZweiStellen(Wert(buch, b, netto));
    // The VAT is gross minus net before the sign is applied: gross 119 and net 100 give 19, or -19
    // for an expense when the sign is -1.
    j["mwst"] = ZweiStellen(Wert(buch, b, brutto - netto));
    j["satz"] = double(b.mwstSatz());
    j["konto1"] = ImportZellText(buch, b, kIsKonto1);
    j["konto2"] = ImportZellText(buch, b, kIsKonto2);
    j["bemerkung"] = std::string(b.bemerkung());
    j["kostenstelle"] = ImportZellText(buch, b, kIsKStelle);
    // Only a date strictly after today makes a scheduled booking; today itself gives an ordinary
    // booking.
    j["ziel"] = b.datum() > CliHeute() ? "terminbuchung" : "buchung";
    a.push_back(std::move(j));
  }
  JsonAusgeben(a);
}

// Validates every option before the book is loaded. The write-protection check applies only when
// executing, so a write-protected book can still be previewed.
int Import(const ImportArgumente& a) {
  const std::optional<Format> format = FormatLesen(a.format, false);
  if (!format) return kAufruf;
  if (a.negativ != "ja" && a.negativ != "nein") return Fehler("--negativ-ausgaben erwartet ja oder nein.", kAufruf);
  if (a.unklare != "ignorieren" && a.unklare != "fehler")
    return Fehler("--unklare erwartet ignorieren oder fehler.", kAufruf);
  if (!a.ausfuehren.empty() && a.ausfuehren != "alle") return Fehler("--ausfuehren erwartet alle.", kAufruf);
  ImportOptionen o;
  o.trenn = ImportTrennzeichen(a.trenn);
  o.negativAusgaben = a.negativ == "ja";
  o.unklareIgnorieren = a.unklare == "ignorieren";
  // Each --feld is split at its first '='. For example, "betrag=Umsatz" puts "Umsatz" into slot 1.
  // Without '=' the whole string becomes the name and the entry is rejected; a repeated name
  // overwrites the earlier column.
  for (const std::string& f : a.felder) {
    const std::size_t gleich = f.find('=');
    const std::string name = f.substr(0, gleich);
    int i = 0;
    while (i < kImportFelder && name != kFeldNamen[i]) ++i;
    if (gleich == std::string::npos || i == kImportFelder)
      return Fehler("--feld erwartet NAME=SPALTE mit NAME datum, betrag, netto, steuersatz, text, bemerkung, beleg, "
                    "konto1, konto2 oder kstelle.",
                    kAufruf);
    o.zuordnung[std::size_t(i)] = f.substr(gleich + 1);
  }

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  if (!a.ausfuehren.empty() && buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);
  Einstellungen einstellungen = EinstellungenLaden();
  // Zero bookings are allowed if either the flag or the stored settings ask for them.
  o.nullbuchung = a.nullbuchung || einstellungen.nullbuchung;
  // The dialog offers the money and asset accounts in Konten order and selects the first.
  for (const auto& k : buch.konten)
    if (k.daten.art == kArtGeldkonto || k.daten.art == kArtAnlagekonto) {
      // The first money or asset account in Konten order becomes the default; if there is none,
      // the ImportOptionen default stays.
      o.vorgabeKonto1 = k.daten.id;
      break;
    }
  // An explicit --vorgabe-konto replaces that default, but the collective selections are refused
  // because a single concrete account is needed.
  if (!a.vorgabeKonto.empty()) {
    const std::optional<std::int32_t> id = KontoArgument(buch, a.vorgabeKonto, false);
    if (!id || *id == kAlleKonten || *id == kAlleGeldkonten || *id == kAlleAnlagekonten)
      return Fehler("„" + a.vorgabeKonto + "“ ist kein Konto dieses Buches.", kAufruf);
    o.vorgabeKonto1 = *id;
  }

  GeleseneDatei datei;
  if (!datei.Oeffnen(a.datei)) return Fehler(a.datei + ": Importdatei nicht gefunden. Einlesen nicht möglich.");
  const ImportErgebnis e = ImportVorschlaege(buch, datei.Inhalt(), o, CliHeute());
  // e.unklar and e.ursachen are read at the same index. Any unclear proposal stops the command
  // before output or saving.
  if (!e.unklar.Empty()) {
    for (int i = 0; i < e.unklar.Count(); ++i)
      Melden("Vorschlag " + std::to_string(e.unklar[i].nummer()) + " ist nicht eindeutig: " +
             UrsachenText(e.ursachen[std::size_t(i)]));
    return Fehler(std::to_string(e.unklar.Count()) +
                  " Vorschläge sind nicht eindeutig (--unklare ignorieren lässt sie aus); nichts gespeichert.");
  }
  // Every question is answered with kKnopfJa. The list is passed by reference, and the proposals
  // still in it afterwards count as failed, so a single one of them stops the command before the
  // book is saved.
  if (!a.ausfuehren.empty()) {
    if (e.vorschlaege.Empty()) return Fehler(KeineImportMeldung().text + " Nichts gespeichert.");
    // Every question answered Yes; the settings file stays as it is.
    Buchungen liste = e.vorschlaege;
    const std::vector<ImportAusgefuehrt> neu =
        ImportAlleAusfuehren(buch, einstellungen, liste, [](const Meldung&) { return int(kKnopfJa); });
    if (!liste.Empty())
      return Fehler(std::to_string(liste.Count()) + " Vorschläge ließen sich nicht ausführen; nichts gespeichert.");
    if (!BuchSpeichern(buch, a.pfad)) return kFehler;
    // Builds one line per new record, "Buchung N" or "Terminbuchung N", separated by newlines with
    // no leading break.
    std::string zeilen;
    for (const ImportAusgefuehrt& x : neu)
      zeilen += std::string(zeilen.empty() ? "" : "\n") +
                (x.sammlung == BuchungsSammlung::Terminbuchungen ? "Terminbuchung " : "Buchung ") +
                std::to_string(x.nummer);
    return GespeichertMelden(zeilen);
  }
  // JSON is printed even when there are no proposals, as an empty array; text prints the import's
  // message instead.
  if (*format == Format::Json) {
    JsonSchreiben(buch, e.vorschlaege);
    return kFertig;
  }
  if (e.vorschlaege.Empty()) {
    std::cout << KeineImportMeldung().text << "\n";
    return kFertig;
  }
  const std::vector<int> spalten = Spalten(buch);
  // Row 0 of the table holds the titles, so table row z shows proposal z - 1; s maps through
  // spalten to the real column index.
  TextTabelle(e.vorschlaege.Count() + 1, int(spalten.size()), [&](int z, int s) {
    const int spalte = spalten[std::size_t(s)];
    return z == 0 ? ImportSpaltenTitel(buch, spalte) : ImportZellText(buch, e.vorschlaege[z - 1], spalte);
  });
  return kFertig;
}

}  // namespace

Befehl ImportBefehl(CLI::App& app) {
  auto a = std::make_shared<ImportArgumente>();
  CLI::App* befehl = app.add_subcommand("import", "Buchungen aus einer Textdatei als Vorschläge einlesen");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("FILE", a->datei, "Importdatei")->required();
  befehl->add_option("--feld", a->felder, "NAME=SPALTE: Datenfeld und Spaltenname der ersten Zeile (mehrfach)");
  befehl->add_option("--trenn", a->trenn, "Trennzeichen, sein erstes Zeichen zählt (Vorgabe ;)");
  befehl->add_option("--vorgabe-konto", a->vorgabeKonto, "Vorgabe für Konto 1 (Vorgabe: das erste Konto)");
  befehl->add_option("--negativ-ausgaben", a->negativ, "ja oder nein: negative Werte sind Ausgaben (Vorgabe ja)");
  befehl->add_flag("--nullbuchung", a->nullbuchung, "Buchungen mit Betrag 0 zulassen");
  befehl->add_option("--unklare", a->unklare, "ignorieren oder fehler (Vorgabe)");
  befehl->add_option("--format", a->format, "text oder json");
  befehl->add_option("--ausfuehren", a->ausfuehren, "alle: jeden Vorschlag ausführen und das Buch speichern");
  return {befehl, [a] { return Import(*a); }};
}

}  // namespace tessavo::cli
