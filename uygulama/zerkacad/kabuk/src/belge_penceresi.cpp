#include "zerka/kabuk/belge_penceresi.h"

#include <imgui.h>

#include <exception>

#include "zerka/cam/cam_agac.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/analiz_komutlari.h"
#include "zerka/kabuk/ayarlar.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/cam_komutlari.h"
#include "zerka/kabuk/dokum_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/kurtarma.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/kabuk/yan_dosya.h"
#include "zerka/kopru/surec_kopru.h"
#include "zerka/pencereler/belge_panelleri.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/eskiz/paneller.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"
#include "zerka/pencereler/parca/paneller.h"
#include "zerka/render/vulkan_aygit.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

// The event log in the user's state folder.
std::string olayGunluguYoluBul() {
  const std::string klasor = durumKlasoru();
  if (klasor.empty() || !klasorOlustur(klasor)) {
    gunlukUyari("Olay gunlugu icin durum klasoru yok");
    return {};
  }
  const std::string yol = klasor + "zerkon-olaylar.zerkalog";
  gunlukBilgi("Olay gunlugu: {}", yol);
  return yol;
}

// Before a window's own device: the Vulkan driver loads on a thread of its own while this one
// loads the UI's fonts, which need no device.
ImGuiContext* arayuzuOnceHazirla(bool aygitYapilacak) {
  if (aygitYapilacak) surucuyuOnYukle();
  return ImGuiKatman::baglamHazirla();
}

}  // namespace

const std::vector<std::string_view> ERKEN_PANEL_SIRASI = {
    "Ürün Ağacı",         "Işıklar",         "Özellikler", "Olay Denetçi", "Makro Konsolu",
    "Eklenti Yöneticisi", "Süreç Yöneticisi"};
const std::vector<std::string_view> GEC_PANEL_SIRASI = {
    "CAM Programı",        "CAM Operasyon", "CAM Parça Op", "CAM Takım", "CAM Takım Ekseni",
    "Part Design Feature", "GSD Feature",   "Analiz",       "Kesit",     "Döküm Simülasyonu",
    "CAM Simülasyon"};

PencereAyar pencereBasligi(bool ana) {
  static const std::string anaBaslik = std::string("Zerkon Engineering Platform ") + ZERKA_SURUMU;
  PencereAyar a;
  a.baslik = ana ? anaBaslik : std::string("Zerkon — Yeni Belge");
  return a;
}

ArkaPlanKirpma arkaPlanKirpmasi(float genislik, float yukseklik) {
  ArkaPlanKirpma k;
  const float oran = genislik / (yukseklik > 1.0f ? yukseklik : 1.0f);
  if (oran > 1.6f) {
    const float p = 1.6f / oran;
    k.v0 = (1.0f - p) * 0.5f;
    k.v1 = 1.0f - (1.0f - p) * 0.5f;
  } else {
    const float p = oran / 1.6f;
    k.u0 = (1.0f - p) * 0.5f;
    k.u1 = 1.0f - (1.0f - p) * 0.5f;
  }
  return k;
}

ZerkaBelgePenceresi::ZerkaBelgePenceresi(int otoTestKare, bool senaryo, bool ana,
                                         VulkanBaglam* paylasilanVulkan, SahneCizici* paylasilanCizici)
    : otoTestKare(otoTestKare),
      senaryo(senaryo),
      ana(ana),
      pencere(pencereBasligi(ana)),
      onBaglam(arayuzuOnceHazirla(paylasilanVulkan == nullptr)),
      vulkanSahip(paylasilanVulkan ? nullptr : std::make_unique<VulkanBaglam>(pencere)),
      vb(paylasilanVulkan ? paylasilanVulkan : vulkanSahip.get()),
      arayuz(pencere, *vb, onBaglam),
      shaderDizini(uygulamaDizini() + "shader/"),
      olayGunluguYolu(olayGunluguYoluBul()),
      makroDizini(uygulamaDizini() + "makrolar"),
      ciziciSahip(paylasilanCizici ? nullptr : std::make_unique<SahneCizici>(*vb, shaderDizini)),
      cizici(paylasilanCizici ? paylasilanCizici : ciziciSahip.get()) {
  if (!ana) {
    yuzey = std::make_unique<PencereYuzeyi>(vb->aygitNesnesi(), pencere);
    viewport = std::make_unique<ViewportHedef>(*vb, 1280, 720);
  }
}

void ZerkaBelgePenceresi::kur() {
  ui::temaSec(ayarOku("tema", "Koyu").c_str());
  ArayuzDurumu& d = arayuzDurumu;
  d.arayuzKatmani = &arayuz;
  d.belge = std::make_unique<Belge>(*vb, shaderDizini);
  Belge& belge = *d.belge;
  belge.sahne.varsayilanlariKur();

  d.baglam = baglamKur(d, belgeParcalari(belge), &pencere, const_cast<std::string*>(&olayGunluguYolu),
                       const_cast<std::string*>(&makroDizini));
  analizBaglaminiKur(*d.baglam, belge);
  belge.cekirdek.urunAgaciSaglayicilari().ekle(urunAgaciSaglayici);
  cam::CamSistemi* cam = &belge.cam;
  belge.cekirdek.urunAgaciSaglayicilari().ekle(
      [cam](Cekirdek& c, std::vector<AgacDugum>& d) { cam::camAgacSaglayici(c, *cam, d); });
  workbenchleriKaydet(belge.cekirdek, camWorkbenchGirisi(belge.cam));
  menuOgeleriniKaydet(*d.baglam, d);
  UygulamaBaglam* bp = d.baglam.get();
  CamKancalari camKancalari;
  camKancalari.urunAgaciAcik = &d.urunAgaciAcik;
  camKancalari.operasyonPenceresiAc = camOperasyonPenceresiAc;
  camKancalari.parcaOpPenceresiAc = camParcaOpPenceresiAc;
  camKancalari.takimPenceresiAc = takimPenceresiAc;
  camKancalari.simulasyonAc = [](int) { camSimulasyonuAc(cam::KayitTuru::Islem, 0); };
  camKancalari.aptDisaAktar = [bp] { aptDisaAktarKomut(*bp); };
  camKomutlariniKaydet(belge.cekirdek, belge.sahne, belge.cam, std::move(camKancalari));
  // The macro API's window requests: "takimEkseni" opens an operation's tool-axis window.
  belge.makro.pencereAcAyarla([](const std::string& ad, uint32_t kimlik) {
    if (ad == "takimEkseni") takimEkseniPenceresiAc(kimlik);
  });
  d.baglam->camOperasyonPenceresiAc = camOperasyonPenceresiAc;
  d.baglam->camParcaOpPenceresiAc = camParcaOpPenceresiAc;
  d.baglam->camSimulasyonuAc = [](uint32_t op) { camSimulasyonuAc(cam::KayitTuru::Operasyon, op); };
  camPanelleriniEkle(gecPaneller, d.uretimProgramiUstte);
  camSimPaneliniEkle(gecPaneller, vb);
  analizWorkbenchKaydet(belge.cekirdek, belge.analiz);
  dokumWorkbenchKaydet(belge.cekirdek, belge.dokum);
  dokumPencereleriniBagla(*d.baglam, belge.dokum, gecPaneller);
  olayAbonelikleriniKur(belge.cekirdek, &d.secimDegistiBayragi);
  gorevSonuBildiriminiKur(belge.cekirdek, *d.baglam);
  sketchKancalariniKur(*d.baglam, d);
  sketchAracMenuleriniKaydet(*d.baglam);
  ayarlarKaydet(*d.baglam, d.ayarlarPencere, ayarDeposu);
  araclarPanelleriniKur();
  pencere.tusBasilinca = [this](int32_t tus) { tusIsle(tus); };
  komutYuzeyleriniKur(komutYuzeyleri, *d.baglam, d, kisayollar);
  dosyaKomutlariniKur(*d.baglam);
  // Every dropped file opens by its extension.
  pencere.dosyaBirakilinca = [bp](const std::string& yol) { dosyaYol(*bp, yol); };
  // Feature and shape-design element windows: their adapters and the hooks the commands open them by.
  gecPaneller.ekle(std::make_unique<ZerkaFeaturePanel>());
  gecPaneller.ekle(std::make_unique<ZerkaGsdPanel>());
  analizPanelleriniEkle(gecPaneller);
  d.baglam->featurePenceresiAc = [](uint32_t id) { featurePenceresiAc(id); };
  d.baglam->gsdPenceresiAc = [](uint32_t id) { gsdPenceresiAc(id); };
  sketcherPaneli = std::make_unique<ZerkaSketcherPanel>();
  sketchAraclariPaneli = std::make_unique<ZerkaSketchAraclariPanel>();

  // Closing a document with unsaved changes asks first; the window stays until the answer lets it
  // go (a scripted run closes without asking).
  pencere.kapatmaIstenince = [this, bp] {
    if (senaryo || otoTestKare != 0) return true;
    if (!bp->kaydedilmemisDegisiklikVar || !bp->kaydedilmemisDegisiklikVar()) return true;
    if (!soruAcik())
      kaydedilmemisiSor(*bp, "Pencere kapanınca bu değişiklikler kaybolacak.", [this] { pencere.kapat(); });
    kareIste(2);
    return false;
  };

  // A new size re-creates the swap chain of the window's surface at the next frame.
  pencere.boyutDegisince = [this](uint32_t, uint32_t) {
    if (ana) {
      if (PencereYuzeyi* y = vb->anaYuzeyi()) y->boyutDegisti();
    } else if (yuzey) {
      yuzey->boyutDegisti();
    }
  };

  // The recovery copy of this window's document; the main window of a person's run tells of the
  // copies an earlier run left behind.
  static int kurtarmaSirasi = 0;
  if (const std::string klasor = durumKlasoru(); !klasor.empty()) {
    kurtarma = std::make_unique<KurtarmaKopyasi>(klasor, kurtarmaSirasi++);
    if (ana && !senaryo && otoTestKare == 0) kurtarmalariSor(*d.baglam, kalanKurtarmalar(klasor));
  }

  sonDosyalariBirKezYukle();
  belgePanelleriniEkle(erkenPaneller);
  erkenPaneller.sirala(ERKEN_PANEL_SIRASI);
  gecPaneller.sirala(GEC_PANEL_SIRASI);
}

SaatNoktasi ZerkaBelgePenceresi::simdi() const {
  return saatKaynagi ? saatKaynagi() : std::chrono::steady_clock::now();
}

void ZerkaBelgePenceresi::senaryoHazirla() {
  saat.basla(simdi());
  senaryoAdimi = SENARYO_KAPALI;
  if (senaryo) senaryoBaslat(senaryoDiziniHazirla(uygulamaDizini()));
}

bool ZerkaBelgePenceresi::kareIsle() {
  if (pencere.kapatildi()) return false;
  saat.tik(simdi());
  arayuzDurumu.zaman = saat.gecenSure;
  if (arayuzDurumu.belge) arayuzDurumu.belge->cekirdek.olaylar().zamanAyarla(saat.gecenSure);

  const bool cizildi = kareCiz();
  // The first frame is shown: the pipelines it did not need are made beside the next ones.
  if (cizildi && arkaPlanBorulari && !boruHazirlayici.basladi()) boruHazirlayici.baslat();
  // This tick's time: a second read of the clock would move a driven clock on. What the copy had
  // to tell (a failed write) is shown by the next frames.
  if (kurtarma && arayuzDurumu.baglam && kurtarma->tik(*arayuzDurumu.baglam, saat.kareZamani)) kareIste(2);
  // A frame that waited past the limit was skipped: the person hears why the window lagged.
  if (const uint64_t z = vb->aygitNesnesi().zamanAsimiSayisi(); z != gorulenZamanAsimi_) {
    gorulenZamanAsimi_ = z;
    if (arayuzDurumu.baglam && arayuzDurumu.baglam->mesajGoster)
      arayuzDurumu.baglam->mesajGoster("GPU meşgul — kareler gecikiyor, bekleniyor");
  }
  // The main window's title names the document and marks unsaved changes.
  if (ana && arayuzDurumu.baglam) {
    const UygulamaBaglam& b = *arayuzDurumu.baglam;
    const bool kaydedilmemis = b.kaydedilmemisIsareti         ? b.kaydedilmemisIsareti()
                               : b.kaydedilmemisDegisiklikVar ? b.kaydedilmemisDegisiklikVar()
                                                              : false;
    pencere.baslikAyarla(belgePencereBasligi(b.belgeYolu, kaydedilmemis, pencereBasligi(true).baslik));
  }
  // The scenario advances only after frames that were really drawn.
  if (cizildi && senaryoAdimi >= 0 && saat.gecenSure >= sonrakiAdimZamani) {
    senaryoAdimiCalistir();
    if (senaryoAdimi == SENARYO_BITTI) return false;
  }
  switch (kareSonrasi(cizildi, vb->aygitKayip(), saat.kareSayisi, otoTestKare)) {
    case KareKarari::OtoTestBitti:
      gunlukBilgi("Oto-test tamam: {} kare çizildi ({})", saat.kareSayisi, vb->aygitAdi());
      return false;
    case KareKarari::AygitKayip:
      gunlukHata("GPU aygiti kayip — uygulama kapatiliyor");
      aygitKaybedildi_ = true;
      kurtarmaYaz();
      return false;
    case KareKarari::Devam:
      break;
  }
  return true;
}

ZerkaBelgePenceresi::~ZerkaBelgePenceresi() {
  if (!kurtarma) return;
  // An exception ending the program passes here: the unsaved changes go to the copy, which stays.
  if (std::uncaught_exceptions() > 0) {
    kurtarmaYaz();
    return;
  }
  if (!vb->aygitKayip()) kurtarma->sil();
}

bool ZerkaBelgePenceresi::kurtarmaYaz() {
  if (!kurtarma || !arayuzDurumu.baglam) return false;
  const UygulamaBaglam& b = *arayuzDurumu.baglam;
  if (!b.kaydedilmemisDegisiklikVar || !b.kaydedilmemisDegisiklikVar()) return false;
  const bool yazildi = kurtarma->hemenYaz(*arayuzDurumu.baglam);
  if (yazildi)
    gunlukHata("Kaydedilmemis degisiklikler kurtarma kopyasina yazildi: {}", kurtarma->yol());
  else
    gunlukHata("Kaydedilmemis degisiklikler icin kurtarma kopyasi yazilamadi: {}", kurtarma->yol());
  return yazildi;
}

bool ZerkaBelgePenceresi::beklemedeKareGerekli() const {
  bool yalnizImlec = false;
  return beklemedeKareGerekli(yalnizImlec);
}

bool ZerkaBelgePenceresi::beklemedeKareGerekli(bool& yalnizImlec) const {
  yalnizImlec = false;
  const ArayuzDurumu& d = arayuzDurumu;
  if (!d.belge) return false;
  if (!d.belge->cekirdek.gorevHavuzu().gorevler().empty()) return true;
  const SaatNoktasi an = simdi();
  const float simdiSure = std::chrono::duration<float>(an - saat.baslangic).count();
  if (d.durumMesajBitis > saat.gecenSure && d.durumMesajBitis <= simdiSure) return true;
  if (d.belge->makro.calisiyor()) return true;
  if (ana && kopru::surecKopru.gelenVar()) return true;
  // Input the UI still holds, or the caret of a focused text field turning.
  const double zaman = std::chrono::duration<double>(an - saat.baslangic).count();
  if (!arayuz.beklemedeKareGerekli(zaman)) return false;
  yalnizImlec = arayuz.yalnizImlecIcinKare(zaman);
  return true;
}

double ZerkaBelgePenceresi::bostaBeklemeSiniri() const {
  if (!kurtarma) return BOSTA_BEKLEME_SINIRI;
  const std::optional<SaatNoktasi> vade = kurtarma->vade();
  if (!vade) return BOSTA_BEKLEME_SINIRI;
  return std::clamp(std::chrono::duration<double>(*vade - simdi()).count(), 0.0, BOSTA_BEKLEME_SINIRI);
}

bool ZerkaBelgePenceresi::bostaIsle() {
  bool anlatti = false;
  if (kurtarma && arayuzDurumu.baglam) {
    const SaatNoktasi an = simdi();
    if (const std::optional<SaatNoktasi> vade = kurtarma->vade(); vade && *vade <= an) {
      // A message set now lasts from now, not from the last frame drawn long ago.
      arayuzDurumu.zaman = std::chrono::duration<float>(an - saat.baslangic).count();
      anlatti = kurtarma->tik(*arayuzDurumu.baglam, an, true);
    }
  }
  bool yalnizImlec = false;
  const bool gerekli = beklemedeKareGerekli(yalnizImlec);
  imlecKaresi_ = gerekli && yalnizImlec && !anlatti;
  return gerekli || anlatti;
}

void ZerkaBelgePenceresi::bekle() {
  if (ana) {
    vb->bekle();
  } else if (yuzey) {
    yuzey->bekle();
  }
}

}  // namespace zerka
