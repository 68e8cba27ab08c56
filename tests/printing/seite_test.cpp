// A page's compact command list gives back exactly the commands written, also when it is read
// between writes (as the preview reads a page the layout is still writing).

#include "printing/seite.h"

#include <gtest/gtest.h>

namespace tessavo::druck {
namespace {

Zeichenbefehl Text(int x, int y, Schrift schrift, std::string text) {
  Zeichenbefehl b;
  b.x = x;
  b.y = y;
  b.farbe = schrift.farbe;
  b.schrift = std::move(schrift);
  b.text = std::move(text);
  return b;
}

Zeichenbefehl Linie(int x, int y, int breite, int hoehe, Farbe farbe) {
  Zeichenbefehl b;
  b.art = Zeichenbefehl::Art::Linie;
  b.x = x;
  b.y = y;
  b.breite = breite;
  b.hoehe = hoehe;
  b.farbe = farbe;
  return b;
}

TEST(Befehlsliste, GivesBackEveryCommandAsWritten) {
  Schrift fett{.name = "Arial", .groesse = 12, .fett = true, .farbe = 0xFF};
  Schrift lang{.name = "A font name longer than sixteen", .groesse = 8, .kursiv = true, .unterstrichen = true,
               .durchgestrichen = true, .farbe = 0x123456};
  Zeichenbefehl punkte = Linie(-5, -7, 100, 200, 0xC0C0C0);
  punkte.art = Zeichenbefehl::Art::PunktRechteck;
  Zeichenbefehl linieMitSchrift = Linie(1, 2, 3, 4, 5);
  linieMitSchrift.schrift = lang;  // written as given, even where painting ignores it
  linieMitSchrift.text = "x";
  const std::vector<Zeichenbefehl> befehle = {
      Text(10, 20, Schrift{}, "Buchungsnr."),
      Text(30, 20, fett, "Überschußrechnung Meier & Partner ¦ ein Text über sechzehn Bytes"),
      Text(50, 20, Schrift{}, ""),
      Linie(0, 100, 2000, 4, 0),
      Text(10, 40, lang, "-1.234,56"),
      punkte,
      Text(10, 60, fett, "fett wieder"),
      linieMitSchrift,
      Text(10, 80, Schrift{}, std::string("mit\0Null", 8)),
  };
  Befehlsliste liste;
  std::vector<Zeichenbefehl> bisher;
  for (const Zeichenbefehl& b : befehle) {
    liste.push_back(b);
    bisher.push_back(b);
    EXPECT_EQ(liste.size(), bisher.size());
    EXPECT_TRUE(liste == bisher) << bisher.size();  // read after every write
  }
  liste.Abschliessen();
  EXPECT_TRUE(liste == befehle);
  for (std::size_t i = 0; i < befehle.size(); ++i) {
    EXPECT_TRUE(liste.Wert(i) == befehle[i]) << i;
    const BefehlSicht s = liste.Sicht(i);
    EXPECT_EQ(s.text, befehle[i].text) << i;
    EXPECT_TRUE(s.schrift == befehle[i].schrift) << i;
  }
  // Equal fonts share a number, other fonts do not.
  EXPECT_EQ(liste.Sicht(1).schriftNr, liste.Sicht(6).schriftNr);
  EXPECT_NE(liste.Sicht(0).schriftNr, liste.Sicht(1).schriftNr);

  Befehlsliste kopie = liste;
  EXPECT_TRUE(kopie == liste);
  kopie.push_back(Text(0, 0, Schrift{}, "mehr"));
  EXPECT_FALSE(kopie == liste);
  EXPECT_TRUE(liste == befehle);
}

}  // namespace
}  // namespace tessavo::druck
