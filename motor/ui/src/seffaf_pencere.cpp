// The transparent overlay window on X11: an override-redirect window (no decoration, no window
// manager, never focused) with a 32-bit visual on a connection of its own. The UI back-end's
// pipeline draws one draw list into an offscreen target on the renderer's device, in a pass
// compatible with the main window's; the premultiplied pixels are read back and put into the
// window, which the X server composes with its alpha. (Software Vulkan drivers cannot present
// a swap chain into a 32-bit window, so the frame goes through the X server on every driver.)
#include "zerka/ui/seffaf_pencere.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_vulkan.h>
#include <vulkan/vulkan.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vk_yardim.h"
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
  xcb_gcontext_t gc = 0;
  VkImage hedefGoruntu = VK_NULL_HANDLE;
  VmaAllocation hedefTahsis = VK_NULL_HANDLE;
  VkImageView hedefGorunum = VK_NULL_HANDLE;
  VkRenderPass gecis = VK_NULL_HANDLE;
  VkFramebuffer kareTampon = VK_NULL_HANDLE;
  VkBuffer okuma = VK_NULL_HANDLE;  // the frame read back, mapped
  VmaAllocation okumaTahsis = VK_NULL_HANDLE;
  const uint8_t* okumaVerisi = nullptr;
  bool rgba = false;  // target bytes are R, G, B, A (the X window wants B, G, R, A)
  std::vector<uint8_t> cevrilmis;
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

// A creation that failed on this device and main window is not tried again, at that size or
// larger, until either changes.
VkDevice g_basarisizAygit = VK_NULL_HANDLE;
void* g_basarisizAnaPencere = nullptr;
int g_basarisizGenislik = 0;
int g_basarisizYukseklik = 0;

xcb_atom_t atomAl(xcb_connection_t* c, const char* ad) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(ad)), ad), nullptr);
  if (r == nullptr) return XCB_NONE;
  const xcb_atom_t a = r->atom;
  std::free(r);
  return a;
}

bool xHazir() {
  if (g_x.denendi) return g_x.gorsel != 0;
  g_x.denendi = true;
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

// The X window, hidden: override-redirect keeps the window manager away (no frame, no focus).
bool xPenceresiOlustur(SeffafPencere& s) {
  xcb_connection_t* c = g_x.baglanti;
  if (s.genislik > 0xFFFF || s.yukseklik > 0xFFFF) return false;  // beyond what X can size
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
  s.gc = xcb_generate_id(c);
  xcb_create_gc(c, s.gc, s.pencere, 0, nullptr);
  static const char kSinif[] = "ZerkaSeffafPencere\0ZerkaSeffafPencere";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, s.pencere, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof(kSinif),
                      kSinif);
  if (g_x.tipAtom != XCB_NONE && g_x.acilirAtom != XCB_NONE) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, s.pencere, g_x.tipAtom, XCB_ATOM_ATOM, 32, 1, &g_x.acilirAtom);
  }
  xcb_flush(c);
  return true;
}

// The frame's bytes as the 32-bit window wants them: 8-bit BGRA or RGBA targets only.
bool hedefFormati(VkFormat f, bool& rgba) {
  switch (f) {
    case VK_FORMAT_B8G8R8A8_SRGB:
    case VK_FORMAT_B8G8R8A8_UNORM:
      rgba = false;
      return true;
    case VK_FORMAT_R8G8B8A8_SRGB:
    case VK_FORMAT_R8G8B8A8_UNORM:
      rgba = true;
      return true;
    default:
      return false;
  }
}

// Offscreen target in the main window's colour format with the D32 depth of its pass, a pass
// compatible with that one (so the UI pipeline built for it draws here), and the read-back buffer.
bool vulkanKur(SeffafPencere& s) {
  const VkFormat format = g_vb->takasFormati();
  if (!hedefFormati(format, s.rgba)) return false;
  VkPhysicalDeviceProperties oz{};
  vkGetPhysicalDeviceProperties(g_vb->fizikselAygit(), &oz);
  const uint32_t sinir = oz.limits.maxImageDimension2D;
  if (static_cast<uint32_t>(s.genislik) > sinir || static_cast<uint32_t>(s.yukseklik) > sinir) return false;
  VkDevice aygit = g_vb->aygit();
  VmaAllocator ayirici = g_vb->ayirici();
  const VkExtent2D boyut{static_cast<uint32_t>(s.genislik), static_cast<uint32_t>(s.yukseklik)};
  VmaAllocationInfo bilgi{};
  if (tamponOlustur(ayirici, static_cast<VkDeviceSize>(boyut.width) * boyut.height * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                    VMA_MEMORY_USAGE_AUTO_PREFER_HOST,
                    VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT, s.okuma,
                    s.okumaTahsis, &bilgi) != VK_SUCCESS) {
    return false;
  }
  s.okumaVerisi = static_cast<const uint8_t*>(bilgi.pMappedData);
  gorselOlustur(ayirici, aygit, format, boyut,
                VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                VK_IMAGE_ASPECT_COLOR_BIT, s.hedefGoruntu, s.hedefTahsis, s.hedefGorunum,
                ZERKA_VK_YER("vmaCreateImage(ayirici, &gb, &gt, &s.hedefGoruntu, &s.hedefTahsis, nullptr)"),
                ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &s.hedefGorunum)"));
  GecisTanimi t = swapchainGecisTanimi(format);
  t.renkSonDuzen = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  s.gecis = gecisOlustur(aygit, t, ZERKA_VK_YER("vkCreateRenderPass(aygit, &rp, nullptr, &s.gecis)"));
  s.kareTampon = kareTamponuOlustur(aygit, s.gecis, s.hedefGorunum, VK_NULL_HANDLE, boyut,
                                    ZERKA_VK_YER("vkCreateFramebuffer(aygit, &fb, nullptr, &s.kareTampon)"));
  return true;
}

// Puts the read-back frame into the window, in bands that fit one X request.
void xeKoy(SeffafPencere& s, const uint8_t* bgra) {
  xcb_connection_t* c = g_x.baglanti;
  const uint32_t satirBaytlari = static_cast<uint32_t>(s.genislik) * 4;
  const uint32_t enCok = xcb_get_maximum_request_length(c) * 4;
  const uint32_t bant = std::max<uint32_t>(1, (enCok - 64) / satirBaytlari);
  for (int y = 0; y < s.yukseklik; y += static_cast<int>(bant)) {
    const int h = std::min<int>(static_cast<int>(bant), s.yukseklik - y);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s.pencere, s.gc, static_cast<uint16_t>(s.genislik),
                  static_cast<uint16_t>(h), 0, static_cast<int16_t>(y), 0, 32, satirBaytlari * h,
                  bgra + static_cast<size_t>(y) * satirBaytlari);
  }
  xcb_flush(c);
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
  if (g_vb == nullptr || g_vb->anaYuzeyi() == nullptr || g_vb->aygitKayip()) return false;
  bool rgba = false;
  if (!hedefFormati(g_vb->takasFormati(), rgba)) return false;
  return xHazir();
}

SeffafPencere** seffafPencereOrnegi() { return &g_seffafPencere; }

bool seffafPencereHazirla(SeffafPencere** p, int genislik, int yukseklik) {
  if (p == nullptr || genislik <= 0 || yukseklik <= 0 || !seffafPencereKullanilabilir()) return false;
  if (*p != nullptr && (*p)->genislik >= genislik && (*p)->yukseklik >= yukseklik) return true;
  if (g_basarisizAygit == g_vb->aygit() && g_basarisizAnaPencere == anaPencere() && genislik >= g_basarisizGenislik &&
      yukseklik >= g_basarisizYukseklik) {
    return false;
  }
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
    g_basarisizGenislik = genislik;
    g_basarisizYukseklik = yukseklik;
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
  if (!s.cizimAcik || s.gecis == VK_NULL_HANDLE) return;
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
  const VkExtent2D boyut{static_cast<uint32_t>(s.genislik), static_cast<uint32_t>(s.yukseklik)};
  // One submission, waited for: the frame is fully transparent where nothing was drawn, and the
  // UI blending leaves it premultiplied, as the X server composes a 32-bit window.
  const bool bitti = g_vb->anindaGonder([&](VkCommandBuffer kb) {
    VkClearValue temiz{};
    temiz.color = {{0.0f, 0.0f, 0.0f, 0.0f}};
    gecisBaslat(kb, s.gecis, s.kareTampon, boyut, temiz, {{0, 0}, boyut});
    if (v.TotalVtxCount > 0) {
      // The back-end submits its texture uploads to the queue (recording runs before the
      // submission takes the lock).
      std::lock_guard<std::mutex> kilit(g_vb->kuyrukKilidi());
      ImGui_ImplVulkan_RenderDrawData(&v, kb);
    }
    vkCmdEndRenderPass(kb);
    renkGorseliniKopyala(kb, s.hedefGoruntu, boyut, s.okuma);
  });
  if (!bitti) return;  // the device was lost: nothing more is drawn
  vmaInvalidateAllocation(g_vb->ayirici(), s.okumaTahsis, 0, VK_WHOLE_SIZE);
  const uint8_t* kaynak = s.okumaVerisi;
  if (s.rgba) {
    s.cevrilmis.resize(static_cast<size_t>(s.genislik) * s.yukseklik * 4);
    for (size_t i = 0; i < s.cevrilmis.size(); i += 4) {
      s.cevrilmis[i] = kaynak[i + 2];
      s.cevrilmis[i + 1] = kaynak[i + 1];
      s.cevrilmis[i + 2] = kaynak[i];
      s.cevrilmis[i + 3] = kaynak[i + 3];
    }
    kaynak = s.cevrilmis.data();
  }
  xeKoy(s, kaynak);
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
  // Every frame was waited for, so the GPU uses none of these now, unless the device was lost
  // during a wait: then they stay with the lost device.
  if (g_vb != nullptr && !g_vb->aygitKayip()) {
    VkDevice aygit = g_vb->aygit();
    if (s->kareTampon != VK_NULL_HANDLE) vkDestroyFramebuffer(aygit, s->kareTampon, nullptr);
    if (s->gecis != VK_NULL_HANDLE) vkDestroyRenderPass(aygit, s->gecis, nullptr);
    gorselYokEt(g_vb->ayirici(), aygit, s->hedefGoruntu, s->hedefTahsis, s->hedefGorunum);
    if (s->okuma != VK_NULL_HANDLE) vmaDestroyBuffer(g_vb->ayirici(), s->okuma, s->okumaTahsis);
  }
  if (s->gc != 0) xcb_free_gc(g_x.baglanti, s->gc);
  if (s->pencere != 0) xcb_destroy_window(g_x.baglanti, s->pencere);
  if (s->renkHaritasi != 0) xcb_free_colormap(g_x.baglanti, s->renkHaritasi);
  // A round trip on our own connection: when this returns the server has removed the window, so
  // another client (or the main window's connection) never sees it afterwards.
  if (g_x.baglanti != nullptr) {
    std::free(xcb_get_input_focus_reply(g_x.baglanti, xcb_get_input_focus(g_x.baglanti), nullptr));
  }
  delete s->cizimListesi;
  delete s;
  *p = nullptr;
}

uint32_t seffafPencereXKimligi(SeffafPencere** p) { return p != nullptr && *p != nullptr ? (*p)->pencere : 0; }

uint64_t seffafPencereSunumSayisi(SeffafPencere** p) {
  return p != nullptr && *p != nullptr ? (*p)->sunumSayisi : 0;
}

}  // namespace zerka::ui
