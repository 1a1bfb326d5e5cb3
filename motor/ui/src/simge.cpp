/*
 * Keeps a store of named icon textures on the Vulkan device and draws them through Dear ImGui.
 * Image files, SVG text and raw pixels are turned into tightly packed RGBA, and rgbaYukle uploads
 * them and files the texture under its name; a load that cannot be done returns 0. simgeleriKur
 * must run before the first load and simgeleriKapat while the device still exists. Replaced icons
 * wait in a second list until simgeKareBaslat, meant to run once per frame, finds them old enough
 * to free. The SVG library is opened at run time on first use.
 */
#include "zerka/ui/simge.h"

#include <imgui_impl_vulkan.h>
#include <librsvg/rsvg.h>
#include <stb_image.h>
#include <vk_mem_alloc.h>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "altyapi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::ui::kitaplik {
namespace {

// One uploaded icon. Copying it copies only the handles, so a record must be owned by one place at
// a time and freed through kayitYokEt, or its image would be destroyed twice.
struct SimgeKaydi {
  VkImage gorsel = VK_NULL_HANDLE;
  VmaAllocation tahsis = nullptr;
  VkImageView gorunum = VK_NULL_HANDLE;
  // The ImGui descriptor set stored as an integer; 0 means no texture.
  uint64_t doku = 0;
  ImGuiContext* baglam = nullptr;  // context the texture is registered in
};

struct EmekliSimge {
  SimgeKaydi kayit;
  uint64_t kare;  // device frame counter when it was replaced
};

// Null means the store is not set up, and the other functions use this to refuse work.
VulkanBaglam* g_vb = nullptr;
VkSampler g_ornekleyici = VK_NULL_HANDLE;
std::unordered_map<std::string, SimgeKaydi> g_simgeler;
std::vector<EmekliSimge> g_emekliler;

// Frees one icon and empties the record, so a second call on it does nothing. `dokuyuSil` is false
// when the owning UI context is closing and its texture must not be removed through it.
void kayitYokEt(SimgeKaydi& k, bool dokuyuSil) {
  if (k.doku != 0 && dokuyuSil && baglamCanli(k.baglam)) {
    ImGuiContext* onceki = ImGui::GetCurrentContext();
    // RemoveTexture works on the current context, so the one that registered the texture is made
    // current for the call and the caller's is put back.
    ImGui::SetCurrentContext(k.baglam);
    ImGui_ImplVulkan_RemoveTexture(reinterpret_cast<VkDescriptorSet>(k.doku));
    ImGui::SetCurrentContext(onceki);
  }
  // The view refers to the image and therefore goes first.
  if (k.gorunum != VK_NULL_HANDLE) vkDestroyImageView(g_vb->aygit(), k.gorunum, nullptr);
  if (k.gorsel != VK_NULL_HANDLE) vmaDestroyImage(g_vb->ayirici(), k.gorsel, k.tahsis);
  k = SimgeKaydi{};
}

// Textures go into the current UI context, which must share the store's device.
bool hazir() { return g_vb != nullptr && altyapiBaglami(ImGui::GetCurrentContext()); }

// Uploads w * h * 4 bytes of packed RGBA as a new texture in the current UI context, replacing an
// icon of the same name. Returns the texture handle, or 0 when the store is not ready or a side is
// not positive.
uint64_t rgbaYukle(const std::string& ad, const uint8_t* rgba, int w, int h) {
  if (!hazir() || w <= 0 || h <= 0) return 0;
  VulkanBaglam& vb = *g_vb;

  // A replaced icon may still be drawn by this frame or one in flight: it is freed later.
  if (auto it = g_simgeler.find(ad); it != g_simgeler.end()) {
    // Ownership of the handles moves to the retired list, stamped with the current frame; the map
    // entry is then erased without destroying them.
    g_emekliler.push_back({it->second, vb.kareSayaci()});
    g_simgeler.erase(it);
  }

  SimgeKaydi k;
  // Remembered so that the texture is later removed from the same context it was added to.
  k.baglam = ImGui::GetCurrentContext();
  VkImageCreateInfo gb{};
  gb.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  gb.imageType = VK_IMAGE_TYPE_2D;
  gb.format = VK_FORMAT_R8G8B8A8_UNORM;
  gb.extent = {static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1};
  gb.mipLevels = 1;
  gb.arrayLayers = 1;
  gb.samples = VK_SAMPLE_COUNT_1_BIT;
  gb.tiling = VK_IMAGE_TILING_OPTIMAL;
  gb.usage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  gb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  gb.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  VmaAllocationCreateInfo ga{};
  ga.usage = VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
  ZERKA_VK_KONTROL(vmaCreateImage(vb.ayirici(), &gb, &ga, &k.gorsel, &k.tahsis, nullptr));

  // Widened before multiplying, so large sides do not overflow int. A 64 by 64 icon takes 16384
  // bytes.
  const VkDeviceSize bayt = static_cast<VkDeviceSize>(w) * static_cast<VkDeviceSize>(h) * 4;
  VkBufferCreateInfo tb{};
  tb.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  tb.size = bayt;
  tb.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
  VmaAllocationCreateInfo ta{};
  ta.usage = VMA_MEMORY_USAGE_AUTO;
  // The mapped flag is what makes `pMappedData` usable in the copy below.
  ta.flags = VMA_ALLOCATION_CREATE_HOST_ACCESS_SEQUENTIAL_WRITE_BIT | VMA_ALLOCATION_CREATE_MAPPED_BIT;
  VkBuffer ara = VK_NULL_HANDLE;
  VmaAllocation araTahsis = nullptr;
  VmaAllocationInfo araBilgi{};
  ZERKA_VK_KONTROL(vmaCreateBuffer(vb.ayirici(), &tb, &ta, &ara, &araTahsis, &araBilgi));
  std::memcpy(araBilgi.pMappedData, rgba, bayt);
  // Needed when the chosen memory is not host-coherent; otherwise the device might not see the
  // copied bytes.
  vmaFlushAllocation(vb.ayirici(), araTahsis, 0, VK_WHOLE_SIZE);

  const VkImage gorsel = k.gorsel;
  vb.anindaGonder([&](VkCommandBuffer kb) {
    VkImageMemoryBarrier e{};
    e.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    e.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    e.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    e.image = gorsel;
    e.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    // An undefined old layout lets the driver discard the contents, which is fine because the copy
    // overwrites the whole image.
    e.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    e.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    e.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0,
                         nullptr, 1, &e);
    VkBufferImageCopy kop{};
    // The row length and image height stay 0, which tells Vulkan that the buffer's rows are
    // tightly packed.
    kop.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    kop.imageExtent = {static_cast<uint32_t>(w), static_cast<uint32_t>(h), 1};
    vkCmdCopyBufferToImage(kb, ara, gorsel, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &kop);
    // Makes the finished copy visible to fragment shaders and moves the image to the layout named
    // when the texture is registered below.
    e.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
    e.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    e.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    e.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
    vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0, nullptr, 0,
                         nullptr, 1, &e);
  });
  // The staging buffer goes right after the submission, so this relies on anindaGonder returning
  // only once the GPU has finished the copy.
  vmaDestroyBuffer(vb.ayirici(), ara, araTahsis);

  VkImageViewCreateInfo gg{};
  gg.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  gg.image = k.gorsel;
  gg.viewType = VK_IMAGE_VIEW_TYPE_2D;
  gg.format = VK_FORMAT_R8G8B8A8_UNORM;
  gg.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  ZERKA_VK_KONTROL(vkCreateImageView(vb.aygit(), &gg, nullptr, &k.gorunum));

  k.doku = reinterpret_cast<uint64_t>(
      ImGui_ImplVulkan_AddTexture(g_ornekleyici, k.gorunum, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL));
  g_simgeler[ad] = k;
  return k.doku;
}

// Cairo's premultiplied native-endian ARGB into straight RGBA.
void cairodanRgba(const uint8_t* kaynak, int adim, int w, int h, uint8_t* hedef) {
  for (int y = 0; y < h; ++y) {
    // Rows are found through the source stride, which may be larger than w * 4; the target has no
    // padding.
    const auto* satir = reinterpret_cast<const uint32_t*>(kaynak + static_cast<size_t>(y) * adim);
    uint8_t* o = hedef + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = satir[x];
      // Channels are taken by shifting the 32-bit value, so the result does not depend on the
      // machine's byte order.
      const uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Opaque pixels need no division and fully transparent ones would divide by zero. Otherwise
      // the alpha is divided out with rounding: red 64 at alpha 128 gives (64 * 255 + 64) / 128 =
      // 128.
      if (a != 0 && a != 255) {
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      o[x * 4 + 0] = static_cast<uint8_t>(r);
      o[x * 4 + 1] = static_cast<uint8_t>(g);
      o[x * 4 + 2] = static_cast<uint8_t>(b);
      o[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
}

}  // namespace

// Keeps the address of `vb`, which must therefore outlive the store until simgeleriKapat.
void simgeleriKur(VulkanBaglam& vb) {
  g_vb = &vb;
  VkSamplerCreateInfo s{};
  s.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
  s.magFilter = VK_FILTER_LINEAR;
  s.minFilter = VK_FILTER_LINEAR;
  s.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
  // Clamping keeps linear filtering at an icon's border from mixing in the opposite edge.
  s.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  s.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  s.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  ZERKA_VK_KONTROL(vkCreateSampler(vb.aygit(), &s, nullptr, &g_ornekleyici));
}

// Waits on the device before destroying anything. The sampler goes after the textures that use it,
// and `g_vb` is cleared last because kayitYokEt needs it. A second call returns at once.
void simgeleriKapat() {
  if (g_vb == nullptr) return;
  g_vb->bekle();
  for (auto& [ad, k] : g_simgeler) kayitYokEt(k, true);
  g_simgeler.clear();
  for (auto& e : g_emekliler) kayitYokEt(e.kayit, true);
  g_emekliler.clear();
  vkDestroySampler(g_vb->aygit(), g_ornekleyici, nullptr);
  g_ornekleyici = VK_NULL_HANDLE;
  g_vb = nullptr;
}

void simgeKareBaslat() {
  if (g_vb == nullptr || g_emekliler.empty()) return;
  const uint64_t simdi = g_vb->kareSayaci();
  std::erase_if(g_emekliler, [simdi](EmekliSimge& e) {
    // Kept for the frame of its replacement and UCUSTAKI_KARE_SAYISI more. If that were 2, an icon
    // replaced in frame 10 would stay through frame 12 and go in frame 13.
    if (simdi < e.kare + UCUSTAKI_KARE_SAYISI + 1) return false;
    kayitYokEt(e.kayit, true);
    return true;
  });
}

// Drops the icons registered in a UI context that is going away, live and retired alike, without
// removing their textures from it. Nothing here waits for the GPU, so frames using them must
// already be finished.
void simgeBaglamiKapandi(ImGuiContext* baglam) {
  if (g_vb == nullptr) return;
  for (auto it = g_simgeler.begin(); it != g_simgeler.end();) {
    if (it->second.baglam != baglam) {
      ++it;
      continue;
    }
    kayitYokEt(it->second, false);
    it = g_simgeler.erase(it);
  }
  std::erase_if(g_emekliler, [baglam](EmekliSimge& e) {
    if (e.kayit.baglam != baglam) return false;
    kayitYokEt(e.kayit, false);
    return true;
  });
}

size_t emekliSimgeSayisi() { return g_emekliler.size(); }

// Only the all-lowercase and all-uppercase endings count, and a bare ".svg" with no name before it
// does not. Other paths go to the bitmap decoder.
bool svgMi(const std::string& yol) {
  if (yol.size() <= 4) return false;
  const std::string son = yol.substr(yol.size() - 4);
  return son == ".svg" || son == ".SVG";
}

namespace {

std::atomic<bool> g_svgDenendi{false};

// The SVG rasteriser and what it draws with, loaded on the first SVG: the program starts without
// them (dozens of libraries the dynamic linker would otherwise map and bind before anything shows).
struct SvgKutuphanesi {
  // True only when every pointer below was found, so users need not test them one by one.
  bool yuklu = false;
  decltype(&rsvg_handle_new_from_data) yeni = nullptr;
  decltype(&rsvg_handle_set_dpi) dpi = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) pikselBoyutu = nullptr;
  decltype(&rsvg_handle_get_intrinsic_dimensions) boyutlar = nullptr;
  decltype(&rsvg_handle_render_document) ciz = nullptr;
  decltype(&g_error_free) hataBirak = nullptr;
  decltype(&g_object_unref) birak = nullptr;
  decltype(&cairo_image_surface_create) yuzeyYap = nullptr;
  decltype(&cairo_create) cizerYap = nullptr;
  decltype(&cairo_destroy) cizerBirak = nullptr;
  decltype(&cairo_surface_flush) yuzeyBitir = nullptr;
  decltype(&cairo_image_surface_get_data) yuzeyVerisi = nullptr;
  decltype(&cairo_image_surface_get_stride) yuzeyAdimi = nullptr;
  decltype(&cairo_surface_destroy) yuzeyBirak = nullptr;
};

// `F` is deduced from the field, whose type comes from the library's header, so the symbol is cast
// to the declared signature.
template <typename F>
bool bagla(void* kutuphane, const char* ad, F& f) {
  f = reinterpret_cast<F>(dlsym(kutuphane, ad));
  return f != nullptr;
}

// Null when the library is missing: SVG icons are then not loaded, as with a broken file.
const SvgKutuphanesi* svgKutuphanesi() {
  static SvgKutuphanesi k;
  static std::once_flag bir;
  // The attempt is made once per run; a failure is remembered and not retried. The library handle
  // is not closed, which keeps the bound pointers valid.
  std::call_once(bir, [] {
    g_svgDenendi = true;
    void* l = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (l == nullptr) {
      gunlukUyari("SVG kutuphanesi yuklenemedi: {}", dlerror());
      return;
    }
    // The handle finds the drawing and object libraries it depends on.
    k.yuklu = bagla(l, "rsvg_handle_new_from_data", k.yeni) && bagla(l, "rsvg_handle_set_dpi", k.dpi) &&
              bagla(l, "rsvg_handle_get_intrinsic_size_in_pixels", k.pikselBoyutu) &&
              bagla(l, "rsvg_handle_get_intrinsic_dimensions", k.boyutlar) &&
              bagla(l, "rsvg_handle_render_document", k.ciz) && bagla(l, "g_error_free", k.hataBirak) &&
              bagla(l, "g_object_unref", k.birak) && bagla(l, "cairo_image_surface_create", k.yuzeyYap) &&
              bagla(l, "cairo_create", k.cizerYap) && bagla(l, "cairo_destroy", k.cizerBirak) &&
              bagla(l, "cairo_surface_flush", k.yuzeyBitir) &&
              bagla(l, "cairo_image_surface_get_data", k.yuzeyVerisi) &&
              bagla(l, "cairo_image_surface_get_stride", k.yuzeyAdimi) &&
              bagla(l, "cairo_surface_destroy", k.yuzeyBirak);
    if (!k.yuklu) gunlukUyari("SVG kutuphanesinde beklenen islev yok: {}", dlerror());
  });
  return k.yuklu ? &k : nullptr;
}

}  // namespace

// True once loading has been attempted, even if it failed.
bool svgKutuphanesiYuklendi() { return g_svgDenendi.load(); }

// Renders SVG text so that its longer side is `boyut` pixels, or 64 when `boyut` is not positive.
// `rgba` is written only on success, but `w` and `h` may already be set when false comes back.
bool svgPikselleri(const char* svg, size_t uzunluk, int boyut, std::vector<uint8_t>& rgba, int& w, int& h) {
  if (svg == nullptr) return false;
  const SvgKutuphanesi* k = svgKutuphanesi();
  if (k == nullptr) return false;
  GError* hata = nullptr;
  RsvgHandle* t = k->yeni(reinterpret_cast<const guint8*>(svg), uzunluk, &hata);
  if (t == nullptr) {
    if (hata != nullptr) k->hataBirak(hata);
    return false;
  }
  // Set before the size is asked for, since units such as inches become pixels through it: one
  // inch is 96.
  k->dpi(t, 96.0);
  gdouble gw = 0, gh = 0;
  if (!k->pikselBoyutu(t, &gw, &gh)) {
    // No absolute size: the view box gives the user units.
    gboolean vbVar = FALSE;
    RsvgRectangle kutu{};
    k->boyutlar(t, nullptr, nullptr, nullptr, nullptr, &vbVar, &kutu);
    if (vbVar) {
      gw = kutu.width;
      gh = kutu.height;
    }
  }
  // Written as a negated comparison so that NaN is refused as well as zero and negative sizes.
  if (!(gw > 0) || !(gh > 0)) {
    k->birak(t);
    return false;
  }
  const double hedef = boyut > 0 ? boyut : 64;
  // A 48 by 24 drawing with a target of 64 is scaled by 1.333 to 64 by 32.
  const double olcek = hedef / std::max(gw, gh);
  w = static_cast<int>(gw * olcek + 0.5);
  h = static_cast<int>(gh * olcek + 0.5);
  // A very thin drawing can round to nothing: 1000 by 5 at 64 has a height of 0.32, which becomes
  // 0.
  if (w <= 0 || h <= 0) {
    k->birak(t);
    return false;
  }

  cairo_surface_t* yuzey = k->yuzeyYap(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = k->cizerYap(yuzey);
  RsvgRectangle alan{0, 0, gw * olcek, gh * olcek};
  const bool tamam = k->ciz(t, cr, &alan, nullptr);
  k->cizerBirak(cr);
  // Cairo must finish pending drawing before the pixels are read directly, and they must be read
  // before the surface is released.
  k->yuzeyBitir(yuzey);
  if (tamam) {
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    cairodanRgba(k->yuzeyVerisi(yuzey), k->yuzeyAdimi(yuzey), w, h, rgba.data());
  }
  k->yuzeyBirak(yuzey);
  k->birak(t);
  return tamam;
}

bool bitmapCoz(const std::string& yol, std::vector<uint8_t>& rgba, int& w, int& h) {
  int gw = 0, gh = 0, kanal = 0;
  // The final 4 makes the decoder deliver RGBA whatever channels the file has, so the size below
  // is always w * h * 4.
  stbi_uc* p = stbi_load(yol.c_str(), &gw, &gh, &kanal, 4);
  if (p == nullptr) return false;
  const bool tamam = gw > 0 && gh > 0;
  if (tamam) {
    w = gw;
    h = gh;
    rgba.assign(p, p + static_cast<size_t>(gw) * gh * 4);
  }
  stbi_image_free(p);
  return tamam;
}

// `boyut` applies to SVG files only; bitmaps keep their own size. The store is checked first, so
// no file is read when the upload could not follow.
uint64_t simgeYukle(const std::string& ad, const std::string& yol, int boyut) {
  if (!hazir()) return 0;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (svgMi(yol)) {
    std::ifstream f(yol, std::ios::binary);
    if (!f) return 0;
    const std::string icerik((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad() || !svgPikselleri(icerik.data(), icerik.size(), boyut, rgba, w, h)) return 0;
  } else if (!bitmapCoz(yol, rgba, w, h)) {
    return 0;
  }
  return rgbaYukle(ad, rgba.data(), w, h);
}

uint64_t svgMetniYukle(const std::string& ad, const char* svg, int boyut) {
  if (!hazir() || svg == nullptr) return 0;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!svgPikselleri(svg, std::strlen(svg), boyut, rgba, w, h)) return 0;
  return rgbaYukle(ad, rgba.data(), w, h);
}

// The pixels are copied during the call, so the caller may release them afterwards.
uint64_t rgbaSimgeYukle(const std::string& ad, const uint8_t* rgba, int w, int h) {
  if (!hazir() || rgba == nullptr) return 0;
  return rgbaYukle(ad, rgba, w, h);
}

// Returns 0 for an unknown name. A handle should not be kept for long: once its icon is replaced,
// it is freed after a few frames.
uint64_t simgeBul(const std::string& ad) {
  const auto it = g_simgeler.find(ad);
  return it == g_simgeler.end() ? 0 : it->second.doku;
}

Simge simgeAl(const std::string& ad) {
  Simge s;
  s.doku = simgeBul(ad);
  return s;
}

void simgeCiz(ImDrawList* dl, const Simge& s, ImVec2 merkez, float boyut, ImU32 renk) {
  // Below half a pixel nothing shows, and a glyph would be baked at a font size rounded to zero:
  // animations opening from zero pass such sizes in their first frames.
  if (!(boyut >= 0.5f)) return;
  const float y = boyut * 0.5f;
  // A texture takes precedence over a glyph and is stretched to a square, tinted by `renk`. With
  // neither present nothing is drawn.
  if (s.doku != 0) {
    dl->AddImage(ImTextureRef(static_cast<ImTextureID>(s.doku)), ImVec2(merkez.x - y, merkez.y - y),
                 ImVec2(merkez.x + y, merkez.y + y), ImVec2(0, 0), ImVec2(1, 1), renk);
  } else if (s.glif != nullptr) {
    ImFont* f = ImGui::GetFont();
    const ImVec2 o = f->CalcTextSizeA(boyut, FLT_MAX, 0.0f, s.glif);
    dl->AddText(f, boyut, ImVec2(merkez.x - o.x * 0.5f, merkez.y - o.y * 0.5f), renk, s.glif);
  }
}

}  // namespace zerka::ui::kitaplik
