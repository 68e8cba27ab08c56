/*
 * Turns a delimited Windows-1252 text into proposed bookings and carries out the proposals the
 * user accepts. The first line names the columns. ImportOptionen assigns a column name to each
 * booking field. Each further line becomes a buchungstyp numbered 20000 plus its line count, and
 * it is classified as resolved or unresolved by reason bits. Account texts are resolved through a
 * KontoCache that lasts for one call. Executing a proposal copies its fields into fresh defaults
 * of the right collection and stores them under a new number. The review-list helpers format cells
 * and sort positions by column.
 */
#include "core/exchange/import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unordered_map>

#include "core/bookings/buchungseditor.h"
#include "core/bookings/planliste.h"
#include "core/exchange/textfelder.h"
#include "core/model/belegnummer.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/konten.h"
#include "core/model/neu.h"
#include "core/model/text.h"
#include "core/model/textbausteine.h"
#include "core/evaluations/abfrage.h"
#include "core/persistence/atomar.h"

namespace tessavo {
namespace {

// Amounts beyond this are no amounts of a book (an amount text holds at most 20 characters).
constexpr Float80 kGroesstesBetrag = 1e13L;

// Strips every byte up to and including the space, so tabs and a trailing CR are removed. Bytes of
// 0x80 and above stay.
std::string_view Getrimmt(std::string_view t) {
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  return t;
}

// A number with decimal comma or point and an optional "-"; 0 when unreadable.
Float80 ZahlOderNull(std::string_view text) {
  const std::optional<Float80> w = ZahlLesen(text, Zahlform::Satz);
  // Unreadable, infinite or NaN values, and values of at least 1e13 in magnitude, all become 0. A
  // negative zero comes back as plain 0.
  if (!w || !std::isfinite(*w) || std::fabs(*w) >= kGroesstesBetrag) return 0;
  return *w == 0 ? 0 : *w;
}

std::string Kurz20(std::string t) {
  if (t.size() > kBetragLaenge) t.resize(kBetragLaenge);
  return t;
}

// id is -1 when the text names no account. mitKindern records whether the account has a first
// child.
struct KontoTreffer {
  std::int32_t id = -1;
  std::int32_t art = 0;
  bool mitKindern = false;
};

// Resolves account texts once per distinct text.
class KontoCache {
 public:
  explicit KontoCache(const Buch& buch) : buch_(buch) {}
  const KontoTreffer& Finden(const std::string& text) {
    auto it = cache_.find(text);
    if (it != cache_.end()) return it->second;
    KontoTreffer t;
    // An empty text is cached as "not found" without a lookup.
    if (!text.empty()) {
      t.id = KontoIdVonText(buch_, text);
      if (t.id != -1) {
        t.art = KontoArt(buch_, t.id);
        t.mitKindern = ErstesKind(buch_, t.id) != -1;
      }
    }
    // Bounded: a file of distinct texts must not grow it without end.
    if (cache_.size() > 100000) cache_.clear();
    return cache_.emplace(text, t).first->second;
  }

 private:
  const Buch& buch_;
  std::unordered_map<std::string, KontoTreffer> cache_;
};

// Takes the first expense entry in the order the accounts are stored. Returns 0 when the book has
// none.
std::int32_t ErsteAusgabeRubrik(const Buch& buch) {
  for (const auto& k : buch.konten)
    if (k.daten.art == kArtAusgabe) return k.daten.id;
  return 0;
}

// Uses konto2's own default rate if it is an income or expense category with one. Otherwise it
// uses the book's first VAT rate, else 0. An unreadable rate gives 0.
Float80 VorgabeSatz(const Buch& buch, std::int32_t konto2) {
  const TKontoObject* k = konto2 != 0 ? buch.konten.Find(konto2) : nullptr;
  if (k && (k->daten.art == kArtEinnahme || k->daten.art == kArtAusgabe) && !k->daten.mwstVorgabe.empty())
    return ZahlOderNull(k->daten.mwstVorgabe);
  if (!buch.mwstSaetze.Empty()) return ZahlOderNull(buch.mwstSaetze[0].daten.satz);
  return 0;
}

}  // namespace

char ImportTrennzeichen(std::string_view trennFeld) {
  std::string cp;
  const std::string_view erstes = ZeichenKuerzen(trennFeld, 1);
  // The size check rejects a character that becomes more than one byte. Example: "|;" gives '|',
  // and "" gives ';'.
  if (erstes.empty() || !Utf8ZuCp1252(erstes, cp) || cp.size() != 1) return ';';
  return cp[0];
}

std::vector<std::string> ImportSpalten(std::string_view dateiInhalt, char trenn) {
  std::vector<std::string> namen;
  ZeilenLeser leser(dateiInhalt, trenn);
  std::vector<std::string_view> felder;
  // A file without any line gives no names.
  if (!leser.Naechste(felder, kImportMaxSpalten)) return namen;
  for (std::string_view f : felder) {
    f = Getrimmt(f);
    if (f.empty()) break;
    namen.push_back(Cp1252ZuUtf8(f));
  }
  return namen;
}

// Example: 5 (1 | 4) gives "Konto 1, Betrag".
std::string UrsachenText(int ursachen) {
  std::string t;
  auto dazu = [&](int bit, const char* text) {
    if (!(ursachen & bit)) return;
    if (!t.empty()) t += ", ";
    t += text;
  };
  dazu(kUnklarKonto1, "Konto 1");
  dazu(kUnklarKonto2, "Konto 2/Rubrik");
  dazu(kUnklarBetrag, "Betrag");
  return t;
}

ImportErgebnis ImportVorschlaege(const Buch& buch, std::string_view dateiInhalt, const ImportOptionen& o,
                                 double heute) {
  ImportErgebnis e;
  const stammdatentyp& s = buch.stammdaten;
  ZeilenLeser leser(dateiInhalt, o.trenn);
  std::vector<std::string_view> felder;
  // Without a first line, the result is empty and zeilen stays 0.
  if (!leser.Naechste(felder, kImportMaxSpalten)) return e;

  // The column of each assigned field; -1 leaves it empty.
  std::array<int, kImportFelder> spalte;
  spalte.fill(-1);
  std::size_t maxSpalte = 0;
  std::vector<std::string> namen;
  for (std::string_view f : felder) {
    f = Getrimmt(f);
    if (f.empty()) break;
    namen.push_back(Cp1252ZuUtf8(f));
  }
  for (int i = 0; i < kImportFelder; ++i) {
    const std::string& name = o.zuordnung[std::size_t(i)];
    if (name.empty()) continue;
    // If two columns have the same name, the first one is used.
    const auto it = std::find(namen.begin(), namen.end(), name);
    if (it == namen.end()) continue;
    spalte[std::size_t(i)] = int(it - namen.begin());
    // Data lines are read only up to the highest assigned column. Example: columns 0 and 4 give
    // maxSpalte 5. With no field assigned it is 0, and every field reads as empty.
    maxSpalte = std::max(maxSpalte, std::size_t(spalte[std::size_t(i)]) + 1);
  }

  KontoCache konten(buch);
  BelegZaehler beleg = NaechsteBelegZaehler(buch);
  const std::int32_t ersteAusgabe = ErsteAusgabeRubrik(buch);
  const Float80 vz = s.ausgabenVorzeichen;
  const buchungstyp vorgabe = BuchungsVorgaben(BuchungsSammlung::Buchungen, heute);
  std::string puffer;
  auto feld = [&](ImportFeld f) -> std::string_view {
    const int i = spalte[std::size_t(f)];
    // A column missing from a short line reads as empty.
    if (i < 0 || std::size_t(i) >= felder.size()) return {};
    return Getrimmt(felder[std::size_t(i)]);
  };
  auto text = [&](ImportFeld f) { return Cp1252ZuUtf8(feld(f)); };

  std::int64_t zeile = 0;
  // anfang keeps the line's start position, so the raw bytes of the line can be examined.
  for (std::size_t anfang = leser.Position(); leser.Naechste(felder, maxSpalte); anfang = leser.Position()) {
    ++zeile;
    // Stops reading so that 20000 + zeile still fits in an int32.
    if (zeile > std::numeric_limits<std::int32_t>::max() - 20000) break;
    // A line without any byte holds no booking (a blank line at the end of a file).
    const std::string_view roh = dateiInhalt.substr(anfang, leser.Position() - anfang);
    // zeile has already been incremented, so a skipped blank line still uses up a proposal number.
    if (roh.find_first_not_of("\r\n") == std::string_view::npos) continue;
    ++e.zeilen;
    buchungstyp b = vorgabe;
    // The first data line gets 20001.
    b.nummer = std::int32_t(20000 + zeile);
    if (const std::optional<double> d = DatumAusText(feld(kImDatum))) b.datum = *d;
    b.bemerkung = text(kImBemerkung);
    b.belegnummer = text(kImBeleg);
    b.buchungstext = text(kImText);

    const bool mitBrutto = !feld(kImBetrag).empty();
    Float80 brutto = mitBrutto ? ZahlOderNull(feld(kImBetrag)) : 0;
    const bool mitNetto = s.mwstAktiv && !feld(kImNetto).empty();
    Float80 netto = mitNetto ? ZahlOderNull(feld(kImNetto)) : 0;
    // Marked as an expense by a negative amount; the net amount has the last word.
    bool ausgabe = o.negativAusgaben && brutto < 0;
    // Example: gross "-119" with net "100" is not an expense.
    if (mitNetto) ausgabe = o.negativAusgaben && netto < 0;

    int ursachen = 0;
    // Konto 1: an account of the file, else the default account.
    const KontoTreffer k1 = konten.Finden(text(kImKonto1));
    // Only a money or asset account from the file is accepted. Anything else falls back to the
    // default account.
    b.konto1 = k1.id != -1 && (k1.art == kArtGeldkonto || k1.art == kArtAnlagekonto) ? k1.id : o.vorgabeKonto1;
    // Konto 2.
    const KontoTreffer k2 = konten.Finden(text(kImKonto2));
    std::int32_t art2 = k2.art;
    if (k2.id == -1) {
      // An unknown category is always unclear. With a negative amount, the first expense category
      // is still filled in.
      b.konto2 = ausgabe ? ersteAusgabe : 0;
      art2 = b.konto2 ? kArtAusgabe : 0;
      ursachen |= kUnklarKonto2;
    } else {
      b.konto2 = k2.id;
      if (k2.mitKindern) ursachen |= kUnklarKonto2;
    }
    // An expense category gives an expense, and a money or asset account gives a transfer.
    // Anything else, including no account, gives income.
    b.buchungsart = art2 == kArtAusgabe                                  ? kAusgabe
                    : art2 == kArtGeldkonto || art2 == kArtAnlagekonto ? kUmbuchung
                                                                       : kEinnahme;
    if (b.konto1 == 0) ursachen |= kUnklarKonto1;
    if (b.konto1 != 0 && b.konto1 == b.konto2) ursachen |= kUnklarKonto1 | kUnklarKonto2;

    // The expense sign only for an expense; a transfer turns positive, leaving Konto 1 with
    // "neg. Werte sind Ausgaben", else with the accounts exchanged as the editor does it.
    if (b.buchungsart == kAusgabe && o.negativAusgaben) {
      // Example: with an expense sign of -1, a gross amount of -50 becomes 50.
      if (brutto < 0) brutto *= vz;
      if (netto < 0) netto *= vz;
    } else if (b.buchungsart == kUmbuchung && (brutto < 0 || (brutto == 0 && netto < 0))) {
      brutto = std::fabs(brutto);
      netto = std::fabs(netto);
      if (!o.negativAusgaben) std::swap(b.konto1, b.konto2);
    }

    bool bruttoGesetzt = mitBrutto;
    // The net text is set only when the file gives a net amount, kept to five decimals.
    if (mitNetto) b.netto = BetragEditText(netto, 5);
    if (s.mwstAktiv) {
      const Float80 satz = !feld(kImSteuersatz).empty() ? ZahlOderNull(feld(kImSteuersatz)) : VorgabeSatz(buch, b.konto2);
      b.mwstSatz = satz;
      // An invalid rate marks the amount as unclear, and neither amount is derived from the other.
      if (!MwstSatzZulaessig(satz)) {
        ursachen |= kUnklarBetrag;
      } else if (brutto != 0 && netto == 0) {
        // Example: 119 at 19 gives 100. When both amounts are given, neither is derived, and
        // bruttoEingabe keeps its default.
        netto = brutto * 100 / (satz + 100);
        b.netto = Kurz20(FloatText(netto));
        b.bruttoEingabe = true;
      } else if (brutto == 0 && netto != 0) {
        // Example: a net amount of 100 at 19 gives 119.
        brutto = netto * (satz + 100) / 100;
        bruttoGesetzt = true;
        b.bruttoEingabe = false;
      }
    }
    if (bruttoGesetzt) {
      b.brutto = BetragEditText(brutto, 2);
      b.bruttoGenau = BetragEditText(brutto, 5);
    } else {
      // With no gross amount, only the text "0,00" is set; bruttoGenau keeps its default.
      b.brutto = "0,00";
    }

    // A cost centre id of 0 or -1 is not taken; the default stays.
    if (const std::int32_t k = KStelleIdVonName(buch, text(kImKStelle)); k > 0 || k < -1) b.kstelle = k;
    if (b.belegnummer.empty() && s.belegnrAuto && b.buchungsart != kUmbuchung) {
      // The counters advance even for a line that later turns out unclear or is dropped.
      if (b.buchungsart == kEinnahme) b.belegnummer = s.praefixEinnahme + ZahlText(beleg.einnahme++, 4);
      else b.belegnummer = s.praefixAusgabe + ZahlText(beleg.ausgabe++, 4);
    }
    // The amount is rounded to cents first. Example: 0.004 counts as zero.
    if (RundenKaufmaennisch(brutto, 2) == 0 && !o.nullbuchung) ursachen |= kUnklarBetrag;

    if (ursachen == 0) {
      e.vorschlaege.Append(b);
    } else if (!o.unklareIgnorieren) {
      e.unklar.Append(b);
      // ursachen grows together with unklar, so both share the same index.
      e.ursachen.push_back(ursachen);
    }
  }
  return e;
}

std::optional<ImportErgebnis> ImportStarten(const Buch& buch, const std::string& pfad, const ImportOptionen& o,
                                            const MeldungsFrage& frage) {
  // The question is asked only when every field is unassigned.
  const bool keinFeld = std::all_of(o.zuordnung.begin(), o.zuordnung.end(), [](const auto& n) { return n.empty(); });
  if (keinFeld) {
    Meldung m;
    m.art = MeldungsArt::Bestaetigung;
    m.text = "Es wurden keine Datenfelder zum Importieren gewählt.\rSoll trotzdem importiert werdem?";
    m.knoepfe = kKnopfJa | kKnopfNein;
    if (GedrueckterKnopf(frage(m)) != kKnopfJa) return std::nullopt;
  }
  std::error_code ec;
  GeleseneDatei datei;
  // A missing path, a path that is not a regular file, and a failed read all produce the same two
  // messages.
  if (!std::filesystem::is_regular_file(pfad, ec) || !datei.Oeffnen(pfad)) {
    frage(Meldung{MeldungsArt::Fehler, "Importdatei nicht gefunden. Einlesen nicht möglich.", kKnopfOk, "", ""});
    frage(Meldung{MeldungsArt::Fehler, "Fehler beim Importieren der Daten!", kKnopfOk, "", ""});
    return std::nullopt;
  }
  return ImportVorschlaege(buch, datei.Inhalt(), o, buch.uhr.Heute());
}

Meldung KeineImportMeldung() {
  return {MeldungsArt::Information, "Es wurden keine Buchungen importiert.", kKnopfOk, "", ""};
}

// --- execution

std::optional<ImportAusgefuehrt> ImportAusfuehren(Buch& buch, Einstellungen& e, const buchungstyp& v,
                                                  const MeldungsFrage& frage) {
  // A date after today turns the proposal into a scheduled booking.
  const bool termin = v.datum > buch.uhr.Heute();
  const BuchungsSammlung sammlung = termin ? BuchungsSammlung::Terminbuchungen : BuchungsSammlung::Buchungen;
  // The proposal's number is not copied, because the store assigns the collection's next number.
  // Fields not listed here keep the defaults.
  buchungstyp neu = BuchungsVorgaben(sammlung, buch.uhr.Heute());
  neu.datum = v.datum;
  neu.buchungsart = v.buchungsart;
  neu.bemerkung = v.bemerkung;
  neu.belegnummer = v.belegnummer;
  neu.brutto = v.brutto;
  neu.bruttoGenau = v.bruttoGenau;
  neu.netto = v.netto;
  neu.mwstSatz = v.mwstSatz;
  neu.bruttoEingabe = v.bruttoEingabe;
  neu.steuerManuell = v.steuerManuell;
  neu.konto1 = v.konto1;
  neu.konto2 = v.konto2;
  neu.buchungstext = v.buchungstext;
  neu.kstelle = v.kstelle;
  if (e.buchung) {
    Meldung m;
    m.art = MeldungsArt::Bestaetigung;
    m.text = std::string(termin ? "Soll Terminbuchung vom " : "Soll Buchung ") + "\"" + v.buchungstext +
             " vorgenommen werden?";
    m.knoepfe = kKnopfJa | kKnopfNein;
    m.pruefText = kNichtMehrAnzeigen;
    const int antwort = frage(m);
    // Ticking the box turns the question off even when the answer is No.
    if (HakenGesetzt(antwort)) e.buchung = false;
    if (GedrueckterKnopf(antwort) != kKnopfJa) return std::nullopt;
  }
  if (e.textbaustein) {
    // Text modules are expanded only after confirmation, using the booking's date.
    neu.buchungstext = TextbausteineAnwenden(buch, neu.buchungstext, neu.datum);
    neu.bemerkung = TextbausteineAnwenden(buch, neu.bemerkung, neu.datum);
  }
  if (termin) {
    const std::vector<std::int32_t> n = PlaeneSpeichern(buch, sammlung, {neu});
    if (n.empty()) return std::nullopt;
    return ImportAusgefuehrt{sammlung, n.front()};
  }
  const std::vector<Gespeichert> g = NeueBuchungenSpeichern(buch, e, {neu}, false, false);
  if (g.empty()) return std::nullopt;
  return ImportAusgefuehrt{g.front().sammlung, g.front().nummer};
}

std::vector<ImportAusgefuehrt> ImportAlleAusfuehren(Buch& buch, Einstellungen& e, Buchungen& liste,
                                                    const MeldungsFrage& frage) {
  std::vector<ImportAusgefuehrt> r;
  std::vector<int> folge(static_cast<std::size_t>(liste.Count()));
  for (int i = 0; i < liste.Count(); ++i) folge[std::size_t(i)] = i;
  // Proposals are executed in number order. The sort is stable, so equal numbers keep their list
  // order.
  std::stable_sort(folge.begin(), folge.end(), [&](int a, int b) { return liste[a].nummer() < liste[b].nummer(); });
  // Flags are indexed by original list position, not by execution order.
  std::vector<bool> weg(folge.size(), false);
  for (const int i : folge) {
    if (const auto a = ImportAusfuehren(buch, e, liste.Lesen(i), frage)) {
      r.push_back(*a);
      weg[std::size_t(i)] = true;
    }
  }
  // When nothing was executed, the list is left untouched.
  if (r.empty()) return r;
  // One pass instead of a removal each: the list may hold many thousand proposals.
  Buchungen rest;
  rest.Reserve(std::size_t(liste.Count()) - r.size());
  for (int i = 0; i < liste.Count(); ++i)
    if (!weg[std::size_t(i)]) rest.Append(liste.Lesen(i));
  liste = std::move(rest);
  return r;
}

// --- the review list

namespace {

bool IstBetragSpalte(int spalte) { return spalte == kIsBrutto || spalte == kIsNetto || spalte == kIsMwst; }

// The amount a column shows: expenses multiplied by the expense sign.
Float80 Angezeigt(const Buch& buch, const BuchungSicht& b, int spalte) {
  // A missing value counts as 0. The VAT column shows gross minus net; example: an expense of
  // 119/100 with sign -1 shows -19.
  const Float80 brutto = b.bruttoWert().value_or(0), netto = b.nettoWert().value_or(0);
  Float80 w = spalte == kIsBrutto ? brutto : spalte == kIsNetto ? netto : brutto - netto;
  if (b.buchungsart() == kAusgabe) w *= buch.stammdaten.ausgabenVorzeichen;
  return w;
}

}  // namespace

std::string ImportSpaltenTitel(const Buch& buch, int spalte) {
  static const char* const kTitel[kImportSpalten] = {
      "", "Status", "Beleg-Nr.", "Art", "fällig am", "Buchungstext", "Brutto", "Netto", "MWSt.", "Konto 1",
      "Konto 2/Rubrik", "Bemerkung", "Kostenstelle"};
  // An out-of-range column gets an empty caption.
  if (spalte < 0 || spalte >= kImportSpalten) return "";
  if (spalte == kIsBrutto && !buch.stammdaten.mwstAktiv) return "Betrag";
  return kTitel[spalte];
}

std::string ImportZellText(const Buch& buch, const BuchungSicht& b, int spalte) {
  switch (spalte) {
    case kIsNummer: return ZahlText(b.nummer(), 4);
    case kIsStatus: return "Neu";
    case kIsBeleg: return std::string(b.belegnummer());
    case kIsArt: return b.buchungsart() == kAusgabe ? "A" : b.buchungsart() == kUmbuchung ? "U" : "E";
    case kIsDatum: return DatumText(b.datum()).value_or("");
    case kIsText: return std::string(b.buchungstext());
    case kIsBrutto:
    case kIsNetto:
    case kIsMwst: {
      const Float80 w = Angezeigt(buch, b, spalte);
      // The three blanks follow only negative values.
      return BetragFormatieren(buch, w) + (w < 0 ? "   " : "");
    }
    case kIsKonto1: return KontoPfad(buch, b.konto1());
    case kIsKonto2: return KontoPfad(buch, b.konto2());
    case kIsBemerkung: return std::string(b.bemerkung());
    case kIsKStelle: return KStelleName(buch, b.kstelle());
  }
  return "";
}

std::vector<int> ImportReihenfolge(const Buch& buch, const Buchungen& liste, int spalte, bool aufsteigend) {
  const int n = liste.Count();
  std::vector<int> pos(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) pos[std::size_t(i)] = i;
  // Descending order swaps the operands instead of reversing, so equal keys keep their list order
  // in both directions.
  auto sortieren = [&](const auto& schluessel) {
    std::stable_sort(pos.begin(), pos.end(), [&](int a, int b) {
      return aufsteigend ? schluessel[std::size_t(a)] < schluessel[std::size_t(b)]
                         : schluessel[std::size_t(b)] < schluessel[std::size_t(a)];
    });
  };
  if (spalte == kIsDatum || IstBetragSpalte(spalte)) {
    // Keys are computed once per row rather than in each comparison.
    std::vector<Float80> k(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      k[std::size_t(i)] = spalte == kIsDatum ? Float80(liste[i].datum()) : Angezeigt(buch, liste[i], spalte);
    sortieren(k);
  } else {
    std::vector<std::string> k(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      // Other columns compare by their cell text; the number column uses its text padded to at
      // least four digits.
      k[std::size_t(i)] = ImportZellText(buch, liste[i], spalte);
      if (spalte == kIsText) k[std::size_t(i)] = Kleinschreibung(k[std::size_t(i)]);
    }
    sortieren(k);
  }
  return pos;
}

}  // namespace tessavo
