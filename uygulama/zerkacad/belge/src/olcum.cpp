/*
 * Measures picked geometry: one pick gives a length, radius, diameter, area or position, and two
 * give a distance or an angle. A pick enters secimEkle as a target, siniflandir resolves it to
 * world-space geometry and hesapla fills the pending record, which kayitEkle can copy into the
 * saved list. Records keep the targets as well as the results, so when an entity changes
 * varlikDegisti can compute them again. The offset is chosen on the first calculation and kept in
 * later ones.
 */
#include "zerka/belge/olcum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "donusum_ters.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {

namespace {

Vec3<float> f3(const Vec3<double>& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Snap mode that the smart mode stands for: centres of round things, planes perpendicular,
// anything else the nearest sample.
int akilliMod(const OlcumSecimi& s) {
  if (s.silindir || s.kure || s.cember) return olcum_modu::Merkez;
  if (s.duzlem) return olcum_modu::KisaDuz;
  return olcum_modu::EnKisa;
}

Vec3<float> yakalamaNoktasi(const OlcumSecimi& s, int mod, const Vec3<float>& ref) {
  // Without samples the representative point is used whatever the mode, so front() below is not
  // reached on an empty list.
  if (mod == olcum_modu::Merkez || s.noktalar.empty()) return s.konum;
  const bool uzak = mod == olcum_modu::EnUzak || mod == olcum_modu::UzakDuz;
  Vec3<float> en = s.noktalar.front();
  // Start values that any real squared distance beats. The comparisons are strict, so the first of
  // several equally distant samples wins.
  float enMesafe = uzak ? -1e30f : 1e30f;
  for (const Vec3<float>& p : s.noktalar) {
    const float m = (p - ref).uzunlukKare();
    if (uzak ? m > enMesafe : m < enMesafe) {
      en = p;
      enMesafe = m;
    }
  }
  return en;
}

// Foot of the perpendicular from p onto the plane of a planar pick.
Vec3<float> dikIzdusum(const OlcumSecimi& s, const Vec3<float>& p) {
  const Vec3<float> n = s.eksen.birim();
  return p - n * (p - s.konum).nokta(n);
}

bool dikMod(int mod) { return mod == olcum_modu::KisaDuz || mod == olcum_modu::UzakDuz; }

void ikiNoktaMesafesi(const OlcumSecimi& a, const OlcumSecimi& b, int ma, int mb, OlcumKaydi& k) {
  // The two ends depend on each other, so they are found in turn: p1 against the centre of b, p2
  // against p1, then p1 again against p2. The result is exact for the samples, not for the
  // continuous shapes.
  Vec3<float> p1 = yakalamaNoktasi(a, ma, b.konum);
  Vec3<float> p2 = yakalamaNoktasi(b, mb, p1);
  p1 = yakalamaNoktasi(a, ma, p2);
  // Perpendicular modes replace the sample by a foot point. For planes at z 0 and z 10 with p2 at
  // (3, 4, 10), p1 becomes (3, 4, 0) and the distance is 10, even if no sample lies there. The
  // plane is treated as unbounded, so the foot may fall outside the face.
  if (a.duzlem && dikMod(ma)) p1 = dikIzdusum(a, p2);
  if (b.duzlem && dikMod(mb)) p2 = dikIzdusum(b, p1);
  k.nokta1 = p1;
  k.nokta2 = p2;
  k.deger = (p2 - p1).uzunluk();
}

// Parallel planes: normals within about 1.146 degrees of each other.
bool paralel(const OlcumSecimi& a, const OlcumSecimi& b) {
  // The absolute value lets opposite normals count as parallel, as on the two sides of a plate.
  return std::fabs(a.eksen.nokta(b.eksen)) >= 0.9998f;
}

const char* mesafeBasligi(const OlcumSecimi& a, const OlcumSecimi& b, int ma, int mb, int e1, int e2) {
  // The order matters: centre to centre wins over the shapes, and parallel planes over the general
  // face pair.
  if (ma == olcum_modu::Merkez && mb == olcum_modu::Merkez) return "Merkez-Merkez Mesafesi";
  if (a.duzlem && b.duzlem && paralel(a, b)) return "Paralel Yüzeyler Arası Mesafe";
  // Sorting the element codes (1 face, 2 edge, 3 point) makes the title independent of the pick
  // order. A whole body has code 0 and falls to the plain title.
  const int kucuk = std::min(e1, e2), buyuk = std::max(e1, e2);
  if (kucuk == 1 && buyuk == 3) return "Yüzey-Nokta Mesafesi";
  if (kucuk == 3 && buyuk == 3) return "Nokta-Nokta Mesafesi";
  if (kucuk == 2 && buyuk == 3) return "Çizgi-Nokta Mesafesi";
  if (kucuk == 2 && buyuk == 2) return "Çizgi-Çizgi Mesafesi";
  if (kucuk == 1 && buyuk == 2) return "Yüzey-Çizgi Mesafesi";
  if (kucuk == 1 && buyuk == 1) return "Yüzeyler Arası Mesafe";
  return "Mesafe";
}

void metinGuncelle(OlcumKaydi& k, int ondalik) {
  // Both tables are indexed by the measurement type, so their order must follow its values.
  static const char* const onEk[] = {"", "", "", "R ", "⌀ ", "", ""};
  static const char* const sonEk[] = {" mm", " mm", "°", " mm", " mm", " mm²", ""};
  const int p = std::clamp(ondalik, 0, 6);
  const int t = (k.tur >= 0 && k.tur <= 6) ? k.tur : 0;
  char bicim[32];
  // The first pass builds a format for the second: a radius with 2 decimals gives "R %.2f mm", and
  // 12.5 then prints as "R 12.50 mm". Clamping the decimals keeps the format within its buffer.
  std::snprintf(bicim, sizeof bicim, "%s%%.%df%s", onEk[t], p, sonEk[t]);
  char metin[96];
  std::snprintf(metin, sizeof metin, bicim, k.deger);
  k.metin = metin;
}

std::string koordinatMetni(const Vec3<float>& v, int ondalik) {
  const int p = std::clamp(ondalik, 0, 6);
  char bicim[48];
  std::snprintf(bicim, sizeof bicim, "X %%.%df\nY %%.%df\nZ %%.%df", p, p, p);
  char metin[160];
  std::snprintf(metin, sizeof metin, bicim, v.x, v.y, v.z);
  return metin;
}

bool ayniVarlik(const OlcumKaydi& k, VarlikId v) {
  // The id of an unset second target is not compared, so its default value cannot match an entity.
  return k.hedef1.varlik == v || (k.hedef2.gecerli && k.hedef2.varlik == v);
}

}  // namespace

const char* olcumModuAdi(int mod) {
  // Indexed by mode value, with the smart mode at 0; the icons below use the same order.
  static const char* const adlar[] = {"Akıllı", "Kısa Düz", "En Kısa", "Merkez", "En Uzak", "Uzak Düz"};
  return (mod >= 0 && mod <= 5) ? adlar[mod] : "";
}

const char* olcumModuSimgesi(int mod) {
  static const char* const simgeler[] = {"✦", "⊥", "↔", "⊙", "⤢", "⇕"};
  return (mod >= 0 && mod <= 5) ? simgeler[mod] : "";
}

OlcumSistemi::OlcumSistemi(Sahne& sahne, OlayGunlugu& olaylar) : sahne_(&sahne), olaylar_(&olaylar) {
  // The handlers capture this, so the object must keep its address and live as long as events can
  // arrive.
  olaylar.abone<DonusumDegisti>([this](const DonusumDegisti& e) { varlikDegisti(e.varlik); });
  olaylar.abone<BrepDegisti>([this](const BrepDegisti& e) { varlikDegisti(e.varlik); });
  olaylar.abone<VarlikSilindi>([this](const VarlikSilindi& e) { varlikDegisti(e.varlik); });
}

void OlcumSistemi::elemanSec(VarlikId varlik, int alt, int tur) {
  OlcumHedefi h;
  h.gecerli = 1;
  h.varlik = varlik;
  h.alt = alt;
  // Any other kind becomes 0, which stands for the whole body.
  h.eleman = (tur >= 1 && tur <= 3) ? tur : 0;
  secimEkle(h);
}

void OlcumSistemi::noktaEkle(VarlikId varlik, Vec3<float> dunyaNoktasi) {
  const Dugum* d = sahne_->dugum(varlik);
  if (!d) return;
  OlcumHedefi h;
  h.gecerli = 1;
  h.varlik = varlik;
  h.eleman = 3;
  h.serbest = 1;
  // Stored in the node's local space, so the free point follows the node when it is moved.
  h.nokta = yereleDonustur(d->donusum, dunyaNoktasi);
  secimEkle(h);
}

void OlcumSistemi::secimEkle(const OlcumHedefi& h) {
  OlcumKaydi& b = bekleyen;
  // A pick starts over in single mode, when nothing is picked yet or when the pair is already
  // full; otherwise it completes the pair.
  if (kip == 0 || !b.hedef1.gecerli || b.hedef2.gecerli) {
    b.hedef1 = h;
    b.hedef2 = OlcumHedefi{};  // a third pick starts a new pair
  } else {
    b.hedef2 = h;
  }
  secim1 = siniflandir(b.hedef1);
  secim2 = b.hedef2.gecerli ? siniflandir(b.hedef2) : OlcumSecimi{};
  // With half a pair there is nothing to calculate, and a result from the previous pair must not
  // stay visible.
  if (!(b.hedef1.gecerli && (kip == 0 || b.hedef2.gecerli))) {
    sonucVar = false;
    return;
  }
  // Clears adjustments left from the previous measurement; passing true to hesapla then chooses a
  // fresh offset.
  b.ofset = 0.0f;
  b.donus = 0.0f;
  b.mod1 = mod1;
  b.mod2 = mod2;
  hesapla(b, true);
  sonucVar = b.gecerli;
  if (sonucVar && otomatikKalici) kayitEkle();
}

int OlcumSistemi::beklenenFiltre() const {
  // Mirrors the choice in secimEkle: the first filter applies whenever the next pick would start a
  // new measurement.
  if (kip == 0 || !secim1.gecerli || secim2.gecerli) return filtre1;
  return filtre2;
}

void OlcumSistemi::sifirla() {
  secim1 = OlcumSecimi{};
  secim2 = OlcumSecimi{};
  bekleyen = OlcumKaydi{};
  sonucVar = false;
}

void OlcumSistemi::bekleyeniGuncelle() {
  if (!sonucVar) return;
  bekleyen.mod1 = mod1;
  bekleyen.mod2 = mod2;
  // Passing false keeps the current offset while the snap modes change.
  hesapla(bekleyen, false);
  sonucVar = bekleyen.gecerli;
}

bool OlcumSistemi::kayitEkle() {
  if (!sonucVar || !bekleyen.gecerli) return false;
  // A copy, so the pending result stays on screen after it is saved.
  OlcumKaydi k = bekleyen;
  // Ids come from a counter and not from the list position, so a deletion leaves the other ids
  // valid.
  k.kimlik = ++sayac_;
  olcumler_.push_back(std::move(k));
  const OlcumKaydi& eklenen = olcumler_.back();
  olaylar_->yayinla(OlcumEklendi{eklenen.kimlik}, eklenen.metin.c_str());
  return true;
}

void OlcumSistemi::olcumSil(uint32_t kimlik) {
  auto it = std::find_if(olcumler_.begin(), olcumler_.end(),
                         [&](const OlcumKaydi& k) { return k.kimlik == kimlik; });
  if (it == olcumler_.end()) return;
  olcumler_.erase(it);
  // Published after the erase, so a handler already sees the list without the record.
  olaylar_->yayinla(OlcumSilindi{kimlik});
}

void OlcumSistemi::hepsiniSil() {
  // Here the events go out while the records are still listed. A handler must not change the list,
  // as that would invalidate this loop.
  for (const OlcumKaydi& k : olcumler_) olaylar_->yayinla(OlcumSilindi{k.kimlik});
  olcumler_.clear();
}

void OlcumSistemi::metinleriYenile() {
  // metinGuncelle prints the single value in deger, which a coordinate record does not use; its
  // three-line text is built in hesapla.
  if (sonucVar && bekleyen.tur != olcum_turu::Koordinat) metinGuncelle(bekleyen, ondalik);
  for (OlcumKaydi& k : olcumler_)
    if (k.tur != olcum_turu::Koordinat) metinGuncelle(k, ondalik);
  bekleyeniGuncelle();
}

void OlcumSistemi::varlikDegisti(VarlikId v) {
  for (OlcumKaydi& k : olcumler_)
    if (ayniVarlik(k, v)) hesapla(k, false);
  if (sonucVar && ayniVarlik(bekleyen, v)) {
    hesapla(bekleyen, false);
    sonucVar = bekleyen.gecerli;
    // The displayed picks hold world-space data, so they must be classified again along with the
    // result.
    secim1 = siniflandir(bekleyen.hedef1);
    secim2 = bekleyen.hedef2.gecerli ? siniflandir(bekleyen.hedef2) : OlcumSecimi{};
  }
}

OlcumSecimi OlcumSistemi::siniflandir(const OlcumHedefi& h) const {
  OlcumSecimi s;
  s.hedef = h;
  // An early return leaves gecerli false, which callers read as no usable pick.
  if (!h.gecerli) return s;
  const Dugum* d = sahne_->dugum(h.varlik);
  if (!d) return s;
  const DonusumBilesen& T = d->donusum;
  auto dunya = [&](const Vec3<double>& p) { return f3(T.noktaDonustur(p)); };

  // Handled before the body check, because a free point needs the node's transform but no
  // geometry.
  if (h.serbest) {
    s.tur = "Nokta";
    s.altTur = "Serbest";
    s.konum = T.noktaDonustur(h.nokta);
    s.noktalar = {s.konum};
    s.gecerli = true;
    return s;
  }
  if (!d->govde || !d->govde->gecerli()) return s;
  const geometri::BrepGovde& g = *d->govde;

  // Lengths, areas, radii and directions come from the body under the node's whole transform,
  // so an uneven scale reads true. A failed query leaves the analysis invalid, so nothing
  // downstream takes it for a pick.
  switch (h.eleman) {
    case 3: {
      Vec3<double> p;
      if (!g.noktaKonumu(h.alt, p)) return s;
      s.tur = "Nokta";
      s.konum = dunya(p);
      s.noktalar = {s.konum};
      break;
    }
    case 2: {
      geometri::KenarBilgisi kb;
      if (!geometri::dunyaKenarBilgisi(g, h.alt, T, kb)) return s;
      s.tur = "Çizgi";
      s.uzunluk = kb.uzunluk;
      s.konum = f3(kb.orta);
      // The edge data above is already in world space, while these samples come in body space and
      // still need the transform.
      for (const Vec3<double>& p : g.kenarNoktalari(h.alt)) s.noktalar.push_back(dunya(p));
      if (kb.cember) {
        s.cember = true;
        s.altTur = "Çember";
        s.yaricap = static_cast<float>(kb.yaricap);
        // Replaces the edge midpoint, so that centre mode measures from the middle of the circle
        // and not from its rim.
        s.konum = f3(kb.merkez);
        s.eksen = f3(kb.eksen);
      } else if (kb.dogru) {
        s.dogru = true;
        s.altTur = "Doğru";
        s.yon = f3(kb.yon);
      } else {
        s.altTur = "Eğri";
      }
      // Length measurements read the first and last sample without a check, so the list must not
      // stay empty.
      if (s.noktalar.empty()) s.noktalar = {f3(kb.baslangic), f3(kb.bitis)};
      break;
    }
    case 1: {
      geometri::YuzBilgisi yb;
      if (!geometri::dunyaYuzBilgisi(g, h.alt, T, yb)) return s;
      s.tur = "Yüzey";
      s.alan = yb.alan;
      s.konum = f3(yb.merkez);
      for (const Vec3<double>& p : g.yuzOrnekNoktalari(h.alt)) s.noktalar.push_back(dunya(p));
      if (yb.duzlem) {
        s.duzlem = true;
        s.altTur = "Düzlem";
        // For a plane eksen holds the normal, while cylinders and circles store their axis in it.
        // The projection and parallel tests rely on this.
        s.eksen = f3(yb.normal);
      } else if (yb.silindir) {
        s.silindir = true;
        s.altTur = "Silindir";
        s.yaricap = static_cast<float>(yb.yaricap);
        s.eksen = f3(yb.eksen);
      } else if (yb.kure) {
        s.kure = true;
        s.altTur = "Küre";
        s.yaricap = static_cast<float>(yb.yaricap);
      } else {
        s.altTur = "Eğri";
      }
      if (s.noktalar.empty()) s.noktalar = {s.konum};
      break;
    }
    default:
      s.tur = "Gövde";
      // A body is reduced to its centre, which is also its one sample, so every snap mode ends
      // there.
      s.konum = d->dunyaMerkezi();
      s.noktalar = {s.konum};
      break;
  }
  s.gecerli = true;
  return s;
}

void OlcumSistemi::hesapla(OlcumKaydi& k, bool yeni) const {
  const OlcumSecimi a = siniflandir(k.hedef1);
  const bool iki = k.hedef2.gecerli != 0;
  const OlcumSecimi b = iki ? siniflandir(k.hedef2) : OlcumSecimi{};
  if (!a.gecerli || (iki && !b.gecerli)) {
    // The old value and text are left in place, so readers must check gecerli first.
    k.gecerli = false;
    return;
  }
  k.gecerli = true;
  auto ofsetAyarla = [&] {
    k.yon = olcuYonu(k.nokta1, k.nokta2);
    // About a fifth of the length, 18 for a length of 100, with a floor for very short ones.
    // Recalculation skips this so that a chosen offset survives.
    if (yeni) k.ofset = std::max(0.18f * (k.nokta2 - k.nokta1).uzunluk(), 0.02f);
  };

  if (!iki) {
    switch (k.hedef1.eleman) {
      case 3:
        k.tur = olcum_turu::Koordinat;
        k.nokta1 = k.nokta2 = k.etiket = a.konum;
        k.metin = koordinatMetni(a.konum, ondalik);
        k.baslik = "Nokta";
        // Returns before metinGuncelle, which would overwrite the coordinate text.
        return;
      case 2:
        if (a.cember) {
          k.tur = olcum_turu::Yaricap;
          k.deger = a.yaricap;
          k.etiket = k.nokta1 = a.konum;
          // The radius line runs from the centre to the first sample on the circle.
          k.nokta2 = a.noktalar.empty() ? a.konum : a.noktalar.front();
          k.baslik = "Yarıçap";
        } else {
          k.tur = olcum_turu::Uzunluk;
          k.deger = a.uzunluk;
          k.nokta1 = a.noktalar.front();
          k.nokta2 = a.noktalar.back();
          k.baslik = a.dogru ? "Doğru Uzunluk" : "Eğri Uzunluk";
        }
        break;
      case 1:
        if (a.silindir) {
          k.tur = olcum_turu::Cap;
          k.deger = 2.0 * a.yaricap;
          k.etiket = a.konum;
          // Any direction across the axis can carry the diameter line. An axis along Z makes this
          // product vanish, so X is used instead; the ends then lie one radius to each side of the
          // centre.
          Vec3<float> e = a.eksen.capraz({0.0f, 0.0f, 1.0f});
          if (e.uzunlukKare() < 1e-8f) e = a.eksen.capraz({1.0f, 0.0f, 0.0f});
          e = e.birim() * a.yaricap;
          k.nokta1 = a.konum - e;
          k.nokta2 = a.konum + e;
          k.baslik = "Çap";
        } else if (a.kure) {
          k.tur = olcum_turu::Yaricap;
          k.deger = a.yaricap;
          k.etiket = k.nokta1 = a.konum;
          k.nokta2 = a.konum + Vec3<float>{a.yaricap, 0.0f, 0.0f};
          k.baslik = "Küre Yarıçapı";
        } else {
          k.tur = olcum_turu::Alan;
          k.deger = a.alan;
          k.nokta1 = k.nokta2 = k.etiket = a.konum;
          k.baslik = "Yüzey Alanı";
        }
        break;
      default:
        k.tur = olcum_turu::Koordinat;
        k.nokta1 = k.nokta2 = k.etiket = a.konum;
        k.metin = koordinatMetni(a.konum, ondalik);
        k.baslik = "Gövde Merkezi";
        return;
    }
    metinGuncelle(k, ondalik);
    // Of the single-pick results, just the length gets a direction and an offset.
    if (k.tur == olcum_turu::Uzunluk) ofsetAyarla();
    return;
  }

  // Mode 0 is the smart mode, resolved separately for each pick, so a cylinder and a plane can use
  // different modes.
  const int ma = k.mod1 != 0 ? k.mod1 : akilliMod(a);
  const int mb = k.mod2 != 0 ? k.mod2 : akilliMod(b);
  // Tilted planes give an angle only while both modes are smart; choosing a mode by hand asks for
  // a distance instead.
  if (a.duzlem && b.duzlem && k.mod1 == 0 && k.mod2 == 0) {
    const float d = std::fabs(a.eksen.nokta(b.eksen));
    if (d < 0.9998f) {
      // The absolute value folds the angle into 0 to 90 degrees: normals 120 degrees apart have a
      // cosine of -0.5 and give 60.
      const float aci = std::acos(std::clamp(d, -1.0f, 1.0f)) * 180.0f / 3.1415927f;
      k.tur = olcum_turu::Aci;
      k.deger = aci;
      k.nokta1 = a.konum;
      k.nokta2 = b.konum;
      k.etiket = (a.konum + b.konum) * 0.5f;
      char baslik[96];
      std::snprintf(baslik, sizeof baslik, "%.1f° Açılı Yüzeyler Arası Mesafe", aci);
      k.baslik = baslik;
      metinGuncelle(k, ondalik);
      return;
    }
  }
  k.tur = olcum_turu::Mesafe;
  ikiNoktaMesafesi(a, b, ma, mb, k);
  k.baslik = mesafeBasligi(a, b, ma, mb, k.hedef1.eleman, k.hedef2.eleman);
  metinGuncelle(k, ondalik);
  ofsetAyarla();
}

// Finds the direction in which the dimension line is moved away from the measured segment:
// perpendicular to the segment and as close to the camera's up as possible. It tries camera up,
// then camera right, then the world axes, and always returns a usable vector.
Vec3<float> OlcumSistemi::olcuYonu(const Vec3<float>& p1, const Vec3<float>& p2) const {
  const Vec3<float>& U = kameraYukari;
  const Vec3<float>& R = kameraSag;
  // A camera vector that was not set has zero length; world Z then takes its place.
  const bool uKullan = U.uzunlukKare() > 0.1f;
  Vec3<float> d = p2 - p1;
  // Coinciding points have no direction to be perpendicular to.
  if (d.uzunlukKare() < 1e-12f) return uKullan ? U.birim() : Vec3<float>{0.0f, 0.0f, 1.0f};
  d = d.birim();
  // Removes the part of up that runs along the segment. A segment parallel to up leaves almost
  // nothing, and the next line then tries camera right.
  Vec3<float> r = uKullan ? U - d * U.nokta(d) : Vec3<float>{};
  if (r.uzunlukKare() < 1e-6f && uKullan) r = R - d * R.nokta(d);
  if (r.uzunlukKare() < 1e-6f) {
    r = d.capraz({0.0f, 0.0f, 1.0f});
    if (r.uzunlukKare() < 1e-10f) r = d.capraz({1.0f, 0.0f, 0.0f});
    if (r.uzunlukKare() < 1e-10f) return {0.0f, 0.0f, 1.0f};
  }
  r = r.birim();
  // Both signs are perpendicular; taking the upper one keeps the label above the segment whichever
  // end was picked first.
  if (uKullan ? r.nokta(U) < 0.0f : r.z < 0.0f) r = -r;
  return r;
}

}  // namespace zerka
