#include "zerka/kabuk/senaryo.h"

#include <filesystem>
#include <system_error>

#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

namespace fs = std::filesystem;

std::string senaryoDiziniHazirla(const std::string& programDizini) {
  // A folder that cannot be made canonical is an error of the run; one that cannot be created
  // moves to the state folder, so the pictures still have a place.
  const fs::path dizin = fs::weakly_canonical(fs::path(programDizini) / ".." / ".." / ".." / "senaryo");
  std::error_code hata;
  fs::create_directories(dizin, hata);
  if (fs::is_directory(dizin, hata)) return dizin.string();
  const std::string durum = durumKlasoru();
  if (!durum.empty() && klasorOlustur(durum + "senaryo")) return durum + "senaryo";
  return dizin.string();
}

bool senaryoMenuCalistir(MenuListesi& liste, Cekirdek& cekirdek, const std::string& grup, const std::string& etiket) {
  const MenuOge* o = liste.bul(grup, etiket);
  if (!o) return false;
  komutCalistir(cekirdek, *o, "senaryo");
  return true;
}

void ZerkaBelgePenceresi::senaryoBaslat(const std::string& dizin) {
  senaryoDizini = dizin;
  senaryoAdimi = 0;
  sonrakiAdimZamani = 0.0f;
  gunlukBilgi("Senaryo modu: PNG dizini {}", senaryoDizini);
}

void ZerkaBelgePenceresi::senaryoResmi(const char* ad) {
  // The saver logs success or failure itself.
  vb->viewportPngKaydet((fs::path(senaryoDizini) / ad).string().c_str());
}

void ZerkaBelgePenceresi::senaryoAdimiCalistir() {
  Belge& belge = *arayuzDurumu.belge;
  UygulamaBaglam& baglam = *arayuzDurumu.baglam;
  Sahne& sahne = belge.sahne;
  const float simdi = saat.gecenSure;
  auto bekle = [&](int sonraki, float sure) {
    senaryoAdimi = sonraki;
    sonrakiAdimZamani = simdi + sure;
  };
  auto basarisiz = [&](const char* metin) {
    gunlukHata("{}", metin);
    senaryoAdimi = SENARYO_BITTI;
  };

  switch (senaryoAdimi) {
    case 0: {
      if (saat.kareSayisi < 10) return;
      senaryoMenuCalistir(belge.cekirdek.menuListesi(), belge.cekirdek, "Geometri", "Kutu");
      if (!sahne.dugumler().empty()) {
        Dugum& d = sahne.dugumler().back();
        kutuKimlik = d.varlik;
        d.boyut[0] = d.boyut[1] = d.boyut[2] = 60.0f;
        d.kirli = true;
      }
      gunlukBilgi("Senaryo: kutu eklendi (kimlik {})", kutuKimlik);
      bekle(1, 0.3f);
      return;
    }
    case 1:
      if (baglam.tumunuSigdir) baglam.tumunuSigdir();
      bekle(2, 1.0f);
      return;
    case 2:
      senaryoResmi("01_sahne.png");
      // The casting steps are not wired to the casting system yet, so no solve starts here.
      gunlukHata("Senaryo: dokum adimlari yok, simulasyon olusturulmadi");
      basarisiz("Senaryo: cozumBaslat basarisiz");
      return;
    case 16: {
      EkBelge* e = ekBelgeAc(ekBelgeler, *vb, shaderDizini);
      Belge& b = *e->belge;
      b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kutu));
      if (!b.sahne.dugumler().empty()) {
        Dugum& d = b.sahne.dugumler().back();
        d.boyut[0] = d.boyut[1] = d.boyut[2] = 60.0f;
        d.kirli = true;
      }
      b.kamera.sigdir(Vec3<float>{0.0f, 0.0f, 30.0f}, 90.0f);
      gunlukBilgi("Senaryo MDI: 2. belge acildi (kimlik {}, {} dugum)", e->numara, b.sahne.dugumler().size());
      bekle(17, 1.0f);
      return;
    }
    case 17: {
      senaryoResmi("10_mdi_ana_belge.png");
      if (!ekBelgeler.hepsi().empty()) {
        ViewportHedef& hedef = *ekBelgeler.hepsi().back()->hedef;
        if (hedef.pngKaydet((fs::path(senaryoDizini) / "10_mdi_belge2.png").string().c_str())) {
          gunlukBilgi("Senaryo MDI: belge-2 PNG yazildi ({}x{})", hedef.boyut().width, hedef.boyut().height);
        } else {
          gunlukHata("Senaryo MDI: belge-2 PNG YAZILAMADI");
        }
      }
      gunlukBilgi("Senaryo tamam — PNG dizini: {}", senaryoDizini);
      senaryoAdimi = SENARYO_BITTI;
      return;
    }
    default:
      basarisiz("Senaryo: bilinmeyen adim");
      return;
  }
}

}  // namespace zerka
