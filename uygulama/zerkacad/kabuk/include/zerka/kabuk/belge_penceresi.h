#pragma once
// The document window: one platform window with its Vulkan context, UI layer and scene renderer,
// the document and application context, and everything the shell's UI keeps between frames.
// Members are built top to bottom and destroyed bottom to top, so the document and the UI layer go
// before the Vulkan context they use, and the platform window goes last.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "zerka/baglam/panel.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/ek_belge.h"
#include "zerka/kabuk/kisayol.h"
#include "zerka/kabuk/komut_yuzeyleri.h"
#include "zerka/kabuk/kurtarma.h"
#include "zerka/kabuk/pencere_duzeni.h"
#include "zerka/kabuk/senaryo.h"
#include "zerka/kabuk/tus_komutlari.h"
#include "zerka/kabuk/uygulama_dongusu.h"
#include "zerka/platform/pencere.h"
#include "zerka/render/boru_hazirlayici.h"
#include "zerka/render/vulkan_baglam.h"
#include "zerka/ui/imgui_katman.h"

namespace zerka {
class AyarDeposu;
class ZerkaSurecYoneticiPanel;
namespace dokum {
class DokumSimulasyonu;
}

inline constexpr const char* ZERKA_SURUMU = "0.5.0";
// The longest idle wait for input of the on-demand loop, in seconds.
inline constexpr double BOSTA_BEKLEME_SINIRI = 0.1;

// Parameters of a document window: the main one is titled with the version.
PencereAyar pencereBasligi(bool ana);

// Texture coordinates of the background picture (taken as 1.6 : 1) cropped to a view's aspect:
// u0, v0, u1, v1.
struct ArkaPlanKirpma {
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};
ArkaPlanKirpma arkaPlanKirpmasi(float genislik, float yukseklik);
// The 3D view's gradient without a background picture, top and bottom, in the UI's colour
// packing (red in the low byte, alpha in the high one).
inline constexpr uint32_t GORUNUM_ARKA_UST = 0xFF281E1C;
inline constexpr uint32_t GORUNUM_ARKA_ALT = 0xFF120D0C;
// How opaque the backings under the status bar and under the tree's rows in the view are.
inline constexpr float DURUM_ZEMIN_OPAKLIGI = 0.88f;
inline constexpr float AGAC_ZEMIN_OPAKLIGI = 0.8f;

// A row of the "Pencereler" menu: a toggle bound to a flag, or (no flag) an item that shows
// `isaretli` and runs `eylem` when chosen.
struct PencereSatiri {
  PencereSatiri(const char* etiket, const char* kisayol, bool* bayrak, bool etkin = true)
      : etiket(etiket), kisayol(kisayol), bayrak(bayrak), etkin(etkin) {}
  PencereSatiri(const char* etiket, const char* kisayol, bool isaretli, std::function<void()> eylem)
      : etiket(etiket), kisayol(kisayol), isaretli(isaretli), eylem(std::move(eylem)) {}
  const char* etiket;
  const char* kisayol = nullptr;
  bool* bayrak = nullptr;
  bool etkin = true;
  bool isaretli = false;
  std::function<void()> eylem;
};

// The drawing order of the early and the late panel lists, by the panels' titles.
extern const std::vector<std::string_view> ERKEN_PANEL_SIRASI;
extern const std::vector<std::string_view> GEC_PANEL_SIRASI;

class ZerkaBelgePenceresi {
 public:
  // Without shared objects the window makes its own Vulkan context and scene renderer; a further
  // window given the main window's context and renderer makes its own surface and viewport target.
  ZerkaBelgePenceresi(int otoTestKare, bool senaryo, bool ana, VulkanBaglam* paylasilanVulkan = nullptr,
                      SahneCizici* paylasilanCizici = nullptr);
  // A window ending cleanly removes its document's recovery copy; after a device loss it stays.
  ~ZerkaBelgePenceresi();
  ZerkaBelgePenceresi(const ZerkaBelgePenceresi&) = delete;
  ZerkaBelgePenceresi& operator=(const ZerkaBelgePenceresi&) = delete;

  // Document, context, workbenches, menu items, subscriptions and window callbacks; once, before the
  // first frame.
  void kur();
  // Starts the frame clock.
  void senaryoHazirla();
  // One tick: clock, frame, auto-test count and device-loss check. False when the window is done.
  bool kareIsle();
  // The frame; false when the surface gave no image.
  bool kareCiz();
  // Waits until the GPU work of this window's surface is idle.
  void bekle();
  // Starts the scenario run with its picture folder (step 0), and runs its current step.
  void senaryoBaslat(const std::string& dizin);
  void senaryoAdimiCalistir();
  // The key-down handler of the platform window (key numbers of `tus_kodu.h`).
  void tusIsle(int32_t tus);
  // The time of the frame clock's source.
  SaatNoktasi simdi() const;

  bool anaMi() const { return ana; }
  bool kapali() const { return pencere.kapatildi(); }
  bool aygitKaybedildi() const { return aygitKaybedildi_; }
  // Writes the document's recovery copy now when it has unsaved changes (the program must end);
  // logs where. True when a copy is on disk.
  bool kurtarmaYaz();
  // Whether an idle window still needs a frame: a task is queued or running (its progress), a status
  // message ran out after the last frame, or messages from other instances wait.
  bool beklemedeKareGerekli() const;
  // The same, telling whether the caret's blink is the only reason.
  bool beklemedeKareGerekli(bool& yalnizImlec) const;
  // How long the idle wait may last for this window, in seconds: BOSTA_BEKLEME_SINIRI, less when
  // its recovery copy falls due sooner.
  double bostaBeklemeSiniri() const;
  // The window's idle turn, without a frame: the recovery copy's work when it has fallen due. True
  // when the window needs a frame (beklemedeKareGerekli, or a message to show).
  bool bostaIsle();

  // The rows of the "Pencereler" menu, in order (the extra documents follow them).
  std::vector<PencereSatiri> pencereSatirlari();

  // Draws the 3D view's background: the picture "resimler/zerkon-arka.png" cropped to the view, or a
  // vertical gradient without it; then the view's image `gorunum` (0 = none) over it.
  static void arkaPlanCiz(ImDrawList* liste, float x, float y, float genislik, float yukseklik,
                          uint64_t gorunum);

  const int otoTestKare;
  const bool senaryo;
  const bool ana;
  Pencere pencere;
  // The UI context with its fonts, loaded while the Vulkan driver loads beside it; the UI layer
  // takes it over.
  ImGuiContext* const onBaglam;
  std::unique_ptr<VulkanBaglam> vulkanSahip;
  VulkanBaglam* vb;
  ImGuiKatman arayuz;
  const std::string shaderDizini;
  const std::string olayGunluguYolu;
  const std::string makroDizini;
  std::unique_ptr<SahneCizici> ciziciSahip;
  SahneCizici* cizici;
  std::unique_ptr<PencereYuzeyi> yuzey;
  std::unique_ptr<ViewportHedef> viewport;
  CizimOnbellegi cizimOnbellegi;
  // How often the frames drew the 3D view's image (the others kept the last one), and how many
  // frames drew and showed only the part of the window that changed.
  uint64_t sahneCizimSayisi = 0;
  uint64_t kismiKareSayisi = 0;
  EkBelgeler ekBelgeler;
  ArayuzDurumu arayuzDurumu;
  KisayolTablosu kisayollar;
  YazmaSuzgeci yazmaSuzgeci;
  KomutYuzeyleri komutYuzeyleri;
  PanelListesi erkenPaneller;
  PanelListesi gecPaneller;
  // The panels the frame draws where it places them, the process manager of the early list, and
  // the store of the settings (the process-wide one when null; tests give their own before kur).
  std::unique_ptr<ZerkaPanel> hizli3dPanel;
  std::unique_ptr<ZerkaPanel> ayarlarPaneli;
  ZerkaSurecYoneticiPanel* surecYoneticiPanel = nullptr;
  AyarDeposu* ayarDeposu = nullptr;
  // The two sketcher windows, drawn between the early and the late lists.
  std::unique_ptr<ZerkaPanel> sketcherPaneli;
  std::unique_ptr<ZerkaPanel> sketchAraclariPaneli;
  KareSaati saat;
  // Where the frame clock reads the time: the steady clock when empty. The UI's frame time follows
  // the same clock, so the view's pointer timings and the UI's agree.
  std::function<SaatNoktasi()> saatKaynagi;
  // The document's recovery copy in the state folder (none when no state folder is known).
  std::unique_ptr<KurtarmaKopyasi> kurtarma;
  // Scenario run: picture folder, step (-1 off, 99 done), when the next step may run, the solve
  // deadline, the scenario's body and simulation and the fill-threshold index.
  std::string senaryoDizini;
  int senaryoAdimi = SENARYO_KAPALI;
  float sonrakiAdimZamani = 0.0f;
  float zamanAsimi = 0.0f;
  VarlikId kutuKimlik = 0;
  VarlikId simKimlik = 0;
  int esikIndeks = 0;
  // The failed step's message ("adim N: ..."); empty while no step failed.
  std::string senaryoHatasi;
  // Menu bar: the width each piece took when last drawn (by key), the keys the last frame put into
  // the bar and into the overflow menu "»", that menu's button and, while it is open, its items
  // (x0, y0, x1, y1; zeros when none).
  std::unordered_map<std::string, float> menuCubuguGenislikleri;
  std::vector<std::string> menuCubugunda, menuTasmasinda;
  std::array<float, 4> tasmaDugmesi{};
  std::vector<std::array<float, 4>> tasmaOgeleri;
  // The "Son Dosyalar" item of the file menu and, while it is open, its entries (as above).
  std::array<float, 4> sonDosyalarOgesi{};
  std::vector<std::array<float, 4>> sonDosyaOgeleri;
  // Makes the pipelines the first frame did not draw with, once that frame is shown (unless
  // `arkaPlanBorulari` is off: then each is made when first drawn with); the last member, so its
  // thread is joined before anything it could build for goes away.
  bool arkaPlanBorulari = true;
  BoruHazirlayici boruHazirlayici;

 private:
  void menuCubugu();
  // The file menu's submenu of recent files; the chosen path goes into `acilacak`.
  void sonDosyalarMenusu(std::string& acilacak);
  void gorunumPenceresi(ImVec2 konum, ImVec2 boyutu);
  // Pieces of the 3D view (gorunum_penceresi.cpp).
  void gorunumUstCizimleri(ImDrawList* liste, const Mat4<float>& vp);
  // The section-plane handles; a hot handle takes the pointer (`tuketildi`).
  void kesitTutamaclari(ImDrawList* liste, bool uzerindeIzin, bool& tuketildi);
  void gorunumFaresi(bool tuketildi, const Mat4<float>& vp);
  // A short left click at `imlec` (view pixels) with Ctrl held or not.
  void gorunumTikla(ImVec2 imlec, bool ctrl);
  // Runs the waiting click once the hover comes from a pick at its place (or after a few frames).
  void bekleyenTikIsle();
  void hoverKartiCiz();
  void islemlerPenceresi();
  // The top of the bars at the bottom of the work area (the ribbon, the status bar), less a gap:
  // where every panel ends.
  float altCubuklarinUstu();
  // The screen box of the shown parts in the 3D view as the last frame drew them; none when empty.
  std::optional<Kutu> modelEkranKutusu();
  void durumCubugu();
  void secimFiltresiniGuncelle();
  void senaryoResmi(const char* ad);
  // The scenario's particle filling of its simulation from an inlet over its top: on the GPU, or
  // on the CPU where the GPU filling is not used (the person told why), kept and logged. False when
  // it fills nothing.
  bool senaryoGpuDolumu(dokum::DokumSimulasyonu& sim);
  // The settings, lights, quick-3D and process-manager panels with their menu items.
  void araclarPanelleriniKur();

  bool aygitKaybedildi_ = false;
  uint64_t gorulenZamanAsimi_ = 0;  // the device's waits that ran out, as last told
  // The idle turn asked for the next frame for the caret's blink alone; the view's digest the last
  // drawn image had, and the UI's input count at the last frame.
  bool imlecKaresi_ = false;
  // This frame shows the view's bare background, its scene left to the next frame.
  bool sahneErtelendi_ = false;
  std::optional<uint64_t> sonGorunumOzeti_;
  uint32_t sonGirdiSayaci_ = 0;
  uint64_t sonMesajSayisi_ = 0;
  int gecerliKip_ = 0;
  float imlecX_ = 0.0f;
  float imlecY_ = 0.0f;
  std::array<int64_t, 3> sonVurgu_{};
  // The 3D view window's draw list of this frame: what is drawn over the scene and under every
  // other window goes there.
  ImDrawList* gorunumListesi_ = nullptr;
  // A click that acts on the hovered element waits until the pick at its place is read back: at a
  // low frame rate a quick move and click arrive before the pick of the new place.
  struct BekleyenTik {
    ImVec2 imlec;
    bool ctrl = false;
    int kare = 0;
  };
  std::optional<BekleyenTik> bekleyenTik_;
  ImGuiID oncekiOdak_ = 0;  // the focused window of the previous frame (it opened the new ones)  // hovered
                            // entity, its element and the hover record's entity
};

// The idle wait of the on-demand loop: waits for input up to BOSTA_BEKLEME_SINIRI, no longer than
// until a window's recovery copy falls due; then each open window takes its idle turn and asks for
// a frame when it needs one.
template <typename Liste>
void bostaBekle(Liste& pencereler) {
  double sure = BOSTA_BEKLEME_SINIRI;
  for (auto& p : pencereler)
    if (!p->kapali()) sure = std::min(sure, p->bostaBeklemeSiniri());
  if (sure > 0.0) Pencere::girdiBekle(sure);
  for (auto& p : pencereler)
    if (!p->kapali() && p->bostaIsle()) kareIste(1);
}

// The application main: splash, main window, set-up, bridge, main loop, ordered shutdown. 0 after a
// normal end, 4 when the GPU device was lost, 5 when a step of the scenario run failed.
int uygulamaCalistir(int otoTestKare, bool senaryo);

}  // namespace zerka
