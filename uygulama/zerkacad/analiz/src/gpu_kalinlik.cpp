// GPU wall thickness: the measure's rays and the mesh in world coordinates into storage buffers,
// one dispatch, the distance along every ray back.
#include "zerka/analiz/gpu_kalinlik.h"

#include <algorithm>
#include <cmath>

#include "zerka/analiz/olcumler.h"
#include "zerka/belge/dugum.h"
#include "zerka/render/compute_baglam.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::analiz {

namespace {

struct KalinlikSabitleri {
  uint32_t koseSayisi;
  uint32_t ucgenSayisi;
  float maksMesafe;
  float epsilon;
};
static_assert(sizeof(KalinlikSabitleri) == 16);

}  // namespace

bool gpuKalinlikIsinlari(VulkanBaglam& vb, const Dugum& dugum, const KalinlikOrnekleri& ornekler,
                         std::vector<float>& mesafeler, const std::string& shaderYolu, uint64_t beklemeNs) {
  const uint32_t V = static_cast<uint32_t>(ornekler.noktalar.size());
  const uint32_t T = static_cast<uint32_t>(dugum.indeksler.size() / 3);
  const size_t kosSayisi = dugum.konumlar.size();
  if (V == 0 || T == 0 || kosSayisi == 0 || ornekler.normaller.size() != V || vb.aygitKayip()) return false;

  // World coordinates, so that the distances include the node's scale: points through the whole
  // transform, normals through the rotation and the inverse scale.
  const DonusumBilesen& M = dugum.donusum;
  std::vector<float> konum(size_t(V) * 4, 0.0f), normal(size_t(V) * 4, 0.0f), kose(size_t(T) * 12, 0.0f);
  SinirKutusu kutu;
  for (uint32_t i = 0; i < V; ++i) {
    const Vec3<double> p = M.noktaDonustur(ornekler.noktalar[i]);
    const Vec3<double>& nl = ornekler.normaller[i];
    const Vec3<double> nd =
        M.donus.dondur(Vec3<double>{nl.x / M.olcek.x, nl.y / M.olcek.y, nl.z / M.olcek.z});
    konum[4 * i] = float(p.x);
    konum[4 * i + 1] = float(p.y);
    konum[4 * i + 2] = float(p.z);
    normal[4 * i] = float(nd.x);
    normal[4 * i + 1] = float(nd.y);
    normal[4 * i + 2] = float(nd.z);
  }
  for (uint32_t t = 0; t < T; ++t)
    for (int j = 0; j < 3; ++j) {
      const uint32_t ix = dugum.indeksler[size_t(t) * 3 + j];
      if (ix >= kosSayisi) return false;
      const Vec3<float> p = M.noktaDonustur(dugum.konumlar[ix]);
      kose[size_t(t) * 12 + j * 4] = p.x;
      kose[size_t(t) * 12 + j * 4 + 1] = p.y;
      kose[size_t(t) * 12 + j * 4 + 2] = p.z;
      kutu.genislet(p);
    }
  KalinlikSabitleri sabit{V, T, 100000.0f, 0.0f};
  if (kutu.gecerli()) sabit.maksMesafe = 1.5f * kutu.kosegen();
  if (!(sabit.maksMesafe > 0.0f)) sabit.maksMesafe = 100000.0f;
  sabit.epsilon = sabit.maksMesafe * 1e-5f;

  // Declared before the context: the context goes first, and its destructor waits for a
  // submission that outlived its wait, so the buffers and the pipeline are never freed under it.
  ComputeTampon tKonum(vb, VkDeviceSize(V) * 16, 0, true);
  ComputeTampon tNormal(vb, VkDeviceSize(V) * 16, 0, true);
  ComputeTampon tKose(vb, VkDeviceSize(T) * 48, 0, true);
  ComputeTampon tSonuc(vb, VkDeviceSize(V) * 4, 0, true);
  if (!tKonum.gecerli() || !tNormal.gecerli() || !tKose.gecerli() || !tSonuc.gecerli()) return false;
  tKonum.yukle(konum.data(), konum.size() * sizeof(float));
  tNormal.yukle(normal.data(), normal.size() * sizeof(float));
  tKose.yukle(kose.data(), kose.size() * sizeof(float));
  ComputeBoru boru(vb, shaderYolu.empty() ? KALINLIK_SHADER : shaderYolu, 4, sizeof(KalinlikSabitleri));
  if (!boru.gecerli()) return false;
  boru.tamponlariBagla({tKonum.tampon(), tNormal.tampon(), tKose.tampon(), tSonuc.tampon()});
  bool calisti = false;
  {
    ComputeBaglam baglam(vb);
    if (beklemeNs > 0) baglam.sinirAyarla(beklemeNs);
    calisti = baglam.calistir(
        [&](VkCommandBuffer kb) { boru.dispatchKaydet(kb, &sabit, sizeof(sabit), (V + 63) / 64, 1, 1); });
  }
  if (!calisti) return false;

  mesafeler.assign(V, -1.0f);
  tSonuc.indir(mesafeler.data(), mesafeler.size() * sizeof(float));
  // Beyond the body's size: no wall.
  for (float& h : mesafeler)
    if (!(h > 0.0f) || h >= 0.99f * sabit.maksMesafe) h = -1.0f;
  return true;
}

}  // namespace zerka::analiz
