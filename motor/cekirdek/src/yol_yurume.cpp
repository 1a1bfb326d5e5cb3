#include "yol_yurume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

namespace zerka::yol_yurume {

namespace {

// As many hops as the system follows before it reports a loop.
constexpr int EN_COK_BAGLANTI = 40;

// The names of `yol` pushed so that the stack's back is its first one: empty names and "." left out.
void yiginaEkle(std::string_view yol, std::vector<std::string>& yigin) {
  std::vector<std::string> parcalar;
  size_t bas = 0;
  while (bas <= yol.size()) {
    size_t son = yol.find('/', bas);
    if (son == std::string_view::npos) son = yol.size();
    const std::string_view p = yol.substr(bas, son - bas);
    if (!p.empty() && p != ".") parcalar.emplace_back(p);
    bas = son + 1;
  }
  for (auto it = parcalar.rbegin(); it != parcalar.rend(); ++it) yigin.push_back(std::move(*it));
}

std::string birlestir(const std::string& klasor, const std::string& ad) {
  std::string s = klasor;
  if (!s.empty() && s.back() != '/') s += '/';
  s += ad;
  return s;
}

int kokAc(bool mutlak) { return ::open(mutlak ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

YurunenYol::~YurunenYol() {
  if (klasor >= 0) ::close(klasor);
}

int YurunenYol::birak() {
  const int k = klasor;
  klasor = -1;
  return k;
}

std::string YurunenYol::dosyaYolu() const { return birlestir(klasorYolu, ad); }

bool baglantiIzlenir(uid_t sahip) { return sahip == ::geteuid() || sahip == 0; }

Yurume yolYuru(const std::string& yol, bool sonBaglantiyiIzle, YurunenYol& s) {
  if (s.klasor >= 0) ::close(s.klasor);
  s.klasor = -1;
  s.klasorYolu.clear();
  s.ad.clear();
  s.reddedilen.clear();
  if (yol.empty()) return Yurume::Bulunamadi;
  const bool mutlak = yol[0] == '/';
  int klasor = kokAc(mutlak);
  if (klasor < 0) return Yurume::Bulunamadi;
  std::string gorunen = mutlak ? "/" : "";
  std::vector<std::string> kalan;
  yiginaEkle(yol, kalan);
  int atlama = 0;
  Yurume sonuc = Yurume::Bulunamadi;
  while (!kalan.empty()) {
    const std::string ad = std::move(kalan.back());
    kalan.pop_back();
    const bool son = kalan.empty();
    // The name itself, never what a link there names.
    const int fd = ::openat(klasor, ad.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      // A file that does not exist yet is made; a folder that does not exist is not.
      if (son && errno == ENOENT && ad != "..") {
        s.ad = ad;
        sonuc = Yurume::Tamam;
      }
      break;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      break;
    }
    if (S_ISLNK(st.st_mode) && (!son || sonBaglantiyiIzle)) {
      // The link's owner and its target are read from the same open link: it cannot be swapped
      // between the two.
      if (!baglantiIzlenir(st.st_uid)) {
        ::close(fd);
        s.reddedilen = birlestir(gorunen, ad);
        sonuc = Yurume::Reddedildi;
        break;
      }
      char hedef[PATH_MAX];
      const ssize_t n = ++atlama > EN_COK_BAGLANTI ? -1 : ::readlinkat(fd, "", hedef, sizeof hedef - 1);
      ::close(fd);
      if (atlama > EN_COK_BAGLANTI) {
        sonuc = Yurume::Dongu;
        break;
      }
      if (n <= 0) break;
      const std::string_view h(hedef, static_cast<size_t>(n));
      if (h[0] == '/') {
        ::close(klasor);
        klasor = kokAc(true);
        gorunen.assign(1, '/');
        if (klasor < 0) break;
      }
      yiginaEkle(h, kalan);
      // A target that names only "/" or "." stands for the folder reached: nothing is left to name
      // a file.
      if (kalan.empty()) break;
      continue;
    }
    if (son) {
      ::close(fd);
      s.ad = ad;
      sonuc = Yurume::Tamam;
      break;
    }
    if (!S_ISDIR(st.st_mode)) {
      ::close(fd);
      break;
    }
    ::close(klasor);
    klasor = fd;
    gorunen = birlestir(gorunen, ad);
  }
  if (sonuc != Yurume::Tamam) {
    if (klasor >= 0) ::close(klasor);
    return sonuc;
  }
  s.klasor = klasor;
  s.klasorYolu = gorunen;
  return Yurume::Tamam;
}

}  // namespace zerka::yol_yurume
