#pragma once
// The document's scene: creates, names, renders and removes the drawable entities of the world,
// keeps the selection and offers the CPU ray cast. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {

class VulkanBaglam;
class OlayGunlugu;
class Kamera;
class DokumanNesnesi;
class GorunumSaglayici;
namespace io {
struct HazirYukleme;
class BelgeEki;
}

struct SecimOgesi {
  VarlikId varlik = VARLIK_YOK;
  int32_t alt = 0;  // face, edge or vertex number from 1, 0 for the whole body
  bool operator==(const SecimOgesi&) const = default;
};

using SecimKipi = uint32_t;
namespace secim_kipi {
inline constexpr SecimKipi Govde = 0;
inline constexpr SecimKipi Yuz = 1;
inline constexpr SecimKipi Kenar = 2;
inline constexpr SecimKipi Nokta = 3;
}  // namespace secim_kipi

// Snapshot of one entity: everything needed to recreate it under the same id. The body and the
// sketch data are held, not copied again.
struct AnlikGoruntu {
  VarlikId varlik = VARLIK_YOK;
  DugumTip tip = 0;
  std::string ad;
  bool gorunur = true;
  float boyut[3] = {1.0f, 1.0f, 1.0f};
  float donusZ = 0.0f;
  Vec3<float> renk{0.55f, 0.65f, 0.8f};
  DonusumBilesen donusum;
  float boyutCarpani = 1.0f;
  bool tabanda = false;
  double tabanZ = 0.0;
  std::shared_ptr<geometri::BrepGovde> govde;
  VarlikId ebeveyn = VARLIK_YOK;
  VarlikId destek = VARLIK_YOK;
  std::shared_ptr<eskiz::EskizVeri> eskiz;
  // Drawing of a node without a body (bounds, lines, points), so that a restore draws it again.
  SinirKutusu kutu;
  std::vector<geometri::CizgiKosesi> cizgiler;
  std::vector<geometri::CizgiKosesi> noktalar;
  // CPU mesh of a mesh-only body (kind 7 without a body), uploaded again on restore.
  std::shared_ptr<const geometri::UcgenAgi> ag;
  // A group entity (no render node): name, visibility, parent and icon.
  bool grup = false;
  std::string simge;
};

// Whether n names one of the XY, YZ, ZX planes of an axis system (sub-elements 4, 5, 6).
inline bool duzlemIndisiMi(uint32_t n) { return n >= 4 && n <= 6; }

inline constexpr Vec3<float> REFERANS_RENGI{0.8f, 0.82f, 0.86f};
inline constexpr Vec3<float> SKETCH_RENGI{0.9f, 0.9f, 0.35f};
inline constexpr Vec3<float> ITHAL_RENGI{0.62f, 0.66f, 0.72f};
// Name of the part-body group; a loaded group of this name becomes the scene's part-body group.
inline constexpr const char* GOVDE_GRUBU_ADI = "Gövde (PartBody)";

class Sahne {
 public:
  struct IsinVurus {
    VarlikId varlik = VARLIK_YOK;
    Vec3<float> nokta{0.0f, 0.0f, 0.0f};
    Vec3<float> normal{0.0f, 0.0f, 0.0f};
    float mesafe = 3e30f;
  };

  // A null device context makes a scene that keeps CPU data only (no GPU buffers).
  Sahne(VulkanBaglam* vulkan, Dunya* dunya, OlayGunlugu* olaylar);
  Sahne(const Sahne&) = delete;
  Sahne& operator=(const Sahne&) = delete;

  SecimOgesi vurgu;

  // Accessors.
  Dugum* dugum(VarlikId id);
  const Dugum* dugum(VarlikId id) const;
  std::vector<Dugum>& dugumler();
  Dunya& dunya() { return *dunya_; }
  VulkanBaglam& vulkan() { return *vulkan_; }
  // False for a scene without a device context (CPU data only).
  bool gpuVar() const { return vulkan_ != nullptr; }
  OlayGunlugu& olaylar() { return *olaylar_; }

  // Node creation.
  std::string dugumAdi(DugumTip tip);
  Dugum* dugumEkle(DugumTip tip);
  Dugum* primitifEkle(DugumTip tip);
  VarlikId agGovdesiEkle(const std::string& ad, VarlikId ebeveyn, Vec3<float> renk, geometri::UcgenAgi ag,
                         geometri::KenarCizgileri kenarlar, geometri::KoseNoktalari noktalar);
  Dugum* ithalGovdeEkle(geometri::RenkliGovde kayit, geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
                        geometri::KoseNoktalari noktalar, VarlikId ebeveyn);
  VarlikId gsdOgesiEkle(DugumTip tip, const std::string& ad, VarlikId ebeveyn, Vec3<float> renk);
  VarlikId grupEkle(const std::string& ad, VarlikId ebeveyn);
  Dugum* referansEkle(DugumTip tip, const std::string& ad, VarlikId ebeveyn, Vec3<float> renk,
                      const Quat<double>& donus, std::vector<geometri::CizgiKosesi> cizgiler);
  VarlikId cizgiDugumuEkle(const std::string& ad, VarlikId ebeveyn, Vec3<float> renk,
                           std::vector<geometri::CizgiKosesi> cizgiler, const SinirKutusu& kutu);

  // Geometry and buffers.
  void geometriGuncelle(Dugum& d);
  void agYukle(Dugum& d, geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
               geometri::KoseNoktalari noktalar);
  void kirlileriYenile();
  bool agGovdesiGuncelle(VarlikId id, geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
                         geometri::KoseNoktalari noktalar);
  void cizgiDugumuGuncelle(VarlikId id, std::vector<geometri::CizgiKosesi> cizgiler, const SinirKutusu& kutu);
  bool gsdOgesiGuncelle(VarlikId id, std::shared_ptr<geometri::BrepGovde> govde);

  // Structure and lifetime.
  void ebeveynAyarla(VarlikId id, VarlikId ebeveyn);
  void sil(VarlikId id);
  // Removes every node and group (each announced as deleted), the selection and the remembered
  // groups, planes and name counters: the scene before `varsayilanlariKur`.
  void temizle();
  bool gorunurMu(VarlikId id);

  // Modelling operations.
  VarlikId varsayilanlariKur();
  VarlikId govdeGrubu();
  // A new sketch named "Sketch.N", N one past the highest sketch number of this document.
  VarlikId sketchEkle(VarlikId destek);
  VarlikId anaDuzlemEkle(int n);
  VarlikId yuzDuzlemiEkle(VarlikId govde, int yuz);
  VarlikId booleanUygula(int tur);
  int pahYuvarlatmaUygula(double boyut, bool yuvarlat);
  int stepIceAktar(const std::string& yol);
  // Writes the visible solids (or the selection) in the format of the path's extension.
  // On a failed write `hata` gets the person's text (the refused link, or the path).
  bool disaAktar(const std::string& yol, bool yalnizSecili, std::string* hata = nullptr);
  // Whether `disaAktar` of the path would find anything to write.
  bool disaAktarilacakVar(const std::string& yol, bool yalnizSecili);
  bool stepDisaAktar(const std::string& yol, bool yalnizSecili, std::string* hata = nullptr) {
    return disaAktar(yol, yalnizSecili, hata);
  }
  AnlikGoruntu anlikGoruntu(VarlikId id);
  // Snapshot of a group entity (no render node); empty for anything else.
  AnlikGoruntu grupAnlikGoruntu(VarlikId id);
  void geriYukle(const AnlikGoruntu& s);

  // Document file.
  void belgeUygula(Kamera& kamera, io::HazirYukleme& hazir);

  // Selection and ray cast.
  std::vector<SecimOgesi>& secim() { return secim_; }
  SecimKipi kip() const { return kip_; }
  void secimTemizle() { secim_.clear(); }
  void sec(SecimOgesi oge, bool ekle);
  void secimdenKaldir(SecimOgesi oge);
  bool ogeSeciliMi(SecimOgesi oge) const;
  bool seciliMi(VarlikId id) const;
  std::vector<VarlikId> seciliVarliklar() const;
  void secimKipiAyarla(SecimKipi kip);
  bool isinAt(Vec3<float> baslangic, Vec3<float> yon, IsinVurus& vurus);

  VarlikId eksenSistemi() const { return eksenSistemi_; }
  // The main plane of slot n (4 XY, 5 YZ, 6 ZX) when it has been made and is alive, else 0.
  VarlikId anaDuzlem(int n) const;

  // Systems that keep records of their own in the document file, each registered for its life.
  void belgeEkiKaydet(io::BelgeEki* ek);
  void belgeEkiBirak(io::BelgeEki* ek);
  const std::vector<io::BelgeEki*>& belgeEkleri() const { return belgeEkleri_; }

 private:
  // The bodies an export writes, in world space, with their node names; only solids when `ag`.
  std::vector<std::pair<geometri::BrepGovde, std::string>> disaAktarilacaklar(bool yalnizSecili, bool ag);
  GpuTampon tampon(const void* veri, uint64_t boyut, uint32_t kullanim);
  // A render node of the given kind, name and colour under id; nothing stored yet.
  static Dugum yeniDugum(VarlikId id, DugumTip tip, std::string ad, Vec3<float> renk);
  // Stores the node under its id with its parent (none for VARLIK_YOK), its document object and
  // its view provider; announces nothing.
  Dugum* dugumKaydet(Dugum yeni, VarlikId ebeveyn, std::unique_ptr<DokumanNesnesi> nesne,
                     std::unique_ptr<GorunumSaglayici> gorunum);
  // A reference-like node drawn from its own lines: stored, its lines uploaded, then announced.
  Dugum* cizgiliDugumKaydet(Dugum yeni, VarlikId ebeveyn, std::vector<geometri::CizgiKosesi> cizgiler);
  // A group entity (no render node) under the given id, announced.
  void grupKaydet(VarlikId id, const std::string& ad, bool gorunur, VarlikId ebeveyn,
                  const std::string& simge);
  void agTamponlariniYukle(Dugum& d, const geometri::UcgenAgi& ag);
  // Uploads line vertices into t and sets their count; an empty list only zeroes the count.
  void cizgiTamponuYukle(GpuTampon& t, uint32_t& sayi, const std::vector<geometri::CizgiKosesi>& koseler);
  // The positions of the line vertices into the node's edge points.
  void kenarNoktalariKopyala(Dugum& d, const std::vector<geometri::CizgiKosesi>& cizgiler);
  void cizgileriYukle(Dugum& d, const std::vector<geometri::CizgiKosesi>& cizgiler);
  void noktalariYukle(Dugum& d, const std::vector<geometri::CizgiKosesi>& noktalar);
  void agDiziKopyala(Dugum& d, const geometri::UcgenAgi& ag);
  // A primitive still standing on its base plane gets its height for the new local bounds, so
  // that its bottom stays on that plane; one that has been placed keeps its position.
  void tabanaOturt(Dugum& d, const SinirKutusu& sinir);
  // Tiny bounds for a node that has none, so that it can still be framed and culled.
  static void sinirGuvenceye(Dugum& d);
  bool kendiGorunur(VarlikId id);

  VulkanBaglam* vulkan_;
  Dunya* dunya_;
  OlayGunlugu* olaylar_;
  std::vector<SecimOgesi> secim_;
  SecimKipi kip_ = 0;
  uint32_t adSayaclari_[8] = {};
  VarlikId govdeGrubu_ = VARLIK_YOK;
  VarlikId eksenSistemi_ = VARLIK_YOK;
  VarlikId anaDuzlemler_[3] = {};
  std::vector<io::BelgeEki*> belgeEkleri_;
};

}  // namespace zerka
