// Start-up time of the program's main window up to its first presented frame, the frame time of the
// default scene and of a modelled part (wall clock and the process's CPU time, lavapipe's threads
// included), and the CPU an idle window takes with on-demand rendering. Needs an X display (Xvfb)
// and a Vulkan device (lavapipe). ZERKA_BENCH_PNG=<folder> keeps a screenshot of each scene, to
// compare the picture before and after a change. ZERKA_BENCH_TAKAS_ZINCIRI=1 presents through the
// swap chain even on a software device, to compare the two routes. Then the frame time of the part
// while waterline toolpaths compute on all cores beside the window, one after another on a thread
// of their own (OpenMP's waiting policy is its environment's, GOMP_SPINCOUNT or OMP_WAIT_POLICY,
// else its own default). ZERKA_BENCH_YALNIZ_ACILIS=1 stops after the start-up figures.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <omp.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../cam_yol/test_yuzeyi.h"
#include "zerka/belge/belge.h"
#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/waterline.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/kabuk/belge_penceresi.h"

// GLFW's X11 accessors (glfw3native.h would also pull in the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* pencere);

namespace {

using Saat = std::chrono::steady_clock;
using ms = std::chrono::duration<double, std::milli>;

double cpuSaniye() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}

void goruntuKaydet(zerka::Pencere& pencere, const char* ad) {
  const char* klasor = std::getenv("ZERKA_BENCH_PNG");
  if (!klasor) return;
  Display* ekran = glfwGetX11Display();
  const Window w = glfwGetX11Window(pencere.hwnd);
  XWindowAttributes o{};
  XGetWindowAttributes(ekran, w, &o);
  XImage* r = XGetImage(ekran, w, 0, 0, unsigned(o.width), unsigned(o.height), AllPlanes, ZPixmap);
  if (!r) return;
  std::vector<unsigned char> p(size_t(o.width) * o.height * 3);
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x) {
      const unsigned long v = XGetPixel(r, x, y);
      unsigned char* q = &p[3 * (size_t(y) * o.width + x)];
      q[0] = uint8_t(v >> 16), q[1] = uint8_t(v >> 8), q[2] = uint8_t(v);
    }
  XDestroyImage(r);
  stbi_write_png((std::string(klasor) + "/" + ad).c_str(), o.width, o.height, 3, p.data(), o.width * 3);
}

struct KareOlcumu {
  double medyan, p95, cpu;  // ms; CPU ms a frame
};

KareOlcumu kareleriOlc(zerka::ZerkaBelgePenceresi& p, int n) {
  for (int i = 0; i < std::min(20, n); ++i) {  // warm-up
    zerka::Pencere::mesajlariIsle();
    p.kareIsle();
  }
  std::vector<double> sureler;
  sureler.reserve(n);
  const double c0 = cpuSaniye();
  for (int i = 0; i < n; ++i) {
    const auto a = Saat::now();
    zerka::Pencere::mesajlariIsle();
    if (!p.kareIsle()) std::exit(1);
    sureler.push_back(ms(Saat::now() - a).count());
  }
  const double cpu = (cpuSaniye() - c0) * 1e3 / n;
  std::sort(sureler.begin(), sureler.end());
  return {sureler[n / 2], sureler[n * 95 / 100], cpu};
}

// Wall time since the process started (exec, dynamic linking and static set-up included), at the
// kernel's clock-tick resolution.
// The fields of a process's /proc stat line after its command's closing parenthesis (the state,
// field 3, first), or empty when it cannot be read.
std::string statAlanlari(const std::string& yol) {
  std::FILE* f = std::fopen(yol.c_str(), "r");
  if (!f) return {};
  char satir[4096] = {};
  const size_t n = std::fread(satir, 1, sizeof satir - 1, f);
  std::fclose(f);
  satir[n] = 0;
  const char* q = std::strrchr(satir, ')');
  return q && q[1] == ' ' ? std::string(q + 2) : std::string();
}

double surecinBasindanMs() {
  // Field 22, the start time in ticks after boot.
  const std::string alanlar = statAlanlari("/proc/self/stat");
  unsigned long long baslangic = 0;
  if (alanlar.empty() || std::sscanf(alanlar.c_str(), "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                        &baslangic) != 1)
    return -1.0;
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return 1e3 * (double(t.tv_sec) + 1e-9 * double(t.tv_nsec)) - 1e3 * double(baslangic) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main() {
  zerka::talepUzerineRenderAyarla(false);
  if (const char* t = std::getenv("ZERKA_BENCH_TAKAS_ZINCIRI"); t && t[0] == '1')
    zerka::paylasimliSunumIzniAyarla(false);

  const double c0 = cpuSaniye();
  const auto t0 = Saat::now();
  zerka::ZerkaBelgePenceresi p(0, false, true);
  const auto t1 = Saat::now();
  const double c1 = cpuSaniye();
  p.kur();
  p.senaryoHazirla();
  const auto t2 = Saat::now();
  const double c2 = cpuSaniye();
  while (p.saat.kareSayisi < 1) {
    zerka::Pencere::mesajlariIsle();
    if (!p.kareIsle()) return 1;
  }
  const auto t3 = Saat::now();
  const double c3 = cpuSaniye();
  const double surecMs = surecinBasindanMs();
  const uint64_t ilkBorular = p.boruHazirlayici.baslarkenYapilan();
  const size_t bekleyenBorular = p.boruHazirlayici.baslarkenBekleyen();
  // A new document's first frame may leave its scene to the next one: that frame too.
  const int sahnesizKare = p.sahneCizimSayisi == 0 ? 1 : 0;
  while (p.sahneCizimSayisi == 0) {
    zerka::Pencere::mesajlariIsle();
    if (!p.kareIsle()) return 1;
  }
  const auto t4 = Saat::now();
  const double c4 = cpuSaniye();

  std::printf("aygit: %s, pencere %ux%u, sunum: %s\n", p.vb->aygitAdi(), p.pencere.genislik(),
              p.pencere.yukseklik(),
              p.vb->anaYuzeyi()->paylasimliMi() ? "X paylasimli bellek" : "takas zinciri");
  std::printf("acilis: pencere+Vulkan+arayuz %.1f ms, kurulum %.1f ms, ilk kare %.1f ms, toplam %.1f ms\n",
              ms(t1 - t0).count(), ms(t2 - t1).count(), ms(t3 - t2).count(), ms(t3 - t0).count());
  // CPU time of the process (every thread) over the same steps; a loaded machine does not inflate it.
  std::printf(
      "acilis CPU: pencere+Vulkan+arayuz %.1f ms, kurulum %.1f ms, ilk kare %.1f ms, toplam %.1f ms "
      "(surecin basindan %.1f ms)\n",
      1e3 * (c1 - c0), 1e3 * (c2 - c1), 1e3 * (c3 - c2), 1e3 * (c3 - c0), 1e3 * c3);
  std::printf("ilk kare surecin basindan (exec ve dinamik baglama dahil): %.0f ms\n", surecMs);
  std::printf("boru hatlari: ilk kare gosterilene dek %llu yapildi, %zu sonraya kaldi\n",
              static_cast<unsigned long long>(ilkBorular), bekleyenBorular);
  std::printf("sahne ilk kez cizildi: %d kare sonra, acilistan %.1f ms (CPU %.1f ms)\n", sahnesizKare,
              ms(t4 - t0).count(), 1e3 * (c4 - c0));

  if (const char* a = std::getenv("ZERKA_BENCH_YALNIZ_ACILIS"); a && a[0] == '1') return 0;

  const char* kareEnv = std::getenv("ZERKA_BENCH_KARE");
  const int N = std::max(20, kareEnv ? std::atoi(kareEnv) : 300);
  const KareOlcumu bos = kareleriOlc(p, N);
  goruntuKaydet(p.pencere, "kabuk_varsayilan.png");
  std::printf(
      "kare (varsayilan sahne, %d kare): medyan %.2f ms (%.0f kare/s), p95 %.2f ms, CPU %.2f ms/kare\n", N,
      bos.medyan, 1000.0 / bos.medyan, bos.p95, bos.cpu);

  // A modelled part: a sphere, a cylinder and a box (a few thousand triangles), selected so that the
  // selection colours are drawn too.
  zerka::Sahne& sahne = p.arayuzDurumu.belge->sahne;
  size_t ucgen = 0;
  for (zerka::DugumTip tip : {zerka::dugum_tip::Kure, zerka::dugum_tip::Silindir, zerka::dugum_tip::Kutu})
    if (zerka::Dugum* d = sahne.primitifEkle(tip)) ucgen += d->indeksSayisi / 3;
  sahne.kirlileriYenile();
  const KareOlcumu parca = kareleriOlc(p, N);
  goruntuKaydet(p.pencere, "kabuk_parca.png");
  std::printf(
      "kare (parca, %zu ucgen, %d kare): medyan %.2f ms (%.0f kare/s), p95 %.2f ms, CPU %.2f ms/kare\n",
      ucgen, N, parca.medyan, 1000.0 / parca.medyan, parca.p95, parca.cpu);

  {
    zerka::cam::UcgenYuzey y;
    zerka::cam::bench::testYuzeyiUret(
        [&](const zerka::Vec3<double>& a, const zerka::Vec3<double>& b, const zerka::Vec3<double>& c) {
          y.ucgenEkle({a, b, c});
        });
    const zerka::cam::KureKesici top(6, 30);
    std::vector<double> zler;
    for (int i = 0; i < 10; ++i) zler.push_back(-18 + 36.0 * (i + 0.5) / 10);
    std::atomic<bool> dur{false};
    std::atomic<int> tur{0};
    std::thread hesap([&] {
      while (!dur.load()) {
        zerka::cam::AdaptifWaterline w;
        w.yuzeyAyarla(y);
        w.kesiciAyarla(top);
        w.orneklemeAyarla(0.5);
        w.minOrneklemeAyarla(0.05);
        (void)w.seviyeleriCalistir(zler);
        ++tur;
      }
    });
    const auto h0 = Saat::now();
    const KareOlcumu yuk = kareleriOlc(p, N);
    const double gecen = std::chrono::duration<double>(Saat::now() - h0).count();
    dur = true;
    hesap.join();
    const char* ortam = std::getenv("GOMP_SPINCOUNT");
    std::printf(
        "kare (parca, yanda waterline %d is parcacigiyla, bekleme donusu %s): medyan %.2f ms, p95 %.2f ms, "
        "CPU "
        "%.2f ms/kare; %.1f waterline/s\n",
        omp_get_max_threads(), ortam ? ortam : "OpenMP'nin", yuk.medyan, yuk.p95, yuk.cpu,
        tur.load() / gecen);
  }

  // Idle: the program itself (beside this benchmark) with its own settings, left alone for three
  // seconds after it settled; CPU time from /proc.
  if (const char* b = std::getenv("ZERKA_BENCH_BOSTA"); b && b[0] == '0') return 0;
  const std::string program = zerka::uygulamaDizini() + "zerkacad";
  const pid_t cocuk = fork();
  if (cocuk == 0) {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  auto cocukCpu = [cocuk] {
    // utime is field 14, stime 15.
    const std::string alanlar = statAlanlari("/proc/" + std::to_string(cocuk) + "/stat");
    unsigned long ut = 0, st = 0;
    if (alanlar.empty() || std::sscanf(alanlar.c_str(), "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2)
      return -1.0;
    return double(ut + st) / double(sysconf(_SC_CLK_TCK));
  };
  std::this_thread::sleep_for(std::chrono::seconds(6));
  const double a0 = cocukCpu();
  const auto b0 = Saat::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double a1 = cocukCpu();
  const double gecen = std::chrono::duration<double>(Saat::now() - b0).count();
  kill(cocuk, SIGTERM);
  int durum = 0;
  waitpid(cocuk, &durum, 0);
  if (a0 < 0 || a1 < 0)
    std::printf("bosta: program olculemedi (%s)\n", program.c_str());
  else
    std::printf("bosta (program, %.1f s girdisiz): CPU %.1f %% bir cekirdegin\n", gecen,
                100.0 * (a1 - a0) / gecen);
  return 0;
}
