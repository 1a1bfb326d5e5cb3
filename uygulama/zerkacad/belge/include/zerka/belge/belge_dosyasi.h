#pragma once
// Document container file (.zerkacad): a 12-byte header and the chunks META, CMRA, TREE, NODE,
// REFG (reference geometry) and SKCH (sketches); chunks of the systems above the scene (document
// order, features, shape-design elements, CAM, casting) are carried through as stored, and
// unknown chunks are skipped unread.
// Packing, writing, decoding and body preparation touch only their arguments and may run on a
// pool worker; the snapshot, the apply step and the synchronous save and load run on the main thread.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/eskiz/eskiz_tipleri.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka {
class Sahne;
class Kamera;
struct Dugum;
}  // namespace zerka

namespace zerka::io {

using IlerlemeFn = std::function<void(float, std::string_view)>;
using IptalFn = std::function<bool()>;

inline constexpr uint16_t BELGE_SURUMU = 1;

struct KameraKaydi {
  Quat<float> donus{0.0f, 0.0f, 0.0f, 1.0f};
  Vec3<float> merkez{0.0f, 0.0f, 0.0f};
  float mesafe = 9.0f;
  float fovDerece = 45.0f;
  bool ortografik = false;
  float orbitHassasiyet = 1.0f;
  float panHassasiyet = 1.0f;
  float zoomOran = 0.82f;
  float yumusatma = 14.0f;
};

// A group of the tree. The fields after `ad` are stored in the TREE chunk's appended records
// (agacEkAlanlari), which older files lack and older readers leave unread.
struct AgacKaydi {
  uint32_t varlik = 0;
  uint32_t ebeveyn = 0;
  bool gorunur = true;
  std::string ad;
  bool agacSonunda = false;  // stands below the parts and features in the tree (AgacSonundaBilesen)
  uint8_t agacSonuTuru = 0;  // which such group it is (AgacSonundaBilesen::tur)
};

struct DugumKaydi {
  uint32_t varlik = 0;
  uint32_t ebeveyn = 0;
  uint8_t tip = 0;
  bool gorunur = true;
  Vec3<float> renk{0.55f, 0.65f, 0.8f};
  float saydamlik = 1.0f;
  float boyutCarpani = 1.0f;
  float boyut[3] = {1.0f, 1.0f, 1.0f};
  float donusZ = 0.0f;
  Vec3<double> konum{0.0, 0.0, 0.0};
  Quat<double> donus{0.0, 0.0, 0.0, 1.0};
  Vec3<double> olcek{1.0, 1.0, 1.0};
  std::string ad;
  std::string brep;
  std::vector<Vec3<float>> yuzRenkleri;
};

// Reference geometry (planes, axes, axis systems) with its drawing. A main plane of the axis
// system (4 XY, 5 YZ, 6 ZX) comes back as the loading scene's own plane of that slot.
struct ReferansKaydi {
  uint32_t varlik = 0;
  uint32_t ebeveyn = 0;
  uint8_t tip = 0;
  uint8_t anaDuzlem = 0;
  bool gorunur = true;
  Vec3<float> renk{0.8f, 0.82f, 0.86f};
  float boyutCarpani = 1.0f;
  Vec3<double> konum{0.0, 0.0, 0.0};
  Quat<double> donus{0.0, 0.0, 0.0, 1.0};
  Vec3<double> olcek{1.0, 1.0, 1.0};
  std::string ad;
  Vec3<float> kutuMin{0.0f, 0.0f, 0.0f};
  Vec3<float> kutuMaks{0.0f, 0.0f, 0.0f};
  std::vector<geometri::CizgiKosesi> cizgiler;
  std::vector<geometri::CizgiKosesi> noktalar;
};

// One sketch with its support plane and its whole table of parameters, geometry and constraints.
struct SketchKaydi {
  uint32_t varlik = 0;
  uint32_t ebeveyn = 0;
  uint32_t destek = 0;
  bool gorunur = true;
  Vec3<float> renk{0.9f, 0.9f, 0.35f};
  std::string ad;
  std::vector<double> parametreler;
  std::vector<eskiz::EskizGeometri> geometriler;
  std::vector<eskiz::EskizKisit> kisitlar;
  uint32_t sonrakiGeometriId = 1;
  uint32_t sonrakiKisitId = 1;
  eskiz::CozumSonucu sonuc;
};

// A chunk the scene layer does not read itself: kept as stored for the systems above it.
struct EkChunk {
  uint32_t etiket = 0;
  std::string yuk;
};

struct ZerkaBelge {
  KameraKaydi kamera;
  std::vector<AgacKaydi> agac;
  std::vector<DugumKaydi> dugumler;
  float metaDeger = 1.0f;
  // The axis system of the saved scene: links to it go to the loading scene's own.
  uint32_t eksenSistemi = 0;
  std::vector<ReferansKaydi> referanslar;
  std::vector<SketchKaydi> sketchler;
  std::vector<EkChunk> ekler;
};

struct GovdeDugumKaydi {
  DugumKaydi kayit;
  geometri::RenkliGovde govde;
  geometri::UcgenAgi ag;
  geometri::KenarCizgileri kenarlar;
  geometri::KoseNoktalari noktalar;
};

struct HazirYukleme {
  KameraKaydi kamera;
  std::vector<AgacKaydi> agac;
  std::vector<GovdeDugumKaydi> govdeler;
  size_t atlanan = 0;  // bodies that could not be read and were left out
  uint32_t eksenSistemi = 0;
  std::vector<ReferansKaydi> referanslar;
  std::vector<SketchKaydi> sketchler;
  std::vector<EkChunk> ekler;
  // Filled by the apply step: entity id in the file to the id it got in the scene.
  std::unordered_map<uint32_t, uint32_t> eslem;
  size_t atlananKayit = 0;  // sketches, reference geometry and system records left out
  uint32_t esle(uint32_t dosyaId) const {
    const auto it = eslem.find(dosyaId);
    return it == eslem.end() ? 0 : it->second;
  }
  // The document's order as saved (file id to its place; a file without it keeps the order of its
  // ids), and the id before the first one the load made: the loaded entities take that place.
  std::unordered_map<uint32_t, uint64_t> siralar;
  VarlikId siraYeri = 0;
  // Gives an entity the load made from the file's entity `dosyaId` its saved place.
  void siraVer(Dunya& dunya, uint32_t dosyaId, VarlikId yeni) const;
};

// A system above the scene that keeps its own records in the container. Registered with the scene
// (Sahne::belgeEkiKaydet) for its lifetime; both calls run on the main thread.
class BelgeEki {
 public:
  virtual ~BelgeEki() = default;
  // Adds the system's chunks to a snapshot being taken for a save.
  virtual void belgeyeYaz(ZerkaBelge& belge) = 0;
  // Applies the system's chunks of a loaded file once the scene's own content is in place;
  // `hazir.eslem` gives the new ids. Returns the number of records that had to be left out.
  virtual size_t belgedenUygula(const HazirYukleme& hazir) = 0;
};

// Little-endian payload writer.
class Yazici {
 public:
  std::string tampon;

  void yaz(const void* veri, size_t n) { tampon.append(static_cast<const char*>(veri), n); }
  template <typename T>
  void yaz(T deger) {
    static_assert(std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t> ||
                      std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>,
                  "u8, u16, u32, u64, f32 or f64");
    yaz(&deger, sizeof(T));  // the target is little-endian
  }
  void metinYaz(const std::string& s) {
    yaz<uint32_t>(static_cast<uint32_t>(s.size()));
    yaz(s.data(), s.size());
  }
};

// Little-endian payload reader. A short read sets `kesik`, which never clears.
class Okuyucu {
 public:
  Okuyucu(const char* bas, const char* son) : p_(bas), son_(son) {}
  explicit Okuyucu(const std::string& s) : p_(s.data()), son_(s.data() + s.size()) {}

  bool kesik = false;

  void oku(void* hedef, size_t n) {
    if (kalan() < n) {
      kesik = true;
      return;
    }
    // Nothing to copy: an empty list's storage and an empty payload's bounds may be null.
    if (n == 0) return;
    std::memcpy(hedef, p_, n);
    p_ += n;
  }
  template <typename T>
  T oku() {
    static_assert(std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> || std::is_same_v<T, uint32_t> ||
                      std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>,
                  "u8, u16, u32, u64, f32 or f64");
    T deger{};
    oku(&deger, sizeof(T));
    return deger;
  }
  std::string metinOku() {
    const uint32_t n = oku<uint32_t>();
    if (kesik || kalan() < n) {
      kesik = true;
      return {};
    }
    std::string s(p_, n);
    p_ += n;
    return s;
  }
  size_t kalan() const { return static_cast<size_t>(son_ - p_); }
  // The next n bytes in place, skipped; empty with `kesik` set when fewer remain.
  std::string_view ham(size_t n) {
    if (kalan() < n) {
      kesik = true;
      return {};
    }
    std::string_view s(p_, n);
    p_ += n;
    return s;
  }

 private:
  const char* p_;
  const char* son_;
};

// Chunk tags as four bytes in file order.
inline constexpr uint32_t etiket(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
         uint32_t(uint8_t(s[3])) << 24;
}

// The document's order: (entity id, place) pairs of every entity with a document object.
inline constexpr uint32_t SIRA_ETIKETI = etiket("SIRA");

ZerkaBelge sahnedenBelge(Sahne& sahne, Kamera& kamera);
bool belgePaketle(const ZerkaBelge& belge, std::string& cikti, std::string& hata, const IlerlemeFn& ilerleme);
// Decodes a whole document from its bytes, as `belgeDosyasiOku` reads one from a file.
bool belgeCoz(const std::string& baytlar, ZerkaBelge& belge, std::string& hata, const IlerlemeFn& ilerleme);
// The bytes a document's header is judged by: the fixed header and the first chunk's tag.
inline constexpr size_t BELGE_BASLIK_BOYUTU = 16;
// The header judged as `belgeCoz` judges it (length, signature, version), from the file's first
// `BELGE_BASLIK_BOYUTU` bytes (fewer for a shorter file) and its whole size.
bool belgeBasligiDenetle(std::string_view bas, uint64_t boyut, std::string& hata);
// Reads a document file for opening: a regular file only (a person's link is followed, a FIFO or
// device refused at once), judged by its header and every chunk header before any payload is read
// (a chunk larger than its kind holds, than its stored bytes can open to or than memory allows, or
// no META chunk, is refused then), then read and decoded chunk by chunk, each chunk's bytes held
// only while it is decoded. Chunks of tags the program does not read are passed over unread. The
// read stops once `iptal` says so (false, `hata` empty). On failure `hata` says why.
bool belgeDosyasiOku(const std::string& yol, ZerkaBelge& belge, std::string& hata, const IptalFn& iptal = {});
// Whether a document file just written, open as `fd`, reads back as `belgeDosyasiOku` would read
// it (one chunk's memory at a time, nothing kept); `neden` says why not. A save reads its file
// back with it before the file replaces the old one.
bool belgeGeriOkunur(int fd, std::string& neden);
bool govdeleriHazirla(const ZerkaBelge& belge, HazirYukleme& hazir, const IlerlemeFn& ilerleme,
                      const IptalFn& iptal);
// Writes a document through the program's one safe writer; the new file replaces the old one only
// once it reads back (`belgeGeriOkunur`).
bool atomikYaz(const std::string& yol, const std::string& baytlar, std::string& hata);
bool belgeKaydet(Sahne& sahne, Kamera& kamera, const std::string& yol, std::string& hata);
// What a load had to leave out, as the user is told; empty when nothing was.
std::string yuklemeUyarisi(const HazirYukleme& hazir);
// True once the document is applied; when bodies or records had to be left out, `hata` then says
// how many ("N gövde okunamadı ve atlandı").
bool belgeYukle(Sahne& sahne, Kamera& kamera, const std::string& yol, std::string& hata);

// Reference geometry and sketch chunks (belge_dosyasi_ek.cpp).
void referanslariYaz(Yazici& y, const ZerkaBelge& belge);
void referanslariOku(Okuyucu& o, ZerkaBelge& belge);
void sketchleriYaz(Yazici& y, const ZerkaBelge& belge);
void sketchleriOku(Okuyucu& o, ZerkaBelge& belge);
void referanslariTopla(Sahne& sahne, ZerkaBelge& belge);
void sketchleriTopla(Sahne& sahne, ZerkaBelge& belge);
void referanslariUygula(Sahne& sahne, HazirYukleme& hazir);
void sketchleriUygula(Sahne& sahne, HazirYukleme& hazir);
// Reads the document's order chunk, when the file has one, into `hazir.siralar`.
void siralariOku(HazirYukleme& hazir);

void chunkYaz(std::string& cikti, uint32_t etiket, const std::string& yuk, bool sikistirilabilir);
bool sikistir(const std::string& kaynak, std::string& hedef);
bool sikistirmaCoz(std::string_view kaynak, uint64_t hamBoyut, std::string& hedef);
std::vector<Vec3<float>> yuzRenkleriTopla(const Dugum& dugum);

}  // namespace zerka::io
