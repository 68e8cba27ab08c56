/*
 * Converts the records of the chart of accounts and of the three flat lists into the entry
 * dialog's texts and back, and checks those texts before anything is stored. EintragDatenVon fills
 * an EintragDaten from a record. EintragDialogLauf then repeats the dialog until EintragPruefen
 * finds no error and the caller's duplicate check returns an empty text. EintragSchreiben writes
 * the texts back, reading numbers and dates with the same parsers the check used. The EintragMaske
 * decides which fields the check reads and, for the overloads that take it, which fields are
 * written, so fields outside the shown panels keep their stored values.
 */
#include "core/masterdata/eintragdaten.h"

#include <algorithm>
#include <cmath>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/text.h"

namespace tessavo {
namespace {

// Largest absolute opening balance accepted; EintragPruefen compares it with fabs, so
// -999999999.99 passes and -1000000000 fails.
constexpr Float80 kAnfangsstandGrenze = 999999999.99L;

// True for an empty text or one of spaces and tabs only; a newline or other whitespace makes the
// text count as filled.
bool Leer(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Owning copy of what ZeichenKuerzen keeps of the text for n characters, so the record field holds
// its own string.
std::string Gekuerzt(std::string_view text, std::size_t n) { return std::string(ZeichenKuerzen(text, n)); }

// Empty when Utf8ZuCp1252 accepts the text, else "field: error." built from the converter's own
// message; the converted text itself is not used.
std::string DarstellbarFehler(const std::string& feld, const std::string& text) {
  std::string tmp, fehler;
  if (Utf8ZuCp1252(text, tmp, &fehler)) return "";
  return feld + ": " + fehler + ".";
}

// "&Text" -> "Text".
std::string OhneKuerzel(std::string label) {
  // Every '&' is removed, so a doubled "&&" disappears as well.
  label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
  return label;
}

}  // namespace

std::vector<EintragFehler> EintragPruefen(const EintragMaske& maske, const EintragDaten& d) {
  std::vector<EintragFehler> fehler;
  // The name and abbreviation of a locked built-in entry are neither required nor checked, because
  // the dialog does not let them change.
  const bool nameAbk = maske.nameAbk && !maske.gesperrt;
  if (nameAbk && Leer(d.name)) fehler.push_back({"Bezeichnung darf nicht leer sein!", EintragFeld::Name});
  if (nameAbk && Leer(d.abk)) fehler.push_back({"Abkürzung darf nicht leer sein!", EintragFeld::Abk});
  if (maske.mwstDaten) {
    if (Leer(d.beschreibung)) fehler.push_back({"Bezeichnung darf nicht leer sein!", EintragFeld::Beschreibung});
    if (Leer(d.prozent)) fehler.push_back({"Prozentsatz darf nicht leer sein", EintragFeld::Prozent});
  }

  // Pairs each text with the label used in its message and with whether its panel is shown; the
  // name uses the mask's own caption, so accounts and categories are named as on screen.
  struct Textfeld {
    std::string name;
    const std::string* text;
    EintragFeld feld;
    bool gezeigt;
  };
  const Textfeld felder[] = {
      {OhneKuerzel(maske.nameLabel), &d.name, EintragFeld::Name, nameAbk},
      {"Abkürzung", &d.abk, EintragFeld::Abk, nameAbk},
      {"BLZ", &d.blz, EintragFeld::Blz, maske.konto},
      {"Kontonummer", &d.kontoNr, EintragFeld::KontoNr, maske.konto},
      {"Institut", &d.institut, EintragFeld::Institut, maske.konto},
      {"Kontoinhaber", &d.inhaber, EintragFeld::Inhaber, maske.konto},
      {"Beschreibung", &d.beschreibung, EintragFeld::Beschreibung, maske.mwstDaten},
  };
  // Only shown fields are tested for characters the book file cannot hold; one text can add both
  // an empty-field error and a conversion error.
  for (const Textfeld& f : felder)
    if (f.gezeigt)
      if (std::string t = DarstellbarFehler(f.name, *f.text); !t.empty()) fehler.push_back({t, f.feld});

  if (maske.konto) {
    const auto stand = ZahlLesen(d.anfangsstand, Zahlform::Eingabe);
    if (!stand)
      fehler.push_back({"Der Anfangsstand ist keine Zahl.", EintragFeld::Anfangsstand});
    else if (std::fabs(*stand) > kAnfangsstandGrenze)
      fehler.push_back({"Der Anfangsstand muß zwischen -999.999.999,99 und 999.999.999,99 liegen.",
                        EintragFeld::Anfangsstand});
    // An empty date means no date and is accepted; only a non-empty text must parse.
    if (!Leer(d.abgleichDatum) && !DatumAusText(d.abgleichDatum))
      fehler.push_back({"Das Datum des letzten Abgleichs ist ungültig.", EintragFeld::AbgleichDatum});
  }
  // An empty default rate is allowed; a filled one goes through the same stored-value check as the
  // VAT list's rates.
  if (maske.rubrikDaten && !Leer(d.mwstVorgabe) && !MwstSatzText(d.mwstVorgabe))
    fehler.push_back({"Der Standard-Mehrwertsteuersatz muß eine Zahl von 0 bis unter 100 sein.",
                      EintragFeld::MwstVorgabe});
  if (maske.mwstDaten && !Leer(d.prozent) && !MwstSatzText(d.prozent))
    fehler.push_back({"Der Prozentsatz muß eine Zahl von 0 bis unter 100 sein.", EintragFeld::Prozent});
  return fehler;
}

EintragDaten EintragDatenVon(const kontotyp& k, const EintragMaske& maske) {
  EintragDaten d;
  d.name = k.name;
  d.abk = k.abk;
  d.blz = k.blz;
  d.kontoNr = k.kontoNr;
  d.institut = k.institut;
  d.inhaber = k.inhaber;
  // Rounded to the book's decimals before formatting, so the text shows the value EintragSchreiben
  // would store back.
  d.anfangsstand = BetragEditText(RundenKaufmaennisch(k.anfangsstand, maske.dezimalstellen), maske.dezimalstellen);
  // A zero date means none and leaves the text empty, as does a date DatumText cannot render.
  if (k.abgleichDatum != 0)
    if (auto t = DatumText(k.abgleichDatum)) d.abgleichDatum = *t;
  // The rate keeps its decimal; a text that is no number is shown as it stands.
  const auto satz = ZahlLesen(k.mwstVorgabe, Zahlform::Satz);
  d.mwstVorgabe = satz ? SatzText(*satz) : k.mwstVorgabe;
  d.gvrAktiv = !k.gvrInaktiv;
  return d;
}

EintragDaten EintragDatenVon(const kstelletyp& k) {
  EintragDaten d;
  d.name = k.name;
  d.abk = k.abk;
  d.aktiv = k.aktiv;  // the hidden check box keeps the flag
  return d;
}

// A VAT rate uses the MWSTDaten panel's description and percent fields, not name and abk.
EintragDaten EintragDatenVon(const mwsttyp& m) {
  EintragDaten d;
  d.beschreibung = m.name;
  d.prozent = m.satz;
  d.aktiv = m.aktiv;
  return d;
}

EintragDaten EintragDatenVon(const tbstyp& t) {
  EintragDaten d;
  d.name = t.text;
  d.abk = t.abk;
  d.aktiv = t.aktiv;
  return d;
}

void EintragSchreiben(kontotyp& k, const EintragDaten& d, const EintragMaske& maske) {
  k.name = d.name;
  // The abbreviation is cut to kAbkLaenge; the name is stored as entered.
  k.abk = Gekuerzt(d.abk, kAbkLaenge);
  // Fields the dialog does not show keep what they hold.
  if (maske.konto) {
    k.blz = Gekuerzt(d.blz, kBlzLaenge);
    k.kontoNr = d.kontoNr;
    k.institut = d.institut;
    k.inhaber = d.inhaber;
    // Empty clears the date to 0; a text DatumAusText rejects keeps the old date.
    k.abgleichDatum = Leer(d.abgleichDatum) ? 0 : DatumAusText(d.abgleichDatum).value_or(k.abgleichDatum);
    const Float80 stand = ZahlLesen(d.anfangsstand, Zahlform::Eingabe).value_or(0);  // EintragPruefen read it
    k.anfangsstand = double(RundenKaufmaennisch(stand, maske.dezimalstellen));
  } else {
    // Only a category, which has no Kontodaten panel, writes the inverted flag.
    k.gvrInaktiv = !d.gvrAktiv;
  }
  if (maske.rubrikDaten) {
    // An empty or unreadable rate stores an empty text; a readable one is stored in SatzText's
    // form.
    const auto satz = Leer(d.mwstVorgabe) ? std::nullopt : ZahlLesen(d.mwstVorgabe, Zahlform::Satz);
    k.mwstVorgabe = satz ? SatzText(*satz) : "";
  }
}

void EintragSchreiben(kstelletyp& k, const EintragDaten& d, const EintragMaske& maske) {
  // A built-in entry keeps its name and abbreviation; only the active flag is written.
  if (!maske.gesperrt) {
    k.name = d.name;
    k.abk = Gekuerzt(d.abk, kAbkLaenge);
  }
  k.aktiv = d.aktiv;
}

void EintragSchreiben(mwsttyp& m, const EintragDaten& d) {
  m.name = d.beschreibung;
  // EintragPruefen read it; a rate that is no number is never stored.
  if (auto satz = MwstSatzText(d.prozent)) m.satz = Gekuerzt(*satz, kSatzLaenge);
}

void EintragSchreiben(tbstyp& t, const EintragDaten& d, const EintragMaske& maske) {
  if (!maske.gesperrt) {
    t.text = d.name;
    t.abk = TextbausteinAbk(d.abk);
  }
  t.aktiv = d.aktiv;
}

std::string TextbausteinAbk(std::string_view abk) {
  // "ab" becomes "#ab" and "#ab" stays; the cut comes after the '#' is added, so a key already at
  // kAbkLaenge characters loses its last one.
  return Gekuerzt(abk.starts_with('#') ? std::string(abk) : "#" + std::string(abk), kAbkLaenge);
}

std::optional<std::string> MwstSatzText(std::string_view prozent) {
  const auto satz = ZahlLesen(prozent, Zahlform::Satz);
  // Checked as stored: 99,96 would be stored as "100,0".
  if (!satz || !MwstSatzZulaessig(RundenKaufmaennisch(*satz, 1))) return std::nullopt;
  // The stored form comes from the unrounded number; the rounding above only decides admission.
  return SatzText(*satz);
}

bool EintragDialogLauf(const EintragMaske& maske, EintragDaten& d, const EintragDialog& dialog,
                       const MeldungsFrage& frage, const EintragDoppelt& doppelt) {
  auto melden = [&](const std::string& text) { frage(Meldung{MeldungsArt::Information, text, kKnopfOk, {}, {}}); };
  for (;;) {
    // The dialog edits d in place, so after an error it reopens with what the user typed.
    if (!dialog(maske, d)) return false;
    const auto fehler = EintragPruefen(maske, d);
    // Every error is reported as its own message before the dialog reopens.
    for (const EintragFehler& f : fehler) melden(f.text);
    if (!fehler.empty()) continue;
    // The duplicate check only sees data that already passed EintragPruefen.
    if (std::string text = doppelt(d); !text.empty()) {
      melden(text);
      continue;
    }
    return true;
  }
}

std::string VerwendungsText(const Verwendung& v) {
  // For example, gesamt 3, buchungen 2, vorlagen 1 and the rest 0 give "3 Einträge vorhanden (2
  // Buchungen, 0 Terminbuchungen, 0 regelm. Buchungen, 1 Vorlagen) - Löschen nicht möglich!";
  // gesamt is printed as given, not summed here.
  return std::to_string(v.gesamt) + " Einträge vorhanden (" + std::to_string(v.buchungen) + " Buchungen, " +
         std::to_string(v.terminbuchungen) + " Terminbuchungen, " + std::to_string(v.rgmBuchungen) +
         " regelm. Buchungen, " + std::to_string(v.vorlagen) + " Vorlagen) - Löschen nicht möglich!";
}

}  // namespace tessavo
