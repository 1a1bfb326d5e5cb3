/*
 * Keeps a list of recently used file paths, newest first, and stores it as a single settings
 * value. Saving joins the paths with line breaks and escapes the result; loading unescapes, then
 * splits. The shared g_sonDosyalar should be loaded before the first sonDosyaEkle, because loading
 * replaces whatever the list holds.
 */
#include "zerka/kabuk/son_dosyalar.h"

#include <algorithm>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/kabuk/dosya_komutlari.h"

namespace zerka {

namespace {
constexpr const char* ANAHTAR = "son_dosyalar";
}

ZerkaSonDosyalar g_sonDosyalar;

void ZerkaSonDosyalar::ekle(const std::string& yol) {
  if (yol.empty()) return;
  auto it = std::find(dosyalar.begin(), dosyalar.end(), yol);
  // Removing the old entry first keeps paths unique: adding c to a, b, c gives c, a, b.
  if (it != dosyalar.end()) dosyalar.erase(it);
  dosyalar.insert(dosyalar.begin(), yol);
  if (dosyalar.size() > kapasite) dosyalar.resize(kapasite);
  if (degisince) degisince(yol);
}

std::string ZerkaSonDosyalar::serilestir() const {
  std::string metin;
  for (const std::string& d : dosyalar) {
    metin += d;
    metin.push_back('\n');
  }
  return metin;
}

void metniSatirlaraAyir(ZerkaSonDosyalar& liste, const std::string& metin) {
  liste.dosyalar.clear();
  std::string parca;
  auto bitir = [&] {
    // Skipping empty pieces lets "\r\n" act as one break and the trailing newline add no entry.
    if (!parca.empty() && liste.dosyalar.size() < liste.kapasite) liste.dosyalar.push_back(parca);
    parca.clear();
  };
  for (char c : metin) {
    if (c == '\n' || c == '\r') {
      bitir();
    } else {
      parca.push_back(c);
    }
  }
  bitir();
}

std::string sonDosyaMetniKacisla(const std::string& metin) {
  std::string s;
  s.reserve(metin.size() + 8);
  for (char c : metin) {
    switch (c) {
      // Backslashes are doubled so that C:\new, stored as C:\\new, does not come back with a line
      // break in it.
      case '\\': s += "\\\\"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      default: s.push_back(c);
    }
  }
  return s;
}

std::string sonDosyaMetniCoz(const std::string& metin) {
  std::string s;
  s.reserve(metin.size());
  for (size_t i = 0; i < metin.size(); ++i) {
    const char c = metin[i];
    // A backslash in last place has no partner and is kept literally.
    if (c == '\\' && i + 1 < metin.size()) {
      const char d = metin[i + 1];
      if (d == 'n' || d == 'r' || d == '\\') {
        s.push_back(d == 'n' ? '\n' : d == 'r' ? '\r' : '\\');
        ++i;
        continue;
      }
    }
    // Anything else, the plain form's real line breaks included, stays as it is.
    s.push_back(c);
  }
  return s;
}

void sonDosyalariKaydet(const ZerkaSonDosyalar& liste, AyarDeposu& depo) {
  depo.yaz(ANAHTAR, sonDosyaMetniKacisla(liste.serilestir()));
}

void sonDosyalariOku(ZerkaSonDosyalar& liste, AyarDeposu& depo) {
  metniSatirlaraAyir(liste, sonDosyaMetniCoz(depo.oku(ANAHTAR, "")));
}

void acilamayanlariAt(ZerkaSonDosyalar& liste) {
  // Runs after the capacity cut, so dropped paths leave the list shorter.
  std::erase_if(liste.dosyalar, [](const std::string& yol) { return !acilabilirDosya(yol); });
}

void sonDosyaEkle(const std::string& yol) {
  if (!acilabilirDosya(yol)) return;
  g_sonDosyalar.ekle(yol);
  ayarYaz(ANAHTAR, sonDosyaMetniKacisla(g_sonDosyalar.serilestir()));
}

bool sonDosyalariBirKezYukle() {
  static bool yuklendi = false;
  if (yuklendi) return false;
  // Later calls return false and leave the list untouched.
  yuklendi = true;
  metniSatirlaraAyir(g_sonDosyalar, sonDosyaMetniCoz(ayarOku(ANAHTAR, "")));
  acilamayanlariAt(g_sonDosyalar);
  return true;
}

}  // namespace zerka
