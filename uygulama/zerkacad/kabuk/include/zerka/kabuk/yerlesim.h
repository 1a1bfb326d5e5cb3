#pragma once
// The fixed layout of the main window's work area: the product tree on the left (0.19 of the width),
// the event inspector below the 3D view (0.24 of the remaining height), the 3D view in the rest. A
// region whose window is not shown goes to the 3D view. Recomputed every frame from the work area,
// so it follows the window's size.
namespace zerka {

struct YerlesimAlani {
  float x = 0.0f, y = 0.0f, genislik = 0.0f, yukseklik = 0.0f;
};

struct SabitYerlesim {
  YerlesimAlani agac;     // empty when not shown
  YerlesimAlani denetci;  // empty when not shown
  YerlesimAlani gorunum;
};

inline constexpr float AGAC_ORANI = 0.19f;
inline constexpr float DENETCI_ORANI = 0.24f;

SabitYerlesim sabitYerlesimHesapla(const YerlesimAlani& calismaAlani, bool agacVar, bool denetciVar);

}  // namespace zerka
