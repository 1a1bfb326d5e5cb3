#include "onbellek_imzasi.h"

#include <fcntl.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/yol.h"

namespace zerka::geometri {

namespace {

constexpr const char* ANAHTAR_DOSYASI = "onbellek_anahtari";

bool klasorleriOlustur(const std::string& klasor) {
  for (size_t i = 1; i <= klasor.size(); ++i) {
    if (i < klasor.size() && klasor[i] != '/') continue;
    const std::string parca = klasor.substr(0, i);
    if (::mkdir(parca.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Reads the key file when it is one this user alone controls.
bool anahtarOku(const std::string& yol, OnbellekAnahtari& anahtar, bool& yok) {
  yok = false;
  const int fd = duzenliDosyaAc(yol);
  if (fd < 0) {
    yok = errno == ENOENT;
    return false;
  }
  struct stat st {};
  bool tamam = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
               (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(anahtar.size());
  if (tamam) tamam = ::read(fd, anahtar.data(), anahtar.size()) == static_cast<ssize_t>(anahtar.size());
  ::close(fd);
  return tamam;
}

bool rastgele(uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t r = ::getrandom(p, n, 0);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

}  // namespace

bool onbellekAnahtariAl(OnbellekAnahtari& anahtar, bool olustur) {
  const std::string klasor = kullaniciDurumKlasoru();
  if (klasor.empty()) return false;
  const std::string yol = klasor + ANAHTAR_DOSYASI;
  bool yok = false;
  if (anahtarOku(yol, anahtar, yok)) return true;
  if (!yok || !olustur || !klasorleriOlustur(klasor)) return false;
  // Made whole under a name of its own, then linked in place: link() never replaces, so of two
  // instances making it at once one wins and the other reads the winner's.
  OnbellekAnahtari yeni{};
  if (!rastgele(yeni.data(), yeni.size())) return false;
  // The temporary name is a random one, as every replacement's: a name planted ahead is passed
  // over for another.
  std::string gecici;
  int fd = -1;
  for (int deneme = 0; deneme < 16 && fd < 0; ++deneme) {
    gecici = geciciAdAl(yol);
    fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) break;
    const int neden = errno;
    geciciBirak(gecici);
    if (neden != EEXIST && neden != ELOOP) return false;
  }
  if (fd < 0) return false;
  const bool yazildi =
      ::write(fd, yeni.data(), yeni.size()) == static_cast<ssize_t>(yeni.size()) && ::fsync(fd) == 0;
  ::close(fd);
  const bool baglandi = yazildi && ::link(gecici.c_str(), yol.c_str()) == 0;
  const bool baskasininki = yazildi && !baglandi && errno == EEXIST;
  // The new name reaches the disk only with its folder: without it a power cut could lose the key
  // and every cache marked with it.
  if (baglandi) klasoruDiskeYaz(yol);
  ::unlink(gecici.c_str());
  geciciBirak(gecici);
  OPENSSL_cleanse(yeni.data(), yeni.size());
  if (!baglandi && !baskasininki) return false;
  return anahtarOku(yol, anahtar, yok);
}

struct OnbellekImzaci::Ic {
  EVP_MAC* mac = nullptr;
  EVP_MAC_CTX* ctx = nullptr;
  bool hazir = false;
};

OnbellekImzaci::OnbellekImzaci(const OnbellekAnahtari& anahtar) : ic_(std::make_unique<Ic>()) {
  ic_->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (!ic_->mac) return;
  ic_->ctx = EVP_MAC_CTX_new(ic_->mac);
  if (!ic_->ctx) return;
  char ozet[] = "SHA256";
  const OSSL_PARAM parametreler[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, ozet, 0),
                                     OSSL_PARAM_construct_end()};
  ic_->hazir = EVP_MAC_init(ic_->ctx, anahtar.data(), anahtar.size(), parametreler) == 1;
}

OnbellekImzaci::~OnbellekImzaci() {
  EVP_MAC_CTX_free(ic_->ctx);
  EVP_MAC_free(ic_->mac);
}

bool OnbellekImzaci::hazir() const { return ic_->hazir; }

void OnbellekImzaci::ekle(std::string_view baytlar) {
  if (ic_->hazir && !baytlar.empty() &&
      EVP_MAC_update(ic_->ctx, reinterpret_cast<const unsigned char*>(baytlar.data()), baytlar.size()) != 1)
    ic_->hazir = false;
}

OnbellekEtiketi OnbellekImzaci::bitir() {
  OnbellekEtiketi e{};
  size_t n = 0;
  if (!ic_->hazir || EVP_MAC_final(ic_->ctx, e.data(), &n, e.size()) != 1 || n != e.size()) {
    ic_->hazir = false;
    e.fill(0);
  }
  return e;
}

bool onbellekEtiketiDogrula(std::string_view baytlar, std::string_view& kayitlar) {
  kayitlar = baytlar;
  if (baytlar.size() < ONBELLEK_ETIKET_BOYUTU) return false;
  const std::string_view isaret = baytlar.substr(baytlar.size() - ONBELLEK_ETIKET_BOYUTU, 4);
  if (std::memcmp(isaret.data(), ONBELLEK_ETIKET_ISARETI, 4) != 0) return false;
  kayitlar = baytlar.substr(0, baytlar.size() - ONBELLEK_ETIKET_BOYUTU);
  OnbellekAnahtari anahtar{};
  // Without a key no cache can have been marked by this user: none is made for a read.
  if (!onbellekAnahtariAl(anahtar, false)) return false;
  OnbellekImzaci imzaci(anahtar);
  OPENSSL_cleanse(anahtar.data(), anahtar.size());
  imzaci.ekle(kayitlar);
  const OnbellekEtiketi beklenen = imzaci.bitir();
  if (!imzaci.hazir()) return false;
  return CRYPTO_memcmp(beklenen.data(), baytlar.data() + baytlar.size() - 32, 32) == 0;
}

}  // namespace zerka::geometri
