#include "zerka/belge/sahne_islemleri.h"

#include <algorithm>
#include <unordered_set>

#include "zerka/belge/grup_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/olay.h"

namespace zerka {

namespace {

// The entity followed by everything below it when it is a group, parents before children.
void altAgacTopla(Dunya& dunya, VarlikId id, std::vector<VarlikId>& cikti) {
  if (std::find(cikti.begin(), cikti.end(), id) != cikti.end()) return;
  cikti.push_back(id);
  if (!dynamic_cast<GrupNesnesi*>(nesneBul(dunya, id))) return;
  auto& depo = dunya.depo<HiyerarsiBilesen>();
  std::vector<VarlikId> cocuklar;
  for (size_t i = 0; i < depo.boyut(); ++i)
    if (depo.yogun()[i].ebeveyn == id) cocuklar.push_back(depo.varliklar()[i]);
  std::sort(cocuklar.begin(), cocuklar.end());
  for (VarlikId c : cocuklar) altAgacTopla(dunya, c, cikti);
}

}  // namespace

void EkleIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (uygulandi) {
    sahne->geriYukle(anlik);
    return;
  }
  const Dugum* d = sahne->primitifEkle(tip);
  anlik = sahne->anlikGoruntu(d->varlik);
  uygulandi = true;
}

void EkleIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  if (anlik.varlik == VARLIK_YOK) return;
  // The body as it stands now: changes that leave no undo step of their own (a macro's size and
  // position setters) come back with the redo instead of the defaults of the first apply.
  if (sahne->dugum(anlik.varlik)) anlik = sahne->anlikGoruntu(anlik.varlik);
  sahne->sil(anlik.varlik);
}

void SilIslem::uygula(Cekirdek&, OlayGunlugu&) {
  anliklar.clear();
  Dunya& dunya = sahne->dunya();
  std::vector<VarlikId> hepsi;
  hepsi.reserve(varliklar.size());
  for (VarlikId id : varliklar)
    if (dunya.yasiyor(id)) altAgacTopla(dunya, id, hepsi);
  anliklar.reserve(hepsi.size());
  for (VarlikId id : hepsi) {
    AnlikGoruntu s = sahne->anlikGoruntu(id);
    if (s.varlik == VARLIK_YOK) s = sahne->grupAnlikGoruntu(id);
    if (s.varlik == VARLIK_YOK) continue;
    anliklar.push_back(std::move(s));
  }
  // Entities that stay (not in the list, or without a snapshot) but hang below one that goes.
  std::unordered_set<VarlikId> gidenler;
  for (const AnlikGoruntu& s : anliklar) gidenler.insert(s.varlik);
  auto siliniyor = [&gidenler](VarlikId v) { return gidenler.count(v) != 0; };
  cocukBaglari.clear();
  auto& hiyerarsi = dunya.depo<HiyerarsiBilesen>();
  for (size_t i = 0; i < hiyerarsi.boyut(); ++i) {
    const VarlikId cocuk = hiyerarsi.varliklar()[i];
    const VarlikId ebeveyn = hiyerarsi.yogun()[i].ebeveyn;
    if (ebeveyn != VARLIK_YOK && siliniyor(ebeveyn) && !siliniyor(cocuk))
      cocukBaglari.emplace_back(cocuk, ebeveyn);
  }
  siralar.clear();
  for (const AnlikGoruntu& s : anliklar)
    if (const SiraBilesen* b = dunya.bul<SiraBilesen>(s.varlik)) siralar.emplace_back(s.varlik, *b);
  for (const AnlikGoruntu& s : anliklar) sahne->sil(s.varlik);
}

void SilIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  for (const AnlikGoruntu& s : anliklar) sahne->geriYukle(s);
  for (const auto& [varlik, sira] : siralar)
    if (sahne->dunya().yasiyor(varlik)) sahne->dunya().ekle<SiraBilesen>(varlik, sira);
  for (const auto& [cocuk, ebeveyn] : cocukBaglari)
    if (sahne->dunya().yasiyor(cocuk) && sahne->dunya().yasiyor(ebeveyn))
      sahne->ebeveynAyarla(cocuk, ebeveyn);
}

void BooleanIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (uygulandi) {
    // Redo: the result of the recorded operands comes back under its id.
    if (sonucAnlik.varlik == VARLIK_YOK) return;
    sahne->geriYukle(sonucAnlik);
    if (anlikA.varlik != VARLIK_YOK) sahne->sil(anlikA.varlik);
    if (anlikB.varlik != VARLIK_YOK) sahne->sil(anlikB.varlik);
    sahne->sec({sonucAnlik.varlik, 0}, false);
    return;
  }
  uygulandi = true;
  const std::vector<VarlikId> ids = sahne->seciliVarliklar();
  if (ids.size() == 2) {
    anlikA = sahne->anlikGoruntu(ids[0]);
    anlikB = sahne->anlikGoruntu(ids[1]);
  }
  const VarlikId r = sahne->booleanUygula(tur);
  sonucAnlik = r != VARLIK_YOK ? sahne->anlikGoruntu(r) : AnlikGoruntu{};
  // Without a result the operands stay: an undo must not restore them a second time.
  if (r == VARLIK_YOK) anlikA = anlikB = AnlikGoruntu{};
}

void BooleanIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  if (sonucAnlik.varlik != VARLIK_YOK) {
    // As for an added body: a redo brings the result back as it stood when it was undone.
    if (sahne->dugum(sonucAnlik.varlik)) sonucAnlik = sahne->anlikGoruntu(sonucAnlik.varlik);
    sahne->sil(sonucAnlik.varlik);
  }
  if (anlikA.varlik != VARLIK_YOK) sahne->geriYukle(anlikA);
  if (anlikB.varlik != VARLIK_YOK) sahne->geriYukle(anlikB);
}

void DuzenleIslem::uygula(Cekirdek&, OlayGunlugu& olaylar) {
  if (ilkUygulamaAtla) {
    ilkUygulamaAtla = false;
    return;
  }
  anlikUygula(sonra, olaylar);
}

void DuzenleIslem::geriAl(Cekirdek&, OlayGunlugu& olaylar) { anlikUygula(once, olaylar); }

void DuzenleIslem::anlikUygula(const AnlikGoruntu& s, OlayGunlugu& olaylar) {
  Dugum* d = sahne->dugum(s.varlik);
  if (!d) return;
  const bool renkDegisti = d->renk.x != s.renk.x || d->renk.y != s.renk.y || d->renk.z != s.renk.z;
  const bool geometriDegisti = d->boyut[0] != s.boyut[0] || d->boyut[1] != s.boyut[1] ||
                               d->boyut[2] != s.boyut[2] || d->donusZ != s.donusZ || renkDegisti ||
                               d->govde != s.govde;
  const bool donusumDegisti = !(d->donusum == s.donusum);
  const bool gorunurlukDegisti = d->gorunur != s.gorunur;
  d->ad = s.ad;
  d->gorunur = s.gorunur;
  std::copy(s.boyut, s.boyut + 3, d->boyut);
  d->donusZ = s.donusZ;
  d->renk = s.renk;
  d->donusum = s.donusum;
  d->tabanda = s.tabanda;
  d->tabanZ = s.tabanZ;
  d->govde = s.govde;
  const VarlikId id = s.varlik;
  if (geometriDegisti) sahne->geometriGuncelle(*d);
  if (donusumDegisti) olaylar.yayinla(DonusumDegisti{id});
  if (gorunurlukDegisti) olaylar.yayinla(GorunurlukDegisti{id, s.gorunur});
  if (renkDegisti) olaylar.yayinla(RenkDegisti{id});
}

void DonusumIslem::uygula(Cekirdek&, OlayGunlugu& olaylar) {
  Dugum* d = sahne->dugum(varlik);
  if (!d) return;
  d->donusum = sonra;
  olaylar.yayinla(DonusumDegisti{varlik});
}

void DonusumIslem::geriAl(Cekirdek&, OlayGunlugu& olaylar) {
  Dugum* d = sahne->dugum(varlik);
  if (!d) return;
  d->donusum = once;
  olaylar.yayinla(DonusumDegisti{varlik});
}

}  // namespace zerka
