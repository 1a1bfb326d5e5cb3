/*
 * Small wrappers that fill Vulkan's create structures for images, buffers, render passes,
 * pipelines and synchronisation objects, so that callers give only what varies. Most pass the
 * result to vulkanSonucDenetle with the caller's location text and return no error; tamponOlustur
 * and the wait in gonderVeBekle hand the result back instead, for callers that can go on. Nothing
 * is kept between calls: whoever asked for an object owns it and destroys it. The copy and render
 * pass helpers depend on each other's image layouts, so a layout changed in one has to be changed
 * in the other.
 */
#include "vk_yardim.h"

#include <fstream>
#include <mutex>

#include "zerka/render/boru_hatti.h"
#include "zerka/render/boru_hazirlayici.h"
#include "zerka/render/vulkan_aygit.h"

namespace zerka {

// The view covers mip level 0 and array layer 0 alone, which fits the images gorselOlustur makes.
// A format other than the image's own needs an image created with the mutable-format flag.
VkImageView gorunumOlustur(VkDevice aygit, VkImage gorsel, VkFormat format, VkImageAspectFlags yon,
                           const VkYer& yer) {
  VkImageViewCreateInfo gv{};
  gv.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  gv.image = gorsel;
  gv.viewType = VK_IMAGE_VIEW_TYPE_2D;
  gv.format = format;
  gv.subresourceRange = {yon, 0, 1, 0, 1};
  VkImageView gorunum = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateImageView(aygit, &gv, nullptr, &gorunum), yer);
  return gorunum;
}

// Creates the image with its memory and then one view in the same format. Both locations come from
// the caller, so a failure report tells which of the two calls went wrong and for which image.
void gorselOlustur(VmaAllocator ayirici, VkDevice aygit, VkFormat format, VkExtent2D boyut,
                   VkImageUsageFlags kullanim, VkImageAspectFlags yon, VkImage& gorsel, VmaAllocation& tahsis,
                   VkImageView& gorunum, const VkYer& gorselYeri, const VkYer& gorunumYeri,
                   VkImageCreateFlags bayraklar) {
  VkImageCreateInfo gb{};
  gb.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  gb.flags = bayraklar;
  gb.imageType = VK_IMAGE_TYPE_2D;
  gb.format = format;
  gb.extent = {boyut.width, boyut.height, 1};
  gb.mipLevels = 1;
  gb.arrayLayers = 1;
  gb.samples = VK_SAMPLE_COUNT_1_BIT;
  gb.tiling = VK_IMAGE_TILING_OPTIMAL;
  gb.usage = kullanim;
  gb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  // The contents are undefined until a first pass or transfer writes them, so nothing may sample
  // the image before that.
  gb.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  VmaAllocationCreateInfo gt{};
  // Prefers memory local to the GPU; the CPU never maps these images, and optimal tiling has no
  // layout that it could read anyway.
  gt.usage = VMA_MEMORY_USAGE_AUTO_PREFER_DEVICE;
  vulkanSonucDenetle(vmaCreateImage(ayirici, &gb, &gt, &gorsel, &tahsis, nullptr), gorselYeri);
  gorunum = gorunumOlustur(aygit, gorsel, format, yon, gorunumYeri);
}

void gorselYokEt(VmaAllocator ayirici, VkDevice aygit, VkImage& gorsel, VmaAllocation& tahsis,
                 VkImageView& gorunum) {
  // The view goes before the image it refers to. All three handles are then reset in the caller's
  // own variables, so a second call does nothing and a rebuild starts from null.
  if (gorunum != VK_NULL_HANDLE) vkDestroyImageView(aygit, gorunum, nullptr);
  if (gorsel != VK_NULL_HANDLE) vmaDestroyImage(ayirici, gorsel, tahsis);
  gorunum = VK_NULL_HANDLE;
  gorsel = VK_NULL_HANDLE;
  tahsis = VK_NULL_HANDLE;
}

VkFramebuffer kareTamponuOlustur(VkDevice aygit, VkRenderPass gecis, VkImageView renk, VkImageView derinlik,
                                 VkExtent2D boyut, const VkYer& yer) {
  const VkImageView ekler[2] = {renk, derinlik};
  VkFramebufferCreateInfo fb{};
  fb.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
  fb.renderPass = gecis;
  // The count must equal the attachment count of the pass: a null depth view goes with a pass that
  // gecisOlustur made without a depth format.
  fb.attachmentCount = derinlik != VK_NULL_HANDLE ? 2 : 1;
  fb.pAttachments = ekler;
  fb.width = boyut.width;
  fb.height = boyut.height;
  fb.layers = 1;
  VkFramebuffer kareTampon = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateFramebuffer(aygit, &fb, nullptr, &kareTampon), yer);
  return kareTampon;
}

void renkGorseliniKopyala(VkCommandBuffer kb, VkImage gorsel, VkExtent2D boyut, VkBuffer hedef) {
  // The area is the full image, so the buffer needs width x height x 4 bytes.
  renkAlaniniKopyala(kb, gorsel, boyut, hedef, {{0, 0}, boyut});
}

// Copies one rectangle to the place it would have in a copy of the full image, and leaves the rest
// of the buffer untouched. The buffer must therefore be sized for the full image even when the
// area is small. The format must have four bytes per pixel.
void renkAlaniniKopyala(VkCommandBuffer kb, VkImage gorsel, VkExtent2D boyut, VkBuffer hedef, VkRect2D alan) {
  VkImageMemoryBarrier engel{};
  engel.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
  // The copy waits for both earlier drawing into the image and earlier sampling of it. The old
  // layout must be the real one: it is the final layout of the viewport pass, so the copy belongs
  // after that pass has ended.
  engel.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_SHADER_READ_BIT;
  engel.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
  engel.oldLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  engel.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
  engel.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  engel.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  engel.image = gorsel;
  engel.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdPipelineBarrier(kb,
                       VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT,
                       VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &engel);
  VkBufferImageCopy kopya{};
  kopya.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  // With a 100 pixel wide image and an area at x 3, y 2, the offset is (2 x 100 + 3) x 4 = 812
  // bytes. The casts keep the product in 64 bits.
  kopya.bufferOffset = (VkDeviceSize(alan.offset.y) * boyut.width + VkDeviceSize(alan.offset.x)) * 4;
  // Rows in the buffer are as long as the image is wide, not as wide as the area, so each row of
  // the area lands below the one before it.
  kopya.bufferRowLength = boyut.width;
  kopya.imageOffset = {alan.offset.x, alan.offset.y, 0};
  kopya.imageExtent = {alan.extent.width, alan.extent.height, 1};
  vkCmdCopyImageToBuffer(kb, gorsel, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, hedef, 1, &kopya);
  // Puts back the layout that the UI's sampling and a following copy expect. Later fragment shader
  // reads wait for the copy to finish.
  engel.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
  engel.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
  engel.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
  engel.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
  vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0,
                       nullptr, 0, nullptr, 1, &engel);
}

// Record this after the copy into the buffer and before the command buffer ends. It makes the
// transfer's writes visible to host reads, but the CPU must still wait for the fence before it
// reads.
void tamponuKonagaGoster(VkCommandBuffer kb, VkBuffer tampon) {
  VkBufferMemoryBarrier engel{};
  engel.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
  engel.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
  engel.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
  engel.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  engel.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  engel.buffer = tampon;
  engel.offset = 0;
  engel.size = VK_WHOLE_SIZE;
  vkCmdPipelineBarrier(kb, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1,
                       &engel, 0, nullptr);
}

VkSubpassDependency bagimlilik(uint32_t kaynak, uint32_t hedef, VkPipelineStageFlags kaynakAsama,
                               VkAccessFlags kaynakErisim, VkPipelineStageFlags hedefAsama,
                               VkAccessFlags hedefErisim) {
  // The dependency flags stay zero, so the dependency holds for the whole framebuffer and not
  // region by region.
  VkSubpassDependency b{};
  b.srcSubpass = kaynak;
  b.dstSubpass = hedef;
  b.srcStageMask = kaynakAsama;
  b.srcAccessMask = kaynakErisim;
  b.dstStageMask = hedefAsama;
  b.dstAccessMask = hedefErisim;
  return b;
}

// Builds a pass with one subpass, a cleared and stored colour attachment and an optional
// depth-stencil attachment. The caller decides the colour layouts, the stencil load and the
// dependencies.
VkRenderPass gecisOlustur(VkDevice aygit, const GecisTanimi& t, const VkYer& yer) {
  VkAttachmentDescription ekler[2]{};
  ekler[0].format = t.renkFormati;
  ekler[0].samples = VK_SAMPLE_COUNT_1_BIT;
  ekler[0].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
  ekler[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  ekler[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
  ekler[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
  ekler[0].initialLayout = t.renkIlkDuzen;
  ekler[0].finalLayout = t.renkSonDuzen;
  ekler[1].format = t.derinlikFormati;
  ekler[1].samples = VK_SAMPLE_COUNT_1_BIT;
  ekler[1].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
  // Depth is not kept after the pass, so no later pass may load or sample it. That fits the
  // undefined initial layout, which also discards what was there before.
  ekler[1].storeOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
  ekler[1].stencilLoadOp = t.stencilYukle;
  ekler[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
  ekler[1].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  ekler[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
  const VkAttachmentReference renkRef{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
  const VkAttachmentReference derinlikRef{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
  // A pass without a depth format has the colour attachment alone.
  const bool derinlikVar = t.derinlikFormati != VK_FORMAT_UNDEFINED;
  VkSubpassDescription alt{};
  alt.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
  alt.colorAttachmentCount = 1;
  alt.pColorAttachments = &renkRef;
  alt.pDepthStencilAttachment = derinlikVar ? &derinlikRef : nullptr;
  VkRenderPassCreateInfo rp{};
  rp.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
  // The second description is filled in either way; the count of 1 and the null reference keep
  // Vulkan from looking at it.
  rp.attachmentCount = derinlikVar ? 2 : 1;
  rp.pAttachments = ekler;
  rp.subpassCount = 1;
  rp.pSubpasses = &alt;
  // Fixed at two: the caller must fill both entries of bagimliliklar, one into the subpass and one
  // out of it.
  rp.dependencyCount = 2;
  rp.pDependencies = t.bagimliliklar;
  VkRenderPass gecis = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateRenderPass(aygit, &rp, nullptr, &gecis), yer);
  return gecis;
}

// Begins the pass and sets viewport and scissor, which pipelines with those dynamic states need
// before the first draw. The viewport spans the full boyut while makas bounds both the clear and
// the drawing, so a partial redraw puts geometry on the same pixels as a full one.
void gecisBaslat(VkCommandBuffer kb, VkRenderPass gecis, VkFramebuffer kareTampon, VkExtent2D boyut,
                 const VkClearValue& renk, const VkRect2D& makas) {
  VkClearValue temizle[2]{};
  temizle[0] = renk;
  // Depth 1.0 is the far end of the viewport's 0 to 1 range, so any nearer fragment passes a
  // less-than test.
  temizle[1].depthStencil = {1.0f, 0};
  VkRenderPassBeginInfo baslat{};
  baslat.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  baslat.renderPass = gecis;
  baslat.framebuffer = kareTampon;
  baslat.renderArea = makas;
  // Two values also suit a pass with a colour attachment alone, since Vulkan ignores values beyond
  // the last attachment.
  baslat.clearValueCount = 2;
  baslat.pClearValues = temizle;
  vkCmdBeginRenderPass(kb, &baslat, VK_SUBPASS_CONTENTS_INLINE);
  const VkViewport vp{0.0f, 0.0f, static_cast<float>(boyut.width), static_cast<float>(boyut.height),
                      0.0f, 1.0f};
  vkCmdSetViewport(kb, 0, 1, &vp);
  vkCmdSetScissor(kb, 0, 1, &makas);
}

// The stream must be open in binary mode and positioned at its end, because the current position
// is taken as the file length. An empty result means failure or a file shorter than one word.
std::vector<uint32_t> spirvKelimeleri(std::ifstream& dosya) {
  const std::streamoff uzunluk = dosya.tellg();
  // Whole words only: a 10 byte file gives 2 words and the last 2 bytes are not read. tellg
  // returns -1 on failure, which becomes a length of 0.
  std::vector<uint32_t> kod(static_cast<size_t>(uzunluk < 0 ? 0 : uzunluk) / 4);
  dosya.seekg(0);
  dosya.read(reinterpret_cast<char*>(kod.data()), static_cast<std::streamsize>(kod.size() * 4));
  // A short read leaves part of the words unfilled, so none are handed out.
  if (!dosya) kod.clear();
  return kod;
}

VkShaderModule modulOlustur(VkDevice aygit, const std::vector<uint32_t>& kod, const VkYer& yer) {
  VkShaderModuleCreateInfo bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
  // Vulkan wants the size in bytes, although the code pointer is to 32-bit words.
  bilgi.codeSize = kod.size() * 4;
  bilgi.pCode = kod.data();
  VkShaderModule m = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateShaderModule(aygit, &bilgi, nullptr, &m), yer);
  return m;
}

VkPipeline grafikBoruOlustur(VkDevice aygit, const std::string& vertYolu, const std::string& fragYolu,
                             const BoruHattiDurumu& durum, VkPipelineLayout yerlesim, VkRenderPass gecis,
                             const VkYer& modulYeri, const VkYer& boruYeri) {
  // Held until the function returns, so threads that build pipelines through here take turns,
  // shader reading included. The caller must not already hold this lock.
  std::lock_guard<std::mutex> kilit(boruOlusturmaKilidi());
  VkShaderModule vert = modulOlustur(aygit, spirvOku(vertYolu), modulYeri);
  VkShaderModule frag = modulOlustur(aygit, spirvOku(fragYolu), modulYeri);
  VkPipelineShaderStageCreateInfo asamalar[2]{};
  asamalar[0].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  asamalar[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
  asamalar[0].module = vert;
  asamalar[0].pName = "main";
  asamalar[1].sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
  asamalar[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
  asamalar[1].module = frag;
  asamalar[1].pName = "main";

  VkGraphicsPipelineCreateInfo bilgi{};
  bilgi.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
  bilgi.stageCount = 2;
  bilgi.pStages = asamalar;
  bilgi.pVertexInputState = &durum.koseGirdisi;
  bilgi.pInputAssemblyState = &durum.montaj;
  bilgi.pViewportState = &durum.gorunum;
  bilgi.pRasterizationState = &durum.tarama;
  bilgi.pMultisampleState = &durum.ornekleme;
  bilgi.pDepthStencilState = &durum.derinlik;
  bilgi.pColorBlendState = &durum.karisim;
  // States listed here are not baked into the pipeline; they have to be set in the command buffer,
  // as gecisBaslat does for viewport and scissor.
  bilgi.pDynamicState = &durum.dinamik;
  bilgi.layout = yerlesim;
  bilgi.renderPass = gecis;
  bilgi.subpass = 0;
  // No base pipeline is used; -1 is the index that says so.
  bilgi.basePipelineIndex = -1;
  VkPipeline hat = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateGraphicsPipelines(aygit, VK_NULL_HANDLE, 1, &bilgi, nullptr, &hat), boruYeri);
  boruOlusturulduSay();
  // A finished pipeline no longer needs its modules, so they live only for the length of this
  // call.
  vkDestroyShaderModule(aygit, vert, nullptr);
  vkDestroyShaderModule(aygit, frag, nullptr);
  return hat;
}

// Makes a pool that holds exactly one set, with sayi descriptors of a single type, which must
// cover what the layout asks for. The pool lacks the flag for freeing single sets, so the set goes
// away when the caller destroys or resets the pool.
void tekKumeOlustur(VkDevice aygit, VkDescriptorType tur, uint32_t sayi, VkDescriptorSetLayout yerlesim,
                    VkDescriptorPool& havuz, VkDescriptorSet& kume, const VkYer& havuzYeri,
                    const VkYer& kumeYeri) {
  const VkDescriptorPoolSize boyut{tur, sayi};
  VkDescriptorPoolCreateInfo hb{};
  hb.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  hb.maxSets = 1;
  hb.poolSizeCount = 1;
  hb.pPoolSizes = &boyut;
  vulkanSonucDenetle(vkCreateDescriptorPool(aygit, &hb, nullptr, &havuz), havuzYeri);
  VkDescriptorSetAllocateInfo dt{};
  dt.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
  dt.descriptorPool = havuz;
  dt.descriptorSetCount = 1;
  dt.pSetLayouts = &yerlesim;
  vulkanSonucDenetle(vkAllocateDescriptorSets(aygit, &dt, &kume), kumeYeri);
}

// Returns the result unchecked so that a caller can live with a failure: pngKaydet gives up on the
// capture when memory runs out. The buffer and its allocation belong together and are destroyed as
// a pair.
VkResult tamponOlustur(VmaAllocator ayirici, VkDeviceSize boyut, VkBufferUsageFlags kullanim,
                       VmaMemoryUsage bellek, VmaAllocationCreateFlags bayraklar, VkBuffer& tampon,
                       VmaAllocation& tahsis, VmaAllocationInfo* bilgi) {
  VkBufferCreateInfo tb{};
  tb.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  tb.size = boyut;
  tb.usage = kullanim;
  tb.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  VmaAllocationCreateInfo ta{};
  ta.usage = bellek;
  ta.flags = bayraklar;
  return vmaCreateBuffer(ayirici, &tb, &ta, &tampon, &tahsis, bilgi);
}

VkCommandPool komutHavuzuOlustur(VkDevice aygit, uint32_t kuyrukAilesi, const VkYer& yer) {
  VkCommandPoolCreateInfo hb{};
  hb.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
  // Lets one command buffer be reset on its own, which VulkanAygit does each time it records its
  // transfer buffer again.
  hb.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  hb.queueFamilyIndex = kuyrukAilesi;
  VkCommandPool havuz = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateCommandPool(aygit, &hb, nullptr, &havuz), yer);
  return havuz;
}

// The array must have room for sayi handles. They belong to the pool and are freed with it.
void komutTamponlariAyir(VkDevice aygit, VkCommandPool havuz, uint32_t sayi, VkCommandBuffer* tamponlar,
                         const VkYer& yer) {
  VkCommandBufferAllocateInfo kt{};
  kt.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
  kt.commandPool = havuz;
  kt.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  kt.commandBufferCount = sayi;
  vulkanSonucDenetle(vkAllocateCommandBuffers(aygit, &kt, tamponlar), yer);
}

// Pass the signalled flag for a fence that is waited on before its first submission, since that
// wait would otherwise never end; pass 0 for one that is submitted first.
VkFence citOlustur(VkDevice aygit, VkFenceCreateFlags bayraklar, const VkYer& yer) {
  VkFenceCreateInfo cb{};
  cb.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
  cb.flags = bayraklar;
  VkFence cit = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateFence(aygit, &cb, nullptr, &cit), yer);
  return cit;
}

VkSemaphore semaforOlustur(VkDevice aygit, const VkYer& yer) {
  VkSemaphoreCreateInfo sb{};
  sb.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
  VkSemaphore semafor = VK_NULL_HANDLE;
  vulkanSonucDenetle(vkCreateSemaphore(aygit, &sb, nullptr, &semafor), yer);
  return semafor;
}

void tekSeferlikBasla(VkCommandBuffer kb, const VkYer& yer) {
  VkCommandBufferBeginInfo baslat{};
  baslat.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  // Each recording may be submitted once, so the buffer has to be reset and recorded again before
  // the next submission.
  baslat.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vulkanSonucDenetle(vkBeginCommandBuffer(kb, &baslat), yer);
}

// The caller must keep other threads off the queue during the call, as Vulkan does not lock it.
// The fence must not belong to work still in flight, because it is reset first.
VkResult gonderVeBekle(VkDevice aygit, VkQueue kuyruk, VkCommandBuffer kb, VkFence cit, uint64_t sinirNs,
                       const VkYer& yer) {
  vkResetFences(aygit, 1, &cit);
  VkSubmitInfo gonder{};
  gonder.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  gonder.commandBufferCount = 1;
  gonder.pCommandBuffers = &kb;
  vulkanSonucDenetle(vkQueueSubmit(kuyruk, 1, &gonder, cit), yer);
  // VK_TIMEOUT means that the work is still running: neither the command buffer nor the fence may
  // be reused until a later wait succeeds.
  return vkWaitForFences(aygit, 1, &cit, VK_TRUE, sinirNs);
}

}  // namespace zerka
