#include "core/persistence/atomar.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace tessavo {
namespace fs = std::filesystem;

namespace {
const char* FehlerText(int nr) {
  switch (nr) {
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
    case EPERM: return "Zugriff verweigert";
    case ENOSPC: return "Kein Speicherplatz mehr auf dem Datenträger";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EROFS: return "Datenträger ist schreibgeschützt";
    case EISDIR: return "Ist ein Verzeichnis";
    case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis";
    case ENAMETOOLONG: return "Dateiname zu lang";
    case EIO: return "Ein-/Ausgabefehler";
    default: return std::strerror(nr);
  }
}

std::string SystemFehler(const std::string& was, const std::string& pfad, int nr) {
  return was + " „" + pfad + "“: " + FehlerText(nr) + ".";
}

constexpr std::string_view kTempZeichen = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempZufall = 6;
// A save killed longer ago than this is over; younger files may belong to a save running now.
constexpr auto kTempAlter = std::chrono::minutes(10);

// ".NAME.tmp-" + six characters: the temporary files of the target NAME, and nothing else.
bool IstEigeneTempDatei(std::string_view name, std::string_view praefix) {
  if (name.size() != praefix.size() + kTempZufall || !name.starts_with(praefix)) return false;
  return name.substr(praefix.size()).find_first_not_of(kTempZeichen) == std::string_view::npos;
}

// Removes what killed saves of the same target left behind.
void AlteTempDateienEntfernen(const std::string& verzeichnis, const std::string& praefix) {
  DIR* dir = ::opendir(verzeichnis.empty() ? "." : verzeichnis.c_str());
  if (!dir) return;
  const auto grenze = std::chrono::system_clock::now() - kTempAlter;
  while (const dirent* e = ::readdir(dir)) {
    if (!IstEigeneTempDatei(e->d_name, praefix)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) < grenze) ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

// Like mkstemp, but the file is created with the target's access rights from the start.
int TempDateiAnlegen(std::string& pfad, mode_t modus) {
  for (int versuch = 0; versuch < 100; ++versuch) {
    unsigned char zufall[kTempZufall];
    if (::getrandom(zufall, sizeof zufall, 0) != ssize_t(sizeof zufall)) return -1;
    for (std::size_t i = 0; i < kTempZufall; ++i)
      pfad[pfad.size() - kTempZufall + i] = kTempZeichen[zufall[i] % kTempZeichen.size()];
    const int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}
}  // namespace

AtomareDatei::~AtomareDatei() { Verwerfen(); }

void AtomareDatei::Verwerfen() {
  if (datei_) std::fclose(datei_);
  datei_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

DateiErgebnis AtomareDatei::Oeffnen(const std::string& pfad) {
  Verwerfen();
  fehlerNr_ = 0;
  // Write through a symbolic link to its target instead of replacing the link.
  std::error_code ec;
  ziel_ = fs::is_symlink(pfad, ec) ? fs::weakly_canonical(pfad, ec).string() : pfad;
  if (ec || ziel_.empty()) ziel_ = pfad;

  // Keep the access rights of the file we replace; a new file gets the usual ones.
  struct stat st {};
  mode_t modus;
  if (::stat(ziel_.c_str(), &st) == 0) {
    modus = st.st_mode & 07777;
    // Renaming over a write-protected file would replace it; the protection is meant for us too
    // (root may write anything, so the mode bits decide as well).
    if (S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || (::faccessat(AT_FDCWD, ziel_.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES))) {
      DateiErgebnis e = DateiErgebnis::Fehler(kSchreibgeschuetztMeldung);
      e.schreibgeschuetzt = true;
      return e;
    }
  } else {
    mode_t maske = ::umask(0);
    ::umask(maske);
    modus = 0666 & ~maske;
  }
  fs::path p(ziel_);
  temp_ = (p.parent_path() / ("." + p.filename().string() + ".tmp-XXXXXX")).string();
  int fd = TempDateiAnlegen(temp_, modus);
  if (fd < 0) {
    temp_.clear();
    return DateiErgebnis::Fehler(SystemFehler("Die Datei kann nicht angelegt werden", pfad, errno));
  }
  ::fchmod(fd, modus);  // open applied the umask; the replaced file's rights are kept exactly
  datei_ = ::fdopen(fd, "wb");
  if (!datei_) {
    DateiErgebnis fehler = DateiErgebnis::Fehler(SystemFehler("Die Datei kann nicht angelegt werden", pfad, errno));
    ::close(fd);
    Verwerfen();
    return fehler;
  }
  static thread_local char puffer[1 << 16];
  std::setvbuf(datei_, puffer, _IOFBF, sizeof puffer);
  return {};
}

void AtomareDatei::Schreiben(std::string_view bytes) {
  if (!datei_ || fehlerNr_ || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), datei_) != bytes.size()) fehlerNr_ = errno ? errno : EIO;
}

DateiErgebnis AtomareDatei::Abschliessen() {
  if (!datei_) return DateiErgebnis::Fehler("Die Datei „" + ziel_ + "“ ist nicht geöffnet.");
  if (!fehlerNr_ && std::fflush(datei_) != 0) fehlerNr_ = errno;
  if (!fehlerNr_ && ::fsync(::fileno(datei_)) != 0) fehlerNr_ = errno;
  int rc = std::fclose(datei_);
  datei_ = nullptr;
  if (!fehlerNr_ && rc != 0) fehlerNr_ = errno;
  if (!fehlerNr_ && ::rename(temp_.c_str(), ziel_.c_str()) != 0) fehlerNr_ = errno;
  if (fehlerNr_) {
    DateiErgebnis fehler = DateiErgebnis::Fehler(SystemFehler("Die Datei konnte nicht geschrieben werden", ziel_, fehlerNr_));
    Verwerfen();
    return fehler;
  }
  temp_.clear();
  // Make the rename itself durable.
  const fs::path p(ziel_);
  std::string dir = p.parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  AlteTempDateienEntfernen(dir, "." + p.filename().string() + ".tmp-");
  return {};
}

DateiErgebnis DateiAtomarSchreiben(const std::string& pfad, std::string_view inhalt) {
  AtomareDatei datei;
  if (DateiErgebnis e = datei.Oeffnen(pfad); !e) return e;
  datei.Schreiben(inhalt);
  return datei.Abschliessen();
}

GeleseneDatei::~GeleseneDatei() {
  if (abbild_) ::munmap(abbild_, groesse_);
}

DateiErgebnis GeleseneDatei::Oeffnen(const std::string& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DateiErgebnis::Fehler(SystemFehler("Die Datei kann nicht geöffnet werden", pfad, errno));
  struct stat st {};
  const bool gewoehnlich = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  void* p = gewoehnlich && st.st_size > 0 ? ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                                          : MAP_FAILED;
  ::close(fd);
  if (p == MAP_FAILED) {
    // Empty, no regular file, or not mappable: DateiLesen reads it or says why not.
    DateiErgebnis e = DateiLesen(pfad, kopie_);
    inhalt_ = kopie_;
    return e;
  }
  abbild_ = p;
  groesse_ = std::size_t(st.st_size);
  ::madvise(abbild_, groesse_, MADV_SEQUENTIAL);
  inhalt_ = std::string_view(static_cast<const char*>(abbild_), groesse_);
  return {};
}

void GeleseneDatei::Freigeben(std::size_t bis) {
  if (!abbild_) return;
  const std::size_t seite = std::size_t(::sysconf(_SC_PAGESIZE));
  bis = std::min(bis, groesse_) / seite * seite;
  if (bis <= freigegeben_) return;
  // A private read-only mapping: the pages come back from the file if they are read again.
  ::madvise(static_cast<char*>(abbild_) + freigegeben_, bis - freigegeben_, MADV_DONTNEED);
  freigegeben_ = bis;
}

DateiErgebnis DateiLesen(const std::string& pfad, std::string& inhalt) {
  std::FILE* f = std::fopen(pfad.c_str(), "rb");
  if (!f) return DateiErgebnis::Fehler(SystemFehler("Die Datei kann nicht geöffnet werden", pfad, errno));
  inhalt.clear();
  // A FIFO or a device would block or never end.
  struct stat st {};
  if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return DateiErgebnis::Fehler("„" + pfad + "“ ist keine gewöhnliche Datei und kann nicht gelesen werden.");
  }
  inhalt.reserve(std::size_t(st.st_size));
  char buf[1 << 16];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) inhalt.append(buf, n);
  bool ok = !std::ferror(f);
  int nr = errno;
  std::fclose(f);
  if (!ok) return DateiErgebnis::Fehler(SystemFehler("Die Datei kann nicht gelesen werden", pfad, nr));
  return {};
}

}  // namespace tessavo
