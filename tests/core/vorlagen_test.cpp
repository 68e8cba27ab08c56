// The templates window's core: column texts, enabled commands with the limit of 99, the copy,
// deleting and moving templates.

#include "core/bookings/vorlagen.h"

#include <gtest/gtest.h>

#include "core/bookings/reihenfolge.h"
#include "core/bookings/buchungseditor.h"
#include "core/model/konten.h"
#include "support/antworten.h"
#include "support/buchbauer.h"

namespace tessavo {
namespace {

using test::Tag;

// Builds the base book with a fixed clock: cash 1 and bank 2 as money accounts, income 10 and
// expense 20. Each has the short name that name lookups such as "MIETE" use.
Buch Testbuch() {
  Buch buch;
  // A fixed clock makes anything derived from today the same on every run.
  buch.uhr = Uhr::Fest(Tag(15, 3, 2025));
  test::BuchBauer bau(buch);
  bau.Konto(1, kArtGeldkonto).Name("Kasse").Abk("KASSE");
  bau.Konto(2, kArtGeldkonto).Name("Bank").Abk("BANK");
  bau.Konto(10, kArtEinnahme).Name("Erlöse").Abk("ERL");
  bau.Konto(20, kArtAusgabe).Name("Miete").Abk("MIETE");
  return buch;
}

// Templates numbered from 10001, named "V1", "V2", ...
void Vorlagen(Buch& buch, int n) {
  // Every template is the same income from account 1 to 10; only the number and name differ, so
  // the n-th template has number 10000 + n.
  test::BuchBauer bau(buch);
  for (int i = 1; i <= n; ++i)
    bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10000 + i).Name("V" + std::to_string(i)).Einnahme().Konto1(1).Konto2(10);
}

// Lists the template names in collection order, to check moves and deletes.
std::vector<std::string> Namen(const Buch& buch) {
  std::vector<std::string> r;
  for (const BuchungSicht v : buch.vorlagen) r.emplace_back(v.name());
  return r;
}

// Amount column: expenses are shown negative whatever sign the book stores. Transfers and incomes
// keep their own sign. Positive texts end in two spaces and negative ones in four, e.g. "1.234,50
// " against "-3,00    ".
TEST(Vorlagen, AmountColumn) {
  struct Fall {
    const char* name;
    std::int32_t art;
    const char* brutto;
    std::int32_t vorzeichen;
    const char* text;
  };
  const Fall faelle[] = {
      {"expense of 50 booked as a positive value", kAusgabe, "50", -1, "-50,00    "},
      {"expense stored negative in a book with sign +1", kAusgabe, "-50,00", 1, "-50,00    "},
      {"income", kEinnahme, "1234,5", -1, "1.234,50  "},
      {"transfer never takes the expense sign", kUmbuchung, "20", -1, "20,00  "},
      {"a refund (negative income)", kEinnahme, "-3", -1, "-3,00    "},
  };
  for (const Fall& f : faelle) {
    Buch buch = Testbuch();
    // Each case gets a fresh book, so the sign convention applies to that case alone.
    buch.stammdaten.ausgabenVorzeichen = f.vorzeichen;
    // The case's template is the only one, so it sits at index 0.
    test::BuchBauer(buch).Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Buchungsart(f.art).Brutto(f.brutto);
    EXPECT_EQ(VorlagenBetragText(buch, buch.vorlagen[0]), f.text) << f.name;
  }
}

// The row's eight texts: name, kind letter, amount, account 1 by name, account 2 by its path,
// text, remark and cost centre. The cost centre column is visible only while the book has cost
// centres.
TEST(Vorlagen, RowTexts) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  const std::int32_t ks = bau.NeueKStelle().Name("Werkstatt").daten.id;
  // A sub-account under 20, so column 4 must show its path from KontoPfad rather than its bare
  // name.
  bau.Konto(21, kArtAusgabe).Name("Garage").OberId(20);
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Name("Garagenmiete").Ausgabe().Konto1(2).Konto2(21)
      .Brutto("80").Buchungstext("Miete Garage").Bemerkung("monatlich").Kstelle(ks);
  const auto zeile = VorlagenZeile(buch, 0);
  EXPECT_EQ(zeile[0], "Garagenmiete");
  EXPECT_EQ(zeile[1], "A");
  EXPECT_EQ(zeile[2], "-80,00    ");
  EXPECT_EQ(zeile[3], "Bank");
  EXPECT_EQ(zeile[4], KontoPfad(buch, 21));
  EXPECT_EQ(zeile[5], "Miete Garage");
  EXPECT_EQ(zeile[6], "monatlich");
  EXPECT_EQ(zeile[7], "Werkstatt");
  EXPECT_TRUE(VorlagenSpalteSichtbar(buch, 7));
  buch.kstellen.Clear();
  EXPECT_FALSE(VorlagenSpalteSichtbar(buch, 7));
  // The tooltip text is checked exactly as stored, including its capitals.
  EXPECT_EQ(VorlagenSpaltenInfo()[0].breite, 140);
  EXPECT_STREQ(VorlagenSpaltenInfo()[3].hinweis, "KOnto 1");
}

// Enabled commands depend on the template count and the selection, where -1 is the root. Delete
// always follows edit, and cancel is always on. At 99 templates, new and copy are off and the hint
// explains why.
TEST(Vorlagen, EnabledCommands) {
  struct Fall {
    const char* name;
    int anzahl, auswahl;
    bool neu, bearbeiten, kopieren, oben, unten, uebernehmen;
    const char* hinweis;
  };
  const Fall faelle[] = {
      {"empty book, root", 0, -1, true, false, false, false, false, false, ""},
      {"root selected", 3, -1, true, false, false, false, false, false, ""},
      {"first template", 3, 0, true, true, true, false, true, true, ""},
      {"middle template", 3, 1, true, true, true, true, true, true, ""},
      {"last template", 3, 2, true, true, true, true, false, true, ""},
      {"98 templates: a 99th may come", 98, 5, true, true, true, true, true, true, ""},
      {"99 templates: no new, no copy", 99, 5, false, true, false, true, true, true, "Keine weiteren Vorlagen möglich"},
      {"99 templates, root", 99, -1, false, false, false, false, false, false, "Keine weiteren Vorlagen möglich"},
  };
  // Each case gets a fresh book with its own number of templates.
  for (const Fall& f : faelle) {
    Buch buch = Testbuch();
    Vorlagen(buch, f.anzahl);
    const VorlagenKnoepfe k = VorlagenKnoepfeBestimmen(buch, f.auswahl);
    EXPECT_EQ(k.neu, f.neu) << f.name;
    EXPECT_EQ(k.bearbeiten, f.bearbeiten) << f.name;
    EXPECT_EQ(k.loeschen, f.bearbeiten) << f.name;
    EXPECT_EQ(k.kopieren, f.kopieren) << f.name;
    EXPECT_EQ(k.nachOben, f.oben) << f.name;
    EXPECT_EQ(k.nachUnten, f.unten) << f.name;
    EXPECT_EQ(k.uebernehmen, f.uebernehmen) << f.name;
    EXPECT_TRUE(k.abbrechen) << f.name;
    EXPECT_EQ(k.hinweis, f.hinweis) << f.name;
  }
}

// A copy takes the next free number (10004 after 10001 to 10003), no name and the source's other
// fields. It stays outside the book; an index past the end gives nothing.
TEST(Vorlagen, CopyHasANewNumberAndNoName) {
  Buch buch = Testbuch();
  Vorlagen(buch, 3);
  // Changes entry 1 in place through the callback, so the copy can be seen to take its fields from
  // that template.
  buch.vorlagen.Aendern(1, [](buchungstyp& v) {
    v.brutto = "12,50";
    v.buchungstext = "Porto";
  });
  const auto kopie = VorlagenKopie(buch, 1);
  ASSERT_TRUE(kopie);
  EXPECT_EQ(kopie->nummer, 10004);
  EXPECT_EQ(kopie->name, "");
  EXPECT_EQ(kopie->brutto, "12,50");
  EXPECT_EQ(kopie->buchungstext, "Porto");
  EXPECT_EQ(buch.vorlagen.Count(), 3) << "stored only by the editor, once named";
  EXPECT_FALSE(VorlagenKopie(buch, 3));
}

// EintragVerschieben returns the entry's new index and does nothing at the ends. Trace: V1 V2 V3
// becomes V1 V3 V2, then V3 V1 V2. Moving index 0 down then gives V1 V3 V2, and the numbers move
// with their templates.
TEST(Vorlagen, MovingChangesTheOrderOfChooserAndQuickList) {
  Buch buch = Testbuch();
  Vorlagen(buch, 3);
  EXPECT_EQ(EintragVerschieben(buch.vorlagen, 2, -1), 1);
  EXPECT_EQ(EintragVerschieben(buch.vorlagen, 1, -1), 0);
  EXPECT_EQ(Namen(buch), (std::vector<std::string>{"V3", "V1", "V2"}));
  EXPECT_EQ(EintragVerschieben(buch.vorlagen, 0, -1), 0) << "the first cannot move up";
  EXPECT_EQ(EintragVerschieben(buch.vorlagen, 2, 1), 2) << "the last cannot move down";
  EXPECT_EQ(EintragVerschieben(buch.vorlagen, 0, 1), 1);
  EXPECT_EQ(Namen(buch), (std::vector<std::string>{"V1", "V3", "V2"}));
  EXPECT_EQ(buch.vorlagen[1].nummer(), 10003) << "a template keeps its number";
  // Equal use: the quick list follows the collection's order.
  EXPECT_EQ(MeistbenutzteVorlagen(buch).front(), 0);
  // With equal use, the quick list follows the collection. After V3 moves to the front, the first
  // quick entry points at V3.
  EintragVerschieben(buch.vorlagen, 1, -1);
  EXPECT_EQ(std::string(buch.vorlagen[MeistbenutzteVorlagen(buch).front()].name()), "V3");
}

// Deleting always asks. "Nein" keeps the template; "Ja" removes only the template, and a booking
// sharing its name stays.
TEST(Vorlagen, DeletingAsksAndLeavesTheBookings) {
  Buch buch = Testbuch();
  Vorlagen(buch, 2);
  test::BuchBauer(buch).Buchung().Nummer(1).Name("V1").Einnahme().Konto1(1).Konto2(10).Betrag("5,00");

  // The answerer replies to every question with the button in ja and records each question it was
  // asked.
  test::Antworten nein;
  nein.ja = kKnopfNein;
  EXPECT_FALSE(VorlageLoeschen(buch, 0, nein.Frage()));
  EXPECT_EQ(buch.vorlagen.Count(), 2);
  ASSERT_EQ(nein.gefragt.size(), 1u);
  EXPECT_EQ(nein.gefragt[0].text, "Soll Eintrag \"V1\" wirklich gelöscht werden?");
  EXPECT_EQ(nein.gefragt[0].art, MeldungsArt::Bestaetigung);
  EXPECT_EQ(nein.gefragt[0].knoepfe, kKnopfJa | kKnopfNein);
  EXPECT_TRUE(nein.gefragt[0].pruefText.empty()) << "always asked";

  test::Antworten ja;
  ja.ja = kKnopfJa;
  EXPECT_TRUE(VorlageLoeschen(buch, 0, ja.Frage()));
  EXPECT_EQ(Namen(buch), std::vector<std::string>{"V2"});
  EXPECT_EQ(buch.buchungen.Count(), 1);
  EXPECT_EQ(buch.buchungen[0].name(), "V1");
}

// The templates window's editor in mode 2: a template is stored only once the editor takes it,
// and a copy without a name is refused until it has one.
TEST(Vorlagen, NewCopiedAndChangedTemplatesAreStoredOnlyThroughTheEditor) {
  Buch buch = Testbuch();
  Vorlagen(buch, 2);
  Einstellungen einst;
  test::Antworten antworten;
  BuchungDatenModell m(buch, einst);

  // NeueVorlage hands out the next free number without storing anything: 10003 after two
  // templates.
  const auto neu = NeueVorlage(buch);
  ASSERT_TRUE(neu);
  EXPECT_EQ(neu->nummer, 10003);
  m.Oeffnen(*neu, kModusVorlage, true, true);
  EXPECT_EQ(m.Ansicht().caption, "Neue Vorlage");
  m.SetzeKonto2(0, "MIETE");
  m.SetzeBuchungstext(0, "Porto");
  // OK refuses an unnamed template with its own code and stores nothing.
  EXPECT_EQ(m.OkBtnClick(antworten.Frage()).code, kCodeVorlageNameLeer);
  m.SetzeName("v2");
  // "v2" clashes with the stored "V2", so the name check ignores letter case.
  EXPECT_EQ(m.OkBtnClick(antworten.Frage()).code, kCodeVorlageNameDoppelt);
  EXPECT_EQ(buch.vorlagen.Count(), 2);
  m.SetzeName("Porto");
  ASSERT_TRUE(m.OkBtnClick(antworten.Frage()).ok) << "a template of amount 0 is allowed";
  // VorlageSpeichern appends a new template and returns its index. It also adds the template's
  // text to the book's list of booking texts.
  EXPECT_EQ(VorlageSpeichern(buch, m.Ergebnis().front(), true), 2);
  EXPECT_EQ(buch.vorlagen[2].nummer(), 10003);
  EXPECT_EQ(buch.vorlagen[2].buchungstext(), "Porto");
  EXPECT_EQ(buch.buchungstextListe, std::vector<std::string>{"Porto"});
  // Saving the same record again as new is refused with -1, because 10003 is now taken.
  EXPECT_EQ(VorlageSpeichern(buch, m.Ergebnis().front(), true), -1) << "its number is taken now";

  // The copy gets 10004, since 10003 was taken by the template saved above.
  const auto kopie = VorlagenKopie(buch, 0);
  m.Oeffnen(*kopie, kModusVorlage, true, true);
  EXPECT_EQ(m.OkBtnClick(antworten.Frage()).code, kCodeVorlageNameLeer);
  EXPECT_EQ(buch.vorlagen.Count(), 3);
  m.SetzeName("V1 Kopie");
  ASSERT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
  EXPECT_EQ(VorlageSpeichern(buch, m.Ergebnis().front(), true), 3);
  EXPECT_EQ(buch.vorlagen[3].nummer(), 10004);

  // An existing template is opened as not new. Saving with false replaces it at index 1, so the
  // count stays 4 and the name is kept.
  m.Oeffnen(buch.vorlagen.Lesen(1), kModusVorlage, false, true);
  EXPECT_EQ(m.Ansicht().caption, "Vorlage bearbeiten");
  m.SetzeBemerkung(0, "jährlich");
  ASSERT_TRUE(m.OkBtnClick(antworten.Frage()).ok) << "its own name is no clash";
  EXPECT_EQ(VorlageSpeichern(buch, m.Ergebnis().front(), false), 1);
  EXPECT_EQ(buch.vorlagen[1].bemerkung(), "jährlich");
  EXPECT_EQ(buch.vorlagen[1].name(), "V2");
  EXPECT_EQ(buch.vorlagen.Count(), 4);
  // The three refusals (two unnamed, one duplicate) were the only questions shown.
  EXPECT_TRUE(antworten.gefragt.size() == 3u) << "only the three refusals were shown";
}

// Applying a template: the search matches whole names in any letter case. Each use counts, except
// in a read-only book. The new booking gets the next booking number and the last entered date, or
// the template's own date when none was entered. It does not take the template's name.
TEST(Vorlagen, ApplyingCountsTheUseAndMakesABookingNamedAfterNothing) {
  Buch buch = Testbuch();
  test::BuchBauer bau(buch);
  bau.Buchung().Nummer(7).Einnahme().Konto1(1).Konto2(10).Betrag("1");
  bau.Buchung(BuchungsSammlung::Vorlagen).Nummer(10001).Name("Miete").Ausgabe().Konto1(2).Konto2(20)
      .Betrag("500").Buchungstext("Miete Büro").Datum(Tag(1, 1, 2024));
  Einstellungen einst;
  einst.buchung = false;

  EXPECT_EQ(VorlageSuchen(buch, "Miete"), 0);
  EXPECT_EQ(VorlageSuchen(buch, "MIETE"), 0);
  EXPECT_EQ(VorlageSuchen(buch, "Mie"), -1);
  // There is only one template, so index 1 gives nothing.
  EXPECT_FALSE(VorlageAnwenden(buch, 1, einst, 0));

  const auto satz = VorlageAnwenden(buch, 0, einst, Tag(10, 3, 2025));
  ASSERT_TRUE(satz);
  EXPECT_EQ(buch.vorlagen[0].nutzung(), 1);
  // The one existing booking is number 7, so the applied template becomes 8.
  EXPECT_EQ(satz->nummer, 8);
  EXPECT_EQ(satz->datum, Tag(10, 3, 2025)) << "the last entered date";
  // A date of 0 means none entered, so the template's 01.01.2024 is used.
  EXPECT_EQ(VorlageAnwenden(buch, 0, einst, 0)->datum, Tag(1, 1, 2024)) << "none entered: the template's own";
  EXPECT_EQ(buch.vorlagen[0].nutzung(), 2);
  buch.schreibgeschuetzt = true;
  // A read-only book still gives the record but is not changed.
  EXPECT_TRUE(VorlageAnwenden(buch, 0, einst, 0));
  EXPECT_EQ(buch.vorlagen[0].nutzung(), 2) << "a read-only book is not changed";
  buch.schreibgeschuetzt = false;

  BuchungDatenModell m(buch, einst);
  m.Oeffnen(*satz, kModusBuchung, true, false);
  // The editor shows where the booking came from, though the stored booking has no name.
  EXPECT_EQ(m.Ansicht().hinweis2, "Von Vorlage: Miete");
  EXPECT_EQ(m.Ansicht().identNr, "8");
  m.SetzeBelegnummer("A1");
  test::Antworten antworten;
  ASSERT_TRUE(m.OkBtnClick(antworten.Frage()).ok);
  // Returns the stored entries, which are then looked up again by number.
  const auto gespeichert = NeueBuchungenSpeichern(buch, einst, m.Ergebnis(), false, true);
  ASSERT_EQ(gespeichert.size(), 1u);
  const buchungstyp b = buch.buchungen.Lesen(buch.buchungen.IndexOf(gespeichert[0].nummer));
  EXPECT_EQ(b.name, "");
  EXPECT_EQ(b.buchungstext, "Miete Büro");
  EXPECT_EQ(b.konto2, 20);
  EXPECT_EQ(b.datum, Tag(10, 3, 2025));
}

}  // namespace
}  // namespace tessavo
