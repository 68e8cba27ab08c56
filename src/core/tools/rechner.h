#pragma once
// The pocket calculator without a screen: a display of limited width, a running left-to-right
// accumulator and, side by side, the whole expression typed since the last "=", which is
// evaluated with the usual precedence and is what the display shows after an operator. The
// window (and the booking editor's small calculator) feed it keys and show Anzeige().

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/float80.h"

namespace tessavo {

// An expression of numbers with a decimal comma, "+", "-", "*", "/" (multiplication and
// division first) and parentheses; a "-" before a number or a parenthesis negates it
// ("5*(-2,00)"). nullopt for a text that is no such expression and for a division by zero.
std::optional<Float80> AusdruckBerechnen(std::string_view ausdruck);

// A result as the calculator shows it: two decimals with a comma, no thousands separators,
// rounded to 15 significant digits ("14,00", "-0,50").
std::string RechnerText(Float80 wert);

class Rechner {
 public:
  enum Zustand : int { kNeueZahl = 0, kTippen = 1, kFehler = 2, kUeberlauf = 3 };

  // `stellen`: the most characters the display holds (17 in the window, 13 in the editor).
  explicit Rechner(std::size_t stellen = 17);

  // One key: '0'..'9', ',' or '.', '+', '-', '*', '/', '=', '#' (sign), 'C' or 'c', '\b'
  // (backspace). In the error and overflow states only 'C' is carried out. False for a key
  // the calculator does not know (nothing changes).
  bool Taste(char taste);

  // What the display shows: the number, or "Fehler" / "Überlauf".
  std::string Anzeige() const;
  Zustand Stand() const { return zustand_; }
  Float80 Akkumulator() const { return akku_; }
  const std::string& Ausdruck() const { return ausdruck_; }
  // The last key led into the error or overflow state (the window beeps).
  bool Piepen() const { return piepen_; }

 private:
  void Zeigen(std::string text);
  Float80 Wert() const;
  void Ziffer(char ziffer);
  void Komma();
  void Operator(char op);

  std::size_t stellen_;
  std::string anzeige_ = "0";
  Zustand zustand_ = kNeueZahl;
  Float80 akku_ = 0;
  char offen_ = 0;  // pending operator: 0 none, '+', '-', '*', '/', '='
  std::string ausdruck_;
  bool piepen_ = false;
};

}  // namespace tessavo
