/*
 * Ties what a plug-in registers with the core to its owner, so that it can be taken out again. A
 * snapshot from before a call into the plug-in lets yeniKayitlariSahiplen wrap the commands, event
 * handlers and tree providers added since. kayitlariKaldir later finds them by the owner in the
 * wrapper, and kutulariBirak empties the boxes still alive. Both must run before the library is
 * unloaded, because the wrapped callables are its code.
 */
#include "zerka/belge/eklenti_korumasi.h"

#include <algorithm>

#include "zerka/cekirdek/cekirdek.h"

namespace zerka {

KayitAnligi kayitAnligi(Cekirdek& cekirdek) {
  return {cekirdek.menuListesi().ogeler().size(), cekirdek.olaylar().sonrakiAbonelikKimligi(),
          cekirdek.urunAgaciSaglayicilari().size()};
}

void yeniKayitlariSahiplen(Cekirdek& cekirdek, const KayitAnligi& once,
                           const std::shared_ptr<EklentiSahibi>& sahip) {
  // Commands are appended; those past the old end that are no guarded callables yet are the
  // plug-in's (a nested call of another plug-in took its own already).
  std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  // With 12 commands before the call and 14 after it, entries 12 and 13 are examined.
  for (size_t i = once.menu; i < ogeler.size(); ++i) {
    MenuOge& o = ogeler[i];
    if (o.eylem && !korunanSahibi(o.eylem))
      o.eylem = korumayaAl(sahip, "'" + o.etiket + "' komutu", std::move(o.eylem), true);
    if (o.etkin && !korunanSahibi(o.etkin))
      o.etkin = korumayaAl(sahip, "'" + o.etiket + "' komutunun etkinlik denetimi", std::move(o.etkin));
  }
  OlayGunlugu& olaylar = cekirdek.olaylar();
  // An unchanged next id means that nothing subscribed during the call, so the walk is spared.
  if (olaylar.sonrakiAbonelikKimligi() != once.abonelik) {
    olaylar.abonelikleriGez(once.abonelik, [&](OlayTuru tur, Abonelik& a) {
      if (a.cagir && !korunanSahibi(a.cagir))
        a.cagir =
            korumayaAl(sahip, std::string("'") + olayTuruAdi(tur) + "' olay dinleyicisi", std::move(a.cagir));
    });
  }
  std::vector<UrunAgaciSaglayici>& agac = cekirdek.urunAgaciSaglayicilari().saglayicilar();
  for (size_t i = once.agac; i < agac.size(); ++i)
    if (agac[i] && !korunanSahibi(agac[i]))
      agac[i] = korumayaAl(sahip, "ürün ağacı sağlayıcısı", std::move(agac[i]));
}

void kayitlariKaldir(Cekirdek& cekirdek, const EklentiSahibi& sahip) {
  std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  ogeler.erase(std::remove_if(ogeler.begin(), ogeler.end(),
                              [&](const MenuOge& o) {
                                // Owners are compared by address; one matching callable is enough
                                // to remove the whole command.
                                return korunanSahibi(o.eylem) == &sahip || korunanSahibi(o.etkin) == &sahip;
                              }),
               ogeler.end());
  OlayGunlugu& olaylar = cekirdek.olaylar();
  // Ids are collected first, so that no subscription is removed while the list is being walked.
  std::vector<uint64_t> abonelikler;
  olaylar.abonelikleriGez(0, [&](OlayTuru, Abonelik& a) {
    if (korunanSahibi(a.cagir) == &sahip) abonelikler.push_back(a.kimlik);
  });
  for (const uint64_t kimlik : abonelikler) olaylar.aboneligiKaldir(kimlik);
  std::vector<UrunAgaciSaglayici>& agac = cekirdek.urunAgaciSaglayicilari().saglayicilar();
  agac.erase(std::remove_if(agac.begin(), agac.end(),
                            [&](const UrunAgaciSaglayici& s) { return korunanSahibi(s) == &sahip; }),
             agac.end());
}

void kutulariBirak(EklentiSahibi& sahip) {
  // The list does not keep boxes alive: one already destroyed locks to null and is skipped.
  for (const std::weak_ptr<KorunanKutuTemel>& z : sahip.kutular)
    if (const std::shared_ptr<KorunanKutuTemel> k = z.lock()) k->birak();
  sahip.kutular.clear();
}

}  // namespace zerka
