// Bounded meshing: an element-size floor from the triangle budget, and a time and memory watch
// polled by the kernel's mesher through its progress interface.
#include "sinirli_ag.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <IMeshTools_Parameters.hxx>
#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressScope.hxx>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "zerka/geometri/brep_govde.h"

namespace zerka::geometri {

namespace {

using Saat = std::chrono::steady_clock;

UcgenlemeSiniri g_sinir;

// Bytes of the process resident in memory now. Read from the kernel's own count, so it works
// whichever allocator the build has (the address checker replaces malloc and its statistics);
// 0 when it cannot be read.
size_t yerlesikBellek() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char b[128];
  const ssize_t n = ::read(fd, b, sizeof b - 1);
  ::close(fd);
  if (n <= 0) return 0;
  b[n] = '\0';
  unsigned long long toplam = 0, yerlesik = 0;
  if (std::sscanf(b, "%llu %llu", &toplam, &yerlesik) != 2) return 0;
  static const long sayfa = ::sysconf(_SC_PAGESIZE);
  return static_cast<size_t>(yerlesik) * static_cast<size_t>(sayfa > 0 ? sayfa : 4096);
}

// Says stop once the deadline passed or the process grew past the limit. Polled from the mesher's
// worker threads, so it keeps atomics only; the memory is looked at most every few milliseconds.
class SinirBekcisi : public Message_ProgressIndicator {
 public:
  SinirBekcisi(double sure, size_t bellek)
      : baslangic_(Saat::now()),
        bitis_(baslangic_ + std::chrono::duration_cast<Saat::duration>(std::chrono::duration<double>(sure))),
        taban_(yerlesikBellek()),
        bellek_(bellek) {}

  Standard_Boolean UserBreak() override {
    if (neden_.load(std::memory_order_relaxed) != 0) return Standard_True;
    const Saat::time_point simdi = Saat::now();
    if (simdi >= bitis_) {
      neden_.store(1, std::memory_order_relaxed);
      return Standard_True;
    }
    const int64_t t = (simdi - baslangic_).count();
    int64_t son = sonBakis_.load(std::memory_order_relaxed);
    constexpr int64_t kAralik =
        std::chrono::duration_cast<Saat::duration>(std::chrono::milliseconds(5)).count();
    if (t - son >= kAralik && sonBakis_.compare_exchange_strong(son, t)) {
      const size_t y = yerlesikBellek();
      if (y > taban_ && y - taban_ > bellek_) {
        neden_.store(2, std::memory_order_relaxed);
        return Standard_True;
      }
    }
    return Standard_False;
  }
  void Show(const Message_ProgressScope&, const Standard_Boolean) override {}

  int neden() const { return neden_.load(); }

 private:
  Saat::time_point baslangic_;
  Saat::time_point bitis_;
  size_t taban_;
  size_t bellek_;
  std::atomic<int64_t> sonBakis_{-(int64_t(1) << 60)};
  std::atomic<int> neden_{0};
};

}  // namespace

UcgenlemeSiniri& ucgenlemeSiniri() { return g_sinir; }

bool sinirliAgOlustur(const TopoDS_Shape& sekil, double sapma, double aci, std::string& neden) {
  Bnd_Box kutu;
  BRepBndLib::Add(sekil, kutu, Standard_True);
  const double kosegen = kutu.IsVoid() ? 1.0 : std::sqrt(kutu.SquareExtent());
  const size_t butce = ucgenButcesi(kosegen, sapma);

  IMeshTools_Parameters p;
  p.Deflection = sapma;
  p.Angle = aci;
  p.InParallel = Standard_True;
  p.MinSize = std::max(0.1 * sapma, kosegen / std::sqrt(static_cast<double>(butce)));

  const UcgenlemeSiniri s = g_sinir;
  const size_t bellek = s.bellek > 0 ? s.bellek : (size_t(1) << 30) + 256 * butce;
  Handle(SinirBekcisi) bekci = new SinirBekcisi(s.sure, bellek);
  {
    Message_ProgressScope kapsam(bekci->Start(), "ucgenleme", 1);
    BRepMesh_IncrementalMesh(sekil, p, kapsam.Next());
  }
  switch (bekci->neden()) {
    case 1:
      neden = fmt::format("sure siniri asildi ({:g} s)", s.sure);
      return false;
    case 2:
      neden = fmt::format("bellek siniri asildi ({} MB)", bellek >> 20);
      return false;
    default:
      return true;
  }
}

}  // namespace zerka::geometri
