/*
 * Tests the Buchungen store of booking records: whole buchungstyp values go in through Append,
 * Insert, Setzen and Aendern, and come back either as whole records through Lesen or field by
 * field through the view that operator[] returns. The tests check that amount texts keep their
 * text and the value the reader gives, that every field survives exactly, and that copies hold
 * their own texts. They also check that HoechsteNummer tracks every change, and that Stand moves
 * on with each change while equal texts share one text id. GleicheBits compares long doubles
 * through the ten bytes Float80Schreiben writes, so NaN and negative zero can be compared.
 */
#include "core/model/buchungen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "core/model/betrag.h"

namespace tessavo {
namespace {

// EXPECT_EQ cannot serve here: NaN never equals itself and -0.0 equals 0.0, so two values count as
// equal only when their written bytes match.
bool GleicheBits(Float80 a, Float80 b) {
  unsigned char x[10], y[10];
  Float80Schreiben(a, x);
  Float80Schreiben(b, y);
  return std::memcmp(x, y, 10) == 0;
}

// Stored amount texts come back as they were, and their values are those the text reader
// gives, bit for bit: held as digits or as text alike.
TEST(Buchungen, AmountTextsAndValuesAsTheTextGivesThem) {
  // The list mixes texts the reader accepts with texts it should reject, such as a dot as the
  // decimal sign, a leading plus or a trailing letter. The test never says which is which;
  // ZahlLesen decides both.
  const char* texte[] = {"0,00", "-0,00", "12,30", "-12,3", "2362,10000", "1984,95798", "999999999,99",
                         "0,05", "7", "-5", "1234567890123456789", "12345678901234567890", "0,1234567890123456789012345",
                         "",  "12.30", "00,5", "1,", ",5", "+3", " 3", "12,3x", "1.234,56", "-", "abc"};
  Buchungen liste;
  for (const char* t : texte) {
    buchungstyp b;
    // All four amount texts get the same input, so both the raw text and the derived value of each
    // field are checked against one expectation.
    b.brutto = b.netto = b.bruttoGenau = b.bisBetrag = t;
    liste.Append(b);
  }
  // Index i finds texte[i] only because Append keeps insertion order.
  for (int i = 0; i < liste.Count(); ++i) {
    const char* t = texte[i];
    const BuchungSicht b = liste[i];
    EXPECT_EQ(b.brutto(), t);
    EXPECT_EQ(b.netto(), t);
    EXPECT_EQ(b.bruttoGenau(), t);
    EXPECT_EQ(b.bisBetrag(), t);
    // The store must read amounts exactly as ZahlLesen in Zahlform::Datei does. This includes
    // rejecting the same texts, so has_value has to agree before any value is compared.
    const auto erwartet = ZahlLesen(t, Zahlform::Datei);
    ASSERT_EQ(b.bruttoWert().has_value(), erwartet.has_value()) << t;
    if (erwartet) {
      // A bitwise match means even a different sign of zero or a last-bit rounding difference
      // counts as a failure.
      EXPECT_TRUE(GleicheBits(*b.bruttoWert(), *erwartet)) << t;
      EXPECT_TRUE(GleicheBits(*b.nettoWert(), *erwartet)) << t;
    }
  }
}

// Every field of a record, the rare ones and odd bit patterns included, comes back exactly.
TEST(Buchungen, ReadingGivesBackEveryFieldAsStored) {
  // voll sets every field to a value that differs from the default, including negative zero, text
  // with umlauts and a rate held only as a long double. A field that is dropped or truncated on
  // storing therefore shows up.
  buchungstyp voll;
  voll.nummer = 13001;
  voll.vonNummer = 3;
  voll.bisNummer = 9;
  voll.name = "Miete";
  voll.reserveZahl1 = -7;
  voll.datum = 45000.25;
  voll.endeDatum = -0.0;
  voll.buchungsart = 99;
  voll.monate[0] = voll.monate[11] = true;
  voll.zyklus = 5;
  voll.rgmKennung = "A123";
  voll.bemerkung = "Bemerkung äöü";
  voll.kontenListe = {"5000", "-1"};
  voll.belegnummer = "AR-0001";
  voll.bisBeleg = "AR-0009";
  voll.brutto = "00,5";
  voll.netto = "-0,00";
  voll.mwstSatz = 19.1L;  // no double holds it
  voll.bruttoEingabe = voll.steuerManuell = voll.storniert = voll.unbegrenzt = voll.reserveFlag = true;
  voll.bisBetrag = "999999999,99";
  voll.konto1 = -1;
  voll.konto2 = -20;
  voll.buchungstext = "Text";
  voll.reserveZahl2 = 2;
  voll.kstelle = 7;
  voll.nutzung = 4;
  voll.kontenArt = 1;
  voll.rubrikenArt = 2;
  voll.stornoArt = 3;
  voll.reserveZahl3 = 4;
  voll.bruttoGenau = "0,50000";
  voll.reserveText1 = "r1";
  voll.reserveText2 = "01.01.2025";
  voll.reserveZahl4 = 5;
  voll.reserveZahl5 = 6;
  voll.reserveWert = -0.0L;

  // Apart from a NaN rate and an infinite reserve value, nan keeps every default. Reading it over
  // voll shows whether leftovers from the earlier record are cleared.
  buchungstyp nan;
  nan.mwstSatz = std::numeric_limits<Float80>::quiet_NaN();
  nan.reserveWert = std::numeric_limits<Float80>::infinity();

  Buchungen liste;
  for (const buchungstyp* b : {&voll, &nan}) liste.Append(*b);
  // Compares every field one by one. Long double fields use GleicheBits so that NaN and infinity
  // can match.
  auto gleich = [](const buchungstyp& a, const buchungstyp& b) {
    EXPECT_EQ(a.nummer, b.nummer);
    EXPECT_EQ(a.vonNummer, b.vonNummer);
    EXPECT_EQ(a.bisNummer, b.bisNummer);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.reserveZahl1, b.reserveZahl1);
    EXPECT_EQ(a.datum, b.datum);
    // The sign is checked separately because -0.0 == 0.0 holds, so EXPECT_EQ alone would accept a
    // lost sign.
    EXPECT_EQ(std::signbit(a.endeDatum), std::signbit(b.endeDatum));
    EXPECT_EQ(a.endeDatum, b.endeDatum);
    EXPECT_EQ(a.buchungsart, b.buchungsart);
    EXPECT_EQ(a.monate, b.monate);
    EXPECT_EQ(a.zyklus, b.zyklus);
    EXPECT_EQ(a.rgmKennung, b.rgmKennung);
    EXPECT_EQ(a.bemerkung, b.bemerkung);
    EXPECT_EQ(a.kontenListe, b.kontenListe);
    EXPECT_EQ(a.belegnummer, b.belegnummer);
    EXPECT_EQ(a.bisBeleg, b.bisBeleg);
    EXPECT_EQ(a.brutto, b.brutto);
    EXPECT_EQ(a.netto, b.netto);
    EXPECT_TRUE(GleicheBits(a.mwstSatz, b.mwstSatz));
    EXPECT_EQ(a.bruttoEingabe, b.bruttoEingabe);
    EXPECT_EQ(a.steuerManuell, b.steuerManuell);
    EXPECT_EQ(a.bisBetrag, b.bisBetrag);
    EXPECT_EQ(a.konto1, b.konto1);
    EXPECT_EQ(a.konto2, b.konto2);
    EXPECT_EQ(a.buchungstext, b.buchungstext);
    EXPECT_EQ(a.storniert, b.storniert);
    EXPECT_EQ(a.reserveZahl2, b.reserveZahl2);
    EXPECT_EQ(a.kstelle, b.kstelle);
    EXPECT_EQ(a.unbegrenzt, b.unbegrenzt);
    EXPECT_EQ(a.nutzung, b.nutzung);
    EXPECT_EQ(a.kontenArt, b.kontenArt);
    EXPECT_EQ(a.rubrikenArt, b.rubrikenArt);
    EXPECT_EQ(a.stornoArt, b.stornoArt);
    EXPECT_EQ(a.reserveZahl3, b.reserveZahl3);
    EXPECT_EQ(a.bruttoGenau, b.bruttoGenau);
    EXPECT_EQ(a.reserveText1, b.reserveText1);
    EXPECT_EQ(a.reserveText2, b.reserveText2);
    EXPECT_EQ(a.reserveZahl4, b.reserveZahl4);
    EXPECT_EQ(a.reserveZahl5, b.reserveZahl5);
    EXPECT_TRUE(GleicheBits(a.reserveWert, b.reserveWert));
    EXPECT_EQ(a.reserveFlag, b.reserveFlag);
  };
  gleich(liste.Lesen(0), voll);
  gleich(liste.Lesen(1), nan);
  // The field view must give the full long double rate too, not only the whole record from Lesen.
  EXPECT_TRUE(GleicheBits(liste[0].mwstSatz(), 19.1L));

  // Reading into a used record clears what the next one does not have.
  buchungstyp wieder = liste.Lesen(0);
  // wieder still holds every value of voll here. Reading record 1 through the view into it must
  // overwrite or reset all of them.
  liste[1].Lesen(wieder);
  gleich(wieder, nan);

  // A record that loses its rare fields reads them as defaults; one that gains them keeps them.
  liste.Setzen(0, nan);
  gleich(liste.Lesen(0), nan);
  liste.Setzen(1, voll);
  gleich(liste.Lesen(1), voll);
}

// A copy keeps its texts when the original is gone, and the two change apart.
TEST(Buchungen, ACopyOwnsItsTexts) {
  // The original sits on the heap so reset can destroy it, which shows that neither copy points
  // into its storage.
  auto original = std::make_unique<Buchungen>();
  buchungstyp b;
  b.buchungstext = "Miete Juni";
  b.belegnummer = "ER-0001";
  b.brutto = "12,5x";
  original->Append(b);
  // Copy construction and copy assignment are both checked, because either could share text
  // storage with the source.
  Buchungen kopie = *original;
  Buchungen zugewiesen;
  zugewiesen = *original;
  // A change to the original after copying must not reach the copies, which still read "Miete
  // Juni" below.
  original->Aendern(0, [](buchungstyp& x) { x.buchungstext = "anders"; });
  original.reset();
  for (const Buchungen* l : {&kopie, &zugewiesen}) {
    EXPECT_EQ((*l)[0].buchungstext(), "Miete Juni");
    EXPECT_EQ((*l)[0].belegnummer(), "ER-0001");
    EXPECT_EQ((*l)[0].brutto(), "12,5x");
  }
  kopie.Append(b);  // the copied index still finds the text
  EXPECT_EQ(kopie.BuchungstextId(0), kopie.BuchungstextId(1));
}

// The number must be kept up to date through Append, Delete, Aendern, Insert and Clear alike, not
// only on growth.
TEST(Buchungen, HighestNumberFollowsEveryChange) {
  Buchungen liste;
  // An empty store reports 0.
  EXPECT_EQ(liste.HoechsteNummer(), 0);
  buchungstyp b;
  for (std::int32_t n : {3, 10001, 7}) {
    b.nummer = n;
    liste.Append(b);
  }
  EXPECT_EQ(liste.HoechsteNummer(), 10001);
  liste.Delete(1);  // the highest goes: the next new one takes its number again
  EXPECT_EQ(liste.HoechsteNummer(), 7);
  // Raising a number through Aendern must raise the highest number too.
  liste.Aendern(0, [](buchungstyp& x) { x.nummer = 40; });
  EXPECT_EQ(liste.HoechsteNummer(), 40);
  b.nummer = 12;
  // Both new records carry 12, below the current 40, and the same number twice is accepted; the
  // highest stays 40.
  liste.Insert(0, b);
  liste.Append(b);
  EXPECT_EQ(liste.HoechsteNummer(), 40);
  // Clear takes the store back to its empty value of 0.
  liste.Clear();
  EXPECT_EQ(liste.HoechsteNummer(), 0);
}

// Stand is a value that must change with every change to the store. Texts are stored once and
// referenced by id, so equal texts get the same id.
TEST(Buchungen, ChangesMoveTheStateOnAndEqualTextsShareANumber) {
  Buchungen liste;
  // The state of the empty store serves as the baseline to compare against.
  const auto leer = liste.Stand();
  buchungstyp b;
  b.buchungstext = "Miete";
  liste.Append(b);
  liste.Append(b);
  b.buchungstext = "Gas";
  liste.Append(b);
  EXPECT_NE(liste.Stand(), leer);
  // Two records with "Miete" share one id, and "Gas" gets a different one.
  EXPECT_EQ(liste.BuchungstextId(0), liste.BuchungstextId(1));
  EXPECT_NE(liste.BuchungstextId(0), liste.BuchungstextId(2));
  EXPECT_EQ(liste.BemerkungId(0), 0u);  // "" is always text 0

  const auto vorher = liste.Stand();
  // Changing one record's text must give a new state and must leave the other record that shared
  // the old text untouched.
  liste.Aendern(1, [](buchungstyp& x) { x.buchungstext = "Strom"; });
  EXPECT_NE(liste.Stand(), vorher);
  EXPECT_EQ(liste[1].buchungstext(), "Strom");
  EXPECT_EQ(liste[0].buchungstext(), "Miete");

  // Another store never reaches a state this one had.
  Buchungen andere;
  andere.Append(b);
  // andere has had exactly one change, like liste after its first Append, yet its state must still
  // differ.
  EXPECT_NE(andere.Stand(), vorher);
  // Delete moves the later records down: "Strom", which was at index 1, is now at index 0.
  liste.Delete(0);
  EXPECT_EQ(liste.Count(), 2);
  EXPECT_EQ(liste[0].buchungstext(), "Strom");
}

}  // namespace
}  // namespace tessavo
