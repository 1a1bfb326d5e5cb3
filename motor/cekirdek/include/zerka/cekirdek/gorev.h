#pragma once
// Background task pool: named work on worker threads, results and events on the main thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zerka {

class OlayGunlugu;
class GorevBaglam;

enum class GorevDurumu : uint8_t { Sirada = 0, Calisiyor = 1, Bitti = 2, Hata = 3, Iptal = 4 };

struct GorevKayit {
  uint64_t id = 0;
  std::string ad;
  std::function<void(GorevBaglam&)> is;
  std::function<void()> bitince;
  std::atomic<float> ilerleme{0.0f};
  std::atomic<GorevDurumu> durum{GorevDurumu::Sirada};
  std::atomic<bool> iptal{false};
  bool basladiBildirildi = false;  // main thread only
  bool sahibiBildirir = false;     // main thread only: its owner tells a failure itself
  std::mutex kilit;                // guards mesaj and hata
  std::string mesaj;
  std::string hata;
};

// What a work function sees of its task. Every call is a no-op on a null handle.
class GorevBaglam {
 public:
  explicit GorevBaglam(GorevKayit* kayit = nullptr) : kayit_(kayit) {}
  // Progress clamped to 0..1; a non-empty text replaces the message.
  void ilerleme(float deger, std::string_view metin = {});
  bool iptalMi() const;
  void hataBildir(std::string_view metin);

 private:
  GorevKayit* kayit_;
};

struct GorevOzeti {
  uint64_t id = 0;
  std::string ad;
  float ilerleme = 0.0f;
  uint8_t durum = 0;
  std::string mesaj;
  bool sahibiBildirir = false;
};

class GorevHavuzu {
 public:
  // 0 workers means one fewer than the hardware threads, at least one.
  explicit GorevHavuzu(uint32_t isciSayisi = 0);
  // Cancels every live task, then stops and joins the workers: no task outlives the pool.
  ~GorevHavuzu();
  GorevHavuzu(const GorevHavuzu&) = delete;
  GorevHavuzu& operator=(const GorevHavuzu&) = delete;

  static uint32_t otomatikIsciSayisi(uint32_t donanimIplikleri);

  uint64_t gonder(std::string ad, std::function<void(GorevBaglam&)> is, std::function<void()> bitince);
  // Main thread, once per frame: start and end events, completion callbacks, removal.
  void bildirimleriIsle(OlayGunlugu& olaylar);
  void iptalEt(uint64_t id);
  // The task's owner tells its own failure or cancellation (with more context than the pool has),
  // so the generic end notice leaves it out.
  void sahibiBildirir(uint64_t id);
  std::vector<GorevOzeti> gorevler() const;
  // Error text of a live task (empty when it has none or the id is not live).
  std::string hataMetni(uint64_t id) const;
  size_t isciSayisi() const { return isciler_.size(); }

 private:
  void isciDongusu();

  std::vector<std::shared_ptr<GorevKayit>> kayitlar_;  // main thread only
  std::deque<std::shared_ptr<GorevKayit>> kuyruk_;
  std::mutex kilit_;  // guards kuyruk_
  std::condition_variable kosul_;
  std::vector<std::thread> isciler_;
  std::atomic<bool> dur_{false};
  uint64_t sonrakiId_ = 1;
};

}  // namespace zerka
