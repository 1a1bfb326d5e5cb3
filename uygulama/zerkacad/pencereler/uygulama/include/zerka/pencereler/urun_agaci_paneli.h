#pragma once
// The product tree: the core's provider nodes (entities and CAM records) as rows of the UI kit's
// tree view, filtered by text, with the tree's and the scene's selections kept in step and the
// row actions (show or hide, rename, fit, open a window, delete). Drawn in the window "Ürün Ağacı"
// or inside the 3D view. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerka/baglam/panel.h"
#include "zerka/cekirdek/urun_agaci.h"
#include "zerka/ui/agac_gorunum.h"

namespace zerka {

struct UygulamaBaglam;

// The row key of a provider node: an entity node's id, or for any other node bit 63 with the kind
// (bits 52..59), the record id (bits 20..51) and 20 bits of the label's FNV-1a hash.
uint64_t dugumAnahtari(const AgacDugum& dugum);

// The tree's state for the whole process, shared by the window and the 3D view's overlay.
struct UrunAgaciDurumu {
  ui::AgacGorunum agac;
  char filtre[64] = {};
  uint64_t baglamDugumu = 0;         // the row whose context menu is open
  VarlikId vurgulanan = VARLIK_YOK;  // the body a hovered row highlights in the view
  uint32_t seciliParcaOp = 0;        // the set-up whose row the person selected (not the active one)
  // This frame's provider nodes, the key of each kept node and the keys in conversion order.
  std::vector<AgacDugum> kokler;
  std::unordered_map<uint64_t, const AgacDugum*> tablo;
  std::vector<uint64_t> sira;
  UrunAgaciDurumu();
};
UrunAgaciDurumu& urunAgaciDurumu();

// Rows from the providers with the filter, then the tree's selection from the document's (and the
// reveal request). Without drawing.
void urunAgaciSatirlariniKur(UygulamaBaglam& baglam, UrunAgaciDurumu& durum);
// What the user did on the rows this frame: hover, selection, eye, double click, hover actions,
// rename. Keys that are no longer in the lookup are ignored.
void urunAgaciOlaylariniIsle(UygulamaBaglam& baglam, UrunAgaciDurumu& durum, const ui::AgacOlaylari& olaylar);
// Deletes an entity node with everything below it as one undoable step, with the features and
// shape-design elements built on it after a question (silmeIste); an analysis object goes through
// its system.
void agacDugumunuSil(UygulamaBaglam& baglam, const AgacDugum& dugum);

// The content into the current window or child region; true when the pointer is over the filter
// line or the rows, or the row menu is open.
bool urunAgaciIcerikCiz(UygulamaBaglam& baglam);
// The window "Ürün Ağacı", unless it is closed or the tree is drawn inside the 3D view.
void urunAgaciPaneliCiz(UygulamaBaglam& baglam);

class ZerkaUrunAgaciPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Ürün Ağacı"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka
