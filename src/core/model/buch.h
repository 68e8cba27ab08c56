#pragma once
// The whole open book in one object, so that a load can fill a fresh one and the caller
// takes it only on success.

#include <string>
#include <vector>

#include "core/model/buchungen.h"
#include "core/model/records.h"
#include "core/model/sammlung.h"
#include "core/model/umgebung.h"

namespace tessavo {

// Number of entries of DruckEinstellungen and NutzerEinstellungen in a new book, and after a load.
inline constexpr int kEinstellungenNeu = 25;
inline constexpr int kEinstellungenGeladen = 26;

struct Buch {
  versionstyp kopf;
  stammdatentyp stammdaten;

  Konten konten;
  Buchungen buchungen;
  Buchungen vorlagen;
  Buchungen terminbuchungen;
  Buchungen rgmBuchungen;
  Buchungen filter;
  Textbausteine textbausteine;
  KStellen kstellen;
  MwstSaetze mwstSaetze;
  DruckEinstellungen druckEinstellungen;
  NutzerEinstellungen nutzerEinstellungen;

  // Input completion: distinct booking texts and remarks of Buchungen, sorted.
  std::vector<std::string> buchungstextListe;
  std::vector<std::string> bemerkungListe;
  // The lists are still to be built from Buchungen (EingabelistenBereitstellen).
  bool eingabelistenAusstehend = false;

  // Program state kept beside the book.
  bool schreibgeschuetzt = false;  // opened without the write-protect password
  std::string letzteDatei;         // last ".qlx" opened or saved
  Uhr uhr;                         // today, for everything computed from this book
};

}  // namespace tessavo
