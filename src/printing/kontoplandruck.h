#pragma once
// The printed chart of accounts: income and expense categories side by side, then the money
// accounts ("Bestandskonten") and the asset accounts ("Sparkonten") with their bank data.

#include "core/masterdata/kontoplan.h"
#include "printing/druckrahmen.h"

namespace tessavo::druck {

inline constexpr int kKontoplanDruckPosition = 8;

class KontoplanDruck : public IPrint {
 public:
  // `plan` gives the tree order (sub-categories right after their parent).
  KontoplanDruck(const Buch& buch, const Kontoplan& plan);

  void DruckeBericht(TmyPagePrinter& drucker) override;
  void DruckeSeitenkopf(TmyPagePrinter& drucker) override;
  Seitenaufbau DruckeSchrittweise(TmyPagePrinter& drucker) override;

 private:
  enum class Teil { Keiner, Rubriken, Bestandskonten, Sparkonten };
  void RubrikenKopf(TmyPagePrinter& drucker);
  void KontenKopf(TmyPagePrinter& drucker);
  void KontenTeil(TmyPagePrinter& drucker, Teil teil, std::int32_t art);
  struct Linien;
  std::string RubrikenFormat(Linien linien) const;
  std::string KontenFormat(Linien linien) const;
  std::string Spalte(double breite, bool oben, bool unten, bool mitte, bool links, bool rechts, bool fett,
                     bool erweitert) const;

  const Buch& buch_;
  const Kontoplan& plan_;
  druckereinstellungtyp einstellung_;
  Teil teil_ = Teil::Keiner;
  int w_ = 0;  // printable width, whole millimetres
};

}  // namespace tessavo::druck
