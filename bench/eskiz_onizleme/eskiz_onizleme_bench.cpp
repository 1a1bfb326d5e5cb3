// Per-frame cost of an edit tool's preview (the sketch copied and the tool applied to the copy,
// as the 3D view does every frame while the tool waits for its value) and of a sketch's trip
// through the document file's sketch chunk. Prints microseconds and bytes.
#include <chrono>
#include <cstdio>
#include <string>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/eskiz/eskiz_veri.h"
#include "zerka/pencereler/eskiz/sketch_degerleri.h"

using namespace zerka;

namespace {

double us(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// n closed rectangles with their constraints, side by side.
eskiz::EskizVeri dikdortgenler(int n) {
  eskiz::EskizVeri e;
  for (int i = 0; i < n; ++i) e.merkezliDikdortgenEkle(12.0 * i, 0, 5, 3);
  e.coz();
  return e;
}

}  // namespace

int main() {
  std::printf("%-8s %-8s %-16s %-16s %-14s %-14s\n", "geometri", "kisit", "otele_onizleme_us",
              "kose_onizleme_us", "skch_yaz_us", "skch_oku_us");
  for (int n : {10, 100, 1000}) {
    const eskiz::EskizVeri e = dikdortgenler(n);
    SketchDurumu s;
    s.adim = 1;
    for (const eskiz::EskizGeometri& g : e.geometriler())
      if (g.tip == eskiz::Cizgi) s.seciliGeometriler.push_back(g.id);
    std::snprintf(s.degerMetinleri[0], 32, "2");
    std::snprintf(s.degerMetinleri[1], 32, "1");
    constexpr int TEKRAR = 20;

    s.arac = "otele";
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < TEKRAR; ++i) {
      eskiz::EskizVeri kopya = e;
      duzenlemeUygula(s, kopya);
    }
    const double otele = us(t0) / TEKRAR;

    s.arac = "fillet";
    s.seciliGeometriler.resize(2);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < TEKRAR; ++i) {
      eskiz::EskizVeri kopya = e;
      duzenlemeUygula(s, kopya);
    }
    const double kose = us(t0) / TEKRAR;

    io::ZerkaBelge b;
    io::SketchKaydi k;
    k.varlik = 1;
    k.parametreler = e.parametreler();
    k.geometriler = e.geometriler();
    k.kisitlar = e.kisitlar();
    k.sonrakiGeometriId = static_cast<uint32_t>(e.sonrakiGeometriId());
    k.sonrakiKisitId = static_cast<uint32_t>(e.sonrakiKisitId());
    b.sketchler.push_back(k);
    t0 = std::chrono::steady_clock::now();
    io::Yazici y;
    for (int i = 0; i < TEKRAR; ++i) {
      y.tampon.clear();
      io::sketchleriYaz(y, b);
    }
    const double yaz = us(t0) / TEKRAR;
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < TEKRAR; ++i) {
      io::ZerkaBelge c;
      io::Okuyucu o(y.tampon);
      io::sketchleriOku(o, c);
      eskiz::EskizVeri geri;
      geri.tablolariYukle(c.sketchler[0].parametreler, c.sketchler[0].geometriler, c.sketchler[0].kisitlar,
                          c.sketchler[0].sonrakiGeometriId, c.sketchler[0].sonrakiKisitId,
                          c.sketchler[0].sonuc);
    }
    const double oku = us(t0) / TEKRAR;
    std::printf("%-8zu %-8zu %-16.1f %-16.1f %-14.1f %-14.1f (%zu bayt)\n", e.geometriSayisi(),
                e.kisitSayisi(), otele, kose, yaz, oku, y.tampon.size());
  }
  return 0;
}
