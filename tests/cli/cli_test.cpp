// End-to-end tests of tessavo-cli on book files the tests make themselves.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "core/persistence/atomar.h"
#include "core/persistence/datmodul.h"

namespace tessavo {
namespace {
namespace fs = std::filesystem;

// The result of one run; rc stays -1 when the shell did not end by a normal exit, for example when
// a signal killed it.
struct Lauf {
  int rc = -1;
  std::string out, err;
};

// Each test gets its own temporary directory named after the process id and the test name, so test
// processes running side by side never share files; TearDown removes the directory with everything
// the runs wrote.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessavo-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The config subdirectory exists before any run because each run points TESSAVO_CONFIG_DIR at
    // it, so the tool never reads settings from outside the test directory.
    fs::create_directories(dir_ / "config");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Pfad(const std::string& name) const { return (dir_ / name).string(); }

  // The arguments are pasted into one shell command line as they stand, so callers quote paths in
  // single quotes; stdout and stderr go to the files out and err in the test directory, and each
  // run overwrites both.
  Lauf Starte(const std::string& argumente) const {
    const std::string befehl = "TESSAVO_CONFIG_DIR='" + Pfad("config") + "' '" TESSAVO_CLI "' " + argumente +
                               " >'" + Pfad("out") + "' 2>'" + Pfad("err") + "'";
    Lauf l;
    int status = std::system(befehl.c_str());
    // WEXITSTATUS is only meaningful after a normal exit, which WIFEXITED checks first.
    l.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string fehler;
    // Any read error text lands in fehler and is ignored; only the contents are kept.
    DateiLesen(Pfad("out"), l.out, fehler);
    DateiLesen(Pfad("err"), l.err, fehler);
    return l;
  }

  // Standard output of a shell command (pdfinfo, pdftotext).
  static std::string Ausgabe(const std::string& befehl) {
    std::string aus;
    // If popen fails the result is empty; the loop appends exactly the n bytes each fread returned
    // and stops when fread returns 0.
    if (FILE* p = popen(befehl.c_str(), "r")) {
      char puffer[4096];
      while (std::size_t n = fread(puffer, 1, sizeof puffer, p)) aus.append(puffer, n);
      pclose(p);
    }
    return aus;
  }

  // Used to compare whole files before and after a run that must not change them.
  std::string Bytes(const std::string& name) const {
    std::string s, fehler;
    DateiLesen(Pfad(name), s, fehler);
    return s;
  }

  fs::path dir_;
};

TEST_F(Cli, NewBooksWithAndWithoutVat) {
  Lauf mit = Starte("new '" + Pfad("mit.qlx") + "'");
  ASSERT_EQ(mit.rc, 0) << mit.err;
  Lauf ohne = Starte("new --ohne-mwst '" + Pfad("ohne.qlx") + "'");
  ASSERT_EQ(ohne.rc, 0) << ohne.err;

  Buch b;
  ASSERT_EQ(Load(b, Pfad("mit.qlx")).code, kGeladen);
  EXPECT_TRUE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.konten.Count(), 4);
  ASSERT_EQ(Load(b, Pfad("ohne.qlx")).code, kGeladen);
  EXPECT_FALSE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.konten.Count(), 0);

  const std::string vorher = Bytes("mit.qlx");
  // A second new on an existing file must fail with rc 1, name the file and keep its bytes; with
  // --ueberschreiben the same call succeeds and the bytes change to the book without VAT.
  Lauf nochmal = Starte("new --ohne-mwst '" + Pfad("mit.qlx") + "'");
  EXPECT_EQ(nochmal.rc, 1);
  EXPECT_NE(nochmal.err.find("mit.qlx"), std::string::npos) << nochmal.err;
  EXPECT_EQ(Bytes("mit.qlx"), vorher);
  EXPECT_EQ(Starte("new --ohne-mwst --ueberschreiben '" + Pfad("mit.qlx") + "'").rc, 0);
  EXPECT_NE(Bytes("mit.qlx"), vorher);
}

// The shipped sample charts give sound books: every abbreviation unique, parents before their
// sub-categories, a cash box and a bank account, and in a VAT book the VAT links on its system
// categories; a booking on the chart is saved and read back.
TEST_F(Cli, NewBookWithTheSampleChart) {
  // Both variants, with and without VAT, go through the same checks.
  for (bool mwst : {true, false}) {
    const std::string buch = Pfad(mwst ? "mit.qlx" : "ohne.qlx");
    Lauf neu = Starte(std::string("new --beispielkontenrahmen ") + (mwst ? "" : "--ohne-mwst ") + "'" + buch + "'");
    ASSERT_EQ(neu.rc, 0) << neu.err;
    Buch b;
    ASSERT_EQ(Load(b, buch).code, kGeladen);
    ASSERT_GT(b.konten.Count(), 20);
    std::map<std::string, const kontotyp*> nachAbk;
    int rubriken[3] = {}, system = 0;
    for (int i = 0; i < b.konten.Count(); ++i) {
      const kontotyp& k = b.konten[i].daten;
      std::string abk;
      // Abbreviations are upper-cased before going into the map, so two that differ only in case
      // count as duplicates; the cast to unsigned char keeps toupper defined for bytes of UTF-8
      // text.
      for (char c : k.abk) abk += char(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_TRUE(nachAbk.emplace(abk, &k).second) << "duplicate " << k.abk;
      // A sub-category's parent must exist, stand earlier in the list (index below i) and be of
      // the same art.
      if (k.oberId != 0) {
        const int eltern = b.konten.IndexOf(k.oberId);
        EXPECT_TRUE(eltern >= 0 && eltern < i) << k.name;
        EXPECT_EQ(b.konten[eltern].daten.art, k.art) << k.name;
      }
      // rubriken is indexed directly by art; only income and expense categories are counted.
      if (k.art == kArtEinnahme || k.art == kArtAusgabe) ++rubriken[k.art];
      system += k.systemKonto;
    }
    // systemKonto is added up as a count: a VAT book must have four system categories and a book
    // without VAT none.
    EXPECT_EQ(system, mwst ? 4 : 0);
    EXPECT_GT(rubriken[kArtEinnahme], 4);
    EXPECT_GT(rubriken[kArtAusgabe], 15);
    // This guards the three lookups both variants use; operator[] on a missing key would insert a
    // null pointer and the dereference would crash.
    ASSERT_TRUE(nachAbk.count("KASSE") && nachAbk.count("BANK") && nachAbk.count("BEITR"));
    EXPECT_EQ(nachAbk["KASSE"]->art, kArtGeldkonto);
    EXPECT_EQ(nachAbk["BANK"]->art, kArtGeldkonto);
    if (mwst) {
      EXPECT_EQ(nachAbk["ERL19"]->mwstVorgabe, "19,0");
      EXPECT_EQ(nachAbk["ERL7"]->mwstVorgabe, "7,0");
      EXPECT_EQ(b.stammdaten.mwstRubrik, nachAbk["MWST"]->id);
      EXPECT_EQ(b.stammdaten.vorsteuerRubrik, nachAbk["VORST"]->id);
    }

    // The id is read before the Load below refills b, because the pointers in nachAbk point into
    // b's accounts.
    const std::int32_t beitraege = nachAbk["BEITR"]->id;
    Lauf buchen = Starte("buchen '" + buch + "' --datum 15.02.2025 --konto KASSE --gegen BEITR --betrag 120,00 "
                         "--text Mitgliedsbeitrag --ja");
    ASSERT_EQ(buchen.rc, 0) << buchen.err;
    ASSERT_EQ(Load(b, buch).code, kGeladen);
    ASSERT_EQ(b.buchungen.Count(), 1);
    EXPECT_EQ(b.buchungen[0].daten.konto2, beitraege);
  }

  ::setenv("TESSAVO_DATA_DIR", dir_.c_str(), 1);
  Lauf fehlt = Starte("new --beispielkontenrahmen '" + Pfad("x.qlx") + "'");
  ::unsetenv("TESSAVO_DATA_DIR");
  // The run must fail with rc 1, name the file it was looking for and create no book.
  EXPECT_EQ(fehlt.rc, 1);
  EXPECT_NE(fehlt.err.find("ktorahmenm.qls"), std::string::npos) << fehlt.err;
  EXPECT_FALSE(fs::exists(Pfad("x.qlx")));
}

TEST_F(Cli, InfoCountsTheRecords) {
  Buch b;
  NeuesBuch(b, true);
  b.stammdaten.bezeichnung = "Geschäftsjahr 2025";
  // The expected counts below include the three blank bookings and the Bank account added here.
  for (int i = 0; i < 3; ++i) b.buchungen.Append(NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen));
  b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf l = Starte("info '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  // The lines are matched as substrings, including the exact spacing of the aligned columns.
  for (const char* zeile : {"Geschäftsjahr 2025", "Mehrwertsteuer:   ja", "  Konten                5",
                            "    Geldkonten          1", "  Buchungen             3", "  Textbausteine         7"})
    EXPECT_NE(l.out.find(zeile), std::string::npos) << zeile << "\n" << l.out;
}

TEST_F(Cli, DumpIsJsonWithEveryField) {
  Buch b;
  NeuesBuch(b, true);
  // A password is set so the dump can show that it is hidden.
  b.stammdaten.schreibschutzKennwort = "xyz";
  auto f = NeuerBuchungsDatensatz(b, BuchungsSammlung::Filter);
  // The account list and one month flag check that the filter's arrays survive the save and the
  // dump.
  f->daten.kontenListe = {"-12", "5001"};
  f->daten.monate[11] = true;
  b.filter.Append(std::move(f));
  auto buchung = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
  // The dump must render this stored day number as 29.02.2024, a leap day.
  buchung->daten.datum = 45351;
  buchung->daten.brutto = "119,00";
  buchung->daten.mwstSatz = 19;
  // The umlaut and the euro sign check that UTF-8 text comes through into the JSON unchanged.
  buchung->daten.buchungstext = "Büromaterial €";
  b.buchungen.Append(std::move(buchung));
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf l = Starte("dump '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["kopf"]["kennung"], "QLX V 1.8");
  EXPECT_EQ(j["konten"].size(), 4u);
  EXPECT_EQ(j["druckEinstellungen"].size(), 26u);
  const auto& bu = j["buchungen"][0];
  EXPECT_EQ(bu["nummer"], 1);
  EXPECT_EQ(bu["datum"], "29.02.2024");
  EXPECT_EQ(bu["brutto"], "119,00");
  EXPECT_EQ(bu["mwstSatz"], 19.0);
  EXPECT_EQ(bu["buchungstext"], "Büromaterial €");
  // 40 keys per booking, with the twelve month flags counted as one array.
  EXPECT_EQ(bu.size(), 40u) << "every field; monate is one array of 12";
  EXPECT_EQ(j["filter"][0]["kontenListe"], nlohmann::json({"-12", "5001"}));
  EXPECT_EQ(j["filter"][0]["monate"].size(), 12u);
  EXPECT_EQ(j["filter"][0]["monate"][11], true);
  // A password that is set shows only as "(gesetzt)"; one that is not set stays an empty string.
  EXPECT_EQ(j["stammdaten"]["schreibschutzKennwort"], "(gesetzt)") << "passwords are never shown";
  EXPECT_EQ(j["stammdaten"]["kennwort"], "");
}

// b and c both come from resave, so equal bytes show that resave reproduces its own output
// exactly.
TEST_F(Cli, ResaveWritesTheSameBookUnderANewName) {
  ASSERT_EQ(Starte("new '" + Pfad("a.qlx") + "'").rc, 0);
  ASSERT_EQ(Starte("resave '" + Pfad("a.qlx") + "' '" + Pfad("b.qlx") + "'").rc, 0);
  ASSERT_EQ(Starte("resave '" + Pfad("b.qlx") + "' '" + Pfad("c.qlx") + "'").rc, 0);
  EXPECT_EQ(Bytes("b.qlx"), Bytes("c.qlx"));
}

// A book with a schreibschutzKennwort may not be resaved onto itself (rc 1, message containing
// "schreibgeschützt"), but copying it to another name is allowed.
TEST_F(Cli, ReadOnlyBookIsNotSavedOverItself) {
  Buch b;
  NeuesBuch(b, false);
  b.stammdaten.schreibschutzKennwort = "abc";
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("s.qlx"), fehler));
  Lauf l = Starte("resave '" + Pfad("s.qlx") + "' '" + Pfad("s.qlx") + "'");
  EXPECT_EQ(l.rc, 1);
  EXPECT_NE(l.err.find("schreibgeschützt"), std::string::npos) << l.err;
  EXPECT_EQ(Starte("resave '" + Pfad("s.qlx") + "' '" + Pfad("t.qlx") + "'").rc, 0);
}

TEST_F(Cli, ErrorsNameTheFileAndUsageErrorsExitWith2) {
  struct Fall {
    std::string argumente;
    int rc;
    std::string meldung;
  };
  // kaputt.qlx is plain text rather than a book; halb.qlx is the first half of a valid serialized
  // book, so it breaks off partway through.
  std::ofstream(Pfad("kaputt.qlx")) << "kein Buch";
  {
    Buch b;
    NeuesBuch(b, false);
    std::string bytes, fehler;
    ASSERT_TRUE(BuchZuBytes(b, bytes, fehler));
    std::ofstream(Pfad("halb.qlx"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  // Files that cannot be read or written give rc 1 and a message naming the file, or the section
  // for the cut-off book; usage errors give rc 2, and their empty meldung always matches because
  // find("") returns 0.
  const Fall faelle[] = {
      {"info '" + Pfad("fehlt.qlx") + "'", 1, "fehlt.qlx"},
      {"dump '" + Pfad("kaputt.qlx") + "'", 1, "kaputt.qlx"},
      {"info '" + Pfad("halb.qlx") + "'", 1, "Abschnitt"},
      {"resave '" + Pfad("halb.qlx") + "' '" + Pfad("neu.qlx") + "'", 1, "halb.qlx"},
      {"new '" + Pfad("gibtsnicht/neu.qlx") + "'", 1, "neu.qlx"},
      {"", 2, ""},
      {"unbekannt", 2, ""},
      {"info", 2, ""},
      {"resave '" + Pfad("a.qlx") + "'", 2, ""},
  };
  for (const auto& f : faelle) {
    Lauf l = Starte(f.argumente);
    EXPECT_EQ(l.rc, f.rc) << f.argumente << "\n" << l.err;
    EXPECT_NE(l.err.find(f.meldung), std::string::npos) << f.argumente << "\n" << l.err;
  }
  // The failed resave of the cut-off book must not leave its target neu.qlx behind.
  EXPECT_FALSE(fs::exists(Pfad("neu.qlx")));
}

TEST_F(Cli, PeriodsFollowTheBookingsTheDateAndTheQuarterSetting) {
  Buch b;
  NeuesBuch(b, false);
  // Bookings fall on 10 January and 10 March 2004 only.
  for (int monat : {1, 3}) {
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(10, monat, 2004);
    b.buchungen.Append(std::move(o));
  }
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf mit = Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.02.2004");
  ASSERT_EQ(mit.rc, 0) << mit.err;
  // The list runs from the whole range and the year to the quarter, then the months newest first;
  // February is listed although no booking falls in it.
  EXPECT_EQ(mit.out, "Gesamter Zeitraum\nJahr 2004\n1.Quartal\nMärz 2004\nFebruar 2004\nJanuar 2004\n");
  // A day and month without leading zeros are accepted as well.
  Lauf ohne = Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.2.2004 --ohne-quartale");
  EXPECT_EQ(ohne.out, "Gesamter Zeitraum\nJahr 2004\nMärz 2004\nFebruar 2004\nJanuar 2004\n");

  // An ini file with CRLF line ends setting Quartale=0 must give the same output as
  // --ohne-quartale, which shows the settings are read from TESSAVO_CONFIG_DIR.
  std::ofstream(Pfad("config/tessavo.ini")) << "[Einstellungen]\r\nQuartale=0\r\n";
  EXPECT_EQ(Starte("perioden '" + Pfad("b.qlx") + "' --datum 15.02.2004").out, ohne.out);

  // An impossible date is a usage error (rc 2), and the message repeats the date.
  Lauf falsch = Starte("perioden '" + Pfad("b.qlx") + "' --datum 30.02.2004");
  EXPECT_EQ(falsch.rc, 2);
  EXPECT_NE(falsch.err.find("30.02.2004"), std::string::npos);
}

TEST_F(Cli, ChartOfAccountsWithPathsAndUsage) {
  Buch b;
  NeuesBuch(b, false);
  // The renamed expense top level appears as the first part of the paths below.
  b.stammdaten.bezeichnungAusgabe = "Kosten";
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& buero = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Büro", 0, b.uhr.Heute()));
  auto& porto = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Porto", buero.daten.id, b.uhr.Heute()));
  porto.daten.abk = "PO";
  // Two bookings, one template and one recurring booking each use Bank and Porto, so Porto is used
  // four times and the usage counts are kept per collection.
  for (BuchungsSammlung welche : {BuchungsSammlung::Buchungen, BuchungsSammlung::Buchungen,
                                  BuchungsSammlung::Vorlagen, BuchungsSammlung::RgmBuchungen}) {
    auto o = NeuerBuchungsDatensatz(b, welche);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = porto.daten.id;
    SammlungVon(b, welche).Append(std::move(o));
  }
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf l = Starte("konten --json '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  ASSERT_EQ(j.size(), 3u);
  EXPECT_EQ(j[2]["id"], porto.daten.id);
  EXPECT_EQ(j[2]["art"], 2);
  EXPECT_EQ(j[2]["oberId"], buero.daten.id);
  EXPECT_EQ(j[2]["abk"], "PO");
  // The expected path must match exactly, including the different spacing around the two
  // separators.
  EXPECT_EQ(j[2]["pfad"], "Kosten \\ Büro  \\  Porto");
  EXPECT_EQ(j[2]["verwendung"],
            nlohmann::json({{"gesamt", 4}, {"buchungen", 2}, {"vorlagen", 1}, {"terminbuchungen", 0}, {"rgmbuchungen", 1}}));
  // j[1] is Büro: its sub-category's uses do not count towards it.
  EXPECT_EQ(j[1]["verwendung"]["gesamt"], 0);

  Lauf text = Starte("konten '" + Pfad("b.qlx") + "'");
  ASSERT_EQ(text.rc, 0);
  EXPECT_NE(text.out.find("Geldkonto \\ Bank"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("4 (2 Buchungen, 0 Terminbuchungen, 1 regelm. Buchungen, 1 Vorlagen)"), std::string::npos)
      << text.out;
}

TEST_F(Cli, BookingGoesThroughTheEditorsChecksAndQuestions) {
  Buch b;
  NeuesBuch(b, true);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  erloese.daten.abk = "ERL";
  erloese.daten.mwstVorgabe = "19,0";
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));
  const std::string vorher = Bytes("b.qlx");
  // "ban" in lower case must resolve to the account abbreviated BANK, as the check on konto1
  // requires.
  const std::string buchen = "buchen '" + Pfad("b.qlx") + "' --konto ban --gegen ERL --text Rechnung ";

  Lauf ohneJa = Starte(buchen + "--datum 15.03.2026 --betrag 100");
  EXPECT_EQ(ohneJa.rc, 1);
  EXPECT_NE(ohneJa.err.find("Soll Buchung mit diesen Werten vorgenommen werden?"), std::string::npos) << ohneJa.err;
  // Equal bytes show the unconfirmed run wrote nothing.
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  Lauf falsch = Starte(buchen + "--datum 31.02.2026 --betrag 100 --ja");
  EXPECT_EQ(falsch.rc, 1);
  EXPECT_NE(falsch.err.find("Buchungsdatum ist ungültig!"), std::string::npos) << falsch.err;
  EXPECT_EQ(Bytes("b.qlx"), vorher);

  Lauf ok = Starte(buchen + "--datum 15.03.2026 --betrag 100 --ja");
  ASSERT_EQ(ok.rc, 0) << ok.err;
  // 100 gross at ERL's default of 19,0 gives 100 / 1,19 = 84,03 net and 15,97 VAT.
  EXPECT_EQ(ok.out, "Buchung 1: brutto 100,00, netto 84,03, MwSt 15,97\n");
  Buch g;
  ASSERT_EQ(Load(g, Pfad("b.qlx")).code, kGeladen);
  ASSERT_EQ(g.buchungen.Count(), 1);
  const buchungstyp& neu = g.buchungen[0].daten;
  EXPECT_EQ(neu.konto1, bank.daten.id);
  EXPECT_EQ(neu.konto2, erloese.daten.id);
  EXPECT_EQ(neu.buchungsart, kEinnahme);
  EXPECT_EQ(neu.netto, "84,03");
  EXPECT_EQ(neu.mwstSatz, 19.0L);
  EXPECT_EQ(neu.buchungstext, "Rechnung");
  EXPECT_EQ(neu.datum, *DatumAusTMJ(15, 3, 2026));
}

TEST_F(Cli, JournalPrintsTheRowsOfASelection) {
  Buch b;
  NeuesBuch(b, false);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  auto& kasse = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Kasse", 0, b.uhr.Heute()));
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  struct Satz {
    std::int32_t nummer;
    int tag;
    std::int32_t konto2;
    std::int32_t art;
    const char* brutto;
  };
  // Three January bookings on Bank: number 1 on the 5th, 2 on the 3rd and 10001 on the 4th;
  // sorting by date descending gives 1, 10001, 2.
  for (const Satz& x : {Satz{1, 5, miete.daten.id, kAusgabe, "50"}, Satz{2, 3, kasse.daten.id, kUmbuchung, "200"},
                        Satz{10001, 4, miete.daten.id, kAusgabe, "7,5"}}) {
    auto o = std::make_unique<TBuchungObject>();
    o->daten.nummer = x.nummer;
    o->daten.datum = *DatumAusTMJ(x.tag, 1, 2025);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = x.konto2;
    o->daten.buchungsart = x.art;
    // In a book without VAT, gross and net are the same amount.
    o->daten.brutto = o->daten.netto = x.brutto;
    b.buchungen.Append(std::move(o));
  }
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf alle = Starte("journal '" + Pfad("b.qlx") + "' --konto bank --sort datum:ab --format json");
  ASSERT_EQ(alle.rc, 0) << alle.err;
  auto j = nlohmann::json::parse(alle.out);
  ASSERT_EQ(j.size(), 3u) << "booking 10001 is listed too";
  // nr is padded to four digits, while 10001 appears in full.
  EXPECT_EQ(j[0]["nr"], "0001");
  EXPECT_EQ(j[1]["nr"], "10001");
  EXPECT_EQ(j[2]["nr"], "0002");
  // The expense shows as negative with trailing spaces, and the match must be exact.
  EXPECT_EQ(j[0]["brutto"], "-50,00   ");
  EXPECT_EQ(j[0].size(), 14u);
  // In JSON mode the "3 von 3" count goes to stderr; in text mode it is part of stdout, as the
  // next check shows.
  EXPECT_EQ(alle.err, "3 von 3\n");

  // This category filter must leave only one booking, the transfer to Kasse.
  Lauf umbuchungen = Starte("journal '" + Pfad("b.qlx") + "' --rubrik 5103");
  ASSERT_EQ(umbuchungen.rc, 0) << umbuchungen.err;
  EXPECT_NE(umbuchungen.out.find("1 von 3\n"), std::string::npos) << umbuchungen.out;
  EXPECT_NE(umbuchungen.out.find("Kasse"), std::string::npos);

  // --konto accepts money accounts only, so the expense category Miete is refused with rc 2, as is
  // an unknown sort key.
  EXPECT_EQ(Starte("journal '" + Pfad("b.qlx") + "' --konto MIETE").rc, 2) << "a category is no money account";
  EXPECT_EQ(Starte("journal '" + Pfad("b.qlx") + "' --sort betrag").rc, 2);
}

TEST_F(Cli, BalancesAtADate) {
  Buch b;
  NeuesBuch(b, false);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  bank.daten.abk = "BANK";
  bank.daten.anfangsstand = 1000;
  auto& kasse = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Kasse", 0, b.uhr.Heute()));
  kasse.daten.anfangsstand = 100;
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  struct Satz {
    int tag, monat;
    std::int32_t k1, k2, art;
    const char* brutto;
    bool storniert;
  };
  // Traced: on 31.03 Kasse is 100 + 50 = 150; on 01.04 Bank is 1000 - 59,50 = 940,50, so a booking
  // on the given day counts; by 30.04 the transfer of 200 gives Bank 740,50 and Kasse 350, and the
  // cancelled 20 is left out.
  const Satz saetze[] = {
      {10, 3, kasse.daten.id, erloese.daten.id, kEinnahme, "50", false},
      {1, 4, bank.daten.id, miete.daten.id, kAusgabe, "59,50", false},   // positive: expenses as positive values
      {5, 4, bank.daten.id, kasse.daten.id, kUmbuchung, "200", false},
      {6, 4, bank.daten.id, miete.daten.id, kAusgabe, "20", true},       // cancelled: counts nowhere
  };
  for (const Satz& x : saetze) {
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(x.tag, x.monat, 2025);
    o->daten.konto1 = x.k1;
    o->daten.konto2 = x.k2;
    o->daten.buchungsart = x.art;
    o->daten.brutto = o->daten.netto = x.brutto;
    o->daten.storniert = x.storniert;
    b.buchungen.Append(std::move(o));
  }
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  struct Fall {
    const char* datum;
    double bank, kasse;
  };
  for (const Fall& f : {Fall{"31.03.2025", 1000, 150}, Fall{"01.04.2025", 940.5, 150}, Fall{"30.04.2025", 740.5, 350}}) {
    Lauf l = Starte("salden '" + Pfad("b.qlx") + "' --datum " + f.datum + " --format json");
    ASSERT_EQ(l.rc, 0) << l.err;
    auto j = nlohmann::json::parse(l.out);
    EXPECT_EQ(j["datum"], f.datum);
    ASSERT_EQ(j["konten"].size(), 2u);
    EXPECT_EQ(j["konten"][0]["abk"], "BANK");
    EXPECT_DOUBLE_EQ(j["konten"][0]["saldo"].get<double>(), f.bank) << f.datum;
    EXPECT_DOUBLE_EQ(j["konten"][1]["saldo"].get<double>(), f.kasse) << f.datum;
    EXPECT_DOUBLE_EQ(j["gesamt"].get<double>(), f.bank + f.kasse) << f.datum;
  }
  Lauf text = Starte("salden '" + Pfad("b.qlx") + "' --datum 30.04.2025");
  EXPECT_NE(text.out.find("740,50"), std::string::npos) << text.out;
  // The total is 740,50 + 350 = 1.090,50, written with a thousands dot.
  EXPECT_NE(text.out.find("1.090,50"), std::string::npos) << text.out;
  // 31 April does not exist, so the run is a usage error.
  EXPECT_EQ(Starte("salden '" + Pfad("b.qlx") + "' --datum 31.4.2025").rc, 2);
}

TEST_F(Cli, StatementWithVatLiability) {
  Buch b;
  NeuesBuch(b, true);
  auto& bank = b.konten.Append(NeuesKonto(b.konten, kArtGeldkonto, "Bank", 0, b.uhr.Heute()));
  auto& erloese = b.konten.Append(NeuesKonto(b.konten, kArtEinnahme, "Erlöse", 0, b.uhr.Heute()));
  auto& miete = b.konten.Append(NeuesKonto(b.konten, kArtAusgabe, "Miete", 0, b.uhr.Heute()));
  struct Satz {
    int monat;
    std::int32_t k2, art;
    const char* brutto;
    const char* netto;
  };
  // March: income 119 (100 + 19 VAT), expense 59,50 (50 + 9,50 input tax); April: income 238.
  for (const Satz& x : {Satz{3, erloese.daten.id, kEinnahme, "119", "100"}, Satz{3, miete.daten.id, kAusgabe, "59,5", "50"},
                        Satz{4, erloese.daten.id, kEinnahme, "238", "200"}}) {
    auto o = NeuerBuchungsDatensatz(b, BuchungsSammlung::Buchungen);
    o->daten.datum = *DatumAusTMJ(15, x.monat, 2025);
    o->daten.konto1 = bank.daten.id;
    o->daten.konto2 = x.k2;
    o->daten.buchungsart = x.art;
    o->daten.brutto = x.brutto;
    o->daten.netto = x.netto;
    o->daten.mwstSatz = 19;
    b.buchungen.Append(std::move(o));
  }
  std::string fehler;
  ASSERT_TRUE(Save(b, Pfad("b.qlx"), fehler));

  Lauf l = Starte("gvr '" + Pfad("b.qlx") + "' --von 01.03.2025 --bis 31.03.2025 --format json");
  ASSERT_EQ(l.rc, 0) << l.err;
  auto j = nlohmann::json::parse(l.out);
  EXPECT_EQ(j["von"], "01.03.2025");
  EXPECT_EQ(j["bis"], "31.03.2025");
  // Income and expenses are gross; the categories below show the net amounts 100 and -50.
  EXPECT_DOUBLE_EQ(j["einnahmen"].get<double>(), 119.0) << l.out;
  EXPECT_DOUBLE_EQ(j["ausgaben"].get<double>(), -59.5) << l.out;
  EXPECT_DOUBLE_EQ(j["ergebnis"].get<double>(), 59.5) << l.out;
  std::map<std::string, double> betraege;
  for (const auto& r : j["rubriken"]) betraege[r["pfad"].get<std::string>()] = r["betrag"].get<double>();
  EXPECT_DOUBLE_EQ(betraege["Einnahmen \\ Erlöse"], 100.0) << l.out;
  EXPECT_DOUBLE_EQ(betraege["Ausgaben \\ Miete"], -50.0) << l.out;
  const auto& ust = j["umsatzsteuer"];
  ASSERT_FALSE(ust.is_null());
  EXPECT_EQ(ust["saetze"][0]["satz"], "19,0");
  EXPECT_DOUBLE_EQ(ust["saetze"][0]["netto"].get<double>(), 100.0) << l.out;
  EXPECT_DOUBLE_EQ(ust["saetze"][0]["steuer"].get<double>(), 19.0) << l.out;
  EXPECT_DOUBLE_EQ(ust["vorsteuer"].get<double>(), -9.5) << l.out;
  // The VAT owed is 19 on the 100 net minus 9,50 input tax, so 19 - 9,5 = 9,5.
  EXPECT_DOUBLE_EQ(ust["zahllast"].get<double>(), 9.5) << l.out;

  Lauf ganz = Starte("gvr '" + Pfad("b.qlx") + "' --format json");
  ASSERT_EQ(ganz.rc, 0) << ganz.err;
  // Without --von and --bis every month counts: March's 59,5 plus April's 238.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(ganz.out)["ergebnis"].get<double>(), 59.5 + 238.0);

  // The period must start on the first of a month.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --von 02.03.2025 --bis 31.03.2025").rc, 2) << "whole months only";

  // The printed statement as PDF: the figures of March in the page text, no display needed.
  for (const char* ansicht : {"rubriken", "umsatzsteuer"}) {
    const std::string pdf = Pfad(std::string(ansicht) + ".pdf");
    Lauf p = Starte("gvr '" + Pfad("b.qlx") + "' --von 01.03.2025 --bis 31.03.2025 --ansicht " + ansicht +
                    " --pdf '" + pdf + "'");
    ASSERT_EQ(p.rc, 0) << p.err;
    EXPECT_EQ(p.err, "");
    const std::string text = Ausgabe("pdftotext -layout '" + pdf + "' -");
    // pdftotext and pdfinfo must be installed; tr -s squeezes the aligned spaces so the line
    // compares as exactly "Pages: 1".
    EXPECT_EQ(Ausgabe("pdfinfo '" + pdf + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
    if (std::string(ansicht) == "rubriken") {
      EXPECT_NE(text.find("Überschußrechnung"), std::string::npos) << text;
      EXPECT_NE(text.find("01.03.2025 - 31.03.2025"), std::string::npos) << text;
      EXPECT_NE(text.find("Gewinn"), std::string::npos) << text;
      EXPECT_NE(text.find("59,50"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("Umsatzsteuerauswertung (Zahllast)"), std::string::npos) << text;
      EXPECT_NE(text.find("Umsatzsteuer - Vorauszahlung"), std::string::npos) << text;
      EXPECT_NE(text.find("-9,50"), std::string::npos) << text;
    }
  }
  // An unknown --ansicht is a usage error.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --pdf '" + Pfad("x.pdf") + "' --ansicht bilanz").rc, 2);

  // Damaged print settings in the book still print; landscape gives landscape pages.
  druckereinstellungtyp& e = DruckEinstellungAn(b, 15);
  e.ausrichtung = 1;
  e.schriftgroesse = 2'000'000'000;
  e.randLinks = -40;
  e.randOben = 1'000'000;
  ASSERT_TRUE(Save(b, Pfad("schaden.qlx"), fehler));
  Lauf schaden = Starte("gvr '" + Pfad("schaden.qlx") + "' --pdf '" + Pfad("schaden.pdf") + "'");
  EXPECT_EQ(schaden.rc, 0) << schaden.err;
  // With ausrichtung 1 the page must be A4 landscape, 842 points wide and 595 high.
  EXPECT_NE(Ausgabe("pdfinfo '" + Pfad("schaden.pdf") + "'").find("842 x 595 pts (A4)"), std::string::npos);
  // A PDF path in a missing directory fails with rc 1.
  EXPECT_EQ(Starte("gvr '" + Pfad("b.qlx") + "' --pdf '" + Pfad("fehlt/x.pdf") + "'").rc, 1);
}

}  // namespace
}  // namespace tessavo
