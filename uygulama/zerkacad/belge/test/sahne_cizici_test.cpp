// Scene renderer without a device: pipeline table, screen-steady reference matrix, view volume,
// change keys, colour packing, analysis value lists and the shader files beside the program.
#include "zerka/belge/sahne_cizici.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "cizim_ic.h"
#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/belge_ciz.h"
#include "zerka/cekirdek/yol.h"

namespace zerka {
namespace {

// A pipeline is known by its index in the returned list, so moving one entry shifts each later row
// and fails here. The prefix is put directly before the file name, so a folder has to bring its
// own slash: "k/" gives "k/model.vert.spv".
TEST(SahneCizici, BoruTanimlariTablodakiGibi) {
  const auto t = sahneBoruTanimlari("k/");
  // Has to stop the test on a mismatch, because the loop below reads t[i] up to SAHNE_BORU_SAYISI
  // and would run past a shorter list.
  ASSERT_EQ(t.size(), SAHNE_BORU_SAYISI);
  // The rows fill these members by position. Several neighbours share a type, so swapping two of
  // them still compiles and only changes what is compared.
  struct Satir {
    const char* vert;
    const char* frag;
    // Strides in bytes. 40 is three float triples (position, normal, colour) plus a 4-byte face
    // number, 16 is a position plus a number, and ikinci is the stride of the second buffer, 4 for
    // the single analysis float.
    uint32_t sabit, adim, ikinci;
    VkPrimitiveTopology topoloji;
    VkCullModeFlags ayiklama;
    bool dTest, dYaz, saydam;
    // Filled bodies carry a depth offset of 1.5 and lines and points carry 0, which keeps an edge
    // from having the same depth as the face it lies on.
    float kalinlik, kaydirma;
    bool renkYaz, sablon;
  };
  const auto tri = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, cizgi = VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
  const auto yok = VK_CULL_MODE_NONE, arka = VK_CULL_MODE_BACK_BIT;
  // Bodies come in pairs: the opaque row writes depth, the blended one after it only tests, so a
  // see-through face does not hide what is drawn later. The four edge rows are thin and thick with
  // the depth test, then thin and thick without it.
  const Satir beklenen[SAHNE_BORU_SAYISI] = {
      {"k/model.vert.spv", "k/model.frag.spv", 224, 40, 0, tri, arka, true, true, false, 1.0f, 1.5f, true,
       false},
      {"k/model.vert.spv", "k/model.frag.spv", 224, 40, 0, tri, arka, true, false, true, 1.0f, 1.5f, true,
       false},
      {"k/analiz.vert.spv", "k/analiz.frag.spv", 240, 40, 4, tri, yok, true, true, false, 1.0f, 1.5f, true,
       false},
      {"k/analiz.vert.spv", "k/analiz.frag.spv", 240, 40, 4, tri, yok, true, false, true, 1.0f, 1.5f, true,
       false},
      {"k/analiz.vert.spv", "k/zebra.frag.spv", 240, 40, 4, tri, yok, true, true, false, 1.0f, 1.5f, true,
       false},
      {"k/analiz.vert.spv", "k/reflect.frag.spv", 240, 40, 4, tri, yok, true, true, false, 1.0f, 1.5f, true,
       false},
      {"k/kenar.vert.spv", "k/kenar.frag.spv", 224, 16, 0, cizgi, yok, true, true, true, 1.6f, 0.0f, true,
       false},
      {"k/kenar.vert.spv", "k/kenar.frag.spv", 224, 16, 0, cizgi, yok, true, false, true, 4.0f, 0.0f, true,
       false},
      {"k/kenar.vert.spv", "k/kenar.frag.spv", 224, 16, 0, cizgi, yok, false, false, true, 1.6f, 0.0f, true,
       false},
      {"k/kenar.vert.spv", "k/kenar.frag.spv", 224, 16, 0, cizgi, yok, false, false, true, 4.0f, 0.0f, true,
       false},
      {"k/nokta.vert.spv", "k/nokta.frag.spv", 224, 16, 0, VK_PRIMITIVE_TOPOLOGY_POINT_LIST, yok, true, true,
       true, 1.0f, 0.0f, true, false},
      {"k/kesit_sayim.vert.spv", "k/kesit_sayim.frag.spv", 240, 40, 0, tri, yok, false, false, false, 1.0f,
       0.0f, false, true},
      {"k/kesit_dolgu.vert.spv", "k/kesit_dolgu.frag.spv", 208, 0, 0, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP,
       yok, true, true, true, 1.0f, 0.0f, true, true},
      // Open shells: the body pipelines without culling.
      {"k/model.vert.spv", "k/model.frag.spv", 224, 40, 0, tri, yok, true, true, false, 1.0f, 1.5f, true,
       false},
      {"k/model.vert.spv", "k/model.frag.spv", 224, 40, 0, tri, yok, true, false, true, 1.0f, 1.5f, true,
       false},
  };
  for (size_t i = 0; i < SAHNE_BORU_SAYISI; ++i) {
    const Satir& b = beklenen[i];
    const BoruHattiTanimi& d = t[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(d.vertYolu, b.vert);
    EXPECT_EQ(d.fragYolu, b.frag);
    EXPECT_EQ(d.sabitBoyutu, b.sabit);
    EXPECT_EQ(d.adim, b.adim);
    EXPECT_EQ(d.ikinciAdim, b.ikinci);
    EXPECT_EQ(d.topoloji, b.topoloji);
    EXPECT_EQ(d.ayiklama, b.ayiklama);
    EXPECT_EQ(d.derinlikTesti, b.dTest);
    EXPECT_EQ(d.derinlikYazma, b.dYaz);
    EXPECT_EQ(d.saydamlik, b.saydam);
    // The same for the whole table, so it is checked here instead of taking up a column.
    EXPECT_FALSE(d.toplamali);
    EXPECT_FLOAT_EQ(d.cizgiKalinligi, b.kalinlik);
    EXPECT_FLOAT_EQ(d.derinlikKaydirma, b.kaydirma);
    EXPECT_EQ(d.renkYaz, b.renkYaz);
    EXPECT_EQ(d.sablon, b.sablon);
  }
  // Analysis value on location 4 of binding 1.
  ASSERT_EQ(t[2].nitelikler.size(), 5u);
  // One 32-bit float per vertex, which agrees with the second stride of 4. Locations 0 to 3 are
  // left to the other four attributes, hence the size check before index 4 is read.
  EXPECT_EQ(t[2].nitelikler[4].location, 4u);
  EXPECT_EQ(t[2].nitelikler[4].binding, 1u);
  EXPECT_EQ(t[2].nitelikler[4].format, VK_FORMAT_R32_SFLOAT);
  // The section fill has stride 0 and no attributes, so its vertex shader has to produce the
  // strip's corners without a vertex buffer.
  EXPECT_TRUE(t[12].nitelikler.empty());
  // Stencil count and fill.
  EXPECT_EQ(t[11].sablonOnGecis, VK_STENCIL_OP_INCREMENT_AND_WRAP);
  // Front faces add one and back faces take one away, so a closed body seen whole ends at 0 and a
  // cut one does not. Wrapping makes the result independent of face order: back first goes 0, 255,
  // 0, while clamping would go 0, 0, 1. Culling must therefore stay off for this pipeline.
  EXPECT_EQ(t[11].sablonArkaGecis, VK_STENCIL_OP_DECREMENT_AND_WRAP);
  EXPECT_EQ(t[11].sablonKarsilastirma, VK_COMPARE_OP_ALWAYS);
  EXPECT_EQ(t[11].sablonYazmaMaskesi, 255u);
  // With reference 0 the fill passes just where the count is not zero. Write mask 0 and KEEP leave
  // the count as it was while the fill is drawn.
  EXPECT_EQ(t[12].sablonKarsilastirma, VK_COMPARE_OP_NOT_EQUAL);
  EXPECT_EQ(t[12].sablonYazmaMaskesi, 0u);
  EXPECT_EQ(t[12].sablonOnGecis, VK_STENCIL_OP_KEEP);
  EXPECT_EQ(t[12].sablonReferans, 0u);
}

// Two checks make a chain: the names in the pipeline descriptions must be in the list, and the
// names in the list must exist on disk. A shader added to a pipeline but not to the list fails in
// the first loop.
TEST(SahneCizici, ShaderKlasoruYuklenenHerDosyayiTutar) {
  // Plain concatenation, so uygulamaDizini() has to end with a separator.
  const std::string klasor = uygulamaDizini() + "shader/";
  std::vector<std::string> dosyalar = sahneShaderDosyalari();
  // The secim pair is added by hand so that the disk check covers it as well.
  dosyalar.push_back("secim.vert.spv");
  dosyalar.push_back("secim.frag.spv");
  // Every file the pipeline descriptions name is in the list.
  for (const BoruHattiTanimi& t : sahneBoruTanimlari("")) {
    // The descriptions were built with an empty prefix, so these are bare file names and can be
    // compared with the list directly.
    EXPECT_NE(std::find(dosyalar.begin(), dosyalar.end(), t.vertYolu), dosyalar.end()) << t.vertYolu;
    EXPECT_NE(std::find(dosyalar.begin(), dosyalar.end(), t.fragYolu), dosyalar.end()) << t.fragYolu;
  }
  for (const std::string& d : dosyalar) {
    const std::filesystem::path yol = klasor + d;
    // Stops here when the file is missing, since file_size below throws for a path that does not
    // exist.
    ASSERT_TRUE(std::filesystem::is_regular_file(yol)) << yol;
    // A SPIR-V module starts with a header of five 32-bit words, 20 bytes, so a file of that size
    // or less holds no instruction. The format is a stream of whole words, which is why the size
    // must also divide by 4.
    EXPECT_GT(std::filesystem::file_size(yol), 20u) << yol;
    EXPECT_EQ(std::filesystem::file_size(yol) % 4, 0u) << yol;
  }
}

TEST(SahneCizici, ReferansMatrisiKonumEtrafindaOlcekler) {
  // The factor is 0.32 when the first argument is 9 and the other two are 1, and it grows in
  // proportion to each. The next line gives 18 / 9 * 0.32 * 0.4 * 2 = 0.512.
  EXPECT_FLOAT_EQ(referansBoyutCarpani(9.0f, 1.0f, 1.0f), 0.32f);
  EXPECT_FLOAT_EQ(referansBoyutCarpani(18.0f, 0.4f, 2.0f), 2.0f * 0.32f * 0.4f * 2.0f);
  EXPECT_FLOAT_EQ(referansTurCarpani(dugum_tip::Duzlem), 0.4f);
  EXPECT_FLOAT_EQ(referansTurCarpani(dugum_tip::Eksen), 0.7f);
  EXPECT_FLOAT_EQ(referansTurCarpani(dugum_tip::EksenSistemi), 0.7f);

  // M moves the node to p; the node's origin stays at p, a unit offset becomes s long.
  const Vec3<float> p{2.0f, -1.0f, 3.0f};
  const Mat4<float> m = Mat4<float>::oteleme(p);
  // The identity as the first matrix leaves w at 1, so the products below can be read as world
  // coordinates without a divide.
  const Mat4<float> r = referansMatrisi(Mat4<float>::birim(), m, p, 18.0f, 0.7f, 1.0f);
  const float s = referansBoyutCarpani(18.0f, 0.7f, 1.0f);
  const Vec4<float> o = r * Vec4<float>{0, 0, 0, 1};
  EXPECT_NEAR(o.x, p.x, 1e-5f);
  EXPECT_NEAR(o.y, p.y, 1e-5f);
  EXPECT_NEAR(o.z, p.z, 1e-5f);
  const Vec4<float> x = r * Vec4<float>{1, 0, 0, 1};
  // s is 2 * 0.32 * 0.7 = 0.448, so the unit point lands at x = 2.448. Subtracting p.x removes the
  // move and leaves the scale alone.
  EXPECT_NEAR(x.x - p.x, s, 1e-5f);
  EXPECT_NEAR(x.y, p.y, 1e-5f);
}

TEST(SahneCizici, GorusHacmiKureTesti) {
  // The eye stands at z = 10 and looks towards -z, which puts the near plane at z = 9.9 and the
  // far plane at z = -90.
  const Mat4<float> vp = Mat4<float>::perspektif(0.785f, 1.5f, 0.1f, 100.0f) *
                         Mat4<float>::bakis({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  const GorusHacmi h = GorusHacmi::matristenKur(vp);
  // The sphere test compares a plane distance with a radius, which only works when the plane
  // normals have length 1. Planes taken straight from a matrix do not have that.
  for (const Vec4<float>& d : h.duzlemler) EXPECT_NEAR(d.xyz().uzunluk(), 1.0f, 1e-4f);
  // Two centres appear with a small and a large radius to show that the sphere's reach counts, not
  // its centre. z = 20 is 10.1 from the near plane, so radius 1 is out and 15 is in; z = -200 is
  // 110 beyond the far plane, so 1 is out and 120 is in.
  struct Durum {
    Vec3<float> c;
    float r;
    bool icinde;
  } durumlar[] = {
      {{0, 0, 0}, 1.0f, true},     {{0, 0, 20}, 1.0f, false},   // behind the eye
      {{0, 0, 20}, 15.0f, true},   {{100, 0, 0}, 1.0f, false},  // far to the side
      {{0, 0, -200}, 1.0f, false}, {{0, 0, -200}, 120.0f, true},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(h.kureIcinde(d.c, d.r), d.icinde) << d.c.x << "," << d.c.z;

  Dugum n;
  // A box centred on (100, 0, 0), the same place as the sphere that was rejected at the side.
  n.kutu.min = {99.0f, -1.0f, -1.0f};
  n.kutu.maks = {101.0f, 1.0f, 1.0f};
  EXPECT_FALSE(n.gorusAlanindaMi(h));
  // These types are drawn even though the box still lies outside the view, so their bounds are not
  // used for culling.
  for (DugumTip t = 8; t <= 14; ++t) {
    n.tip = t;
    EXPECT_TRUE(n.gorusAlanindaMi(h)) << t;
  }
  // The loop left type 14 in the node. Without this reset the last check would pass because of the
  // type and prove nothing about empty bounds.
  n.tip = 0;
  n.kutu = SinirKutusu{};  // unknown bounds: drawn
  EXPECT_TRUE(n.gorusAlanindaMi(h));
}

TEST(SahneCizici, DegisimOzetiVeAnahtarlar) {
  DegisimOzeti o;
  EXPECT_EQ(o.h, 1469598103934665603ull);
  o.ekle(7);
  // A whole value goes in as one step, XOR and then multiply, with the product wrapping at 64
  // bits. Because the multiply comes between values, the order in which they are added changes the
  // result.
  EXPECT_EQ(o.h, (1469598103934665603ull ^ 7ull) * 1099511628211ull);
  DegisimOzeti f;
  f.ekleF(1.0f);
  // A float enters by its bit pattern, 0x3f800000 for 1.0. Converting it to an integer would make
  // 1.0 and 1.5 the same and miss small edits.
  EXPECT_EQ(f.h, (1469598103934665603ull ^ 0x3f800000ull) * 1099511628211ull);

  Dugum d;
  d.varlik = 3;
  d.konumlar = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  d.indeksSayisi = 3;
  d.kenarNoktalari = {{0, 0, 0}, {1, 0, 0}};
  const uint64_t m0 = modelPartiAnahtari(d), k0 = kenarPartiAnahtari(d);
  d.renk.z = 0.1f;
  EXPECT_NE(modelPartiAnahtari(d), m0);
  EXPECT_EQ(kenarPartiAnahtari(d), k0);  // colour is not part of the edge key
  d.donusum.konum.x = 1.0;
  // Edge batches hold world positions, so moving a node has to change the key, or the batch would
  // keep its edges at the old place.
  EXPECT_NE(kenarPartiAnahtari(d), k0);
  EXPECT_NE(kameraOzetiHesapla(Mat4<float>::birim()), kameraOzetiHesapla(Mat4<float>{}));
}

// Merged batches: world positions, normals through the upper 3x3 (not renormalised), indices moved
// by the vertices before them; missing normals, colours and face numbers get (0, 0, 1), the node
// colour and 0; edge points lose their numbers.
TEST(SahneCizici, PartiKoseleriDunyadaVeEksiklerVarsayilanla) {
  Dugum a;
  a.konumlar = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  a.normaller = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  a.renkler = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  a.yuzler = {4, 5, 6};
  a.indeksler = {0, 1, 2};
  // Scale comes before the move: x = 1 becomes 1 * 2 + 10 = 12.
  a.donusum.konum = {10.0, 0.0, 0.0};
  a.donusum.olcek = {2.0, 2.0, 2.0};
  a.kenarNoktalari = {{1, 0, 0}, {0, 1, 0}};

  Dugum b;
  b.konumlar = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  b.normaller = {{1, 0, 0}};  // fewer than positions: none used
  b.renkler = {{0.5f, 0.5f, 0.5f}};
  b.yuzler = {9};
  b.renk = {0.2f, 0.3f, 0.4f};
  b.indeksler = {2, 1, 0};
  b.kenarNoktalari = {{0, 0, 0}};

  std::vector<ModelKosesiGpu> k;
  std::vector<uint32_t> ix;
  modelPartisiDoldur({&a, &b}, k, ix);
  ASSERT_EQ(k.size(), 6u);
  // The first node brings three vertices, so the second node's 2, 1, 0 become 5, 4, 3 and keep
  // their winding.
  EXPECT_EQ(ix, (std::vector<uint32_t>{0, 1, 2, 5, 4, 3}));
  EXPECT_EQ(k[0].konum, (Vec3<float>{12, 0, 0}));
  // The scale of 2 reaches the normal but the move by 10 does not. The length stays 2, so whoever
  // uses these normals has to normalise them.
  EXPECT_EQ(k[1].normal, (Vec3<float>{0, 2, 0}));
  EXPECT_EQ(k[2].renk, (Vec3<float>{0, 0, 1}));
  EXPECT_EQ(k[2].yuz, 6u);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(k[i].normal, (Vec3<float>{0, 0, 1})) << i;
  // Colours and face numbers are taken vertex by vertex as far as the list goes: vertex 3 has its
  // own colour, vertex 4 falls back to the node's. Normals differ, as a list that is too short is
  // dropped whole.
  EXPECT_EQ(k[3].renk, (Vec3<float>{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(k[4].renk, b.renk);
  EXPECT_EQ(k[3].yuz, 9u);
  EXPECT_EQ(k[5].yuz, 0u);
  EXPECT_EQ(k[5].konum, (Vec3<float>{0, 1, 0}));

  std::vector<CizgiKosesiGpu> c;
  kenarPartisiDoldur({&a, &b}, c);
  // Two points from the first node and one from the second. Points are copied as they come,
  // without a check that they form pairs.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].konum, (Vec3<float>{12, 0, 0}));
  EXPECT_EQ(c[1].konum, (Vec3<float>{10, 2, 0}));
  EXPECT_EQ(c[2].konum, (Vec3<float>{0, 0, 0}));
  for (const CizgiKosesiGpu& v : c) EXPECT_EQ(v.no, 0u);

  // No members: nothing collected, and the lists are emptied.
  modelPartisiDoldur({}, k, ix);
  EXPECT_TRUE(k.empty());
  EXPECT_TRUE(ix.empty());
}

// The amount is taken off the z row in proportion to the w row, giving z - e * w. After the divide
// by w this is a shift of e in depth, the same at any distance.
TEST(SahneCizici, DerinlikCekmeUcuncuSatiri) {
  Mat4<float> m = Mat4<float>::birim();
  m.m[3][2] = 0.5f;
  const Mat4<float> c = derinlikCek(m, 1e-5f);
  EXPECT_FLOAT_EQ(c.m[3][2], 0.5f - 1e-5f);  // column 3 has w = 1
  EXPECT_FLOAT_EQ(c.m[2][2], 1.0f);          // column 2 has w = 0
  EXPECT_FLOAT_EQ(c.m[0][0], 1.0f);
}

TEST(SahneCizici, RenkPaketleme) {
  // Eight bits per channel with red on top, stored as a number in a float. The largest value,
  // 0xFFFFFF, is below 2^24, so a float holds each packed colour exactly.
  EXPECT_EQ(renkPaketle({1.0f, 0.0f, 0.0f}), float(0xFF0000));
  // Channels are clamped to 0..1 first, then rounded to the nearest: 0.5 * 255 = 127.5 becomes
  // 128, which is 0x80.
  EXPECT_EQ(renkPaketle({2.0f, -1.0f, 0.5f}), float(0xFF0080));
  EXPECT_EQ(renkPaketle({0.62f, 0.64f, 0.68f}), float((158 << 16) | (163 << 8) | 173));
}

// The one colour lookup of the analyses: ramp ends and middles, and the draft bands.
TEST(SahneCizici, AnalizRenkleri) {
  // Besides the ramp points this covers two fallbacks: t = 2 is held at the end of the ramp, and
  // the unknown ramp number 7 is drawn as jet. The tolerance ramp is the same on both sides of
  // 0.5: green in the middle, yellow at a quarter, red at the ends.
  const struct {
    uint32_t rampa;
    float t;
    Vec3<float> renk;
  } rampalar[] = {
      {RAMPA_JET, 0.0f, {0.0f, 0.0f, 0.5f}},
      {RAMPA_JET, 0.5f, {0.5f, 1.0f, 0.5f}},
      {RAMPA_JET, 1.0f, {0.5f, 0.0f, 0.0f}},
      {RAMPA_JET, 2.0f, {0.5f, 0.0f, 0.0f}},
      {7, 0.0f, {0.0f, 0.0f, 0.5f}},
      {RAMPA_TURBO, 0.0f, {0.114f, 0.0628f, 0.2248f}},
      {RAMPA_TOLERANS, 0.5f, {0.24f, 0.74f, 0.36f}},
      {RAMPA_TOLERANS, 0.25f, {0.96f, 0.84f, 0.26f}},
      {RAMPA_TOLERANS, 0.0f, {0.9f, 0.22f, 0.2f}},
      {RAMPA_TOLERANS, 1.0f, {0.9f, 0.22f, 0.2f}},
  };
  for (const auto& r : rampalar) {
    const Vec3<float> c = rampaRengi(r.rampa, r.t);
    SCOPED_TRACE(testing::Message() << r.rampa << " " << r.t);
    EXPECT_NEAR(c.x, r.renk.x, 1e-3f);
    EXPECT_NEAR(c.y, r.renk.y, 1e-3f);
    EXPECT_NEAR(c.z, r.renk.z, 1e-3f);
  }
  // Turbo runs from dark blue-violet through green to dark red.
  EXPECT_GT(rampaRengi(RAMPA_TURBO, 0.5f).y, 0.8f);
  EXPECT_GT(rampaRengi(RAMPA_TURBO, 1.0f).x, rampaRengi(RAMPA_TURBO, 1.0f).z + 0.3f);
  EXPECT_FLOAT_EQ(aralikOrani(5.0f, 0.0f, 10.0f), 0.5f);
  EXPECT_FLOAT_EQ(aralikOrani(-5.0f, 0.0f, 10.0f), 0.0f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(aralikOrani(5.0f, 3.0f, 3.0f), 0.0f);

  // Both bounds belong to the middle band, so exactly -0.3 and 0.3 count as steep for the draft
  // angle, and -0.01 and 0.01 for the undercut. The kind decides the bounds: -0.02 is reversed for
  // an undercut but would be in the middle band for a draft angle.
  const struct {
    uint8_t tur;
    float aci;
    Vec3<float> renk;
  } bantlar[] = {
      {analiz_turu::CekmeAcisi, -1.0f, CEKME_TERS_RENGI}, {analiz_turu::CekmeAcisi, -0.3f, CEKME_DIK_RENGI},
      {analiz_turu::CekmeAcisi, 0.0f, CEKME_DIK_RENGI},   {analiz_turu::CekmeAcisi, 0.3f, CEKME_DIK_RENGI},
      {analiz_turu::CekmeAcisi, 0.5f, CEKME_IYI_RENGI},   {analiz_turu::Undercut, -0.02f, CEKME_TERS_RENGI},
      {analiz_turu::Undercut, -0.01f, CEKME_DIK_RENGI},   {analiz_turu::Undercut, 0.0f, CEKME_DIK_RENGI},
      {analiz_turu::Undercut, 0.01f, CEKME_DIK_RENGI},    {analiz_turu::Undercut, 0.02f, CEKME_IYI_RENGI},
      {analiz_turu::Undercut, 45.0f, CEKME_IYI_RENGI},
  };
  for (const auto& b : bantlar) {
    float alt = 0, ust = 0;
    cekmeSinirlari(b.tur, alt, ust);
    EXPECT_EQ(cekmeBandRengi(b.aci, alt, ust), b.renk) << int(b.tur) << " " << b.aci;
  }
}

TEST(SahneCizici, AnalizDegerListeleri) {
  AnalizSonucu s;
  s.durum = 1;
  s.yuzDegerleri = {0.0f, 2.0f, -1.0f, 7.5f};
  // Face numbers as the vertices carry them; 9 lies beyond the value list.
  const std::vector<int32_t> yuzler = {1, 3, 9, 2, 0};
  // Colours on the jet ramp over [0, 10]; -1 and a face beyond the list are grey. A negative value
  // is a value only for a curvature.
  s.altDeger = 0.0f;
  s.ustDeger = 10.0f;
  const auto jet = [](float v) { return renkPaketle(rampaRengi(RAMPA_JET, v / 10.0f)); };
  const float yok = renkPaketle(DEGER_YOK_RENGI);
  EXPECT_EQ(rampaDegerleri(s, analiz_turu::Radius, RAMPA_JET, yuzler),
            (std::vector<float>{jet(2.0f), jet(7.5f), yok, yok, jet(0.0f)}));
  // Vertex 2 carries face 9, which has no value at all, so it is grey for a curvature too.
  EXPECT_EQ(rampaDegerleri(s, analiz_turu::Kurvatur, RAMPA_JET, yuzler)[2], yok);
  // Face 3 turns negative for two checks: a curvature of -4 is clamped to the low end of the ramp,
  // while a wall thickness of -4 counts as no value.
  s.yuzDegerleri[3] = -4.0f;
  EXPECT_EQ(rampaDegerleri(s, analiz_turu::Kurvatur, RAMPA_TURBO, yuzler)[1],
            renkPaketle(rampaRengi(RAMPA_TURBO, 0.0f)));
  EXPECT_EQ(rampaDegerleri(s, analiz_turu::EtKalinligi, RAMPA_TURBO, yuzler)[1], yok);
  // Put back because the class check below expects 7.5 for this face.
  s.yuzDegerleri[3] = 7.5f;

  // The classes overlap from 1 to 5 to show that list order decides. The value 0 of the last
  // vertex sits on the lower bound of the first class and belongs to it.
  const std::vector<RadiusSinifi> siniflar = {{0.0f, 5.0f, {1, 0, 0}}, {1.0f, 10.0f, {0, 1, 0}}};
  const float gri = renkPaketle({0.62f, 0.64f, 0.68f});
  // 2.0 is in both classes: the first wins; 7.5 only in the second; -1 and out of range stay grey.
  EXPECT_EQ(
      sinifDegerleri(s, siniflar, yuzler),
      (std::vector<float>{renkPaketle({1, 0, 0}), renkPaketle({0, 1, 0}), gri, gri, renkPaketle({1, 0, 0})}));

  // The band is five times the size of the tolerance, sign ignored: 0.3 gives 1.5 and 0.05 gives
  // 0.25. A tolerance of 0 is replaced by 0.3, so the band never becomes empty.
  EXPECT_FLOAT_EQ(analizBandi(-0.3f), 1.5f);
  EXPECT_FLOAT_EQ(analizBandi(0.0f), 1.5f);
  EXPECT_FLOAT_EQ(analizBandi(2.0f), 10.0f);
  EXPECT_FLOAT_EQ(analizBandi(-0.05f), 0.25f);
}

TEST(SahneCizici, BoyamaKipleriTablosu) {
  AnalizSonucu sonuc;
  sonuc.altDeger = 1.0f;
  sonuc.ustDeger = 4.0f;
  const Vec3<float> goz{5, 6, 7}, yon{0, 1, 0};
  using B = BoyamaSecimi;
  // In a, x is the band (5 * 0.3 = 1.5) or, for zebra and reflection, the stripe count. In b, x is
  // the ramp, y the threshold for scalar kinds and z the stripe phase in radians. The curvature
  // row has no result and falls back to the range 90 to -90. Zebra and reflection take the eye in
  // place of the pull direction.
  struct Durum {
    uint8_t tur;
    bool sinif, sonucVar;
    float kip;
    B::Boru boru;
    B::Akis akis;
    Vec3<float> yon;
    Vec4<float> a, b;
  } durumlar[] = {
      // The draft kinds carry their band bounds (upper, lower) in place of the result's range.
      {analiz_turu::CekmeAcisi,
       false,
       true,
       0,
       B::Analiz,
       B::Sifir,
       yon,
       {1.5f, 0.3f, -0.3f, 0},
       {2, 0, 0, 0}},
      {analiz_turu::Undercut,
       false,
       true,
       1,
       B::Analiz,
       B::Sifir,
       yon,
       {1.5f, 0.01f, -0.01f, 0},
       {2, 0, 0, 0}},
      {analiz_turu::EtKalinligi,
       false,
       true,
       3,
       B::Analiz,
       B::Skaler,
       yon,
       {1.5f, 4, 1, 0},
       {2, 0.25f, 0, 0}},
      {analiz_turu::Kurvatur,
       false,
       false,
       3,
       B::Analiz,
       B::Skaler,
       yon,
       {1.5f, 90, -90, 0},
       {2, 0.25f, 0, 0}},
      {analiz_turu::Radius, false, true, 3, B::Analiz, B::Skaler, yon, {1.5f, 4, 1, 0}, {2, 0.25f, 0, 0}},
      {analiz_turu::Radius, true, true, 7, B::Analiz, B::Sinif, yon, {1.5f, 4, 1, 0}, {2, 0, 0, 0}},
      {analiz_turu::Zebra, false, true, 5, B::Zebra, B::Sifir, goz, {6, 0, 0, 0}, {0, 0, 90 * 0.0174533f, 0}},
      {analiz_turu::Yansima,
       false,
       true,
       6,
       B::Yansima,
       B::Sifir,
       goz,
       {6, 0, 0, 0},
       {0, 0, 90 * 0.0174533f, 0}},
      {analiz_turu::Sureklilik, false, true, 0, B::Analiz, B::Sifir, yon, {1.5f, 4, 1, 0}, {2, 0, 0, 0}},
  };
  for (const Durum& d : durumlar) {
    BoyamaKaydi r;
    r.tur = d.tur;
    r.sonuc = d.sonucVar ? &sonuc : nullptr;
    r.cekmeYonu = yon;
    r.esik1 = 0.25f;
    r.tolerans = -0.3f;
    r.renkRampasi = 2;
    r.seritSayisi = 6;
    r.fazDerece = 90.0f;
    // A class list that is not empty is enough to switch the radius analysis from the ramp, mode
    // 3, to classes, mode 7.
    if (d.sinif) r.siniflar = {{0.0f, 1.0f, {1, 0, 0}}};
    const B s = boyamaSecimi(&r, goz);
    SCOPED_TRACE(int(d.tur));
    EXPECT_EQ(s.kip, d.kip);
    EXPECT_EQ(s.boru, d.boru);
    EXPECT_EQ(s.akis, d.akis);
    EXPECT_EQ(s.yon, d.yon);
    EXPECT_EQ(s.a, d.a);
    // Compared without a tolerance, so the phase has to be computed with the same factor,
    // 0.0174533f, as in the table; a more precise one could differ in the last bits.
    EXPECT_EQ(s.b, d.b);
  }
  // A zero stripe count counts as one; no record: mode 2 with the default range.
  BoyamaKaydi z;
  z.tur = analiz_turu::Zebra;
  z.seritSayisi = 0;
  EXPECT_EQ(boyamaSecimi(&z, goz).a.x, 1.0f);
  const B yok = boyamaSecimi(nullptr, goz);
  EXPECT_EQ(yok.kip, 2.0f);
  EXPECT_EQ(yok.yon, (Vec3<float>{0, 0, 1}));
  EXPECT_EQ(yok.a, (Vec4<float>{0, 90, -90, 0}));
  EXPECT_EQ(yok.b, (Vec4<float>{}));
}

}  // namespace
}  // namespace zerka
