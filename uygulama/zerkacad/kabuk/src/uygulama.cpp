#include <thread>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/acilis_splash.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kopru/surec_kopru.h"

namespace zerka {

int uygulamaCalistir(int otoTestKare, bool senaryo) {
  const bool gozetimsiz = otoTestKare != 0 || senaryo;
  if (gozetimsiz) talepUzerineRenderAyarla(false);

  ZerkaAcilisSplash splash;
  if (!gozetimsiz) {
    splash.goster();
    splash.ilerlemeAyarla(0.08f, "Vulkan aygıtı ve arayüz hazırlanıyor...");
  }
  std::vector<std::unique_ptr<ZerkaBelgePenceresi>> pencereler;
  pencereler.push_back(std::make_unique<ZerkaBelgePenceresi>(otoTestKare, senaryo, true));
  ZerkaBelgePenceresi& anaPencere = *pencereler.front();

  if (!gozetimsiz) splash.ilerlemeAyarla(0.6f, "Komutlar ve çalışma tezgahı kuruluyor...");
  anaPencere.kur();
  if (!gozetimsiz) splash.ilerlemeAyarla(0.85f, "Sahne hazırlanıyor...");
  anaPencere.senaryoHazirla();
  if (!gozetimsiz) {
    splash.ilerlemeAyarla(1.0f, "Hazır");
    splash.kapat();
  }
  kopru::surecKopru.baslat("Adsız", true);
  // Cooperation with other instances off: said on the status bar, and in the process manager.
  if (const std::string& neden = kopru::surecKopru.kapaliNedeni(); !neden.empty()) {
    anaPencere.arayuzDurumu.durumMesaji = neden;
    anaPencere.arayuzDurumu.durumMesajBitis = anaPencere.arayuzDurumu.zaman + 10.0f;
  }
  if (gozetimsiz) talepUzerineRenderAyarla(false);

  bool son = false;
  bool aygitKayip = false;
  std::string senaryoHatasi;
  SaatNoktasi sonrakiKare = std::chrono::steady_clock::now();
  while (!son) {
    // Idle wait: input wakes the loop at once and its messages request frames themselves. A wait
    // that ran out draws only when a window still has something moving (a task's progress, an
    // expiring message, messages of other instances); otherwise nothing is drawn at all, and the
    // bridge's heartbeat keeps our entry in the process list alive. A recovery copy that falls due
    // ends the wait and is written without a frame.
    if (talepUzerineRender() && bekleyenKare() == 0) {
      bostaBekle(pencereler);
      if (bekleyenKare() == 0) {
        Pencere::mesajlariIsle();
        kopru::surecKopru.kalpAtisi();
        // Event records still owed to a subscribed instance go out without a frame.
        if (anaPencere.arayuzDurumu.belge)
          kopru::surecKopru.olaylariIlet(anaPencere.arayuzDurumu.belge->cekirdek.olaylar());
        if (anaPencereKapandi(pencereler)) break;
        if (bekleyenKare() == 0) continue;
      }
    }
    Pencere::mesajlariIsle();
    for (auto& p : pencereler) {
      if (p->kapali()) continue;
      if (!p->kareIsle() && p->anaMi()) {
        son = true;
        aygitKayip = p->aygitKaybedildi();
        senaryoHatasi = p->senaryoHatasi;
        break;
      }
    }
    if (talepUzerineRender()) kareTuket();
    if (son) break;
    if (anaPencereKapandi(pencereler)) son = true;
    if (!son) kapaliEkPencereleriAt(pencereler);
    if (const auto uyku =
            tempoAdimi(sonrakiKare, std::chrono::steady_clock::now(), talepUzerineRender(), fpsTavan()))
      std::this_thread::sleep_until(*uyku);
  }

  // A lost device ends every window: each document's unsaved changes go to its recovery copy first.
  if (aygitKayip)
    for (auto& p : pencereler)
      if (!p->aygitKaybedildi()) p->kurtarmaYaz();
  siraliKapat<ZerkaBelgePenceresi>([] { kopru::surecKopru.durdur(); }, pencereler);
  if (aygitKayip) return CIKIS_AYGIT_KAYIP;
  if (!senaryoHatasi.empty()) {
    gunlukHata("Senaryo basarisiz — {}", senaryoHatasi);
    return CIKIS_SENARYO_HATASI;
  }
  return 0;
}

}  // namespace zerka
