#pragma once
// Fixture of the feature and element window tests: a CPU scene with both design systems and the
// scene pick, drawn into the UI test fixture's headless context, and the pointer and key moves a
// person makes on a window: find an item, click it, type into a field.
#include <cstring>
#include <string>

#include "oge_arama.h"
#include "ui_fikstur.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/parca/feature_penceresi.h"
#include "zerka/pencereler/parca/gsd_penceresi.h"

namespace zerka::test {

class PencereFikstur : public ui::UiFikstur {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  parca::PartDesignSistemi pd{cekirdek, sahne};
  gsd::GsdSistemi gs{cekirdek, sahne};
  SahneRefSecim ref;

  void SetUp() override {
    UiFikstur::SetUp();
    featurePencereleriniSifirla();
    gsdPencereleriniSifirla();
  }
  void TearDown() override {
    featurePencereleriniSifirla();
    gsdPencereleriniSifirla();
    UiFikstur::TearDown();
  }

  // One frame of every open window.
  void ciz() {
    ciplakKare([&] {
      featurePencereleriCiz(cekirdek, sahne, pd, ref);
      gsdPencereleriCiz(cekirdek, sahne, gs, ref);
    });
  }

  static ImGuiWindow* pencereBul(const std::string& kimlik) { return ui::pencereBul(kimlik.c_str()); }
  static std::string featureKimligi(VarlikId id) { return "###feat_" + std::to_string(id); }

  // Where a person's pointer lights the item up: down the window at its left third, or along the
  // row when `sag` (the right-hand button of a row).
  ImVec2 ogeBul(const std::string& kimlik, ImGuiID oge, bool sag = false) {
    ImGuiWindow* w = pencereBul(kimlik);
    if (!w) return ImVec2(-1, -1);
    const float x = sag ? w->Pos.x + w->Size.x - 30.0f : w->Pos.x + 40.0f;
    return ui::fareyleBul(oge, ImVec2(x, w->Pos.y + 2.0f), ImVec2(x, w->Pos.y + w->Size.y - 2.0f), 3.0f,
                          [&](ImVec2 p) {
                            fareKonum(p.x, p.y);
                            ciz();
                          });
  }
  // The id of a top-level item of the window (no pushed ids).
  static ImGuiID ogeKimligi(const std::string& kimlik, const char* etiket) {
    ImGuiWindow* w = pencereBul(kimlik);
    return w ? ui::pencereKimligi(w, etiket) : 0;
  }
  bool dugmeTikla(const std::string& kimlik, const char* etiket, bool sag = false) {
    const ImVec2 p = ogeBul(kimlik, ogeKimligi(kimlik, etiket), sag);
    if (p.x < 0) return false;
    bas(p);
    return true;
  }
  // Press in one frame, release in the next, then the pointer leaves.
  void bas(ImVec2 p) {
    ciplakTikla(p.x, p.y, [&] {
      featurePencereleriCiz(cekirdek, sahne, pd, ref);
      gsdPencereleriCiz(cekirdek, sahne, gs, ref);
    });
    fareKonum(1000, 760);
    ciz();
  }
  // A double click turns a drag field into a text field with its text selected; the text typed
  // replaces it and Enter takes it.
  bool alanaYaz(const std::string& kimlik, const char* etiket, const char* metin) {
    const ImVec2 p = ogeBul(kimlik, ogeKimligi(kimlik, etiket));
    if (p.x < 0) return false;
    fareKonum(p.x, p.y);
    for (int i = 0; i < 2; ++i) {
      fareTus(true);
      ciz();
      fareTus(false);
      ciz();
    }
    ImGui::GetIO().AddInputCharactersUTF8(metin);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, true);
    ciz();
    ImGui::GetIO().AddKeyEvent(ImGuiKey_Enter, false);
    ciz();
    fareKonum(1000, 760);
    ciz();
    return true;
  }

  // A rectangle sketch on the XY plane and the pad of it, pending as the menu makes it.
  VarlikId dikdortgenSketch(double x0, double y0, double x1, double y1) {
    const VarlikId s = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
    eskizBul(cekirdek.dunya(), s)
        ->merkezliDikdortgenEkle((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2);
    return s;
  }
  double hacim(VarlikId feature) {
    const parca::Feature* f = pd.featureBul(feature);
    const Dugum* d = f ? sahne.dugum(f->sonuc()) : nullptr;
    return d && d->govde && d->govde->gecerli() ? d->govde->hacim() : 0.0;
  }
  size_t geriAlSayisi() { return cekirdek.geriAlYigini().imlec(); }
};

}  // namespace zerka::test
