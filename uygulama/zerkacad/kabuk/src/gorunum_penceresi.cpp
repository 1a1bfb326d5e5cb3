// The 3D view window: the viewport image, the compass, the pick banner, the axis-system letters, the
// area-selection overlay, the measurements, then the pointer input; and the hover card, the key
// handler and the cursor mappings of the application context.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/kutu.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/hizli3d.h"
#include "zerka/kabuk/olcum_cizim.h"
#include "zerka/kabuk/sketch_editoru.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/kabuk/tus_komutlari.h"
#include "zerka/kabuk/yerlesim.h"
#include "zerka/pencereler/analiz_pencereleri.h"
#include "zerka/pencereler/kesit_tutamaclari.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {

namespace {

ImU32 renkAbgr(uint32_t r) { return static_cast<ImU32>(r); }

// A hint banner at the top centre of the view, row by row.
void secimHudCiz(ImDrawList* l, float x, float y, float w, const char* metin, ImU32 kenar, int satir) {
  if (!metin || !metin[0]) return;
  const ImVec2 ts = ImGui::CalcTextSize(metin);
  const float orta = x + w * 0.5f;
  const float ust = y + 14.0f + satir * (ts.y + 20.0f);
  const ImVec2 a(orta - ts.x * 0.5f - 12.0f, ust), b(orta + ts.x * 0.5f + 12.0f, ust + ts.y + 12.0f);
  l->AddRectFilled(a, b, IM_COL32(18, 24, 28, 228), 6.0f);
  l->AddRect(a, b, kenar, 6.0f, 0, 1.5f);
  l->AddText(ImVec2(a.x + 12.0f, a.y + 6.0f), IM_COL32(232, 244, 250, 255), metin);
}

// Dashes and gaps of about 8 px along the rectangle's four edges.
void kesikliDikdortgen(ImDrawList* l, ImVec2 a, ImVec2 b, ImU32 renk) {
  const ImVec2 k[5] = {a, ImVec2(b.x, a.y), b, ImVec2(a.x, b.y), a};
  for (int e = 0; e < 4; ++e) {
    const ImVec2 p = k[e], q = k[e + 1];
    const float len = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    const int n = std::max(1, static_cast<int>(len / 8.0f));
    for (int s = 0; s < n; s += 2) {
      const float t0 = static_cast<float>(s) / n, t1 = static_cast<float>(std::min(s + 1, n)) / n;
      l->AddLine(ImVec2(p.x + (q.x - p.x) * t0, p.y + (q.y - p.y) * t0),
                 ImVec2(p.x + (q.x - p.x) * t1, p.y + (q.y - p.y) * t1), renk, 1.4f);
    }
  }
}

// The view ray of a pixel of the view image.
Isin gorunumIsini(const ArayuzDurumu& d, Kamera& kamera, float x, float y) {
  const Mat4<float> ters = (kamera.izdusum(d.gorunumOrani) * kamera.gorunumMatrisi()).ters();
  const float w = std::max(d.hedefGenislik, 1.0f), h = std::max(d.hedefYukseklik, 1.0f);
  return ekrandanIsin(ters, 2.0f * x / w - 1.0f, 2.0f * y / h - 1.0f);
}

// A sketch is edited while the context gives its object and the sketcher workbench is active.
bool sketchDuzenleniyor(UygulamaBaglam& b, Cekirdek& cekirdek) {
  return b.aktifSketch && b.aktifSketch() != nullptr && cekirdek.workbenchler().aktif() == "sketcher";
}

}  // namespace

void ZerkaBelgePenceresi::tusIsle(int32_t tus) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  TusHedefleri h;
  h.cekirdek = &belge.cekirdek;
  h.kisayollar = &kisayollar;
  h.secim = &belge.secimSistemi;
  h.alan = &belge.alanSecim;
  h.kamera = &belge.kamera;
  h.pusula = &d.pusula;
  h.olcum = &belge.olcum;
  h.sahne = &belge.sahne;
  h.refSecim = &belge.refSecim;
  h.camSecim = &belge.cam.secimSistemi();
  h.baglam = d.baglam.get();
  h.durum = &d;
  h.yazma = &yazmaSuzgeci;
  h.simdi = simdi();
  // The sketch editor's part of the keys, while a sketch is edited in the sketcher workbench.
  UygulamaBaglam* b = d.baglam.get();
  SketchDurumu* sd = &d.sketchDurumu;
  Cekirdek* cekirdek = &belge.cekirdek;
  h.sketch.duzenleniyor = [b, cekirdek] { return sketchDuzenleniyor(*b, *cekirdek); };
  h.sketch.seciliyiSil = [b, sd, cekirdek] {
    if (sd->seciliGeometriler.empty() && sd->seciliKisitlar.empty()) {
      if (b->mesajGoster) b->mesajGoster("Silmek için önce sketch geometrisi/kısıt seçin");
      return;
    }
    cekirdek->islemUygula(std::make_unique<EskizSecimSilIslem>(
        sd->duzenlenenSketch, std::move(sd->seciliGeometriler), std::move(sd->seciliKisitlar)));
    sd->seciliGeometriler.clear();
    sd->seciliKisitlar.clear();
  };
  h.sketch.aracIptal = [b, sd] { return sketchDuzlemBeklemesiniIptalEt(*b) || sketchAraciniIptalEt(*sd); };
  h.sketch.geometriSecimiBosalt = [sd] {
    if (sd->seciliGeometriler.empty() && sd->seciliNoktalar.empty()) return false;
    sd->seciliGeometriler.clear();
    sd->seciliNoktalar.clear();
    return true;
  };
  h.sketch.duzenlemeAdimi = b->duzenlemeAdimi;
  h.sketch.cercevele = [b, sd] { sketchiCercevele(*b, sd->duzenlenenSketch); };
  // Escape closes the innermost open pop-up first: a menu or other UI pop-up, then the context ring.
  BaglamHalkasi* halka = &komutYuzeyleri.halka;
  h.acilirKapat = [halka] {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    if (g.OpenPopupStack.Size > 0) {
      ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
      return true;
    }
    if (halka->oneriMenusu.doluMu()) {
      halka->oneriMenusu = OneriMenusu{};
      return true;
    }
    return false;
  };
  arayuz.etkinlestir();
  // The modifiers that came with this key: the UI's own state is last frame's, so a quick Ctrl+O
  // would otherwise read as a plain O.
  const int32_t mods = pencere.tusDegistiricileri();
  zerka::tusIsle(h, tus, (mods & pencere_mesaj::DEGISTIRICI_CTRL) != 0,
                 (mods & pencere_mesaj::DEGISTIRICI_SHIFT) != 0, ImGui::GetIO().WantTextInput);
}

void ZerkaBelgePenceresi::gorunumPenceresi(ImVec2 konum, ImVec2 boyutu) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  ImGui::SetNextWindowPos(konum);
  ImGui::SetNextWindowSize(boyutu);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  const ImGuiWindowFlags bayrak = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                  ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                  ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                  ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground;
  ImGui::Begin("3D Görünüm", nullptr, bayrak);
  ImGui::PopStyleVar(3);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 boyut = ImGui::GetContentRegionAvail();
  d.gorunumX = p.x;
  d.gorunumY = p.y;
  d.gorunumGenislik = std::max(16, static_cast<int>(boyut.x));
  d.gorunumYukseklik = std::max(16, static_cast<int>(boyut.y));
  d.gorunumUzerinde = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows);
  ImDrawList* liste = ImGui::GetWindowDrawList();
  gorunumListesi_ = liste;
  arkaPlanCiz(liste, p.x, p.y, boyut.x, boyut.y, sahneErtelendi_ ? 0 : d.gorunumDokusu);
  ImGui::Dummy(boyut);

  // The product tree inside the view: over its top-left corner, ending above the bars at the bottom
  // of the work area; the pointer over it stays with it.
  if (d.urunAgaciAcik && d.agacGorunumIcinde) {
    ImGui::SetCursorScreenPos(ImVec2(p.x + GORUNUM_AGACI_PAYI, p.y + 12.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6.0f, 6.0f));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    ImGui::SetNextWindowBgAlpha(0.0f);
    bool agacta = false;
    const float alt = std::min(p.y + boyut.y, d.calismaAlani[1] + d.calismaAlani[3]);
    if (ImGui::BeginChild(
            "##agacOverlay", ImVec2(GORUNUM_AGACI_GENISLIK, std::max(160.0f, alt - p.y - 24.0f)),
            ImGuiChildFlags_None,
            ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoNavFocus)) {
      // Over a light model the rows stay readable: a backing under them, as tall as the tree drawn,
      // so the model below the tree stays in sight.
      ImDrawList* agacListesi = ImGui::GetWindowDrawList();
      agacListesi->ChannelsSplit(2);
      agacListesi->ChannelsSetCurrent(1);
      agacta = urunAgaciIcerikCiz(*d.baglam);
      agacListesi->ChannelsSetCurrent(0);
      const ImVec2 ust = ImGui::GetWindowPos();
      const float sag = ust.x + ImGui::GetWindowWidth();
      const float son = std::min(ImGui::GetCursorScreenPos().y + 4.0f, ust.y + ImGui::GetWindowHeight());
      agacListesi->AddRectFilled(ust, ImVec2(sag, son), ImGui::GetColorU32(ImGuiCol_WindowBg, AGAC_ZEMIN_OPAKLIGI),
                                 ImGui::GetStyle().WindowRounding);
      agacListesi->ChannelsMerge();
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    if (agacta) d.gorunumUzerinde = false;
  }

  const ImGuiIO& io = ImGui::GetIO();
  PusulaGirdisi pg;
  pg.fare = io.MousePos;
  pg.hareket = io.MouseDelta;
  pg.solBasili = io.MouseDown[0];
  pg.solTiklandi = io.MouseClicked[0];
  bool tuketildi = false;
  pusulaCiz(d.pusula, belge.sahne, belge.kamera, liste, pg, d.gorunumUzerinde, p.x, p.y, boyut.x, boyut.y,
            d.gorunumOrani, &tuketildi);
  kesitTutamaclari(liste, d.gorunumUzerinde && !tuketildi, tuketildi);
  pusulaKaydet(d.pusula, belge.sahne, belge.cekirdek);

  const Mat4<float> vp = belge.kamera.izdusum(d.gorunumOrani) * belge.kamera.gorunumMatrisi();
  gorunumUstCizimleri(liste, vp);
  g_sonAdim = "kareCiz: kamera/secim girdisi";
  gorunumFaresi(tuketildi, vp);
  const ImVec2 fare = io.MousePos;
  imlecX_ = fare.x - p.x;
  imlecY_ = fare.y - p.y;
  ImGui::End();
}

void ZerkaBelgePenceresi::kesitTutamaclari(ImDrawList* liste, bool uzerindeIzin, bool& tuketildi) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  const ImGuiIO& io = ImGui::GetIO();
  KesitTutamacGirdisi g;
  g.fare = {io.MousePos.x, io.MousePos.y};
  g.solBasili = io.MouseDown[0];
  g.solTiklandi = io.MouseClicked[0];
  g.solCiftTiklandi = io.MouseDoubleClicked[0];
  g.solBirakildi = io.MouseReleased[0];
  g.zaman = ImGui::GetTime();
  kesitTutamaclariCiz(belge.analiz, belge.sahne, belge.kamera, liste, g, uzerindeIzin, d.gorunumX, d.gorunumY,
                      static_cast<float>(d.gorunumGenislik), static_cast<float>(d.gorunumYukseklik),
                      d.gorunumOrani, d.kesitSurukleme, tuketildi,
                      [](VarlikId id) { return kesitPenceresiGorunur(id); });
}

void ZerkaBelgePenceresi::gorunumUstCizimleri(ImDrawList* liste, const Mat4<float>& vp) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  Sahne& sahne = belge.sahne;
  const float x = d.gorunumX, y = d.gorunumY;
  const float w = static_cast<float>(d.gorunumGenislik), h = static_cast<float>(d.gorunumYukseklik);

  // Pick banners, one row per running pick: the CAM pick, then the scene reference pick.
  int satir = 0;
  cam::CamSecimSistemi& camSecim = belge.cam.secimSistemi();
  if (camSecim.aktif()) secimHudCiz(liste, x, y, w, camSecim.ipucu(), renkAbgr(0xdcffd91a), satir++);
  if (belge.analiz.secimAktif())
    secimHudCiz(liste, x, y, w, belge.analiz.secimMetni().c_str(), renkAbgr(0xe678c878), satir++);
  if (belge.refSecim.aktif())
    secimHudCiz(liste, x, y, w, belge.refSecim.ipucu(), IM_COL32(76, 230, 115, 230), satir++);

  // Letters of the visible axis systems.
  for (Dugum& n : sahne.dugumler()) {
    if (n.tip != dugum_tip::EksenSistemi || !sahne.gorunurMu(n.varlik)) continue;
    const Vec3<float> konum{static_cast<float>(n.donusum.konum.x), static_cast<float>(n.donusum.konum.y),
                            static_cast<float>(n.donusum.konum.z)};
    const Mat4<float> M = referansMatrisi(vp, n.matris(), konum, belge.kamera.mesafe(), 0.7f, n.boyut[0]);
    const struct {
      Vec3<float> p;
      const char* harf;
      ImU32 renk;
    } harfler[3] = {{{5.55f, 0, 0}, "x", renkAbgr(0xff4846eb)},
                    {{0, 5.55f, 0}, "y", renkAbgr(0xff5cd24e)},
                    {{0, 0, 5.55f}, "z", renkAbgr(0xfffa8754)}};
    for (const auto& hr : harfler) {
      ImVec2 s;
      if (ekranaIzdusur(M, hr.p, x, y, w, h, s))
        liste->AddText(ImVec2(s.x + 3.0f, s.y - 7.0f), hr.renk, hr.harf);
    }
    ImVec2 o;
    if (ekranaIzdusur(M, {0, 0, 0}, x, y, w, h, o)) liste->AddCircleFilled(o, 2.8f, renkAbgr(0xffd8d0cd));
  }

  // Area selection.
  AlanSecimAraci& alan = belge.alanSecim;
  if (alan.aktif()) {
    const uint8_t kip = alan.kip;
    const bool disinda = kip == 4 || kip == 5;
    const ImU32 cizgi =
        disinda ? renkAbgr(0xeb5a5aeb) : (alan.kesenMi() ? renkAbgr(0xeb82dc5a) : renkAbgr(0xebffbe78));
    const ImU32 dolgu =
        disinda ? renkAbgr(0x1a5a5aeb) : (alan.kesenMi() ? renkAbgr(0x1a82dc5a) : renkAbgr(0x1affbe78));
    const ImVec2 fare = ImGui::GetIO().MousePos;
    auto mut = [&](Vec2<float> v) { return ImVec2(x + v.x, y + v.y); };
    const std::vector<Vec2<float>>& iz = alan.izNoktalari();
    if (kip == 3) {
      for (size_t i = 1; i < iz.size(); ++i)
        liste->AddLine(mut(iz[i - 1]), mut(iz[i]), renkAbgr(0xf03ca5ff), 4.0f);
    } else if (kip == 2) {
      std::vector<ImVec2> koseler;
      for (const Vec2<float>& v : iz) koseler.push_back(mut(v));
      koseler.push_back(fare);
      if (koseler.size() >= 2) {
        liste->AddPolyline(koseler.data(), static_cast<int>(koseler.size()), cizgi, 0, 1.6f);
        liste->AddLine(koseler.front(), fare, cizgi, 1.0f);
      }
      for (size_t i = 0; i + 1 < koseler.size(); ++i) liste->AddCircleFilled(koseler[i], 3.0f, cizgi);
    } else {
      const ImVec2 a = mut(alan.baslangic()), b = mut(alan.bitis());
      const ImVec2 amin(std::min(a.x, b.x), std::min(a.y, b.y)), amax(std::max(a.x, b.x), std::max(a.y, b.y));
      liste->AddRectFilled(amin, amax, dolgu);
      if (alan.kesenMi()) {
        kesikliDikdortgen(liste, amin, amax, cizgi);
      } else {
        liste->AddRect(amin, amax, cizgi, 0.0f, 0, 1.4f);
      }
    }
    // In a sketch the area counts the sketch's geometry.
    const bool sketchte = sketchDuzenleniyor(*d.baglam, belge.cekirdek);
    const uint32_t sayi = sketchte
                              ? static_cast<uint32_t>(sketchAlanAdaylari(*d.baglam, alan, vp, {w, h}).size())
                              : alan.adaySayisi(vp, {0.0f, 0.0f}, {w, h});
    const SecimKipi sk = sahne.kip();
    const char* kelime =
        sketchte ? "sketch öğesi"
        : sk == secim_kipi::Yuz
            ? "yüz"
            : (sk == secim_kipi::Kenar ? "kenar" : (sk == secim_kipi::Nokta ? "nokta" : "gövde"));
    char metin[64];
    std::snprintf(metin, sizeof metin, "%u %s", sayi, kelime);
    liste->AddText(ImVec2(fare.x + 14.0f, fare.y + 4.0f), cizgi, metin);
  }

  // Sketches on their planes, with the edited one's snapping and tool preview.
  SketchCizimBaglami sc;
  sc.cizimListesi = liste;
  sc.arayuzGirdisi = &ImGui::GetIO();
  sc.gorunumUzerinde = d.gorunumUzerinde;
  sc.gorunumX = x;
  sc.gorunumY = y;
  sc.dunyadanEkrana = [&](const Vec3<float>& q, ImVec2& s) { return ekranaIzdusur(vp, q, x, y, w, h, s); };
  sc.eskizdenDunyaya = d.baglam->duzlemdenDunyaya;
  sc.ekrandanEskize = d.baglam->ekrandanDuzleme;
  sc.geometriSec = d.baglam->enYakinOge;
  sketchDuzlemBekle(*d.baglam);
  sketchEditoruCiz(*d.baglam, sc);
  olcuAlaniCiz(*d.baglam);
  kutukCiz(d.hizli3d, liste, vp, x, y, w, h);

  // Measurements, and the crosshair of a free point while that filter waits for a click.
  const ImGuiIO& io = ImGui::GetIO();
  OlcumCizimBaglami ob;
  ob.liste = liste;
  ob.gorunumUzerinde = d.gorunumUzerinde;
  ob.ekrana = [&](const Vec3<float>& q, ImVec2& s) { return ekranaIzdusur(vp, q, x, y, w, h, s); };
  ob.fare = io.MousePos;
  ob.hareket = io.MouseDelta;
  ob.solBasili = io.MouseDown[0];
  ob.sagBasili = io.MouseDown[1];
  ob.solTiklandi = io.MouseClicked[0];
  ob.sagTiklandi = io.MouseClicked[1];
  ob.aktifOlcum = &d.aktifOlcum;
  ob.aktifOlcuTutamagi = &d.aktifOlcuTutamagi;
  ob.surukleme = &d.fare.surukleme;
  OlcumSistemi& olcum = belge.olcum;
  olcumleriCiz(ob, olcum);
  if (olcum.aktif && olcum.kip != 2 && d.gorunumUzerinde && olcum.beklenenFiltre() == 4 &&
      d.baglam->ekrandanIsinAt) {
    Sahne::IsinVurus v;
    ImVec2 s;
    if (d.baglam->ekrandanIsinAt(io.MousePos.x - x, io.MousePos.y - y, v) && v.varlik != VARLIK_YOK &&
        ob.ekrana(v.nokta, s)) {
      liste->AddCircleFilled(s, 3.5f, renkAbgr(0xd2ffdc78));
      liste->AddCircle(s, 7.0f, renkAbgr(0xffffdc78), 0, 1.5f);
      liste->AddLine(ImVec2(s.x - 9, s.y), ImVec2(s.x + 9, s.y), renkAbgr(0xa0ffdc78), 1.0f);
      liste->AddLine(ImVec2(s.x, s.y - 9), ImVec2(s.x, s.y + 9), renkAbgr(0xa0ffdc78), 1.0f);
    }
  }
}

void ZerkaBelgePenceresi::gorunumFaresi(bool tuketildi, const Mat4<float>& vp) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  UygulamaBaglam& b = *d.baglam;
  const ImGuiIO& io = ImGui::GetIO();
  belge.alanSecim.kameraMesafesiAyarla(belge.kamera.mesafe());

  FareKaresi f;
  f.imlec = ImVec2(io.MousePos.x - d.gorunumX, io.MousePos.y - d.gorunumY);
  f.hareket = io.MouseDelta;
  f.tekerlek = io.MouseWheel;
  for (int i = 0; i < 3; ++i) {
    f.basili[i] = io.MouseDown[i];
    f.tiklandi[i] = io.MouseClicked[i];
    f.birakildi[i] = io.MouseReleased[i];
  }
  f.solCiftTik = io.MouseDoubleClicked[0];
  f.ctrl = io.KeyCtrl;
  f.shift = io.KeyShift;
  f.tusA = ImGui::IsKeyDown(ImGuiKey_A);
  f.tusS = ImGui::IsKeyDown(ImGuiKey_S);
  f.tusD = ImGui::IsKeyDown(ImGuiKey_D);
  f.kareBasi = saat.kareZamani;
  // The frame clock's times of this frame's button events (seconds since the clock's start).
  const FareTusOlaylari& olaylar = arayuz.fareTusOlaylari();
  const auto ana = [this](double t) {
    return t < 0.0 ? GorunumSaati{}
                   : saat.baslangic +
                         std::chrono::duration_cast<GorunumSaati::duration>(std::chrono::duration<double>(t));
  };
  for (int i = 0; i < 3; ++i) {
    f.basmaAni[i] = ana(olaylar.basma[static_cast<size_t>(i)]);
    f.birakmaAni[i] = ana(olaylar.birakma[static_cast<size_t>(i)]);
  }
  f.girdiAcik = d.gorunumUzerinde && !tuketildi;
  // While the hovered element changes, two more frames let highlight and hover card follow it; a
  // pointer resting on the same element draws nothing more.
  const std::array<int64_t, 3> vurgu{static_cast<int64_t>(belge.sahne.vurgu.varlik), belge.sahne.vurgu.alt,
                                     static_cast<int64_t>(komutYuzeyleri.hover.simdiki().varlik)};
  if (vurgu != sonVurgu_) kareIste(2);
  sonVurgu_ = vurgu;
  jestleriIsle(komutYuzeyleri, !f.girdiAcik || belge.alanSecim.aktif());

  const float w = static_cast<float>(d.gorunumGenislik), h = static_cast<float>(d.gorunumYukseklik);
  GorunumEylemleri e;
  const bool sketchte = sketchDuzenleniyor(b, belge.cekirdek);
  // Facing a sketch, the plane under the cursor follows it as a person drags it.
  if (sketchte) f.imlecPaniYuksekligi = h;
  // In a sketch with no tool running an area selects the sketch's own geometry.
  e.secimIzinli = [&] {
    return (!sketchte || d.sketchDurumu.arac.empty()) && d.hizli3d.yonSecimi == 0 &&
           !belge.refSecim.aktif() && !belge.analiz.secimAktif() && !belge.cam.secimSistemi().aktif() &&
           !(belge.olcum.aktif && belge.olcum.kip != 2);
  };
  e.yuzeyNoktasi = [&](ImVec2 q, Vec3<float>& n) { return b.ekrandanNokta && b.ekrandanNokta(q.x, q.y, n); };
  e.yedekNokta = [&](ImVec2 q) {
    return b.ekrandanDunyaya ? b.ekrandanDunyaya(q.x, q.y) : belge.kamera.merkez();
  };
  e.alanBitir = [&](int tur) {
    AlanSecimAraci& alan = belge.alanSecim;
    const uint8_t kip = alan.kip;
    const uint32_t n =
        sketchte ? sketchAlanSecimi(b, alan, vp, {w, h}, tur) : alan.bitir(vp, {0.0f, 0.0f}, {w, h}, tur);
    if (b.mesajGoster) b.mesajGoster(std::to_string(n) + " öğe seçildi (" + alanSecimKipAdi(kip) + ")");
  };
  e.tikla = [this, &d] { bekleyenTik_ = BekleyenTik{d.fare.imlec, ImGui::GetIO().KeyCtrl, 0}; };
  e.ciftTikla = [&] {
    // In a sketch, a double click on a dimension's label opens its value.
    if (sketchte && sketchCiftTiklamasi(b, io.MousePos)) return;
    Sahne& sahne = belge.sahne;
    if (const Dugum* n = sahne.dugum(sahne.vurgu.varlik)) {
      sahne.sec(sahne.vurgu, false);
      belge.kamera.sigdir(n->dunyaMerkezi(), n->dunyaYaricapi() + 0.4f);
    } else if (b.tumunuSigdir) {
      b.tumunuSigdir();
    }
  };
  // A long press needs a hovered entity; over a body with a mesh it opens the quick-3D pop-up.
  e.uzunBas = [&] {
    const VarlikId v = belge.sahne.vurgu.varlik;
    if (v == VARLIK_YOK) return false;
    hizli3dAc(d.hizli3d, belge.sahne, v, io.MousePos);
    return true;
  };
  // A right click cancels a running sketch tool, else opens the context ring.
  e.sagTikla = [&] {
    if (!sketchAraciniIptalEt(d.sketchDurumu)) sagTikHalkasi(komutYuzeyleri, b);
  };
  fareGirdisiIsle(d.fare, f, belge.kamera, belge.alanSecim, e);
  bekleyenTikIsle();
  komutYuzeyleri.halka.oneriAcildi = false;
  if (f.birakildi[0] && !io.MouseDown[0] && !io.MouseDown[1]) d.aktifOlcum = 0;
}

void ZerkaBelgePenceresi::bekleyenTikIsle() {
  if (!bekleyenTik_) return;
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  const BekleyenTik t = *bekleyenTik_;
  // Clicks that place by a ray of their own (sketch, stock direction, surface points) need no hover.
  const bool vurguyaBagli = !sketchDuzenleniyor(*d.baglam, belge.cekirdek) && d.hizli3d.yonSecimi == 0 &&
                            !(belge.refSecim.aktif() && belge.refSecim.yuzeyNoktasiKabul());
  const bool guncel =
      belge.secimSistemi.vurguNoktada(static_cast<int>(t.imlec.x), static_cast<int>(t.imlec.y));
  if (vurguyaBagli && !guncel && t.kare < 8) {
    ++bekleyenTik_->kare;
    kareIste(2);
    return;
  }
  bekleyenTik_.reset();
  gorunumTikla(t.imlec, t.ctrl);
}

void ZerkaBelgePenceresi::gorunumTikla(ImVec2 imlec, bool ctrl) {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  Sahne& sahne = belge.sahne;
  UygulamaBaglam& b = *d.baglam;
  OlayGunlugu& olaylar = belge.cekirdek.olaylar();
  if (sketchDuzenleniyor(b, belge.cekirdek))
    return sketchTiklamasi(b, imlec, ImVec2(d.gorunumX + imlec.x, d.gorunumY + imlec.y), ctrl);

  // The stock box's direction: the normal of the surface under the cursor; a miss keeps waiting.
  if (d.hizli3d.yonSecimi != 0) {
    Sahne::IsinVurus v;
    if (b.ekrandanIsinAt && b.ekrandanIsinAt(imlec.x, imlec.y, v) &&
        kutukYonuAl(d.hizli3d, v.varlik, v.normal) && b.mesajGoster)
      b.mesajGoster("Kütük yönü seçildi");
    return;
  }
  if (belge.refSecim.aktif()) {
    const Isin r = gorunumIsini(d, belge.kamera, imlec.x, imlec.y);
    refSecimTikla(belge.refSecim, sahne, olaylar, r.baslangic, r.yon);
    return;
  }
  // The point and normal of the surface under the pointer, for pickers that place on it.
  const auto imlectekiYuzey = [&](Vec3<float>& nokta, Vec3<float>& normal) {
    Sahne::IsinVurus v;
    if (!b.ekrandanIsinAt || !b.ekrandanIsinAt(imlec.x, imlec.y, v) || v.varlik == VARLIK_YOK) return false;
    nokta = v.nokta;
    normal = v.normal;
    return true;
  };
  if (belge.analiz.secimAktif()) {
    belge.analiz.secimIsle(sahne.vurgu.varlik, static_cast<uint32_t>(std::max(0, sahne.vurgu.alt)),
                           static_cast<int>(belge.secimSistemi.vurguTuru()), imlectekiYuzey);
    return;
  }
  cam::CamSecimSistemi& camSecim = belge.cam.secimSistemi();
  if (camSecim.aktif()) {
    camSecim.tiklamaIsle(sahne.vurgu, belge.secimSistemi.vurguTuru(), imlectekiYuzey);
    return;
  }
  OlcumSistemi& olcum = belge.olcum;
  if (olcum.aktif && olcum.kip != 2) {
    if (olcum.beklenenFiltre() == 4) {
      Sahne::IsinVurus v;
      if (b.ekrandanIsinAt && b.ekrandanIsinAt(imlec.x, imlec.y, v) && v.varlik != VARLIK_YOK) {
        olcum.noktaEkle(v.varlik, v.nokta);
        olaylar.yayinla(OlcumSecimYapildi{v.varlik, 0, true}, "Ölçüm", OlaySeviyesi::Bilgi,
                        OlayKaynagi::Sistem);
      }
    } else if (sahne.vurgu.varlik != VARLIK_YOK) {
      olcum.elemanSec(sahne.vurgu.varlik, sahne.vurgu.alt, belge.secimSistemi.vurguTuru());
      olaylar.yayinla(OlcumSecimYapildi{sahne.vurgu.varlik, sahne.vurgu.alt, false}, "Ölçüm",
                      OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
    }
    return;
  }
  // A sketch's lines have no surface to hit and are drawn over everything: a click on them selects
  // the sketch, unless a command waits for a solid's edges, which are picked through it.
  if (d.sketchDurumu.imlecAltindakiSketch != 0 && !belge.secimSistemi.yalnizGovdeKenarlari) {
    sahne.sec({d.sketchDurumu.imlecAltindakiSketch, 0}, ctrl);
    return;
  }
  belge.secimSistemi.vurguluyuSec(ctrl);
}

void ZerkaBelgePenceresi::hoverKartiCiz() {
  ArayuzDurumu& d = arayuzDurumu;
  if (!d.hoverKartiAcik || !d.gorunumUzerinde) return;
  Belge& belge = *d.belge;
  // The window's hover record: its kinds (1 vertex, 2 edge, 3 face, 4 body) are the card's.
  const girdi::HoverBilgi& h = komutYuzeyleri.hover.simdiki();
  hoverKartGuncelle(d.hoverKarti, belge.sahne, h.varlik, h.alt, h.tur);
  hoverIstatistik(d.hoverKarti, saat.kareSayisi);
  if (d.hoverKarti.kart.tur == 0) return;
  // Into the view's own list, inside its uncovered part: the panels, bars and menus drawn after the
  // view stay over the card.
  const float* a = d.gorunumSerbestAlani;
  ui::hoverBilgiCiz(gorunumListesi_, "sahne_hover", ImGui::GetIO().MousePos, true, d.hoverKarti.kart,
                    ImVec2(a[0] + 4.0f, a[1] + 4.0f), ImVec2(a[0] + a[2] - 4.0f, a[1] + a[3] - 4.0f));
}

}  // namespace zerka
