#include "zerka/kabuk/kurtarma.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <system_error>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {

namespace {

namespace fs = std::filesystem;

constexpr const char* ON_EK = "kurtarma-";
constexpr const char* UZANTI = ".zerkacad";
constexpr const char* NOT_UZANTISI = ".yol";  // beside the copy: the document's own path
// A note holds one path: anything longer is not one this program wrote.
constexpr size_t NOT_EN_BUYUK = 64 * 1024;

// The copies of this process's living documents: never offered as left behind.
std::mutex g_kilit;
std::set<std::string> g_canliKopyalar;

// Whether the process that wrote a copy still runs this program.
bool surecCalisiyor(long pid) {
  if (pid == static_cast<long>(::getpid())) return false;
  std::error_code h1, h2;
  const fs::path o = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", h1);
  const fs::path biz = fs::read_symlink("/proc/self/exe", h2);
  return !h1 && !h2 && o == biz;
}

void kaldir(const std::string& yol) {
  std::error_code h;
  fs::remove(yol, h);
}

}  // namespace

KurtarmaKopyasi::KurtarmaKopyasi(std::string klasor, int sira) : klasor_(std::move(klasor)) {
  yol_ = klasor_ + ON_EK + std::to_string(::getpid()) + "-" + std::to_string(sira) + UZANTI;
  notYolu_ = yol_ + NOT_UZANTISI;
  std::lock_guard<std::mutex> k(g_kilit);
  g_canliKopyalar.insert(yol_);
}

KurtarmaKopyasi::~KurtarmaKopyasi() {
  bekle();
  std::lock_guard<std::mutex> k(g_kilit);
  g_canliKopyalar.erase(yol_);
}

bool KurtarmaKopyasi::var() const {
  std::error_code h;
  return fs::exists(yol_, h);
}

void KurtarmaKopyasi::bekle() {
  if (yazim_.valid()) yazildi_ = yazim_.get() || yazildi_;
}

void KurtarmaKopyasi::yazmayaBasla(UygulamaBaglam& b) {
  std::shared_ptr<io::ZerkaBelge> belge;
  try {
    belge = std::make_shared<io::ZerkaBelge>(io::sahnedenBelge(*b.sahne, *b.kamera));
  } catch (const std::bad_alloc&) {
    gunlukUyari("Kurtarma kopyasi alinamadi: bellek yetersiz");
    return;
  }
  if (!klasorOlustur(klasor_)) {
    gunlukUyari("Kurtarma kopyasi icin klasor yok: {}", klasor_);
    return;
  }
  yazim_ = std::async(std::launch::async, [belge, yol = yol_, notYolu = notYolu_, belgeYolu = b.belgeYolu] {
    std::string baytlar, hata;
    const bool tamam = io::belgePaketle(*belge, baytlar, hata, [](float, std::string_view) {}) &&
                       io::atomikYaz(yol, baytlar, hata) && io::atomikYaz(notYolu, belgeYolu, hata);
    if (!tamam) gunlukUyari("Kurtarma kopyasi yazilamadi: {}", hata);
    return tamam;
  });
}

void KurtarmaKopyasi::tik(UygulamaBaglam& b, std::chrono::steady_clock::time_point simdi) {
  if (!b.kaydedilmemisDegisiklikVar || !b.degisiklikSayaci || !b.sahne || !b.kamera) return;
  if (yazim_.valid()) {
    if (yazim_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    if (!yazim_.get() && b.mesajGoster)
      b.mesajGoster("Kurtarma kopyası yazılamadı: " + yol_);
    else
      yazildi_ = true;
  }
  // Asked every frame: the throttled answer, which digests the systems' records at most a few
  // times a second, not the one a way out forces.
  if (!(b.kaydedilmemisIsareti ? b.kaydedilmemisIsareti() : b.kaydedilmemisDegisiklikVar())) {
    if (denendi_) sil();
    return;
  }
  const uint64_t sayac = b.degisiklikSayaci();
  if (denendi_ && (sayac == yazilanSayac_ || simdi - sonYazim_ < KURTARMA_ARALIGI)) return;
  denendi_ = true;
  yazilanSayac_ = sayac;
  sonYazim_ = simdi;
  yazmayaBasla(b);
}

bool KurtarmaKopyasi::hemenYaz(UygulamaBaglam& b) {
  bekle();
  if (!b.kaydedilmemisDegisiklikVar || !b.kaydedilmemisDegisiklikVar() || !b.sahne || !b.kamera) return var();
  denendi_ = true;
  yazmayaBasla(b);
  if (!yazim_.valid()) return var();
  const bool tamam = yazim_.get();
  yazildi_ = yazildi_ || tamam;
  return tamam;
}

void KurtarmaKopyasi::sil() {
  bekle();
  kaldir(yol_);
  kaldir(notYolu_);
  yazildi_ = false;
  denendi_ = false;
}

std::vector<KalanKurtarma> kalanKurtarmalar(const std::string& klasor) {
  std::vector<KalanKurtarma> sonuc;
  std::error_code h;
  fs::directory_iterator it(klasor.empty() ? fs::path(".") : fs::path(klasor), h);
  if (klasor.empty() || h) return sonuc;
  const std::string onEk = ON_EK, uzanti = UZANTI;
  for (; it != fs::directory_iterator(); it.increment(h)) {
    if (h) break;
    const std::string ad = it->path().filename().string();
    if (ad.size() <= onEk.size() + uzanti.size() || ad.rfind(onEk, 0) != 0 ||
        ad.compare(ad.size() - uzanti.size(), uzanti.size(), uzanti) != 0)
      continue;
    const std::string yol = it->path().string();
    {
      std::lock_guard<std::mutex> k(g_kilit);
      if (g_canliKopyalar.count(yol) != 0) continue;
    }
    char* son = nullptr;
    const long pid = std::strtol(ad.c_str() + onEk.size(), &son, 10);
    if (son == nullptr || *son != '-' || pid <= 0 || surecCalisiyor(pid)) continue;
    // Only regular files this program could have left: a FIFO, device or link at the name is no
    // copy, and its note is read without waiting and within a bound.
    struct stat bilgi {};
    if (::lstat(yol.c_str(), &bilgi) != 0 || !S_ISREG(bilgi.st_mode)) continue;
    KalanKurtarma k;
    k.kopya = yol;
    k.zaman = bilgi.st_mtime;
    if (duzenliDosyaOku(yol + NOT_UZANTISI, NOT_EN_BUYUK, k.belgeYolu) != DuzenliOkuma::Tamam)
      k.belgeYolu.clear();
    sonuc.push_back(std::move(k));
  }
  std::sort(sonuc.begin(), sonuc.end(), [](const KalanKurtarma& a, const KalanKurtarma& b) {
    return a.zaman != b.zaman ? a.zaman > b.zaman : a.kopya < b.kopya;
  });
  return sonuc;
}

void kurtarmaSil(const KalanKurtarma& k) {
  kaldir(k.kopya);
  kaldir(k.kopya + NOT_UZANTISI);
}

void kurtarmalariSor(UygulamaBaglam& b, std::vector<KalanKurtarma> kalanlar) {
  if (kalanlar.empty()) return;
  const KalanKurtarma k = kalanlar.front();
  kalanlar.erase(kalanlar.begin());
  char zaman[32] = "?";
  std::tm yerel{};
  if (k.zaman != 0 && localtime_r(&k.zaman, &yerel) != nullptr)
    std::strftime(zaman, sizeof zaman, "%d.%m.%Y %H:%M", &yerel);
  const std::string ad = k.belgeYolu.empty() ? std::string("Adsız") : uzantisizDosyaAdi(k.belgeYolu);
  UygulamaBaglam* bp = &b;
  soruSor("Kurtarma Kopyası",
          "Program son çalışmasında \"" + ad + "\" belgesinin kaydedilmemiş değişiklikleriyle kapandı. " +
              zaman + " tarihli kurtarma kopyası: " + k.kopya + "\nAçılsın mı?",
          {"Aç", "Sil"}, [bp, k, kalanlar](int secilen) {
            if (secilen == 0) {
              kurtarmaKopyasiniAc(*bp, k.kopya, k.belgeYolu, [bp, k, kalanlar](bool acildi) {
                if (acildi) kurtarmaSil(k);
                kurtarmalariSor(*bp, kalanlar);
              });
              return;
            }
            if (secilen == 1) kurtarmaSil(k);
            kurtarmalariSor(*bp, kalanlar);
          });
}

}  // namespace zerka
