/*
 * Connects a sketch's solver data to the document tree: its name, its property rows, its recompute
 * and the text and badge shown beside it. Nothing about the node is cached here; names, visibility
 * and colour go through the node helpers by entity id. The tree view finds the sketch through
 * eskizBul on each call and reads the counts and status it holds then, without solving.
 */
#include "zerka/belge/sketch_nesnesi.h"

#include "dugum_nesnesi.h"
#include "zerka/belge/dugum.h"
#include "zerka/cekirdek/olay.h"

namespace zerka {

// Null both when the id has no object and when its object is not a sketch, so callers must test
// the result.
eskiz::EskizVeri* eskizBul(Dunya& dunya, VarlikId id) {
  auto* s = dynamic_cast<SketchNesnesi*>(nesneBul(dunya, id));
  return s ? &s->eskiz() : nullptr;
}

std::string SketchNesnesi::ad() const { return dugumAdiniOku(*dunya, varlik_); }

void SketchNesnesi::adAyarla(const std::string& yeniAd) { dugumAdiniYaz(*dunya, varlik_, yeniAd); }

std::vector<Ozellik> SketchNesnesi::ozellikler(Dunya& dunyaRef) {
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;
  const VarlikId destek = duzlem_;
  std::vector<Ozellik> satirlar;
  // The getter captures the world pointer and the plane's id, not this object, and looks the plane
  // up on each read; a plane that is gone gives an empty text.
  Ozellik duzlem = ozellikMetin("Düzlem",
                                [w, destek]() {
                                  DokumanNesnesi* n = nesneBul(*w, destek);
                                  return n ? n->ad() : std::string();
                                },
                                {});
  duzlem.saltOkunur = true;
  satirlar.push_back(std::move(duzlem));
  satirlar.push_back(dugumGorunurSatiri(dunyaRef, id));
  return satirlar;
}

void SketchNesnesi::hesapla(Dunya&, OlayGunlugu& olaylar) {
  // The event goes out whatever status the solve ended with, so its dof alone does not signal
  // success.
  const eskiz::CozumSonucu s = eskiz_.coz();
  olaylar.yayinla(SketchCozuldu{varlik_, s.dof});
}

bool SketchGorunum::gorunur() const { return dugumGorunurMu(*dunya, varlik); }

void SketchGorunum::gorunurAyarla(bool acik) { dugumGorunurYaz(*dunya, varlik, acik); }

Vec3<float> SketchGorunum::renk() const { return dugumRengi(*dunya, varlik, {0.9f, 0.9f, 0.35f}); }

std::string SketchGorunum::ozet(Dunya& d) const {
  const eskiz::EskizVeri* e = eskizBul(d, varlik);
  if (!e || e->geometriSayisi() == 0) return {};
  return std::to_string(e->geometriSayisi()) + " geo \u00B7 " + std::to_string(e->kisitSayisi()) + " kısıt";
}

void SketchGorunum::rozetler(Dunya& d, std::vector<ui::AgacRozeti>& liste) const {
  const eskiz::EskizVeri* e = eskizBul(d, varlik);
  if (!e || e->geometriSayisi() == 0) return;
  const int dof = e->dof();
  ui::AgacRozeti r;
  // A degree-of-freedom count only means something for a sketch the solver settled without
  // redundancy; otherwise the badge names the status, as the sketcher panel does.
  constexpr uint32_t kirmizi = 235u | 90u << 8 | 80u << 16 | 255u << 24;
  switch (e->durum()) {
    case eskiz::AsiriBelirli:
      r.metin = "Aşırı belirli";
      r.renk = kirmizi;
      break;
    case eskiz::Celiskili:
      r.metin = "Çelişkili";
      r.renk = kirmizi;
      break;
    case eskiz::Yakinsamadi:
      r.metin = "Yakınsamadı";
      r.renk = kirmizi;
      break;
    default:
      if (dof > 0) {
        r.metin = "DOF " + std::to_string(dof);
        // Packed with red in the lowest byte and alpha in the highest: 255, 180, 60, 255 gives
        // 0xFF3CB4FF.
        r.renk = 255u | 180u << 8 | 60u << 16 | 255u << 24;
      } else {
        r.metin = "\u2713";
        r.renk = 64u | 210u << 8 | 110u << 16 | 255u << 24;
      }
      break;
  }
  liste.push_back(std::move(r));
}

}  // namespace zerka
