#pragma once
// Balances and period sums: the arithmetic behind every report. A booking's signed effect:
// income + brutto on konto1; expense + brutto x ausgabenVorzeichen on konto1; transfer
// - brutto on konto1 and + brutto on konto2 (never with the expense sign). Cancelled
// bookings count nowhere. Each call walks Buchungen once; the bulk forms (Kontostaende,
// RubrikSummen) give every account or category of a report from that one walk.
//
// An amount text that is no number counts as 0 and its booking's number is added to
// `unlesbar` when the caller passes one, so a report can say that its figures are incomplete.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/buch.h"
#include "core/model/float80.h"

namespace tessavo {

// Numbers of the bookings whose amount text could not be read (each once per call).
struct Unlesbar {
  std::vector<std::int32_t> nummern;
  bool Leer() const { return nummern.empty(); }
};

// A period of whole months: day 1 of (vonMonat, vonJahr) to the last day of
// (bisMonat, bisJahr). bisJahr -1 switches the date test off; any other pair that gives no
// valid date lets no booking count.
struct MonatsZeitraum {
  int vonMonat = 1;
  int vonJahr = -1;
  int bisMonat = 0;
  int bisJahr = -1;
};
inline constexpr MonatsZeitraum kGesamterZeitraum{};

// The stored gross amount of a booking; unreadable counts 0 (and is noted).
Float80 BruttoVon(const BuchungSicht& b, Unlesbar* unlesbar);
// Effect of a booking of gross `brutto` on account `konto`; vz = ausgabenVorzeichen.
Float80 KontoWirkung(const BuchungSicht& b, Float80 brutto, Float80 vz, std::int32_t konto);
// Category parts of an income or expense booking, unsigned: t = netto and u = brutto - netto
// when mwstAktiv, else t = brutto and u = 0.
struct RubrikTeile {
  Float80 t = 0, u = 0;
};
RubrikTeile RubrikTeileVon(const Buch& buch, const BuchungSicht& b, Unlesbar* unlesbar);

// --- balances of accounts

// Balance of every account of Konten (indexed by position) after the non-cancelled bookings
// with datum <= bis; nullopt counts every booking. Writes nothing. An id held twice in
// Konten gets its bookings on its first entry.
std::vector<Float80> Kontostaende(const Buch& buch, std::optional<double> bis,
                                  Unlesbar* unlesbar = nullptr);

// Set `kontostand` of every account: after all bookings, or at date D (datum > D left out).
void AlleKontostaende(Buch& buch, Unlesbar* unlesbar = nullptr);
void KontostaendeZumDatum(Buch& buch, double datum, Unlesbar* unlesbar = nullptr);

// anfangsstand of the account plus its bookings with datum <= D; D = 0 counts every booking.
// 0 for an unknown account.
Float80 KontostandZumDatum(const Buch& buch, std::int32_t konto, double datum,
                           Unlesbar* unlesbar = nullptr);

// Sum of the balances of the selected accounts of art 3 and 4 at the last day of month m of
// year y. (0, -1): no cut-off; any other pair without a valid date: opening balances only.
Float80 KontenstandMonatsende(const Buch& buch, std::int32_t auswahl, int monat, int jahr,
                              Unlesbar* unlesbar = nullptr);

// Effects on the account of the bookings from day 1 of vonMonat to the last day of bisMonat,
// both of year jahr; without the opening balance.
Float80 KontoBewegung(const Buch& buch, std::int32_t konto, int vonMonat, int bisMonat, int jahr,
                      Unlesbar* unlesbar = nullptr);

// One kind of movement of the account in the period.
enum KontoSummenArt : int {
  kSummeEinUndAus = -1,      // 0 and 1 together
  kSummeEinnahmen = 0,       // brutto of income
  kSummeAusgaben = 1,        // brutto x ausgabenVorzeichen of expenses
  kSummeUmbuchungAus = 2,    // - brutto of transfers with konto1 = account
  kSummeUmbuchungEin = 3,    // + brutto of transfers with konto2 = account
};
Float80 KontoSumme(const Buch& buch, std::int32_t konto, int art, const MonatsZeitraum& zeitraum,
                   Unlesbar* unlesbar = nullptr);

// --- categories and cost centres
// Category value: t = netto and u = brutto - netto when mwstAktiv, else t = brutto, u = 0.

enum RubrikModus : int {
  kModusRubrik = -1,     // b = category id (with direct sub-categories, VAT parts)
  kModusEinnahmen = 0,   // gross income
  kModusAusgaben = 1,    // gross expenses x ausgabenVorzeichen
  kModusUmbuchung = 2,   // b = -1: - t of outgoing transfers; b = 1: + t of incoming ones
};
inline constexpr std::int32_t kAlleKStellen = 5105;

// auswahl: account id, 5000, 5001 or 5002, tested against konto1 (incoming transfers: konto2).
Float80 RubrikSumme(const Buch& buch, std::int32_t auswahl, std::int32_t b, int modus,
                    const MonatsZeitraum& zeitraum, Unlesbar* unlesbar = nullptr);

// RubrikSumme in mode -1 for every entry of Konten at once (indexed by position; zero for
// entries that no booking names), from one walk over Buchungen.
std::vector<Float80> RubrikSummen(const Buch& buch, std::int32_t auswahl,
                                  const MonatsZeitraum& zeitraum, Unlesbar* unlesbar = nullptr);
// The same for several periods (columns of a cross-tabulation, which may overlap) from one
// walk: result[spalte][position].
std::vector<std::vector<Float80>> RubrikSummenJeZeitraum(const Buch& buch, std::int32_t auswahl,
                                                         const std::vector<MonatsZeitraum>& spalten,
                                                         Unlesbar* unlesbar = nullptr);

// As RubrikSumme, only bookings of cost centre kstelle (5105: every one), and the account
// selection passes when it selects konto1 or konto2; a transfer still counts outgoing only
// from a selected konto1 and incoming only into a selected konto2.
Float80 RubrikKStelleSumme(const Buch& buch, std::int32_t kstelle, std::int32_t b,
                           std::int32_t auswahl, const MonatsZeitraum& zeitraum, int modus,
                           Unlesbar* unlesbar = nullptr);

enum RubrikWert : int {
  kWertBrutto = 0,
  kWertNetto = 1,
  kWertSteuer = 2,
  kWertSteuerAlleEinnahmen = 3,  // plus the tax of every income booking
  kWertSteuerAlleAusgaben = 4,   // plus the tax of every expense booking
};
// The category (and with mitUnterrubriken its direct sub-categories): anfangsstand plus the
// bookings with datum <= D (D = 0: all) on it. Transfers never count.
Float80 RubrikenStand(const Buch& buch, std::int32_t rubrik, int wertModus, bool mitUnterrubriken,
                      double datum, Unlesbar* unlesbar = nullptr);

// kstelle != 0: startwert plus the income/expense bookings of that cost centre whose konto1
// is selected. kstelle 0: bookings without cost centre whose konto1 or konto2 is selected,
// transfers included (- on konto1, + on konto2).
Float80 KStellenStand(const Buch& buch, std::int32_t kstelle, std::int32_t auswahl, bool netto,
                      double datum, Unlesbar* unlesbar = nullptr);

// --- VAT

struct Umsatzsteuer {
  Float80 steuer = 0;
  Float80 umsatz = 0;  // net turnover of the bookings counted
};
// seite 0 income, 1 expense. satz: rate text ("19,0"), nullopt for any rate; for expenses
// every rate counts. A rate text that is no number matches no booking. Only bookings with
// brutto != netto count.
Umsatzsteuer UmsatzsteuerJeSatz(const Buch& buch, int seite, std::optional<std::string_view> satz,
                                const MonatsZeitraum& zeitraum, Unlesbar* unlesbar = nullptr);

}  // namespace tessavo
