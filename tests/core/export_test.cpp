// The export of bookings: the bytes of the file (fields by VAT, amounts with the book's
// decimals, full names, Windows-1252, CR LF, any separator, quoted fields), the three
// selections, and a failed export that leaves the target alone.

#include "core/exchange/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/exchange/textfelder.h"
#include "core/model/neuesbuch.h"
#include "core/model/perioden.h"
#include "support/buchbauer.h"
#include "support/tempordner.h"

namespace tessavo {
namespace {

using test::Tag;

// Account and category ids used by Fuellen and the selection cases; Porto is a sub-category of
// Büro.
constexpr std::int32_t kKasse = -1, kBank = -2, kBuero = -20, kPorto = -21, kErloese = -10;
constexpr std::int32_t kLaden = 20100;

// Three bookings in 2025 and one numbered 10001 in 2024.
void Fuellen(Buch& b, bool mwst) {
  // NeuesBuch sets up the book with or without VAT before the accounts and bookings below are
  // added.
  NeuesBuch(b, mwst);
  // The fixed today feeds PeriodenAufbauen, so the named periods of the selection cases exist.
  b.uhr = Uhr::Fest(Tag(15, 6, 2025));
  test::BuchBauer bau(b);
  bau.Konto(kKasse, kArtGeldkonto).Name("Kasse").Abk("KASSE");
  bau.Konto(kBank, kArtGeldkonto).Name("Bank").Abk("BANK");
  bau.Konto(kErloese, kArtEinnahme).Name("Erlöse").Abk("ERL");
  bau.Konto(kBuero, kArtAusgabe).Name("Büro").Abk("BUERO");
  bau.Konto(kPorto, kArtAusgabe).Name("Porto").OberId(kBuero);
  bau.KStelle(kLaden).Name("Laden").Abk("LADEN");
  // Booking 1 uses a sub-category, a cost centre and all text fields; with VAT its net is 84,03 at
  // 19.
  bau.Buchung().Datum(Tag(3, 3, 2025)).Ausgabe().Konto1(kKasse).Konto2(kPorto).Brutto("100,00")
      .Netto(mwst ? "84,03" : "100,00").MwstSatz(mwst ? 19 : 0).Buchungstext("Briefmarken").Belegnummer("ER-0001")
      .Bemerkung("Post").Kstelle(kLaden);
  // A negative income with one decimal and a fractional rate, cancelled, so the file shows -17,50,
  // 16,5 and true.
  bau.Buchung().Datum(Tag(4, 3, 2025)).Einnahme().Konto1(kBank).Konto2(kErloese).Betrag("-17,5").MwstSatz(16.5)
      .Storniert();
  bau.Buchung().Datum(Tag(5, 4, 2025)).Umbuchung().Konto1(kBank).Konto2(kKasse).Betrag("30,00");
  // Added last but numbered 10001 and dated 2024, so it is written last and tests numbers above
  // 9999 and the period filter.
  bau.Buchung().Nummer(10001).Datum(Tag(2, 5, 2024)).Einnahme().Konto1(kKasse).Konto2(kErloese).Betrag("1234,5");
}

std::string Lesen(const std::filesystem::path& p) {
  // Read in binary so CR LF and single-byte characters reach the comparison unchanged.
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Export : public ::testing::Test {
 protected:
  // Builds a fresh book for each call, applies the anpassen hook if set, exports everything to
  // ziel and returns the file's bytes; the count of written bookings is left in anzahl.
  std::string Schreiben(const ExportOptionen& o, bool mwst = false) {
    Buch b;
    Fuellen(b, mwst);
    if (anpassen) anpassen(b);
    // The periods are built after anpassen so a hook's changes to the book are included.
    const PeriodenListe perioden = PeriodenAufbauen(b, b.uhr.Heute(), true);
    const ExportErgebnis e = Exportieren(b, ziel.string(), o, perioden);
    EXPECT_TRUE(e.datei.ok) << e.datei.meldung;
    anzahl = e.anzahl;
    return Lesen(ziel);
  }
  // Each fixture gets its own temporary folder, so the directory check in
  // FailureLeavesTheTargetAlone sees only this file.
  std::filesystem::path ziel = test::EigenerTempOrdner("tessavo_export") / "aus.csv";
  std::function<void(Buch&)> anpassen;
  std::int64_t anzahl = 0;
};

TEST_F(Export, FileBytesWithAndWithoutVat) {
  ExportOptionen o;
  // Type codes follow the rows: 1 for the expense, 0 for the incomes, 2 for the transfer; the
  // sub-category is written with its parent's name.
  EXPECT_EQ(Schreiben(o),
            "Buchungsnummer;Typ;Datum;Betrag;W\xE4hrung;Konto 1;Konto 2;Buchungstext;Belegnummer;Bemerkungen;"
            "Kostenstelle;storniert\r\n"
            "1;1;03.03.2025;100,00;EUR;Kasse;B\xFCro  \\  Porto;Briefmarken;ER-0001;Post;Laden;false\r\n"
            "2;0;04.03.2025;-17,50;EUR;Bank;Erl\xF6se;;;;;true\r\n"
            "3;2;05.04.2025;30,00;EUR;Bank;Kasse;;;;;false\r\n"
            "10001;0;02.05.2024;1234,50;EUR;Kasse;Erl\xF6se;;;;;false\r\n");
  EXPECT_EQ(anzahl, 4);
  const std::string mwst = Schreiben(o, true);
  EXPECT_EQ(mwst.substr(0, mwst.find("\r\n")),
            "Buchungsnummer;Typ;Datum;Brutto;Netto;MWStsatz;W\xE4hrung;Konto 1;Konto 2;Buchungstext;Belegnummer;"
            "Bemerkungen;Kostenstelle;storniert");
  // With VAT, gross, net and rate follow the number, type and date; a booking without a net of its
  // own repeats its gross as net.
  EXPECT_NE(mwst.find("\r\n1;1;03.03.2025;100,00;84,03;19;EUR;"), std::string::npos);
  EXPECT_NE(mwst.find("\r\n2;0;04.03.2025;-17,50;-17,50;16,5;EUR;"), std::string::npos);
}

TEST_F(Export, SeparatorsHeaderDecimalsAndQuoting) {
  struct Fall {
    const char* name;
    std::string trenn;
    bool kopf;
    int stellen;
    std::string text;
    std::string ersteZeile;
  };
  // The header is off in every case, so the first line of the file is booking 1 with the case's
  // text in its Buchungstext field.
  const Fall faelle[] = {
      {"empty separator", "", false, 2, "a;b", "1103.03.2025100,00EURKasseB\xFCro  \\  Portoa;bER-0001PostLadenfalse"},
      {"several characters", "<->", false, 2, "x",
       "1<->1<->03.03.2025<->100,00<->EUR<->Kasse<->B\xFCro  \\  Porto<->x<->ER-0001<->Post<->Laden<->false"},
      {"no decimals", ";", false, 0, "x", "1;1;03.03.2025;100;EUR;Kasse;B\xFCro  \\  Porto;x;ER-0001;Post;Laden;false"},
      {"separator in a text", ";", false, 2, "a;b",
       "1;1;03.03.2025;100,00;EUR;Kasse;B\xFCro  \\  Porto;\"a;b\";ER-0001;Post;Laden;false"},
      {"quote and line break", ";", false, 2, "sag \"hi\"\r\nzwei",
       "1;1;03.03.2025;100,00;EUR;Kasse;B\xFCro  \\  Porto;\"sag \"\"hi\"\"\r\nzwei\";ER-0001;Post;Laden;false"},
      {"comma separator quotes amounts", ",", false, 2, "x",
       "1,1,03.03.2025,\"100,00\",EUR,Kasse,B\xFCro  \\  Porto,x,ER-0001,Post,Laden,false"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The hook captures f by reference; it runs within the same iteration, while f is alive.
    anpassen = [&](Buch& b) {
      b.stammdaten.dezimalstellen = f.stellen;
      b.buchungen.Aendern(0, [&](buchungstyp& x) { x.buchungstext = f.text; });
    };
    ExportOptionen o;
    o.trenn = f.trenn;
    o.feldnamen = f.kopf;
    const std::string datei = Schreiben(o);
    // The first line plus its CR LF must match exactly, which checks that quoted line breaks do
    // not end the record.
    EXPECT_EQ(datei.substr(0, f.ersteZeile.size() + 2), f.ersteZeile + "\r\n");
  }
}

TEST_F(Export, Selections) {
  struct Fall {
    const char* name;
    ExportUmfang umfang;
    std::int32_t von, bis, konto, rubrik;
    std::string zeitraum;
    std::vector<std::string> nummern;
  };
  // Each case lists the booking numbers expected in file order; an upper number bound of 0 leaves
  // the top open.
  const Fall faelle[] = {
      {"all, numbers from 10000 on too", ExportUmfang::Alle, 0, 0, 0, 0, "", {"1", "2", "3", "10001"}},
      {"number range", ExportUmfang::Nummern, 2, 3, 0, 0, "", {"2", "3"}},
      {"range open at the top", ExportUmfang::Nummern, 3, 0, 0, 0, "", {"3", "10001"}},
      {"period", ExportUmfang::Erweitert, 0, 0, kAlleKonten, kAlleRubriken, "Jahr 2024", {"10001"}},
      {"account and month", ExportUmfang::Erweitert, 0, 0, kBank, kAlleRubriken, "März 2025", {"2"}},
      {"parent category", ExportUmfang::Erweitert, 0, 0, kAlleKonten, kBuero, "", {"1"}},
      {"transfers", ExportUmfang::Erweitert, 0, 0, kAlleKonten, kAlleUmbuchungen, "", {"3"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    ExportOptionen o;
    o.feldnamen = false;
    o.umfang = f.umfang;
    o.vonNummer = f.von;
    o.bisNummer = f.bis;
    o.konto = f.konto;
    o.rubrik = f.rubrik;
    o.zeitraum = f.zeitraum;
    const std::string datei = Schreiben(o);
    std::vector<std::string> nummern;
    std::istringstream s(datei);
    // Takes the text up to the first separator on each line, which is the booking number since no
    // field here holds a line break.
    for (std::string z; std::getline(s, z);) nummern.push_back(z.substr(0, z.find(';')));
    EXPECT_EQ(nummern, f.nummern);
    EXPECT_EQ(anzahl, std::int64_t(f.nummern.size()));
  }
}

TEST_F(Export, SystemCategoryWithVatExportsTheBookingsOnItself) {
  ExportOptionen o;
  o.feldnamen = false;
  o.umfang = ExportUmfang::Erweitert;
  // The hook sets o.rubrik, which Schreiben uses only after the hook ran, so the export sees the
  // system category.
  anpassen = [&](Buch& b) {
    o.rubrik = b.stammdaten.vorsteuerRubrik;
    const abfragetyp q = ExportAbfrage(b, o, PeriodenAufbauen(b, b.uhr.Heute(), true));
    EXPECT_EQ(q.rubriken, (std::vector<std::string>{"5107", std::to_string(o.rubrik)}));
    EXPECT_TRUE(q.nurDirekteSteuer);
    // Booking 50 sits directly on the VAT category with a net of 0,00; booking 1 carries VAT on a
    // plain category.
    test::BuchBauer(b).Buchung().Nummer(50).Datum(Tag(6, 4, 2025)).Ausgabe().Konto1(kBank)
        .Konto2(b.stammdaten.vorsteuerRubrik).Brutto("5,00").Netto("0,00");
  };
  // Booking 1 carries VAT on a plain category; only the direct booking 50 is written.
  const std::string datei = Schreiben(o, true);
  // Only booking 50 is written and counted.
  EXPECT_EQ(datei.substr(0, 3), "50;");
  EXPECT_EQ(anzahl, 1);
}

TEST_F(Export, FailureLeavesTheTargetAlone) {
  {
    // A file with known content must survive the failed export.
    std::ofstream alt(ziel, std::ios::binary);
    alt << "alt";
  }
  Buch b;
  Fuellen(b, false);
  // An amount that cannot be read makes the export fail.
  b.buchungen.Aendern(2, [](buchungstyp& x) { x.brutto = "kaputt"; });
  const ExportErgebnis e = Exportieren(b, ziel.string(), ExportOptionen{}, {});
  EXPECT_FALSE(e.datei.ok);
  EXPECT_EQ(ExportMeldung(e).text, "Fehler beim Exportieren der Daten!");
  EXPECT_EQ(Lesen(ziel), "alt");
  // No leftover file may remain beside the target after the failure.
  for (const auto& d : std::filesystem::directory_iterator(ziel.parent_path()))
    EXPECT_EQ(d.path().filename(), "aus.csv");
  // A target in a missing folder fails as well.
  const ExportErgebnis keinOrdner = Exportieren(b, (ziel.parent_path() / "fehlt" / "x.csv").string(), {}, {});
  EXPECT_FALSE(keinOrdner.datei.ok);
}

TEST(ZeilenLeser, ReadsBackWhatTheWriterQuotes) {
  // Covers a plain field, the separator, quotes, a line break, an empty field, a lone quote and a
  // mix with spaces.
  const std::vector<std::string> werte = {"schlicht", "a;b", "sag \"hi\"", "zwei\r\nZeilen", "", "\"", " ;\" "};
  std::string zeile;
  for (std::size_t i = 0; i < werte.size(); ++i) {
    if (i) zeile += ';';
    FeldSchreiben(zeile, werte[i], ";");
  }
  const std::string text = zeile + "\r\nx;y\r\n";
  ZeilenLeser leser(text, ';');
  std::vector<std::string_view> felder;
  ASSERT_TRUE(leser.Naechste(felder, 100));
  EXPECT_EQ(std::vector<std::string>(felder.begin(), felder.end()), werte);
  // The limit of 1 keeps only the first field, x, of the second line.
  ASSERT_TRUE(leser.Naechste(felder, 1));
  EXPECT_EQ(std::vector<std::string>(felder.begin(), felder.end()), (std::vector<std::string>{"x"}));
  EXPECT_FALSE(leser.Naechste(felder, 100));
}

TEST(ZeilenLeser, UnclosedQuoteStaysPlainText) {
  // An opening quote that is not closed before the separator, and a closing quote followed by x,
  // both leave the field as plain text; a bare LF also ends a line.
  const std::string text = "\"offen;b\r\n\"zu\"x;c\nletzte";
  ZeilenLeser leser(text, ';');
  std::vector<std::string_view> f;
  ASSERT_TRUE(leser.Naechste(f, 10));
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.end()), (std::vector<std::string>{"\"offen", "b"}));
  ASSERT_TRUE(leser.Naechste(f, 10));
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.end()), (std::vector<std::string>{"\"zu\"x", "c"}));
  ASSERT_TRUE(leser.Naechste(f, 10));
  // The last line is read although no line ending follows it; the call after it returns false.
  EXPECT_EQ(std::vector<std::string>(f.begin(), f.end()), (std::vector<std::string>{"letzte"}));
  EXPECT_FALSE(leser.Naechste(f, 10));
}

}  // namespace
}  // namespace tessavo
