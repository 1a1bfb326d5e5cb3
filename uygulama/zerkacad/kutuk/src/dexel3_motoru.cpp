#include "zerka/kutuk/dexel3_motoru.h"

#include <cmath>
#include <limits>

#include "kesici.h"
#include "yukseklik_mesh.h"

namespace zerka::kutuk {

bool Dexel3Motoru::kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) {
  sonHata_.clear();
  kuruldu_ = false;
  supurmeUyarisi_ = false;
  kaldirilan_ = {};
  birlestirmeSayisi_ = 0;
  stok_ = stok;
  if (const char* hata = kurDogrula(sinir, cozunurluk)) {
    sonHata_ = hata;
    return false;
  }
  sinir_ = sinir;
  cozunurluk_ = cozunurluk;
  const Vec3<double> mn = ciftKesin(sinir.min), e = ciftKesin(sinir.maks) - mn;
  const bool duz = duzKutu(sinir);
  // Size first, so that a resolution too fine for memory is refused before anything is taken.
  double bayt = 0;
  for (int g = 0; g < 3; ++g) {
    const int u = g == 0 ? 1 : 0, v = g == 2 ? 1 : 2;
    if (!duz)
      bayt += std::max(1.0, std::ceil(bilesen(e, u) / cozunurluk)) *
              std::max(1.0, std::ceil(bilesen(e, v) / cozunurluk)) * (16.0 * sizeof(float) + 1.0);
  }
  if (bayt > static_cast<double>(kBellekButcesi)) {
    sonHata_ = kHataBellek;
    for (auto& g : izgaralar_) g = DexelIzgara{};
    return false;
  }
  for (int g = 0; g < 3; ++g) {
    DexelIzgara& iz = izgaralar_[g];
    iz = DexelIzgara{};
    iz.eksen = g;
    iz.uEkseni = g == 0 ? 1 : 0;
    iz.vEkseni = g == 2 ? 1 : 2;
    if (duz) continue;
    iz.nu = hucreSayisi(bilesen(e, iz.uEkseni), cozunurluk);
    iz.nv = hucreSayisi(bilesen(e, iz.vEkseni), cozunurluk);
    iz.uBaslangic = bilesen(mn, iz.uEkseni);
    iz.vBaslangic = bilesen(mn, iz.vEkseni);
    iz.altSinir = bilesen(mn, g);
    iz.ustSinir = bilesen(mn, g) + bilesen(e, g);
    iz.du = bilesen(e, iz.uEkseni) / iz.nu;
    iz.dv = bilesen(e, iz.vEkseni) / iz.nv;
    const size_t n = static_cast<size_t>(iz.nu) * iz.nv;
    iz.spanlar.assign(n * 2 * kDexelSpanSiniri, 0.0f);
    iz.spanSayisi.assign(n, 0);
  }
  size_t enCok = 0;
  for (const auto& g : izgaralar_) enCok = std::max<size_t>(enCok, g.nv);
  satir_.assign(enCok, 0.0);
  doldur();
  kuruldu_ = true;
  return true;
}

bool Dexel3Motoru::tamIsin(const DexelIzgara& g, uint32_t iu, uint32_t iv, float& alt, float& ust) const {
  alt = static_cast<float>(g.altSinir);
  ust = static_cast<float>(g.ustSinir);
  if (stok_.tip != 1) return true;
  // A cylinder stock stands along Z through the box centre: a Z ray is in it or not, an X or Y ray
  // holds the chord its line cuts through it.
  const Vec3<double> c = ciftKesin(sinir_.merkez());
  const double R = stok_.boyut.x * 0.5;
  Vec3<double> q = c;
  bilesenAta(q, g.uEkseni, g.uBaslangic + (iu + 0.5) * g.du);
  bilesenAta(q, g.vEkseni, g.vBaslangic + (iv + 0.5) * g.dv);
  const double d2 = (q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y);
  if (g.eksen == 2) return d2 <= R * R;
  const double yan = g.eksen == 0 ? q.y - c.y : q.x - c.x;
  if (yan * yan > R * R) return false;
  const double m = bilesen(c, g.eksen), yari = std::sqrt(R * R - yan * yan);
  alt = static_cast<float>(std::max(g.altSinir, m - yari));
  ust = static_cast<float>(std::min(g.ustSinir, m + yari));
  return alt < ust;
}

// Every ray gets the one span of its full material; rays outside a cylinder stock stay empty.
void Dexel3Motoru::doldur() {
  for (auto& g : izgaralar_) {
    for (uint32_t iv = 0; iv < g.nv; ++iv) {
      for (uint32_t iu = 0; iu < g.nu; ++iu) {
        const size_t r = iu + static_cast<size_t>(iv) * g.nu;
        float alt, ust;
        g.spanSayisi[r] = tamIsin(g, iu, iv, alt, ust) ? 1 : 0;
        g.spanlar[16 * r] = alt;
        g.spanlar[16 * r + 1] = ust;
      }
    }
  }
}

namespace {

// The narrowest gap between two spans of a ray: the end of span `alt` and the start of span `ust`
// nearest above it. False when there is no gap (fewer than two spans).
bool enDarBosluk(const float* sp, uint32_t sayi, float& bosluk, uint32_t& alt, uint32_t& ust) {
  bool var = false;
  for (uint32_t k = 0; k < sayi; ++k)
    for (uint32_t j = 0; j < sayi; ++j) {
      if (j == k || sp[2 * j] < sp[2 * k + 1]) continue;
      const float g = sp[2 * j] - sp[2 * k + 1];
      if (!var || g < bosluk) {
        var = true;
        bosluk = g;
        alt = k;
        ust = j;
      }
    }
  return var;
}

}  // namespace

double Dexel3Motoru::spanCikar(float* sp, uint8_t& sayi, double a, double b, uint64_t& birlestirme) {
  const float fa = static_cast<float>(a), fb = static_cast<float>(b);
  if (!(fa < fb) || sayi == 0) return 0.0;
  double kaldirilan = 0;
  for (uint32_t i = 0; i < sayi;) {
    const float s = sp[2 * i], e = sp[2 * i + 1];
    if (s >= fb || fa >= e) {
      ++i;
    } else if (s >= fa && e <= fb) {
      kaldirilan += static_cast<double>(e) - s;
      --sayi;
      sp[2 * i] = sp[2 * sayi];
      sp[2 * i + 1] = sp[2 * sayi + 1];
    } else if (s < fa && e > fb) {
      // The cut lies inside this one span, so it meets no other: the span splits in two.
      uint32_t c = i;
      if (sayi >= kDexelSpanSiniri) {
        // Full ray. Either the narrowest gap between two spans is filled (metal cut before comes
        // back) to free a slot, or this cut stays out of the ray, whichever leaves less metal that
        // should be gone; metal the cutter never touched always stays.
        ++birlestirme;
        float bosluk = 0;
        uint32_t alt = 0, ust = 0;
        if (!enDarBosluk(sp, sayi, bosluk, alt, ust) || !(bosluk < fb - fa)) return kaldirilan;
        kaldirilan -= bosluk;
        sp[2 * alt + 1] = sp[2 * ust + 1];
        --sayi;
        sp[2 * ust] = sp[2 * sayi];
        sp[2 * ust + 1] = sp[2 * sayi + 1];
        // The cut span is now the merged one, or it moved into the freed slot.
        if (c == alt || c == ust) {
          c = alt == sayi ? ust : alt;
        } else if (c == sayi) {
          c = ust;
        }
      }
      kaldirilan += static_cast<double>(fb) - fa;
      const float ce = sp[2 * c + 1];
      sp[2 * c + 1] = fa;
      sp[2 * sayi] = fb;
      sp[2 * sayi + 1] = ce;
      ++sayi;
      return kaldirilan;
    } else if (s >= fa) {
      kaldirilan += static_cast<double>(fb) - s;
      sp[2 * i] = fb;
      ++i;
    } else {
      kaldirilan += static_cast<double>(e) - fa;
      sp[2 * i + 1] = fa;
      ++i;
    }
  }
  return kaldirilan;
}

void Dexel3Motoru::hareketKes(const KesimHareketi& h, const Kesici& k) {
  // Every move cuts all three grids, and each grid counts what its own rays lost.
  uint64_t birlestirme = 0;
  for (auto& g : izgaralar_) {
    float* sp = g.spanlar.data();
    uint8_t* sayi = g.spanSayisi.data();
    const double alan = g.du * g.dv;
    const double boy = izgaraHareketKes(g, k, h, satir_, [&](size_t r, double lo, double hi) {
      uint64_t b = 0;
      const double l = spanCikar(sp + 16 * r, sayi[r], lo, hi, b);
      if (b) {
#pragma omp atomic
        birlestirme += b;
      }
      return l;
    });
    kaldirilan_[static_cast<size_t>(g.eksen)] += boy * alan;
  }
  birlestirmeSayisi_ += birlestirme;
}

void Dexel3Motoru::takimUygula(Vec3<double> p, const TakimGeo& takim) {
  Kesici k;
  if (!kuruldu_ || !sonlu(p) || !kesiciHazirla(takim, k)) return;
  hareketKes(KesimHareketi{p, p, 0}, k);
}

void Dexel3Motoru::sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) {
  Kesici k;
  if (!kuruldu_ || !sonlu(a) || !sonlu(b) || !kesiciHazirla(takim, k)) return;
  hareketKes(hareketHazirla(a, b, cozunurluk_, supurmeUyarisi_), k);
}

bool Dexel3Motoru::icerideMi(Vec3<double> p) {
  if (!kuruldu_ || !sonlu(p)) return false;
  for (const auto& g : izgaralar_) {
    if (g.nu == 0 || g.nv == 0) return false;
    const double fu = (bilesen(p, g.uEkseni) - g.uBaslangic) / g.du;
    const double fv = (bilesen(p, g.vEkseni) - g.vBaslangic) / g.dv;
    if (fu < 0 || fv < 0 || fu >= g.nu || fv >= g.nv) return false;
    const size_t r = static_cast<size_t>(fu) + static_cast<size_t>(fv) * g.nu;
    const double t = bilesen(p, g.eksen);
    bool icinde = false;
    for (uint32_t i = 0; i < g.spanSayisi[r] && !icinde; ++i)
      icinde = t >= g.spanlar[16 * r + 2 * i] && t <= g.spanlar[16 * r + 2 * i + 1];
    if (!icinde) return false;
  }
  return true;
}

void Dexel3Motoru::sifirla() {
  if (!kuruldu_) return;
  kaldirilan_ = {};
  doldur();
}

void Dexel3Motoru::meshCikar(MeshVeri& mesh) {
  mesh.temizle();
  const DexelIzgara& g = izgaralar_[2];
  if (!kuruldu_ || g.nu == 0 || g.nv == 0) return;
  const size_t n = static_cast<size_t>(g.nu) * g.nv;
  ustYukseklik_.assign(n, NAN);
  altYukseklik_.assign(n, NAN);
  for (size_t r = 0; r < n; ++r) {
    if (g.spanSayisi[r] == 0) continue;
    float lo = g.spanlar[16 * r], hi = g.spanlar[16 * r + 1];
    for (uint32_t i = 1; i < g.spanSayisi[r]; ++i) {
      lo = std::min(lo, g.spanlar[16 * r + 2 * i]);
      hi = std::max(hi, g.spanlar[16 * r + 2 * i + 1]);
    }
    altYukseklik_[r] = lo;
    ustYukseklik_[r] = hi;
  }
  yukseklikMeshi(mesh, g.nu, g.nv, g.uBaslangic, g.vBaslangic, g.du, g.dv, altYukseklik_.data(),
                 ustYukseklik_.data());
}

}  // namespace zerka::kutuk
