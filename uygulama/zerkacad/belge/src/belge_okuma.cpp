// Container reader: a document's bytes, from a file or from memory, judged by their header and by
// every chunk header before any payload is read, then read and decoded chunk by chunk, each within
// what its kind can hold and what memory allows.
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "belge_okuma_ic.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::io {

namespace {

constexpr uint32_t META = etiket("META");

// The kinds of chunk the program reads, with what one of each can hold opened. META and CMRA are
// records of fixed fields (12 and 53 bytes written), with room for fields a later release
// appends; the scene's lists and the systems' records are bounded by memory alone. A tag not in
// this list is read by nothing in the program: it is passed over unread.
struct BolumTuru {
  uint32_t etiket;
  uint64_t enCok;  // bytes opened at most; 0: memory alone
  bool sahnenin;   // decoded by the scene layer; otherwise kept as stored for a system above it
};
constexpr uint64_t KAYIT_BOLUMU_EN_COK = 4096;
constexpr BolumTuru BOLUM_TURLERI[] = {
    {META, KAYIT_BOLUMU_EN_COK, true},
    {etiket("CMRA"), KAYIT_BOLUMU_EN_COK, true},
    {etiket("TREE"), 0, true},
    {etiket("NODE"), 0, true},
    {etiket("REFG"), 0, true},
    {etiket("SKCH"), 0, true},
    // The systems above the scene: the document's order, part design (features, kept fillets and
    // chamfers, their sizes), shape design, CAM and casting.
    {SIRA_ETIKETI, 0, false},
    {etiket("FEAT"), 0, false},
    {etiket("KNAR"), 0, false},
    {etiket("KNBY"), 0, false},
    {etiket("GSDE"), 0, false},
    {etiket("CAMK"), 0, false},
    {etiket("DKSM"), 0, false},
};

const BolumTuru* bolumTuru(uint32_t e) {
  for (const BolumTuru& t : BOLUM_TURLERI)
    if (t.etiket == e) return &t;
  return nullptr;
}

std::string etiketMetni(uint32_t e) {
  std::string s(4, ' ');
  std::memcpy(s.data(), &e, 4);
  return "\"" + s + "\"";
}

// Deflate spends at least two bits on every 258 bytes it gives back: a zlib stream never opens to
// more than 1032 times its own size.
constexpr uint64_t EN_COK_ACILIM = 1032;

// The zlib stream that `raw` bytes compress to is never longer than this (the library's bound).
uint64_t sikistirmaSiniri(uint64_t ham) { return ham + (ham >> 12) + (ham >> 14) + (ham >> 25) + 13; }

// What memory allows a read to take: the machine's memory, within this process's limits.
uint64_t bellekSiniri() {
  uint64_t s = UINT64_MAX;
  const long sayfa = ::sysconf(_SC_PAGESIZE), sayfalar = ::sysconf(_SC_PHYS_PAGES);
  if (sayfa > 0 && sayfalar > 0) s = uint64_t(sayfa) * uint64_t(sayfalar);
  for (const int kaynak : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit r{};
    if (::getrlimit(kaynak, &r) == 0 && r.rlim_cur != RLIM_INFINITY) s = std::min<uint64_t>(s, r.rlim_cur);
  }
  return s;
}

// Where a document's bytes come from.
class Kaynak {
 public:
  virtual ~Kaynak() = default;
  virtual uint64_t boyut() const = 0;
  // The n bytes at `konum` (within the size): a view of bytes in memory, or the bytes read into
  // `tampon` and a view of them. False when they could not be read, or once `iptal` said so.
  virtual bool al(uint64_t konum, uint64_t n, std::string& tampon, std::string_view& gorunum,
                  const IptalFn& iptal) = 0;
};

class BellekKaynagi final : public Kaynak {
 public:
  explicit BellekKaynagi(std::string_view v) : v_(v) {}
  uint64_t boyut() const override { return v_.size(); }
  bool al(uint64_t konum, uint64_t n, std::string&, std::string_view& gorunum, const IptalFn&) override {
    gorunum = v_.substr(static_cast<size_t>(konum), static_cast<size_t>(n));
    return true;
  }

 private:
  std::string_view v_;
};

// A file read with pread, part by part; a cancel is looked for between parts.
class DosyaKaynagi final : public Kaynak {
 public:
  DosyaKaynagi(int fd, uint64_t boyut) : fd_(fd), boyut_(boyut) {}
  uint64_t boyut() const override { return boyut_; }
  bool al(uint64_t konum, uint64_t n, std::string& tampon, std::string_view& gorunum,
          const IptalFn& iptal) override {
    constexpr uint64_t PARCA = 16u << 20;
    tampon.resize(static_cast<size_t>(n));
    uint64_t okunan = 0;
    while (okunan < n) {
      if (iptal && iptal()) return false;
      const size_t parca = static_cast<size_t>(std::min(n - okunan, PARCA));
      const ssize_t r = ::pread(fd_, tampon.data() + okunan, parca, static_cast<off_t>(konum + okunan));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) return false;
      okunan += static_cast<uint64_t>(r);
    }
    gorunum = tampon;
    return true;
  }

 private:
  int fd_;
  uint64_t boyut_;
};

struct BolumBasligi {
  uint32_t etiket = 0;
  uint8_t bayrak = 0;
  uint64_t ham = 0;
  uint64_t saklanan = 0;
  uint64_t konum = 0;  // of the payload
  const BolumTuru* tur = nullptr;
};

struct OkumaIstegi {
  std::string yol;  // named in the texts of read failures; empty for bytes in memory
  IptalFn iptal;
  IlerlemeFn ilerleme;
  // A read back of a file just written: nothing is kept, the memory of one chunk at a time.
  bool denetim = false;
};

// A later release steps the version by one and keeps the chunk layout, whose tags are four capital
// letters: a version far beyond that, or one followed by no such tag, is damage, not a newer file.
bool surumMakulMu(std::string_view baytlar, uint64_t boyut, uint16_t surum) {
  if (surum > 255) return false;
  if (boyut < 12 + 24 || baytlar.size() < 16) return true;
  for (size_t i = 12; i < 16; ++i) {
    const char c = baytlar[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// The chunks' headers, each by itself: a tag that is not four capital letters or digits (no
// writer makes another), more chunks than any document has, a chunk running past the end, a
// chunk larger than its kind holds or than its stored bytes can open to, no META chunk, or more
// than memory allows is damage found before any payload is read. 1 to 23 bytes after the last
// whole chunk are left alone.
bool basliklariOku(Kaynak& k, const OkumaIstegi& istek, std::vector<BolumBasligi>& bolumler,
                   std::string& hata) {
  constexpr size_t EN_COK_CHUNK = 1u << 16;
  const uint64_t n = k.boyut();
  uint64_t pos = 12, toplam = 0, enBuyukParca = 0;
  size_t sayi = 0;
  bool metaVar = false;
  std::string tampon;
  while (pos + 24 <= n) {
    std::string_view b;
    if (!k.al(pos, 24, tampon, b, {})) {
      hata = "Dosya açılamadı: " + istek.yol;
      return false;
    }
    BolumBasligi h;
    std::memcpy(&h.etiket, b.data(), 4);
    h.bayrak = static_cast<uint8_t>(b[4]);
    std::memcpy(&h.ham, b.data() + 8, 8);
    std::memcpy(&h.saklanan, b.data() + 16, 8);
    bool etiketGecerli = true;
    for (int i = 0; i < 4; ++i)
      etiketGecerli = etiketGecerli && ((b[i] >= 'A' && b[i] <= 'Z') || (b[i] >= '0' && b[i] <= '9'));
    if (!etiketGecerli || ++sayi > EN_COK_CHUNK) {
      hata = "Dosya bozuk: bir bölümün başlığı geçersiz";
      return false;
    }
    if (h.saklanan > n - pos - 24) {
      hata = "Dosya bozuk ya da yarıda kesilmiş: belgenin bir bölümü eksik";
      return false;
    }
    h.konum = pos + 24;
    h.tur = bolumTuru(h.etiket);
    pos += 24 + h.saklanan;
    if (!h.tur) continue;
    const bool sikisik = h.bayrak == 1;
    if (sikisik && (h.ham > EN_COK_ACILIM * h.saklanan || h.saklanan > sikistirmaSiniri(h.ham))) {
      hata = fmt::format(
          "Dosya bozuk: sıkıştırılmış bir bölümün boyutu geçersiz ({} bölümü {} bayttan {} bayta açılır "
          "diyor; "
          "sıkıştırılmış veri en çok {} katına açılır)",
          etiketMetni(h.etiket), h.saklanan, h.ham, EN_COK_ACILIM);
      return false;
    }
    const uint64_t acik = sikisik ? h.ham : h.saklanan;
    if (h.tur->enCok > 0 && acik > h.tur->enCok) {
      hata = fmt::format("Dosya bozuk: {} bölümü {} bayt; bu tür bir bölüm en çok {} bayt tutar",
                         etiketMetni(h.etiket), acik, h.tur->enCok);
      return false;
    }
    metaVar = metaVar || h.etiket == META;
    toplam += acik;
    enBuyukParca = std::max(enBuyukParca, sikisik ? h.saklanan + h.ham : h.saklanan);
    bolumler.push_back(h);
  }
  if (!metaVar) {
    hata = "Dosya bozuk: belge bilgisi bölümü bulunamadı";
    return false;
  }
  // What the read takes at most: the largest chunk read and opened, and (when its records are
  // kept) every chunk's opened bytes.
  const uint64_t gerekli = enBuyukParca + (istek.denetim ? 0 : toplam);
  const uint64_t bellek = bellekSiniri();
  if (gerekli > bellek) {
    hata = fmt::format(
        "Belge belleğe sığmaz: okunması {} bayt ({:.1f} GB) ister, bu işlemin belleği {} bayt ({:.1f} GB)",
        gerekli, double(gerekli) / 1e9, bellek, double(bellek) / 1e9);
    return false;
  }
  return true;
}

// Reads and decodes the document chunk by chunk. False with `hata` set on damage, false with it
// empty once `iptal` said so.
bool oku(Kaynak& k, ZerkaBelge& belge, std::string& hata, const OkumaIstegi& istek) {
  hata.clear();
  if (istek.ilerleme) istek.ilerleme(0.1f, "Çözülüyor");
  const uint64_t n = k.boyut();
  std::string tampon;
  std::string_view bas;
  if (!k.al(0, std::min<uint64_t>(n, BELGE_BASLIK_BOYUTU), tampon, bas, {})) {
    hata = "Dosya açılamadı: " + istek.yol;
    return false;
  }
  if (!belgeBasligiDenetle(bas, n, hata)) return false;
  std::vector<BolumBasligi> bolumler;
  if (!basliklariOku(k, istek, bolumler, hata)) return false;
  bool metaGoruldu = false;
  try {
    for (const BolumBasligi& b : bolumler) {
      if (istek.iptal && istek.iptal()) return false;
      std::string saklanan;
      std::string_view yuk;
      if (!k.al(b.konum, b.saklanan, saklanan, yuk, istek.iptal)) {
        if (!(istek.iptal && istek.iptal())) hata = "Dosya açılamadı: " + istek.yol;
        return false;
      }
      std::string acik;
      if (b.bayrak == 1) {
        if (!sikistirmaCoz(yuk, b.ham, acik)) {
          hata = "Dosya bozuk: sıkıştırılmış bir bölüm açılamadı";
          return false;
        }
        std::string().swap(saklanan);
        yuk = acik;
      }
      if (!b.tur->sahnenin) {
        // Kept as stored for the system above the scene: the bytes read are handed over, not copied.
        if (istek.denetim) continue;
        std::string& sahip = b.bayrak == 1 ? acik : saklanan;
        belge.ekler.push_back({b.etiket, sahip.data() == yuk.data() ? std::move(sahip) : std::string(yuk)});
        continue;
      }
      Okuyucu o(yuk.data(), yuk.data() + yuk.size());
      bolumCoz(b.etiket, o, belge, metaGoruldu);
      if (o.kesik) {
        hata = "Dosya bozuk: bir bölümün verisi yarıda kesilmiş";
        return false;
      }
      if (istek.denetim) belge = ZerkaBelge{};
    }
  } catch (const std::bad_alloc&) {
    belge = ZerkaBelge{};
    hata = istek.yol.empty() ? std::string("Belge belleğe sığmadı")
                             : "Dosya açılamadı (bellek yetmedi): " + istek.yol;
    return false;
  }
  if (istek.ilerleme) istek.ilerleme(0.9f, "Ayrıştırıldı");
  return true;
}

}  // namespace

bool belgeBasligiDenetle(std::string_view bas, uint64_t n, std::string& hata) {
  if (n < 12 || bas.size() < 12) {
    hata = "Dosya bozuk: bir .zerkacad belgesi olamayacak kadar kısa";
    return false;
  }
  if (std::memcmp(bas.data(), "ZRCD", 4) != 0) {
    hata = "Geçersiz .zerkacad dosyası (imza yok)";
    return false;
  }
  uint16_t surum = 0;
  std::memcpy(&surum, bas.data() + 4, 2);
  if (surum > BELGE_SURUMU && !surumMakulMu(bas, n, surum)) {
    hata = "Dosya bozuk: başlığı hasarlı (sürüm alanında " + std::to_string(surum) + " var)";
    return false;
  }
  if (surum > BELGE_SURUMU) {
    hata = "Sürüm uyumsuz: dosya v" + std::to_string(surum) + ", uygulama v" + std::to_string(BELGE_SURUMU) +
           " — güncelleme gerekli";
    return false;
  }
  return true;
}

bool belgeCoz(const std::string& baytlar, ZerkaBelge& belge, std::string& hata, const IlerlemeFn& ilerleme) {
  BellekKaynagi k(baytlar);
  OkumaIstegi istek;
  istek.ilerleme = ilerleme;
  return oku(k, belge, hata, istek);
}

bool belgeDosyasiOku(const std::string& yol, ZerkaBelge& belge, std::string& hata, const IptalFn& iptal) {
  hata.clear();
  const int fd = duzenliDosyaAc(yol, true);
  if (fd < 0) {
    hata = "Dosya açılamadı: " + yol;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    ::close(fd);
    hata = "Boş dosya: " + yol;
    return false;
  }
  DosyaKaynagi k(fd, static_cast<uint64_t>(st.st_size));
  OkumaIstegi istek;
  istek.yol = yol;
  istek.iptal = iptal;
  const bool tamam = oku(k, belge, hata, istek);
  ::close(fd);
  return tamam;
}

bool belgeGeriOkunur(int fd, std::string& neden) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
    neden = "dosya boş";
    return false;
  }
  DosyaKaynagi k(fd, static_cast<uint64_t>(st.st_size));
  OkumaIstegi istek;
  istek.yol = "yazılan dosya";
  istek.denetim = true;
  ZerkaBelge belge;
  return oku(k, belge, neden, istek);
}

}  // namespace zerka::io
