#pragma once
// Transport between instances: one Unix stream socket per process in the runtime folder. A sender
// connects, writes one message and closes; the receiver reads until the end of the stream.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace zerka::kopru {

// How long a receiver waits for one whole message before it drops the connection.
inline constexpr int BORU_OKUMA_SURESI_MS = 2000;
// How long a sender waits when every connection slot of the receiver is taken.
inline constexpr int BORU_MESGUL_BEKLEME_MS = 100;

// Socket path of a process: "<runtime folder>/zerkacad_<id>"; empty when there is no folder or the
// path does not fit a socket address.
std::string boruAdi(uint32_t kimlik);

// Listening socket at the path (an old socket file of the same name is replaced), readable and
// writable by the owner only. -1 on failure.
int boruDinle(const std::string& yol);

// Credentials of the peer of a connected socket, as the kernel recorded them at connect time.
struct EsKimligi {
  pid_t pid = 0;
  uid_t uid = 0;
  bool gecerli = false;
};
EsKimligi esKimligi(int baglanti);

enum class OkumaSonucu { Tamam, Buyuk, ZamanAsimi, Durduruldu, Hata };

// Reads one message up to the end of the stream, at most `sinir` bytes: beyond it (or when a "ZRPC"
// header announces more) the read stops with Buyuk. Ends early with Durduruldu when `durdurFd`
// becomes readable, with ZamanAsimi after `sureMs`.
OkumaSonucu borudanOku(int baglanti, std::string& veri, size_t sinir, int durdurFd, int sureMs);

// Connects to the process's socket, writes the bytes and closes; true only when all were written.
bool boruyaYaz(uint32_t hedef, const std::string& veri);

// Whether something listens on the process's socket (a full backlog counts as listening).
bool boruYanitVeriyor(uint32_t kimlik);

}  // namespace zerka::kopru
