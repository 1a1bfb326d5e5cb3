/*
 * Empties the bridge's two incoming queues on the calling thread. Each message is logged, then
 * either requests a close or runs the first menu entry whose label equals its text; each event
 * record is published locally and handed to the callback.
 */
#include "zerka/kopru/gelen_isle.h"

#include "zerka/cekirdek/cekirdek.h"

namespace zerka::kopru {

void gelenleriIsle(SurecKopru& kopru, Cekirdek& cekirdek, const std::function<void(bool zorla)>& kapat,
                   const std::function<void(const SurecOlayi&)>& olayEkle) {
  OlayGunlugu& olaylar = cekirdek.olaylar();
  // The queue is taken whole, so a message that arrives during this loop waits for the next call.
  for (const IpcMesaj& m : kopru.gelenMesajlariAl()) {
    SurecKomutuAlindi alindi;
    alindi.gonderen = m.gonderen;
    // A close message carries no text and is logged as "IPC".
    olaylar.yayinla(alindi, m.metin.empty() ? "IPC" : m.metin.c_str(), OlaySeviyesi::Bilgi,
                    OlayKaynagi::Sistem);
    if (m.tur == static_cast<int16_t>(SurecMesajTuru::Kapat)) {
      if (kapat) kapat(m.zorla);
      continue;
    }
    // The parameters of a command message are not used.
    for (const MenuOge& oge : cekirdek.menuListesi().ogeler()) {
      if (oge.etiket == m.metin) {
        komutCalistir(cekirdek, oge, "ipc");
        break;
      }
    }
  }
  for (const SurecOlayi& o : kopru.gelenOlaylariAl()) {
    SurecOlayAlindi alindi;
    alindi.surec = o.surec;
    alindi.sira = o.sira;
    alindi.varlik = o.deger;
    alindi.tur = o.tur;
    olaylar.yayinla(alindi, o.ozet, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
    // Both callbacks may be empty.
    if (olayEkle) olayEkle(o);
  }
}

}  // namespace zerka::kopru
