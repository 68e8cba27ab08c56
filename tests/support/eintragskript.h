#pragma once
// The entry dialog answered from a script: each step sets the data and says OK or cancel;
// when the steps are used up the dialog is cancelled. Records what each showing got.

#include <functional>
#include <utility>
#include <vector>

#include "core/masterdata/eintragdaten.h"

namespace tessavo::test {

struct EintragSkript {
  std::vector<std::pair<bool, std::function<void(EintragDaten&)>>> schritte;
  std::vector<EintragMaske> masken;
  std::vector<EintragDaten> gezeigt;
  EintragDialog Funktion() {
    return [this](const EintragMaske& m, EintragDaten& d) {
      masken.push_back(m);
      gezeigt.push_back(d);
      if (schritte.empty()) return false;
      auto [ok, setzen] = schritte.front();
      schritte.erase(schritte.begin());
      if (setzen) setzen(d);
      return ok;
    };
  }
};

}  // namespace tessavo::test
