/*
 * Looks up menu commands and runs them. Running one opens a command id in the event log, calls the
 * action and publishes KomutCalisti with the outcome, all inside the same bracket. A command
 * started from within another joins the id already open.
 */
#include "zerka/cekirdek/komut.h"

#include "zerka/cekirdek/cekirdek.h"

namespace zerka {

// The pointer goes into ogeler_, so do not keep it across a change to the list.
MenuOge* MenuListesi::bul(const std::string& grup, const std::string& etiket) {
  for (auto& oge : ogeler_)
    if (oge.grup == grup && oge.etiket == etiket) return &oge;
  return nullptr;
}

namespace {

// Closes the command id it opened on every way out, exceptions included.
class KomutParantezi {
 public:
  explicit KomutParantezi(OlayGunlugu& olaylar) : olaylar_(olaylar), acti_(olaylar.aktifKomut() == 0) {
    if (acti_) olaylar_.komutBaslat();
  }
  ~KomutParantezi() {
    if (acti_) olaylar_.komutBitir();
  }
  KomutParantezi(const KomutParantezi&) = delete;
  KomutParantezi& operator=(const KomutParantezi&) = delete;

 private:
  OlayGunlugu& olaylar_;
  bool acti_;
};

}  // namespace

bool komutCalistir(Cekirdek& cekirdek, const MenuOge& oge, const char* kaynak) {
  // Copies first: the action may change the command list and so invalidate `oge`.
  const std::string etiket = oge.etiket;
  const std::string grup = oge.grup;
  const std::function<void(Cekirdek&)> eylem = oge.eylem;

  OlayGunlugu& olaylar = cekirdek.olaylar();
  KomutParantezi parantez(olaylar);

  const bool etkin = !oge.etkin || oge.etkin(cekirdek);
  bool calisti = false;
  if (etkin && eylem) {
    try {
      eylem(cekirdek);
      // KomutYarimKaldi is reported as an unsuccessful run. Other exceptions pass through,
      // skipping the event, though the bracket still closes.
      calisti = true;
    } catch (const KomutYarimKaldi&) {
    }
  }
  KomutCalisti olay;
  olay.ad = etiket.c_str();
  olay.kategori = grup.c_str();
  olay.kaynak = kaynak ? kaynak : "";
  olay.basarili = calisti;
  olaylar.yayinla(olay, etiket.c_str());
  return calisti;
}

}  // namespace zerka
