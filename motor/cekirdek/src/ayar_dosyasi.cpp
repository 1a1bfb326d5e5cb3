#include "zerka/cekirdek/ayar_dosyasi.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {

namespace {

constexpr const char* kDosyaAdi = "zerkacad.ayar";

bool dosyaVar(const std::string& yol) {
  struct stat st {};
  return ::stat(yol.c_str(), &st) == 0;
}

// Creates every missing folder of a path that ends with '/'.
bool dizinleriOlustur(const std::string& dizin) {
  for (size_t i = 1; i < dizin.size(); ++i) {
    if (dizin[i] != '/') continue;
    const std::string parca = dizin.substr(0, i);
    if (::mkdir(parca.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

void satirKirmalariniBosluklaDegistir(std::string& s) {
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
}

// The file written: the user's own; the program's only for a store that knows no other (tests).
std::string yazilacakYol(const AyarYollari& y) { return y.yedek.empty() ? y.program : y.yedek; }

AyarDeposu& surecDeposu() {
  static AyarDeposu depo([] {
    AyarYollari y;
    y.program = uygulamaDizini() + kDosyaAdi;
    const std::string yedek = ayarYedekDizini();
    if (!yedek.empty()) y.yedek = yedek + kDosyaAdi;
    return y;
  });
  return depo;
}

}  // namespace

std::string ayarYedekDizini() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return fmt::format("{}/zerkacad/", xdg);
  const char* ev = std::getenv("HOME");
  if (ev && ev[0] == '/') return fmt::format("{}/.config/zerkacad/", ev);
  // Without HOME: the home folder of the account.
  if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_dir && p->pw_dir[0] == '/')
    return fmt::format("{}/.config/zerkacad/", p->pw_dir);
  return {};
}

AyarDeposu::AyarDeposu(YolSaglayici yollar) : yollar_(std::move(yollar)) {}

std::string AyarDeposu::dosyaYolu() const { return yazilacakYol(yollar_()); }

void AyarDeposu::yukle() {
  // Tried once per process, whatever the outcome.
  yuklendi_ = true;
  const AyarYollari y = yollar_();
  std::string yol = yazilacakYol(y);
  // Until the user has a file of their own, the one beside the program (shipped with it, or left
  // by an older version) is read as the start; it is never written.
  if (yol != y.program && !dosyaVar(yol)) yol = y.program;

  // A person's link to their settings is followed; a FIFO or device at the name is not waited on,
  // and a file far larger than any settings is not read.
  std::string metin;
  if (duzenliDosyaOku(yol, AYAR_DOSYASI_EN_BUYUK, metin, true) != DuzenliOkuma::Tamam) return;
  std::istringstream dosya(metin);
  std::string satir;
  while (std::getline(dosya, satir)) {
    if (!satir.empty() && satir.back() == '\r') satir.pop_back();
    const size_t esit = satir.find('=');
    if (esit == std::string::npos || esit == 0) continue;
    // A carriage return left inside a value becomes a space, as when it is written: a value never
    // holds one, so it reads back the same after every save.
    std::string deger = satir.substr(esit + 1);
    satirKirmalariniBosluklaDegistir(deger);
    harita_.insert_or_assign(satir.substr(0, esit), std::move(deger));
  }
}

const AyarDeposu::Harita& AyarDeposu::harita() {
  if (!yuklendi_) yukle();
  return harita_;
}

std::string AyarDeposu::oku(std::string_view anahtar, std::string varsayilan) {
  harita();
  const auto it = harita_.find(anahtar);
  return it == harita_.end() ? varsayilan : it->second;
}

void AyarDeposu::yaz(std::string_view anahtar, std::string deger) {
  harita();
  satirKirmalariniBosluklaDegistir(deger);
  const auto it = harita_.find(anahtar);
  if (it != harita_.end()) {
    if (it->second == deger) return;
    it->second = std::move(deger);
  } else {
    harita_.emplace(std::string(anahtar), std::move(deger));
  }
  // A failed write keeps the change in memory; the next change tries again.
  dosyayaYaz();
}

bool AyarDeposu::dosyayaYaz() {
  // Never write an unloaded table over the file.
  harita();
  const AyarYollari y = yollar_();
  const std::string yol = yazilacakYol(y);
  if (yol != y.program && !dizinleriOlustur(dizinKismi(yol))) return false;
  std::string icerik;
  for (const auto& [anahtar, deger] : harita_) {
    icerik += anahtar;
    icerik += '=';
    icerik += deger;
    icerik += '\n';
  }
  return dosyayiDegistir(yol, icerik);
}

std::string ayarOku(const char* anahtar, std::string varsayilan) {
  if (!anahtar) return varsayilan;
  return surecDeposu().oku(anahtar, std::move(varsayilan));
}

void ayarYaz(const char* anahtar, std::string deger) {
  if (!anahtar) return;
  surecDeposu().yaz(anahtar, std::move(deger));
}

std::string ayarDosyasiYolu() { return surecDeposu().dosyaYolu(); }

const std::map<std::string, std::string, std::less<>>& ayarHaritasi() { return surecDeposu().harita(); }

bool ayarDosyasiniYaz() { return surecDeposu().dosyayaYaz(); }

}  // namespace zerka
