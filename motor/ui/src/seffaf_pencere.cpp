// The transparent overlay window on X11: an override-redirect window (no decoration, no window
// manager, never focused) with a 32-bit visual on a connection of its own, a swap chain composed
// with alpha, and the UI back-end's pipeline drawing one draw list into it.
#define VK_USE_PLATFORM_XCB_KHR
#include "zerka/ui/seffaf_pencere.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_vulkan.h>
#include <vulkan/vulkan.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/pencere_yuzeyi.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::ui {

struct SeffafPencere {
  int genislik = 0;
  int yukseklik = 0;
  bool gorunur = false;
  bool solTik = false;
  bool sagTik = false;
  ImVec2 konum{0, 0};
  xcb_window_t pencere = 0;
  xcb_colormap_t renkHaritasi = 0;
  std::unique_ptr<PencereYuzeyi> yuzey;
  ImDrawList* cizimListesi = nullptr;
  ImDrawData cizimVerisi;
  bool cizimAcik = false;  // a draw list was begun in this frame and not yet presented
  uint64_t sunumSayisi = 0;
};

namespace {

VulkanBaglam* g_vb = nullptr;
SeffafPencere* g_seffafPencere = nullptr;

// The X side, probed once per process: our own connection, its first screen and a 32-bit visual.
struct XBaglanti {
  bool denendi = false;
  xcb_connection_t* baglanti = nullptr;
  xcb_screen_t* ekran = nullptr;
  xcb_visualid_t gorsel = 0;
  xcb_atom_t tipAtom = XCB_NONE;
  xcb_atom_t acilirAtom = XCB_NONE;
};
XBaglanti g_x;

// What is known not to work: no alpha-composited surface (for good), or a creation that failed on
// this device and main window (until either changes).
bool g_alfaYok = false;
VkDevice g_basarisizAygit = VK_NULL_HANDLE;
void* g_basarisizAnaPencere = nullptr;

xcb_atom_t atomAl(xcb_connection_t* c, const char* ad) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(ad)), ad), nullptr);
  if (r == nullptr) return XCB_NONE;
  const xcb_atom_t a = r->atom;
  std::free(r);
  return a;
}

bool xcbYuzeyUzantisi() {
  uint32_t sayi = 0;
  const char** uzantilar = glfwGetRequiredInstanceExtensions(&sayi);
  for (uint32_t i = 0; uzantilar != nullptr && i < sayi; ++i) {
    if (std::strcmp(uzantilar[i], VK_KHR_XCB_SURFACE_EXTENSION_NAME) == 0) return true;
  }
  return false;
}

bool xHazir() {
  if (g_x.denendi) return g_x.gorsel != 0;
  g_x.denendi = true;
  if (!xcbYuzeyUzantisi()) return false;
  int ekranNo = 0;
  g_x.baglanti = xcb_connect(nullptr, &ekranNo);
  if (xcb_connection_has_error(g_x.baglanti)) {
    xcb_disconnect(g_x.baglanti);
    g_x.baglanti = nullptr;
    return false;
  }
  xcb_screen_iterator_t e = xcb_setup_roots_iterator(xcb_get_setup(g_x.baglanti));
  for (int i = 0; i < ekranNo && e.rem > 0; ++i) xcb_screen_next(&e);
  if (e.rem == 0) return false;
  g_x.ekran = e.data;
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(g_x.ekran); d.rem > 0; xcb_depth_next(&d)) {
    if (d.data->depth != 32) continue;
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v)) {
      if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) {
        g_x.gorsel = v.data->visual_id;
        break;
      }
    }
    if (g_x.gorsel != 0) break;
  }
  g_x.tipAtom = atomAl(g_x.baglanti, "_NET_WM_WINDOW_TYPE");
  g_x.acilirAtom = atomAl(g_x.baglanti, "_NET_WM_WINDOW_TYPE_POPUP_MENU");
  return g_x.gorsel != 0;
}

// Reads the overlay's pending X events: button presses become its pending clicks.
void olaylariIsle() {
  if (g_x.baglanti == nullptr) return;
  while (xcb_generic_event_t* o = xcb_poll_for_event(g_x.baglanti)) {
    if ((o->response_type & 0x7F) == XCB_BUTTON_PRESS && g_seffafPencere != nullptr) {
      const auto* b = reinterpret_cast<const xcb_button_press_event_t*>(o);
      if (b->event == g_seffafPencere->pencere && g_seffafPencere->gorunur) {
        if (b->detail == 1) g_seffafPencere->solTik = true;
        if (b->detail == 3) g_seffafPencere->sagTik = true;
      }
    }
    std::free(o);
  }
}

// Top-left of the main window's client area on the screen; UI coordinates are relative to it.
ImVec2 anaPencereKokeni() {
  if (ImGui::GetCurrentContext() == nullptr) return ImVec2(0, 0);
  auto* w = static_cast<GLFWwindow*>(ImGui::GetMainViewport()->PlatformHandle);
  if (w == nullptr) return ImVec2(0, 0);
  int x = 0, y = 0;
  glfwGetWindowPos(w, &x, &y);
  return ImVec2(static_cast<float>(x), static_cast<float>(y));
}

void* anaPencere() {
  return ImGui::GetCurrentContext() != nullptr ? ImGui::GetMainViewport()->PlatformHandle : nullptr;
}

VkCompositeAlphaFlagBitsKHR alfaKipi(VkCompositeAlphaFlagsKHR destek) {
  if (destek & VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR) return VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR;
  if (destek & VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR) return VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
  return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

bool formatVar(VkPhysicalDevice fiziksel, VkSurfaceKHR yuzey, VkFormat format) {
  uint32_t sayi = 0;
  vkGetPhysicalDeviceSurfaceFormatsKHR(fiziksel, yuzey, &sayi, nullptr);
  std::unique_ptr<VkSurfaceFormatKHR[]> formatlar(new VkSurfaceFormatKHR[sayi]);
  vkGetPhysicalDeviceSurfaceFormatsKHR(fiziksel, yuzey, &sayi, formatlar.get());
  for (uint32_t i = 0; i < sayi; ++i) {
    if (formatlar[i].format == format && formatlar[i].colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) return true;
  }
  return false;
}

// The X window, hidden: override-redirect keeps the window manager away (no frame, no focus).
bool xPenceresiOlustur(SeffafPencere& s) {
  xcb_connection_t* c = g_x.baglanti;
  s.renkHaritasi = xcb_generate_id(c);
  xcb_create_colormap(c, XCB_COLORMAP_ALLOC_NONE, s.renkHaritasi, g_x.ekran->root, g_x.gorsel);
  s.pencere = xcb_generate_id(c);
  const uint32_t maske =
      XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
  const uint32_t degerler[5] = {0, 0, 1, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE, s.renkHaritasi};
  xcb_void_cookie_t k = xcb_create_window_checked(c, 32, s.pencere, g_x.ekran->root, 0, 0,
                                                  static_cast<uint16_t>(s.genislik),
                                                  static_cast<uint16_t>(s.yukseklik), 0,
                                                  XCB_WINDOW_CLASS_INPUT_OUTPUT, g_x.gorsel, maske, degerler);
  if (xcb_generic_error_t* h = xcb_request_check(c, k)) {
    std::free(h);
    s.pencere = 0;
    return false;
  }
  static const char kSinif[] = "ZerkaSeffafPencere\0ZerkaSeffafPencere";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, s.pencere, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof(kSinif),
                      kSinif);
  if (g_x.tipAtom != XCB_NONE && g_x.acilirAtom != XCB_NONE) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s.pencere, g_x.tipAtom, XCB_ATOM_ATOM, 32, 1, &g_x.acilirAtom);
  }
  xcb_flush(c);
  return true;
}

bool vulkanKur(SeffafPencere& s) {
  VkXcbSurfaceCreateInfoKHR bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_XCB_SURFACE_CREATE_INFO_KHR;
  bilgi.connection = g_x.baglanti;
  bilgi.window = s.pencere;
  VkSurfaceKHR yuzey = VK_NULL_HANDLE;
  if (vkCreateXcbSurfaceKHR(g_vb->instance(), &bilgi, nullptr, &yuzey) != VK_SUCCESS) return false;
  VkBool32 sunar = VK_FALSE;
  VkSurfaceCapabilitiesKHR yetenek{};
  const VkPhysicalDevice fiziksel = g_vb->fizikselAygit();
  bool uygun = vkGetPhysicalDeviceSurfaceSupportKHR(fiziksel, g_vb->kuyrukAilesi(), yuzey, &sunar) == VK_SUCCESS &&
               sunar == VK_TRUE &&
               vkGetPhysicalDeviceSurfaceCapabilitiesKHR(fiziksel, yuzey, &yetenek) == VK_SUCCESS;
  // The UI pipeline was built for the main window's pass: the overlay draws in that very pass, so
  // it needs the main surface's format.
  uygun = uygun && formatVar(fiziksel, yuzey, g_vb->takasFormati());
  const VkCompositeAlphaFlagBitsKHR alfa = alfaKipi(yetenek.supportedCompositeAlpha);
  if (uygun && alfa == VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) {
    g_alfaYok = true;
    uygun = false;
  }
  if (!uygun) {
    vkDestroySurfaceKHR(g_vb->instance(), yuzey, nullptr);
    return false;
  }
  s.yuzey = std::make_unique<PencereYuzeyi>(
      g_vb->aygitNesnesi(), yuzey,
      VkExtent2D{static_cast<uint32_t>(s.genislik), static_cast<uint32_t>(s.yukseklik)}, alfa);
  if (s.yuzey->takasFormati() != g_vb->takasFormati()) {
    s.yuzey.reset();
    return false;
  }
  return true;
}

}  // namespace

void seffafPencereBaglamAyarla(VulkanBaglam* vb) {
  g_vb = vb;
  g_basarisizAygit = VK_NULL_HANDLE;
  g_basarisizAnaPencere = nullptr;
}

void seffafPencereKapat() {
  seffafPencereYokEt(&g_seffafPencere);
  g_vb = nullptr;
  if (g_x.baglanti != nullptr) xcb_disconnect(g_x.baglanti);
  g_x = XBaglanti{};
}

bool seffafPencereKullanilabilir() {
  if (g_vb == nullptr || !g_vb->aygitNesnesi().sunumVar() || g_vb->aygitKayip() || g_alfaYok) return false;
  return xHazir();
}

SeffafPencere** seffafPencereOrnegi() { return &g_seffafPencere; }

bool seffafPencereHazirla(SeffafPencere** p, int genislik, int yukseklik) {
  if (p == nullptr || genislik <= 0 || yukseklik <= 0 || !seffafPencereKullanilabilir()) return false;
  if (*p != nullptr && (*p)->genislik >= genislik && (*p)->yukseklik >= yukseklik) return true;
  if (g_basarisizAygit == g_vb->aygit() && g_basarisizAnaPencere == anaPencere()) return false;
  seffafPencereYokEt(p);
  auto* s = new SeffafPencere;
  s->genislik = genislik;
  s->yukseklik = yukseklik;
  *p = s;
  if (!xPenceresiOlustur(*s) || !vulkanKur(*s)) {
    gunlukBilgi("SeffafPencere kurulamadı — cam panel fallback kullanılacak");
    seffafPencereYokEt(p);
    g_basarisizAygit = g_vb->aygit();
    g_basarisizAnaPencere = anaPencere();
    return false;
  }
  return true;
}

void seffafPencereKonumla(SeffafPencere** p, float x, float y) {
  if (p == nullptr || *p == nullptr) return;
  SeffafPencere& s = **p;
  s.konum = ImVec2(x, y);
  const ImVec2 koken = anaPencereKokeni();
  const uint32_t degerler[3] = {static_cast<uint32_t>(static_cast<int32_t>(koken.x) + static_cast<int32_t>(x)),
                                static_cast<uint32_t>(static_cast<int32_t>(koken.y) + static_cast<int32_t>(y)),
                                XCB_STACK_MODE_ABOVE};
  xcb_configure_window(g_x.baglanti, s.pencere, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE,
                       degerler);
  xcb_map_window(g_x.baglanti, s.pencere);
  xcb_flush(g_x.baglanti);
  s.gorunur = true;
}

void seffafPencereGizle(SeffafPencere** p) {
  if (p == nullptr || *p == nullptr) return;
  SeffafPencere& s = **p;
  xcb_unmap_window(g_x.baglanti, s.pencere);
  xcb_flush(g_x.baglanti);
  olaylariIsle();
  s.gorunur = false;
  s.solTik = false;
  s.sagTik = false;
}

bool seffafPencereGorunur(SeffafPencere** p) { return p != nullptr && *p != nullptr && (*p)->gorunur; }

ImVec2 seffafPencereKonumu(SeffafPencere** p) { return p != nullptr && *p != nullptr ? (*p)->konum : ImVec2(0, 0); }

ImVec2 seffafPencereBoyutu(SeffafPencere** p) {
  if (p == nullptr || *p == nullptr) return ImVec2(0, 0);
  return ImVec2(static_cast<float>((*p)->genislik), static_cast<float>((*p)->yukseklik));
}

ImDrawList* seffafPencereCizimBasla(SeffafPencere** p) {
  if (p == nullptr || *p == nullptr || ImGui::GetCurrentContext() == nullptr) return nullptr;
  SeffafPencere& s = **p;
  if (s.cizimListesi == nullptr) s.cizimListesi = new ImDrawList(ImGui::GetDrawListSharedData());
  ImDrawList* dl = s.cizimListesi;
  dl->_ResetForNewFrame();
  dl->PushClipRect(s.konum, ImVec2(s.konum.x + static_cast<float>(s.genislik), s.konum.y + static_cast<float>(s.yukseklik)),
                   false);
  dl->PushTexture(ImGui::GetIO().Fonts->TexRef);
  s.cizimAcik = true;
  return dl;
}

void seffafPencereSun(SeffafPencere** p) {
  olaylariIsle();
  if (p == nullptr || *p == nullptr || g_vb == nullptr || g_vb->aygitKayip()) return;
  SeffafPencere& s = **p;
  if (!s.cizimAcik || s.yuzey == nullptr) return;
  s.cizimAcik = false;
  ImDrawList* dl = s.cizimListesi;
  // Glyphs baked in this frame reach the font texture with the main window's draw: a command whose
  // texture is not uploaded yet waits for the next frame.
  for (const ImDrawCmd& k : dl->CmdBuffer) {
    if (k.ElemCount > 0 && k.GetTexID() == ImTextureID_Invalid) return;
  }
  dl->_PopUnusedDrawCmd();
  ImDrawData& v = s.cizimVerisi;
  v.Clear();
  v.Valid = true;
  v.AddDrawList(dl);
  v.DisplayPos = s.konum;
  v.DisplaySize = ImVec2(static_cast<float>(s.genislik), static_cast<float>(s.yukseklik));
  v.FramebufferScale = ImVec2(1, 1);
  v.OwnerViewport = ImGui::GetMainViewport();
  VkCommandBuffer kb = s.yuzey->kareBasla();
  if (kb == VK_NULL_HANDLE) return;  // no image now: this frame is dropped
  s.yuzey->gecisBasla(0, 0, 0, 0);
  if (v.TotalVtxCount > 0) ImGui_ImplVulkan_RenderDrawData(&v, kb);
  s.yuzey->kareBitir();
  ++s.sunumSayisi;
}

bool seffafPencereSolTik(SeffafPencere** p) {
  olaylariIsle();
  if (p == nullptr || *p == nullptr) return false;
  const bool v = (*p)->solTik;
  (*p)->solTik = false;
  return v;
}

bool seffafPencereSagTik(SeffafPencere** p) {
  olaylariIsle();
  if (p == nullptr || *p == nullptr) return false;
  const bool v = (*p)->sagTik;
  (*p)->sagTik = false;
  return v;
}

void seffafPencereYokEt(SeffafPencere** p) {
  if (p == nullptr || *p == nullptr) return;
  SeffafPencere* s = *p;
  // The swap chain's destructor waits for its frames; after a device loss it leaves every object
  // the GPU may still use with the lost device.
  s->yuzey.reset();
  if (s->pencere != 0) xcb_destroy_window(g_x.baglanti, s->pencere);
  if (s->renkHaritasi != 0) xcb_free_colormap(g_x.baglanti, s->renkHaritasi);
  if (g_x.baglanti != nullptr) xcb_flush(g_x.baglanti);
  delete s->cizimListesi;
  delete s;
  *p = nullptr;
}

uint32_t seffafPencereXKimligi(SeffafPencere** p) { return p != nullptr && *p != nullptr ? (*p)->pencere : 0; }

uint64_t seffafPencereSunumSayisi(SeffafPencere** p) {
  return p != nullptr && *p != nullptr ? (*p)->sunumSayisi : 0;
}

}  // namespace zerka::ui
