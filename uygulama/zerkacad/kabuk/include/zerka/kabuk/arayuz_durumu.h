#pragma once
// What the document window's UI remembers from frame to frame, with the document and the
// application context. Members are destroyed in reverse order, so the context goes before the
// document.
#include <cstdint>
#include <memory>
#include <string>

#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/kabuk/gorunum_girdisi.h"
#include "zerka/kabuk/hizli3d.h"
#include "zerka/kabuk/hover_karti.h"
#include "zerka/kabuk/pusula.h"
#include "zerka/baglam/sketch_durumu.h"
#include "zerka/pencereler/kesit_tutamaclari.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/pencereler/ayarlar_durumu.h"

namespace zerka {

class ImGuiKatman;

// Drag state of the section-plane handles.
struct KonumCifti {
  int32_t a = 0, b = 0, c = 0;
  Vec3<float> p{0.0f, 0.0f, 0.0f};
  Vec3<float> q{0.0f, 0.0f, 0.0f};
  uint64_t d = 0;
};

struct ArayuzDurumu {
  std::unique_ptr<Belge> belge;
  std::unique_ptr<UygulamaBaglam> baglam;
  ImGuiKatman* arayuzKatmani = nullptr;

  int32_t sahneMenuVarlik = 0;
  bool sahneMenuAc = false;
  bool filtreSaklandi = false;
  bool saklananFiltre[4] = {false, false, false, false};  // face, edge, vertex, body
  KonumCifti kesitTutamaclari;
  bool komutKutusuAcik = false;
  bool komutKutusuOdak = false;
  bool hizliGorunumAc = false;
  Isiklandirma isiklandirma;
  bool isiklarAcik = false;
  bool isiklarUstte = true;
  bool urunAgaciAcik = true;
  bool ozelliklerAcik = false;
  bool olayDenetciAcik = false;
  bool agacGorunumIcinde = true;
  // Reveal the selection in the product tree; the tree's and inspector's places (x, y, w, h).
  bool agactaGosterIstegi = false;
  float agacYeri[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float denetciYeri[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The panels' work area, between the menu bar and the bars at the bottom (the ribbon, the status
  // bar), and the part of the 3D view that nothing covers: below the bar, above the bottom bars,
  // right of the tree drawn inside the view (x, y, w, h each).
  float calismaAlani[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  float gorunumSerbestAlani[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool ozelliklerOncekiKare = false;
  bool secimDegistiBayragi = false;
  bool urunAgaciUstte = true;
  bool ozelliklerUstte = true;
  bool olayDenetciUstte = true;
  bool islemlerUstte = true;
  bool olcumUstte = true;
  bool uretimProgramiUstte = true;
  bool islemlerAcik = true;
  bool makroKonsoluAcik = false;
  bool eklentiPenceresiAcik = false;
  bool pahKutusuAcik = false;
  bool pahKutusuYaricap = false;
  char pahDegeri[32] = "1.0";
  Hizli3dDurumu hizli3d;
  SketchDurumu sketchDurumu;
  uint64_t sonIsSayisi = 0;
  int32_t aktifOlcum = 0;
  int32_t aktifOlcuTutamagi = 0;
  AnlikGoruntu ozellikDuzenleme;
  char komutSorgusu[128] = {};
  std::string durumMesaji;
  float durumMesajBitis = 0.0f;
  float zaman = 0.0f;
  float gorunumOrani = 1280.0f / 720.0f;
  float hedefGenislik = 1280.0f;
  float hedefYukseklik = 720.0f;
  uint64_t gorunumDokusu = 0;
  uint64_t gorunumNesli = 0;  // generation of the view's images that gorunumDokusu shows
  int32_t gorunumGenislik = 1280;
  int32_t gorunumYukseklik = 720;
  float gorunumX = 0.0f;
  float gorunumY = 0.0f;
  bool gorunumUzerinde = false;
  bool yerlesimKuruldu = false;
  bool hoverKartiAcik = true;
  AyarlarPencereDurum ayarlarPencere;
  bool baglamIpucuAcik = false;
  PusulaDurumu pusula;
  // Drag of a section-plane handle in the 3D view.
  KesitSuruklemeDurumu kesitSurukleme;
  GorunumFareDurumu fare;
  HoverKartDurumu hoverKarti;
};

}  // namespace zerka
