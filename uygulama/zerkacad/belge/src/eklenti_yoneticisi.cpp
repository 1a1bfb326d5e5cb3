#include "zerka/belge/eklenti_yoneticisi.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "zerka/belge/eklenti_korumasi.h"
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

// How the load of a library (its constructors running) is named to the guard and the marker.
constexpr const char* YUKLEME = "yükleme";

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

void EklentiYoneticisi::yarimKalanCagrilar() {
  for (const YarimKalanCagri& c : yarimKalanCagrilariAl()) {
    const std::string ad = dosyaAdi(c.yol);
    kapaliListeyeEkle(ad);
    const std::string ne = c.cagri.empty() || c.cagri == YUKLEME ? "yüklenirken" : c.cagri + " sırasında";
    hata("Eklenti '" + ad + "' " + ne +
         " program kapandı; kapatıldı ve sonraki açılışlarda yüklenmeyecek. "
         "Eklenti Yöneticisi'nden yeniden açılabilir.");
    bildirimler_.push_back(sonHata_);
  }
  // A state folder others can write: the markers are not used, and the person is told once.
  const std::string sorun = eklentiIziSorunuAl();
  if (!sorun.empty()) bildirimler_.push_back(sorun);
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

bool eklentiKorumali(const std::shared_ptr<EklentiSahibi>& sahip, const char* ne, void (*cagri)(void*),
                     void* veri) {
  return sahip->yonetici != nullptr && sahip->yonetici->korumali(sahip, ne, cagri, veri);
}

bool EklentiYoneticisi::korumali(const std::shared_ptr<EklentiSahibi>& sahip, const char* ne,
                                 void (*cagri)(void*), void* veri) {
  std::string neden;
  {
    const EklentiIzi iz(sahip->yol, ne);
    const KayitAnligi once = kayitAnligi(cekirdek_);
    ++cagriDerinligi_;
    try {
      cagri(veri);
    } catch (const std::exception& e) {
      neden = e.what()[0] ? e.what() : "adı olmayan bir istisna";
    } catch (...) {
      neden = "bilinmeyen bir istisna";
    }
    --cagriDerinligi_;
    yeniKayitlariSahiplen(cekirdek_, once, sahip);
  }
  if (neden.empty()) return true;
  cokenEklenti(*sahip, ne, neden);
  return false;
}

void EklentiYoneticisi::cokenEklenti(EklentiSahibi& sahip, const char* cagri, const std::string& neden) {
  sahip.acik = false;
  for (YukluEklenti& e : eklentiler_)
    if (e.sahip.get() == &sahip) e.etkin = false;
  const std::string ad = dosyaAdi(sahip.yol);
  // Named once: what it throws while it is taken out afterwards goes to the log only.
  if (sahip.hataVerdi) {
    gunlukHata("Eklenti '{}' {} sırasında yine hata verdi ({})", ad, cagri, neden);
    return;
  }
  sahip.hataVerdi = true;
  kapaliListeyeEkle(ad);
  hata("Eklenti '" + ad + "' " + cagri + " sırasında hata verdi (" + neden +
       "); kapatıldı ve sonraki açılışlarda yüklenmeyecek. Eklenti Yöneticisi'nden yeniden açılabilir.");
  bildirimler_.push_back(sonHata_);
}

EklentiYoneticisi::EklentiYoneticisi(Cekirdek& cekirdek, Sahne& sahne) : cekirdek_(cekirdek), sahne_(sahne) {
  eklentiIziniTut();
}

EklentiYoneticisi::~EklentiYoneticisi() {
  while (!eklentiler_.empty()) kaldir(eklentiler_.size() - 1);
  cokenleriKaldir();
  eklentiIziniBirak();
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
  // A process that died inside a plug-in left its marker: that plug-in is turned off first.
  yarimKalanCagrilar();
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

  auto sahip = std::make_shared<EklentiSahibi>();
  sahip->yol = yol;
  sahip->yonetici = this;
  // The library's constructors are the plug-in's code. One that throws through the loader leaves
  // the loader's state undefined, and the program ends with the marker naming the plug-in.
  void* modul = nullptr;
  {
    const EklentiIzi iz(yol, YUKLEME);
    modul = dlopen(yol.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (!modul) return bozukDosya(yol, "Paylaşımlı nesne (.so) yüklenemedi");
  YukluEklenti kayit;
  kayit.yol = yol;
  kayit.modul = modul;
  kayit.sahip = sahip;
  auto apiSurum = reinterpret_cast<ApiSurumIslevi>(dlsym(modul, "zerkaEklentiApiSurum"));
  auto olustur = reinterpret_cast<OlusturIslevi>(dlsym(modul, "zerkaEklentiOlustur"));
  auto yokEt = reinterpret_cast<YokEtIslevi>(dlsym(modul, "zerkaEklentiYokEt"));
  if (!apiSurum || !olustur || !yokEt) {
    birak(kayit);
    return bozukDosya(yol, "Eklenti export'ları eksik");
  }
  int surum = 0;
  if (!eklentiKorumali(sahip, "zerkaEklentiApiSurum", [&] { surum = apiSurum(); })) {
    birak(kayit);
    return false;
  }
  if (surum != EKLENTI_API_SURUMU) {
    birak(kayit);
    return bozukDosya(yol, "Eklenti API sürümü uyumsuz (" + std::to_string(surum) + " != " +
                               std::to_string(EKLENTI_API_SURUMU) + ")");
  }
  kayit.yokEtIslevi = yokEt;
  bool basladi = false;
  bool tamam = eklentiKorumali(sahip, "zerkaEklentiOlustur", [&] { kayit.nesne = olustur(); });
  if (tamam && kayit.nesne)
    tamam = eklentiKorumali(sahip, "baslat", [&] { basladi = kayit.nesne->baslat(this); });
  if (tamam && basladi) {
    tamam = eklentiKorumali(sahip, "bilgi", [&] { kayit.bilgi = kayit.nesne->bilgi(); });
    // A plug-in that started and then failed is shut down as it would be at the end.
    if (!tamam) eklentiKorumali(sahip, "kapat", [&] { kayit.nesne->kapat(this); });
  }
  if (!tamam || !basladi) {
    // An object that was made goes back to its library; its kapat is not called after a refusal.
    birak(kayit);
    return tamam ? hata("Eklenti başlatılamadı: " + yol) : false;
  }
  kayit.etkin = true;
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
  // Its commands, handlers and providers call nothing from here on.
  kayit.sahip->acik = false;
  if (kayit.nesne) eklentiKorumali(kayit.sahip, "kapat", [&] { kayit.nesne->kapat(this); });
  // A plug-in may be removed while its code runs (from its own per-frame hook): its object and
  // library must outlive that call, so they are released once no call into a plug-in runs.
  if (guncelleniyor_ || cagriDerinligi_ > 0) {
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

void EklentiYoneticisi::birak(YukluEklenti& kayit) {
  kayit.sahip->acik = false;
  if (kayit.nesne && kayit.yokEtIslevi) {
    Eklenti* nesne = kayit.nesne;
    YokEtIslevi yokEt = kayit.yokEtIslevi;
    eklentiKorumali(kayit.sahip, "zerkaEklentiYokEt", [&] { yokEt(nesne); });
  }
  kayit.nesne = nullptr;
  // What it registered leaves the core, and its code leaves the program's boxes, while its library
  // is still there: the registries and every copy then hold the program's own code only.
  kayitlariKaldir(cekirdek_, *kayit.sahip);
  kutulariBirak(*kayit.sahip);
  if (kayit.modul) {
    const EklentiIzi iz(kayit.yol, "kaldırma");
    dlclose(kayit.modul);
    kayit.modul = nullptr;
  }
  kayit.sahip->yonetici = nullptr;
}

void EklentiYoneticisi::serbestBirak(YukluEklenti& kayit) {
  birak(kayit);
  gunlukBilgi("Eklenti kaldırıldı: {}", kayit.yol);
}

void EklentiYoneticisi::cokenleriKaldir() {
  if (guncelleniyor_ || cagriDerinligi_ > 0) return;
  for (YukluEklenti& kayit : std::exchange(bekleyenler_, {})) serbestBirak(kayit);
  for (size_t i = eklentiler_.size(); i-- > 0;)
    if (eklentiler_[i].sahip->hataVerdi) kaldir(i);
}

void EklentiYoneticisi::guncelle(float dt) {
  // A hook that asks for another update gets none: the walk below is not re-entrant.
  if (guncelleniyor_) return;
  // Plug-ins whose commands or handlers failed since the last frame go first.
  cokenleriKaldir();
  guncelleniyor_ = true;
  // By index, re-reading the size: a hook may load plug-ins (the list grows and may move) or
  // remove them (kaldir keeps siradaki_ on the next record).
  for (siradaki_ = 0; siradaki_ < eklentiler_.size();) {
    const YukluEklenti& e = eklentiler_[siradaki_++];
    if (!e.etkin || !e.nesne) continue;
    // Copies: the hook may move the list.
    Eklenti* nesne = e.nesne;
    const std::shared_ptr<EklentiSahibi> sahip = e.sahip;
    eklentiKorumali(sahip, "guncelle", [&] { nesne->guncelle(this, dt); });
  }
  guncelleniyor_ = false;
  cokenleriKaldir();
}

}  // namespace zerka
