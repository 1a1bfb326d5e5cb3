// UI fonts from the system's font configuration.
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "zerka/ui/imgui_katman.h"

namespace zerka {
namespace {

// The file of the family, only when fontconfig has that very family (it would otherwise answer
// with its nearest substitute); else the fixed Debian path when that file exists.
std::string aileDosyasi(const char* aile, const char* debianYolu) {
  std::string sonuc;
  if (FcInit()) {
    FcPattern* desen = FcNameParse(reinterpret_cast<const FcChar8*>(aile));
    FcConfigSubstitute(nullptr, desen, FcMatchPattern);
    FcDefaultSubstitute(desen);
    FcResult r = FcResultNoMatch;
    FcPattern* eslesme = FcFontMatch(nullptr, desen, &r);
    if (eslesme != nullptr) {
      FcChar8* bulunanAile = nullptr;
      FcChar8* dosya = nullptr;
      if (FcPatternGetString(eslesme, FC_FAMILY, 0, &bulunanAile) == FcResultMatch &&
          FcPatternGetString(eslesme, FC_FILE, 0, &dosya) == FcResultMatch &&
          strcasecmp(reinterpret_cast<const char*>(bulunanAile), aile) == 0) {
        sonuc = reinterpret_cast<const char*>(dosya);
      }
      FcPatternDestroy(eslesme);
    }
    FcPatternDestroy(desen);
  }
  std::error_code hata;
  if (sonuc.empty() && std::filesystem::exists(debianYolu, hata)) sonuc = debianYolu;
  return sonuc;
}

bool okunabilir(const std::string& yol) {
  std::error_code hata;
  return !yol.empty() && std::filesystem::is_regular_file(yol, hata);
}

// A font file mapped into memory for the program's life (every UI context shares it): the atlas
// then reads the pages of the glyphs it draws, not the whole of every file at start (the fallback
// and emoji fonts are megabytes, of which a window draws a few glyphs).
struct EslenmisDosya {
  void* veri = nullptr;
  size_t boyut = 0;
};

const EslenmisDosya* dosyaEsle(const std::string& yol) {
  static std::mutex kilit;
  static std::map<std::string, EslenmisDosya> eslenenler;
  std::lock_guard<std::mutex> k(kilit);
  if (auto i = eslenenler.find(yol); i != eslenenler.end()) return &i->second;
  const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* veri = MAP_FAILED;
  if (::fstat(fd, &st) == 0 && st.st_size > 0)
    veri = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  ::close(fd);
  if (veri == MAP_FAILED) return nullptr;
  return &(eslenenler[yol] = {veri, static_cast<size_t>(st.st_size)});
}

// The font of `yol` added as AddFontFromFileTTF adds it (named after the file), from its mapping;
// read the usual way when it cannot be mapped.
ImFont* yaziTipiEkle(ImFontAtlas* atlas, const std::string& yol, float boyut, ImFontConfig ayar) {
  const EslenmisDosya* e = dosyaEsle(yol);
  if (e == nullptr || e->boyut > static_cast<size_t>(INT_MAX))
    return atlas->AddFontFromFileTTF(yol.c_str(), boyut, &ayar);
  if (ayar.Name[0] == '\0') {
    const std::string ad = std::filesystem::path(yol).filename().string();
    std::snprintf(ayar.Name, sizeof(ayar.Name), "%s", ad.c_str());
  }
  ayar.FontDataOwnedByAtlas = false;
  return atlas->AddFontFromMemoryTTF(e->veri, static_cast<int>(e->boyut), boyut, &ayar);
}

}  // namespace

YaziTipiYollari varsayilanYaziTipleri() {
  YaziTipiYollari y;
  y.metin = aileDosyasi("DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  y.emoji = aileDosyasi("Noto Color Emoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
  y.simge = aileDosyasi("Symbola", "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf");
  y.yedek = aileDosyasi("Unifont", "/usr/share/fonts/opentype/unifont/unifont.otf");
  y.yedekUst = aileDosyasi("Unifont Upper", "/usr/share/fonts/opentype/unifont/unifont_upper.otf");
  return y;
}

bool yaziTipleriniKur(ImGuiIO& io, const YaziTipiYollari& yollar) {
  ImFont* taban = nullptr;
  if (okunabilir(yollar.metin)) {
    ImFontConfig metinAyar;
    metinAyar.OversampleH = 2;
    taban = yaziTipiEkle(io.Fonts, yollar.metin, 16.0f, metinAyar);
  }
  if (taban == nullptr) {
    io.Fonts->AddFontDefault();
    return false;
  }
  // A character is drawn by the first merged font that has it. The symbol font's outlines come
  // before the colour emoji font, whose fixed-size bitmaps the loader cannot scale: a pictograph
  // the emoji font claims first would otherwise be a blank gap.
  if (okunabilir(yollar.simge)) {
    ImFontConfig simgeAyar;
    simgeAyar.MergeMode = true;
    simgeAyar.GlyphOffset = ImVec2(0, 1);
    yaziTipiEkle(io.Fonts, yollar.simge, 15.0f, simgeAyar);
  }
  for (const std::string* yedek : {&yollar.yedek, &yollar.yedekUst}) {
    if (!okunabilir(*yedek)) continue;
    ImFontConfig yedekAyar;
    yedekAyar.MergeMode = true;
    yedekAyar.GlyphOffset = ImVec2(0, 1);
    yaziTipiEkle(io.Fonts, *yedek, 16.0f, yedekAyar);
  }
  if (okunabilir(yollar.emoji)) {
    ImFontConfig emojiAyar;
    emojiAyar.MergeMode = true;
    emojiAyar.FontLoaderFlags |= ImGuiFreeTypeLoaderFlags_LoadColor;
    emojiAyar.GlyphOffset = ImVec2(0, 3);
    yaziTipiEkle(io.Fonts, yollar.emoji, 15.0f, emojiAyar);
  }
  return true;
}

}  // namespace zerka
