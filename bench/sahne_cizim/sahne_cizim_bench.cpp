// Document frame draw on the headless device at 1280 x 720: frame time (record, submit, wait) and
// draw calls for 1, 100 and 1000 boxes, with the boxes in the merged batch or drawn one by one,
// and with the cursor still or moving over the view (pick pass skipped or run).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "gpu/kare_kaydi.h"
#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/render/viewport_hedef.h"
#include "zerka/render/vulkan_baglam.h"

using namespace zerka;

namespace {

// One configuration's result: ms is the mean over the timed frames, cizim the draw calls of the
// last frame alone, and pickOrani the pick passes per hundred timed frames.
struct Olcum {
  double ms = 0.0;
  uint32_t cizim = 0;
  double pickOrani = 0.0;
};

// Builds its own document, target and draw cache on each call, so no batches or pick counts carry
// over between configurations; only the device, the drawer and the recorder are shared.
Olcum olc(VulkanBaglam& vb, SahneCizici& cizici, test::KareKaydi& kayit, int adet, bool tekli,
          bool fareOynar) {
  const std::string klasor = uygulamaDizini() + "shader/";
  auto belge = std::make_unique<Belge>(vb, klasor);
  belge->sahne.varsayilanlariKur();
  belge->secimGpu.yenidenBoyutla(1280, 720);
  ViewportHedef hedef(vb, 1280, 720);
  // Side of the smallest square grid that holds all boxes: 1 gives 1, 100 gives 10, 1000 gives 32.
  // With a side of 10, box 37 lands at x = 21, y = 9.
  const int kenar = static_cast<int>(std::ceil(std::sqrt(double(adet))));
  for (int i = 0; i < adet; ++i) {
    Dugum* d = belge->sahne.primitifEkle(dugum_tip::Kutu);
    d->donusum.konum.x = (i % kenar) * 3.0;
    d->donusum.konum.y = (i / kenar) * 3.0;
    d->dinamik = tekli;
  }
  // Half the grid's extent, which is also its centre: a side of 10 spans 27, so 13.5. A single box
  // gives 0, hence the floor of 2 on the radius below.
  const float yari = (kenar - 1) * 1.5f;
  const float yaricap = std::max(2.0f, yari * 1.5f);
  belge->kamera.durumAyarla(standartGorunumDonusu(6), {yari, yari, 1.0f}, yaricap * 2.2f, 45.0f, false);

  CizimOnbellegi onbellek;
  Isiklandirma isik;
  BelgeCizimGirdisi girdi;
  girdi.fareIcinde = true;
  girdi.fareX = 640;
  girdi.fareY = 360;
  girdi.kareNo = 1;
  float a, w, h;
  auto kare = [&] {
    // Steps through 600 to 679 and wraps, so the cursor differs on every frame yet stays near the
    // middle of the view.
    if (fareOynar) girdi.fareX = 600.0f + float(girdi.kareNo % 80);
    kayit.calistir(
        [&](VkCommandBuffer kb) { belgeCiz(*belge, hedef, vb, cizici, onbellek, isik, kb, girdi, a, w, h); });
    ++girdi.kareNo;
  };
  for (int i = 0; i < 3; ++i) kare();  // batches built, first picks decoded
  // Taken after the warm-up so that its picks stay out of the percentage.
  const uint64_t pick0 = onbellek.pickSayisi;
  const int n = adet >= 1000 ? 20 : 40;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) kare();
  Olcum o;
  o.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
  o.cizim = onbellek.sonCizimSayisi;
  o.pickOrani = 100.0 * double(onbellek.pickSayisi - pick0) / n;
  // Outside the timed span, but before the document, target and cache are destroyed on return.
  vb.bekle();
  return o;
}

}  // namespace

int main() {
  VulkanBaglam vb;
  vb.beklemeSiniriAyarla(30'000'000'000ull);
  SahneCizici cizici(vb, uygulamaDizini() + "shader/");
  test::KareKaydi kayit(vb);
  std::printf("%-6s %-8s %-10s %12s %10s %8s\n", "kutu", "govde", "fare", "kare (ms)", "draw call", "pick %");
  for (int adet : {1, 100, 1000})
    for (bool tekli : {false, true})
      for (bool fare : {false, true}) {
        const Olcum o = olc(vb, cizici, kayit, adet, tekli, fare);
        std::printf("%-6d %-8s %-10s %12.2f %10u %7.0f%%\n", adet, tekli ? "tekli" : "toplu",
                    fare ? "hareketli" : "sabit", o.ms, o.cizim, o.pickOrani);
      }
  return 0;
}
