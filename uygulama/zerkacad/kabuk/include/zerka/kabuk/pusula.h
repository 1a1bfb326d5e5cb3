#pragma once
// The compass of the 3D view: docked in the view's top-right corner as a tripod of the world axes
// (view cube, axis mover of the selection, source of the red square), or attached to an entity with
// three arrows, three plane squares and three rotation rings, aligned with the world axes or with a
// frame fixed on one of the entity's surfaces. A drag writes the node's transform directly; the
// frame turns the finished drag into one undoable transform.
#include <imgui.h>

#include <array>
#include <string>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Sahne;
class Kamera;
class Cekirdek;

struct PusulaDurumu {
  bool bagli = false;
  VarlikId varlik = VARLIK_YOK;
  bool yuzeySurukleme = false;
  int aktifTutamac = -1;  // 0..2 axes U V W, 3..5 planes normal to them, 6..8 rings about them
  bool yerelCerceve = false;
  Vec3<float> yerelOrijin{0.0f, 0.0f, 0.0f};
  std::array<Vec3<float>, 3> yerelEksenler{Vec3<float>{1, 0, 0}, Vec3<float>{0, 1, 0}, Vec3<float>{0, 0, 1}};
  Vec3<float> orijin{0.0f, 0.0f, 0.0f};
  std::array<Vec3<float>, 3> eksenler{Vec3<float>{1, 0, 0}, Vec3<float>{0, 1, 0}, Vec3<float>{0, 0, 1}};
  Vec3<float> suruklemeOrijini{};
  std::array<Vec3<float>, 3> suruklemeEksenleri{};
  bool varligiSurukle = false;
  Vec3<double> baslangicKonum{};
  Quat<double> baslangicDonus{};
  Vec3<float> serbestOrijin{};
  std::array<Vec3<float>, 3> serbestEksenler{};
  float baslangicParametre = 0.0f;
  Vec3<float> baslangicNoktasi{};
  std::string etiket;
  // Corner tripod.
  bool koseDondurme = false;
  int koseGorunum = -1;
  ImVec2 koseBasmaNoktasi{0.0f, 0.0f};
  int koseEksen = -1;
  VarlikId koseVarlik = VARLIK_YOK;
  ImVec2 koseFareBaslangic{0.0f, 0.0f};
  ImVec2 koseEkranYonu{0.0f, 0.0f};
  float koseBirimPiksel = 1.0f;
  Vec3<float> koseDunyaEkseni{};
  Vec3<double> koseBaslangicKonum{};
  // Commit.
  bool degisti = false;
  VarlikId oncekiVarlik = VARLIK_YOK;
  DonusumBilesen onceki;
};

// The pointer as the compass sees it this frame.
struct PusulaGirdisi {
  ImVec2 fare{0.0f, 0.0f};  // screen pixels
  ImVec2 hareket{0.0f, 0.0f};
  bool solBasili = false;
  bool solTiklandi = false;
};

// Axis colours (U/X, V/Y, W/Z) in the UI's packing.
inline constexpr ImU32 PUSULA_RENKLERI[3] = {IM_COL32(232, 86, 86, 255), IM_COL32(96, 200, 96, 255),
                                             IM_COL32(92, 146, 240, 255)};

// Draws and handles the compass over the view rectangle (x, y, w, h); `pusulaUstunde` is raised when
// the compass holds or wants the pointer this frame. A null draw list handles input only.
void pusulaCiz(PusulaDurumu& d, Sahne& sahne, Kamera& kamera, ImDrawList* liste, const PusulaGirdisi& g,
               bool girdiIzni, float x, float y, float w, float h, float aspect, bool* pusulaUstunde);

// Attaches to an entity without a surface frame and makes it the selection.
void pusulayiVarligaBagla(PusulaDurumu& d, Sahne& sahne, VarlikId varlik);
// Attaches with a frame on the surface through `nokta` with the normal `normal` (world); nothing
// when the entity has no render node.
void pusulayiYuzeyeBagla(PusulaDurumu& d, Sahne& sahne, VarlikId varlik, Vec3<float> nokta, Vec3<float> normal);
// "Seçilene Yapıştır" and key G: attaches to the entity. Attaching again to the same entity keeps its
// surface frame; another entity starts without one, since the old frame belongs to the old body.
void pusulayiSecilene(PusulaDurumu& d, VarlikId varlik);
// "Bırak (köşeye)", key G and Escape: back to the corner.
void pusulayiBirak(PusulaDurumu& d);

// After the frame's call: a finished drag that moved or turned its entity becomes one transform
// operation on the undo stack. True when one was recorded.
bool pusulaKaydet(PusulaDurumu& d, Sahne& sahne, Cekirdek& cekirdek);

// Points on an edge are inside; a triangle of no area contains nothing.
bool ucgenIcinde(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c);
bool dortgenIcinde(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d);

// Centre of the corner tripod for a view rectangle, and the radius of the disc it stands on.
inline ImVec2 tripodMerkezi(float x, float y, float w) { return ImVec2(x + w - 70.0f, y + 70.0f); }
inline constexpr float TRIPOD_DISKI = 58.0f;

}  // namespace zerka
