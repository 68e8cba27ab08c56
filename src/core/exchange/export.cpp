/*
 * Writes bookings as delimited Windows-1252 text, one line per booking. Exportieren first converts
 * the separator and the currency, so that a text that cannot be converted fails before the file is
 * opened. It then writes an optional header line and each selected booking, field by field,
 * through Zeilen. Zeilen collects the fields in a buffer and puts the separator before every field
 * except the first of a line. The buffer goes to the AtomareDatei in blocks, and Abschliessen
 * completes the file at the end.
 */
#include "core/exchange/export.h"

#include <unordered_map>

#include "core/evaluations/abfrage.h"
#include "core/exchange/textfelder.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/text.h"
#include "core/persistence/atomar.h"

namespace tessavo {
namespace {

// The buffer is written out once it reaches 1,048,576 bytes. The check runs only after a complete
// line.
constexpr std::size_t kPuffer = 1 << 20;

// 5106 or 5107 before a system category when the book has VAT. As nurDirekteSteuer is set,
// the code selects nothing of its own: the category exports the bookings booked on it.
std::vector<std::string> RubrikMitSteuer(const Buch& buch, std::int32_t id) {
  std::vector<std::string> r;
  const TKontoObject* k = buch.konten.Find(id);
  if (buch.stammdaten.mwstAktiv && k && k->daten.systemKonto) {
    if (k->daten.art == kArtEinnahme) r.push_back(std::to_string(kMwstAuswahl1));
    if (k->daten.art == kArtAusgabe) r.push_back(std::to_string(kMwstAuswahl2));
  }
  // The category id always comes last. An unknown id, or a book without VAT, gives just that id.
  r.push_back(std::to_string(id));
  return r;
}

class Zeilen {
 public:
  Zeilen(const Buch& buch, const ExportOptionen& o) : buch_(buch), trenn_(o.trenn) {}

  // Always returns true. Only the first field of a line gets no separator. With an empty
  // separator, fields follow each other directly.
  bool Trenn() {
    if (erstes_) {
      erstes_ = false;
      return true;
    }
    puffer_ += trennCp_;
    return true;
  }
  // A text field, converted to Windows-1252; false when it holds a character that cannot be.
  bool Text(std::string_view utf8) {
    // The text is converted before the separator is added, so a failed field adds nothing.
    // Exportieren then abandons the whole export.
    if (!Utf8ZuCp1252(utf8, cp_)) return false;
    Trenn();
    // FeldSchreiben is given the converted separator, because quoting depends on whether the field
    // contains it.
    FeldSchreiben(puffer_, cp_, trennCp_);
    return true;
  }
  // Takes text that needs no conversion: ASCII, or names already converted and cached by Konto.
  void Roh(std::string_view ascii) {
    Trenn();
    FeldSchreiben(puffer_, ascii, trennCp_);
  }
  // The full name of an account or category, converted once per id.
  bool Konto(std::int32_t id) {
    // A name is cached by id, so an account that occurs in many bookings is resolved and converted
    // only once. A failed conversion is not cached.
    auto it = namen_.find(id);
    if (it == namen_.end()) {
      std::string cp;
      if (!Utf8ZuCp1252(KontoPfad(buch_, id), cp)) return false;
      it = namen_.emplace(id, std::move(cp)).first;
    }
    Roh(it->second);
    return true;
  }
  void ZeilenEnde() {
    puffer_ += "\r\n";
    erstes_ = true;
  }
  // Must run before the first field; until then trennCp_ is empty. Returns false when the
  // separator holds a character with no Windows-1252 byte.
  bool Anfang() { return Utf8ZuCp1252(trenn_, trennCp_); }
  std::string& Puffer() { return puffer_; }

 private:
  const Buch& buch_;
  std::string trenn_, trennCp_, cp_, puffer_;
  bool erstes_ = true;
  std::unordered_map<std::int32_t, std::string> namen_;
};

}  // namespace

// Gives 14 names with VAT and 12 without. The order must match the fields Exportieren writes for
// each booking.
std::vector<std::string> ExportFeldnamen(const Buch& buch) {
  std::vector<std::string> n = {"Buchungsnummer", "Typ", "Datum"};
  if (buch.stammdaten.mwstAktiv) {
    n.insert(n.end(), {"Brutto", "Netto", "MWStsatz"});
  } else {
    n.push_back("Betrag");
  }
  n.insert(n.end(), {"Währung", "Konto 1", "Konto 2", "Buchungstext", "Belegnummer", "Bemerkungen",
                     "Kostenstelle", "storniert"});
  return n;
}

abfragetyp ExportAbfrage(const Buch& buch, const ExportOptionen& o, const PeriodenListe& perioden) {
  abfragetyp q;
  q.konten = {std::to_string(kAlleKonten)};
  q.rubriken = {std::to_string(kAlleRubriken)};
  q.nurDirekteSteuer = true;
  q.vonNummer = 0;
  q.bisNummer = 0;  // open: numbers from 10000 on too
  if (o.umfang == ExportUmfang::Nummern) {
    q.vonNummer = o.vonNummer;
    q.bisNummer = o.bisNummer;
  } else if (o.umfang == ExportUmfang::Erweitert) {
    // A period caption that is not found falls back to the first period.
    int i = PeriodenIndex(perioden, o.zeitraum);
    if (i < 0) i = 0;
    // With an empty period list, no date limit is set.
    if (std::size_t(i) < perioden.size()) {
      const MonatsDatenTyp& p = perioden[std::size_t(i)];
      q.vonDatum = DatumAus(1, p.vonMonat, p.jahr);
      q.bisDatum = DatumAus(31, p.bisMonat, p.jahr);
    }
    q.konten = {std::to_string(o.konto)};
    q.rubriken = RubrikMitSteuer(buch, o.rubrik);
  }
  return q;
}

ExportErgebnis Exportieren(const Buch& buch, const std::string& pfad, const ExportOptionen& o,
                           const PeriodenListe& perioden) {
  ExportErgebnis e;
  // Every failure returns the result with anzahl reset to 0. Only e.datei carries the message.
  auto fehler = [&](std::string text) {
    e.datei = DateiErgebnis::Fehler(std::move(text));
    e.anzahl = 0;
    return e;
  };
  const stammdatentyp& s = buch.stammdaten;
  Zeilen z(buch, o);
  // These checks run before the file is opened, so a bad separator or currency never touches the
  // target.
  if (!z.Anfang()) return fehler("Das Trennzeichen enthält ein Zeichen, das nicht exportiert werden kann.");
  std::string waehrung;
  if (!Utf8ZuCp1252(s.waehrung, waehrung)) return fehler("Die Währung kann nicht exportiert werden.");

  AtomareDatei datei;
  if (DateiErgebnis r = datei.Oeffnen(pfad); !r) return fehler(r.meldung);
  if (o.feldnamen) {
    for (const std::string& n : ExportFeldnamen(buch)) z.Text(n);
    z.ZeilenEnde();
  }
  // With Alle, the query is still built but never consulted, so every booking is written.
  const bool alle = o.umfang == ExportUmfang::Alle;
  const Abfrage abfrage(buch, ExportAbfrage(buch, o, perioden));
  const int stellen = s.dezimalstellen;
  for (const BuchungSicht b : buch.buchungen) {
    if (!alle && !abfrage.Passt(b)) continue;
    const std::string nr = std::to_string(b.nummer());
    auto falsch = [&](const char* was) {
      return fehler(std::string("Buchung ") + nr + ": " + was + " kann nicht exportiert werden.");
    };
    z.Roh(nr);
    z.Roh(std::to_string(b.buchungsart()));
    const std::optional<std::string> datum = DatumText(b.datum());
    if (!datum) return falsch("das Datum");
    z.Roh(*datum);
    const std::optional<Float80> brutto = b.bruttoWert();
    if (!brutto) return falsch("der Betrag");
    // The gross amount is written with the book's number of decimal places. Without VAT, this is
    // the only amount column ("Betrag").
    z.Roh(BetragEditText(*brutto, stellen));
    if (s.mwstAktiv) {
      const std::optional<Float80> netto = b.nettoWert();
      if (!netto) return falsch("der Nettobetrag");
      z.Roh(BetragEditText(*netto, stellen));
      z.Roh(FloatText(b.mwstSatz()));
    }
    z.Roh(waehrung);
    if (!z.Konto(b.konto1()) || !z.Konto(b.konto2())) return falsch("der Kontoname");
    if (!z.Text(b.buchungstext())) return falsch("der Buchungstext");
    if (!z.Text(b.belegnummer())) return falsch("die Belegnummer");
    if (!z.Text(b.bemerkung())) return falsch("die Bemerkung");
    // A booking without a cost centre (kstelle 0) gets an empty field.
    if (!z.Text(b.kstelle() ? KStelleName(buch, b.kstelle()) : std::string())) return falsch("die Kostenstelle");
    z.Roh(b.storniert() ? "true" : "false");
    z.ZeilenEnde();
    ++e.anzahl;
    if (z.Puffer().size() >= kPuffer) {
      datei.Schreiben(z.Puffer());
      z.Puffer().clear();
    }
  }
  // Writes the rest of the buffer, which holds less than kPuffer bytes. Abschliessen then decides
  // success.
  datei.Schreiben(z.Puffer());
  if (DateiErgebnis r = datei.Abschliessen(); !r) return fehler(r.meldung);
  return e;
}

// Success depends only on e.datei. An export that writes zero bookings is still reported as
// successful.
Meldung ExportMeldung(const ExportErgebnis& e) {
  Meldung m;
  if (e.datei) {
    m.text = "Exportieren der Daten erfolgreich";
  } else {
    m.art = MeldungsArt::Fehler;
    m.text = "Fehler beim Exportieren der Daten!";
  }
  return m;
}

}  // namespace tessavo
