/*
 * Finds what lies under a position by drawing ids instead of colours: a small window of the view
 * is rendered into an id image, copied to a host buffer and searched for the best hit. Within one
 * command buffer, gecisBasla opens the pass, a pipeline is bound and nesneSabitleri pushed for the
 * draws, and gecisBitir closes the pass and records the copy. The answer comes later, when
 * okumaSonucu decodes that frame slot's buffer. Both slots share one id image and one depth image,
 * but each has its own buffer, region and pending flag.
 */
#include "zerka/render/secim_gpu.h"

#include <algorithm>
#include <cstdint>

#include "vk_yardim.h"
#include "zerka/render/boru_hatti.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

// Two 32-bit words per pixel: the id, then a word with the kind in its top 4 bits and a 28-bit
// value below. secimPencereCoz reads exactly this layout, so the two must change together.
constexpr VkFormat kKimlikFormati = VK_FORMAT_R32G32_UINT;
constexpr VkFormat kDerinlikFormati = VK_FORMAT_D32_SFLOAT;
constexpr uint32_t kSecimSabitBoyutu = sizeof(SecimSabitleri);

}  // namespace

// Clamps the position into the view and returns a window reaching 4 pixels to each side, cut at
// the borders, plus the position inside it. For x=2, y=100 in an 800x600 view, columns 0..6 and
// rows 96..104 give a 7x9 window with its centre at (2, 4). A zero size counts as 1, so the window
// has at least one pixel.
OkumaBolgesi secimBolgesiHesapla(int32_t x, int32_t y, uint32_t genislik, uint32_t yukseklik) {
  const int32_t g = static_cast<int32_t>(std::max(genislik, 1u));
  const int32_t h = static_cast<int32_t>(std::max(yukseklik, 1u));
  x = std::clamp(x, 0, g - 1);
  y = std::clamp(y, 0, h - 1);
  const int32_t x0 = std::max(0, x - 4);
  const int32_t y0 = std::max(0, y - 4);
  const int32_t x1 = std::min(g - 1, x + 4);
  const int32_t y1 = std::min(h - 1, y + 4);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1, x - x0, y - y0};
}

// Picks the best pixel by kind first and by squared distance to the centre second. A kind 3 pixel
// in the corner (distance 32) therefore beats a kind 1 pixel right at the centre. On a full tie
// the first in row order stays, and a window without a usable hit returns the default result.
GpuSecimSonucu secimPencereCoz(const uint32_t* pikseller, const OkumaBolgesi& b) {
  int32_t enIyiOncelik = 4;
  int32_t enIyiMesafe = INT32_MAX;
  GpuSecimSonucu aday{};
  for (int32_t r = 0; r < b.yukseklik; ++r) {
    for (int32_t c = 0; c < b.genislik; ++c) {
      const uint32_t* p = pikseller + 2 * (r * b.genislik + c);
      const uint32_t kimlik = p[0];
      if (kimlik == 0) continue;
      const uint32_t tur = p[1] >> 28;
      // Kinds 3, 2 and 1 rank 0, 1 and 2; any other kind ranks 3 and is skipped below even if its
      // id is not zero.
      const int32_t oncelik = tur == 3 ? 0 : tur == 2 ? 1 : tur == 1 ? 2 : 3;
      if (oncelik >= 3) continue;
      const int32_t dx = c - b.merkezX;
      const int32_t dy = r - b.merkezY;
      const int32_t d = dx * dx + dy * dy;
      if (oncelik < enIyiOncelik || (oncelik == enIyiOncelik && d < enIyiMesafe)) {
        enIyiOncelik = oncelik;
        enIyiMesafe = d;
        aday = {kimlik, tur, p[1] & 0x0FFFFFFFu};
      }
    }
  }
  return aday;
}

SecimGpu::SecimGpu(VulkanBaglam& vb, const std::string& shaderKlasoru) : vb_(vb) {
  const VkDevice aygit = vb.aygit();

  // Render pass: ids end in transfer-source layout for the copy, depth is thrown away.
  GecisTanimi t{};
  t.renkFormati = kKimlikFormati;
  t.renkSonDuzen = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
  t.derinlikFormati = kDerinlikFormati;
  t.stencilYukle = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  // The id image is shared by both frame slots, so an earlier frame's copy must have finished
  // reading it before this pass writes it again.
  t.bagimliliklar[0] =
      bagimlilik(VK_SUBPASS_EXTERNAL, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                 VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                 VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT);
  // The id writes must be complete and visible before the copy that gecisBitir records right after
  // the pass.
  t.bagimliliklar[1] = bagimlilik(0, VK_SUBPASS_EXTERNAL, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                                  VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                                  VK_ACCESS_TRANSFER_READ_BIT);
  gecis_ = gecisOlustur(aygit, t, ZERKA_VK_YER("vkCreateRenderPass(aygit, &rp, nullptr, &gecis_)"));

  VkPushConstantRange aralik{VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, kSecimSabitBoyutu};
  VkPipelineLayoutCreateInfo yl{};
  yl.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
  yl.pushConstantRangeCount = 1;
  yl.pPushConstantRanges = &aralik;
  ZERKA_VK_KONTROL(vkCreatePipelineLayout(aygit, &yl, nullptr, &yerlesim_));

  // These calls need gecis_ and yerlesim_ to exist already, because boruOlustur copies both
  // handles. The fourth argument is the byte offset of the index attribute in the vertex. Lines
  // are 7 wide, so an edge can be hit from a few pixels away.
  yuzBoru_ = boruOlustur(shaderKlasoru, kAgKosesiAdimi, 36, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, 1.0f, true);
  kenarBoru_ = boruOlustur(shaderKlasoru, kCizgiKosesiAdimi, 12, VK_PRIMITIVE_TOPOLOGY_LINE_LIST, 7.0f, true);
  noktaBoru_ =
      boruOlustur(shaderKlasoru, kCizgiKosesiAdimi, 12, VK_PRIMITIVE_TOPOLOGY_POINT_LIST, 1.0f, true);
  // The two "Ustte" pipelines neither test nor write depth, so what they draw is not hidden by
  // faces in front of it.
  kenarUstteBoru_ =
      boruOlustur(shaderKlasoru, kCizgiKosesiAdimi, 12, VK_PRIMITIVE_TOPOLOGY_LINE_LIST, 7.0f, false);
  noktaUstteBoru_ =
      boruOlustur(shaderKlasoru, kCizgiKosesiAdimi, 12, VK_PRIMITIVE_TOPOLOGY_POINT_LIST, 1.0f, false);

  // Read-back buffers, one per frame slot, persistently mapped.
  for (size_t i = 0; i < 2; ++i) {
    VmaAllocationInfo tbilgi{};
    vulkanSonucDenetle(
        tamponOlustur(vb.ayirici(), kOkumaBoyutu, VK_BUFFER_USAGE_TRANSFER_DST_BIT, VMA_MEMORY_USAGE_AUTO,
                      VMA_ALLOCATION_CREATE_MAPPED_BIT | VMA_ALLOCATION_CREATE_HOST_ACCESS_RANDOM_BIT,
                      okumaTampon_[i], okumaTahsis_[i], &tbilgi),
        ZERKA_VK_YER("vmaCreateBuffer(vb.ayirici(), &tb, &ta, &okumaTampon_[i], &okumaTahsis_[i], &tbilgi)"));
    okumaVeri_[i] = tbilgi.pMappedData;
  }

  gorselleriOlustur();
}

SecimGpu::~SecimGpu() {
  vb_.bekle();
  const VkDevice aygit = vb_.aygit();
  gorselleriYokEt();
  for (size_t i = 0; i < 2; ++i)
    if (okumaTampon_[i] != VK_NULL_HANDLE) vmaDestroyBuffer(vb_.ayirici(), okumaTampon_[i], okumaTahsis_[i]);
  // The pipelines are reset before the layout and the render pass are destroyed, since their build
  // lambdas hold copies of those two handles.
  for (ErteliBoru* p : {&yuzBoru_, &kenarBoru_, &noktaBoru_, &kenarUstteBoru_, &noktaUstteBoru_})
    *p = ErteliBoru();
  if (yerlesim_ != VK_NULL_HANDLE) vkDestroyPipelineLayout(aygit, yerlesim_, nullptr);
  if (gecis_ != VK_NULL_HANDLE) vkDestroyRenderPass(aygit, gecis_, nullptr);
}

// Made when a pick pass first draws with it (or earlier by the background builder).
ErteliBoru SecimGpu::boruOlustur(const std::string& klasor, uint32_t adim, uint32_t indeksOfseti,
                                 VkPrimitiveTopology topoloji, float cizgiKalinligi, bool derinlik) {
  BoruHattiTanimi tanim;
  tanim.adim = adim;
  tanim.nitelikler = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, 0, VK_FORMAT_R32_UINT, indeksOfseti}};
  tanim.topoloji = topoloji;
  // Without culling, a face can be picked from behind as well.
  tanim.ayiklama = VK_CULL_MODE_NONE;
  tanim.cizgiKalinligi = cizgiKalinligi;
  tanim.derinlikTesti = derinlik;
  tanim.derinlikYazma = derinlik;
  const VkDevice aygit = vb_.aygit();
  // The lambda captures values and not this, so a build that runs later does not read the object's
  // members. The copied handles must still be alive at that moment.
  return ErteliBoru(aygit, [aygit, klasor, tanim, yerlesim = yerlesim_, gecis = gecis_] {
    BoruHattiDurumu durum;
    boruDurumuDoldur(tanim, durum);
    durum.karisimEki.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT;
    return grafikBoruOlustur(
        aygit, klasor + "secim.vert.spv", klasor + "secim.frag.spv", durum, yerlesim, gecis,
        ZERKA_VK_YER("vkCreateShaderModule(aygit, &b, nullptr, &m)"),
        ZERKA_VK_YER("vkCreateGraphicsPipelines(aygit, VK_NULL_HANDLE, 1, &bilgi, nullptr, &hat)"));
  });
}

void SecimGpu::gorselleriOlustur() {
  // A width of 0 means that no size has been set yet, so the surface's size is used;
  // yenidenBoyutla sets its own size before it calls this.
  if (genislik_ == 0) {
    const VkExtent2D y = vb_.yuzeyBoyutu();
    genislik_ = std::max(y.width, 1u);
    yukseklik_ = std::max(y.height, 1u);
  }
  const VkDevice aygit = vb_.aygit();
  const VkExtent2D boyut{genislik_, yukseklik_};
  gorselOlustur(
      vb_.ayirici(), aygit, kKimlikFormati, boyut,
      VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
      kimlikGorsel_, kimlikTahsis_, kimlikGorunum_,
      ZERKA_VK_YER("vmaCreateImage(vb_.ayirici(), &gb, &gt, &kimlikGorsel_, &kimlikTahsis_, nullptr)"),
      ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &kimlikGorunum_)"));
  gorselOlustur(
      vb_.ayirici(), aygit, kDerinlikFormati, boyut, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
      VK_IMAGE_ASPECT_DEPTH_BIT, derinlikGorsel_, derinlikTahsis_, derinlikGorunum_,
      ZERKA_VK_YER("vmaCreateImage(vb_.ayirici(), &gb, &gt, &derinlikGorsel_, &derinlikTahsis_, nullptr)"),
      ZERKA_VK_YER("vkCreateImageView(aygit, &gv, nullptr, &derinlikGorunum_)"));
  kareTampon_ = kareTamponuOlustur(aygit, gecis_, kimlikGorunum_, derinlikGorunum_, boyut,
                                   ZERKA_VK_YER("vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon_)"));
}

void SecimGpu::gorselleriYokEt() {
  const VkDevice aygit = vb_.aygit();
  // The framebuffer refers to both image views, so it goes before them.
  if (kareTampon_ != VK_NULL_HANDLE) vkDestroyFramebuffer(aygit, kareTampon_, nullptr);
  gorselYokEt(vb_.ayirici(), aygit, kimlikGorsel_, kimlikTahsis_, kimlikGorunum_);
  gorselYokEt(vb_.ayirici(), aygit, derinlikGorsel_, derinlikTahsis_, derinlikGorunum_);
  kareTampon_ = VK_NULL_HANDLE;
}

// Does nothing when the clamped size is unchanged, which keeps pending read-backs. If the wait
// fails, the old images and the old size stay together.
void SecimGpu::yenidenBoyutla(uint32_t genislik, uint32_t yukseklik) {
  genislik = std::max(genislik, 1u);
  yukseklik = std::max(yukseklik, 1u);
  if (genislik == genislik_ && yukseklik == yukseklik_) return;
  if (!vb_.bekle()) return;
  gorselleriYokEt();
  genislik_ = genislik;
  yukseklik_ = yukseklik;
  gorselleriOlustur();
  // Copies still pending were taken at the old size, so their positions no longer fit the view and
  // they are dropped.
  okumaBekliyor_ = {false, false};
}

void SecimGpu::gecisBasla(VkCommandBuffer kb, int x, int y) {
  // Kept in bolge_ because gecisBitir must copy the same rectangle that was drawn.
  bolge_ = secimBolgesiHesapla(x, y, genislik_, yukseklik_);
  // The viewport covers the whole view so the projection matches; only the window is rasterised.
  const VkClearValue kimliksiz{};  // id 0 = nothing
  const VkRect2D makas{{bolge_.x, bolge_.y},
                       {static_cast<uint32_t>(bolge_.genislik), static_cast<uint32_t>(bolge_.yukseklik)}};
  gecisBaslat(kb, gecis_, kareTampon_, {genislik_, yukseklik_}, kimliksiz, makas);
}

void SecimGpu::yuzBoruBagla(VkCommandBuffer kb) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, yuzBoru_.hat());
}
void SecimGpu::kenarBoruBagla(VkCommandBuffer kb) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, kenarBoru_.hat());
}
void SecimGpu::noktaBoruBagla(VkCommandBuffer kb) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, noktaBoru_.hat());
}
void SecimGpu::kenarUstteBoruBagla(VkCommandBuffer kb) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, kenarUstteBoru_.hat());
}
void SecimGpu::noktaUstteBoruBagla(VkCommandBuffer kb) {
  vkCmdBindPipeline(kb, VK_PIPELINE_BIND_POINT_GRAPHICS, noktaUstteBoru_.hat());
}

void SecimGpu::nesneSabitleri(VkCommandBuffer kb, const Mat4<float>& matris, uint32_t varlik, uint32_t tur) {
  SecimSabitleri s;
  s.matris = matris;
  s.varlik = varlik;
  // Moves the kind into the top 4 bits, where secimPencereCoz takes it out again: kind 2 becomes
  // 0x20000000. All five pipelines share yerlesim_, so the pushed values stay valid when another
  // of them is bound.
  s.tur = tur << 28;
  vkCmdPushConstants(kb, yerlesim_, VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                     kSecimSabitBoyutu, &s);
}

void SecimGpu::gecisBitir(VkCommandBuffer kb) {
  vkCmdEndRenderPass(kb);
  const uint32_t k = vb_.kareIndeksi() & 1u;
  VkBufferImageCopy kopya{};
  kopya.bufferOffset = 0;
  // Zero row length and image height mean tightly packed rows. A window 7 pixels wide is stored
  // with 7 pixels per row, which is the stride secimPencereCoz calculates with; a full 9x9 window
  // takes 648 bytes.
  kopya.bufferRowLength = 0;
  kopya.bufferImageHeight = 0;
  kopya.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  kopya.imageOffset = {bolge_.x, bolge_.y, 0};
  kopya.imageExtent = {static_cast<uint32_t>(bolge_.genislik), static_cast<uint32_t>(bolge_.yukseklik), 1};
  vkCmdCopyImageToBuffer(kb, kimlikGorsel_, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, okumaTampon_[k], 1, &kopya);
  // Make the copied words visible to the host once the frame's fence has signalled.
  tamponuKonagaGoster(kb, okumaTampon_[k]);
  // The region is stored per slot, because the next pick overwrites bolge_ before this copy is
  // decoded.
  kareBolgeleri_[k] = bolge_;
  okumaBekliyor_[k] = true;
}

// Call it only after the fence of the given frame has signalled, or the buffer may still be in the
// middle of a copy. With nothing pending in the slot, the previous result stays.
void SecimGpu::okumaSonucu(uint32_t kare) {
  const uint32_t k = kare & 1u;
  if (!okumaBekliyor_[k]) return;
  // The GPU's writes reach host memory that is not coherent only after an invalidate.
  vmaInvalidateAllocation(vb_.ayirici(), okumaTahsis_[k], 0, kOkumaBoyutu);
  // A window that hit nothing replaces the old result too, so a selection does not linger after
  // the pointer has moved to an empty place.
  sonuc_ = secimPencereCoz(static_cast<const uint32_t*>(okumaVeri_[k]), kareBolgeleri_[k]);
  sonucBolgesi_ = kareBolgeleri_[k];
  // Each copy is decoded once: a slot that records no new pick (a still pointer skips the pass)
  // must not bring back the older position it holds, or the hover would alternate between the two.
  okumaBekliyor_[k] = false;
}

}  // namespace zerka
