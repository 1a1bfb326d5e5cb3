#pragma once
// Records of the systems' chunks, field by field. A record is its byte count followed by its
// fields in a fixed order, so that a field is added by appending it to the writer and the reader:
// a reader meeting an older, shorter record keeps the defaults of the fields it does not find, and
// one meeting a newer, longer record skips the fields it does not know. Every count is checked
// against the bytes left before memory is taken for it; a short or inconsistent record sets
// `kesik`, which never clears.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::io {

// Field writers.
template <typename T>
void alanYaz(Yazici& y, const T& x) {
  if constexpr (std::is_same_v<T, bool>) {
    y.yaz<uint8_t>(x ? 1 : 0);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    y.yaz<uint32_t>(static_cast<uint32_t>(x));
  } else if constexpr (std::is_same_v<T, int64_t>) {
    y.yaz<uint64_t>(static_cast<uint64_t>(x));
  } else if constexpr (std::is_arithmetic_v<T>) {
    y.yaz<T>(x);
  } else if constexpr (std::is_same_v<T, std::string>) {
    y.metinYaz(x);
  } else if constexpr (std::is_same_v<T, Vec2<double>> || std::is_same_v<T, Vec2<float>>) {
    alanYaz(y, x.x);
    alanYaz(y, x.y);
  } else if constexpr (std::is_same_v<T, Vec3<double>> || std::is_same_v<T, Vec3<float>>) {
    alanYaz(y, x.x);
    alanYaz(y, x.y);
    alanYaz(y, x.z);
  } else {
    static_assert(sizeof(T) == 0, "no writer for this field type");
  }
}

// Lists of plain values: a u32 count, then the values back to back.
template <typename T>
void alanYaz(Yazici& y, const std::vector<T>& v) {
  y.yaz<uint32_t>(static_cast<uint32_t>(v.size()));
  if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    y.yaz(v.data(), v.size() * sizeof(T));
  else
    for (const T& x : v) alanYaz(y, x);
}

// Smallest stored size of one value of a field type, to bound list counts by the bytes left.
template <typename T>
constexpr size_t alanBoyutu() {
  if constexpr (std::is_same_v<T, bool>)
    return 1;
  else if constexpr (std::is_arithmetic_v<T>)
    return sizeof(T);
  else if constexpr (std::is_same_v<T, std::string>)
    return 4;
  else if constexpr (std::is_same_v<T, Vec2<double>> || std::is_same_v<T, Vec2<float>>)
    return 2 * sizeof(T::x);
  else if constexpr (std::is_same_v<T, Vec3<double>> || std::is_same_v<T, Vec3<float>>)
    return 3 * sizeof(T::x);
  else
    return 4;  // a nested list or record: at least its count
}

// Starts a record: room for its byte count. Returns the place to pass to kayitBitir.
inline size_t kayitBasla(Yazici& y) {
  const size_t yer = y.tampon.size();
  y.yaz<uint32_t>(0);
  return yer;
}

// Writes the record's byte count into the room kayitBasla left.
inline void kayitBitir(Yazici& y, size_t yer) {
  const uint32_t n = static_cast<uint32_t>(y.tampon.size() - yer - 4);
  std::memcpy(y.tampon.data() + yer, &n, 4);
}

// Writes the fields of records: `operator()` appends one field, `altKayit` a nested record and
// `kayitListesi` a list of records, each through a function that names the fields in order. The
// same field function serves the reader below, so that both keep one order.
class KayitYazici {
 public:
  explicit KayitYazici(Yazici& y) : y_(y) {}

  template <typename T>
  KayitYazici& operator()(const T& x) {
    alanYaz(y_, x);
    return *this;
  }
  template <typename F>
  KayitYazici& altKayit(F&& f) {
    const size_t yer = kayitBasla(y_);
    f(*this);
    kayitBitir(y_, yer);
    return *this;
  }
  template <typename T, typename F>
  KayitYazici& kayitListesi(const std::vector<T>& v, F&& f) {
    y_.yaz<uint32_t>(static_cast<uint32_t>(v.size()));
    for (const T& x : v) {
      const size_t yer = kayitBasla(y_);
      f(*this, x);
      kayitBitir(y_, yer);
    }
    return *this;
  }

 private:
  Yazici& y_;
};

// Reads the fields of one record taken from `dis`: past the record's end a field keeps its value.
class KayitOkuyucu {
 public:
  explicit KayitOkuyucu(Okuyucu& dis) : o_(nullptr, nullptr) {
    const uint32_t n = dis.oku<uint32_t>();
    if (dis.kesik || dis.kalan() < n) {
      dis.kesik = true;
      kesik = true;
      return;
    }
    std::string_view parca = dis.ham(n);
    o_ = Okuyucu(parca.data(), parca.data() + parca.size());
  }

  bool kesik = false;

  // True while fields remain in the record.
  bool devam() const { return !kesik && o_.kalan() > 0; }

  template <typename T>
  KayitOkuyucu& operator()(T& x) {
    if (devam()) oku(x);
    return *this;
  }

  // Nested record of the same kind, read by `f` (KayitOkuyucu&) into its fields.
  template <typename F>
  KayitOkuyucu& altKayit(F&& f) {
    if (!devam()) return *this;
    KayitOkuyucu alt(o_);
    if (!alt.kesik) f(alt);
    if (alt.kesik) kesik = true;
    return *this;
  }

  // List of nested records handed one by one to `f` (KayitOkuyucu&): a record that `f` finds
  // damaged (its reader's `kesik`) leaves the list readable, since each record carries its size.
  template <typename F>
  KayitOkuyucu& herKayit(F&& f) {
    if (!devam()) return *this;
    const uint32_t n = o_.oku<uint32_t>();
    if (o_.kesik || o_.kalan() / 4 < n) {
      kesik = true;
      return *this;
    }
    for (uint32_t i = 0; i < n; ++i) {
      KayitOkuyucu alt(o_);
      if (alt.kesik) {
        kesik = true;
        break;
      }
      f(alt);
    }
    return *this;
  }

  // List of nested records: a u32 count and that many records, each read by `f` (KayitOkuyucu&, T&).
  template <typename T, typename F>
  KayitOkuyucu& kayitListesi(std::vector<T>& v, F&& f) {
    if (!devam()) return *this;
    const uint32_t n = o_.oku<uint32_t>();
    if (o_.kesik || o_.kalan() / 4 < n) {
      kesik = true;
      return *this;
    }
    v.clear();
    v.reserve(n);
    for (uint32_t i = 0; i < n && !kesik; ++i) {
      KayitOkuyucu alt(o_);
      T x{};
      if (!alt.kesik) f(alt, x);
      if (alt.kesik) {
        kesik = true;
        break;
      }
      v.push_back(std::move(x));
    }
    return *this;
  }

 private:
  template <typename T>
  void oku(T& x) {
    if constexpr (std::is_same_v<T, bool>) {
      x = o_.oku<uint8_t>() != 0;
    } else if constexpr (std::is_same_v<T, int32_t>) {
      x = static_cast<int32_t>(o_.oku<uint32_t>());
    } else if constexpr (std::is_same_v<T, int64_t>) {
      x = static_cast<int64_t>(o_.oku<uint64_t>());
    } else if constexpr (std::is_arithmetic_v<T>) {
      x = o_.oku<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      x = o_.metinOku();
    } else if constexpr (std::is_same_v<T, Vec2<double>> || std::is_same_v<T, Vec2<float>>) {
      oku(x.x);
      oku(x.y);
    } else if constexpr (std::is_same_v<T, Vec3<double>> || std::is_same_v<T, Vec3<float>>) {
      oku(x.x);
      oku(x.y);
      oku(x.z);
    } else {
      static_assert(sizeof(T) == 0, "no reader for this field type");
    }
    if (o_.kesik) kesik = true;
  }

  template <typename T>
  void oku(std::vector<T>& v) {
    const uint32_t n = o_.oku<uint32_t>();
    if (o_.kesik || o_.kalan() / alanBoyutu<T>() < n) {
      kesik = true;
      return;
    }
    v.clear();
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      v.resize(n);
      o_.oku(v.data(), size_t(n) * sizeof(T));
    } else {
      v.reserve(n);
      for (uint32_t i = 0; i < n && !kesik; ++i) {
        T x{};
        oku(x);
        v.push_back(std::move(x));
      }
    }
    if (o_.kesik) kesik = true;
  }

  Okuyucu o_;
};

}  // namespace zerka::io
