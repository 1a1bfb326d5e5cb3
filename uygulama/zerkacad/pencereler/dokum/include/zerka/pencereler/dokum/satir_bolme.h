#pragma once
// Lines of the casting windows wrapped at a width without splitting a figure from its unit.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace zerka::dokum_pencere {

// Whether a line may break at the run of spaces [a, b) of `satir`: not inside a figure with its unit
// ("0.198 kg", "(12, 34, 5) mm"), a list of figures ("12.0, 34.0") or figures joined by a sign
// ("0.21 / 0.59 kg", "≈ 3 s", "t = 5.00 s"). The words on either side decide.
inline bool kirilabilir(std::string_view satir, size_t a, size_t b) {
  if (a == 0 || b >= satir.size()) return true;
  const size_t once = satir.rfind(' ', a - 1);
  const std::string_view onceki = satir.substr(once == std::string_view::npos ? 0 : once + 1,
                                                a - (once == std::string_view::npos ? 0 : once + 1));
  const std::string_view sonraki = satir.substr(b, std::min(satir.find(' ', b), satir.size()) - b);
  if (onceki.empty() || sonraki.empty()) return true;
  auto rakam = [](char c) { return c >= '0' && c <= '9'; };
  auto sayiBasi = [&](std::string_view k) {
    if (k.starts_with("(")) k.remove_prefix(1);
    for (std::string_view on : {"-", "+", "−", "%", "Ø"})
      if (k.starts_with(on)) k.remove_prefix(on.size());
    return !k.empty() && rakam(k[0]);
  };
  const bool sayiSonu = rakam(onceki.back()) || ((onceki.back() == ')' || onceki.back() == '%') &&
                                                 std::any_of(onceki.begin(), onceki.end(), rakam));
  // A unit after a figure; the punctuation that may follow the unit does not count.
  static constexpr std::string_view BIRIMLER[] = {"mm", "mm²", "mm³", "cm", "cm³", "m", "m/s", "mm/s", "kg",
                                                  "g", "s", "ms", "dk", "sa", "°C", "°C/s", "K", "J", "W",
                                                  "Pa", "kPa", "MPa", "L", "adım", "hücre", "partikül"};
  std::string_view birim = sonraki;
  while (!birim.empty() && std::string_view(",;:.)").find(birim.back()) != std::string_view::npos)
    birim.remove_suffix(1);
  if (sayiSonu && std::find(std::begin(BIRIMLER), std::end(BIRIMLER), birim) != std::end(BIRIMLER)) return false;
  // A list of figures: "12.0, 34.0".
  if (onceki.size() >= 2 && onceki.back() == ',' && rakam(onceki[onceki.size() - 2]) && sayiBasi(sonraki))
    return false;
  // A sign standing between figures, held to both.
  static constexpr std::string_view ISARETLER[] = {"/", "×", "±", "≈", "~", "=", "<", ">", "≤", "≥", "–", "→"};
  auto isaret = [](std::string_view k) {
    return std::find(std::begin(ISARETLER), std::end(ISARETLER), k) != std::end(ISARETLER);
  };
  if (isaret(sonraki)) return false;
  if (isaret(onceki) && sayiBasi(sonraki)) return false;
  return true;
}

// The text broken into lines no wider than `genislik` at its spaces only, joined by new lines: the
// library's own wrapping also breaks after a full stop, which split a figure such as 0.198 across
// two lines. Nor does a line break inside a figure with its unit or a list of figures (see
// `kirilabilir`). A group wider than the width keeps a line of its own.
inline std::string satirlaraBol(std::string_view metin, float genislik) {
  std::string sonuc;
  size_t bas = 0;
  while (bas <= metin.size()) {
    const size_t satirSonu = std::min(metin.find('\n', bas), metin.size());
    const std::string_view satir = metin.substr(bas, satirSonu - bas);
    // The next place from j at which the line may break: a run of spaces, or the line's end.
    auto kirilma = [&](size_t j) {
      for (size_t k = std::min(satir.find(' ', j), satir.size()); k < satir.size();) {
        size_t son = k;
        while (son < satir.size() && satir[son] == ' ') ++son;
        if (kirilabilir(satir, k, son)) return k;
        k = std::min(satir.find(' ', son), satir.size());
      }
      return satir.size();
    };
    size_t i = 0;
    while (i < satir.size()) {
      // The longest run of whole groups from i that fits.
      size_t son = i;
      for (size_t j = i;;) {
        const size_t bosluk = kirilma(j);
        if (son != i && ImGui::CalcTextSize(satir.data() + i, satir.data() + bosluk).x > genislik) break;
        son = bosluk;
        if (bosluk >= satir.size()) break;
        for (j = bosluk; j < satir.size() && satir[j] == ' ';) ++j;
      }
      if (!sonuc.empty()) sonuc += '\n';
      sonuc.append(satir.substr(i, son - i));
      i = son;
      while (i < satir.size() && satir[i] == ' ') ++i;
    }
    if (satirSonu >= metin.size()) break;
    bas = satirSonu + 1;
  }
  return sonuc;
}

}  // namespace zerka::dokum_pencere
