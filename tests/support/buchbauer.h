#pragma once
// The book builder of the tests: each call appends one record to the book, and setters named
// after the record's fields fill it, so that no two tests order accounts, amounts and flags
// differently. A field that no setter names stays as the fresh record has it.
//
//   BuchBauer bau(buch);
//   const auto bank = bau.NeuesKonto(kArtGeldkonto).Name("Bank").Anfangsstand(100).daten.id;
//   bau.Konto(10, kArtEinnahme).Name("Erlöse");
//   bau.Buchung().Datum(Tag(1, 3, 2025)).Einnahme().Konto1(bank).Konto2(10)
//       .Brutto("119,00").Netto("100,00").MwstSatz(19).Storniert();
//
// `daten` is the appended record itself, for its id or a field no setter names; a booking
// is read back with Sicht() or Lesen().

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/model/buch.h"
#include "core/model/neu.h"

namespace tessavo::test {

// A date of the calendar (days since 30.12.1899); the date must exist.
double Tag(int tag, int monat, int jahr);

// The setters of one record; each returns the builder again (a reference to the same record).
template <class Selbst, class Datensatz>
class Bau {
 public:
  explicit Bau(Datensatz& d) : daten(d) {}
  Datensatz& daten;

 protected:
  template <class Feld, class Wert>
  Selbst Setze(Feld& feld, Wert&& wert) {
    feld = std::forward<Wert>(wert);
    return static_cast<Selbst&>(*this);
  }
};

class KontoBau : public Bau<KontoBau, kontotyp> {
 public:
  using Bau::Bau;
  KontoBau Name(std::string x) { return Setze(daten.name, std::move(x)); }
  KontoBau Abk(std::string x) { return Setze(daten.abk, std::move(x)); }
  KontoBau OberId(std::int32_t x) { return Setze(daten.oberId, x); }
  KontoBau Anfangsstand(double x) { return Setze(daten.anfangsstand, x); }
  KontoBau MwstVorgabe(std::string x) { return Setze(daten.mwstVorgabe, std::move(x)); }
  KontoBau SystemKonto(bool x = true) { return Setze(daten.systemKonto, x); }
  KontoBau GvrInaktiv(bool x = true) { return Setze(daten.gvrInaktiv, x); }
  KontoBau AbgleichDatum(double x) { return Setze(daten.abgleichDatum, x); }
  KontoBau Blz(std::string x) { return Setze(daten.blz, std::move(x)); }
  KontoBau KontoNr(std::string x) { return Setze(daten.kontoNr, std::move(x)); }
  KontoBau Institut(std::string x) { return Setze(daten.institut, std::move(x)); }
  KontoBau Inhaber(std::string x) { return Setze(daten.inhaber, std::move(x)); }
};

// A booking is stored packed, so each setter writes the changed record back; Sicht() reads it
// in place (valid until entries are added or removed), Lesen() copies it.
class BuchungBau {
 public:
  BuchungBau(Buchungen& liste, int index) : liste_(liste), index_(index) {}
  BuchungBau Nummer(std::int32_t x) { return Setze(&buchungstyp::nummer, x); }
  BuchungBau Datum(double x) { return Setze(&buchungstyp::datum, x); }
  BuchungBau Buchungsart(std::int32_t x) { return Setze(&buchungstyp::buchungsart, x); }
  BuchungBau Einnahme() { return Buchungsart(kEinnahme); }
  BuchungBau Ausgabe() { return Buchungsart(kAusgabe); }
  BuchungBau Umbuchung() { return Buchungsart(kUmbuchung); }
  BuchungBau Konto1(std::int32_t x) { return Setze(&buchungstyp::konto1, x); }
  BuchungBau Konto2(std::int32_t x) { return Setze(&buchungstyp::konto2, x); }
  BuchungBau Brutto(std::string x) { return Setze(&buchungstyp::brutto, std::move(x)); }
  BuchungBau Netto(std::string x) { return Setze(&buchungstyp::netto, std::move(x)); }
  // Gross and net alike: a booking without VAT.
  BuchungBau Betrag(const std::string& x) { return Brutto(x).Netto(x); }
  BuchungBau BruttoGenau(std::string x) { return Setze(&buchungstyp::bruttoGenau, std::move(x)); }
  BuchungBau MwstSatz(Float80 x) { return Setze(&buchungstyp::mwstSatz, x); }
  BuchungBau Storniert(bool x = true) { return Setze(&buchungstyp::storniert, x); }
  BuchungBau Kstelle(std::int32_t x) { return Setze(&buchungstyp::kstelle, x); }
  BuchungBau Belegnummer(std::string x) { return Setze(&buchungstyp::belegnummer, std::move(x)); }
  BuchungBau Buchungstext(std::string x) { return Setze(&buchungstyp::buchungstext, std::move(x)); }
  BuchungBau Bemerkung(std::string x) { return Setze(&buchungstyp::bemerkung, std::move(x)); }
  BuchungBau Name(std::string x) { return Setze(&buchungstyp::name, std::move(x)); }
  BuchungBau Nutzung(std::int32_t x) { return Setze(&buchungstyp::nutzung, x); }
  // Recurring bookings: interval with its month flags (MonateAusZyklus), end, key.
  BuchungBau Zyklus(std::int32_t x);
  BuchungBau Monate(std::array<bool, 12> x) { return Setze(&buchungstyp::monate, x); }
  BuchungBau Ende(double x) { return Setze(&buchungstyp::endeDatum, x).Setze(&buchungstyp::unbegrenzt, x == 0); }
  BuchungBau RgmKennung(std::string x) { return Setze(&buchungstyp::rgmKennung, std::move(x)); }
  BuchungBau ReserveText2(std::string x) { return Setze(&buchungstyp::reserveText2, std::move(x)); }

  BuchungSicht Sicht() const { return liste_[index_]; }
  buchungstyp Lesen() const { return liste_.Lesen(index_); }

 private:
  template <class Feld, class Wert>
  BuchungBau Setze(Feld buchungstyp::*feld, Wert&& wert) {
    liste_.Aendern(index_, [&](buchungstyp& b) { b.*feld = std::forward<Wert>(wert); });
    return *this;
  }
  Buchungen& liste_;
  int index_;
};

class KStelleBau : public Bau<KStelleBau, kstelletyp> {
 public:
  using Bau::Bau;
  KStelleBau Name(std::string x) { return Setze(daten.name, std::move(x)); }
  KStelleBau Abk(std::string x) { return Setze(daten.abk, std::move(x)); }
  KStelleBau Startwert(double x) { return Setze(daten.startwert, x); }
};

class MwstBau : public Bau<MwstBau, mwsttyp> {
 public:
  using Bau::Bau;
  MwstBau Name(std::string x) { return Setze(daten.name, std::move(x)); }
  MwstBau Satz(std::string x) { return Setze(daten.satz, std::move(x)); }
};

class TextbausteinBau : public Bau<TextbausteinBau, tbstyp> {
 public:
  using Bau::Bau;
  TextbausteinBau Text(std::string x) { return Setze(daten.text, std::move(x)); }
  TextbausteinBau Abk(std::string x) { return Setze(daten.abk, std::move(x)); }
  TextbausteinBau SystemEintrag(bool x = true) { return Setze(daten.systemEintrag, x); }
  TextbausteinBau Aktiv(bool x = true) { return Setze(daten.aktiv, x); }
};

// Two kinds of record: one with the id or number the test gives and every other field as
// the record's default (as an older file may hold it), and one as the program makes it
// through core's Neu... functions (a free random id, today's date, the program's defaults).
class BuchBauer {
 public:
  explicit BuchBauer(Buch& buch) : buch(buch) {}

  KontoBau Konto(std::int32_t id, std::int32_t art);
  // NeuesKonto: a free random id, reconciled the day before the book's today.
  KontoBau NeuesKonto(std::int32_t art);

  // Numbered on from the count of its collection: 1, 2, ... in an empty one.
  BuchungBau Buchung(BuchungsSammlung welche = BuchungsSammlung::Buchungen);
  // NeuerBuchungsDatensatz: the next number above the collection's floor, dated the book's today.
  BuchungBau NeuerBuchungsDatensatz(BuchungsSammlung welche = BuchungsSammlung::Buchungen);

  KStelleBau KStelle(std::int32_t id);
  // NeueKStelle: a free random id, active.
  KStelleBau NeueKStelle();

  MwstBau MwstSatz(std::int32_t id);

  TextbausteinBau Textbaustein(std::int32_t id);
  // NeuerTextbaustein: a free random id, active, no system entry.
  TextbausteinBau NeuerTextbaustein();

  Buch& buch;
};

// A new book (with or without VAT) named "Verein" with a bank account, the income category
// "Beiträge" (id 10) and one booking of 50,00 in each of Buchungen, Terminbuchungen,
// RgmBuchungen and Vorlagen: what a book template may carry.
void VereinMitJederBuchungsart(Buch& buch, bool mwst);

}  // namespace tessavo::test
