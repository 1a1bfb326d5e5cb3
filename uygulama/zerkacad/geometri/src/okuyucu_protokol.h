#pragma once
// The byte protocol between the program and its outside-file reader (`zerka_okuyucu`): a request
// goes in, progress records and one answer come back, all little-endian, over one socket.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::geometri::okuyucu {

// Request kinds (first byte).
inline constexpr char ISTEK_BREP = 'B';       // body bytes to check: deflection, count, bodies
inline constexpr char ISTEK_STEP = 'S';       // flat STEP import: path
inline constexpr char ISTEK_HIYERARSI = 'H';  // assembly-tree STEP import: path
// Records of the answer stream.
inline constexpr char KAYIT_ILERLEME = 'P';  // fraction (float), text
inline constexpr char KAYIT_YANIT = 'Y';     // the answer's bytes
inline constexpr char KAYIT_NEDEN = 'N';  // why a file was refused (text for the person), before the answer

// The reader's socket in the child.
inline constexpr int OKUYUCU_FD = 3;

class Yazici {
 public:
  std::string tampon;
  template <typename T>
  void yaz(T v) {
    tampon.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void metin(std::string_view s) {
    yaz<uint64_t>(s.size());
    tampon.append(s);
  }
  void renk(const Vec3<float>& r) {
    yaz(r.x);
    yaz(r.y);
    yaz(r.z);
  }
};

// Reads what `Yazici` wrote; past the end every value reads as zero and `tamam` turns false.
class Okuyucu {
 public:
  explicit Okuyucu(std::string_view v) : veri_(v) {}
  template <typename T>
  T oku() {
    T v{};
    if (konum_ + sizeof v > veri_.size()) {
      tamam_ = false;
      konum_ = veri_.size();
      return v;
    }
    std::memcpy(&v, veri_.data() + konum_, sizeof v);
    konum_ += sizeof v;
    return v;
  }
  std::string metin() {
    const uint64_t n = oku<uint64_t>();
    if (n > veri_.size() - konum_) {
      tamam_ = false;
      konum_ = veri_.size();
      return {};
    }
    std::string s(veri_.substr(konum_, n));
    konum_ += n;
    return s;
  }
  Vec3<float> renk() {
    Vec3<float> r;
    r.x = oku<float>();
    r.y = oku<float>();
    r.z = oku<float>();
    return r;
  }
  bool tamam() const { return tamam_; }

 private:
  std::string_view veri_;
  size_t konum_ = 0;
  bool tamam_ = true;
};

}  // namespace zerka::geometri::okuyucu
