/*
 * Closes a book's period and prepares the next: choosing what carries over, then turning the open
 * book into the new period's book. The choice is an AbschlussWahl whose flags are indexed by the
 * kUeb constants in the order of kFlags. AbschlussAuswahl builds that choice for the dialog and
 * UebernahmeLesen builds it from command-line text; both follow the dependency rule in
 * UebernahmeMoeglich. AbschlussUndNeuanfang requires the old book to be saved first, then asks for
 * the choice and opens a new document with a callback that passes the flags on. BuchFortsetzen
 * clears what is not carried over, empties the bookings, sets the balances and repairs the VAT
 * links last.
 */
#include "core/shell/abschluss.h"

#include <algorithm>

#include "core/bookings/faelligkeit.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/model/text.h"

namespace tessavo {

namespace {

// text is the dialog label; name is the word UebernahmeLesen accepts.
struct FlagDef {
  const char* text;
  const char* name;
};
// The order must match the kUeb flag numbers, since UebernahmeText, UebernahmeName and
// UebernahmeLesen index this table by flag.
constexpr FlagDef kFlags[kUebernahmeFlags] = {
    {"Allg. Sta&mmdaten", "stammdaten"},
    {"&Rubriken", "rubriken"},
    {"&Konten", "konten"},
    {"&Vorlagen", "vorlagen"},
    {"Regelm. &Buchungen", "rgm"},
    {"T&erminbuchungen", "termin"},
    {"&Filter", "filter"},
    {"&Textbausteine", "textbausteine"},
    {"K&ostenstellen", "kostenstellen"},
    {"M&WSt-Sätze", "mwst"},
    {"Anfangs&stände der Konten", "anfangsstaende"},
};

// Id 0 never names a category; art 0 accepts any kind.
bool NenntKonto(const Buch& buch, std::int32_t id, std::int32_t art) {
  const TKontoObject* k = id != 0 ? buch.konten.Find(id) : nullptr;
  return k && (art == 0 || k->daten.art == art);
}

// After the continuation the VAT links name existing categories; in a book with VAT they name
// a VAT category of their kind, else the tax parts of the next period's bookings land nowhere.
void MwstVerknuepfungenHerstellen(Buch& buch, std::int32_t altMwst, std::int32_t altVorsteuer) {
  stammdatentyp& s = buch.stammdaten;
  if (!s.mwstAktiv) {
    // Without VAT, a link survives only if it still names an existing category of any kind;
    // otherwise it becomes 0.
    for (std::int32_t* link : {&s.mwstRubrik, &s.vorsteuerRubrik})
      if (!NenntKonto(buch, *link, 0)) *link = 0;
    return;
  }
  struct Link {
    std::int32_t* ziel;
    std::int32_t alt;
    std::int32_t art;
    const char* abk;
  };
  // Income comes first, so when both links need new categories, the income one already exists
  // before the expense one counts its position.
  for (const Link& l : {Link{&s.mwstRubrik, altMwst, kArtEinnahme, "MWSt"},
                        Link{&s.vorsteuerRubrik, altVorsteuer, kArtAusgabe, "Vorst"}}) {
    // The choice goes in order: the current link, then the old link, then an existing system
    // category of the kind, and only then a new one.
    if (NenntKonto(buch, *l.ziel, l.art)) continue;
    // The master data were reset, the categories kept: the old link still holds.
    if (NenntKonto(buch, l.alt, l.art)) {
      *l.ziel = l.alt;
      continue;
    }
    const TKontoObject* system = nullptr;
    // The first system category of the kind is kept as a fallback while the loop looks for one
    // whose abk matches. With "X" then "MWSt", "X" is kept, then "MWSt" matches and wins.
    for (const TKontoObject& k : buch.konten) {
      if (!k.daten.systemKonto || k.daten.art != l.art) continue;
      if (GleichOhneFall(k.daten.abk, l.abk)) {
        system = &k;
        break;
      }
      if (!system) system = &k;
    }
    if (system) {
      *l.ziel = system->daten.id;
      continue;
    }
    // In front, as in a new book: the income ones first, the expense ones after them.
    int position = 0;
    // Skips the leading run of income system categories. If the first two entries are such and the
    // third is not, the expense category goes in at position 2.
    if (l.art == kArtAusgabe)
      while (position < buch.konten.Count() && buch.konten[position].daten.systemKonto &&
             buch.konten[position].daten.art == kArtEinnahme)
        ++position;
    *l.ziel = MwstSystemRubrikenAnlegen(buch, l.art, position);
  }
}

}  // namespace

// flag must lie in 0..kUebernahmeFlags-1; neither function checks it.
const char* UebernahmeText(int flag) { return kFlags[flag].text; }
const char* UebernahmeName(int flag) { return kFlags[flag].name; }

// Templates, regular and scheduled bookings and filters need both categories and accounts carried
// over; opening balances need accounts.
bool UebernahmeMoeglich(const Uebernahme& f, int flag) {
  switch (flag) {
    case kUebVorlagen:
    case kUebRgmBuchungen:
    case kUebTerminbuchungen:
    case kUebFilter: return f[kUebRubriken] && f[kUebKonten];
    case kUebAnfangsstaende: return f[kUebKonten];
    default: return true;
  }
}

// --- the dialog's state

AbschlussAuswahl::AbschlussAuswahl(bool mwstAktiv) : mwstAktiv_(mwstAktiv) { Waehlen(UebernahmeArt::Alle); }

// Auswahl starts with every flag set. All set or all clear already meets every dependency, so
// Folgen is not needed here.
void AbschlussAuswahl::Waehlen(UebernahmeArt art) {
  art_ = art;
  flags_.fill(art != UebernahmeArt::Keine);
}

// Ignored when the flag is out of range or not selectable. Clearing konten then also clears
// templates, regular and scheduled bookings, filters and opening balances.
void AbschlussAuswahl::Setzen(int flag, bool an) {
  if (flag < 0 || flag >= kUebernahmeFlags || !Aktiv(flag)) return;
  flags_[std::size_t(flag)] = an;
  Folgen();
}

// One pass is enough, because the dependencies only point at rubriken and konten, which depend on
// nothing.
void AbschlussAuswahl::Folgen() {
  for (int i = 0; i < kUebernahmeFlags; ++i)
    if (!UebernahmeMoeglich(flags_, i)) flags_[std::size_t(i)] = false;
}

// Boxes can be used only in Auswahl mode, and only while their prerequisites are set.
bool AbschlussAuswahl::Aktiv(int flag) const {
  return art_ == UebernahmeArt::Auswahl && UebernahmeMoeglich(flags_, flag);
}

// Alle reports all flags set whatever flags_ holds. Keine leaves the flags as AbschlussWahl
// initialises them.
AbschlussWahl AbschlussAuswahl::Wahl() const {
  AbschlussWahl w;
  w.art = art_;
  if (art_ == UebernahmeArt::Alle) w.flags.fill(true);
  if (art_ == UebernahmeArt::Auswahl) w.flags = flags_;
  return w;
}

// --- the continuation

Unlesbar BuchFortsetzen(Buch& buch, const Uebernahme& f) {
  Unlesbar unlesbar;
  // These are saved before the master data may be reset, so the VAT repair can fall back to the
  // old links.
  const std::int32_t altMwst = buch.stammdaten.mwstRubrik, altVorsteuer = buch.stammdaten.vorsteuerRubrik;
  // The completion lists stay; still to be built, they must be built before the bookings go.
  EingabelistenBereitstellen(buch);

  // The reset is given the current mwstAktiv, so the book stays with or without VAT.
  if (!f[kUebStammdaten]) buch.stammdaten = StammdatenZuruecksetzen(buch.stammdaten.mwstAktiv);

  if (f[kUebVorlagen])
    VorlagenNutzungLoeschen(buch);
  else
    buch.vorlagen.Clear();

  if (f[kUebRgmBuchungen]) {
    // The first due date the old book has not executed: the new book, without the executed
    // bookings, starts from it. An expired one keeps no date, so it stays expired.
    const FaelligkeitsKontext kontext(buch);
    for (int i = 0; i < buch.rgmBuchungen.Count(); ++i)
      buch.rgmBuchungen.Aendern(i, [&](buchungstyp& r) {
        const double naechste = NaechsteFaelligkeit(kontext, r, true, r.datum);
        // A date DatumText cannot render is stored as empty, just like an expired booking.
        r.reserveText2 = naechste != 0 ? DatumText(naechste).value_or("") : "";
      });
  } else {
    buch.rgmBuchungen.Clear();
  }

  if (!f[kUebTerminbuchungen]) buch.terminbuchungen.Clear();
  if (!f[kUebFilter]) buch.filter.Clear();
  if (!f[kUebTextbausteine]) buch.textbausteine.Clear();
  if (!f[kUebKStellen]) {
    buch.kstellen.Clear();
    KStellenEntfernen(buch);
  }
  if (!f[kUebMwstSaetze]) buch.mwstSaetze.Clear();

  // The balances are computed while the bookings still exist, so this must run before
  // buchungen.Clear. Unreadable entries are gathered in unlesbar for the caller.
  if (f[kUebAnfangsstaende]) {
    AlleKontostaende(buch, &unlesbar);
    for (TKontoObject& k : buch.konten) k.daten.anfangsstand = k.daten.kontostand;
  } else {
    for (TKontoObject& k : buch.konten) k.daten.anfangsstand = 0;
  }

  buch.buchungen.Clear();
  // Without bookings every balance is its opening balance.
  for (TKontoObject& k : buch.konten) k.daten.kontostand = k.daten.anfangsstand;

  // Categories and accounts go after the bookings and balances. The VAT repair runs last, because
  // LoescheArten may remove the categories the links name.
  if (!f[kUebRubriken]) LoescheArten(buch, kArtEinnahme, kArtAusgabe);
  if (!f[kUebKonten]) LoescheArten(buch, kArtGeldkonto, kArtAnlagekonto);
  MwstVerknuepfungenHerstellen(buch, altMwst, altVorsteuer);
  return unlesbar;
}

// --- the command

bool AbschlussUndNeuanfang(TFileMenuHandler& dok, const MeldungsFrage& frage,
                           const std::function<std::optional<AbschlussWahl>()>& dialog,
                           const std::function<bool(const Uebernahme&)>& fortsetzen) {
  if (!dok.BuchOffen()) return false;
  auto speichernFragen = [&frage] {
    Meldung m;
    m.art = MeldungsArt::Bestaetigung;
    m.text = kAbschlussSpeichernFrage;
    m.knoepfe = kKnopfJa | kKnopfNein;
    return GedrueckterKnopf(frage(m)) == kKnopfJa;
  };
  // An untitled book must first get a file through SaveAs. If that succeeds, the book is neither
  // untitled nor modified, so the second question is skipped.
  if (dok.Untitled) {
    if (!speichernFragen()) return false;
    dok.SaveAs();
  }
  if (dok.Modified && !dok.Untitled) {
    if (!speichernFragen()) return false;
    dok.Save();
  }
  // A cancelled file dialog or a failed save: the old file must hold the old period first.
  if (dok.Untitled || dok.Modified) return false;

  const std::optional<AbschlussWahl> wahl = dialog();
  if (!wahl) return false;
  // Keine opens a plain new book with nothing carried over.
  if (wahl->art == UebernahmeArt::Keine) return dok.New();
  const Uebernahme flags = wahl->flags;
  // The flags are captured by value, since wahl is a local of this call.
  return dok.New([&fortsetzen, flags] { return fortsetzen(flags); });
}

// --- tessavo-cli's choice

std::optional<AbschlussWahl> UebernahmeLesen(std::string_view text, std::string& fehler) {
  // Accepts exactly "alle", "keine", or comma-separated lowercase names without blanks. "konten,
  // rubriken" fails on " rubriken", and empty text fails as one empty name. Repeated names are
  // allowed.
  AbschlussWahl w;
  if (text == "alle") {
    w.art = UebernahmeArt::Alle;
    w.flags.fill(true);
    return w;
  }
  if (text == "keine") {
    w.art = UebernahmeArt::Keine;
    return w;
  }
  w.art = UebernahmeArt::Auswahl;
  std::size_t anfang = 0;
  // Because of <=, a trailing comma yields an empty last name and an error. "konten,rubriken"
  // reads "konten", then "rubriken", and stops at 16 > 15.
  while (anfang <= text.size()) {
    const std::size_t ende = std::min(text.find(',', anfang), text.size());
    const std::string_view name = text.substr(anfang, ende - anfang);
    int flag = 0;
    while (flag < kUebernahmeFlags && name != kFlags[flag].name) ++flag;
    if (flag == kUebernahmeFlags) {
      fehler = "„" + std::string(name) +
               "“ ist keine Übernahme (alle, keine oder eine Liste aus stammdaten, rubriken, konten, "
               "vorlagen, rgm, termin, filter, textbausteine, kostenstellen, mwst, anfangsstaende).";
      return std::nullopt;
    }
    w.flags[std::size_t(flag)] = true;
    anfang = ende + 1;
  }
  // Dependencies are checked only after every name is read, so the list's order does not matter:
  // "vorlagen,konten,rubriken" is accepted.
  for (int i = 0; i < kUebernahmeFlags; ++i) {
    if (!w.flags[std::size_t(i)] || UebernahmeMoeglich(w.flags, i)) continue;
    fehler = std::string(kFlags[i].name) +
             (i == kUebAnfangsstaende ? " geht nur zusammen mit konten." : " geht nur zusammen mit rubriken und konten.");
    return std::nullopt;
  }
  return w;
}

}  // namespace tessavo
