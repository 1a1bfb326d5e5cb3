// GPU wall thickness: the mesh in world coordinates into storage buffers, one dispatch, then the
// per-vertex distances averaged per face.
#include "zerka/analiz/gpu_kalinlik.h"

#include <algorithm>
#include <cmath>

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

bool gpuKalinlikPerYuz(VulkanBaglam& vb, const Dugum& dugum, uint32_t n, std::vector<float>& degerler,
                       double& enKucuk, double& enBuyuk, const std::string& shaderYolu, uint64_t beklemeNs) {
  const uint32_t V = static_cast<uint32_t>(dugum.konumlar.size());
  const uint32_t T = static_cast<uint32_t>(dugum.indeksler.size() / 3);
  if (V == 0 || T == 0 || dugum.normaller.size() != V || dugum.yuzler.size() != V || vb.aygitKayip())
    return false;
  if (degerler.size() < size_t(n) + 1) return false;

  // World coordinates, so that the distances include the node's scale: points through the whole
  // transform, normals through the rotation and the inverse scale.
  const DonusumBilesen& M = dugum.donusum;
  std::vector<float> konum(size_t(V) * 4, 0.0f), normal(size_t(V) * 4, 0.0f), kose(size_t(T) * 12, 0.0f);
  SinirKutusu kutu;
  for (uint32_t i = 0; i < V; ++i) {
    const Vec3<float> p = M.noktaDonustur(dugum.konumlar[i]);
    const Vec3<float>& nl = dugum.normaller[i];
    const Vec3<double> nd =
        M.donus.dondur(Vec3<double>{nl.x / M.olcek.x, nl.y / M.olcek.y, nl.z / M.olcek.z});
    konum[4 * i] = p.x;
    konum[4 * i + 1] = p.y;
    konum[4 * i + 2] = p.z;
    normal[4 * i] = float(nd.x);
    normal[4 * i + 1] = float(nd.y);
    normal[4 * i + 2] = float(nd.z);
    kutu.genislet(p);
  }
  for (uint32_t t = 0; t < T; ++t)
    for (int j = 0; j < 3; ++j) {
      const uint32_t ix = dugum.indeksler[size_t(t) * 3 + j];
      if (ix >= V) return false;
      for (int c = 0; c < 3; ++c) kose[size_t(t) * 12 + j * 4 + c] = konum[size_t(ix) * 4 + c];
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

  std::vector<float> sonuc(V);
  tSonuc.indir(sonuc.data(), sonuc.size() * sizeof(float));
  std::vector<double> toplam(size_t(n) + 1, 0.0);
  std::vector<uint32_t> adet(size_t(n) + 1, 0);
  for (uint32_t i = 0; i < V; ++i) {
    const float h = sonuc[i];
    if (!(h > 0.0f) || h >= 0.99f * sabit.maksMesafe) continue;
    const int32_t f = dugum.yuzler[i];
    if (f <= 0 || uint32_t(f) > n) continue;
    toplam[f] += h;
    ++adet[f];
  }
  bool yazildi = false;
  for (uint32_t f = 1; f <= n; ++f) {
    if (adet[f] == 0) continue;
    const double t = toplam[f] / adet[f];
    degerler[f] = static_cast<float>(t);
    enKucuk = std::min(enKucuk, t);
    enBuyuk = std::max(enBuyuk, t);
    yazildi = true;
  }
  return yazildi;
}

}  // namespace zerka::analiz
