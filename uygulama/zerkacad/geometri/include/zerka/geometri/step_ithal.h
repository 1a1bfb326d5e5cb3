#pragma once
// STEP import made ready for the scene: the assembly tree read from the file (or from the
// geometry cache beside it), every body meshed on worker threads of its own, and the cache
// written afterwards. Runs on a pool worker; the scene is built from the result on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka {
class GorevBaglam;
}

namespace zerka::geometri {

// One node of the prepared tree: its name, its body with the body's mesh, edge lines and vertex
// points, and its children in file order.
struct HazirDugum {
  std::string ad;
  bool govdeVar = false;
  RenkliGovde govde;
  UcgenAgi ag;
  KenarCizgileri kenarlar;
  KoseNoktalari noktalar;
  std::vector<HazirDugum> cocuklar;
};

// What a cache is checked against: the STEP file's size, last-write time (100 ns units since
// 1601-01-01 UTC) and a 64-bit hash of its bytes. A file that cannot be read gives all bits of
// the size set and the smallest time.
struct KaynakKimligi {
  uint64_t boyut = ~uint64_t(0);
  int64_t zaman = INT64_MIN;
  uint64_t ozet = 0;
  bool operator==(const KaynakKimligi&) const = default;
};
// A cancel (asked between megabytes) gives the unknown source too.
KaynakKimligi kaynakKimligiOku(const std::string& yol, const std::function<bool()>& iptal = {});

// The cache file: the STEP path with ".zrcache" appended, magic "ZRC1", this version.
inline constexpr uint32_t ONBELLEK_SURUMU = 3;
inline constexpr uint64_t ONBELLEK_EN_COK_KOK = 99999;
inline constexpr uint32_t ONBELLEK_EN_UZUN_AD = 4096;
inline constexpr uint32_t ONBELLEK_EN_COK_COCUK = 100000;
inline constexpr int ONBELLEK_EN_DERIN = 256;
std::string onbellekYolu(const std::string& stepYolu);

// Where the import keeps the cache of `stepYolu`: beside it (`onbellekYolu`) when the STEP file's
// folder is this user's and no one else can write it; otherwise in this user's cache folder
// ("<cache folder>/step/<hash of the STEP file's full path>.zrcache", made 0700 when missing), since
// in another account's or a shared folder someone else could put a cache in its place. Empty
// when neither can be had.
std::string onbellekKonumu(const std::string& stepYolu);

// The cache bytes of the tree.
std::string onbellekBaytlari(const KaynakKimligi& kaynak, const std::vector<HazirDugum>& kokler);
// Writes the cache through the core's safe replacement (a temporary file under a random name made
// new beside it, synced, renamed over the cache, the folder synced); false (and no temporary file
// left) when that fails or this user's key cannot be had. The cache is this user's alone (0600), a
// link at its path is replaced rather than followed, and it ends with a mark: "ZRCK" and the
// HMAC-SHA256 with this user's key of every byte before it.
bool onbellekYaz(const std::string& yol, const KaynakKimligi& kaynak, const std::vector<HazirDugum>& kokler);

enum class OnbellekDurumu : uint8_t {
  Yok = 0,      // no cache, or one of another file, version or size: rebuilt silently
  Tamam = 1,    // read whole
  Bozuk = 2,    // header right, a record unreadable: rebuilt with a warning
  Yabanci = 3,  // another account's file, or one others may write: never read, rebuilt, the person told
};

// The most bytes a cache of a STEP file of `stepBoyutu` bytes is allowed: its meshes, lines,
// points and kernel bytes, with room for parts placed many times over. Anything larger is damage.
uint64_t onbellekEnBuyuk(uint64_t stepBoyutu);

// The cache's header (magic, version, the source's size, time and hash, the root count, then the
// byte count of the header and records) judged with the file's size before its body is read: `Yok`
// for another file, version or source, `Bozuk` for a cache larger than `onbellekEnBuyuk` of its
// source or whose size is not the recorded one (with or without the mark after the records).
inline constexpr size_t ONBELLEK_BASLIK_BOYUTU = 48;
// `neden` names a cache refused for its size against its source ("boyutu kaynağına göre çok büyük").
OnbellekDurumu onbellekBasligiDenetle(std::string_view baslik, uint64_t dosyaBoyutu,
                                      const KaynakKimligi& beklenen, const char** neden = nullptr);

// The tree as the cache stores it, bodies still as kernel bytes (views into the cache bytes), in
// pre-order of the nodes that have one.
struct OnbellekAgaci {
  std::vector<HazirDugum> kokler;
  std::vector<std::string_view> govdeBaytlari;
};

// Reads the cache's records. Every count is checked against the bytes left and every index
// against its array before anything is allocated; the nesting is bounded; the records end where
// the header says, and at most a mark's bytes follow them. `beklenen` null takes any source.
OnbellekDurumu onbellekCoz(std::string_view baytlar, const KaynakKimligi* beklenen, OnbellekAgaci& agac);

// The whole cache read: only a cache marked with this user's key (`onbellekYaz`), whose header
// names `beklenen` (null: any source); any other is `Yok`. Its records, then its bodies rebuilt with
// `isciSayisi` threads, then each body's stored mesh, lines and points checked against the body. A
// body that is not valid, or render data that does not fit it, makes the cache `Bozuk`. Once
// `iptal` says so the read ends and the cache is `Yok`.
OnbellekDurumu onbellekOku(std::string_view baytlar, const KaynakKimligi* beklenen,
                           std::vector<HazirDugum>& kokler, unsigned isciSayisi,
                           const std::function<bool()>& iptal = {});

// Meshing threads for `isSayisi` bodies: one fewer than the hardware threads, at least one, never
// more than the bodies; an unknown hardware count (0) gives one.
unsigned agIsciSayisi(unsigned donanimIplikleri, size_t isSayisi);

// Import of the STEP file at `yol`: from its cache (at `onbellekKonumu`) when the cache is this
// user's, no one else can write it and it fits the file, else from the file itself, meshed on
// `agIsciSayisi(hardware threads, bodies)` threads, then cached. Reports progress and stops early
// through `gorev` (a cancelled import writes no cache). An empty result means nothing could be
// read. `bildirim` gets what the person is told besides the result: a cache that was not this user's
// and was passed over, or why the file could not be read at all.
std::vector<HazirDugum> stepIthalEt(const std::string& yol, GorevBaglam& gorev,
                                    std::string* bildirim = nullptr);

// The person's text for a cache at `yol` that was passed over because it is another account's
// or others may write it.
std::string yabanciOnbellekMetni(const std::string& yol);

// Bodies of a prepared tree, counting the body of an assembly node too.
size_t govdeSayisi(const std::vector<HazirDugum>& kokler);

}  // namespace zerka::geometri
