#include "zerka/belge/eklenti_yoneticisi.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "zerka/cekirdek/gunluk.h"

namespace zerka {

namespace {

using ApiSurumIslevi = int (*)();
using OlusturIslevi = Eklenti* (*)();
using YokEtIslevi = void (*)(Eklenti*);

std::string dosyaAdi(const std::string& yol) { return std::filesystem::path(yol).filename().string(); }

}  // namespace

EklentiYoneticisi::EklentiYoneticisi(Cekirdek& cekirdek, Sahne& sahne) : cekirdek_(cekirdek), sahne_(sahne) {}

EklentiYoneticisi::~EklentiYoneticisi() {
  while (!eklentiler_.empty()) kaldir(eklentiler_.size() - 1);
}

bool EklentiYoneticisi::hata(std::string metin) {
  sonHata_ = std::move(metin);
  gunlukHata("{}", sonHata_);
  return false;
}

size_t EklentiYoneticisi::dizinTara(const std::string& klasor) {
  namespace fs = std::filesystem;
  std::error_code hk;
  fs::directory_iterator it(fs::path(klasor), hk);
  if (hk) return 0;
  size_t sayi = 0;
  for (; it != fs::directory_iterator(); it.increment(hk)) {
    if (hk) break;
    std::error_code dk;
    if (!it->is_regular_file(dk) || dk) continue;
    // Exact, case-sensitive extension; a file named only ".so" has none.
    if (it->path().extension() != ".so") continue;
    if (yukle(klasor + "/" + it->path().filename().string())) ++sayi;
  }
  return sayi;
}

bool EklentiYoneticisi::yukle(const std::string& yol) {
  const std::string ad = dosyaAdi(yol);
  for (const YukluEklenti& e : eklentiler_)
    if (dosyaAdi(e.yol) == ad) return false;

  void* modul = dlopen(yol.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!modul) return hata("Paylaşımlı nesne (.so) yüklenemedi: " + yol);
  auto apiSurum = reinterpret_cast<ApiSurumIslevi>(dlsym(modul, "zerkaEklentiApiSurum"));
  auto olustur = reinterpret_cast<OlusturIslevi>(dlsym(modul, "zerkaEklentiOlustur"));
  auto yokEt = reinterpret_cast<YokEtIslevi>(dlsym(modul, "zerkaEklentiYokEt"));
  if (!apiSurum || !olustur || !yokEt) {
    dlclose(modul);
    return hata("Eklenti export'ları eksik: " + yol);
  }
  const int surum = apiSurum();
  if (surum != EKLENTI_API_SURUMU) {
    dlclose(modul);
    return hata("Eklenti API sürümü uyumsuz (" + std::to_string(surum) +
                " != " + std::to_string(EKLENTI_API_SURUMU) + "): " + yol);
  }
  Eklenti* nesne = olustur();
  if (!nesne || !nesne->baslat(this)) {
    if (nesne) yokEt(nesne);
    dlclose(modul);
    return hata("Eklenti başlatılamadı: " + yol);
  }
  YukluEklenti kayit;
  kayit.bilgi = nesne->bilgi();
  kayit.yol = yol;
  kayit.etkin = true;
  kayit.modul = modul;
  kayit.nesne = nesne;
  kayit.yokEtIslevi = yokEt;
  gunlukBilgi("Eklenti yüklendi: {} {} ({})", kayit.bilgi.ad ? kayit.bilgi.ad : "?",
              kayit.bilgi.surum ? kayit.bilgi.surum : "-", yol);
  eklentiler_.push_back(std::move(kayit));
  return true;
}

bool EklentiYoneticisi::kaldir(size_t indeks) {
  if (indeks >= eklentiler_.size()) return false;
  YukluEklenti kayit = std::move(eklentiler_[indeks]);
  eklentiler_.erase(eklentiler_.begin() + static_cast<std::ptrdiff_t>(indeks));
  // Inside the per-frame walk a removal before the next record moves that record back one place.
  if (guncelleniyor_ && indeks < siradaki_) --siradaki_;
  if (kayit.nesne) kayit.nesne->kapat(this);
  // A plug-in may remove itself (or another) from its own per-frame hook: its object and library
  // must outlive the call that is still running, so they are released after the walk.
  if (guncelleniyor_) {
    bekleyenler_.push_back(std::move(kayit));
    return true;
  }
  serbestBirak(kayit);
  return true;
}

void EklentiYoneticisi::serbestBirak(YukluEklenti& kayit) {
  if (kayit.nesne && kayit.yokEtIslevi) kayit.yokEtIslevi(kayit.nesne);
  if (kayit.modul) dlclose(kayit.modul);
  gunlukBilgi("Eklenti kaldırıldı: {}", kayit.yol);
}

void EklentiYoneticisi::guncelle(float dt) {
  // A hook that asks for another update gets none: the walk below is not re-entrant.
  if (guncelleniyor_) return;
  guncelleniyor_ = true;
  // By index, re-reading the size: a hook may load plug-ins (the list grows and may move) or
  // remove them (kaldir keeps siradaki_ on the next record).
  for (siradaki_ = 0; siradaki_ < eklentiler_.size();) {
    const YukluEklenti& e = eklentiler_[siradaki_++];
    if (e.etkin && e.nesne) e.nesne->guncelle(this, dt);
  }
  guncelleniyor_ = false;
  for (YukluEklenti& kayit : bekleyenler_) serbestBirak(kayit);
  bekleyenler_.clear();
}

}  // namespace zerka
