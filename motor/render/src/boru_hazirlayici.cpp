#include "zerka/render/boru_hazirlayici.h"

#include <algorithm>
#include <deque>

#include "zerka/cekirdek/gunluk.h"

namespace zerka {

struct ErteliBoru::Ic {
  std::mutex kilit;
  VkDevice aygit = VK_NULL_HANDLE;
  std::function<VkPipeline()> kur;
  std::atomic<VkPipeline> hat{VK_NULL_HANDLE};
  bool kapandi = false;  // the owner is gone: never made any more

  // Makes the pipeline unless it is made or its owner is gone. Called with `kilit` held.
  void yap() {
    if (kapandi || hat.load() != VK_NULL_HANDLE) return;
    hat.store(kur());
  }
};

namespace {

std::atomic<uint64_t> g_olusturulan{0};

// Deferred pipelines in the order they were declared; an entry goes once it is made or its owner
// is gone.
std::mutex g_kayitKilidi;
std::deque<std::weak_ptr<ErteliBoru::Ic>> g_bekleyenler;

bool bekliyor(const std::weak_ptr<ErteliBoru::Ic>& z) {
  const std::shared_ptr<ErteliBoru::Ic> ic = z.lock();
  return ic && ic->hat.load() == VK_NULL_HANDLE;
}

}  // namespace

std::mutex& boruOlusturmaKilidi() {
  static std::mutex kilit;
  return kilit;
}

uint64_t olusturulanBoruSayisi() { return g_olusturulan.load(); }

// Counted by the builder every pipeline goes through (vk_yardim.cpp).
void boruOlusturulduSay() { g_olusturulan.fetch_add(1); }

ErteliBoru::ErteliBoru() = default;

ErteliBoru::ErteliBoru(VkDevice aygit, std::function<VkPipeline()> kur) : ic_(std::make_shared<Ic>()) {
  ic_->aygit = aygit;
  ic_->kur = std::move(kur);
  std::lock_guard<std::mutex> k(g_kayitKilidi);
  std::erase_if(g_bekleyenler, [](const std::weak_ptr<Ic>& z) { return !bekliyor(z); });
  g_bekleyenler.push_back(ic_);
}

void ErteliBoru::birak() {
  if (!ic_) return;
  {
    // Waits for a build under way on the background thread.
    std::lock_guard<std::mutex> k(ic_->kilit);
    ic_->kapandi = true;
    const VkPipeline h = ic_->hat.exchange(VK_NULL_HANDLE);
    if (h != VK_NULL_HANDLE) vkDestroyPipeline(ic_->aygit, h, nullptr);
    ic_->kur = nullptr;
  }
  ic_.reset();
}

ErteliBoru::~ErteliBoru() { birak(); }

ErteliBoru::ErteliBoru(ErteliBoru&& diger) noexcept : ic_(std::move(diger.ic_)) {}

ErteliBoru& ErteliBoru::operator=(ErteliBoru&& diger) noexcept {
  if (this != &diger) {
    birak();
    ic_ = std::move(diger.ic_);
  }
  return *this;
}

VkPipeline ErteliBoru::hat() const {
  if (!ic_) return VK_NULL_HANDLE;
  const VkPipeline h = ic_->hat.load();
  if (h != VK_NULL_HANDLE) return h;
  std::lock_guard<std::mutex> k(ic_->kilit);
  ic_->yap();
  return ic_->hat.load();
}

bool ErteliBoru::hazir() const { return ic_ && ic_->hat.load() != VK_NULL_HANDLE; }

size_t bekleyenBoruSayisi() {
  std::lock_guard<std::mutex> k(g_kayitKilidi);
  return static_cast<size_t>(std::count_if(g_bekleyenler.begin(), g_bekleyenler.end(), bekliyor));
}

bool birBekleyenBoruyuKur() {
  std::shared_ptr<ErteliBoru::Ic> ic;
  {
    std::lock_guard<std::mutex> k(g_kayitKilidi);
    while (!g_bekleyenler.empty() && !ic) {
      ic = g_bekleyenler.front().lock();
      g_bekleyenler.pop_front();
      if (ic && ic->hat.load() != VK_NULL_HANDLE) ic.reset();
    }
  }
  if (!ic) return false;
  std::lock_guard<std::mutex> k(ic->kilit);
  ic->yap();
  return true;
}

BoruHazirlayici::~BoruHazirlayici() { durdur(); }

void BoruHazirlayici::baslat() {
  if (is_.joinable()) return;
  dur_ = false;
  bitti_ = false;
  baslarkenYapilan_ = olusturulanBoruSayisi();
  baslarkenBekleyen_ = bekleyenBoruSayisi();
  is_ = std::thread([this] {
    uint64_t n = 0;
    while (!dur_.load() && birBekleyenBoruyuKur()) ++n;
    if (!dur_.load()) gunlukBilgi("Arka planda {} boru hatti hazirlandi", n);
    bitti_ = true;
  });
}

void BoruHazirlayici::durdur() {
  dur_ = true;
  if (is_.joinable()) is_.join();
}

}  // namespace zerka
