#include "zerka/eskiz/eskiz_cozucu.h"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>

#include "zerka/eskiz/duzlem.h"
#include "ikili.h"

namespace zerka::eskiz {

namespace {

using SeyrekMatris = Eigen::SparseMatrix<double>;

// Reads geometry values from a working parameter vector. An angled arc's end points are computed
// from its centre, radius and angles, so that they move with them. With T = Ikili the parameter
// `tohum` carries the derivative 1, every other one 0.
template <class T>
struct Okuyucu {
  const double* p;
  int n;
  int tohum = -1;

  T oku(int i) const {
    const double v = i >= 0 && i < n ? p[i] : 0.0;
    if constexpr (std::is_same_v<T, Ikili>)
      return Ikili{v, i >= 0 && i == tohum ? 1.0 : 0.0};
    else
      return v;
  }
  V2T<T> cift(const IndisCifti& c) const { return {oku(c.x), oku(c.y)}; }

  V2T<T> yayNoktasi(const EskizGeometri& g, int aciIndisi) const {
    using std::cos, std::sin;
    const T r = oku(g.yaricap), a = oku(aciIndisi);
    return {oku(g.merkez.x) + r * cos(a), oku(g.merkez.y) + r * sin(a)};
  }
  // Start (son = false) or end point; (0, 0) where the geometry has none.
  V2T<T> uc(const EskizGeometri* g, bool son) const {
    if (!g) return {};
    if (g->acili()) return yayNoktasi(*g, son ? g->bitisAci : g->baslangicAci);
    const IndisCifti& c = son ? g->bitis : g->baslangic;
    return c.gecerli() ? cift(c) : V2T<T>{};
  }
  V2T<T> nokta(const EskizGeometri* g, int rol) const {
    if (!g) return {};
    const IndisCifti* c = g->nokta(rol);
    if (!c) return {};
    if (g->acili() && c != &g->merkez) return uc(g, c == &g->bitis);
    return cift(*c);
  }
  V2T<T> merkez(const EskizGeometri* g) const { return g && g->merkez.gecerli() ? cift(g->merkez) : V2T<T>{}; }
  T r(const EskizGeometri* g) const { return g ? oku(g->yaricap) : T{}; }
};

bool cizgiMi(const EskizGeometri* g) { return g && g->tip == Cizgi; }
bool cemberMi(const EskizGeometri* g) { return g && (g->tip == Daire || g->tip == Yay); }
bool yaricapli(const EskizGeometri* g) { return g && g->yaricap >= 0; }
template <class T>
T bol(T pay, T l) {
  return deger(l) > 1e-12 ? pay / l : pay;
}

// Residuals of one constraint into out (one value, two for a coincidence).
template <class T>
void kisitArtigi(const Okuyucu<T>& o, const EskizKisit& k, const EskizGeometri* const g[3], T* out) {
  using std::fabs, std::atan2;
  const V2T<T> P = o.nokta(g[0], k.rol(0));
  const V2T<T> Q = o.nokta(g[1], k.rol(1));
  const bool tekCizgi = tekCizgiKisiti(k, cizgiMi(g[0]));
  const double v = k.deger;
  auto yon = [&](int i) { return o.uc(g[i], true) - o.uc(g[i], false); };
  T s{};
  switch (k.tip) {
    case Cakisik:
      out[0] = Q.x - P.x;
      out[1] = Q.y - P.y;
      return;
    case NoktaUzerinde:
      if (cizgiMi(g[1])) {
        const V2T<T> d1 = yon(1);
        s = bol(d1.cross(P - o.uc(g[1], false)), d1.uzunluk());
      } else if (cemberMi(g[1])) {
        s = (P - o.merkez(g[1])).uzunluk() - o.r(g[1]);
      }
      break;
    case Yatay:
      s = tekCizgi ? yon(0).y : Q.y - P.y;
      break;
    case Dikey:
      s = tekCizgi ? yon(0).x : Q.x - P.x;
      break;
    case Paralel:
    case Dik: {
      const V2T<T> d0 = yon(0), d1 = yon(1);
      s = bol(k.tip == Paralel ? d0.cross(d1) : d0.dot(d1), d0.uzunluk() * d1.uzunluk());
      break;
    }
    case Teget:
      if (cizgiMi(g[0]) && g[1] && g[1]->tip == Yay && k.roller.size() >= 2 && k.rol(1) != Merkez) {
        // Tangent at the arc's end point: the line runs across the radius there.
        s = bol(yon(0).dot(Q - o.merkez(g[1])), yon(0).uzunluk());
      } else if (cizgiMi(g[0]) && cemberMi(g[1])) {
        const V2T<T> d0 = yon(0);
        s = fabs(bol(d0.cross(o.merkez(g[1]) - o.uc(g[0], false)), d0.uzunluk())) - o.r(g[1]);
      } else if (cemberMi(g[0]) && cemberMi(g[1])) {
        s = (o.merkez(g[1]) - o.merkez(g[0])).uzunluk() - (o.r(g[0]) + o.r(g[1]));
      }
      break;
    case Esit:
      if (cizgiMi(g[0]) && cizgiMi(g[1]))
        s = yon(1).uzunluk() - yon(0).uzunluk();
      else if (yaricapli(g[0]) && yaricapli(g[1]))
        s = o.r(g[1]) - o.r(g[0]);
      break;
    case Simetrik:
      if (k.elemanlar.size() >= 3 && cizgiMi(g[2])) {
        const V2T<T> d2 = yon(2), orta = (P + Q) * 0.5;
        s = bol(d2.cross(orta - o.uc(g[2], false)), d2.uzunluk());
      }
      break;
    case Mesafe:
      if (cizgiAraligiKisiti(k, cizgiMi(g[0]), cizgiMi(g[1]))) {
        const V2T<T> d0 = yon(0);
        const V2T<T> orta = (o.uc(g[1], false) + o.uc(g[1], true)) * 0.5;
        s = fabs(bol(d0.cross(orta - o.uc(g[0], false)), d0.uzunluk())) - v;
      } else {
        s = (tekCizgi ? yon(0).uzunluk() : (Q - P).uzunluk()) - v;
      }
      break;
    // One point alone: its distance from the Y axis (horizontal) or the X axis (vertical), on
    // whichever side it stands.
    case YatayMesafe:
      s = (tekCizgi ? yon(0).x : (k.elemanlar.size() == 1 ? fabs(P.x) : Q.x - P.x)) - v;
      break;
    case DikeyMesafe:
      s = (tekCizgi ? yon(0).y : (k.elemanlar.size() == 1 ? fabs(P.y) : Q.y - P.y)) - v;
      break;
    case Yaricap:
      if (yaricapli(g[0])) s = o.r(g[0]) - v;
      break;
    case Cap:
      if (yaricapli(g[0])) s = o.r(g[0]) * 2.0 - v;
      break;
    case Aci: {
      const V2T<T> d0 = yon(0), d1 = yon(1);
      s = atan2(d0.cross(d1), d0.dot(d1)) - v;
      break;
    }
    default:
      break;
  }
  out[0] = s;
}

// Parameters that a geometry's equations read: an angled arc's centre, radius and angles, otherwise
// its stored points and radius. An ellipse's second radius and rotation enter no equation.
template <class F>
void denklemParametreleri(const EskizGeometri& g, F&& f) {
  if (g.acili()) {
    f(g.merkez.x), f(g.merkez.y), f(g.yaricap), f(g.baslangicAci), f(g.bitisAci);
    return;
  }
  for (const IndisCifti* c : {&g.baslangic, &g.bitis, &g.merkez})
    if (c->gecerli()) f(c->x), f(c->y);
  if (g.yaricap >= 0) f(g.yaricap);
}

// Everything a geometry can move: its equation parameters plus the ellipse's own.
template <class F>
void canliParametreler(const EskizGeometri& g, F&& f) {
  denklemParametreleri(g, f);
  if (g.tip == Elips) {
    if (g.yaricap2 >= 0) f(g.yaricap2);
    if (g.donme >= 0) f(g.donme);
  }
}

// Geometry by id, built once per call.
class GeometriDizini {
 public:
  explicit GeometriDizini(const std::vector<EskizGeometri>& geometriler) {
    dizin_.reserve(geometriler.size());
    for (const EskizGeometri& g : geometriler) dizin_.emplace(g.id, &g);  // the first of an id wins
  }
  const EskizGeometri* bul(uint32_t id) const {
    auto it = dizin_.find(id);
    return it == dizin_.end() ? nullptr : it->second;
  }
  void elemanlar(const EskizKisit& k, const EskizGeometri* g[3]) const {
    for (size_t i = 0; i < 3; ++i) g[i] = i < k.elemanlar.size() ? bul(k.elemanlar[i]) : nullptr;
  }

 private:
  std::unordered_map<uint32_t, const EskizGeometri*> dizin_;
};

// A caller that moved an arc's stored end point (a drag) moves the arc's angle to it; a changed
// radius or centre keeps the angles. Afterwards the end points sit on the arc again.
void yayUclariniUyumla(std::vector<double>& p, const std::vector<EskizGeometri>& geometriler) {
  const int n = static_cast<int>(p.size());
  auto icinde = [n](int i) { return i >= 0 && i < n; };
  for (const EskizGeometri& g : geometriler) {
    if (!g.acili() || !icinde(g.merkez.x) || !icinde(g.merkez.y) || !icinde(g.yaricap)) continue;
    const V2 c{p[g.merkez.x], p[g.merkez.y]};
    const double r = p[g.yaricap];
    for (int son = 0; son < 2; ++son) {
      const IndisCifti& uc = son ? g.bitis : g.baslangic;
      const int ai = son ? g.bitisAci : g.baslangicAci;
      if (!uc.gecerli() || !icinde(uc.x) || !icinde(uc.y) || !icinde(ai)) continue;
      const V2 s{p[uc.x], p[uc.y]};
      const double a = p[ai];
      const V2 beklenen{c.x + r * std::cos(a), c.y + r * std::sin(a)};
      if ((s - beklenen).uzunluk() <= 1e-9 * std::max(1.0, std::fabs(r))) continue;
      const V2 d = s - c;
      if (d.uzunluk() < 1e-12) continue;
      const double yeni = std::atan2(d.y, d.x);
      p[ai] = yeni + kIkiPi * std::round((a - yeni) / kIkiPi);
    }
  }
}

// Per-solve layout: the driving constraints, their geometry, rows and parameter columns, the
// Jacobian as flat per-constraint blocks, and where each block adds into the normal matrix.
struct Duzen {
  std::vector<const EskizKisit*> kisit;
  std::vector<const EskizGeometri*> geo;  // three per constraint
  std::vector<int> satir;                 // first row of each constraint
  std::vector<int> pBas;                  // offsets into param, one more than constraints
  std::vector<int> param;                 // global parameter indices
  std::vector<int> jBas;                  // offsets into the Jacobian values, per constraint
  std::vector<int> aKonum;                // normal-matrix value positions, pairs of a constraint's columns
  std::vector<int> kosegenKonum;          // normal-matrix value position of each diagonal entry
  std::vector<int> sutunParam;            // column -> global parameter index
  std::vector<int> sutunOf;               // global parameter index -> column or -1
  int m = 0;
  int nCanli = 0;

  int ne(size_t c) const { return denklemSayisi(*kisit[c]); }
  int sutun(int j) const { return sutunOf[param[j]]; }
};

void artiklar(const Duzen& d, const Okuyucu<double>& o, Eigen::VectorXd& r) {
  for (size_t c = 0; c < d.kisit.size(); ++c) {
    double v[2];
    kisitArtigi(o, *d.kisit[c], &d.geo[3 * c], v);
    r[d.satir[c]] = v[0];
    if (d.ne(c) == 2) r[d.satir[c] + 1] = v[1];
  }
}

// Exact derivatives, each constraint over its own parameters only: J values of constraint c at
// jBas[c] + (j - pBas[c]) * ne + e for parameter j and equation e.
void jakobiyen(const Duzen& d, const std::vector<double>& x, std::vector<double>& J) {
  Okuyucu<Ikili> o{x.data(), static_cast<int>(x.size())};
  double* deger = J.data();
  for (size_t c = 0; c < d.kisit.size(); ++c) {
    const int ne = d.ne(c);
    const EskizGeometri* const* g = &d.geo[3 * c];
    for (int j = d.pBas[c]; j < d.pBas[c + 1]; ++j) {
      o.tohum = d.param[j];
      Ikili v[2];
      kisitArtigi(o, *d.kisit[c], g, v);
      for (int e = 0; e < ne; ++e) *deger++ = v[e].d;
    }
  }
}

// Lower triangle of JtJ into A's values (fixed pattern) and -Jt r into g.
void normalKur(const Duzen& d, const std::vector<double>& J, const Eigen::VectorXd& r, SeyrekMatris& A,
               Eigen::VectorXd& g) {
  double* a = A.valuePtr();
  std::fill(a, a + A.nonZeros(), 0.0);
  g.setZero();
  const int* konum = d.aKonum.data();
  for (size_t c = 0; c < d.kisit.size(); ++c) {
    const int ne = d.ne(c), k = d.pBas[c + 1] - d.pBas[c];
    const double* jc = J.data() + d.jBas[c];
    for (int j1 = 0; j1 < k; ++j1) {
      const int s1 = d.sutun(d.pBas[c] + j1);
      for (int e = 0; e < ne; ++e) g[s1] -= jc[j1 * ne + e] * r[d.satir[c] + e];
      for (int j2 = 0; j2 < k; ++j2) {
        if (s1 < d.sutun(d.pBas[c] + j2)) continue;
        double t = 0.0;
        for (int e = 0; e < ne; ++e) t += jc[j1 * ne + e] * jc[j2 * ne + e];
        a[*konum++] += t;
      }
    }
  }
}

Duzen duzenKur(const std::vector<double>& p, const std::vector<EskizGeometri>& geometriler,
               const std::vector<EskizKisit>& kisitlar, SeyrekMatris& A) {
  const int n = static_cast<int>(p.size());
  Duzen d;
  d.sutunOf.assign(n, -1);
  std::vector<char> canli(n, 0);
  for (const EskizGeometri& g : geometriler)
    canliParametreler(g, [&](int i) {
      if (i >= 0 && i < n && !canli[i]) canli[i] = 1, ++d.nCanli;
    });

  const GeometriDizini dizin(geometriler);
  d.pBas.push_back(0);
  d.jBas.push_back(0);
  for (const EskizKisit& k : kisitlar) {
    if (!k.surucu) continue;
    const EskizGeometri* g[3];
    dizin.elemanlar(k, g);
    d.kisit.push_back(&k);
    d.geo.insert(d.geo.end(), g, g + 3);
    d.satir.push_back(d.m);
    d.m += denklemSayisi(k);
    const size_t bas = d.param.size();
    for (const EskizGeometri* gi : g) {
      if (!gi) continue;
      denklemParametreleri(*gi, [&](int i) {
        if (i < 0 || i >= n) return;
        if (std::find(d.param.begin() + bas, d.param.end(), i) != d.param.end()) return;
        d.param.push_back(i);
        if (d.sutunOf[i] < 0) {
          d.sutunOf[i] = static_cast<int>(d.sutunParam.size());
          d.sutunParam.push_back(i);
        }
      });
    }
    d.pBas.push_back(static_cast<int>(d.param.size()));
    d.jBas.push_back(d.jBas.back() + static_cast<int>(d.param.size() - bas) * denklemSayisi(k));
  }

  // The normal matrix's pattern is fixed for the solve; remember where each product lands.
  const int nSutun = static_cast<int>(d.sutunParam.size());
  std::vector<Eigen::Triplet<double>> uclu;
  for (int s = 0; s < nSutun; ++s) uclu.emplace_back(s, s, 0.0);
  for (size_t c = 0; c < d.kisit.size(); ++c)
    for (int j1 = d.pBas[c]; j1 < d.pBas[c + 1]; ++j1)
      for (int j2 = d.pBas[c]; j2 < d.pBas[c + 1]; ++j2)
        if (d.sutun(j1) >= d.sutun(j2)) uclu.emplace_back(d.sutun(j1), d.sutun(j2), 0.0);
  A.resize(nSutun, nSutun);
  A.setFromTriplets(uclu.begin(), uclu.end());
  A.makeCompressed();
  auto konum = [&A](int satir, int sutun) {
    const int* ic = A.innerIndexPtr();
    const int* bas = ic + A.outerIndexPtr()[sutun];
    const int* son = ic + A.outerIndexPtr()[sutun + 1];
    return static_cast<int>(std::lower_bound(bas, son, satir) - ic);
  };
  for (int s = 0; s < nSutun; ++s) d.kosegenKonum.push_back(konum(s, s));
  for (size_t i = nSutun; i < uclu.size(); ++i) d.aKonum.push_back(konum(uclu[i].row(), uclu[i].col()));
  return d;
}

// Rank by sparse Gaussian elimination over the rows: each row is reduced by the rows kept before
// it, in the order they were kept, and kept itself when an entry above the tolerance remains, with
// its largest entry as pivot. Sketch equations touch few parameters, so rows stay short.
// `bagimlilar` gets each constraint with a row that added nothing, in table order.
int rankHesapla(const Duzen& d, const std::vector<double>& J, double tolerans, std::vector<int>& bagimlilar) {
  bagimlilar.clear();
  const int nSutun = static_cast<int>(d.sutunParam.size());
  struct Satir {
    std::vector<int> sutun;
    std::vector<double> deger;
    int pivot;
    double pivotDeger;
  };
  std::vector<Satir> tutulan;
  std::vector<int> pivotSatiri(nSutun, -1);
  std::vector<double> w(nSutun, 0.0);
  std::vector<char> dolu(nSutun, 0);
  std::vector<int> sutunlar;
  std::vector<int> yigin;  // kept rows still to apply, smallest first
  auto ekle = [&](int c) {
    if (dolu[c]) return;
    dolu[c] = 1;
    sutunlar.push_back(c);
    if (pivotSatiri[c] >= 0) {
      yigin.push_back(pivotSatiri[c]);
      std::push_heap(yigin.begin(), yigin.end(), std::greater<int>());
    }
  };
  for (size_t c = 0; c < d.kisit.size(); ++c) {
    const int ne = d.ne(c), k = d.pBas[c + 1] - d.pBas[c];
    bool bagimli = false;
    for (int e = 0; e < ne; ++e) {
      sutunlar.clear();
      yigin.clear();
      for (int j = 0; j < k; ++j) {
        const int s = d.sutun(d.pBas[c] + j);
        ekle(s);
        w[s] += J[d.jBas[c] + j * ne + e];
      }
      while (!yigin.empty()) {
        std::pop_heap(yigin.begin(), yigin.end(), std::greater<int>());
        const int t = yigin.back();
        yigin.pop_back();
        const Satir& s = tutulan[t];
        if (w[s.pivot] == 0.0) continue;
        const double f = w[s.pivot] / s.pivotDeger;
        for (size_t j = 0; j < s.sutun.size(); ++j) {
          ekle(s.sutun[j]);
          w[s.sutun[j]] -= f * s.deger[j];
        }
        w[s.pivot] = 0.0;
      }
      int pivot = -1;
      double enBuyuk = tolerans;
      for (int s : sutunlar)
        if (std::fabs(w[s]) > enBuyuk) enBuyuk = std::fabs(w[s]), pivot = s;
      if (pivot >= 0) {
        Satir s{{}, {}, pivot, w[pivot]};
        for (int x : sutunlar)
          if (std::fabs(w[x]) > 1e-14) s.sutun.push_back(x), s.deger.push_back(w[x]);
        pivotSatiri[pivot] = static_cast<int>(tutulan.size());
        tutulan.push_back(std::move(s));
      } else {
        bagimli = true;
      }
      for (int x : sutunlar) w[x] = 0.0, dolu[x] = 0;
    }
    if (bagimli) bagimlilar.push_back(static_cast<int>(c));
  }
  return static_cast<int>(tutulan.size());
}

}  // namespace

int denklemSayisi(const EskizKisit& k) { return k.tip == Cakisik ? 2 : 1; }

double kareNorm(const std::vector<double>& v) {
  double s = 0.0;
  for (double x : v) s += x * x;
  return s;
}

void artiklariHesapla(const std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                      const std::vector<EskizKisit>& kisitlar, std::vector<double>& artiklar) {
  artiklar.clear();
  const GeometriDizini dizin(geometriler);
  const Okuyucu<double> o{parametreler.data(), static_cast<int>(parametreler.size())};
  for (const EskizKisit& k : kisitlar) {
    if (!k.surucu) continue;
    const EskizGeometri* g[3];
    dizin.elemanlar(k, g);
    double v[2];
    kisitArtigi(o, k, g, v);
    artiklar.push_back(v[0]);
    if (denklemSayisi(k) == 2) artiklar.push_back(v[1]);
  }
}

void yayUclariniYaz(std::vector<double>& p, const std::vector<EskizGeometri>& geometriler) {
  const Okuyucu<double> o{p.data(), static_cast<int>(p.size())};
  const int n = static_cast<int>(p.size());
  for (const EskizGeometri& g : geometriler) {
    if (!g.acili()) continue;
    for (int son = 0; son < 2; ++son) {
      const IndisCifti& c = son ? g.bitis : g.baslangic;
      if (!c.gecerli() || c.x >= n || c.y >= n) continue;
      const V2T<double> q = o.uc(&g, son);
      p[c.x] = q.x;
      p[c.y] = q.y;
    }
  }
}

CozumSonucu EskizCozucu::coz(std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                             const std::vector<EskizKisit>& kisitlar) const {
  yayUclariniUyumla(parametreler, geometriler);
  yayUclariniYaz(parametreler, geometriler);

  SeyrekMatris A;
  const Duzen d = duzenKur(parametreler, geometriler, kisitlar, A);
  CozumSonucu s;
  if (d.m == 0) {
    s.dof = d.nCanli;
    s.durum = d.nCanli > 0 ? AzBelirli : TamBelirli;
    return s;
  }

  const int nSutun = static_cast<int>(d.sutunParam.size());
  std::vector<double> x = parametreler, deneme = parametreler;
  std::vector<double> J(d.jBas.back());
  Eigen::VectorXd r(d.m), rDeneme(d.m);
  artiklar(d, Okuyucu<double>{x.data(), static_cast<int>(x.size())}, r);
  double f = r.squaredNorm();
  double lambda = baslangicLambda;

  Eigen::SimplicialLDLT<SeyrekMatris> ldlt;
  if (nSutun > 0) ldlt.analyzePattern(A);
  SeyrekMatris Ad = A;
  Eigen::VectorXd g(nSutun), delta(nSutun);
  std::vector<double> kosegen(nSutun);
  int i = 0;
  while (i < maksIterasyon && nSutun > 0) {
    if (std::sqrt(f) < tolerans) break;
    jakobiyen(d, x, J);
    normalKur(d, J, r, A, g);
    for (int k = 0; k < nSutun; ++k) kosegen[k] = A.valuePtr()[d.kosegenKonum[k]];
    bool kabul = false;
    for (int deneme_ = 0; deneme_ < 12 && !kabul; ++deneme_) {
      // Damping grows each diagonal entry by lambda times (entry + 1): large lambdas turn the step
      // towards the gradient, so parameters with small derivatives do not take huge steps in
      // under-determined sketches. A column no equation moves gets a unit pivot and a zero step.
      std::copy(A.valuePtr(), A.valuePtr() + A.nonZeros(), Ad.valuePtr());
      for (int k = 0; k < nSutun; ++k) {
        const double a = kosegen[k];
        Ad.valuePtr()[d.kosegenKonum[k]] = a == 0.0 ? 1.0 : a + lambda * (a + 1.0);
      }
      ldlt.factorize(Ad);
      if (ldlt.info() != Eigen::Success || (ldlt.vectorD().array() <= 0.0).any()) {
        lambda *= 10.0;
        continue;
      }
      delta = ldlt.solve(g);
      if (!delta.allFinite()) {
        lambda *= 10.0;
        continue;
      }
      std::copy(x.begin(), x.end(), deneme.begin());
      for (int k = 0; k < nSutun; ++k) deneme[d.sutunParam[k]] += delta[k];
      artiklar(d, Okuyucu<double>{deneme.data(), static_cast<int>(deneme.size())}, rDeneme);
      const double fDeneme = rDeneme.squaredNorm();
      if (fDeneme < f) {
        x.swap(deneme);
        r.swap(rDeneme);
        f = fDeneme;
        lambda = std::max(0.3 * lambda, 1e-12);
        kabul = true;
      } else {
        lambda *= 10.0;
      }
    }
    if (!kabul) break;
    ++i;
  }

  s.iterasyon = i;
  s.artik = std::sqrt(f);
  int rank = 0;
  std::vector<int> bagimlilar;
  if (nSutun > 0) {
    jakobiyen(d, x, J);
    rank = rankHesapla(d, J, 1e-9, bagimlilar);
  } else {
    for (size_t c = 0; c < d.kisit.size(); ++c) bagimlilar.push_back(static_cast<int>(c));  // nothing to move
  }
  s.dof = d.nCanli - rank;
  const bool yakinsadi = s.artik < 1e-6;
  const bool eksikRank = rank < d.m;
  if (yakinsadi)
    s.durum = eksikRank ? AsiriBelirli : (s.dof == 0 ? TamBelirli : AzBelirli);
  else
    s.durum = eksikRank ? Celiskili : Yakinsamadi;
  if (eksikRank)
    for (int c : bagimlilar) s.sorunluKisitlar.push_back(d.kisit[static_cast<size_t>(c)]->id);

  parametreler.swap(x);
  yayUclariniYaz(parametreler, geometriler);
  return s;
}

bool kisitBagimsizMi(const std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                     const std::vector<EskizKisit>& kisitlar, const EskizKisit& yeni) {
  std::vector<double> p = parametreler;
  yayUclariniUyumla(p, geometriler);
  auto rank = [&](const std::vector<EskizKisit>& liste) {
    SeyrekMatris A;
    const Duzen d = duzenKur(p, geometriler, liste, A);
    if (d.sutunParam.empty()) return 0;
    std::vector<double> J(d.jBas.back());
    jakobiyen(d, p, J);
    std::vector<int> bagimlilar;
    return rankHesapla(d, J, 1e-9, bagimlilar);
  };
  std::vector<EskizKisit> ile = kisitlar;
  ile.push_back(yeni);
  ile.back().surucu = 1;
  return rank(ile) - rank(kisitlar) == denklemSayisi(yeni);
}

}  // namespace zerka::eskiz
