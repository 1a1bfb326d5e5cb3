#include "zerka/kabuk/senaryo.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/kabuk/belge_penceresi.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

namespace fs = std::filesystem;

namespace {

// The fill-threshold sweep: share of the fill time and its picture; 1 shows the whole fill.
struct DolumEsigi {
  double oran;
  const char* resim;
};
constexpr DolumEsigi DOLUM_ESIKLERI[] = {{0.2, "02_dolum_20.png"},
                                         {0.4, "02_dolum_40.png"},
                                         {0.6, "02_dolum_60.png"},
                                         {0.8, "02_dolum_80.png"},
                                         {1.0, "02_dolum_100.png"}};

// Seconds a solve may take before the scenario gives up.
constexpr float COZUM_SURESI = 120.0f;

const dokum::SonucAlani* sonucAlani(DokumSistemi& dokum, VarlikId sim, const char* ad) {
  const std::vector<dokum::SonucAlani>* alanlar = dokum.sonucAlanlari(sim);
  if (!alanlar) return nullptr;
  for (const dokum::SonucAlani& a : *alanlar)
    if (a.ad == ad) return &a;
  return nullptr;
}

}  // namespace

std::string senaryoDiziniHazirla(const std::string& programDizini) {
  // A folder that cannot be made canonical is an error of the run; one that cannot be created
  // moves to the state folder, so the pictures still have a place.
  // The program lies in build/bin of the checkout: the folder goes to the checkout's root.
  const fs::path dizin = fs::weakly_canonical(fs::path(programDizini) / ".." / ".." / "senaryo");
  std::error_code hata;
  fs::create_directories(dizin, hata);
  if (fs::is_directory(dizin, hata)) return dizin.string();
  const std::string durum = durumKlasoru();
  if (!durum.empty() && klasorOlustur(durum + "senaryo")) return durum + "senaryo";
  return dizin.string();
}

void gorunumArkaPlaninaOtur(uint8_t* rgba, uint32_t genislik, uint32_t yukseklik) {
  // The gradient runs from the top edge to the bottom edge; a pixel takes it at its centre.
  auto kanal = [](uint32_t renk, int k) { return double((renk >> (8 * k)) & 0xFFu); };
  for (uint32_t y = 0; y < yukseklik; ++y) {
    const double t = (y + 0.5) / double(std::max<uint32_t>(yukseklik, 1));
    double arka[3];
    for (int k = 0; k < 3; ++k)
      arka[k] = kanal(GORUNUM_ARKA_UST, k) + t * (kanal(GORUNUM_ARKA_ALT, k) - kanal(GORUNUM_ARKA_UST, k));
    uint8_t* satir = rgba + size_t(y) * genislik * 4;
    for (uint32_t x = 0; x < genislik; ++x) {
      uint8_t* p = satir + size_t(x) * 4;
      const double a = p[3] / 255.0;
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::lround(p[k] * a + arka[k] * (1.0 - a)));
      p[3] = 255;
    }
  }
}

bool pngGorunumArkaPlaninaOtur(const std::string& yol) {
  int g = 0, h = 0, n = 0;
  stbi_uc* piksel = stbi_load(yol.c_str(), &g, &h, &n, 4);
  if (!piksel) return false;
  gorunumArkaPlaninaOtur(piksel, uint32_t(g), uint32_t(h));
  std::string blok;
  const auto ekle = [](void* baglam, void* veri, int boyut) {
    static_cast<std::string*>(baglam)->append(static_cast<const char*>(veri), static_cast<size_t>(boyut));
  };
  const bool kodlandi = stbi_write_png_to_func(ekle, &blok, g, h, 4, piksel, g * 4) != 0;
  stbi_image_free(piksel);
  return kodlandi && guvenliYaz(yol, blok);
}

bool senaryoMenuCalistir(MenuListesi& liste, Cekirdek& cekirdek, const std::string& grup,
                         const std::string& etiket) {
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
  // The saver logs success or failure itself. The view is cleared transparent and the window
  // draws it over its background: the picture gets the same background.
  const std::string yol = (fs::path(senaryoDizini) / ad).string();
  if (vb->viewportPngKaydet(yol.c_str()) && !pngGorunumArkaPlaninaOtur(yol))
    gunlukHata("Senaryo resmi arka plana oturtulamadi: {}", yol);
}

bool ZerkaBelgePenceresi::senaryoGpuDolumu(dokum::DokumSimulasyonu& sim) {
  dokum::DokumGiris giris;
  // On the middle of the cylinder's top face (60 mm high, centred on the origin), pouring down.
  giris.konum = {0.0f, 0.0f, 30.0f};
  giris.yon = {0.0f, 0.0f, -1.0f};
  giris.kutle = 0.5;
  giris.sure = 0.3;
  giris.cap = 16.0;
  sim.kurulum.girisler = {giris};
  sim.kurulum.yercekimiYonu = {0.0f, 0.0f, -1.0f};
  sim.sphDolum = true;
  // The set-up is checked as a run from the window checks it.
  DokumSistemi& dokum = arayuzDurumu.belge->dokum;
  if (const std::string hata = dokum.kurulumTemasHatasi(sim.varlik()); !hata.empty()) {
    gunlukHata("Senaryo: silindir dolum kurulumu: {}", hata);
    return false;
  }
  // The particle filling as a run from the window takes it: a GPU filling that is not used gives
  // way to the CPU filling, and the person is told why.
  const auto t0 = std::chrono::steady_clock::now();
  bool gpuIle = false;
  sim.dolumCalistirYedekli(vb, nullptr, {}, &gpuIle);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  dokum.gpuDolumNotunuBildir(sim, sim.gpuDolumNotu);
  uint32_t metal = 0, dolu = 0;
  for (uint32_t c = 0; c < sim.kafes.hucreSayisi(); ++c) {
    if (sim.kafes.hucreTuru[c] != dokum::HUCRE_METAL) continue;
    ++metal;
    if (c < sim.dolum.varisZamani.size() && sim.dolum.varisZamani[c] >= 0.0) ++dolu;
  }
  const dokum::SphDolumSonuc& r = sim.sphSonuc;
  gunlukBilgi(
      "Senaryo: silindir dolumu (yol={} gecerli={} partikul={} adim={} maksHiz={:.2f} dolum={}/{} kare={} "
      "sure={:.0f}ms)",
      gpuIle ? "GPU" : "CPU", sim.dolum.gecerli, r.partikulSayisi, r.adimSayisi, r.azamiHiz, dolu, metal,
      r.kareler.size(), ms);
  // A filling that gave up on both paths or filled nothing is a failed step; one that broke its
  // guard says where and why.
  if (!r.kararsizlik.empty()) gunlukHata("Senaryo: {}", r.kararsizlik);
  return sim.dolum.gecerli && dolu > 0;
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
  // A failed step ends the run: the step and the reason are logged and kept for the exit status.
  auto basarisiz = [&](const char* metin) {
    senaryoHatasi = fmt::format("adim {}: {}", senaryoAdimi, metin);
    gunlukHata("{} (adim {})", metin, senaryoAdimi);
    senaryoAdimi = SENARYO_BITTI;
  };
  auto cozumSuresiBaslat = [&] { zamanAsimi = simdi + COZUM_SURESI; };
  DokumSistemi& dokum = belge.dokum;
  dokum::DokumSimulasyonu* sim = dokum.simulasyon(simKimlik);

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
    case 2: {
      senaryoResmi("01_sahne.png");
      simKimlik = dokum.simulasyonOlustur(kutuKimlik);
      if (dokum::DokumSimulasyonu* s = dokum.simulasyon(simKimlik)) s->cozunurluk = 24;
      if (!dokum.cozumBaslat(simKimlik)) return basarisiz("Senaryo: cozumBaslat basarisiz");
      gunlukBilgi("Senaryo: katilasma cozumu basladi (cozunurluk 24)");
      cozumSuresiBaslat();
      senaryoAdimi = 3;
      return;
    }
    case 3:
      if (dokum.calisiyorMu(simKimlik)) {
        if (simdi > zamanAsimi) basarisiz("Senaryo: cozum TIMEOUT");
        return;
      }
      if (!sim || !sim->katilasma.gecerli) return basarisiz("Senaryo: katilasma sonucu yok");
      gunlukBilgi("Senaryo: katilasma tamam ({} s)", sim->katilasma.toplamSure);
      if (!dokum.dolumBaslat(simKimlik)) return basarisiz("Senaryo: dolumBaslat basarisiz");
      cozumSuresiBaslat();
      senaryoAdimi = 4;
      return;
    case 4:
      if (dokum.calisiyorMu(simKimlik)) {
        if (simdi > zamanAsimi) basarisiz("Senaryo: dolum TIMEOUT");
        return;
      }
      if (!sim || !sim->dolum.gecerli) return basarisiz("Senaryo: dolum sonucu yok");
      gunlukBilgi("Senaryo: dolum tamam ({} s)", sim->dolum.dolumSuresi);
      esikIndeks = 0;
      bekle(5, 0.2f);
      return;
    case 5: {
      if (!sim) return basarisiz("Senaryo: simulasyon yok");
      const double oran = DOLUM_ESIKLERI[esikIndeks].oran;
      dokum.dolumGorunumuKur(simKimlik, oran >= 1.0 ? -1.0 : oran * sim->dolum.dolumSuresi, 1, 0);
      bekle(6, 0.4f);
      return;
    }
    case 6:
      senaryoResmi(DOLUM_ESIKLERI[esikIndeks].resim);
      if (++esikIndeks < int(std::size(DOLUM_ESIKLERI))) return bekle(5, 0.1f);
      dokum.dolumDugumunuKaldir(simKimlik);
      dokum.gorunumBayragiAyarla(simKimlik, false, 0xFF);
      dokum.sonucAlaniGoster(simKimlik, "Sıcaklık (Son)", -0.5f);
      bekle(7, 0.4f);
      return;
    case 7:
      senaryoResmi("03_katilasma_sicaklik.png");
      if (sim) {
        dokum.katilasmaDugumunuKaldir(simKimlik);
        // The temperature cubes lie on the body's faces: drawn with the bubbles they flicker
        // against them, so the porosity surface is drawn alone over the body.
        dokum.isiHaritasiDugumunuKaldir(simKimlik);
        dokum.poroziteBaloncuklariKur(simKimlik, true, 0.5f);
      }
      bekle(8, 0.4f);
      return;
    case 8:
      senaryoResmi("04_porozite.png");
      if (sim) {
        dokum.poroziteBaloncuklariKur(simKimlik, false, 0.5f);
        dokum.sonucAlaniGoster(simKimlik, "Feedmod", -0.5f);
      }
      bekle(9, 0.4f);
      return;
    case 9:
      senaryoResmi("05_feedmod.png");
      if (const dokum::SonucAlani* a = sonucAlani(dokum, simKimlik, "Feedmod"))
        dokum.sonucAlaniGoster(simKimlik, "Feedmod", a->aralikMin + 0.5f * (a->aralikMaks - a->aralikMin));
      bekle(10, 0.4f);
      return;
    case 10:
      senaryoResmi("06_esik_tarama.png");
      if (sim) {
        sim->gorunum.kesitEkseni = 0;
        sim->gorunum.kesitKonumu = 0.5f;
        dokum.sonucAlaniGoster(simKimlik, "Sıcaklık (Son)", -0.5f);
      }
      bekle(11, 0.4f);
      return;
    case 11:
      senaryoResmi("07_kesit.png");
      if (sim) {
        sim->gorunum.kesitEkseni = -1;
        sim->gorunum.kesitKonumu = 1.0f;
        dokum.katilasmaDugumunuKaldir(simKimlik);
        double esik = 0.5 * sim->katilasma.toplamSure;
        if (const dokum::SonucAlani* a = sonucAlani(dokum, simKimlik, "Katılaşma Süresi"))
          esik = 0.5 * (double(a->aralikMin) + double(a->aralikMaks));
        dokum.katilasmaGorunumuKur(simKimlik, esik, true);
      }
      bekle(12, 0.4f);
      return;
    case 12:
      senaryoResmi("08_yalniz_sivi.png");
      if (simKimlik != VARLIK_YOK) {
        dokum.katilasmaDugumunuKaldir(simKimlik);
        dokum.sonuclariTemizle(simKimlik);
        simKimlik = VARLIK_YOK;
      }
      if (kutuKimlik != VARLIK_YOK) {
        sahne.sil(kutuKimlik);
        kutuKimlik = VARLIK_YOK;
      }
      senaryoMenuCalistir(belge.cekirdek.menuListesi(), belge.cekirdek, "Geometri", "Silindir");
      if (!sahne.dugumler().empty()) {
        Dugum& d = sahne.dugumler().back();
        kutuKimlik = d.varlik;
        d.boyut[0] = 25.0f;
        d.boyut[2] = 60.0f;
        d.kirli = true;
      }
      bekle(13, 0.3f);
      return;
    case 13:
      if (baglam.tumunuSigdir) baglam.tumunuSigdir();
      simKimlik = dokum.simulasyonOlustur(kutuKimlik);
      if (dokum::DokumSimulasyonu* s = dokum.simulasyon(simKimlik)) s->cozunurluk = 28;
      if (!dokum.cozumBaslat(simKimlik)) return basarisiz("Senaryo: silindir cozumBaslat basarisiz");
      cozumSuresiBaslat();
      senaryoAdimi = 14;
      return;
    case 14:
      if (dokum.calisiyorMu(simKimlik)) {
        if (simdi > zamanAsimi) basarisiz("Senaryo: silindir cozumu TIMEOUT");
        return;
      }
      if (!sim || !sim->katilasma.gecerli) return basarisiz("Senaryo: silindir katilasma sonucu yok");
      dokum.sonucAlaniGoster(simKimlik, "Katılaşma Süresi", -0.5f);
      bekle(15, 0.5f);
      return;
    case 15:
      senaryoResmi("09_silindir_kup.png");
      // A GPU run only where the casting system may use the GPU and the device is ready for it.
      if (sim && dokum.gpuIzinli && vb->hesapAktarimiHazir()) {
        if (!senaryoGpuDolumu(*sim)) return basarisiz("Senaryo: silindir dolumu basarisiz");
      } else if (sim) {
        gunlukBilgi("Senaryo: GPU SPH dolumu atlandi (GPU kapali ya da hesap icin hazir degil)");
      }
      bekle(16, 0.3f);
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
      if (!ekBelgeler.hepsi().empty()) {
        ViewportHedef& hedef = *ekBelgeler.hepsi().back()->hedef;
        const std::string yol = (fs::path(senaryoDizini) / "10_mdi_belge2.png").string();
        // Its view is cleared transparent as the main one is: laid over the same background.
        if (hedef.pngKaydet(yol.c_str()) && pngGorunumArkaPlaninaOtur(yol)) {
          gunlukBilgi("Senaryo MDI: belge-2 PNG yazildi ({}x{})", hedef.boyut().width, hedef.boyut().height);
        } else {
          gunlukHata("Senaryo MDI: belge-2 PNG YAZILAMADI");
        }
      }
      // The main document with the second one open in it, as a person sees the window: its view
      // alone has not changed since the cylinder's picture and would repeat it.
      const std::string ana = (fs::path(senaryoDizini) / "10_mdi_ana_belge.png").string();
      if (!pencerePngKaydet(pencere.hwnd, ana)) return basarisiz("Senaryo MDI: pencere resmi alinamadi");
      gunlukBilgi("Senaryo MDI: pencere PNG yazildi: {}", ana);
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
