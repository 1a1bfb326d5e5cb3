// Document frame draw: hover, depth hints, pick gating and the body passes.
#include "zerka/belge/belge_ciz.h"

#include <algorithm>
#include <cmath>

#include "cizim_ic.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

// How far a section plane is moved toward the kept side, relative to the scene's size.
constexpr float KESIT_PAYI = 2e-5f;

Vec3<float> ftrVec(const Vec3<double>& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

bool sonlu(float v) { return std::isfinite(v); }

void isikVektorleri(KareBaglami& k, const Isiklandirma& isik) {
  k.ortam = {isik.ortamRenk, isik.ortamSiddet};
  const Vec3<float> gozYonu = k.kamera.gozYonu();
  auto doldur = [&](const YonselIsik& l, Vec4<float>& yon, Vec4<float>& renk) {
    yon = {l.kameraTakip ? gozYonu : l.yon, l.siddet};
    renk = {l.renk, l.aktif ? 1.0f : 0.0f};
  };
  doldur(isik.isik1, k.isik1Yon, k.isik1Renk);
  doldur(isik.isik2, k.isik2Yon, k.isik2Renk);
}

// Near and far of the camera from the bounding spheres of the visible non-reference nodes.
void derinlikIpuclari(KareBaglami& k) {
  float yakin = -1.0f, uzak = -1.0f;
  const std::vector<Dugum>& ds = *k.dugumler;
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!d.kutu.gecerli() || !k.gorunur[i] || referansMi(d.tip)) continue;
    const float r = d.dunyaYaricapi();
    if (!(r > 0.0f) || !sonlu(r)) continue;
    const float mesafe = (d.dunyaMerkezi() - k.goz).uzunluk();
    if (!sonlu(mesafe)) continue;
    const float c = std::max(mesafe - r, 0.0f);
    yakin = yakin < 0.0f ? c : std::min(yakin, c);
    uzak = std::max(uzak, mesafe + r);
  }
  k.kamera.derinlikIpuclariAyarla(yakin, uzak);
}

uint64_t sahneOzetiHesapla(const KareBaglami& k) {
  DegisimOzeti o;
  const std::vector<Dugum>& ds = *k.dugumler;
  for (size_t i = 0; i < ds.size(); ++i) {
    if (!k.gorunur[i]) continue;
    const Dugum& d = ds[i];
    o.ekle(d.varlik);
    o.ekleMatris(d.matris());
    o.ekle((uint64_t{d.indeksSayisi} << 40) ^ (uint64_t{d.kenarSayisi} << 20) ^ uint64_t{d.noktaSayisi});
    o.ekle(reinterpret_cast<uint64_t>(d.kosTampon.gecerli()));
    o.ekle(reinterpret_cast<uint64_t>(d.kenarTampon.gecerli()));
    o.ekle(reinterpret_cast<uint64_t>(d.noktaTampon.gecerli()));
  }
  return o.h;
}

void pickGecidi(KareBaglami& k, const BelgeCizimGirdisi& g) {
  CizimOnbellegi& o = k.onbellek;
  const uint64_t kameraOzeti = kameraOzetiHesapla(k.vp);
  const uint64_t sahneOzeti = sahneOzetiHesapla(k);
  const uint32_t filtre = k.secim.filtreBitleri();
  // A NaN position never compares equal, so it counts as a move.
  const bool oynadi = !(g.fareX == o.sonFareX) || !(g.fareY == o.sonFareY);
  const bool girdi = g.fareIcinde && !o.sonFareIcinde;
  // Only while the cursor is over the view: a pick made with it outside is read by nothing (the
  // hover follows the cursor inside, and entering picks anew), and on the first frame it would
  // cost shader work before the window is first shown.
  const bool calis = g.fareIcinde && (!o.gecerli || girdi || oynadi || kameraOzeti != o.kameraOzeti ||
                                      sahneOzeti != o.sahneOzeti || filtre != o.filtreBitleri);
  o.sonFareX = g.fareX;
  o.sonFareY = g.fareY;
  o.sonFareIcinde = g.fareIcinde;
  o.kameraOzeti = kameraOzeti;
  o.sahneOzeti = sahneOzeti;
  o.filtreBitleri = filtre;
  o.gecerli = true;
  o.kareSayisi += 1;
  if (calis) {
    const int x = sonlu(g.fareX) ? static_cast<int>(g.fareX) : 0;
    const int y = sonlu(g.fareY) ? static_cast<int>(g.fareY) : 0;
    k.secim.secimGecisiCiz(k.kb, k.vp, x, y, k.kameraMesafesi);
    o.pickSayisi += 1;
  }
  if (g.kareNo == 0 || g.kareNo % 600 == 0) {
    const double oran = o.kareSayisi ? 100.0 * double(o.pickSayisi) / double(o.kareSayisi) : 0.0;
    gunlukBilgi("[perf] pick-gating: {}/{} karede pick koştu ({:.1f}%) — sabit sahne+fare+kamera'da atlanır",
                o.pickSayisi, o.kareSayisi, oran);
  }
}

bool boyamaVar(const KareBaglami& k, VarlikId id) { return k.analiz.boyamalar.count(id) != 0; }

// Member of the merged body batch (no members while sections are active).
bool modelPartiUyesi(const KareBaglami& k, size_t i) {
  const Dugum& d = (*k.dugumler)[i];
  return !k.kesitAktif() && k.gorunur[i] && d.indeksSayisi > 0 && !boyamaVar(k, d.varlik) && !k.secili[i] &&
         !d.konumlar.empty() && !d.indeksler.empty() && d.saydamlik >= 1.0f && !d.dinamik && !d.ikiYuzlu;
}

void govdeleriCiz(KareBaglami& k, int kareNo) {
  std::vector<Dugum>& ds = *k.dugumler;
  CizimOnbellegi& o = k.onbellek;
  const uint32_t baslangic = k.cizimSayisi;

  // Merged batch of the plain opaque bodies.
  CizimOnbellegi::KareListeleri& l = o.kareListeleri;
  std::vector<uint8_t>& uye = l.modelUye;
  partiUyeleriniTopla(k, uye, modelPartiUyesi, modelPartiAnahtari);
  if (l.anahtarlar != o.modelAnahtar) modelPartisiKur(k.vb, o, l.uyeler, l.anahtarlar);

  // A pipeline is bound just before its first draw, so that one made on first use is made only
  // when something is drawn with it.
  BoruHatti* bagli = nullptr;
  auto bagla = [&](BoruHatti& boru) {
    if (&boru == bagli) return;
    boru.bagla(k.kb);
    bagli = &boru;
  };
  if (o.modelIndeksSayisi > 0 && o.modelKose.gecerli() && o.modelIndeks.gecerli()) {
    bagla(k.cizici.model);
    govdeGonderCiz(k, k.cizici.model, modelSabitleri(k, k.vp, Mat4<float>::birim()), o.modelKose,
                   o.modelIndeks, o.modelIndeksSayisi);
  }

  const bool govdeVurgu =
      k.vurgu.varlik != VARLIK_YOK &&
      (k.vurguTuru == secim_kipi::Govde || (k.vurguTuru == secim_kipi::Yuz && k.vurgu.alt != 0));
  auto vurguIsareti = [&](const Dugum& d) {
    if (d.varlik != k.vurgu.varlik || k.vurgu.varlik == VARLIK_YOK) return 0;
    if (k.vurguTuru == secim_kipi::Yuz && k.vurgu.alt != 0) return k.vurgu.alt;
    if (k.vurguTuru == secim_kipi::Govde) return -1;
    return 0;
  };

  // Opaque bodies outside the batch, each with its pipeline (open shells without culling).
  if (!k.kesitAktif()) {
    for (size_t i = 0; i < ds.size(); ++i) {
      const Dugum& d = ds[i];
      if (uye[i] || !k.gorunur[i] || !cizilebilir(d.indeksTampon, d.indeksSayisi) || !d.kosTampon.gecerli() ||
          boyamaVar(k, d.varlik) || d.saydamlik < 1.0f || !d.gorusAlanindaMi(k.hacim))
        continue;
      BoruHatti& boru = k.cizici.govdeBorusu(d);
      bagla(boru);
      const Mat4<float> m = d.matris();
      ModelSabitleri s = modelSabitleri(k, k.vp * m, m);
      s.vurguIsareti = vurguIsareti(d);
      govdeGonderCiz(k, boru, s, d.kosTampon, d.indeksTampon, d.indeksSayisi);
    }
  }

  // Hover over a batched body: the node once more, pulled toward the eye.
  if (govdeVurgu) {
    const Dugum* d = partidekiVurgu(k, uye);
    if (d && cizilebilir(d->indeksTampon, d->indeksSayisi) && d->kosTampon.gecerli()) {
      const Mat4<float> m = d->matris();
      ModelSabitleri s = modelSabitleri(k, derinlikCek(k.vp * m, 1e-5f), m);
      s.vurguIsareti = vurguIsareti(*d);
      bagla(k.cizici.model);
      govdeGonderCiz(k, k.cizici.model, s, d->kosTampon, d->indeksTampon, d->indeksSayisi);
    }
  }

  // Transparent bodies, farthest first.
  if (!k.kesitAktif()) {
    std::vector<std::pair<float, size_t>>& seffaflar = l.seffaflar;
    seffaflar.clear();
    for (size_t i = 0; i < ds.size(); ++i) {
      const Dugum& d = ds[i];
      if (!k.gorunur[i] || !cizilebilir(d.indeksTampon, d.indeksSayisi) || !d.kosTampon.gecerli() ||
          d.saydamlik >= 1.0f || boyamaVar(k, d.varlik) || !d.gorusAlanindaMi(k.hacim))
        continue;
      seffaflar.push_back({-(d.dunyaMerkezi() - k.goz).uzunlukKare(), i});
    }
    if (!seffaflar.empty()) {
      std::sort(seffaflar.begin(), seffaflar.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [anahtar, i] : seffaflar) {
        const Dugum& d = ds[i];
        BoruHatti& boru = k.cizici.govdeBorusu(d, true);
        bagla(boru);
        const Mat4<float> m = d.matris();
        ModelSabitleri s = modelSabitleri(k, k.vp * m, m);
        s.alfa = std::clamp(d.saydamlik, 0.02f, 0.999f);
        govdeGonderCiz(k, boru, s, d.kosTampon, d.indeksTampon, d.indeksSayisi);
      }
    }
  }

  if (kareNo == 0 || kareNo % 600 == 0)
    gunlukBilgi("[perf] model geçişi draw-call: {} (toplu={}, mega-indeks={})", k.cizimSayisi - baslangic,
                o.modelIndeksSayisi > 0 ? 1 : 0, o.modelIndeksSayisi);
}

}  // namespace

Mat4<float> dugumKirpmaMatrisi(const KareBaglami& k, const Dugum& d) {
  const Mat4<float> m = d.matris();
  if (referansMi(d.tip))
    return referansMatrisi(k.vp, m, ftrVec(d.donusum.konum), k.kameraMesafesi, referansTurCarpani(d.tip),
                           d.boyutCarpani);
  return k.vp * m;
}

void kenarBaglaCiz(VkCommandBuffer kb, const GpuTampon& t, uint32_t sayi) {
  const VkBuffer b = t.gecerli();
  const VkDeviceSize ofset = 0;
  vkCmdBindVertexBuffers(kb, 0, 1, &b, &ofset);
  vkCmdDraw(kb, sayi, 1, 0, 0);
}

void govdeBaglaCiz(VkCommandBuffer kb, const GpuTampon& kose, const GpuTampon& indeks, uint32_t sayi) {
  const VkBuffer b = kose.gecerli();
  const VkDeviceSize ofset = 0;
  vkCmdBindVertexBuffers(kb, 0, 1, &b, &ofset);
  vkCmdBindIndexBuffer(kb, indeks.gecerli(), 0, VK_INDEX_TYPE_UINT32);
  vkCmdDrawIndexed(kb, sayi, 1, 0, 0, 0);
}

ModelSabitleri modelSabitleri(const KareBaglami& k, const Mat4<float>& mvp, const Mat4<float>& m) {
  ModelSabitleri s;
  s.mvp = mvp;
  s.modelMatris = m;
  s.zaman = k.zaman;
  s.alfa = 0.0f;
  s.ortam = k.ortam;
  s.isik1Yon = k.isik1Yon;
  s.isik1Renk = k.isik1Renk;
  s.isik2Yon = k.isik2Yon;
  s.isik2Renk = k.isik2Renk;
  return s;
}

float analizBandi(float tolerans) {
  const float t = std::fabs(tolerans);
  return t < 0.05f ? 1.5f : 5.0f * t;
}

void sahneCiz(Sahne& sahne, SecimSistemi& secimSistemi, Kamera& kamera, ViewportHedef& hedef,
              VulkanBaglam& vb, SahneCizici& cizici, CizimOnbellegi& onbellek, const Isiklandirma& isik,
              VkCommandBuffer kb, const BelgeCizimGirdisi& girdi, const AnalizCizimVerisi& analiz,
              float& aspect, float& genislik, float& yukseklik) {
  KareBaglami k(sahne, secimSistemi, kamera, vb, cizici, onbellek, kb, analiz);
  k.zaman = girdi.zaman;

  // Hover from the pick result of this frame slot.
  secimSistemi.vurguGuncelle(vb.kareIndeksi(), girdi.fareIcinde);

  // The target's shape.
  const VkExtent2D boyut = hedef.boyut();
  genislik = static_cast<float>(boyut.width);
  yukseklik = static_cast<float>(boyut.height);
  aspect = yukseklik > 0.0f ? genislik / yukseklik : 1.0f;

  k.dugumler = &sahne.dugumler();
  const size_t n = k.dugumler->size();
  k.gorunur.resize(n);
  for (size_t i = 0; i < n; ++i) k.gorunur[i] = sahne.gorunurMu((*k.dugumler)[i].varlik) ? 1 : 0;
  // Selected nodes marked once through the selection list, not by a list search per node and pass.
  k.secili.assign(n, 0);
  for (const SecimOgesi& oge : sahne.secim())
    if (const Dugum* d = sahne.dugum(oge.varlik)) {
      const size_t i = static_cast<size_t>(d - k.dugumler->data());
      if (i < n) k.secili[i] = 1;
    }
  k.goz = kamera.konum();
  k.kameraMesafesi = kamera.mesafe();

  // Depth hints from the visible nodes, then the matrices.
  derinlikIpuclari(k);
  k.vp = kamera.izdusum(aspect) * kamera.gorunumMatrisi();
  k.hacim = GorusHacmi::matristenKur(k.vp);

  // Pick pass, recorded before the viewport pass.
  pickGecidi(k, girdi);

  // The hovered element; a removed entity counts as nothing hovered.
  k.vurgu = sahne.vurgu;
  k.vurguTuru = secimSistemi.vurguTuru();
  if (k.vurgu.varlik != VARLIK_YOK && !sahne.dugum(k.vurgu.varlik)) k.vurgu = {};

  hedef.gecisBasla(kb, 0.075f, 0.082f, 0.11f);

  // At most four section planes, and the lighting. Each plane is moved a hair toward the kept side,
  // so a face lying on it is cut away for sure, not in float-rounding stripes, and the cap
  // takes its place.
  if (!analiz.duzlemler.empty()) {
    float olcek = 1.0f;
    for (size_t i = 0; i < n; ++i) {
      const Dugum& d = (*k.dugumler)[i];
      if (k.gorunur[i] && d.indeksSayisi > 0 && d.kutu.gecerli())
        olcek = std::max(olcek, d.dunyaMerkezi().uzunluk() + d.dunyaYaricapi());
    }
    for (const KesitDuzlemi& d : analiz.duzlemler) {
      if (k.duzlemler.size() == 4) break;
      KesitDuzlemi p = d;
      p.d -= KESIT_PAYI * (olcek + std::fabs(d.d)) * d.normal.uzunluk();
      k.duzlemler.push_back(p);
    }
  }
  isikVektorleri(k, isik);

  govdeleriCiz(k, girdi.kareNo);
  if (k.kesitAktif() || !analiz.boyamalar.empty()) analizVeKesitCiz(k);
  cizgileriCiz(k);

  hedef.gecisBitir(kb);
  onbellek.sonCizimSayisi = k.cizimSayisi;
}

}  // namespace zerka
