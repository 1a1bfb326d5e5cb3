#pragma once
// A damaged geometry cache that fuzzing found: the box of the fuzzing seed whose kernel bytes have
// the first parameter of one edge's curve set to NaN and a wire's reference to edge 13 turned to
// 22. The kernel's shape checker never ends on that body.
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "zerka/geometri/islemler.h"
#include "zerka/geometri/step_ithal.h"

namespace zerka::geometri::test {

// The kernel bytes of a body (as `brepBaytYaz` writes them, within `b` from `bas` to `son`) spoilt
// as above; false when the records are not where a box's are.
inline bool nanVeAtifBoz(std::string& b, size_t bas, size_t son) {
  const size_t sekiller = b.find("TShapes", bas);
  // A 3D curve record: kind 1, curve 5, no location, then its first and last parameter.
  static const char egri[] = {1, 5, 0, 0, 0, 0, 0, 0, 0};
  const size_t e = b.find(std::string(egri, sizeof egri), sekiller);
  // The last reference to shape 13.
  static const char atif[] = {13, 0, 0, 0};
  const size_t a = b.rfind(std::string(atif, sizeof atif), son - 4);
  if (sekiller == std::string::npos || e == std::string::npos || e + sizeof egri + 8 > son ||
      a == std::string::npos || a < sekiller)
    return false;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(&b[e + sizeof egri], &nan, 8);
  b[a] = 22;
  return true;
}

// The fuzzing seed's node: an assembly node holding the 2 x 3 x 4 box with its mesh, lines and
// points, and a child without a body.
inline std::vector<HazirDugum> kutuOnbellekAgaci() {
  std::vector<HazirDugum> kokler(1);
  HazirDugum& d = kokler[0];
  d.ad = "Montaj";
  d.govdeVar = true;
  d.govde.govde = kutuOlustur(2, 3, 4);
  d.ag = d.govde.govde.ucgenle({0.5f, 0.5f, 0.5f}, 0.05);
  d.kenarlar = d.govde.govde.kenarlariCikar(0.05);
  d.noktalar = d.govde.govde.noktalariCikar();
  d.cocuklar.resize(1);
  d.cocuklar[0].ad = "Bos";
  return kokler;
}

// The seed's cache with its body spoilt; empty when the body's records were not found.
inline std::string nanliKutuOnbellegi(const KaynakKimligi& kaynak) {
  std::string b = onbellekBaytlari(kaynak, kutuOnbellekAgaci());
  // The body is the kernel bytes after their 4-byte length.
  const size_t bas = b.find("Open CASCADE Topology");
  if (bas == std::string::npos || bas < 5) return {};
  uint32_t n = 0;
  std::memcpy(&n, b.data() + bas - 5, 4);
  const size_t son = bas - 1 + n;
  if (son > b.size() || !nanVeAtifBoz(b, bas, son)) return {};
  return b;
}

}  // namespace zerka::geometri::test
