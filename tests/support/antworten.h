#pragma once
// The scripted answerer: answers core's questions (a MeldungsFrage) and, set with
// ui::SetzeAntworter, every message of the windows' seam, from a script, and records them.

#include <vector>

#include "core/model/meldung.h"

namespace tessavo::test {

struct Antworten {
  std::vector<int> ergebnisse;   // the next answers, in order
  int ja = kKnopfOk;             // when they are used up: the answer to a question offering Ja
  int sonst = kKnopfOk;          // and to every other message
  std::vector<Meldung> gefragt;  // every message asked, in order

  int Antwort(const Meldung& m) {
    gefragt.push_back(m);
    if (ergebnisse.empty()) return (m.knoepfe & kKnopfJa) ? ja : sonst;
    const int e = ergebnisse.front();
    ergebnisse.erase(ergebnisse.begin());
    return e;
  }
  MeldungsFrage Frage() {
    return [this](const Meldung& m) { return Antwort(m); };
  }
};

}  // namespace tessavo::test
