#include "core/tools/rechner.h"

#include <cmath>
#include <cstdio>

#include "core/model/betrag.h"

namespace tessavo {
namespace {

// Recursive descent over the text: Summe := Produkt {("+"|"-") Produkt};
// Produkt := Faktor {("*"|"/") Faktor}; Faktor := "-" Faktor | "(" Summe ")" | Zahl.
class Leser {
 public:
  explicit Leser(std::string_view text) : t_(text) {}

  std::optional<Float80> Ganz() {
    auto wert = Summe();
    if (!wert || i_ != t_.size()) return std::nullopt;
    return wert;
  }

 private:
  char Jetzt() const { return i_ < t_.size() ? t_[i_] : '\0'; }

  std::optional<Float80> Summe() {
    auto links = Produkt();
    while (links && (Jetzt() == '+' || Jetzt() == '-')) {
      const char op = t_[i_++];
      const auto rechts = Produkt();
      if (!rechts) return std::nullopt;
      *links = op == '+' ? *links + *rechts : *links - *rechts;
    }
    return links;
  }

  std::optional<Float80> Produkt() {
    auto links = Faktor();
    while (links && (Jetzt() == '*' || Jetzt() == '/')) {
      const char op = t_[i_++];
      const auto rechts = Faktor();
      if (!rechts) return std::nullopt;
      if (op == '/' && *rechts == 0) return std::nullopt;
      *links = op == '*' ? *links * *rechts : *links / *rechts;
    }
    return links;
  }

  std::optional<Float80> Faktor() {
    if (++tiefe_ > 200) return std::nullopt;  // a text of nothing but "(" or "-" must not exhaust the stack
    std::optional<Float80> wert;
    if (Jetzt() == '-') {
      ++i_;
      wert = Faktor();
      if (wert) wert = -*wert;
    } else if (Jetzt() == '(') {
      ++i_;
      wert = Summe();
      if (Jetzt() != ')') wert.reset();
      ++i_;
    } else {
      const std::size_t anfang = i_;
      while (i_ < t_.size() && ((t_[i_] >= '0' && t_[i_] <= '9') || t_[i_] == ',')) ++i_;
      if (i_ > anfang) wert = ZahlLesen(t_.substr(anfang, i_ - anfang), Zahlform::Anzeige);
    }
    --tiefe_;
    return wert;
  }

  std::string_view t_;
  std::size_t i_ = 0;
  int tiefe_ = 0;
};

}  // namespace

std::optional<Float80> AusdruckBerechnen(std::string_view ausdruck) { return Leser(ausdruck).Ganz(); }

std::string RechnerText(Float80 wert) {
  if (!std::isfinite(wert)) return "Überlauf, keine Zahl";  // longer than any display
  // 15 significant digits, then two decimals; a value with more than 15 digits before the
  // comma is written with an exponent, which no display holds.
  if (std::fabs(wert) >= 1e15L) {
    char puffer[48];
    std::snprintf(puffer, sizeof puffer, "%.14LE", wert);
    return puffer;
  }
  char puffer[48];
  std::snprintf(puffer, sizeof puffer, "%.14Le", wert);
  Float80 gerundet = std::strtold(puffer, nullptr);
  if (gerundet == 0) gerundet = 0;  // no "-0,00"
  return BetragEditText(gerundet, 2);
}

Rechner::Rechner(std::size_t stellen) : stellen_(stellen) {}

std::string Rechner::Anzeige() const {
  if (zustand_ == kFehler) return "Fehler";
  if (zustand_ == kUeberlauf) return "Überlauf";
  return anzeige_;
}

void Rechner::Zeigen(std::string text) {
  if (text.size() > stellen_) {
    zustand_ = kUeberlauf;
    return;
  }
  anzeige_ = std::move(text);
}

Float80 Rechner::Wert() const { return ZahlLesen(anzeige_, Zahlform::Anzeige).value_or(0); }

bool Rechner::Taste(char taste) {
  const Zustand vorher = zustand_;
  const bool loeschen = taste == 'C' || taste == 'c';
  const bool bekannt = loeschen || (taste >= '0' && taste <= '9') || taste == ',' || taste == '.' || taste == '+' ||
                       taste == '-' || taste == '*' || taste == '/' || taste == '=' || taste == '#' || taste == '\b';
  if (!bekannt) return false;
  piepen_ = false;
  if (loeschen) {
    zustand_ = kNeueZahl;
    anzeige_ = "0";
    akku_ = 0;
    offen_ = 0;
    ausdruck_.clear();
    return true;
  }
  if (zustand_ == kFehler || zustand_ == kUeberlauf) return true;
  if (taste >= '0' && taste <= '9') {
    Ziffer(taste);
  } else if (taste == ',' || taste == '.') {
    Komma();
  } else if (taste == '\b') {
    std::string text = anzeige_;
    // Bytes of a multi-byte character never stand here: the display holds digits, "," and "-".
    if (!text.empty()) text.pop_back();
    if (text.empty() || text == "-") text = "0";
    Zeigen(text);
    if (zustand_ != kUeberlauf) zustand_ = kTippen;
  } else if (taste == '#') {
    Zeigen(RechnerText(-Wert()));
  } else {
    Operator(taste);
  }
  piepen_ = zustand_ != vorher && (zustand_ == kFehler || zustand_ == kUeberlauf);
  return true;
}

void Rechner::Ziffer(char ziffer) {
  std::string text = anzeige_;
  if (zustand_ == kNeueZahl || text == "0") text.clear();
  text += ziffer;
  Zeigen(text);
  if (zustand_ != kUeberlauf) zustand_ = kTippen;
}

void Rechner::Komma() {
  // After an operator or "=" the comma starts a new number ("0,"), as a digit would; otherwise
  // it would be appended to the shown result ("2,00" and then "5" read as 2,005).
  std::string text = zustand_ == kNeueZahl ? "0" : anzeige_;
  if (text.find(',') == std::string::npos) text += ',';
  Zeigen(text);
  if (zustand_ != kUeberlauf) zustand_ = kTippen;
}

void Rechner::Operator(char op) {
  const Float80 d = Wert();
  ausdruck_ += d < 0 ? "(" + anzeige_ + ")" : anzeige_;
  switch (offen_) {
    case '*': Zeigen(RechnerText(akku_ * d)); break;
    case '+': Zeigen(RechnerText(d + akku_)); break;
    case '-': Zeigen(RechnerText(akku_ - d)); break;
    case '/':
      if (d != 0)
        Zeigen(RechnerText(akku_ / d));
      else
        zustand_ = kFehler;
      break;
    default: break;
  }
  if (zustand_ == kFehler) return;
  // The display of the expression decides: an accumulator too long to show is no overflow.
  zustand_ = kNeueZahl;
  akku_ = Wert();
  offen_ = op;
  ausdruck_ += op;
  const std::optional<Float80> wert = AusdruckBerechnen(std::string_view(ausdruck_).substr(0, ausdruck_.size() - 1));
  if (wert)
    Zeigen(RechnerText(*wert));
  else
    zustand_ = kFehler;
  if (op == '=') ausdruck_.clear();
}

}  // namespace tessavo
