// The reports laid out in steps, as the preview does it: a page counted as complete at a
// pause never changes afterwards, and the steps end in exactly the pages of the whole layout.

#include "printing/seitenaufbau.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/bookings/f_buchungliste.h"
#include "core/evaluations/f_gvr.h"
#include "core/masterdata/kontoplan.h"
#include "core/model/datum.h"
#include "core/model/neu.h"
#include "core/model/neuesbuch.h"
#include "printing/gvrdruck.h"
#include "printing/journaldruck.h"
#include "printing/kontoplandruck.h"
#include "support/buchbauer.h"
#include "support/druck.h"

namespace tessavo::druck {
namespace {

double Tag(int t, int m) { return *DatumAusTMJ(t, m, 2025); }

struct Drucker {
  test::FesterMesser messer{20};
  TmyPagePrinter pp{messer};
  Drucker() {
    pp.SetUhr([] { return test::Zeitpunkt(2025, 6, 1); });
    BerichtsDruckerVorgaben(pp);
  }
};

// A book that fills several pages in every report: 120 expense categories (one with a
// sub-category), money and asset accounts, 90 bookings with VAT and cost centres.
class Schrittweise : public ::testing::Test {
 protected:
  void SetUp() override {
    NeuesBuch(buch, true);
    test::BuchBauer bau(buch);
    const std::int32_t kasse = bau.NeuesKonto(kArtGeldkonto).Name("Kasse").Abk("KASSE").daten.id;
    const std::int32_t bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Blz("37050198").Institut("Sparkasse").daten.id;
    bau.NeuesKonto(kArtAnlagekonto).Name("Depot").Abk("DEP");
    const std::int32_t erl = bau.NeuesKonto(kArtEinnahme).Name("Erlöse").Abk("ERL").daten.id;
    bau.NeuesKonto(kArtEinnahme).Name("Zinsen").OberId(erl);
    std::vector<std::int32_t> ausgaben;
    for (int i = 0; i < 120; ++i)
      ausgaben.push_back(bau.NeuesKonto(kArtAusgabe).Name("Ausgabe " + std::to_string(i)).daten.id);
    const std::int32_t vt = bau.NeueKStelle().Name("Vertrieb").Abk("VT").daten.id;
    for (int i = 0; i < 90; ++i) {
      if (i % 3 == 0)
        bau.Buchung().Datum(Tag(1 + i % 28, 1 + i % 12)).Einnahme().Konto1(kasse).Konto2(erl).Brutto("119")
            .Netto("100").MwstSatz(19).Kstelle(vt).Buchungstext("Verkauf " + std::to_string(i));
      else
        bau.Buchung().Datum(Tag(1 + i % 28, 1 + i % 12)).Ausgabe().Konto1(bank).Konto2(ausgaben[std::size_t(i)])
            .Brutto("23,80").Netto("20").MwstSatz(19).Buchungstext("Einkauf");
    }
    liste.BaeumeAufbauen(Tag(1, 6), true);
    liste.Aufbauen();
    plan.Aufbauen();
  }

  Buch buch;
  Buchungsliste liste{buch};
  Kontoplan plan{buch};
};

TEST_F(Schrittweise, CompletePagesAreFinalAndTheStepsGiveTheWholeLayout) {
  using Bau = std::function<std::unique_ptr<IPrint>()>;
  const Bau journal = [&] {
    return std::make_unique<JournalDruck>(buch, liste, "Alle Konten", "Gesamter Zeitraum", "Alle Rubriken", 0xFF0000,
                                          0xFF);
  };
  const Bau gvr = [&] {
    return std::make_unique<GvrDruck>(buch, kGvrRubriken,
                                      GvrTabelleBerechnen(buch, kGvrRubriken, kAlleKonten, kGesamterZeitraum),
                                      "Alle Konten", "Gesamter Zeitraum", std::vector<double>{}, 0xFF0000, 0xFF);
  };
  const Bau kontoplan = [&] { return std::make_unique<KontoplanDruck>(buch, plan); };
  struct Fall {
    const char* name;
    Bau bericht;
    int position;
    int ausrichtung;  // 0 portrait, 1 landscape
    int schriftgroesse;
    bool rahmen;
  };
  const Fall faelle[] = {
      {"journal, portrait", journal, kJournalDruckPosition, 0, 10, false},
      {"journal, landscape, framed", journal, kJournalDruckPosition, 1, 12, true},
      {"statement, portrait", gvr, kGvrDruckPosition, 0, 10, false},
      {"statement, landscape, framed", gvr, kGvrDruckPosition, 1, 8, true},
      {"chart of accounts, portrait", kontoplan, kKontoplanDruckPosition, 0, 10, true},
      {"chart of accounts, landscape", kontoplan, kKontoplanDruckPosition, 1, 12, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    druckereinstellungtyp& e = DruckEinstellungAn(buch, f.position);
    e.ausrichtung = f.ausrichtung;
    e.schriftgroesse = f.schriftgroesse;
    e.tabellenrahmen = f.rahmen;

    Drucker ganz;
    f.bericht()->DruckeBericht(ganz.pp);
    const std::vector<Seite>& soll = ganz.pp.Pages();
    ASSERT_GE(soll.size(), 2u);  // else the case shows nothing

    // Each page copied the moment it counts as complete, as the preview would paint it.
    Drucker stueck;
    const std::unique_ptr<IPrint> bericht = f.bericht();
    Seitenaufbau aufbau = bericht->DruckeSchrittweise(stueck.pp);
    std::vector<Seite> gesehen;
    bool ersteSeiteVorDemEnde = false;
    auto kopieren = [&] {
      while (int(gesehen.size()) < stueck.pp.FertigeSeiten()) gesehen.push_back(stueck.pp.Pages()[gesehen.size()]);
    };
    while (aufbau.Weiter()) {
      kopieren();
      ersteSeiteVorDemEnde = ersteSeiteVorDemEnde || (stueck.pp.Printing() && !gesehen.empty());
    }
    EXPECT_FALSE(stueck.pp.Printing());
    kopieren();
    EXPECT_TRUE(ersteSeiteVorDemEnde);
    ASSERT_EQ(gesehen.size(), soll.size());
    for (std::size_t s = 0; s < soll.size(); ++s) EXPECT_TRUE(gesehen[s].befehle == soll[s].befehle) << "page " << s + 1;
  }
}

// A layout that fails throws from the step it failed in and is over afterwards.
TEST(SeitenaufbauTest, AFailureEndsTheLayoutWhereItHappened) {
  int schritte = 0;
  auto bau = [&]() -> Seitenaufbau {
    ++schritte;
    co_yield Pause{};
    ++schritte;
    throw std::runtime_error("kaputt");
    co_return;
  };
  Seitenaufbau aufbau = bau();
  EXPECT_EQ(schritte, 0);  // nothing runs before the first step
  EXPECT_TRUE(aufbau.Weiter());
  EXPECT_EQ(schritte, 1);
  EXPECT_THROW(aufbau.Weiter(), std::runtime_error);
  EXPECT_EQ(schritte, 2);
  EXPECT_FALSE(aufbau.Laeuft());
  EXPECT_FALSE(aufbau.Weiter());
}

}  // namespace
}  // namespace tessavo::druck
