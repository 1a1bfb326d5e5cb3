// The tool-axis window of an operation: bound to a face by a pick, or fixed to a principal axis,
// a typed IJK direction or the reversed direction, shown in a small clickable triad.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "cam_ic.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/eksen_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka::cam_pencere {

namespace {

// Open flags keyed by operation id, shared by the functions at the end of the file that open,
// close and draw these windows.
std::unordered_map<uint32_t, bool>& acikPencereler() {
  static std::unordered_map<uint32_t, bool> h;
  return h;
}
// Keep-on-top flag of one operation's window. The lookup inserts false for a new id, and the
// returned reference stays good while the map grows, so a caller may hold it for the whole frame.
bool& ustteBayragi(uint32_t k) {
  static std::unordered_map<uint32_t, bool> h;
  return h[k];
}

// True while the scene pick with target 8, the value passed to secimBaslat in this file, is
// running for this very operation. It lights the pick button.
bool eksenSecimiCalisiyor(cam::CamSistemi& cam, const cam::CamOperasyon& op) {
  const cam::CamSecimSistemi& s = cam.secimSistemi();
  return s.hedef == 8 && s.opId == op.kimlik && s.partOpId == 0;
}

// Draws the three axes and the current tool axis, then handles a click. An arrow tip fixes the
// axis and sets `degisti`; the pink symbol only starts a face pick, so `degisti` stays as it was
// because the axis has not moved yet.
void triadCiz(cam::CamSistemi& cam, cam::CamOperasyon& op, ImVec2 boyut, bool& degisti) {
  // Scopes the canvas id to the operation. Both ways out of the function have to pop it.
  ImGui::PushID(static_cast<int>(op.kimlik * 32 + 5));
  const Tuval tv = tuvalAc("##triad", boyut, IM_COL32(24, 26, 32, 255), IM_COL32(70, 78, 92, 255));
  if (!tv.gecerli) {
    ImGui::PopID();
    return;
  }
  const ImVec2 p = tv.p0;
  boyut = tv.boyut;
  ImDrawList* dl = tv.dl;
  // These queries refer to the last submitted ImGui item, so no other widget may come between the
  // canvas and them.
  const bool uzerinde = ImGui::IsItemHovered();
  const bool tik = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  const ImVec2 fare = ImGui::GetIO().MousePos;
  const float L = std::min(boyut.x, boyut.y) / 5;
  const ImVec2 m(p.x + 0.5f * boyut.x, p.y + 0.58f * boyut.y);
  // Screen y grows downwards, so negative y points up: X runs right and up, Y left and up, Z
  // straight up. With L = 40, (1, 0, 0) lands 40 to the right of and 20 above the centre.
  const ImVec2 ex(L, -0.5f * L), ey(-L, -0.5f * L), ez(0, -0.9f * L);
  auto goruntu = [&](double x, double y, double z) {
    return ImVec2(m.x + float(x) * ex.x + float(y) * ey.x + float(z) * ez.x,
                  m.y + float(x) * ex.y + float(y) * ey.y + float(z) * ez.y);
  };
  const struct {
    Vec3<double> e;
    const char* harf;
    ImU32 renk;
  } oklar[3] = {{{1, 0, 0}, "X", IM_COL32(240, 80, 80, 255)},
                {{0, 1, 0}, "Y", IM_COL32(90, 210, 110, 255)},
                {{0, 0, 1}, "Z", IM_COL32(90, 150, 255, 255)}};
  // 0 is no hit, 1 to 3 an axis tip, 4 the tool symbol. The first hit wins, so an axis tip beats
  // the symbol where they overlap. For an axis along Z with L = 38 the two tips are about 5 pixels
  // apart, and the symbol is then reached by its lower end Q.
  int vurus = 0;
  for (int i = 0; i < 3; ++i) {
    const ImVec2 uc = goruntu(oklar[i].e.x, oklar[i].e.y, oklar[i].e.z);
    dl->AddLine(m, uc, oklar[i].renk, 2.4f);
    okBasi(dl, m, uc, oklar[i].renk, 7);
    dl->AddText(ImVec2(uc.x + 4, uc.y - 6), oklar[i].renk, oklar[i].harf);
    if (uzerinde && vurus == 0 && noktaYakinMi(fare, uc, 11)) vurus = i + 1;
  }
  dl->AddCircleFilled(m, 4, IM_COL32(220, 226, 234, 255));
  Vec3<double> a = op.takimEkseni.yon;
  const double u2 = a.x * a.x + a.y * a.y + a.z * a.z;
  // A direction too short to normalise is drawn as Z; the operation itself is left alone.
  a = u2 < 1e-9 ? Vec3<double>{0, 0, 1} : a * (1.0 / std::sqrt(u2));
  // The symbol runs from 0.6325 to 1.15 of an axis length, so its head passes the axis tips
  // instead of hiding them.
  const ImVec2 P = goruntu(1.15 * a.x, 1.15 * a.y, 1.15 * a.z);
  const ImVec2 Q = goruntu(0.55 * 1.15 * a.x, 0.55 * 1.15 * a.y, 0.55 * 1.15 * a.z);
  const ImU32 pembe = IM_COL32(255, 120, 200, 255);
  dl->AddLine(P, Q, pembe, 5);
  okBasi(dl, Q, P, pembe, 9);
  dl->AddText(ImVec2(P.x + 6, P.y + 2), pembe, "⊥ takım");
  if (vurus == 0 && uzerinde && (noktaYakinMi(fare, P, 13) || noktaYakinMi(fare, Q, 10))) vurus = 4;
  if (vurus) dl->AddCircle(fare, 12, IM_COL32(255, 255, 255, 90), 16, 2);
  if (tik && vurus >= 1 && vurus <= 3) {
    sabitEksen(op.takimEkseni, oklar[vurus - 1].e);
    degisti = true;
  } else if (tik && vurus == 4) {
    cam.secimSistemi().secimBaslat(op, 8, {});
  }
  ImGui::PopID();
}

// The IJK typed so far, per operation, while its field is being edited.
std::unordered_map<uint32_t, Vec3<double>>& eksenTaslaklari() {
  static std::unordered_map<uint32_t, Vec3<double>> h;
  return h;
}

// Draws one operation's window and returns false once its close button is pressed. The widgets
// edit `op.takimEkseni` directly and report through `degisti`.
bool takimEkseniPencereCiz(cam::CamSistemi& cam, cam::CamOperasyon& op) {
  const uint32_t k = op.kimlik;
  bool& ustte = ustteBayragi(k);
  char baslik[192];
  // ImGui takes the window id from the part after ###, so renaming the operation keeps the window.
  // With 150 bytes of name the title needs at most 189 bytes, so the id is not cut off.
  std::snprintf(baslik, sizeof baslik, "🎯 Takım Ekseni · %s###ta_%u",
                op.ad.empty() ? cam::opTipAdi(op.tip) : utf8Kes(op.ad, 150).c_str(), k);
  camPenceresiYeri(ImVec2(280, 430));
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  if (ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None)) {
    char pin[24];
    std::snprintf(pin, sizeof pin, "ta_%u", k);
    ui::ustteTutDugmesi(pin, &ustte);
    cam::TakimEkseni& e = op.takimEkseni;
    if (e.kip == 1)
      ImGui::TextColored(kYesil, "🔗 Yüzeye Bağlı (parametrik — Yüz #%u)", e.yuz);
    else
      ImGui::TextColored(kSonuk, "🔒 Sabit (%s)", cam::takimEkseniKipAdi(e.kip));
    const Vec3<double> yon = cam.takimEkseniYonu(op);
    // Adding 0.0 turns a negative zero, as left by reversing an axis, into a plain one, so it does
    // not print as -0.000.
    ImGui::TextColored(kSonuk, "⊥ (%.3f, %.3f, %.3f)", yon.x + 0.0, yon.y + 0.0, yon.z + 0.0);
    bool degisti = false;
    ImGui::Spacing();
    triadCiz(cam, op, ImVec2(ImGui::GetContentRegionAvail().x, 190), degisti);
    ImGui::TextColored(kSonuk, "Ok tıkla → eksene sabitle · takım sembolü → sahneden yüz seç");
    ImGui::SeparatorText("Sahneden");
    // Read once, because the button below can start the pick: testing again after it could pop a
    // colour that was never pushed.
    const bool calisiyor = eksenSecimiCalisiyor(cam, op);
    if (calisiyor) ImGui::PushStyleColor(ImGuiCol_Button, kEtkinDugme);
    if (ImGui::Button("🎯 Yüzeyden Takım Ekseni (yüz normali)", ImVec2(-1, 0)))
      cam.secimSistemi().secimBaslat(op, 8, {});
    if (calisiyor) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Sahnede bir yüze tıkla → takım ekseni o yüzün normaline hizalanır (associatif)");
    ImGui::SeparatorText("Yön (IJK)");
    // The field keeps the components as typed and the axis is their direction: made unit length
    // there, not in the field, so typing one component leaves the others as they were typed. The
    // typed values go once the axis is changed another way.
    auto& taslaklar = eksenTaslaklari();
    // The draft lives only while its direction equals the stored axis. Typing (1, 1, 0) stores
    // (0.707, 0.707, 0) and matches; after a reversal the two differ by a vector of length 2 and
    // the draft goes. The negated test also drops a NaN length.
    if (auto t = taslaklar.find(k); t != taslaklar.end()) {
      const double L = t->second.uzunluk();
      if (!(L > 1e-9) || (t->second * (1.0 / L) - e.yon).uzunluk() > 1e-9) taslaklar.erase(t);
    }
    const auto taslak = taslaklar.find(k);
    const Vec3<double> v = taslak != taslaklar.end() ? taslak->second : e.yon;
    double ijk[3] = {v.x, v.y, v.z};
    ImGui::SetNextItemWidth(-1);
    // A refused value reaches neither the draft nor the axis, so the next frame starts from the
    // previous numbers again.
    if (ImGui::DragScalarN("##ijk", ImGuiDataType_Double, ijk, 3, 0.01f, nullptr, nullptr, "%.3f")) {
      const Vec3<double> yazilan{ijk[0], ijk[1], ijk[2]};
      if (eksenYaz(e, yazilan)) {
        taslaklar[k] = yazilan;
        degisti = true;
      } else {
        hataGoster("Takım ekseni sıfır uzunlukta olamaz — eksen değişmedi");
      }
    }
    if (ImGui::Button("⇅ Yönü Ters Çevir", ImVec2(-1, 0))) {
      eksenTersCevir(e);
      degisti = true;
    }
    ImGui::SeparatorText("Sabit Eksen");
    const struct {
      const char* etiket;
      Vec3<double> e;
    } sabitler[3] = {{"⊥ XY (Z)", {0, 0, 1}}, {"⊥ XZ (Y)", {0, 1, 0}}, {"⊥ YZ (X)", {1, 0, 0}}};
    for (int i = 0; i < 3; ++i) {
      if (i) ImGui::SameLine();
      // Shares the width still free among the buttons still to come, with a floor of 20 for a very
      // narrow window.
      const float w = ImGui::GetContentRegionAvail().x / float(3 - i) - 4;
      if (ImGui::Button(sabitler[i].etiket, ImVec2(std::max(20.0f, w), 0))) {
        sabitEksen(e, sabitler[i].e);
        degisti = true;
      }
    }
    // Starting a face pick does not come through here; only a changed axis marks the operation.
    if (degisti) op.kirli = true;
  }
  ImGui::End();
  return acik;
}

}  // namespace

// Modes 0 and 1 become 3 and lose their face, since the reversed vector is no longer that face's
// normal. Modes 2 and 3 stay: a fixed (0, 0, 1) becomes (0, 0, -1), still in mode 2.
void eksenTersCevir(cam::TakimEkseni& e) {
  e.yon = e.yon * -1.0;
  if (e.kip == 0 || e.kip == 1) {
    e.kip = 3;
    e.yuz = 0;
  }
}

// Stores the unit direction of `v` as mode 3, or returns false and leaves `e` untouched. (0, 3, 4)
// becomes (0, 0.6, 0.8). The negated comparison refuses NaN as well as near-zero input, and
// isfinite refuses infinities and squares that overflow.
bool eksenYaz(cam::TakimEkseni& e, const Vec3<double>& v) {
  const double u2 = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(u2 > 1e-9) || !std::isfinite(u2)) return false;
  e.yon = v * (1.0 / std::sqrt(u2));
  e.kip = 3;
  e.yuz = 0;
  return true;
}

// Resets every field to its default first, which also drops a bound face. `eksen` is stored
// without normalising, so pass a unit vector, and not a reference to `e.yon`, which the reset
// would overwrite.
void sabitEksen(cam::TakimEkseni& e, const Vec3<double>& eksen) {
  e = cam::TakimEkseni{};
  e.yon = eksen;
  e.kip = 2;
}

// Compares squares, so no root is needed; a point exactly at distance `r` counts as near.
bool noktaYakinMi(ImVec2 a, ImVec2 b, float r) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy <= r * r;
}

}  // namespace zerka::cam_pencere

namespace zerka {

using namespace cam_pencere;

void takimEkseniPenceresiAc(uint32_t opKimlik) { acikPencereler()[opKimlik] = true; }

void cam_pencere::takimEkseniPencereleriniKapat() { acikPencereler().clear(); }

// The map holds ids and opBul resolves them at draw time, so no operation pointer is kept between
// frames.
void takimEkseniPencereleriCiz(Cekirdek&, Sahne&, cam::CamSistemi& cam) {
  acikPencereleriCiz(
      acikPencereler(), [&](uint32_t k) { return cam.opBul(k); },
      [&](cam::CamOperasyon& op) { return takimEkseniPencereCiz(cam, op); });
}

}  // namespace zerka
