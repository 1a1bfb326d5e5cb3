#include "zerka/kutuk/mc_tablo.h"

#include <stdexcept>

namespace zerka::kutuk {
namespace {

// Faces of the cube, corners counter-clockwise seen from outside the cube.
constexpr int kYuzler[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};

int kenarBul(int a, int b) {
  for (int e = 0; e < 12; ++e)
    if ((kMcKenarKose[e][0] == a && kMcKenarKose[e][1] == b) || (kMcKenarKose[e][0] == b && kMcKenarKose[e][1] == a))
      return e;
  return -1;
}

McTablolari tablolariKur() {
  McTablolari t;
  for (int kup = 0; kup < 256; ++kup) {
    auto ic = [&](int c) { return (kup >> c) & 1; };
    uint32_t maske = 0;
    for (int e = 0; e < 12; ++e)
      if (ic(kMcKenarKose[e][0]) != ic(kMcKenarKose[e][1])) maske |= 1u << e;
    t.kenar[kup] = maske;
    // On every face, each run of inside corners (in the face's turning order) gives one segment
    // from the edge that enters the run to the edge that leaves it; the surface loops follow
    // these segments from face to face.
    int sonraki[12];
    for (int& s : sonraki) s = -1;
    for (const auto& y : kYuzler) {
      for (int k = 0; k < 4; ++k) {
        const int onceki = y[(k + 3) % 4], c = y[k];
        if (!ic(c) || ic(onceki)) continue;  // k starts a run of inside corners
        int son = k;
        while (ic(y[(son + 1) % 4])) son = (son + 1) % 4;
        const int giris = kenarBul(onceki, c), cikis = kenarBul(y[son], y[(son + 1) % 4]);
        sonraki[giris] = cikis;
      }
    }
    int yaz = 0;
    bool kullanildi[12] = {};
    for (int e = 0; e < 12; ++e) {
      if (!(maske & (1u << e)) || kullanildi[e]) continue;
      int dongu[12], m = 0;
      for (int k = e; !kullanildi[k]; k = sonraki[k]) {
        if (k < 0) throw std::logic_error("mc tablosu: acik dongu");
        kullanildi[k] = true;
        dongu[m++] = k;
      }
      for (int i = 1; i + 1 < m; ++i) {
        if (yaz + 3 >= kMcSatir) throw std::logic_error("mc tablosu: satir tasti");
        t.ucgen[kup][yaz++] = dongu[0];
        t.ucgen[kup][yaz++] = dongu[i];
        t.ucgen[kup][yaz++] = dongu[i + 1];
      }
    }
    for (int i = yaz; i < kMcSatir; ++i) t.ucgen[kup][i] = -1;
  }
  return t;
}

}  // namespace

const McTablolari& mcTablolari() {
  static const McTablolari t = tablolariKur();
  return t;
}

}  // namespace zerka::kutuk
