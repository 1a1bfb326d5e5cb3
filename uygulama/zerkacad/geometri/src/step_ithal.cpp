// STEP import made ready for the scene, with the geometry cache beside the STEP file.
#include "zerka/geometri/step_ithal.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "onbellek_dosyasi.h"
#include "onbellek_imzasi.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/yol.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri {

namespace {

constexpr char MAGIC[4] = {'Z', 'R', 'C', '1'};
// Smallest node record: name length, has-body byte, child count.
constexpr size_t EN_KUCUK_KAYIT = 4 + 1 + 4;
const Vec3<float> VARSAYILAN_RENK{0.62f, 0.66f, 0.72f};

using Saat = std::chrono::steady_clock;

double milisaniye(Saat::time_point bas) {
  return std::chrono::duration<double, std::milli>(Saat::now() - bas).count();
}

// Little-endian writer that hands its bytes to the file every few megabytes, and to the keyed
// hash when there is one; or, with `sadeceSay`, only counts them.
class Yazici {
 public:
  explicit Yazici(DosyaDegistirici* dosya, OnbellekImzaci* imzaci = nullptr, bool sadeceSay = false)
      : dosya_(dosya), imzaci_(imzaci), sadeceSay_(sadeceSay) {}
  std::string tampon;
  uint64_t sayac = 0;

  void yaz(const void* veri, size_t n) {
    sayac += n;
    if (sadeceSay_) return;
    tampon.append(static_cast<const char*>(veri), n);
    if (dosya_ && tampon.size() >= (4u << 20)) bosalt();
  }
  template <typename T>
  void yaz(T deger) {
    yaz(&deger, sizeof deger);
  }
  template <typename T>
  void dizi(const std::vector<T>& v) {
    yaz<uint32_t>(static_cast<uint32_t>(v.size()));
    if (!v.empty()) yaz(v.data(), v.size() * sizeof(T));
  }
  void bosalt() {
    if (!dosya_) return;
    if (imzaci_) imzaci_->ekle(tampon);
    dosya_->yaz(tampon);
    tampon.clear();
  }

 private:
  DosyaDegistirici* dosya_;
  OnbellekImzaci* imzaci_;
  bool sadeceSay_;
};

// The kernel bytes of every body, in pre-order: made once, for the count of the cache's bytes
// that its header records and for the records themselves.
void brepleriYaz(const std::vector<HazirDugum>& dugumler, std::vector<std::string>& brepler) {
  for (const HazirDugum& d : dugumler) {
    if (d.govdeVar) brepler.push_back(brepBaytYaz(d.govde.govde));
    brepleriYaz(d.cocuklar, brepler);
  }
}

void dugumYaz(Yazici& y, const HazirDugum& d, const std::vector<std::string>& brepler, size_t& sira) {
  y.yaz<uint32_t>(static_cast<uint32_t>(d.ad.size()));
  y.yaz(d.ad.data(), d.ad.size());
  y.yaz<uint8_t>(d.govdeVar ? 1 : 0);
  if (d.govdeVar) {
    y.yaz<uint8_t>(d.govde.renkVar ? 1 : 0);
    y.yaz(d.govde.renk.x);
    y.yaz(d.govde.renk.y);
    y.yaz(d.govde.renk.z);
    y.dizi(d.ag.kosesler);
    y.dizi(d.ag.indeksler);
    const SinirKutusu& k = d.ag.sinir;
    for (float f : {k.min.x, k.min.y, k.min.z, k.maks.x, k.maks.y, k.maks.z}) y.yaz(f);
    y.yaz<int32_t>(d.ag.yuzSayisi);
    y.dizi(d.kenarlar.noktalar);
    y.yaz<int32_t>(d.kenarlar.kenarSayisi);
    y.dizi(d.noktalar.noktalar);
    y.yaz<int32_t>(d.noktalar.koseSayisi);
    const std::string& brep = brepler[sira++];
    y.yaz<uint32_t>(static_cast<uint32_t>(brep.size()));
    y.yaz(brep.data(), brep.size());
  }
  y.yaz<uint32_t>(static_cast<uint32_t>(d.cocuklar.size()));
  for (const HazirDugum& c : d.cocuklar) dugumYaz(y, c, brepler, sira);
}

void basliginiYaz(Yazici& y, const KaynakKimligi& kaynak, size_t kokSayisi, uint64_t kayitBoyutu) {
  y.yaz(MAGIC, 4);
  y.yaz<uint32_t>(ONBELLEK_SURUMU);
  y.yaz<uint64_t>(kaynak.boyut);
  y.yaz<int64_t>(kaynak.zaman);
  y.yaz<uint64_t>(kaynak.ozet);
  y.yaz<uint64_t>(kokSayisi);
  y.yaz<uint64_t>(kayitBoyutu);
}

// The header and every record into `y`; the byte count the header records is counted first.
void kayitlariYaz(Yazici& y, const KaynakKimligi& kaynak, const std::vector<HazirDugum>& kokler) {
  std::vector<std::string> brepler;
  brepleriYaz(kokler, brepler);
  Yazici sayan(nullptr, nullptr, true);
  size_t sira = 0;
  basliginiYaz(sayan, kaynak, kokler.size(), 0);
  for (const HazirDugum& d : kokler) dugumYaz(sayan, d, brepler, sira);
  sira = 0;
  basliginiYaz(y, kaynak, kokler.size(), sayan.sayac);
  for (const HazirDugum& d : kokler) dugumYaz(y, d, brepler, sira);
}

// Reader over the cache bytes; any short read or failed test clears `tamam` for good.
class Okur {
 public:
  explicit Okur(std::string_view v) : p_(v.data()), son_(v.data() + v.size()) {}
  bool tamam = true;

  size_t kalan() const { return static_cast<size_t>(son_ - p_); }
  template <typename T>
  T oku() {
    T v{};
    if (!tamam || kalan() < sizeof v) {
      tamam = false;
      return v;
    }
    std::memcpy(&v, p_, sizeof v);
    p_ += sizeof v;
    return v;
  }
  std::string_view baytlar(size_t n) {
    if (!tamam || kalan() < n) {
      tamam = false;
      return {};
    }
    std::string_view s(p_, n);
    p_ += n;
    return s;
  }
  // A counted array of fixed-size records: the count is checked against the bytes left first.
  template <typename T>
  bool dizi(std::vector<T>& v) {
    const uint32_t n = oku<uint32_t>();
    if (!tamam || n > kalan() / sizeof(T)) return tamam = false;
    v.resize(n);
    if (n) std::memcpy(v.data(), p_, n * sizeof(T));
    p_ += n * sizeof(T);
    return true;
  }

 private:
  const char* p_;
  const char* son_;
};

bool dugumOku(Okur& o, HazirDugum& d, std::vector<std::string_view>& govdeler, int derinlik) {
  if (derinlik > ONBELLEK_EN_DERIN) return false;
  const uint32_t adUzunlugu = o.oku<uint32_t>();
  if (!o.tamam || adUzunlugu > ONBELLEK_EN_UZUN_AD) return false;
  d.ad = std::string(o.baytlar(adUzunlugu));
  d.govdeVar = o.oku<uint8_t>() != 0;
  if (!o.tamam) return false;
  if (d.govdeVar) {
    d.govde.renkVar = o.oku<uint8_t>() != 0;
    d.govde.renk.x = o.oku<float>();
    d.govde.renk.y = o.oku<float>();
    d.govde.renk.z = o.oku<float>();
    if (!o.dizi(d.ag.kosesler) || !o.dizi(d.ag.indeksler)) return false;
    // Triangles index into this body's own vertices.
    if (d.ag.indeksler.size() % 3 != 0) return false;
    const size_t v = d.ag.kosesler.size();
    for (uint32_t i : d.ag.indeksler)
      if (i >= v) return false;
    SinirKutusu& k = d.ag.sinir;
    for (float* f : {&k.min.x, &k.min.y, &k.min.z, &k.maks.x, &k.maks.y, &k.maks.z}) *f = o.oku<float>();
    d.ag.yuzSayisi = o.oku<int32_t>();
    if (!o.dizi(d.kenarlar.noktalar) || d.kenarlar.noktalar.size() % 2 != 0) return false;
    d.kenarlar.kenarSayisi = o.oku<int32_t>();
    if (!o.dizi(d.noktalar.noktalar)) return false;
    d.noktalar.koseSayisi = o.oku<int32_t>();
    const uint32_t brepUzunlugu = o.oku<uint32_t>();
    const std::string_view brep = o.baytlar(brepUzunlugu);
    if (!o.tamam || brep.empty()) return false;
    govdeler.push_back(brep);
  }
  const uint32_t cocukSayisi = o.oku<uint32_t>();
  if (!o.tamam || cocukSayisi > ONBELLEK_EN_COK_COCUK || cocukSayisi > o.kalan() / EN_KUCUK_KAYIT)
    return false;
  // A child is made only once its record is being read, so every node held costs at least its
  // stored bytes: counts stated at each of the nested levels cannot add up past the file.
  for (uint32_t i = 0; i < cocukSayisi; ++i) {
    HazirDugum& c = d.cocuklar.emplace_back();
    if (!dugumOku(o, c, govdeler, derinlik + 1)) return false;
  }
  return o.tamam;
}

bool sonlu(const Vec3<float>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The stored render data of a rebuilt body, checked as any outside bytes: finite numbers, and
// face, edge and vertex numbers that name sub-shapes the body has (the scene sizes its tables by
// them). The box is made again from the vertices rather than taken as stored.
bool agGecerli(HazirDugum& d) {
  const BrepGovde& g = d.govde.govde;
  if (!sonlu(d.govde.renk)) return false;
  const int32_t yuz = g.altSekilSayisi(TopAbs_FACE);
  const int32_t kenar = g.altSekilSayisi(TopAbs_EDGE);
  const int32_t kose = g.altSekilSayisi(TopAbs_VERTEX);
  if (d.ag.yuzSayisi < 0 || d.ag.yuzSayisi > yuz) return false;
  if (d.kenarlar.kenarSayisi < 0 || d.kenarlar.kenarSayisi > kenar) return false;
  if (d.noktalar.koseSayisi < 0 || d.noktalar.koseSayisi > kose) return false;
  SinirKutusu kutu;
  for (const AgKosesi& k : d.ag.kosesler) {
    if (k.yuz < 1 || k.yuz > yuz || !sonlu(k.konum) || !sonlu(k.normal) || !sonlu(k.renk)) return false;
    kutu.genislet(k.konum);
  }
  for (const CizgiKosesi& k : d.kenarlar.noktalar)
    if (k.indeks < 1 || k.indeks > kenar || !sonlu(k.konum)) return false;
  for (const CizgiKosesi& k : d.noktalar.noktalar)
    if (k.indeks < 1 || k.indeks > kose || !sonlu(k.konum)) return false;
  d.ag.sinir = kutu;
  return true;
}

// The nodes with a body, in pre-order: the order the cache stores their bodies in and the order
// of the mesh jobs.
void govdeliDugumler(std::vector<HazirDugum>& dugumler, std::vector<HazirDugum*>& liste) {
  for (HazirDugum& d : dugumler) {
    if (d.govdeVar) liste.push_back(&d);
    govdeliDugumler(d.cocuklar, liste);
  }
}

// Runs `is(i)` for every i below n on `isciSayisi` threads that take the indices through one
// counter; stops taking new ones once `dur` answers true.
template <typename Is, typename Dur>
void paralelCalistir(size_t n, unsigned isciSayisi, Is&& is, Dur&& dur) {
  std::atomic<size_t> sonraki{0};
  auto dongu = [&] {
    for (;;) {
      const size_t i = sonraki.fetch_add(1);
      if (i >= n || dur()) return;
      is(i);
    }
  };
  if (isciSayisi <= 1) {
    dongu();
    return;
  }
  std::vector<std::thread> iplikler;
  iplikler.reserve(isciSayisi);
  for (unsigned w = 0; w < isciSayisi; ++w) iplikler.emplace_back(dongu);
  for (std::thread& t : iplikler) t.join();
}

HazirDugum hazirla(IthalDugum& kaynak) {
  HazirDugum d;
  d.ad = std::move(kaynak.ad);
  if (kaynak.govdeVar && kaynak.govde.govde.gecerli()) {
    d.govde = std::move(kaynak.govde);
    d.govdeVar = true;
  }
  d.cocuklar.reserve(kaynak.cocuklar.size());
  for (IthalDugum& c : kaynak.cocuklar) d.cocuklar.push_back(hazirla(c));
  return d;
}

size_t ithalGovdeSayisi(const std::vector<IthalDugum>& dugumler) {
  size_t n = 0;
  for (const IthalDugum& d : dugumler) n += (d.govdeVar ? 1 : 0) + ithalGovdeSayisi(d.cocuklar);
  return n;
}

}  // namespace

KaynakKimligi kaynakKimligiOku(const std::string& yol, const std::function<bool()>& iptal) {
  KaynakKimligi k;
  struct stat s {};
  if (::stat(yol.c_str(), &s) != 0) return k;
  k.boyut = static_cast<uint64_t>(s.st_size);
  // 100 ns ticks since 1601-01-01 UTC.
  constexpr int64_t FARK = 11644473600LL;
  k.zaman = (static_cast<int64_t>(s.st_mtim.tv_sec) + FARK) * 10000000LL + s.st_mtim.tv_nsec / 100;
  // A FIFO or device at the path is no known source (and is never waited on here): the reader
  // program meets it, where a cancel ends the wait.
  const int fd = duzenliDosyaAc(yol, true);
  std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
  if (!f) {
    if (fd >= 0) ::close(fd);
    return KaynakKimligi{};
  }
  XXH3_state_t* durum = XXH3_createState();
  XXH3_64bits_reset(durum);
  std::vector<char> tampon(1u << 20);
  size_t n = 0;
  uint64_t okunan = 0;
  bool kesildi = false;
  while ((n = std::fread(tampon.data(), 1, tampon.size(), f)) > 0) {
    XXH3_64bits_update(durum, tampon.data(), n);
    okunan += n;
    if (iptal && iptal()) {
      kesildi = true;
      break;
    }
  }
  const bool hata = std::ferror(f) != 0 || kesildi;
  std::fclose(f);
  k.ozet = XXH3_64bits_digest(durum);
  XXH3_freeState(durum);
  // A file that could not be read through is an unknown source.
  if (hata) return KaynakKimligi{};
  k.boyut = okunan;
  return k;
}

std::string onbellekYolu(const std::string& stepYolu) { return stepYolu + ".zrcache"; }

namespace {

// A folder of this user that no one else can write: nothing in it is another account's doing.
bool kisininKlasoruMu(const std::string& klasor, bool baglantiOlabilir) {
  struct stat st {};
  const int r = baglantiOlabilir ? ::stat(klasor.c_str(), &st) : ::lstat(klasor.c_str(), &st);
  return r == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// "<cache folder>/step/", made (0700) when missing; empty unless it ends up a folder of this user
// alone.
std::string stepOnbellekKlasoru() {
  const std::string kok = kullaniciOnbellekKlasoru();
  if (kok.empty()) return {};
  const std::string klasor = kok + "step/";
  for (size_t i = 1; i <= klasor.size(); ++i) {
    if (i < klasor.size() && klasor[i] != '/') continue;
    if (::mkdir(klasor.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return {};
  }
  // The folder itself is never a link: someone could point it at their own folder.
  return kisininKlasoruMu(klasor.substr(0, klasor.size() - 1), false) ? klasor : std::string();
}

}  // namespace

std::string onbellekKonumu(const std::string& stepYolu) {
  const std::string dizin = dizinKismi(stepYolu);
  if (kisininKlasoruMu(dizin.empty() ? std::string(".") : dizin, true)) return onbellekYolu(stepYolu);
  const std::string klasor = stepOnbellekKlasoru();
  if (klasor.empty()) return {};
  // One name for each STEP file, wherever its path is written from.
  std::error_code h;
  std::string tam = std::filesystem::weakly_canonical(std::filesystem::absolute(stepYolu, h), h).string();
  if (tam.empty()) tam = stepYolu;
  const XXH128_hash_t ozet = XXH3_128bits(tam.data(), tam.size());
  return fmt::format("{}{:016x}{:016x}.zrcache", klasor, ozet.high64, ozet.low64);
}

std::string yabanciOnbellekMetni(const std::string& yol) {
  return "STEP önbelleği kullanılmadı (başka bir hesabın ya da başkalarınca yazılabilir): " + yol;
}

std::string onbellekBaytlari(const KaynakKimligi& kaynak, const std::vector<HazirDugum>& kokler) {
  Yazici y(nullptr);
  kayitlariYaz(y, kaynak, kokler);
  return std::move(y.tampon);
}

bool onbellekYaz(const std::string& yol, const KaynakKimligi& kaynak, const std::vector<HazirDugum>& kokler) {
  // Through the core's replacement: a random temporary name made new (never through a link), the
  // bytes on disk before the rename. A link at the cache's own name is replaced, not followed, and
  // only this user can read or write the cache.
  DosyaDegistirici dosya(yol, {.baglantiyiIzle = false, .kip = 0600});
  if (!dosya.acik()) return false;
  // Marked with this user's key, the only cache the import reads: without a key none is written.
  OnbellekAnahtari anahtar{};
  if (!onbellekAnahtariAl(anahtar, true)) return false;
  OnbellekImzaci imzaci(anahtar);
  anahtar.fill(0);
  if (!imzaci.hazir()) return false;
  Yazici y(&dosya, &imzaci);
  kayitlariYaz(y, kaynak, kokler);
  y.bosalt();
  const OnbellekEtiketi etiket = imzaci.bitir();
  if (!imzaci.hazir()) return false;
  dosya.yaz(std::string_view(ONBELLEK_ETIKET_ISARETI, 4));
  dosya.yaz(std::string_view(reinterpret_cast<const char*>(etiket.data()), etiket.size()));
  // A cache cut short by a full disk does not take the old one's place.
  return dosya.bitir() == DosyaDegistirmeSonucu::Tamam;
}

uint64_t onbellekEnBuyuk(uint64_t stepBoyutu) {
  // A mesh takes a few times the text that describes its surface, and an assembly stores every
  // placed part whole: a generous factor over the STEP bytes and a floor for small files.
  constexpr uint64_t TABAN = 256ull << 20;
  constexpr uint64_t CARPAN = 64;
  return stepBoyutu > (UINT64_MAX - TABAN) / CARPAN ? UINT64_MAX : TABAN + CARPAN * stepBoyutu;
}

// The 48-byte header: signature, version, the source it was made from, the count of roots and the
// bytes of header and records. False when it is not one of ours, of this version and, when given,
// of that source.
static bool basligiOku(Okur& o, const KaynakKimligi* beklenen, uint64_t& kokSayisi, uint64_t& kayitBoyutu) {
  const std::string_view magic = o.baytlar(4);
  if (!o.tamam || std::memcmp(magic.data(), MAGIC, 4) != 0) return false;
  const uint32_t surum = o.oku<uint32_t>();
  KaynakKimligi k;
  k.boyut = o.oku<uint64_t>();
  k.zaman = o.oku<int64_t>();
  k.ozet = o.oku<uint64_t>();
  kokSayisi = o.oku<uint64_t>();
  kayitBoyutu = o.oku<uint64_t>();
  return o.tamam && surum == ONBELLEK_SURUMU && (!beklenen || k == *beklenen) && kokSayisi <= ONBELLEK_EN_COK_KOK;
}

// The cache's bytes are its header and records, then at most this user's mark.
static bool boyutKaydaUyar(uint64_t boyut, uint64_t kayitBoyutu) {
  if (kayitBoyutu < ONBELLEK_BASLIK_BOYUTU) return false;
  return boyut == kayitBoyutu || (kayitBoyutu <= UINT64_MAX - ONBELLEK_ETIKET_BOYUTU &&
                                  boyut == kayitBoyutu + ONBELLEK_ETIKET_BOYUTU);
}

OnbellekDurumu onbellekBasligiDenetle(std::string_view baslik, uint64_t dosyaBoyutu,
                                      const KaynakKimligi& beklenen, const char** neden) {
  Okur o(baslik);
  uint64_t kokSayisi = 0, kayitBoyutu = 0;
  if (!basligiOku(o, &beklenen, kokSayisi, kayitBoyutu)) return OnbellekDurumu::Yok;
  // A cut or padded cache is damage as a record cut short is; one far too large is named so.
  if (dosyaBoyutu > onbellekEnBuyuk(beklenen.boyut)) {
    if (neden) *neden = "boyutu kaynağına göre çok büyük";
    return OnbellekDurumu::Bozuk;
  }
  return boyutKaydaUyar(dosyaBoyutu, kayitBoyutu) ? OnbellekDurumu::Tamam : OnbellekDurumu::Bozuk;
}

OnbellekDurumu onbellekCoz(std::string_view baytlar, const KaynakKimligi* beklenen, OnbellekAgaci& agac) {
  agac = {};
  Okur baslik(baytlar);
  uint64_t kokSayisi = 0, kayitBoyutu = 0;
  if (!basligiOku(baslik, beklenen, kokSayisi, kayitBoyutu)) return OnbellekDurumu::Yok;
  // The records end where the header says; nothing but a mark's bytes may follow them.
  if (!boyutKaydaUyar(baytlar.size(), kayitBoyutu)) return OnbellekDurumu::Bozuk;
  Okur o(baytlar.substr(ONBELLEK_BASLIK_BOYUTU, kayitBoyutu - ONBELLEK_BASLIK_BOYUTU));
  if (kokSayisi > o.kalan() / EN_KUCUK_KAYIT) return OnbellekDurumu::Bozuk;
  for (uint64_t i = 0; i < kokSayisi; ++i) {
    if (!dugumOku(o, agac.kokler.emplace_back(), agac.govdeBaytlari, 0)) {
      agac = {};
      return OnbellekDurumu::Bozuk;
    }
  }
  if (o.kalan() != 0) {
    agac = {};
    return OnbellekDurumu::Bozuk;
  }
  return OnbellekDurumu::Tamam;
}

OnbellekDurumu onbellekOku(std::string_view baytlar, const KaynakKimligi* beklenen,
                           std::vector<HazirDugum>& kokler, unsigned isciSayisi,
                           const std::function<bool()>& iptal) {
  kokler.clear();
  // Only a cache this user's program wrote belongs to the bytes its header names: the mark covers
  // that header (the STEP file's size, time and content hash) with every record. Any other cache,
  // one copied in with a project or made by someone else for the same STEP bytes, is not read.
  std::string_view kayitlar;
  if (!onbellekEtiketiDogrula(baytlar, kayitlar)) {
    gunlukBilgi("STEP önbelleği bu kullanıcının işaretini taşımıyor, kullanılmadı");
    return OnbellekDurumu::Yok;
  }
  OnbellekAgaci agac;
  const OnbellekDurumu d = onbellekCoz(kayitlar, beklenen, agac);
  if (d != OnbellekDurumu::Tamam) return d;
  std::vector<HazirDugum*> dugumler;
  govdeliDugumler(agac.kokler, dugumler);
  if (dugumler.size() != agac.govdeBaytlari.size()) return OnbellekDurumu::Bozuk;
  if (iptal && iptal()) return OnbellekDurumu::Yok;
  const Saat::time_point okumaBas = Saat::now();
  std::atomic<bool> gecersiz{false};
  // The bodies were checked before this program wrote them: rebuilt on every worker without the
  // kernel's shape check (numbers that are not finite are still refused).
  paralelCalistir(
      dugumler.size(), std::max(1u, std::min<unsigned>(isciSayisi, static_cast<unsigned>(dugumler.size()))),
      [&](size_t i) {
        BrepGovde g = denetlenmisBrepBaytOku(std::string(agac.govdeBaytlari[i]));
        if (!g.gecerli()) gecersiz = true;
        dugumler[i]->govde.govde = std::move(g);
        if (!gecersiz && !agGecerli(*dugumler[i])) gecersiz = true;
      },
      [&] { return gecersiz.load() || (iptal && iptal()); });
  if (iptal && iptal()) return OnbellekDurumu::Yok;
  if (gecersiz) return OnbellekDurumu::Bozuk;
  gunlukBilgi("STEP önbellek gövdeleri: {} gövde, bu kullanıcının önbelleği, okuma {:.0f} ms", dugumler.size(),
              milisaniye(okumaBas));
  kokler = std::move(agac.kokler);
  return OnbellekDurumu::Tamam;
}

unsigned agIsciSayisi(unsigned donanimIplikleri, size_t isSayisi) {
  if (donanimIplikleri == 0) return 1;
  const size_t w = std::min<size_t>(std::max(donanimIplikleri, 2u) - 1, std::max<size_t>(isSayisi, 1));
  return static_cast<unsigned>(w);
}

size_t govdeSayisi(const std::vector<HazirDugum>& kokler) {
  size_t n = 0;
  for (const HazirDugum& d : kokler) n += (d.govdeVar ? 1 : 0) + govdeSayisi(d.cocuklar);
  return n;
}

std::vector<HazirDugum> stepIthalEt(const std::string& yol, GorevBaglam& gorev, std::string* bildirim) {
  std::vector<HazirDugum> sonuc;
  if (bildirim) bildirim->clear();
  const std::string onbellek = onbellekKonumu(yol);
  const KaynakKimligi kaynak = kaynakKimligiOku(yol, [&gorev] { return gorev.iptalMi(); });
  if (gorev.iptalMi()) return {};
  const bool kaynakBilinir = kaynak.boyut != ~uint64_t(0);
  const unsigned donanim = std::thread::hardware_concurrency();

  // A cache beside the STEP file in a folder that is not this user's alone is never looked at;
  // when one is there and not this user's, the person hears it was passed over.
  const std::string yaninda = onbellekYolu(yol);
  if (onbellek != yaninda) {
    struct stat st {};
    if (::lstat(yaninda.c_str(), &st) == 0 &&
        (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || !S_ISREG(st.st_mode))) {
      gunlukUyari("{}", yabanciOnbellekMetni(yaninda));
      if (bildirim) *bildirim = yabanciOnbellekMetni(yaninda);
    }
  }

  // The cache, when it is this user's alone and was made from exactly these bytes: judged by its
  // owner, header and size before its body is read.
  OnbellekDosyasi onbellekDosyasi(kaynakBilinir ? onbellek : std::string(), &kaynak,
                                  [&gorev] { return gorev.iptalMi(); });
  if (onbellekDosyasi.durum() == OnbellekDurumu::Bozuk) {
    if (*onbellekDosyasi.bozukNedeni()) {
      gunlukUyari("STEP önbellek bozuk ({}), yeniden üretilecek: {}", onbellekDosyasi.bozukNedeni(),
                  onbellek);
    } else {
      gunlukUyari("STEP önbellek bozuk, yeniden üretilecek: {}", onbellek);
    }
  }
  if (onbellekDosyasi.durum() == OnbellekDurumu::Yabanci) {
    gunlukUyari("{}", yabanciOnbellekMetni(onbellek));
    if (bildirim) *bildirim = yabanciOnbellekMetni(onbellek);
  }
  if (onbellekDosyasi.var()) {
    gorev.ilerleme(0.2f, "Önbellekten yükleniyor");
    OnbellekDurumu d = OnbellekDurumu::Bozuk;
    try {
      d = onbellekOku(onbellekDosyasi.baytlar(), &kaynak, sonuc, agIsciSayisi(donanim, SIZE_MAX),
                      [&gorev] { return gorev.iptalMi(); });
    } catch (const std::bad_alloc&) {
      // More than this process can hold now: the STEP file is read instead.
      d = OnbellekDurumu::Bozuk;
    }
    onbellekDosyasi.birak();
    if (d == OnbellekDurumu::Tamam) {
      gunlukBilgi("STEP önbellekten yüklendi (anında): {}", yol);
      gorev.ilerleme(1.0f, "Önbellekten yüklendi");
      return sonuc;
    }
    sonuc.clear();
    if (d == OnbellekDurumu::Bozuk) gunlukUyari("STEP önbellek bozuk, yeniden üretilecek: {}", onbellek);
  }
  if (gorev.iptalMi()) return {};

  const Saat::time_point okumaBas = Saat::now();
  std::string neden;
  std::vector<IthalDugum> kokler = stepHiyerarsiOku(
      yol, [&gorev](float d, std::string_view m) { gorev.ilerleme(d, m); },
      [&gorev] { return gorev.iptalMi(); }, &neden);
  if (gorev.iptalMi()) return {};
  if (kokler.empty() && bildirim) {
    // Without the reader program nothing is read, and a file refused for what it holds is not
    // read either: the person hears why.
    if (std::string eksik = okuyucuEksikMetni(); !eksik.empty()) {
      *bildirim = std::move(eksik);
    } else if (!neden.empty()) {
      *bildirim = "STEP okunamadı: " + yol + " — " + neden;
    }
  }
  gunlukBilgi("STEP parse: {:.0f} ms", milisaniye(okumaBas));
  const size_t N = ithalGovdeSayisi(kokler);
  sonuc.reserve(kokler.size());
  for (IthalDugum& k : kokler) sonuc.push_back(hazirla(k));
  kokler.clear();

  std::vector<HazirDugum*> isler;
  govdeliDugumler(sonuc, isler);
  const Saat::time_point agBas = Saat::now();
  const unsigned W = agIsciSayisi(donanim, isler.size());
  // Instances of one part share their shape data, and meshing writes into it: with several
  // workers every body gets shape data of its own first.
  if (W > 1 && isler.size() > 1) {
    for (size_t k = 0; k < isler.size(); ++k) {
      if (gorev.iptalMi()) return {};
      BrepGovde kopya = derinKopya(isler[k]->govde.govde);
      if (kopya.gecerli()) {
        kopya.yuzRenkleriAyarla(isler[k]->govde.govde.yuzRenkleri());
        isler[k]->govde.govde = std::move(kopya);
      }
      if (N > 0) gorev.ilerleme(0.44f + 0.06f * float(k + 1) / float(N), "Geometri ayrıştırılıyor");
    }
  }
  std::atomic<size_t> biten{0};
  paralelCalistir(
      isler.size(), W,
      [&](size_t i) {
        HazirDugum& d = *isler[i];
        const Vec3<float> renk = d.govde.renkVar ? d.govde.renk : VARSAYILAN_RENK;
        d.ag = d.govde.govde.ucgenle(renk, -1.0);
        d.kenarlar = d.govde.govde.kenarlariCikar(-1.0);
        d.noktalar = d.govde.govde.noktalariCikar();
        const size_t n = biten.fetch_add(1) + 1;
        if (N > 0) gorev.ilerleme(0.5f + 0.5f * float(n) / float(N), "Ağ üretiliyor (paralel)");
      },
      [&] { return gorev.iptalMi(); });
  gunlukBilgi("STEP ağ üretimi: {} gövde, {} işçi, {:.0f} ms", isler.size(), W, milisaniye(agBas));
  if (gorev.iptalMi()) return {};
  if (!sonuc.empty() && kaynakBilinir && !onbellek.empty() && onbellekYaz(onbellek, kaynak, sonuc))
    gunlukBilgi("STEP önbelleği yazıldı: {}", onbellek);
  return sonuc;
}

}  // namespace zerka::geometri
