/*
 * Computes the due dates of recurring bookings month by month from their first due date and month
 * flags. It builds the due list from scheduled and recurring plans, projects balances and totals
 * from the plans due in a range, and turns a plan into a booking. A FaelligkeitsKontext is built
 * from the book first; NaechsteFaelligkeit reads the lower bound, today and the execution marks
 * from it. Every list, projection and execution routine walks due dates by calling
 * NaechsteFaelligkeit again from the day after the previous hit. Executing a recurring due date
 * appends a booking whose rgmKennung is the execution mark, and any context built afterwards
 * counts that date as executed.
 */
#include "core/bookings/faelligkeit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/model/belegnummer.h"
#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/perioden.h"
#include "core/model/textbausteine.h"

namespace tessavo {
namespace {

// Dates are day counts whose fraction is the time of day; flooring drops the time so that
// comparisons work on whole days.
double Tag(double datum) { return std::floor(datum); }

// Date 0 (30.12.1899) was a Saturday.
int Wochentag(double datum) {  // 0 Saturday, 1 Sunday, 2 Monday, ...
  const long long t = static_cast<long long>(Tag(datum));
  // The double modulo keeps dates before day 0 in 0..6: day -1 gives ((-1 % 7) + 7) % 7 = 6, a
  // Friday, where -1 % 7 alone would give -1.
  return int(((t % 7) + 7) % 7);
}

// Sunday and Saturday go on to the following Monday.
double Verschoben(double datum) {
  switch (Wochentag(datum)) {
    case 1: return datum + 1;
    case 0: return datum + 2;
    default: return datum;
  }
}

double MonatsErster(double datum) {
  const auto t = TMJAusDatum(datum);
  // When the date cannot be split or the first of its month cannot be built, the date itself is
  // returned.
  return t ? DatumAusTMJ(1, t->monat, t->jahr).value_or(datum) : datum;
}

// Month steps of the intervals 0..4, indexed by the interval, as MonateAusZyklus uses them.
constexpr int kSchritt[] = {1, 2, 3, 6, 12};

}  // namespace

// Starting from today keeps the lower bound at or before the first of the current month; one pass
// over the bookings finds the earliest date and collects every non-empty rgmKennung.
FaelligkeitsKontext::FaelligkeitsKontext(const Buch& buch) : buch_(buch), heute_(Tag(buch.uhr.Heute())) {
  double frueheste = heute_;
  const Buchungen& liste = buch.buchungen;
  for (int i = 0, n = liste.Count(); i < n; ++i) {
    const BuchungSicht b = liste[i];
    frueheste = std::min(frueheste, b.datum());
    if (const std::string_view marke = b.rgmKennung(); !marke.empty()) marken_.insert(marke);
  }
  untergrenze_ = MonatsErster(frueheste);
}

bool FaelligkeitsKontext::Ausgefuehrt(std::string_view kennung, double datum) const {
  // Testing for an empty set first avoids building the mark string when no booking carries one.
  return !marken_.empty() && marken_.count(Ausfuehrungsmarke(kennung, datum)) > 0;
}

std::string Ausfuehrungsmarke(std::string_view kennung, double datum) {
  const auto t = TMJAusDatum(datum);
  char ddmmyy[8] = "000000";
  // The buffer holds six digits and the terminator, with the year taken as jahr % 100; a date that
  // cannot be split leaves "000000".
  if (t) std::snprintf(ddmmyy, sizeof ddmmyy, "%02d%02d%02d", t->tag, t->monat, t->jahr % 100);
  std::string marke(kennung);
  marke += ddmmyy;
  return marke;
}

// The walk tries one candidate per month, starting in the first due date's month. It stops at a
// flagged month whose candidate is on or after `ab`, above the lower bound and not yet executed.
// That candidate is then moved off the weekend when the master data asks for it and the caller
// allows it.
double NaechsteFaelligkeit(const FaelligkeitsKontext& k, const buchungstyp& r, bool ohneVerschiebung, double ab) {
  ab = Tag(ab);
  double untergrenze = k.Untergrenze();
  // A date in reserveText2 that lies before the bound moves the bound to five days before that
  // date.
  if (auto frueher = DatumLesen(r.reserveText2); frueher && *frueher < untergrenze) untergrenze = *frueher - 5;
  const double ende = Tag(r.endeDatum);
  // For a limited plan, asking after its end gives 0 without walking any months.
  if (!r.unbegrenzt && ab > ende) return 0;

  const auto erstmals = TMJAusDatum(r.datum);
  if (!erstmals) return 0;
  int monat = erstmals->monat, jahr = erstmals->jahr;
  double kandidat = Tag(r.datum);
  bool erster = true;
  int ohneMonat = 0;  // months in a row without a flag: none ticked means no due date at all
  while (true) {
    const bool markiert = r.monate[std::size_t(monat - 1)];
    ohneMonat = markiert ? 0 : ohneMonat + 1;
    // Twelve unflagged months in a row cover the whole year, so the loop stops here instead of
    // running on to year 9999.
    if (ohneMonat >= 12) return 0;
    if (!r.unbegrenzt && kandidat > ende) return 0;  // later candidates lie after the end too
    // Only the first candidate, the first due date itself, may lie exactly on the lower bound;
    // every later candidate must lie after it.
    if (markiert && kandidat >= ab && (erster ? kandidat >= untergrenze : kandidat > untergrenze) &&
        !k.Ausgefuehrt(r.rgmKennung, kandidat))
      break;
    erster = false;
    if (++monat > 12) {
      monat = 1;
      if (++jahr > 9999) return 0;
    }
    // The day of the first due date is clamped to the month's length: a plan first due on
    // 31.01.2024 gets 29.02.2024 and then 31.03.2024.
    kandidat = *DatumAusTMJ(std::min(erstmals->tag, TageImMonat(jahr, monat)), monat, jahr);
  }
  if (k.Buchdaten().stammdaten.wochenendeVerschieben && !ohneVerschiebung) kandidat = Verschoben(kandidat);
  // The end is checked again because the shift can move a Saturday or Sunday due date past it.
  if (!r.unbegrenzt && kandidat > ende) return 0;
  return kandidat;
}

double NaechsteFaelligkeit(const Buch& buch, const buchungstyp& r, bool ohneVerschiebung, double ab) {
  // This builds a fresh context and so walks all bookings on every call; loops use the context
  // overload instead.
  return NaechsteFaelligkeit(FaelligkeitsKontext(buch), r, ohneVerschiebung, ab);
}

std::array<bool, 12> MonateAusZyklus(double erstmals, int zyklus, const std::array<bool, 12>& bisher) {
  const auto t = TMJAusDatum(erstmals);
  if (zyklus < 0 || zyklus > 4 || !t) return bisher;
  std::array<bool, 12> monate{};
  // Marks every step-th month from the first due month, wrapping with % 12. A first due date in
  // March with interval 1 (step 2) gives the indices 2, 4, 6, 8, 10 and 0, that is Mar, May, Jul,
  // Sep, Nov and Jan.
  for (int m = t->monat - 1; m < t->monat - 1 + 12; m += kSchritt[zyklus]) monate[std::size_t(m % 12)] = true;
  return monate;
}

int StatusZu(double datum, double heute) {
  // 0 is what NaechsteFaelligkeit returns when no due date is left, so it maps to expired before
  // any flooring.
  if (datum == 0) return kAbgelaufen;
  datum = Tag(datum);
  heute = Tag(heute);
  // The time of day is dropped on both sides, so a due date earlier today still counts as due, not
  // overdue.
  return datum > heute ? kNichtFaellig : datum == heute ? kFaellig : kUeberfaellig;
}

// --- the due list

FaelligBereich FaelligBereichAusAnsicht(const Buch& buch) {
  int zurueck = 15, vor = 15;
  if (buch.nutzerEinstellungen.Count() > 3) {
    const nutzereinstellungentyp& n = buch.nutzerEinstellungen[3].daten;
    // The entry's modus and gruppierung fields carry the days back and forward here.
    zurueck = std::abs(n.modus) > 1095 ? 15 : n.modus;
    vor = std::abs(n.gruppierung) > 3650 ? 15 : n.gruppierung;
  }
  const double heute = Tag(buch.uhr.Heute());
  return {heute - zurueck, heute + vor};
}

namespace {

std::string SortDatum(double datum) {
  const auto t = TMJAusDatum(datum);
  char s[16] = "00000000";
  // The yyyymmdd form makes string order match date order, which the sort in FaelligListe relies
  // on; an unreadable date sorts first as all zeros.
  if (t) std::snprintf(s, sizeof s, "%04d%02d%02d", t->jahr, t->monat, t->tag);
  return s;
}

// Each due date of `r` in [von, bis] with its number k, the weekend shift applied.
template <class F>
void DueDatesIn(const FaelligkeitsKontext& k, const buchungstyp& r, double von, double bis, F f) {
  // nr counts only the due dates inside the range, so the first one in [von, bis] is 1 whatever
  // came before it.
  int nr = 0;
  for (double a = von;;) {
    const double d = NaechsteFaelligkeit(k, r, false, a);
    if (d == 0 || d > bis) return;
    if (d >= von) f(d, ++nr);
    // The next search starts the day after the shifted date, so the same occurrence cannot be
    // returned again.
    a = d + 1;
  }
}

}  // namespace

std::vector<FaelligEintrag> FaelligListe(const Buch& buch, double von, double bis) {
  von = Tag(von);
  bis = Tag(bis);
  const FaelligkeitsKontext k(buch);
  std::vector<FaelligEintrag> liste;
  auto eintrag = [&](std::int32_t nummer, bool rgm, int nr, double faellig, double unverschoben) {
    FaelligEintrag e;
    e.zeile = ZahlText(nummer, 5) + "-" + std::to_string(nr);
    // On the same day, scheduled bookings end in "-0" and so sort before the recurring entries
    // numbered 1 and up.
    e.sortierung = SortDatum(faellig) + "-" + std::to_string(nr);
    e.nummer = nummer;
    e.rgm = rgm;
    e.k = nr;
    e.faellig = faellig;
    e.unverschoben = unverschoben;
    // The status compares the shifted date with the context's today.
    e.status = StatusZu(faellig, k.Heute());
    liste.push_back(std::move(e));
  };
  for (const BuchungSicht t : buch.terminbuchungen)
    if (const double d = Tag(t.datum()); d >= von && d <= bis) eintrag(t.nummer(), false, 0, d, d);
  buchungstyp r;
  for (const BuchungSicht rs : buch.rgmBuchungen) {
    rs.Lesen(r);
    DueDatesIn(k, r, von, bis, [&](double d, int nr) {
      // The unshifted date is found by a search without shift from three days before the shifted
      // one. A Saturday the 6th, shifted to Monday the 8th, is searched from the 5th and found
      // again as the 6th.
      eintrag(r.nummer, true, nr, d, NaechsteFaelligkeit(k, r, true, d - 3));
    });
  }
  // A stable sort keeps equal keys in insertion order, so scheduled bookings of one day stay in
  // their stored order.
  std::stable_sort(liste.begin(), liste.end(),
                   [](const FaelligEintrag& a, const FaelligEintrag& b) { return a.sortierung < b.sortierung; });
  return liste;
}

// --- projections

namespace {

// Calls f for every plan due in [von, bis]: scheduled bookings by date, recurring ones by their
// unshifted due dates. The shift only steers the walk, so a Saturday counts once.
template <class F>
void PlaeneIn(const Buch& buch, double von, double bis, F f) {
  von = Tag(von);
  bis = Tag(bis);
  for (const BuchungSicht t : buch.terminbuchungen)
    if (const double d = Tag(t.datum()); d >= von && d <= bis) f(t);
  // Without recurring plans, the context, which walks every booking, is never built.
  if (buch.rgmBuchungen.Empty()) return;
  const FaelligkeitsKontext k(buch);
  const bool verschieben = buch.stammdaten.wochenendeVerschieben;
  buchungstyp r;
  for (const BuchungSicht rs : buch.rgmBuchungen) {
    rs.Lesen(r);
    for (double d = NaechsteFaelligkeit(k, r, true, von); d != 0 && d <= bis;) {
      if (d >= von) f(rs);
      // The walk itself uses unshifted dates, but each next search starts after the day the shift
      // would give.
      const double weiter = verschieben ? Verschoben(d) : d;
      d = NaechsteFaelligkeit(k, r, true, weiter + 1);
    }
  }
}

Float80 Wert(std::optional<Float80> w, std::int32_t nummer, Unlesbar* unlesbar) {
  if (w) return *w;
  // A missing amount counts as 0, and its plan number is recorded only once, however often the
  // plan falls due.
  if (unlesbar && std::find(unlesbar->nummern.begin(), unlesbar->nummern.end(), nummer) == unlesbar->nummern.end())
    unlesbar->nummern.push_back(nummer);
  return 0;
}

}  // namespace

Float80 KontostandPrognose(const Buch& buch, std::int32_t konto, double von, double bis, Unlesbar* unlesbar) {
  // Starts from the account balance up to `bis` and then adds each plan occurrence in [von, bis].
  Float80 stand = KontostandZumDatum(buch, konto, bis, unlesbar);
  const Float80 vorzeichen = buch.stammdaten.ausgabenVorzeichen;
  PlaeneIn(buch, von, bis, [&](const BuchungSicht p) {
    if (p.konto1() != konto && p.konto2() != konto) return;
    const Float80 brutto = Wert(p.bruttoWert(), p.nummer(), unlesbar);
    // Income and expenses move only konto1. A transfer leaves konto1 and enters konto2: 100 moved
    // from account 5 to account 7 lowers 5 by 100 and raises 7 by 100, and a transfer with both
    // sides on the same account nets out.
    switch (p.buchungsart()) {
      case kEinnahme:
        if (p.konto1() == konto) stand += brutto;
        break;
      case kAusgabe:
        if (p.konto1() == konto) stand += brutto * vorzeichen;
        break;
      default:
        if (p.konto1() == konto) stand -= brutto;
        if (p.konto2() == konto) stand += brutto;
    }
  });
  return stand;
}

FaelligSummenWerte FaelligSummen(const Buch& buch, bool brutto, double von, double bis) {
  FaelligSummenWerte s;
  const Float80 vorzeichen = buch.stammdaten.ausgabenVorzeichen;
  PlaeneIn(buch, von, bis, [&](const BuchungSicht p) {
    // Missing amounts count as 0 here and, unlike in KontostandPrognose, are not reported.
    const Float80 b = p.bruttoWert().value_or(0);
    const Float80 v = brutto ? b : p.nettoWert().value_or(0);
    auto buchen = [&](bool einnahme, Float80 wert) {
      (einnahme ? s.einnahmen : s.ausgaben) += wert;
      (einnahme ? s.einnahmenReal : s.ausgabenReal) += wert;
    };
    switch (p.buchungsart()) {
      // The sign of the gross amount picks the side, so an income with a negative gross amount is
      // counted as an expense.
      case kEinnahme: buchen(b > 0, v); break;
      // With an expense sign of -1, an expense of gross 50 gives -50, which is not above 0, so
      // ausgaben grows by -50; a positive signed amount would be counted as income.
      case kAusgabe: buchen(b * vorzeichen > 0, v * vorzeichen); break;
      default:
        // A transfer is income on one side and an expense on the other, in the expense sign of
        // the book, so that it nets out whichever sign expenses are booked with.
        s.einnahmen += v;
        s.ausgaben += v * vorzeichen;
    }
  });
  return s;
}

// --- execution

namespace {

bool Bestaetigt(Einstellungen& e, const MeldungsFrage& frage) {
  // With the question switched off, the booking goes ahead without asking.
  if (!e.buchung) return true;
  Meldung m;
  m.art = MeldungsArt::Bestaetigung;
  m.text = "Soll Buchung mit diesen Werten vorgenommen werden?";
  m.knoepfe = kKnopfJa | kKnopfNein;
  m.pruefText = kNichtMehrAnzeigen;
  // Without a callback, the answer counts as Yes.
  const int antwort = frage ? frage(m) : kKnopfJa;
  // Ticking the check box switches the question off for later executions that use the same
  // settings.
  if (HakenGesetzt(antwort)) e.buchung = false;
  return GedrueckterKnopf(antwort) == kKnopfJa;
}

// The plan as a booking of `datum` with the next booking number, added to Buchungen.
Ausfuehrung Buchen(Buch& buch, const Einstellungen& e, buchungstyp b, double datum, std::string marke,
                   bool autoBeleg) {
  const auto nummer = NeueNummer(buch.buchungen, BuchungsSammlung::Buchungen);
  // When no booking number is left, nothing is appended and the result reports ausgefuehrt as
  // false.
  if (!nummer) return {};
  b.nummer = *nummer;
  b.datum = datum;
  b.rgmKennung = marke;
  if (e.textbaustein) {
    // Text modules are expanded for the booking date, which may differ from today.
    b.buchungstext = TextbausteineAnwenden(buch, b.buchungstext, datum);
    b.bemerkung = TextbausteineAnwenden(buch, b.bemerkung, datum);
  }
  // Transfers never get an automatic receipt number, and a receipt number already entered is kept.
  if (autoBeleg && buch.stammdaten.belegnrAuto && b.belegnummer.empty() && b.buchungsart != kUmbuchung) {
    const Belegnummern naechste = NaechsteBelegnummern(buch);
    b.belegnummer = b.buchungsart == kEinnahme ? naechste.einnahme : naechste.ausgabe;
  }
  buch.buchungen.Append(b);
  return {true, b.nummer, datum, std::move(marke)};
}

}  // namespace

Ausfuehrung TerminbuchungAusfuehren(Buch& buch, Einstellungen& e, std::int32_t nummer, const MeldungsFrage& frage) {
  const int i = buch.terminbuchungen.IndexOf(nummer);
  // A missing plan or a read-only book returns before the question, so the user is not asked for
  // nothing.
  if (i < 0 || buch.schreibgeschuetzt || !Bestaetigt(e, frage)) return {};
  const buchungstyp t = buch.terminbuchungen.Lesen(i);
  const double datum = buch.stammdaten.terminFaelligGleichBuchung ? t.datum : Tag(buch.uhr.Heute());
  Ausfuehrung a = Buchen(buch, e, t, datum, "", false);
  // The plan is removed only after the booking was appended; i still indexes it because Buchen
  // appends only to buchungen.
  if (a.ausgefuehrt) buch.terminbuchungen.Delete(i);
  return a;
}

Ausfuehrung RgmBuchungAusfuehren(Buch& buch, Einstellungen& e, std::int32_t nummer, const MeldungsFrage& frage) {
  const int i = buch.rgmBuchungen.IndexOf(nummer);
  if (i < 0 || buch.schreibgeschuetzt) return {};
  const buchungstyp r = buch.rgmBuchungen.Lesen(i);
  const FaelligkeitsKontext k(buch);
  // Searching from the first due date finds the earliest open occurrence, which may lie in the
  // past. f is the shifted date used for the booking, and f0 is the unshifted date the mark must
  // name so that later contexts see it as executed.
  const double f = NaechsteFaelligkeit(k, r, false, r.datum);
  const double f0 = NaechsteFaelligkeit(k, r, true, r.datum);
  if (f == 0 || f0 == 0 || !Bestaetigt(e, frage)) return {};
  const double datum = buch.stammdaten.rgmFaelligGleichBuchung ? f : k.Heute();
  return Buchen(buch, e, r, datum, Ausfuehrungsmarke(r.rgmKennung, f0), true);
}

Ausfuehrung FaelligAusfuehren(Buch& buch, Einstellungen& e, const FaelligEintrag& eintrag,
                              const MeldungsFrage& frage) {
  if (!eintrag.rgm) return TerminbuchungAusfuehren(buch, e, eintrag.nummer, frage);
  const int i = buch.rgmBuchungen.IndexOf(eintrag.nummer);
  // A faellig of 0 means the row has no due date to execute.
  if (i < 0 || buch.schreibgeschuetzt || eintrag.faellig == 0) return {};
  const buchungstyp r = buch.rgmBuchungen.Lesen(i);
  const FaelligkeitsKontext k(buch);
  // The unshifted due date behind a Monday the weekend shift produced.
  const double d0 = NaechsteFaelligkeit(k, r, true, eintrag.faellig - 3);
  if (d0 == 0 || !Bestaetigt(e, frage)) return {};
  const double datum = buch.stammdaten.rgmFaelligGleichBuchung ? eintrag.faellig : k.Heute();
  // autoBeleg is false here, so the plan's receipt number is kept as stored.
  return Buchen(buch, e, r, datum, Ausfuehrungsmarke(r.rgmKennung, d0), false);
}

}  // namespace tessavo
