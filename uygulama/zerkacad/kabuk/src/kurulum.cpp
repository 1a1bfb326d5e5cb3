#include "zerka/kabuk/kurulum.h"

#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/analiz_komutlari.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dokum_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/kabuk/tasarim_komutlari.h"
#include "zerka/kopru/surec_kopru.h"
#include "zerka/pencereler/olay_denetci_paneli.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/galeri.h"

namespace zerka {

namespace {

constexpr float MESAJ_SURESI = 4.0f;
// What a Boolean needs, said when it is asked for without it and over its greyed items.
constexpr const char* BOOLEAN_IPUCU = "Boolean için tam 2 gövde seçin (Ctrl+tık)";

// The box that holds every node's sphere (centre and world radius) of the list.
template <typename F>
void sigdir(Kamera& kamera, Sahne& sahne, const std::vector<VarlikId>& varliklar, float pay,
            const SigdirmaAlani& alan, F&& katilir) {
  // The smallest sphere grown node by node around each node's bounding sphere (a box around the
  // spheres would be a third larger in every direction than the part).
  bool var = false;
  Vec3<float> merkez{};
  float yaricap = 0.0f;
  for (VarlikId id : varliklar) {
    const Dugum* d = sahne.dugum(id);
    if (!d || !d->kutu.gecerli() || !katilir(*d)) continue;
    Vec3<float> c = d->dunyaMerkezi();
    float r = d->dunyaYaricapi();
    // A sketch is where its geometry lies on its plane, not where its node's box says.
    if (d->tip == dugum_tip::Sketch) sketchKuresi(sahne, id, c, r);
    if (!var) {
      merkez = c;
      yaricap = r;
      var = true;
      continue;
    }
    const float m = (c - merkez).uzunluk();
    if (m + r <= yaricap) continue;
    if (m + yaricap <= r) {
      merkez = c;
      yaricap = r;
      continue;
    }
    const float yeni = 0.5f * (m + yaricap + r);
    merkez = merkez + (c - merkez) * ((yeni - yaricap) / m);
    yaricap = yeni;
  }
  // The margin is a share of the size, so a part of any size fills the view alike.
  if (var) kamera.sigdir(merkez, yaricap * (1.0f + pay), alan.enBoy, alan.yariGenislik, alan.yariYukseklik);
}

}  // namespace

namespace {

SigdirmaAlani sigdirmaAlaniHesapla(float x, float y, float w, float h, const float* s) {
  SigdirmaAlani a;
  if (w < 2.0f || h < 2.0f || s[2] <= 0.0f || s[3] <= 0.0f) return a;
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  a.enBoy = w / h;
  // A free part that does not hold the view's centre (the bars not laid out yet, in a window's
  // first frames) is no guide: the whole view.
  if (cx <= s[0] || cx >= s[0] + s[2] || cy <= s[1] || cy >= s[1] + s[3]) return a;
  a.yariGenislik = std::clamp(std::min(cx - s[0], s[0] + s[2] - cx) / (w * 0.5f), 0.05f, 1.0f);
  a.yariYukseklik = std::clamp(std::min(cy - s[1], s[1] + s[3] - cy) / (h * 0.5f), 0.05f, 1.0f);
  return a;
}

}  // namespace

SigdirmaAlani sigdirmaAlani(const ArayuzDurumu& d) {
  return sigdirmaAlaniHesapla(d.gorunumX, d.gorunumY, static_cast<float>(d.gorunumGenislik),
                              static_cast<float>(d.gorunumYukseklik), d.gorunumSerbestAlani);
}

SigdirmaAlani sigdirmaAlani(const UygulamaBaglam& b) {
  if (!b.gorunumX || !b.gorunumY || !b.gorunumGenislik || !b.gorunumYukseklik || !b.gorunumSerbestAlani)
    return {};
  return sigdirmaAlaniHesapla(*b.gorunumX, *b.gorunumY, static_cast<float>(*b.gorunumGenislik),
                              static_cast<float>(*b.gorunumYukseklik), b.gorunumSerbestAlani);
}

void sahneyiSigdir(Kamera& kamera, Sahne& sahne, const SigdirmaAlani& alan) {
  std::vector<VarlikId> hepsi;
  for (const Dugum& n : sahne.dugumler()) hepsi.push_back(n.varlik);
  // What is shown and is not reference geometry: a hidden body far away does not shrink the part.
  sigdir(kamera, sahne, hepsi, 0.1f, alan, [](const Dugum& n) {
    return n.gorunur && n.tip != dugum_tip::Duzlem && n.tip != dugum_tip::Eksen &&
           n.tip != dugum_tip::EksenSistemi;
  });
}

BelgeParcalari belgeParcalari(Belge& belge) {
  return {&belge.cekirdek,  &belge.sahne,    &belge.kamera, &belge.secimSistemi, &belge.olcum,
          &belge.alanSecim, &belge.refSecim, &belge.makro,  &belge.eklentiler,   &belge.partDesign,
          &belge.gsd,       &belge.dokum,    &belge.cam};
}

std::unique_ptr<UygulamaBaglam> baglamKur(ArayuzDurumu& durum, const BelgeParcalari& belge, Pencere* pencere,
                                          std::string* olayGunluguYolu, std::string* makroDizini) {
  UygulamaBaglam b;
  b.cekirdek = belge.cekirdek;
  b.sahne = belge.sahne;
  b.kamera = belge.kamera;
  b.secimSistemi = belge.secimSistemi;
  b.olcum = belge.olcum;
  b.alanSecim = belge.alanSecim;
  b.refSecim = belge.refSecim;
  b.makro = belge.makro;
  b.eklentiYoneticisi = belge.eklentiYoneticisi;
  b.partDesign = belge.partDesign;
  b.gsd = belge.gsd;
  b.dokum = belge.dokum;
  b.ncDosyasiSec = [](std::function<void(const std::string&)> sonuc) {
    DosyaSecimIstegi istek;
    istek.kaydet = true;
    istek.filtreler = {{"NC Programı (*.nc;*.tap)", {"nc", "tap"}}};
    istek.varsayilanUzanti = "nc";
    dosyaSec(std::move(istek), std::move(sonuc));
  };
  b.pencere = pencere;
  b.olayGunluguYolu = olayGunluguYolu;
  b.makroDizini = makroDizini;
  b.ozelliklerAcik = &durum.ozelliklerAcik;
  b.olayDenetciAcik = &durum.olayDenetciAcik;
  b.makroKonsoluAcik = &durum.makroKonsoluAcik;
  b.eklentiPenceresiAcik = &durum.eklentiPenceresiAcik;
  b.ozelliklerOncekiKare = &durum.ozelliklerOncekiKare;
  b.ozelliklerUstte = &durum.ozelliklerUstte;
  b.olayDenetciUstte = &durum.olayDenetciUstte;
  b.ozellikDuzenleme = &durum.ozellikDuzenleme;
  b.urunAgaciAcik = &durum.urunAgaciAcik;
  b.urunAgaciUstte = &durum.urunAgaciUstte;
  b.secimDegistiBayragi = &durum.secimDegistiBayragi;
  b.agacGorunumIcinde = &durum.agacGorunumIcinde;
  b.cam = belge.cam;
  b.agactaGosterIstegi = &durum.agactaGosterIstegi;
  b.agacYeri = durum.agacYeri;
  b.denetciYeri = durum.denetciYeri;
  b.calismaAlani = durum.calismaAlani;
  b.gorunumSerbestAlani = durum.gorunumSerbestAlani;
  b.isiklandirma = &durum.isiklandirma;
  b.isiklarAcik = &durum.isiklarAcik;
  b.isiklarUstte = &durum.isiklarUstte;
  b.sketchDurumu = &durum.sketchDurumu;
  b.gorunumX = &durum.gorunumX;
  b.gorunumY = &durum.gorunumY;
  b.gorunumGenislik = &durum.gorunumGenislik;
  b.gorunumYukseklik = &durum.gorunumYukseklik;
  b.hoverKartiAcik = &durum.hoverKartiAcik;
  b.hizli3d = &durum.hizli3d;

  ArayuzDurumu* d = &durum;
  Sahne* sahne = belge.sahne;
  Kamera* kamera = belge.kamera;
  Cekirdek* cekirdek = belge.cekirdek;
  b.mesajGoster = [d](std::string metin) {
    d->durumMesaji = std::move(metin);
    d->durumMesajBitis = d->zaman + MESAJ_SURESI;
  };
  b.sonDosyaEkle = [](const std::string& yol) { sonDosyaEkle(yol); };
  b.belgeAdiAyarla = [](const std::string& ad) { kopru::surecKopru.belgeAdiAyarla(ad); };
  // Both fits keep the part clear of the bars at the bottom and of the tree in the view.
  b.tumunuSigdir = [sahne, kamera, d] { sahneyiSigdir(*kamera, *sahne, sigdirmaAlani(*d)); };
  b.secimiCercevele = [sahne, kamera, d] {
    sigdir(*kamera, *sahne, sahne->seciliVarliklar(), 0.15f, sigdirmaAlani(*d), [](const Dugum&) { return true; });
  };
  b.gorunurlukAyarla = [cekirdek](unsigned id, bool gorunur) {
    Dunya& dunya = cekirdek->dunya();
    GorunumSaglayici* g = gorunumBul<GorunumSaglayici>(dunya, id);
    if (!g) return;
    g->gorunurAyarla(gorunur);
    const DokumanNesnesi* n = nesneBul(dunya, id);
    const std::string ozet = n ? n->ad() : std::string();
    cekirdek->olaylar().yayinla(GorunurlukDegisti{id, gorunur}, ozet.c_str(), OlaySeviyesi::Bilgi,
                                OlayKaynagi::Sistem);
  };
  auto baglam = std::make_unique<UygulamaBaglam>(b);
  // The Boolean reports through its own context, so it is set once the context has its address.
  UygulamaBaglam* bp = baglam.get();
  // What is built on the selection goes in the same step, after a question.
  baglam->seciliyiSil = [bp, sahne] { silmeIste(*bp, sahne->seciliVarliklar()); };
  baglam->booleanUygula = [bp, cekirdek, sahne](DugumTip tur) {
    if (sahne->seciliVarliklar().size() != 2) {
      if (bp->mesajGoster) bp->mesajGoster(BOOLEAN_IPUCU);
      return;
    }
    cekirdek->islemUygula(std::make_unique<BooleanIslem>(sahne, tur));
  };
  return baglam;
}

void workbenchleriKaydet(Cekirdek& cekirdek, std::function<void(Cekirdek&)> camGirisi) {
  // Only the workbenches whose systems exist; the others come with their systems.
  cekirdek.workbenchler().kaydet({"part", "Part Design", "⬡", {}, {}});
  cekirdek.workbenchler().kaydet({"sketcher", "Sketcher", "✎", {}, {}});
  if (camGirisi) cekirdek.workbenchler().kaydet({"cam", "CAM", "⚙", std::move(camGirisi), {}});
  cekirdek.workbenchler().kaydet({"gsd", "Generative Shape Design", "▱", {}, {}});
}

bool sahnedeGovdeVar(Sahne& sahne) {
  for (const Dugum& d : sahne.dugumler())
    if (d.govde && d.govde->gecerli()) return true;
  return false;
}

bool tamIkiSecili(const Sahne& sahne) { return sahne.seciliVarliklar().size() == 2; }
bool seciliVarlikVar(const Sahne& sahne) { return !sahne.seciliVarliklar().empty(); }

void menuOgesiEkle(MenuListesi& liste, const char* grup, const char* etiket, const char* simge,
                   std::function<void(Cekirdek&)> eylem, const char* workbench,
                   std::function<bool(Cekirdek&)> etkin) {
  MenuOge o;
  o.grup = grup;
  o.etiket = etiket;
  o.simge = simge;
  o.eylem = std::move(eylem);
  o.etkin = std::move(etkin);
  o.workbench = workbench;
  liste.ekle(std::move(o));
}

void baglamMaskesiAyarla(MenuListesi& liste, const std::string& grup, const std::string& etiket,
                         uint32_t maske, uint8_t enAz, uint8_t enCok) {
  MenuOge* o = liste.bul(grup, etiket);
  if (!o) return;
  o->baglamMaskesi = maske;
  o->enAzSecim = enAz;
  o->enCokSecim = enCok;
}

void menuOgeleriniKaydet(UygulamaBaglam& baglam, ArayuzDurumu& durum) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  Sahne* sahne = baglam.sahne;
  Kamera* kamera = baglam.kamera;
  OlcumSistemi* olcum = baglam.olcum;
  auto ekle = [&liste](const char* grup, const char* etiket, const char* simge,
                       std::function<void(Cekirdek&)> eylem, const char* workbench,
                       std::function<bool(Cekirdek&)> etkin) {
    menuOgesiEkle(liste, grup, etiket, simge, std::move(eylem), workbench, std::move(etkin));
  };

  // File.
  ekle("Dosya", "Yeni Belge", "🗎", [b](Cekirdek&) { yeniBelgeKomut(*b); }, "", {});
  ekle("Dosya", "Olay Günlüğü Yaz (.zerkalog)", "", [b](Cekirdek&) { olayGunluguYaz(*b); }, "", {});

  // Undo and redo act on the core they are called with.
  ekle(
      "Düzenle", "Geri Al", "↶", [](Cekirdek& c) { c.geriAl(); }, "",
      [](Cekirdek& c) { return c.geriAlYigini().geriAlinabilir(); });
  ekle(
      "Düzenle", "Yinele", "↷", [](Cekirdek& c) { c.yinele(); }, "",
      [](Cekirdek& c) { return c.geriAlYigini().yinelenebilir(); });

  // Primitives, each one undo step.
  const char* ilkeller[4][2] = {{"Kutu", "◼"}, {"Silindir", "▮"}, {"Küre", "●"}, {"Koni", "▲"}};
  for (DugumTip t = 0; t < 4; ++t) {
    ekle("Geometri", ilkeller[t][0], ilkeller[t][1],
         [sahne, t](Cekirdek& c) { c.islemUygula(std::make_unique<EkleIslem>(sahne, t)); }, "part", {});
  }

  const char* booleanlar[3][2] = {{"Birleştir", "∪"}, {"Çıkar (A−B)", "∖"}, {"Kesişim", "∩"}};
  for (int i = 0; i < 3; ++i) {
    const DugumTip t = dugum_tip::Birlesim + i;
    ekle(
        "Boolean", booleanlar[i][0], booleanlar[i][1],
        [b, t](Cekirdek&) {
          if (b->booleanUygula) b->booleanUygula(t);
        },
        "part", [sahne](Cekirdek&) { return tamIkiSecili(*sahne); });
    // Greyed out, the item says what it waits for.
    if (MenuOge* o = liste.bul("Boolean", booleanlar[i][0])) o->kapaliIpucu = BOOLEAN_IPUCU;
  }

  // Features, then the edge operations and the shape-design elements.
  featureMenuOgeleriniKaydet(baglam);
  analizMenuOgeleriniKaydet(baglam);
  dokumMenuOgeleriniKaydet(baglam);
  islemVeGsdMenuOgeleriniKaydet(baglam, durum);

  // View.
  bool* isiklar = &durum.isiklarAcik;
  ekle("Görünüm", "💡 Işıklar", "💡", [isiklar](Cekirdek&) { *isiklar = !*isiklar; }, "", {});
  ekle("Görünüm", "Seçimi Çerçevele", "",
       [b](Cekirdek&) {
         if (b->secimiCercevele) b->secimiCercevele();
       },
       "", {});
  ekle("Görünüm", "Tümünü Sığdır", "",
       [b](Cekirdek&) {
         if (b->tumunuSigdir) b->tumunuSigdir();
       },
       "", {});
  ekle("Görünüm", "İzometrik", "", [kamera](Cekirdek&) { kamera->gorunumAyarla(6); }, "", {});
  ekle("Görünüm", "Üst", "", [kamera](Cekirdek&) { kamera->gorunumAyarla(4); }, "", {});
  ekle("Görünüm", "Ön", "", [kamera](Cekirdek&) { kamera->gorunumAyarla(0); }, "", {});
  ekle("Görünüm", "Ortografik (O)", "",
       [kamera](Cekirdek&) { kamera->ortografikAyarla(!kamera->ortografik()); }, "", {});
  ekle("Görünüm", "✨ ZerkaUi Galerisi", "", [](Cekirdek&) { ui::galeriAcik() = !ui::galeriAcik(); }, "", {});

  // Selection items of the edit menu.
  ekle(
      "Düzenle", "Seçileni Sil", "",
      [b](Cekirdek&) {
        if (b->seciliyiSil) b->seciliyiSil();
      },
      "", [sahne](Cekirdek&) { return seciliVarlikVar(*sahne); });
  ekle("Düzenle", "Seçimi Temizle", "", [sahne](Cekirdek&) { sahne->secimTemizle(); }, "", {});

  // Measurement: the open flag and the tab (0 calliper, 1 ruler, 2 settings) of the window.
  ekle("Ölçüm", "Ölçüm Penceresi (M)", "↔",
       [olcum](Cekirdek&) {
         olcum->aktif = !olcum->aktif;
         if (olcum->aktif && olcum->kip == 2) olcum->kip = 1;
       },
       "", {});
  ekle("Ölçüm", "Kumpas (Tekli)", "",
       [olcum](Cekirdek&) {
         olcum->aktif = true;
         olcum->kip = 0;
         olcum->sifirla();
       },
       "", {});
  ekle("Ölçüm", "Cetvel (İkili)", "",
       [olcum](Cekirdek&) {
         olcum->aktif = true;
         olcum->kip = 1;
         olcum->sifirla();
       },
       "", {});
  ekle("Ölçüm", "Ölçümleri Temizle", "", [olcum](Cekirdek&) { olcum->hepsiniSil(); }, "", {});

  // Macros: open the console and the plug-in manager (they set the flag, they do not toggle).
  ekle("Makro", "Makro Konsolu", "◈", [b](Cekirdek&) { *b->makroKonsoluAcik = true; }, "", {});
  ekle("Makro", "Eklenti Yöneticisi", "◱", [b](Cekirdek&) { *b->eklentiPenceresiAcik = true; }, "", {});

  sketchMenuOgeleriniKaydet(baglam);

  // Context rules of the items above.
  uint32_t olcumMaskesi = 0;
  for (uint32_t k = 1; k <= 20; ++k) olcumMaskesi |= baglamBiti(k);
  baglamMaskesiAyarla(liste, "Ölçüm", "Ölçüm Penceresi (M)", olcumMaskesi, 0, 255);
  baglamMaskesiAyarla(liste, "Sketch", "Sketch Oluştur", baglamBiti(2) | baglamBiti(12), 0, 255);
  for (const char* e : {"Birleştir", "Çıkar (A−B)", "Kesişim"})
    baglamMaskesiAyarla(liste, "Boolean", e, baglamBiti(1), 2, 2);
}

std::string gorevSonuMetni(const std::string& ad, uint8_t durum, const std::string& hata) {
  if (durum == static_cast<uint8_t>(GorevDurumu::Iptal)) return ad + " iptal edildi";
  return hata.empty() ? ad + " başarısız" : ad + " başarısız: " + hata;
}

void gorevSonuBildiriminiKur(Cekirdek& cekirdek, UygulamaBaglam& baglam) {
  GorevHavuzu* havuz = &cekirdek.gorevHavuzu();
  UygulamaBaglam* b = &baglam;
  // The end event comes while the task is still listed, with its name and error text.
  cekirdek.olaylar().abone<GorevBitti>([havuz, b](const GorevBitti& e) {
    if (!e.hatali) return;
    for (const GorevOzeti& g : havuz->gorevler()) {
      if (g.id != e.kimlik || g.sahibiBildirir) continue;
      const std::string metin = gorevSonuMetni(g.ad, g.durum, havuz->hataMetni(g.id));
      gunlukUyari("Gorev: {}", metin);
      if (b->mesajGoster) b->mesajGoster(metin);
      ui::bildirimEkle(metin.c_str(), g.durum == static_cast<uint8_t>(GorevDurumu::Iptal) ? 2 : 3, 6.0f);
    }
  });
}

void olayAbonelikleriniKur(Cekirdek& cekirdek, bool* secimDegistiBayragi) {
  OlayGunlugu& o = cekirdek.olaylar();
  KirliKume* kirli = &cekirdek.kirliVarliklar();
  o.abone<DonusumDegisti>([kirli](const DonusumDegisti& e) { kirli->insert(e.varlik); });
  o.abone<BrepDegisti>([kirli](const BrepDegisti& e) { kirli->insert(e.varlik); });
  o.abone<ParametreDegisti>([kirli](const ParametreDegisti& e) { kirli->insert(e.varlik); });
  o.abone<SecimDegisti>([secimDegistiBayragi](const SecimDegisti&) {
    if (secimDegistiBayragi) *secimDegistiBayragi = true;
  });
}

}  // namespace zerka
