/*
 * Edits the tools of the library, one window per open tool number, with a scaled picture of the
 * tool beside its form. Each draw resolves the number to the tool, paints its profile from the
 * current dimensions and then lets the form write straight into that tool; a dimension that makes
 * a valid tool impossible is rolled back from a copy. Window state lives in static maps keyed by
 * tool number, so renumbering a tool has to carry its open and keep-on-top flags along. Copying
 * and deleting change the list that holds the tool, so the window ends at once after either and
 * does not touch its reference again.
 */
#include "zerka/pencereler/cam/takim_penceresi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "cam_ic.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka::cam_pencere {

namespace {

// Pi / 180, for turning degrees into radians.
constexpr float kDerece = 0.017453292519943295f;

std::unordered_map<int, bool>& acikPencereler() {
  static std::unordered_map<int, bool> h;
  return h;
}
// Keep-on-top flag per tool number; a number seen for the first time starts as false.
std::unordered_map<int, bool>& ustteHaritasi() {
  static std::unordered_map<int, bool> h;
  return h;
}

// A combo entry: its label and the type code it sets. The entry's position is what secilenTipler
// remembers and what tipSeciciIndeksi returns, including its fixed answer 1, so reordering or
// extending the table means checking those and the bounds 17 and 16.
struct TipSecenek {
  const char* ad;
  uint8_t tip;
};
// The spot drill and the centre drill keep the names the tool library, the operations and the NC
// program give their types, so one kind never goes by two names.
constexpr TipSecenek kTipler[17] = {{"Tarama Kafası", 0},  {"Parmak Freze", 0}, {"Küresel Freze", 1},
                                    {"Toroidal Freze", 2}, {"Konik Freze", 3},  {"Pah Freze", 10},
                                    {"T-Kanal Freze", 11}, {"Diş Freze", 12},   {"Punta Matkap (Merkez)", 14},
                                    {"Punta Matkap", 5},   {"Matkap", 4},       {"Çok-Çaplı Matkap", 9},
                                    {"Havşa Matkap", 8},   {"Havşa Düz", 15},   {"Rayba", 7},
                                    {"Bara Çubuğu", 13},   {"Kılavuz", 6}};

// The combo entry a person chose last, per tool number: several entries share a type.
std::unordered_map<int, int>& secilenTipler() {
  static std::unordered_map<int, int> h;
  return h;
}

// The entry chosen last while it still names the tool's type, else the type's own entry.
int gosterilenTipIndeksi(const cam::Takim& t) {
  // Choosing "Tarama Kafası" stores entry 0, whose type is 0, so it stays shown; without that
  // memory type 0 would show as entry 1. A remembered entry whose type no longer matches the tool
  // is ignored.
  if (auto it = secilenTipler().find(t.numara);
      it != secilenTipler().end() && tipSeciciTipi(it->second) == t.tip)
    return it->second;
  return tipSeciciIndeksi(t.tip);
}

// A refused dimension: the field's label and why, shown under that field until the next edit.
struct OlcuHatasi {
  // Holds the label the field was drawn with, which is how olcuSurukle finds the field to show the
  // reason under. There is one record per tool, so a newer refusal replaces the older one.
  std::string alan;
  std::string metin;
};
std::unordered_map<int, OlcuHatasi>& olcuHatalari() {
  static std::unordered_map<int, OlcuHatasi> h;
  return h;
}

// A dimension field that refuses a value no tool can have: the tool stays as it was and the
// reason shows in red under the field (and as a toast and in the status bar). A tool that was
// already impossible (read from a file) keeps the edit, so that it can be walked back to a valid
// one. A ball mill's corner radius follows its diameter.
bool olcuSurukle(cam::CamSistemi& cam, cam::Takim& t, const char* etiket, double& alan, float adim, const char* bicim) {
  // The whole tool is copied, not just the field, because a diameter edit also changes the name
  // and, on a ball mill, the corner radius. `alan` refers into `t`, so restoring `t` restores the
  // field too.
  const cam::Takim eski = t;
  const double eskiDeger = alan;
  const bool gecerliydi = cam::takimOlcuHatasi(t).empty();
  // Compared by value: a text entry can store its number in a frame that reports no change.
  mmSurukle(etiket, alan, adim, bicim);
  bool degisti = alan != eskiDeger;
  if (degisti) {
    // The address tells which field is being edited. A ball mill set to diameter 10 gets a corner
    // radius of 5.
    if (t.tip == 1 && &alan == &t.cap) t.koseYaricapi = 0.5 * t.cap;
    if (&alan == &t.cap) {
      const std::string etiketi = kTipler[gosterilenTipIndeksi(t)].ad;
      // The old automatic names are built from `eski`, because `t.cap` already holds the new
      // diameter here.
      cam::takimAdiniGuncelle(t, {cam::takimOtomatikAdi(etiketi, eski.cap), cam::takimOtomatikAdi(eski)},
                              cam::takimOtomatikAdi(etiketi, t.cap), cam.takimlar());
    }
    const std::string hata = cam::takimOlcuHatasi(t);
    if (hata.empty()) {
      // The check covers the whole tool, so a valid result clears a refusal recorded under another
      // field as well.
      olcuHatalari().erase(t.numara);
    } else {
      if (gecerliydi) {
        t = eski;
        degisti = false;
      }
      // A drag held against a limit is refused frame after frame; the message is raised only when
      // the reason differs from the recorded one.
      if (olcuHatalari()[t.numara].metin != hata) hataGoster("T" + std::to_string(t.numara) + ": " + hata);
      olcuHatalari()[t.numara] = {etiket, hata};
    }
  }
  // Runs on frames without an edit too, which keeps the reason visible after the drag has ended.
  auto it = olcuHatalari().find(t.numara);
  if (it != olcuHatalari().end() && it->second.alan == etiket) {
    // Wrapped: a reason can be wider than the form.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kKirmizi, "⚠ %s", it->second.metin.c_str());
    ImGui::PopTextWrapPos();
  }
  return degisti;
}

bool var(const cam::Takim& t, cam::TakimAlani a) { return cam::takimAlaniVar(t.tip, a); }

// The dimension fields; a number already used by another tool is refused with a message.
void takimOlculeri(cam::CamSistemi& cam, cam::Takim& t, bool& d) {
  adAlani(t.ad);
  // Taken before the combo can change the type, since the renaming below still needs the old
  // entry's label.
  const int indeks = gosterilenTipIndeksi(t);
  if (ImGui::BeginCombo("Tip", kTipler[indeks].ad)) {
    for (int i = 0; i < 17; ++i)
      if (ImGui::Selectable(kTipler[i].ad, i == indeks)) {
        // The entry is remembered besides the type, because two entries can set the same type and
        // the type alone could not tell them apart.
        secilenTipler()[t.numara] = i;
        const cam::Takim eski = t;
        cam::takimTipiAyarla(t, kTipler[i].tip);
        // Named by the entry chosen ("Toroidal Freze Ø10"), numbered apart from the library's others.
        cam::takimAdiniGuncelle(
            t, {cam::takimOtomatikAdi(kTipler[indeks].ad, eski.cap), cam::takimOtomatikAdi(eski)},
            cam::takimOtomatikAdi(kTipler[i].ad, t.cap), cam.takimlar());
        // A refusal recorded for the old type says nothing about the new one.
        olcuHatalari().erase(t.numara);
        d = true;
      }
    ImGui::EndCombo();
  }
  using A = cam::TakimAlani;
  ImGui::SeparatorText("Ölçüler");
  // `|=` calls every field even after one has changed; a short-circuiting `||` would leave the
  // later fields undrawn for that frame.
  d |= olcuSurukle(cam, t, "Çap (D)", t.cap, 0.05f, "%.2f");
  d |= olcuSurukle(cam, t, "Kesici Boyu (Lc)", t.kesiciBoyu, 0.5f, "%.1f");
  d |= olcuSurukle(cam, t, "Toplam Boy (L)", t.toplamBoy, 0.5f, "%.1f");
  d |= olcuSurukle(cam, t, "Sap Çapı (Ds)", t.sapCapi, 0.05f, "%.2f");
  if (var(t, A::KademeCapi2)) d |= olcuSurukle(cam, t, "2. Kademe Çap (Dc)", t.kademeCapi2, 0.05f, "%.2f");
  if (var(t, A::KademeCapi3)) d |= olcuSurukle(cam, t, "3. Kademe Çap (Dc2)", t.kademeCapi3, 0.05f, "%.2f");
  if (var(t, A::GirisCapi)) d |= olcuSurukle(cam, t, "Giriş/Alt Çap (d)", t.girisCapi, 0.05f, "%.2f");
  // The label doubles as the key of a stored refusal, so two fields shown for the same type must
  // not share one.
  if (var(t, A::KoseYaricapi))
    d |=
        olcuSurukle(cam, t, t.tip == 11 ? "Alt Kesim R (Rc)" : "Köşe Yarıçap (Rc)", t.koseYaricapi, 0.05f, "%.2f");
  if (var(t, A::UstKesimYaricapi))
    d |= olcuSurukle(cam, t, "Üst Kesim R (Rc2)", t.ustKesimYaricapi, 0.05f, "%.2f");
  if (var(t, A::KademeBoyu1)) d |= olcuSurukle(cam, t, "1. Kademe Boy (l1)", t.kademeBoyu1, 0.5f, "%.1f");
  if (var(t, A::KademeBoyu2)) d |= olcuSurukle(cam, t, "2. Kademe Boy (l2)", t.kademeBoyu2, 0.5f, "%.1f");
  if (var(t, A::UcAcisi))
    d |= olcuSurukle(cam, t, t.tip == 9 || t.tip == 14 ? "1. Açı (a1)" : "Uç Açısı", t.ucAcisi, 1, "%.0f");
  if (var(t, A::Aci2)) d |= olcuSurukle(cam, t, "2. Açı (a2)", t.aci2, 1, "%.0f");
  if (var(t, A::TaperAcisi)) d |= olcuSurukle(cam, t, "Taper Açısı (a3)", t.taperAcisi, 1, "%.0f");
  if (var(t, A::Hatve)) d |= olcuSurukle(cam, t, "Hatve (P)", t.hatve, 0.05f, "%.2f");
  ImGui::SeparatorText("Kesim");
  d |= ImGui::DragInt("Ağız Sayısı (Nf)", &t.agiz, 0.1f, 1, 12, "%d", ImGuiSliderFlags_AlwaysClamp);
  // The drag works on a copy, so the tool keeps its number until the new one has proved free.
  int numara = t.numara;
  if (ImGui::DragInt("Takım No (T)", &numara, 0.1f, 0, 999, "%d", ImGuiSliderFlags_AlwaysClamp) &&
      numara != t.numara) {
    // Numbers stay unique: records find their tool by number.
    if (cam.takimBul(numara)) {
      hataGoster("T" + std::to_string(numara) + " kütüphanede zaten var — takım numaraları tekil olmalı");
    } else {
      const int eski = t.numara;
      t.numara = numara;
      // The window follows its tool under the new number.
      acikPencereler().erase(eski);
      acikPencereler()[numara] = true;
      // The number is part of the ImGui window id, so the flag has to be stored under the new
      // number for the window to stay on top.
      ustteHaritasi()[numara] = ustteHaritasi()[eski];
      d = true;
    }
  }
}

// One window; false when it is to be closed. `silindi` is set when the tool was deleted.
bool takimPenceresiCiz(cam::CamSistemi& cam, cam::Takim& t, bool& silindi) {
  // Taken once, because the form further down can renumber the tool while this frame's title and
  // pin id must still agree.
  const int numara = t.numara;
  // Stays valid although renumbering adds entries to the same map: an unordered_map keeps
  // references to its elements when it rehashes.
  bool& ustte = ustteHaritasi()[numara];
  char baslik[176];
  // The name is edited inside this window, so the id comes only from the part after ###; otherwise
  // each typed letter would make it a different window to ImGui.
  std::snprintf(baslik, sizeof baslik, "🔧 Takım Tanımı — %s###tk_%d", utf8Kes(t.ad, 120).c_str(), numara);
  camPenceresiYeri(ImVec2(560, 420));
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  if (ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None)) {
    char pin[24];
    std::snprintf(pin, sizeof pin, "tk_%d", numara);
    ui::ustteTutDugmesi(pin, &ustte);
    // Height kept free below the two panes for the button row.
    const float alt = ImGui::GetFrameHeightWithSpacing() + 6;
    const ImVec2 av = ImGui::GetContentRegionAvail();
    const float h = std::max(40.0f, av.y - alt);
    ImGui::BeginChild("profil", ImVec2(av.x * 0.44f, h), ImGuiChildFlags_Borders);
    {
      const ImVec2 p = ImGui::GetCursorScreenPos(), s = ImGui::GetContentRegionAvail();
      ImDrawList* dl = ImGui::GetWindowDrawList();
      // The draw list paints in call order: background, then profile, then the number badge on
      // top.
      dl->AddRectFilled(p, ImVec2(p.x + s.x, p.y + s.y), IM_COL32(18, 24, 34, 255), 4);
      takimProfiliCiz(dl, p, s, t);
      char rozet[16];
      std::snprintf(rozet, sizeof rozet, "T%d", t.numara);
      const ImVec2 ts = ImGui::CalcTextSize(rozet);
      dl->AddRectFilled(ImVec2(p.x + 6, p.y + 6), ImVec2(p.x + 14 + ts.x, p.y + 10 + ts.y),
                        IM_COL32(250, 204, 21, 235), 3);
      dl->AddText(ImVec2(p.x + 10, p.y + 8), IM_COL32(20, 20, 20, 255), rozet);
    }
    ImGui::EndChild();
    ImGui::SameLine();
    bool degisti = false;
    ImGui::BeginChild("form", ImVec2(0, h));
    takimOlculeri(cam, t, degisti);
    ImGui::EndChild();
    ImGui::Separator();
    // Leaves 176 pixels of the row for the two buttons after it; the next one leaves 90 in the
    // same way.
    if (ImGui::Button("✔ Tamam", ImVec2(std::max(40.0f, ImGui::GetContentRegionAvail().x - 176), 0)))
      acik = false;
    ImGui::SameLine();
    bool kopyala = false;
    if (ImGui::Button("⧉ Kopyala", ImVec2(std::max(40.0f, ImGui::GetContentRegionAvail().x - 90), 0)))
      kopyala = true;
    ImGui::SameLine();
    // Jobs and operations refer to a tool by number, so deleting is disabled while any of them
    // uses it.
    const int n = takimKullanimSayisi(cam, t.numara);
    ImGui::BeginDisabled(n > 0);
    const bool sil = ImGui::Button("🗑 Sil", ImVec2(n > 0 ? 60.0f : -1.0f, 0));
    ImGui::EndDisabled();
    if (n > 0) {
      ImGui::SameLine();
      ImGui::TextColored(kKirmizi, "%d op kullanıyor", n);
      if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Takım %d operasyonda kullanılıyor — silinemez", t.numara);
    }
    if (sil && n == 0) {
      // The tool this window shows, not the first one with its number.
      auto& liste = cam.takimlar();
      // Comparing addresses works inside remove_if because each element is tested in its own place
      // before it is moved down. After the erase `t` no longer refers to the deleted tool, hence
      // the immediate return.
      const cam::Takim* hedef = &t;
      liste.erase(
          std::remove_if(liste.begin(), liste.end(), [hedef](const cam::Takim& x) { return &x == hedef; }),
          liste.end());
      acikPencereler()[numara] = false;
      silindi = true;
      ImGui::End();
      return false;
    }
    if (kopyala) {
      // Copied before push_back, which may reallocate the list and leave `t` dangling. One above
      // the highest number is free: with T12 highest, the copy becomes T13.
      cam::Takim k = t;
      k.numara = enBuyukTakimNo(cam) + 1;
      k.ad += " (Kopya)";
      cam.takimlar().push_back(k);
      takimPenceresiAc(k.numara);
      ImGui::End();
      return acik;  // the library may have moved: `t` is not touched again this frame
    }
  }
  ImGui::End();
  return acik;
}

}  // namespace

// A zero, negative or NaN angle means the default. The clamp to 1..179 degrees keeps the half
// angle between 0.5 and 89.5, so the tangents the profiles divide by are neither zero nor
// unbounded.
float acininRadyani(double derece, double varsayilan) {
  const double a = derece > 0 ? derece : varsayilan;
  return static_cast<float>(std::clamp(a, 1.0, 179.0)) * kDerece;
}

// Appends `parca` + 1 points with both ends included. Angles are in radians and `parca` must be
// positive, as it is the divisor.
void yayNoktalari(std::vector<ProfilNoktasi>& p, float cx, float cy, float r, float bas, float son,
                  int parca) {
  for (int i = 0; i <= parca; ++i) {
    const float a = bas + (son - bas) * float(i) / float(parca);
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
}

// Builds the right half of the cutting part: x is the distance from the axis, y the height above
// the tip. Each outline starts at (0, 0) and ends at height H, and takimProfiliCiz relies on that
// order when it mirrors the points. H is at least 1, so a tool without a cutting length still has
// a body.
std::vector<ProfilNoktasi> takimProfili(const cam::Takim& t) {
  const float R = float(t.cap) / 2, H = std::max(1.0f, float(t.kesiciBoyu));
  const float L = float(t.kesiciBoyu);
  std::vector<ProfilNoktasi> p;
  switch (t.tip) {
    case 1:
      p.push_back({0, 0});
      // A quarter circle centred on the axis at height R, from the tip to the full radius:
      // diameter 10 gives an arc from (0, 0) to (5, 5).
      yayNoktalari(p, 0, R, R, -90 * kDerece, 0, 10);
      p.push_back({R, H});
      break;
    case 2: {
      // Limited to R, since a larger corner would put the flat's end beyond the axis. Diameter 10
      // with corner 2 gives a flat to x = 3 and an arc up to (5, 2).
      const float r = std::min(R, float(t.koseYaricapi));
      p = {{0, 0}, {R - r, 0}};
      yayNoktalari(p, R - r, r, r, -90 * kDerece, 0, 10);
      p.push_back({R, H});
      break;
    }
    case 3: {
      // Without a tip diameter the cone starts at 55 % of the full radius.
      const float r0 = t.girisCapi > 0 ? float(t.girisCapi) / 2 : 0.55f * R;
      p = {{0, 0}, {r0, 0}, {R, H}};
      break;
    }
    case 4:
    case 5: {
      // Height of the point, from the radius and half the tip angle: diameter 10 at 118 degrees
      // gives 5 / tan 59°, about 3.
      const float h = R / std::tan(acininRadyani(t.ucAcisi, 118) / 2);
      p = {{0, 0}, {R, h}, {R, H}};
      break;
    }
    case 6:
    case 7:
      p = {{0, 0}, {R, 0.3f * R}, {R, H}};
      break;
    case 8:
    case 10: {
      // `h` is measured for a full cone from the axis, and the narrow nose covers its first 15 %.
      // Diameter 10 at 90 degrees without a nose diameter gives h = 5 and the points (1.25, 0),
      // (1.25, 0.75), (5, 5).
      const float h = R / std::tan(acininRadyani(t.ucAcisi, 90) / 2);
      const float r0 = t.girisCapi > 0 ? float(t.girisCapi) / 2 : 0.25f * R;
      p = {{0, 0}, {r0, 0}, {r0, 0.15f * h}, {R, h}, {R, H}};
      break;
    }
    case 9: {
      // Missing steps fall back: the second to the tool diameter, the third to twice the second,
      // each length to 30 % of the cutting length. Diameters 10, 14 and 20 with cutting length 50,
      // no step lengths and 118 degrees put the shoulders at about 18 and 33.
      const float r1 = R;
      const float r2 = (t.kademeCapi2 > 0 ? float(t.kademeCapi2) : float(t.cap)) / 2;
      const float r3 = t.kademeCapi3 > 0 ? float(t.kademeCapi3) / 2 : 2 * r2;
      const float h = r1 / std::tan(acininRadyani(t.ucAcisi, 118) / 2);
      const float a = t.kademeBoyu1 > 0 ? float(t.kademeBoyu1) : 0.3f * L;
      const float b = t.kademeBoyu2 > 0 ? float(t.kademeBoyu2) : 0.3f * L;
      p = {{0, 0}, {r1, h}, {r1, h + a}, {r2, h + a}, {r2, h + a + b}, {r3, h + a + b}, {r3, H}};
      break;
    }
    case 11:
      p = {{0, 0}, {R, 0}, {R, 0.4f * H}, {0.4f * R, 0.4f * H}, {0.4f * R, H}};
      break;
    case 13:
      p = {{0, 0}, {R, 0.4f * R}, {R, 0.6f * R}, {0.4f * R, 0.6f * R}, {0.4f * R, H}};
      break;
    case 14: {
      // The pilot takes half the radius and the second cone widens it to the full one. Diameter 10
      // with the default angles 90 and 60 gives a 2.5 high point and a 4.33 high cone, so the full
      // radius begins at 6.83.
      const float rp = 0.5f * R;
      const float hp = rp / std::tan(acininRadyani(t.ucAcisi, 90) / 2);
      const float hc = (R - rp) / std::tan(acininRadyani(t.aci2, 60) / 2);
      p = {{0, 0}, {rp, hp}, {R, hp + hc}, {R, H}};
      break;
    }
    case 15: {
      // Without pilot sizes the pilot gets half the tool's radius and 40 % of the cutting length.
      const float rp = t.girisCapi > 0 ? float(t.girisCapi) / 2 : R / 2;
      const float lp = t.kademeBoyu1 > 0 ? float(t.kademeBoyu1) : 0.4f * L;
      p = {{0, 0}, {rp, 0}, {rp, lp}, {R, lp}, {R, H}};
      break;
    }
    default:
      p = {{0, 0}, {R, 0}, {R, H}};
      break;
  }
  return p;
}

void takimProfiliCiz(ImDrawList* dl, ImVec2 p, ImVec2 s, const cam::Takim& t) {
  const std::vector<ProfilNoktasi> pr = takimProfili(t);
  if (pr.empty()) return;
  const float H = std::max(1.0f, float(t.kesiciBoyu));
  // Without a total length the tool is drawn 2.5 times as long as its cutting part.
  const float Lt = std::max(1.0f, t.toplamBoy > 0 ? float(t.toplamBoy) : 2.5f * float(t.kesiciBoyu));
  // The widest half-width among cutter, shank and outline; a step drill's upper step can exceed
  // `cap` / 2. The floor of 0.25 keeps the scale below from dividing by zero.
  float W = std::max({0.25f, float(t.cap) / 2, float(t.sapCapi) / 2});
  for (const ProfilNoktasi& q : pr) W = std::max(W, q.x);
  // One scale for both directions, the smaller of the two fits, with 14 pixels of margin per side.
  // A 228 by 328 pane with a 20 wide, 100 long tool allows 10 across and 3 along, so 3 is used. A
  // pane smaller than its margins gives 0, not a mirrored picture.
  const float k = std::max(0.0f, std::min((s.x - 28) / (2 * W), (s.y - 28) / Lt));
  const float cx = p.x + s.x / 2, by = p.y + s.y - 14;
  auto M = [&](float x, float y) { return ImVec2(cx + x * k, by - y * k); };
  // Centre line with 4 pixel dashes and 4 pixel gaps, the last dash cut at the tip.
  for (float y = by - Lt * k; y < by; y += 8)
    dl->AddLine(ImVec2(cx, y), ImVec2(cx, std::min(y + 4, by)), IM_COL32(96, 130, 170, 120), 1);
  // The shank fills only the length above the cutting part, so it is skipped when nothing is left
  // there. Without a shank diameter its radius is 0.31 of the tool diameter.
  if (Lt > H) {
    const float rs = t.sapCapi > 0 ? float(t.sapCapi) / 2 : 0.31f * float(t.cap);
    dl->AddRectFilled(M(-rs, Lt), M(rs, H), IM_COL32(174, 185, 198, 255), 2);
  }
  std::vector<ImVec2> cevre;
  cevre.reserve(pr.size() * 2);
  for (const ProfilNoktasi& q : pr) cevre.push_back(M(q.x, q.y));
  // The mirrored half is walked backwards so both halves form one closed loop. The decrement
  // inside the test lets the unsigned index stop after 0 without wrapping.
  for (size_t i = pr.size(); i-- > 0;) cevre.push_back(M(-pr[i].x, pr[i].y));
  // Stepped outlines such as the T-slot's are not convex, so the convex fill would paint over
  // their notches.
  dl->AddConcavePolyFilled(cevre.data(), int(cevre.size()), IM_COL32(176, 192, 208, 255));
  dl->AddPolyline(cevre.data(), int(cevre.size()), IM_COL32(56, 189, 248, 255), ImDrawFlags_Closed, 1.6f);
}

// Counts jobs and operations together. Widening to int64_t makes the comparison go by value
// whatever the signedness of the stored number.
int takimKullanimSayisi(cam::CamSistemi& cam, int numara) {
  int n = 0;
  for (const cam::CamIslem& i : cam.islemListesi()) n += int64_t(i.takimNo) == numara;
  for (const cam::CamOperasyon& o : cam.operasyonlar()) n += int64_t(o.takimId) == numara;
  return n;
}

// An empty library gives 0, so the number after it is 1.
int enBuyukTakimNo(cam::CamSistemi& cam) {
  int n = 0;
  for (const cam::Takim& t : cam.takimlar()) n = std::max(n, t.numara);
  return n;
}

// Returns the first entry with this type; a type missing from the table shows as entry 1 too.
int tipSeciciIndeksi(uint8_t tip) {
  // An end mill shows as one ("Parmak Freze"), not as the face mill listed before it.
  if (tip == 0) return 1;
  for (int i = 0; i < 17; ++i)
    if (kTipler[i].tip == tip) return i;
  return 1;
}

// Clamped, so an index outside the table reads its first or last entry instead of memory beyond
// it.
uint8_t tipSeciciTipi(int indeks) { return kTipler[std::clamp(indeks, 0, 16)].tip; }

const char* tipSeciciAdi(int indeks) { return kTipler[std::clamp(indeks, 0, 16)].ad; }

}  // namespace zerka::cam_pencere

namespace zerka {

using namespace cam_pencere;

void takimPenceresiAc(int32_t numara) { acikPencereler()[numara] = true; }

void cam_pencere::takimPencereleriniKapat() { acikPencereler().clear(); }

// takimBul looks the tool up by number at draw time; a pointer kept between frames could dangle
// once a tool is copied or deleted.
void takimPencereleriCiz(Cekirdek&, Sahne&, cam::CamSistemi& cam) {
  acikPencereleriCiz(
      acikPencereler(), [&](int n) { return cam.takimBul(n); },
      [&](cam::Takim& t) {
        bool silindi = false;
        return takimPenceresiCiz(cam, t, silindi);
      });
}

}  // namespace zerka
