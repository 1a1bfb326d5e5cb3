/*
 * Keeps a recovery copy of a document with unsaved changes, written in the background, and offers
 * copies left by ended processes. The caller drives it through tik, and vade says when the next
 * tik is due; yazim_ holds the one running write, bekleyen_ the oldest change waiting for a write
 * and yazimdaki_ the oldest change in the running one. A failed write puts its changes back in the
 * queue, and a document without unsaved changes loses its copy. At startup kalanKurtarmalar
 * collects what was left behind and kurtarmalariSor asks about it one copy at a time.
 */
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
#include "zerka/ui/bildirim.h"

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
  // Copies of this process are judged by g_canliKopyalar instead. A file with our pid that is not
  // in that set comes from a closed document or from an earlier process that had the same number,
  // and may be offered.
  if (pid == static_cast<long>(::getpid())) return false;
  std::error_code h1, h2;
  const fs::path o = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", h1);
  const fs::path biz = fs::read_symlink("/proc/self/exe", h2);
  // A live pid alone proves little, as the system reuses numbers: the executable must be the same
  // too. If either link cannot be read, the process counts as gone.
  return !h1 && !h2 && o == biz;
}

void kaldir(const std::string& yol) {
  std::error_code h;
  fs::remove(yol, h);
}

}  // namespace

KurtarmaKopyasi::KurtarmaKopyasi(std::string klasor, int sira) : klasor_(std::move(klasor)) {
  // For process 4711 and document 0 the name is "kurtarma-4711-0.zerkacad". klasor_ is joined as
  // it stands and so must end with a separator. kalanKurtarmalar compares this path as text, so it
  // needs the folder spelled the same way.
  yol_ = klasor_ + ON_EK + std::to_string(::getpid()) + "-" + std::to_string(sira) + UZANTI;
  notYolu_ = yol_ + NOT_UZANTISI;
  std::lock_guard<std::mutex> k(g_kilit);
  g_canliKopyalar.insert(yol_);
}

KurtarmaKopyasi::~KurtarmaKopyasi() {
  // The write is finished before the path leaves the set, so a copy still being written is not
  // listed as left behind. The files themselves stay; only sil removes them.
  bekle();
  std::lock_guard<std::mutex> k(g_kilit);
  g_canliKopyalar.erase(yol_);
}

bool KurtarmaKopyasi::var() const {
  std::error_code h;
  return fs::exists(yol_, h);
}

void KurtarmaKopyasi::bekle() {
  // get() has to stand first: with yazildi_ in front, a true value would skip it and leave the
  // future pending. A failed write does not clear yazildi_, because an earlier copy may still be
  // there.
  if (yazim_.valid()) yazildi_ = yazim_.get().empty() || yazildi_;
}

// The document is built from the scene on the calling thread, and the worker receives only that
// object and copies of the paths, so editing can go on meanwhile. Callers make sure that sahne and
// kamera are set and that no write is running: replacing the future of an unfinished async task
// would block until it ends.
void KurtarmaKopyasi::yazmayaBasla(UygulamaBaglam& b) {
  // A write that cannot begin ends at once with its reason, read like any other.
  auto basarisiz = [this](std::string hata) {
    gunlukUyari("Kurtarma kopyasi yazilamadi: {}", hata);
    std::promise<std::string> p;
    p.set_value(std::move(hata));
    yazim_ = p.get_future();
  };
  std::shared_ptr<io::ZerkaBelge> belge;
  try {
    belge = std::make_shared<io::ZerkaBelge>(io::sahnedenBelge(*b.sahne, *b.kamera));
  } catch (const std::bad_alloc&) {
    basarisiz("bellek yetersiz");
    return;
  }
  if (!klasorOlustur(klasor_)) {
    basarisiz("klasör oluşturulamadı: " + klasor_);
    return;
  }
  // launch::async is required: a deferred task would never become ready for the zero-length waits
  // in tik and vade. The note is written after the copy is in place, and a failure of any step
  // counts as a failed write.
  yazim_ = std::async(std::launch::async, [belge, yol = yol_, notYolu = notYolu_, belgeYolu = b.belgeYolu] {
    std::string baytlar, hata;
    const bool tamam = io::belgePaketle(*belge, baytlar, hata, [](float, std::string_view) {}) &&
                       io::atomikYaz(yol, baytlar, hata) && guvenliYaz(notYolu, belgeYolu, &hata);
    if (tamam) return std::string();
    // An empty string means success to the readers of the future, so a failure without a text must
    // be given one.
    if (hata.empty()) hata = "bilinmeyen hata";
    gunlukUyari("Kurtarma kopyasi yazilamadi: {}", hata);
    return hata;
  });
}

namespace {

void anlat(UygulamaBaglam& b, const std::string& metin, int tur) {
  if (b.mesajGoster) b.mesajGoster(metin);
  ui::bildirimEkle(metin.c_str(), tur, 8.0f);
}

}  // namespace

std::optional<KurtarmaKopyasi::Zaman> KurtarmaKopyasi::enEskiYazilmamis() const {
  if (yazimdaki_ && bekleyen_) return std::min(*yazimdaki_, *bekleyen_);
  return yazimdaki_ ? yazimdaki_ : bekleyen_;
}

// Takes the result of a finished write; on an unfinished one get() would block. Returns whether
// the user was told something.
bool KurtarmaKopyasi::sonucuAl(UygulamaBaglam& b) {
  const std::string hata = yazim_.get();
  if (hata.empty()) {
    yazildi_ = true;
    yazimdaki_.reset();
    sonHata_.clear();
    if (!bekleyen_) gecikmeBildirildi_ = false;
    return false;
  }
  // The failed write's changes wait again, from when they were first seen; the next try comes
  // after the interval.
  if (yazimdaki_ && (!bekleyen_ || *yazimdaki_ < *bekleyen_)) bekleyen_ = yazimdaki_;
  yazimdaki_.reset();
  yeniden_ = true;
  // The same error is reported once, not at each retry; a successful write clears sonHata_, so a
  // later failure is told again.
  if (hata == sonHata_) return false;
  sonHata_ = hata;
  anlat(b, "Kurtarma kopyası yazılamadı: " + hata + " (" + yol_ + ")", 3);
  return true;
}

// One step of the cycle: collect a finished write, see whether there are unsaved changes, start a
// write when due and warn once when the copy lags too far. kesin asks for the full check instead
// of the throttled one. Returns whether a message was shown.
bool KurtarmaKopyasi::tik(UygulamaBaglam& b, Zaman simdi, bool kesin) {
  if (!b.kaydedilmemisDegisiklikVar || !b.degisiklikSayaci || !b.sahne || !b.kamera) return false;
  sonTik_ = simdi;
  bool anlatti = false;
  if (yazim_.valid()) {
    if (yazim_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      anlatti = sonucuAl(b);
    } else {
      kesinBorc_ = false;
    }
  }
  if (!yazim_.valid()) {
    // After a frame the throttled answer, which digests the systems' records at most a few times
    // a second; a "no" from it is asked again in full once frames stop.
    const bool kisitli = !kesin && b.kaydedilmemisIsareti;
    const bool kaydedilmemis = kisitli ? b.kaydedilmemisIsareti() : b.kaydedilmemisDegisiklikVar();
    // A "no" from the throttled check leaves a debt; vade then returns a time already past, so
    // that the caller ticks again and can ask in full.
    kesinBorc_ = kisitli && !kaydedilmemis;
    if (!kaydedilmemis) {
      if (denendi_) sil();
      bekleyen_.reset();
      yeniden_ = false;
      gecikmeBildirildi_ = false;
      return anlatti;
    }
    const uint64_t sayac = b.degisiklikSayaci();
    // Keeps the time of the first unwritten change: if one is seen at 10 s and another at 12 s, it
    // stays 10, so continuous editing cannot push the write back.
    if ((!denendi_ || sayac != yazilanSayac_ || yeniden_) && !bekleyen_) bekleyen_ = simdi;
    // The first write starts at once; later ones keep the interval, counted from the start of the
    // last attempt, failed or not.
    if (bekleyen_ && (!denendi_ || simdi - sonYazim_ >= KURTARMA_ARALIGI)) {
      denendi_ = true;
      yeniden_ = false;
      yazilanSayac_ = sayac;
      sonYazim_ = simdi;
      yazimdaki_ = bekleyen_;
      bekleyen_.reset();
      yazmayaBasla(b);
    }
  }
  // The copy's age against the oldest change it does not hold yet.
  const std::optional<Zaman> eski = enEskiYazilmamis();
  if (!eski || gecikmeBildirildi_ || simdi - *eski < KURTARMA_GECIKME_SINIRI) return anlatti;
  gecikmeBildirildi_ = true;
  const auto saniye = std::chrono::duration_cast<std::chrono::seconds>(simdi - *eski).count();
  gunlukUyari("Kurtarma kopyasi {} sn geride", saniye);
  anlat(b, "Kurtarma kopyası gecikiyor: " + std::to_string(saniye) + " sn önceki değişiklik henüz yazılmadı", 2);
  return true;
}

// The time at which tik should run next, or nothing if there is no reason to. sonTik_ lies in the
// past and so means at once. If the interval were 30 s and the last write began at 100 s, a change
// seen at 110 s would be due at 130 s, or earlier if the lateness warning falls before that.
std::optional<KurtarmaKopyasi::Zaman> KurtarmaKopyasi::vade() const {
  const std::optional<Zaman> eski = enEskiYazilmamis();
  const std::optional<Zaman> gecikme =
      eski && !gecikmeBildirildi_ ? std::optional<Zaman>(*eski + KURTARMA_GECIKME_SINIRI) : std::nullopt;
  if (yazim_.valid()) {
    if (yazim_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return sonTik_;
    return gecikme;
  }
  if (kesinBorc_) return sonTik_;
  if (!bekleyen_) return std::nullopt;
  const Zaman yazma = denendi_ ? sonYazim_ + KURTARMA_ARALIGI : *bekleyen_;
  return gecikme ? std::min(yazma, *gecikme) : yazma;
}

// Writes on the spot and waits for the result. With nothing unsaved it only reports whether a copy
// exists.
bool KurtarmaKopyasi::hemenYaz(UygulamaBaglam& b) {
  bekle();
  if (!b.kaydedilmemisDegisiklikVar || !b.kaydedilmemisDegisiklikVar() || !b.sahne || !b.kamera) return var();
  denendi_ = true;
  yazmayaBasla(b);
  if (!yazim_.valid()) return var();
  const bool tamam = yazim_.get().empty();
  yazildi_ = yazildi_ || tamam;
  return tamam;
}

void KurtarmaKopyasi::sil() {
  // Without this wait a running write could put the files back after their removal. Clearing
  // denendi_ lets the next unsaved change be written without waiting for the interval.
  bekle();
  kaldir(yol_);
  kaldir(notYolu_);
  yazildi_ = false;
  denendi_ = false;
  yazimdaki_.reset();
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
    // "kurtarma-4711-0.zerkacad" gives 4711 with son on the next dash. A name without a positive
    // number and a dash at this place is skipped, as is the copy of another running instance.
    const long pid = std::strtol(ad.c_str() + onEk.size(), &son, 10);
    if (son == nullptr || *son != '-' || pid <= 0 || surecCalisiyor(pid)) continue;
    // Only regular files this program could have left: a FIFO, device or link at the name is no
    // copy, and its note is read without waiting and within a bound.
    struct stat bilgi {};
    if (::lstat(yol.c_str(), &bilgi) != 0 || !S_ISREG(bilgi.st_mode)) continue;
    KalanKurtarma k;
    k.kopya = yol;
    k.zaman = bilgi.st_mtime;
    // An unreadable note does not discard the copy; it is offered as a document without a path.
    if (duzenliDosyaOku(yol + NOT_UZANTISI, NOT_EN_BUYUK, k.belgeYolu) != DuzenliOkuma::Tamam)
      k.belgeYolu.clear();
    sonuc.push_back(std::move(k));
  }
  // Newest first; equal times are ordered by path so that the order is stable between runs.
  std::sort(sonuc.begin(), sonuc.end(), [](const KalanKurtarma& a, const KalanKurtarma& b) {
    return a.zaman != b.zaman ? a.zaman > b.zaman : a.kopya < b.kopya;
  });
  return sonuc;
}

void kurtarmaSil(const KalanKurtarma& k) {
  kaldir(k.kopya);
  kaldir(k.kopya + NOT_UZANTISI);
}

// Handles the first entry and passes the rest by value into the answer's callback, which calls
// this function again until the list is empty. The context is held by pointer and must outlive the
// questions.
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
                // The copy is deleted only after it has opened. When opening fails, or the
                // question ends without either answer, the file stays and the next one is asked
                // about.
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
