#pragma once
// Settings file store: a process-wide key=value table mirrored in the user's "zerkacad.ayar" (in
// the config folder, never beside the program: that folder may be shared by several people).
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka {

// The largest settings file read: a file beyond it is not one this program wrote.
inline constexpr size_t AYAR_DOSYASI_EN_BUYUK = 16u << 20;

// Value under the key, or the default when the key is absent. Loads the file on first use.
std::string ayarOku(const char* anahtar, std::string varsayilan);

// Stores the value; when it differs from the stored one, the whole file is rewritten. Line breaks
// in the value become spaces, since the file keeps one entry per line.
void ayarYaz(const char* anahtar, std::string deger);

// The process-wide table behind ayarOku and ayarYaz, loaded from the file on first use.
const std::map<std::string, std::string, std::less<>>& ayarHaritasi();

// Writes the whole process-wide table to its file (loading it first, so nothing stored is lost);
// false when the file could not be written.
bool ayarDosyasiniYaz();

// Path of the settings file, computed anew on every call: in the user's config folder
// (ayarYedekDizini).
std::string ayarDosyasiYolu();

// "$XDG_CONFIG_HOME/zerkacad/" (an absolute XDG_CONFIG_HOME only), else "$HOME/.config/zerkacad/"
// (the account's home folder when HOME is not usable); empty when none is known.
std::string ayarYedekDizini();

// The paths a store works with: the file beside the program, read only while the user has none,
// and the user's one in the config folder, which every change is written to (a store without it
// writes the program's one).
struct AyarYollari {
  std::string program;
  std::string yedek;
};

// The table and its file. The process-wide store behind ayarOku and ayarYaz is one of these; tests
// make their own with paths of their choosing.
class AyarDeposu {
 public:
  using YolSaglayici = std::function<AyarYollari()>;
  using Harita = std::map<std::string, std::string, std::less<>>;

  explicit AyarDeposu(YolSaglayici yollar);

  std::string oku(std::string_view anahtar, std::string varsayilan);
  void yaz(std::string_view anahtar, std::string deger);

  // The file written: the user's one, or the program's when the store knows no other.
  std::string dosyaYolu() const;

  // The table, loaded from the file on first use.
  const Harita& harita();

  // Writes the whole table through a temporary file; false when that failed.
  bool dosyayaYaz();

 private:
  void yukle();

  YolSaglayici yollar_;
  Harita harita_;
  bool yuklendi_ = false;
};

}  // namespace zerka
