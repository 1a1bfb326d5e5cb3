// The CPU solidification. The solver works on the box around the metal cells, padded by one cell
// of mould temperature, so no neighbour test is needed. Each row along x is computed over the
// stretches that hold its metal, mould cells among them computed like metal and masked back to
// the mould's temperature, in one branch-free loop the compiler vectorises. Steps run in blocks:
// the box is cut into slabs of rows along y, and each slab goes once through z per block,
// advancing a wave of layers a block's number of steps at once in small ring buffers (each step
// one layer behind the one before). A slab recomputes the few rows of its neighbours each step
// needs, so the slabs of a block are independent, and every cell is loaded from and stored to
// memory once per block instead of once per step. Cells that pass the recording or the solid
// fraction are rare: the vector loop compares each cell with a threshold and only says whether a
// row has one, and a scalar pass over that row handles them exactly. Their gradient and cooling
// rate are taken as soon as the layer above has the same step, from the same ring. The run is one
// job of the thread team: each thread runs its own slabs' blocks, a block waits only for the
// neighbouring slabs it reads, and a block its thread leaves unclaimed for long goes to another.
// Models without a straight-line inverse in the freezing range (Scheil) get their solid and liquid
// cells from the same row loop; the row loop flags the cells in the freezing range, and those of a
// layer are inverted together once its rows are done.
#include <omp.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <exception>
#include <memory>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <thread>
#include <vector>

#include "katilasma_hazirlik.h"
#include "zerka/cekirdek/is_dagitimi.h"
#include "zerka/cekirdek/paralel_takim.h"
#include "zerka/dokum/katilasma.h"

namespace zerka::dokum {

namespace {

// Enthalpy to temperature and solid fraction of the linear models in multiplications and
// selects only: the three regimes of the inverse are straight lines in H.
struct DogrusalFaz {
  double Hs, Hl;          // enthalpy at the solidus and at the liquidus
  double kKati, bSivi;    // solid: T = H·kKati; liquid: T = H·kKati - bSivi
  double kBolge, bBolge;  // freezing range: T = H·kBolge + bBolge
  double TL, TS, birDT;

  explicit DogrusalFaz(const Alasim& a) {
    const double dT = a.likidus - a.solidus;
    Hs = a.yogunluk * a.ozgulIsi * a.solidus;
    Hl = a.yogunluk * (a.ozgulIsi * a.likidus + a.gizliIsi);
    kKati = 1.0 / (a.yogunluk * a.ozgulIsi);
    bSivi = a.gizliIsi / a.ozgulIsi;
    const double cpEtkin = a.ozgulIsi + a.gizliIsi / dT;
    kBolge = 1.0 / (a.yogunluk * cpEtkin);
    bBolge = a.gizliIsi * a.solidus / dT / cpEtkin;
    TL = a.likidus;
    TS = a.solidus;
    birDT = 1.0 / dT;
  }
  static bool uygun(const Alasim& a) { return a.katiOranModeli <= 1 && a.likidus - a.solidus > 1e-9; }

  double sicaklik(double H) const {
    const double kati = H * kKati;
    const double bolge = H * kBolge + bBolge;
    return H <= Hs ? kati : (H >= Hl ? kati - bSivi : bolge);
  }
  double katiOran(double T) const {
    const double x = (TL - T) * birDT;
    const double kesik = x < 0.0 ? 0.0 : (1.0 < x ? 1.0 : x);
    return T <= TS ? 1.0 : (T >= TL ? 0.0 : kesik);
  }
  // The fraction reaches e only at or below this temperature (a hair above it: the exact test
  // follows), so the row loop compares temperatures.
  double esik(double e) const {
    if (e > 1.0) return -HUGE_VAL;
    if (e <= 0.0) return HUGE_VAL;
    return TL - e * (TL - TS) + 1e-9 * (1.0 + std::abs(TL));
  }
  static bool olay(double T, double esik) { return T <= esik; }
  // Every cell's temperature comes from the row loop.
  static constexpr bool araVar = false;
  static bool ara(double) { return false; }
  void araSicakliklar(const double*, double*, int) const {}
};

// Any model through the alloy's own functions (Scheil, or no freezing range). Outside the freezing
// range the temperature is a straight line in H, computed in the row loop with the alloy's own
// divisions; a cell inside it is flagged, and the scalar pass inverts its enthalpy.
struct GenelFaz {
  const Alasim* a;
  const ScheilTersi* ters;  // the Scheil model's quick inverse, when it has one
  double rho, cp, L, rc, Hs, Hl;

  explicit GenelFaz(const Alasim& al, const ScheilTersi* t = nullptr)
      : a(&al),
        ters(t),
        rho(al.yogunluk),
        cp(al.ozgulIsi),
        L(al.gizliIsi),
        rc(al.yogunluk * al.ozgulIsi),
        Hs(al.yogunluk * al.ozgulIsi * al.solidus),
        Hl(al.yogunluk * (al.ozgulIsi * al.likidus + al.gizliIsi)) {}

  double sicaklik(double H) const {
    const bool kati = H <= Hs;
    const double sivi = H / rho - L;
    return (kati ? H : sivi) / (kati ? rc : cp);
  }
  static constexpr bool araVar = true;
  bool ara(double H) const { return !(H <= Hs) && !(H >= Hl); }
  void araSicakliklar(const double* H, double* T, int n) const {
    if (ters) return ters->sicakliklar(H, T, n);
    for (int i = 0; i < n; ++i) T[i] = a->entalpidenSicaklik(H[i]);
  }
  double katiOran(double T) const { return a->katiOran(T); }
  // The fraction falls with the temperature: it reaches e only at or below the temperature where it
  // crosses e (a hair above it: the exact test follows).
  double esik(double e) const {
    if (e > 1.0) return -HUGE_VAL;
    if (e <= 0.0) return HUGE_VAL;
    return a->katiOrandanSicaklik(e) + 1e-9 * (1.0 + std::abs(a->likidus));
  }
  static bool olay(double T, double esik) { return T <= esik; }
};

// State byte of a metal cell: recording (0 not yet, 1 candidate, 2 recorded) in the low bits, and
// whether the cell's solidification time is set.
constexpr uint8_t KAYIT_DURUMU = 3, KAYIT_ADAY = 1, KAYIT_TAMAM = 2, KATI_ZAMANI = 4;
// Kind byte of a box cell: a metal cell holds its number of faces towards mould or the border
// (0..6), a mould cell this value.
constexpr uint8_t KALIP_HUCRESI = 7;
// Most steps per block, and the bytes of ring buffers a slab should keep within (they live in the
// core's own and its share of the shared cache).
constexpr size_t KARO_BUTCESI = size_t{3} << 20;
constexpr int EN_COK_ADIM = 4;
// How long a thread waits before it runs a block that could start and that the thread owning it has
// not claimed: far longer than the threads of a quiet machine are apart, so that blocks move to
// another core only when their own thread lost its core.
constexpr std::chrono::microseconds CALMA_GECIKMESI{200};
// Cells in the widest vector the row loop is built for.
constexpr int VEKTOR = 8;

// Threads this process may run on: more than that only take turns at the same cores, and a slab
// whose thread waits for a core holds up its neighbours.
int islemciSayisi() {
  cpu_set_t kume;
  if (sched_getaffinity(0, sizeof(kume), &kume) != 0) return omp_get_num_procs();
  return std::max(1, CPU_COUNT(&kume));
}

// Processors other programs keep busy now: the threads of the whole system ready to run (the
// fourth field of /proc/loadavg) less this process's own. A slab whose thread shares its core with
// a busy program holds up all the others, so a run takes the free processors only.
std::atomic<bool> mesgulDisla{true};

int digerMesgul() {
  if (!mesgulDisla.load(std::memory_order_relaxed)) return 0;
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return 0;
  double y1, y5, y15;
  int hazir = 0, toplam = 0;
  const int okunan = std::fscanf(f, "%lf %lf %lf %d/%d", &y1, &y5, &y15, &hazir, &toplam);
  std::fclose(f);
  if (okunan != 5) return 0;
  int kendi = 0;
  if (DIR* d = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      char yol[320], satir[512];
      std::snprintf(yol, sizeof(yol), "/proc/self/task/%s/stat", e->d_name);
      if (std::FILE* t = std::fopen(yol, "r")) {
        const size_t n = std::fread(satir, 1, sizeof(satir) - 1, t);
        std::fclose(t);
        satir[n] = 0;
        const char* kapa = std::strrchr(satir, ')');
        kendi += kapa && kapa[1] == ' ' && kapa[2] == 'R';
      }
    }
    closedir(d);
  }
  return std::max(0, hazir - kendi);
}

// A stretch [bas, son) of a row that holds metal cells.
struct Parca {
  int bas, son;
};

// A slab of rows: its own padded rows [a, b), the rows [ilk, ilk + satir) its rings cover, and
// the rings: three temperature layers per step of the block, one enthalpy layer per step in
// flight, and one layer at the mould temperature standing for the layers beyond the box.
struct Karo {
  int a = 0, b = 0, ilk = 0, satir = 0;
  int komsuIlk = 0, komsuSon = 0;            // the slabs [komsuIlk, komsuSon) whose rows its blocks read
  int yer = -1;                              // the thread (its place in the run) of its last block
  uint32_t goc = 0;                          // its blocks that ran on another thread than the one before
  uint32_t kalan = 0;                        // its metal cells not yet solid
  double isiVerilen = 0.0, isiToplam = 0.0;  // its heat given off (isiPayi)
  std::vector<double> bellek;
  std::vector<uint8_t> aday;  // per step and layer: some cell became a candidate
  // The cells of a layer in the freezing range (enthalpy, where the temperature goes, and the
  // temperature), and the stretches of its own rows to look for events in.
  std::vector<double> araH, araS;
  std::vector<double*> araT;
  struct Isaretli {
    int jp;
    const Parca* q;
  };
  std::vector<Isaretli> isaretli;
  // Candidates recorded in the block's last step in its first or last row: the row beyond is not
  // computed then, so the gradient along y waits for the neighbouring slab's block.
  struct Bekleyen {
    size_t p;
    int64_t gj;
    double gx, gz;
  };
  std::vector<Bekleyen> bekleyen;
};

// What the other threads read of a slab, on a cache line of its own: the blocks it has finished,
// the block after which all its metal is solid, and the step in which that happened; on a line of
// its own, the blocks of it that threads have taken.
struct alignas(64) KaroDurumu {
  std::atomic<uint32_t> biten{0};
  std::atomic<uint32_t> katiBlok{UINT32_MAX};
  std::atomic<uint32_t> sonKati{0};
  alignas(64) std::atomic<uint32_t> alinan{0};
};

// Waits until a slab has finished `blok` blocks: awake for up to a millisecond after each block it
// finishes, offering the core to other threads now and then, then asleep. On a loaded machine the
// thread being waited for may share this core: it gets it at once. Sleeping at once costs a quiet
// machine more than it saves (a 100³ run on 8 threads lost up to half its speed to the wake-ups).
void bekle(const std::atomic<uint32_t>& biten, uint32_t blok) {
  for (uint32_t v; (v = biten.load(std::memory_order_acquire)) < blok;)
    uyanikBekle(biten, v, std::chrono::milliseconds(1));
}

// A layer seen through its rows: row jp (padded numbering) starts at p + (jp - ilk)·px, or, for
// the rows [a, b) a slab owns in the last step of a block, in the box's own layer `ana`.
struct Katman {
  double* p;
  ptrdiff_t ilk;
  double* ana = nullptr;
  ptrdiff_t a = 0, b = 0;
  double* satir(ptrdiff_t jp, ptrdiff_t px) const {
    return ana && jp >= a && jp < b ? ana + jp * px : p + (jp - ilk) * px;
  }
};

// What one block of steps needs.
struct Blok {
  int adim = 0;              // steps in the block
  uint32_t ilkAdim = 0;      // number of its first step
  double ht[EN_COK_ADIM];    // interface coefficient of each step
  double tSon[EN_COK_ADIM];  // time at the end of each step
  const double *Ta, *Ha;     // state before the block
  double *Tb, *Hb;           // state after it
};

class CpuKatilasma {
 public:
  CpuKatilasma(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
               const KatilasmaHazirlik& h)
      : kafes_(kafes), a_(alasim), kalip_(kalip), ayar_(ayar), h_(h) {
    kutuKur();
    int is = 1;
    if (paralel_) {
      const int islemci = islemciSayisi();
      is = std::max(1, std::min({omp_get_max_threads(), islemci, islemci - digerMesgul()}));
    }
    karolariKur(is, 0);
  }

  void coz(KatilasmaSonuc& s, double niyamaEsigi, const Ilerleme& ilerleme);

 private:
  void kutuKur();
  void karolariKur(int enCokIs, uint32_t blokNo);
  size_t dolgu(uint32_t c) const {
    const uint32_t i = c % h_.nx, j = (c / h_.nx) % h_.ny, k = c / (h_.nx * h_.ny);
    return (i - ox_ + 1) + px_ * (j - oy_ + 1) + pxy_ * (k - oz_ + 1);
  }
  uint32_t hucre(int i, int jp, int kp) const {
    return kafes_.indeks(ox_ + i - 1, oy_ + jp - 1, oz_ + kp - 1);
  }
  bool blokKur(uint32_t adimNo, double t, uint32_t blokNo, bool ilerlemeli, Blok& b, double& tb) const;
  template <bool Sogutucu, class Faz>
  void calistir(const Faz& faz, double* ts, const Ilerleme& ilerleme, uint32_t& adimNo, double& t,
                uint32_t& blokNo);
  template <bool Sogutucu, class Faz>
  void karoCalistir(int u, const Blok& b, uint32_t blokNo, const Faz& faz, double* ts);
  template <bool Sogutucu, class Faz>
  void karoIlerlet(Karo& kr, const Blok& b, const Faz& faz, double* ts, uint32_t* yeniKati);
  template <bool Sogutucu, bool Olay, class Faz>
  bool satirAdimi(int i0, int i1, const double* T, const double* Tya, const double* Tyu, const double* Tza,
                  const double* Tzu, const double* H, double* Hy, double* Ty, size_t p, double ht,
                  const Faz& faz) const;
  void kaydet(Karo& kr, const Katman& yeni, const Katman& alt, const Katman& ust, const Katman& eski, int kp,
              uint32_t adimNo, bool sonAdim);
  void kayitTamamla(Karo& kr, const double* T);
  void kayitlariGeriAl(Karo& kr, uint32_t sonAdim);
  double bekleyenOran(uint8_t st) const;
  double esikHesapla(uint8_t st) const { return esikler_[st & 7]; }
  void isiPayi(int k0, int k1, const double* T, double& verilen, double& toplam) const;
  template <class Faz>
  void katiOranYaz(const double* T, const Faz& faz);

  VoxelKafes& kafes_;
  const Alasim a_;  // a local copy: the inner loop may keep its fields in registers
  const Kalip& kalip_;
  const FdmAyar& ayar_;
  const KatilasmaHazirlik h_;
  bool paralel_ = false;
  int is_ = 1;                         // threads that take part in a run (at most the slabs)
  uint32_t ox_ = 0, oy_ = 0, oz_ = 0;  // low corner of the metal's box in the lattice
  int bx_ = 0, by_ = 0, bz_ = 0;       // its cells along x, y and z
  size_t px_ = 0, pxy_ = 0;            // strides of the padded box
  int adimSayisi_ = 1;                 // steps per block, and those the rings are made for

  std::vector<uint8_t> tur_;          // padded: KALIP_HUCRESI or the metal cell's outer faces
  std::vector<double> dis_;           // the same for the row loop: outer faces, -1 for mould
  std::vector<double> esik_;          // padded: what the row loop compares with (esikHesapla)
  double esikler_[8] = {};            // the threshold of each state
  std::vector<double> Ta_, Tb_;       // padded temperatures, before and after a block
  std::vector<double> Ha_, Hb_;       // padded enthalpies, likewise (0 in mould cells)
  std::vector<double> hh_;            // padded chill coefficients, when there are any
  std::vector<double> T0_;            // padded start temperatures, for the progress
  std::vector<double> G_, R_;         // padded recorded gradient (K/mm) and cooling rate (K/s)
  std::vector<uint8_t> kayit_;        // padded KAYIT_* and KATI_ZAMANI bits
  std::vector<uint32_t> kayitAdimi_;  // padded step in which a cell was recorded
  std::vector<Karo> karolar_;
  std::unique_ptr<KaroDurumu[]> durum_;
  double* T_[2] = {};  // the temperatures and enthalpies before even and odd blocks
  double* H_[2] = {};
  // Stretches [bas, son) of each row (jp, kp) of the box that hold its metal cells, short mould
  // gaps between them included: the row loop runs over these only. Row r = jp + (by + 2)·kp has
  // parcalar_[parcaBas_[r] .. parcaBas_[r + 1]).
  std::vector<Parca> parcalar_;
  std::vector<uint32_t> parcaBas_;
};

void CpuKatilasma::kutuKur() {
  const uint32_t nx = h_.nx, ny = h_.ny, nz = h_.nz;
  paralel_ = h_.N > PARALEL_ESIK;
  uint32_t lo[3] = {nx, ny, nz}, hi[3] = {0, 0, 0};
  for (uint32_t k = 0; k < nz; ++k)
    for (uint32_t j = 0; j < ny; ++j)
      for (uint32_t i = 0; i < nx; ++i)
        if (kafes_.metalMi(kafes_.indeks(i, j, k))) {
          const uint32_t v[3] = {i, j, k};
          for (int e = 0; e < 3; ++e) {
            lo[e] = std::min(lo[e], v[e]);
            hi[e] = std::max(hi[e], v[e]);
          }
        }
  ox_ = lo[0], oy_ = lo[1], oz_ = lo[2];
  bx_ = static_cast<int>(hi[0] - lo[0] + 1), by_ = static_cast<int>(hi[1] - lo[1] + 1);
  bz_ = static_cast<int>(hi[2] - lo[2] + 1);
  // Room after the border column for a stretch rounded up to whole vectors.
  px_ = bx_ + 2 + (VEKTOR - 1);
  pxy_ = px_ * (by_ + 2);
  const size_t n = pxy_ * (bz_ + 2);
  tur_.assign(n, KALIP_HUCRESI);
  Ta_.assign(n, h_.T0);
  Ha_.assign(n, 0.0);
  if (h_.hucreHtc) hh_.assign(n, 0.0);
  for (int kp = 1; kp <= bz_; ++kp)
    for (int jp = 1; jp <= by_; ++jp)
      for (int i = 1; i <= bx_; ++i) {
        const uint32_t c = hucre(i, jp, kp);
        const size_t p = i + px_ * jp + pxy_ * kp;
        if (h_.hucreHtc) hh_[p] = (*h_.hucreHtc)[c];
        if (!kafes_.metalMi(c)) continue;
        const int64_t gi = ox_ + i - 1, gj = oy_ + jp - 1, gk = oz_ + kp - 1;
        auto metal = [&](int64_t di, int64_t dj, int64_t dk) {
          const int64_t a = gi + di, b = gj + dj, z = gk + dk;
          if (a < 0 || b < 0 || z < 0 || a >= nx || b >= ny || z >= nz) return false;
          return kafes_.metalMi(kafes_.indeks(a, b, z));
        };
        tur_[p] = static_cast<uint8_t>(!metal(-1, 0, 0) + !metal(1, 0, 0) + !metal(0, -1, 0) +
                                       !metal(0, 1, 0) + !metal(0, 0, -1) + !metal(0, 0, 1));
        Ta_[p] = kafes_.sicaklik[c];
        Ha_[p] = kafes_.entalpi[c];
      }
  Tb_ = Ta_;
  Hb_ = Ha_;
  G_.assign(n, 0.0);
  R_.assign(n, 0.0);
  kayit_.assign(n, 0);
  kayitAdimi_.assign(n, 0);
  // A gap this short costs less to compute through than to step over. A stretch's length is then
  // rounded up to whole vectors, into the gap after it (mould, computed and masked like the mould
  // among its cells) or the room after the border: the row loop has no scalar remainder.
  constexpr int KISA_BOSLUK = VEKTOR;
  parcaBas_.assign(static_cast<size_t>(by_ + 2) * (bz_ + 2) + 1, 0);
  for (int kp = 0; kp < bz_ + 2; ++kp)
    for (int jp = 0; jp < by_ + 2; ++jp) {
      const size_t r = jp + static_cast<size_t>(by_ + 2) * kp;
      parcaBas_[r] = static_cast<uint32_t>(parcalar_.size());
      const uint8_t* tur = tur_.data() + px_ * jp + pxy_ * kp;
      for (int i = 1; i <= bx_; ++i) {
        if (tur[i] == KALIP_HUCRESI) continue;
        if (parcaBas_[r] < parcalar_.size() && i - parcalar_.back().son < KISA_BOSLUK)
          parcalar_.back().son = i + 1;
        else
          parcalar_.push_back({i, i + 1});
      }
      for (size_t q = parcaBas_[r]; q < parcalar_.size(); ++q)
        parcalar_[q].son =
            parcalar_[q].bas + (parcalar_[q].son - parcalar_[q].bas + VEKTOR - 1) / VEKTOR * VEKTOR;
    }
  parcaBas_.back() = static_cast<uint32_t>(parcalar_.size());
  for (uint8_t st = 0; st < 8; ++st)
    esikler_[st] =
        DogrusalFaz::uygun(a_) ? DogrusalFaz(a_).esik(bekleyenOran(st)) : GenelFaz(a_).esik(bekleyenOran(st));
  dis_.resize(n);
  esik_.resize(n);
  for (size_t p = 0; p < n; ++p) {
    const bool metal = tur_[p] != KALIP_HUCRESI;
    dis_[p] = metal ? tur_[p] : -1.0;
    esik_[p] = esikHesapla(metal ? 0 : KATI_ZAMANI | KAYIT_TAMAM);
  }
}

// The row loop flags a cell whose solid fraction may have reached the lesser of the solid
// fraction, while it has no solidification time, and the recording fraction, while it is not
// recorded; with neither left (and for mould) nothing flags it.
double CpuKatilasma::bekleyenOran(uint8_t st) const {
  double e = 2.0;
  if (!(st & KATI_ZAMANI)) e = std::min(e, h_.fsSon);
  if (!(st & KAYIT_DURUMU)) e = std::min(e, KAYIT_KATI_ORANI);
  return e;
}

}  // namespace

// Slabs: as many as the threads (or a multiple of them), each as tall as its rings allow within
// the budget. A block of S steps computes S - 1 rows beyond each side of a slab in its first step,
// one fewer in each step after, so a thin slab runs short blocks; and threads are added only while
// each gets enough of a block's work.
KaroPlani katilasmaKaroPlani(int satir, int bx, int bz, size_t px, int enCokIs) {
  const size_t satirHucresi = static_cast<size_t>(bx) * bz;  // cells of a row through every layer
  // Steps per block for slabs of h rows: a slab computes h + S - 1 rows a step on average, so
  // 1 + h/6 keeps nearly seven in eight of them its own. A thin slab takes more, up to some 30 µs of
  // work a block: every block waits for its neighbours' one before, and on small boxes those waits,
  // not the rows computed twice, set the pace (a 40³ box on eight slabs of five rows ran 1.2–1.4e9
  // updates a second with one step per block, 1.7–1.9e9 with four).
  constexpr size_t BLOK_ISI = size_t{1} << 15;  // cell steps a block should have
  auto adimlar = [&](int h) {
    const size_t satirAdimi = std::max<size_t>(1, static_cast<size_t>(h) * satirHucresi);
    const int kisa = static_cast<int>(std::min<size_t>(EN_COK_ADIM, (BLOK_ISI + satirAdimi - 1) / satirAdimi));
    return std::clamp(std::max(1 + h / 6, kisa), 1, EN_COK_ADIM);
  };
  // Threads are added while each gets a few microseconds of work per block: a thread owns its slabs
  // and waits only for its neighbours, which keep pace with it.
  constexpr size_t ISCI_BASINA = size_t{1} << 12;  // cell steps per thread and block
  const size_t katmanSatiri = (4 * EN_COK_ADIM + 2) * px * sizeof(double);
  const int satirSiniri = static_cast<int>(std::max<size_t>(1, KARO_BUTCESI / katmanSatiri));
  const int enCokYukseklik = std::max(8, satirSiniri - 2 * (EN_COK_ADIM + 1));
  const int enAzSayi = (satir + enCokYukseklik - 1) / enCokYukseklik;
  KaroPlani p;
  for (int is = std::max(1, std::min(enCokIs, satir)); is >= 1; --is) {
    p.sayi = std::min(satir, (enAzSayi + is - 1) / is * is);
    p.yukseklik = (satir + p.sayi - 1) / p.sayi;
    p.sayi = (satir + p.yukseklik - 1) / p.yukseklik;
    p.is = std::min(is, p.sayi);
    if (is == 1 || p.yukseklik * satirHucresi * adimlar(p.yukseklik) >= ISCI_BASINA) break;
  }
  p.adim = adimlar(p.yukseklik);
  return p;
}

namespace {

void CpuKatilasma::karolariKur(int enCokIs, uint32_t blokNo) {
  const KaroPlani plan = katilasmaKaroPlani(by_, bx_, bz_, px_, enCokIs);
  const int sayi = plan.sayi, yukseklik = plan.yukseklik;
  is_ = plan.is;
  const int S = adimSayisi_ = plan.adim;
  paralel_ = is_ > 1;
  karolar_.resize(sayi);
  durum_ = std::make_unique<KaroDurumu[]>(sayi);
  for (int t = 0; t < sayi; ++t) {
    Karo& kr = karolar_[t];
    kr.a = 1 + t * yukseklik;
    kr.b = std::min(by_ + 1, kr.a + yukseklik);
    kr.ilk = kr.a - (S + 1);
    kr.satir = (kr.b - kr.a) + 2 * (S + 1);
    kr.aday.assign(static_cast<size_t>(S) * (bz_ + 2), 0);
    // A block reads the rows [a - S, b + S - 1] of the state before it (row r is in slab (r - 1) / h).
    kr.komsuIlk = std::max(0, (kr.a - S - 1) / yukseklik);
    kr.komsuSon = std::min(sayi, (kr.b + S - 2) / yukseklik + 1);
    kr.kalan = 0;
    for (int kp = 1; kp <= bz_; ++kp)
      for (int jp = kr.a; jp < kr.b; ++jp)
        for (size_t p = 1 + px_ * jp + pxy_ * kp, son = p + bx_; p < son; ++p)
          kr.kalan += tur_[p] != KALIP_HUCRESI && !(kayit_[p] & KATI_ZAMANI);
    if (kr.kalan == 0) durum_[t].katiBlok = 0;
    durum_[t].biten = blokNo;
    durum_[t].alinan = blokNo;
  }
  // Most stretches in the rows of one layer.
  size_t enCokParca = 0;
  for (int kp = 0; kp < bz_ + 2; ++kp) {
    const size_t r = static_cast<size_t>(by_ + 2) * kp;
    enCokParca = std::max<size_t>(enCokParca, parcaBas_[r + by_ + 2] - parcaBas_[r]);
  }
  // The rings are filled on the team's threads; the mould temperature stays in what no step
  // writes (the border columns and rows, and the mould layer).
  takimdaDongu(
      sayi, paralel_,
      [&](long t) {
        Karo& kr = karolar_[t];
        kr.bellek.assign(static_cast<size_t>(4 * S + 2) * kr.satir * px_, h_.T0);
        if (!DogrusalFaz::uygun(a_)) {
          kr.araH.resize(static_cast<size_t>(kr.satir) * px_);
          kr.araS.resize(kr.araH.size());
          kr.araT.resize(kr.araH.size());
        }
        kr.isaretli.resize(enCokParca);
        kr.bekleyen.reserve(2 * static_cast<size_t>(bx_) * bz_);
      },
      1);
}

// One row of one step: new enthalpy and temperature of every box cell of the row, mould cells
// masked back to the mould temperature and zero enthalpy. Built for AVX-512, AVX2 and the baseline,
// the processor picks one at run time; none contracts or reorders the arithmetic, so all give the
// same bits. With Olay, says whether some metal cell
// of the row reached the solid or the recording fraction for the first time. Clang (the fuzzing
// build) refuses noinline beside the clones and makes no resolver for clones of a template: it
// builds the baseline only.
#if defined(__clang__)
#define SATIR_KLONLARI __attribute__((noinline))
#else
#define SATIR_KLONLARI __attribute__((noinline, target_clones("avx512f", "avx2", "default")))
#endif
template <bool Sogutucu, bool Olay, class Faz>
SATIR_KLONLARI bool CpuKatilasma::satirAdimi(int i0, int i1, const double* T, const double* Tya,
                                             const double* Tyu, const double* Tza, const double* Tzu,
                                             const double* H, double* Hy, double* Ty, size_t p, double ht,
                                             const Faz& faz) const {
  const double* dis = dis_.data() + p;
  const double* esik = esik_.data() + p;
  const double* hh = Sogutucu ? hh_.data() + p : nullptr;
  const double T0 = h_.T0, dt = h_.dt;
  const double kDx2 = a_.iletkenlik / (h_.dx * h_.dx), birDx = 1.0 / h_.dx;
  const Faz fz = faz;  // in registers: the loop has no loads under a condition
  int64_t olay = 0;    // as wide as the doubles: one vector of each per step of the loop
#pragma omp simd reduction(| : olay)
  for (int i = i0; i < i1; ++i) {
    const double Tc = T[i];
    const double sogumaFarki = Tc - T0;
    // Faces towards mould cells read the mould temperature; their (T0 - Tc) terms are taken out
    // again, so only metal neighbours conduct.
    const double toplam =
        (T[i - 1] - Tc) + (T[i + 1] - Tc) + (Tya[i] - Tc) + (Tyu[i] - Tc) + (Tza[i] - Tc) + (Tzu[i] - Tc);
    const double disSay = dis[i];
    const bool metal = disSay >= 0.0;
    const double iletim = toplam + disSay * sogumaFarki;
    double hc = ht;
    if constexpr (Sogutucu) hc = hh[i] > 0.0 ? hh[i] : ht;
    const double Hn = H[i] + dt * (kDx2 * iletim - hc * disSay * sogumaFarki * birDx);
    const double Tn = fz.sicaklik(Hn);
    Hy[i] = metal ? Hn : 0.0;
    Ty[i] = metal ? Tn : T0;
    if constexpr (Olay) olay |= fz.olay(Tn, esik[i]) ? 1 : 0;
    if constexpr (Faz::araVar) olay |= metal && fz.ara(Hn) ? 1 : 0;
  }
  return olay != 0;
}

// Gradient and cooling rate of the candidates of layer kp of a slab, from the layer's new
// temperatures and those of its neighbours in the same step. A neighbour beyond the lattice counts
// with the cell's own temperature, a mould cell with the mould's.
void CpuKatilasma::kaydet(Karo& kr, const Katman& yeni, const Katman& alt, const Katman& ust,
                          const Katman& eski, int kp, uint32_t adimNo, bool sonAdim) {
  const double ikiDxMm = 2.0 * h_.dx * 1000.0;
  const double dt = h_.dt;
  const ptrdiff_t px = px_;
  const int64_t gk = oz_ + kp - 1;
  for (int jp = kr.a; jp < kr.b; ++jp) {
    const int64_t gj = oy_ + jp - 1;
    const size_t p0 = px_ * jp + pxy_ * kp;
    const double* Tn = yeni.satir(jp, px);
    for (int i = 1; i <= bx_; ++i) {
      const size_t p = p0 + i;
      if (tur_[p] == KALIP_HUCRESI || (kayit_[p] & KAYIT_DURUMU) != KAYIT_ADAY) continue;
      const int64_t gi = ox_ + i - 1;
      const double Tc = Tn[i];
      auto fark = [&](bool altVar, bool ustVar, double a, double u) {
        return (ustVar ? u : Tc) - (altVar ? a : Tc);
      };
      const double gx = fark(gi > 0, gi + 1 < h_.nx, Tn[i - 1], Tn[i + 1]);
      const double gz = fark(gk > 0, gk + 1 < h_.nz, alt.satir(jp, px)[i], ust.satir(jp, px)[i]);
      if (sonAdim && (jp == kr.a || jp == kr.b - 1)) {
        kr.bekleyen.push_back({p, gj, gx, gz});
      } else {
        const double gy = fark(gj > 0, gj + 1 < h_.ny, yeni.satir(jp - 1, px)[i], yeni.satir(jp + 1, px)[i]);
        G_[p] = std::sqrt(gx * gx + gy * gy + gz * gz) / ikiDxMm;
      }
      R_[p] = std::max(std::abs(Tc - eski.satir(jp, px)[i]) / dt, 1e-9);
      kayit_[p] = static_cast<uint8_t>((kayit_[p] & ~KAYIT_DURUMU) | KAYIT_TAMAM);
      kayitAdimi_[p] = adimNo;
    }
  }
}

// The gradients that waited for the rows beyond a slab, from the state after the block they were
// recorded in.
void CpuKatilasma::kayitTamamla(Karo& kr, const double* T) {
  const double ikiDxMm = 2.0 * h_.dx * 1000.0;
  for (const Karo::Bekleyen& e : kr.bekleyen) {
    const double Tc = T[e.p];
    const double a = e.gj > 0 ? T[e.p - px_] : Tc, u = e.gj + 1 < h_.ny ? T[e.p + px_] : Tc;
    const double gy = u - a;
    G_[e.p] = std::sqrt(e.gx * e.gx + gy * gy + e.gz * e.gz) / ikiDxMm;
  }
  kr.bekleyen.clear();
}

// A slab through one block. At wave position m step s works on layer m - s + 1, reading the
// previous step's three layers around it; when a step has its layer above, the candidates of the
// layer below get recorded. Step 0 is the state before the block; the last step writes the slab's
// own rows into the state after it.
template <bool Sogutucu, class Faz>
void CpuKatilasma::karoIlerlet(Karo& kr, const Blok& b, const Faz& faz, double* ts, uint32_t* yeniKati) {
  const int S = b.adim, bz = bz_;
  const ptrdiff_t px = px_;
  const size_t katman = static_cast<size_t>(kr.satir) * px_;
  double* bellek = kr.bellek.data();
  const int H = adimSayisi_;
  const Katman kalipKatmani{bellek + (4 * H + 1) * katman, kr.ilk};
  // Temperature of layer kp after step s (0: before the block).
  auto Tk = [&](int s, int kp) -> Katman {
    if (s == 0) return {const_cast<double*>(b.Ta) + pxy_ * kp, 0};
    if (kp == 0 || kp == bz + 1) return kalipKatmani;
    return {bellek + ((s - 1) * 3 + kp % 3) * katman, kr.ilk, s == S ? b.Tb + pxy_ * kp : nullptr, kr.a,
            kr.b};
  };
  auto Hk = [&](int s, int kp) -> Katman {
    return {bellek + (3 * H + kp % (H + 1)) * katman, kr.ilk, s == S ? b.Hb + pxy_ * kp : nullptr, kr.a,
            kr.b};
  };
  std::fill(kr.aday.begin(), kr.aday.end(), 0);

  for (int m = 1; m <= bz + S; ++m) {
    for (int s = 1; s <= S; ++s) {
      const int kp = m - s + 1;
      if (kp < 1 || kp > bz + 1) continue;
      if (kp <= bz) {
        const Katman Te = Tk(s - 1, kp), Ta = Tk(s - 1, kp - 1), Tu = Tk(s - 1, kp + 1), Ty = Tk(s, kp);
        const Katman He = s == 1 ? Katman{const_cast<double*>(b.Ha) + pxy_ * kp, 0} : Hk(s - 1, kp);
        const Katman Hy = Hk(s, kp);
        const int pay = S - s;  // rows beyond the slab the next steps need
        const int j0 = std::max(1, kr.a - pay), j1 = std::min(by_, kr.b - 1 + pay);
        int araSayisi = 0, isaretSayisi = 0;
        for (int jp = j0; jp <= j1; ++jp) {
          const double* T = Te.satir(jp, px);
          const size_t p = px_ * jp + pxy_ * kp;
          double* Tn = Ty.satir(jp, px);
          const bool kendi = jp >= kr.a && jp < kr.b;
          const Parca* ilk = parcalar_.data() + parcaBas_[jp + static_cast<size_t>(by_ + 2) * kp];
          const Parca* son = parcalar_.data() + parcaBas_[jp + static_cast<size_t>(by_ + 2) * kp + 1];
          // A ring row may hold another layer's values where this row has only mould: those are
          // set to the mould temperature. The box's own layers hold it there already.
          if (!(s == S && kendi)) {
            int bas = 1;
            for (const Parca* q = ilk; q != son; bas = (q++)->son) std::fill(Tn + bas, Tn + q->bas, h_.T0);
            std::fill(Tn + bas, Tn + px_, h_.T0);
          }
          double* Hn = Hy.satir(jp, px);
          for (const Parca* q = ilk; q != son; ++q) {
            const bool isaret = kendi ? satirAdimi<Sogutucu, true>(
                                            q->bas, q->son, T, T - px, T + px, Ta.satir(jp, px),
                                            Tu.satir(jp, px), He.satir(jp, px), Hn, Tn, p, b.ht[s - 1], faz)
                                      : satirAdimi<Sogutucu, false>(
                                            q->bas, q->son, T, T - px, T + px, Ta.satir(jp, px),
                                            Tu.satir(jp, px), He.satir(jp, px), Hn, Tn, p, b.ht[s - 1], faz);
            if (!isaret) continue;
            // The cells of the stretch in the freezing range of a model the row loop does not invert,
            // and the rare ones that passed a fraction.
            if constexpr (Faz::araVar)
              for (int i = q->bas; i < q->son; ++i)
                if (tur_[p + i] != KALIP_HUCRESI && faz.ara(Hn[i])) {
                  kr.araH[araSayisi] = Hn[i];
                  kr.araT[araSayisi++] = Tn + i;
                }
            if (kendi) kr.isaretli[isaretSayisi++] = {jp, q};
          }
        }
        // The cells in the freezing range of the whole layer together, then the events.
        if constexpr (Faz::araVar) {
          faz.araSicakliklar(kr.araH.data(), kr.araS.data(), araSayisi);
          for (int i = 0; i < araSayisi; ++i) *kr.araT[i] = kr.araS[i];
        }
        for (int e = 0; e < isaretSayisi; ++e) {
          const int jp = kr.isaretli[e].jp;
          const Parca* q = kr.isaretli[e].q;
          const size_t p = px_ * jp + pxy_ * kp;
          const double* Tn = Ty.satir(jp, px);
          for (int i = q->bas; i < q->son; ++i) {
            if (tur_[p + i] == KALIP_HUCRESI || !faz.olay(Tn[i], esik_[p + i])) continue;
            const double f = faz.katiOran(Tn[i]);
            uint8_t st = kayit_[p + i];
            if (f >= h_.fsSon && !(st & KATI_ZAMANI)) {
              ts[hucre(i, jp, kp)] = b.tSon[s - 1];
              st |= KATI_ZAMANI;
              ++yeniKati[s - 1];
            }
            if (f >= KAYIT_KATI_ORANI && (st & KAYIT_DURUMU) == 0) {
              st |= KAYIT_ADAY;
              kr.aday[(s - 1) * (bz + 2) + kp] = 1;
            }
            kayit_[p + i] = st;
            esik_[p + i] = esikHesapla(st);
          }
        }
      }
      if (kp >= 2 && kr.aday[(s - 1) * (bz + 2) + kp - 1])
        kaydet(kr, Tk(s, kp - 1), Tk(s, kp - 2), Tk(s, kp), Tk(s - 1, kp - 1), kp - 1, b.ilkAdim + s - 1,
               s == S);
    }
  }
}

// The slab's own block, and what it leaves for the others: when its last metal cell became solid.
template <bool Sogutucu, class Faz>
void CpuKatilasma::karoCalistir(int u, const Blok& b, uint32_t blokNo, const Faz& faz, double* ts) {
  Karo& kr = karolar_[u];
  uint32_t yeni[EN_COK_ADIM] = {};
  karoIlerlet<Sogutucu>(kr, b, faz, ts, yeni);
  for (int s = 0; s < b.adim; ++s) {
    if (!yeni[s]) continue;
    kr.kalan -= yeni[s];
    if (kr.kalan == 0) {
      durum_[u].sonKati.store(b.ilkAdim + s, std::memory_order_relaxed);
      durum_[u].katiBlok.store(blokNo, std::memory_order_relaxed);
    }
  }
}

// The block after adimNo steps at time t: up to the most steps, ending at the step limit, the time
// limit and, when the progress is shown, at every 32nd step. False when no step is left.
bool CpuKatilasma::blokKur(uint32_t adimNo, double t, uint32_t blokNo, bool ilerlemeli, Blok& b,
                           double& tb) const {
  b = Blok{};
  b.ilkAdim = adimNo + 1;
  b.Ta = T_[blokNo % 2], b.Ha = H_[blokNo % 2];
  b.Tb = T_[(blokNo + 1) % 2], b.Hb = H_[(blokNo + 1) % 2];
  tb = t;
  while (b.adim < adimSayisi_ && adimNo + b.adim < ayar_.adimSiniri && tb < ayar_.sureSiniri) {
    b.ht[b.adim] = ayar_.zamanaBagliHtc ? kalip_.etkinHtc(tb) : kalip_.htc;
    tb += h_.dt;
    b.tSon[b.adim] = tb;
    ++b.adim;
    if (ilerlemeli && (adimNo + b.adim) % 32 == 0) break;
  }
  return b.adim > 0;
}

// The whole run as one job of the thread team. Every thread owns an equal share of the slabs (those
// of its place in the run) and runs their blocks in order, block by block, each claimed as soon as
// the one before is done, so a slab stays on one thread, its rows and rings in that core's cache.
// A slab's block starts once the slabs whose rows it reads have finished the block before: they
// then have written what it reads and read what it overwrites. Slabs far apart may be a few blocks
// apart; a thread never takes another's block just because it got there first (handed out in
// order, blocks of slabs a block behind moved from core to core at every hiccup: half of all blocks
// of a 40³ run on eight slabs on a loaded machine). A thread that has waited long finds the blocks
// that can start and that nobody has claimed, those of a thread that lost its core between two
// blocks, and runs them; those of a place that has not joined the run, at once. Every slab's work
// depends only on the slab, so the results do not depend on which thread, or how many, did it. The
// threads meet only where the progress is shown and where a slab's metal is all solid, to see
// whether the run ends with the block before. A block that can start is either claimed by a thread
// that will run it or found by every waiting thread, so no thread waits for a block nobody takes.
template <bool Sogutucu, class Faz>
void CpuKatilasma::calistir(const Faz& faz, double* ts, const Ilerleme& ilerleme, uint32_t& adimNo, double& t,
                            uint32_t& blokNo) {
  const int n = static_cast<int>(karolar_.size());
  const bool ilerlemeli = static_cast<bool>(ilerleme);
  std::exception_ptr hata;
  double isi = 0.0;  // largest share of the heat given off shown so far
  // The run ends with block sonBlok (UINT32_MAX: not yet known); the progress of block B is taken on
  // by one thread once ilerlemeAlinan reaches B, and done once ilerlemeBiten does.
  std::atomic<uint32_t> sonBlok{UINT32_MAX};
  std::atomic<uint32_t> ilerlemeAlinan{0};
  std::atomic<uint32_t> ilerlemeBiten{0};
  // The places that have joined the run, and the place owning each slab.
  std::vector<std::atomic<int>> katildi(static_cast<size_t>(is_));
  std::vector<int> sahip(static_cast<size_t>(n));
  for (int y = 0; y < is_; ++y)
    for (int u = y * n / is_; u < (y + 1) * n / is_; ++u) sahip[u] = y;
  // Whether the metal of every slab was solid after block `blok` (every slab has finished it).
  const auto hepsiKati = [&](uint32_t blok) {
    for (int v = 0; v < n; ++v) {
      bekle(durum_[v].biten, blok + 1);
      if (durum_[v].katiBlok.load(std::memory_order_relaxed) > blok) return false;
    }
    return true;
  };
  const auto hepsiBitti = [&](uint32_t blok) {
    for (int v = 0; v < n; ++v)
      if (durum_[v].biten.load(std::memory_order_acquire) < blok) return false;
    return true;
  };
  // Shows the progress with `adim` steps done (every slab has finished them); true to go on.
  const auto ilerlemeGoster = [&](uint32_t adim) {
    uint64_t kalanHepsi = 0;
    for (const Karo& kr : karolar_) kalanHepsi += kr.kalan;
    if (adim % 256 == 0) {
      double verilen = 0.0, toplam = 0.0;
      for (const Karo& kr : karolar_) verilen += kr.isiVerilen, toplam += kr.isiToplam;
      if (toplam > 0.0) isi = std::max(isi, std::clamp(verilen / toplam, 0.0, 1.0));
    }
    const double kati = static_cast<double>(h_.metalSayisi - kalanHepsi) / h_.metalSayisi;
    try {
      return ilerleme(std::clamp(std::max(kati, 0.99 * isi), 0.0, 1.0), "Katılaşma çözülüyor");
    } catch (...) {
      hata = std::current_exception();
      return false;
    }
  };
  // The progress before block j, every slab having finished the block before: shown, and whether the
  // run ends there (all metal solid, or stopped).
  const auto ilerlemeYap = [&](uint32_t j, uint32_t adim) {
    if (hepsiKati(j - 1) || !ilerlemeGoster(adim)) sonBlok.store(j - 1, std::memory_order_release);
    ilerlemeBiten.store(j, std::memory_order_seq_cst);
    ilerlemeBiten.notify_all();
  };
  // Whether the run ended before block j.
  const auto bitti = [&](uint32_t j) {
    const uint32_t s = sonBlok.load(std::memory_order_acquire);
    return s != UINT32_MAX && j > s;
  };

  auto calis = [&] {
    const int yer = paralel_ ? takimNo() : 0;
    if (yer >= is_) return;
    katildi[yer].store(1, std::memory_order_release);
    const int ilk = static_cast<int>(static_cast<long>(yer) * n / is_);
    const int son = static_cast<int>(static_cast<long>(yer + 1) * n / is_);
    // The blocks this thread has reached: a ring of the last ones, which holds every block a slab
    // can still be at (slabs are at most their distance in blocks apart), and the newest.
    struct Konum {
      uint32_t blok = 0, adim = 0;  // the block, and the steps before it
      double zaman = 0.0, tb = 0.0;
      bool var = false;           // it has steps
      bool onceIlerleme = false;  // the block before it shows the progress
      Blok b;
    };
    const uint32_t R = static_cast<uint32_t>(n) + 4;
    std::vector<Konum> halka(R);
    Konum& yeni = halka[0];
    yeni.var = blokKur(0, 0.0, 0, ilerlemeli, yeni.b, yeni.tb);
    uint32_t enYeni = 0;
    // Block j, or null when it is older than the ring.
    const auto konum = [&](uint32_t j) -> const Konum* {
      if (j + R <= enYeni) return nullptr;
      while (enYeni < j && halka[enYeni % R].var) {
        const Konum& o = halka[enYeni % R];
        Konum k;
        k.blok = enYeni + 1;
        k.adim = o.adim + o.b.adim;
        k.zaman = o.tb;
        k.onceIlerleme = ilerlemeli && k.adim % 32 == 0;
        k.var = blokKur(k.adim, k.zaman, k.blok, ilerlemeli, k.b, k.tb);
        halka[++enYeni % R] = k;
      }
      return &halka[std::min(j, enYeni) % R];
    };
    // Runs block j of slab u, claimed, whose slabs it reads have finished the block before and
    // whose progress is done; false when the run ended before it.
    const auto yap = [&](int u, const Konum& K) {
      const uint32_t j = K.blok;
      if (bitti(j)) return false;
      Karo& kr = karolar_[u];
      if (j > 0 && !K.onceIlerleme && kr.kalan == 0 && hepsiKati(j - 1)) {
        sonBlok.store(j - 1, std::memory_order_release);
        return false;
      }
      kr.goc += kr.yer >= 0 && kr.yer != yer;
      kr.yer = yer;
      kayitTamamla(kr, K.b.Ta);
      karoCalistir<Sogutucu>(u, K.b, j, faz, ts);
      if (ilerlemeli && (K.adim + K.b.adim) % 256 == 0) isiPayi(u, u + 1, K.b.Tb, kr.isiVerilen, kr.isiToplam);
      // Sequentially consistent: the store may not pass the notification's look for sleepers, or a
      // thread that has just gone to sleep would not be woken.
      durum_[u].biten.store(j + 1, std::memory_order_seq_cst);
      durum_[u].biten.notify_all();
      return true;
    };
    // Claims and runs a block nobody has claimed that can start without a wait: of a place that has
    // not joined, or, when `hepsi`, of any. True when it ran one.
    const auto yardimEt = [&](bool hepsi) {
      for (int v = 0; v < n; ++v) {
        uint32_t f = durum_[v].alinan.load(std::memory_order_relaxed);
        if (durum_[v].biten.load(std::memory_order_acquire) != f || bitti(f)) continue;
        if (!hepsi && katildi[sahip[v]].load(std::memory_order_acquire)) continue;
        const Konum* K = konum(f);
        if (!K || K->blok != f || !K->var) continue;
        bool hazir = true;
        for (int w = karolar_[v].komsuIlk; hazir && w < karolar_[v].komsuSon; ++w)
          hazir = durum_[w].biten.load(std::memory_order_acquire) >= f;
        if (!hazir) continue;
        // A slab whose metal is all solid sees whether every slab's is: only once all are ready.
        const bool kati = durum_[v].katiBlok.load(std::memory_order_relaxed) != UINT32_MAX;
        if (f > 0 && !K->onceIlerleme && kati && !hepsiBitti(f)) continue;
        if (K->onceIlerleme && ilerlemeBiten.load(std::memory_order_acquire) < f) {
          // Its progress: taken on here when every slab is ready for it and nobody has.
          uint32_t e = ilerlemeAlinan.load(std::memory_order_acquire);
          if (e >= f || !hepsiBitti(f) || !ilerlemeAlinan.compare_exchange_strong(e, f)) continue;
          ilerlemeYap(f, K->adim);
        }
        if (!durum_[v].alinan.compare_exchange_strong(f, f + 1, std::memory_order_relaxed)) continue;
        yap(v, *K);
        return true;
      }
      return false;
    };
    // Waits until tamam() for block j: awake for up to a millisecond (offering the core to others now
    // and then), then polling in short sleeps so that beside other programs the core goes idle;
    // after a while, or at once for a place that has not joined, it runs the blocks nobody claimed.
    // False when the run ended before block j.
    const auto bekleYardimla = [&](auto&& tamam, uint32_t j) {
      auto bas = std::chrono::steady_clock::now();
      for (int i = 1;; ++i) {
        if (tamam()) return true;
        if (bitti(j)) return false;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
        if (i % 32 == 0) {
          const auto gecen = std::chrono::steady_clock::now() - bas;
          if (yardimEt(gecen > CALMA_GECIKMESI)) {
            bas = std::chrono::steady_clock::now();
            continue;
          }
          if (gecen > std::chrono::milliseconds(1))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
          else
            sched_yield();
        }
      }
    };
    const auto bekleBiten = [&](int v, uint32_t j, uint32_t blok) {
      return bekleYardimla([&] { return durum_[v].biten.load(std::memory_order_acquire) >= blok; }, j);
    };
    // This thread's own slabs, block by block: each claimed, unless another thread has, then run once
    // it can start.
    for (uint32_t j = 0;; ++j) {
      const Konum* K = konum(j);
      if (bitti(j) || (K && !K->var)) break;
      for (int u = ilk; u < son; ++u) {
        uint32_t a = j;
        if (!K || !durum_[u].alinan.compare_exchange_strong(a, j + 1, std::memory_order_relaxed)) continue;
        bool devam = true;
        if (K->onceIlerleme) {
          uint32_t e = ilerlemeAlinan.load(std::memory_order_acquire);
          while (e < j && !ilerlemeAlinan.compare_exchange_weak(e, j)) {
          }
          if (e < j) {
            for (int v = 0; devam && v < n; ++v) devam = bekleBiten(v, j, j);
            if (devam) ilerlemeYap(j, konum(j)->adim);
          } else {
            devam = bekleYardimla([&] { return ilerlemeBiten.load(std::memory_order_acquire) >= j; }, j);
          }
        }
        for (int v = karolar_[u].komsuIlk; devam && v < karolar_[u].komsuSon; ++v) devam = bekleBiten(v, j, j);
        // The ring is reused by the waits: the block again.
        if (!devam || !yap(u, *konum(j))) return;
      }
    }
    // The slabs of places that have not joined, to their end.
    const auto bas = std::chrono::steady_clock::now();
    for (int i = 1;; ++i) {
      bool kalan = false;
      for (int v = 0; v < n && !kalan; ++v) {
        if (katildi[sahip[v]].load(std::memory_order_acquire)) continue;
        const uint32_t f = durum_[v].alinan.load(std::memory_order_relaxed);
        const Konum* K = konum(f);
        kalan = K && K->blok == f && K->var && !bitti(f);
      }
      if (!kalan) return;
      if (yardimEt(false)) continue;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (i % 32 == 0) {
        if (std::chrono::steady_clock::now() - bas > std::chrono::milliseconds(1))
          std::this_thread::sleep_for(std::chrono::microseconds(50));
        else
          sched_yield();
      }
    }
  };
  if (paralel_)
    takimda(calis);
  else
    calis();
  for (Karo& kr : karolar_) {
    katilasmaKaroGocleri.fetch_add(kr.goc, std::memory_order_relaxed);
    kr.goc = 0;
  }
  if (hata) std::rethrow_exception(hata);

  // Every slab has finished the same blocks. The steps and time after them, and the block the last
  // one ran as.
  const uint32_t bloklar = durum_[0].biten.load(std::memory_order_acquire);
  Blok b;
  double tb = 0.0;
  adimNo = 0, t = 0.0, blokNo = 0;
  while (blokNo < bloklar && blokKur(adimNo, t, blokNo, ilerlemeli, b, tb)) {
    if (blokNo + 1 < bloklar) adimNo += b.adim, t = tb;
    ++blokNo;
  }
  const bool durduruldu = sonBlok.load() != UINT32_MAX && ilerlemeli && bloklar > 0 &&
                          (adimNo + b.adim) % 32 == 0 && !hepsiKati(bloklar - 1);
  if (bloklar > 0) {
    // When all metal is solid the run ends in the step the last cell froze: a longer last block is
    // undone after that step and run again up to it (the run again finds no cell solid for the first
    // time: those of the first run count).
    if (!durduruldu && hepsiKati(bloklar - 1)) {
      uint32_t sonKati = 0;
      for (int v = 0; v < n; ++v)
        sonKati = std::max(sonKati, durum_[v].sonKati.load(std::memory_order_relaxed));
      if (sonKati + 1 < b.ilkAdim + b.adim) {
        b.adim = static_cast<int>(sonKati + 1 - b.ilkAdim);
        tb = b.tSon[b.adim - 1];
        takimdaDongu(
            n, paralel_,
            [&](long u) {
              kayitlariGeriAl(karolar_[u], sonKati);
              karoCalistir<Sogutucu>(static_cast<int>(u), b, bloklar - 1, faz, ts);
            },
            1);
      }
    }
    adimNo += b.adim;
    t = tb;
    // The progress after the last block, unless it was shown (and stopped the run) already.
    if (!durduruldu && ilerlemeli && adimNo % 32 == 0) {
      if (adimNo % 256 == 0)
        for (int u = 0; u < n; ++u)
          isiPayi(u, u + 1, T_[bloklar % 2], karolar_[u].isiVerilen, karolar_[u].isiToplam);
      ilerlemeGoster(adimNo);
      if (hata) std::rethrow_exception(hata);
    }
  }
  for (Karo& kr : karolar_) kayitTamamla(kr, T_[blokNo % 2]);
}

// Recordings of a slab's cells made after step sonAdim are undone: the run stops there.
void CpuKatilasma::kayitlariGeriAl(Karo& kr, uint32_t sonAdim) {
  kr.bekleyen.clear();
  for (int kp = 1; kp <= bz_; ++kp)
    for (size_t p = px_ * kr.a + pxy_ * kp, son = px_ * kr.b + pxy_ * kp; p < son; ++p)
      if ((kayit_[p] & KAYIT_DURUMU) == KAYIT_TAMAM && kayitAdimi_[p] > sonAdim) {
        kayit_[p] = static_cast<uint8_t>(kayit_[p] & ~KAYIT_DURUMU);
        esik_[p] = esikHesapla(kayit_[p]);
        G_[p] = R_[p] = 0.0;
      }
}

// The heat the metal of slabs [k0, k1) has given off of what it gives off until it is solid
// (sensible heat down to the solidus and latent heat). Its share rises from the first step, where
// the count of solid cells stays at zero until the first cell freezes, which on a fine lattice takes
// a long while.
void CpuKatilasma::isiPayi(int k0, int k1, const double* Tsimdi, double& verilen, double& toplam) const {
  const double c = a_.ozgulIsi, L = a_.gizliIsi, TS = a_.solidus;
  verilen = toplam = 0.0;
  for (int u = k0; u < k1; ++u)
    for (int kp = 1; kp <= bz_; ++kp)
      for (int jp = karolar_[u].a; jp < karolar_[u].b; ++jp)
        for (int i = 1; i <= bx_; ++i) {
          const size_t p = i + px_ * jp + pxy_ * kp;
          if (tur_[p] == KALIP_HUCRESI) continue;
          const double T0 = std::max(T0_[p], TS), T = Tsimdi[p];
          toplam += c * (T0 - TS) + L;
          verilen += c * (T0 - std::max(std::min(T, T0), TS)) + L * a_.katiOran(T);
        }
}

// Temperatures, enthalpies and solid fractions of the metal cells back into the lattice; mould
// cells keep their start values.
template <class Faz>
void CpuKatilasma::katiOranYaz(const double* T, const Faz& faz) {
  takimdaDongu(
      bz_, paralel_,
      [&](long k) {
        const int kp = static_cast<int>(k) + 1;
        for (int jp = 1; jp <= by_; ++jp)
          for (int i = 1; i <= bx_; ++i) {
            const size_t p = i + px_ * jp + pxy_ * kp;
            if (tur_[p] == KALIP_HUCRESI) continue;
            kafes_.katiOran[hucre(i, jp, kp)] = faz.katiOran(T[p]);
          }
      },
      1);
}

void CpuKatilasma::coz(KatilasmaSonuc& s, double niyamaEsigi, const Ilerleme& ilerleme) {
  if (ilerleme) T0_ = Ta_;
  double* ts = s.katilasmaZamani.data();
  T_[0] = Ta_.data(), T_[1] = Tb_.data(), H_[0] = Ha_.data(), H_[1] = Hb_.data();
  uint32_t adimNo = 0, bloklar = 0;
  double t = 0.0;
  const bool sogutucu = !hh_.empty();
  if (DogrusalFaz::uygun(a_)) {
    const DogrusalFaz faz(a_);
    sogutucu ? calistir<true>(faz, ts, ilerleme, adimNo, t, bloklar)
             : calistir<false>(faz, ts, ilerleme, adimNo, t, bloklar);
  } else {
    const std::unique_ptr<ScheilTersi> ters =
        ScheilTersi::uygun(a_) ? std::make_unique<ScheilTersi>(a_) : nullptr;
    const GenelFaz faz(a_, ters.get());
    sogutucu ? calistir<true>(faz, ts, ilerleme, adimNo, t, bloklar)
             : calistir<false>(faz, ts, ilerleme, adimNo, t, bloklar);
  }
  // The state after the last block in Ta_, Ha_.
  if (bloklar % 2) {
    std::swap(Ta_, Tb_);
    std::swap(Ha_, Hb_);
  }

  // Without a step the lattice keeps its start state.
  if (adimNo > 0) {
    for (int kp = 1; kp <= bz_; ++kp)
      for (int jp = 1; jp <= by_; ++jp)
        for (int i = 1; i <= bx_; ++i) {
          const size_t p = i + px_ * jp + pxy_ * kp;
          if (tur_[p] == KALIP_HUCRESI) continue;
          const uint32_t c = hucre(i, jp, kp);
          kafes_.sicaklik[c] = Ta_[p];
          kafes_.entalpi[c] = Ha_[p];
        }
    if (DogrusalFaz::uygun(a_))
      katiOranYaz(Ta_.data(), DogrusalFaz(a_));
    else
      katiOranYaz(Ta_.data(), GenelFaz(a_));
  }
  sonucuTopla(
      kafes_, a_, niyamaEsigi, t, [&](uint32_t c) { return G_[dolgu(c)]; },
      [&](uint32_t c) { return R_[dolgu(c)]; },
      [&](uint32_t c) { return (kayit_[dolgu(c)] & KAYIT_DURUMU) == KAYIT_TAMAM; }, s);
}

}  // namespace

KatilasmaSonuc katilasmaCoz(VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip, const FdmAyar& ayar,
                            double niyamaEsigi, Ilerleme ilerleme,
                            const std::vector<double>* dolumSicakliklari,
                            const std::vector<double>* hucreHtc) {
  KatilasmaSonuc s;
  KatilasmaHazirlik h;
  if (!katilasmaHazirla(kafes, alasim, kalip, ayar, dolumSicakliklari, hucreHtc, h)) return s;
  sonucuBoyutlandir(s, h.N);
  CpuKatilasma cozucu(kafes, alasim, kalip, ayar, h);
  cozucu.coz(s, niyamaEsigi, ilerleme);
  return s;
}

void katilasmaMesgulIslemciDisla(bool disla) { mesgulDisla.store(disla, std::memory_order_relaxed); }

}  // namespace zerka::dokum
