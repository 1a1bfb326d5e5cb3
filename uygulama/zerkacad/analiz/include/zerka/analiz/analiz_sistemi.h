#pragma once
// The analysis system of one document: owns the analysis objects and section planes, evaluates
// analyses, keeps every section's outline and cap nodes up to date, runs the one-click picks of
// the 3D view and hands the scene renderer its colourings, clip planes and cap opacity. Main
// thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {
class Cekirdek;
class Sahne;
class VulkanBaglam;
struct Dugum;
}  // namespace zerka

namespace zerka::analiz {

// The kinds of the analyses' and the sections' tree groups (AgacSonundaBilesen::tur), kept in
// documents: the numbers never change.
inline constexpr uint8_t ANALIZ_GRUBU_TURU = 1;
inline constexpr uint8_t KESIT_GRUBU_TURU = 2;

// A clip plane: the points x with normal . x + d = 0.
struct KesitKirpma {
  Vec3<float> normal;
  float d = 0.0f;
  VarlikId kesit = VARLIK_YOK;
};

// Hit point and surface normal under the cursor; false when the cursor is over nothing.
using IsabetSorgusu = std::function<bool(Vec3<float>& nokta, Vec3<float>& normal)>;

class AnalizSistemi {
 public:
  AnalizSistemi(Cekirdek& cekirdek, Sahne& sahne);
  ~AnalizSistemi();
  AnalizSistemi(const AnalizSistemi&) = delete;
  AnalizSistemi& operator=(const AnalizSistemi&) = delete;

  bool panelGoster = false;
  VarlikId aktifAnaliz = VARLIK_YOK;
  uint8_t kapakModu = 1;  // 0 none, 1 opaque, 2 half transparent, 3 transparent
  bool kapakSadeceVeriyle = true;
  // Device of the GPU thickness; none measures on the CPU. Set by the document.
  VulkanBaglam* vulkan = nullptr;
  // Shader of the GPU thickness; empty takes the program's file.
  std::string kalinlikShaderi;

  VarlikId analizEkle(uint8_t tur, VarlikId hedef);
  bool analizSil(VarlikId id);
  AnalizNesnesi* analiz(VarlikId id);
  const std::vector<VarlikId>& analizler() const { return analizler_; }
  bool hesapla(VarlikId id);

  // Removes every analysis and section plane with their nodes and ends any pick: what a new or
  // another opened document must not inherit.
  void temizle();

  VarlikId kesitEkle(VarlikId govde);
  bool kesitSil(VarlikId id);
  KesitDuzlemi* kesit(VarlikId id);
  void kesitGuncelle(VarlikId id);
  const std::vector<VarlikId>& kesitler() const { return kesitler_; }
  VarlikId kesitVarligiBul(VarlikId dugum) const;
  float kapakOpakligi() const;
  std::vector<KesitKirpma> kesitKirpmaDuzlemleri();

  // Outline and cap of one plane, rebuilt now.
  void kesitProfiliGuncelle(KesitDuzlemi* k);
  void kesitKapagiGuncelle(KesitDuzlemi* k);

  AnalizCizimParametreleri govdeCizimParametreleri(VarlikId govde);
  std::unordered_map<VarlikId, AnalizCizimParametreleri> tumCizimParametreleri();
  static bool cizimParametreleriDoldur(const AnalizNesnesi* a, AnalizCizimParametreleri& p);

  // Picks.
  void secimBaslat(VarlikId analiz, uint8_t tur, std::function<void()> bitti);
  void kesitNormalSecimi(VarlikId kesit, std::function<void()> bitti);
  void secimiSifirla();
  bool secimAktif() const { return secimTuru_ != 0; }
  uint8_t secimTuru() const { return secimTuru_; }
  VarlikId secimAnalizi() const { return secimAnalizi_; }
  VarlikId secimKesiti() const { return secimKesiti_; }
  int secimDurumu() const;
  const std::string& secimMetni() const { return istem_; }
  void secimIsle(VarlikId varlik, uint32_t yuz, int vurguTuru, const IsabetSorgusu& isabet);

  // A change of an entity's body or transform: stale marking at once; the sections are rebuilt
  // by the next kareGuncelle, and the base points on a moved body follow it at once. Changes of
  // the sections' own outline and cap nodes are ignored.
  void girdiDegisti(VarlikId varlik);
  // Once per frame: rebuilds every section when some input changed since the last call, so a
  // drag that moves a body every frame costs one rebuild per frame and never feeds back.
  void kareGuncelle();
  bool kesitlerBekliyor() const { return kesitlerBekliyor_; }
  // Rebuilds done by kareGuncelle since construction.
  uint64_t kesitYenilemeSayisi() const { return kesitYenilemeSayisi_; }

  // The tree group of the analyses or the sections (`tur` one of the kinds below): the one in use,
  // else the document's group of that kind (an opened document's), else a new one.
  VarlikId grupKimligi(VarlikId& onbellek, const char* ad, uint8_t tur);

  // The body node an analysis or section aims at: the node of a non-zero id, else the first
  // visible node with a valid body and a mesh.
  Dugum* hedefBul(VarlikId id);

 private:
  bool kendiDugumuMu(VarlikId varlik) const;
  // Ties the plane's base point (as it stands) to the body.
  static void referansAyarla(KesitDuzlemi& k, const Dugum& govde);
  // Nodes whose bodies a section cuts: valid body, visible, with a mesh.
  std::vector<Dugum*> kesilenGovdeler();

  Cekirdek& cekirdek_;
  Sahne& sahne_;
  std::vector<VarlikId> analizler_;
  std::vector<VarlikId> kesitler_;
  VarlikId analizGrubu_ = VARLIK_YOK;
  VarlikId kesitGrubu_ = VARLIK_YOK;
  uint8_t secimTuru_ = 0;
  VarlikId secimAnalizi_ = VARLIK_YOK;
  VarlikId secimKesiti_ = VARLIK_YOK;
  std::function<void()> secimBitti_;
  std::string istem_;
  bool kesitlerBekliyor_ = false;
  bool yeniliyor_ = false;
  uint64_t kesitYenilemeSayisi_ = 0;
  uint64_t aboneBrep_ = 0, aboneDonusum_ = 0;
};

}  // namespace zerka::analiz
