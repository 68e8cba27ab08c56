#include "core/exchange/textfelder.h"

#include <cstring>

namespace tessavo {

void FeldSchreiben(std::string& zeile, std::string_view feld, std::string_view trenn) {
  const bool quoten = !trenn.empty() && (feld.find(trenn) != std::string_view::npos ||
                                         feld.find_first_of("\"\r\n") != std::string_view::npos);
  if (!quoten) {
    zeile += feld;
    return;
  }
  zeile += '"';
  for (const char c : feld) {
    if (c == '"') zeile += '"';
    zeile += c;
  }
  zeile += '"';
}

bool ZeilenLeser::Naechste(std::vector<std::string_view>& felder, std::size_t maxFelder) {
  felder.clear();
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* t = text_.data();
  std::size_t p = pos_;
  std::size_t puffer = 0;  // next own buffer for a quoted field
  bool quoten = trenn_ != '"';
  std::string wegwurf;

  auto ablegen = [&](std::string_view feld) {
    if (felder.size() < maxFelder) felder.push_back(feld);
  };
  // The end of the line (the position of its LF, or n) from p on.
  auto zeilenEnde = [&](std::size_t von) {
    const void* lf = std::memchr(t + von, '\n', n - von);
    return lf ? std::size_t(static_cast<const char*>(lf) - t) : n;
  };

  for (;;) {
    if (quoten && p < n && t[p] == '"') {
      const std::size_t grenze = ohneMehrzeilig_ ? zeilenEnde(p) : n;
      const bool speichern = felder.size() < maxFelder;
      if (speichern && puffer == entquotet_.size()) entquotet_.emplace_back();
      std::string& b = speichern ? entquotet_[puffer] : wegwurf;
      b.clear();
      std::size_t q = p + 1;
      bool zu = false;
      while (q < grenze) {
        const void* f = std::memchr(t + q, '"', grenze - q);
        if (!f) break;
        const std::size_t i = std::size_t(static_cast<const char*>(f) - t);
        b.append(t + q, i - q);
        if (i + 1 < grenze && t[i + 1] == '"') {
          b += '"';
          q = i + 2;
          continue;
        }
        q = i + 1;
        // Only a quote before a separator or the line's end closes; any other is text.
        if (q == n || t[q] == trenn_ || t[q] == '\r' || t[q] == '\n') {
          zu = true;
          break;
        }
        b += '"';
      }
      if (zu) {
        // A CR that does not end the line belongs to the field.
        while (q < n && t[q] != trenn_ && t[q] != '\n') b += t[q++];
        if (!b.empty() && b.back() == '\r' && (q == n || t[q] == '\n')) b.pop_back();
        if (speichern) {
          ablegen(b);
          ++puffer;
        }
        if (q < n && t[q] == trenn_) {
          p = q + 1;
          continue;
        }
        pos_ = q < n ? q + 1 : n;
        return true;
      }
      // No closing quote: from here on a quote closes in its own line or not at all, and
      // the rest of this line is plain text.
      ohneMehrzeilig_ = true;
      quoten = false;
    }
    std::size_t e = p;
    while (e < n && t[e] != trenn_ && t[e] != '\n') ++e;
    std::size_t feldEnde = e;
    const bool zeileZuEnde = e == n || t[e] != trenn_;
    if (zeileZuEnde && feldEnde > p && t[feldEnde - 1] == '\r') --feldEnde;
    ablegen(std::string_view(t + p, feldEnde - p));
    if (!zeileZuEnde) {
      p = e + 1;
      continue;
    }
    pos_ = e < n ? e + 1 : n;
    return true;
  }
}

}  // namespace tessavo
