/*
 * Gives context kinds their names and mask bits, and prepares the menu bar by ordering its groups,
 * labelling its entries and counting how many titles fit. The functions share only constant tables
 * and keep no state between calls.
 */
#include "zerka/kabuk/baglam_turu.h"

#include <algorithm>

namespace zerka {

namespace {
// Indexed by the kind's number, so the order must follow the kinds' numbering. A missing name
// would leave a null pointer at the end.
constexpr const char* ADLAR[BAGLAM_TURU_SAYISI] = {
    "Boşluk",        "Gövde",          "Düz Yüz",     "Silindirik Yüz", "Konik Yüz",
    "Küresel Yüz",   "Eğri Yüz",       "Doğru Kenar", "Yay",            "Çember Kenar",
    "Spline Kenar",  "Köşe",           "Referans Düzlem", "Referans Eksen", "Orijin",
    "Eskiz Öğesi",   "Tel-Kafes",      "Yüzey",       "Ölçüm",          "CAM Geometri",
    "Takım Yolu"};
// The menu model's order of the groups.
constexpr const char* MENU_GRUP_SIRASI[] = {"Dosya",   "Düzenle", "Geometri", "Boolean", "Feature", "Analiz",
                                            "Döküm",   "İşlem",   "Tel-Kafes", "Yüzey",  "Görünüm", "Ölçüm",
                                            "Makro",   "CAM",     "Sketch",   "Çizim",   "Kısıt",   "Araçlar"};
}  // namespace

const char* baglamTuruAdi(uint8_t tur) { return tur < BAGLAM_TURU_SAYISI ? ADLAR[tur] : ""; }

// Kind 0 passes too, so callers that mean a real element must rule out empty space themselves.
bool baglamTuruOgeMi(uint8_t tur) { return tur <= 11; }

// Shifting a 32-bit value by 32 or more is undefined, so such kinds get 0, which matches no mask.
uint32_t baglamBiti(uint32_t tur) { return tur < 32 ? (1u << tur) : 0u; }

// Known groups come in table order, then unknown ones in order of first appearance: "Çizim",
// "Eklenti", "Dosya" becomes "Dosya", "Çizim", "Eklenti".
std::vector<std::string> menuGruplari(const std::vector<MenuOge>& ogeler) {
  std::vector<std::string> gorulen;
  for (const MenuOge& o : ogeler) {
    if (std::find(gorulen.begin(), gorulen.end(), o.grup) == gorulen.end()) gorulen.push_back(o.grup);
  }
  std::vector<std::string> gruplar;
  for (const char* g : MENU_GRUP_SIRASI)
    if (std::find(gorulen.begin(), gorulen.end(), g) != gorulen.end()) gruplar.push_back(g);
  for (const std::string& g : gorulen)
    if (std::find(gruplar.begin(), gruplar.end(), g) == gruplar.end()) gruplar.push_back(g);
  return gruplar;
}

std::string menuEtiketi(const MenuOge& oge) {
  if (oge.simge.empty()) return oge.etiket;
  if (oge.etiket.empty()) return oge.simge;
  // A label that starts with a character above the Latin letters' blocks (U+2000 on) or with its own
  // icon carries one already.
  const unsigned char ilk = static_cast<unsigned char>(oge.etiket[0]);
  // 0xE2 is the first UTF-8 byte from U+2000 on, while "Ç" starts with 0xC3 and so still gets its
  // icon. rfind with position 0 tests for a prefix only.
  const bool sembolle = ilk >= 0xE2 || oge.etiket.rfind(oge.simge, 0) == 0;
  return sembolle ? oge.etiket : oge.simge + "  " + oge.etiket;
}

// Room for the overflow button is set aside only when the titles do not all fit. Widths 50, 60 and
// 70 fit in 180, giving 3; in 150 with a button of 30 the limit is 120, so 50 + 60 fits and the
// result is 2.
size_t menuCubuguSigan(const std::vector<float>& genislikler, float alan, float tasmaGenisligi) {
  float toplam = 0.0f;
  for (float g : genislikler) toplam += g;
  if (toplam <= alan) return genislikler.size();
  size_t n = 0;
  float x = 0.0f;
  while (n < genislikler.size() && x + genislikler[n] <= alan - tasmaGenisligi) x += genislikler[n++];
  return n;
}

}  // namespace zerka
