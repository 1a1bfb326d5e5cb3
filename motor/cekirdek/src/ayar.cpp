/*
 * Keeps a registry of settings whose values live with their owners: each definition carries a
 * getter and a setter, and the registry stores only the definitions. Values cross between typed
 * and text form through metne and metindenOku, which import, export and the changed-from-default
 * test share. Setting or resetting goes through the owner's setter, then tells the degisince
 * listener what the getter now returns. Nothing here takes a lock.
 */
#include "zerka/cekirdek/ayar.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zerka::ayar {

namespace {

// Drops blanks and tabs at the start, blanks, tabs and carriage returns at the end.
std::string_view kirp(std::string_view s) {
  size_t bas = 0;
  while (bas < s.size() && (s[bas] == ' ' || s[bas] == '\t')) ++bas;
  // Stopping at bas makes a text of blanks alone come out empty.
  size_t son = s.size();
  while (son > bas && (s[son - 1] == ' ' || s[son - 1] == '\t' || s[son - 1] == '\r')) --son;
  return s.substr(bas, son - bas);
}

// Shortest text that reads back to the same value.
template <typename T>
std::string kisaSayi(T v) {
  char tampon[64];
  const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, v);
  if (hata != std::errc()) return {};
  return std::string(tampon, son);
}

}  // namespace

// Reads a leading number and ignores what follows it, so "12abc" gives 12. On failure sayi is left
// untouched.
bool sayiOku(std::string_view metin, double& sayi) {
  if (metin.empty()) return false;
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string s(metin);
  char* son = nullptr;
  const double v = std::strtod(s.c_str(), &son);
  if (son == s.c_str()) return false;
  sayi = v;
  return true;
}

AyarSistemi& AyarSistemi::ornek() {
  static AyarSistemi sistem;
  return sistem;
}

// A definition without a key, getter or setter is dropped, which lets the other methods call al
// and ata unchecked. A key registered again replaces its definition in place, so the order of
// categories and export lines follows the first registration.
void AyarSistemi::kaydet(AyarTanim tanim) {
  if (tanim.anahtar.empty() || !tanim.al || !tanim.ata) return;
  if (AyarTanim* eski = bul(tanim.anahtar)) {
    *eski = std::move(tanim);
    return;
  }
  tanimlar_.push_back(std::move(tanim));
}

AyarTanim* AyarSistemi::bul(std::string_view anahtar) {
  for (AyarTanim& t : tanimlar_)
    if (t.anahtar == anahtar) return &t;
  return nullptr;
}

const AyarTanim* AyarSistemi::bul(std::string_view anahtar) const {
  for (const AyarTanim& t : tanimlar_)
    if (t.anahtar == anahtar) return &t;
  return nullptr;
}

std::vector<std::string> AyarSistemi::kategoriler() const {
  std::vector<std::string> sonuc;
  for (const AyarTanim& t : tanimlar_) {
    bool var = false;
    for (const std::string& k : sonuc)
      if (k == t.kategori) {
        var = true;
        break;
      }
    if (!var) sonuc.push_back(t.kategori);
  }
  return sonuc;
}

// An empty category visits every setting, whereas kategoriSifirla takes the name literally.
void AyarSistemi::kategoriGez(std::string_view kategori,
                              const std::function<void(const AyarTanim&)>& fn) const {
  for (const AyarTanim& t : tanimlar_)
    if (kategori.empty() || t.kategori == kategori) fn(t);
}

// True means the key was found, not that the setter accepted the value.
bool AyarSistemi::ata(std::string_view anahtar, const AyarDeger& deger) {
  AyarTanim* t = bul(anahtar);
  if (!t) return false;
  if (t->tur == AyarTuru::Metin) {
    // A text holds what its text form reads back as (line breaks become spaces, the ends are
    // trimmed), so that export and import give the same value.
    AyarDeger d = deger;
    metindenOku(*t, metne(*t, deger), d);
    t->ata(d);
  } else {
    t->ata(deger);
  }
  // The setter may have clamped or refused the value: report what it now holds.
  if (degisince) degisince(*t, t->al());
  return true;
}

// Tells the listener the present value without calling the setter, for a change made outside ata,
// such as by iceAktar.
void AyarSistemi::bildir(std::string_view anahtar) {
  const AyarTanim* t = bul(anahtar);
  if (t && degisince) degisince(*t, t->al());
}

bool AyarSistemi::sifirla(std::string_view anahtar) {
  AyarTanim* t = bul(anahtar);
  if (!t) return false;
  t->ata(t->varsayilan);
  if (degisince) degisince(*t, t->al());
  return true;
}

// Returns how many settings were reset, counting those that already held their default.
int AyarSistemi::kategoriSifirla(std::string_view kategori) {
  int sayi = 0;
  for (size_t i = 0; i < tanimlar_.size(); ++i) {
    AyarTanim& t = tanimlar_[i];
    if (t.kategori != kategori) continue;
    t.ata(t.varsayilan);
    if (degisince) degisince(t, t.al());
    ++sayi;
  }
  return sayi;
}

// Comparing text forms hides differences the text cannot carry: a float holding 0.1 matches a
// double default of 0.1, since both print as "0.1".
bool AyarSistemi::degistiMi(const AyarTanim& tanim) const {
  return metne(tanim, tanim.al()) != metne(tanim, tanim.varsayilan);
}

std::string AyarSistemi::metne(const AyarTanim& tanim, const AyarDeger& deger) {
  char tampon[96];
  switch (tanim.tur) {
    case AyarTuru::Bool:
      return deger.b ? "1" : "0";
    case AyarTuru::Int:
      std::snprintf(tampon, sizeof tampon, "%lld", static_cast<long long>(deger.i));
      return tampon;
    case AyarTuru::F32: {
      // The owner keeps a float: its shortest form reads back to the same float. A value beyond
      // the float range keeps its double form.
      const double d = deger.d;
      // Narrowing a finite double beyond the float range is undefined, so 1e39 is written as a
      // double; infinities pass on to the float form.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return kisaSayi(d);
      return kisaSayi(static_cast<float>(d));
    }
    case AyarTuru::F64:
      return kisaSayi(deger.d);
    case AyarTuru::Metin:
    case AyarTuru::Secenek: {
      std::string s = deger.metin;
      // Export writes one setting a line, so a break inside a value would cut it in two.
      for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
      return s;
    }
    case AyarTuru::Renk:
      // Four significant digits a channel: 1/3 is written as 0.3333.
      std::snprintf(tampon, sizeof tampon, "%.4g,%.4g,%.4g", static_cast<double>(deger.renk.x),
                    static_cast<double>(deger.renk.y), static_cast<double>(deger.renk.z));
      return tampon;
  }
  return {};
}

// Fills only the member of deger that belongs to the setting's kind, and changes nothing when it
// returns false.
bool AyarSistemi::metindenOku(const AyarTanim& tanim, std::string_view metin, AyarDeger& deger) {
  const std::string_view s = kirp(metin);
  switch (tanim.tur) {
    case AyarTuru::Bool:
      if (s == "1" || s == "true") {
        deger.b = true;
        return true;
      }
      if (s == "0" || s == "false") {
        deger.b = false;
        return true;
      }
      return false;
    case AyarTuru::Int: {
      double v = 0;
      if (!sayiOku(s, v) || std::isnan(v)) return false;
      // Truncated toward zero; numbers outside the 64-bit range are held at its ends.
      constexpr double ust = 9223372036854775808.0;  // 2^63
      // The upper test includes 2^63 because int64_t ends one below it; -2^63 itself fits, so the
      // lower test is strict. "-3.7" gives -3.
      if (v >= ust)
        deger.i = std::numeric_limits<int64_t>::max();
      else if (v < -ust)
        deger.i = std::numeric_limits<int64_t>::min();
      else
        deger.i = static_cast<int64_t>(v);
      return true;
    }
    case AyarTuru::F32:
    case AyarTuru::F64: {
      double v = 0;
      if (!sayiOku(s, v)) return false;
      deger.d = v;
      return true;
    }
    case AyarTuru::Metin:
      deger.metin = std::string(s);
      return true;
    case AyarTuru::Renk: {
      double r[3] = {};
      std::string_view kalan = s;
      // The first two channels each need a comma after them; the remainder is the third, so
      // "0.2,0.4" fails at the second pass.
      for (int k = 0; k < 2; ++k) {
        const size_t virgul = kalan.find(',');
        if (virgul == std::string_view::npos) return false;
        if (!sayiOku(kirp(kalan.substr(0, virgul)), r[k])) return false;
        kalan = kalan.substr(virgul + 1);
      }
      if (!sayiOku(kirp(kalan), r[2])) return false;
      deger.renk = {static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2])};
      return true;
    }
    case AyarTuru::Secenek:
      for (const std::string& secenek : tanim.secenekler)
        if (s == secenek) {
          deger.metin = secenek;
          return true;
        }
      return false;
  }
  return false;
}

// Settings at their default are left out, and importing the result leaves those settings as they
// are.
std::string AyarSistemi::disaAktar() const {
  std::string sonuc;
  for (const AyarTanim& t : tanimlar_) {
    if (!degistiMi(t)) continue;
    sonuc += t.anahtar;
    sonuc += '=';
    sonuc += metne(t, t.al());
    sonuc += '\n';
  }
  return sonuc;
}

// Applies the lines it can read and returns their number; lines with no '=', an unknown key or an
// unreadable value are skipped. The setters run, but degisince is not called.
int AyarSistemi::iceAktar(std::string_view metin) {
  int sayi = 0;
  size_t bas = 0;
  while (bas < metin.size()) {
    size_t son = metin.find('\n', bas);
    if (son == std::string_view::npos) son = metin.size();
    const std::string_view satir = kirp(metin.substr(bas, son - bas));
    bas = son + 1;
    // The first '=' splits the line, so a value may hold more of them: "a=b=c" gives key "a" and
    // value "b=c".
    const size_t esit = satir.find('=');
    if (esit == std::string_view::npos || esit == 0) continue;
    AyarTanim* t = bul(kirp(satir.substr(0, esit)));
    if (!t) continue;
    AyarDeger deger = t->varsayilan;
    if (!metindenOku(*t, satir.substr(esit + 1), deger)) continue;
    t->ata(deger);
    ++sayi;
  }
  return sayi;
}

}  // namespace zerka::ayar
