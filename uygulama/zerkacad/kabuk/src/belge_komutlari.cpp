#include "zerka/kabuk/belge_komutlari.h"

#include <limits>
#include <memory>
#include <new>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/analiz_pencereleri.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace zerka {

namespace {

constexpr const char* KAYIT_GOREVI = "Belge Kaydediliyor";
constexpr const char* ACMA_GOREVI = "Belge Açılıyor";

void bildir(UygulamaBaglam& b, const std::string& metin) {
  if (b.mesajGoster) b.mesajGoster(metin);
}

void sonuclandir(const KomutSonucu& sonuc, bool tamam) {
  if (sonuc) sonuc(tamam);
}

void camTemizle(cam::CamSistemi& c) {
  std::vector<uint32_t> idler;
  for (const cam::CamIslem& i : c.islemListesi()) idler.push_back(i.kimlik);
  for (uint32_t id : idler) c.islemSil(id);
  idler.clear();
  for (const cam::CamOperasyon& o : c.operasyonlar()) idler.push_back(o.kimlik);
  for (uint32_t id : idler) c.opSil(id);
  idler.clear();
  for (const cam::PartOperasyon& p : c.parcaOperasyonlari()) idler.push_back(p.kimlik);
  for (uint32_t id : idler) c.parcaOpSil(id);
  c.takimlar().clear();
  c.acikEditorler.clear();
  c.aktifIslem = c.aktifOp = c.aktifParcaOp = 0;
  // A new document numbers its records from 1 again ("Parça Operasyonu.1"); the undo history that
  // could bring an old id back is cleared with the content.
  c.islemSayaci = c.opSayaci = c.parcaOpSayaci = 0;
}

// Reads the file in the background and applies it. A recovery copy (`kurtarilan`) keeps the
// document's own path `asilYol` and stays unsaved.
void belgeAcmayiBaslat(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc,
                       bool kurtarilan = false, const std::string& asilYol = {});

}  // namespace

void belgeIceriginiTemizle(UygulamaBaglam& b) {
  if (b.sketchDurumu && b.sketchDurumu->duzenlenenSketch != 0) sketchtenCik(b);
  // Picks in progress aim at the old content.
  if (b.refSecim && b.refSecim->aktif()) b.refSecim->bitir();
  if (b.alanSecim && b.alanSecim->aktif()) b.alanSecim->iptal();
  // The windows of the old document's objects close with them.
  featurePencereleriniSifirla();
  gsdPencereleriniSifirla();
  camPencereleriniKapat();
  analizPencereleriniKapat();
  // A filter typed for the old document's rows would hide the new one's tree.
  urunAgaciDurumu().filtre[0] = '\0';
  if (b.analiz) b.analiz->temizle();
  // The systems first, while the entities their records name still exist.
  if (b.dokum) {
    const std::vector<VarlikId> simler = b.dokum->simulasyonlar();
    for (VarlikId s : simler) b.dokum->simulasyonSil(s);
  }
  if (b.partDesign) {
    const std::vector<VarlikId> f = b.partDesign->featurelar();
    for (auto it = f.rbegin(); it != f.rend(); ++it) b.partDesign->featureSil(*it);
  }
  if (b.gsd) {
    const std::vector<VarlikId> f = b.gsd->featurelar();
    for (auto it = f.rbegin(); it != f.rend(); ++it) b.gsd->featureSil(*it);
  }
  if (b.cam) camTemizle(*b.cam);
  camSimulasyonunuSifirla();
  if (b.olcum) b.olcum->hepsiniSil();
  b.sahne->temizle();
  b.sahne->varsayilanlariKur();
  b.cekirdek->geriAlYigini().temizle();
  // The view starts where a new window's does (an opened document then sets its own); the
  // person's projection and field of view stay.
  if (b.kamera) {
    const Kamera bastan;
    b.kamera->durumAyarla(bastan.yon(), bastan.merkez(), bastan.mesafe(), b.kamera->fovDerece(),
                          b.kamera->ortografik());
  }
}

bool gorevSuruyor(Cekirdek& cekirdek, const std::string& ad) {
  // A finished task whose result the main thread has not taken in yet still counts.
  for (const GorevOzeti& g : cekirdek.gorevHavuzu().gorevler())
    if (g.ad == ad && g.durum <= static_cast<uint8_t>(GorevDurumu::Bitti)) return true;
  return false;
}

namespace {

// Whether a save or an open of the document is still under way (and tells so): replacing the
// content meanwhile would let its end put the file's name or content on the wrong document.
bool belgeGoreviSuruyor(UygulamaBaglam& b) {
  if (gorevSuruyor(*b.cekirdek, KAYIT_GOREVI)) {
    bildir(b, "Kayıt sürüyor, lütfen bekleyin…");
    return true;
  }
  if (gorevSuruyor(*b.cekirdek, ACMA_GOREVI)) {
    bildir(b, "Belge zaten açılıyor, lütfen bekleyin…");
    return true;
  }
  return false;
}

}  // namespace

std::string belgePencereBasligi(const std::string& belgeYolu, bool kaydedilmemis,
                                const std::string& program) {
  std::string ad = belgeYolu.empty() ? std::string("Adsız") : uzantisizDosyaAdi(belgeYolu);
  if (kaydedilmemis) ad += '*';
  return ad + " — " + program;
}

std::string uzantisizDosyaAdi(const std::string& yol) {
  const size_t ayrac = yol.find_last_of("/\\");
  std::string ad = ayrac == std::string::npos ? yol : yol.substr(ayrac + 1);
  const size_t nokta = ad.find_last_of('.');
  if (nokta != std::string::npos) ad.resize(nokta);
  return ad;
}

void zerkaAcKomut(UygulamaBaglam& baglam, KomutSonucu sonuc) {
  // Every type the program opens, each by its own command; a typed name without an extension is a
  // document.
  DosyaSecimIstegi istek;
  istek.filtreler = acilabilirFiltreler();
  istek.varsayilanUzanti = "zerkacad";
  UygulamaBaglam* b = &baglam;
  dosyaSec(std::move(istek), [b, sonuc](const std::string& yol) {
    if (yol.empty()) {
      sonuclandir(sonuc, false);
      return;
    }
    dosyaYol(*b, yol, sonuc);
  });
}

void zerkaKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc) {
  // A document with a file of its own is saved there; only a new one asks where.
  if (!baglam.belgeYolu.empty()) {
    zerkaKaydetYol(baglam, baglam.belgeYolu, std::move(sonuc));
    return;
  }
  zerkaFarkliKaydetKomut(baglam, std::move(sonuc));
}

void zerkaFarkliKaydetKomut(UygulamaBaglam& baglam, KomutSonucu sonuc) {
  UygulamaBaglam* b = &baglam;
  belgeDosyasiSec(true, [b, sonuc](const std::string& yol) {
    if (yol.empty()) {
      sonuclandir(sonuc, false);
      return;
    }
    zerkaKaydetYol(*b, yol, sonuc);
  });
}

void zerkaKaydetYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc) {
  if (yol.empty() || !baglam.cekirdek || !baglam.sahne || !baglam.kamera) {
    sonuclandir(sonuc, false);
    return;
  }
  if (gorevSuruyor(*baglam.cekirdek, KAYIT_GOREVI)) {
    bildir(baglam, "Kayıt sürüyor, lütfen bekleyin…");
    sonuclandir(sonuc, false);
    return;
  }
  // The snapshot is taken now, so edits made while the file is written do not reach it. Memory
  // running out here ends this save, never the program with the unsaved work in it.
  std::shared_ptr<io::ZerkaBelge> belge;
  try {
    belge = std::make_shared<io::ZerkaBelge>(io::sahnedenBelge(*baglam.sahne, *baglam.kamera));
  } catch (const std::bad_alloc&) {
    bildir(baglam, "Kaydedilemedi — bellek yetersiz");
    sonuclandir(sonuc, false);
    return;
  }
  const uint64_t damga = baglam.degisiklikSayaci ? baglam.degisiklikSayaci() : 0;
  auto hata = std::make_shared<std::string>();
  auto tamam = std::make_shared<bool>(false);
  UygulamaBaglam* b = &baglam;
  baglam.cekirdek->gorevHavuzu().gonder(
      KAYIT_GOREVI,
      [belge, hata, tamam, yol](GorevBaglam& g) {
        std::string baytlar;
        const bool paketlendi =
            io::belgePaketle(*belge, baytlar, *hata, [&g](float d, std::string_view m) { g.ilerleme(d, m); });
        if (!paketlendi || g.iptalMi()) return;
        g.ilerleme(0.9f, "Yazılıyor");
        // Through a temporary file that replaces the old one only once it is whole.
        if (!io::atomikYaz(yol, baytlar, *hata)) return;
        g.ilerleme(1.0f, "Yazıldı");
        *tamam = true;
      },
      [b, hata, tamam, yol, sonuc, damga] {
        if (*tamam) {
          if (b->kayitNoktasiAyarla) b->kayitNoktasiAyarla(damga);
          b->belgeYolu = yol;
          sonKlasoruAyarla(yol);
          if (b->sonDosyaEkle) b->sonDosyaEkle(yol);
          if (b->belgeAdiAyarla) b->belgeAdiAyarla(uzantisizDosyaAdi(yol));
          bildir(*b, "Belge kaydedildi: " + yol);
        } else {
          bildir(*b, hata->empty() ? std::string("Belge kaydedilemedi") : "Kaydedilemedi — " + *hata);
        }
        sonuclandir(sonuc, *tamam);
      });
}

void zerkaYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc) {
  if (yol.empty() || !baglam.cekirdek || !baglam.sahne || !baglam.kamera) {
    sonuclandir(sonuc, false);
    return;
  }
  if (belgeGoreviSuruyor(baglam)) {
    sonuclandir(sonuc, false);
    return;
  }
  // Opening replaces the document: unsaved changes are lost only when the user says so.
  UygulamaBaglam* b = &baglam;
  kaydedilmemisiSor(
      baglam, "\"" + uzantisizDosyaAdi(yol) + "\" açılınca belgenin içeriği onunla değişecek.",
      [b, yol, sonuc] { belgeAcmayiBaslat(*b, yol, sonuc); }, sonuc);
}

void kurtarmaKopyasiniAc(UygulamaBaglam& baglam, const std::string& kopya, const std::string& belgeYolu,
                         KomutSonucu sonuc) {
  if (kopya.empty() || !baglam.cekirdek || !baglam.sahne || !baglam.kamera || belgeGoreviSuruyor(baglam)) {
    sonuclandir(sonuc, false);
    return;
  }
  UygulamaBaglam* b = &baglam;
  kaydedilmemisiSor(
      baglam, "Kurtarma kopyası açılınca belgenin içeriği onunla değişecek.",
      [b, kopya, belgeYolu, sonuc] { belgeAcmayiBaslat(*b, kopya, sonuc, true, belgeYolu); }, sonuc);
}

void kaydedilmemisiSor(UygulamaBaglam& baglam, const std::string& sonra, std::function<void()> devam,
                       KomutSonucu vazgecildi) {
  if (!baglam.kaydedilmemisDegisiklikVar || !baglam.kaydedilmemisDegisiklikVar()) {
    if (devam) devam();
    return;
  }
  UygulamaBaglam* b = &baglam;
  soruSor("Kaydedilmemiş Değişiklikler",
          "Belgede kaydedilmemiş değişiklikler var. " + sonra + " Önce kaydedilsin mi?",
          {"Kaydet", "Kaydetme"}, [b, devam, vazgecildi](int secilen) {
            if (secilen == 0) {
              // Goes on only once the file is written; a cancelled or failed save keeps everything.
              zerkaKaydetKomut(*b, [devam, vazgecildi](bool tamam) {
                if (!tamam) {
                  sonuclandir(vazgecildi, false);
                } else if (devam) {
                  devam();
                }
              });
            } else if (secilen == 1) {
              if (devam) devam();
            } else {
              sonuclandir(vazgecildi, false);
            }
          });
}

void yeniBelgeKomut(UygulamaBaglam& baglam, KomutSonucu sonuc) {
  if (!baglam.cekirdek || !baglam.sahne || belgeGoreviSuruyor(baglam)) {
    sonuclandir(sonuc, false);
    return;
  }
  UygulamaBaglam* b = &baglam;
  kaydedilmemisiSor(
      baglam, "Yeni belge açılınca bu belgenin içeriği kapanacak.",
      [b, sonuc] {
        if (b->dokum && b->dokum->mesgulMu()) {
          bildir(*b, "Yeni belge açılamadı — döküm hesabı sürüyor");
          sonuclandir(sonuc, false);
          return;
        }
        belgeIceriginiTemizle(*b);
        // A new document starts with the library a new CAM system has (an opened one brings its own).
        if (b->cam) b->cam->takimlar() = cam::varsayilanTakimlar();
        if (b->kayitNoktasiAyarla && b->degisiklikSayaci) b->kayitNoktasiAyarla(b->degisiklikSayaci());
        b->belgeYolu.clear();
        if (b->belgeAdiAyarla) b->belgeAdiAyarla("Adsız");
        bildir(*b, "Yeni belge");
        sonuclandir(sonuc, true);
      },
      sonuc);
}

namespace {

void belgeAcmayiBaslat(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc, bool kurtarilan,
                       const std::string& asilYol) {
  if (gorevSuruyor(*baglam.cekirdek, ACMA_GOREVI)) {
    bildir(baglam, "Belge zaten açılıyor, lütfen bekleyin…");
    sonuclandir(sonuc, false);
    return;
  }
  auto hazir = std::make_shared<io::HazirYukleme>();
  auto hata = std::make_shared<std::string>();
  auto tamam = std::make_shared<bool>(false);
  UygulamaBaglam* b = &baglam;
  baglam.cekirdek->gorevHavuzu().gonder(
      ACMA_GOREVI,
      [hazir, hata, tamam, yol](GorevBaglam& g) {
        g.ilerleme(0.05f, "Dosya okunuyor");
        // Judged by its chunks' headers before any payload is read, then read and decoded chunk by
        // chunk; the read stops on a cancel.
        io::ZerkaBelge belge;
        if (!io::belgeDosyasiOku(yol, belge, *hata, [&g] { return g.iptalMi(); })) return;
        if (g.iptalMi()) return;
        g.ilerleme(0.15f, "Çözülüyor");
        if (!io::govdeleriHazirla(
                belge, *hazir, [&g](float d, std::string_view m) { g.ilerleme(d, m); },
                [&g] { return g.iptalMi(); }))
          return;
        *tamam = true;
      },
      [b, hazir, hata, tamam, yol, sonuc, kurtarilan, asilYol] {
        if (*tamam && b->dokum && b->dokum->mesgulMu()) {
          // A casting run still holds the document's simulation: nothing is replaced under it.
          bildir(*b, "Belge açılamadı — döküm hesabı sürüyor");
          sonuclandir(sonuc, false);
          return;
        }
        if (*tamam && kurtarilan) {
          belgeIceriginiTemizle(*b);
          b->sahne->belgeUygula(*b->kamera, *hazir);
          // The recovered changes were never saved: the document stays unsaved under its own name
          // (a save point the change count never reaches) until it is saved.
          if (b->kayitNoktasiAyarla) b->kayitNoktasiAyarla(std::numeric_limits<uint64_t>::max());
          b->belgeYolu = asilYol;
          if (b->belgeAdiAyarla) b->belgeAdiAyarla(asilYol.empty() ? "Adsız" : uzantisizDosyaAdi(asilYol));
          bildir(*b, "Kurtarma kopyası açıldı — değişiklikler henüz kaydedilmedi");
        } else if (*tamam) {
          belgeIceriginiTemizle(*b);
          b->sahne->belgeUygula(*b->kamera, *hazir);
          if (b->kayitNoktasiAyarla && b->degisiklikSayaci) b->kayitNoktasiAyarla(b->degisiklikSayaci());
          b->belgeYolu = yol;
          sonKlasoruAyarla(yol);
          if (b->sonDosyaEkle) b->sonDosyaEkle(yol);
          if (b->belgeAdiAyarla) b->belgeAdiAyarla(uzantisizDosyaAdi(yol));
          const std::string uyari = io::yuklemeUyarisi(*hazir);
          bildir(*b, "Belge açıldı: " + yol + (uyari.empty() ? std::string() : " — " + uyari));
        } else {
          bildir(*b, hata->empty() ? std::string("Belge açılamadı") : "Belge açılamadı — " + *hata);
        }
        sonuclandir(sonuc, *tamam);
      });
}

}  // namespace

}  // namespace zerka
