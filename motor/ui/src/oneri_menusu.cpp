/*
 * Turns a mouse gesture into a list of suggested commands, chosen by the kind of hover target and
 * the active workbench. Gestures that open no menu are rejected first; the rest are answered from
 * fixed lists, with no state kept between calls. An entry with an empty command is a heading whose
 * choices are in `alt`.
 */
#include "zerka/ui/oneri_menusu.h"

namespace zerka::girdi {

namespace {

OneriOgesi oge(const char* komut, const char* etiket, const char* simge) {
  OneriOgesi o;
  o.komut = komut;
  o.etiket = etiket;
  o.simge = simge;
  return o;
}

// Button 3 works alone by click or long press. The short chord of 1 and 3 is accepted in either
// order.
bool menuJestiMi(const FareJesti& j) {
  if ((j.tur == Tik || j.tur == UzunBasma) && j.dugme == 3) return true;
  return j.tur == AkorKisa && ((j.dugme == 1 && j.dugme2 == 3) || (j.dugme == 3 && j.dugme2 == 1));
}

}  // namespace

OneriMenusu jestOnerileri(const FareJesti& jest, const std::string& workbench) {
  OneriMenusu m;
  if (!menuJestiMi(jest)) return m;
  std::vector<OneriOgesi>& o = m.ogeler;
  switch (jest.hover.tur) {
    case 3:
      o = {oge("fillet", "Yuvarlat", "◜"), oge("chamfer", "Pah", "◺"), oge("olc", "Ölç", "📏"),
           oge("gizle", "Gizle", "🚫")};
      // Workbench entries are appended, so the four shared ones keep their places: part gets six
      // entries, cam five.
      if (workbench == "part") {
        o.push_back(oge("pocket", "Cep", "▢"));
        o.push_back(oge("sketch_yuz", "Eskiz Aç", "✎"));
      } else if (workbench == "cam") {
        o.push_back(oge("cam_kontur", "Kontur Seç", "🎯"));
      }
      break;
    case 2: o = {oge("fillet", "Yuvarlat", "◜"), oge("chamfer", "Pah", "◺"), oge("olc", "Ölç", "📏")}; break;
    case 1: o = {oge("olc", "Ölç", "📏")}; break;
    case 4:
      o = {oge("sec", "Seç", "🖈"),      oge("agirlik", "Ağırlık", "⚖"), oge("olc", "Ölç", "📏"),
           oge("yakinlas", "Yakınlaş", "🔍"), oge("sil", "Sil", "🗑"),       oge("gizle", "Gizle", "🚫")};
      break;
    case 0:
      if (workbench == "sketcher") {
        OneriOgesi g = oge("", "Çizim", "✎");
        g.alt = {oge("cizgi", "Çizgi", "／"), oge("cember", "Çember", "◯"), oge("dikdortgen", "Dikdörtgen", "▭")};
        o = {g, oge("kisit", "Kısıt", "⟂")};
      } else {
        OneriOgesi g = oge("", "Ekle", "➕");
        g.alt = {oge("kutu_ekle", "Kutu", "◼"), oge("silindir_ekle", "Silindir", "⬭")};
        o = {g, oge("tumunu_sigdir", "Sığdır", "⤢"), oge("gorunum", "Görünüm", "👁")};
      }
      break;
    // An unlisted kind leaves before `tur` and `gecerli` are set, giving the same result as a
    // rejected gesture.
    default: return m;
  }
  m.tur = 2;
  m.gecerli = true;
  return m;
}

}  // namespace zerka::girdi
