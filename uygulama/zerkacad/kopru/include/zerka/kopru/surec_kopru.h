#pragma once
// The process bridge of one instance: its line in the shared process list, the server thread on its
// socket, the senders, event forwarding to a subscribed instance and the queues handed to the main
// thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zerka/kopru/mesaj.h"
#include "zerka/kopru/surec_listesi.h"

namespace zerka {
class OlayGunlugu;
}

namespace zerka::kopru {

// Timers of the bridge, in milliseconds.
inline constexpr uint64_t KALP_ATISI_ARALIGI_MS = 1000;
inline constexpr uint64_t ABONELIK_YAYINI_ARALIGI_MS = 2000;
inline constexpr uint64_t ABONELIK_OMRU_MS = 6000;
inline constexpr uint64_t ILETIM_ARALIGI_MS = 250;
inline constexpr size_t ILETIM_PAKETI = 64;
// How long a forced end waits for the instance to close by itself before it is killed.
inline constexpr uint64_t ZORLA_KAPATMA_BEKLEME_MS = 1000;

class SurecKopru {
 public:
  SurecKopru() = default;
  ~SurecKopru();
  SurecKopru(const SurecKopru&) = delete;
  SurecKopru& operator=(const SurecKopru&) = delete;

  void baslat(const std::string& belgeAdi);
  // The shell starts the bridge with its main-process flag; the bridge does the same either way.
  void baslat(const std::string& belgeAdi, bool /*anaSurec*/) { baslat(belgeAdi); }
  void durdur();
  bool calisiyorMu() const { return calisiyor_.load(); }
  // Why this instance cannot reach the others or be reached (no runtime folder of this user's,
  // no socket), as the person is told; empty when it can. Fixed at start.
  const std::string& kapaliNedeni() const { return kapaliNedeni_; }

  void belgeAdiAyarla(const std::string& ad);
  void durumAyarla(uint32_t durum) { durum_ = durum; }
  void kalpAtisi();
  std::vector<SurecKaydi> listeyiOku() const;
  uint32_t kimlik() const { return kimlik_; }
  uint32_t surecKimligi() const { return kimlik_; }
  const std::string& belgeAdi() const { return belgeAdi_; }

  // Ends another instance of our own list: a close request first; with `zorla`, a kill when it has
  // not ended within ZORLA_KAPATMA_BEKLEME_MS.
  bool sonlandir(uint32_t kimlik, bool zorla);

  std::vector<IpcMesaj> gelenMesajlariAl();
  // Whether messages or event records wait to be taken (an idle program draws a frame for them).
  bool gelenVar() const;
  std::vector<SurecOlayi> gelenOlaylariAl();
  std::vector<std::string> gelenMetinleriAl();

  bool gonder(uint32_t hedef, const SurecMesaji& mesaj) const;
  bool metinGonder(uint32_t hedef, const std::string& metin) const;
  bool komutGonder(uint32_t hedef, const std::string& komut, const ParametreListesi& parametreler) const;
  int herkeseMetinGonder(const std::string& metin) const;
  int herkeseKomutGonder(const std::string& komut, const ParametreListesi& parametreler) const;

  void olayAboneligi(bool abone);
  // The same request under the names the shell and the process manager use.
  void olayIletimiIste(bool iste) { olayAboneligi(iste); }
  void olayAkisiIste(bool iste) { olayAboneligi(iste); }
  void olaylariIlet(OlayGunlugu& gunluk);

  // The instance that receives our event records (0 = none).
  uint32_t abone() const { return abone_.load(); }

 private:
  void sunucuDongusu();
  void baglantiIsle(int baglanti);
  void mesajIsle(const SurecMesaji& mesaj, uint32_t gonderen);
  bool kaydiGuncelle();
  SurecKaydi kendiKaydim(int64_t simdi) const;

  uint32_t kimlik_ = 0;
  std::string belgeAdi_ = "Adsız";
  uint32_t durum_ = 0;
  int64_t baslangic_ = 0;
  std::thread sunucu_;
  std::atomic<bool> calisiyor_{false};
  std::string boruYolu_;  // own socket path, fixed at start
  std::string kapaliNedeni_;
  int dinleyici_ = -1;    // listening socket, owned by the server thread once it runs
  int durdurFd_ = -1;     // eventfd that wakes the server thread when the bridge stops
  uint64_t kalpAtisiZamani_ = 0;

  uint64_t sonIletim_ = 0;
  uint64_t sonAbonelikYayini_ = 0;
  bool abonelikYayinlandi_ = false;
  uint64_t sonrakiSira_ = 0;
  std::atomic<uint32_t> abone_{0};
  std::atomic<uint64_t> aboneZamani_{0};

  mutable std::mutex kuyrukKilidi_;
  std::vector<IpcMesaj> gelenMesajlar_;
  std::vector<SurecOlayi> gelenOlaylar_;
};

// The process's one bridge, started by the application after its set-up.
extern SurecKopru surecKopru;

// Starts another instance of the program without arguments (a new document in a new process);
// nothing waits for it. False when it could not be started.
bool yeniSurecBaslat();

}  // namespace zerka::kopru
