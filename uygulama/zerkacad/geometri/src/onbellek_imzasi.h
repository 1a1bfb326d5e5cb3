#pragma once
// The keyed hash that marks a geometry cache as written by this user's own program: HMAC-SHA256
// with a per-user secret kept in the state folder. A cache whose hash verifies was written here,
// from these STEP bytes (its header holds their hash) and from bodies this program had already
// checked; no other cache is read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zerka::geometri {

using OnbellekAnahtari = std::array<uint8_t, 32>;
using OnbellekEtiketi = std::array<uint8_t, 32>;

// The secret from "<state folder>/onbellek_anahtari": 32 bytes, a plain file of this user that
// only this user can read or write. With `olustur` made when missing, from the system's random
// source (mode 0600); two instances making it at once end up with the same one. False when no
// key can be had or the file found is not such a file: caches are then neither marked nor trusted.
bool onbellekAnahtariAl(OnbellekAnahtari& anahtar, bool olustur);

// HMAC-SHA256 over bytes given in parts.
class OnbellekImzaci {
 public:
  explicit OnbellekImzaci(const OnbellekAnahtari& anahtar);
  ~OnbellekImzaci();
  OnbellekImzaci(const OnbellekImzaci&) = delete;
  OnbellekImzaci& operator=(const OnbellekImzaci&) = delete;
  bool hazir() const;
  void ekle(std::string_view baytlar);
  OnbellekEtiketi bitir();

 private:
  struct Ic;
  std::unique_ptr<Ic> ic_;
};

// The mark appended to a cache: "ZRCK" and the tag of every byte before it.
inline constexpr char ONBELLEK_ETIKET_ISARETI[4] = {'Z', 'R', 'C', 'K'};
inline constexpr size_t ONBELLEK_ETIKET_BOYUTU = 4 + 32;

// Splits a cache into its records and its mark. `kayitlar` is the bytes without a mark found at
// the end; true only when the mark verifies with this user's key (compared in constant time).
bool onbellekEtiketiDogrula(std::string_view baytlar, std::string_view& kayitlar);

}  // namespace zerka::geometri
