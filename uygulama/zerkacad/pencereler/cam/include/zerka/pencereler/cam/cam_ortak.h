#pragma once
// Pieces shared by the CAM windows: their colours, the unbounded millimetre drag, the enumeration
// combo, names cut on a character boundary and the records of the manufacturing program.
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "zerka/cam/cam_sistemi.h"

namespace zerka::cam_pencere {

inline const ImVec4 kVurgu(0.1f, 0.85f, 1.0f, 1.0f);
inline const ImVec4 kKirmizi(1.0f, 0.42f, 0.38f, 1.0f);
inline const ImVec4 kSonuk(0.55f, 0.6f, 0.68f, 1.0f);
inline const ImVec4 kYesil(0.3f, 0.85f, 0.45f, 1.0f);
inline const ImVec4 kEtkinDugme(0.08f, 0.42f, 0.55f, 1.0f);

// Longest name a name field keeps, in bytes.
inline constexpr size_t kAdSiniri = 95;

// The text cut to at most `sinir` bytes without splitting a UTF-8 sequence.
std::string utf8Kes(std::string_view metin, size_t sinir);

// A name field "##ad" over the full width: shows the name cut to kAdSiniri bytes on a character
// boundary; an edit stores the new text at once. True when it changed.
bool adAlani(std::string& ad);

// A drag field for a double without bounds; true when the value changed. A typed value changes it
// only when committed (Enter, Tab, the field let go).
bool mmSurukle(const char* etiket, double& deger, float hiz, const char* bicim);
// Three such fields in a row under one label (a point or a size).
bool mmSurukle3(const char* etiket, Vec3<double>& v, float hiz, const char* bicim);

// A checked field: `hata` tells why the record as it stands cannot be taken (empty: it can). An
// edit that makes it so is undone (the record goes back to the value it had) and the reason shows
// in red under the field until an accepted edit, and as a toast and in the status bar. A record
// that was already refused keeps the edit, so that it can be walked back step by step. `alan`
// draws the field and answers whether it changed the record; true when a change was kept.
bool denetliAlan(const std::function<bool()>& alan, const std::function<std::string()>& hata,
                 const std::function<void()>& geriAl);
// The drag field above over a double checked by `hata` (given the new value).
bool denetliSurukle(const char* etiket, double& deger, float hiz, const char* bicim,
                    const std::function<std::string(double)>& hata);

// The spindle speed, feed and plunge feed fields, each refused at 0 or below; true when one changed.
bool ilerlemeAlanlari(double& devir, double& ilerleme, double& dalma);

// A combo over a one-byte enumeration: a choice stores the index and sets `degisti`.
bool enumCombo(const char* etiket, uint8_t& alan, const char* const* ogeler, int adet, bool& degisti);

// A drawing area at the cursor: background and border (rounding 5) over the given size, taken by
// an invisible button. A width below 40 takes the available width; `gecerli` is false (nothing
// drawn) when that is still below 40.
struct Tuval {
  bool gecerli = false;
  ImVec2 p0, boyut;
  ImDrawList* dl = nullptr;
};
Tuval tuvalAc(const char* dugme, ImVec2 boyut, ImU32 arka, ImU32 cerceve);
// A filled arrowhead at `uc`, pointing from `kuyruk`.
void okBasi(ImDrawList* dl, ImVec2 kuyruk, ImVec2 uc, ImU32 renk, float boy);

// A warning in red, wrapped at the window's edge, led by one "⚠" (a text that starts with its own
// keeps it alone).
void uyariSatiri(const std::string& metin);

// Shows a failure where the person looks: a toast (the status bar's text goes with it when the
// shell gave a message hook to `mesajKancasi`).
void hataGoster(const std::string& metin);
void uyariGoster(const std::string& metin);
void bilgiGoster(const std::string& metin);
std::function<void(std::string)>& mesajKancasi();

// The 3D view's uncovered part (x, y, w, h) as the shell gave it this frame, or null.
const float*& gorunumAlani();
// Before Begin of a CAM window: its first-use size, in free space at the view's edge.
void camPenceresiYeri(ImVec2 boyut);

}  // namespace zerka::cam_pencere
