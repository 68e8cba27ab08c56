/*
 * Writes a whole book as one JSON object, assembling the outer structure by hand. The header and
 * master data come first, followed by one array per collection. Every record passes through the
 * field functions of felder.h into a JsonFelder visitor, which builds a small object that is
 * dumped on a line of its own. Collections of bookings are decoded one entry at a time into a
 * single TBuchungObject that is reused for every entry. Text that is not valid UTF-8 is replaced
 * during the dump instead of stopping the output.
 */
#include "jsondump.h"

#include <utility>
#include <nlohmann/json.hpp>

#include "core/model/datum.h"
#include "core/persistence/felder.h"

namespace tessavo::cli {
namespace {

using Json = nlohmann::ordered_json;

// Field visitor of felder.h that collects the fields of one record.
struct JsonFelder {
  // The visitor collects the fields in the order the field function visits them, because the
  // object is ordered.
  Json j = Json::object();

  void Int(const char* name, std::int32_t x) { j[name] = x; }
  void Bool(const char* name, bool x) { j[name] = x; }
  template <std::size_t N>
  void Bools(const char* name, const std::array<bool, N>& x) { j[name] = x; }
  // The 80-bit value is narrowed to double, which is the number type JSON can hold.
  void Float(const char* name, Float80 x) { j[name] = double(x); }
  void Double(const char* name, double x) { j[name] = x; }
  void Text(const char* name, const std::string& x) { j[name] = x; }
  void KurzText(const char* name, const std::string& x, std::size_t) { j[name] = x; }
  // A date that cannot be turned into text is written as an empty string.
  void Datum(const char* name, double x) { j[name] = DatumText(x).value_or(""); }
  // A reconciliation date of 0 is written as "0", which keeps it apart from a date that has no
  // text.
  void AbgleichDatum(const char* name, double x) { j[name] = x == 0 ? "0" : DatumText(x).value_or(""); }
  void Liste(const char* name, const std::vector<std::string>& x) { j[name] = x; }
};

template <class R, class Felder>
Json Objekt(const R& r, Felder felder) {
  JsonFelder v;
  felder(v, r);
  // The collected object is moved out of the visitor, so it is not copied.
  return std::move(v.j);
}

template <class Obj, class Felder>
void Liste(std::ostream& out, const char* name, const Sammlung<Obj>& liste, Felder felder) {
  // Each array starts with a comma, because the header is always written before it. "[]" results
  // when the collection is empty.
  out << ",\n\"" << name << "\": [";
  bool erster = true;
  for (const Obj& o : liste) {
    out << (erster ? "\n" : ",\n") << Objekt(o, felder).dump(-1, ' ', false, Json::error_handler_t::replace);
    erster = false;
  }
  out << (erster ? "]" : "\n]");
}

void Liste(std::ostream& out, const char* name, const Buchungen& liste) {
  out << ",\n\"" << name << "\": [";
  TBuchungObject o;
  for (int i = 0; i < liste.Count(); ++i) {
    // Each entry is decoded into the same TBuchungObject, so memory use does not grow with the
    // number of bookings.
    liste[i].Lesen(o.daten);
    out << (i == 0 ? "\n" : ",\n")
        << Objekt(std::as_const(o), [](auto& v, auto& b) { FelderBuchung(v, b); })
               .dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  out << (liste.Empty() ? "]" : "\n]");
}

}  // namespace

void BuchAlsJson(const Buch& buch, std::ostream& out) {
  auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  Json stammdaten = Objekt(buch.stammdaten, [](auto& v, auto& s) { FelderStammdaten(v, s); });
  // Scrambled passwords are as good as plain ones: say only whether one is set.
  for (const char* feld : {"kennwort", "schreibschutzKennwort"})
    stammdaten[feld] = stammdaten[feld].get<std::string>().empty() ? "" : "(gesetzt)";

  out << "{\n\"kopf\": " << dump(Objekt(buch.kopf, [](auto& v, auto& k) { FelderKopf(v, k); }));
  out << ",\n\"stammdaten\": " << dump(stammdaten);
  Liste(out, "konten", buch.konten, [](auto& v, auto& o) { FelderKonto(v, o); });
  Liste(out, "textbausteine", buch.textbausteine, [](auto& v, auto& o) { FelderTextbaustein(v, o); });
  Liste(out, "kstellen", buch.kstellen, [](auto& v, auto& o) { FelderKStelle(v, o); });
  // The filters, bookings, templates, scheduled bookings and Rgm bookings all go through the
  // bookings overload and are written with the booking fields.
  Liste(out, "filter", buch.filter);
  Liste(out, "mwstSaetze", buch.mwstSaetze, [](auto& v, auto& o) { FelderMwst(v, o); });
  Liste(out, "druckEinstellungen", buch.druckEinstellungen, [](auto& v, auto& o) { FelderDruck(v, o); });
  Liste(out, "nutzerEinstellungen", buch.nutzerEinstellungen, [](auto& v, auto& o) { FelderNutzer(v, o); });
  Liste(out, "buchungen", buch.buchungen);
  Liste(out, "vorlagen", buch.vorlagen);
  Liste(out, "terminbuchungen", buch.terminbuchungen);
  Liste(out, "rgmBuchungen", buch.rgmBuchungen);
  out << "\n}\n";
}

}  // namespace tessavo::cli
