#pragma once
// The context engine: what the thing under the cursor is (its category) and which commands suit it
// now, from the command records' context rules and a fixed list per category. Publishes
// BaglamCozuldu each time the resolved context changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/ui/fare_jesti.h"

namespace zerka {
class Cekirdek;
class Sahne;
}  // namespace zerka

namespace zerka::baglam {

enum BaglamKategorisi : uint8_t {
  Bosluk = 0,
  Govde = 1,
  DuzYuz = 2,
  SilindirikYuz = 3,
  KonikYuz = 4,
  KureselYuz = 5,
  EgriYuz = 6,
  DogruKenar = 7,
  Yay = 8,
  CemberKenar = 9,
  SplineKenar = 10,
  Kose = 11,
  ReferansDuzlem = 12,
  ReferansEksen = 13,
  Orijin = 14,
  EskizOgesi = 15,
  TelKafes = 16,
  Yuzey = 17,
  Olcum = 18,
  CamGeometri = 19,
  TakimYolu = 20,
};

// Every category but empty space.
inline constexpr uint32_t tumTurlerMaskesi = 0x1FFFFEu;

struct BaglamDurumu {
  std::string workbench;
  bool eskizAraci = false;
  uint8_t mod = 0;  // 1 reference pick, 2 CAM pick, 4 analysis pick, 3 measurement, 0 none
  uint32_t secimSayisi = 0;
  uint8_t secimTuru = 4;  // face 3, edge 2, vertex 1, otherwise 4
  bool secimVar = false;
};

struct BaglamOnerisi {
  std::string komut;  // registry suggestions: group, 0x1F, label; empty for a group
  std::string etiket;
  std::string simge;
  int etkin = 1;
  std::vector<BaglamOnerisi> alt;
};

struct BaglamSonucu {
  uint8_t kategori = 0;
  uint8_t elemanTuru = 0;
  uint32_t varlik = 0;
  int32_t alt = 0;
  int dugumTipi = 0;
  double deger = 0.0;  // area of the hovered face or length of the hovered edge
  std::vector<BaglamOnerisi> oneriler;
};

class BaglamKuralSaglayici {
 public:
  virtual ~BaglamKuralSaglayici() = default;
  virtual void onerileriEkle(const BaglamSonucu& sonuc, const BaglamDurumu& durum, Cekirdek& cekirdek,
                             std::vector<BaglamOnerisi>& cikti) = 0;
};

// Commands whose context mask holds the category, the workbench fits and the selection count lies
// in their range.
class RegistriSaglayici : public BaglamKuralSaglayici {
 public:
  void onerileriEkle(const BaglamSonucu& sonuc, const BaglamDurumu& durum, Cekirdek& cekirdek,
                     std::vector<BaglamOnerisi>& cikti) override;
};

// A fixed list per category.
class TipSaglayici : public BaglamKuralSaglayici {
 public:
  void onerileriEkle(const BaglamSonucu& sonuc, const BaglamDurumu& durum, Cekirdek& cekirdek,
                     std::vector<BaglamOnerisi>& cikti) override;
};

struct BaglamKuralKumesi {
  std::vector<std::unique_ptr<BaglamKuralSaglayici>> saglayicilar;
  void ekle(std::unique_ptr<BaglamKuralSaglayici> s) {
    if (s) saglayicilar.push_back(std::move(s));
  }
  void varsayilanlariEkle();
};

std::string ayiriciIleBirlestir(const std::string& a, const std::string& b);
// Splits at the first 0x1F; false (outputs untouched) when there is none.
bool ayiriciIleBol(const std::string& metin, std::string& a, std::string& b);

// The category of a hovered element: the node kind, the hover kind, the sub-element, whether a
// sketch tool is active, and the face and edge flags of the geometry query.
uint8_t kategoriBelirle(int dugumTipi, uint8_t elemanTuru, int32_t alt, bool eskizAraci, bool duzlem, bool silindir,
                        bool kure, bool cember);

class BaglamMotoru {
 public:
  BaglamMotoru(Sahne& sahne, Cekirdek& cekirdek);

  const BaglamSonucu& hoverGuncelle(const girdi::HoverBilgi& hover, const BaglamDurumu& durum);
  const BaglamSonucu& sonBaglam() const { return sonuc_; }
  void onerileriYenile();

  BaglamKuralKumesi kurallar;

 private:
  Sahne& sahne_;
  Cekirdek& cekirdek_;
  BaglamSonucu sonuc_;
  BaglamDurumu durum_;
  // Last geometry query.
  uint32_t onVarlik_ = 0;
  int32_t onAlt_ = 0;
  uint8_t onTur_ = 0;
  const void* onGovde_ = nullptr;
  bool onSorgulandi_ = false;
  bool duzlem_ = false, silindir_ = false, kure_ = false, cember_ = false;
  double olcu_ = 0.0;
  // Last published (category, entity, state hash); the first update always publishes.
  int64_t sonKategori_ = 21, sonVarlik_ = -1, sonHash_ = -1;
  // The workbench the suggestions were built for.
  std::string sonWorkbench_;
};

}  // namespace zerka::baglam
