#pragma once
// A fixed-size line buffer for the NC and APT writers: texts and numbers are appended without
// allocating; numbers come out as printf's "%.Nf" in the C locale would write them.
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace zerka::cam::detay {

class SatirTamponu {
 public:
  void temizle() { n_ = 0; }

  SatirTamponu& operator<<(std::string_view s) {
    const size_t k = s.size() < kBoyut - n_ ? s.size() : kBoyut - n_;
    std::memcpy(b_ + n_, s.data(), k);
    n_ += k;
    return *this;
  }

  SatirTamponu& operator<<(char c) {
    if (n_ < kBoyut) b_[n_++] = c;
    return *this;
  }

  // Fixed notation with `ondalik` decimals, padded with blanks on the left to `genislik`.
  SatirTamponu& sabit(double v, int ondalik, size_t genislik = 0) {
    char s[kSayiBoyut];
    const std::to_chars_result r = std::to_chars(s, s + sizeof s, v, std::chars_format::fixed, ondalik);
    const size_t k = r.ec == std::errc{} ? static_cast<size_t>(r.ptr - s) : 0;
    for (size_t i = k; i < genislik; ++i) *this << ' ';
    return *this << std::string_view(s, k);
  }

  SatirTamponu& tam(long long v) {
    char s[24];
    const std::to_chars_result r = std::to_chars(s, s + sizeof s, v);
    return *this << std::string_view(s, static_cast<size_t>(r.ptr - s));
  }

  std::string_view metin() const { return {b_, n_}; }

 private:
  // The largest double in fixed notation with six decimals is 316 characters long.
  static constexpr size_t kSayiBoyut = 400;
  static constexpr size_t kBoyut = 4 * kSayiBoyut;
  char b_[kBoyut];
  size_t n_ = 0;
};

}  // namespace zerka::cam::detay
