#include "zerka/kabuk/baglam_turu.h"

#include <algorithm>

namespace zerka {

namespace {
constexpr const char* ADLAR[BAGLAM_TURU_SAYISI] = {
    "Boşluk",        "Gövde",          "Düz Yüz",     "Silindirik Yüz", "Konik Yüz",
    "Küresel Yüz",   "Eğri Yüz",       "Doğru Kenar", "Yay",            "Çember Kenar",
    "Spline Kenar",  "Köşe",           "Referans Düzlem", "Referans Eksen", "Orijin",
    "Eskiz Öğesi",   "Tel-Kafes",      "Yüzey",       "Ölçüm",          "CAM Geometri",
    "Takım Yolu"};
}  // namespace

const char* baglamTuruAdi(uint8_t tur) { return tur < BAGLAM_TURU_SAYISI ? ADLAR[tur] : ""; }

bool baglamTuruOgeMi(uint8_t tur) { return tur <= 11; }

uint32_t baglamBiti(uint32_t tur) { return tur < 32 ? (1u << tur) : 0u; }

std::vector<std::string> menuGruplari(const std::vector<MenuOge>& ogeler) {
  std::vector<std::string> gruplar;
  for (const MenuOge& o : ogeler) {
    if (std::find(gruplar.begin(), gruplar.end(), o.grup) == gruplar.end()) gruplar.push_back(o.grup);
  }
  return gruplar;
}

}  // namespace zerka
