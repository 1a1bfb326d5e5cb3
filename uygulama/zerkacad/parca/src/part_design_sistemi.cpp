#include "zerka/parca/part_design_sistemi.h"

#include <algorithm>
#include <cmath>

#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/kenar_profili.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/parca/belge_kayitlari.h"
#include "zerka/parca/delik_yerlesimi.h"
#include "zerka/parca/feature_islemleri.h"
#include "zerka/parca/gsd_feature.h"
#include "zerka/parca/profil.h"

namespace zerka::parca {

namespace {

// The number a feature's name carries after `taban`: 1 for the name itself (a thread's " (M6)" may
// follow), n for "taban n"; 0 for any other name.
int adNumarasi(const std::string& ad, const std::string& taban) {
  if (ad.compare(0, taban.size(), taban) != 0) return 0;
  const std::string kalan = ad.substr(taban.size());
  if (kalan.empty() || kalan.rfind(" (", 0) == 0) return 1;
  size_t i = 1;
  while (i < kalan.size() && i < 10 && kalan[i] >= '0' && kalan[i] <= '9') ++i;
  if (kalan[0] != ' ' || i == 1 || (i < kalan.size() && kalan.compare(i, 2, " (") != 0)) return 0;
  return std::stoi(kalan.substr(1, i - 1));
}

bool acik(const Feature& f, const char* anahtar) { return f.parametre(anahtar, 0.0) > 0.5; }
int secim(const Feature& f, const char* anahtar) { return static_cast<int>(f.parametre(anahtar, 0.0)); }

// The solid from the drawn edges; from the chords only when the edges are not at hand or make no
// face the kernel accepts, so that such a sketch still gives its (faceted) solid.
template <typename Kesin, typename Kiris>
geometri::BrepGovde kesinYoksaKirisle(const SketchProfili& profil, Kesin&& kesin, Kiris&& kiris) {
  if (!profil.kenarlar.empty()) {
    geometri::BrepGovde g = kesin(profil.kenarlar);
    if (g.gecerli()) return g;
    gunlukUyari("Profil kenarlarından katı kurulamadı; kirişlerden kuruluyor");
  }
  return kiris();
}

// Whether the body has a face that is not planar.
bool egriYuzuVar(const geometri::BrepGovde& govde) {
  geometri::YuzBilgisi y;
  for (int32_t i = 1; i <= govde.altSekilSayisi(TopAbs_FACE); ++i)
    if (govde.yuzBilgisi(i, y) && !y.duzlem) return true;
  return false;
}

// One recorded fillet or chamfer on `govde`, on the edges found again by their signatures: the
// result in `sonuc`, or the reason it cannot be applied.
std::string kenarIslemiYap(const geometri::BrepGovde& govde, const KenarIslemKaydi& k,
                           geometri::BrepGovde& sonuc) {
  std::vector<int32_t> kenarlar;
  const int bulunan = geometri::kenarlariBul(govde, k.izler, kenarlar);
  if (k.izler.empty() || bulunan < static_cast<int>(k.izler.size()))
    return "Kenarlar yeni gövdede bulunamadı (" + std::to_string(bulunan) + "/" +
           std::to_string(k.izler.size()) + ")";
  sonuc = k.yuvarlat ? geometri::kenarYuvarlat(govde, kenarlar, k.deger)
                     : geometri::pahKir(govde, kenarlar, k.deger);
  if (!sonuc.gecerli() || sonuc.hacim() < 1e-9)
    return "Çekirdek uygulayamadı (değer bu kenarlar için büyük olabilir)";
  return {};
}

// The name the scene gives a plane made on a planar face.
constexpr const char* YUZ_DUZLEMI_ADI = "Yüz Düzlemi";

// Closed voids inside the body's solids: shells beyond each solid's outer one.
int32_t icBosluklar(const geometri::BrepGovde& g) {
  return g.altSekilSayisi(TopAbs_SHELL) - g.altSekilSayisi(TopAbs_SOLID);
}

bool eklemeMi(const std::string& tip) {
  const FeatureTanim* t = featureTanimBul(tip);
  return t ? t->ekleme : true;
}

}  // namespace

PartDesignSistemi::PartDesignSistemi(Cekirdek& cekirdek, Sahne& sahne)
    : ZerkaSistemTaban<Feature>(cekirdek, sahne),
      canli_(std::make_shared<PartDesignSistemi*>(this)),
      belgeEki_(featureBelgeEkiKur(this)) {
  // The sketch editor edits and solves a sketch in place and publishes ParametreDegisti for it; a
  // recompute pass solves it and publishes SketchCozuldu; a moved support publishes DonusumDegisti.
  // The cell is cleared by the destructor, after which the subscriptions do nothing.
  auto degisti = [c = canli_](VarlikId varlik) {
    if (PartDesignSistemi* s = *c) s->sketchDegisti(varlik);
  };
  OlayGunlugu& o = cekirdek.olaylar();
  o.abone<ParametreDegisti>([degisti](const ParametreDegisti& e) { degisti(e.varlik); });
  o.abone<SketchCozuldu>([degisti](const SketchCozuldu& e) { degisti(e.sketch); });
  o.abone<DonusumDegisti>([degisti](const DonusumDegisti& e) { degisti(e.varlik); });
  o.abone<BrepDegisti>([c = canli_](const BrepDegisti& e) {
    if (PartDesignSistemi* s = *c) s->gsdSonucuDegisti(e.varlik);
  });
}

PartDesignSistemi::~PartDesignSistemi() { *canli_ = nullptr; }

Feature* PartDesignSistemi::featureBul(VarlikId id) {
  return dynamic_cast<Feature*>(nesneBul(cekirdek->dunya(), id));
}

VarlikId PartDesignSistemi::featureEkle(const std::string& tip, VarlikId sketch, VarlikId hedef) {
  const FeatureTanim* t = featureTanimBul(tip);
  if (!t) return VARLIK_YOK;
  Dunya& dunya = cekirdek->dunya();
  if (tip != "hole" && (sketch == VARLIK_YOK || !dynamic_cast<SketchNesnesi*>(nesneBul(dunya, sketch)))) {
    gunlukUyari("Feature için aktif sketch gerekli");
    return VARLIK_YOK;
  }
  if (!t->ekleme && hedef == VARLIK_YOK) {
    gunlukUyari("Çıkarma feature'ı için hedef katı gövde gerekli");
    return VARLIK_YOK;
  }
  // A name of its own: the definition's, numbered on from the highest of the document's features
  // named so ("Hole (Delik)", "Hole (Delik) 2", ...).
  int numara = 0;
  for (const VarlikId v : featureler)
    if (const Feature* g = featureBul(v)) numara = std::max(numara, adNumarasi(g->ad(), t->ad));
  const VarlikId id = dunya.olustur();
  auto yeni = std::make_unique<Feature>(id, this, tip);
  yeni->adAyarla(numara == 0 ? t->ad : t->ad + " " + std::to_string(numara + 1));
  yeni->sketchAyarla(sketch);
  yeni->hedefAyarla(hedef);
  for (const ParametreTanim& p : t->parametreler) yeni->parametreAyarla(p.anahtar, p.varsayilan);
  auto* f = static_cast<Feature*>(dunya.nesneEkle(std::move(yeni)));
  dunya.ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<FeatureGorunum>(id, this, t->simge));
  featureler.push_back(id);
  sonFeature = id;
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureEklendi{id}, t->ad.c_str());
  return id;
}

void PartDesignSistemi::featureOlustur(Feature& f) {
  // A value that is not a number never reaches the kernel.
  f.hataAyarla(sayiOlmayanParametre(f.parametreler()));
  if (f.hata().empty()) {
    if (f.tip() == "hole")
      delikOlustur(f);
    else
      profilOlustur(f);
  }
  if (!f.hata().empty()) basarisizSonucUygula(f);
}

void PartDesignSistemi::basarisizSonucUygula(Feature& f) {
  // A removing feature passes its target's current body on unchanged, so that what is built on it
  // stands on the last valid body; an adding one (or one without a target body) leaves nothing.
  // The fillets and chamfers kept on it come after it: they are applied to the body passed on,
  // and where there is none each of them says so.
  Dugum* d = sahne->dugum(f.sonuc());
  geometri::BrepGovde hedef;
  const bool gecir = d && !eklemeMi(f.tip()) && f.hedef() != f.sonuc() && !kendiSonucuMu(f, f.hedef()) &&
                     hedefGovdeAl(f, hedef);
  if (gecir) {
    kenarIslemleriniUygula(f, hedef);
  } else {
    for (KenarIslemKaydi& k : f.kenarIslemleri()) k.hata = "Feature kurulamadı: uygulanacak gövde yok";
  }
  // A feature that never built has no node that could show an old body.
  if (!d) return;
  d->donusum = DonusumBilesen{};
  if (gecir) {
    d->govde = std::make_shared<geometri::BrepGovde>(std::move(hedef));
    sahne->geometriGuncelle(*d);
    if (Dugum* h = sahne->dugum(f.hedef())) h->gorunur = false;
  } else {
    sonucDugumunuBosalt(*sahne, *d);
  }
  bagimlilariYenile(f);
}

void sonucDugumunuBosalt(Sahne& sahne, Dugum& d) {
  d.govde.reset();
  sahne.agYukle(d, {}, {}, {});
  if (!d.kutu.gecerli()) d.kutu = {{-0.01f, -0.01f, -0.01f}, {0.01f, 0.01f, 0.01f}};
}

void PartDesignSistemi::gsdSonucuDegisti(VarlikId dugum) {
  const Dugum* d = sahne->dugum(dugum);
  if (!d || (d->tip != dugum_tip::GsdEgri && d->tip != dugum_tip::GsdYuzey)) return;
  // A rebuild may change the list, so it is indexed afresh.
  for (size_t i = 0; i < featureler.size(); ++i) {
    Feature* f = featureBul(featureler[i]);
    if (f && f->hedef() == dugum && !cekirdek->kirliVarliklar().count(f->varlik())) featureOlustur(*f);
  }
}

std::vector<std::string> PartDesignSistemi::basarisizOncekiler(VarlikId dugum) {
  // The nodes the body is built from: its own, its feature's target, that one's target and so on.
  std::vector<VarlikId> zincir;
  for (size_t adim = 0; dugum != VARLIK_YOK && adim <= featureler.size(); ++adim) {
    zincir.push_back(dugum);
    const Feature* f = featureBul(sonucSahibi(dugum));
    if (!f) break;
    dugum = f->hedef();
  }
  auto icinde = [&](VarlikId v) {
    return v != VARLIK_YOK && std::find(zincir.begin(), zincir.end(), v) != zincir.end();
  };
  std::vector<std::string> adlar;
  for (const VarlikId v : zincir)
    if (const gsd::GsdFeature* g = gsd::basarisizOge(cekirdek->dunya(), v)) adlar.push_back(g->ad());
  for (const VarlikId id : featureler)
    if (const Feature* f = featureBul(id);
        f && !f->hata().empty() && (icinde(f->sonuc()) || icinde(f->hedef())))
      adlar.push_back(f->ad());
  return adlar;
}

void PartDesignSistemi::delikOlustur(Feature& f) {
  geometri::DelikParametreleri p;
  const int tur = secim(f, "tip");
  p.tip = (tur == 1 || tur == 2) ? tur : 0;
  p.cap = f.parametre("cap", 5.0);
  p.derinlik = f.parametre("derinlik", 10.0);
  p.cbDerinlik = f.parametre("cbDerinlik", 4.0);
  p.ikinciCap = p.tip == 2 ? f.parametre("csCap", 10.0) : f.parametre("cbCap", 10.0);
  p.csAci = f.parametre("csAci", 90.0);
  p.vDip = acik(f, "vDip");
  if (acik(f, "disli")) p.cap = metrikDisli(secim(f, "disliStd")).matkapCapi;
  if (p.cap <= 1e-6 || p.derinlik <= 1e-6) {
    f.hataAyarla("Çap ve derinlik pozitif olmalı");
    return;
  }
  // A hole tied to a face starts on it wherever the target's rebuild has moved that face.
  if (f.parametreler().count("yuzYeri")) {
    geometri::BrepGovde hedef;
    if (hedefGovdeAl(f, hedef)) delikYuzunuIzle(hedef, f.parametreler());
  }
  const Vec3<double> konum{f.parametre("konumX", 0.0), f.parametre("konumY", 0.0),
                           f.parametre("konumZ", 0.0)};
  cikarmaUygula(f, geometri::delikAraci(konum, delikYonu(f.parametreler()), p));
}

void PartDesignSistemi::delikBaginiYenile(Feature& f, const ParametreHaritasi& once) {
  if (f.tip() != "hole" || !delikYeriDegisti(once, f.parametreler())) return;
  // A tie the caller gives with the place stands; otherwise the place given is tied anew.
  const ParametreHaritasi& p = f.parametreler();
  for (const char* k : {"yuzYeri", "yuzOfset"})
    if (p.count(k) != once.count(k) || (p.count(k) && p.at(k) != once.at(k))) return;
  geometri::BrepGovde hedef;
  if (hedefGovdeAl(f, hedef)) delikYuzeBagla(hedef, f.parametreler());
}

void PartDesignSistemi::profilOlustur(Feature& f) {
  sketchIziKaydet(f);
  SketchProfili profil;
  if (!sketchProfiliCikar(*sahne, f.sketch(), profil)) {
    f.hataAyarla("Kapalı bir sketch profili gerekli");
    return;
  }
  const bool ters = acik(f, "tersYon");
  const bool ekleme = eklemeMi(f.tip());
  geometri::BrepGovde govde;
  const std::vector<Dongu3>& donguler = profil.donguler;
  const Vec3<double>& normal = profil.normal;
  const EskizCercevesi& cerceve = profil.cerceve;
  if (f.tip() == "shaft" || f.tip() == "groove") {
    const double aci = f.parametre("aci", 360.0);
    if (aci <= 1e-6) {
      f.hataAyarla("Açı pozitif olmalı");
      return;
    }
    Vec3<double> merkez{0.0, 0.0, 0.0};
    Vec3<double> eksen{0.0, 0.0, 1.0};
    switch (secim(f, "eksen")) {
      case 0:
        merkez = cerceve[0];
        eksen = cerceve[1];
        break;
      case 1:
        merkez = cerceve[0];
        eksen = cerceve[2];
        break;
      case 2:
        eksen = {1.0, 0.0, 0.0};
        break;
      case 3:
        eksen = {0.0, 1.0, 0.0};
        break;
      default:
        break;
    }
    if (ters) eksen = -eksen;
    govde = kesinYoksaKirisle(
        profil, [&](const auto& p) { return geometri::egriDondurmeOlustur(p, merkez, eksen, aci); },
        [&] { return geometri::dondurmeOlustur(donguler, merkez, eksen, aci); });
    if (!govde.gecerli()) {
      f.hataAyarla("Döndürme başarısız (eksen profili kesiyor olabilir)");
      return;
    }
  } else {
    const bool simetrik = acik(f, "simetrik");
    const double mesafe = f.parametre(ekleme ? "uzunluk" : "derinlik", 10.0);
    if (mesafe <= 1e-6) {
      f.hataAyarla("Uzunluk/derinlik pozitif olmalı");
      return;
    }
    Vec3<double> yon = normal;
    // A pocket cuts into its target: when the body lies behind the sketch plane (a sketch on one
    // of its faces, whose normal points out of it) the default direction is turned round.
    geometri::BrepGovde hedef;
    if (!ekleme && !simetrik && hedefGovdeAl(f, hedef)) {
      const geometri::KutleOzellikleri k = geometri::kutleOzellikleri(hedef, 1.0);
      if (k.gecerli && (k.merkez - cerceve[0]).nokta(normal) < 0.0) yon = -normal;
    }
    if (ters) yon = -yon;
    govde = kesinYoksaKirisle(
        profil, [&](const auto& p) { return geometri::egriPrizmaOlustur(p, yon, mesafe, simetrik); },
        [&] { return geometri::prizmaOlustur(donguler, yon, mesafe, simetrik); });
    if (!govde.gecerli()) {
      f.hataAyarla("Prizma oluşturulamadı (profil geçersiz olabilir)");
      return;
    }
  }
  if (ekleme)
    sonucUygula(f, std::move(govde), true);
  else
    cikarmaUygula(f, std::move(govde));
}

bool PartDesignSistemi::sketchIziAl(VarlikId sketch, SketchIzi& iz) {
  const auto* s = dynamic_cast<const SketchNesnesi*>(nesneBul(cekirdek->dunya(), sketch));
  if (!s) return false;
  const Dugum* destek = sahne->dugum(s->duzlem());
  if (!destek) return false;
  iz.degerler = s->eskiz().parametreler();
  const DonusumBilesen& t = destek->donusum;
  iz.degerler.insert(iz.degerler.end(), {t.konum.x, t.konum.y, t.konum.z, t.donus.x, t.donus.y, t.donus.z,
                                         t.donus.w, t.olcek.x, t.olcek.y, t.olcek.z});
  iz.yapilar.clear();
  for (const eskiz::EskizGeometri& g : s->eskiz().geometriler()) {
    for (const int i : {g.baslangic.x, g.baslangic.y, g.bitis.x, g.bitis.y, g.merkez.x, g.merkez.y, g.yaricap,
                        g.yaricap2, g.donme, g.baslangicAci, g.bitisAci})
      iz.yapilar.push_back(static_cast<uint32_t>(i));
    iz.yapilar.push_back(g.tip);
    iz.yapilar.push_back(g.yapi);
  }
  return true;
}

void PartDesignSistemi::sketchIziKaydet(const Feature& f) {
  SketchIzi iz;
  if (sketchIziAl(f.sketch(), iz))
    izler_[f.varlik()] = std::move(iz);
  else
    izler_.erase(f.varlik());
}

void PartDesignSistemi::sketchDegisti(VarlikId varlik) {
  // A solve that lands on the same point within rounding is no change.
  auto ayni = [](const SketchIzi& a, const SketchIzi& b) {
    if (a.yapilar != b.yapilar || a.degerler.size() != b.degerler.size()) return false;
    for (size_t i = 0; i < a.degerler.size(); ++i)
      if (!(std::abs(a.degerler[i] - b.degerler[i]) <= 1e-12 * std::max(1.0, std::abs(a.degerler[i]))))
        return false;
    return true;
  };
  if (varlik == VARLIK_YOK) return;
  // A rebuild may change the list, so it is indexed afresh.
  SketchIzi simdi;
  for (size_t i = 0; i < featureler.size(); ++i) {
    const VarlikId id = featureler[i];
    Feature* f = featureBul(id);
    if (!f || f->tip() == "hole" || cekirdek->kirliVarliklar().count(id)) continue;
    const auto* sketch = dynamic_cast<const SketchNesnesi*>(nesneBul(cekirdek->dunya(), f->sketch()));
    if (!sketch || (f->sketch() != varlik && sketch->duzlem() != varlik)) continue;
    if (!sketchIziAl(f->sketch(), simdi)) continue;
    const auto it = izler_.find(id);
    if (it != izler_.end() && ayni(it->second, simdi)) continue;
    featureOlustur(*f);
  }
}

VarlikId PartDesignSistemi::sonucSahibi(VarlikId dugum) {
  if (dugum == VARLIK_YOK) return VARLIK_YOK;
  for (const VarlikId id : featureler)
    if (const Feature* g = featureBul(id); g && g->sonuc() == dugum) return id;
  return VARLIK_YOK;
}

bool PartDesignSistemi::kendiSonucuMu(const Feature& f, VarlikId hedef) {
  // Walk the chain of results: a target made by a feature that cuts f's result would cut itself.
  for (size_t adim = 0; hedef != VARLIK_YOK && adim <= featureler.size(); ++adim) {
    if (hedef == f.sonuc()) return true;
    const Feature* sahip = featureBul(sonucSahibi(hedef));
    if (!sahip) return false;
    if (sahip == &f) return true;
    hedef = sahip->hedef();
  }
  return false;
}

bool PartDesignSistemi::hedefGovdeAl(const Feature& f, geometri::BrepGovde& hedef) {
  const Dugum* d = sahne->dugum(f.hedef());
  if (!d || !d->govde || !d->govde->gecerli()) return false;
  hedef = geometri::donustur(*d->govde, d->donusum);
  return hedef.gecerli();
}

void PartDesignSistemi::cikarmaUygula(Feature& f, geometri::BrepGovde arac) {
  if (!arac.gecerli()) {
    f.hataAyarla("Kesme aracı oluşturulamadı");
    return;
  }
  if (f.sonuc() != VARLIK_YOK && kendiSonucuMu(f, f.hedef())) {
    f.hataAyarla("Hedef, feature'ın kendi sonucu olamaz");
    return;
  }
  geometri::BrepGovde hedef;
  if (!hedefGovdeAl(f, hedef)) {
    // A target emptied by the failure of the feature that makes it names that feature.
    // A target emptied by the failure of the feature or shape-design element that makes it names
    // that one.
    const Feature* sahip = featureBul(sonucSahibi(f.hedef()));
    const gsd::GsdFeature* oge = gsd::basarisizOge(cekirdek->dunya(), f.hedef());
    if (sahip && !sahip->hata().empty())
      f.hataAyarla("Bağlı olduğu feature başarısız: " + sahip->ad());
    else if (oge)
      f.hataAyarla("Bağlı olduğu feature başarısız: " + oge->ad());
    else
      f.hataAyarla("Hedef katı gövde gerekli");
    return;
  }
  geometri::BrepGovde sonuc = geometri::cikar(hedef, arac);
  if (!sonuc.gecerli()) {
    f.hataAyarla("Boolean çıkarma başarısız");
    return;
  }
  // A cut that misses the body must not pass for a finished feature.
  const double once = hedef.hacim();
  if (once - sonuc.hacim() <= 1e-9 * std::max(1.0, once)) {
    f.hataAyarla("Kesme gövdeden malzeme kaldırmadı (yönü ve konumu kontrol edin)");
    return;
  }
  // Nor a hole that opens on no face: it would leave a sealed void inside, seen by nobody. (A groove
  // may make an inner channel on purpose.)
  if (f.tip() == "hole" && icBosluklar(sonuc) > icBosluklar(hedef)) {
    f.hataAyarla(
        "Delik hiçbir yüzde açılmıyor: gövdenin içinde kapalı bir boşluk kalırdı (konumu ve yönü "
        "kontrol edin)");
    return;
  }
  sonucUygula(f, std::move(sonuc), false);
}

void PartDesignSistemi::kenarIslemleriniUygula(Feature& f, geometri::BrepGovde& govde) {
  for (KenarIslemKaydi& k : f.kenarIslemleri()) {
    geometri::BrepGovde sonuc;
    k.hata = kenarIslemiYap(govde, k, sonuc);
    if (k.hata.empty())
      govde = std::move(sonuc);
    else
      gunlukUyari("{}: {} uygulanamadı: {}", f.ad(), kenarIslemAdi(k), k.hata);
  }
}

bool PartDesignSistemi::duzlemUzerindeKurulu(const Feature& f, VarlikId duzlem) {
  const Feature* g = &f;
  for (size_t adim = 0; g && adim <= featureler.size(); ++adim) {
    const auto* s = dynamic_cast<const SketchNesnesi*>(nesneBul(cekirdek->dunya(), g->sketch()));
    if (s && s->duzlem() == duzlem) return true;
    g = featureBul(sonucSahibi(g->hedef()));
  }
  return false;
}

void PartDesignSistemi::yuzDuzlemleriniTasi(const Feature& f, const geometri::BrepGovde& eski,
                                            const geometri::BrepGovde& yeni) {
  // The planes to follow, taken before any of them moves (a move rebuilds features, which may add
  // or remove nodes). A body built on a plane's sketches does not carry that plane.
  std::vector<VarlikId> duzlemler;
  for (const Dugum& d : sahne->dugumler())
    if (d.tip == dugum_tip::Duzlem && d.ad.rfind(YUZ_DUZLEMI_ADI, 0) == 0) duzlemler.push_back(d.varlik);
  std::erase_if(duzlemler, [&](VarlikId id) { return duzlemUzerindeKurulu(f, id); });
  if (duzlemler.empty()) return;
  const double olcek = std::max(1.0, geometri::sinirBoyutu(eski).uzunluk());
  for (const VarlikId id : duzlemler) {
    Dugum* p = sahne->dugum(id);
    if (!p) continue;
    const Vec3<double> o = p->donusum.konum;
    const Vec3<double> n = p->donusum.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
    // The plane stands on a face of the old body that looks its way.
    auto ayniYondeYuzler = [&](const geometri::BrepGovde& g) {
      std::vector<double> yerler;
      geometri::YuzBilgisi b;
      for (int32_t y = 1; g.yuzBilgisi(y, b); ++y)
        if (b.duzlem && b.normal.nokta(n) > 1.0 - 1e-9) yerler.push_back(b.merkez.nokta(n));
      return yerler;
    };
    const double yer = o.nokta(n);
    const std::vector<double> eskiYerler = ayniYondeYuzler(eski);
    if (std::none_of(eskiYerler.begin(), eskiYerler.end(),
                     [&](double s) { return std::abs(s - yer) <= 1e-7 * olcek; }))
      continue;
    // The face is found again at the same share of the body's extent along the normal.
    double a0 = 0.0, a1 = 0.0, b0 = 0.0, b1 = 0.0;
    if (!geometri::yondekiAralik(eski, n, a0, a1) || !geometri::yondekiAralik(yeni, n, b0, b1)) continue;
    const double pay = a1 - a0 > 1e-12 ? (yer - a0) / (a1 - a0) : 0.5;
    const double beklenen = b0 + pay * (b1 - b0);
    const std::vector<double> yeniYerler = ayniYondeYuzler(yeni);
    if (yeniYerler.empty()) continue;
    const double yeniYer = *std::min_element(yeniYerler.begin(), yeniYerler.end(), [&](double a, double b) {
      return std::abs(a - beklenen) < std::abs(b - beklenen);
    });
    if (std::abs(yeniYer - yer) <= 1e-9 * olcek) continue;
    p->donusum.konum = o + n * (yeniYer - yer);
    cekirdek->olaylar().yayinla(DonusumDegisti{id});
  }
}

void PartDesignSistemi::sonucUygula(Feature& f, geometri::BrepGovde govde, bool ekleme) {
  kenarIslemleriniUygula(f, govde);
  Dugum* d = sahne->dugum(f.sonuc());
  // The body it had: planes made on its faces follow those faces to the new one.
  const std::shared_ptr<geometri::BrepGovde> eski = d ? d->govde : nullptr;
  if (!d) {
    d = sahne->dugumEkle(dugum_tip::Govde);
    d->ad = f.ad().empty() ? f.tip() : f.ad();
    d->renk = ekleme ? EKLEME_RENGI : CIKARMA_RENGI;
    f.sonucAyarla(d->varlik);
  }
  d->donusum = DonusumBilesen{};
  d->govde = std::make_shared<geometri::BrepGovde>(std::move(govde));
  sahne->geometriGuncelle(*d);
  if (!ekleme)
    if (Dugum* h = sahne->dugum(f.hedef())) h->gorunur = false;
  cekirdek->olaylar().yayinla(FeatureHesaplandi{f.varlik()});
  if (const Dugum* n = sahne->dugum(f.sonuc()); eski && eski->gecerli() && n && n->govde) {
    const std::shared_ptr<geometri::BrepGovde> yeni = n->govde;
    yuzDuzlemleriniTasi(f, *eski, *yeni);
  }
  bagimlilariYenile(f);
}

void PartDesignSistemi::bagimlilariYenile(const Feature& f) {
  if (f.sonuc() == VARLIK_YOK) return;
  yapimda_.push_back(f.varlik());
  const std::vector<VarlikId> liste = featureler;
  for (const VarlikId id : liste) {
    Feature* g = featureBul(id);
    if (!g || g == &f || g->hedef() != f.sonuc()) continue;
    if (std::find(yapimda_.begin(), yapimda_.end(), id) != yapimda_.end()) continue;
    featureOlustur(*g);
  }
  yapimda_.pop_back();
}

void PartDesignSistemi::silmeOncesi(Feature& f) {
  if (eklemeMi(f.tip())) return;
  Dugum* h = sahne->dugum(f.hedef());
  if (!h) return;
  // Another feature still cutting the same target keeps it hidden: its result stands for it.
  for (const VarlikId id : featureler) {
    const Feature* g = featureBul(id);
    if (g && g != &f && g->hedef() == f.hedef() && !eklemeMi(g->tip()) && sahne->dugum(g->sonuc())) return;
  }
  h->gorunur = true;
}

void PartDesignSistemi::featureSil(VarlikId id) {
  Feature* f = featureBul(id);
  if (!f) return;
  silmeOncesi(*f);
  if (f->sonuc() != VARLIK_YOK && cekirdek->dunya().yasiyor(f->sonuc())) sahne->sil(f->sonuc());
  cekirdek->dunya().yokEt(id);
  izler_.erase(id);
  featureler.erase(std::remove(featureler.begin(), featureler.end(), id), featureler.end());
  if (sonFeature == id) sonFeature = VARLIK_YOK;
  cekirdek->olaylar().yayinla(FeatureSilindi{id});
}

void PartDesignSistemi::parametreAyarla(VarlikId id, const std::string& anahtar, double deger) {
  Feature* f = featureBul(id);
  if (!f) return;
  // Refused with the message; the value and the body stay as they were.
  if (!std::isfinite(deger)) return f->hataAyarla(sayiDegilMesaji(anahtar));
  const ParametreHaritasi once = f->parametreler();
  f->parametreAyarla(anahtar, deger);
  delikBaginiYenile(*f, once);
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureGuncellendi{id});
}

void PartDesignSistemi::parametreleriAyarla(VarlikId id, const ParametreHaritasi& harita) {
  Feature* f = featureBul(id);
  if (!f) return;
  if (std::string m = sayiOlmayanParametre(harita); !m.empty()) return f->hataAyarla(std::move(m));
  const ParametreHaritasi once = f->parametreler();
  f->parametreler() = harita;
  delikBaginiYenile(*f, once);
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureGuncellendi{id});
}

void PartDesignSistemi::baglantilariAyarla(VarlikId id, VarlikId sketch, VarlikId hedef) {
  Feature* f = featureBul(id);
  if (!f) return;
  if (hedef != f->hedef()) {
    silmeOncesi(*f);
    f->hedefAyarla(hedef);
  }
  f->sketchAyarla(sketch);
}

void PartDesignSistemi::parametreDuzenle(VarlikId id, const std::string& anahtar, double deger) {
  Feature* f = featureBul(id);
  if (!f) return;
  if (!std::isfinite(deger)) return f->hataAyarla(sayiDegilMesaji(anahtar));
  ParametreHaritasi eski = f->parametreler();
  const auto it = eski.find(anahtar);
  if (it != eski.end() && it->second == deger) return;
  ParametreHaritasi yeni = eski;
  yeni[anahtar] = deger;
  parametreleriAyarla(id, yeni);
  cekirdek->islemUygula(std::make_unique<FeatureDuzenleIslem>(this, id, std::move(eski), std::move(yeni)));
}

bool PartDesignSistemi::kenarIslemiEkle(VarlikId id, bool yuvarlat, double deger,
                                        const std::vector<int32_t>& kenarlar) {
  Feature* f = featureBul(id);
  Dugum* d = f ? sahne->dugum(f->sonuc()) : nullptr;
  // A failed feature shows no body of its own to round.
  if (!d || !d->govde || !d->govde->gecerli() || !(deger > 1e-9) || !f->hata().empty()) return false;
  KenarIslemKaydi k{yuvarlat, deger, geometri::kenarIzleri(*d->govde, kenarlar), {}};
  // Applied on the edges its signatures find, so that a rebuild finds and rounds the same ones.
  geometri::BrepGovde sonuc;
  if (!kenarIslemiYap(*d->govde, k, sonuc).empty()) return false;
  f->kenarIslemleri().push_back(std::move(k));
  d->govde = std::make_shared<geometri::BrepGovde>(std::move(sonuc));
  sahne->geometriGuncelle(*d);
  cekirdek->olaylar().yayinla(FeatureHesaplandi{id});
  bagimlilariYenile(*f);
  return true;
}

void PartDesignSistemi::kenarIslemleriAyarla(VarlikId id, std::vector<KenarIslemKaydi> liste) {
  Feature* f = featureBul(id);
  if (!f) return;
  f->kenarIslemleri() = std::move(liste);
  featureOlustur(*f);
  cekirdek->olaylar().yayinla(FeatureGuncellendi{id});
}

void PartDesignSistemi::kenarIslemleriKaydet(Feature& f, std::vector<KenarIslemKaydi> sonra, bool yuvarlat) {
  const VarlikId id = f.varlik();
  std::vector<KenarIslemKaydi> once = f.kenarIslemleri();
  kenarIslemleriAyarla(id, sonra);
  std::vector<KenarIslemleriIslem::Degisim> d{{id, std::move(once), std::move(sonra)}};
  cekirdek->islemUygula(std::make_unique<KenarIslemleriIslem>(this, yuvarlat, std::move(d)));
}

bool PartDesignSistemi::kenarIslemiDegerAyarla(VarlikId id, size_t sira, double deger) {
  Feature* f = featureBul(id);
  if (!f || sira >= f->kenarIslemleri().size() || !std::isfinite(deger) || !(deger > 1e-9)) return false;
  if (f->kenarIslemleri()[sira].deger == deger) return false;
  std::vector<KenarIslemKaydi> sonra = f->kenarIslemleri();
  sonra[sira].deger = deger;
  kenarIslemleriKaydet(*f, std::move(sonra), f->kenarIslemleri()[sira].yuvarlat);
  return true;
}

bool PartDesignSistemi::kenarIslemiSil(VarlikId id, size_t sira) {
  Feature* f = featureBul(id);
  if (!f || sira >= f->kenarIslemleri().size()) return false;
  std::vector<KenarIslemKaydi> sonra = f->kenarIslemleri();
  const bool yuvarlat = sonra[sira].yuvarlat;
  sonra.erase(sonra.begin() + static_cast<std::ptrdiff_t>(sira));
  kenarIslemleriKaydet(*f, std::move(sonra), yuvarlat);
  return true;
}

FeatureAnlik PartDesignSistemi::anlikGoruntu(VarlikId id) {
  const Feature* f = featureBul(id);
  if (!f) return {};
  return {f->tip(), f->ad(), f->sketch(), f->hedef(), f->parametreler(), f->sonuc(), f->kenarIslemleri()};
}

bool PartDesignSistemi::geriYukle(const FeatureAnlik& anlik, VarlikId id) {
  const FeatureTanim* t = anlik.tip.empty() ? nullptr : featureTanimBul(anlik.tip);
  if (!t || id == VARLIK_YOK || featureBul(id)) return false;
  Dunya& dunya = cekirdek->dunya();
  dunya.olusturKimlikle(id);
  auto yeni = std::make_unique<Feature>(id, this, anlik.tip);
  yeni->adAyarla(anlik.ad.empty() ? t->ad : anlik.ad);
  yeni->sketchAyarla(anlik.sketch);
  yeni->hedefAyarla(anlik.hedef);
  for (const auto& [k, v] : anlik.parametreler) yeni->parametreAyarla(k, v);
  yeni->kenarIslemleri() = anlik.kenarIslemleri;
  auto* f = static_cast<Feature*>(dunya.nesneEkle(std::move(yeni)));
  dunya.ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<FeatureGorunum>(id, this, t->simge));
  featureler.push_back(id);
  featureOlustur(*f);
  // The restored feature has a new result node: features that cut the old one follow it.
  if (anlik.sonuc != VARLIK_YOK && f->sonuc() != VARLIK_YOK && f->sonuc() != anlik.sonuc) {
    const std::vector<VarlikId> liste = featureler;
    for (const VarlikId g : liste)
      if (Feature* b = featureBul(g); b && b != f && b->hedef() == anlik.sonuc) {
        b->hedefAyarla(f->sonuc());
        featureOlustur(*b);
      }
  }
  cekirdek->olaylar().yayinla(FeatureEklendi{id}, t->ad.c_str());
  return true;
}

bool PartDesignSistemi::hedefUygunMu(VarlikId feature, VarlikId hedef) {
  const Feature* f = featureBul(feature);
  const Dugum* d = sahne->dugum(hedef);
  if (!f || !d || !d->govde || !d->govde->gecerli()) return false;
  return !kendiSonucuMu(*f, hedef);
}

VarlikId PartDesignSistemi::belgedenEkle(const FeatureAnlik& anlik, const std::string& hata) {
  const FeatureTanim* t = anlik.tip.empty() ? nullptr : featureTanimBul(anlik.tip);
  if (!t) return VARLIK_YOK;
  Dunya& dunya = cekirdek->dunya();
  const VarlikId id = dunya.olustur();
  auto yeni = std::make_unique<Feature>(id, this, anlik.tip);
  yeni->adAyarla(anlik.ad.empty() ? t->ad : anlik.ad);
  yeni->sketchAyarla(anlik.sketch);
  yeni->hedefAyarla(anlik.hedef);
  for (const auto& [k, v] : anlik.parametreler) yeni->parametreAyarla(k, v);
  yeni->kenarIslemleri() = anlik.kenarIslemleri;
  // A result node that is another feature's already, or not a body node, is not taken over.
  if (const Dugum* d = sahne->dugum(anlik.sonuc);
      d && d->tip == dugum_tip::Govde && !sonucSahibi(anlik.sonuc))
    yeni->sonucAyarla(anlik.sonuc);
  yeni->hataAyarla(hata);
  auto* f = static_cast<Feature*>(dunya.nesneEkle(std::move(yeni)));
  dunya.ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<FeatureGorunum>(id, this, t->simge));
  featureler.push_back(id);
  if (f->sonuc() == VARLIK_YOK)
    featureOlustur(*f);
  else if (f->tip() != "hole")
    sketchIziKaydet(*f);
  cekirdek->olaylar().yayinla(FeatureEklendi{id}, f->ad().c_str());
  return id;
}

void PartDesignSistemi::egriliSonuclariYenile(const std::vector<VarlikId>& okunanlar) {
  for (const VarlikId id : okunanlar) {
    Feature* f = featureBul(id);
    if (!f || f->tip() == "hole" || !f->hata().empty() || f->sonuc() == VARLIK_YOK) continue;
    const eskiz::EskizVeri* e = eskizBul(cekirdek->dunya(), f->sketch());
    const Dugum* d = sahne->dugum(f->sonuc());
    if (!e || !d || !d->govde || egriYuzuVar(*d->govde)) continue;
    const bool egrili = std::any_of(e->geometriler().begin(), e->geometriler().end(), [](const auto& g) {
      return g.yapi == 0 && (g.tip == eskiz::Daire || g.tip == eskiz::Yay || g.tip == eskiz::Elips);
    });
    if (egrili) featureOlustur(*f);
  }
}

bool PartDesignSistemi::onayla(VarlikId id) {
  const Feature* f = featureBul(id);
  if (!f || !f->hata().empty()) return false;
  if (sonFeature == id) sonFeature = VARLIK_YOK;
  return true;
}

}  // namespace zerka::parca
