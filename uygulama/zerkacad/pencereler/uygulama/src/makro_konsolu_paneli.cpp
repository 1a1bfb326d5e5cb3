#include "zerka/pencereler/makro_konsolu_paneli.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/pencereler/yuzen_pencere.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

MakroKonsoluDurumu& makroKonsoluDurumu() {
  static MakroKonsoluDurumu durum;
  return durum;
}

bool hataSatiriMi(const std::string& satir) { return satir.rfind("HATA", 0) == 0; }

std::vector<float> sekmeKonumlari(std::string_view satir,
                                  const std::function<float(std::string_view)>& genislik, float adim) {
  std::vector<float> konumlar;
  float x = 0.0f;
  size_t bas = 0;
  for (;;) {
    const size_t son = satir.find('\t', bas);
    const std::string_view parca =
        satir.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas);
    konumlar.push_back(x);
    if (son == std::string_view::npos) break;
    x += genislik(parca);
    x = adim > 0.0f ? (std::floor(x / adim) + 1.0f) * adim : x;
    bas = son + 1;
  }
  return konumlar;
}

namespace {

// One output line; its tab-separated parts at their tab stops (eight spaces apart).
void ciktiSatiri(const std::string& satir) {
  if (satir.find('\t') == std::string::npos) {
    ImGui::TextUnformatted(satir.c_str());
    return;
  }
  const auto olc = [](std::string_view p) { return ImGui::CalcTextSize(p.data(), p.data() + p.size()).x; };
  const std::vector<float> konumlar = sekmeKonumlari(satir, olc, olc("        "));
  const float x0 = ImGui::GetCursorPosX();
  size_t bas = 0;
  for (size_t i = 0; i < konumlar.size(); ++i) {
    const size_t son = std::min(satir.find('\t', bas), satir.size());
    if (i > 0) ImGui::SameLine(x0 + konumlar[i], 0.0f);
    ImGui::TextUnformatted(satir.data() + bas, satir.data() + son);
    bas = son + 1;
  }
}

}  // namespace

void calistirSatir(UygulamaBaglam& b) {
  MakroKonsoluDurumu& d = makroKonsoluDurumu();
  if (d.komutSatiri[0] == '\0' || !b.makro) return;
  const std::string metin = d.komutSatiri;
  d.komutSatiri[0] = '\0';
  b.makro->metinCalistir(metin);
}

void makroKonsoluCiz(UygulamaBaglam& b) {
  if (!b.makroKonsoluAcik || !*b.makroKonsoluAcik || !b.makro) return;
  MakroKonsoluDurumu& d = makroKonsoluDurumu();
  betik::MakroMotor& motor = *b.makro;
  const std::string klasor = b.makroDizini ? *b.makroDizini : std::string();
  ui::ustteTutPencereSinifi(true);
  ImGui::SetNextWindowSize(ImVec2(480.0f, 360.0f), ImGuiCond_FirstUseEver);
  ustundeAcil(b.gorunumSerbestAlani, ImVec2(0.0f, 0.0f));
  if (ImGui::Begin("Makro Konsolu", b.makroKonsoluAcik)) {
    ustteTut();
    ImGui::TextDisabled("Lua 5.4 · zerka.* API · makrolar: %s", klasor.c_str());
    if (ImGui::Button("Yenile")) d.seciliMakro = -1;
    const std::vector<std::string> dosyalar = betik::MakroMotor::makrolariListele(klasor);
    const bool gecerli = d.seciliMakro >= 0 && d.seciliMakro < static_cast<int>(dosyalar.size());
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 90.0f);
    if (ImGui::BeginCombo("##makrolar",
                          gecerli ? dosyalar[static_cast<size_t>(d.seciliMakro)].c_str() : "(makro seç)")) {
      for (size_t i = 0; i < dosyalar.size(); ++i)
        if (ImGui::Selectable(dosyalar[i].c_str(), static_cast<int>(i) == d.seciliMakro))
          d.seciliMakro = static_cast<int>(i);
      ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Çalıştır") && gecerli)
      motor.dosyaCalistir(dosyalar[static_cast<size_t>(d.seciliMakro)]);
    ImGui::Separator();

    const ImGuiStyle& stil = ImGui::GetStyle();
    const float yukseklik =
        ImGui::GetContentRegionAvail().y - (ImGui::GetFrameHeight() + stil.ItemSpacing.y) - 4.0f;
    if (ImGui::BeginChild("makroCikti", ImVec2(0.0f, yukseklik), ImGuiChildFlags_Borders,
                          ImGuiWindowFlags_HorizontalScrollbar)) {
      for (const std::string& satir : motor.cikti()) {
        if (hataSatiriMi(satir)) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 120, 110, 255));
        ciktiSatiri(satir);
        if (hataSatiriMi(satir)) ImGui::PopStyleColor();
      }
      // Follows new lines while the user stays at the bottom.
      if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4.0f) ImGui::SetScrollHereY(1.0f);
    }
    ImGui::EndChild();

    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 118.0f);
    if (ImGui::InputText("##satir", d.komutSatiri, sizeof d.komutSatiri,
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
      calistirSatir(b);
      ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::SameLine();
    if (ImGui::Button("Gönder")) calistirSatir(b);
    ImGui::SameLine();
    if (ImGui::Button("Temizle")) motor.ciktiTemizle();
  }
  ImGui::End();
}

}  // namespace zerka
