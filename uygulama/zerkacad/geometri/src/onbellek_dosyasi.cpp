#include "onbellek_dosyasi.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka::geometri {

OnbellekDosyasi::OnbellekDosyasi(const std::string& yol) {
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
  if (st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
    void* p = ::mmap(nullptr, n, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
      p_ = static_cast<const char*>(p);
      n_ = n;
      eslenmis_ = true;
    }
  } else {
    // Read to the end as it is now: a file that grows or shrinks meanwhile gives what was read.
    // One larger than this process can hold now is no cache: the STEP file is read instead.
    try {
      kopya_.resize(n);
    } catch (const std::bad_alloc&) {
      ::close(fd);
      return;
    }
    size_t okunan = 0;
    while (okunan < n) {
      const ssize_t r = ::read(fd, kopya_.data() + okunan, n - okunan);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      okunan += static_cast<size_t>(r);
    }
    kopya_.resize(okunan);
    if (okunan > 0) {
      p_ = kopya_.data();
      n_ = okunan;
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
