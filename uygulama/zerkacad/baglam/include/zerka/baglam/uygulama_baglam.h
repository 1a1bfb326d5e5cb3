#pragma once
// The application context that every command and panel of a window receives: plain pointers to
// objects of the window and its document (all outlive the context), then the window's hooks.
// Users read the pointers directly and call a hook only after checking that it is set.
#include <functional>
#include <string>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/eskiz/eskiz_tipleri.h"

namespace zerka {

class Cekirdek;
class Sahne;
class Kamera;
class SecimSistemi;
class OlcumSistemi;
class AlanSecimAraci;
class SahneRefSecim;
class EklentiYoneticisi;
namespace parca {
class PartDesignSistemi;
}
namespace gsd {
class GsdSistemi;
}
class DokumSistemi;
namespace analiz {
class AnalizSistemi;
}
namespace cam {
class CamSistemi;
}
class Pencere;
class SketchNesnesi;
struct Isiklandirma;
struct AnlikGoruntu;
struct SketchDurumu;
struct Hizli3dDurumu;
namespace betik {
class MakroMotor;
}
namespace eskiz {
class EskizVeri;
}

struct UygulamaBaglam {
  Cekirdek* cekirdek = nullptr;
  Sahne* sahne = nullptr;
  Kamera* kamera = nullptr;
  SecimSistemi* secimSistemi = nullptr;
  OlcumSistemi* olcum = nullptr;
  AlanSecimAraci* alanSecim = nullptr;
  SahneRefSecim* refSecim = nullptr;
  betik::MakroMotor* makro = nullptr;
  EklentiYoneticisi* eklentiYoneticisi = nullptr;
  parca::PartDesignSistemi* partDesign = nullptr;
  gsd::GsdSistemi* gsd = nullptr;
  DokumSistemi* dokum = nullptr;
  // Analysis: the document's analysis system and the file dialog of the section export (DXF when
  // `svg` is false); the answer is the chosen path, empty when cancelled.
  analiz::AnalizSistemi* analiz = nullptr;
  std::function<void(bool svg, std::function<void(const std::string&)>)> kesitDosyasiSec;
  // CAM windows: the NC program's save dialog (hands the chosen path, or an empty one on cancel, to
  // the function it is given).
  std::function<void(std::function<void(const std::string&)>)> ncDosyasiSec;
  Pencere* pencere = nullptr;
  std::string* olayGunluguYolu = nullptr;
  std::string* makroDizini = nullptr;
  bool* ozelliklerAcik = nullptr;
  bool* olayDenetciAcik = nullptr;
  bool* makroKonsoluAcik = nullptr;
  bool* eklentiPenceresiAcik = nullptr;
  bool* ozelliklerOncekiKare = nullptr;
  bool* ozelliklerUstte = nullptr;
  bool* olayDenetciUstte = nullptr;
  AnlikGoruntu* ozellikDuzenleme = nullptr;
  bool* urunAgaciAcik = nullptr;
  bool* urunAgaciUstte = nullptr;
  bool* secimDegistiBayragi = nullptr;
  bool* agacGorunumIcinde = nullptr;
  // Product tree and event inspector: the CAM system, the reveal-the-selection request, and the
  // places of the tree and the inspector in the fixed layout (x, y, width, height; width 0 = none).
  cam::CamSistemi* cam = nullptr;
  bool* agactaGosterIstegi = nullptr;
  float* agacYeri = nullptr;
  float* denetciYeri = nullptr;
  // The work area a panel stays inside (below the menu bar, above the ribbon and the status bar)
  // and the 3D view's uncovered part, for what is drawn over the scene (x, y, w, h each).
  float* calismaAlani = nullptr;
  float* gorunumSerbestAlani = nullptr;
  Isiklandirma* isiklandirma = nullptr;
  bool* isiklarAcik = nullptr;
  bool* isiklarUstte = nullptr;
  SketchDurumu* sketchDurumu = nullptr;
  float* gorunumX = nullptr;
  float* gorunumY = nullptr;
  int32_t* gorunumGenislik = nullptr;
  int32_t* gorunumYukseklik = nullptr;
  bool* hoverKartiAcik = nullptr;
  // The quick-3D pop-up's state (settings, the pop-up and the frame's stock box share it).
  Hizli3dDurumu* hizli3d = nullptr;

  // The document's own file (.zerkacad) once it was saved to or opened from one; empty for a new
  // document. Save writes there without asking.
  std::string belgeYolu;

  std::function<void(std::string)> mesajGoster;
  std::function<void(const std::string&)> sonDosyaEkle;
  std::function<void(const std::string&)> belgeAdiAyarla;
  // File commands: the document's change count, the count at its last save or open, and whether
  // they differ.
  std::function<uint64_t()> degisiklikSayaci;
  std::function<void(uint64_t)> kayitNoktasiAyarla;
  std::function<bool()> kaydedilmemisDegisiklikVar;
  // The same for the title's mark, asked every frame: the systems' records are looked at no more
  // than four times a second, so an edit of them shows within a quarter of a second.
  std::function<bool()> kaydedilmemisIsareti;
  std::function<void()> tumunuSigdir;
  std::function<void()> secimiCercevele;
  std::function<void(unsigned, bool)> gorunurlukAyarla;
  std::function<void()> seciliyiSil;
  std::function<void(DugumTip)> booleanUygula;
  // Open the edit window of a feature or shape-design element.
  std::function<void(uint32_t)> featurePenceresiAc;
  std::function<void(uint32_t)> gsdPenceresiAc;
  // Opens the casting window of a simulation; false (nothing opened) for an entity that is none.
  // Empty until that window exists.
  std::function<bool(uint32_t)> dokumPenceresiAc;
  // Product tree: the CAM windows and simulation of a record, and the analysis objects' window and
  // deletion (true when the entity was one of theirs); empty until those windows exist.
  std::function<void(uint32_t)> camOperasyonPenceresiAc;
  std::function<void(uint32_t)> camParcaOpPenceresiAc;
  std::function<void(uint32_t)> camSimulasyonuAc;
  std::function<bool(uint32_t)> analizVeyaKesitPenceresiAc;
  std::function<bool(uint32_t)> analizSil;
  // Sketch editing.
  std::function<void(unsigned)> sketchAc;
  std::function<SketchNesnesi*()> aktifSketch;
  std::function<bool(const std::string&)> duzenlemeAraciMi;
  std::function<void(unsigned)> sketcheBak;
  std::function<void(const char*)> cizimAraciSec;
  std::function<void(const char*)> duzenlemeAraciSec;
  std::function<void()> duzenlemeAdimi;
  std::function<void(eskiz::KisitTip)> kisitEkle;
  std::function<void()> otoOlcu;
  std::function<void(eskiz::EskizVeri&)> cizimiIsle;
  std::function<Vec3<float>(float, float)> ekrandanDunyaya;
  std::function<bool(float, float, Vec3<float>&)> ekrandanNokta;
  std::function<bool(float, float, Sahne::IsinVurus&)> ekrandanIsinAt;
  std::function<Vec3<float>(const Dugum*, double, double)> duzlemdenDunyaya;
  std::function<bool(const Dugum*, float, float, double&, double&)> ekrandanDuzleme;
  std::function<unsigned(eskiz::EskizVeri&, double, double)> enYakinOge;
  std::function<size_t()> gerekenNoktaSayisi;
  std::function<void()> sketchSecimBildir;
};

}  // namespace zerka
