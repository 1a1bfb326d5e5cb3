/*
 * Builds the property rows and the tree details of a geometry node: icon, colour, visibility, tree
 * kind and a short size summary. The row callbacks written here hold a world pointer and an entity
 * id instead of a node pointer and look the node up again on each call, so a row that outlives its
 * node reads a fallback and writes nothing. The size and colour setters also set kirli on the
 * node, while volume and area are read-only.
 */
#include "zerka/belge/geometri_nesnesi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dugum_nesnesi.h"
#include "zerka/belge/dugum.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {

namespace {

// Indexed directly by the node's tip, so the order must follow the type values 0 to 7.
constexpr const char* SIMGELER[8] = {"\u25FC", "\u25AE", "\u25CF", "\u25B2",
                                     "\u222A", "\u2216", "\u2229", "\u25A3"};

// A wire element's icon by its shape: a lone vertex is a point, a straight first edge a line, a
// circular one a circle, anything else a curve.
const char* telSimgesi(const Dugum& d) {
  // The body is checked before any edge query. Edge numbers start at 1, so a failed query for edge
  // 1 means a body without edges, which is drawn as a point.
  geometri::KenarBilgisi k;
  if (!d.govde || !d.govde->gecerli()) return "\u301C";
  if (!d.govde->kenarBilgisi(1, k)) return "\u2022";
  if (k.dogru) return "\u2571";
  if (k.cember) return "\u25EF";
  return "\u223F";
}

// A number row over one size element: the setter marks the node for a rebuild.
Ozellik boyutSatiri(const char* etiket, Dunya& dunya, VarlikId id, int i) {
  // The lambdas keep this pointer, so the world must outlive the row.
  Dunya* w = &dunya;
  Ozellik o = ozellikSayi(
      etiket,
      [w, id, i]() -> double {
        const Dugum* d = w->bul<Dugum>(id);
        return d ? d->boyut[i] : 0.0;
      },
      [w, id, i](double v) {
        if (Dugum* d = w->bul<Dugum>(id)) {
          d->boyut[i] = static_cast<float>(v);
          d->kirli = true;
        }
      });
  // A primitive of no size makes no body.
  o.sayiDenetle = [etiket](double v) -> std::string {
    // An empty string means the value is accepted. isfinite also turns away NaN and infinity,
    // which could otherwise reach the body builder.
    if (std::isfinite(v) && v > 0) return {};
    char b[128];
    std::snprintf(b, sizeof b, "%s 0'dan büyük olmalı (girilen %g)", etiket, v);
    return b;
  };
  return o;
}

}  // namespace

std::string GeometriNesnesi::ad() const { return dugumAdiniOku(*dunya, varlik_); }

void GeometriNesnesi::adAyarla(const std::string& yeniAd) { dugumAdiniYaz(*dunya, varlik_, yeniAd); }

std::vector<Ozellik> GeometriNesnesi::ozellikler(Dunya& dunyaRef) {
  std::vector<Ozellik> satirlar;
  const Dugum* d = dunyaRef.bul<Dugum>(varlik_);
  // Without a node there is no type to choose rows by, so the list stays empty.
  if (!d) return satirlar;
  Dunya* w = &dunyaRef;
  const VarlikId id = varlik_;

  Ozellik konum;
  konum.ad = "Konum";
  konum.tur = OzellikTuru::Konum;
  konum.vecAl = [w, id]() -> Vec3<float> {
    const Dugum* n = w->bul<Dugum>(id);
    if (!n) return {0.0f, 0.0f, 0.0f};
    return {float(n->donusum.konum.x), float(n->donusum.konum.y), float(n->donusum.konum.z)};
  };
  konum.vecAyarla = [w, id](Vec3<float> v) {
    // Moving the node changes its transform alone; kirli is not set here, unlike in the size rows.
    if (Dugum* n = w->bul<Dugum>(id)) n->donusum.konum = {double(v.x), double(v.y), double(v.z)};
  };
  satirlar.push_back(std::move(konum));

  satirlar.push_back(ozellikSayi(
      "Dönüş Z",
      [w, id]() -> double {
        const Dugum* n = w->bul<Dugum>(id);
        return n ? n->donusZ : 0.0;
      },
      [w, id](double v) {
        if (Dugum* n = w->bul<Dugum>(id)) donusZAyarla(*n, static_cast<float>(v));
      }));

  // The size slots are shared between the primitives: height is slot 2 for the box, cylinder and
  // cone alike, so the round ones use 0 and 2 and skip 1. Types without size parameters get no
  // size row.
  switch (d->tip) {
    case dugum_tip::Kutu:
      satirlar.push_back(boyutSatiri("Genişlik", dunyaRef, id, 0));
      satirlar.push_back(boyutSatiri("Derinlik", dunyaRef, id, 1));
      satirlar.push_back(boyutSatiri("Yükseklik", dunyaRef, id, 2));
      break;
    case dugum_tip::Silindir:
    case dugum_tip::Koni:
      satirlar.push_back(boyutSatiri("Yarıçap", dunyaRef, id, 0));
      satirlar.push_back(boyutSatiri("Yükseklik", dunyaRef, id, 2));
      break;
    case dugum_tip::Kure:
      satirlar.push_back(boyutSatiri("Yarıçap", dunyaRef, id, 0));
      break;
    default:
      break;
  }

  satirlar.push_back(ozellikVec3(
      "Renk",
      [w, id]() -> Vec3<float> {
        const Dugum* n = w->bul<Dugum>(id);
        return n ? n->renk : Vec3<float>{0.0f, 0.0f, 0.0f};
      },
      [w, id](Vec3<float> v) {
        if (Dugum* n = w->bul<Dugum>(id)) {
          n->renk = v;
          n->kirli = true;
        }
      }));
  satirlar.push_back(dugumGorunurSatiri(dunyaRef, id));
  satirlar.push_back(ozellikSayi(
      "Saydamlık",
      [w, id]() -> double {
        const Dugum* n = w->bul<Dugum>(id);
        return n ? n->saydamlik : 1.0;
      },
      [w, id](double v) {
        // The lower limit keeps a node from vanishing completely: entering 0 stores 0.05, and
        // entering 3 stores 1.
        if (Dugum* n = w->bul<Dugum>(id)) n->saydamlik = std::clamp(static_cast<float>(v), 0.05f, 1.0f);
      }));
  // The setter is empty, so saltOkunur must be set to keep the row from being edited.
  Ozellik hacim = ozellikSayi("Hacim",
                              [w, id]() -> double {
                                const Dugum* n = w->bul<Dugum>(id);
                                return n ? n->hacim : 0.0;
                              },
                              {});
  hacim.saltOkunur = true;
  satirlar.push_back(std::move(hacim));
  Ozellik alan = ozellikSayi("Alan",
                             [w, id]() -> double {
                               const Dugum* n = w->bul<Dugum>(id);
                               return n ? n->alan : 0.0;
                             },
                             {});
  alan.saltOkunur = true;
  satirlar.push_back(std::move(alan));
  return satirlar;
}

bool GeometriGorunum::gorunur() const { return dugumGorunurMu(*dunya, varlik); }

void GeometriGorunum::gorunurAyarla(bool acik) { dugumGorunurYaz(*dunya, varlik, acik); }

const char* GeometriGorunum::simge() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  if (!d) return "\u25AA";
  // The range test guards the eight-entry table; types beyond it are handled one by one below.
  if (d->tip >= 0 && d->tip < 8) return SIMGELER[d->tip];
  if (d->tip == dugum_tip::GsdEgri) return telSimgesi(*d);
  if (d->tip == dugum_tip::GsdYuzey) return "\u25B1";
  return "\u25AA";
}

Vec3<float> GeometriGorunum::renk() const { return dugumRengi(*dunya, varlik, {0.6f, 0.6f, 0.6f}); }

uint8_t GeometriGorunum::agacTuru() const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  if (!d) return 1;
  // References are tested first and get 4, curves 5 and surfaces 6. A missing node shares 1 with
  // the remaining types.
  if (referansMi(d->tip)) return 4;
  if (d->tip == dugum_tip::GsdEgri) return 5;
  if (d->tip == dugum_tip::GsdYuzey) return 6;
  return 1;
}

std::string GeometriGorunum::ozet(Dunya&) const {
  const Dugum* d = dunya->bul<Dugum>(varlik);
  if (!d) return {};
  const double v = d->hacim;
  // Bodies with volume show it, switching to cm³ from 1000 mm³ up: 2500 gives "2.5 cm³" and 640
  // gives "640 mm³". A volume at or near zero, as for an open surface, falls through to the
  // triangle count.
  if (v > 1e-9) {
    char tampon[48];
    if (v >= 1000.0)
      std::snprintf(tampon, sizeof tampon, "%.1f cm³", v / 1000.0);
    else
      std::snprintf(tampon, sizeof tampon, "%.0f mm³", v);
    return tampon;
  }
  // Three indices make one triangle, so 36 indices read as 12; fewer than three give no summary.
  if (d->indeksSayisi < 3) return {};
  return std::to_string(d->indeksSayisi / 3) + " üçgen";
}

}  // namespace zerka
