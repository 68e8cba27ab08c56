#pragma once
// Lookups over the open book: accounts and categories, cost centres, VAT rates, the lists the
// windows offer, usage counts and templates. Nothing found gives -1, 0 or an empty text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/buch.h"

namespace tessavo {

// --- accounts and categories (Konten); "first" means first in Konten order

// Root names of the kinds 1..4: the book's names for income and expenses, "Geldkonto",
// "Anlagekonto"; empty for other kinds.
std::string WurzelName(const Buch& buch, std::int32_t art);

std::string KontoName(const Buch& buch, std::int32_t id);
std::string KontoAbk(const Buch& buch, std::int32_t id);
// Parent name + "  \  " + name; the parent is looked for only before the entry.
std::string KontoPfad(const Buch& buch, std::int32_t id);
// The names of all parents and the entry itself joined by " \ " ("Büro \ Porto"); empty
// when there is no such entry.
std::string KontoNamenskette(const Buch& buch, std::int32_t id);
// Root name; when id != 0 followed by " \ " and the path.
std::string KontoVollerPfad(const Buch& buch, std::int32_t id, std::int32_t art);
int KontoIndex(const Buch& buch, std::int32_t id);
std::int32_t KontoArt(const Buch& buch, std::int32_t id);
bool IstSystemKonto(const Buch& buch, std::int32_t id);
bool IstArt(const Buch& buch, std::int32_t art, std::int32_t id);
std::int32_t OberId(const Buch& buch, std::int32_t id);
// Id of the first sub-category of the category; -1 when it has none.
std::int32_t ErstesKind(const Buch& buch, std::int32_t id);
std::string MwstVorgabe(const Buch& buch, std::int32_t id, const std::string& fallback);
// The first entry whose abbreviation or path equals the text, case ignored.
std::int32_t KontoIdVonText(const Buch& buch, std::string_view text);
// Abbreviation search: exact (case ignored), else the longest prefix of the text that some
// eligible abbreviation starts with. Eligible: art == art1 or art == art2 or jedeArt.
std::int32_t KontoSuche(const Buch& buch, std::string_view text, bool jedeArt, std::int32_t art1,
                        std::int32_t art2);
void LoescheArten(Buch& buch, std::int32_t art1, std::int32_t art2);

// --- cost centres and VAT rates

std::int32_t KStelleIdVonAbk(const Buch& buch, std::string_view text);   // 0 for an empty text
std::int32_t KStelleIdVonName(const Buch& buch, std::string_view text);  // 0 for an empty text
std::string KStelleAbk(const Buch& buch, std::int32_t id);
std::string KStelleName(const Buch& buch, std::int32_t id);

struct KStellenTreffer {
  std::string angezeigt;  // what the field shows
  std::string name;       // "-1" when nothing matched
};
KStellenTreffer KStelleSuche(const Buch& buch, std::string_view text);

// Name of the first VAT rate whose `satz` is exactly the text.
std::string MwstName(const Buch& buch, std::string_view satz);

// --- lists offered by the windows: display text and position in the collection

struct ListenEintrag {
  std::string text;
  int position = -1;
  bool operator==(const ListenEintrag&) const = default;
};
using Auswahlliste = std::vector<ListenEintrag>;

// Accounts of kind 3, then of kind 4; display text = name.
Auswahlliste GeldkontenListe(const Buch& buch, bool mitSystem);
// Categories of kind 1 and 2 (art 0) or of one kind; display text = path.
Auswahlliste RubrikenListe(const Buch& buch, std::int32_t art, bool alleEbenen, bool ohneInaktive,
                           bool mitSystem, bool nurBlaetter);
// VAT rates, those whose rate is 0 only when mitNull; display text = id.
Auswahlliste MwstListe(const Buch& buch, bool mitNull);
// The distinct booking dates as DD.MM.YYYY, ascending.
std::vector<std::string> BuchungsdatenListe(const Buch& buch);

// --- usage counts: records of each collection that name the id (a record counts once)

struct Verwendung {
  int gesamt = 0;
  int buchungen = 0;
  int vorlagen = 0;
  int terminbuchungen = 0;
  int rgmBuchungen = 0;
  bool operator==(const Verwendung&) const = default;
};
Verwendung KontoVerwendung(const Buch& buch, std::int32_t id);   // konto1 or konto2
Verwendung KStelleVerwendung(const Buch& buch, std::int32_t id);  // kstelle

// --- templates

int VorlageIndex(const Buch& buch, std::int32_t nummer);
int VorlageIndexVonName(const Buch& buch, std::string_view name);
void VorlageBenutzt(Buch& buch, int position);
void VorlagenNutzungLoeschen(Buch& buch);
// Positions of the 12 most used templates, most used first; equal counts keep their order.
std::vector<int> MeistbenutzteVorlagen(const Buch& buch);

// --- other

// "monatlich" .. "frei" for 0..5, "-1" otherwise.
std::string Intervallname(int index);
// Clears the cost centre of every booking-like record.
void KStellenEntfernen(Buch& buch);

}  // namespace tessavo
