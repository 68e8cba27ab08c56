#pragma once
// The printed reconciliation list: title, the line with the kind of accounts, the key date and
// the currency, and the rows as the window shows them.

#include "core/evaluations/abgleich.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

// The reconciliation's print settings are entry 12 of DruckEinstellungen, like its view.
inline constexpr int kAbgleichDruckPosition = kAbgleichEinstellung;
inline constexpr const char* kAbgleichBerichtName = "Kontostände";

class AbgleichDruck : public IPrint {
 public:
  AbgleichDruck(const Buch& buch, const Kontoabgleich& abgleich, Farbe positiv, Farbe negativ);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

  // The column widths (mm) of the last build, fitted to its page.
  const std::vector<double>& Spaltenbreiten() const { return breiten_; }

 private:
  void ZeileSchreiben(TmyPagePrinter& drucker, const AbgleichZeile* zeile) const;

  const Buch& buch_;
  const Kontoabgleich& abgleich_;
  Farbe positiv_, negativ_;
  druckereinstellungtyp einstellung_;
  std::vector<double> breiten_;  // mm, fitted to the page of the current build
};

}  // namespace tessavo::druck
