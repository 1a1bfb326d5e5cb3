#pragma once
// Hover and click selection through the GPU picking target: records the small pick pass around
// the cursor, decodes the read-back of a frame slot into the scene's hovered element under the
// element filters, and turns the hovered element into a selection on a click. Main thread only.
#include <vulkan/vulkan.h>

#include <cstdint>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Sahne;
class SecimGpu;
class OlayGunlugu;

class SecimSistemi {
 public:
  SecimSistemi(Sahne* sahne, SecimGpu* secimGpu, OlayGunlugu* olaylar);

  // Element kinds that may become the hovered element; the 3D view toggles them and overrides
  // them while a pick tool owns the pointer. Filter mask of the pick gating: face 1, edge 2,
  // vertex 4, body 8.
  bool yuzFiltresi = true;
  bool kenarFiltresi = true;
  bool noktaFiltresi = true;
  bool govdeFiltresi = true;
  // Edges and vertices only of nodes with faces (bodies): a command that works on a solid's edges
  // picks them through sketches and wires drawn over them.
  bool yalnizGovdeKenarlari = false;
  // The edited sketch's own geometry lies under the cursor (set by the window each frame): nothing
  // of the scene is hovered there, so a sketch line over a solid's edge is what the view shows.
  bool sketchOgesiUstte = false;

  // Records the pick pass for cursor pixel (x, y) into `komut`, outside any other render pass.
  // `gorunumIzdusum` is projection x view of the frame, `kameraMesafesi` the camera's distance to
  // its pivot (screen-steady reference nodes).
  void secimGecisiCiz(VkCommandBuffer komut, const Mat4<float>& gorunumIzdusum, int x, int y,
                      float kameraMesafesi);
  // Decodes frame slot `kareSlotu` and, when the cursor is over the view, stores the filtered
  // result as the scene's hovered element; a change publishes VurguDegisti.
  void vurguGuncelle(uint32_t kareSlotu, bool imlecGorunumde);
  // Whether the hover comes from a pick at the view pixel (x, y): picks are read back two frames
  // after they are drawn, so for a while after the pointer moved the hover is the old place's.
  bool vurguNoktada(int x, int y) const;
  // Click: selects the hovered element (switching the scene's mode to its kind first); `ekle`
  // toggles it in the selection instead of replacing the selection.
  void vurguluyuSec(bool ekle);
  // Kind of the hovered element: 0 body, 1 face, 2 edge, 3 vertex.
  int vurguTuru() const { return vurguTuru_; }
  // Hovers a whole body from outside the view (a row of the product tree); none clears it.
  void govdeVurgula(uint32_t varlik);

  uint32_t filtreBitleri() const {
    return (yuzFiltresi ? 1u : 0u) | (kenarFiltresi ? 2u : 0u) | (noktaFiltresi ? 4u : 0u) |
           (govdeFiltresi ? 8u : 0u);
  }

 private:
  Sahne* sahne_;
  SecimGpu* secimGpu_;
  OlayGunlugu* olaylar_;
  int32_t vurguTuru_ = 0;
  // Per node of the pick pass: whether it takes part (kept to allocate nothing per pass).
  std::vector<uint8_t> katilanlar_;
};

}  // namespace zerka
