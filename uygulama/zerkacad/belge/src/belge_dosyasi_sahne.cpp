// Container file and the scene: the snapshot, body preparation, the apply step and the
// synchronous save and load.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/belge_sirasi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/geometri/degisim.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

// Moves a document between its stored records and the live scene. Saving goes through
// sahnedenBelge, which copies camera, groups, bodies and order into a ZerkaBelge that is then
// packed and written. Loading first turns the stored bodies into meshes in govdeleriHazirla,
// without touching the scene, and then belgeUygula creates the entities. Ids in the file differ
// from those the scene gives out, so hazir.eslem maps old to new; groups and bodies enter it as
// they are made, and later steps look up their links there, which fixes the order of the steps.
void Sahne::belgeUygula(Kamera& kamera, io::HazirYukleme& hazir) {
  std::unordered_map<uint32_t, uint32_t>& eslem = hazir.eslem;
  eslem.clear();
  io::siralariOku(hazir);
  // Ids are never given twice: everything the load makes comes after this one.
  hazir.siraYeri = dunya_->olustur();
  // Only the number of this entity is wanted: siraVer compares new ids with it and stores it in
  // each order record.
  dunya_->yokEt(hazir.siraYeri);
  hazir.atlananKayit = 0;
  // Groups are all created at the root first, because a record may name a parent that comes later
  // in the list. The second loop links them once every id is in the map.
  for (const io::AgacKaydi& a : hazir.agac) {
    const VarlikId yeni = grupEkle(a.ad, VARLIK_YOK);
    eslem[a.varlik] = yeni;
    if (!a.gorunur) dunya_->ekle<GorunurBilesen>(yeni, {false});
    if (a.agacSonunda) dunya_->ekle<AgacSonundaBilesen>(yeni, {a.agacSonuTuru});
    // The file's part-body group (the first of that name) becomes the scene's own when the scene
    // has none alive, so that new sketches go into it instead of a second group of the same name.
    if (a.ad == GOVDE_GRUBU_ADI && (govdeGrubu_ == VARLIK_YOK || !dunya_->yasiyor(govdeGrubu_)))
      govdeGrubu_ = yeni;
  }
  for (const io::AgacKaydi& a : hazir.agac) {
    if (a.ebeveyn == VARLIK_YOK) continue;
    auto it = eslem.find(a.ebeveyn);
    // A parent id that the map lacks leaves the group at the root.
    if (it != eslem.end()) ebeveynAyarla(eslem[a.varlik], it->second);
  }
  io::referanslariUygula(*this, hazir);
  if (vulkan_) {
    // The one-time command opened here is closed after the body loop, so the loop must not be left
    // early. Without a Vulkan context both steps are skipped.
    vulkan_->bekle();
    vulkan_->tekSeferlikKomutBasla();
  }
  for (io::GovdeDugumKaydi& g : hazir.govdeler) {
    const io::DugumKaydi& k = g.kayit;
    VarlikId ebeveyn = VARLIK_YOK;
    if (auto it = eslem.find(k.ebeveyn); k.ebeveyn != VARLIK_YOK && it != eslem.end()) ebeveyn = it->second;
    // Shape and meshes are moved out, so a prepared load can be applied only once. The record in
    // g.kayit stays whole and is read below.
    Dugum* d = ithalGovdeEkle(std::move(g.govde), std::move(g.ag), std::move(g.kenarlar),
                              std::move(g.noktalar), ebeveyn);
    d->tip = k.tip;
    d->ad = k.ad;
    d->gorunur = k.gorunur;
    d->renk = k.renk;
    d->saydamlik = k.saydamlik;
    d->boyutCarpani = k.boyutCarpani;
    for (int i = 0; i < 3; ++i) d->boyut[i] = k.boyut[i];
    d->donusZ = k.donusZ;
    d->donusum.konum = k.konum;
    d->donusum.donus = k.donus;
    d->donusum.olcek = k.olcek;
    // Entered now so that the sketch and system steps below can find the body by its file id.
    eslem[k.varlik] = d->varlik;
  }
  if (vulkan_) vulkan_->tekSeferlikKomutBitir();
  io::sketchleriUygula(*this, hazir);
  // The systems above the scene last: their records link to the bodies and sketches above.
  for (io::BelgeEki* ek : belgeEkleri_) hazir.atlananKayit += ek->belgedenUygula(hazir);
  for (const auto& [dosyaId, yeni] : eslem) hazir.siraVer(*dunya_, dosyaId, yeni);
  const io::KameraKaydi& c = hazir.kamera;
  kamera.durumAyarla(c.donus, c.merkez, c.mesafe, c.fovDerece, c.ortografik);
  kamera.orbitHassasiyetAyarla(c.orbitHassasiyet);
  kamera.panHassasiyetAyarla(c.panHassasiyet);
  kamera.zoomOranAyarla(c.zoomOran);
  kamera.yumusatmaAyarla(c.yumusatma);
}

namespace io {

// Gives a loaded entity its place in the order. With file id 40 and a stored position 3 the record
// is {siraYeri, 3}; with no stored position the file id stands in, giving {siraYeri, 40}.
void HazirYukleme::siraVer(Dunya& dunya, uint32_t dosyaId, VarlikId yeni) const {
  // Entities that were there before the load (the main planes it maps onto) keep their place.
  if (yeni == VARLIK_YOK || yeni <= siraYeri || !dunya.yasiyor(yeni)) return;
  const auto it = siralar.find(dosyaId);
  dunya.ekle<SiraBilesen>(yeni, {siraYeri, it != siralar.end() ? it->second : dosyaId});
}

void siralariOku(HazirYukleme& hazir) {
  hazir.siralar.clear();
  for (const EkChunk& c : hazir.ekler) {
    if (c.etiket != SIRA_ETIKETI) continue;
    Okuyucu o(c.yuk);
    const uint32_t n = o.oku<uint32_t>();
    // Each entry takes 12 bytes, a 4-byte id and an 8-byte position, matching what sahnedenBelge
    // writes. The length test stops a count larger than the payload: a count of 5 followed by 30
    // bytes yields two entries.
    for (uint32_t i = 0; i < n && !o.kesik && o.kalan() >= 12; ++i) {
      const uint32_t id = o.oku<uint32_t>();
      hazir.siralar[id] = o.oku<uint64_t>();
    }
  }
}

// Returns one colour per face, or an empty list when the node's own colour says it all. Colours
// held by the body win; otherwise they are rebuilt from the mesh, where renkler and yuzler run in
// parallel.
std::vector<Vec3<float>> yuzRenkleriTopla(const Dugum& d) {
  if (!d.govde || !d.govde->gecerli()) return {};
  if (!d.govde->yuzRenkleri().empty()) return d.govde->yuzRenkleri();
  const auto& C = d.renkler;
  const auto& F = d.yuzler;
  if (C.empty() || C.size() != F.size()) return {};
  // One entry per face the body has: a face number in the mesh past that names no face.
  const int32_t M = d.govde->altSekilSayisi(TopAbs_FACE);
  if (M <= 0) return {};
  bool farkli = false;
  for (const Vec3<float>& c : C)
    if (std::fabs(c.x - d.renk.x) > 1e-4f || std::fabs(c.y - d.renk.y) > 1e-4f ||
        std::fabs(c.z - d.renk.z) > 1e-4f) {
      farkli = true;
      break;
    }
  // Every mesh colour lies within 1e-4 of the node colour, so nothing needs storing per face.
  if (!farkli) return {};
  std::vector<Vec3<float>> sonuc(static_cast<size_t>(M), d.renk);
  // Face numbers start at 1. With three faces, F = {1, 1, 3} and only the last entry red, the
  // result is node colour, node colour, red. Faces that no entry names keep the node colour.
  for (size_t i = 0; i < C.size(); ++i)
    if (F[i] >= 1 && F[i] <= M) sonuc[static_cast<size_t>(F[i] - 1)] = C[i];
  return sonuc;
}

ZerkaBelge sahnedenBelge(Sahne& sahne, Kamera& kamera) {
  ZerkaBelge b;
  b.kamera.donus = kamera.yon();
  b.kamera.merkez = kamera.merkez();
  b.kamera.mesafe = kamera.mesafe();
  b.kamera.fovDerece = kamera.fovDerece();
  b.kamera.ortografik = kamera.ortografik();
  b.kamera.orbitHassasiyet = kamera.orbitHassasiyet();
  b.kamera.panHassasiyet = kamera.panHassasiyet();
  b.kamera.zoomOran = kamera.zoomOran();
  b.kamera.yumusatma = kamera.yumusatma();

  Dunya& dunya = sahne.dunya();
  auto& adlar = dunya.depo<AdBilesen>();
  for (size_t i = 0; i < adlar.boyut(); ++i) {
    const VarlikId id = adlar.varliklar()[i];
    const std::string& ad = adlar.yogun()[i].ad;
    // Entities with a node are handled by the body loop below.
    if (sahne.dugum(id) || ad == "Origin") continue;
    AgacKaydi a;
    a.varlik = id;
    if (const HiyerarsiBilesen* h = dunya.bul<HiyerarsiBilesen>(id)) a.ebeveyn = h->ebeveyn;
    if (const GorunurBilesen* g = dunya.bul<GorunurBilesen>(id)) a.gorunur = g->gorunur;
    a.ad = ad;
    if (const AgacSonundaBilesen* s = dunya.bul<AgacSonundaBilesen>(id)) {
      a.agacSonunda = true;
      a.agacSonuTuru = s->tur;
    }
    b.agac.push_back(std::move(a));
  }

  for (const Dugum& d : sahne.dugumler()) {
    // Only kinds 0 to 7 with a valid shape are stored, which also keeps the narrowing of tip to
    // uint8_t lossless.
    if (d.tip >= 8 || d.tip < 0 || !d.govde || !d.govde->gecerli()) continue;
    std::string brep = geometri::brepBaytYaz(*d.govde);
    if (brep.empty()) continue;
    DugumKaydi k;
    k.varlik = d.varlik;
    if (const HiyerarsiBilesen* h = dunya.bul<HiyerarsiBilesen>(d.varlik)) k.ebeveyn = h->ebeveyn;
    k.tip = static_cast<uint8_t>(d.tip);
    k.gorunur = d.gorunur;
    k.renk = d.renk;
    k.saydamlik = d.saydamlik;
    k.boyutCarpani = d.boyutCarpani;
    for (int i = 0; i < 3; ++i) k.boyut[i] = d.boyut[i];
    k.donusZ = d.donusZ;
    k.konum = d.donusum.konum;
    k.donus = d.donusum.donus;
    k.olcek = d.donusum.olcek;
    k.ad = d.ad;
    k.brep = std::move(brep);
    k.yuzRenkleri = yuzRenkleriTopla(d);
    b.dugumler.push_back(std::move(k));
  }
  referanslariTopla(sahne, b);
  sketchleriTopla(sahne, b);
  for (BelgeEki* ek : sahne.belgeEkleri()) ek->belgeyeYaz(b);
  // The order of every entity with a document object, so that a reopened document keeps it.
  auto& nesneler = dunya.depo<std::unique_ptr<DokumanNesnesi>>();
  // Sorted in a copy, so the component store keeps its own layout.
  std::vector<VarlikId> sirali(nesneler.varliklar().begin(), nesneler.varliklar().end());
  std::sort(sirali.begin(), sirali.end(), [&dunya](VarlikId a, VarlikId c) { return siraOnce(dunya, a, c); });
  // A count, then id and position pairs, with positions from 1. Entities 12, 7, 9 in that order
  // become (12, 1), (7, 2), (9, 3), 40 bytes in all.
  Yazici y;
  y.yaz<uint32_t>(static_cast<uint32_t>(sirali.size()));
  for (size_t i = 0; i < sirali.size(); ++i) {
    y.yaz<uint32_t>(sirali[i]);
    y.yaz<uint64_t>(i + 1);
  }
  b.ekler.push_back({SIRA_ETIKETI, std::move(y.tampon)});
  return b;
}

// An empty text means nothing was skipped, and belgeYukle relies on that. When both counts are
// set, the two parts are joined by a semicolon.
std::string yuklemeUyarisi(const HazirYukleme& hazir) {
  std::string metin;
  if (hazir.atlanan > 0) metin = fmt::format("{} gövde okunamadı ve atlandı", hazir.atlanan);
  if (hazir.atlananKayit > 0) {
    if (!metin.empty()) metin += "; ";
    metin += fmt::format("{} kayıt (sketch, feature, CAM, döküm) okunamadı ve atlandı", hazir.atlananKayit);
  }
  return metin;
}

// Returns false only on cancel, leaving hazir partly filled. A body that cannot be read is counted
// in atlanan and the rest go on.
bool govdeleriHazirla(const ZerkaBelge& belge, HazirYukleme& hazir, const IlerlemeFn& ilerleme,
                      const IptalFn& iptal) {
  hazir.kamera = belge.kamera;
  hazir.agac = belge.agac;
  hazir.govdeler.clear();
  hazir.govdeler.reserve(belge.dugumler.size());
  hazir.atlanan = 0;
  hazir.eksenSistemi = belge.eksenSistemi;
  hazir.referanslar = belge.referanslar;
  hazir.sketchler = belge.sketchler;
  hazir.ekler = belge.ekler;
  const size_t toplam = belge.dugumler.size();
  if (iptal && iptal()) return false;
  // The bodies come from outside bytes: the reader program checks and meshes them first, where a
  // kernel crash cannot end this program.
  std::vector<std::string_view> baytlar;
  baytlar.reserve(toplam);
  // These are views into the records of belge, which must stay unchanged until the reader returns.
  for (const DugumKaydi& k : belge.dugumler) baytlar.push_back(k.brep);
  std::vector<geometri::BrepGovde> okunan =
      geometri::brepBaytlariOku(baytlar, geometri::ucgenlemeAyari().dogrusalOran, iptal);
  size_t i = 0;
  for (const DugumKaydi& k : belge.dugumler) {
    if (iptal && iptal()) return false;
    geometri::BrepGovde govde = std::move(okunan[i]);
    // Stepped before the validity test, so that a skipped body does not shift the pairing of
    // records with results.
    ++i;
    if (!govde.gecerli()) {
      gunlukUyari(".zerkacad: geçersiz B-rep atlandı ({})", k.ad);
      ++hazir.atlanan;
      continue;
    }
    if (!k.yuzRenkleri.empty()) govde.yuzRenkleriAyarla(k.yuzRenkleri);
    GovdeDugumKaydi g;
    g.kayit = k;
    // The shape is already built, so the copied bytes and face colours need not travel with the
    // record.
    g.kayit.brep.clear();
    g.kayit.yuzRenkleri.clear();
    // Mesh, edges and points are all taken from govde before it is moved into g.
    g.ag = govde.ucgenle(k.renk, -1.0);
    g.kenarlar = govde.kenarlariCikar(-1.0);
    g.noktalar = govde.noktalariCikar();
    g.govde.govde = std::move(govde);
    g.govde.renkVar = true;
    g.govde.renk = k.renk;
    hazir.govdeler.push_back(std::move(g));
    // Runs from 0.15 to 0.95; the second of four bodies reports 0.55. A skipped body reports
    // nothing but still counts in i.
    if (ilerleme && toplam > 0) ilerleme(0.15f + 0.8f * float(i) / float(toplam), "Ağ üretiliyor");
  }
  return true;
}

bool belgeKaydet(Sahne& sahne, Kamera& kamera, const std::string& yol, std::string& hata) {
  const ZerkaBelge belge = sahnedenBelge(sahne, kamera);
  std::string veri;
  // The whole document is packed in memory first, so a packing failure leaves the file at yol
  // untouched.
  if (!belgePaketle(belge, veri, hata, {})) return false;
  if (!atomikYaz(yol, veri, hata)) return false;
  gunlukBilgi(".zerkacad kaydedildi: {} ({} grup, {} gövde, {} bayt)", yol, belge.agac.size(),
              belge.dugumler.size(), veri.size());
  return true;
}

// The scene is touched only after the file has been read. A true result may still come with a
// warning in hata, so success must be judged by the return value.
bool belgeYukle(Sahne& sahne, Kamera& kamera, const std::string& yol, std::string& hata) {
  ZerkaBelge belge;
  if (!belgeDosyasiOku(yol, belge, hata)) return false;
  HazirYukleme hazir;
  // No cancel function is passed, so the result cannot be false and is not tested.
  govdeleriHazirla(belge, hazir, {}, {});
  sahne.belgeUygula(kamera, hazir);
  gunlukBilgi(".zerkacad yüklendi: {} ({} grup, {} gövde)", yol, hazir.agac.size(), hazir.govdeler.size());
  // Loaded, but not whole: the caller gets the count to show.
  if (const std::string uyari = yuklemeUyarisi(hazir); !uyari.empty()) {
    hata = uyari;
    gunlukUyari(".zerkacad: {}: {}", yol, hata);
  }
  return true;
}

}  // namespace io
}  // namespace zerka
