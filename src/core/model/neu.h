#pragma once
// Fresh records and their ids. An allocation whose range is full gives nullopt (or a null
// object); it never loops forever.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/buch.h"

namespace tessavo {

enum class BuchungsSammlung { Buchungen, Vorlagen, Terminbuchungen, RgmBuchungen, Filter };

Buchungen& SammlungVon(Buch& buch, BuchungsSammlung welche);
const Buchungen& SammlungVon(const Buch& buch, BuchungsSammlung welche);
const char* SammlungsName(BuchungsSammlung welche);

// Id ranges of the randomly numbered collections.
inline constexpr std::int32_t kKontoIdMin = -4999, kKontoIdMax = -1;
inline constexpr std::int32_t kTextbausteinIdMin = 20, kTextbausteinIdMax = 1969;
inline constexpr std::int32_t kMwstIdMin = 20000, kMwstIdMax = 20099;
inline constexpr std::int32_t kKStelleIdMin = 20100, kKStelleIdMax = 20199;

std::optional<std::int32_t> NeueKontoId(const Konten& konten);
std::optional<std::int32_t> NeueTextbausteinId(const Textbausteine& liste);
std::optional<std::int32_t> NeueKStelleId(const KStellen& liste);
std::optional<std::int32_t> NeueMwstId(const MwstSaetze& liste);
// Largest number + 1 above the collection's floor (Buchungen 0, Vorlagen 10000,
// RgmBuchungen 11000, Filter 12000, Terminbuchungen 13000).
std::optional<std::int32_t> NeueNummer(const Buchungen& liste, BuchungsSammlung welche);
// One character 48..127 and a number 100..999, unique among the recurring bookings and not the
// beginning of any booking's execution mark.
std::optional<std::string> NeueRgmKennung(const Buch& buch);

// `heute` dates the account's last reconciliation to the day before.
std::unique_ptr<TKontoObject> NeuesKonto(const Konten& konten, std::int32_t art,
                                         const std::string& name, std::int32_t oberId, double heute);
// The defaults of a new record of the collection, dated `heute`, without number (and, for a
// recurring booking, without its key).
buchungstyp BuchungsVorgaben(BuchungsSammlung welche, double heute);
std::unique_ptr<TBuchungObject> NeuerBuchungsDatensatz(const Buch& buch, BuchungsSammlung welche);
std::unique_ptr<TTBSObject> NeuerTextbaustein(const Textbausteine& liste, const std::string& text,
                                              const std::string& abk, bool systemEintrag);
std::unique_ptr<TKStelleObject> NeueKStelle(const KStellen& liste, const std::string& name,
                                            const std::string& abk);
std::unique_ptr<TMWSTObject> NeuerMwstSatz(const MwstSaetze& liste, const std::string& name,
                                           const std::string& satz);
std::unique_ptr<TDruckObject> NeueDruckEinstellung(int position);
// The print settings of a report at `position`; a book with fewer entries (an older file)
// grows by default entries first, so the report keeps its own settings from then on.
druckereinstellungtyp& DruckEinstellungAn(Buch& buch, int position);
// A copy of the entry; the defaults when the book has none at `position`.
druckereinstellungtyp DruckEinstellungLesen(const Buch& buch, int position);
std::unique_ptr<TNutzerObject> NeueNutzerEinstellung(int position);
stammdatentyp StammdatenZuruecksetzen(bool mwstAktiv);
versionstyp KopfZuruecksetzen();
abfragetyp NeueAbfrage();

}  // namespace tessavo
