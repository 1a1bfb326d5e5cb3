// Document frame draw: bodies coloured by analyses, bodies clipped by the section planes, the
// cap meshes and the stencil caps of planes without a cap mesh.
#include <algorithm>
#include <cmath>

#include "cizim_ic.h"
#include "zerka/belge/analiz_renkleri.h"

namespace zerka {

namespace {

const Vec3<float> KAPAK_RENGI{0.72f, 0.73f, 0.77f};

void duzlemKoy(AnalizSabitleri& s, const std::vector<KesitDuzlemi>& duzlemler, VarlikId haric) {
  int n = 0;
  for (const KesitDuzlemi& d : duzlemler) {
    if (n == 4) break;
    if (haric != VARLIK_YOK && d.varlik == haric) continue;
    s.duzlemler[n++] = {d.normal, d.d};
  }
  s.parametreA.w = static_cast<float>(n);
}

// The analysis block of a node with matrix m under the colouring b, clipped by every section plane
// but `haric`.
AnalizSabitleri analizBloku(const KareBaglami& k, const Mat4<float>& m, const BoyamaSecimi& b,
                            VarlikId haric) {
  AnalizSabitleri s;
  s.mvp = k.vp * m;
  s.modelMatris = m;
  s.yonKip = {b.yon, b.kip};
  s.parametreA = b.a;
  s.parametreB = b.b;
  duzlemKoy(s, k.duzlemler, haric);
  return s;
}

struct AnalizCizer {
  explicit AnalizCizer(KareBaglami& kare) : k(kare) {}
  KareBaglami& k;
  BoruHatti* son = nullptr;

  void bagla(BoruHatti* b) {
    if (b == son) return;
    b->bagla(k.kb);
    son = b;
  }

  void ciz(const Dugum& d, BoruHatti* boru, const AnalizSabitleri& s, VkBuffer akis) {
    bagla(boru);
    boru->sabitleriGonder(k.kb, &s, sizeof(s));
    const VkBuffer b[2] = {d.kosTampon.gecerli(), akis};
    const VkDeviceSize o[2] = {0, 0};
    vkCmdBindVertexBuffers(k.kb, 0, 2, b, o);
    vkCmdBindIndexBuffer(k.kb, d.indeksTampon.gecerli(), 0, VK_INDEX_TYPE_UINT32);
    vkCmdDrawIndexed(k.kb, d.indeksSayisi, 1, 0, 0, 0);
    ++k.cizimSayisi;
  }
};

bool govdeGecerli(const Dugum& d) { return d.govde && d.govde->gecerli(); }

// Vertices in the node's vertex buffer. A value stream shorter than that would be read past its
// end, so such a node gets a zero stream long enough for all its vertices.
uint32_t koseSayisi(const Dugum& d) {
  return static_cast<uint32_t>(d.kosTampon.boyut() / sizeof(ModelKosesiGpu));
}

bool yuzlerYeterli(const Dugum& d) { return d.yuzler.size() >= koseSayisi(d); }

VkBuffer sifirAkisiDugum(KareBaglami& k, const Dugum& d) {
  return sifirAkisi(k.vb, k.onbellek, std::max(static_cast<uint32_t>(d.yuzler.size()), koseSayisi(d)));
}

}  // namespace

BoyamaSecimi boyamaSecimi(const BoyamaKaydi* r, const Vec3<float>& goz) {
  BoyamaSecimi s;
  if (!r) return s;
  s.yon = r->cekmeYonu;
  s.a = {analizBandi(r->tolerans), r->sonuc ? r->sonuc->ustDeger : 90.0f,
         r->sonuc ? r->sonuc->altDeger : -90.0f, 0.0f};
  s.b = {static_cast<float>(r->renkRampasi), 0.0f, 0.0f, 0.0f};
  switch (r->tur) {
    case analiz_turu::CekmeAcisi:
    case analiz_turu::Undercut:
      // The draft bands' bounds, the same the legend and the caps use.
      s.kip = r->tur == analiz_turu::Undercut ? 1.0f : 0.0f;
      cekmeSinirlari(r->tur, s.a.z, s.a.y);
      break;
    case analiz_turu::EtKalinligi:
    case analiz_turu::Kurvatur:
    case analiz_turu::Radius:
      if (r->tur == analiz_turu::Radius && !r->siniflar.empty()) {
        s.kip = 7.0f;
        s.akis = BoyamaSecimi::Sinif;
      } else {
        s.kip = 3.0f;
        s.akis = BoyamaSecimi::Skaler;
        s.b.y = r->esik1;
      }
      break;
    case analiz_turu::Zebra:
    case analiz_turu::Yansima:
      s.kip = r->tur == analiz_turu::Zebra ? 5.0f : 6.0f;
      s.boru = r->tur == analiz_turu::Zebra ? BoyamaSecimi::Zebra : BoyamaSecimi::Yansima;
      s.yon = goz;
      s.a = {static_cast<float>(std::max(r->seritSayisi, 1)), 0.0f, 0.0f, 0.0f};
      s.b = {0.0f, 0.0f, r->fazDerece * 0.0174533f, 0.0f};
      break;
    default:
      s.kip = 0.0f;
      break;
  }
  return s;
}

void analizVeKesitCiz(KareBaglami& k) {
  std::vector<Dugum>& ds = *k.dugumler;
  AnalizCizer cizer(k);

  // 1. Coloured bodies and, with sections, every body clipped; cap meshes are set aside.
  std::vector<std::pair<size_t, VarlikId>>& kapaklar = k.onbellek.kareListeleri.kapaklar;
  kapaklar.clear();
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!k.gorunur[i] || !cizilebilir(d.indeksTampon, d.indeksSayisi) || !d.kosTampon.gecerli() ||
        !d.gorusAlanindaMi(k.hacim))
      continue;
    if (k.kesitAktif()) {
      const auto kp = k.analiz.kapakAglari.find(d.varlik);
      if (kp != k.analiz.kapakAglari.end() && kp->second != VARLIK_YOK) {
        kapaklar.push_back({i, kp->second});
        continue;
      }
    }
    const auto it = k.analiz.boyamalar.find(d.varlik);
    const BoyamaKaydi* r = it != k.analiz.boyamalar.end() ? &it->second : nullptr;
    if (!r && !k.kesitAktif()) continue;
    const BoyamaSecimi b = boyamaSecimi(r, k.goz);
    BoruHatti* boru = b.boru == BoyamaSecimi::Zebra     ? &k.cizici.zebra
                      : b.boru == BoyamaSecimi::Yansima ? &k.cizici.reflect
                                                        : &k.cizici.analiz;
    const AnalizSabitleri s = analizBloku(k, d.matris(), b, VARLIK_YOK);
    VkBuffer akis;
    if (!yuzlerYeterli(d) || b.akis == BoyamaSecimi::Sifir)
      akis = sifirAkisiDugum(k, d);
    else if (b.akis == BoyamaSecimi::Skaler)
      akis = skalerAkis(k.vb, k.onbellek, r->analiz, r->sonuc, r->tur, static_cast<uint32_t>(r->renkRampasi),
                        d.yuzler);
    else
      akis = sinifAkisi(k.vb, k.onbellek, r->analiz, r->sonuc, r->siniflar, d.yuzler);
    cizer.ciz(d, boru, s, akis);
  }

  // 2. Cap meshes, clipped by every plane but their own.
  const float opaklik = k.analiz.kapakOpakligi;
  BoyamaSecimi kapakBoyamasi;  // the plain mode, at the cap opacity
  kapakBoyamasi.b.w = opaklik;
  for (const auto& [i, duzlem] : kapaklar) {
    const Dugum& d = ds[i];
    const AnalizSabitleri s = analizBloku(k, d.matris(), kapakBoyamasi, duzlem);
    cizer.ciz(d, opaklik < 1.0f ? &k.cizici.analizSeffaf : &k.cizici.analiz, s, sifirAkisiDugum(k, d));
  }

  // 3. Stencil caps for the planes without a cap mesh.
  if (!k.kesitAktif()) return;
  auto kapakliMi = [&](VarlikId p) {
    for (const auto& kp : kapaklar)
      if (kp.second == p) return true;
    return false;
  };
  Vec3<float> c{0.0f, 0.0f, 0.0f};
  size_t adet = 0;
  auto katilir = [&](size_t i) {
    const Dugum& d = ds[i];
    return govdeGecerli(d) && d.indeksSayisi > 0 && k.gorunur[i] && d.kutu.gecerli();
  };
  for (size_t i = 0; i < ds.size(); ++i) {
    if (!katilir(i)) continue;
    c += ds[i].dunyaMerkezi();
    ++adet;
  }
  if (adet > 0) c = c * (1.0f / static_cast<float>(adet));
  float yaricap = 0.0f;
  for (size_t i = 0; i < ds.size(); ++i)
    if (katilir(i)) yaricap = std::max(yaricap, (ds[i].dunyaMerkezi() - c).uzunluk() + ds[i].dunyaYaricapi());

  bool eksikVar = false;
  for (const KesitDuzlemi& d : k.duzlemler) eksikVar |= !kapakliMi(d.varlik);
  if (!eksikVar || !(yaricap > 0.0f)) return;

  // Count: front faces increment, back faces decrement where the clipped solids remain.
  k.cizici.sayim.bagla(k.kb);
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!govdeGecerli(d) || !k.gorunur[i] || !cizilebilir(d.indeksTampon, d.indeksSayisi) ||
        !d.kosTampon.gecerli() || !d.gorusAlanindaMi(k.hacim))
      continue;
    govdeGonderCiz(k, k.cizici.sayim, analizBloku(k, d.matris(), BoyamaSecimi{}, VARLIK_YOK), d.kosTampon,
                   d.indeksTampon, d.indeksSayisi);
  }

  // Fill: one quad per plane without a cap mesh, drawn where the count is not zero.
  k.cizici.dolgu.bagla(k.kb);
  const float dolguOpaklik = opaklik > 0.0f ? opaklik : 1.0f;
  const float h = 1.12f * yaricap;
  for (const KesitDuzlemi& p : k.duzlemler) {
    if (kapakliMi(p.varlik)) continue;
    Vec3<float> n = p.normal;
    const float l2 = n.uzunlukKare();
    n = l2 <= 1e-8f ? Vec3<float>{0.0f, 0.0f, 1.0f} : n * (1.0f / std::sqrt(l2));
    const Vec3<float> merkez = c - n * (c.nokta(n) + p.d);
    const Vec3<float> yard =
        std::fabs(n.z) < 0.9f ? Vec3<float>{0.0f, 0.0f, 1.0f} : Vec3<float>{1.0f, 0.0f, 0.0f};
    const Vec3<float> u = n.capraz(yard).birim();
    const Vec3<float> v = n.capraz(u);
    DolguSabitleri s;
    s.vp = k.vp;
    s.merkez = {merkez, h};
    s.eksenU = {u, 0.0f};
    s.eksenV = {v, 0.0f};
    s.renk = {KAPAK_RENGI, dolguOpaklik};
    int digerSayisi = 0;
    for (const KesitDuzlemi& q : k.duzlemler) {
      if (q.varlik == p.varlik || digerSayisi == 4) continue;
      s.digerDuzlemler[digerSayisi++] = {q.normal, q.d};
    }
    s.normal = {-n, static_cast<float>(digerSayisi)};
    k.cizici.dolgu.sabitleriGonder(k.kb, &s, sizeof(s));
    vkCmdDraw(k.kb, 4, 1, 0, 0);
    ++k.cizimSayisi;
  }
}

}  // namespace zerka
