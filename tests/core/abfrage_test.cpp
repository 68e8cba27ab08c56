/*
 * Checks how AbfragePasst decides whether one booking meets a query: account and category
 * selection, dates, cost centre, number and receipt ranges, text patterns, amount bounds and
 * cancellation. Each table case starts from a fresh Alles() query and Einnahme() booking, changes
 * one or both through small lambdas, and compares the verdict against the small chart of
 * KleinesBuch(). The amount helpers BetragFormatieren and ZahlLesen get their own table. The
 * prepared Abfrage class must give the same answers as the free functions for the same book and
 * query.
 */
#include "core/evaluations/abfrage.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/model/betrag.h"
#include "core/model/datum.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

// Small chart: two money accounts, one fixed-asset account, income category 11 under parent 10,
// and an expense category.
Buch KleinesBuch() {
  Buch buch;
  test::BuchBauer bau(buch);
  bau.Konto(1, kArtGeldkonto).Name("Kasse");
  bau.Konto(2, kArtGeldkonto).Name("Bank");
  bau.Konto(3, kArtAnlagekonto).Name("Depot");
  bau.Konto(10, kArtEinnahme).Name("Erlöse");
  bau.Konto(11, kArtEinnahme).Name("Erlöse 19%").OberId(10);
  bau.Konto(20, kArtAusgabe).Name("Miete");
  return buch;
}

// Income of 119,00 (100,00 net) from category 11 onto the cash account, 15.03.2025.
buchungstyp Einnahme() {
  buchungstyp b;
  b.nummer = 42;
  b.datum = *DatumAusTMJ(15, 3, 2025);
  b.buchungsart = kEinnahme;
  b.konto1 = 1;
  b.konto2 = 11;
  b.brutto = "119,00";
  b.netto = "100,00";
  b.belegnummer = "AR-0042";
  b.buchungstext = "Garagenmiete Mai";
  b.bemerkung = "bar";
  // Cost centre 7 is what the "cost centre" case matches and the "other cost centre" case with 8
  // does not.
  b.kstelle = 7;
  return b;
}

// The "every account" case shows that these two codes together let the sample income pass. Cases
// replace one list or the other through Konten() or Rubriken().
abfragetyp Alles() {
  abfragetyp q;
  q.konten = {"5000"};
  q.rubriken = {"5100"};
  return q;
}

// A null lambda leaves the base query or booking unchanged.
struct Fall {
  const char* name;
  std::function<void(abfragetyp&)> abfrage;
  std::function<void(buchungstyp&)> buchung;
  bool passt;
};

// Each case builds its query and booking again, so no change carries over to the next case. The
// case name is printed with any mismatch.
void Pruefen(const std::vector<Fall>& faelle) {
  const Buch buch = KleinesBuch();
  for (const Fall& f : faelle) {
    abfragetyp q = Alles();
    buchungstyp b = Einnahme();
    if (f.abfrage) f.abfrage(q);
    if (f.buchung) f.buchung(b);
    EXPECT_EQ(AbfragePasst(buch, q, b), f.passt) << f.name;
  }
}

// Captures the list by value, so the returned lambda still works after the temporary argument is
// gone.
auto Konten(std::vector<std::string> k) {
  return [k](abfragetyp& q) { q.konten = k; };
}
auto Rubriken(std::vector<std::string> r) {
  return [r](abfragetyp& q) { q.rubriken = r; };
}

TEST(Abfrage, AccountSelection) {
  const auto umbuchung = [](buchungstyp& b) {
    b.buchungsart = kUmbuchung;
    b.konto1 = 2;
    b.konto2 = 3;
  };
  // An empty list lets nothing pass, and an entry that is not a number selects nothing. Both
  // konto1 and konto2 are checked: the transfer from Bank into Depot (kind fixed-asset) passes
  // both "3" and the fixed-asset code.
  Pruefen({
      {"every account", nullptr, nullptr, true},
      {"empty list lets nothing pass", Konten({}), nullptr, false},
      {"money accounts: konto1 of kind 3", Konten({"5001"}), nullptr, true},
      {"fixed-asset accounts: cash booking", Konten({"5002"}), nullptr, false},
      {"fixed-asset accounts: transfer into the depot", Konten({"5002"}), umbuchung, true},
      {"the account id", Konten({"1"}), nullptr, true},
      {"another account", Konten({"2"}), nullptr, false},
      {"konto2 counts too", Konten({"3"}), umbuchung, true},
      {"one of several entries", Konten({"2", "1"}), nullptr, true},
      {"not a number selects nothing", Konten({"x1"}), nullptr, false},
  });
}

TEST(Abfrage, CategorySelection) {
  const auto ausgabe = [](buchungstyp& b) {
    b.buchungsart = kAusgabe;
    b.konto2 = 20;
  };
  const auto umbuchung = [](buchungstyp& b) {
    b.buchungsart = kUmbuchung;
    b.konto2 = 2;
  };
  const auto ohneSteuer = [](buchungstyp& b) { b.netto = b.brutto; };
  // Category 11 is also selected through its parent 10. The income counts as "with VAT" because
  // brutto 119 differs from netto 100. Setting netto equal to brutto removes that, and
  // nurDirekteSteuer turns the VAT codes off altogether.
  Pruefen({
      {"empty list lets nothing pass", Rubriken({}), nullptr, false},
      {"income or expense: income", Rubriken({"5104"}), nullptr, true},
      {"income or expense: transfer", Rubriken({"5104"}), umbuchung, false},
      {"income categories", Rubriken({"5101"}), nullptr, true},
      {"expense categories: income", Rubriken({"5102"}), nullptr, false},
      {"expense categories: expense", Rubriken({"5102"}), ausgabe, true},
      {"transfers: income", Rubriken({"5103"}), nullptr, false},
      {"transfers: transfer", Rubriken({"5103"}), umbuchung, true},
      {"the category id", Rubriken({"11"}), nullptr, true},
      {"the parent of the category", Rubriken({"10"}), nullptr, true},
      {"another category", Rubriken({"20"}), nullptr, false},
      {"income with VAT", Rubriken({"5106"}), nullptr, true},
      {"income without VAT", Rubriken({"5106"}), ohneSteuer, false},
      {"expense with VAT by the income code", Rubriken({"5106"}), ausgabe, false},
      {"expense with VAT", Rubriken({"5107"}), ausgabe, true},
      {"only direct tax switches the VAT codes off",
       [](abfragetyp& q) {
         q.rubriken = {"5106"};
         q.nurDirekteSteuer = true;
       },
       nullptr, false},
  });
}

TEST(Abfrage, DateCostCentreNumberAndReceipt) {
  // The sample booking's day, used as the base for the date bounds below.
  const double tag = *DatumAusTMJ(15, 3, 2025);
  const auto datum = [](double von, double bis) {
    return [von, bis](abfragetyp& q) {
      q.vonDatum = von;
      q.bisDatum = bis;
    };
  };
  const auto nummern = [](int von, int bis) {
    return [von, bis](abfragetyp& q) {
      q.vonNummer = von;
      q.bisNummer = bis;
    };
  };
  const auto belege = [](const char* von, const char* bis) {
    return [von, bis](abfragetyp& q) {
      q.vonBeleg = von;
      q.bisBeleg = bis;
    };
  };
  const auto nummer = [](int n) { return [n](buchungstyp& b) { b.nummer = n; }; };
  // bisDatum 0 turns the date test off even if vonDatum lies after the booking, and both date ends
  // are inclusive. With the query's own number bounds, 10000 fails. 0..0 allows any number, an
  // upper bound of 0 means "lower bound only", and a negative lower bound rejects the sample
  // either way. Receipts compare by character code, so "ar-9" sorts after "AR-0042" because 'a' >
  // 'A'.
  Pruefen({
      {"date test off with bisDatum 0", datum(tag + 1, 0), nullptr, true},
      {"first day inclusive", datum(tag, tag + 5), nullptr, true},
      {"last day inclusive", datum(tag - 5, tag), nullptr, true},
      {"after the range", datum(tag - 5, tag - 1), nullptr, false},
      {"cost centre", [](abfragetyp& q) { q.kstelle = 7; }, nullptr, true},
      {"other cost centre", [](abfragetyp& q) { q.kstelle = 8; }, nullptr, false},
      {"neutral number range stops at 9999", nullptr, nummer(10000), false},
      {"0..0 is every number", nummern(0, 0), nummer(123456), true},
      {"inside a..b", nummern(40, 42), nullptr, true},
      {"outside a..b", nummern(43, 50), nullptr, false},
      {"only a lower bound", nummern(42, 0), nummer(99999), true},
      {"below the lower bound", nummern(43, 0), nullptr, false},
      {"negative a with b = 0", nummern(-1, 0), nullptr, false},
      {"negative a with b > 0", nummern(-1, 100), nullptr, false},
      {"receipt inside", belege("AR-0040", "AR-0050"), nullptr, true},
      {"receipt below", belege("AR-0043", ""), nullptr, false},
      {"receipt only upper", belege("", "AR-0042"), nullptr, true},
      {"receipt ordinal: lower case sorts after upper", belege("", "ar-9"), nullptr, true},
      {"receipt ordinal: upper bound", belege("", "AR-0041"), nullptr, false},
  });
}

TEST(Abfrage, PatternsAmountsAndCancellation) {
  const auto text = [](const char* m) { return [m](abfragetyp& q) { q.textMuster = m; }; };
  const auto betrag = [](const char* von, const char* bis) {
    return [von, bis](abfragetyp& q) {
      q.vonBetrag = von;
      q.bisBetrag = bis;
    };
  };
  const auto storno = [](int art) { return [art](abfragetyp& q) { q.stornoArt = art; }; };
  const auto storniert = [](buchungstyp& b) { b.storniert = true; };
  // A pattern with an asterisk matches when the text before the asterisk occurs in the text, and
  // anything after the asterisk is ignored. Without an asterisk the whole text must match. The
  // check is case-sensitive, so "Miete*" misses "Garagenmiete Mai", and "*miete" matches only a
  // literal asterisk. Amount bounds are inclusive and compared against brutto as stored, so
  // -60..-40 misses an expense stored as 50,00.
  Pruefen({
      {"word with asterisk inside the text", text("miete*"), nullptr, true},
      {"word alone needs an exact match", text("miete"), nullptr, false},
      {"case-sensitive", text("Miete*"), nullptr, false},
      {"exact text", text("Garagenmiete Mai"), nullptr, true},
      {"text after the asterisk ignored", text("Garagen*xyz"), nullptr, true},
      {"leading asterisk only matches itself", text("*miete"), nullptr, false},
      {"asterisk alone", text("*"), nullptr, true},
      {"remark pattern", [](abfragetyp& q) { q.bemerkungMuster = "ka*"; }, nullptr, false},
      {"gross inside the range", betrag("100", "119,00"), nullptr, true},
      {"gross above the range", betrag("0", "118,99"), nullptr, false},
      {"stored gross compared as stored", betrag("-60", "-40"),
       [](buchungstyp& b) {
         b.buchungsart = kAusgabe;
         b.brutto = "50,00";
       },
       false},
      {"thousands separators in the bounds", betrag("1.000,00", "2.000,00"),
       [](buchungstyp& b) { b.brutto = "1500"; }, true},
      {"a bound that is no number lets nothing pass", betrag("abc", "10"), nullptr, false},
      {"every booking with stornoArt 0", storno(0), storniert, true},
      {"only cancelled: not cancelled", storno(1), nullptr, false},
      {"only cancelled: cancelled", storno(1), storniert, true},
      {"not cancelled: cancelled", storno(2), storniert, false},
  });
}

TEST(Abfrage, AmountHelpers) {
  Buch buch;
  struct Fall {
    const char* text;
    int dezimalstellen;
    const char* erwartet;
  };
  // Formatting uses "." between thousands and "," before decimals, and rounds to the book's
  // decimals: 1234,5 with 0 decimals becomes 1.235. -0,004 rounds to 0,00 without a minus sign.
  // Empty or non-numeric text gives 0,00.
  for (const Fall& f : {Fall{"1234,5", 2, "1.234,50"}, Fall{"-1234567,891", 2, "-1.234.567,89"},
                        Fall{"", 2, "0,00"}, Fall{"1.234,5", 2, "1.234,50"}, Fall{"0,004", 2, "0,00"},
                        Fall{"-0,004", 2, "0,00"}, Fall{"1234,5", 0, "1.235"}, Fall{"x", 2, "0,00"}}) {
    buch.stammdaten.dezimalstellen = f.dezimalstellen;
    EXPECT_EQ(BetragFormatieren(buch, std::string_view(f.text)), f.erwartet) << f.text;
  }
  // The file form trims spaces and accepts thousands points and leading zeros, and returns a long
  // double. Two commas, letters, a double minus or an exponent give nullopt.
  const auto gespeichert = [](std::string_view text) { return ZahlLesen(text, Zahlform::Datei); };
  EXPECT_EQ(gespeichert("1.234,56"), 1234.56L);
  EXPECT_EQ(gespeichert(" -5 "), -5.0L);
  EXPECT_EQ(gespeichert("0,05"), 5.0L / 100);
  EXPECT_EQ(gespeichert("-000,50"), -0.5L);
  EXPECT_EQ(gespeichert("99999999999999999,99"), 9999999999999999999.0L / 100);
  EXPECT_EQ(gespeichert("123456789012345678901"), 123456789012345678901.0L);
  EXPECT_EQ(gespeichert(""), 0.0L);
  for (const char* schlecht : {"1,2,3", "12a", "--1", "1e5"}) EXPECT_EQ(gespeichert(schlecht), std::nullopt) << schlecht;
}

TEST(Abfrage, PreparedQueryAgreesAndSelectsAccounts) {
  const Buch buch = KleinesBuch();
  abfragetyp q = Alles();
  q.konten = {"5002", "1"};
  // Selects the fixed-asset accounts plus account 1, so only ids 1 (listed) and 3 (Depot) are
  // chosen. Bank, category 10 and the unknown id 99 are not.
  const Abfrage a(buch, q);
  for (std::int32_t id : {1, 2, 3, 10, 99})
    EXPECT_EQ(a.KontoGewaehlt(id), id == 1 || id == 3) << id;
  EXPECT_EQ(KontoGewaehlt(buch, 3, q), true);
  Buchungen eine;
  eine.Append(Einnahme());
  // The prepared query's Passt on a stored copy must agree with the free AbfragePasst for the same
  // booking.
  EXPECT_EQ(a.Passt(eine[0]), AbfragePasst(buch, q, Einnahme()));
}

}  // namespace
}  // namespace tessavo
