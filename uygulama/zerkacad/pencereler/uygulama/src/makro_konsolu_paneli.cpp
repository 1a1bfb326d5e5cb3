/*
 * Draws the macro console: a choice of macro files, the engine's output and an input line for
 * single commands. Before either kind of run starts, calismayiIzle notes the highest node id in
 * the scene. Once the engine has stopped, makroSonucunuGoster uses that mark to find the new nodes
 * and fits the view if one isn't wholly visible. Output lines with tabs are grouped into blocks
 * whose columns are measured together. What must last between frames sits in the one state object
 * behind makroKonsoluDurumu().
 */
#include "zerka/pencereler/makro_konsolu_paneli.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/pencereler/yuzen_pencere.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

// The local static is created on the first call and shared by the callers, so a change made
// through the reference is seen by the others.
MakroKonsoluDurumu& makroKonsoluDurumu() {
  static MakroKonsoluDurumu durum;
  return durum;
}

// Searching backwards from position 0 tests just the start of the line: "HATA: x" matches, " HATA"
// doesn't.
bool hataSatiriMi(const std::string& satir) { return satir.rfind("HATA", 0) == 0; }

namespace {

// The tab-separated parts of a line.
std::vector<std::string_view> parcalar(std::string_view satir) {
  // Empty parts are kept, so "a\t\tb" gives "a", "" and "b", and a line without tabs gives one
  // part. The parts are views into the line, which has to outlive them.
  std::vector<std::string_view> p;
  for (size_t bas = 0;;) {
    const size_t son = satir.find('\t', bas);
    p.push_back(satir.substr(bas, son == std::string_view::npos ? std::string_view::npos : son - bas));
    if (son == std::string_view::npos) return p;
    bas = son + 1;
  }
}

}  // namespace

// Gives the start of each column, as many as the longest line has. With part widths 30 and 20 in
// one line, 50 and 5 in another and a gap of 10, the widest are 50 and 20, so the starts are 0 and
// 60. No lines give an empty result.
std::vector<float> sutunKonumlari(const std::vector<std::string_view>& satirlar,
                                  const std::function<float(std::string_view)>& genislik, float bosluk) {
  std::vector<float> sonlar;  // the widest end of each column
  for (std::string_view satir : satirlar) {
    const std::vector<std::string_view> p = parcalar(satir);
    if (sonlar.size() < p.size()) sonlar.resize(p.size(), 0.0f);
    for (size_t i = 0; i < p.size(); ++i) sonlar[i] = std::max(sonlar[i], genislik(p[i]));
  }
  std::vector<float> konumlar(sonlar.size(), 0.0f);
  for (size_t i = 1; i < konumlar.size(); ++i) konumlar[i] = konumlar[i - 1] + sonlar[i - 1] + bosluk;
  return konumlar;
}

namespace {

// One output line; its tab-separated parts at the columns of its block.
void ciktiSatiri(const std::string& satir, const std::vector<float>& sutunlar) {
  if (satir.find('\t') == std::string::npos) {
    ImGui::TextUnformatted(satir.c_str());
    return;
  }
  // SameLine counts from the window's left edge and the columns from the start of the line, so x0
  // is added to each.
  const float x0 = ImGui::GetCursorPosX();
  const std::vector<std::string_view> p = parcalar(satir);
  // sutunlar needs an entry for each part, so it has to come from a block that includes this line.
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > 0) ImGui::SameLine(x0 + sutunlar[i], 0.0f);
    ImGui::TextUnformatted(p[i].data(), p[i].data() + p[i].size());
  }
}

}  // namespace

namespace {

// What a run starting now will make is what stands above the highest node id of the scene now.
void calismayiIzle(UygulamaBaglam& b) {
  // Has to run before the engine is started, or nodes the macro has already made would count as
  // old. Without a scene the mark stays 0.
  MakroKonsoluDurumu& d = makroKonsoluDurumu();
  d.calismaIzleniyor = true;
  d.oncekiEnBuyuk = 0;
  if (b.sahne)
    for (const Dugum& n : b.sahne->dugumler()) d.oncekiEnBuyuk = std::max(d.oncekiEnBuyuk, n.varlik);
}

// Whether the node's box lies wholly in the free part of the view (x, y, width, height in screen
// pixels), in front of the camera.
bool gorunumde(const Dugum& n, const Mat4<float>& vp, const float* gorunum, const float* serbest) {
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the lower or upper bound on each axis, which visits the eight corners:
    // i = 5 takes the upper x, lower y and upper z.
    const Vec3<float> k{(i & 1) ? n.kutu.maks.x : n.kutu.min.x, (i & 2) ? n.kutu.maks.y : n.kutu.min.y,
                        (i & 4) ? n.kutu.maks.z : n.kutu.min.z};
    const Vec4<float> c = vp * Vec4<float>(n.donusum.noktaDonustur(k), 1.0f);
    // A corner at or behind the camera has no usable screen position, and dividing by such a w
    // would mirror it or blow it up.
    if (c.w <= 1e-4f) return false;
    // Maps the projected range -1 to 1 onto the view: -1 is its left edge, 0 the middle and 1 the
    // right edge.
    const float x = gorunum[0] + (c.x / c.w * 0.5f + 0.5f) * gorunum[2];
    const float y = gorunum[1] + (c.y / c.w * 0.5f + 0.5f) * gorunum[3];
    if (x < serbest[0] || y < serbest[1] || x > serbest[0] + serbest[2] || y > serbest[1] + serbest[3])
      return false;
  }
  return true;
}

}  // namespace

void makroSonucunuGoster(UygulamaBaglam& b) {
  MakroKonsoluDurumu& d = makroKonsoluDurumu();
  if (!d.calismaIzleniyor || (b.makro && b.makro->calisiyor())) return;
  // Cleared before the checks below, so each run is judged once, even if the view turns out not to
  // be available.
  d.calismaIzleniyor = false;
  // The height is tested as well, because it divides the width below.
  if (!b.sahne || !b.kamera || !b.tumunuSigdir || !b.gorunumX || !b.gorunumY || !b.gorunumGenislik ||
      !b.gorunumYukseklik || !b.gorunumSerbestAlani || *b.gorunumYukseklik <= 0)
    return;
  const float gorunum[4] = {*b.gorunumX, *b.gorunumY, static_cast<float>(*b.gorunumGenislik),
                            static_cast<float>(*b.gorunumYukseklik)};
  const Mat4<float> vp = b.kamera->izdusum(gorunum[2] / gorunum[3]) * b.kamera->gorunumMatrisi();
  for (const Dugum& n : b.sahne->dugumler()) {
    // Looks at new nodes that have a body, a valid box and are visible; others don't move the
    // view.
    if (n.varlik <= d.oncekiEnBuyuk || !n.govde || !n.kutu.gecerli() || !b.sahne->gorunurMu(n.varlik))
      continue;
    if (!gorunumde(n, vp, gorunum, b.gorunumSerbestAlani)) {
      // One call fits the whole scene, so the search ends at the first node that isn't wholly in
      // view.
      b.tumunuSigdir();
      return;
    }
  }
}

void calistirSatir(UygulamaBaglam& b) {
  MakroKonsoluDurumu& d = makroKonsoluDurumu();
  // While a macro runs, the typed text stays in the buffer and can be sent later.
  if (d.komutSatiri[0] == '\0' || !b.makro || b.makro->calisiyor()) return;
  // Copied first, since the next line empties the buffer.
  const std::string metin = d.komutSatiri;
  d.komutSatiri[0] = '\0';
  calismayiIzle(b);
  b.makro->metinBaslat(metin);
}

bool makroyuDurdur(UygulamaBaglam& b) {
  // True means that a run was really stopped, and the message appears in that case alone.
  if (!b.makro || !b.makro->durdur()) return false;
  if (b.mesajGoster) b.mesajGoster("Makro durduruldu");
  return true;
}

std::string kullaniciMakroDizini() {
  const std::string yapilandirma = ayarYedekDizini();
  // Without a configuration folder the result is empty, not a relative "makrolar"; konsolMakrolari
  // and the heading test for that.
  return yapilandirma.empty() ? std::string() : yapilandirma + "makrolar";
}

std::vector<std::string> konsolMakrolari(const UygulamaBaglam& b) {
  std::vector<std::string> dosyalar =
      betik::MakroMotor::makrolariListele(b.makroDizini ? *b.makroDizini : std::string());
  const std::string kullanici = kullaniciMakroDizini();
  // If both settings name the same folder, it is listed once. The order, application folder first
  // and then the user's, is what seciliMakro counts in.
  if (!kullanici.empty() && (!b.makroDizini || kullanici != *b.makroDizini))
    for (std::string& d : betik::MakroMotor::makrolariListele(kullanici)) dosyalar.push_back(std::move(d));
  return dosyalar;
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
    const std::string kullanici = kullaniciMakroDizini();
    ImGui::TextDisabled("Lua 5.4 · zerka.* API · makrolar: %s%s%s", klasor.c_str(),
                        kullanici.empty() ? "" : " · ", kullanici.c_str());
    // The list below is asked for again in each frame, so the button just drops the selection.
    if (ImGui::Button("Yenile")) d.seciliMakro = -1;
    const std::vector<std::string> dosyalar = konsolMakrolari(b);
    // The selection is an index and the list may have become shorter since it was made, so it is
    // checked before each use.
    const bool gecerli = d.seciliMakro >= 0 && d.seciliMakro < static_cast<int>(dosyalar.size());
    ImGui::SameLine();
    // Keeps 90 pixels free for the run or stop button on the same line.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 90.0f);
    if (ImGui::BeginCombo("##makrolar",
                          gecerli ? dosyalar[static_cast<size_t>(d.seciliMakro)].c_str() : "(makro seç)")) {
      for (size_t i = 0; i < dosyalar.size(); ++i)
        if (ImGui::Selectable(dosyalar[i].c_str(), static_cast<int>(i) == d.seciliMakro))
          d.seciliMakro = static_cast<int>(i);
      ImGui::EndCombo();
    }
    ImGui::SameLine();
    // While a run goes on, its place holds "Durdur" (Escape does the same from anywhere).
    const bool calisiyor = motor.calisiyor();
    if (calisiyor) {
      if (ImGui::Button("Durdur") || ImGui::IsKeyPressed(ImGuiKey_Escape, false)) makroyuDurdur(b);
    } else if (ImGui::Button("Çalıştır") && gecerli) {
      // The mark must be set before the macro starts to make nodes.
      calismayiIzle(b);
      motor.dosyaBaslat(dosyalar[static_cast<size_t>(d.seciliMakro)]);
    }
    ImGui::Separator();

    const ImGuiStyle& stil = ImGui::GetStyle();
    // Leaves the height of one input row below the output, so the command line stays visible.
    const float yukseklik =
        ImGui::GetContentRegionAvail().y - (ImGui::GetFrameHeight() + stil.ItemSpacing.y) - 4.0f;
    if (ImGui::BeginChild("makroCikti", ImVec2(0.0f, yukseklik), ImGuiChildFlags_Borders,
                          ImGuiWindowFlags_HorizontalScrollbar)) {
      // Consecutive lines with tabs form a table whose columns line up.
      const auto olc = [](std::string_view p) {
        // A view isn't null-terminated, so its end is passed along.
        return ImGui::CalcTextSize(p.data(), p.data() + p.size()).x;
      };
      const std::vector<std::string>& cikti = motor.cikti();
      std::vector<float> sutunlar;
      for (size_t i = 0; i < cikti.size(); ++i) {
        const std::string& satir = cikti[i];
        const bool sekmeli = satir.find('\t') != std::string::npos;
        if (sekmeli && (i == 0 || cikti[i - 1].find('\t') == std::string::npos)) {
          std::vector<std::string_view> blok;
          for (size_t j = i; j < cikti.size() && cikti[j].find('\t') != std::string::npos; ++j)
            blok.push_back(cikti[j]);
          sutunlar = sutunKonumlari(blok, olc, olc("    "));
        }
        if (hataSatiriMi(satir)) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 120, 110, 255));
        ciktiSatiri(satir, sutunlar);
        if (hataSatiriMi(satir)) ImGui::PopStyleColor();
      }
      // Follows new lines while the user stays at the bottom.
      if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4.0f) ImGui::SetScrollHereY(1.0f);
    }
    // Stands outside the if because ImGui wants EndChild whatever BeginChild returned.
    ImGui::EndChild();

    // The two buttons keep their whole labels beside the input line.
    const float dugmeler = ImGui::CalcTextSize("Gönder").x + ImGui::CalcTextSize("Temizle").x +
                           stil.FramePadding.x * 4.0f + stil.ItemSpacing.x * 2.0f;
    ImGui::SetNextItemWidth(std::max(40.0f, ImGui::GetContentRegionAvail().x - dugmeler));
    if (ImGui::InputText("##satir", d.komutSatiri, sizeof d.komutSatiri,
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
      calistirSatir(b);
      // Enter takes the focus from the input; -1 means the widget just submitted, so the next
      // command can be typed at once.
      ImGui::SetKeyboardFocusHere(-1);
    }
    ImGui::SameLine();
    // Greys out the button during a run; Enter in the input line is turned away by calistirSatir
    // itself.
    ImGui::BeginDisabled(calisiyor);
    if (ImGui::Button("Gönder")) calistirSatir(b);
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Temizle")) motor.ciktiTemizle();
  }
  ImGui::End();
}

}  // namespace zerka
