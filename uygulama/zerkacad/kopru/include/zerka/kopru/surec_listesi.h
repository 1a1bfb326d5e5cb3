#pragma once
// The shared list of running instances: one text line per process in the per-user runtime folder,
// read and rewritten only under the list lock.
#include <cstdint>
#include <string>
#include <vector>

namespace zerka::kopru {

enum class SurecDurumu : uint32_t { Aktif = 0, Mesgul = 1, Yanitsiz = 2 };

// Text the process manager shows for a state ("Aktif", "Meşgul", "Yanıtsız").
const char* surecDurumuAdi(uint32_t durum);

// One line of the list.
struct SurecKaydi {
  uint32_t kimlik = 0;
  std::string ad = "Adsız";
  int64_t baslangic = 0;
  uint32_t durum = 0;
  int64_t sonKalpAtisi = 0;
  uint32_t bellekKB = 0;
};

// A heartbeat older than this many seconds marks a process as not answering.
inline constexpr int64_t YANITSIZ_SANIYE = 5;
// The largest process list read: far more lines than processes one person runs.
inline constexpr size_t LISTE_EN_BUYUK = 1u << 20;
// How long the list lock is waited for.
inline constexpr int LISTE_KILIDI_BEKLEME_MS = 2000;

// The per-user runtime folder, $XDG_RUNTIME_DIR/zerkacad or, without that, "calisma" in the
// user's state folder, created with mode 0700. Empty when it cannot be made, is not a folder,
// belongs to another user or others can write it.
std::string calismaKlasoru();
std::string listeDosyasiYolu();
std::string listeKilidiYolu();

// Whole file as text; empty when it cannot be opened.
std::string listeDosyasiOku();
// Replaces the file; false when it cannot be written whole. The caller holds the list lock.
bool listeDosyasiYaz(const std::string& metin);

// Name with every TAB, LF and CR replaced by a space.
std::string satirTemizle(const std::string& ad);
// "id\tname\tstart\tstate\theartbeat\tKiB\n".
std::string surecSatiri(const SurecKaydi& kayit);
bool surecSatiriCoz(const std::string& satir, SurecKaydi& kayit);
// Lines that parse and whose process still runs, in file order; stale heartbeats read as state 2.
std::vector<SurecKaydi> surecListesiCoz(const std::string& metin);

// Exclusive lock on the lock file beside the list (flock), waited for at most the given time.
class ListeKilidi {
 public:
  explicit ListeKilidi(int beklemeMs = LISTE_KILIDI_BEKLEME_MS);
  ~ListeKilidi();
  ListeKilidi(const ListeKilidi&) = delete;
  ListeKilidi& operator=(const ListeKilidi&) = delete;
  bool alindi() const { return alindi_; }

 private:
  int fd_ = -1;
  bool alindi_ = false;
};

// Whether a process with this id runs and can be seen by us (a zombie does not count).
bool surecYasiyor(uint32_t kimlik);
// Whether the process runs under our own user id.
bool surecBizim(uint32_t kimlik);
// Resident set of the own process in KiB; 0 when it cannot be read.
uint32_t calismaKumesiKB();
// Wall-clock seconds.
int64_t zamanSaniye();
// Monotonic milliseconds.
uint64_t tikMs();

}  // namespace zerka::kopru
