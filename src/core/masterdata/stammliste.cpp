/*
 * Implements the three flat master-data lists as one class driven by a table per kind. Row 0 is
 * always the root, and row i + 1 maps to position i of the kind's collection, which MitListe picks
 * from the book on each call. The selection is kept as a row plus the entry's id, so Position can
 * find the entry again when the list was changed elsewhere. Each command first asks Befehle
 * whether it is enabled, then edits through EintragBearbeiten. That method runs the dialog with a
 * duplicate check and writes back only on OK.
 */
#include "core/masterdata/stammliste.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/model/betrag.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

// grenze is compared in Befehle with the number of entries without the root: with 99 cost centres
// "Neu" is disabled.
const StammlistenArt kKStellen{
    .art = Stammart::KStellen,
    .ansicht = Ansicht::KStellen,
    .titel = "Kostenstelle bearbeiten",
    .wurzel = "Kostenstelle",
    .spalte1 = "Text",
    .spalte2 = "Abkürzung",
    .grenze = 99,  // 100 items with the root
    .grenzHinweis = "Keine weiteren Kostenstellen möglich",
    .verwendung = true,
    .neuName = "Neue Kostenstelle",
    .neuText2 = "",
    .dialogTitel = "Kostenstelle",
    .systemHinweis = "Diese Kostenstelle ist automatisch generiert.",
    .loeschFrage = "Soll Eintrag ",
    .veraltet = {Ansicht::Buchungsliste, Ansicht::Terminbuchungen, Ansicht::Vorlagen},
    .drucken = true,
};

// The window would take 1000 rates; their ids end at 100 (FreieId).
const StammlistenArt kMwstSaetze{
    .art = Stammart::MwstSaetze,
    .ansicht = Ansicht::MwstSaetze,
    .titel = "MWST-Sätze",
    .wurzel = "Mehrwertsteuersatz",
    .spalte1 = "Beschreibung",
    .spalte2 = "Prozent (%)",
    .grenze = 1000,
    .grenzHinweis = "Keine weiteren Mehrwertsteuersätze möglich",
    .verwendung = false,
    .neuName = "Neuer Steuersatz",
    .neuText2 = "0",
    .dialogTitel = "Mehrwertsteuersatz",
    .systemHinweis = "",
    .loeschFrage = "Soll Eintrag ",
    .veraltet = {},
    .drucken = false,
};

const StammlistenArt kTextbausteine{
    .art = Stammart::Textbausteine,
    .ansicht = Ansicht::Textbausteine,
    .titel = "Textbausteine bearbeiten",
    .wurzel = "Textbaustein",
    .spalte1 = "Text",
    .spalte2 = "Abkürzung",
    .grenze = 1000,
    .grenzHinweis = "Keine weiteren Textbausteine möglich",
    .verwendung = false,
    .neuName = "Neuer Textbaustein",
    .neuText2 = "",
    .dialogTitel = "Textbaustein",
    .systemHinweis = "Dieser Textbaustein ist automatisch generiert.",
    .loeschFrage = "Soll Textbaustein ",
    .veraltet = {},
    .drucken = true,
};

// The record's two columns and whether it is built in, per kind.
const std::string& Spalte1(const kstelletyp& k) { return k.name; }
const std::string& Spalte1(const mwsttyp& m) { return m.name; }
const std::string& Spalte1(const tbstyp& t) { return t.text; }
const std::string& Spalte2(const kstelletyp& k) { return k.abk; }
const std::string& Spalte2(const mwsttyp& m) { return m.satz; }
const std::string& Spalte2(const tbstyp& t) { return t.abk; }
bool System(const kstelletyp& k) { return k.systemEintrag; }
bool System(const mwsttyp&) { return false; }
bool System(const tbstyp& t) { return t.systemEintrag; }

// Whether the kind can still hand out a new id; Befehle treats an exhausted id range like reaching
// grenze.
bool IdFrei(const KStellen& l) { return NeueKStelleId(l).has_value(); }
bool IdFrei(const MwstSaetze& l) { return NeueMwstId(l).has_value(); }
bool IdFrei(const Textbausteine& l) { return NeueTextbausteinId(l).has_value(); }

// Each overload creates an entry not yet in the list, with the table's default name and second
// column.
std::unique_ptr<TKStelleObject> Neuer(const KStellen& l, const StammlistenArt& a) {
  return NeueKStelle(l, a.neuName, a.neuText2);
}
std::unique_ptr<TMWSTObject> Neuer(const MwstSaetze& l, const StammlistenArt& a) {
  return NeuerMwstSatz(l, a.neuName, a.neuText2);
}
std::unique_ptr<TTBSObject> Neuer(const Textbausteine& l, const StammlistenArt& a) {
  return NeuerTextbaustein(l, a.neuName, a.neuText2, false);
}

void Schreiben(kstelletyp& k, const EintragDaten& d, const EintragMaske& m) { EintragSchreiben(k, d, m); }
// VAT rates are written without the mask.
void Schreiben(mwsttyp& s, const EintragDaten& d, const EintragMaske&) { EintragSchreiben(s, d); }
void Schreiben(tbstyp& t, const EintragDaten& d, const EintragMaske& m) { EintragSchreiben(t, d, m); }

// Calls f with the kind's collection of the book (const or not).
template <class B, class F>
decltype(auto) MitListe(B& buch, Stammart art, F&& f) {
  // Textbausteine and any value outside the enum fall through to the text modules, so every path
  // returns.
  switch (art) {
    case Stammart::KStellen: return f(buch.kstellen);
    case Stammart::MwstSaetze: return f(buch.mwstSaetze);
    case Stammart::Textbausteine: break;
  }
  return f(buch.textbausteine);
}

// A rate as it would be stored, for comparing values: "7", "7,0" and "7.0" alike.
std::string SatzWert(std::string_view satz) {
  // A readable rate is normalised through SatzText; text that does not parse is compared in lower
  // case instead.
  const auto wert = ZahlLesen(satz, Zahlform::Satz);
  return wert ? SatzText(*wert) : Kleinschreibung(satz);
}

}  // namespace

const StammlistenArt& StammlistenArtVon(Stammart art) {
  switch (art) {
    case Stammart::KStellen: return kKStellen;
    case Stammart::MwstSaetze: return kMwstSaetze;
    case Stammart::Textbausteine: break;
  }
  // Same fallback as MitListe: anything not listed above gets the text-module table.
  return kTextbausteine;
}

Stammliste::Stammliste(Buch& buch, Stammart art) : buch_(buch), art_(StammlistenArtVon(art)) {}

int Stammliste::Anzahl() const {
  // The root adds one row, so an empty collection gives 1.
  return 1 + MitListe(buch_, art_.art, [](const auto& l) { return l.Count(); });
}

std::string Stammliste::Text(int zeile, int spalte) const {
  // The root shows the kind's root name only in column 0; unknown columns and rows outside
  // 0..Anzahl()-1 are empty.
  if (zeile == 0) return spalte == 0 ? art_.wurzel : "";
  if (zeile < 0 || zeile >= Anzahl()) return "";
  return MitListe(buch_, art_.art, [&](const auto& l) -> std::string {
    const auto& satz = l[zeile - 1].daten;
    return spalte == 0 ? Spalte1(satz) : spalte == 1 ? Spalte2(satz) : "";
  });
}

int Stammliste::Suchen(std::string_view schluessel) const {
  return MitListe(buch_, art_.art, [&](const auto& l) {
    for (int i = 0; i < l.Count(); ++i) {
      const auto& satz = l[i].daten;
      // VAT rates match by normalised value; the others by abbreviation ignoring case, and a text
      // module also by the key as TextbausteinAbk shapes it. The first match wins and the result
      // is a row, hence i + 1.
      const bool gleich = art_.art == Stammart::MwstSaetze
                              ? SatzWert(Spalte2(satz)) == SatzWert(schluessel)
                              : GleichOhneFall(Spalte2(satz), schluessel) ||
                                    (art_.art == Stammart::Textbausteine &&
                                     GleichOhneFall(Spalte2(satz), TextbausteinAbk(schluessel)));
      if (gleich) return i + 1;
    }
    return -1;
  });
}

int Stammliste::Position() const {
  return MitListe(buch_, art_.art, [&](const auto& l) {
    // The root (0) and no selection (-1) have no position.
    if (auswahl_ < 1) return -1;
    // Quick path: the remembered row still holds the remembered id.
    if (auswahl_ <= l.Count() && l[auswahl_ - 1].daten.id == auswahlId_) return auswahl_ - 1;
    // Looking up by id keeps the selection on the same entry after another window inserted or
    // deleted entries before it.
    return l.IndexOf(auswahlId_);  // the list changed elsewhere
  });
}

int Stammliste::Auswahl() const {
  // The root stays 0; a selected entry that no longer exists gives -1.
  if (auswahl_ == 0) return 0;
  const int position = Position();
  return position < 0 ? -1 : position + 1;
}

void Stammliste::Waehlen(int zeile) {
  // Rows outside 0..Anzahl()-1 clear the selection: with 3 entries Anzahl() is 4, so Waehlen(4)
  // gives -1 and id 0.
  auswahl_ = zeile >= 0 && zeile < Anzahl() ? zeile : -1;
  auswahlId_ = auswahl_ < 1 ? 0 : MitListe(buch_, art_.art, [&](const auto& l) { return l[auswahl_ - 1].daten.id; });
}

bool Stammliste::FreieId() const {
  return MitListe(buch_, art_.art, [](const auto& l) { return IdFrei(l); });
}

StammlistenBefehle Stammliste::Befehle() const {
  StammlistenBefehle b;
  const int position = Position();
  // The number of entries, without the root.
  const int anzahl = Anzahl() - 1;
  if (position < 0) {
    b.neu = true;
  } else {
    b.neu = b.bearbeiten = true;
    const auto [id, system] = MitListe(buch_, art_.art, [&](const auto& l) {
      return std::pair{l[position].daten.id, System(l[position].daten)};
    });
    // Built-in entries cannot be deleted; where usage is counted, a used entry cannot be deleted
    // either and its usage is shown in bold.
    b.loeschen = !system;
    if (art_.verwendung) {
      const Verwendung v = KStelleVerwendung(buch_, id);
      if (v.gesamt > 0) {
        b.loeschen = false;
        b.hinweis = VerwendungsText(v);
        b.fett = true;
      } else {
        b.hinweis = "Keine Einträge vorhanden";
      }
    }
    // Example: 3 entries, position 2 is the last: nachOben is true, nachUnten false since 2 < 2
    // fails.
    b.nachOben = position > 0;
    b.nachUnten = position < anzahl - 1;
  }
  // A full id range would draw forever: it counts as the limit.
  if (anzahl >= art_.grenze || !FreieId()) {
    // The limit hint replaces any usage text and is never bold.
    b.neu = false;
    b.hinweis = art_.grenzHinweis;
    b.fett = false;
  }
  return b;
}

// Starts from EintragMaske's defaults and switches on the kind's parts; rows of built-in entries
// get a locked mask with the kind's system hint, while row -1 (a new entry) never locks.
EintragMaske Stammliste::Maske(int zeile) const {
  EintragMaske m;
  m.titel = m.pfad = art_.dialogTitel;
  m.gvrAktiv = false;
  switch (art_.art) {
    case Stammart::KStellen:
      m.tbsDaten = true;
      break;
    case Stammart::MwstSaetze:
      m.nameAbk = false;
      m.mwstDaten = true;
      break;
    case Stammart::Textbausteine:
      m.nameLabel = "&Text";
      m.tbsDaten = m.tbsAktiv = true;
      break;
  }
  if (zeile >= 1 && zeile < Anzahl() &&
      MitListe(buch_, art_.art, [&](const auto& l) { return System(l[zeile - 1].daten); })) {
    m.gesperrt = true;
    m.hinweis = art_.systemHinweis;
  }
  return m;
}

std::string Stammliste::Doppelt(int position, const EintragDaten& d) const {
  return MitListe(buch_, art_.art, [&](const auto& l) -> std::string {
    switch (art_.art) {
      case Stammart::KStellen:
      case Stammart::Textbausteine: {
        // Cost-centre abbreviations are compared shortened to kAbkLaenge, text modules in
        // TextbausteinAbk form; position skips the entry itself, and -1 for a new entry skips
        // none.
        const std::string abk = art_.art == Stammart::KStellen ? std::string(ZeichenKuerzen(d.abk, kAbkLaenge))
                                                                : TextbausteinAbk(d.abk);
        for (int i = 0; i < l.Count(); ++i)
          if (i != position && GleichOhneFall(Spalte2(l[i].daten), abk)) return kAbkuerzungVorhanden;
        return "";
      }
      case Stammart::MwstSaetze: {
        // By value: a typed "7" clashes with a stored "7,0", since two equal rates would
        // give the statement two rows of that rate. A rate left at "0" clashes with none.
        const std::string wert = SatzWert(d.prozent);
        for (int i = 0; i < l.Count(); ++i) {
          const std::string& satz = Spalte2(l[i].daten);
          if (i != position && satz != "0" && SatzWert(satz) == wert) return "Prozentsatz bereits vorhanden!";
        }
        return "";
      }
    }
    return "";
  });
}

template <class Satz>
bool Stammliste::EintragBearbeiten(Satz& satz, int position, const EintragDialog& dialog,
                                   const MeldungsFrage& frage) {
  // Position -1 becomes row -1, which Maske treats as an unlocked new entry; otherwise the row is
  // position + 1.
  const EintragMaske maske = Maske(position < 0 ? -1 : position + 1);
  // The dialog edits the copy d; the record itself changes only when the dialog ends with OK.
  EintragDaten d = EintragDatenVon(satz);
  const bool ok = EintragDialogLauf(maske, d, dialog, frage, [&](const EintragDaten& e) {
    // A built-in entry keeps its abbreviation: only its flag is edited.
    return maske.gesperrt ? std::string() : Doppelt(position, e);
  });
  if (ok) Schreiben(satz, d, maske);
  return ok;
}

bool Stammliste::Neu(const EintragDialog& dialog, const MeldungsFrage& frage) {
  // Befehle is checked again so that a call from elsewhere cannot go past the limit or the id
  // range.
  if (!Befehle().neu) return false;
  return MitListe(buch_, art_.art, [&](auto& l) {
    auto neu = Neuer(l, art_);
    // A null from Neuer or a cancelled dialog drops the new entry without touching the list.
    if (!neu || !EintragBearbeiten(neu->daten, -1, dialog, frage)) return false;
    l.Append(std::move(neu));
    // Appended last, so its row equals the new Count.
    Waehlen(l.Count());
    return true;
  });
}

bool Stammliste::Bearbeiten(const EintragDialog& dialog, const MeldungsFrage& frage) {
  // On the root, editing means a new entry; a selection that no longer exists (-1) falls through
  // to the position check and does nothing.
  if (Auswahl() == 0) return Neu(dialog, frage);
  const int position = Position();
  if (position < 0) return false;
  return MitListe(buch_, art_.art,
                  [&](auto& l) { return EintragBearbeiten(l[position].daten, position, dialog, frage); });
}

bool Stammliste::Loeschen(const MeldungsFrage& frage) {
  if (!Befehle().loeschen) return false;
  const int position = Position();
  Meldung m;
  m.art = MeldungsArt::Bestaetigung;
  // The name is read before deletion, from the entry's row position + 1.
  m.text = std::string(art_.loeschFrage) + "\"" + Text(position + 1, 0) + "\" wirklich gelöscht werden?";
  m.knoepfe = kKnopfJa | kKnopfNein;
  if (GedrueckterKnopf(frage(m)) != kKnopfJa) return false;
  MitListe(buch_, art_.art, [&](auto& l) { l.Delete(position); });
  // The next entry, else the previous one, else the root.
  const int rest = Anzahl() - 1;
  // Example with 5 entries: deleting position 4 gives min(4, 3) + 1 = row 4, the new last;
  // deleting position 1 gives row 2, the entry that followed.
  Waehlen(rest == 0 ? 0 : std::min(position, rest - 1) + 1);
  return true;
}

// Befehle only enables an arrow when a neighbour exists, so the swap never leaves the collection.
bool Stammliste::NachOben() { return Befehle().nachOben && Verschieben(-1); }
bool Stammliste::NachUnten() { return Befehle().nachUnten && Verschieben(+1); }

bool Stammliste::Verschieben(int richtung) {
  const int position = Position();
  MitListe(buch_, art_.art, [&](auto& l) { l.Tauschen(position, position + richtung); });
  // The selection follows the moved entry to its new row.
  Waehlen(position + richtung + 1);
  return true;
}

}  // namespace tessavo
