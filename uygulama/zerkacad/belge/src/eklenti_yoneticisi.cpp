#include "zerka/belge/eklenti_yoneticisi.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka {

namespace {

using ApiSurumIslevi = int (*)();
using OlusturIslevi = Eklenti* (*)();
using YokEtIslevi = void (*)(Eklenti*);

std::string dosyaAdi(const std::string& yol) { return std::filesystem::path(yol).filename().string(); }

// The file names of plug-ins turned off after a failure, one setting: names joined by '/', which no
// file name holds.
constexpr const char* KAPALI_ANAHTARI = "eklentiler.kapali";

void kapaliListeyiYaz(const std::vector<std::string>& adlar) {
  std::string deger;
  for (const std::string& ad : adlar) {
    if (!deger.empty()) deger += '/';
    deger += ad;
  }
  ayarYaz(KAPALI_ANAHTARI, std::move(deger));
}

}  // namespace

std::vector<std::string> EklentiYoneticisi::kapaliEklentiler() {
  std::vector<std::string> adlar;
  const std::string deger = ayarOku(KAPALI_ANAHTARI, "");
  size_t bas = 0;
  while (bas < deger.size()) {
    size_t son = deger.find('/', bas);
    if (son == std::string::npos) son = deger.size();
    if (son > bas) adlar.push_back(deger.substr(bas, son - bas));
    bas = son + 1;
  }
  return adlar;
}

template <class F>
std::string EklentiYoneticisi::korumali(F&& cagri) {
  try {
    cagri();
    return {};
  } catch (const std::exception& e) {
    return e.what()[0] ? e.what() : "adı olmayan bir istisna";
  } catch (...) {
    return "bilinmeyen bir istisna";
  }
}

void EklentiYoneticisi::cokenEklenti(const std::string& yol, const char* cagri, const std::string& neden) {
  const std::string ad = dosyaAdi(yol);
  std::vector<std::string> liste = kapaliEklentiler();
  if (std::find(liste.begin(), liste.end(), ad) == liste.end()) {
    liste.push_back(ad);
    kapaliListeyiYaz(liste);
  }
  hata("Eklenti '" + ad + "' " + cagri + " sırasında hata verdi (" + neden +
       "); kapatıldı ve sonraki açılışlarda yüklenmeyecek. Eklenti Yöneticisi'nden yeniden açılabilir.");
  bildirimler_.push_back(sonHata_);
}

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
  // Read once for the whole folder: the turned-off list is a setting, parsed from its text.
  const std::vector<std::string> kapalilar = kapaliEklentiler();
  for (; it != fs::directory_iterator(); it.increment(hk)) {
    if (hk) break;
    std::error_code dk;
    if (!it->is_regular_file(dk) || dk) continue;
    // Exact, case-sensitive extension; a file named only ".so" has none.
    if (it->path().extension() != ".so") continue;
    if (std::find(kapalilar.begin(), kapalilar.end(), it->path().filename().string()) != kapalilar.end()) {
      gunlukUyari("Eklenti kapalı, yüklenmedi: {}", it->path().string());
      continue;
    }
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
  int surum = 0;
  std::string neden = korumali([&] { surum = apiSurum(); });
  if (!neden.empty()) {
    dlclose(modul);
    cokenEklenti(yol, "zerkaEklentiApiSurum", neden);
    return false;
  }
  if (surum != EKLENTI_API_SURUMU) {
    dlclose(modul);
    return hata("Eklenti API sürümü uyumsuz (" + std::to_string(surum) +
                " != " + std::to_string(EKLENTI_API_SURUMU) + "): " + yol);
  }
  Eklenti* nesne = nullptr;
  bool basladi = false;
  const char* cagri = "zerkaEklentiOlustur";
  neden = korumali([&] {
    nesne = olustur();
    if (!nesne) return;
    cagri = "baslat";
    basladi = nesne->baslat(this);
  });
  EklentiBilgisi bilgi;
  if (neden.empty() && basladi) {
    cagri = "bilgi";
    neden = korumali([&] { bilgi = nesne->bilgi(); });
    // A plug-in that started and then failed is shut down as it would be at the end.
    if (!neden.empty()) korumali([&] { nesne->kapat(this); });
  }
  if (!neden.empty() || !basladi) {
    if (nesne) korumali([&] { yokEt(nesne); });
    dlclose(modul);
    if (!neden.empty()) {
      cokenEklenti(yol, cagri, neden);
      return false;
    }
    return hata("Eklenti başlatılamadı: " + yol);
  }
  YukluEklenti kayit;
  kayit.bilgi = bilgi;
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
  if (kayit.nesne) {
    const std::string neden = korumali([&] { kayit.nesne->kapat(this); });
    if (!neden.empty()) cokenEklenti(kayit.yol, "kapat", neden);
  }
  // A plug-in may remove itself (or another) from its own per-frame hook: its object and library
  // must outlive the call that is still running, so they are released after the walk.
  if (guncelleniyor_) {
    bekleyenler_.push_back(std::move(kayit));
    return true;
  }
  serbestBirak(kayit);
  return true;
}

bool EklentiYoneticisi::yenidenEtkinlestir(const std::string& klasor, const std::string& ad) {
  std::vector<std::string> liste = kapaliEklentiler();
  liste.erase(std::remove(liste.begin(), liste.end(), ad), liste.end());
  kapaliListeyiYaz(liste);
  return yukle(klasor + "/" + ad);
}

void EklentiYoneticisi::serbestBirak(YukluEklenti& kayit) {
  if (kayit.nesne && kayit.yokEtIslevi) {
    const std::string neden = korumali([&] { kayit.yokEtIslevi(kayit.nesne); });
    if (!neden.empty()) cokenEklenti(kayit.yol, "zerkaEklentiYokEt", neden);
  }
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
    const size_t i = siradaki_++;
    const YukluEklenti& e = eklentiler_[i];
    if (!e.etkin || !e.nesne) continue;
    Eklenti* nesne = e.nesne;
    const std::string neden = korumali([&] { nesne->guncelle(this, dt); });
    if (neden.empty()) continue;
    // The hook may have moved the list: find the record again by its object.
    for (size_t k = 0; k < eklentiler_.size(); ++k) {
      if (eklentiler_[k].nesne != nesne) continue;
      cokenEklenti(eklentiler_[k].yol, "guncelle", neden);
      kaldir(k);
      break;
    }
  }
  guncelleniyor_ = false;
  for (YukluEklenti& kayit : bekleyenler_) serbestBirak(kayit);
  bekleyenler_.clear();
}

}  // namespace zerka
