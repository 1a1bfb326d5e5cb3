/*
 * Carries one message per connection over Unix-domain stream sockets whose paths are derived from
 * a process id. The sender connects, writes its bytes and closes; the reader collects until that
 * close, so the end of the stream is what ends a message. Sockets are non-blocking, and waiting is
 * bounded by deadlines on the monotonic clock. A full connection queue shows up as EAGAIN from
 * connect, which the sender retries and the probe counts as a living receiver.
 */
#include "zerka/kopru/boru.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "zerka/kopru/mesaj.h"
#include "zerka/kopru/surec_listesi.h"

namespace zerka::kopru {

namespace {

// The path has to leave room for its terminating zero. One that does not fit is refused, since a
// cut path would name a different socket.
bool adresKur(const std::string& yol, sockaddr_un& adres) {
  std::memset(&adres, 0, sizeof(adres));
  adres.sun_family = AF_UNIX;
  if (yol.empty() || yol.size() >= sizeof(adres.sun_path)) return false;
  std::memcpy(adres.sun_path, yol.c_str(), yol.size() + 1);
  return true;
}

// Connects with the socket in non-blocking mode; returns the socket, or -1 with errno set.
int baglan(const std::string& yol) {
  sockaddr_un adres;
  if (!adresKur(yol, adres)) {
    // Callers look at errno after a failure; setting it here keeps them from taking a leftover
    // EAGAIN for a busy receiver.
    errno = ENAMETOOLONG;
    return -1;
  }
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return -1;
  if (::connect(s, reinterpret_cast<const sockaddr*>(&adres), sizeof(adres)) != 0) {
    // close may change errno, and the callers decide by the value that connect left.
    const int hata = errno;
    ::close(s);
    errno = hata;
    return -1;
  }
  return s;
}

}  // namespace

std::string boruAdi(uint32_t kimlik) {
  const std::string klasor = calismaKlasoru();
  if (klasor.empty()) return {};
  std::string yol = fmt::format("{}/zerkacad_{}", klasor, kimlik);
  if (yol.size() >= sizeof(sockaddr_un::sun_path)) return {};
  return yol;
}

// The caller owns the returned descriptor. A socket file already at the path would make bind fail,
// so it is unlinked first. The mode is narrowed before listen, because nobody can connect until
// then.
int boruDinle(const std::string& yol) {
  sockaddr_un adres;
  if (!adresKur(yol, adres)) return -1;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) return -1;
  ::unlink(yol.c_str());
  if (::bind(s, reinterpret_cast<const sockaddr*>(&adres), sizeof(adres)) != 0 ||
      ::chmod(yol.c_str(), 0600) != 0 || ::listen(s, 64) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// The result becomes valid only when the kernel fills the whole structure and reports a positive
// process id.
EsKimligi esKimligi(int baglanti) {
  EsKimligi es;
  ucred kimlik{};
  socklen_t boy = sizeof(kimlik);
  if (::getsockopt(baglanti, SOL_SOCKET, SO_PEERCRED, &kimlik, &boy) == 0 && boy == sizeof(kimlik)) {
    es.pid = kimlik.pid;
    es.uid = kimlik.uid;
    es.gecerli = kimlik.pid > 0;
  }
  return es;
}

OkumaSonucu borudanOku(int baglanti, std::string& veri, size_t sinir, int durdurFd, int sureMs) {
  veri.clear();
  // One deadline covers the whole message, so a sender that delivers a few bytes at a time cannot
  // extend it.
  const uint64_t son = tikMs() + static_cast<uint64_t>(sureMs);
  char tampon[4096];
  for (;;) {
    const uint64_t simdi = tikMs();
    if (simdi >= son) return OkumaSonucu::ZamanAsimi;
    pollfd p[2] = {{baglanti, POLLIN, 0}, {durdurFd, POLLIN, 0}};
    const int n = ::poll(p, durdurFd >= 0 ? 2 : 1, static_cast<int>(son - simdi));
    if (n < 0) {
      if (errno == EINTR) continue;
      return OkumaSonucu::Hata;
    }
    if (n == 0) return OkumaSonucu::ZamanAsimi;
    // A stop request is tested before the data and therefore wins when both are ready.
    if (durdurFd >= 0 && (p[1].revents & POLLIN)) return OkumaSonucu::Durduruldu;
    // A hang-up or socket error reported without POLLIN also gets here, and recv turns it into an
    // end of stream or an error.
    const ssize_t r = ::recv(baglanti, tampon, sizeof(tampon), 0);
    if (r == 0) return OkumaSonucu::Tamam;
    if (r < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return OkumaSonucu::Hata;
    }
    // Tested before the append, so the collected data never exceeds the limit.
    if (veri.size() + static_cast<size_t>(r) > sinir) return OkumaSonucu::Buyuk;
    // Makes the header check run once, on the read that completes the header: with 20 bytes held
    // and 10 more arriving, the 28 header bytes are there for the first time.
    const bool baslikEksikti = veri.size() < MESAJ_BASLIK_BOYU;
    veri.append(tampon, static_cast<size_t>(r));
    // A header that announces more than the limit is refused before the payload is read.
    if (baslikEksikti && veri.size() >= MESAJ_BASLIK_BOYU && ikiliMesajMi(veri.data(), veri.size()) &&
        u32Oku(veri.data(), 24) > sinir - MESAJ_BASLIK_BOYU) {
      return OkumaSonucu::Buyuk;
    }
  }
}

// True means the kernel took every byte, not that the receiver has read or accepted the message.
bool boruyaYaz(uint32_t hedef, const std::string& veri) {
  const std::string yol = boruAdi(hedef);
  if (yol.empty()) return false;
  int s = baglan(yol);
  if (s < 0 && errno == EAGAIN) {
    // Every connection slot is taken: wait once, briefly, for the receiver to catch up.
    const uint64_t son = tikMs() + BORU_MESGUL_BEKLEME_MS;
    while (s < 0 && errno == EAGAIN && tikMs() < son) {
      ::usleep(5000);
      s = baglan(yol);
    }
  }
  if (s < 0) return false;
  const uint64_t son = tikMs() + BORU_OKUMA_SURESI_MS;
  size_t yazilan = 0;
  while (yazilan < veri.size()) {
    // The receiver may close early, for instance on a message that is too large. MSG_NOSIGNAL
    // makes that an error here instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(s, veri.data() + yazilan, veri.size() - yazilan, MSG_NOSIGNAL);
    if (n > 0) {
      yazilan += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const uint64_t simdi = tikMs();
      if (simdi >= son) break;
      pollfd p{s, POLLOUT, 0};
      ::poll(&p, 1, static_cast<int>(son - simdi));
      continue;
    }
    break;
  }
  ::close(s);
  return yazilan == veri.size();
}

bool boruYanitVeriyor(uint32_t kimlik) {
  const std::string yol = boruAdi(kimlik);
  if (yol.empty()) return false;
  const int s = baglan(yol);
  // EAGAIN means a listener exists but its queue is full, which still counts as answering.
  if (s < 0) return errno == EAGAIN;
  ::close(s);
  return true;
}

}  // namespace zerka::kopru
