#pragma once
// The process manager: every running instance of the program with its document, running time,
// state and memory; ending another instance (after a confirmation), bringing its window to the
// front, sending it a menu command, and the live stream of the event records the other instances
// forward while the window is open.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/baglam/panel.h"
#include "zerka/kopru/surec_kopru.h"

namespace zerka {

class Cekirdek;

// Running time as the table shows it: "59s", "1:00", "1:00:00".
std::string sureMetni(uint64_t saniye);
// Working set as "%u MB" (KiB / 1024, remainder dropped), "--" when unknown.
std::string bellekMetni(uint64_t kb);
// Index of the main instance (smallest non-zero start time, first on a tie); -1 when none.
int anaSurecIndeksi(const std::vector<kopru::SurecKaydi>& liste);
// Brings the process's main window (its first top-level window with no owner) to the front,
// restoring it when minimised; false when none was found.
bool surecPenceresiniOneGetir(uint32_t pid);
// Whether the label contains the filter, both lower-cased byte by byte with tolower.
bool komutFiltresiEslesir(const std::string& etiket, const char* filtre);

class ZerkaSurecYoneticiPanel : public ZerkaPanel {
 public:
  static constexpr size_t OLAY_SINIRI = 2048;
  static constexpr size_t OLAY_BUDAMA = 256;

  ZerkaSurecYoneticiPanel(kopru::SurecKopru& kopru, Cekirdek& cekirdek)
      : kopru(&kopru), cekirdek(&cekirdek) {}

  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Süreç Yöneticisi"; }
  bool aktif(UygulamaBaglam&) override { return acik; }

  // Opens or closes the window; closing tells the other instances to stop forwarding.
  void acKapa();
  // A record received from another instance, kept whether the window is open or not.
  void olayEkle(const kopru::SurecOlayi& olay);
  // Reads the list again (at most every 0.5 s of `zaman`) and publishes what changed since the
  // previous read.
  void listeyiTazele(double zaman);
  // Runs the chosen command here, with the source "panel".
  void yereldeCalistir();
  // Sends the chosen command to `hedef` (or runs it here when that is this process).
  void seciliyeGonder();
  void herkeseGonder();

  kopru::SurecKopru* kopru;
  Cekirdek* cekirdek;
  bool acik = false;
  uint32_t hedef = 0;
  std::string secilenKomut;
  char komutFiltre[64] = {};
  char parametreAnahtarlari[4][48] = {};
  char parametreDegerleri[4][64] = {};
  std::vector<kopru::SurecKaydi> surecler;
  double sonOkuma = -1.0;
  bool ilkOkumaYapildi = false;
  struct OncekiDurum {
    uint32_t kimlik;
    int32_t durum;
  };
  std::vector<OncekiDurum> oncekiDurumlar;
  std::vector<kopru::SurecOlayi> olaylar;
  char olayFiltre[64] = {};
  bool yalnizSecili = false;
  uint32_t onayHedef = 0;
  bool onayZorla = false;

 private:
  void tabloCiz();
  void eylemlerCiz();
  void olayAkisiCiz();
  kopru::ParametreListesi parametreler() const;
};

}  // namespace zerka
