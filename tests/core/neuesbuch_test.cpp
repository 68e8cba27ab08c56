/*
 * Checks that NeuesBuch resets a book to an empty one, with or without VAT. All booking, account,
 * cost centre and rate collections end up empty, and 25 print and 25 user settings are created.
 * Seven system text modules are made, and header and master data get their defaults. With VAT,
 * four system tax accounts and three rates are added and linked from the master data. The
 * read-only flag and the last file name are left as they were.
 */
#include "core/model/neuesbuch.h"

#include <gtest/gtest.h>

namespace tessavo {
namespace {

TEST(NeuesBuch, WithoutVatHasOnlyTextModulesAndSettings) {
  // Fields are filled beforehand so that clearing them, or leaving them alone, becomes visible.
  Buch b;
  b.schreibgeschuetzt = true;
  b.letzteDatei = "alt.qlx";
  b.buchungstextListe = {"alt"};
  b.konten.Append(std::make_unique<TKontoObject>());
  NeuesBuch(b, false);

  // The sum of all eight collection counts must be zero, so nothing survives from the old book.
  EXPECT_EQ(b.konten.Count() + b.mwstSaetze.Count() + b.kstellen.Count() + b.buchungen.Count() +
                b.vorlagen.Count() + b.terminbuchungen.Count() + b.rgmBuchungen.Count() + b.filter.Count(),
            0);
  EXPECT_EQ(b.druckEinstellungen.Count(), 25);
  EXPECT_EQ(b.nutzerEinstellungen.Count(), 25);
  EXPECT_TRUE(b.buchungstextListe.empty());
  EXPECT_FALSE(b.stammdaten.mwstAktiv);
  EXPECT_EQ(b.stammdaten.mwstRubrik, 0);
  EXPECT_EQ(b.stammdaten.vorsteuerRubrik, 0);
  EXPECT_TRUE(b.schreibgeschuetzt) << "the read-only flag is not the new book's business";
  EXPECT_EQ(b.letzteDatei, "alt.qlx");

  // Each abbreviation maps to its placeholder text at the same position, and the modules must come
  // in this order.
  const char* abk[] = {"#D", "#M", "#L", "#F", "#Q", "#U", "#J"};
  const char* text[] = {"[aktuelles Datum]", "[aktueller Monat]",  "[letzter Monat]", "[nächster Monat]",
                        "[aktuelles Quartal]", "[letztes Quartal]", "[aktuelles Jahr]"};
  ASSERT_EQ(b.textbausteine.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    const tbstyp& t = b.textbausteine[i].daten;
    EXPECT_EQ(t.abk, abk[i]);
    EXPECT_EQ(t.text, text[i]);
    EXPECT_TRUE(t.systemEintrag && t.aktiv);
    // The ids of text modules are drawn from 20 to 1969.
    EXPECT_GE(t.id, 20);
    EXPECT_LE(t.id, 1969);
  }
}

TEST(NeuesBuch, WithVatHasTheTaxCategoriesAndRates) {
  Buch b;
  NeuesBuch(b, true);
  struct Konto {
    const char* name;
    std::int32_t art;
    const char* abk;
  };
  // The two income-side tax accounts have art 1 and the two expense-side ones art 2. Order
  // matters, because the master data refers to positions 0 and 2.
  const Konto erwartet[] = {{"Mehrwertsteuer", 1, "MWSt"},
                            {"USt. vom Finanzamt", 1, "UvFA"},
                            {"Vorsteuer", 2, "Vorst"},
                            {"USt. an Finanzamt", 2, "UaFA"}};
  ASSERT_EQ(b.konten.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const kontotyp& k = b.konten[i].daten;
    EXPECT_EQ(k.name, erwartet[i].name);
    EXPECT_EQ(k.art, erwartet[i].art);
    EXPECT_EQ(k.abk, erwartet[i].abk);
    EXPECT_TRUE(k.systemKonto);
    EXPECT_LT(k.id, 0);
    // Each tax account sits at top level, with parent id 0.
    EXPECT_EQ(k.oberId, 0);
  }
  EXPECT_TRUE(b.stammdaten.mwstAktiv);
  // The master data points at the generated ids of the VAT account and the input tax account, not
  // at fixed values.
  EXPECT_EQ(b.stammdaten.mwstRubrik, b.konten[0].daten.id);
  EXPECT_EQ(b.stammdaten.vorsteuerRubrik, b.konten[2].daten.id);

  const char* namen[] = {"Voller Steuersatz", "Ermäßigter Steuersatz", "Ohne"};
  const char* saetze[] = {"19,0", "7,0", "0,0"};
  ASSERT_EQ(b.mwstSaetze.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(b.mwstSaetze[i].daten.name, namen[i]);
    EXPECT_EQ(b.mwstSaetze[i].daten.satz, saetze[i]);
    // The rates take their ids from the same 20000 to 20099 range that NeuerMwstSatz uses.
    EXPECT_GE(b.mwstSaetze[i].daten.id, 20000);
    EXPECT_LE(b.mwstSaetze[i].daten.id, 20099);
    EXPECT_TRUE(b.mwstSaetze[i].daten.aktiv);
  }
}

TEST(NeuesBuch, MasterDataAndHeaderDefaults) {
  Buch b;
  // The old template info and currency must be overwritten with the defaults.
  b.kopf.vorlageInfo = "alt";
  b.stammdaten.waehrung = "DM";
  NeuesBuch(b, false);
  EXPECT_EQ(b.kopf.versionsNr, 511);
  EXPECT_EQ(b.kopf.kennung, "QLX V 1.8");
  EXPECT_EQ(b.kopf.vorlageInfo, "");
  EXPECT_EQ(b.kopf.reserveZahl, -1);
  const stammdatentyp& s = b.stammdaten;
  EXPECT_EQ(s.datenVersion, 511);
  EXPECT_EQ(s.waehrung, "EUR");
  EXPECT_EQ(s.waehrungsModus, 3);
  EXPECT_EQ(s.dezimalstellen, 2);
  // An expense sign of -1 is the default.
  EXPECT_EQ(s.ausgabenVorzeichen, -1);
  EXPECT_EQ(s.kurs, 1.0);
  EXPECT_EQ(s.praefixEinnahme, "AR-");
  EXPECT_EQ(s.praefixAusgabe, "ER-");
  EXPECT_EQ(s.reserveZahl2, 28);
  EXPECT_EQ(s.reserveZahl3, 28);
  EXPECT_EQ(s.reserveZahl4, -1);
  EXPECT_TRUE(s.loeschenErlaubt && s.rgmFaelligGleichBuchung && s.wochenendeVerschieben &&
              s.terminFaelligGleichBuchung && s.belegnrAuto);
  EXPECT_FALSE(s.bruttoKStellen || s.belegnrGemeinsam);
  EXPECT_EQ(s.bezeichnungEinnahme, "Einnahmen");
  EXPECT_EQ(s.bezeichnungAusgabe, "Ausgaben");
}

}  // namespace
}  // namespace tessavo
