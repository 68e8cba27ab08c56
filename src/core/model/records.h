#pragma once
// The records of a book, field for field in their declared order.
// Int32 is int32_t, Bool is bool, Date is double (days since 30.12.1899), Float80 is long
// double, Text and amount texts are UTF-8 std::string (Windows-1252 at the file).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/float80.h"

namespace tessavo {

// Kinds of kontotyp.art and of the master-data headers.
enum KontoArt : std::int32_t {
  kArtEinnahme = 1,  // income category
  kArtAusgabe = 2,   // expense category
  kArtGeldkonto = 3,
  kArtAnlagekonto = 4,
  kArtTextbaustein = 5,
  kArtMwstSatz = 6,
  kArtKStelle = 7,
};

// buchungstyp.buchungsart
enum Buchungsart : std::int32_t { kEinnahme = 0, kAusgabe = 1, kUmbuchung = 2 };

// Pseudo ids of selections; never given to a record.
enum PseudoId : std::int32_t {
  kAlleKonten = 5000,
  kAlleGeldkonten = 5001,
  kAlleAnlagekonten = 5002,
  kAlleRubriken = 5100,
  kAlleEinnahmeRubriken = 5101,
  kAlleAusgabeRubriken = 5102,
  kAlleUmbuchungen = 5103,
  kAlleEinnahmenAusgaben = 5104,
  kMwstAuswahl1 = 5106,
  kMwstAuswahl2 = 5107,
};

// Capacities of the short texts (characters).
inline constexpr std::size_t kAbkLaenge = 10;
inline constexpr std::size_t kBlzLaenge = 8;
inline constexpr std::size_t kBetragLaenge = 20;
inline constexpr std::size_t kSatzLaenge = 6;
inline constexpr std::size_t kKennwortLaenge = 8;

struct kontotyp {
  std::int32_t id = 0;
  std::int32_t art = 0;
  std::int32_t oberId = 0;
  double kontostand = 0;
  double anfangsstand = 0;
  std::string name;
  std::string abk;  // short text 10
  std::string blz;  // short text 8
  std::string kontoNr;
  std::string institut;
  std::string inhaber;
  bool systemKonto = false;
  bool gvrInaktiv = false;
  double abgleichDatum = 0;
  std::string mwstVorgabe;
  std::string reserveText1;
  std::string reserveText2;
  std::int32_t reserveZahl = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
};

// Working values of the evaluations per account; only the two forecast values are stored.
struct analysetyp {
  std::int32_t id = 0;
  Float80 analyseWert1 = 0;  // monthly income typed in the what-if forecast
  Float80 analyseWert2 = 0;  // monthly expense typed in the what-if forecast
  // The forecast's monthly averages, recomputed on every use and never stored: over the
  // bookings made from recurring bookings, and over all bookings.
  Float80 einnahmeRgm = 0;
  Float80 ausgabeRgm = 0;
  Float80 einnahmeAlle = 0;
  Float80 ausgabeAlle = 0;
};

struct buchungstyp {
  std::int32_t nummer = 0;
  std::int32_t vonNummer = 0;
  std::int32_t bisNummer = 0;
  std::string name;
  std::int32_t reserveZahl1 = 0;
  double datum = 0;
  double endeDatum = 0;
  std::int32_t buchungsart = 0;
  std::array<bool, 12> monate{};
  std::int32_t zyklus = 0;
  std::string rgmKennung;
  std::string bemerkung;
  std::vector<std::string> kontenListe;  // stored filters only
  std::string belegnummer;
  std::string bisBeleg;
  std::string brutto;  // amount text, short text 20
  std::string netto;   // amount text, short text 20
  Float80 mwstSatz = 0;
  bool bruttoEingabe = false;
  bool steuerManuell = false;
  std::string bisBetrag;  // amount text, short text 20
  std::int32_t konto1 = 0;
  std::int32_t konto2 = 0;
  std::string buchungstext;
  bool storniert = false;
  std::int32_t reserveZahl2 = 0;
  std::int32_t kstelle = 0;
  bool unbegrenzt = false;
  std::int32_t nutzung = 0;
  std::int32_t kontenArt = 0;
  std::int32_t rubrikenArt = 0;
  std::int32_t stornoArt = 0;
  std::int32_t reserveZahl3 = 0;
  std::string bruttoGenau;  // amount text with five decimals
  std::string reserveText1;
  std::string reserveText2;  // recurring bookings: first due date not yet executed (year-end)
  std::int32_t reserveZahl4 = 0;
  std::int32_t reserveZahl5 = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
};

struct tbstyp {
  std::int32_t id = 0;
  std::int32_t art = kArtTextbaustein;
  std::int32_t oberId = 0;
  std::string text;
  std::string abk;  // short text 10
  bool systemEintrag = false;
  bool aktiv = false;
  std::string reserveText1, reserveText2, reserveText3;
  std::int32_t reserveZahl = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
};

struct kstelletyp {
  std::int32_t id = 0;
  std::int32_t art = kArtKStelle;
  std::int32_t oberId = 0;
  std::string name;
  std::string abk;  // short text 10
  bool systemEintrag = false;
  bool aktiv = false;
  double startwert = 0;
  std::string reserveText1, reserveText2, reserveText3;
  std::int32_t reserveZahl = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
};

struct mwsttyp {
  std::int32_t id = 0;
  std::int32_t art = kArtMwstSatz;
  std::int32_t oberId = 0;
  std::string name;
  std::string satz;  // short text 6, "19,0"
  bool aktiv = false;
  std::string reserveText1, reserveText2, reserveText3;
  std::int32_t reserveZahl = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
};

// schriftstil flags, in this order.
enum Schriftstil { kFett = 0, kKursiv = 1, kUnterstrichen = 2, kDurchgestrichen = 3 };

struct druckereinstellungtyp {
  std::int32_t berichtNr = 0;
  std::string schriftart = "Arial";
  std::int32_t schriftgroesse = 10;
  std::int32_t schriftfarbe = 0;
  std::array<bool, 4> schriftstil{};
  std::int32_t randOben = 10;
  std::int32_t randUnten = 10;
  std::int32_t randLinks = 15;
  std::int32_t randRechts = 10;
  std::int32_t ausrichtung = 0;
  std::int32_t exemplare = 1;
  bool kopfMandant = true;
  bool kopfSeite = true;
  bool kopfDatum = true;
  bool trennlinien = true;
  bool farbigerBetrag = true;
  bool tabellenrahmen = false;
  bool nullwerteAusblenden = false;
  std::string fussTextLinks;
  std::string fussTextRechts;
  std::int32_t fussArtLinks = 0;
  std::int32_t fussArtRechts = 0;
  Float80 reserveWert = 0;
  bool reserveFlag = false;
  bool druckDialog = false;
};

struct nutzereinstellungentyp {
  std::int32_t ansichtNr = 0;
  std::int32_t wahlKonto = -1;
  std::int32_t wahlRubrik = -1;
  std::string wahlZeitraum;
  std::int32_t modus = 0;
  std::int32_t gruppierung = 0;
  std::int32_t auswahl3 = 0;
  std::int32_t auswahl4 = 0;
  bool unterrubrikenEinzeln = true;
  bool zwischensummen = true;
  bool storniertZeigen = false;
  bool realeBetraege = false;
  bool nurDirekteSteuer = false;
  bool bruttoWerte = true;
  std::int32_t sortierung1 = 0;
  std::int32_t sortierung2 = 0;
  std::int32_t zahl1 = 0;
  std::int32_t zahl2 = 0;
  std::string text1;
  std::string text2;
  std::int32_t zahl3 = -1;
  std::int32_t zahl4 = -1;
  Float80 wert = -1.0L;
};

struct stammdatentyp {
  std::int32_t reserveZahl1 = 0;
  std::int32_t datenVersion = 511;
  std::string bezeichnung;
  std::string abk;                    // short text 10
  std::string kennwort;               // short text 8, scrambled
  std::string schreibschutzKennwort;  // short text 8, scrambled
  double kurs = 1.0;
  std::string waehrung = "EUR";
  std::int32_t waehrungsModus = 3;
  std::int32_t dezimalstellen = 2;
  std::int32_t ausgabenVorzeichen = -1;
  std::string kopfText1, kopfText2, kopfText3;
  bool loeschenErlaubt = true;
  bool rgmFaelligGleichBuchung = true;
  bool wochenendeVerschieben = true;
  bool terminFaelligGleichBuchung = true;
  std::int32_t reserveZahl2 = 28;
  std::int32_t reserveZahl3 = 28;
  bool belegnrAuto = true;
  std::string praefixEinnahme = "AR-";
  std::string praefixAusgabe = "ER-";
  bool mwstAktiv = false;
  std::string bezeichnungEinnahme = "Einnahmen";
  std::string bezeichnungAusgabe = "Ausgaben";
  std::int32_t mwstRubrik = 0;
  std::int32_t vorsteuerRubrik = 0;
  bool bruttoKStellen = false;
  std::string reserveText1, reserveText2, reserveText3;
  std::int32_t reserveZahl4 = -1;
  Float80 reserveWert = 0;
  bool belegnrGemeinsam = false;
};

struct versionstyp {
  std::int32_t versionsNr = 511;
  std::string kennung = "QLX V 1.8";
  std::string vorlageInfo;  // templates: short name, "|", description
  std::string reserveText1;
  bool reserveFlag = false;
  std::string reserveText2;
  std::int32_t reserveZahl = -1;
  Float80 reserveWert = 0;
};

// A note of the notes file (kept beside the settings, shared by all books).
struct notiztyp {
  std::int32_t id = 0;  // 20200..21199
  std::int32_t wichtig = 0;  // 1: "&Wichtigkeit Hoch"
  std::int32_t status = 0;   // 0 "offen", 1 "erledigt"
  std::int32_t reserveZahl1 = 0;
  std::string stichwort;
  std::string text;  // lines separated by "\r\n"
  bool reserveFlag1 = false;
  double datum = 0;
  double reserveDatum = 0;
  std::string reserveText1;
  std::string reserveText2;
  std::string reserveText3;
  std::int32_t reserveZahl2 = 0;
  Float80 reserveWert = 0;
  bool reserveFlag2 = false;
};

// Query record of the evaluations; never stored.
struct abfragetyp {
  double vonDatum = 0;
  double bisDatum = 0;
  std::vector<std::string> konten;
  std::vector<std::string> rubriken;
  std::int32_t kstelle = -1;
  std::int32_t vonNummer = 0;
  std::int32_t bisNummer = 9999;
  std::string vonBeleg;
  std::string bisBeleg;
  std::string textMuster;
  std::string bemerkungMuster;
  std::string vonBetrag = "-999999999,99";
  std::string bisBetrag = "999999999,99";
  std::int32_t zeitraumArt = 0;
  std::int32_t kontenArt = 0;
  std::int32_t rubrikenArt = 0;
  std::int32_t stornoArt = 0;
  bool nurDirekteSteuer = false;
};

// The objects that the collections own: plain carriers without behaviour.
struct TKontoObject {
  kontotyp daten;
  analysetyp analyse;
};
struct TBuchungObject {
  buchungstyp daten;
};
struct TTBSObject {
  tbstyp daten;
};
struct TKStelleObject {
  kstelletyp daten;
};
struct TMWSTObject {
  mwsttyp daten;
};
struct TDruckObject {
  druckereinstellungtyp daten;
};
struct TNutzerObject {
  nutzereinstellungentyp daten;
};

}  // namespace tessavo
