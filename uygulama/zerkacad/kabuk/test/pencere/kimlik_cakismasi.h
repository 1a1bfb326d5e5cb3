#pragma once
// The UI library's conflicting-id check over every item of a frame, not only the hovered one: the
// window tests link with the item-add call wrapped (see CMakeLists.txt), and each item id submitted
// twice in one frame of one UI context is recorded with its window, as the library's own "all
// conflicts" debug mode would highlight it.
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace zerka::pencere_test {

struct KimlikCakismasi {
  ImGuiID kimlik = 0;
  std::string pencere;  // the window the second item was drawn in
  int kare = 0;
};

struct KimlikDenetimi {
  bool acik = false;
  const ImGuiContext* baglam = nullptr;
  int kare = -1;
  std::unordered_map<ImGuiID, int> sayac;
  std::vector<KimlikCakismasi> cakismalar;
};

inline KimlikDenetimi& kimlikDenetimi() {
  static KimlikDenetimi d;
  return d;
}

}  // namespace zerka::pencere_test

extern "C" bool __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect& bb, ImGuiID id, const ImRect* nav,
                                                         ImGuiItemFlags bayrak);

// The wrapped item-add (defined once, in the test that includes this header with KIMLIK_DENETIMI_TANIM).
#ifdef KIMLIK_DENETIMI_TANIM
extern "C" bool __wrap__ZN5ImGui7ItemAddERK6ImRectjPS1_i(const ImRect& bb, ImGuiID id, const ImRect* nav,
                                                         ImGuiItemFlags bayrak) {
  const bool sonuc = __real__ZN5ImGui7ItemAddERK6ImRectjPS1_i(bb, id, nav, bayrak);
  zerka::pencere_test::KimlikDenetimi& d = zerka::pencere_test::kimlikDenetimi();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (!d.acik || id == 0 || (g.LastItemData.ItemFlags & ImGuiItemFlags_AllowDuplicateId) != 0) return sonuc;
  if (d.baglam != &g || d.kare != g.FrameCount) {
    d.baglam = &g;
    d.kare = g.FrameCount;
    d.sayac.clear();
  }
  if (++d.sayac[id] == 2)
    d.cakismalar.push_back({id, g.CurrentWindow ? g.CurrentWindow->Name : "", g.FrameCount});
  return sonuc;
}
#endif
