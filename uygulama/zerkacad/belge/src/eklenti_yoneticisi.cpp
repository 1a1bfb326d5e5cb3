#include "zerka/belge/eklenti_yoneticisi.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {

namespace {

using ApiSurumIslevi = int (*)();
using OlusturIslevi = Eklenti* (*)();
using YokEtIslevi = void (*)(Eklenti*);

std::string dosyaAdi(const std::string& yol) { return std::filesystem::path(yol).filename().string(); }

// The file names of plug-ins turned off after a failure, one setting: names joined by '/', which no
// file name holds.
constexpr const char* KAPALI_ANAHTARI = "eklentiler.kapali";

// Plug-in files that are no plug-in (not a library, exports missing, another interface version),
// one setting in the same form: each entry "<file name>|<size>|<modification time>|<reason>". The
// folder scan passes such a file over until it changes.
constexpr const char* BOZUK_ANAHTARI = "eklentiler.bozuk";

std::vector<std::string> listeOku(const char* anahtar) {
  std::vector<std::string> ogeler;
  const std::string deger = ayarOku(anahtar, "");
  size_t bas = 0;
  while (bas < deger.size()) {
    size_t son = deger.find('/', bas);
    if (son == std::string::npos) son = deger.size();
    if (son > bas) ogeler.push_back(deger.substr(bas, son - bas));
    bas = son + 1;
  }
  return ogeler;
}

void listeYaz(const char* anahtar, const std::vector<std::string>& ogeler) {
  std::string deger;
  for (const std::string& o : ogeler) {
    if (!deger.empty()) deger += '/';
    deger += o;
  }
  ayarYaz(anahtar, std::move(deger));
}

void kapaliListeyeEkle(const std::string& ad) {
  std::vector<std::string> liste = listeOku(KAPALI_ANAHTARI);
  if (std::find(liste.begin(), liste.end(), ad) != liste.end()) return;
  liste.push_back(ad);
  listeYaz(KAPALI_ANAHTARI, liste);
}

// What tells one version of a file from the next: its size and modification time; empty when it
// cannot be read.
std::string dosyaKimligi(const std::string& yol) {
  struct stat st {};
  if (::stat(yol.c_str(), &st) != 0) return {};
  return std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

// A broken-file entry split into its name, the file's identity and the reason (the reason may hold
// '|'; '/' never, as the entries are joined by it).
struct BozukKayit {
  std::string ad, kimlik, neden;
};
bool bozukKayitCoz(const std::string& oge, BozukKayit& k) {
  const size_t a = oge.find('|');
  const size_t b = a == std::string::npos ? a : oge.find('|', a + 1);
  const size_t c = b == std::string::npos ? b : oge.find('|', b + 1);
  if (c == std::string::npos) return false;
  k = {oge.substr(0, a), oge.substr(a + 1, c - a - 1), oge.substr(c + 1)};
  return true;
}

void bozukKaydiSil(const std::string& ad) {
  std::vector<std::string> liste = listeOku(BOZUK_ANAHTARI);
  const size_t once = liste.size();
  liste.erase(std::remove_if(liste.begin(), liste.end(),
                             [&](const std::string& o) {
                               BozukKayit k;
                               return bozukKayitCoz(o, k) && k.ad == ad;
                             }),
              liste.end());
  if (liste.size() != once) listeYaz(BOZUK_ANAHTARI, liste);
}

// The marker of a plug-in being loaded: a file per process in the state folder, holding the
// plug-in's path from before its library is opened until its start is over. One left by a process
// that is gone means that process died inside the plug-in.
constexpr const char* ISARET_ONEKI = "eklenti-yukleniyor-";

std::string isaretYolu(pid_t pid) {
  const std::string klasor = kullaniciDurumKlasoru();
  return klasor.empty() ? std::string() : klasor + ISARET_ONEKI + std::to_string(pid);
}

class YuklemeIsareti {
 public:
  explicit YuklemeIsareti(const std::string& eklentiYolu) : yol_(isaretYolu(::getpid())) {
    if (yol_.empty()) return;
    std::error_code hk;
    std::filesystem::create_directories(dizinKismi(yol_), hk);
    const int fd = ::open(yol_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      gunlukUyari("Eklenti yükleme işareti yazılamadı: {}", yol_);
      yol_.clear();
      return;
    }
    const std::string satir = eklentiYolu + "\n";
    const bool tamam = ::write(fd, satir.data(), satir.size()) == static_cast<ssize_t>(satir.size());
    ::close(fd);
    if (!tamam) gunlukUyari("Eklenti yükleme işareti yazılamadı: {}", yol_);
  }
  // An exception thrown through the loader (a library's constructor that throws) leaves the
  // loader's state undefined and ends the program: the marker then stays for the next start.
  ~YuklemeIsareti() {
    if (!yol_.empty() && std::uncaught_exceptions() == istisnalar_) ::unlink(yol_.c_str());
  }
  YuklemeIsareti(const YuklemeIsareti&) = delete;
  YuklemeIsareti& operator=(const YuklemeIsareti&) = delete;

 private:
  std::string yol_;
  int istisnalar_ = std::uncaught_exceptions();
};

}  // namespace

std::vector<std::string> EklentiYoneticisi::kapaliEklentiler() { return listeOku(KAPALI_ANAHTARI); }

std::vector<std::pair<std::string, std::string>> EklentiYoneticisi::bozukEklentiler() {
  std::vector<std::pair<std::string, std::string>> sonuc;
  for (const std::string& o : listeOku(BOZUK_ANAHTARI)) {
    BozukKayit k;
    if (bozukKayitCoz(o, k)) sonuc.emplace_back(k.ad, k.neden);
  }
  return sonuc;
}

void EklentiYoneticisi::yarimKalanYuklemeler() {
  namespace fs = std::filesystem;
  const std::string klasor = kullaniciDurumKlasoru();
  if (klasor.empty()) return;
  std::error_code hk;
  fs::directory_iterator it(fs::path(klasor), hk);
  if (hk) return;
  std::vector<fs::path> isaretler;
  for (; it != fs::directory_iterator(); it.increment(hk)) {
    if (hk) break;
    const std::string ad = it->path().filename().string();
    if (ad.rfind(ISARET_ONEKI, 0) != 0) continue;
    const std::string sayi = ad.substr(std::char_traits<char>::length(ISARET_ONEKI));
    if (sayi.empty() || sayi.size() > 9 || sayi.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(sayi));
    // This process's own, or one of a process still running (another instance loading now).
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    isaretler.push_back(it->path());
  }
  for (const fs::path& p : isaretler) {
    std::string eklentiYolu;
    {
      std::ifstream f(p);
      std::getline(f, eklentiYolu);
    }
    fs::remove(p, hk);
    if (eklentiYolu.empty()) continue;
    const std::string ad = dosyaAdi(eklentiYolu);
    kapaliListeyeEkle(ad);
    hata("Eklenti '" + ad + "' yüklenirken program kapandı; kapatıldı ve sonraki açılışlarda "
         "yüklenmeyecek. Eklenti Yöneticisi'nden yeniden açılabilir.");
    bildirimler_.push_back(sonHata_);
  }
}

bool EklentiYoneticisi::bozukDosya(const std::string& yol, const std::string& neden) {
  const std::string ad = dosyaAdi(yol);
  bozukKaydiSil(ad);
  std::string kayitNedeni = neden;
  std::replace(kayitNedeni.begin(), kayitNedeni.end(), '/', ' ');
  std::vector<std::string> liste = listeOku(BOZUK_ANAHTARI);
  liste.push_back(ad + "|" + dosyaKimligi(yol) + "|" + kayitNedeni);
  listeYaz(BOZUK_ANAHTARI, liste);
  return hata(neden + ": " + yol);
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
  kapaliListeyeEkle(ad);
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
  // A start that died inside a plug-in left its marker: that plug-in is turned off first.
  yarimKalanYuklemeler();
  // Read once for the whole folder: the lists are settings, parsed from their text.
  const std::vector<std::string> kapalilar = kapaliEklentiler();
  std::vector<BozukKayit> bozuklar;
  for (const std::string& o : listeOku(BOZUK_ANAHTARI))
    if (BozukKayit k; bozukKayitCoz(o, k)) bozuklar.push_back(std::move(k));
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
    const std::string dosya = it->path().filename().string();
    const std::string yol = klasor + "/" + dosya;
    if (std::any_of(bozuklar.begin(), bozuklar.end(), [&](const BozukKayit& k) {
          return k.ad == dosya && k.kimlik == dosyaKimligi(yol);
        })) {
      gunlukUyari("Eklenti dosyası değişmedi, yeniden denenmedi ({}): {}", dosya, yol);
      continue;
    }
    if (yukle(yol)) ++sayi;
  }
  // A broken file taken out of the folder is forgotten.
  std::vector<std::string> kalanlar = listeOku(BOZUK_ANAHTARI);
  const size_t once = kalanlar.size();
  kalanlar.erase(std::remove_if(kalanlar.begin(), kalanlar.end(),
                                [&](const std::string& o) {
                                  BozukKayit k;
                                  std::error_code vk;
                                  return bozukKayitCoz(o, k) && !fs::exists(fs::path(klasor) / k.ad, vk) && !vk;
                                }),
                 kalanlar.end());
  if (kalanlar.size() != once) listeYaz(BOZUK_ANAHTARI, kalanlar);
  return sayi;
}

bool EklentiYoneticisi::yukle(const std::string& yol) {
  const std::string ad = dosyaAdi(yol);
  for (const YukluEklenti& e : eklentiler_)
    if (dosyaAdi(e.yol) == ad) return false;

  // Held until the plug-in has started: a crash in its library's constructors or its start leaves
  // the marker behind for the next start.
  const YuklemeIsareti isaret(yol);
  void* modul = dlopen(yol.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!modul) return bozukDosya(yol, "Paylaşımlı nesne (.so) yüklenemedi");
  auto apiSurum = reinterpret_cast<ApiSurumIslevi>(dlsym(modul, "zerkaEklentiApiSurum"));
  auto olustur = reinterpret_cast<OlusturIslevi>(dlsym(modul, "zerkaEklentiOlustur"));
  auto yokEt = reinterpret_cast<YokEtIslevi>(dlsym(modul, "zerkaEklentiYokEt"));
  if (!apiSurum || !olustur || !yokEt) {
    dlclose(modul);
    return bozukDosya(yol, "Eklenti export'ları eksik");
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
    return bozukDosya(yol, "Eklenti API sürümü uyumsuz (" + std::to_string(surum) + " != " +
                               std::to_string(EKLENTI_API_SURUMU) + ")");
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
  bozukKaydiSil(ad);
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
  listeYaz(KAPALI_ANAHTARI, liste);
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
