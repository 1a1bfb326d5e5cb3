#pragma once
// Extra documents of a window: each has its own document (core, scene, systems, camera, task pool)
// and its own offscreen target, drawn with the window's scene renderer and shown as a movable UI
// window "Belge N" with mouse navigation and picking. Closing the window only hides it.
#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/render/viewport_hedef.h"

namespace zerka {

class ImGuiKatman;
class SahneCizici;

struct EkBelge {
  int32_t numara = 0;
  std::string ad;
  std::unique_ptr<Belge> belge;
  std::unique_ptr<ViewportHedef> hedef;
  CizimOnbellegi onbellek;  // destroyed first: it holds GPU data of the document's nodes
  uint64_t doku = 0;        // UI texture of the target's colour image; 0 = none yet
  uint64_t dokuNesli = 0;  // generation of the target's images that `doku` shows
  bool acik = true;
  int32_t genislik = 960, yukseklik = 600;  // wanted target size
  float resimX = 0.0f, resimY = 0.0f;       // image's top-left corner on the screen
  bool uzerinde = false;
  float oran = 16.0f / 9.0f, cizimGenislik = 960.0f, cizimYukseklik = 600.0f;
  float fareX = 0.0f, fareY = 0.0f;  // relative to the image
  int32_t surukleKipi = -1;          // -1 none, 0 orbit, 1 zoom, 2 pan
  bool suruklendi = false;
  float basmaX = 0.0f, basmaY = 0.0f;
};

struct EkBelgeler {
  std::vector<std::unique_ptr<EkBelge>> belgeler;
  int32_t sonrakiNumara = 2;
  const std::vector<std::unique_ptr<EkBelge>>& hepsi() const { return belgeler; }
};

// Creates an extra document with the default scene content and a 960 x 600 target.
EkBelge* ekBelgeAc(EkBelgeler& liste, VulkanBaglam& vb, const std::string& shaderDizini);

// The window identity of an extra document: "Belge N###belge_N".
std::string ekBelgePencereKimligi(const EkBelge& e);

// Drag mode of a button mask (left 1, right 2, middle 4): right+middle orbit, left+right zoom,
// middle pan, else none.
int32_t dugmeKipi(int32_t maske);

// One frame's pointer state over an extra document's image.
struct EkBelgeFare {
  bool uzerinde = false;
  float x = 0.0f, y = 0.0f;  // relative to the image
  int32_t basili = 0;        // buttons held now
  bool basildi[3] = {false, false, false};  // left, right, middle pressed this frame
  bool solBirakildi = false;
  bool solCiftTik = false;
  float tekerlek = 0.0f;
  float dx = 0.0f, dy = 0.0f;
  bool shift = false, ctrl = false;
};

// What the pointer asks of the document beyond the camera.
struct EkBelgeFareSonucu {
  bool sec = false;  // select the element under the cursor
  bool ekle = false;
  bool sigdir = false;
};

// Applies a frame's pointer state: drag mode, camera navigation, click test. The camera moves here;
// selection and fitting are returned.
EkBelgeFareSonucu ekBelgeFareIsle(EkBelge& e, Kamera& kamera, const EkBelgeFare& f);

// Fits the document's camera to its displayable nodes.
void ekBelgeSigdir(Belge& belge);

// Per-frame upkeep of every shown extra document: camera, dirty nodes, task completions,
// recompute, target size and the UI texture of its image.
void ekBelgeleriGuncelle(EkBelgeler& liste, ImGuiKatman& arayuz, VulkanBaglam& vb, float dt);
// One UI window per shown extra document, with its pointer input (inside the UI frame).
void ekBelgePencereleriCiz(EkBelgeler& liste);
// Renders every shown extra document into its own target (in the frame's command buffer).
void ekBelgeleriCiz(EkBelgeler& liste, VulkanBaglam& vb, SahneCizici& cizici, const Isiklandirma& isik,
                    VkCommandBuffer kb, float zaman, int kareNo);

}  // namespace zerka
