#pragma once
// Due dates of recurring bookings, the due list, and turning a plan into a booking.
//
// A due date of a recurring booking counts as executed when some booking carries the plan's key
// followed by the unshifted date as "ddmmyy" in its rgmKennung. `FaelligkeitsKontext` collects
// those marks and the earliest booking month once, so a list over many plans does not walk the
// bookings per candidate; build a new one after the bookings changed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/evaluations/salden.h"
#include "core/model/buch.h"
#include "core/model/float80.h"
#include "core/model/meldung.h"
#include "core/persistence/einstellungen.h"

namespace tessavo {

class FaelligkeitsKontext {
 public:
  explicit FaelligkeitsKontext(const Buch& buch);

  const Buch& Buchdaten() const { return buch_; }
  double Heute() const { return heute_; }
  // First day of the earliest month holding a booking, or of the current month when no booking
  // is earlier.
  double Untergrenze() const { return untergrenze_; }
  bool Ausgefuehrt(std::string_view kennung, double datum) const;

 private:
  const Buch& buch_;
  double heute_ = 0;
  double untergrenze_ = 0;
  std::unordered_set<std::string_view> marken_;  // views into the bookings' text table
};

// The next due date of the recurring booking `r` on or after `ab`, or 0 when there is none
// (expired). Without `ohneVerschiebung` the weekend shift of the master data is applied.
double NaechsteFaelligkeit(const FaelligkeitsKontext& k, const buchungstyp& r, bool ohneVerschiebung, double ab);
double NaechsteFaelligkeit(const Buch& buch, const buchungstyp& r, bool ohneVerschiebung, double ab);

// The month flags of an interval 0..4 from the first due date (interval 5 "frei": unchanged).
std::array<bool, 12> MonateAusZyklus(double erstmals, int zyklus, const std::array<bool, 12>& bisher = {});

// Key + the date as "ddmmyy" (K523 and 15.03.2004 give K523150304).
std::string Ausfuehrungsmarke(std::string_view kennung, double datum);

// Picture of a plan: 0 not due (after today), 1 due (today), 2 overdue, 3 expired (datum 0).
enum FaelligStatus : int { kNichtFaellig = 0, kFaellig = 1, kUeberfaellig = 2, kAbgelaufen = 3 };
int StatusZu(double datum, double heute);

// --- the due list

struct FaelligEintrag {
  std::string zeile;        // "11001-2", "13004-0"
  std::string sortierung;   // "yyyymmdd-k"
  std::int32_t nummer = 0;  // of the plan
  bool rgm = false;         // recurring booking, else scheduled booking
  int k = 0;                // the k-th due date of the plan in the range (0: scheduled)
  double faellig = 0;       // with weekend shift
  double unverschoben = 0;  // the due date the execution mark names
  int status = kNichtFaellig;
};

struct FaelligBereich {
  double von = 0, bis = 0;
};
// today - days back .. today + days forward from view settings entry 3 (a stored value above
// 1095 back or 3650 forward counts as 15).
FaelligBereich FaelligBereichAusAnsicht(const Buch& buch);

// Every scheduled booking dated in [von, bis] and every due date of every recurring booking in
// it, in sort-key order.
std::vector<FaelligEintrag> FaelligListe(const Buch& buch, double von, double bis);

// --- projections over the plans

// anfangsstand of the account, its non-cancelled bookings up to `bis` (0: all), and the plans
// due in [von, bis]: scheduled bookings by their date, recurring ones by their unshifted due
// dates (a Saturday occurrence counts once; the walk goes on from the day after the Monday).
Float80 KontostandPrognose(const Buch& buch, std::int32_t konto, double von, double bis,
                           Unlesbar* unlesbar = nullptr);

struct FaelligSummenWerte {
  Float80 einnahmen = 0, ausgaben = 0;          // with transfers
  Float80 einnahmenReal = 0, ausgabenReal = 0;  // without
};
// The expected income and expenses of the plans due in [von, bis], gross or net.
FaelligSummenWerte FaelligSummen(const Buch& buch, bool brutto, double von, double bis);

// --- execution (the question is asked through `frage` when Einstellungen::buchung is set)

struct Ausfuehrung {
  bool ausgefuehrt = false;  // false: the user said no, or nothing to execute
  std::int32_t nummer = 0;   // the new booking's number
  double datum = 0;
  std::string marke;         // rgmKennung of the new booking ("" for a scheduled booking)
};

// The scheduled booking `nummer` becomes a booking and is removed.
Ausfuehrung TerminbuchungAusfuehren(Buch& buch, Einstellungen& e, std::int32_t nummer, const MeldungsFrage& frage);
// The next open due date of the recurring booking `nummer` (its window's "Ausführen").
Ausfuehrung RgmBuchungAusfuehren(Buch& buch, Einstellungen& e, std::int32_t nummer, const MeldungsFrage& frage);
// A row of the due list: a recurring due date (the receipt number kept) or a scheduled booking.
Ausfuehrung FaelligAusfuehren(Buch& buch, Einstellungen& e, const FaelligEintrag& eintrag,
                              const MeldungsFrage& frage);

}  // namespace tessavo
