// tessavo-cli: book files without a window. Errors go to stderr; exit code 1 for a failed
// command, 2 for a usage error.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <iostream>
#include <string>

#include "core/bookings/buchungseditor.h"
#include "core/bookings/f_buchungliste.h"
#include "app/cli/pdf.h"
#include "core/evaluations/f_gvr.h"
#include "core/evaluations/salden.h"
#include "core/masterdata/kontoplan.h"
#include "core/model/konten.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "core/model/umgebung.h"
#include "core/persistence/einstellungen.h"
#include "core/model/text.h"
#include "core/persistence/datenverzeichnis.h"
#include "core/persistence/datmodul.h"
#include "jsondump.h"

namespace tessavo::cli {
namespace {

namespace fs = std::filesystem;

constexpr int kFehler = 1;

int Fehler(const std::string& text) {
  std::cerr << "tessavo-cli: " << text << "\n";
  return kFehler;
}

// No window asks for passwords here: a book with an open password is refused, one with a
// write-protect password opens read-only. The completion lists serve only the editor.
bool BuchLaden(const std::string& pfad, Buch& buch) {
  LadeOptionen opt;
  opt.eingabelistenAufbauen = false;
  LadeErgebnis erg = Load(buch, pfad, opt);
  if (erg.code == kNichtGeladen) {
    Fehler(erg.meldung);  // names the file
    return false;
  }
  return true;
}

bool BuchSpeichern(Buch& buch, const std::string& pfad) {
  std::string fehler;
  if (Save(buch, pfad, fehler)) return true;
  Fehler(fehler);  // names the file
  return false;
}

int Neu(const std::string& pfad, bool ohneMwst, bool ueberschreiben, bool beispielkontenrahmen) {
  std::error_code ec;
  if (!ueberschreiben && fs::exists(pfad, ec))
    return Fehler(pfad + ": Die Datei gibt es schon (mit --ueberschreiben ersetzen).");
  Buch buch;
  NeuesBuch(buch, !ohneMwst);
  if (beispielkontenrahmen) {
    const std::string rahmen = BeispielkontenrahmenPfad(!ohneMwst);
    std::string fehler;
    if (!fs::exists(rahmen, ec)) return Fehler(rahmen + ": Den Beispielkontenrahmen gibt es nicht.");
    if (!BeispielkontenrahmenVerwenden(buch, rahmen, fehler)) return Fehler(fehler);
  }
  if (!BuchSpeichern(buch, pfad)) return kFehler;
  std::cout << "Neues Buch " << (ohneMwst ? "ohne" : "mit") << " Mehrwertsteuer: " << pfad << "\n";
  return 0;
}

int Info(const std::string& pfad) {
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  const stammdatentyp& s = buch.stammdaten;
  int arten[5] = {};
  for (const auto& k : buch.konten)
    if (k.daten.art >= 1 && k.daten.art <= 4) ++arten[k.daten.art];

  std::cout << "Datei:            " << pfad << (buch.schreibgeschuetzt ? " (Schreibgeschützt)" : "") << "\n"
            << "Format:           " << buch.kopf.kennung << ", Version " << buch.kopf.versionsNr << "\n";
  if (!buch.kopf.vorlageInfo.empty()) std::cout << "Vorlage:          " << buch.kopf.vorlageInfo << "\n";
  std::cout << "Bezeichnung:      " << s.bezeichnung << "\n"
            << "Abkürzung:        " << s.abk << "\n"
            << "Datenversion:     " << s.datenVersion << "\n"
            << "Währung:          " << s.waehrung << ", " << s.dezimalstellen << " Dezimalstellen\n"
            << "Mehrwertsteuer:   " << (s.mwstAktiv ? "ja" : "nein") << "\n"
            << "Ausgaben:         " << (s.ausgabenVorzeichen < 0 ? "als positive Werte" : "als negative Werte")
            << "\n"
            << "Kennwort:         "
            << (!s.kennwort.empty() ? "für das Öffnen" : !s.schreibschutzKennwort.empty() ? "Schreibschutz" : "keins")
            << "\n\n";
  auto zeile = [](const char* name, int n) { std::cout << "  " << name << std::string(22 - std::string(name).size(), ' ') << n << "\n"; };
  std::cout << "Datensätze:\n";
  zeile("Konten", buch.konten.Count());
  zeile("  Einnahme-Rubriken", arten[kArtEinnahme]);
  zeile("  Ausgabe-Rubriken", arten[kArtAusgabe]);
  zeile("  Geldkonten", arten[kArtGeldkonto]);
  zeile("  Anlagekonten", arten[kArtAnlagekonto]);
  zeile("Buchungen", buch.buchungen.Count());
  zeile("Vorlagen", buch.vorlagen.Count());
  zeile("Terminbuchungen", buch.terminbuchungen.Count());
  zeile("RgmBuchungen", buch.rgmBuchungen.Count());
  zeile("Filter", buch.filter.Count());
  zeile("Textbausteine", buch.textbausteine.Count());
  zeile("KStellen", buch.kstellen.Count());
  zeile("MwstSaetze", buch.mwstSaetze.Count());
  zeile("DruckEinstellungen", buch.druckEinstellungen.Count());
  zeile("NutzerEinstellungen", buch.nutzerEinstellungen.Count());
  return 0;
}

int Dump(const std::string& pfad) {
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  BuchAlsJson(buch, std::cout);
  std::cout.flush();
  return std::cout ? 0 : Fehler("Ausgabe konnte nicht geschrieben werden.");
}

// Pads to a width in characters, not bytes.
std::string Spalte(const std::string& text, std::size_t breite) {
  std::size_t n = ZeichenAnzahl(text);
  return n >= breite ? text + " " : text + std::string(breite - n, ' ');
}

int KontenZeigen(const std::string& pfad, bool json) {
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  std::vector<std::string> pfade;
  std::size_t breite = 0;
  for (const auto& o : buch.konten) {
    pfade.push_back(KontoVollerPfad(buch, o.daten.id, o.daten.art));
    breite = std::max(breite, ZeichenAnzahl(pfade.back()));
  }
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    const Verwendung v = KontoVerwendung(buch, k.id);
    if (json) {
      liste.push_back({{"id", k.id},
                       {"art", k.art},
                       {"oberId", k.oberId},
                       {"abk", k.abk},
                       {"pfad", pfade[std::size_t(i)]},
                       {"verwendung",
                        {{"gesamt", v.gesamt},
                         {"buchungen", v.buchungen},
                         {"vorlagen", v.vorlagen},
                         {"terminbuchungen", v.terminbuchungen},
                         {"rgmbuchungen", v.rgmBuchungen}}}});
    } else {
      std::cout << Spalte(pfade[std::size_t(i)], breite + 2) << Spalte(k.abk, 12) << v.gesamt << " ("
                << v.buchungen << " Buchungen, " << v.terminbuchungen << " Terminbuchungen, " << v.rgmBuchungen
                << " regelm. Buchungen, " << v.vorlagen << " Vorlagen)\n";
    }
  }
  if (json) std::cout << liste.dump(2) << "\n";
  return 0;
}

int PeriodenZeigen(const std::string& pfad, const std::string& datumText, bool ohneQuartale) {
  double datum = Uhr().Heute();
  if (!datumText.empty()) {
    std::optional<double> d = DatumLesen(datumText);
    if (!d) {
      std::cerr << "tessavo-cli: „" << datumText << "“ ist kein gültiges Datum (TT.MM.JJJJ).\n";
      return 2;
    }
    datum = *d;
  }
  bool quartale = false;
  if (!ohneQuartale) {
    Einstellungen einstellungen;
    EinstellungenLesen(EinstellungsDatei(), einstellungen, {});
    quartale = einstellungen.quartale;
  }
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  for (const MonatsDatenTyp& p : PeriodenAufbauen(buch, datum, quartale)) std::cout << p.periodeText << "\n";
  return 0;
}

struct BuchenArgumente {
  std::string datum, konto, gegen, betrag, mwst, steuer, text, beleg, bemerkung, kostenstelle;
  bool netto = false, storniert = false, ja = false;
};

std::string Zeilen(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// One booking through the editor's own checks and questions; the book is saved only when
// the editor would have closed with "Buchen".
int Buchen(const std::string& pfad, const BuchenArgumente& a) {
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  if (buch.schreibgeschuetzt) return Fehler(pfad + ": Datei ist schreibgeschützt.");
  Einstellungen einstellungen;
  EinstellungenLesen(EinstellungsDatei(), einstellungen, {});

  std::optional<buchungstyp> satz = NeuerBuchungssatz(buch);
  if (!satz) return Fehler(pfad + ": Keine weitere Buchungsnummer frei.");
  BuchungDatenModell modell(buch, einstellungen);
  modell.Oeffnen(*satz, kModusBuchung, true, true);

  BuchungsEingabe e;
  e.datum = a.datum;
  e.konto1 = a.konto;
  e.konto2 = a.gegen;
  (a.netto ? e.netto : e.brutto) = a.betrag;
  if (!a.mwst.empty()) e.mwstSatz = a.mwst;
  if (!a.steuer.empty()) e.steuer = a.steuer;
  if (!a.text.empty()) e.buchungstext = a.text;
  if (!a.bemerkung.empty()) e.bemerkung = a.bemerkung;
  if (!a.kostenstelle.empty()) e.kstelle = a.kostenstelle;
  if (!a.beleg.empty() && a.beleg != "auto") e.belegnummer = a.beleg;
  e.storniert = a.storniert;
  e.termin = false;
  modell.Eingeben(e);

  bool gefragt = false;
  OkErgebnis ok = modell.OkBtnClick([&](const Meldung& m) {
    if (a.ja && (m.knoepfe & kKnopfJa)) return int(kKnopfJa);
    std::cerr << "tessavo-cli: " << Zeilen(m.text) << "\n";
    gefragt = true;
    if (m.knoepfe & kKnopfNein) return int(kKnopfNein);
    if (m.knoepfe & kKnopfAbbrechen) return int(kKnopfAbbrechen);
    return int(kKnopfOk);
  });
  if (!ok.ok) {
    if (!gefragt) std::cerr << "tessavo-cli: " << BuchungsFehlerText(ok.code) << "\n";
    return kFehler;
  }

  std::vector<Gespeichert> neu = NeueBuchungenSpeichern(buch, einstellungen, modell.Ergebnis(), false, false);
  if (neu.empty()) return Fehler(pfad + ": Die Buchung konnte nicht angelegt werden.");
  if (!BuchSpeichern(buch, pfad)) return kFehler;
  for (const Gespeichert& g : neu) {
    const TBuchungObject* b = SammlungVon(buch, g.sammlung).Find(g.nummer);
    if (!b) continue;
    const Float80 brutto = BetragLesen(b->daten.brutto).value_or(0);
    const Float80 netto = BetragLesen(b->daten.netto).value_or(0);
    std::cout << "Buchung " << g.nummer << ": brutto " << BetragEditText(brutto, 2) << ", netto "
              << BetragEditText(netto, 2) << ", MwSt " << BetragEditText(brutto - netto, 2) << "\n";
  }
  return 0;
}

// Keys of the journal's columns in CSV and JSON.
constexpr const char* kJournalSchluessel[kJournalSpalten] = {
    "nr", "beleg", "storniert", "datum", "art", "text", "brutto",
    "netto", "mwst", "satz", "konto1", "konto2", "bemerkung", "kostenstelle"};

std::string OhneHtml(std::string text) {
  for (std::size_t auf; (auf = text.find('<')) != std::string::npos;) {
    std::size_t zu = text.find('>', auf);
    text.erase(auf, zu == std::string::npos ? std::string::npos : zu - auf + 1);
  }
  return text;
}

std::string CsvFeld(const std::string& text) {
  if (text.find_first_of(";\"\n\r") == std::string::npos) return text;
  std::string aus = "\"";
  for (char c : text) aus += c == '"' ? std::string("\"\"") : std::string(1, c);
  return aus + "\"";
}

// An account or category given as id, pseudo id or abbreviation/path; nullopt when unknown.
std::optional<std::int32_t> KontoArgument(const Buch& buch, const std::string& text, bool rubrik) {
  std::int32_t id = 0;
  auto [ende, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  const bool zahl = ec == std::errc() && ende == text.data() + text.size();
  if (!zahl) id = KontoIdVonText(buch, text);
  if (rubrik) {
    if (id >= kAlleRubriken && id <= kAlleEinnahmenAusgaben) return id;
    if (IstArt(buch, kArtEinnahme, id) || IstArt(buch, kArtAusgabe, id)) return id;
  } else {
    if (id >= kAlleKonten && id <= kAlleAnlagekonten) return id;
    if (IstArt(buch, kArtGeldkonto, id) || IstArt(buch, kArtAnlagekonto, id)) return id;
  }
  return std::nullopt;
}

struct JournalArgumente {
  std::string konto = "5000", rubrik = "5100", zeitraum = "Gesamter Zeitraum", sort, format = "text";
};

int Journal(const std::string& pfad, const JournalArgumente& a) {
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  Einstellungen einstellungen;
  EinstellungenLesen(EinstellungsDatei(), einstellungen, {});

  auto konto = KontoArgument(buch, a.konto, false);
  auto rubrik = KontoArgument(buch, a.rubrik, true);
  if (!konto) return Fehler("„" + a.konto + "“ ist kein Geldkonto dieses Buches.") * 2;
  if (!rubrik) return Fehler("„" + a.rubrik + "“ ist keine Rubrik dieses Buches.") * 2;

  int spalte = kSpalteNummer, richtung = kAufsteigend;
  if (!a.sort.empty()) {
    const std::string name = a.sort.substr(0, a.sort.find(':'));
    const std::string wie = a.sort.find(':') == std::string::npos ? "auf" : a.sort.substr(a.sort.find(':') + 1);
    auto gefunden = std::find(std::begin(kJournalSchluessel), std::end(kJournalSchluessel), name);
    if (gefunden == std::end(kJournalSchluessel) || (wie != "auf" && wie != "ab"))
      return Fehler("--sort erwartet SPALTE[:auf|ab], z. B. datum:ab.") * 2;
    spalte = int(gefunden - std::begin(kJournalSchluessel));
    richtung = wie == "ab" ? kAbsteigend : kAufsteigend;
  }

  Buchungsliste liste(buch);
  liste.BaeumeAufbauen(buch.uhr.Heute(), einstellungen.quartale);
  if (PeriodenIndex(liste.Perioden(), a.zeitraum) < 0)
    return Fehler("Den Zeitraum „" + a.zeitraum + "“ gibt es in diesem Buch nicht (siehe tessavo-cli perioden).") * 2;
  liste.WaehleKonto(*konto);
  liste.WaehleRubrik(*rubrik);
  liste.WaehleZeitraum(a.zeitraum);
  liste.Aufbauen();
  liste.Sortieren(spalte, richtung);

  const bool mwst = buch.stammdaten.mwstAktiv;
  if (a.format == "json") {
    nlohmann::ordered_json zeilen = nlohmann::ordered_json::array();
    for (int z = 0; z < liste.Anzahl(); ++z) {
      nlohmann::ordered_json zeile;
      for (int s = 0; s < kJournalSpalten; ++s) zeile[kJournalSchluessel[s]] = liste.Text(z, s);
      zeilen.push_back(std::move(zeile));
    }
    std::cout << zeilen.dump(2) << "\n";
    std::cerr << liste.Status() << "\n";
  } else if (a.format == "csv") {
    for (int s = 0; s < kJournalSpalten; ++s) std::cout << (s ? ";" : "") << kJournalSchluessel[s];
    std::cout << "\n";
    for (int z = 0; z < liste.Anzahl(); ++z) {
      for (int s = 0; s < kJournalSpalten; ++s) std::cout << (s ? ";" : "") << CsvFeld(liste.Text(z, s));
      std::cout << "\n";
    }
    std::cerr << liste.Status() << "\n";
  } else if (a.format == "text") {
    std::vector<std::size_t> breite(kJournalSpalten);
    for (int s = 0; s < kJournalSpalten; ++s) breite[std::size_t(s)] = ZeichenAnzahl(OhneHtml(JournalUeberschrift(s, mwst)));
    for (int z = 0; z < liste.Anzahl(); ++z)
      for (int s = 0; s < kJournalSpalten; ++s)
        breite[std::size_t(s)] = std::max(breite[std::size_t(s)], ZeichenAnzahl(liste.Text(z, s)));
    for (int s = 0; s < kJournalSpalten; ++s)
      std::cout << Spalte(OhneHtml(JournalUeberschrift(s, mwst)), breite[std::size_t(s)] + 2);
    std::cout << "\n";
    for (int z = 0; z < liste.Anzahl(); ++z) {
      for (int s = 0; s < kJournalSpalten; ++s) std::cout << Spalte(liste.Text(z, s), breite[std::size_t(s)] + 2);
      std::cout << "\n";
    }
    std::cout << liste.Status() << "\n";
  } else {
    return Fehler("--format erwartet text, csv oder json.") * 2;
  }
  return 0;
}

// An amount as a JSON number with two decimals.
double ZweiStellen(Float80 wert) { return double(BetragRunden(wert, 2)); }

int Salden(const std::string& pfad, const std::string& datumText, const std::string& format) {
  double datum = Uhr().Heute();
  if (!datumText.empty()) {
    std::optional<double> d = DatumLesen(datumText);
    if (!d) return Fehler("„" + datumText + "“ ist kein gültiges Datum (TT.MM.JJJJ).") * 2;
    datum = *d;
  }
  if (format != "text" && format != "csv" && format != "json")
    return Fehler("--format erwartet text, csv oder json.") * 2;
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;
  Unlesbar unlesbar;
  const std::vector<Float80> staende = Kontostaende(buch, datum, &unlesbar);
  if (!unlesbar.Leer())
    std::cerr << "tessavo-cli: " << unlesbar.nummern.size()
              << " Buchung(en) mit unlesbarem Betrag wurden mit 0 gerechnet.\n";

  const int dezimalen = buch.stammdaten.dezimalstellen > 0 ? 2 : 0;
  Float80 gesamt = 0;
  nlohmann::ordered_json konten = nlohmann::ordered_json::array();
  std::vector<std::array<std::string, 3>> zeilen;
  for (int i = 0; i < buch.konten.Count(); ++i) {
    const kontotyp& k = buch.konten[i].daten;
    if (k.art != kArtGeldkonto && k.art != kArtAnlagekonto) continue;
    const Float80 saldo = staende[std::size_t(i)];
    gesamt += saldo;
    konten.push_back({{"id", k.id}, {"abk", k.abk}, {"name", k.name}, {"saldo", ZweiStellen(saldo)}});
    zeilen.push_back({k.abk, k.name, BetragAnzeige(saldo, dezimalen)});
  }
  const std::string stichtag = DatumText(datum).value_or("");
  if (format == "json") {
    nlohmann::ordered_json j = {{"datum", stichtag}, {"konten", konten}, {"gesamt", ZweiStellen(gesamt)}};
    std::cout << j.dump(2) << "\n";
  } else if (format == "csv") {
    std::cout << "abk;name;saldo\n";
    for (const auto& z : zeilen) std::cout << CsvFeld(z[0]) << ";" << CsvFeld(z[1]) << ";" << CsvFeld(z[2]) << "\n";
    std::cout << ";Gesamt;" << BetragAnzeige(gesamt, dezimalen) << "\n";
  } else {
    std::size_t breite = 6;
    for (const auto& z : zeilen) breite = std::max(breite, ZeichenAnzahl(z[1]));
    std::cout << "Kontostände am " << stichtag << " (" << buch.stammdaten.waehrung << ")\n";
    for (const auto& z : zeilen) {
      std::cout << Spalte(z[0], 12) << Spalte(z[1], breite + 2);
      std::cout << std::string(16 - std::min<std::size_t>(16, ZeichenAnzahl(z[2])), ' ') << z[2] << "\n";
    }
    const std::string summe = BetragAnzeige(gesamt, dezimalen);
    std::cout << Spalte("", 12) << Spalte("Gesamt", breite + 2)
              << std::string(16 - std::min<std::size_t>(16, ZeichenAnzahl(summe)), ' ') << summe << "\n";
  }
  return 0;
}

// A date option, or nullopt with `fehler` set when it is not a date.
std::optional<double> DatumOption(const std::string& text, bool& fehler) {
  if (text.empty()) return std::nullopt;
  std::optional<double> d = DatumLesen(text);
  if (!d) {
    Fehler("„" + text + "“ ist kein gültiges Datum (TT.MM.JJJJ).");
    fehler = true;
  }
  return d;
}

int Gvr(const std::string& pfad, const std::string& vonText, const std::string& bisText, const std::string& format,
        const std::string& pdf, const std::string& ansichtText) {
  if (format != "text" && format != "csv" && format != "json")
    return Fehler("--format erwartet text, csv oder json.") * 2;
  int ansicht = kGvrRubriken;
  if (ansichtText == "konten")
    ansicht = kGvrKonten;
  else if (ansichtText == "umsatzsteuer")
    ansicht = kGvrUmsatzsteuer;
  else if (ansichtText != "rubriken")
    return Fehler("--ansicht erwartet rubriken, konten oder umsatzsteuer.") * 2;
  bool falsch = false;
  std::optional<double> von = DatumOption(vonText, falsch), bis = DatumOption(bisText, falsch);
  if (falsch) return 2;
  Buch buch;
  if (!BuchLaden(pfad, buch)) return kFehler;

  MonatsZeitraum zeitraum = kGesamterZeitraum;
  if (von || bis) {
    std::optional<MonatsZeitraum> z = GvrZeitraumAusDaten(von.value_or(ErsterTag(buch)), bis.value_or(LetzterTag(buch)));
    if (!z) return Fehler("Der Zeitraum muss ganze Monate umfassen (vom Ersten bis zum Monatsletzten).") * 2;
    zeitraum = *z;
  }
  const std::string vonAnzeige = DatumText(von.value_or(ErsterTag(buch))).value_or("");
  const std::string bisAnzeige = DatumText(bis.value_or(LetzterTag(buch))).value_or("");
  if (!pdf.empty()) {
    if (ansicht == kGvrUmsatzsteuer && !buch.stammdaten.mwstAktiv)
      return Fehler("Das Buch führt keine Umsatzsteuer.") * 2;
    return cli::GvrPdf(buch, ansicht, zeitraum,
                       von || bis ? vonAnzeige + " - " + bisAnzeige : std::string("Gesamter Zeitraum"), pdf);
  }

  Unlesbar unlesbar;
  const GvrRubriken r = GvrRubrikenBerechnen(buch, zeitraum, &unlesbar);
  const bool mwst = buch.stammdaten.mwstAktiv;
  const GvrUmsatzsteuer ust = mwst ? GvrUmsatzsteuerBerechnen(buch, zeitraum, &unlesbar) : GvrUmsatzsteuer{};
  if (!unlesbar.Leer())
    std::cerr << "tessavo-cli: " << unlesbar.nummern.size()
              << " Buchung(en) mit unlesbarem Betrag wurden mit 0 gerechnet.\n";

  if (format == "json") {
    nlohmann::ordered_json rubriken = nlohmann::ordered_json::array();
    for (const GvrRubrikZeile& z : r.zeilen)
      if (z.zeilenArt != kGvrDirekt)
        rubriken.push_back({{"id", z.id}, {"art", z.art}, {"pfad", z.pfad}, {"betrag", ZweiStellen(z.betrag)}});
    nlohmann::ordered_json j = {{"von", vonAnzeige},
                                {"bis", bisAnzeige},
                                {"rubriken", rubriken},
                                {"einnahmen", ZweiStellen(r.einnahmen)},
                                {"ausgaben", ZweiStellen(r.ausgaben)},
                                {"ergebnis", ZweiStellen(r.gewinn)}};
    if (mwst) {
      nlohmann::ordered_json saetze = nlohmann::ordered_json::array();
      for (const GvrSteuersatz& s : ust.saetze)
        saetze.push_back({{"satz", s.satz}, {"netto", ZweiStellen(s.netto)}, {"steuer", ZweiStellen(s.steuer)}});
      j["umsatzsteuer"] = {{"saetze", saetze},
                           {"sonstige", {{"netto", ZweiStellen(ust.sonstige.netto)}, {"steuer", ZweiStellen(ust.sonstige.steuer)}}},
                           {"vorsteuer", ZweiStellen(ust.vorsteuer)},
                           {"zahllast", ZweiStellen(ust.zahllast)}};
    }
    std::cout << j.dump(2) << "\n";
    return 0;
  }

  const int dezimalen = buch.stammdaten.dezimalstellen > 0 ? 2 : 0;
  auto betrag = [&](Float80 w) { return BetragAnzeige(w, dezimalen); };
  if (format == "csv") {
    std::cout << "pfad;betrag\n";
    for (const GvrRubrikZeile& z : r.zeilen)
      if (z.zeilenArt != kGvrDirekt) std::cout << CsvFeld(z.pfad) << ";" << CsvFeld(betrag(z.betrag)) << "\n";
    std::cout << "Betriebseinnahmen;" << CsvFeld(betrag(r.einnahmen)) << "\n"
              << "Betriebsausgaben;" << CsvFeld(betrag(r.ausgaben)) << "\n"
              << "Ergebnis;" << CsvFeld(betrag(r.gewinn)) << "\n";
    if (mwst) {
      for (const GvrSteuersatz& s : ust.saetze)
        std::cout << "Umsatzsteuer " << s.satz << " %;" << CsvFeld(betrag(s.steuer)) << "\n";
      std::cout << "Vorsteuer;" << CsvFeld(betrag(ust.vorsteuer)) << "\n"
                << "Zahllast;" << CsvFeld(betrag(ust.zahllast)) << "\n";
    }
    return 0;
  }

  std::size_t breite = 30;
  for (const GvrRubrikZeile& z : r.zeilen) breite = std::max(breite, ZeichenAnzahl(z.text) + 2);
  auto zeile = [&](const std::string& text, Float80 w) {
    const std::string b = betrag(w);
    std::cout << Spalte(text, breite) << std::string(16 - std::min<std::size_t>(16, ZeichenAnzahl(b)), ' ') << b << "\n";
  };
  std::cout << "Einnahmen-Ausgaben-Übersicht vom " << vonAnzeige << " bis " << bisAnzeige << " ("
            << buch.stammdaten.waehrung << ")\n\n";
  for (const GvrRubrikZeile& z : r.zeilen) zeile(z.text, z.betrag);
  std::cout << "\n";
  zeile("Betriebseinnahmen", r.einnahmen);
  zeile(" - Betriebsausgaben", r.ausgaben);
  zeile("Ergebnis", r.gewinn);
  if (mwst) {
    std::cout << "\nUmsatzsteuer\n";
    for (const GvrSteuersatz& s : ust.saetze) zeile("  " + s.satz + " % von " + betrag(s.netto), s.steuer);
    if (ust.sonstige.steuer != 0) zeile("  sonstige von " + betrag(ust.sonstige.netto), ust.sonstige.steuer);
    zeile("Umsatzsteuer Gesamt", ust.gesamtSteuer);
    zeile("abzügl. Vorsteuer", ust.vorsteuer);
    zeile(GvrZahllastText(ust.zahllast), ust.zahllast);
  }
  return 0;
}

int Resave(const std::string& ein, const std::string& aus) {
  Buch buch;
  if (!BuchLaden(ein, buch)) return kFehler;
  std::error_code ec;
  if (buch.schreibgeschuetzt && fs::equivalent(ein, aus, ec))
    return Fehler(aus + ": Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
  if (!BuchSpeichern(buch, aus)) return kFehler;
  std::cout << ein << " -> " << aus << "\n";
  return 0;
}

}  // namespace
}  // namespace tessavo::cli

int main(int argc, char** argv) {
  using namespace tessavo::cli;
  CLI::App app{"tessavo-cli: Buchdateien von Tessavo ohne Fenster bearbeiten"};
  app.require_subcommand(1);

  std::string pfad, ziel;
  bool ohneMwst = false, ueberschreiben = false;

  auto* neu = app.add_subcommand("new", "Neues Buch anlegen und speichern");
  neu->add_flag("--ohne-mwst", ohneMwst, "Buch ohne Mehrwertsteuer");
  neu->add_flag("--ueberschreiben", ueberschreiben, "Eine vorhandene Datei ersetzen");
  bool beispielkontenrahmen = false;
  neu->add_flag("--beispielkontenrahmen", beispielkontenrahmen,
                "Konten und Rubriken aus dem Beispielkontenrahmen übernehmen");
  neu->add_option("OUT", pfad, "Neue Buchdatei (.qlx)")->required();

  auto* info = app.add_subcommand("info", "Kopf, Stammdaten und Anzahl der Datensätze zeigen");
  info->add_option("BOOK", pfad, "Buchdatei")->required();

  auto* dump = app.add_subcommand("dump", "Das ganze Buch als JSON ausgeben");
  dump->add_option("BOOK", pfad, "Buchdatei")->required();

  auto* resave = app.add_subcommand("resave", "Buch laden und unter neuem Namen speichern");
  resave->add_option("IN", pfad, "Buchdatei")->required();
  resave->add_option("OUT", ziel, "Neue Buchdatei")->required();

  bool json = false;
  auto* konten = app.add_subcommand("konten", "Konten und Rubriken mit Pfad, Abkürzung und Verwendung");
  konten->add_option("BOOK", pfad, "Buchdatei")->required();
  konten->add_flag("--json", json, "Als JSON ausgeben");

  std::string datum;
  bool ohneQuartale = false;
  auto* perioden = app.add_subcommand("perioden", "Die Zeiträume, die die Auswertungen anbieten");
  perioden->add_option("BOOK", pfad, "Buchdatei")->required();
  perioden->add_option("--datum", datum, "Stichtag TT.MM.JJJJ (Vorgabe: heute)");
  perioden->add_flag("--ohne-quartale", ohneQuartale, "Keine Quartale, auch wenn die Einstellungen sie zeigen");

  BuchenArgumente b;
  auto* buchen = app.add_subcommand("buchen", "Eine Buchung mit allen Prüfungen des Buchungsdialogs anlegen");
  buchen->add_option("BOOK", pfad, "Buchdatei")->required();
  buchen->add_option("--datum", b.datum, "Buchungsdatum TT.MM.JJJJ")->required();
  buchen->add_option("--konto", b.konto, "Geldkonto (Abkürzung)")->required();
  buchen->add_option("--gegen", b.gegen, "Rubrik oder zweites Geldkonto (Abkürzung)")->required();
  buchen->add_option("--betrag", b.betrag, "Betrag, brutto (mit --netto netto), z. B. 1.234,56")->required();
  buchen->add_flag("--netto", b.netto, "Der Betrag ist netto");
  buchen->add_option("--mwst", b.mwst, "Mehrwertsteuersatz, z. B. 19,0");
  buchen->add_option("--steuer", b.steuer, "Steuerbetrag von Hand");
  buchen->add_option("--text", b.text, "Buchungstext");
  buchen->add_option("--beleg", b.beleg, "Belegnummer oder auto");
  buchen->add_option("--bemerkung", b.bemerkung, "Bemerkung");
  buchen->add_option("--kostenstelle", b.kostenstelle, "Kostenstelle (Abkürzung)");
  buchen->add_flag("--storniert", b.storniert, "Buchung als storniert anlegen");
  buchen->add_flag("--ja", b.ja, "Rückfragen mit Ja beantworten");

  JournalArgumente j;
  auto* journal = app.add_subcommand("journal", "Die Zeilen der Buchungsliste für eine Auswahl");
  journal->add_option("BOOK", pfad, "Buchdatei")->required();
  journal->add_option("--konto", j.konto, "Konto: Id, Abkürzung oder 5000, 5001, 5002 (Vorgabe 5000)");
  journal->add_option("--rubrik", j.rubrik, "Rubrik: Id, Abkürzung oder 5100 bis 5104 (Vorgabe 5100)");
  journal->add_option("--zeitraum", j.zeitraum, "Zeitraum wie in tessavo-cli perioden (Vorgabe: Gesamter Zeitraum)");
  journal->add_option("--sort", j.sort, "Spalte[:auf|ab], z. B. datum:ab");
  journal->add_option("--format", j.format, "text, csv oder json");

  std::string saldenDatum, saldenFormat = "text";
  auto* salden = app.add_subcommand("salden", "Kontostände aller Geldkonten zu einem Datum");
  salden->add_option("BOOK", pfad, "Buchdatei")->required();
  salden->add_option("--datum", saldenDatum, "Stichtag TT.MM.JJJJ (Vorgabe: heute)");
  salden->add_option("--format", saldenFormat, "text, csv oder json");

  std::string gvrVon, gvrBis, gvrFormat = "text", gvrPdf, gvrAnsicht = "rubriken";
  auto* gvr = app.add_subcommand("gvr", "Einnahmen-Ausgaben-Übersicht mit Umsatzsteuer für einen Zeitraum");
  gvr->add_option("BOOK", pfad, "Buchdatei")->required();
  gvr->add_option("--von", gvrVon, "Erster Tag TT.MM.JJJJ (Vorgabe: Beginn der Buchungen)");
  gvr->add_option("--bis", gvrBis, "Letzter Tag TT.MM.JJJJ (Vorgabe: Ende der Buchungen)");
  gvr->add_option("--format", gvrFormat, "text, csv oder json");
  gvr->add_option("--pdf", gvrPdf, "Den Bericht als PDF-Datei schreiben, wie ihn das Programm druckt");
  gvr->add_option("--ansicht", gvrAnsicht, "Für --pdf: rubriken, konten oder umsatzsteuer (Vorgabe rubriken)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = app.exit(e);
    return rc == 0 ? 0 : 2;
  }

  if (*neu) return Neu(pfad, ohneMwst, ueberschreiben, beispielkontenrahmen);
  if (*info) return Info(pfad);
  if (*dump) return Dump(pfad);
  if (*resave) return Resave(pfad, ziel);
  if (*konten) return KontenZeigen(pfad, json);
  if (*perioden) return PeriodenZeigen(pfad, datum, ohneQuartale);
  if (*buchen) return Buchen(pfad, b);
  if (*journal) return Journal(pfad, j);
  if (*salden) return Salden(pfad, saldenDatum, saldenFormat);
  if (*gvr) return Gvr(pfad, gvrVon, gvrBis, gvrFormat, gvrPdf, gvrAnsicht);
  return 2;
}
