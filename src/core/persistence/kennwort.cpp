#include "core/persistence/kennwort.h"

#include "core/model/records.h"
#include "core/model/text.h"

namespace tessavo {

namespace {

std::string Verschieben(std::string_view bytes, int um) {
  std::string s(bytes);
  for (char& c : s) c = char((static_cast<unsigned char>(c) + um) & 0xFF);
  return s;
}

}  // namespace

std::optional<std::string> KennwortKodieren(std::string_view klartext) {
  std::string bytes;
  if (!Utf8ZuCp1252(ZeichenKuerzen(klartext, kKennwortLaenge), bytes)) return std::nullopt;
  return Cp1252ZuUtf8(Verschieben(bytes, kKennwortVersatz));
}

std::string KennwortDekodieren(std::string_view kodiert) {
  std::string bytes;
  // Whatever a book file held came from bytes, so this only fails for a text that was never
  // scrambled; it then matches no entry.
  if (!Utf8ZuCp1252(kodiert, bytes)) return {};
  return Cp1252ZuUtf8(Verschieben(bytes, 256 - kKennwortVersatz));
}

bool KennwortRichtig(std::string_view eingabe, std::string_view kodiert) {
  return !kodiert.empty() && KennwortDekodieren(kodiert) == eingabe;
}

}  // namespace tessavo
