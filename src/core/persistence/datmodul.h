#pragma once
// The book file (".qlx", backup copies ".ql_", templates ".qlt"): a sequence of tagged
// values, read and written whole.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/buch.h"
#include "core/persistence/ergebnis.h"

namespace tessavo {

// Load results.
inline constexpr std::int32_t kNichtGeladen = -1;
inline constexpr std::int32_t kGeladen = 0;
inline constexpr std::int32_t kKonvertiert = 1;        // converted from the older format
inline constexpr std::int32_t kSicherheitskopie = 2;  // loaded from a backup copy

enum class KennwortArt { Oeffnen, Schreiben };

// Asks the user for a password of the book; true when the right one was given.
// `gespeichert` is the scrambled password of the book's master data.
using KennwortAbfrage =
    std::function<bool(KennwortArt art, const std::string& gespeichert, const std::string& pfad)>;

// Told the share of the file read so far (0..1, rising, 1 once the records are read); false
// stops the load. Called from the thread that loads.
using LadeFortschritt = std::function<bool(double anteil)>;

struct LadeOptionen {
  bool asTemplate = false;              // take master data, filters and templates, no bookings
  bool eingabelistenAufbauen = true;    // setting "TextbausteinAutoRefill"
  // Without a question, a book with an open password is not opened and a book with a
  // write-protect password opens read-only. A question answered false about the open password
  // leaves the book unloaded without a message: the question has told the user.
  KennwortAbfrage kennwortAbfrage;
  // No question at all: the caller asks with KennwoerterAbfragen once the load is done, on
  // its own thread (a load on a worker must not show a dialog).
  bool kennwortNachher = false;
  LadeFortschritt fortschritt;
};

struct LadeErgebnis {
  std::int32_t code = kNichtGeladen;
  std::string meldung;  // why it was not loaded
  bool abgebrochen = false;  // stopped through `fortschritt`: nothing was changed
  // Loaded, but fields that could not be read: dates taken as 30.12.1899, numbers that are
  // no finite value taken as 0. The book is kept; the user is told (LadeHinweis).
  std::int32_t unlesbareDaten = 0;
  std::int32_t unlesbareZahlen = 0;
};

// What the user is told after a load that read some fields as unreadable; empty when none.
std::string LadeHinweis(const LadeErgebnis& ergebnis);

// Loads the file into a fresh book; `buch` is replaced only on success and stays exactly as
// it was otherwise.
LadeErgebnis Load(Buch& buch, const std::string& pfad, const LadeOptionen& optionen = {});
// The same over bytes in memory; `pfad` decides the result code and the last file.
LadeErgebnis LoadAusBytes(Buch& buch, std::string_view bytes, const std::string& pfad,
                          const LadeOptionen& optionen = {});

// The password questions of a loaded book, the open password first: false when it was not
// given, and the book must not be shown. Without the write-protect password the book becomes
// read-only. Without `abfrage` neither password counts as given.
bool KennwoerterAbfragen(Buch& buch, const std::string& pfad, const KennwortAbfrage& abfrage);

// Reads only the header. versionsNr is -1 when the file does not exist (true) or cannot be
// read (false).
bool ReadHeader(const std::string& pfad, versionstyp& kopf);

// Writes the whole book atomically: the old file stays as it was on any error.
DateiErgebnis Save(Buch& buch, const std::string& pfad);
// The bytes Save writes; an error when a text cannot be written in Windows-1252.
DateiErgebnis BuchZuBytes(const Buch& buch, std::string& bytes);

// Sample chart of accounts: a count followed by account records as in the book file.
// "ktorahmenm.qls" for a book with VAT, "ktorahmen.qls" without.
const char* BeispielkontenrahmenName(bool mwstAktiv);
// Replaces Konten by the chart, each entry reconciled "yesterday". A missing file changes
// nothing (done); a damaged one leaves Konten as it was (an error).
DateiErgebnis BeispielkontenrahmenLaden(Buch& buch, const std::string& pfad);
DateiErgebnis BeispielkontenrahmenSpeichern(const Buch& buch, const std::string& pfad);

// The notes file: the number of notes (raw Int32), then each note's fields in the book file's
// value encoding. A missing file gives no notes; a damaged one gives none and the message.
// Writing is atomic: a failed write leaves the old file.
DateiErgebnis NotizenLesen(const std::string& pfad, std::vector<notiztyp>& notizen);
DateiErgebnis NotizenSchreiben(const std::string& pfad, const std::vector<notiztyp>& notizen);

}  // namespace tessavo
