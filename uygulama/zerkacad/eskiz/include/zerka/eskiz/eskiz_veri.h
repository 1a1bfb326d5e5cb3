#pragma once
// The whole content of one sketch: one parameter vector, geometry records that index into it,
// constraint records that name geometry by id, the solver's settings and the last solve result.
// A plain value type: copies keep the ids, the counters and the last result.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/eskiz/duzlem.h"
#include "zerka/eskiz/eskiz_cozucu.h"
#include "zerka/eskiz/eskiz_tipleri.h"

namespace zerka::eskiz {

// One mirror or transform of the plane, applied to the defining points of geometry.
using NoktaDonusumu = std::function<V2(V2)>;

// Largest copy count of the transform patterns; more is refused.
constexpr int kEnFazlaKopya = 1000;

class EskizVeri {
 public:
  EskizVeri() = default;
  // Same tables, counters, settings and last result: an edit that compares equal changed nothing.
  bool operator==(const EskizVeri&) const = default;

  // --- Tables and points ---
  int parametreEkle(double deger);
  uint32_t noktaEkle(double x, double y);
  uint32_t cizgiEkle(double x1, double y1, double x2, double y2);
  uint32_t daireEkle(double cx, double cy, double r);
  // Counter-clockwise from a0 to a1 (radians).
  uint32_t yayEkle(double cx, double cy, double r, double a0, double a1);
  uint32_t elipsEkle(double cx, double cy, double r1, double r2, double donme);
  // A value that is not finite, an element id with no geometry, or a radius or diameter not above 0
  // throws std::invalid_argument with the message for the user; nothing is added.
  uint32_t kisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar, double deger);
  uint32_t kisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar, std::vector<int> roller, double deger);
  // Deletes every constraint that names the id, then the geometry; its parameters stay unused.
  void geometriSil(uint32_t id);
  void kisitSil(uint32_t kisitId);

  EskizGeometri* geometriBul(uint32_t id);
  const EskizGeometri* geometriBul(uint32_t id) const;
  const EskizKisit* kisitBul(uint32_t kisitId) const;
  const IndisCifti* noktaIndisi(const EskizGeometri& g, int rol) const;
  double noktaX(uint32_t id, int rol) const;
  double noktaY(uint32_t id, int rol) const;
  double parametreOku(int indis) const;
  void noktaAyarla(int xIndis, int yIndis, double x, double y);
  void yapiAyarla(uint32_t id, int yapi);
  void kisitSurucuAyarla(uint32_t kisitId, bool surucu);
  // Constraint positions that use the end point (explicit role 1) of one geometry move to another.
  void bitisKisitlariniTasi(uint32_t eskiId, uint32_t yeniId);
  // Deletes every constraint with an explicit role entry for that point.
  void noktaKisitlariniSil(uint32_t id, int rol);
  // The value a dimension of this kind on these elements measures now (its residual at value 0):
  // a new dimension takes it, so adding it does not move the geometry.
  double olcuDegeri(uint32_t tip, const std::vector<uint32_t>& elemanlar,
                    const std::vector<int>& roller = {}) const;

  // --- Shape builders: geometry plus the constraints that hold its shape; nothing is solved ---
  // Ids: first arc, first line, second arc, second line.
  std::vector<uint32_t> slotEkle(double x1, double y1, double x2, double y2, double r);
  // Ids: the sides in order, then the construction circle. Fewer than 3 sides make 3.
  std::vector<uint32_t> cokgenEkle(double cx, double cy, double r, int kenarSayisi);
  // Ids: bottom, right, top and left side, the construction centre point, then the construction
  // halves of the diagonal from the centre to the top-right and to the bottom-left corner. The
  // rectangle stays symmetric about the centre point: 4 degrees of freedom (centre, width, height).
  std::vector<uint32_t> merkezliDikdortgenEkle(double cx, double cy, double yariGenislik,
                                               double yariYukseklik);
  // The circle through three points, and the arc from the first to the second through the third.
  // Collinear points throw std::invalid_argument with the message for the user.
  uint32_t ucNoktaDaireEkle(V2 p1, V2 p2, V2 p3);
  uint32_t ucNoktaYayEkle(V2 p1, V2 p2, V2 p3);

  // --- Trim, extend, split, close: the caller solves after a success ---
  // Removes the piece of a line, arc or circle between the cuts around the pick point.
  bool hizliKirp(uint32_t id, double x, double y);
  bool kirp(uint32_t id, double x, double y) { return hizliKirp(id, x, y); }
  // Lengthens a line from the end nearer the pick point to the nearest curve beyond it.
  bool uzat(uint32_t id, double x, double y);
  // Cuts a line or arc in two at the pick point; the id of the new piece, 0 when nothing was split
  // (also a pick on an end, which would leave a piece of no length).
  uint32_t bol(uint32_t id, double x, double y);
  // Turns an arc into a full turn; false when nothing changed.
  bool kapat(uint32_t id);

  // --- Fillet, chamfer, mirror, transforms and offset: new geometry keeps the construction flag;
  // no constraint is added and nothing is solved ---
  // The arc or chamfer line at the corner of two lines; 0 when the lines make no usable corner.
  // The constraints on the two moved line ends are dropped. A radius or distance not above 0, or
  // one that reaches a line's far end, throws std::invalid_argument and changes nothing.
  uint32_t fillet(uint32_t cizgi1, uint32_t cizgi2, double r);
  uint32_t pah(uint32_t cizgi1, uint32_t cizgi2, double mesafe);
  // Mirrored copies (ids of the copies) or a mirrored move about an axis line.
  std::vector<uint32_t> aynaKopyala(const std::vector<uint32_t>& idler, uint32_t eksen);
  void simetriTasi(const std::vector<uint32_t>& idler, uint32_t eksen);
  // With kopya 0 or less the geometry moves in place and the result is empty; otherwise copy i is
  // made under the transform applied i times. More than kEnFazlaKopya copies, or a scale of 0,
  // throw std::invalid_argument.
  std::vector<uint32_t> otele(const std::vector<uint32_t>& idler, double dx, double dy, int kopya);
  std::vector<uint32_t> dondur(const std::vector<uint32_t>& idler, double cx, double cy, double aci,
                               int kopya);
  std::vector<uint32_t> olcekle(const std::vector<uint32_t>& idler, double cx, double cy, double oran,
                                int kopya);
  std::vector<uint32_t> ofset(const std::vector<uint32_t>& idler, double mesafe, bool ikiTaraf);
  // A copy of a geometry under a map: arcs keep their span and run the same way along the image
  // curve, ellipses map their axes. Returns the new id (0 for an unknown kind).
  uint32_t donusmusKopyaEkle(EskizGeometri g, const NoktaDonusumu& m);
  uint32_t ofsetKopyaEkle(EskizGeometri g, double mesafe);
  // Rewrites one geometry's parameters under a map, as donusmusKopyaEkle would make its copy.
  void yerindeDonustur(const EskizGeometri& g, const NoktaDonusumu& m);

  // --- Reading back from a file ---
  // Replaces the whole content with tables read from a document: ids and counters are kept, so
  // links to geometry and constraints stay valid. False, with nothing changed, when a kind, an
  // index, an id or a counter does not fit the tables.
  bool tablolariYukle(std::vector<double> parametreler, std::vector<EskizGeometri> geometriler,
                      std::vector<EskizKisit> kisitlar, uint32_t sonrakiGeometriId, uint32_t sonrakiKisitId,
                      const CozumSonucu& sonuc);
  int sonrakiGeometriId() const { return sonrakiGeometriId_; }
  int sonrakiKisitId() const { return sonrakiKisitId_; }

  // --- Solving ---
  // Solves the driving constraints. When they conflict, or when meeting them would shrink a line
  // or a circle that had a size to nothing (horizontal and vertical on one line), the geometry
  // stays where it was and the status is Celiskili. The result names the constraints to blame: for
  // a conflict the newest driving ones without which the sketch solves, for redundancy each one the
  // ones before it already decide.
  CozumSonucu coz();
  // Whether a driving constraint would add equations the table's driving constraints do not already
  // decide, where the geometry stands now.
  bool kisitBagimsizMi(const EskizKisit& k) const;
  // Adds the constraint only when it is independent so (and names existing geometry); its id, else
  // 0 with nothing changed. Automatic constraints go through here, so they never make a sketch
  // over-determined.
  uint32_t bagimsizsaKisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar, std::vector<int> roller,
                               double deger);
  // Sets a dimension's value and solves, so the sketch follows the value. An unknown constraint, a
  // kind without a value, a value that is not finite, a negative distance, or a radius or diameter
  // not above 0 throws std::invalid_argument with the message for the user and changes nothing.
  // Angles are radians. A value that makes the sketch conflict is kept and named in the result.
  CozumSonucu olcuDegeriAyarla(uint32_t kisitId, double deger);
  uint32_t durum() const { return sonSonuc_.durum; }
  int dof() const { return sonSonuc_.dof; }
  const CozumSonucu& sonSonuc() const { return sonSonuc_; }
  const EskizCozucu& cozucu() const { return cozucu_; }

  const std::vector<double>& parametreler() const { return parametreler_; }
  const std::vector<EskizGeometri>& geometriler() const { return geometriler_; }
  const std::vector<EskizKisit>& kisitlar() const { return kisitlar_; }
  size_t geometriSayisi() const { return geometriler_.size(); }
  size_t kisitSayisi() const { return kisitlar_.size(); }

 private:
  IndisCifti noktaParametreleri(double x, double y);
  uint32_t geometriEkle(EskizGeometri g);
  // Deletes the constraints for which sil(k) holds, walking from the last to the first.
  template <class F>
  void kisitlariSil(F&& sil) {
    for (size_t i = kisitlar_.size(); i-- > 0;)
      if (sil(kisitlar_[i])) kisitlar_.erase(kisitlar_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  V2 noktaOku(const IndisCifti& c) const { return {parametreOku(c.x), parametreOku(c.y)}; }
  void noktaYaz(const IndisCifti& c, V2 p) { noktaAyarla(c.x, c.y, p.x, p.y); }
  void parametreYaz(int indis, double deger) { noktaAyarla(indis, -1, deger, 0.0); }
  // Writes an arc's angles and the end points that follow from them.
  void yayAcilariYaz(const EskizGeometri& g, double a0, double a1);
  // After an edit moved a point of a geometry along its curve: drops the constraints that use that
  // point (with an explicit role or by default), except its holds on a curve that it still lies on,
  // and, for a line, those that hold its length.
  void ucDegisti(uint32_t id, int rol);
  // Whether a constraint is met where the geometry stands now.
  bool halaTutar(const EskizKisit& k) const;
  // Ties a cut or extended end (point `rol` of `id`) to what cut it: an end of another curve held on
  // `kaynak` (the curve being trimmed) there becomes coincident with it, else a cutter's end there,
  // else the end lies on the first cutter. Only independent constraints are added.
  void kesimUcunuBagla(uint32_t id, int rol, uint32_t kaynak, const std::vector<uint32_t>& kesenler);
  // Keeps a trimmed-off piece on the curve it came from: both ends on the line, or the same centre
  // and radius as the arc.
  void parcayiBagla(uint32_t parca, uint32_t kaynak);
  // A circle that became an arc: role-0 uses meant its centre and now say so explicitly.
  void daireRolleriniMerkezeCevir(uint32_t id);
  // The corner of two lines for fillet and chamfer, with each line's far-end distance from it;
  // false when there is none.
  bool kose(uint32_t c1, uint32_t c2, V2& X, V2& u1, V2& u2, double& L1, double& L2) const;
  // Moves each line's end nearer to the corner onto its contact point.
  void koseUclariniTasi(uint32_t c1, uint32_t c2, V2 X, V2 t1, V2 t2);
  // The constraints without which a conflicting sketch solves (see coz), in table order; empty when
  // none are found.
  std::vector<uint32_t> celiskiKaynaklari() const;
  size_t kisitSirasi(uint32_t kisitId) const;
  std::vector<uint32_t> desen(const std::vector<uint32_t>& idler, int kopya,
                              const std::function<NoktaDonusumu(int)>& donusum);

  std::vector<double> parametreler_;
  std::vector<EskizGeometri> geometriler_;
  std::vector<EskizKisit> kisitlar_;
  EskizCozucu cozucu_;
  CozumSonucu sonSonuc_;
  int sonrakiGeometriId_ = 1;
  int sonrakiKisitId_ = 1;
};

// The constraint as a person reads it: its kind and, for a dimension, its value ("Mesafe 50.00",
// "Açı 30.0°").
std::string kisitTanimi(const EskizKisit& k);
// The same with the elements it holds, by kind, id and the point meant ("Yatay · Çizgi #3",
// "Çakışık · Çizgi #2 sonu, Yay #5 başı"); one point alone names the axis or origin it is held to.
std::string kisitTanimi(const EskizVeri& e, const EskizKisit& k);

// The constraints the last solve blames, each as kisitTanimi names it with its elements, joined by
// "; "; empty when the sketch is sound.
std::string sorunluKisitlarTanimi(const EskizVeri& e);

// Reflection in the line through a and b; a line of no length leaves points where they are.
NoktaDonusumu aynaFonksiyon(V2 a, V2 b);
// Unit vector from a corner towards the farther end of a line (the end point when equally far);
// zero when that end is within 1e-9 of the corner.
V2 uzakUcYonu(V2 kose, V2 bas, V2 son);
inline void yerindeDonustur(EskizVeri& e, const EskizGeometri& g, const NoktaDonusumu& m) {
  e.yerindeDonustur(g, m);
}

// The parameter at an index; 0 when the index is outside the vector.
inline double parametreOku(const EskizVeri& e, int indis) { return e.parametreOku(indis); }

}  // namespace zerka::eskiz
