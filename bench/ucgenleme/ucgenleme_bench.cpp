// Tessellation of a filleted plate with holes at each quality preset: triangles, time of our
// whole tessellation (mesh, normals, colours, edge polylines) and its ratio to the kernel's mesh
// call alone.
#include <BRepBndLib.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "zerka/cekirdek/donusum.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/islemler.h"

using namespace zerka;
using namespace zerka::geometri;

namespace {

double simdiMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// 120 x 80 x 40 plate, six through holes, every edge (hole edges included) filleted.
BrepGovde govdeKur() {
  BrepGovde g = kutuOlustur(120, 80, 40);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      DonusumBilesen t;
      t.konum = Vec3<double>(-35.0 + 35.0 * i, -18.0 + 36.0 * j, 0.0);
      g = cikar(g, donustur(silindirOlustur(8, 60), t));
    }
  }
  BRepFilletAPI_MakeFillet filet(g.sekil());
  for (TopExp_Explorer ex(g.sekil(), TopAbs_EDGE); ex.More(); ex.Next())
    filet.Add(3.0, TopoDS::Edge(ex.Current()));
  filet.Build();
  if (!filet.IsDone()) return g;
  BrepGovde sonuc = govdeOlustur(filet.Shape());
  std::vector<Vec3<float>> renkler;
  int n = 0;
  for (TopExp_Explorer ex(sonuc.sekil(), TopAbs_FACE); ex.More(); ex.Next(), ++n)
    renkler.emplace_back(0.2f + 0.1f * (n % 7), 0.5f, 0.8f);
  sonuc.yuzRenkleriAyarla(renkler);
  return sonuc;
}

double medyan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const BrepGovde govde = govdeKur();
  if (!govde.gecerli()) {
    std::printf("govde kurulamadi\n");
    return 1;
  }
  int yuzler = 0;
  for (TopExp_Explorer ex(govde.sekil(), TopAbs_FACE); ex.More(); ex.Next()) ++yuzler;
  std::printf("govde: %d yuz, hacim %.1f\n", yuzler, govde.hacim());
  std::printf("%-8s %10s %10s %12s %12s %12s %8s\n", "kalite", "ucgen", "kose", "kenar nokta", "cekirdek ms",
              "toplam ms", "oran");

  constexpr int kTekrar = 5;
  for (uint8_t k = 0; k < 4; ++k) {
    ucgenlemeOnAyarUygula(k);
    const UcgenlemeKalitesi& q = ucgenlemeAyari();
    std::vector<double> cekirdek, toplam;
    size_t ucgen = 0, kose = 0, kenar = 0;
    for (int r = 0; r < kTekrar; ++r) {
      // The kernel's mesh call alone, with the deflection our tessellation would pass.
      BRepTools::Clean(govde.sekil());
      Bnd_Box kutu;
      BRepBndLib::Add(govde.sekil(), kutu, Standard_True);
      const double d = std::max(std::sqrt(kutu.SquareExtent()) * q.dogrusalOran, 0.0001);
      double t0 = simdiMs();
      BRepMesh_IncrementalMesh(govde.sekil(), d, Standard_False, q.aciSapma, Standard_True);
      cekirdek.push_back(simdiMs() - t0);

      // Our whole tessellation from a clean shape: mesh, normals, colours and edges.
      BRepTools::Clean(govde.sekil());
      t0 = simdiMs();
      const UcgenAgi ag = govde.ucgenle(Vec3<float>(0.7f, 0.7f, 0.7f), -1);
      const KenarCizgileri kc = govde.kenarlariCikar(-1);
      toplam.push_back(simdiMs() - t0);
      ucgen = ag.indeksler.size() / 3;
      kose = ag.kosesler.size();
      kenar = kc.noktalar.size();
    }
    const double c = medyan(cekirdek), t = medyan(toplam);
    std::printf("%-8s %10zu %10zu %12zu %12.2f %12.2f %8.2f\n", ucgenlemeOnAyarAdi(k), ucgen, kose, kenar, c,
                t, t / c);
  }
  return 0;
}
