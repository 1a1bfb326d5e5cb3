// UI fonts from the system's font configuration.
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>
#include <strings.h>

#include <filesystem>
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
    taban = io.Fonts->AddFontFromFileTTF(yollar.metin.c_str(), 16.0f, &metinAyar);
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
    io.Fonts->AddFontFromFileTTF(yollar.simge.c_str(), 15.0f, &simgeAyar);
  }
  for (const std::string* yedek : {&yollar.yedek, &yollar.yedekUst}) {
    if (!okunabilir(*yedek)) continue;
    ImFontConfig yedekAyar;
    yedekAyar.MergeMode = true;
    yedekAyar.GlyphOffset = ImVec2(0, 1);
    io.Fonts->AddFontFromFileTTF(yedek->c_str(), 16.0f, &yedekAyar);
  }
  if (okunabilir(yollar.emoji)) {
    ImFontConfig emojiAyar;
    emojiAyar.MergeMode = true;
    emojiAyar.FontLoaderFlags |= ImGuiFreeTypeLoaderFlags_LoadColor;
    emojiAyar.GlyphOffset = ImVec2(0, 3);
    io.Fonts->AddFontFromFileTTF(yollar.emoji.c_str(), 15.0f, &emojiAyar);
  }
  return true;
}

}  // namespace zerka
