// stamm: the cost centres, VAT rates or text modules of a book, listed as their window shows
// them, or one entry added, changed or deleted through the window's commands and the entry
// dialog's checks, then saved. A refusal is the window's message; the book stays as it was.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>

#include "app/cli/befehle.h"
#include "app/cli/gemeinsam.h"
#include "core/masterdata/stammliste.h"
#include "core/model/konten.h"
#include "core/model/text.h"

namespace tessavo::cli {
namespace {

// Lists or edits one of a book's master-data lists (cost centres, VAT rates or text modules) by
// driving a Stammliste the way its window does. Stamm checks the option combinations and loads the
// book. It then either lists the entries, as text through the list's own cells or as JSON through
// JsonListe, or selects an entry, runs the list's new, edit or delete command, and saves. Those
// commands call back into a KommandoDialog, which fills the entry form once from the options, and
// into a question handler that answers Yes and collects every other message. When a command
// returns false, the collected messages become the error and the book is not saved.
struct StammArgumente {
  std::string pfad;
  std::string liste;
  bool json = false;
  // CLI11 accepts exactly two values here (expected(2)), so index 0 is the text and index 1 is the
  // abbreviation or rate.
  std::vector<std::string> neu;  // TEXT, ABK|SATZ
  std::string aendern;
  // These are optional so that "not given" differs from "given empty"; only fields that were given
  // overwrite the form.
  std::optional<std::string> text, abk, satz;
  bool inaktiv = false;
  std::string loeschen;
};

std::optional<Stammart> ArtLesen(const std::string& liste) {
  if (liste == "kostenstellen") return Stammart::KStellen;
  if (liste == "mwst") return Stammart::MwstSaetze;
  if (liste == "textbausteine") return Stammart::Textbausteine;
  return std::nullopt;
}

// Usage counts of a cost centre, per kind of record that refers to it.
nlohmann::ordered_json JsonVerwendung(const Verwendung& v) {
  return {{"gesamt", v.gesamt},
          {"buchungen", v.buchungen},
          {"terminbuchungen", v.terminbuchungen},
          {"rgmbuchungen", v.rgmBuchungen},
          {"vorlagen", v.vorlagen}};
}

nlohmann::ordered_json JsonListe(const Buch& buch, Stammart art) {
  nlohmann::ordered_json liste = nlohmann::ordered_json::array();
  switch (art) {
    case Stammart::KStellen:
      for (const TKStelleObject& o : buch.kstellen) {
        const kstelletyp& k = o.daten;
        liste.push_back({{"id", k.id},
                         {"name", k.name},
                         {"abk", k.abk},
                         {"aktiv", k.aktiv},
                         {"system", k.systemEintrag},
                         {"verwendung", JsonVerwendung(KStelleVerwendung(buch, k.id))}});
      }
      break;
    case Stammart::MwstSaetze:
      for (const TMWSTObject& o : buch.mwstSaetze)
        liste.push_back(
            {{"id", o.daten.id}, {"name", o.daten.name}, {"satz", o.daten.satz}, {"aktiv", o.daten.aktiv}, {"system", false}});
      break;
    case Stammart::Textbausteine:
      for (const TTBSObject& o : buch.textbausteine)
        liste.push_back({{"id", o.daten.id},
                         {"text", o.daten.text},
                         {"abk", o.daten.abk},
                         {"aktiv", o.daten.aktiv},
                         {"system", o.daten.systemEintrag}});
      break;
  }
  return liste;
}

// The dialog as the command fills it: once, with the given fields, then cancelled. Fields a
// built-in entry locks must stay as shown, and a changed text must fit its field.
class KommandoDialog {
 public:
  // a_ is a reference, so the dialog must not outlive the StammArgumente it was built from.
  KommandoDialog(const StammArgumente& a, Stammart art) : a_(a), art_(art) {}
  // This collects the refusal texts from both the dialog and the question handler in Stamm, which
  // joins them into the error message.
  std::vector<std::string> meldungen;

  bool operator()(const EintragMaske& maske, EintragDaten& d) {
    // Post-increment: the first call sees 0 and fills the form. Any later showing is cancelled by
    // returning false, so a repeated form ends the command instead of looping.
    if (gezeigt_++) return false;
    const bool mwst = art_ == Stammart::MwstSaetze;
    // For VAT the second field is the rate, otherwise the abbreviation. With --neu, both values
    // come from its two arguments instead of --text, --abk or --satz.
    std::optional<std::string> text = a_.text, zweites = mwst ? a_.satz : a_.abk;
    if (!a_.neu.empty()) {
      text = a_.neu[0];
      zweites = a_.neu[1];
    }
    std::string& textFeld = mwst ? d.beschreibung : d.name;
    // A locked entry refuses only values that differ from the shown ones; repeating the current
    // text passes, so just the aktiv flag can change.
    if (maske.gesperrt && ((text && *text != textFeld) || (zweites && *zweites != d.abk))) {
      meldungen.push_back(maske.hinweis + " Nur „aktiv“ läßt sich ändern.");
      return false;
    }
    // Length is checked only for a changed value, so an existing over-long text can be given again
    // unchanged. A failed check adds its message through Passt.
    if (text && *text != textFeld && !Passt(*text, maske.nameLaenge)) return false;
    // The VAT rate has no length check; only the abbreviation of the other lists is measured.
    if (!mwst && zweites && *zweites != d.abk && !Passt(*zweites, maske.abkLaenge)) return false;
    if (text) textFeld = *text;
    if (zweites) (mwst ? d.prozent : d.abk) = *zweites;
    // aktiv is written only when the form offers it: --inaktiv gives false, and its absence gives
    // true.
    if (maske.tbsAktiv) d.aktiv = !a_.inaktiv;
    return true;
  }

 private:
  bool Passt(const std::string& text, int laenge) {
    if (ZeichenAnzahl(text) <= std::size_t(laenge)) return true;
    meldungen.push_back("„" + text + "“ ist länger als " + std::to_string(laenge) + " Zeichen.");
    return false;
  }

  const StammArgumente& a_;
  Stammart art_;
  int gezeigt_ = 0;
};

int Auflisten(const Buch& buch, Stammliste& liste, bool json) {
  if (json) {
    JsonAusgeben(JsonListe(buch, liste.Art().art));
    return AusgabeGeschrieben(kFertig);
  }
  // Row 0 holds the list kind's two column titles; every other row is read from liste.Text with
  // the same row number.
  TextTabelle(liste.Anzahl(), 2, [&](int z, int s) -> std::string {
    if (z == 0) return s == 0 ? liste.Art().spalte1 : liste.Art().spalte2;
    return liste.Text(z, s);
  });
  // The listing is this command's output: a lost one fails it.
  return AusgabeGeschrieben(kFertig);
}

int Stamm(const StammArgumente& a) {
  const std::optional<Stammart> art = ArtLesen(a.liste);
  if (!art) return Fehler("„" + a.liste + "“: erwartet kostenstellen, mwst oder textbausteine.", kAufruf);
  // Any of --neu, --aendern or --loeschen makes this a change; otherwise the command only lists.
  const bool aendert = !a.neu.empty() || !a.aendern.empty() || !a.loeschen.empty();
  if (aendert && a.json) return Fehler("--json gilt nur für die Liste.", kAufruf);
  // Because --text is required, every edit writes the text field, possibly with its current value.
  if (!a.aendern.empty() && !a.text) return Fehler("--aendern braucht --text.", kAufruf);
  if (*art == Stammart::MwstSaetze && a.abk) return Fehler("Mehrwertsteuersätze haben keine Abkürzung: --satz.", kAufruf);
  if (*art != Stammart::MwstSaetze && a.satz) return Fehler("--satz gilt nur für mwst.", kAufruf);
  if (*art != Stammart::Textbausteine && a.inaktiv) return Fehler("--inaktiv gilt nur für textbausteine.", kAufruf);

  Buch& buch = BefehlsBuch();
  if (!BuchLaden(a.pfad, buch)) return kFehler;
  Stammliste liste(buch, *art);
  if (!aendert) return Auflisten(buch, liste, a.json);
  // This needs the loaded book, so it comes after loading. A listing is allowed even without VAT,
  // and even on a read-only book (next check).
  if (*art == Stammart::MwstSaetze && !buch.stammdaten.mwstAktiv)
    return Fehler("Das Buch führt keine Mehrwertsteuer; Mehrwertsteuersätze gibt es nur in einem Buch mit Mehrwertsteuer.");
  if (buch.schreibgeschuetzt) return Schreibgeschuetzt(a.pfad);

  const std::string was = liste.Art().dialogTitel;
  // The entry is found by --aendern or --loeschen. With --neu the key is empty and row 0 is
  // selected instead.
  const std::string schluessel = !a.aendern.empty() ? a.aendern : a.loeschen;
  if (!schluessel.empty()) {
    const int zeile = liste.Suchen(schluessel);
    if (zeile < 0) return Fehler(was + " „" + schluessel + "“ nicht gefunden.");
    liste.Waehlen(zeile);
  } else {
    liste.Waehlen(0);
  }
  // The allowed commands are read after the selection is set, so they are those offered for the
  // selected entry.
  const StammlistenBefehle befehle = liste.Befehle();
  // Formats the selected entry as „first column“ (second column), for example „Büro“ (B).
  auto eintrag = [&] { return "„" + liste.Text(liste.Auswahl(), 0) + "“ (" + liste.Text(liste.Auswahl(), 1) + ")"; };
  // For a deletion the name must be taken now, while the entry still exists; new and edited
  // entries are named again after the change, so they show the new values.
  std::string name = schluessel.empty() ? "" : eintrag();
  KommandoDialog dialog(a, *art);
  // Questions are the command's own request: Yes. Every other message is a refusal.
  const MeldungsFrage frage = [&](const Meldung& m) {
    // Any message offering a Yes button is answered Yes; everything else is recorded and
    // acknowledged with OK.
    if (m.knoepfe & kKnopfJa) return int(kKnopfJa);
    dialog.meldungen.push_back(m.text);
    return int(kKnopfOk);
  };
  auto dialogFunktion = [&](const EintragMaske& m, EintragDaten& d) { return dialog(m, d); };
  bool geaendert = false;
  std::string getan;
  if (!a.neu.empty()) {
    // A disabled new command is refused with the list's own hint, before any dialog runs.
    if (!befehle.neu) return Fehler(befehle.hinweis);
    geaendert = liste.Neu(dialogFunktion, frage);
    getan = "angelegt";
  } else if (!a.aendern.empty()) {
    geaendert = liste.Bearbeiten(dialogFunktion, frage);
    getan = "geändert";
  } else {
    // A built-in entry says why; a used cost centre gives its usage.
    const EintragMaske maske = liste.Maske(liste.Auswahl());
    if (!befehle.loeschen) return Fehler(maske.gesperrt ? maske.hinweis : befehle.hinweis);
    geaendert = liste.Loeschen(frage);
    getan = "gelöscht";
  }
  // When nothing was collected, the error is generic, for example "Kostenstelle nicht gelöscht.",
  // using the list's dialog title.
  if (!geaendert) {
    std::string text;
    for (const std::string& m : dialog.meldungen) text += (text.empty() ? "" : "\n") + m;
    return Fehler(text.empty() ? was + " nicht " + getan + "." : text);
  }
  if (a.loeschen.empty()) name = eintrag();
  // The book is saved only after a successful change, so a refusal leaves the file untouched.
  if (!BuchSpeichern(buch, a.pfad)) return kFehler;
  return GespeichertMelden(a.pfad + ": " + was + " " + name + " " + getan);
}

}  // namespace

Befehl StammBefehl(CLI::App& app) {
  auto a = std::make_shared<StammArgumente>();
  CLI::App* befehl = app.add_subcommand(
      "stamm", "Kostenstellen, Mehrwertsteuersätze oder Textbausteine zeigen, oder einen Eintrag anlegen, ändern "
               "oder löschen (mit den Prüfungen des Fensters) und speichern");
  befehl->add_option("BOOK", a->pfad, "Buchdatei")->required();
  befehl->add_option("LISTE", a->liste, "kostenstellen, mwst oder textbausteine")->required();
  befehl->add_flag("--json", a->json, "Die Liste als JSON ausgeben");
  auto* neu = befehl->add_option("--neu", a->neu, "Neuer Eintrag: Text und Abkürzung (mwst: Beschreibung und Satz)")
                  ->expected(2)
                  ->option_text("TEXT ABK|SATZ");
  auto* aendern = befehl->add_option("--aendern", a->aendern, "Den Eintrag mit dieser Abkürzung (mwst: Satz) ändern")
                      ->option_text("ABK|SATZ");
  auto* loeschen = befehl->add_option("--loeschen", a->loeschen, "Den Eintrag mit dieser Abkürzung (mwst: Satz) löschen")
                       ->option_text("ABK|SATZ");
  // CLI11 makes --neu, --aendern and --loeschen mutually exclusive; the needs() calls below tie
  // --text, --abk, --satz and --inaktiv to --aendern.
  neu->excludes(aendern)->excludes(loeschen);
  aendern->excludes(loeschen);
  befehl->add_option("--text", a->text, "Mit --aendern: der neue Text (mwst: die Beschreibung)")->needs(aendern);
  befehl->add_option("--abk", a->abk, "Mit --aendern: die neue Abkürzung")->needs(aendern);
  befehl->add_option("--satz", a->satz, "Mit --aendern: der neue Satz (mwst)")->needs(aendern);
  befehl->add_flag("--inaktiv", a->inaktiv, "Mit --aendern (textbausteine): der Textbaustein ist nicht aktiv")
      ->needs(aendern);
  return {befehl, [a] { return Stamm(*a); }, true};
}

}  // namespace tessavo::cli
