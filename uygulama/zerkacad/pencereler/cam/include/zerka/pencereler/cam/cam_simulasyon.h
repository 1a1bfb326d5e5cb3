#pragma once
// The CAM simulation window: plays the computed toolpaths point by point with the tool's state and
// the machining time, and cuts a stock model along the played moves with a stock engine, showing
// the remaining stock as a mesh in the scene. A rapid move that removes material is a collision:
// it is counted, marked on the timeline and cuts like any other move (a rapid that mainly goes
// down cuts as an approach does, and counts as a collision too when it meets material); so is any
// move whose tool or holder touches the part (a spot's planned chamfer is part of the part as the
// program leaves it), and any cut deeper than its tool reaches. Each set-up's moves run on their own: nothing
// is swept from one set-up into the next. A record the NC writer refuses is not cut, and the window shows the
// writer's reason.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/stok_haritasi.h"
#include "zerka/kutuk/kutuk_motoru.h"

namespace zerka {
class Sahne;
class VulkanBaglam;
}  // namespace zerka

namespace zerka::cam_pencere {

// Motion class of the move that ends at a point: 0 cutting, 1 approach, 2 retract, 3 idle.
using HareketSinifi = uint8_t;

struct SimNoktasi {
  Vec3<double> konum{};
  double ilerleme = 0;  // mm/min; the rapid rate for rapid moves
  double devir = 0;
  HareketSinifi sinif = 3;
  bool hizli = false;  // the move that ends here is a rapid (G00)
  int32_t takimNo = 0;
  Vec3<double> eksen{0, 0, 1};
  double gecenSure = 0;  // minutes from the program start
  double toplamSure = 0;
  uint32_t islemId = 0;
  // The record's step-down: a feed move that plunges deeper into the stock is reported (0: a
  // drilling, not checked).
  double dalmaSiniri = 0;
  // The set-up the record is machined in (0: none): its moves are judged in its frame. A change
  // of set-up is a re-clamp, not a move: nothing joins its last point to the next one's first.
  uint32_t kurulum = 0;
  // The NC writer refuses the record (its SimOperasyonu says why): it is not cut.
  bool kesilmez = false;
};

struct SimOperasyonu {
  cam::KayitTuru tur = cam::KayitTuru::Islem;
  uint32_t id = 0;
  std::string ad;
  int baslangic = 0;
  // Why the NC writer refuses the record, in its words; empty when it writes it.
  std::string yazimHatasi;
};

struct SimProgrami {
  std::vector<SimNoktasi> noktalar;
  std::vector<SimOperasyonu> operasyonlar;
  double toplamSure = 0;
  bool demo = false;
};

const char* hareketSinifiAdi(HareketSinifi s);
uint32_t hareketSinifiRengi(HareketSinifi s);  // 0xAABBGGRR
HareketSinifi hareketSinifla(const cam::Hamle& h, const Vec3<double>& onceki);
// The program of one record (an işlem or an operation, by kind and id) or, with id 0, of every
// active record in program order; the demonstration path when fewer than two points result. The
// time of each move follows the toolpath's own time model.
SimProgrami simProgramiKur(cam::CamSistemi& cam, cam::KayitTuru tur, uint32_t kimlik);
// The name of the record a point of the program belongs to (the last one starting at or before
// it; işlemler and operations count their ids apart, so the id alone does not name it); "—" before
// the first.
const char* noktaKaydiAdi(const SimProgrami& p, int nokta);

// Playback state of the window.
struct SimOynatma {
  bool acik = false;
  bool ustte = false;
  cam::KayitTuru tur = cam::KayitTuru::Islem;
  uint32_t kimlik = 0;
  int pozisyon = 0;
  int yon = 0;
  double birikim = 0;
  int simHizi = 50;
  int reelYuzde = 100;
  SimProgrami program;
};
SimOynatma& simOynatma();
// Advances the playback by a frame of `dt` seconds.
void oynatmaIlerlet(SimOynatma& o, double dt);

// Stock state of the window.
struct KutukSimDurumu {
  std::unique_ptr<kutuk::KutukSimMotoru> motor;
  int motorKipi = 0;  // 0 Dexel3, 1 ZBuffer6, 2 SDF+MC
  bool gpu = false;
  float cozunurluk = 1.0f;
  bool hazir = false;
  int islenen = 0;
  int kareBasina = 64;
  bool senkron = false;
  uint32_t meshVarlik = 0;
  bool meshKirli = false;
  double kaldirilanHacim = 0;
  std::string mesaj;
  Vec3<double> sonKonum{};
  bool sonGecerli = false;
  bool gpuMotoru = false;  // the engine in use runs on the GPU
  // A body-offset stock: the body's triangles (world), its allowance, the stock box and the volume
  // its carving took (not counted as removed by the program).
  std::vector<Vec3<float>> govdeUcgenleri;
  double govdePayi = 0;
  SinirKutusu sinir;
  double stokOyulan = 0;
  // The stock as the NC writer sees it, one per set-up: a height map of the set-up's stock along
  // its Z axis, in its frame, cut by the feed moves of its records. Rapids and plunges are judged
  // on it by the writer's own rules, so that the two report the same moves; the engine shows the
  // cut. A move from one set-up into another is not judged (the tool's way between them is the
  // machine's).
  struct KurulumStogu {
    uint32_t kurulum = 0;
    cam::NcCercevesi cerceve;
    std::unique_ptr<cam::StokHaritasi> harita;
    // The part (the visible bodies) seen along the set-up's Z: the tool or its holder coming
    // below its top is a collision (null without a part).
    std::unique_ptr<cam::StokHaritasi> parca;
  };
  std::vector<KurulumStogu> denetimler;
  // The engine's box, world: the checks' stock where the set-up gives none.
  Vec3<double> motorMin{}, motorMaks{};
  uint32_t sonKurulum = 0;
  int carpismaSayisi = 0;              // rapid moves that met material
  std::vector<int> carpismaNoktalari;  // the points those moves end at
  // The part's triangles (world, three corners each), taken when the stock is set up; moves whose
  // tool or holder touches the part (any move, also the arrival in a set-up), their points, and
  // whether the first one was the holder's.
  std::vector<Vec3<double>> parcaUcgenleri;
  int temasSayisi = 0;
  std::vector<int> temasNoktalari;
  bool ilkTemasTutucu = false;
  // Feed moves that plunged deeper than their record's step-down into the stock, the points they
  // end at, and how deep the first one went.
  int dalmaSayisi = 0;
  std::vector<int> dalmaNoktalari;
  double ilkDalmaDerinligi = 0;
  // Cuts deeper than their tool reaches: material standing up its side past its cutting length,
  // where the shank and the holder go into the stock (a collision). The points they end at, how
  // high the material stood over the tip at the first and that tool's cutting length.
  int erisimSayisi = 0;
  std::vector<int> erisimNoktalari;
  double ilkErisim = 0, ilkKesiciBoyu = 0;
  // A drill's strokes deeper than three diameters into the stock in one plunge, the points they end
  // at, how deep the first went and its three diameters.
  int derinDelikSayisi = 0;
  std::vector<int> derinDelikNoktalari;
  double ilkDerinDelik = 0, ilkTekDarbeSiniri = 0;
  // "⏩ Sona Kadar Oy": the whole program is being cut, batch after batch, over as many frames
  // as it takes, each frame for about `sonaKadarKareMs` (at least one batch).
  bool sonaKadar = false;
  double sonaKadarKareMs = 25;
};
KutukSimDurumu& kutukDurumu();

// Sets the stock up for the current program; cuts the played moves up to `hedef`; shows the stock
// in the scene (the node is updated in place); back to the full stock.
void kutukKur(cam::CamSistemi& cam, Sahne& sahne, VulkanBaglam* vulkan);
void kutukOy(cam::CamSistemi& cam, int hedef);
// One frame of "⏩ Sona Kadar Oy": batches toward the last point for the frame's time; at the end
// (or when nothing is left to cut) the run stops and the stock is shown. False once it stops.
bool kutukSonaKadarAdim(cam::CamSistemi& cam, Sahne& sahne);
void kutukMeshGoster(Sahne& sahne);
void kutukSifirla(Sahne& sahne);

}  // namespace zerka::cam_pencere
