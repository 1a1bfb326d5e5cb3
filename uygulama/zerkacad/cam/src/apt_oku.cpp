#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "metin_tamponu.h"
#include "zerka/cam/apt.h"

namespace zerka::cam {

namespace {

bool bosluk(char c) { return c == ' ' || c == '\t'; }
bool harf(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool rakam(char c) { return c >= '0' && c <= '9'; }
char buyuk(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view solKirp(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && bosluk(s[i])) ++i;
  return s.substr(i);
}

std::string_view sagKirp(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && (bosluk(s[n - 1]) || s[n - 1] == '\r' || s[n - 1] == '\n')) --n;
  return s.substr(0, n);
}

// The record begins with the keyword (any case) and no letter follows it.
bool anahtarKelimeMi(std::string_view kayit, std::string_view kelime) {
  if (kayit.size() < kelime.size()) return false;
  for (size_t i = 0; i < kelime.size(); ++i)
    if (buyuk(kayit[i]) != kelime[i]) return false;
  return kayit.size() == kelime.size() || !harf(kayit[kelime.size()]);
}

// Whether a number text the double range cannot hold is too large (true) or too small (false):
// the sign of its decimal order, taken from its digits and its exponent.
bool cokBuyukMu(const char* p, const char* son) {
  if (p < son && (*p == '+' || *p == '-')) ++p;
  long tamBasamak = 0, sifirlar = 0;  // integer digits after leading zeros; zeros after the point
  bool nokta = false, sifirDisi = false;
  for (; p < son && (rakam(*p) || *p == '.'); ++p) {
    if (*p == '.') {
      nokta = true;
    } else if (*p != '0' || sifirDisi) {
      if (!nokta) ++tamBasamak;
      sifirDisi = true;
    } else if (nokta) {
      ++sifirlar;
    }
    if (sifirDisi && nokta) break;
  }
  while (p < son && *p != 'e' && *p != 'E') ++p;
  long us = 0;
  if (p < son) {
    ++p;
    const bool eksi = p < son && *p == '-';
    if (p < son && (*p == '+' || *p == '-')) ++p;
    for (; p < son && rakam(*p); ++p) us = std::min(us * 10 + (*p - '0'), 100000000L);
    if (eksi) us = -us;
  }
  return (tamBasamak > 0 ? tamBasamak - 1 : -(sifirlar + 1)) + us > 0;
}

// Calls `al` for each number of the record from its start: a number begins at a digit, or at a
// sign or point followed by a digit or point, and is read in the C notation whatever the locale.
// A number too small for a double reads as 0; one too large stops the scan and sets `tasma` to
// its text. Stops when `al` returns false.
template <typename F>
void sayilariTara(std::string_view s, std::string_view& tasma, F&& al) {
  const char* p = s.data();
  const char* son = p + s.size();
  while (p < son) {
    const char c = *p;
    const bool baslar =
        rakam(c) || ((c == '-' || c == '+' || c == '.') && p + 1 < son && (rakam(p[1]) || p[1] == '.'));
    if (baslar) {
      double v;
      const std::from_chars_result r = std::from_chars(p, son, v);
      if (r.ec == std::errc::result_out_of_range && r.ptr > p) {
        if (cokBuyukMu(p, r.ptr)) {
          tasma = std::string_view(p, static_cast<size_t>(r.ptr - p));
          return;
        }
        v = c == '-' ? -0.0 : 0.0;
      } else if (r.ec != std::errc{} || r.ptr <= p) {
        ++p;
        continue;
      }
      if (!al(v)) return;
      p = r.ptr;
      continue;
    }
    ++p;
  }
}

// At most n numbers into a fixed array; returns how many were read.
template <size_t N>
size_t sayilariOku(std::string_view s, std::string_view& tasma, std::array<double, N>& d, size_t n = N) {
  size_t k = 0;
  if (n == 0) return 0;
  sayilariTara(s, tasma, [&](double v) {
    d[k++] = v;
    return k < n;
  });
  return k;
}

void tumSayilariOku(std::string_view s, std::string_view& tasma, std::vector<double>& d) {
  d.clear();
  sayilariTara(s, tasma, [&](double v) {
    d.push_back(v);
    return true;
  });
}

std::string_view ikiYandanKirp(std::string_view s) { return sagKirp(solKirp(s)); }

// Records whose text is a name or a note: a "$" at their end is part of the text, never a
// continuation mark.
bool metinKaydi(std::string_view kayit) {
  return kayit.empty() || kayit[0] == '$' || anahtarKelimeMi(kayit, "PARTNO") ||
         anahtarKelimeMi(kayit, "PPRINT");
}

constexpr std::array<std::string_view, 10> kYokSayilan{"LOADTL", "PPRINT", "REWIND", "CATMAT", "END",
                                                       "FINI",   "MACHIN", "MODE",   "ORIGIN", "MULTAX"};

// Three consecutive comment rows of four numbers form the frame's 3 x 4 matrix (one row per world
// coordinate, one column per axis, the origin last). Only rows whose axes are unit and at right
// angles are taken, so a date or other four numbers in a comment cannot pass as a frame.
class MatrisToplayici {
 public:
  void satir(const std::array<double, 4>& r) {
    if (alindi_) return;
    satirlar_[0] = satirlar_[1];
    satirlar_[1] = satirlar_[2];
    satirlar_[2] = r;
    if (++ardisik_ >= 3 && dikBirim()) alindi_ = true;
  }
  void kes() { ardisik_ = 0; }

  void uygula(AptSonuc& s) const {
    if (!alindi_) return;
    const auto& m = satirlar_;
    s.xEkseni = {m[0][0], m[1][0], m[2][0]};
    s.yEkseni = {m[0][1], m[1][1], m[2][1]};
    s.zEkseni = {m[0][2], m[1][2], m[2][2]};
    s.orijin = {m[0][3], m[1][3], m[2][3]};
    s.cerceveVar = true;
  }

 private:
  bool dikBirim() const {
    constexpr double tol = 1e-3;
    Vec3<double> e[3];
    for (int k = 0; k < 3; ++k) e[k] = {satirlar_[0][k], satirlar_[1][k], satirlar_[2][k]};
    for (int k = 0; k < 3; ++k)
      if (!(std::fabs(e[k].uzunluk() - 1.0) < tol)) return false;
    return std::fabs(e[0].nokta(e[1])) < tol && std::fabs(e[0].nokta(e[2])) < tol &&
           std::fabs(e[1].nokta(e[2])) < tol;
  }

  std::array<std::array<double, 4>, 3> satirlar_{};
  int ardisik_ = 0;
  bool alindi_ = false;
};

// The record's command word: its leading letters and digits in upper case (at most 16), or "?".
std::string komutAdi(std::string_view k) {
  std::string ad;
  for (size_t i = 0; i < k.size() && ad.size() < 16 && (harf(k[i]) || rakam(k[i])); ++i) ad += buyuk(k[i]);
  return ad.empty() ? "?" : ad;
}

std::string cakiAdi(double cap) {
  double r = std::round(cap);  // halves away from zero
  if (r == 0.0) r = 0.0;       // no "-0"
  detay::SatirTamponu t;
  t << "APT Ø";
  t.sabit(r, 0);
  return std::string(t.metin());
}

class Ayristirici {
 public:
  explicit Ayristirici(AptSonuc& s) : s_(s) {}

  void kayit(std::string_view k) {
    std::array<double, 4> d;
    if (k[0] == '$') {
      yorum(k);
      return;
    }
    matris_.kes();
    if (anahtarKelimeMi(k, "GOTO")) {
      if (sayilariOku(k, tasma_, d, 3) < 3) {
        atla("GOTO'da eksik koordinat");
        return;
      }
      s_.yol.hamleler.push_back({static_cast<uint8_t>(hizliIsaret_ ? 0 : 1), {d[0], d[1], d[2]}, ilerleme_});
      ilerlemeler_.push_back(hizliIsaret_ ? -1.0f : static_cast<float>(ilerleme_));
      hizliIsaret_ = false;
    } else if (anahtarKelimeMi(k, "FEDRAT")) {
      if (sayilariOku(k, tasma_, d, 1) == 1) {
        ilerleme_ = d[0];
        if (d[0] > enBuyukIlerleme_) enBuyukIlerleme_ = d[0];
      }
    } else if (anahtarKelimeMi(k, "RAPID")) {
      hizliIsaret_ = true;
      rapidVar_ = true;
    } else if (anahtarKelimeMi(k, "SPINDL")) {
      if (sayilariOku(k, tasma_, d, 1) == 1 && d[0] > 0.0) s_.devir = d[0];
    } else if (anahtarKelimeMi(k, "TLAXIS")) {
      if (sayilariOku(k, tasma_, d, 3) == 3) s_.takimEkseni = {d[0], d[1], d[2]};
    } else if (anahtarKelimeMi(k, "CUTTER")) {
      cakici(k);
    } else if (anahtarKelimeMi(k, "PARTNO")) {
      if (s_.parcaAdi.empty()) s_.parcaAdi = ikiYandanKirp(k.substr(6));
    } else {
      for (std::string_view y : kYokSayilan)
        if (anahtarKelimeMi(k, y)) return;
      atla(std::string(komutAdi(k)) + " tanınmıyor");
    }
  }

  void bitir() {
    matris_.uygula(s_);
    // With RAPID records in the file they alone mark rapids; only a file without any falls back
    // to taking its fastest feeds as rapid traverse.
    std::vector<Hamle>& h = s_.yol.hamleler;
    const double esik = rapidVar_ || !(enBuyukIlerleme_ > 0.0) ? 1e300 : 0.95 * enBuyukIlerleme_;
    for (size_t i = 0; i < h.size(); ++i) {
      const float f = ilerlemeler_[i];
      const bool hizli = rapidVar_ ? h[i].tip == 0 : (f < 0.0f || f >= esik);
      h[i].tip = hizli ? 0 : 1;
      h[i].ilerleme = hizli ? 0.0 : static_cast<double>(f);
    }
    s_.hamleSayisi = h.size();
    s_.yol.sureHesapla();
    s_.basarili = true;
  }

  // The text of a number too large for a double in the last command record; empty when none.
  std::string_view tasma() const { return tasma_; }

  void ayir(size_t tahmin) {
    s_.yol.hamleler.clear();
    s_.yol.hamleler.reserve(tahmin);
    ilerlemeler_.reserve(tahmin);
  }

 private:
  // A record the parser leaves out, counted under its reason.
  void atla(std::string neden) {
    ++s_.atlananKomut;
    for (auto& [metin, sayi] : s_.atlamaNedenleri)
      if (metin == neden) {
        ++sayi;
        return;
      }
    s_.atlamaNedenleri.emplace_back(std::move(neden), 1);
  }

  void yorum(std::string_view k) {
    if (k.size() < 2 || k[1] != '$') {
      matris_.kes();
      return;
    }
    if (k.find(kAptDunyaNotu) != std::string_view::npos) s_.dunyaKoordinati = true;
    const size_t ad = k.find("OPERATION NAME");
    if (ad != std::string_view::npos) {
      matris_.kes();
      if (!s_.operasyonAdi.empty()) return;
      const size_t ikiNokta = k.find(':', ad);
      if (ikiNokta != std::string_view::npos) s_.operasyonAdi = ikiYandanKirp(k.substr(ikiNokta + 1));
      return;
    }
    std::array<double, 5> d;
    std::string_view tasma;  // a number too large in a note only keeps the note from being a row
    if (s_.operasyonAdi.empty() && sayilariOku(k, tasma, d) == 4 && tasma.empty()) {
      matris_.satir({d[0], d[1], d[2], d[3]});
    } else {
      matris_.kes();
    }
  }

  void cakici(std::string_view k) {
    if (cakiciAlindi_) {
      atla("ikinci CUTTER");
      return;
    }
    tumSayilariOku(k, tasma_, sayilar_);
    const size_t n = sayilar_.size();
    if (n == 0) return;
    Takim& t = s_.takim;
    t.cap = sayilar_[0];
    if (n >= 2) t.koseYaricapi = sayilar_[1];
    if (n >= 7) {
      t.kesiciBoyu = sayilar_[6];
    } else if (n >= 3) {
      t.kesiciBoyu = sayilar_[n - 1];
    }
    t.ad = cakiAdi(t.cap);
    cakiciAlindi_ = true;
  }

  AptSonuc& s_;
  std::vector<float> ilerlemeler_;  // per move: the feed it was read at, -1 after RAPID
  std::vector<double> sayilar_;
  std::string_view tasma_;
  MatrisToplayici matris_;
  double ilerleme_ = 0.0;
  double enBuyukIlerleme_ = 0.0;
  bool hizliIsaret_ = false;
  bool rapidVar_ = false;
  bool cakiciAlindi_ = false;
};

}  // namespace

void aptAyristir(const char* metin, size_t uzunluk, AptSonuc& sonuc) {
  Ayristirici a(sonuc);
  a.ayir(uzunluk / 32 + 16);
  const std::string_view t(metin, uzunluk);
  size_t i = 0;
  size_t satir = 0;  // the number of the record's first line
  while (i < t.size()) {
    // One line, then the lines its continuation marks join to it.
    ++satir;
    const size_t ilkSatir = satir;
    const size_t bas = i;
    size_t lf = t.find('\n', i);
    size_t son = lf == std::string_view::npos ? t.size() : lf;
    i = lf == std::string_view::npos ? t.size() : lf + 1;
    std::string_view kayit = sagKirp(t.substr(bas, son - bas));
    const bool devamEdebilir = !metinKaydi(solKirp(kayit));
    while (devamEdebilir && !kayit.empty() && kayit.back() == '$' && i < t.size()) {
      ++satir;
      lf = t.find('\n', i);
      son = lf == std::string_view::npos ? t.size() : lf;
      i = lf == std::string_view::npos ? t.size() : lf + 1;
      kayit = sagKirp(t.substr(bas, son - bas));
    }
    kayit = solKirp(kayit);
    if (kayit.empty()) continue;
    a.kayit(kayit);
    // A coordinate or value beyond the double range has no safe reading: the file is refused.
    if (!a.tasma().empty()) {
      sonuc.hata = "APT satır " + std::to_string(ilkSatir) + ": sayı çok büyük: " + std::string(a.tasma());
      sonuc.basarili = false;
      sonuc.yol.hamleler.clear();
      return;
    }
  }
  a.bitir();
}

std::string aptIceAktarmaMetni(const AptSonuc& sonuc) {
  std::string m = "APT içe aktarıldı (" + std::to_string(sonuc.hamleSayisi) + " GOTO)";
  if (sonuc.atlananKomut == 0) return m;
  m += " — " + std::to_string(sonuc.atlananKomut) + " satır atlandı";
  const char* ayrac = ": ";
  for (const auto& [neden, sayi] : sonuc.atlamaNedenleri) {
    m += ayrac + std::to_string(sayi) + " " + neden;
    ayrac = ", ";
  }
  return m;
}

AptSonuc aptMetniOku(std::string_view metin) {
  AptSonuc s;
  aptAyristir(metin.data(), metin.size(), s);
  return s;
}

AptSonuc aptOku(const std::string& yol) {
  AptSonuc s;
  std::ifstream f(yol, std::ios::binary);
  std::error_code hata;
  // A folder opens without error but has no size of its own.
  const uintmax_t boyut = f ? std::filesystem::file_size(yol, hata) : 0;
  if (!f || hata) {
    s.hata = "APT dosyasi acilamadi: " + yol;
    return s;
  }
  if (boyut == 0) {
    s.hata = "APT dosyasi bos: " + yol;
    return s;
  }
  std::string metin(static_cast<size_t>(boyut), '\0');
  f.read(metin.data(), static_cast<std::streamsize>(boyut));
  metin.resize(static_cast<size_t>(f.gcount()));
  aptAyristir(metin.data(), metin.size(), s);
  return s;
}

}  // namespace zerka::cam
