// One frame of a document window: bridge inbox, the UI (dock host with the menu bar, 3D view, panels,
// tasks window, status bar), then the GPU work. Each step stores its name for crash records.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zerka/belge/alan_secim.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yeniden_hesap.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/kenar_kutusu.h"
#include "zerka/kabuk/komut_kutusu.h"
#include "zerka/kabuk/olcum_cizim.h"
#include "zerka/kabuk/pencere_duzeni.h"
#include "zerka/kabuk/secim_filtresi.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/kabuk/yerlesim.h"
#include "zerka/kopru/gelen_isle.h"
#include "zerka/kopru/surec_kopru.h"
#include "zerka/pencereler/makro_konsolu_paneli.h"
#include "zerka/pencereler/surec_yonetici_paneli.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/galeri.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

// Whether the scene holds nothing but axis systems (a new document).
bool yalnizEksenSistemi(Sahne& sahne) {
  for (const Dugum& d : sahne.dugumler())
    if (d.tip != dugum_tip::EksenSistemi) return false;
  return true;
}

constexpr ImVec4 AKTIF_DUGME{0.13f, 0.5f, 0.85f, 1.0f};
constexpr ImVec4 AKTIF_ALAN_DUGMESI{0.2f, 0.6f, 0.35f, 1.0f};
constexpr const char* KIP_ADLARI[4] = {"Gövde", "Yüz", "Kenar", "Nokta"};

void ayirici() {
  ImGui::SameLine();
  ImGui::TextDisabled("│");
  ImGui::SameLine();
}

// A small button that has the active colour while `aktif`.
bool kucukDugme(const char* etiket, bool aktif, const ImVec4& renk) {
  if (aktif) ImGui::PushStyleColor(ImGuiCol_Button, renk);
  const bool basildi = ImGui::SmallButton(etiket);
  if (aktif) ImGui::PopStyleColor();
  return basildi;
}

// Whether the camera is still gliding toward its targets (by more than a hair at its distance).
bool kameraKayiyor(const Kamera& k) {
  const float esik = 1e-4f * std::max(k.hedefMesafe(), 1e-3f);
  const Quat<float>& a = k.yon();
  const Quat<float>& b = k.hedefYon();
  const float nokta = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  return (k.merkez() - k.hedefMerkez()).uzunluk() > esik || std::fabs(k.mesafe() - k.hedefMesafe()) > esik ||
         nokta < 1.0f - 2e-6f;
}

// A digest of what the 3D view's image is drawn from: the target, the camera, the lights, each
// node's drawing and visibility, the selection, the hovered element, the analyses and the
// document's event count. The hovered element's pulse, like the interface's resting pulses, keeps
// its phase in a frame drawn for the caret alone.
std::optional<uint64_t> gorunumOzeti(Belge& belge, const ViewportHedef& hedef, const Isiklandirma& isik,
                                     float oran) {
  Sahne& sahne = belge.sahne;
  uint64_t h = 14695981039346656037ull;
  auto ekle = [&h](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  auto deger = [&ekle](const auto& v) { ekle(&v, sizeof(v)); };
  deger(&hedef);
  deger(hedef.nesil());
  deger(hedef.boyut());
  deger(belge.kamera.izdusum(oran) * belge.kamera.gorunumMatrisi());
  deger(belge.kamera.konum());
  deger(isik);
  deger(belge.cekirdek.olaylar().kayitSayaci());
  deger(belge.analiz.analizler().size());
  deger(belge.analiz.kesitler().size());
  for (const Dugum& d : sahne.dugumler()) {
    deger(d.varlik);
    deger(sahne.gorunurMu(d.varlik));
    deger(d.tip);
    deger(d.matris());
    deger(d.renk);
    deger(d.saydamlik);
    deger(d.boyutCarpani);
    deger(d.ikiYuzlu);
    deger(d.dinamik);
    deger(d.agSurumu);
    deger(d.kosTampon.gecerli());
    deger(d.indeksTampon.gecerli());
    deger(d.kenarTampon.gecerli());
    deger(d.noktaTampon.gecerli());
    deger(d.indeksSayisi);
    deger(d.kenarSayisi);
    deger(d.noktaSayisi);
  }
  for (const SecimOgesi& o : sahne.secim()) deger(o);
  deger(sahne.vurgu);
  deger(belge.secimSistemi.vurguTuru());
  return h;
}

}  // namespace

std::optional<Kutu> ZerkaBelgePenceresi::modelEkranKutusu() {
  // The shown parts' bounding spheres, projected by the corners of the cubes around them.
  const ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  const Mat4<float> vp = belge.kamera.izdusum(d.gorunumOrani) * belge.kamera.gorunumMatrisi();
  const float w = static_cast<float>(d.gorunumGenislik), h = static_cast<float>(d.gorunumYukseklik);
  std::optional<Kutu> k;
  for (const Dugum& n : belge.sahne.dugumler()) {
    if (!n.gorunur || !n.kutu.gecerli() || referansMi(n.tip) || n.tip == dugum_tip::Sketch) continue;
    const Vec3<float> c = n.dunyaMerkezi();
    const float r = n.dunyaYaricapi();
    for (int i = 0; i < 8; ++i) {
      const Vec3<float> p{c.x + (i & 1 ? r : -r), c.y + (i & 2 ? r : -r), c.z + (i & 4 ? r : -r)};
      ImVec2 s;
      if (!ekranaIzdusur(vp, p, d.gorunumX, d.gorunumY, w, h, s)) continue;
      if (!k) k = Kutu{s, s};
      k->min = ImVec2(std::min(k->min.x, s.x), std::min(k->min.y, s.y));
      k->max = ImVec2(std::max(k->max.x, s.x), std::max(k->max.y, s.y));
    }
  }
  return k;
}

float ZerkaBelgePenceresi::altCubuklarinUstu() {
  // Read before the bars of this frame are drawn: the status bar where the last frame drew it (a
  // long message lifts it over the ribbon), else its one line at the bottom; the ribbon where it was
  // drawn, or where it goes when shown and not drawn yet.
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const float alt = vp->WorkPos.y + vp->WorkSize.y;
  float ust = alt - 8.0f - ImGui::GetFontSize() - 2.0f * ImGui::GetStyle().WindowPadding.y;
  if (const ImGuiWindow* w = ImGui::FindWindowByName("##durum"); w && w->WasActive)
    ust = std::min(ust, w->Pos.y);
  ui::Serit& s = komutYuzeyleri.serit;
  if (s.gorunur())
    ust = std::min(ust, s.sonBoyut().y > 0.0f ? s.sonKonum().y : alt - s.ayar().yukseklik - 8.0f);
  return ust - 4.0f;
}

void cerceveyeSigdir(const ui::uyum::Dikdortgen& isAlani) {
  // Every top-level window of this frame (tool windows of any family, added later or not) is moved
  // back inside the frame, so none opens partly outside it and out of reach; a tool window stays in
  // the work area, below the menu bar and above the bars at the bottom, shortened when it is taller
  // than the room there.
  ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const ImVec2 a = vp->WorkPos, b(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y);
  constexpr ImGuiWindowFlags ATLA =
      ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup;
  for (ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->Hidden || (w->Flags & ATLA) != 0) continue;
    // The docked tree and inspector keep the fixed layout's regions.
    if (std::strcmp(w->Name, "Ürün Ağacı") == 0 || std::strcmp(w->Name, "Olay Denetçi") == 0) continue;
    // Windows the frame places itself (host, view, ribbon, status bar) carry no title bar.
    const bool arac = (w->Flags & ImGuiWindowFlags_NoTitleBar) == 0;
    const float tavan = arac ? std::max(a.y, isAlani.min.y) : a.y;
    const float taban = arac ? std::min(b.y, isAlani.max.y) : b.y;
    if (arac && !(w->Flags & ImGuiWindowFlags_AlwaysAutoResize) && w->Size.y > taban - tavan &&
        taban - tavan > 100.0f)
      ImGui::SetWindowSize(w, ImVec2(w->Size.x, taban - tavan), ImGuiCond_Always);
    ImVec2 p = w->Pos;
    p.x = std::max(a.x, std::min(p.x, b.x - w->Size.x));
    p.y = std::max(tavan, std::min(p.y, taban - w->Size.y));
    if (p.x != w->Pos.x || p.y != w->Pos.y) ImGui::SetWindowPos(w, p, ImGuiCond_Always);
  }
}

void ZerkaBelgePenceresi::arkaPlanCiz(ImDrawList* liste, float x, float y, float genislik, float yukseklik,
                                      uint64_t gorunum) {
  // Without a picture: a vertical gradient (colours in the UI's packing, red in the low byte).
  // The picture lives in the icon store of the current UI context, which frees it with the context:
  // it is looked up every frame, never kept here, so a later window (another context and device)
  // never draws a texture that is gone. One load try per context; a missing picture leaves the
  // gradient.
  static const ImGuiContext* denenenBaglam = nullptr;
  uint64_t doku = ui::kitaplik::simgeBul("arka3d");
  if (doku == 0 && denenenBaglam != ImGui::GetCurrentContext()) {
    denenenBaglam = ImGui::GetCurrentContext();
    doku = ui::kitaplik::simgeYukle("arka3d", uygulamaDizini() + "resimler/zerkon-arka.png", 0);
  }
  const ImVec2 a{x, y}, b{x + genislik, y + yukseklik};
  if (doku) {
    const ArkaPlanKirpma k = arkaPlanKirpmasi(genislik, yukseklik);
    liste->AddImage(ImTextureRef(static_cast<ImTextureID>(doku)), a, b, ImVec2(k.u0, k.v0),
                    ImVec2(k.u1, k.v1), 0xFF525252);
    if (gorunum) liste->AddImage(ImTextureRef(static_cast<ImTextureID>(gorunum)), a, b);
  } else if (gorunum) {
    // The view's image laid over the gradient in one pass over the view's pixels.
    ui::gradyanUstundeGoruntuCiz(liste, static_cast<ImTextureID>(gorunum), a, b, GORUNUM_ARKA_UST,
                                 GORUNUM_ARKA_ALT);
  } else {
    liste->AddRectFilledMultiColor(a, b, GORUNUM_ARKA_UST, GORUNUM_ARKA_UST, GORUNUM_ARKA_ALT, GORUNUM_ARKA_ALT);
  }
}

void ZerkaBelgePenceresi::secimFiltresiniGuncelle() {
  Belge& belge = *arayuzDurumu.belge;
  SecimSistemi& ss = belge.secimSistemi;
  SecimFiltresi canli{ss.yuzFiltresi, ss.kenarFiltresi, ss.noktaFiltresi, ss.govdeFiltresi};
  const bool* s = arayuzDurumu.saklananFiltre;
  SecimFiltresi saklanan{s[0], s[1], s[2], s[3]};
  SecimIstegi istek;
  istek.refSecimAktif = belge.refSecim.aktif();
  istek.refBeklenenTur = belge.refSecim.beklenenTur();
  istek.camAktif = belge.cam.secimSistemi().aktif();
  istek.camTuru = belge.cam.secimSistemi().secimTuru();
  // An analysis pick wants faces (1) or whole bodies (0), as a CAM pick of those kinds does.
  if (!istek.camAktif && belge.analiz.secimAktif()) {
    istek.camAktif = true;
    istek.camTuru = belge.analiz.secimDurumu() == 1 ? 1 : 0;
  }
  istek.olcumAktif = belge.olcum.aktif && belge.olcum.kip != 2;
  istek.olcumFiltresi = belge.olcum.beklenenFiltre();
  zerka::secimFiltresiniUygula(canli, saklanan, arayuzDurumu.filtreSaklandi, istek);
  ss.yuzFiltresi = canli.yuz;
  ss.kenarFiltresi = canli.kenar;
  ss.noktaFiltresi = canli.nokta;
  ss.govdeFiltresi = canli.govde;
  // The fillet and chamfer pop-up wants a solid's edges: sketches over them are looked through.
  ss.yalnizGovdeKenarlari = arayuzDurumu.pahKutusuAcik;
  // In a sketch, its geometry (or origin and axes) under the cursor wins over the solids behind.
  const SketchDurumu& sd = arayuzDurumu.sketchDurumu;
  ss.sketchOgesiUstte = sd.duzenlenenSketch != 0 && belge.cekirdek.workbenchler().aktif() == "sketcher" &&
                        (sd.uzerindekiGeometri != 0 || sd.uzerindekiNokta.gecerli());
  bool* t = arayuzDurumu.saklananFiltre;
  t[0] = saklanan.yuz;
  t[1] = saklanan.kenar;
  t[2] = saklanan.nokta;
  t[3] = saklanan.govde;
}

namespace {

// One piece of the menu bar: drawn in the bar while it fits, else as an item of the overflow menu.
// A piece that starts a block has a separator before it (a separator line in the overflow menu).
struct CubukParcasi {
  std::string anahtar;
  float tahmin = 0.0f;
  bool blokBasi = false;
  std::function<void()> cubukta;
  std::function<void()> tasmada;
};

float metinGenisligi(const char* metin) { return ImGui::CalcTextSize(metin, nullptr, true).x; }

}  // namespace

void ZerkaBelgePenceresi::menuCubugu() {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  Cekirdek& cekirdek = belge.cekirdek;
  if (!ImGui::BeginMenuBar()) return;
  const ImGuiStyle& stil = ImGui::GetStyle();
  const float menuPayi = stil.ItemSpacing.x * 2.0f;
  const float dugmePayi = stil.FramePadding.x * 2.0f + stil.ItemSpacing.x;
  const float ayiriciPayi = metinGenisligi("│") + stil.ItemSpacing.x * 2.0f;
  std::vector<CubukParcasi> parcalar;

  // One menu per group, in the model's order; items run after the menus are closed. A menu's
  // contents are the same in the bar and as a submenu of the overflow menu.
  const MenuOge* secilen = nullptr;
  std::string acilacak;
  const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  for (const std::string& grup : menuGruplari(ogeler)) {
    auto ciz = [this, &ogeler, &cekirdek, &secilen, &acilacak, grup] {
      if (!ImGui::BeginMenu(grup.c_str())) return;
      for (const MenuOge& o : ogeler) {
        if (o.grup != grup) continue;
        const std::string etiket = menuEtiketi(o);
        const bool etkin = !o.etkin || o.etkin(cekirdek);
        // A disabled item takes the dim text colour as well as the disabled alpha: the alpha alone
        // leaves light text on the dark menu looking enabled.
        if (!etkin) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        if (ImGui::MenuItem(etiket.c_str(), nullptr, false, etkin)) secilen = &o;
        if (!etkin) ImGui::PopStyleColor();
        if (!etkin && !o.kapaliIpucu.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
          ImGui::SetTooltip("%s", o.kapaliIpucu.c_str());
      }
      if (grup == "Dosya") sonDosyalarMenusu(acilacak);
      ImGui::EndMenu();
    };
    parcalar.push_back({"menu:" + grup, metinGenisligi(grup.c_str()) + menuPayi, false, ciz, ciz});
  }

  SecimSistemi& ss = belge.secimSistemi;
  bool* filtre[4] = {&ss.yuzFiltresi, &ss.kenarFiltresi, &ss.noktaFiltresi, &ss.govdeFiltresi};
  static constexpr const char* FILTRE_ADI[4] = {"◧ Yüz", "▤ Kenar", "• Nokta", "◼ Gövde"};
  static constexpr const char* FILTRE_TUSU[4] = {"1", "2", "3", "4"};
  auto secimMenusu = [&filtre] {
    if (!ImGui::BeginMenu("Seçim")) return;
    ImGui::TextDisabled("Seçim filtresi (çoklu)");
    for (int i = 0; i < 4; ++i) ImGui::MenuItem(FILTRE_ADI[i], FILTRE_TUSU[i], filtre[i]);
    ImGui::EndMenu();
  };
  parcalar.push_back({"menu:Seçim", metinGenisligi("Seçim") + menuPayi, false, secimMenusu, secimMenusu});
  auto pencerelerMenusu = [this, &d] {
    if (!ImGui::BeginMenu("Pencereler")) return;
    for (const PencereSatiri& s : pencereSatirlari()) {
      if (s.bayrak) {
        ImGui::MenuItem(s.etiket, s.kisayol, s.bayrak, s.etkin);
      } else if (ImGui::MenuItem(s.etiket, s.kisayol, s.isaretli, s.etkin) && s.eylem) {
        s.eylem();
      }
    }
    if (!ekBelgeler.hepsi().empty()) {
      ImGui::Separator();
      ImGui::TextDisabled("Belgeler");
      for (const auto& e : ekBelgeler.hepsi()) ImGui::MenuItem(e->ad.c_str(), nullptr, &e->acik);
    }
    ImGui::EndMenu();
  };
  parcalar.push_back({"menu:Pencereler", metinGenisligi("Pencereler") + menuPayi, false, pencerelerMenusu,
                      pencerelerMenusu});
  auto pusulaMenusu = [&d, &belge] {
    if (!ImGui::BeginMenu("Compass")) return;
    const std::vector<VarlikId> secili = belge.sahne.seciliVarliklar();
    if (ImGui::MenuItem("Seçilene Yapıştır", nullptr, false, !secili.empty()))
      pusulayiSecilene(d.pusula, secili.front());
    if (ImGui::MenuItem("Bırak (köşeye)", "Esc", false, d.pusula.bagli)) pusulayiBirak(d.pusula);
    ImGui::Separator();
    ImGui::TextDisabled("Kırmızı kareyi parçaya sürükle");
    ImGui::EndMenu();
  };
  parcalar.push_back(
      {"menu:Compass", metinGenisligi("Compass") + menuPayi, false, pusulaMenusu, pusulaMenusu});

  // Workbench buttons: in the overflow menu a checked item for the active one.
  WorkbenchYoneticisi& wb = cekirdek.workbenchler();
  std::string etkinlestirilecek;
  bool ilk = true;
  for (const WorkbenchTanim& t : wb.kayitlar()) {
    const std::string etiket = t.simge.empty() ? t.ad : t.simge + " " + t.ad;
    const std::string id = t.id;
    const bool aktif = wb.aktif() == t.id;
    parcalar.push_back({"tezgah:" + id,
                        metinGenisligi(etiket.c_str()) + dugmePayi + (ilk ? ayiriciPayi : 0.0f), ilk,
                        [&etkinlestirilecek, etiket, id, aktif] {
                          ImGui::PushID(id.c_str());
                          if (kucukDugme(etiket.c_str(), aktif, AKTIF_DUGME)) etkinlestirilecek = id;
                          ImGui::PopID();
                        },
                        [&etkinlestirilecek, etiket, id, aktif] {
                          ImGui::PushID(id.c_str());
                          if (ImGui::MenuItem(etiket.c_str(), nullptr, aktif)) etkinlestirilecek = id;
                          ImGui::PopID();
                        }});
    ilk = false;
  }

  // Edit buttons.
  UygulamaBaglam* bg = d.baglam.get();
  auto sil = [bg] {
    if (bg->seciliyiSil) bg->seciliyiSil();
  };
  auto sigdir = [bg] {
    if (bg->tumunuSigdir) bg->tumunuSigdir();
  };
  auto komut = [&d] {
    d.komutKutusuAcik = true;
    d.komutKutusuOdak = true;
    d.komutSorgusu[0] = '\0';
  };
  const std::pair<const char*, std::function<void()>> islemler[3] = {
      {"✕ Sil", sil}, {"⛶ Sığdır", sigdir}, {"≡ Komut", komut}};
  for (int i = 0; i < 3; ++i) {
    const char* etiket = islemler[i].first;
    const std::function<void()> is = islemler[i].second;
    parcalar.push_back({std::string("islem:") + etiket,
                        metinGenisligi(etiket) + dugmePayi + (i == 0 ? ayiriciPayi : 0.0f), i == 0,
                        [etiket, is] {
                          if (ImGui::SmallButton(etiket)) is();
                        },
                        [etiket, is] {
                          if (ImGui::MenuItem(etiket)) is();
                        }});
  }

  // Selection filters (several at once).
  for (int i = 0; i < 4; ++i) {
    bool* f = filtre[i];
    const char* ad = FILTRE_ADI[i];
    parcalar.push_back({std::string("filtre:") + ad,
                        metinGenisligi(ad) + dugmePayi + (i == 0 ? ayiriciPayi : 0.0f), i == 0,
                        [f, ad] {
                          if (kucukDugme(ad, *f, AKTIF_DUGME)) *f = !*f;
                        },
                        [f, ad, i] { ImGui::MenuItem(ad, i == 0 ? "Filtre" : nullptr, f); }});
  }

  // Area-selection modes (one at a time).
  static constexpr const char* ALAN_SIMGELERI[6] = {"▭", "▢", "⬠", "✎", "▣", "◪"};
  uint8_t* alanKipi = &belge.alanSecim.kip;
  for (int i = 0; i < 6; ++i) {
    const uint8_t kip = static_cast<uint8_t>(i);
    parcalar.push_back({"alan:" + std::to_string(i),
                        metinGenisligi(ALAN_SIMGELERI[i]) + dugmePayi + (i == 0 ? ayiriciPayi : 0.0f), i == 0,
                        [alanKipi, kip] {
                          ImGui::PushID(2000 + kip);
                          if (kucukDugme(ALAN_SIMGELERI[kip], *alanKipi == kip, AKTIF_ALAN_DUGMESI))
                            *alanKipi = kip;
                          if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s (T döngü)", alanSecimKipAdi(kip));
                          ImGui::PopID();
                        },
                        [alanKipi, kip] {
                          const std::string etiket =
                              std::string(ALAN_SIMGELERI[kip]) + " " + alanSecimKipAdi(kip);
                          if (ImGui::MenuItem(etiket.c_str(), kip == 0 ? "T" : nullptr, *alanKipi == kip))
                            *alanKipi = kip;
                        }});
  }

  // What fits, from the widths the pieces took when last drawn (estimates before that); the frame
  // time at the right end is given up before any piece.
  char sure[48];
  std::snprintf(sure, sizeof(sure), "%.1f ms", saat.kareSuresiOrt);
  ImGuiWindow* pencere = ImGui::GetCurrentWindow();
  const float sol = ImGui::GetCursorScreenPos().x;
  const float sag = pencere->MenuBarRect().Max.x - stil.WindowPadding.x;
  const float sureGenisligi = metinGenisligi(sure) + stil.ItemSpacing.x * 2.0f + 4.0f;
  const float tasmaGenisligi = metinGenisligi("»") + menuPayi;
  std::vector<float> genislikler;
  genislikler.reserve(parcalar.size());
  for (const CubukParcasi& p : parcalar) {
    auto it = menuCubuguGenislikleri.find(p.anahtar);
    genislikler.push_back(it != menuCubuguGenislikleri.end() ? it->second : p.tahmin);
  }
  float alan = sag - sol;
  size_t n = menuCubuguSigan(genislikler, alan - sureGenisligi, tasmaGenisligi);
  const bool sureVar = n == parcalar.size() || menuCubuguSigan(genislikler, alan, tasmaGenisligi) == n;
  if (!sureVar) n = menuCubuguSigan(genislikler, alan, tasmaGenisligi);

  menuCubugunda.clear();
  menuTasmasinda.clear();
  for (size_t i = 0; i < n; ++i) {
    CubukParcasi& p = parcalar[i];
    const float x0 = ImGui::GetCursorScreenPos().x;
    if (p.blokBasi) ayirici();
    p.cubukta();
    ImGui::SameLine();
    menuCubuguGenislikleri[p.anahtar] = ImGui::GetCursorScreenPos().x - x0;
    menuCubugunda.push_back(p.anahtar);
  }
  tasmaDugmesi = {0.0f, 0.0f, 0.0f, 0.0f};
  if (n == parcalar.size()) tasmaOgeleri.clear();
  if (n < parcalar.size()) {
    const ImVec2 a = ImGui::GetCursorScreenPos();
    const bool acik = ImGui::BeginMenu("»");
    const ImVec2 b = ImGui::GetItemRectMax();
    tasmaDugmesi = {a.x, pencere->MenuBarRect().Min.y, b.x, pencere->MenuBarRect().Max.y};
    for (size_t i = n; i < parcalar.size(); ++i) menuTasmasinda.push_back(parcalar[i].anahtar);
    tasmaOgeleri.clear();
    if (acik) {
      for (size_t i = n; i < parcalar.size(); ++i) {
        if (parcalar[i].blokBasi && i > n) ImGui::Separator();
        parcalar[i].tasmada();
        const ImVec2 o0 = ImGui::GetItemRectMin(), o1 = ImGui::GetItemRectMax();
        tasmaOgeleri.push_back({o0.x, o0.y, o1.x, o1.y});
      }
      ImGui::EndMenu();
    }
    ImGui::SameLine();
  }
  if (sureVar) {
    const float genislik = metinGenisligi(sure);
    const float x = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - genislik - 4.0f;
    if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
    ImGui::TextColored(ImVec4(0.35f, 0.65f, 1.0f, 1.0f), "%s", sure);
  }
  ImGui::EndMenuBar();

  if (!etkinlestirilecek.empty()) wb.etkinlestir(cekirdek, etkinlestirilecek);
  if (secilen) komutCalistir(cekirdek, *secilen, "menu");
  if (!acilacak.empty()) dosyaYol(*d.baglam, acilacak);
}

void ZerkaBelgePenceresi::sonDosyalarMenusu(std::string& acilacak) {
  ImGui::Separator();
  const std::vector<std::string>& dosyalar = g_sonDosyalar.dosyalar;
  const bool acik = ImGui::BeginMenu("Son Dosyalar", !dosyalar.empty());
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  sonDosyalarOgesi = {a.x, a.y, b.x, b.y};
  sonDosyaOgeleri.clear();
  if (!acik) return;
  // The file's name, its folder beside it and the whole path over it.
  for (size_t i = 0; i < dosyalar.size(); ++i) {
    const std::string& yol = dosyalar[i];
    const size_t ayrac = yol.find_last_of('/');
    const std::string ad = ayrac == std::string::npos ? yol : yol.substr(ayrac + 1);
    const std::string klasor = ayrac == std::string::npos ? std::string() : yol.substr(0, ayrac);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::MenuItem(ad.c_str(), klasor.c_str())) acilacak = yol;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", yol.c_str());
    const ImVec2 o0 = ImGui::GetItemRectMin(), o1 = ImGui::GetItemRectMax();
    sonDosyaOgeleri.push_back({o0.x, o0.y, o1.x, o1.y});
    ImGui::PopID();
  }
  ImGui::EndMenu();
}

std::vector<PencereSatiri> ZerkaBelgePenceresi::pencereSatirlari() {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  ui::Serit* serit = &komutYuzeyleri.serit;
  UygulamaBaglam* baglam = d.baglam.get();
  KomutYuzeyleri* yuzeyler = &komutYuzeyleri;
  return {
      {"Ürün Ağacı", nullptr, &d.urunAgaciAcik},
      {"  ↳ 3B Görünüm İçinde", nullptr, &d.agacGorunumIcinde, d.urunAgaciAcik},
      {"Işıklar", nullptr, &d.isiklarAcik},
      {"Özellikler", nullptr, &d.ozelliklerAcik},
      {"Olay Denetçi", nullptr, &d.olayDenetciAcik},
      {"İşlemler", nullptr, &d.islemlerAcik},
      {"Sketcher", nullptr, &d.sketchDurumu.sketcherAcik},
      {"Ölçüm Penceresi", "M", &belge.olcum.aktif},
      {"Üretim Programı", nullptr, &belge.cam.programPaneliAcik},
      {"Makro Konsolu", nullptr, &d.makroKonsoluAcik},
      {"Eklenti Yöneticisi", nullptr, &d.eklentiPenceresiAcik},
      {"✨ ZerkaUi Galerisi", nullptr, &ui::galeriAcik()},
      {"▭ Alt Şerit", nullptr, serit->gorunur(),
       [serit] { serit->gorunur() ? serit->gizle() : serit->goster(); }},
      {"⌘ Komut Paleti", "Ctrl+Space", false, [yuzeyler, baglam] { paletiAc(*yuzeyler, *baglam); }},
  };
}

void ZerkaBelgePenceresi::islemlerPenceresi() {
  ArayuzDurumu& d = arayuzDurumu;
  GorevHavuzu& havuz = d.belge->cekirdek.gorevHavuzu();
  const std::vector<GorevOzeti> gorevler = havuz.gorevler();
  const bool yeniIs = gorevler.size() > d.sonIsSayisi;
  if (yeniIs) d.islemlerAcik = true;
  d.sonIsSayisi = gorevler.size();
  if (!d.islemlerAcik || gorevler.empty()) return;

  // A new run's progress comes beside the window the run was started from, in front of it (the
  // frame brings this window to the front).
  const ImVec2 ekran = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSize(ImVec2(320.0f, 118.0f), ImGuiCond_FirstUseEver);
  if (yeniIs) {
    const ImGuiWindow* w = ImGui::FindWindowByName("İşlemler");
    const ImVec2 boyut = w ? w->Size : ImVec2(320.0f, 118.0f);
    const float* a = d.gorunumSerbestAlani;
    const Kutu alan{ImVec2(a[0], a[1]), ImVec2(a[0] + a[2], a[1] + a[3])};
    ImGui::SetNextWindowPos(odaginYaninda(alan, boyut, "İşlemler"), ImGuiCond_Always);
  } else {
    ImGui::SetNextWindowPos(ImVec2(ekran.x - 332.0f, ekran.y - 150.0f), ImGuiCond_FirstUseEver);
  }
  ImGui::SetNextWindowSizeConstraints(ImVec2(220.0f, 60.0f), ekran);
  if (ImGui::Begin(
          "İşlemler", &d.islemlerAcik,
          ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNavInputs | ImGuiWindowFlags_NoNavFocus)) {
    for (const GorevOzeti& g : gorevler) {
      ImGui::PushID(static_cast<int>(g.id));
      const ImVec4 renk = g.durum == 3 ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f) : ImVec4(0.35f, 0.85f, 0.9f, 1.0f);
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 20.0f);
      ImGui::PushStyleColor(ImGuiCol_Text, renk);
      ImGui::TextUnformatted(g.ad.c_str());
      ImGui::PopStyleColor();
      ImGui::PopTextWrapPos();
      ImGui::SameLine(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 18.0f);
      if (ImGui::SmallButton("✕")) havuz.iptalEt(g.id);
      char ust[80];
      std::snprintf(ust, sizeof(ust), "%.0f%%  %s", g.ilerleme * 100.0f, g.mesaj.c_str());
      ImGui::ProgressBar(g.ilerleme, ImVec2(-1.0f, 14.0f), ust);
      ImGui::PopID();
    }
  }
  ImGui::End();
}

void ZerkaBelgePenceresi::durumCubugu() {
  ArayuzDurumu& d = arayuzDurumu;
  Sahne& sahne = d.belge->sahne;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const bool mesajVar = d.durumMesajBitis > saat.gecenSure;
  const char* IPUCU =
      "1-4: seçim filtresi · Orta: kaydır · Orta+Sağ: döndür · Sol+Sağ: zoom · Orta tık: merkezle · Sol: seç "
      "· "
      "Teker: yakınlaş · F: çerçevele · M: ölç";
  // The bar sits at the bottom left, beside the ribbon. When its text does not fit there, it stands
  // above the ribbon as wide as the window, so a message is always shown whole; the key hints go
  // when there is no room for them.
  const ImGuiStyle& stil = ImGui::GetStyle();
  const float sol = vp->WorkPos.x + 12.0f, sag = vp->WorkPos.x + vp->WorkSize.x - 12.0f;
  const ImVec2 seritKonum = komutYuzeyleri.serit.sonKonum(), seritBoyut = komutYuzeyleri.serit.sonBoyut();
  const bool seritVar = seritBoyut.x > 0.0f && seritBoyut.y > 0.0f;
  const float yanindaGenislik = (seritVar ? seritKonum.x - 8.0f : sag) - sol;
  const Dugum* vurgu = sahne.dugum(sahne.vurgu.varlik);
  // The selection filters (keys 1-4) stay in sight while the person has one of them off (a pick
  // tool's own filters are not theirs): a letter for each, lit when on.
  const SecimSistemi& ss = d.belge->secimSistemi;
  const bool filtreAcik[4] = {ss.yuzFiltresi, ss.kenarFiltresi, ss.noktaFiltresi, ss.govdeFiltresi};
  const bool filtreGoster =
      !d.filtreSaklandi && !(filtreAcik[0] && filtreAcik[1] && filtreAcik[2] && filtreAcik[3]);
  float gerekli = ImGui::CalcTextSize("[Nokta]").x + 2.0f * stil.WindowPadding.x;
  if (filtreGoster) gerekli += ImGui::CalcTextSize("Filtre YKNG").x + 5.0f * stil.ItemSpacing.x;
  if (vurgu) gerekli += stil.ItemSpacing.x + ImGui::CalcTextSize(vurgu->ad.c_str()).x + 40.0f;
  if (mesajVar) gerekli += stil.ItemSpacing.x + ImGui::CalcTextSize(d.durumMesaji.c_str()).x;
  const bool ustte = seritVar && gerekli > yanindaGenislik;
  const float genislik = ustte ? sag - sol : yanindaGenislik;
  const bool ipucu = gerekli + stil.ItemSpacing.x + ImGui::CalcTextSize(IPUCU).x <= genislik;
  const float alt = ustte ? seritKonum.y - 4.0f : vp->WorkPos.y + vp->WorkSize.y - 8.0f;
  ImGui::SetNextWindowPos(ImVec2(sol, alt), ImGuiCond_Always, ImVec2(0.0f, 1.0f));
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f),
                                      ImVec2(std::max(genislik, 100.0f), vp->WorkSize.y * 0.5f));
  // Opaque enough that the hints stay readable over a light model.
  ImGui::SetNextWindowBgAlpha(DURUM_ZEMIN_OPAKLIGI);
  ImGui::Begin("##durum", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
  ImGui::TextColored(ImVec4(0.4f, 0.8f, 1.0f, 1.0f), "[%s]", KIP_ADLARI[std::clamp(gecerliKip_, 0, 3)]);
  if (filtreGoster) {
    const bool* acik = filtreAcik;
    static constexpr const char* HARF[4] = {"Y", "K", "N", "G"};
    static constexpr const char* AD[4] = {"Yüz", "Kenar", "Nokta", "Gövde"};
    ImGui::SameLine();
    ImGui::BeginGroup();
    ImGui::TextDisabled("Filtre");
    for (int i = 0; i < 4; ++i) {
      ImGui::SameLine(0.0f, i == 0 ? -1.0f : 2.0f);
      if (acik[i]) {
        ImGui::TextColored(ImVec4(0.45f, 0.9f, 0.45f, 1.0f), "%s", HARF[i]);
      } else {
        ImGui::TextColored(ImVec4(0.5f, 0.5f, 0.5f, 0.45f), "%s", HARF[i]);
      }
    }
    ImGui::EndGroup();
    if (ImGui::IsItemHovered()) {
      std::string ipucu = "Seçim filtresi (1-4):";
      for (int i = 0; i < 4; ++i) ipucu += std::string("\n") + AD[i] + (acik[i] ? " açık" : " kapalı");
      ImGui::SetTooltip("%s", ipucu.c_str());
    }
  }
  if (const Dugum* n = sahne.dugum(sahne.vurgu.varlik)) {
    ImGui::SameLine();
    ImGui::TextUnformatted(n->ad.c_str());
    if (sahne.vurgu.alt != 0) {
      ImGui::SameLine();
      ImGui::TextDisabled("#%u", static_cast<unsigned>(sahne.vurgu.alt));
    }
  }
  if (mesajVar) {
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.75f, 0.3f, 1.0f));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() +
                           std::max(genislik - 2.0f * stil.WindowPadding.x - ImGui::GetCursorPosX(), 60.0f));
    ImGui::TextUnformatted(d.durumMesaji.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  if (ipucu) {
    ImGui::SameLine();
    ImGui::TextDisabled("%s", IPUCU);
  }
  ImGui::End();
}

bool ZerkaBelgePenceresi::kareCiz() {
  ArayuzDurumu& d = arayuzDurumu;
  Belge& belge = *d.belge;
  Cekirdek& cekirdek = belge.cekirdek;

  g_sonAdim = "kareCiz: UI+girdi";
  if (ana) {
    bool mesgul = false;
    for (const GorevOzeti& g : cekirdek.gorevHavuzu().gorevler()) mesgul |= g.durum == 1;
    kopru::surecKopru.durumAyarla(mesgul ? 1 : 0);
    kopru::surecKopru.kalpAtisi();
    kopru::surecKopru.olaylariIlet(cekirdek.olaylar());
    // What another instance asked for runs in this frame; its events are forwarded in the next ones.
    if (kopru::surecKopru.gelenVar()) kareIste(3);
    kopru::gelenleriIsle(
        kopru::surecKopru, cekirdek,
        [this](bool zorla) {
          // A forced close does not wait for an answer; a plain one asks as the close button does.
          if (zorla) {
            pencere.kapat();
          } else {
            pencere.mesajIsle(pencere_mesaj::Kapat, 0, 0);
          }
        },
        [this](const kopru::SurecOlayi& o) {
          if (surecYoneticiPanel) surecYoneticiPanel->olayEkle(o);
        });
  }

  arayuz.etkinlestir();
  if (ana) {
    vb->aktifHedefleriAnaYap();
  } else {
    vb->aktifHedefleriAyarla(yuzey.get(), viewport.get());
  }
  belge.kamera.guncelle(saat.dt);
  if (kameraKayiyor(belge.kamera)) kareIste(2);  // the glide goes on without input

  // The theme's name is stored whenever another theme becomes active (not at start).
  static const void* oncekiTema = nullptr;
  static bool temaGoruldu = false;
  const ui::Tema& tema = ui::aktifTema();
  const void* temaKimligi = static_cast<const void*>(tema.ad);
  if (!temaGoruldu) {
    temaGoruldu = true;
    oncekiTema = temaKimligi;
  } else if (temaKimligi != oncekiTema) {
    oncekiTema = temaKimligi;
    ayarYaz("tema", std::string(tema.ad));
  }

  const Quat<float>& yon = belge.kamera.yon();
  belge.olcum.kameraSag = yon.dondur(Vec3<float>{1.0f, 0.0f, 0.0f});
  belge.olcum.kameraYukari = yon.dondur(Vec3<float>{0.0f, 1.0f, 0.0f});

  belge.sahne.kirlileriYenile();
  cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
  belge.makro.guncelle(saat.dt);
  // The bodies a run from the console made come into view once it has ended, built by now.
  if (d.baglam) makroSonucunuGoster(*d.baglam);
  // A running macro gets one slice per frame, and frames go on while it runs.
  if (belge.makro.calisiyor()) {
    belge.makro.surdur();
    kareIste(1);
  }
  belge.eklentiler.guncelle(saat.dt);
  // A plug-in that failed (at start or now) is named where the person looks.
  for (const std::string& m : belge.eklentiler.bildirimleriAl()) {
    ui::bildirimEkle(m.c_str(), 3, 8.0f);
    if (d.baglam && d.baglam->mesajGoster) d.baglam->mesajGoster(m);
  }
  if (cekirdek.kirliVarMi()) yenidenHesapla(cekirdek.kirliVarliklar(), cekirdek, cekirdek.olaylar());
  if (d.hizli3d.acik || d.hizli3d.kutukGoster) kutukGuncelle(d.hizli3d, belge.sahne);

  vb->viewportYenidenBoyutla(static_cast<uint32_t>(d.gorunumGenislik),
                             static_cast<uint32_t>(d.gorunumYukseklik));
  const auto [vg, vy] = vb->viewportBoyutu();
  belge.secimGpu.yenidenBoyutla(vg, vy);
  if (vb->varsayilanViewport())
    arayuz.hedefDokusunuGuncelle(*vb->varsayilanViewport(), vb->varsayilanOrnekleyici(), d.gorunumDokusu,
                                 d.gorunumNesli);

  ekBelgeleriGuncelle(ekBelgeler, arayuz, *vb, saat.dt);

  // A frame for the caret alone (no input since the last one) leaves the resting pulses as they were
  // drawn, so that only the caret's place differs.
  ui::animSakinSaatiDurdur(imlecKaresi_ && arayuz.girdiSayaci() == sonGirdiSayaci_ &&
                           pencere.kareMesajiSayisi() == sonMesajSayisi_);
  // The first frame of a window whose document holds only its axis system shows the interface over
  // the view's bare background, and the next frame, asked for at once, draws the scene: the driver
  // would otherwise compile the scene's shaders before the window could first show.
  sahneErtelendi_ = saat.kareSayisi == 0 && yalnizEksenSistemi(belge.sahne);
  if (sahneErtelendi_) kareIste(2);
  arayuz.kareBaslat(std::chrono::duration<double>(saat.kareZamani - saat.baslangic).count());
  gecerliKip_ = static_cast<int>(belge.sahne.kip());

  // The work area: the host window with the menu bar, then the fixed layout below the bar.
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->WorkPos);
  ImGui::SetNextWindowSize(vp->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
  ImGui::Begin("##dockhost", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_MenuBar |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus |
                   ImGuiWindowFlags_NoBackground);
  ImGui::PopStyleVar(3);
  // The host lies under the 3D view; a window without bring-to-front is otherwise created below
  // the ones made before it, and the host would take the view's pointer.
  ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());
  d.yerlesimKuruldu = true;
  menuCubugu();
  const float cubuk = ImGui::GetFrameHeight();  // the menu bar's height
  ImGui::End();

  // The fixed layout below the bar, recomputed from the work area every frame: the product tree's
  // window on the left, the event inspector below the 3D view; a region whose window is not shown
  // (the tree drawn inside the view included) goes to the view.
  // Every panel ends above the bars at the bottom; the view alone runs on under them.
  const float altSinir = altCubuklarinUstu();
  const ImVec2 isKonumu(vp->WorkPos.x, vp->WorkPos.y + cubuk);
  const ImVec2 isBoyutu(vp->WorkSize.x, std::max(altSinir - isKonumu.y, 0.0f));
  const ui::uyum::Dikdortgen isAlani{isKonumu, ImVec2(isKonumu.x + isBoyutu.x, isKonumu.y + isBoyutu.y)};
  yerlesimYeri(&isAlani, d.calismaAlani);
  const ui::uyum::SabitYerlesim yerlesim = ui::uyum::sabitYerlesim(isKonumu, isBoyutu);
  const bool agacVar = d.urunAgaciAcik && !d.agacGorunumIcinde;
  const bool denetciVar = d.olayDenetciAcik;
  yerlesimYeri(agacVar ? &yerlesim.agac : nullptr, d.agacYeri);
  yerlesimYeri(denetciVar ? &yerlesim.denetci : nullptr, d.denetciYeri);
  const ui::uyum::Dikdortgen gorunum =
      gorunumAlani(yerlesim, agacVar, denetciVar, vp->WorkPos.y + vp->WorkSize.y);
  const ui::uyum::Dikdortgen serbest =
      gorunumSerbestAlani(gorunum, altSinir, d.urunAgaciAcik && d.agacGorunumIcinde);
  yerlesimYeri(&serbest, d.gorunumSerbestAlani);
  gorunumPenceresi(gorunum.min, gorunum.boyut());

  ekBelgePencereleriCiz(ekBelgeler);

  g_sonAdim = "kareCiz: erken paneller";
  erkenPaneller.ciz(*d.baglam);
  ui::galeriCiz();
  komutYuzeyleriCiz(komutYuzeyleri, *d.baglam);
  hoverKartiCiz();
  baglamYuzeyleriCiz(komutYuzeyleri, *d.baglam, d, d.gorunumUzerinde);
  komutKutusuCiz(d, cekirdek);
  hizliGorunumCiz(d, belge.kamera);
  sahneMenusuCiz(d, *d.baglam);
  if (hizli3dPanel) hizli3dPanel->ciz(*d.baglam);
  if (ayarlarPaneli) ayarlarPaneli->ciz(*d.baglam);
  islemlerPenceresi();
  if (sketcherPaneli) sketcherPaneli->ciz(*d.baglam);
  if (sketchAraclariPaneli) sketchAraclariPaneli->ciz(*d.baglam);
  pahKutusuCiz(d, *d.baglam);
  g_sonAdim = "kareCiz: gec paneller";
  gecPaneller.ciz(*d.baglam);
  olcumPenceresi(belge.olcum, d, *d.baglam);
  durumCubugu();
  sonYuzeyleriCiz(*d.baglam);

  cerceveyeSigdir(isAlani);
  // New tool windows into free space of the view's uncovered part (clear of the bars at the bottom
  // and of the tree drawn in the view); progress, menus and dialogs in front.
  const Kutu serbestKutu{serbest.min, serbest.max};
  // The corner tripod is worked with the pointer: a new window does not cover it.
  const ImVec2 tripod = tripodMerkezi(d.gorunumX, d.gorunumY, float(d.gorunumGenislik));
  const Kutu tripodKutusu{ImVec2(tripod.x - TRIPOD_DISKI, tripod.y - TRIPOD_DISKI),
                          ImVec2(tripod.x + TRIPOD_DISKI, tripod.y + TRIPOD_DISKI)};
  pencereDuzeni(serbestKutu, {"İşlemler"}, oncekiOdak_, modelEkranKutusu(), {tripodKutusu});

  g_sonAdim = "kareCiz: GPU kare";
  VkCommandBuffer kb = vb->kareBasla();
  if (kb == VK_NULL_HANDLE) {
    arayuz.kareIptal();
    return false;
  }
  secimFiltresiniGuncelle();
  BelgeCizimGirdisi girdi;
  girdi.zaman = saat.gecenSure;
  girdi.kareNo = saat.kareSayisi;
  // A waiting click has the pick made at its place.
  girdi.fareX = bekleyenTik_ ? bekleyenTik_->imlec.x : imlecX_;
  girdi.fareY = bekleyenTik_ ? bekleyenTik_->imlec.y : imlecY_;
  girdi.fareIcinde = d.gorunumUzerinde || bekleyenTik_.has_value();
  g_sonAdim = "GPU: belgeCiz";
  // A frame the caret alone asked for, with no input since the last one and the view's inputs as
  // the last drawn image had them: the view keeps that image and only the interface is drawn.
  ViewportHedef& hedef = *vb->varsayilanViewport();
  const std::optional<uint64_t> ozet = gorunumOzeti(belge, hedef, d.isiklandirma, d.gorunumOrani);
  const bool girdisiz =
      arayuz.girdiSayaci() == sonGirdiSayaci_ && pencere.kareMesajiSayisi() == sonMesajSayisi_;
  const bool yalnizArayuz = imlecKaresi_ && girdisiz && ozet && ozet == sonGorunumOzeti_;
  // Behind a modal dialog the view takes no input: while its inputs stay the same, typing into the
  // dialog draws only the interface, however heavy the scene (a stock mesh on a software GPU).
  const bool modalArkasi = ImGui::GetTopMostPopupModal() != nullptr && ozet && ozet == sonGorunumOzeti_;
  if (sahneErtelendi_) {
    sonGorunumOzeti_.reset();
  } else if (!yalnizArayuz && !modalArkasi) {
    belgeCiz(belge, hedef, *vb, *cizici, cizimOnbellegi, d.isiklandirma, kb, girdi, d.gorunumOrani,
             d.hedefGenislik, d.hedefYukseklik);
    ++sahneCizimSayisi;
    // What the draw itself settled (the hover from the pick, the depth range) is part of the image.
    sonGorunumOzeti_ = gorunumOzeti(belge, hedef, d.isiklandirma, d.gorunumOrani);
  }
  sonGirdiSayaci_ = arayuz.girdiSayaci();
  sonMesajSayisi_ = pencere.kareMesajiSayisi();
  imlecKaresi_ = false;
  hoverVeBaglamGuncelle(komutYuzeyleri, *d.baglam, belge.cam.secimSistemi().aktif());
  ekBelgeleriCiz(ekBelgeler, *vb, *cizici, d.isiklandirma, kb, girdi.zaman, girdi.kareNo);
  ui::bildirimleriCiz();
  g_sonAdim = "GPU: anaGecisBasla";
  // That frame draws and shows only where the interface's picture changed (the caret's place).
  const std::optional<VkRect2D> degisen = arayuz.degisenAlan();
  const bool kismi = vb->anaGecisBasla(0.04f, 0.045f, 0.06f, yalnizArayuz && degisen ? &*degisen : nullptr);
  if (kismi) ++kismiKareSayisi;
  g_sonAdim = "GPU: arayuz.ciz (ImGui render)";
  // A frame whose interface waits for a busy device is run but not shown, like one whose fence ran out.
  const bool arayuzCizildi = arayuz.ciz(kb, kismi ? &*degisen : nullptr);
  g_sonAdim = "GPU: kareBitir";
  vb->kareBitir(arayuzCizildi);
  if (!arayuzCizildi) return false;
  g_sonAdim = "GPU: viewport pencereleri";
  arayuz.platformPencereleriCiz();
  return true;
}

}  // namespace zerka
