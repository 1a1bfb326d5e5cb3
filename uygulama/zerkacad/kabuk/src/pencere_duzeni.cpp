#include "zerka/kabuk/pencere_duzeni.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstring>

namespace zerka {

namespace {

constexpr float ADIM = 16.0f;  // step of the search for a free place
// Keys in a window's own storage: placed here, and the place it was given.
constexpr ImGuiID YERLESTI = 0x59455231u, YER_X = 0x59455232u, YER_Y = 0x59455233u;

Kutu pencereKutusu(const ImGuiWindow* w) {
  return {w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y)};
}

bool kapsar(const Kutu& dis, const Kutu& ic) {
  return dis.min.x <= ic.min.x + 1.0f && dis.min.y <= ic.min.y + 1.0f && dis.max.x >= ic.max.x - 1.0f &&
         dis.max.y >= ic.max.y - 1.0f;
}

// A window of its own on screen: not a child region, tooltip or pop-up, nor the library's implicit
// window for items drawn outside any window.
bool ustDuzey(const ImGuiWindow* w) {
  return !w->IsFallbackWindow &&
         (w->Flags & (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup)) == 0;
}

}  // namespace

float ortusme(const Kutu& a, const Kutu& b) {
  const float g = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float y = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return g > 0.0f && y > 0.0f ? g * y : 0.0f;
}

ImVec2 bosYerBul(const Kutu& alan, ImVec2 boyut, const std::vector<Kutu>& dolu,
                 const std::optional<Kutu>& acan, float bosluk) {
  if (boyut.x > alan.genislik() || boyut.y > alan.yukseklik()) return alan.min;
  // Overlap of a place with the occupied boxes grown by the gap; a place out of the area counts as
  // not fitting.
  auto maliyet = [&](ImVec2 p) {
    const Kutu k{p, ImVec2(p.x + boyut.x, p.y + boyut.y)};
    if (!kapsar(alan, k)) return -1.0f;
    float toplam = 0.0f;
    for (const Kutu& d : dolu)
      toplam += ortusme(
          k, {ImVec2(d.min.x - bosluk, d.min.y - bosluk), ImVec2(d.max.x + bosluk, d.max.y + bosluk)});
    return toplam;
  };
  if (acan) {
    const ImVec2 yanlar[3] = {ImVec2(acan->max.x + bosluk, acan->min.y),
                              ImVec2(acan->min.x - bosluk - boyut.x, acan->min.y),
                              ImVec2(acan->min.x, acan->max.y + bosluk)};
    for (ImVec2 p : yanlar) {
      // A place beside the opener may be pulled up into the area (a tall opener near the bottom).
      p.y =
          std::clamp(p.y, alan.min.y + bosluk, std::max(alan.min.y + bosluk, alan.max.y - bosluk - boyut.y));
      if (maliyet(p) == 0.0f) return p;
    }
  }
  ImVec2 enIyi = alan.min;
  float enAz = -1.0f;
  for (float y = alan.min.y + bosluk; y + boyut.y <= alan.max.y; y += ADIM)
    for (float x = alan.min.x + bosluk; x + boyut.x <= alan.max.x; x += ADIM) {
      const float m = maliyet(ImVec2(x, y));
      if (m == 0.0f) return ImVec2(x, y);
      if (m > 0.0f && (enAz < 0.0f || m < enAz)) {
        enAz = m;
        enIyi = ImVec2(x, y);
      }
    }
  return enIyi;
}

namespace {

bool yerlesmemis(const ImGuiWindow* w) {
  return (w->SetWindowPosAllowFlags & ImGuiCond_FirstUseEver) != 0 &&
         (w->Flags & ImGuiWindowFlags_NoMove) == 0;
}

// Windows that cover the whole work area (the host, the 3D view) are its background; what they hold
// as child regions (the tree drawn inside the view) and every other shown window occupy it. Windows
// not placed yet and `haric` are left out.
std::vector<Kutu> doluKutular(const Kutu& isAlani, const ImGuiWindow* haric) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  std::vector<Kutu> dolu;
  for (ImGuiWindow* w : g.Windows) {
    if (!w->Active || w == haric) continue;
    if (ustDuzey(w)) {
      if (!w->Hidden && !yerlesmemis(w) && !kapsar(pencereKutusu(w), isAlani))
        dolu.push_back(pencereKutusu(w));
    } else if ((w->Flags & ImGuiWindowFlags_ChildWindow) && w->RootWindow && w->RootWindow != w &&
               w->RootWindow != haric && kapsar(pencereKutusu(w->RootWindow), isAlani)) {
      const Kutu k = pencereKutusu(w);
      if (k.genislik() * k.yukseklik() < 0.5f * isAlani.genislik() * isAlani.yukseklik()) dolu.push_back(k);
    }
  }
  return dolu;
}

// The box of a shown tool window with the id, when there is one.
std::optional<Kutu> aracPenceresi(ImGuiID id, const Kutu& isAlani) {
  ImGuiWindow* o = id ? ImGui::FindWindowByID(id) : nullptr;
  if (o && o->Active && !o->Hidden && ustDuzey(o) && !kapsar(pencereKutusu(o), isAlani))
    return pencereKutusu(o);
  return std::nullopt;
}

}  // namespace

ImVec2 odaginYaninda(const Kutu& isAlani, ImVec2 boyut, const char* ad) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiWindow* kendi = ImGui::FindWindowByName(ad);
  const ImGuiWindow* odak = g.NavWindow ? g.NavWindow->RootWindow : nullptr;
  const std::optional<Kutu> acan =
      odak && odak != kendi ? aracPenceresi(odak->ID, isAlani) : std::optional<Kutu>{};
  return bosYerBul(isAlani, boyut, doluKutular(isAlani, kendi), acan);
}

void pencereDuzeni(const Kutu& isAlani, const std::vector<const char*>& onde, ImGuiID& oncekiOdak,
                   const std::optional<Kutu>& model, const std::vector<Kutu>& ortuler) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  std::vector<ImGuiWindow*> yeniler;
  for (ImGuiWindow* w : g.Windows)
    if (w->Active && !w->Hidden && ustDuzey(w) && yerlesmemis(w)) yeniler.push_back(w);
  std::vector<Kutu> dolu = doluKutular(isAlani, nullptr);
  dolu.insert(dolu.end(), ortuler.begin(), ortuler.end());
  // The part in the view is kept clear when the windows fit beside it; otherwise the place with the
  // least overlap is taken as before.
  std::vector<Kutu> modelle = dolu;
  if (model) modelle.push_back(*model);

  // The window that had the focus in the previous frame opened the new ones, when it is a tool
  // window itself.
  const std::optional<Kutu> acan = aracPenceresi(oncekiOdak, isAlani);
  for (ImGuiWindow* w : yeniler) {
    // Free of windows and of the part; else free of the part over other windows; else the least
    // overlap with the windows.
    auto ortu = [&w](ImVec2 p, const std::vector<Kutu>& kutular) {
      const Kutu k{p, ImVec2(p.x + w->Size.x, p.y + w->Size.y)};
      float t = 0.0f;
      for (const Kutu& d : kutular) t += ortusme(k, d);
      return t;
    };
    ImVec2 p = bosYerBul(isAlani, w->Size, modelle, acan);
    if (ortu(p, modelle) > 0.0f && model) {
      const std::vector<Kutu> yalnizModel = {*model};
      p = bosYerBul(isAlani, w->Size, yalnizModel, acan);
      if (ortu(p, yalnizModel) > 0.0f) p = bosYerBul(isAlani, w->Size, dolu, acan);
    } else if (ortu(p, modelle) > 0.0f) {
      p = bosYerBul(isAlani, w->Size, dolu, acan);
    }
    ImGui::SetWindowPos(w, p, ImGuiCond_Always);
    // Drawn at its place from the next frame on, never at the default corner.
    w->Hidden = true;
    dolu.push_back(pencereKutusu(w));
    modelle.push_back(pencereKutusu(w));
    w->StateStorage.SetBool(YERLESTI, true);
    w->StateStorage.SetFloat(YER_X, w->Pos.x);
    w->StateStorage.SetFloat(YER_Y, w->Pos.y);
  }
  // A window placed here and not moved by the user since stays inside the area when the area
  // shrinks (a docked window opened, the ribbon shown) or the window grows.
  for (ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->Hidden || !ustDuzey(w) || !w->StateStorage.GetBool(YERLESTI, false)) continue;
    if (w->Pos.x != w->StateStorage.GetFloat(YER_X) || w->Pos.y != w->StateStorage.GetFloat(YER_Y)) {
      w->StateStorage.SetBool(YERLESTI, false);
      continue;
    }
    ImVec2 p = w->Pos;
    p.x = std::max(isAlani.min.x, std::min(p.x, isAlani.max.x - w->Size.x));
    p.y = std::max(isAlani.min.y, std::min(p.y, isAlani.max.y - w->Size.y));
    if (p.x == w->Pos.x && p.y == w->Pos.y) continue;
    ImGui::SetWindowPos(w, p, ImGuiCond_Always);
    w->StateStorage.SetFloat(YER_X, w->Pos.x);
    w->StateStorage.SetFloat(YER_Y, w->Pos.y);
  }
  ImGuiWindow* odak = g.NavWindow ? g.NavWindow->RootWindow : nullptr;
  oncekiOdak = odak ? odak->ID : 0;

  // Front order: progress over the tool windows, pop-ups over everything. Only the display order
  // changes; the focus stays where it is.
  for (const char* ad : onde)
    if (ImGuiWindow* w = ImGui::FindWindowByName(ad); w && w->Active) ImGui::BringWindowToDisplayFront(w);
  std::vector<ImGuiWindow*> acilirlar;
  for (ImGuiWindow* w : g.Windows)
    if (w->Active && (w->Flags & ImGuiWindowFlags_Popup) && !(w->Flags & ImGuiWindowFlags_ChildWindow))
      acilirlar.push_back(w);
  for (ImGuiWindow* w : acilirlar) ImGui::BringWindowToDisplayFront(w);
}

}  // namespace zerka
