// The import of bookings: export -> import round trips, the rules that turn one line into a
// proposal (signs, VAT, accounts, receipts, unresolved ones), the review rows and their order,
// and lines of any bytes.

#include "core/exchange/import.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/exchange/export.h"
#include "core/model/betrag.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "support/buchbauer.h"
#include "support/tempordner.h"

namespace tessavo {
namespace {

using test::Tag;

// Ids of the accounts that Konten creates, and of the cost centre kLaden.
constexpr std::int32_t kKasse = -101, kBank = -102, kErloese = -110, kBuero = -120, kPorto = -121, kMiete = -122;
constexpr std::int32_t kLaden = 20100;

// Builds a book whose accounts are only the ones below: NeuesBuch sets it up with or without VAT,
// and Clear drops its default accounts. The clock is fixed at 15.06.2025, the date the execution
// test takes as today.
void Konten(Buch& b, bool mwst) {
  NeuesBuch(b, mwst);
  b.konten.Clear();
  b.uhr = Uhr::Fest(Tag(15, 6, 2025));
  test::BuchBauer bau(b);
  // The abbreviations are what a Konto column of an import file may name. Matching ignores case,
  // as the cases with "miete" and "erl" show.
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE");
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK");
  // This default rate of 7,0 is used when a line gives a net amount or no rate.
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse").Abk("ERL").MwstVorgabe("7,0");
  bau.Konto(kBuero, kArtAusgabe).Name("Büro").Abk("BUERO");
  bau.Konto(kPorto, kArtAusgabe).Name("Porto").OberId(kBuero);
  bau.Konto(kMiete, kArtAusgabe).Name("Miete").Abk("MIETE");
  bau.KStelle(kLaden).Name("Laden").Abk("LADEN");
}

// Maps each import field to the column title the export writes. With VAT the amount column is the
// gross one, with the net and rate columns beside it.
ImportZuordnung AlleFelder(bool mwst) {
  ImportZuordnung z;
  z[kImDatum] = "Datum";
  z[kImBetrag] = mwst ? "Brutto" : "Betrag";
  if (mwst) {
    z[kImNetto] = "Netto";
    z[kImSteuersatz] = "MWStsatz";
  }
  z[kImText] = "Buchungstext";
  z[kImBemerkung] = "Bemerkungen";
  z[kImBeleg] = "Belegnummer";
  z[kImKonto1] = "Konto 1";
  z[kImKonto2] = "Konto 2";
  z[kImKStelle] = "Kostenstelle";
  return z;
}

TEST(Import, ExportedBookingsComeBack) {
  for (const bool mwst : {false, true}) {
    SCOPED_TRACE(mwst ? "VAT on" : "VAT off");
    Buch b;
    Konten(b, mwst);
    test::BuchBauer bau(b);
    // A text with a separator, quotes and a line break must survive the CSV quoting unchanged.
    bau.Buchung().Datum(Tag(3, 3, 2025)).Ausgabe().Konto1(kKasse).Konto2(kPorto).Brutto("119,00")
        .Netto(mwst ? "100,00" : "119,00").MwstSatz(mwst ? 19 : 0).Buchungstext("Marken; \"Post\"\r\nzwei")
        .Belegnummer("ER-0001").Bemerkung("Ärger").Kstelle(kLaden);
    // A negative income, which has to come back as a negative income.
    bau.Buchung().Datum(Tag(4, 3, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("-17,50")
        .MwstSatz(mwst ? 7 : 0).Belegnummer("AR-7");
    bau.Buchung().Datum(Tag(5, 4, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
    // Exports to a file in the test's own temp folder and reads it back before importing.
    const std::string pfad = (test::EigenerTempOrdner("tessavo_import") / "rund.csv").string();
    ASSERT_TRUE(Exportieren(b, pfad, ExportOptionen{}, {}).datei.ok);
    std::string inhalt;
    ASSERT_TRUE(DateiLesen(pfad, inhalt).ok);

    ImportOptionen o;
    o.zuordnung = AlleFelder(mwst);
    o.vorgabeKonto1 = kKasse;
    // Proposals are numbered from 20001 in file order, and none may be unresolved.
    const ImportErgebnis e = ImportVorschlaege(b, inhalt, o, Tag(1, 6, 2025));
    ASSERT_EQ(e.vorschlaege.Count(), 3);
    EXPECT_EQ(e.unklar.Count(), 0);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const buchungstyp alt = b.buchungen.Lesen(i), neu = e.vorschlaege.Lesen(i);
      EXPECT_EQ(neu.nummer, 20001 + i);
      EXPECT_EQ(neu.datum, alt.datum);
      EXPECT_EQ(neu.buchungsart, alt.buchungsart);
      EXPECT_EQ(neu.konto1, alt.konto1);
      EXPECT_EQ(neu.konto2, alt.konto2);
      // Amounts are compared as numbers, so differences in formatting do not count.
      EXPECT_EQ(ZahlLesen(neu.brutto, Zahlform::Datei), ZahlLesen(alt.brutto, Zahlform::Datei));
      if (mwst) {
        EXPECT_EQ(ZahlLesen(neu.netto, Zahlform::Datei), ZahlLesen(alt.netto, Zahlform::Datei));
        EXPECT_EQ(neu.mwstSatz, alt.mwstSatz);
      }
      EXPECT_EQ(neu.buchungstext, alt.buchungstext);
      // The transfer's proposal gets no receipt number.
      EXPECT_EQ(neu.belegnummer, i == 2 ? "" : alt.belegnummer);
      EXPECT_EQ(neu.bemerkung, alt.bemerkung);
      EXPECT_EQ(neu.kstelle, alt.kstelle);
      EXPECT_FALSE(neu.storniert);
    }
  }
}

TEST(Import, ColumnNamesOfTheFirstLine) {
  // Names are trimmed and only the first line is read. The list ends at the first empty name, so
  // Rest is dropped.
  EXPECT_EQ(ImportSpalten(" Datum ;Betrag;;Rest\r\n1;2", ';'), (std::vector<std::string>{"Datum", "Betrag"}));
  // Bytes that are not UTF-8 come back converted to UTF-8 text.
  EXPECT_EQ(ImportSpalten("Gr\xF6\xDF" "e|x", '|'), (std::vector<std::string>{"Größe", "x"}));
  // An empty first line gives no columns.
  EXPECT_TRUE(ImportSpalten("\r\nDatum", ';').empty());
  // The separator is the first byte of the setting, or ';' when the setting is empty. A two-byte
  // character yields only its first byte.
  EXPECT_EQ(ImportTrennzeichen(""), ';');
  EXPECT_EQ(ImportTrennzeichen("<->"), '<');
  EXPECT_EQ(ImportTrennzeichen("§x"), '\xA7');
}

// One data line under the header "Datum;Betrag;Netto;Satz;Konto1;Konto2;Text;Beleg".
struct Zeile {
  const char* name;
  std::string zeile;
  bool mwst = false;
  int vz = -1;
  bool negativAusgaben = true;
  bool nullbuchung = false;
  std::int32_t vorgabe = kKasse;
  // expected
  int ursachen = 0;
  std::string brutto;
  std::int32_t art = kEinnahme;
  std::int32_t konto1 = kKasse, konto2 = 0;
  // The stored net text, which stays "0" in the cases without VAT.
  std::string netto = "0";
  // Lines without a receipt get an AR- number as income or an ER- number as expense. Transfers get
  // none.
  std::string beleg = "";
  bool bruttoEingabe = true;  // false when the gross amount was computed from the net one
};

TEST(Import, ProposalRules) {
  // With the tick and sign -1, a line of -50 becomes an expense of 50,00; with sign 1 it stays
  // -50,00. A negative transfer keeps its accounts with the tick and swaps them without it. Gross
  // from net uses the category's 7 %: net 100 gives 107,00 with bruttoEingabe false. An unknown
  // category is flagged, and a negative one takes Büro, the first expense category. A parent
  // category is flagged. A category in Konto 1 falls back to the default, and equal accounts set
  // both flags. An unreadable amount is flagged as 0,00; an empty one passes with Nullbuchung.
  const Zeile faelle[] = {
      {"home banking -50 under a positive expense sign", "01.05.2025;-50,00;;;;MIETE", false, -1, true, false, kKasse,
       0, "50,00", kAusgabe, kKasse, kMiete, "0", "ER-0001"},
      {"home banking -50 when expenses are stored negative", "01.05.2025;-50,00;;;;MIETE", false, 1, true, false,
       kKasse, 0, "-50,00", kAusgabe, kKasse, kMiete, "0", "ER-0001"},
      {"without the tick -50 stays", "01.05.2025;-50,00;;;;MIETE", false, -1, false, false, kKasse, 0, "-50,00",
       kAusgabe, kKasse, kMiete, "0", "ER-0001"},
      {"a positive expense stays positive", "01.05.2025;50.5;;;BANK;miete", false, -1, true, false, kKasse, 0, "50,50",
       kAusgabe, kBank, kMiete, "0", "ER-0001"},
      {"a negative income stays a negative income", "01.05.2025;-20;;;;erl", false, -1, true, false, kKasse, 0,
       "-20,00", kEinnahme, kKasse, kErloese, "0", "AR-0001"},
      {"a negative transfer leaves Konto 1 with the tick", "01.05.2025;-30;;;KASSE;BANK", false, -1, true, false,
       kKasse, 0, "30,00", kUmbuchung, kKasse, kBank},
      {"a negative transfer turns round without it", "01.05.2025;-30;;;KASSE;BANK", false, 1, false, false, kKasse, 0,
       "30,00", kUmbuchung, kBank, kKasse},
      {"119 at 19 % gives net 100", "01.05.2025;119,00;;19;;ERL", true, -1, true, false, kKasse, 0, "119,00",
       kEinnahme, kKasse, kErloese, "100", "AR-0001"},
      {"gross from net at the category's rate", "01.05.2025;;100;;;ERL", true, -1, true, false, kKasse, 0, "107,00",
       kEinnahme, kKasse, kErloese, "100,00000", "AR-0001", false},
      {"unknown category", "01.05.2025;20;;;;Nix", false, -1, true, false, kKasse, kUnklarKonto2, "20,00", kEinnahme,
       kKasse, 0, "0", "AR-0001"},
      {"unknown category of a negative amount: the first expense category", "01.05.2025;-20;;;;Nix", false, -1, true,
       false, kKasse, kUnklarKonto2, "20,00", kAusgabe, kKasse, kBuero, "0", "ER-0001"},
      {"a sub-category by its full name", "01.05.2025;20;;;;b\xFCro  \\  porto", false, -1, true, false, kKasse, 0,
       "20,00", kAusgabe, kKasse, kPorto, "0", "ER-0001"},
      {"a category with sub-categories", "01.05.2025;20;;;;B\xFCro", false, -1, false, false, kKasse, kUnklarKonto2,
       "20,00", kAusgabe, kKasse, kBuero, "0", "ER-0001"},
      {"no Konto 1 at all", "01.05.2025;20;;;;ERL", false, -1, true, false, 0, kUnklarKonto1, "20,00", kEinnahme, 0,
       kErloese, "0", "AR-0001"},
      {"a category as Konto 1 gives the default", "01.05.2025;20;;;ERL;ERL", false, -1, true, false, kBank, 0, "20,00",
       kEinnahme, kBank, kErloese, "0", "AR-0001"},
      {"Konto 1 equal to Konto 2", "01.05.2025;20;;;KASSE;KASSE", false, -1, true, false, kKasse,
       kUnklarKonto1 | kUnklarKonto2, "20,00", kUmbuchung, kKasse, kKasse},
      {"zero amount", "01.05.2025;abc;;;;ERL", false, -1, true, false, kKasse, kUnklarBetrag, "0,00", kEinnahme,
       kKasse, kErloese, "0", "AR-0001"},
      {"zero amount with Nullbuchung", "01.05.2025;;;;;ERL", false, -1, true, true, kKasse, 0, "0,00", kEinnahme,
       kKasse, kErloese, "0", "AR-0001"},
      {"a given receipt stays", "01.05.2025;1;;;;ERL;;R 7", false, -1, true, false, kKasse, 0, "1,00", kEinnahme,
       kKasse, kErloese, "0", "R 7"},
  };
  for (const Zeile& f : faelle) {
    SCOPED_TRACE(f.name);
    Buch b;
    Konten(b, f.mwst);
    b.stammdaten.ausgabenVorzeichen = f.vz;
    // Id -121 + 1000 = 879, defined after Büro, so the unknown-category case must still pick Büro.
    test::BuchBauer(b).Konto(kPorto + 1000, kArtAusgabe).Name("x");  // a later expense category
    ImportOptionen o;
    o.zuordnung[kImDatum] = "Datum";
    o.zuordnung[kImBetrag] = "Betrag";
    o.zuordnung[kImNetto] = "Netto";
    o.zuordnung[kImSteuersatz] = "Satz";
    o.zuordnung[kImKonto1] = "Konto1";
    o.zuordnung[kImKonto2] = "Konto2";
    o.zuordnung[kImText] = "Text";
    o.zuordnung[kImBeleg] = "Beleg";
    o.negativAusgaben = f.negativAusgaben;
    o.nullbuchung = f.nullbuchung;
    o.vorgabeKonto1 = f.vorgabe;
    const ImportErgebnis e =
        ImportVorschlaege(b, "Datum;Betrag;Netto;Satz;Konto1;Konto2;Text;Beleg\r\n" + f.zeile + "\r\n", o, Tag(1, 6, 2025));
    // Whether causes are expected decides which list must hold the single entry.
    const Buchungen& liste = f.ursachen ? e.unklar : e.vorschlaege;
    ASSERT_EQ(liste.Count(), 1);
    if (f.ursachen) {
      EXPECT_EQ(e.ursachen[0], f.ursachen);
    }
    const buchungstyp p = liste.Lesen(0);
    // Every case yields number 20001 and the date of its line.
    EXPECT_EQ(p.nummer, 20001);
    EXPECT_EQ(p.datum, Tag(1, 5, 2025));
    EXPECT_EQ(p.brutto, f.brutto);
    EXPECT_EQ(p.buchungsart, f.art);
    EXPECT_EQ(p.konto1, f.konto1);
    EXPECT_EQ(p.konto2, f.konto2);
    EXPECT_EQ(p.netto, f.netto);
    EXPECT_EQ(p.belegnummer, f.beleg);
    EXPECT_EQ(p.bruttoEingabe, f.bruttoEingabe);
  }
}

TEST(Import, UnresolvedDroppedOrListedAndOtherLines) {
  Buch b;
  Konten(b, true);
  ImportOptionen o;
  // Single-letter column titles and no net column, so the net comes from the rate or from the
  // category.
  o.zuordnung[kImDatum] = "D";
  o.zuordnung[kImBetrag] = "B";
  o.zuordnung[kImKonto2] = "K";
  o.zuordnung[kImText] = "T";
  o.zuordnung[kImSteuersatz] = "S";
  o.vorgabeKonto1 = kKasse;
  const std::string lang(300, 'x');
  // The first data line has no date and a 300-character text, and the second is empty. The third
  // names no category, the fourth has rate -100, and the last has no line break.
  const std::string datei = "D;B;K;T;S\n"
                            "kein Datum;10;ERL;" + lang + "\n"
                            "\n"
                            "02.05.2025;10;Nix\n"
                            "03.05.2025;119;ERL;;-100\n"
                            "04.05.2025;10;ERL";
  const ImportErgebnis e = ImportVorschlaege(b, datei, o, Tag(1, 6, 2025));
  ASSERT_EQ(e.vorschlaege.Count(), 2);
  // A missing date becomes the import date passed in.
  EXPECT_EQ(e.vorschlaege[0].datum(), Tag(1, 6, 2025));
  EXPECT_EQ(e.vorschlaege[0].buchungstext(), lang);
  // The rate column is empty, so the category's rate applies: 10 / 1,07 = 9,34579439252336.
  EXPECT_EQ(e.vorschlaege[0].netto(), "9,34579439252336");  // the category's 7 %
  // Numbers follow the line position, so the blank line uses up 20002 without giving an entry.
  EXPECT_EQ(e.vorschlaege[1].nummer(), 20005);
  ASSERT_EQ(e.unklar.Count(), 2);
  EXPECT_EQ(e.unklar[0].nummer(), 20003);
  EXPECT_EQ(UrsachenText(e.ursachen[0]), "Konto 2/Rubrik");
  EXPECT_EQ(UrsachenText(e.ursachen[1]), "Betrag");  // a rate of -100 gives no net amount
  // With unklareIgnorieren the unresolved lines are dropped instead of listed.
  o.unklareIgnorieren = true;
  EXPECT_EQ(ImportVorschlaege(b, datei, o, Tag(1, 6, 2025)).unklar.Count(), 0);
}

TEST(Import, StartAsksAndReportsThroughTheMessages) {
  Buch b;
  Konten(b, false);
  std::vector<std::string> texte;
  int antwort = kKnopfNein;
  // Records each message text and answers with the current value of antwort.
  const MeldungsFrage frage = [&](const Meldung& m) {
    texte.push_back(m.text);
    return antwort;
  };
  const std::string pfad = (test::EigenerTempOrdner("tessavo_import") / "start.csv").string();
  // With no field chosen the question comes first. No ends the import with false, and no other
  // message follows.
  EXPECT_FALSE(ImportStarten(b, pfad, ImportOptionen{}, frage));
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Es wurden keine Datenfelder zum Importieren gewählt.\rSoll trotzdem importiert werdem?"}));
  texte.clear();
  antwort = kKnopfJa;
  // Yes goes on to the file, which is missing, so a not-found message and a general error follow.
  EXPECT_FALSE(ImportStarten(b, pfad + ".fehlt", ImportOptionen{}, frage));
  EXPECT_EQ(texte, (std::vector<std::string>{"Es wurden keine Datenfelder zum Importieren gewählt.\rSoll trotzdem "
                                             "importiert werdem?",
                                             "Importdatei nicht gefunden. Einlesen nicht möglich.",
                                             "Fehler beim Importieren der Daten!"}));
}

TEST(Import, ReviewRowsAndOrder) {
  Buch b;
  Konten(b, true);
  test::BuchBauer bau(b);
  Buchungen liste;
  // A new booking with the defaults for 02.05.2025. The second proposal reuses p with changes.
  buchungstyp p = BuchungsVorgaben(BuchungsSammlung::Buchungen, Tag(2, 5, 2025));
  p.nummer = 20001;
  p.buchungsart = kAusgabe;
  p.konto1 = kKasse;
  p.konto2 = kPorto;
  p.brutto = "119,00";
  p.netto = "100";
  p.buchungstext = "beta";
  p.kstelle = kLaden;
  liste.Append(p);
  p.nummer = 20002;
  p.buchungsart = kEinnahme;
  p.konto2 = kErloese;
  p.brutto = "-5";
  p.netto = "-5";
  p.datum = Tag(1, 5, 2025);
  p.buchungstext = "Alpha";
  liste.Append(p);
  std::vector<std::string> erste;
  for (int s = 0; s < kImportSpalten; ++s) erste.push_back(ImportZellText(b, liste[0], s));
  // The columns are number, Neu, an empty one, the kind letter, date, text, gross, net, tax, Konto
  // 1, Konto 2 as full path, an empty one, and cost centre. The expense amounts show negative with
  // trailing spaces.
  EXPECT_EQ(erste, (std::vector<std::string>{"20001", "Neu", "", "A", "02.05.2025", "beta", "-119,00   ", "-100,00   ",
                                             "-19,00   ", "Kasse", "Büro  \\  Porto", "", "Laden"}));
  EXPECT_EQ(ImportZellText(b, liste[1], kIsBrutto), "-5,00   ");
  EXPECT_EQ(ImportSpaltenTitel(b, kIsBrutto), "Brutto");
  // true sorts ascending: Alpha before beta, 01.05. before 02.05., and the shown gross -119,00
  // before -5,00. false reverses the order, numbers included.
  EXPECT_EQ(ImportReihenfolge(b, liste, kIsText, true), (std::vector<int>{1, 0}));
  EXPECT_EQ(ImportReihenfolge(b, liste, kIsDatum, true), (std::vector<int>{1, 0}));
  EXPECT_EQ(ImportReihenfolge(b, liste, kIsBrutto, true), (std::vector<int>{0, 1}));
  EXPECT_EQ(ImportReihenfolge(b, liste, kIsBrutto, false), (std::vector<int>{1, 0}));
  EXPECT_EQ(ImportReihenfolge(b, liste, kIsNummer, false), (std::vector<int>{1, 0}));
}

TEST(Import, AnyBytes) {
  Buch b;
  Konten(b, true);
  ImportOptionen o;
  o.zuordnung = AlleFelder(true);
  // A fixed seed makes the random lines the same on every run.
  std::mt19937 zufall(7);
  const std::string kopf = "Datum;Brutto;Netto;MWStsatz;Konto 1;Konto 2;Buchungstext;Kostenstelle\r\n";
  const char bausteine[] = {';', '"', '\r', '\n', '-', ',', '.', '1', '9', 'a', '\0', '\xFF', ' '};
  for (int i = 0; i < 300; ++i) {
    std::string t = kopf;
    const int n = int(zufall() % 400);
    for (int k = 0; k < n; ++k) t += bausteine[zufall() % sizeof bausteine];
    const ImportErgebnis e = ImportVorschlaege(b, t, o, Tag(1, 6, 2025));
    // Entries may not outnumber the lines that n random bytes can form after the header, which is
    // at most n + 1.
    EXPECT_LE(e.vorschlaege.Count() + e.unklar.Count(), n + 1);
  }
  // Empty input has no lines.
  EXPECT_EQ(ImportVorschlaege(b, "", o, 0).zeilen, 0);
  // A line of 100000 separators followed by a run of 100000 quotes gives a zeilen count of 1.
  EXPECT_EQ(ImportVorschlaege(b, std::string(100000, ';') + "\n" + std::string(100000, '"'), o, 0).zeilen, 1);
}

}  // namespace
}  // namespace tessavo

namespace tessavo {
namespace {

// Execution: a booking or, dated after today, a scheduled booking with the proposal's
// fields; the question with its box; text modules; "Alle Ausführen" keeps the declined.
TEST(ImportAusfuehren, BookingsScheduledBookingsAndTheQuestion) {
  Buch b;
  Konten(b, false);
  // The book already holds booking 7, so the next new booking gets 8.
  test::BuchBauer(b).Buchung().Nummer(7).Datum(Tag(1, 1, 2025)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("1");
  // Default settings, under which each execution asks first.
  Einstellungen e;
  Buchungen liste;
  auto vorschlag = [&](std::int32_t nr, double datum, const std::string& text) {
    buchungstyp v = BuchungsVorgaben(BuchungsSammlung::Buchungen, datum);
    v.nummer = nr;
    v.datum = datum;
    v.buchungsart = kAusgabe;
    v.konto1 = kBank;
    v.konto2 = kMiete;
    v.brutto = "12,50";
    v.bruttoGenau = "12,50000";
    v.buchungstext = text;
    v.belegnummer = "ER-0009";
    v.kstelle = kLaden;
    liste.Append(v);
  };
  vorschlag(20003, Tag(1, 7, 2025), "später");  // after today (15.06.2025)
  // Listed after the future proposal, yet asked about before it.
  vorschlag(20001, Tag(2, 5, 2025), "nein");
  vorschlag(20002, Tag(3, 5, 2025), "ja");
  std::vector<std::string> fragen;
  const MeldungsFrage frage = [&](const Meldung& m) {
    fragen.push_back(m.text);
    EXPECT_EQ(m.pruefText, kNichtMehrAnzeigen);
    // Declines only the proposal whose text holds "nein".
    return m.text.find("nein") != std::string::npos ? int(kKnopfNein) : int(kKnopfJa);
  };
  // Executes every proposal. The accepted ones leave the list and are returned with their
  // collection and number.
  const std::vector<ImportAusgefuehrt> a = ImportAlleAusfuehren(b, e, liste, frage);
  // Each question quotes the booking text. The proposal dated after today is asked about as a
  // scheduled booking, and last, although it was listed first.
  EXPECT_EQ(fragen, (std::vector<std::string>{"Soll Buchung \"nein vorgenommen werden?",
                                              "Soll Buchung \"ja vorgenommen werden?",
                                              "Soll Terminbuchung vom \"später vorgenommen werden?"}));
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].sammlung, BuchungsSammlung::Buchungen);
  // The accepted booking takes 8, the number after the existing 7.
  EXPECT_EQ(a[0].nummer, 8);
  EXPECT_EQ(a[1].sammlung, BuchungsSammlung::Terminbuchungen);
  ASSERT_EQ(liste.Count(), 1);
  EXPECT_EQ(liste[0].nummer(), 20001);  // declined, still listed
  const buchungstyp neu = b.buchungen.Lesen(b.buchungen.IndexOf(8));
  // The new booking carries the proposal's date and fields.
  EXPECT_EQ(neu.datum, Tag(3, 5, 2025));
  EXPECT_EQ(neu.brutto, "12,50");
  EXPECT_EQ(neu.konto2, kMiete);
  EXPECT_EQ(neu.belegnummer, "ER-0009");
  EXPECT_EQ(neu.kstelle, kLaden);
  EXPECT_FALSE(neu.storniert);
  EXPECT_EQ(b.terminbuchungen.Lesen(b.terminbuchungen.IndexOf(a[1].nummer)).buchungstext, "später");

  // Ticking the box turns the question off for the next one.
  const auto haken = ImportAusfuehren(b, e, liste.Lesen(0), [](const Meldung&) { return -int(kKnopfJa); });
  EXPECT_TRUE(haken);
  // The tick switches the booking question off in the settings.
  EXPECT_FALSE(e.buchung);
}

}  // namespace
}  // namespace tessavo
