#pragma once
// Pipelines made when they are first drawn with, so that a window's start builds only what its
// first frame draws; a background builder makes the rest once that frame is shown, so that a later
// first use finds its pipeline ready.
#include <vulkan/vulkan.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zerka {

// Held around every pipeline creation of the program: a software device compiles into one context
// it shares with its queue, so two creations never run at once.
std::mutex& boruOlusturmaKilidi();

// Graphics pipelines made so far by the renderer's own builder (`grafikBoruOlustur`), on every
// thread.
uint64_t olusturulanBoruSayisi();

class ErteliBoru {
 public:
  ErteliBoru();
  // `kur` makes the pipeline; it runs once, in the first `hat()` or in the background builder,
  // whichever comes first, and must stay valid (with what it uses) until this object is destroyed.
  ErteliBoru(VkDevice aygit, std::function<VkPipeline()> kur);
  ~ErteliBoru();
  ErteliBoru(const ErteliBoru&) = delete;
  ErteliBoru& operator=(const ErteliBoru&) = delete;
  ErteliBoru(ErteliBoru&& diger) noexcept;
  ErteliBoru& operator=(ErteliBoru&& diger) noexcept;

  // The pipeline, made now on this thread when it is not made yet (a build under way on the
  // background thread is waited for).
  VkPipeline hat() const;
  bool hazir() const;
  bool bos() const { return ic_ == nullptr; }

  struct Ic;

 private:
  void birak();
  std::shared_ptr<Ic> ic_;
};

// Deferred pipelines that exist and are not made yet.
size_t bekleyenBoruSayisi();
// Makes the oldest deferred pipeline not made yet; false when none was left.
bool birBekleyenBoruyuKur();

// Makes the deferred pipelines on a thread of its own, oldest first, until none is left.
class BoruHazirlayici {
 public:
  BoruHazirlayici() = default;
  ~BoruHazirlayici();
  BoruHazirlayici(const BoruHazirlayici&) = delete;
  BoruHazirlayici& operator=(const BoruHazirlayici&) = delete;

  // Starts the thread (once; a second call does nothing).
  void baslat();
  // Stops after the pipeline under way and joins the thread.
  void durdur();
  bool basladi() const { return is_.joinable(); }
  // True once the thread found nothing left to make.
  bool bitti() const { return bitti_.load(); }
  // Pipelines made in all (`olusturulanBoruSayisi`) and deferred ones waiting when it started.
  uint64_t baslarkenYapilan() const { return baslarkenYapilan_; }
  size_t baslarkenBekleyen() const { return baslarkenBekleyen_; }

 private:
  std::atomic<bool> dur_{false};
  std::atomic<bool> bitti_{false};
  uint64_t baslarkenYapilan_ = 0;
  size_t baslarkenBekleyen_ = 0;
  std::thread is_;
};

}  // namespace zerka
