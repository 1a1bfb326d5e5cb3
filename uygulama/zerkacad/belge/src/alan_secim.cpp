/*
 * Collects the scene elements lying in a screen area drawn with the mouse and applies them to the
 * selection. basla, fareHareket and noktaEkle record the area: a rectangle, a polygon or a stroke,
 * depending on kip. adaySayisi and bitir then project the elements of each node to the screen and
 * put their points and segments through bolgeTesti, which holds the rule of each mode. Projected
 * points, segments and candidates live in member buffers refilled on each use, so these calls must
 * not overlap. Of the steps here, only bitir changes the selection, and it also ends the gesture.
 */
#include "zerka/belge/alan_secim.h"

#include <algorithm>
#include <span>

#include "zerka/belge/sahne_cizici.h"
#include "zerka/cekirdek/olay.h"

namespace zerka {

namespace {

// Start value for running minima and maxima, and the screen position given to mesh points that
// cannot be projected.
constexpr float UZAK = 1e30f;

// Maps clip space -1..1 onto the view: with c.x = 1, c.w = 2 and a width of 800, x lands 600
// pixels right of orijin. Points at or behind the eye return false and leave cikti untouched,
// which callers rely on.
bool izdusur(const Mat4<float>& m, const Vec3<float>& p, Vec2<float> orijin, Vec2<float> boyut,
             Vec2<float>& cikti) {
  const Vec4<float> c = m * Vec4<float>(p, 1.0f);
  if (c.w <= 0.0001f) return false;
  cikti = {orijin.x + (c.x / c.w * 0.5f + 0.5f) * boyut.x, orijin.y + (c.y / c.w * 0.5f + 0.5f) * boyut.y};
  return true;
}

bool dikdortgenIcinde(Vec2<float> p, Vec2<float> amin, Vec2<float> amax) {
  return p.x >= amin.x && p.x <= amax.x && p.y >= amin.y && p.y <= amax.y;
}

// Even-odd rule with a horizontal ray; fewer than three corners contain nothing.
bool poligonIcinde(const std::vector<Vec2<float>>& poli, Vec2<float> p) {
  const size_t n = poli.size();
  if (n < 3) return false;
  bool icinde = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2<float> a = poli[i], b = poli[j];
    // The first test holds only when the side's ends lie on different sides of the ray, so b.y -
    // a.y is never zero in the division. Counting equality on one side only keeps a corner shared
    // by two sides from being counted twice.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) icinde = !icinde;
  }
  return icinde;
}

// Side of the line a-b on which c lies, as the sign of the cross product; 0 means exactly on the
// line.
int yonelim(Vec2<float> a, Vec2<float> b, Vec2<float> c) {
  const float v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// Two segments meet when each one's ends lie on different sides of the other. An end touching the
// other segment counts, since 0 differs from 1, but collinear overlapping segments give equal
// signs and do not.
bool kesisir(Vec2<float> a, Vec2<float> b, Vec2<float> c, Vec2<float> d) {
  return yonelim(a, b, c) != yonelim(a, b, d) && yonelim(c, d, a) != yonelim(c, d, b);
}

// Segment against a closed polygon's sides (the closing side included).
bool poligonKenariKesilir(const std::vector<Vec2<float>>& poli, Vec2<float> a, Vec2<float> b) {
  const size_t n = poli.size();
  if (n < 2) return false;
  for (size_t i = 0; i < n; ++i)
    if (kesisir(a, b, poli[i], poli[(i + 1) % n])) return true;
  return false;
}

bool dikdortgeniKeser(Vec2<float> a, Vec2<float> b, Vec2<float> amin, Vec2<float> amax) {
  if (dikdortgenIcinde(a, amin, amax) || dikdortgenIcinde(b, amin, amax)) return true;
  if (std::max(a.x, b.x) < amin.x || std::min(a.x, b.x) > amax.x || std::max(a.y, b.y) < amin.y ||
      std::min(a.y, b.y) > amax.y)
    return false;
  // The bounding boxes overlap here, yet the segment can still pass a corner. From (0,3) to (3,0)
  // against the rectangle (2,2)-(4,4), all four corners fall on the positive side, so art is 4 and
  // nothing is cut.
  const Vec2<float> koseler[4] = {amin, {amax.x, amin.y}, amax, {amin.x, amax.y}};
  int art = 0, eks = 0;
  for (const Vec2<float>& k : koseler) {
    const int y = yonelim(a, b, k);
    art += y > 0;
    eks += y < 0;
  }
  return art != 4 && eks != 4;
}

}  // namespace

const char* alanSecimKipAdi(uint8_t kip) {
  switch (kip) {
    case 0:
      return "Dikdörtgen (İçinde)";
    case 1:
      return "Kesen Dikdörtgen";
    case 2:
      return "Poligon";
    case 3:
      return "Fırça İzi";
    case 4:
      return "Dışında (İçinde)";
    case 5:
      return "Dışında Kesen";
    default:
      return "Alan Seçimi";
  }
}

uint8_t sonrakiAlanSecimKipi(uint8_t kip) { return static_cast<uint8_t>((kip + 1) % 6); }

AlanSecimAraci::AlanSecimAraci(Sahne* sahne, OlayGunlugu* olaylar) : sahne_(sahne), olaylar_(olaylar) {}

// In polygon mode each press adds a corner and the gesture stays open; in the other modes a press
// starts a new area with both ends at the cursor.
void AlanSecimAraci::basla(float x, float y) {
  if (kip == 2) {
    noktaEkle(x, y);
    return;
  }
  aktif_ = true;
  baslangic_ = bitis_ = {x, y};
  if (kip == 3) {
    izNoktalari_.clear();
    izNoktalari_.push_back({x, y});
  }
}

void AlanSecimAraci::noktaEkle(float x, float y) {
  // The first corner of a new polygon drops the points left from an earlier gesture.
  if (!aktif_) {
    aktif_ = true;
    izNoktalari_.clear();
  }
  izNoktalari_.push_back({x, y});
}

void AlanSecimAraci::fareHareket(float x, float y) {
  if (!aktif_) return;
  bitis_ = {x, y};
  // Stroke points more than 3 pixels apart.
  if (kip == 3 && (izNoktalari_.empty() || (izNoktalari_.back() - bitis_).uzunlukKare() > 9.0f))
    izNoktalari_.push_back(bitis_);
}

void AlanSecimAraci::iptal() {
  aktif_ = false;
  izNoktalari_.clear();
}

// Counts what bitir would act on at this moment, without touching the selection.
uint32_t AlanSecimAraci::adaySayisi(const Mat4<float>& gorunumIzdusum, Vec2<float> orijin,
                                    Vec2<float> boyut) {
  if (!aktif_) return 0;
  adaylariTopla(gorunumIzdusum, orijin, boyut, aday_);
  return static_cast<uint32_t>(aday_.size());
}

uint32_t AlanSecimAraci::bitir(const Mat4<float>& gorunumIzdusum, Vec2<float> orijin, Vec2<float> boyut,
                               int tur) {
  if (!aktif_) return 0;
  adaylariTopla(gorunumIzdusum, orijin, boyut, aday_);
  // tur 0 replaces the selection, but an area that catches nothing leaves the old one as it was.
  if (tur == 0 && !aday_.empty()) sahne_->secimTemizle();
  for (const SecimOgesi& a : aday_) {
    // tur 2 removes, tur 1 toggles each candidate by its present state, and other values add.
    if (tur == 2)
      sahne_->secimdenKaldir(a);
    else if (tur == 1 && sahne_->ogeSeciliMi(a))
      sahne_->secimdenKaldir(a);
    else
      sahne_->sec(a, true);
  }
  const uint32_t adet = static_cast<uint32_t>(aday_.size());
  // The tool is reset before the event goes out, so code reacting to it finds no active gesture.
  // kip survives the reset.
  iptal();
  olaylar_->yayinla(AlanSecimYapildi{static_cast<int32_t>(kip), adet});
  return adet;
}

void AlanSecimAraci::alanSinirlari(Vec2<float>& amin, Vec2<float>& amax) const {
  if (kip == 2 || kip == 3) {
    // Without points the box stays inverted, minimum above maximum, and so contains nothing.
    amin = {UZAK, UZAK};
    amax = {-UZAK, -UZAK};
    for (const Vec2<float>& p : izNoktalari_) {
      amin = {std::min(amin.x, p.x), std::min(amin.y, p.y)};
      amax = {std::max(amax.x, p.x), std::max(amax.y, p.y)};
    }
  } else {
    amin = {std::min(baslangic_.x, bitis_.x), std::min(baslangic_.y, bitis_.y)};
    amax = {std::max(baslangic_.x, bitis_.x), std::max(baslangic_.y, bitis_.y)};
  }
}

// Tests an open polyline already in screen coordinates by the same mode rules as the nodes. It
// overwrites the shared point and segment buffers; a single point gives no segment and is tested
// alone.
bool AlanSecimAraci::cizgiAlanda(const std::vector<Vec2<float>>& noktalar) {
  if (!aktif_ || noktalar.empty()) return false;
  Vec2<float> amin, amax;
  alanSinirlari(amin, amax);
  ekranNoktalari_ = noktalar;
  kenarCiftleri_.clear();
  for (size_t i = 1; i < noktalar.size(); ++i)
    kenarCiftleri_.push_back({static_cast<int32_t>(i - 1), static_cast<int32_t>(i)});
  return bolgeTesti(amin, amax);
}

void AlanSecimAraci::adaylariTopla(const Mat4<float>& vp, Vec2<float> orijin, Vec2<float> boyut,
                                   std::vector<SecimOgesi>& aday) {
  aday.clear();
  Vec2<float> amin, amax;
  alanSinirlari(amin, amax);
  for (const Dugum& d : sahne_->dugumler()) dugumAdaylari(d, vp, orijin, boyut, amin, amax, aday);
}

// Adds the candidates of one node: its faces, edges or vertices, numbered from 1, or the whole
// node as 0.
void AlanSecimAraci::dugumAdaylari(const Dugum& d, const Mat4<float>& vp, Vec2<float> orijin,
                                   Vec2<float> boyut, Vec2<float> amin, Vec2<float> amax,
                                   std::vector<SecimOgesi>& aday) {
  if (d.secilmez || !sahne_->gorunurMu(d.varlik)) return;

  // Reference nodes keep their screen size: their local points go through the screen-steady
  // matrix. Everything else is mapped to world space first, then projected.
  const bool referans = referansMi(d.tip) && kameraMesafesi_ > 0.0f;
  // Filled only for reference nodes, and yansit reads it only for those.
  Mat4<float> refMatris;
  if (referans) {
    const Vec3<float> p{static_cast<float>(d.donusum.konum.x), static_cast<float>(d.donusum.konum.y),
                        static_cast<float>(d.donusum.konum.z)};
    refMatris =
        referansMatrisi(vp, d.matris(), p, kameraMesafesi_, referansTurCarpani(d.tip), d.boyutCarpani);
  }
  auto yansit = [&](const Vec3<float>& yerel, Vec2<float>& cikti) {
    if (referans) return izdusur(refMatris, yerel, orijin, boyut, cikti);
    return izdusur(vp, d.donusum.noktaDonustur(yerel), orijin, boyut, cikti);
  };

  if (!d.kutu.gecerli()) return;
  Vec2<float> smin{UZAK, UZAK}, smax{-UZAK, -UZAK};
  bool gorunen = false;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the corner: i = 5 takes the maximum x, minimum y and maximum z.
    const Vec3<float> k{(i & 1) ? d.kutu.maks.x : d.kutu.min.x, (i & 2) ? d.kutu.maks.y : d.kutu.min.y,
                        (i & 4) ? d.kutu.maks.z : d.kutu.min.z};
    Vec2<float> e;
    if (!yansit(k, e)) continue;
    gorunen = true;
    smin = {std::min(smin.x, e.x), std::min(smin.y, e.y)};
    smax = {std::max(smax.x, e.x), std::max(smax.y, e.y)};
  }
  // No box corner is in front of the eye, so the node is skipped, even in the outside modes.
  if (!gorunen) return;
  const bool disinda = kip == 4 || kip == 5;
  // A node away from the area is a hit in the outside modes, so they must not take this early
  // exit.
  if (kip != 2 && !disinda && (smax.x < amin.x || smin.x > amax.x || smax.y < amin.y || smin.y > amax.y))
    return;
  const bool tamIcindeKisayol =
      kip == 0 && dikdortgenIcinde(smin, amin, amax) && dikdortgenIcinde(smax, amin, amax);

  auto noktaEkleYansit = [&](const Vec3<float>& yerel) {
    Vec2<float> e;
    if (yansit(yerel, e)) ekranNoktalari_.push_back(e);
  };
  // Consecutive projected samples joined into segments.
  auto zincirKur = [&] {
    kenarCiftleri_.clear();
    for (size_t i = 1; i < ekranNoktalari_.size(); ++i)
      kenarCiftleri_.push_back({static_cast<int32_t>(i - 1), static_cast<int32_t>(i)});
  };
  auto ornekleriTest = [&](std::span<const Vec3<double>> ornekler, int32_t alt) {
    ekranNoktalari_.clear();
    for (const Vec3<double>& p : ornekler)
      noktaEkleYansit({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
    // Without this exit an element with no projected sample would count as a hit in modes 4 and 5,
    // where bolgeTesti accepts whatever does not touch the area.
    if (ekranNoktalari_.empty()) return;
    zincirKur();
    if (bolgeTesti(amin, amax)) aday.push_back({d.varlik, alt});
  };

  const SecimKipi k = sahne_->kip();
  // A node without a valid body falls through to the whole-node test, whatever the selection kind.
  if (k != 0 && d.govde && d.govde->gecerli()) {
    const geometri::BrepGovde& g = *d.govde;
    // The body's samples come in one walk per node; faces or edges are numbered from 1 and the
    // enumeration ends at the first one without samples.
    if (k == 1 || k == 2) {
      if (k == 1)
        g.yuzOrnekleri(4096, ornekler_, ornekSinirlari_);
      else
        g.kenarOrnekleri(8192, ornekler_, ornekSinirlari_);
      for (size_t j = 1; j < ornekSinirlari_.size(); ++j) {
        // Neighbouring entries bound one element's samples: bounds 0, 12, 30 give element 1
        // samples 0 to 11 and element 2 samples 12 to 29.
        const uint32_t bas = ornekSinirlari_[j - 1], son = ornekSinirlari_[j];
        if (bas == son) break;
        ornekleriTest(std::span<const Vec3<double>>(ornekler_.data() + bas, son - bas),
                      static_cast<int32_t>(j));
      }
    } else {
      g.noktaKonumlari(16384, ornekler_);
      for (size_t j = 0; j < ornekler_.size(); ++j) {
        const Vec3<double>& p = ornekler_[j];
        ekranNoktalari_.clear();
        kenarCiftleri_.clear();
        noktaEkleYansit({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        if (!ekranNoktalari_.empty() && bolgeTesti(amin, amax))
          aday.push_back({d.varlik, static_cast<int32_t>(j + 1)});
      }
    }
    return;
  }

  // The projected box already lies within the rectangle, so the mesh need not be projected point
  // by point.
  if (tamIcindeKisayol) {
    aday.push_back({d.varlik, 0});
    return;
  }
  ekranNoktalari_.clear();
  kenarCiftleri_.clear();
  if (!d.indeksler.empty() && !d.konumlar.empty()) {
    // Invisible points keep their place so that the indices stay valid.
    for (const Vec3<float>& p : d.konumlar) {
      // A failed projection leaves e at UZAK, outside any area drawn on screen, so such a mesh
      // cannot count as fully inside.
      Vec2<float> e{UZAK, UZAK};
      yansit(p, e);
      ekranNoktalari_.push_back(e);
    }
    const size_t n = d.konumlar.size();
    for (size_t i = 0; i + 2 < d.indeksler.size(); i += 3) {
      const uint32_t a = d.indeksler[i], b = d.indeksler[i + 1], c = d.indeksler[i + 2];
      // Indices past the point list would make bolgeTesti read beyond ekranNoktalari_.
      if (a >= n || b >= n || c >= n) continue;
      kenarCiftleri_.push_back({int32_t(a), int32_t(b)});
      kenarCiftleri_.push_back({int32_t(b), int32_t(c)});
      kenarCiftleri_.push_back({int32_t(c), int32_t(a)});
    }
  } else if (d.kenarNoktalari.size() > 1) {
    for (const Vec3<float>& p : d.kenarNoktalari) {
      Vec2<float> e{UZAK, UZAK};
      yansit(p, e);
      ekranNoktalari_.push_back(e);
    }
    // The points form separate pairs, 0-1, 2-3 and so on, not a chain.
    for (size_t i = 0; i + 1 < ekranNoktalari_.size(); i += 2)
      kenarCiftleri_.push_back({int32_t(i), int32_t(i + 1)});
  }
  // A node with nothing to project is no element to test.
  if (ekranNoktalari_.empty()) return;
  if (bolgeTesti(amin, amax)) aday.push_back({d.varlik, 0});
}

// Works out two facts, whether all points lie inside and whether anything touches the area, and
// lets the mode choose between them. amin and amax matter only to the rectangle modes.
bool AlanSecimAraci::bolgeTesti(Vec2<float> amin, Vec2<float> amax) const {
  const std::vector<Vec2<float>>& P = ekranNoktalari_;
  const bool poli = kip == 2 || kip == 3;
  auto icinde = [&](Vec2<float> p) {
    return poli ? poligonIcinde(izNoktalari_, p) : dikdortgenIcinde(p, amin, amax);
  };
  // all-inside must start false for an empty list, or nothing at all would count as enclosed.
  bool tamIcinde = !P.empty();
  bool kesiyor = false;
  for (const Vec2<float>& p : P) {
    if (icinde(p))
      kesiyor = true;
    else
      tamIcinde = false;
  }
  // In a concave polygon both ends of a segment can be inside while its middle leaves through a
  // notch, so the sides are checked too.
  if (kip == 2 && tamIcinde) {
    for (const auto& s : kenarCiftleri_)
      if (poligonKenariKesilir(izNoktalari_, P[s[0]], P[s[1]])) {
        tamIcinde = false;
        break;
      }
  }
  // A long segment can cross the area with both ends outside, so segments are tried once no point
  // was inside.
  if (!P.empty() && !kesiyor) {
    for (const auto& s : kenarCiftleri_) {
      const Vec2<float> a = P[s[0]], b = P[s[1]];
      bool kes = false;
      if (kip == 2) {
        kes = icinde(a) || icinde(b) || poligonKenariKesilir(izNoktalari_, a, b);
      } else if (kip == 3) {
        // Only the drawn stroke is tested here, without a closing side, although icinde treats the
        // same points as a closed polygon.
        for (size_t i = 1; i < izNoktalari_.size() && !kes; ++i)
          kes = kesisir(a, b, izNoktalari_[i - 1], izNoktalari_[i]);
      } else {
        kes = dikdortgeniKeser(a, b, amin, amax);
      }
      if (kes) {
        kesiyor = true;
        break;
      }
    }
  }
  switch (kip) {
    case 0:
    case 2:
      return tamIcinde;
    case 1:
    case 3:
      return kesiyor;
    case 4:
    case 5:
      return !kesiyor;
    default:
      return false;
  }
}

}  // namespace zerka
