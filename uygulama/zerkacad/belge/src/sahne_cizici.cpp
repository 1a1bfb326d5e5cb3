/*
 * Describes the scene's Vulkan pipelines, creates and releases them, and supplies the arithmetic
 * used around drawing: reference scaling, view culling, batch keys and value packing.
 * sahneBoruTanimlari fills a table of descriptions, and the constructor pairs it by index with the
 * members listed by boruHatlari, so both orders must stay equal. Culling takes six planes from the
 * view-projection matrix and tests a node's bounding sphere against them. The batch keys hash what
 * a batch is built from, so an unchanged key means that its data can be kept.
 */
#include "zerka/belge/sahne_cizici.h"

#include <cmath>

#include "zerka/belge/belge_ciz.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

// Body vertex layout plus the per-vertex analysis value on binding 1, location 4.
std::vector<VkVertexInputAttributeDescription> analizNitelikleri() {
  auto n = agKosesiNitelikleri();
  // One 4-byte float per vertex, which is why the analysis pipelines set their second stride to 4.
  n.push_back({4, 1, VK_FORMAT_R32_SFLOAT, 0});
  return n;
}

BoruHattiTanimi govdeTanimi(const std::string& k, const char* vert, const char* frag, uint32_t sabit) {
  BoruHattiTanimi t;
  // The folder and file name are joined as they are, so k must end with a separator.
  t.vertYolu = k + vert;
  t.fragYolu = k + frag;
  t.sabitBoyutu = sabit;
  t.adim = kAgKosesiAdimi;
  t.nitelikler = agKosesiNitelikleri();
  t.derinlikKaydirma = 1.5f;
  return t;
}

BoruHattiTanimi cizgiTanimi(const std::string& k, const char* vert, const char* frag) {
  BoruHattiTanimi t;
  t.vertYolu = k + vert;
  t.fragYolu = k + frag;
  t.sabitBoyutu = sizeof(KenarSabitleri);
  t.adim = kCizgiKosesiAdimi;
  t.nitelikler = cizgiKosesiNitelikleri();
  t.topoloji = VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
  t.ayiklama = VK_CULL_MODE_NONE;
  t.saydamlik = true;
  return t;
}

}  // namespace

// Names without a folder. A shader added to sahneBoruTanimlari belongs in this list too.
const std::vector<std::string>& sahneShaderDosyalari() {
  static const std::vector<std::string> dosyalar = {
      "model.vert.spv",       "model.frag.spv",      "analiz.vert.spv",      "analiz.frag.spv",
      "zebra.frag.spv",       "reflect.frag.spv",    "kenar.vert.spv",       "kenar.frag.spv",
      "nokta.vert.spv",       "nokta.frag.spv",      "kesit_sayim.vert.spv", "kesit_sayim.frag.spv",
      "kesit_dolgu.vert.spv", "kesit_dolgu.frag.spv"};
  return dosyalar;
}

std::vector<BoruHattiTanimi> sahneBoruTanimlari(const std::string& k) {
  std::vector<BoruHattiTanimi> t(SAHNE_BORU_SAYISI);
  // References into the vector, valid because it is created at full size and never grows.
  BoruHattiTanimi& modelAyar = t[0];
  BoruHattiTanimi& modelSeffafAyar = t[1];
  BoruHattiTanimi& analizAyar = t[2];
  BoruHattiTanimi& analizSeffafAyar = t[3];
  BoruHattiTanimi& zebraAyar = t[4];
  BoruHattiTanimi& reflectAyar = t[5];
  BoruHattiTanimi& kenarAyar = t[6];
  BoruHattiTanimi& kenarVurguAyar = t[7];
  BoruHattiTanimi& refKenarAyar = t[8];
  BoruHattiTanimi& refKenarVurguAyar = t[9];
  BoruHattiTanimi& noktaAyar = t[10];
  BoruHattiTanimi& sayimAyar = t[11];
  BoruHattiTanimi& dolguAyar = t[12];

  modelAyar = govdeTanimi(k, "model.vert.spv", "model.frag.spv", sizeof(ModelSabitleri));
  // A copy takes the settings as they stand at this line, so the source must be complete first;
  // the same holds for the copies below.
  modelSeffafAyar = modelAyar;
  modelSeffafAyar.saydamlik = true;
  // Transparent bodies leave the depth buffer alone, so what is drawn later behind them is not cut
  // away.
  modelSeffafAyar.derinlikYazma = false;

  analizAyar = govdeTanimi(k, "analiz.vert.spv", "analiz.frag.spv", sizeof(AnalizSabitleri));
  analizAyar.nitelikler = analizNitelikleri();
  analizAyar.ikinciAdim = 4;
  analizAyar.ayiklama = VK_CULL_MODE_NONE;
  analizSeffafAyar = analizAyar;
  analizSeffafAyar.saydamlik = true;
  analizSeffafAyar.derinlikYazma = false;
  zebraAyar = analizAyar;
  zebraAyar.fragYolu = k + "zebra.frag.spv";
  reflectAyar = analizAyar;
  reflectAyar.fragYolu = k + "reflect.frag.spv";

  kenarAyar = cizgiTanimi(k, "kenar.vert.spv", "kenar.frag.spv");
  // Vulkan accepts line widths other than 1.0 only with the wideLines feature enabled.
  kenarAyar.cizgiKalinligi = 1.6f;
  kenarVurguAyar = kenarAyar;
  kenarVurguAyar.cizgiKalinligi = 4.0f;
  kenarVurguAyar.derinlikYazma = false;
  refKenarAyar = kenarAyar;
  // Without a depth test, reference lines show through bodies in front of them.
  refKenarAyar.derinlikTesti = false;
  refKenarAyar.derinlikYazma = false;
  refKenarVurguAyar = refKenarAyar;
  refKenarVurguAyar.cizgiKalinligi = 4.0f;

  noktaAyar = cizgiTanimi(k, "nokta.vert.spv", "nokta.frag.spv");
  noktaAyar.topoloji = VK_PRIMITIVE_TOPOLOGY_POINT_LIST;

  // Section count: front faces increment, back faces decrement the stencil, nothing else written.
  sayimAyar = govdeTanimi(k, "kesit_sayim.vert.spv", "kesit_sayim.frag.spv", sizeof(AnalizSabitleri));
  sayimAyar.derinlikKaydirma = 0.0f;
  sayimAyar.ayiklama = VK_CULL_MODE_NONE;
  // Hidden faces must be counted too, so depth may not reject any.
  sayimAyar.derinlikTesti = false;
  sayimAyar.derinlikYazma = false;
  sayimAyar.renkYaz = false;
  sayimAyar.sablon = true;
  sayimAyar.sablonKarsilastirma = VK_COMPARE_OP_ALWAYS;
  sayimAyar.sablonYazmaMaskesi = 0xFF;
  sayimAyar.sablonReferans = 0;
  // A front and a back face on the same pixel cancel out: 0, 1, 0. A back face left alone wraps 0
  // to 255, which still differs from zero, so the cap is drawn there.
  sayimAyar.sablonOnGecis = VK_STENCIL_OP_INCREMENT_AND_WRAP;
  sayimAyar.sablonArkaGecis = VK_STENCIL_OP_DECREMENT_AND_WRAP;

  // Section cap: a quad made in the vertex shader, drawn where the count is not zero.
  dolguAyar.vertYolu = k + "kesit_dolgu.vert.spv";
  dolguAyar.fragYolu = k + "kesit_dolgu.frag.spv";
  dolguAyar.sabitBoyutu = sizeof(DolguSabitleri);
  dolguAyar.topoloji = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
  dolguAyar.ayiklama = VK_CULL_MODE_NONE;
  dolguAyar.saydamlik = true;
  dolguAyar.sablon = true;
  dolguAyar.sablonKarsilastirma = VK_COMPARE_OP_NOT_EQUAL;
  // The cap reads the count but does not change it.
  dolguAyar.sablonYazmaMaskesi = 0;
  dolguAyar.sablonReferans = 0;

  // Open shells: both sides drawn, the back side lit by its own (reversed) normal.
  t[13] = modelAyar;
  t[13].ayiklama = VK_CULL_MODE_NONE;
  t[14] = modelSeffafAyar;
  t[14].ayiklama = VK_CULL_MODE_NONE;
  return t;
}

// The order must match the indices in sahneBoruTanimlari. A swap would still compile but give a
// member the wrong pipeline.
std::array<BoruHatti*, SAHNE_BORU_SAYISI> SahneCizici::boruHatlari() {
  return {&model,      &modelSeffaf, &analiz,        &analizSeffaf, &zebra, &reflect,     &kenar,
          &kenarVurgu, &refKenar,    &refKenarVurgu, &nokta,        &sayim, &dolgu,       &modelIkiYuz,
          &modelSeffafIkiYuz};
}

SahneCizici::SahneCizici(VulkanBaglam& vb, const std::string& shaderKlasoru) {
  std::vector<BoruHattiTanimi> t = sahneBoruTanimlari(shaderKlasoru);
  // Each is made when first drawn with (or by the background builder once a frame is shown).
  for (BoruHattiTanimi& d : t) {
    d.gecis = vb.viewportGecisi();
    d.ertele = true;
  }
  const std::array<BoruHatti*, SAHNE_BORU_SAYISI> uyeler = boruHatlari();
  for (size_t i = 0; i < uyeler.size(); ++i) *uyeler[i] = BoruHatti(vb, t[i]);
}

SahneCizici::~SahneCizici() {
  // Last pipeline first.
  const std::array<BoruHatti*, SAHNE_BORU_SAYISI> uyeler = boruHatlari();
  for (size_t i = uyeler.size(); i-- > 0;) *uyeler[i] = BoruHatti();
}

// Size grows with distance, so a reference keeps about the same size on screen in perspective:
// with k and f at 1, distance 9 gives 0.32 and 18 gives 0.64.
float referansBoyutCarpani(float mesafe, float k, float f) { return mesafe / 9.0f * 0.32f * k * f; }

float referansTurCarpani(DugumTip tip) { return tip == dugum_tip::Duzlem ? 0.4f : 0.7f; }

// Read from right to left: the model matrix first, then a scaling about p, which stays where it
// is. So p is given in the space the model matrix leads to.
Mat4<float> referansMatrisi(const Mat4<float>& taban, const Mat4<float>& model, const Vec3<float>& p,
                            float mesafe, float k, float f) {
  const float s = referansBoyutCarpani(mesafe, k, f);
  return taban * Mat4<float>::oteleme(p) * Mat4<float>::olcekleme({s, s, s}) * Mat4<float>::oteleme(-p) *
         model;
}

GorusHacmi GorusHacmi::matristenKur(const Mat4<float>& vp) {
  auto satir = [&](int i) { return Vec4<float>{vp.m[0][i], vp.m[1][i], vp.m[2][i], vp.m[3][i]}; };
  const Vec4<float> r0 = satir(0), r1 = satir(1), r2 = satir(2), r3 = satir(3);
  GorusHacmi h;
  h.duzlemler[0] = r3 + r0;
  h.duzlemler[1] = r3 - r0;
  h.duzlemler[2] = r3 + r1;
  h.duzlemler[3] = r3 - r1;
  // Clip depth runs from 0 to w in Vulkan, so the near plane is the third row alone, not a sum
  // with the fourth.
  h.duzlemler[4] = r2;
  h.duzlemler[5] = r3 - r2;
  for (Vec4<float>& d : h.duzlemler) {
    const float l = d.xyz().uzunluk();
    // Unit normals make the plane value a true distance, which kureIcinde compares with the
    // radius.
    if (l > 1e-8f) d = d * (1.0f / l);
  }
  return h;
}

// A sphere is rejected only when it lies wholly behind one plane: at distance -2 a radius of 1 is
// out and 3 is in. Near a corner, a sphere outside the volume may still pass.
bool GorusHacmi::kureIcinde(const Vec3<float>& c, float r) const {
  for (const Vec4<float>& d : duzlemler)
    if (d.x * c.x + d.y * c.y + d.z * c.z + d.w < -r) return false;
  return true;
}

bool Dugum::gorusAlanindaMi(const GorusHacmi& hacim) const {
  // Relies on the reference types being consecutive values. They skip the test whatever their box
  // says.
  if (tip >= dugum_tip::Duzlem && tip <= dugum_tip::EksenSistemi) return true;
  if (!kutu.gecerli()) return true;
  const float r = dunyaYaricapi();
  // Written as a negation so that a NaN radius also counts as visible.
  if (!(r > 0.0f)) return true;
  return hacim.kureIcinde(dunyaMerkezi(), r);
}

Mat4<float> derinlikCek(Mat4<float> m, float eps) {
  // Subtracting eps times w from clip z lowers the depth after the divide by eps at any distance:
  // 0.5 becomes 0.499 for 0.001.
  for (int c = 0; c < 4; ++c) m.m[c][2] -= eps * m.m[c][3];
  return m;
}

uint64_t kameraOzetiHesapla(const Mat4<float>& vp) {
  DegisimOzeti o;
  o.ekleMatris(vp);
  return o.h;
}

// Transform and colour are part of the key; visibility and selection are not.
uint64_t modelPartiAnahtari(const Dugum& d) {
  DegisimOzeti o;
  o.ekle(d.varlik);
  o.ekle(d.konumlar.size());
  o.ekle(reinterpret_cast<uint64_t>(d.konumlar.data()));
  o.ekle(d.agSurumu);
  o.ekle(d.indeksSayisi);
  o.ekleMatris(d.matris());
  o.ekleF(d.renk.x);
  o.ekleF(d.renk.y);
  o.ekleF(d.renk.z);
  return o.h;
}

// Leaves the colour out, so a colour edit alone keeps the edge key.
uint64_t kenarPartiAnahtari(const Dugum& d) {
  DegisimOzeti o;
  o.ekle(d.varlik);
  o.ekle(d.kenarNoktalari.size());
  o.ekle(reinterpret_cast<uint64_t>(d.kenarNoktalari.data()));
  o.ekle(d.agSurumu);
  o.ekleMatris(d.matris());
  return o.h;
}

float renkPaketle(const Vec3<float>& renk) {
  auto kanal = [](float v) {
    const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint32_t>(c * 255.0f + 0.5f);
  };
  // The 24-bit number is stored by value, and a float holds whole numbers exactly up to 16777216.
  // Colour (1, 0.5, 0) becomes 255, 128, 0, packed as 16744448.
  const uint32_t p = (kanal(renk.x) << 16) | (kanal(renk.y) << 8) | kanal(renk.z);
  return static_cast<float>(p);
}

bool analizDegeriVar(uint8_t tur, float deger) {
  // Anything below -900 means no value. Above that, only curvature may be negative: -5 counts for
  // Kurvatur and not for other kinds. NaN fails the first comparison.
  return deger >= -900.0f && (tur == analiz_turu::Kurvatur || deger >= 0.0f);
}

}  // namespace zerka
