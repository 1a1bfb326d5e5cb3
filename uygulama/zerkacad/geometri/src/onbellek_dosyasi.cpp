#include "onbellek_dosyasi.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::geometri {

namespace {

// The copy is read in parts of this size, a cancel looked for between them.
constexpr size_t OKUMA_PARCASI = 16u << 20;

bool tamOku(int fd, char* p, size_t n, off_t konum) {
  size_t okunan = 0;
  while (okunan < n) {
    const ssize_t r = ::pread(fd, p + okunan, n - okunan, konum + static_cast<off_t>(okunan));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    okunan += static_cast<size_t>(r);
  }
  return true;
}

}  // namespace

OnbellekDosyasi::OnbellekDosyasi(const std::string& yol, const KaynakKimligi* beklenen,
                                 const std::function<bool()>& iptal) {
  if (yol.empty()) return;
  // Never waits on a FIFO planted at the name; anything but a regular file is no cache.
  const int fd = duzenliDosyaAc(yol);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return;
  }
  const size_t n = static_cast<size_t>(st.st_size);
  // The header and the size first: a planted file of gigabytes costs one small read.
  if (beklenen) {
    char baslik[ONBELLEK_BASLIK_BOYUTU];
    const bool okundu = n >= sizeof baslik && tamOku(fd, baslik, sizeof baslik, 0);
    const OnbellekDurumu d =
        okundu ? onbellekBasligiDenetle(std::string_view(baslik, sizeof baslik), n, *beklenen)
               : OnbellekDurumu::Yok;
    if (d != OnbellekDurumu::Tamam) {
      durum_ = d;
      ::close(fd);
      return;
    }
  }
  if (st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
    void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      p_ = static_cast<const char*>(p);
      n_ = n;
      eslenmis_ = true;
      durum_ = OnbellekDurumu::Tamam;
    }
  } else {
    // Read to the end as it is now: a file that grows or shrinks meanwhile gives what was read.
    // Memory is taken part by part, so a cancel costs little; one larger than this process can
    // hold now is no cache: the STEP file is read instead.
    size_t okunan = 0;
    bool kesildi = false;
    try {
      while (okunan < n) {
        if (iptal && iptal()) {
          kesildi = true;
          break;
        }
        const size_t parca = std::min(n - okunan, OKUMA_PARCASI);
        kopya_.resize(okunan + parca);
        const ssize_t r = ::read(fd, kopya_.data() + okunan, parca);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        okunan += static_cast<size_t>(r);
      }
    } catch (const std::bad_alloc&) {
      kesildi = true;
    }
    kopya_.resize(kesildi ? 0 : okunan);
    if (!kopya_.empty()) {
      p_ = kopya_.data();
      n_ = kopya_.size();
      durum_ = OnbellekDurumu::Tamam;
    } else {
      std::string().swap(kopya_);
    }
  }
  ::close(fd);
}

OnbellekDosyasi::~OnbellekDosyasi() { birak(); }

void OnbellekDosyasi::birak() {
  if (eslenmis_ && p_) ::munmap(const_cast<char*>(p_), n_);
  p_ = nullptr;
  n_ = 0;
  eslenmis_ = false;
  std::string().swap(kopya_);
}

}  // namespace zerka::geometri
