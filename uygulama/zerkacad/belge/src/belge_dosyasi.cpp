// Container codec: records, chunks, compression, packing and the atomic file write.
#include "zerka/belge/belge_dosyasi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <new>

#include "belge_okuma_ic.h"
#include "zerka/belge/kayit_alanlari.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::io {

namespace {

constexpr uint32_t META = etiket("META");
constexpr uint32_t CMRA = etiket("CMRA");
constexpr uint32_t TREE = etiket("TREE");
constexpr uint32_t NODE = etiket("NODE");
constexpr uint32_t REFG = etiket("REFG");
constexpr uint32_t SKCH = etiket("SKCH");

// Smallest encoded sizes, used to bound reservations by the bytes that remain.
constexpr size_t AGAC_KAYIT_EN_AZ = 4 + 4 + 1 + 4;
constexpr size_t DUGUM_KAYIT_EN_AZ = 126 + 4 + 4 + 4;

void ilerle(const IlerlemeFn& f, float oran, std::string_view metin) {
  if (f) f(oran, metin);
}

// Vectors and rotations as their components in x, y, z (, w) order, f32 or f64 as stored.
template <typename T>
void vec3Yaz(Yazici& y, const Vec3<T>& v) {
  y.yaz<T>(v.x);
  y.yaz<T>(v.y);
  y.yaz<T>(v.z);
}
template <typename T>
Vec3<T> vec3Oku(Okuyucu& o) {
  Vec3<T> v;
  v.x = o.oku<T>();
  v.y = o.oku<T>();
  v.z = o.oku<T>();
  return v;
}
template <typename T>
void donusYaz(Yazici& y, const Quat<T>& q) {
  y.yaz<T>(q.x);
  y.yaz<T>(q.y);
  y.yaz<T>(q.z);
  y.yaz<T>(q.w);
}
template <typename T>
void donusOku(Okuyucu& o, Quat<T>& q) {
  q.x = o.oku<T>();
  q.y = o.oku<T>();
  q.z = o.oku<T>();
  q.w = o.oku<T>();
}

void kameraYaz(Yazici& y, const KameraKaydi& k) {
  donusYaz(y, k.donus);
  vec3Yaz(y, k.merkez);
  y.yaz<float>(k.mesafe);
  y.yaz<float>(k.fovDerece);
  y.yaz<uint8_t>(k.ortografik ? 1 : 0);
  y.yaz<float>(k.orbitHassasiyet);
  y.yaz<float>(k.panHassasiyet);
  y.yaz<float>(k.zoomOran);
  y.yaz<float>(k.yumusatma);
}

void kameraOku(Okuyucu& o, KameraKaydi& k) {
  donusOku(o, k.donus);
  k.merkez = vec3Oku<float>(o);
  k.mesafe = o.oku<float>();
  k.fovDerece = o.oku<float>();
  k.ortografik = o.oku<uint8_t>() != 0;
  k.orbitHassasiyet = o.oku<float>();
  k.panHassasiyet = o.oku<float>();
  k.zoomOran = o.oku<float>();
  k.yumusatma = o.oku<float>();
  // A value that is not a finite number (a damaged file) takes its default; the setters that
  // limit the others would let it through.
  const KameraKaydi v;
  const auto sonlu = [](std::initializer_list<float> s) {
    for (float x : s)
      if (!std::isfinite(x)) return false;
    return true;
  };
  const Quat<float>& q = k.donus;
  if (!sonlu({q.x, q.y, q.z, q.w}) || q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w < 1e-12f)
    k.donus = v.donus;
  if (!sonlu({k.merkez.x, k.merkez.y, k.merkez.z})) k.merkez = v.merkez;
  for (auto [alan, varsayilan] :
       {std::pair{&k.mesafe, v.mesafe}, std::pair{&k.fovDerece, v.fovDerece},
        std::pair{&k.orbitHassasiyet, v.orbitHassasiyet}, std::pair{&k.panHassasiyet, v.panHassasiyet},
        std::pair{&k.zoomOran, v.zoomOran}, std::pair{&k.yumusatma, v.yumusatma}})
    if (!std::isfinite(*alan)) *alan = varsayilan;
}

void dugumYaz(Yazici& y, const DugumKaydi& d) {
  y.yaz<uint32_t>(d.varlik);
  y.yaz<uint32_t>(d.ebeveyn);
  y.yaz<uint8_t>(d.tip);
  y.yaz<uint8_t>(d.gorunur ? 1 : 0);
  vec3Yaz(y, d.renk);
  y.yaz<float>(d.saydamlik);
  y.yaz<float>(d.boyutCarpani);
  for (float b : d.boyut) y.yaz<float>(b);
  y.yaz<float>(d.donusZ);
  vec3Yaz(y, d.konum);
  donusYaz(y, d.donus);
  vec3Yaz(y, d.olcek);
  y.metinYaz(d.ad);
  y.metinYaz(d.brep);
  y.yaz<uint32_t>(static_cast<uint32_t>(d.yuzRenkleri.size()));
  for (const Vec3<float>& r : d.yuzRenkleri) vec3Yaz(y, r);
}

void dugumOku(Okuyucu& o, DugumKaydi& d) {
  d.varlik = o.oku<uint32_t>();
  d.ebeveyn = o.oku<uint32_t>();
  d.tip = o.oku<uint8_t>();
  d.gorunur = o.oku<uint8_t>() != 0;
  d.renk = vec3Oku<float>(o);
  d.saydamlik = o.oku<float>();
  d.boyutCarpani = o.oku<float>();
  for (float& b : d.boyut) b = o.oku<float>();
  d.donusZ = o.oku<float>();
  d.konum = vec3Oku<double>(o);
  donusOku(o, d.donus);
  d.olcek = vec3Oku<double>(o);
  d.ad = o.metinOku();
  d.brep = o.metinOku();
  const uint32_t c = o.oku<uint32_t>();
  if (!o.kesik && c > 0) {
    if (o.kalan() / 12 < c) {
      o.kesik = true;
      return;
    }
    d.yuzRenkleri.resize(c);
    for (Vec3<float>& r : d.yuzRenkleri) r = vec3Oku<float>(o);
  }
}

// The fields appended to a tree record, in order, for the writer and the reader of the records
// that follow the TREE chunk's groups: a later field is appended here.
template <typename V, typename T>
void agacEkAlanlari(V& v, T& a) {
  v(a.agacSonunda);
  v(a.agacSonuTuru);
}

// The appended records: a u32 count, then one record per group of the chunk, in the groups' order.
// An older file ends the chunk after the groups, which keep their defaults.
void agacEkleriOku(Okuyucu& o, std::vector<AgacKaydi>& agac, size_t ilk) {
  if (o.kesik || o.kalan() == 0) return;
  const uint32_t n = o.oku<uint32_t>();
  if (o.kesik || o.kalan() / 4 < n) {
    o.kesik = true;
    return;
  }
  for (uint32_t i = 0; i < n && !o.kesik; ++i) {
    KayitOkuyucu k(o);
    AgacKaydi bos;
    AgacKaydi& a = ilk + i < agac.size() ? agac[ilk + i] : bos;
    if (!k.kesik) agacEkAlanlari(k, a);
    if (k.kesik) o.kesik = true;
  }
}

}  // namespace

void bolumCoz(uint32_t tag, Okuyucu& o, ZerkaBelge& belge, bool& metaGoruldu) {
  if (tag == META) {
    o.oku<uint32_t>();
    o.oku<uint32_t>();
    belge.metaDeger = o.oku<float>();
    metaGoruldu = true;
  } else if (tag == CMRA) {
    kameraOku(o, belge.kamera);
  } else if (tag == TREE) {
    const uint32_t adet = o.oku<uint32_t>();
    const size_t ilk = belge.agac.size();
    belge.agac.reserve(belge.agac.size() + std::min<size_t>(adet, o.kalan() / AGAC_KAYIT_EN_AZ));
    for (uint32_t i = 0; i < adet && !o.kesik; ++i) {
      AgacKaydi a;
      a.varlik = o.oku<uint32_t>();
      a.ebeveyn = o.oku<uint32_t>();
      a.gorunur = o.oku<uint8_t>() != 0;
      a.ad = o.metinOku();
      belge.agac.push_back(std::move(a));
    }
    agacEkleriOku(o, belge.agac, ilk);
  } else if (tag == NODE) {
    const uint32_t adet = o.oku<uint32_t>();
    belge.dugumler.reserve(belge.dugumler.size() + std::min<size_t>(adet, o.kalan() / DUGUM_KAYIT_EN_AZ));
    for (uint32_t i = 0; i < adet && !o.kesik; ++i) {
      DugumKaydi d;
      dugumOku(o, d);
      belge.dugumler.push_back(std::move(d));
    }
  } else if (tag == REFG) {
    referanslariOku(o, belge);
  } else if (tag == SKCH) {
    sketchleriOku(o, belge);
  } else {
    // Not the scene's own: kept for the systems above the scene.
    belge.ekler.push_back({tag, std::string(o.kalan(), '\0')});
    o.oku(belge.ekler.back().yuk.data(), o.kalan());
  }
}

bool sikistir(const std::string& kaynak, std::string& hedef) {
  // The one-call compressor takes 32-bit lengths: larger payloads stay stored.
  if (kaynak.size() > std::numeric_limits<uLong>::max() || kaynak.size() >= (uint64_t(1) << 32)) return false;
  uLongf boyut = compressBound(static_cast<uLong>(kaynak.size()));
  hedef.resize(boyut);
  const int r =
      compress2(reinterpret_cast<Bytef*>(hedef.data()), &boyut, reinterpret_cast<const Bytef*>(kaynak.data()),
                static_cast<uLong>(kaynak.size()), 9);
  if (r != Z_OK) return false;
  hedef.resize(boyut);
  return true;
}

bool sikistirmaCoz(std::string_view kaynak, uint64_t hamBoyut, std::string& hedef) {
  if (hamBoyut >= (uint64_t(1) << 32) || kaynak.size() >= (uint64_t(1) << 32)) return false;
  hedef.resize(static_cast<size_t>(hamBoyut));
  uLongf boyut = static_cast<uLongf>(hamBoyut);
  // A zero-length target still needs a valid pointer for the inflater.
  Bytef bos = 0;
  Bytef* hedefPtr = hamBoyut ? reinterpret_cast<Bytef*>(hedef.data()) : &bos;
  const int r = uncompress(hedefPtr, &boyut, reinterpret_cast<const Bytef*>(kaynak.data()),
                           static_cast<uLong>(kaynak.size()));
  return r == Z_OK && boyut == hamBoyut;
}

void chunkYaz(std::string& cikti, uint32_t tag, const std::string& yuk, bool sikistirilabilir) {
  const std::string* saklanan = &yuk;
  uint8_t bayrak = 0;
  std::string sikisik;
  if (sikistirilabilir && !yuk.empty() && sikistir(yuk, sikisik) && sikisik.size() < yuk.size()) {
    saklanan = &sikisik;
    bayrak = 1;
  }
  Yazici y;
  y.yaz<uint32_t>(tag);
  y.yaz<uint8_t>(bayrak);
  const uint8_t sifir[3] = {0, 0, 0};
  y.yaz(sifir, 3);
  y.yaz<uint64_t>(yuk.size());
  y.yaz<uint64_t>(saklanan->size());
  cikti += y.tampon;
  cikti += *saklanan;
}

bool belgePaketle(const ZerkaBelge& belge, std::string& cikti, std::string&, const IlerlemeFn& ilerleme) {
  ilerle(ilerleme, 0.1f, "Paketleniyor");
  Yazici baslik;
  baslik.yaz("ZRCD", 4);
  baslik.yaz<uint16_t>(BELGE_SURUMU);
  baslik.yaz<uint16_t>(1);
  baslik.yaz<uint32_t>(1);
  cikti += baslik.tampon;

  Yazici meta;
  meta.yaz<uint32_t>(static_cast<uint32_t>(belge.agac.size()));
  meta.yaz<uint32_t>(static_cast<uint32_t>(belge.dugumler.size()));
  meta.yaz<float>(belge.metaDeger);
  chunkYaz(cikti, META, meta.tampon, false);

  Yazici kam;
  kameraYaz(kam, belge.kamera);
  chunkYaz(cikti, CMRA, kam.tampon, false);

  Yazici agac;
  agac.yaz<uint32_t>(static_cast<uint32_t>(belge.agac.size()));
  for (const AgacKaydi& a : belge.agac) {
    agac.yaz<uint32_t>(a.varlik);
    agac.yaz<uint32_t>(a.ebeveyn);
    agac.yaz<uint8_t>(a.gorunur ? 1 : 0);
    agac.metinYaz(a.ad);
  }
  // The groups' appended fields after them, each group's as a record that carries its size.
  KayitYazici ekler(agac);
  ekler.kayitListesi(belge.agac, [](KayitYazici& k, const AgacKaydi& a) { agacEkAlanlari(k, a); });
  chunkYaz(cikti, TREE, agac.tampon, true);

  ilerle(ilerleme, 0.5f, "Sıkıştırılıyor");
  Yazici dugum;
  dugum.yaz<uint32_t>(static_cast<uint32_t>(belge.dugumler.size()));
  for (const DugumKaydi& d : belge.dugumler) dugumYaz(dugum, d);
  chunkYaz(cikti, NODE, dugum.tampon, true);

  Yazici ref;
  referanslariYaz(ref, belge);
  chunkYaz(cikti, REFG, ref.tampon, true);
  Yazici sk;
  sketchleriYaz(sk, belge);
  chunkYaz(cikti, SKCH, sk.tampon, true);
  for (const EkChunk& e : belge.ekler) chunkYaz(cikti, e.etiket, e.yuk, true);

  ilerle(ilerleme, 0.9f, "Paketlendi");
  return true;
}

bool atomikYaz(const std::string& yol, const std::string& baytlar, std::string& hata) {
  // What reached the disk is read back as opening reads it before it replaces the old file.
  return guvenliYaz(yol, baytlar, &hata,
                    [](int fd, std::string& neden) { return belgeGeriOkunur(fd, neden); });
}

}  // namespace zerka::io
