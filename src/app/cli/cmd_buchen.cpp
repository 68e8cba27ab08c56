// buchen: one booking through the booking editor's own checks and questions; the book is
// saved only when the editor would have closed with "Buchen". With --vorlage the booking starts
// from a template as "Neu von Vorlage" makes it (its use counted), and the options given
// change its fields.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/bookings/buchungseditor.h"
#include "core/bookings/vorlagen.h"
#include "core/model/betrag.h"

namespace tessavo::cli {
namespace {

// Makes one booking through the booking editor model. Buchen checks the options and loads the
// book. It then starts a record, either from a named template or with a fresh booking number, and
// opens it in BuchungDatenModell. Eingeben overwrites it with the fields given, and OkBtnClick
// runs the editor's checks, answering questions from --ja or printing them. Only after a
// successful OK does NeueBuchungenSpeichern store the result and the book get saved. Each stored
// booking is then printed with brutto, netto and their difference. BuchenBefehl binds every option
// into one shared BuchenArgumente that the run lambda reads after parsing.
struct BuchenArgumente {
  // An empty string means the option was not given, and Buchen then leaves the matching
  // BuchungsEingabe field unset.
  std::string pfad, vorlage, datum, konto, gegen, betrag, mwst, steuer, text, beleg, bemerkung, kostenstelle;
  bool netto = false, storniert = false, ja = false;
};


int Buchen(const BuchenArgumente& a) {
  // vonVorlage decides which options are required, how the record is created, how --storniert is
  // applied and two flags passed to the model and to NeueBuchungenSpeichern.
  const bool vonVorlage = !a.vorlage.empty();
  // Without a template the booking needs all four; a template brings them.
  if (!vonVorlage)
    for (const auto& [text, name] : {std::pair{&a.datum, "--datum"}, std::pair{&a.konto, "--konto"},
                                     std::pair{&a.gegen, "--gegen"}, std::pair{&a.betrag, "--betrag"}})
      if (text->empty()) return Fehler(std::string(name) + " fehlt (ohne --vorlage nötig).", kAufruf);
  // --netto only says how to read --betrag, so it is refused without --betrag even when a template
  // supplies an amount.
  if (a.netto && a.betrag.empty()) return Fehler("--netto gilt nur mit --betrag.", kAufruf);

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  // A read-only book is refused before a template is applied or a booking number is drawn.
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);
  Einstellungen einstellungen = EinstellungenLaden();

  std::optional<buchungstyp> satz;
  if (vonVorlage) {
    // A negative position means no template has that name.
    const int position = VorlageSuchen(buch, a.vorlage);
    if (position < 0) return Fehler(a.pfad + ": Keine Vorlage namens „" + a.vorlage + "“.");
    // No date was entered before in this run: the template's own date, unless --datum.
    satz = VorlageAnwenden(buch, position, einstellungen, 0);
  } else {
    satz = NeuerBuchungssatz(buch);
  }
  // Both the template path and the fresh path yield an empty optional when no booking number is
  // left.
  if (!satz) return Fehler(a.pfad + ": Keine weitere Buchungsnummer frei.");
  BuchungDatenModell modell(buch, einstellungen);
  // The model is opened on the record first so that Eingeben afterwards overrides only the fields
  // set in e.
  modell.Oeffnen(*satz, kModusBuchung, true, !vonVorlage);

  BuchungsEingabe e;
  if (!a.datum.empty()) e.datum = a.datum;
  if (!a.konto.empty()) e.konto1 = a.konto;
  if (!a.gegen.empty()) e.konto2 = a.gegen;
  // The amount goes to netto or brutto. For example, --betrag 119,00 --netto sets e.netto to
  // "119,00" and leaves e.brutto unset.
  if (!a.betrag.empty()) (a.netto ? e.netto : e.brutto) = a.betrag;
  if (!a.mwst.empty()) e.mwstSatz = a.mwst;
  if (!a.steuer.empty()) e.steuer = a.steuer;
  if (!a.text.empty()) e.buchungstext = a.text;
  if (!a.bemerkung.empty()) e.bemerkung = a.bemerkung;
  if (!a.kostenstelle.empty()) e.kstelle = a.kostenstelle;
  // Both "auto" and an empty --beleg leave the receipt number to the model.
  if (!a.beleg.empty() && a.beleg != "auto") e.belegnummer = a.beleg;
  // With a template the flag is set only when --storniert is given, so the template's own value
  // survives otherwise. Without a template it is always set, false by default.
  if (!vonVorlage || a.storniert) e.storniert = a.storniert;
  e.termin = false;
  modell.Eingeben(e);

  // gefragt records whether any message was printed, so a failure the editor already explained is
  // not reported a second time below.
  bool gefragt = false;
  OkErgebnis ok = modell.OkBtnClick([&](const Meldung& m) {
    // With --ja a message offering Ja is answered Ja silently. Otherwise its text is printed and
    // the answer is Nein if offered, else Abbrechen if offered, else Ok.
    if (a.ja && (m.knoepfe & kKnopfJa)) return int(kKnopfJa);
    Melden(Zeilen(m.text));
    gefragt = true;
    if (m.knoepfe & kKnopfNein) return int(kKnopfNein);
    if (m.knoepfe & kKnopfAbbrechen) return int(kKnopfAbbrechen);
    return int(kKnopfOk);
  });
  if (!ok.ok) {
    if (!gefragt) Melden(BuchungsFehlerText(ok.code));
    return kFehler;
  }

  // Several bookings may be stored from one editor result. An empty vector means none was created,
  // and the book is then not saved.
  std::vector<Gespeichert> neu = NeueBuchungenSpeichern(buch, einstellungen, modell.Ergebnis(), false, vonVorlage);
  if (neu.empty()) return Fehler(a.pfad + ": Die Buchung konnte nicht angelegt werden.");
  // Saving comes before the printout, so amounts are reported only for a book that was written.
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  for (const Gespeichert& g : neu) {
    const Buchungen& liste = SammlungVon(buch, g.sammlung);
    const int i = liste.IndexOf(g.nummer);
    // A stored number not found in its collection is skipped without output.
    if (i < 0) continue;
    // Unreadable amounts count as 0. MwSt is brutto minus netto, so brutto 119,00 and netto 100,00
    // print MwSt 19,00.
    const Float80 brutto = ZahlLesen(liste[i].brutto(), Zahlform::Eingabe).value_or(0);
    const Float80 netto = ZahlLesen(liste[i].netto(), Zahlform::Eingabe).value_or(0);
    std::cout << "Buchung " << g.nummer << ": brutto " << BetragEditText(brutto, 2) << ", netto "
              << BetragEditText(netto, 2) << ", MwSt " << BetragEditText(brutto - netto, 2) << "\n";
  }
  return kFertig;
}

}  // namespace

Befehl BuchenBefehl(CLI::App& app) {
  // The shared pointer keeps the argument struct alive past this function, since CLI11 writes into
  // it and the run lambda reads it later.
  auto a = std::make_shared<BuchenArgumente>();
  CLI::App* befehl = app.add_subcommand("buchen", "Eine Buchung mit allen Prüfungen des Buchungsdialogs anlegen");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("--vorlage", a->vorlage,
                     "Name einer Buchungsvorlage: die Buchung beginnt mit deren Werten, die übrigen Optionen ändern sie");
  befehl->add_option("--datum", a->datum, "Buchungsdatum TT.MM.JJJJ (ohne --vorlage nötig)");
  befehl->add_option("--konto", a->konto, "Geldkonto (Abkürzung; ohne --vorlage nötig)");
  befehl->add_option("--gegen", a->gegen, "Rubrik oder zweites Geldkonto (Abkürzung; ohne --vorlage nötig)");
  befehl->add_option("--betrag", a->betrag, "Betrag, brutto (mit --netto netto), z. B. 1.234,56 (ohne --vorlage nötig)");
  befehl->add_flag("--netto", a->netto, "Der Betrag ist netto");
  befehl->add_option("--mwst", a->mwst, "Mehrwertsteuersatz, z. B. 19,0");
  befehl->add_option("--steuer", a->steuer, "Steuerbetrag von Hand");
  befehl->add_option("--text", a->text, "Buchungstext");
  befehl->add_option("--beleg", a->beleg, "Belegnummer oder auto");
  befehl->add_option("--bemerkung", a->bemerkung, "Bemerkung");
  befehl->add_option("--kostenstelle", a->kostenstelle, "Kostenstelle (Abkürzung)");
  befehl->add_flag("--storniert", a->storniert, "Buchung als storniert anlegen");
  befehl->add_flag("--ja", a->ja, "Rückfragen mit Ja beantworten");
  return {befehl, [a] { return Buchen(*a); }, true};
}

}  // namespace tessavo::cli
