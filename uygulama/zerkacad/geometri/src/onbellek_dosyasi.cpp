#include "onbellek_dosyasi.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::geometri {

namespace {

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
                                 const std::function<bool()>& iptal, uid_t kisi) {
  if (yol.empty()) return;
  // Never waits on a FIFO planted at the name; anything but a regular file is no cache.
  const int fd = duzenliDosyaAc(yol);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return;
  }
  // Judged on the file opened, not on the name: someone else's bytes never become geometry.
  if (st.st_uid != kisi || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    durum_ = OnbellekDurumu::Yabanci;
    ::close(fd);
    return;
  }
  const size_t n = static_cast<size_t>(st.st_size);
  // The header and the size first: a planted file of gigabytes costs one small read.
  if (beklenen) {
    char baslik[ONBELLEK_BASLIK_BOYUTU];
    const bool okundu = n >= sizeof baslik && tamOku(fd, baslik, sizeof baslik, 0);
    const OnbellekDurumu d =
        okundu ? onbellekBasligiDenetle(std::string_view(baslik, sizeof baslik), n, *beklenen, &bozukNedeni_)
               : OnbellekDurumu::Yok;
    if (d != OnbellekDurumu::Tamam) {
      durum_ = d;
      ::close(fd);
      return;
    }
  }
  if (iptal && iptal()) {
    ::close(fd);
    return;
  }
  void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (p != MAP_FAILED) {
    p_ = static_cast<const char*>(p);
    n_ = n;
    durum_ = OnbellekDurumu::Tamam;
  }
  ::close(fd);
}

OnbellekDosyasi::~OnbellekDosyasi() { birak(); }

void OnbellekDosyasi::birak() {
  if (p_) ::munmap(const_cast<char*>(p_), n_);
  p_ = nullptr;
  n_ = 0;
}

}  // namespace zerka::geometri
