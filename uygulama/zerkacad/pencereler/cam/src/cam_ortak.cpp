/*
 * Gives the CAM windows their shared input fields, canvas and messages. The fields build on each
 * other: mmSurukle holds back a typed number until it is committed, denetliAlan wraps a field with
 * a check that can undo the change, and denetliSurukle joins the two for ilerlemeAlanlari. Pending
 * numbers and refusal reasons are kept between frames in static maps keyed by ImGui id, so a field
 * must keep the same id from frame to frame. The message functions add a toast and then call the
 * hook, if one is set.
 */
#include "zerka/pencereler/cam/cam_ortak.h"

#include "zerka/baglam/pencere_yeri.h"

#include <imgui_internal.h>

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "zerka/cam/girdi_denetimi.h"
#include "zerka/ui/bildirim.h"

namespace zerka::cam_pencere {

// Byte n is the first one dropped, so a continuation byte there means the cut falls inside a
// character. With "aş" (61 C5 9F) and a limit of 2, byte 2 is 9F, so n goes back to 1 and "a" is
// left.
std::string utf8Kes(std::string_view metin, size_t sinir) {
  if (metin.size() <= sinir) return std::string(metin);
  size_t n = sinir;
  // Step back over continuation bytes to the start of the sequence that would be split.
  while (n > 0 && (static_cast<unsigned char>(metin[n]) & 0xC0) == 0x80) --n;
  return std::string(metin.substr(0, n));
}

// Edits a copy in a fixed buffer. A name longer than kAdSiniri is shown shortened, but `ad` itself
// is rewritten only when the user changes the text.
bool adAlani(std::string& ad) {
  char tampon[kAdSiniri + 1];
  const std::string kisa = utf8Kes(ad, kAdSiniri);
  // The extra byte is the terminator; it fits because kisa has at most kAdSiniri bytes.
  std::memcpy(tampon, kisa.c_str(), kisa.size() + 1);
  ImGui::SetNextItemWidth(-1);
  if (!ImGui::InputText("##ad", tampon, sizeof tampon)) return false;
  // The field cuts typed text by bytes; keep whole characters only.
  ad = utf8Kes(tampon, std::strlen(tampon));
  // Finds the last character's lead byte and drops the character if bytes are missing. For 61 C4
  // the lead C4 promises two bytes and one is there, so the name becomes "a".
  const size_t n = ad.size();
  size_t bas = n;
  while (bas > 0 && (static_cast<unsigned char>(ad[bas - 1]) & 0xC0) == 0x80) --bas;
  if (bas > 0) {
    const unsigned char c = static_cast<unsigned char>(ad[bas - 1]);
    const size_t uzunluk = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (n - (bas - 1) < uzunluk) ad.resize(bas - 1);
  }
  return true;
}

// Returns true on a frame where a drag changes the value, but for typed text only on the frame of
// the commit.
bool mmSurukle(const char* etiket, double& deger, float hiz, const char* bicim) {
  // A value typed into the field (double click, Ctrl+click) is taken when it is committed (Enter,
  // Tab, the field let go), not at each keystroke: "1" on the way to "15" is never stored or
  // checked. Until then the field edits a copy of its own.
  static std::unordered_map<ImGuiID, double> yazilanlar;
  const ImGuiID id = ImGui::GetID(etiket);
  const auto birak = [&](std::unordered_map<ImGuiID, double>::iterator it) {
    // Read before the erase, which invalidates the iterator.
    const double yazilan = it->second;
    yazilanlar.erase(it);
    // Escape puts the text back: the copy then holds the value the field had.
    if (yazilan == deger) return false;
    deger = yazilan;
    return true;
  };
  if (ImGui::TempInputIsActive(id)) {
    const auto it = yazilanlar.try_emplace(id, deger).first;
    ImGui::DragScalar(etiket, ImGuiDataType_Double, &it->second, hiz, nullptr, nullptr, bicim);
    // Asked again because the commit happens inside the DragScalar call above.
    return ImGui::TempInputIsActive(id) ? false : birak(it);
  }
  // Let go by something else since the last frame (a click on another item).
  if (const auto it = yazilanlar.find(id); it != yazilanlar.end()) {
    const bool degisti = birak(it);
    ImGui::DragScalar(etiket, ImGuiDataType_Double, &deger, hiz, nullptr, nullptr, bicim);
    return degisti;
  }
  return ImGui::DragScalar(etiket, ImGuiDataType_Double, &deger, hiz, nullptr, nullptr, bicim);
}

bool mmSurukle3(const char* etiket, Vec3<double>& v, float hiz, const char* bicim) {
  // Three fields in a row under one label, as a three-part drag field, each taking typed values
  // on commit.
  bool degisti = false;
  double* d[3] = {&v.x, &v.y, &v.z};
  ImGui::BeginGroup();
  ImGui::PushID(etiket);
  ImGui::PushMultiItemsWidths(3, ImGui::CalcItemWidth());
  for (int i = 0; i < 3; ++i) {
    ImGui::PushID(i);
    if (i > 0) ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    // The label is empty, so the pushed index is what gives each part its own id and its own
    // pending number.
    degisti |= mmSurukle("", *d[i], hiz, bicim);
    ImGui::PopID();
    ImGui::PopItemWidth();
  }
  ImGui::PopID();
  // The visible label ends at "##", so a label that starts with it draws no text.
  const char* son = ImGui::FindRenderedTextEnd(etiket);
  if (etiket != son) {
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::TextEx(etiket, son);
  }
  ImGui::EndGroup();
  return degisti;
}

namespace {
// The refused field of each window scope (by the field's id) and the reason.
std::unordered_map<ImGuiID, std::string>& alanHatalari() {
  static std::unordered_map<ImGuiID, std::string> h;
  return h;
}
}  // namespace

// `hata` judges the current value and gives an empty text when it is valid. A change from a valid
// to a refused value is undone and reported as no change. A value that was already refused may
// move to another refused one, so that the user can work out of it.
bool denetliAlan(const std::function<bool()>& alan, const std::function<std::string()>& hata,
                 const std::function<void()>& geriAl) {
  const bool gecerliydi = hata().empty();
  bool degisti = alan();
  // Must follow the draw directly: it is the id of the last item submitted.
  const ImGuiID id = ImGui::GetItemID();
  if (degisti) {
    const std::string neden = hata();
    if (neden.empty()) {
      alanHatalari().erase(id);
    } else {
      if (gecerliydi) {
        geriAl();
        degisti = false;
      }
      auto it = alanHatalari().find(id);
      // A drag can be refused on many frames in a row; the toast comes only when the reason is new
      // for this field.
      if (it == alanHatalari().end() || it->second != neden) hataGoster(neden);
      alanHatalari()[id] = neden;
    }
  }
  if (auto it = alanHatalari().find(id); it != alanHatalari().end()) {
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kKirmizi, "⚠ %s", it->second.c_str());
    ImGui::PopTextWrapPos();
  }
  return degisti;
}

void uyariSatiri(const std::string& metin) {
  static const std::string kIsaret = "⚠";
  const bool isaretli = metin.compare(0, kIsaret.size(), kIsaret) == 0;
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextColored(kKirmizi, "%s%s", isaretli ? "" : "⚠ ", metin.c_str());
  ImGui::PopTextWrapPos();
}

// The old value is captured before drawing, both to undo a refusal and to ignore an edit that ends
// on the same number.
bool denetliSurukle(const char* etiket, double& deger, float hiz, const char* bicim,
                    const std::function<std::string(double)>& hata) {
  const double eski = deger;
  return denetliAlan([&] { return mmSurukle(etiket, deger, hiz, bicim) && deger != eski; },
                     [&] { return hata(deger); }, [&] { deger = eski; });
}

bool ilerlemeAlanlari(double& devir, double& ilerleme, double& dalma) {
  bool d = denetliSurukle("Devir (rpm)", devir, 10, "%.0f",
                          [](double v) { return cam::pozitifDegerHatasi("Devir", v); });
  d |= denetliSurukle("İlerleme (mm/dk)", ilerleme, 10, "%.0f",
                      [](double v) { return cam::pozitifDegerHatasi("İlerleme", v); });
  d |= denetliSurukle("Dalma (mm/dk)", dalma, 5, "%.0f",
                      [](double v) { return cam::pozitifDegerHatasi("Dalma ilerlemesi", v); });
  return d;
}

// `degisti` is set but never cleared here, so one flag can collect the changes of several fields.
bool enumCombo(const char* etiket, uint8_t& alan, const char* const* ogeler, int adet, bool& degisti) {
  int secili = alan;
  if (!ImGui::Combo(etiket, &secili, ogeler, adet)) return false;
  alan = static_cast<uint8_t>(secili);
  degisti = true;
  return true;
}

// A width under 40 means "use what is left in the window"; if that is under 40 too, nothing is
// drawn and gecerli is not set. The invisible button is the last item, so the caller can ask ImGui
// about hover and clicks on the canvas.
Tuval tuvalAc(const char* dugme, ImVec2 boyut, ImU32 arka, ImU32 cerceve) {
  Tuval t;
  t.p0 = ImGui::GetCursorScreenPos();
  if (boyut.x < 40) boyut.x = ImGui::GetContentRegionAvail().x;
  if (boyut.x < 40) return t;
  t.boyut = boyut;
  t.dl = ImGui::GetWindowDrawList();
  const ImVec2 son(t.p0.x + boyut.x, t.p0.y + boyut.y);
  t.dl->AddRectFilled(t.p0, son, arka, 5);
  t.dl->AddRect(t.p0, son, cerceve, 5, 0, 1);
  ImGui::InvisibleButton(dugme, boyut);
  t.gecerli = true;
  return t;
}

// The tip is at b and the back corners lie 0.5 rad to either side of the shaft. With boy 8 and an
// arrow to the right they are about 7.0 behind the tip and 3.8 above and below it.
void okBasi(ImDrawList* dl, ImVec2 a, ImVec2 b, ImU32 renk, float boy) {
  const float t = std::atan2(b.y - a.y, b.x - a.x);
  dl->AddTriangleFilled(b, ImVec2(b.x - boy * std::cos(t - 0.5f), b.y - boy * std::sin(t - 0.5f)),
                        ImVec2(b.x - boy * std::cos(t + 0.5f), b.y - boy * std::sin(t + 0.5f)), renk);
}

// Handed out by reference so that the panels can set it before they draw; camPenceresiYeri reads
// it when it places a window.
const float*& gorunumAlani() {
  static const float* alan = nullptr;
  return alan;
}

void camPenceresiYeri(ImVec2 boyut) { bosYerdeAcil(gorunumAlani(), boyut); }

std::function<void(std::string)>& mesajKancasi() {
  static std::function<void(std::string)> kanca;
  return kanca;
}

void hataGoster(const std::string& metin) {
  ui::bildirimEkle(metin.c_str(), 3, 5.0f);
  if (mesajKancasi()) mesajKancasi()(metin);
}

void uyariGoster(const std::string& metin) {
  ui::bildirimEkle(metin.c_str(), 2, 5.0f);
  if (mesajKancasi()) mesajKancasi()(metin);
}

void bilgiGoster(const std::string& metin) {
  ui::bildirimEkle(metin.c_str(), 1, 3.0f);
  if (mesajKancasi()) mesajKancasi()(metin);
}

}  // namespace zerka::cam_pencere
