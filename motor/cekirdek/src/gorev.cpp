/*
 * Runs submitted work on worker threads and reports its start and end later, from whichever thread
 * calls bildirimleriIsle. A GorevKayit is shared between kayitlar_, the owner's list, and kuyruk_,
 * the workers' queue. Only kuyruk_ is guarded by kilit_; kayitlar_ has no lock, so submitting,
 * cancelling, listing and reporting belong on one thread. Workers pass state back through the
 * record's atomics, and its texts go under its own lock.
 */
#include "zerka/cekirdek/gorev.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

#include "zerka/cekirdek/olay.h"

namespace zerka {

void GorevBaglam::ilerleme(float deger, std::string_view metin) {
  if (!kayit_) return;
  // Out-of-range progress is clamped, so 1.7 is stored as 1.0. An empty text leaves the previous
  // message in place.
  kayit_->ilerleme.store(std::clamp(deger, 0.0f, 1.0f), std::memory_order_relaxed);
  if (!metin.empty()) {
    std::lock_guard<std::mutex> k(kayit_->kilit);
    kayit_->mesaj.assign(metin);
  }
}

bool GorevBaglam::iptalMi() const { return kayit_ && kayit_->iptal.load(std::memory_order_relaxed); }

void GorevBaglam::hataBildir(std::string_view metin) {
  if (!kayit_) return;
  std::lock_guard<std::mutex> k(kayit_->kilit);
  kayit_->hata.assign(metin);
}

uint32_t GorevHavuzu::otomatikIsciSayisi(uint32_t donanimIplikleri) {
  // Leaves one hardware thread free: 8 gives 7 workers. hardware_concurrency may return 0 when the
  // count is unknown, and that still gives 1.
  return donanimIplikleri >= 2 ? donanimIplikleri - 1 : 1;
}

GorevHavuzu::GorevHavuzu(uint32_t isciSayisi) {
  const uint32_t n = isciSayisi != 0 ? isciSayisi : otomatikIsciSayisi(std::thread::hardware_concurrency());
  isciler_.reserve(n);
  // Starting a thread can throw. The workers already running must be stopped and joined first,
  // because destroying a joinable std::thread ends the program.
  try {
    for (uint32_t i = 0; i < n; ++i) isciler_.emplace_back([this] { isciDongusu(); });
  } catch (...) {
    {
      std::lock_guard<std::mutex> k(kilit_);
      dur_.store(true);
    }
    kosul_.notify_all();
    for (auto& t : isciler_) t.join();
    throw;
  }
}

GorevHavuzu::~GorevHavuzu() {
  // Cooperative work sees the flag and stops early; queued work is skipped by the workers.
  for (auto& kayit : kayitlar_) kayit->iptal.store(true);
  {
    // Setting the flag under the lock keeps a worker from missing the wake-up between testing its
    // condition and going to sleep.
    std::lock_guard<std::mutex> k(kilit_);
    dur_.store(true);
  }
  kosul_.notify_all();
  for (auto& t : isciler_)
    if (t.joinable()) t.join();
}

uint64_t GorevHavuzu::gonder(std::string ad, std::function<void(GorevBaglam&)> is,
                             std::function<void()> bitince) {
  auto kayit = std::make_shared<GorevKayit>();
  kayit->id = sonrakiId_++;
  kayit->ad = std::move(ad);
  kayit->is = std::move(is);
  kayit->bitince = std::move(bitince);
  kayitlar_.push_back(kayit);
  {
    std::lock_guard<std::mutex> k(kilit_);
    kuyruk_.push_back(kayit);
  }
  kosul_.notify_one();
  return kayit->id;
}

void GorevHavuzu::isciDongusu() {
  for (;;) {
    std::shared_ptr<GorevKayit> kayit;
    {
      std::unique_lock<std::mutex> k(kilit_);
      kosul_.wait(k, [this] { return dur_.load() || !kuyruk_.empty(); });
      // A stopping pool does not leave while records are queued: workers keep popping, and the
      // destructor's cancel flag turns those records into Iptal.
      if (kuyruk_.empty()) return;  // stopping and nothing left
      kayit = std::move(kuyruk_.front());
      kuyruk_.pop_front();
    }
    if (kayit->iptal.load()) {
      kayit->durum.store(GorevDurumu::Iptal);
      continue;
    }
    kayit->durum.store(GorevDurumu::Calisiyor);
    GorevBaglam baglam(kayit.get());
    try {
      kayit->is(baglam);
      // Work that returns normally after a cancel request still counts as cancelled, so its
      // bitince callback is not run.
      if (kayit->iptal.load()) {
        kayit->durum.store(GorevDurumu::Iptal);
      } else {
        kayit->ilerleme.store(1.0f);
        kayit->durum.store(GorevDurumu::Bitti);
      }
    } catch (const std::exception& e) {
      // The text is stored before the state, so a reader that sees Hata also finds the message.
      baglam.hataBildir(e.what());
      kayit->durum.store(GorevDurumu::Hata);
    } catch (...) {
      baglam.hataBildir("bilinmeyen hata");
      kayit->durum.store(GorevDurumu::Hata);
    }
  }
}

void GorevHavuzu::bildirimleriIsle(OlayGunlugu& olaylar) {
  for (size_t i = 0; i < kayitlar_.size();) {
    // A local reference: a completion callback may submit and so grow the list.
    std::shared_ptr<GorevKayit> kayit = kayitlar_[i];
    // The state is read once per pass. A task that started and ended between two passes still gets
    // GorevBasladi before GorevBitti, and so does one cancelled while queued.
    GorevDurumu durum = kayit->durum.load();
    if (!kayit->basladiBildirildi && durum != GorevDurumu::Sirada) {
      kayit->basladiBildirildi = true;
      olaylar.yayinla(GorevBasladi{kayit->id}, kayit->ad.c_str());
    }
    if (durum == GorevDurumu::Sirada || durum == GorevDurumu::Calisiyor) {
      ++i;
      continue;
    }
    if (durum == GorevDurumu::Bitti && kayit->bitince) {
      // Memory running out while the result is taken in fails this task, not the program.
      try {
        kayit->bitince();
      } catch (const std::bad_alloc&) {
        GorevBaglam(kayit.get()).hataBildir("bellek yetersiz");
        durum = GorevDurumu::Hata;
        kayit->durum.store(durum);
      }
    }
    const char* sonuc = durum == GorevDurumu::Bitti ? "bitti" : durum == GorevDurumu::Hata ? "hata" : "iptal";
    char ozet[48];
    std::snprintf(ozet, sizeof(ozet), "%s (%s)", kayit->ad.c_str(), sonuc);
    GorevBitti bitti;
    bitti.kimlik = kayit->id;
    bitti.hatali = durum != GorevDurumu::Bitti;
    olaylar.yayinla(bitti, ozet);
    // Released here, on the main thread: the worker may hold the record a moment longer, and what
    // the work and the callback captured must not be freed on its thread.
    kayit->is = nullptr;
    kayit->bitince = nullptr;
    // Erasing moves the next record into slot i, so i is not advanced here. Records submitted by
    // the callback were appended at the end and are reached in this same pass.
    kayitlar_.erase(kayitlar_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void GorevHavuzu::iptalEt(uint64_t id) {
  for (auto& kayit : kayitlar_) {
    if (kayit->id == id) {
      // Only raises the flag. A queued task is dropped when a worker pops it; a running one has to
      // poll iptalMi and return by itself.
      kayit->iptal.store(true);
      return;
    }
  }
}

void GorevHavuzu::sahibiBildirir(uint64_t id) {
  for (auto& kayit : kayitlar_)
    if (kayit->id == id) kayit->sahibiBildirir = true;
}

std::vector<GorevOzeti> GorevHavuzu::gorevler() const {
  std::vector<GorevOzeti> satirlar;
  satirlar.reserve(kayitlar_.size());
  for (const auto& kayit : kayitlar_) {
    GorevOzeti o;
    o.id = kayit->id;
    o.ad = kayit->ad;
    o.ilerleme = kayit->ilerleme.load(std::memory_order_relaxed);
    o.durum = static_cast<uint8_t>(kayit->durum.load(std::memory_order_relaxed));
    o.sahibiBildirir = kayit->sahibiBildirir;
    {
      std::lock_guard<std::mutex> k(kayit->kilit);
      o.mesaj = kayit->mesaj;
    }
    satirlar.push_back(std::move(o));
  }
  return satirlar;
}

// Empty for an unknown id as well as for a task without an error. The record is still listed while
// GorevBitti is being published and is erased right after, so the text must be fetched before
// then.
std::string GorevHavuzu::hataMetni(uint64_t id) const {
  for (const auto& kayit : kayitlar_) {
    if (kayit->id == id) {
      std::lock_guard<std::mutex> k(kayit->kilit);
      return kayit->hata;
    }
  }
  return {};
}

}  // namespace zerka
