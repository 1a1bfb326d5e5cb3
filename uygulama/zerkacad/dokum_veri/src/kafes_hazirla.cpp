// The lattice build from a part body; the only part of the casting data that meets the geometry
// kernel.
#include "zerka/dokum/kafes_kur.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::dokum {

// An invalid body gives an empty soup. A triangle with an index beyond the vertex list is dropped
// whole, so the soup stays in complete triples of corners.
UcgenCorbasi ucgenCorbasiCikar(const geometri::BrepGovde& govde, double sapmaOrani) {
  UcgenCorbasi corba;
  if (!govde.gecerli()) return corba;
  const geometri::UcgenAgi ag = govde.ucgenle(Vec3<float>{0.7f, 0.7f, 0.7f}, sapmaOrani);
  const std::vector<uint32_t>& ix = ag.indeksler;
  corba.koseler.reserve(ix.size());
  auto konum = [&](uint32_t i) {
    const Vec3<float>& p = ag.kosesler[i].konum;
    return Vec3<double>{p.x, p.y, p.z};
  };
  for (size_t t = 0; t + 2 < ix.size(); t += 3) {
    if (ix[t] >= ag.kosesler.size() || ix[t + 1] >= ag.kosesler.size() || ix[t + 2] >= ag.kosesler.size())
      continue;
    corba.ucgenEkle(konum(ix[t]), konum(ix[t + 1]), konum(ix[t + 2]));
  }
  return corba;
}

// The box takes in feeders and runners before the layout, or they would fall outside the grid. The
// part is marked before them because hucreleriIsaretle overwrites every cell.
bool kafesHazirla(VoxelKafes& kafes, Kalip& kalip, uint8_t kokilDokum, uint32_t cozunurluk,
                  const DokumKurulum& kurulum, const geometri::BrepGovde& govde, std::string* hata) {
  // This return and the next leave `kafes` untouched, whereas a failure in kafesKur zeroes its
  // counts.
  if (!govde.gecerli()) return false;
  const UcgenCorbasi corba = ucgenCorbasiCikar(govde, 0.01);
  if (corba.koseler.empty() || !corba.sinir.gecerli()) return false;
  SinirKutusuD kutu = corba.sinir;
  kurulumSiniriniGenislet(kutu, kurulum);
  if (!kafesKur(kafes, kutu, cozunurluk, 0.4, 0.001, hata)) return false;
  hucreleriIsaretle(kafes, corba);
  besleyiciVeYolluklariIsaretle(kafes, kurulum);
  // Only a mould still named as the silica sand preset is replaced; one with another name keeps
  // its values.
  if (kokilDokum == 1 && kalip.ad == kalipSilikaKum().ad) kalip = kalipCelikKokil();
  return true;
}

}  // namespace zerka::dokum
