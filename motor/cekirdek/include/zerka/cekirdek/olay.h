#pragma once
// Synchronous typed event bus of one document, with its ring log and log files. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "zerka/cekirdek/olay_turleri.h"

namespace zerka {

struct Abonelik {
  uint64_t kimlik;
  std::function<void(const void*)> cagir;
  bool kaldirildi = false;  // removed during a dispatch; erased once the dispatch ends
};

struct OlayDinleyici {
  uint64_t kimlik;
  std::function<bool(const OlayKaydi&)> filtre;
  std::function<void(const OlayKaydi&)> geriCagir;
};

struct OlayTetikleyici {
  uint64_t kimlik;
  std::function<bool(const OlayKaydi&)> filtre;
  std::function<void()> aksiyon;
};

class OlayGunlugu {
 public:
  static constexpr uint64_t HALKA_BOYUTU = 4096;
  static constexpr int32_t TETIK_DERINLIK_SINIRI = 8;

  OlayGunlugu();
  OlayGunlugu(const OlayGunlugu&) = delete;
  OlayGunlugu& operator=(const OlayGunlugu&) = delete;

  template <typename T>
  uint64_t abone(std::function<void(const T&)> fn) {
    constexpr uint16_t idx = static_cast<uint16_t>(T::TUR);
    static_assert(idx < OLAY_TURU_SAYISI, "gecersiz OlayTuru");
    const uint64_t kimlik = sonrakiAbonelik_++;
    aboneler_[idx].push_back({kimlik, [f = std::move(fn)](const void* p) { f(*static_cast<const T*>(p)); }});
    return kimlik;
  }

  // Removes the subscription with that token; false when there is none. Safe inside a handler,
  // also its own: a subscription removed during a dispatch is not called again and is erased when
  // the outermost dispatch ends.
  bool aboneligiKaldir(uint64_t kimlik);

  // The id the next subscription gets: those made after this call have ids from it on.
  uint64_t sonrakiAbonelikKimligi() const { return sonrakiAbonelik_; }
  // Calls f with the type and the record of every subscription (not removed) whose id is at least
  // `enAz`, so that its callable can be looked at or replaced; f adds and removes none.
  void abonelikleriGez(uint64_t enAz, const std::function<void(OlayTuru, Abonelik&)>& f);

  // Records the event, calls the subscribers of its type in subscription order, then offers the
  // record to listeners and triggers. Subscribers added during the dispatch are not called by it.
  template <typename T>
  void yayinla(const T& olay, const char* ozet = nullptr, OlaySeviyesi seviye = OlaySeviyesi::Bilgi,
               OlayKaynagi kaynak = OlayKaynagi::Sistem) {
    constexpr uint16_t idx = static_cast<uint16_t>(T::TUR);
    static_assert(idx < OLAY_TURU_SAYISI, "gecersiz OlayTuru");
    const OlayKaydi kayit = kayitEkle(T::TUR, olayKayitDegeri(olay), ozet, seviye, kaynak);
    auto& liste = aboneler_[idx];
    {
      const DagitimKapsami kapsam(*this);
      for (size_t i = 0, n = liste.size(); i < n; ++i)
        if (!liste[i].kaldirildi) liste[i].cagir(&olay);
    }
    if (dinleyiciler_.empty() && tetikleyiciler_.empty()) return;
    dinleyicilereDagit(kayit);
  }

  const OlayKaydi& kayitEkle(OlayTuru tur, uint32_t deger, const char* ozet, OlaySeviyesi seviye,
                             OlayKaynagi kaynak);
  void dinleyicilereDagit(const OlayKaydi& kayit);

  // Generic listeners and triggers; a trigger's action may publish, nesting up to 8 levels deep.
  uint64_t dinleyiciEkle(std::function<bool(const OlayKaydi&)> filtre,
                         std::function<void(const OlayKaydi&)> geriCagir);
  uint64_t tetikleyiciEkle(std::function<bool(const OlayKaydi&)> filtre, std::function<void()> aksiyon);

  // Records of the ring, oldest first. The reference lives as long as the bus.
  const std::vector<OlayKaydi>& kayitlar();
  uint64_t kayitSayaci() const { return sonrakiSira_; }
  void zamanAyarla(double saniye) { zaman_ = saniye; }

  uint64_t komutBaslat() {
    aktifKomut_ = ++sonKomut_;
    return aktifKomut_;
  }
  void komutBitir() { aktifKomut_ = 0; }
  uint64_t aktifKomut() const { return aktifKomut_; }

  // Appends the records new since the last call, one tab-separated line each. False when the file
  // could not be opened or written; the records then stay pending.
  bool dosyayaYaz(std::string_view yol);
  bool dosyayaYazilir(OlayTuru tur) const;
  bool turAcik(uint16_t tur) const { return dosyayaYazilir(static_cast<OlayTuru>(tur)); }
  void dosyayaYazilirAyarla(OlayTuru tur, bool acik);

  // Hash-chained log: every line carries the FNV-1a state over all lines written before it.
  void zincirliYaz(std::string_view yol);
  static bool zincirDogrula(std::string_view yol);

 private:
  // Counts nested subscriber dispatches, also when a handler throws.
  struct DagitimKapsami {
    explicit DagitimKapsami(OlayGunlugu& g) : g(g) { ++g.dagitim_; }
    ~DagitimKapsami() {
      if (--g.dagitim_ == 0 && g.kaldirilanVar_) g.kaldirilanlariSil();
    }
    OlayGunlugu& g;
  };
  void kaldirilanlariSil();

  std::array<std::deque<Abonelik>, OLAY_TURU_SAYISI> aboneler_;
  int32_t dagitim_ = 0;
  bool kaldirilanVar_ = false;
  uint64_t sonrakiAbonelik_ = 1;
  std::deque<OlayDinleyici> dinleyiciler_;
  std::deque<OlayTetikleyici> tetikleyiciler_;
  int32_t derinlik_ = 0;
  std::vector<OlayKaydi> halka_;
  uint64_t bas_ = 0;
  uint64_t adet_ = 0;
  std::vector<OlayKaydi> anlik_;
  bool anlikKirli_ = true;
  double zaman_ = 0.0;
  uint64_t sonrakiSira_ = 0;
  uint64_t dosyaSira_ = 0;
  uint64_t aktifKomut_ = 0;
  uint64_t sonKomut_ = 0;
  uint8_t minSeviye_ = 0;
  uint64_t zincirSira_ = 0;
  uint64_t zincirDurum_;
  std::array<bool, OLAY_TURU_SAYISI> dosyaBayraklari_;
};

}  // namespace zerka
