#pragma once
// Taking the geometry of an operation or a set-up from the 3D view by clicking: contours and
// islands from planar faces, drill points from surface hits, contour chains from edges, heights
// from face centres, the tool axis from a face normal and the stock body. One pick at a time;
// heights and axes taken from faces follow their body when it changes. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "zerka/cam/cam_operasyon.h"
#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {
class Sahne;
class OlayGunlugu;
struct SecimOgesi;
namespace geometri {
class BrepGovde;
}
}  // namespace zerka

namespace zerka::cam {

class CamSistemi;

// Pick target: 0 none, 1 contour, 2 island, 3 point, 4 edge, 5 top Z, 6 bottom Z, 7 safe height,
// 8 tool axis, 9 stock.
using CamSecimKip = uint8_t;

// Display name of a target; "" outside the table.
const char* secimHedefiAdi(CamSecimKip hedef);

// The face's boundary loops (outer first), mapped to the XY plane of the geometry's axis system
// (the world's by default), into the geometry's contours and islands (island mode: all into the
// islands); the face is noted in `yedekListe`. Returns the number of loops added.
int yuzKonturlariniAl(const geometri::BrepGovde& govde, int yuz, const DonusumBilesen& donusum,
                      OperasyonGeometrisi& geometri, bool adaKipi, double sapma);

// A profile picked on a planar face (body coordinates, outward normal n): whether its outer loop
// bounds an opening (material stands just outside it above the face, as round a pocket's floor)
// and, for an outer contour, how far below the face its wall ends (`taban`, negative): at the first
// face parallel to it below which material stands just outside the loop (a shoulder), else at the
// body's lowest point along n (`enAlt`, from the face).
void profilTabani(const geometri::BrepGovde& govde, int yuz, const Vec3<double>& n, double enAlt,
                  bool& aciklik, double& taban);

// The edges of a pocket's floor (planar faces `tabanYuzleri` in one plane, body coordinates) that
// open to the outside: edges of a face's outer loop, not between two of the faces, with no wall
// above them, where no material stands within a millimetre beside them on either side up to
// `yukseklik` over the floor. Their numbers go to `kenarlar` and their points, in the XY plane of
// `cerceve` (the body placed by `donusum`), to `cizgiler`.
void acikKenarlariBul(const geometri::BrepGovde& govde, const std::vector<int>& tabanYuzleri,
                      const DonusumBilesen& donusum, const EksenTakimi& cerceve, double yukseklik,
                      std::vector<uint32_t>& kenarlar, std::vector<std::vector<Vec2<double>>>& cizgiler);

// Chains the edges (body-space points) end to end, ends closer than 5 mm meeting, into one open
// polyline in the XY plane of `cerceve` (world XY by default) that replaces `cikti`; edges that
// never meet are left out. False when no chain of more than one point results.
bool kenarZinciriKur(const std::vector<std::vector<Vec3<double>>>& kenarlar, const DonusumBilesen& donusum,
                     std::vector<std::vector<Vec2<double>>>& cikti, const EksenTakimi& cerceve = {});

class CamSecimSistemi {
 public:
  using Bildirim = std::function<void()>;
  using YuzGeriCagir = std::function<void(double, unsigned)>;
  using GovdeGeriCagir = std::function<void(unsigned)>;
  using NoktaGeriCagir = std::function<void(Vec3<double>, Vec3<double>)>;
  // Casts the ray under the cursor: on a hit fills the point and the surface normal.
  using Isin = std::function<bool(Vec3<float>&, Vec3<float>&)>;

  CamSecimSistemi(Sahne& sahne, CamSistemi& camSistemi, OlayGunlugu& olaylar);
  ~CamSecimSistemi();
  CamSecimSistemi(const CamSecimSistemi&) = delete;
  CamSecimSistemi& operator=(const CamSecimSistemi&) = delete;

  // Starting the running target again for the same record ends the pick instead.
  void secimBaslat(CamOperasyon& op, CamSecimKip hedef, Bildirim bildirim);
  void yuzSecimBaslat(CamOperasyon& op, CamSecimKip hedef, YuzGeriCagir yuz, Bildirim bildirim);
  void parcaOpSecimBaslat(uint32_t partOpId, CamSecimKip hedef, GovdeGeriCagir govde, NoktaGeriCagir nokta,
                          Bildirim bildirim);
  void secimBitir();

  bool aktif() const { return hedef != 0; }
  const char* ipucu() const { return ipucu_.c_str(); }
  // Element kind the scene pick must offer: 1 faces, 2 edges, 0 bodies.
  int secimTuru() const;

  // One left click in the 3D view: the element under the cursor (index 0 = the whole body), its
  // kind (1 face, 2 edge) and the ray under the cursor.
  void tiklamaIsle(const SecimOgesi& imlec, int imlecTuru, const Isin& isin);
  // Heights and tool axes taken from the body's faces follow the body.
  void iliskiselGuncelle(VarlikId varlik);

  Sahne* sahne;
  CamSistemi* camSistemi;
  OlayGunlugu* olaylar;
  CamSecimKip hedef = 0;
  uint32_t opId = 0;
  uint32_t partOpId = 0;
  Bildirim bildirim;
  YuzGeriCagir yuzGeriCagir;
  GovdeGeriCagir govdeGeriCagir;
  NoktaGeriCagir noktaGeriCagir;
  std::vector<int> kenarlar;
  std::vector<std::vector<Vec3<double>>> kenarCizgileri;
  uint32_t kenarGovdesi = 0;
  int seciliSayisi = 0;

 private:
  void baslat(uint32_t op, uint32_t parcaOp, CamSecimKip h, Bildirim b);
  void ipucuGuncelle();
  void kenarlariZincirle(CamOperasyon& op);
  void yapildi(uint32_t id);
  // A "Nokta" click: the hole whose wall (or rim) was clicked, or why there is none.
  void delikSec(CamOperasyon& op, const SecimOgesi& imlec, int imlecTuru,
                const std::function<bool(Vec3<double>&, Vec3<double>&)>& isinAt);

  std::string ipucu_;
  std::string uyari_;
  std::vector<uint64_t> abonelikler_;
};

}  // namespace zerka::cam
