#pragma once
// Settings file store: a process-wide key=value table mirrored in "zerkacad.ayar" beside the
// program. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "zerka/cekirdek/dosya_degistir.h"

namespace zerka {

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

// Path of the settings file, computed anew on every call: beside the program when that folder is
// writable, otherwise in the user's config folder (ayarYedekDizini).
std::string ayarDosyasiYolu();

// "$XDG_CONFIG_HOME/zerkacad/" (an absolute XDG_CONFIG_HOME only), else "$HOME/.config/zerkacad/";
// empty when neither variable is usable.
std::string ayarYedekDizini();

// The paths a store works with: the file beside the program and the one in the config folder.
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

  // The file written now: the program's one when its folder is writable or no other is known.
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
