#include "zerka/ui/imgui_katman.h"

#include "zerka/render/viewport_hedef.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_vulkan.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "altyapi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/platform/pencere.h"
#include "zerka/render/boru_hazirlayici.h"
#include "zerka/render/vulkan_baglam.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/imgui_uyum.h"
#include "zerka/ui/seffaf_pencere.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka {
namespace {

int g_katmanSayisi = 0;
YikimGozlemcisi g_yikimGozlemcisi = nullptr;

void yikimAdimi(const char* adim) {
  g_teshis = adim;
  if (g_yikimGozlemcisi != nullptr) g_yikimGozlemcisi(adim);
}

// The modifiers held with a key or button message, from the message itself. GLFW reports a
// modifier key's own press without its bit and its release with it, so that key's press or release
// decides its own bit.
bool tusMesajiMi(uint32_t mesaj) {
  namespace m = pencere_mesaj;
  return mesaj >= m::TusBasildi && mesaj <= m::SistemTusBirakildi && mesaj != m::Karakter;
}

int mesajDegistiricileri(uint32_t mesaj, uint64_t wp, int64_t lp) {
  namespace m = pencere_mesaj;
  if (!tusMesajiMi(mesaj)) return static_cast<int>(wp) & 0xFF;
  int bitler = tusDegistiricileri(lp);
  const bool basildi = mesaj == m::TusBasildi || mesaj == m::SistemTusBasildi;
  int bit = 0;
  switch (tusGlfwKodu(lp)) {
    case GLFW_KEY_LEFT_CONTROL:
    case GLFW_KEY_RIGHT_CONTROL:
      bit = GLFW_MOD_CONTROL;
      break;
    case GLFW_KEY_LEFT_SHIFT:
    case GLFW_KEY_RIGHT_SHIFT:
      bit = GLFW_MOD_SHIFT;
      break;
    case GLFW_KEY_LEFT_ALT:
    case GLFW_KEY_RIGHT_ALT:
      bit = GLFW_MOD_ALT;
      break;
    case GLFW_KEY_LEFT_SUPER:
    case GLFW_KEY_RIGHT_SUPER:
      bit = GLFW_MOD_SUPER;
      break;
    default:
      break;
  }
  return basildi ? bitler | bit : bitler & ~bit;
}

// The GLFW back-end queues the modifiers it reads from GLFW's own key table ahead of each key and
// button, and that table knows only of keys that came through GLFW's callbacks: a message from
// anywhere else (a Ctrl held in a message, then A) reached the UI without its Ctrl, and a text
// field's Ctrl+A did not select. The modifiers of what the back-end queued from `oncekiSayi` on are
// replaced by those the message carries, ahead of its key or button.
void degistiricileriMesajdanAl(ImGuiContext& g, int oncekiSayi, int bitler) {
  ImVector<ImGuiInputEvent>& kuyruk = g.InputEventsQueue;
  ImVector<ImGuiInputEvent> kalan;
  for (int i = oncekiSayi; i < kuyruk.Size; ++i)
    if (kuyruk[i].Type != ImGuiInputEventType_Key || (kuyruk[i].Key.Key & ImGuiMod_Mask_) == 0)
      kalan.push_back(kuyruk[i]);
  kuyruk.resize(oncekiSayi);
  ImGuiIO& io = g.IO;
  io.AddKeyEvent(ImGuiMod_Ctrl, (bitler & GLFW_MOD_CONTROL) != 0);
  io.AddKeyEvent(ImGuiMod_Shift, (bitler & GLFW_MOD_SHIFT) != 0);
  io.AddKeyEvent(ImGuiMod_Alt, (bitler & GLFW_MOD_ALT) != 0);
  io.AddKeyEvent(ImGuiMod_Super, (bitler & GLFW_MOD_SUPER) != 0);
  for (ImGuiInputEvent e : kalan) {
    e.EventId = g.InputEventsNextEventId++;
    kuyruk.push_back(e);
  }
}

// Hands one window message to the GLFW back-end as the GLFW callback it came from. The GLFW
// back-end reports nothing as handled, so the result only says whether the UI took the event.
void arkaUcaIlet(GLFWwindow* w, uint32_t mesaj, uint64_t wp, int64_t lp) {
  namespace m = pencere_mesaj;
  switch (mesaj) {
    case m::FareHareket:
      ImGui_ImplGlfw_CursorPosCallback(w, konumX(lp), konumY(lp));
      break;
    case m::SolBasildi:
    case m::SolCiftTik:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS, static_cast<int>(wp));
      break;
    case m::SolBirakildi:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE, static_cast<int>(wp));
      break;
    case m::SagBasildi:
    case m::SagCiftTik:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS, static_cast<int>(wp));
      break;
    case m::SagBirakildi:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_RIGHT, GLFW_RELEASE, static_cast<int>(wp));
      break;
    case m::OrtaBasildi:
    case m::OrtaCiftTik:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS, static_cast<int>(wp));
      break;
    case m::OrtaBirakildi:
      ImGui_ImplGlfw_MouseButtonCallback(w, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_RELEASE, static_cast<int>(wp));
      break;
    case m::Tekerlek:
      ImGui_ImplGlfw_ScrollCallback(w, 0.0, tekerlekCentigi(wp));
      break;
    case m::YatayTekerlek:
      ImGui_ImplGlfw_ScrollCallback(w, tekerlekCentigi(wp), 0.0);
      break;
    case m::TusBasildi:
    case m::SistemTusBasildi:
      // The back-end wants the GLFW key, which the message carries beside the key number.
      ImGui_ImplGlfw_KeyCallback(w, tusGlfwKodu(lp), tusTaramaKodu(wp), (lp & m::TEKRAR_BITI) ? GLFW_REPEAT : GLFW_PRESS,
                                 tusDegistiricileri(lp));
      break;
    case m::TusBirakildi:
    case m::SistemTusBirakildi:
      ImGui_ImplGlfw_KeyCallback(w, tusGlfwKodu(lp), tusTaramaKodu(wp), GLFW_RELEASE, tusDegistiricileri(lp));
      break;
    case m::Karakter:
      ImGui_ImplGlfw_CharCallback(w, static_cast<unsigned int>(wp));
      break;
    case m::OdakAlindi:
      ImGui_ImplGlfw_WindowFocusCallback(w, GLFW_TRUE);
      break;
    case m::OdakKaybedildi:
      ImGui_ImplGlfw_WindowFocusCallback(w, GLFW_FALSE);
      break;
    case m::FareGirdi:
      ImGui_ImplGlfw_CursorEnterCallback(w, GLFW_TRUE);
      break;
    case m::FareCikti:
      ImGui_ImplGlfw_CursorEnterCallback(w, GLFW_FALSE);
      break;
    default:
      break;
  }
}

// The UI library's button (0 left, 1 right, 2 middle) of a button message, -1 for others.
int mesajTusu(uint32_t mesaj) {
  namespace m = pencere_mesaj;
  switch (mesaj) {
    case m::SolBasildi:
    case m::SolBirakildi:
    case m::SolCiftTik:
      return 0;
    case m::SagBasildi:
    case m::SagBirakildi:
    case m::SagCiftTik:
      return 1;
    case m::OrtaBasildi:
    case m::OrtaBirakildi:
    case m::OrtaCiftTik:
      return 2;
    default:
      return -1;
  }
}

// Keyboard messages held while a text field opens, in their order.
struct BekleyenMesaj {
  void* pencere;
  uint32_t mesaj;
  uint64_t wp;
  int64_t lp;
};
bool g_klavyeBekliyor = false;
std::vector<BekleyenMesaj>& bekleyenMesajlar() {
  static std::vector<BekleyenMesaj> l;
  return l;
}

bool mesajKancasi(ImGuiKatman& katman, void* pencere, uint32_t mesaj, uint64_t wp, int64_t lp) {
  if (g_klavyeBekliyor && (tusMesajiMi(mesaj) || mesaj == pencere_mesaj::Karakter)) {
    bekleyenMesajlar().push_back({pencere, mesaj, wp, lp});
    return true;
  }
  ImGuiContext* baglam = katman.baglam();
  ImGui::SetCurrentContext(baglam);
  if (const int tus = mesajTusu(mesaj); tus >= 0) {
    namespace m = pencere_mesaj;
    const bool basma = mesaj != m::SolBirakildi && mesaj != m::SagBirakildi && mesaj != m::OrtaBirakildi;
    if (katman.tikFazlasi(tus, basma)) return true;
  }
  // A button change the UI library queues (it drops one that repeats the state queued last) is
  // recorded beside it, to learn when it reached the window once a frame takes it.
  const int oncekiSayi = baglam->InputEventsQueue.Size;
  arkaUcaIlet(static_cast<GLFWwindow*>(pencere), mesaj, wp, lp);
  if (tusMesajiMi(mesaj) || mesajTusu(mesaj) >= 0)
    degistiricileriMesajdanAl(*baglam, oncekiSayi, mesajDegistiricileri(mesaj, wp, lp));
  const ImVector<ImGuiInputEvent>& kuyruk = baglam->InputEventsQueue;
  if (const int tus = mesajTusu(mesaj); tus >= 0 && kuyruk.Size > oncekiSayi &&
                                        kuyruk.back().Type == ImGuiInputEventType_MouseButton &&
                                        kuyruk.back().MouseButton.Button == tus) {
    namespace m = pencere_mesaj;
    const bool cift = mesaj == m::SolCiftTik || mesaj == m::SagCiftTik || mesaj == m::OrtaCiftTik;
    const bool basma = cift || mesaj == m::SolBasildi || mesaj == m::SagBasildi || mesaj == m::OrtaBasildi;
    katman.tusOlayiKaydet(tus, basma, cift);
  }
  const ImGuiIO& io = ImGui::GetIO();
  if (mesaj >= 0x200 && mesaj <= 0x20E) return io.WantCaptureMouse;
  if (mesaj >= 0x100 && mesaj <= 0x109) return io.WantCaptureKeyboard;
  return false;
}

}  // namespace

void klavyeyiBeklet(bool beklet) { g_klavyeBekliyor = beklet; }

void katmanYikimGozlemcisiAyarla(YikimGozlemcisi gozlemci) { g_yikimGozlemcisi = gozlemci; }

int ImGuiKatman::katmanSayisi() { return g_katmanSayisi; }

ImGuiContext* ImGuiKatman::baglamHazirla() {
  IMGUI_CHECKVERSION();
  ImGuiContext* baglam = ImGui::CreateContext();
  ImGui::SetCurrentContext(baglam);
  ImGuiIO& io = ImGui::GetIO();
  io.ConfigFlags |= ui::uyum::kYerlestirmeEtkin | ui::uyum::kViewportlarEtkin;
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  io.IniFilename = nullptr;
  yaziTipleriniKur(io, varsayilanYaziTipleri());
  return baglam;
}

ImGuiKatman::ImGuiKatman(Pencere& pencere, VulkanBaglam& vb) : ImGuiKatman(pencere, vb, nullptr) {}

ImGuiKatman::ImGuiKatman(Pencere& pencere, VulkanBaglam& vb, ImGuiContext* hazirBaglam)
    : vb_(&vb), pencere_(&pencere) {
  baglam_ = hazirBaglam ? hazirBaglam : baglamHazirla();
  ImGui::SetCurrentContext(baglam_);
  ui::baglamKaydet(baglam_);
  ui::aktifTema().uygula();

  VkDescriptorPoolSize boyutlar[1] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 256}};
  VkDescriptorPoolCreateInfo havuzBilgi{};
  havuzBilgi.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  havuzBilgi.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  havuzBilgi.maxSets = 256;
  havuzBilgi.poolSizeCount = 1;
  havuzBilgi.pPoolSizes = boyutlar;
  ZERKA_VK_KONTROL(vkCreateDescriptorPool(vb.aygit(), &havuzBilgi, nullptr, &havuz_));

  // Input arrives through the window's message hook, so the back-end installs no callbacks.
  ImGui_ImplGlfw_InitForVulkan(pencere.hwnd, false);

  ImGui_ImplVulkan_InitInfo bilgi{};
  bilgi.ApiVersion = VK_API_VERSION_1_3;
  bilgi.Instance = vb.instance();
  bilgi.PhysicalDevice = vb.fizikselAygit();
  bilgi.Device = vb.aygit();
  bilgi.QueueFamily = vb.kuyrukAilesi();
  bilgi.Queue = vb.grafikKuyruk();
  bilgi.DescriptorPool = havuz_;
  bilgi.MinImageCount = 2;
  bilgi.ImageCount = vb.goruntuSayisi() * 2;
  bilgi.RenderPass = vb.anaGecis();
  bilgi.Subpass = 0;
  bilgi.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
  {
    // The back-end makes its pipeline here: never at once with the background pipeline builder.
    std::lock_guard<std::mutex> kilit(boruOlusturmaKilidi());
    ImGui_ImplVulkan_Init(&bilgi);
  }

  pencere.mesajGelince = [this](void* p, uint32_t mesaj, uint64_t wp, int64_t lp) {
    return mesajKancasi(*this, p, mesaj, wp, lp);
  };

  bool baslat = false;
  altyapiKullanici_ = ui::altyapiKatil(vb, baglam_, baslat);
  if (baslat) {
    ui::efektleriKur(vb, uygulamaDizini() + "shader/");
    ui::kitaplik::simgeleriKur(vb);
    ui::seffafPencereBaglamAyarla(&vb);
  }
  ++g_katmanSayisi;
}

ImGuiKatman::~ImGuiKatman() {
  yikimAdimi("imgui-yikim: 1 SetCurrentContext/bekle");
  ImGui::SetCurrentContext(baglam_);
  vb_->bekle();

  yikimAdimi("imgui-yikim: 2 DestroyPlatformWindows");
  if (ui::uyum::viewportlarEtkin()) ui::uyum::platformPencereleriniYokEt();

  if (altyapiKullanici_ && ui::altyapiAyril(baglam_)) {
    yikimAdimi("imgui-yikim: 3 altyapiKapat");
    ui::seffafPencereKapat();
    ui::kitaplik::simgeleriKapat();
    ui::efektleriKapat();
  }
  ImGui::SetCurrentContext(baglam_);

  yikimAdimi("imgui-yikim: 4 ImGui_ImplVulkan_Shutdown");
  ImGui_ImplVulkan_Shutdown();

  yikimAdimi("imgui-yikim: 5 ImGui_ImplGlfw_Shutdown");
  ImGui_ImplGlfw_Shutdown();
  if (pencere_ != nullptr) pencere_->mesajGelince = nullptr;

  yikimAdimi("imgui-yikim: 6 DestroyContext");
  ui::kitaplik::simgeBaglamiKapandi(baglam_);
  ui::baglamSil(baglam_);
  ImGui::DestroyContext(baglam_);
  baglam_ = nullptr;
  --g_katmanSayisi;

  yikimAdimi("imgui-yikim: 7 vkDestroyDescriptorPool");
  vkDestroyDescriptorPool(vb_->aygit(), havuz_, nullptr);
  havuz_ = VK_NULL_HANDLE;

  yikimAdimi("imgui-yikim: 8 bitti");
}

void ImGuiKatman::etkinlestir() { ImGui::SetCurrentContext(baglam_); }

void ImGuiKatman::kareBaslat(std::optional<double> zaman) {
  ImGui::SetCurrentContext(baglam_);
  bitti_ = false;
  ImGui_ImplVulkan_NewFrame();
  ImGui_ImplGlfw_NewFrame();
  if (zaman) {
    // The UI library needs a positive step; the first frame keeps the back-end's.
    if (sonZaman_) ImGui::GetIO().DeltaTime = static_cast<float>(std::max(*zaman - *sonZaman_, 1e-5));
    sonZaman_ = zaman;
  }
  const double simdi = zaman ? *zaman : ImGui::GetTime() + ImGui::GetIO().DeltaTime;
  // The caret blinks for a while after the last typing or caret move (which restart its clock),
  // then stands shown.
  {
    ImGuiContext& g = *baglam_;
    const bool alanda = g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID;
    g.IO.ConfigInputTextCursorBlink =
        !alanda || g.InputTextState.CursorAnim + g.IO.DeltaTime < IMLEC_YANIP_SURESI;
  }
  // Keys typed ahead of a field that has taken the keyboard since: into the queue, in order.
  if (!g_klavyeBekliyor && !bekleyenMesajlar().empty()) {
    const std::vector<BekleyenMesaj> l = std::move(bekleyenMesajlar());
    bekleyenMesajlar().clear();
    for (const BekleyenMesaj& b : l) mesajKancasi(*this, b.pencere, b.mesaj, b.wp, b.lp);
  }
  for (auto& kuyruk : tusKuyrugu_)
    for (TusKaydi& k : kuyruk)
      if (!k.zamanli) {
        k.zaman = simdi;
        k.zamanli = true;
      }
  ImGui::NewFrame();
  tusOlaylariniAl(simdi);
  ui::efektKareBaslat();
  ui::animKareBaslat();
  ui::kitaplik::simgeKareBaslat();
  // Frames go on while the UI has something in motion: a text field (its caret), a held or dragged
  // widget, and for a second after the pointer came to rest on an item (its hover look and delayed
  // tooltip). A pointer merely resting over a window draws nothing.
  const ImGuiIO& io = ImGui::GetIO();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // A text field that merely has the keyboard needs a frame only when its caret blinks
  // (beklemedeKareGerekli); one held by a button (a selection dragged) draws on.
  const bool tutuluyor = io.MouseDown[0] || io.MouseDown[1] || io.MouseDown[2];
  const bool yalnizImlec = g.ActiveId != 0 && g.ActiveId == g.InputTextState.ID && !tutuluyor;
  if ((g.ActiveId != 0 && !yalnizImlec) || (io.WantTextInput && g.ActiveId == 0) ||
      (g.HoveredId != 0 && g.HoveredIdTimer < 1.0f))
    kareIste(3);
  // The library takes one change of a button a frame: what is still queued needs frames of its
  // own, input or not.
  if (!g.InputEventsQueue.empty()) kareIste(2);
}

bool ImGuiKatman::tikFazlasi(int tus, bool basma) {
  if (tus < 0 || tus > 2) return false;
  int& atlanacak = atlanacakBirakma_[static_cast<size_t>(tus)];
  if (!basma) {
    if (atlanacak == 0) return false;
    --atlanacak;
    return true;
  }
  // Two whole clicks of this button still waiting (a double click's worth), the last change a
  // release: a further press and its release are dropped, so a burst drains in a few frames.
  int bekleyen = 0;
  bool sonuBirakma = false;
  for (const ImGuiInputEvent& e : baglam_->InputEventsQueue)
    if (e.Type == ImGuiInputEventType_MouseButton && e.MouseButton.Button == tus) {
      ++bekleyen;
      sonuBirakma = !e.MouseButton.Down;
    }
  if (bekleyen < 4 || !sonuBirakma) return false;
  ++atlanacak;
  return true;
}

bool ImGuiKatman::beklemedeKareGerekli(double zaman) const {
  return !baglam_->InputEventsQueue.empty() || yalnizImlecIcinKare(zaman);
}

uint32_t ImGuiKatman::girdiSayaci() const { return baglam_->InputEventsNextEventId; }

bool ImGuiKatman::yalnizImlecIcinKare(double zaman) const {
  const ImGuiContext& g = *baglam_;
  if (!g.InputEventsQueue.empty()) return false;
  // The caret of a focused text field: a frame when its blink turns, by the library's own rule
  // (shown while its clock reads 0.8 s or less of each 1.2 s), and one when the blink ends and the
  // caret comes to stand shown; none after that.
  if (g.ActiveId == 0 || g.ActiveId != g.InputTextState.ID || !g.IO.ConfigInputTextCursorBlink) return false;
  const double once = g.InputTextState.CursorAnim;
  const double simdi = once + (sonZaman_ ? zaman - *sonZaman_ : 0.0);
  if (simdi >= IMLEC_YANIP_SURESI) return true;
  const auto gorunur = [](double a) { return a <= 0.0 || std::fmod(a, 1.2) <= 0.8; };
  return simdi - once >= 1.2 || gorunur(simdi) != gorunur(once);
}

void ImGuiKatman::tusOlayiKaydet(int tus, bool basma, bool cift) {
  if (tus < 0 || tus > 2) return;
  tusKuyrugu_[static_cast<size_t>(tus)].push_back({basma, cift, 0.0, false});
}

void ImGuiKatman::tusOlaylariniAl(double zaman) {
  tusOlaylari_ = {};
  ImGuiContext& g = *baglam_;
  ImGuiIO& io = g.IO;
  for (int tus = 0; tus < 3; ++tus) {
    // What the frame took of this button: the records beyond those still in the library's queue.
    int bekleyen = 0;
    for (const ImGuiInputEvent& e : g.InputEventsQueue)
      bekleyen += e.Type == ImGuiInputEventType_MouseButton && e.MouseButton.Button == tus;
    std::deque<TusKaydi>& kuyruk = tusKuyrugu_[static_cast<size_t>(tus)];
    const size_t alinan = kuyruk.size() > static_cast<size_t>(bekleyen) ? kuyruk.size() - bekleyen : 0;
    for (size_t i = 0; i < alinan; ++i) {
      const TusKaydi k = kuyruk.front();
      kuyruk.pop_front();
      const double t = k.zamanli ? k.zaman : zaman;
      if (k.basma) {
        tusOlaylari_.basma[tus] = t;
        tusOlaylari_.cift[tus] = k.cift;
      } else {
        tusOlaylari_.birakma[tus] = t;
      }
    }
    // The library counts a double click by the time between the frames that took the two presses;
    // at a low frame rate that runs past its limit though the presses came quickly. The window's
    // own timing of the presses decides.
    if (io.MouseClicked[tus] && tusOlaylari_.cift[tus] && io.MouseClickedCount[tus] == 1) {
      io.MouseClickedCount[tus] = 2;
      io.MouseClickedLastCount[tus] = 2;
      io.MouseDoubleClicked[tus] = true;
    }
  }
}

namespace {

// A running digest of bytes, a word at a time.
struct Iz {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  void ekle(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, b + i, 8);
      kelime(w);
    }
    uint64_t son = n;
    for (; i < n; ++i) son = son << 8 | b[i];
    kelime(son);
  }
  void kelime(uint64_t w) {
    h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
  }
};

}  // namespace

void ImGuiKatman::kareyiBitir() {
  if (bitti_) return;
  bitti_ = true;
  ImGui::SetCurrentContext(baglam_);
  ImGui::Render();
  const ImDrawData* veri = ImGui::GetDrawData();
  degisen_.reset();
  // Each list's digest (vertices, indices, commands) and the box it covers: its vertices' box
  // within its clip rectangles.
  std::vector<ListeIzi> yeni;
  yeni.reserve(static_cast<size_t>(veri->CmdListsCount));
  bool dokuYukleniyor = false;
  if (veri->Textures != nullptr)
    for (const ImTextureData* t : *veri->Textures) dokuYukleniyor |= t->Status != ImTextureStatus_OK;
  for (const ImDrawList* l : veri->CmdLists) {
    Iz iz;
    iz.ekle(l->VtxBuffer.Data, static_cast<size_t>(l->VtxBuffer.Size) * sizeof(ImDrawVert));
    iz.ekle(l->IdxBuffer.Data, static_cast<size_t>(l->IdxBuffer.Size) * sizeof(ImDrawIdx));
    ImVec4 kirpma(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ImDrawCmd& k : l->CmdBuffer) {
      iz.ekle(&k.ClipRect, sizeof(k.ClipRect));
      const ImTextureID doku = k.TexRef.GetTexID();
      iz.ekle(&doku, sizeof(doku));
      iz.ekle(&k.VtxOffset, sizeof(k.VtxOffset));
      iz.ekle(&k.IdxOffset, sizeof(k.IdxOffset));
      iz.ekle(&k.ElemCount, sizeof(k.ElemCount));
      const auto geri = reinterpret_cast<uintptr_t>(k.UserCallback);
      const auto geriVeri = reinterpret_cast<uintptr_t>(k.UserCallbackData);
      iz.ekle(&geri, sizeof(geri));
      iz.ekle(&geriVeri, sizeof(geriVeri));
      kirpma = ImVec4(std::min(kirpma.x, k.ClipRect.x), std::min(kirpma.y, k.ClipRect.y),
                      std::max(kirpma.z, k.ClipRect.z), std::max(kirpma.w, k.ClipRect.w));
    }
    ImVec4 kutu(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ImDrawVert& v : l->VtxBuffer)
      kutu = ImVec4(std::min(kutu.x, v.pos.x), std::min(kutu.y, v.pos.y), std::max(kutu.z, v.pos.x),
                    std::max(kutu.w, v.pos.y));
    // An effect draws a quad of its own about its rectangle: its list covers the effect's area too.
    for (const ImDrawCmd& k : l->CmdBuffer)
      if (k.UserCallback != nullptr && k.UserCallback != ImDrawCallback_ResetRenderState) kutu = kirpma;
    ListeIzi li;
    li.iz = iz.h;
    li.kutu = {std::max(kutu.x, kirpma.x), std::max(kutu.y, kirpma.y), std::min(kutu.z, kirpma.z),
               std::min(kutu.w, kirpma.w)};
    yeni.push_back(li);
  }
  // The effects' records: drawn from constants the lists do not hold.
  Iz efekt;
  efekt.ekle(ui::efektKayitlari(), static_cast<size_t>(ui::efektSayisi()) * sizeof(ui::EfektKaydi));

  const bool ayniBoyut = izBoyutu_[0] == veri->DisplaySize.x && izBoyutu_[1] == veri->DisplaySize.y;
  if (izGecerli_ && ayniBoyut && !dokuYukleniyor && efekt.h == efektIzi_ &&
      yeni.size() == listeIzleri_.size()) {
    ImVec4 alan(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    auto kat = [&alan](const std::array<float, 4>& k) {
      if (k[2] < k[0] || k[3] < k[1]) return;
      alan = ImVec4(std::min(alan.x, k[0]), std::min(alan.y, k[1]), std::max(alan.z, k[2]),
                    std::max(alan.w, k[3]));
    };
    for (size_t i = 0; i < yeni.size(); ++i)
      if (yeni[i].iz != listeIzleri_[i].iz) {
        kat(yeni[i].kutu);
        kat(listeIzleri_[i].kutu);
      }
    // To framebuffer pixels, a pixel wider on each side for the edges' smoothing.
    const ImVec2 o = veri->DisplayPos, s = veri->FramebufferScale;
    const float fw = veri->DisplaySize.x * s.x, fh = veri->DisplaySize.y * s.y;
    VkRect2D r{{0, 0}, {1, 1}};
    if (alan.x <= alan.z) {
      const float x0 = std::clamp(std::floor((alan.x - o.x) * s.x) - 1.0f, 0.0f, fw);
      const float y0 = std::clamp(std::floor((alan.y - o.y) * s.y) - 1.0f, 0.0f, fh);
      const float x1 = std::clamp(std::ceil((alan.z - o.x) * s.x) + 1.0f, 0.0f, fw);
      const float y1 = std::clamp(std::ceil((alan.w - o.y) * s.y) + 1.0f, 0.0f, fh);
      r = {{static_cast<int32_t>(x0), static_cast<int32_t>(y0)},
           {static_cast<uint32_t>(std::max(x1 - x0, 1.0f)), static_cast<uint32_t>(std::max(y1 - y0, 1.0f))}};
    }
    // A change over much of the window draws it whole.
    if (static_cast<float>(r.extent.width) * static_cast<float>(r.extent.height) <= 0.25f * fw * fh)
      degisen_ = r;
  }
  listeIzleri_ = std::move(yeni);
  efektIzi_ = efekt.h;
  izBoyutu_ = {veri->DisplaySize.x, veri->DisplaySize.y};
  izGecerli_ = true;
}

std::optional<VkRect2D> ImGuiKatman::degisenAlan() {
  kareyiBitir();
  return degisen_;
}

bool ImGuiKatman::ciz(VkCommandBuffer kb) { return ciz(kb, nullptr); }

bool ImGuiKatman::ciz(VkCommandBuffer kb, const VkRect2D* kirp) {
  kareyiBitir();
  bitti_ = false;
  ImDrawData* veri = ImGui::GetDrawData();
  // The back-end submits a texture upload on its own and then waits, without a limit, for the
  // queue to be idle: it may do so only once the queue has run everything before it. Until then
  // the textures keep their pending state, and the library asks for them again next frame.
  bool yukleme = false;
  if (veri->Textures != nullptr)
    for (const ImTextureData* t : *veri->Textures)
      yukleme |= t->Status == ImTextureStatus_WantCreate || t->Status == ImTextureStatus_WantUpdates;
  std::lock_guard<std::mutex> kilit(vb_->kuyrukKilidi());
  if (yukleme && !vb_->aygitNesnesi().kuyrukBosaldi("arayuz/doku")) {
    // The next frame is compared with one that was never shown: it is drawn whole.
    izGecerli_ = false;
    return false;
  }
  if (kirp) {
    // Each command's clip rectangle within `kirp` (taken back to UI coordinates).
    const ImVec2 o = veri->DisplayPos, s = veri->FramebufferScale;
    const ImVec4 k(o.x + static_cast<float>(kirp->offset.x) / s.x,
                   o.y + static_cast<float>(kirp->offset.y) / s.y,
                   o.x + static_cast<float>(kirp->offset.x + int32_t(kirp->extent.width)) / s.x,
                   o.y + static_cast<float>(kirp->offset.y + int32_t(kirp->extent.height)) / s.y);
    for (ImDrawList* l : veri->CmdLists)
      for (ImDrawCmd& c : l->CmdBuffer)
        c.ClipRect = ImVec4(std::max(c.ClipRect.x, k.x), std::max(c.ClipRect.y, k.y),
                            std::min(c.ClipRect.z, k.z), std::min(c.ClipRect.w, k.w));
  }
  ui::efektKirpmasiAyarla(kirp);
  ImGui_ImplVulkan_RenderDrawData(veri, kb);
  ui::efektKirpmasiAyarla(nullptr);
  return true;
}

void ImGuiKatman::platformPencereleriCiz() {
  ImGui::SetCurrentContext(baglam_);
  if (ui::uyum::viewportlarEtkin()) ui::uyum::platformPencereleriniGuncelleVeCiz();
}

void ImGuiKatman::kareIptal() {
  ImGui::SetCurrentContext(baglam_);
  izGecerli_ = false;
  if (bitti_) {
    bitti_ = false;
    return;
  }
  ImGui::EndFrame();
}

uint64_t ImGuiKatman::dokuEkle(VkSampler ornekleyici, VkImageView gorunum) {
  ImGui::SetCurrentContext(baglam_);
  VkDescriptorSet ds = ImGui_ImplVulkan_AddTexture(ornekleyici, gorunum, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  return reinterpret_cast<uint64_t>(ds);
}

void ImGuiKatman::hedefDokusunuGuncelle(const ViewportHedef& hedef, VkSampler ornekleyici, uint64_t& doku,
                                        uint64_t& nesil) {
  if (hedef.nesil() == nesil) return;
  dokuSil(doku);
  doku = dokuEkle(ornekleyici, hedef.arayuzGorunum());
  nesil = hedef.nesil();
}

void ImGuiKatman::dokuSil(uint64_t doku) {
  if (doku == 0) return;
  ImGui::SetCurrentContext(baglam_);
  ImGui_ImplVulkan_RemoveTexture(reinterpret_cast<VkDescriptorSet>(doku));
}

}  // namespace zerka
