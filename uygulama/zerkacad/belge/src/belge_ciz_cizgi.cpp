// Document frame draw, last passes: edges, reference geometry, the hovered point and the
// selection highlights.
#include "cizim_ic.h"
#include "zerka/belge/secim_sistemi.h"

namespace zerka {

namespace {

const Vec4<float> KENAR_RENGI{0.05f, 0.06f, 0.09f, 0.85f};
const Vec4<float> VURGU_RENGI{0.25f, 0.85f, 1.0f, 1.0f};
const Vec4<float> SECIM_RENGI{1.0f, 0.45f, 0.05f, 1.0f};
const Vec4<float> REF_SECIM_RENGI{1.0f, 0.55f, 0.1f, 1.0f};
const Vec3<float> EKSEN_RENKLERI[6] = {{0.92f, 0.26f, 0.28f}, {0.3f, 0.82f, 0.35f}, {0.32f, 0.52f, 0.98f},
                                       {0.78f, 0.8f, 0.85f},  {0.78f, 0.8f, 0.85f}, {0.78f, 0.8f, 0.85f}};

// Kinds drawn in the node's own colour, never in the merged edge batch.
bool kendiRenginde(DugumTip t) {
  return t == dugum_tip::Duzlem || t == dugum_tip::Eksen || t == dugum_tip::CizgiDugumu ||
         t == dugum_tip::GsdEgri || t == dugum_tip::EksenSistemi;
}

void duzlemleriKoy(const KareBaglami& k, KenarSabitleri& s, const Mat4<float>& m) {
  if (!k.kesitAktif()) return;
  s.modelMatris = m;
  s.duzlemSayisi = static_cast<int32_t>(k.duzlemler.size());
  for (size_t i = 0; i < k.duzlemler.size(); ++i) s.duzlemler[i] = {k.duzlemler[i].normal, k.duzlemler[i].d};
}

// The line block every node-level line draw starts from.
KenarSabitleri cizgiBloku(const KareBaglami& k, const Dugum& d) {
  KenarSabitleri s;
  s.mvp = dugumKirpmaMatrisi(k, d);
  s.renk = kendiRenginde(d.tip) ? Vec4<float>{d.renk, 0.7f} : KENAR_RENGI;
  s.vurguKenar = (k.vurguTuru == secim_kipi::Kenar && k.vurgu.varlik == d.varlik) ? k.vurgu.alt : 0;
  if (!kendiRenginde(d.tip)) duzlemleriKoy(k, s, d.matris());
  return s;
}

// A line block of one colour that singles out line or point `tek` (0: none).
KenarSabitleri tekliBlok(const Mat4<float>& mvp, const Vec4<float>& renk, int32_t tek) {
  KenarSabitleri s;
  s.mvp = mvp;
  s.renk = renk;
  s.tekKenar = tek;
  return s;
}

void gonderCiz(KareBaglami& k, BoruHatti& boru, const KenarSabitleri& s, const GpuTampon& t, uint32_t sayi) {
  boru.sabitleriGonder(k.kb, &s, sizeof(s));
  kenarBaglaCiz(k.kb, t, sayi);
  ++k.cizimSayisi;
}

bool kenarPartiUyesi(const KareBaglami& k, size_t i) {
  const Dugum& d = (*k.dugumler)[i];
  return k.gorunur[i] && d.kenarSayisi > 0 && !d.kenarNoktalari.empty() && !k.secili[i] &&
         !kendiRenginde(d.tip);
}

void secimVurgulari(KareBaglami& k) {
  SahneCizici& c = k.cizici;
  const SecimKipi kip = k.sahne.kip();
  for (const SecimOgesi& oge : k.sahne.secim()) {
    const Dugum* dp = k.sahne.dugum(oge.varlik);
    if (!dp || !k.sahne.gorunurMu(oge.varlik)) continue;
    const Dugum& d = *dp;
    const Mat4<float> kirpma = dugumKirpmaMatrisi(k, d);

    auto noktaCiz = [&] {
      if (!cizilebilir(d.noktaTampon, d.noktaSayisi)) return;
      c.nokta.bagla(k.kb);
      KenarSabitleri s = tekliBlok(kirpma, SECIM_RENGI, oge.alt);
      s.noktaBoyutu = 13.0f;
      gonderCiz(k, c.nokta, s, d.noktaTampon, d.noktaSayisi);
    };

    if (d.tip == dugum_tip::EksenSistemi) {
      if (kip == secim_kipi::Nokta) noktaCiz();
      continue;
    }
    if (d.tip == dugum_tip::Duzlem || d.tip == dugum_tip::Eksen) {
      if (!cizilebilir(d.kenarTampon, d.kenarSayisi)) continue;
      c.refKenarVurgu.bagla(k.kb);
      gonderCiz(k, c.refKenarVurgu, tekliBlok(kirpma, REF_SECIM_RENGI, 0), d.kenarTampon, d.kenarSayisi);
      continue;
    }
    if (kip == secim_kipi::Kenar) {
      if (!cizilebilir(d.kenarTampon, d.kenarSayisi)) continue;
      c.kenarVurgu.bagla(k.kb);
      KenarSabitleri s = tekliBlok(kirpma, SECIM_RENGI, oge.alt);
      duzlemleriKoy(k, s, d.matris());
      gonderCiz(k, c.kenarVurgu, s, d.kenarTampon, d.kenarSayisi);
    } else if (kip == secim_kipi::Nokta) {
      noktaCiz();
    } else if (k.kesitAktif() || k.analiz.boyamalar.count(d.varlik)) {
      // A body drawn cut or in analysis colours keeps that look: painting it over in the selection
      // tint would hide the colours and bring back the cut-away part. Its edges mark it instead.
      if (!cizilebilir(d.kenarTampon, d.kenarSayisi)) continue;
      c.kenarVurgu.bagla(k.kb);
      KenarSabitleri s = tekliBlok(kirpma, SECIM_RENGI, 0);
      duzlemleriKoy(k, s, d.matris());
      gonderCiz(k, c.kenarVurgu, s, d.kenarTampon, d.kenarSayisi);
    } else {
      if (!cizilebilir(d.indeksTampon, d.indeksSayisi) || !d.kosTampon.gecerli()) continue;
      BoruHatti& boru = c.govdeBorusu(d);
      boru.bagla(k.kb);
      ModelSabitleri s = modelSabitleri(k, kirpma, d.matris());
      s.secimIsareti = (kip == secim_kipi::Yuz && oge.alt != 0) ? oge.alt : -1;
      govdeGonderCiz(k, boru, s, d.kosTampon, d.indeksTampon, d.indeksSayisi);
    }
  }
}

}  // namespace

void cizgileriCiz(KareBaglami& k) {
  std::vector<Dugum>& ds = *k.dugumler;
  CizimOnbellegi& o = k.onbellek;
  SahneCizici& c = k.cizici;

  // 1. Merged edge batch.
  CizimOnbellegi::KareListeleri& l = o.kareListeleri;
  std::vector<uint8_t>& uye = l.kenarUye;
  partiUyeleriniTopla(k, uye, kenarPartiUyesi, kenarPartiAnahtari);
  if (l.anahtarlar != o.kenarAnahtar) kenarPartisiKur(k.vb, o, l.uyeler, l.anahtarlar);
  // A pipeline is bound just before its first draw, so that one made on first use is made only
  // when something is drawn with it.
  BoruHatti* bagli = nullptr;
  auto bagla = [&](BoruHatti& boru) {
    if (&boru == bagli) return;
    boru.bagla(k.kb);
    bagli = &boru;
  };
  if (cizilebilir(o.kenarKose, o.kenarKoseSayisi)) {
    bagla(c.kenar);
    KenarSabitleri s;
    s.mvp = k.vp;
    s.renk = KENAR_RENGI;
    duzlemleriKoy(k, s, Mat4<float>::birim());
    gonderCiz(k, c.kenar, s, o.kenarKose, o.kenarKoseSayisi);
  }

  // 2. Single edges: selected nodes, line nodes and nodes without CPU edge points.
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (uye[i] || !k.gorunur[i] || referansMi(d.tip) || !cizilebilir(d.kenarTampon, d.kenarSayisi) ||
        !d.gorusAlanindaMi(k.hacim))
      continue;
    bagla(c.kenar);
    gonderCiz(k, c.kenar, cizgiBloku(k, d), d.kenarTampon, d.kenarSayisi);
  }

  // 3. Hovered edge of a batched node, alone and wide over the batch.
  if (k.vurguTuru == secim_kipi::Kenar && k.vurgu.varlik != VARLIK_YOK && k.vurgu.alt != 0) {
    const Dugum* d = partidekiVurgu(k, uye);
    if (d && cizilebilir(d->kenarTampon, d->kenarSayisi)) {
      KenarSabitleri s = cizgiBloku(k, *d);
      s.vurguKenar = 0;
      s.tekKenar = k.vurgu.alt;
      s.renk = VURGU_RENGI;
      s.mvp = derinlikCek(s.mvp, 5e-5f);
      bagla(c.kenarVurgu);
      gonderCiz(k, c.kenarVurgu, s, d->kenarTampon, d->kenarSayisi);
    }
  }

  // 4. Reference planes and axes: no depth test, so they show through bodies.
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!k.gorunur[i] || (d.tip != dugum_tip::Duzlem && d.tip != dugum_tip::Eksen) ||
        !cizilebilir(d.kenarTampon, d.kenarSayisi))
      continue;
    bagla(c.refKenar);
    gonderCiz(k, c.refKenar, cizgiBloku(k, d), d.kenarTampon, d.kenarSayisi);
  }

  // 4b. Shape-design points (elements with a vertex and no edge): a marker in the element's colour.
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!k.gorunur[i] || d.tip != dugum_tip::GsdEgri || d.kenarSayisi != 0 ||
        !cizilebilir(d.noktaTampon, d.noktaSayisi))
      continue;
    bagla(c.nokta);
    KenarSabitleri s = tekliBlok(dugumKirpmaMatrisi(k, d), Vec4<float>{d.renk, 1.0f}, 0);
    s.noktaBoyutu = 9.0f;
    gonderCiz(k, c.nokta, s, d.noktaTampon, d.noktaSayisi);
  }

  // 5. Axis systems: six lines, each in its own colour.
  for (size_t i = 0; i < ds.size(); ++i) {
    const Dugum& d = ds[i];
    if (!k.gorunur[i] || d.tip != dugum_tip::EksenSistemi || !cizilebilir(d.kenarTampon, d.kenarSayisi))
      continue;
    bagla(c.refKenar);
    const Mat4<float> kirpma = dugumKirpmaMatrisi(k, d);
    for (int32_t cizgi = 1; cizgi <= 6; ++cizgi) {
      Vec4<float> renk{EKSEN_RENKLERI[cizgi - 1], 1.0f};
      if (k.sahne.ogeSeciliMi({d.varlik, cizgi}))
        renk = REF_SECIM_RENGI;
      else if (k.vurguTuru == secim_kipi::Kenar && k.vurgu.varlik == d.varlik && k.vurgu.alt == cizgi)
        renk = VURGU_RENGI;
      renk.w = 1.0f;
      gonderCiz(k, c.refKenar, tekliBlok(kirpma, renk, cizgi), d.kenarTampon, d.kenarSayisi);
    }
  }

  // 6. Hovered point.
  if (k.secim.noktaFiltresi && k.vurguTuru == secim_kipi::Nokta && k.vurgu.alt != 0) {
    const Dugum* d = k.sahne.dugum(k.vurgu.varlik);
    if (d && k.sahne.gorunurMu(d->varlik) && cizilebilir(d->noktaTampon, d->noktaSayisi)) {
      bagla(c.nokta);
      KenarSabitleri s = tekliBlok(k.vp * d->matris(), VURGU_RENGI, k.vurgu.alt);
      s.noktaBoyutu = 11.0f;
      gonderCiz(k, c.nokta, s, d->noktaTampon, d->noktaSayisi);
    }
  }

  // 7. Selection highlights.
  secimVurgulari(k);
}

}  // namespace zerka
