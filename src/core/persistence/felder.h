/*
 * Describes every book-file record as a fixed series of visitor calls, one function per record
 * kind, so that one visitor type can read, write or dump any record just by calling the matching
 * function. Each function hands each field to the visitor method that matches its form in the
 * file. The order of the calls is the layout of the file, shared by reader and writer. Inserting,
 * removing or reordering a call therefore changes the format for both at once, and files written
 * before the change no longer line up. The functions keep no state of their own; everything
 * happens in the visitor.
 */
#pragma once
// The fields of every record in book-file order, walked by a visitor. The book file reader
// and writer and the JSON dump all go through these lists, so the order is written once.
//
// A visitor V offers, each taking the field name and a reference to the field:
//   Int(name, int32_t)      Bool(name, bool)         Float(name, long double)
//   Double(name, double)    Text(name, string)       KurzText(name, string, n)
//   Datum(name, double)     -- date text, 0 as "30.12.1899"
//   AbgleichDatum(name, double) -- date text, 0 as "0"
//   Bools(name, array<bool, N>)  Liste(name, vector<string>) -- 0x01, texts, 0x00
// R is the record type, const for writing and non-const for reading.

#include "core/model/records.h"

namespace tessavo {

// The header, the master data and the notes take the record itself. The other kinds take an object
// whose stored fields sit in a member daten.
template <class V, class R>
void FelderKopf(V& v, R& k) {
  v.Int("versionsNr", k.versionsNr);
  v.Text("kennung", k.kennung);
  v.Text("vorlageInfo", k.vorlageInfo);
  v.Text("reserveText1", k.reserveText1);
  v.Bool("reserveFlag", k.reserveFlag);
  v.Text("reserveText2", k.reserveText2);
  v.Int("reserveZahl", k.reserveZahl);
  // Reserve fields are visited like any other. They hold their place in the sequence, and dropping
  // one would shift every later field against existing files.
  v.Float("reserveWert", k.reserveWert);
}

// Accounts are the only kind whose record spans two members. The last two fields come from
// analyse, not daten, yet they belong to the same record in the file.
template <class V, class O>
void FelderKonto(V& v, O& o) {
  auto& k = o.daten;
  v.Int("id", k.id);
  v.Int("art", k.art);
  v.Int("oberId", k.oberId);
  v.Double("kontostand", k.kontostand);
  v.Double("anfangsstand", k.anfangsstand);
  v.Text("name", k.name);
  // KurzText carries a length constant with the field, unlike Text. kAbkLaenge is the same
  // constant the text modules, cost centres and master data use for their abk.
  v.KurzText("abk", k.abk, kAbkLaenge);
  v.KurzText("blz", k.blz, kBlzLaenge);
  v.Text("kontoNr", k.kontoNr);
  v.Text("institut", k.institut);
  v.Text("inhaber", k.inhaber);
  v.Bool("systemKonto", k.systemKonto);
  v.Bool("gvrInaktiv", k.gvrInaktiv);
  // AbgleichDatum rather than Datum, so an unset 0 appears as "0" and not as "30.12.1899".
  // Switching the method would change how an unset reconciliation date is written.
  v.AbgleichDatum("abgleichDatum", k.abgleichDatum);
  v.Text("mwstVorgabe", k.mwstVorgabe);
  v.Text("reserveText1", k.reserveText1);
  v.Text("reserveText2", k.reserveText2);
  v.Int("reserveZahl", k.reserveZahl);
  v.Float("reserveWert", k.reserveWert);
  v.Bool("reserveFlag", k.reserveFlag);
  // Reads fill and writes take the analysis values here, after the account's own reserve fields.
  v.Float("analyseWert1", o.analyse.analyseWert1);
  v.Float("analyseWert2", o.analyse.analyseWert2);
}

// Text modules, cost centres and VAT rates open with the same id, art, oberId prefix as accounts.
template <class V, class O>
void FelderTextbaustein(V& v, O& o) {
  auto& t = o.daten;
  v.Int("id", t.id);
  v.Int("art", t.art);
  v.Int("oberId", t.oberId);
  v.Text("text", t.text);
  v.KurzText("abk", t.abk, kAbkLaenge);
  v.Bool("systemEintrag", t.systemEintrag);
  v.Bool("aktiv", t.aktiv);
  v.Text("reserveText1", t.reserveText1);
  v.Text("reserveText2", t.reserveText2);
  v.Text("reserveText3", t.reserveText3);
  v.Int("reserveZahl", t.reserveZahl);
  v.Float("reserveWert", t.reserveWert);
  v.Bool("reserveFlag", t.reserveFlag);
}

template <class V, class O>
void FelderKStelle(V& v, O& o) {
  auto& k = o.daten;
  v.Int("id", k.id);
  v.Int("art", k.art);
  v.Int("oberId", k.oberId);
  v.Text("name", k.name);
  v.KurzText("abk", k.abk, kAbkLaenge);
  v.Bool("systemEintrag", k.systemEintrag);
  v.Bool("aktiv", k.aktiv);
  // startwert is visited with Double, so it takes a double, not the long double that Float
  // expects.
  v.Double("startwert", k.startwert);
  v.Text("reserveText1", k.reserveText1);
  v.Text("reserveText2", k.reserveText2);
  v.Text("reserveText3", k.reserveText3);
  v.Int("reserveZahl", k.reserveZahl);
  v.Float("reserveWert", k.reserveWert);
  v.Bool("reserveFlag", k.reserveFlag);
}

template <class V, class O>
void FelderMwst(V& v, O& o) {
  auto& m = o.daten;
  v.Int("id", m.id);
  v.Int("art", m.art);
  v.Int("oberId", m.oberId);
  v.Text("name", m.name);
  // The rate is kept as a short text of length kSatzLaenge, not as a number.
  v.KurzText("satz", m.satz, kSatzLaenge);
  v.Bool("aktiv", m.aktiv);
  v.Text("reserveText1", m.reserveText1);
  v.Text("reserveText2", m.reserveText2);
  v.Text("reserveText3", m.reserveText3);
  v.Int("reserveZahl", m.reserveZahl);
  v.Float("reserveWert", m.reserveWert);
  v.Bool("reserveFlag", m.reserveFlag);
}

// Print settings have no id; berichtNr is their first field.
template <class V, class O>
void FelderDruck(V& v, O& o) {
  auto& d = o.daten;
  v.Int("berichtNr", d.berichtNr);
  v.Text("schriftart", d.schriftart);
  v.Int("schriftgroesse", d.schriftgroesse);
  v.Int("schriftfarbe", d.schriftfarbe);
  // Bools visits a whole fixed-size array at once. Its element count comes from the type of
  // schriftstil, so changing that array's size changes the record's layout.
  v.Bools("schriftstil", d.schriftstil);
  v.Int("randOben", d.randOben);
  v.Int("randUnten", d.randUnten);
  v.Int("randLinks", d.randLinks);
  v.Int("randRechts", d.randRechts);
  v.Int("ausrichtung", d.ausrichtung);
  v.Int("exemplare", d.exemplare);
  v.Bool("kopfMandant", d.kopfMandant);
  v.Bool("kopfSeite", d.kopfSeite);
  v.Bool("kopfDatum", d.kopfDatum);
  v.Bool("trennlinien", d.trennlinien);
  v.Bool("farbigerBetrag", d.farbigerBetrag);
  v.Bool("tabellenrahmen", d.tabellenrahmen);
  v.Bool("nullwerteAusblenden", d.nullwerteAusblenden);
  v.Text("fussTextLinks", d.fussTextLinks);
  v.Text("fussTextRechts", d.fussTextRechts);
  v.Int("fussArtLinks", d.fussArtLinks);
  v.Int("fussArtRechts", d.fussArtRechts);
  v.Float("reserveWert", d.reserveWert);
  v.Bool("reserveFlag", d.reserveFlag);
  // druckDialog follows the reserve fields, so it is the record's last field.
  v.Bool("druckDialog", d.druckDialog);
}

template <class V, class O>
void FelderNutzer(V& v, O& o) {
  auto& n = o.daten;
  v.Int("ansichtNr", n.ansichtNr);
  v.Int("wahlKonto", n.wahlKonto);
  v.Int("wahlRubrik", n.wahlRubrik);
  v.Text("wahlZeitraum", n.wahlZeitraum);
  v.Int("modus", n.modus);
  v.Int("gruppierung", n.gruppierung);
  v.Int("auswahl3", n.auswahl3);
  v.Int("auswahl4", n.auswahl4);
  v.Bool("unterrubrikenEinzeln", n.unterrubrikenEinzeln);
  v.Bool("zwischensummen", n.zwischensummen);
  v.Bool("storniertZeigen", n.storniertZeigen);
  v.Bool("realeBetraege", n.realeBetraege);
  v.Bool("bruttoWerte", n.bruttoWerte);
  v.Int("sortierung1", n.sortierung1);
  v.Int("sortierung2", n.sortierung2);
  v.Int("zahl1", n.zahl1);
  v.Int("zahl2", n.zahl2);
  v.Text("text1", n.text1);
  v.Text("text2", n.text2);
  v.Int("zahl3", n.zahl3);
  v.Int("zahl4", n.zahl4);
  v.Float("wert", n.wert);
  v.Bool("nurDirekteSteuer", n.nurDirekteSteuer);  // the file keeps it last
}

// A booking record has the most fields. Its two dates use Datum, so an unset 0 appears as
// "30.12.1899".
template <class V, class O>
void FelderBuchung(V& v, O& o) {
  auto& b = o.daten;
  v.Int("nummer", b.nummer);
  v.Int("vonNummer", b.vonNummer);
  v.Int("bisNummer", b.bisNummer);
  v.Text("name", b.name);
  v.Int("reserveZahl1", b.reserveZahl1);
  v.Datum("datum", b.datum);
  v.Datum("endeDatum", b.endeDatum);
  v.Int("buchungsart", b.buchungsart);
  // monate is a fixed bool array visited in one call, like schriftstil in the print record.
  v.Bools("monate", b.monate);
  v.Int("zyklus", b.zyklus);
  v.Text("rgmKennung", b.rgmKennung);
  v.Text("bemerkung", b.bemerkung);
  v.Text("belegnummer", b.belegnummer);
  v.Text("bisBeleg", b.bisBeleg);
  // The three amounts are short texts of length kBetragLaenge, while mwstSatz beside them is a
  // long double.
  v.KurzText("brutto", b.brutto, kBetragLaenge);
  v.KurzText("netto", b.netto, kBetragLaenge);
  v.Float("mwstSatz", b.mwstSatz);
  v.KurzText("bisBetrag", b.bisBetrag, kBetragLaenge);
  v.Bool("bruttoEingabe", b.bruttoEingabe);
  v.Bool("steuerManuell", b.steuerManuell);
  v.Int("konto1", b.konto1);
  v.Int("konto2", b.konto2);
  v.Text("buchungstext", b.buchungstext);
  v.Bool("storniert", b.storniert);
  v.Int("reserveZahl2", b.reserveZahl2);
  v.Int("kstelle", b.kstelle);
  v.Bool("unbegrenzt", b.unbegrenzt);
  v.Int("nutzung", b.nutzung);
  v.Int("kontenArt", b.kontenArt);
  v.Int("rubrikenArt", b.rubrikenArt);
  v.Int("stornoArt", b.stornoArt);
  v.Int("reserveZahl3", b.reserveZahl3);
  v.Text("bruttoGenau", b.bruttoGenau);
  v.Text("reserveText1", b.reserveText1);
  v.Text("reserveText2", b.reserveText2);
  v.Int("reserveZahl4", b.reserveZahl4);
  v.Int("reserveZahl5", b.reserveZahl5);
  v.Float("reserveWert", b.reserveWert);
  v.Bool("reserveFlag", b.reserveFlag);
  // The only variable-length field of a booking comes last.
  v.Liste("kontenListe", b.kontenListe);
}

template <class V, class R>
void FelderStammdaten(V& v, R& s) {
  v.Int("reserveZahl1", s.reserveZahl1);
  v.Int("datenVersion", s.datenVersion);
  v.Text("bezeichnung", s.bezeichnung);
  v.KurzText("abk", s.abk, kAbkLaenge);
  // Both passwords share kKennwortLaenge.
  v.KurzText("kennwort", s.kennwort, kKennwortLaenge);
  v.KurzText("schreibschutzKennwort", s.schreibschutzKennwort, kKennwortLaenge);
  v.Double("kurs", s.kurs);
  v.Text("waehrung", s.waehrung);
  v.Int("waehrungsModus", s.waehrungsModus);
  v.Int("dezimalstellen", s.dezimalstellen);
  v.Int("ausgabenVorzeichen", s.ausgabenVorzeichen);
  v.Bool("mwstAktiv", s.mwstAktiv);
  v.Text("bezeichnungEinnahme", s.bezeichnungEinnahme);
  v.Text("bezeichnungAusgabe", s.bezeichnungAusgabe);
  v.Int("mwstRubrik", s.mwstRubrik);
  v.Int("vorsteuerRubrik", s.vorsteuerRubrik);
  v.Text("kopfText1", s.kopfText1);
  v.Text("kopfText2", s.kopfText2);
  v.Text("kopfText3", s.kopfText3);
  v.Bool("loeschenErlaubt", s.loeschenErlaubt);
  v.Bool("rgmFaelligGleichBuchung", s.rgmFaelligGleichBuchung);
  v.Bool("wochenendeVerschieben", s.wochenendeVerschieben);
  v.Bool("terminFaelligGleichBuchung", s.terminFaelligGleichBuchung);
  v.Int("reserveZahl2", s.reserveZahl2);
  v.Int("reserveZahl3", s.reserveZahl3);
  v.Bool("belegnrAuto", s.belegnrAuto);
  v.Text("praefixEinnahme", s.praefixEinnahme);
  v.Text("praefixAusgabe", s.praefixAusgabe);
  v.Bool("bruttoKStellen", s.bruttoKStellen);
  v.Text("reserveText1", s.reserveText1);
  v.Text("reserveText2", s.reserveText2);
  v.Text("reserveText3", s.reserveText3);
  v.Int("reserveZahl4", s.reserveZahl4);
  v.Float("reserveWert", s.reserveWert);
  // belegnrGemeinsam follows the reserve fields, so it is the last master-data field.
  v.Bool("belegnrGemeinsam", s.belegnrGemeinsam);
}

template <class V, class N>
void FelderNotiz(V& v, N& n) {
  v.Int("id", n.id);
  v.Int("wichtig", n.wichtig);
  v.Int("status", n.status);
  v.Int("reserveZahl1", n.reserveZahl1);
  v.Text("stichwort", n.stichwort);
  v.Text("text", n.text);
  v.Bool("reserveFlag1", n.reserveFlag1);
  // The note's date goes through Datum, so an unset 0 appears as "30.12.1899".
  v.Datum("datum", n.datum);
  v.Datum("reserveDatum", n.reserveDatum);
  v.Text("reserveText1", n.reserveText1);
  v.Text("reserveText2", n.reserveText2);
  v.Text("reserveText3", n.reserveText3);
  v.Int("reserveZahl2", n.reserveZahl2);
  v.Float("reserveWert", n.reserveWert);
  v.Bool("reserveFlag2", n.reserveFlag2);
}

}  // namespace tessavo
