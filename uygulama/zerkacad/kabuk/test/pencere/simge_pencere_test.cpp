// Every label of the menus (whatever items the menu model holds when the test runs), the menu
// bar's own buttons and the file dialog's marks are drawn with a real glyph for each character:
// none falls to a blank gap.
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>

#include "pencere_yardim.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/komut.h"
#include "zerka/cekirdek/workbench.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/yazi_tipi.h"

namespace zerka {
namespace {

using namespace pencere_test;

// Characters drawn as nothing on purpose: spaces and the joiners and selectors of emoji.
bool gorunmezKarakter(char32_t c) {
  return c == U' ' || c == U'\u00A0' || c == U'\u200D' || (c >= U'\uFE00' && c <= U'\uFE0F');
}

TEST(MenuSimgeleri, HerMenuEtiketininHerKarakteriCizilir) {
  ZerkaBelgePenceresi p(0, false, true);
  p.kur();
  p.senaryoHazirla();
  kareler(p, 3);
  Cekirdek& cekirdek = p.arayuzDurumu.belge->cekirdek;
  std::vector<std::string> etiketler;
  const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  for (const std::string& g : menuGruplari(ogeler)) etiketler.push_back(g);
  for (const MenuOge& o : ogeler) etiketler.push_back(menuEtiketi(o));
  for (const WorkbenchTanim& t : cekirdek.workbenchler().kayitlar()) etiketler.push_back(t.simge + " " + t.ad);
  for (const char* e : {"Seçim", "Pencereler", "Compass", "✕ Sil", "⛶ Sığdır", "≡ Komut", "◧ Yüz", "▤ Kenar",
                        "• Nokta", "◼ Gövde", "▭", "▢", "⬠", "✎", "▣", "◪", "»", "📁 klasör", "↑ Üst klasör"})
    etiketler.push_back(e);
  // Marks of the tool windows, the tree and the suggestion ring beyond the symbol font's range.
  for (const char* e : {"〰 Nc Programlar", "〜 Eğri", "＋ Yeni Takım Ekle", "／ Çizgi", "🧊 Besleyici Öner (hayalet)",
                        "🫧 baloncuk", "🧭 Takım Ekseni Penceresi (Triad)", "🧰", "🪞 Ayna"})
    etiketler.push_back(e);
  ASSERT_GT(ogeler.size(), 50u);

  ImGui::SetCurrentContext(p.arayuz.baglam());
  ImFont* yazi = ImGui::GetIO().Fonts->Fonts[0];
  ImFontBaked* pisirilmis = yazi->GetFontBaked(16.0f);
  ASSERT_NE(pisirilmis, nullptr);
  std::string eksikler;
  for (const std::string& e : etiketler) {
    for (size_t i = 0; i < e.size();) {
      const char32_t c = utf8Sonraki(e, i);
      if (gorunmezKarakter(c)) continue;
      const ImFontGlyph* g = pisirilmis->FindGlyphNoFallback(static_cast<ImWchar>(c));
      if (g == nullptr || !g->Visible) {
        char satir[96];
        std::snprintf(satir, sizeof(satir), "U+%04X (%s)", static_cast<unsigned>(c), g ? "boş" : "yok");
        eksikler += "\"" + e + "\": " + satir + "\n";
      }
    }
  }
  EXPECT_TRUE(eksikler.empty()) << eksikler;
  kareler(p, 2);  // the glyphs loaded above reach the atlas and draw
  ASSERT_FALSE(p.vb->aygitKayip());
}

}  // namespace
}  // namespace zerka
