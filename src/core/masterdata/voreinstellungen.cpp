/*
 * Edits the book's settings as a working copy and applies them in one step. Voreinstellungen holds
 * the record being edited, the protection choice and the typed password with its repeat. It also
 * remembers the starting record and protection. Pruefen checks that each text field can be stored
 * in CP1252. Only when the password page was touched and protection is on does it also require the
 * password to be present, repeated and encodable. VoreinstellungenUebernehmen runs Pruefen, writes
 * the record into the book, flips expense signs if the sign setting changed and marks views stale;
 * the field table lets callers read and set fields by name.
 */
#include "core/masterdata/voreinstellungen.h"

#include <array>

#include "core/model/text.h"
#include "core/persistence/kennwort.h"

namespace tessavo {
namespace {

enum class FeldArt { Text, Abk, Zahl, Vorzeichen, Schalter };

// Text and abbreviation fields use the text member pointer, switches the schalter one; number and
// sign fields use neither and are handled by their FeldArt.
struct Feld {
  const char* name;  // the field of the record
  FeldArt art;
  std::string stammdatentyp::*text = nullptr;
  bool stammdatentyp::*schalter = nullptr;
  const char* beschriftung = nullptr;  // a text field's caption, for its message
  VoreinstellungFokus fokus = VoreinstellungFokus::Bezeichnung;
};

using S = stammdatentyp;
using F = VoreinstellungFokus;

// The fields of the first three pages, in the dialog's order.
constexpr std::array<Feld, 18> kFelder{{
    {"bezeichnung", FeldArt::Text, &S::bezeichnung, nullptr, "Bezeichnung der Buchungsperiode", F::Bezeichnung},
    {"abk", FeldArt::Abk, &S::abk, nullptr, "Abkürzung", F::Abk},
    {"kopfText1", FeldArt::Text, &S::kopfText1, nullptr, "Kopfzeilentext", F::KopfText1},
    {"kopfText2", FeldArt::Text, &S::kopfText2, nullptr, "Kopfzeilentext", F::KopfText2},
    {"kopfText3", FeldArt::Text, &S::kopfText3, nullptr, "Kopfzeilentext", F::KopfText3},
    {"waehrung", FeldArt::Text, &S::waehrung, nullptr, "Währung", F::Waehrung},
    {"dezimalstellen", FeldArt::Zahl},
    {"bezeichnungEinnahme", FeldArt::Text, &S::bezeichnungEinnahme, nullptr, "Bezeichnung für Einnahmekonten",
     F::BezeichnungEinnahme},
    {"bezeichnungAusgabe", FeldArt::Text, &S::bezeichnungAusgabe, nullptr, "Bezeichnung für Ausgabekonten",
     F::BezeichnungAusgabe},
    {"ausgabenVorzeichen", FeldArt::Vorzeichen},
    {"loeschenErlaubt", FeldArt::Schalter, nullptr, &S::loeschenErlaubt},
    {"belegnrAuto", FeldArt::Schalter, nullptr, &S::belegnrAuto},
    {"praefixEinnahme", FeldArt::Text, &S::praefixEinnahme, nullptr, "Präfix für Ausgangsrechnungen (Einnahmen)",
     F::PraefixEinnahme},
    {"praefixAusgabe", FeldArt::Text, &S::praefixAusgabe, nullptr, "Präfix für Eingangsrechnungen (Ausgabe)",
     F::PraefixAusgabe},
    {"belegnrGemeinsam", FeldArt::Schalter, nullptr, &S::belegnrGemeinsam},
    {"rgmFaelligGleichBuchung", FeldArt::Schalter, nullptr, &S::rgmFaelligGleichBuchung},
    {"wochenendeVerschieben", FeldArt::Schalter, nullptr, &S::wochenendeVerschieben},
    {"terminFaelligGleichBuchung", FeldArt::Schalter, nullptr, &S::terminFaelligGleichBuchung},
}};

// Accepts ja/nein, 1/0 and true/false in any letter case; anything else gives no value, which
// VoreinstellungSetzen reports.
std::optional<bool> SchalterLesen(std::string_view wert) {
  const std::string w = Kleinschreibung(wert);
  if (w == "ja" || w == "1" || w == "true") return true;
  if (w == "nein" || w == "0" || w == "false") return false;
  return std::nullopt;
}

const char* Eintragsname(BuchungsSammlung s) {
  switch (s) {
    case BuchungsSammlung::Buchungen: return "Buchung";
    case BuchungsSammlung::RgmBuchungen: return "Regelmäßige Buchung";
    case BuchungsSammlung::Terminbuchungen: return "Terminbuchung";
    case BuchungsSammlung::Vorlagen: return "Vorlage";
    default: return "Eintrag";
  }
}

}  // namespace

KennwortSchutz GespeicherterSchutz(const stammdatentyp& s) {
  // When both are stored, write protection takes precedence.
  if (!s.schreibschutzKennwort.empty()) return KennwortSchutz::Schreibschutz;
  if (!s.kennwort.empty()) return KennwortSchutz::Oeffnen;
  return KennwortSchutz::Ohne;
}

Voreinstellungen::Voreinstellungen(const stammdatentyp& stammdaten)
    : daten(stammdaten),
      schutz(GespeicherterSchutz(stammdaten)),
      urspruenglich_(stammdaten),
      anfangsSchutz_(schutz) {}

void Voreinstellungen::AbkSetzen(std::string_view abk) { daten.abk = std::string(ZeichenKuerzen(abk, kAbkLaenge)); }

bool Voreinstellungen::DezimalstellenSetzen(int stellen) {
  // Only 0 or 2 decimal places are accepted; other values leave the record unchanged.
  if (stellen != 2 && stellen != 0) return false;
  daten.dezimalstellen = stellen;
  return true;
}

bool Voreinstellungen::KennwortSeiteBearbeitet() const {
  // The page counts as edited when protection changed or either password box holds text; otherwise
  // the stored passwords are kept as they are.
  return schutz != anfangsSchutz_ || !kennwort.empty() || !wiederholung.empty();
}

std::optional<VoreinstellungFehler> Voreinstellungen::Pruefen() const {
  for (const Feld& f : kFelder) {
    std::string bytes, grund;
    // Fields without a text member are skipped; the first text that fails the CP1252 conversion
    // yields the error with the converter's reason and the field to focus.
    if (!f.text || Utf8ZuCp1252(daten.*f.text, bytes, &grund)) continue;
    return VoreinstellungFehler{"Der Text für „" + std::string(f.beschriftung) +
                                    "“ kann so nicht gespeichert werden:\r" + grund + ".\rBitte ändern Sie den Text.",
                                f.fokus};
  }
  // An untouched page, or no protection, needs no password check.
  if (!KennwortSeiteBearbeitet() || schutz == KennwortSchutz::Ohne) return std::nullopt;
  if (kennwort.empty()) return VoreinstellungFehler{kKeinKennwort, VoreinstellungFokus::Kennwort};
  if (kennwort != wiederholung) return VoreinstellungFehler{kKennwortUngleich, VoreinstellungFokus::Wiederholung};
  // A failed encoding is caught here, before VoreinstellungenUebernehmen dereferences the result
  // of KennwortKodieren.
  if (!KennwortKodieren(kennwort))
    return VoreinstellungFehler{"Das Kennwort enthält ein Zeichen, das die Buchdatei nicht speichern kann.\r"
                                "Bitte wählen Sie ein anderes Kennwort.",
                                VoreinstellungFokus::Kennwort};
  return std::nullopt;
}

VoreinstellungenErgebnis VoreinstellungenUebernehmen(Buch& buch, const Voreinstellungen& v,
                                                     VeralteteAnsichten& veraltet) {
  VoreinstellungenErgebnis e;
  e.fehler = v.Pruefen();
  if (e.fehler) return e;

  stammdatentyp neu = v.daten;
  // The stored passwords come from the book, not from the edited record, so they stay as saved
  // unless the page was edited.
  neu.kennwort = buch.stammdaten.kennwort;
  neu.schreibschutzKennwort = buch.stammdaten.schreibschutzKennwort;
  if (v.KennwortSeiteBearbeitet()) {
    // Only the field matching the chosen protection gets the encoded password and the other is
    // cleared, so switching from open to write protection removes the open password.
    const std::string kodiert = v.schutz == KennwortSchutz::Ohne ? std::string() : *KennwortKodieren(v.kennwort);
    neu.kennwort = v.schutz == KennwortSchutz::Oeffnen ? kodiert : std::string();
    neu.schreibschutzKennwort = v.schutz == KennwortSchutz::Schreibschutz ? kodiert : std::string();
  }
  // Compared before the assignment replaces the book's old value.
  const bool vorzeichenGewechselt = neu.ausgabenVorzeichen != buch.stammdaten.ausgabenVorzeichen;
  buch.stammdaten = std::move(neu);
  if (vorzeichenGewechselt) {
    e.umgekehrt = true;
    // The entries whose sign could not be flipped are returned for NichtUmgekehrtMeldung.
    e.nichtUmgekehrt = AusgabenUmkehren(buch);
  }
  // Views are marked stale on every successful apply, even when no value changed.
  veraltet.MarkierenNachVoreinstellungen();
  return e;
}

std::optional<Meldung> NichtUmgekehrtMeldung(const std::vector<NichtUmgekehrt>& liste) {
  if (liste.empty()) return std::nullopt;
  // Example: 13 entries give the plural text, ten lines naming entries and "… und 3 weitere".
  std::string text = liste.size() == 1 ? "Bei einem Eintrag konnte das Vorzeichen des Betrags nicht umgekehrt werden"
                                       : "Bei " + std::to_string(liste.size()) +
                                             " Einträgen konnte das Vorzeichen des Betrags nicht umgekehrt werden";
  text += " (Betrag unlesbar oder zu lang); sie blieben unverändert:";
  constexpr std::size_t kZeigen = 10;
  for (std::size_t i = 0; i < liste.size() && i < kZeigen; ++i)
    text += "\r" + std::string(Eintragsname(liste[i].sammlung)) + " Nr. " + std::to_string(liste[i].nummer);
  if (liste.size() > kZeigen) text += "\r… und " + std::to_string(liste.size() - kZeigen) + " weitere";
  Meldung m;
  m.art = MeldungsArt::Warnung;
  m.text = std::move(text);
  return m;
}

// Pairs come in kFelder order; switches come out as ja/nein and decimal places as "0" or "2",
// forms VoreinstellungSetzen accepts back.
std::vector<std::pair<std::string, std::string>> VoreinstellungFelder(const stammdatentyp& d) {
  std::vector<std::pair<std::string, std::string>> felder;
  for (const Feld& f : kFelder) {
    switch (f.art) {
      case FeldArt::Text:
      case FeldArt::Abk: felder.emplace_back(f.name, d.*f.text); break;
      case FeldArt::Zahl: felder.emplace_back(f.name, std::to_string(d.dezimalstellen)); break;
      case FeldArt::Vorzeichen: felder.emplace_back(f.name, std::to_string(d.ausgabenVorzeichen)); break;
      case FeldArt::Schalter: felder.emplace_back(f.name, d.*f.schalter ? "ja" : "nein"); break;
    }
  }
  return felder;
}

std::optional<std::string> VoreinstellungSetzen(Voreinstellungen& v, std::string_view feld, std::string_view wert) {
  const std::string name(feld), w(wert);
  for (const Feld& f : kFelder) {
    if (name != f.name) continue;
    switch (f.art) {
      case FeldArt::Text: v.daten.*f.text = w; return std::nullopt;
      case FeldArt::Abk: v.AbkSetzen(w); return std::nullopt;
      case FeldArt::Zahl:
        // The string check rejects forms like "02" before the value reaches DezimalstellenSetzen.
        if ((w == "2" || w == "0") && v.DezimalstellenSetzen(w == "2" ? 2 : 0)) return std::nullopt;
        return name + ": „" + w + "“ geht nicht, nur 2 oder 0.";
      case FeldArt::Vorzeichen:
        if (w != "-1" && w != "1")
          return name + ": „" + w + "“ geht nicht, nur -1 (Ausgaben als positive Werte) oder 1 (als negative).";
        // "-1" passes true and "1" passes false.
        v.AusgabenPositivSetzen(w == "-1");
        return std::nullopt;
      case FeldArt::Schalter:
        if (const auto an = SchalterLesen(w)) {
          v.daten.*f.schalter = *an;
          return std::nullopt;
        }
        return name + ": „" + w + "“ ist kein Schalterwert (ja oder nein).";
    }
  }
  // Reached when no field matches the name exactly, letter case included.
  return "„" + name + "“ ist kein Feld der Voreinstellungen.";
}

}  // namespace tessavo
