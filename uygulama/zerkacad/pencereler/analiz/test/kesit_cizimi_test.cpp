// Section drawings: the axis classes, the plane axes, the DXF and SVG writers, and an export of
// a scene read back by independent tools (ezdxf for the DXF, rsvg-convert for the SVG).
#include "zerka/pencereler/kesit_cizimi.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analiz_ornekleri.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/pencereler/analiz_pencereleri.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

std::string oku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A drawing of plain polylines.
KesitCizimi cizgiler(const std::vector<std::vector<Vec2<double>>>& l) {
  KesitCizimi c;
  for (const auto& n : l) {
    c.emplace_back();
    c.back().noktalar = n;
  }
  return c;
}

// The SVG drawn by rsvg-convert with the given size options on white into `png`, read back as RGB;
// null when either step fails (the caller frees it).
stbi_uc* svgCiz(const fs::path& svg, const fs::path& png, const std::string& boyut, int& w, int& h) {
  if (std::system(("rsvg-convert " + boyut + " -b white -o " + png.string() + " " + svg.string()).c_str()) !=
      0)
    return nullptr;
  int n = 0;
  return stbi_load(png.string().c_str(), &w, &h, &n, 3);
}

struct GeciciKlasor {
  fs::path yol;
  GeciciKlasor() {
    yol = fs::temp_directory_path() / ("kesit_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(yol);
  }
  ~GeciciKlasor() { fs::remove_all(yol); }
};

TEST(KesitPenceresi, EksenSiniflari) {
  const struct {
    Vec3<float> n;
    int sinif;
  } durumlar[] = {
      {{0, 0, -1}, 5}, {{0.6f, 0, 0.8f}, 6}, {{1, 0, 0}, 0}, {{0, 1.00005f, 0}, 1}, {{-1, 0, 0}, 3}};
  for (const auto& d : durumlar) EXPECT_EQ(eksenSinifi(d.n), d.sinif);
  EXPECT_EQ(eksenYonu(4), (Vec3<float>{0, -1, 0}));
  EXPECT_EQ(eksenYonu(5), (Vec3<float>{0, 0, -1}));
  EXPECT_EQ(eksenYonu(6), (Vec3<float>{0, 0, -1}));
  EXPECT_STREQ(eksenAdi(6), "Serbest");
}

// Axis planes are drawn in the model's own axes; a slanted plane in an orthonormal pair.
TEST(KesitCizimi, DuzlemTabani) {
  const struct {
    Vec3<float> n, u, v;
  } durumlar[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 3}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& d : durumlar) {
    Vec3<float> u, v;
    duzlemTabani(d.n, u, v);
    EXPECT_EQ(u, d.u) << d.n.x << " " << d.n.y << " " << d.n.z;
    EXPECT_EQ(v, d.v) << d.n.x << " " << d.n.y << " " << d.n.z;
  }
  Vec3<float> u, v;
  const Vec3<float> n = Vec3<float>{1, 0, 2}.birim();
  duzlemTabani(n, u, v);
  EXPECT_NEAR(u.nokta(n), 0.0f, 1e-6f);
  EXPECT_NEAR(v.nokta(n), 0.0f, 1e-6f);
  EXPECT_NEAR(u.nokta(v), 0.0f, 1e-6f);
  EXPECT_NEAR(u.uzunluk(), 1.0f, 1e-6f);
  EXPECT_NEAR(v.uzunluk(), 1.0f, 1e-6f);
  EXPECT_EQ(v, (Vec3<float>{0, 1, 0}));
}

TEST(KesitCizimi, DxfSatirlari) {
  GeciciKlasor k;
  const fs::path yol = k.yol / "a.dxf";
  ASSERT_TRUE(kesitDxfYaz(yol, cizgiler({{{0, 0}, {1.5, -2}, {3, 0}}, {{7, 7}}})));
  const std::string s = oku(yol);
  EXPECT_EQ(s.rfind("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nKESIT\r\n10\r\n0.0000\r\n20\r\n0."
                    "0000\r\n30\r\n0.0\r\n"
                    "11\r\n1.5000\r\n21\r\n-2.0000\r\n31\r\n0.0\r\n",
                    0),
            0u)
      << s;
  size_t n = 0;
  for (size_t p = s.find("LINE\r\n"); p != std::string::npos; p = s.find("LINE\r\n", p + 1)) ++n;
  EXPECT_EQ(n, 2u);  // three points: two lines; one point: none
  EXPECT_EQ(s.substr(s.size() - 19), "0\r\nENDSEC\r\n0\r\nEOF\r\n");
  EXPECT_FALSE(kesitDxfYaz((k.yol / "yok" / "a.dxf").string(), cizgiler({{{0, 0}, {1, 1}}})));
}

TEST(KesitCizimi, SvgBasligiVeNoktalar) {
  GeciciKlasor k;
  const fs::path yol = k.yol / "a.svg";
  ASSERT_TRUE(kesitSvgYaz(yol, cizgiler({{{0, 0}, {10, 5}}, {{2, 1}, {3, 1}}})));
  const std::string s = oku(yol);
  EXPECT_EQ(
      s.rfind(
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10.60mm\" height=\"5.60mm\" viewBox=\"-0.300 "
          "-0.300 10.600 5.600\">\r\n",
          0),
      0u)
      << s;
  EXPECT_NE(s.find("points=\"2.000,4.000 3.000,4.000 \"/>\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("<polyline fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" points=\"0.000,5.000 "
                   "10.000,0.000 \"/>"),
            std::string::npos);
  EXPECT_EQ(s.substr(s.size() - 8), "</svg>\r\n");
  EXPECT_FALSE(kesitSvgYaz((k.yol / "b.svg").string(), {}));
  EXPECT_FALSE(fs::exists(k.yol / "b.svg"));
}

class KesitDisaAktarTest : public ::testing::Test {
 protected:
  analiz::test::AnalizSahnesi s;
  GeciciKlasor k;
  VarlikId gizli = VARLIK_YOK;
  VarlikId kesit = VARLIK_YOK;
  void SetUp() override {
    s.govdeEkle(geometri::kutuOlustur(40, 30, 20));
    DonusumBilesen yan;
    yan.konum = {60, 0, 0};
    s.govdeEkle(geometri::donustur(geometri::kutuOlustur(10, 10, 10), yan));
    gizli = s.govdeEkle(geometri::kutuOlustur(100, 100, 4));
    s.sahne.dugum(gizli)->gorunur = false;
    kesit = s.sistem.kesitEkle(0);
  }
  analiz::KesitDuzlemi& duzlem() { return *s.sistem.kesit(kesit); }
};

// Both visible boxes are cut (4 edges each), the hidden one not; ezdxf reads the same lines.
TEST_F(KesitDisaAktarTest, DxfBagimsizOkuyucuyla) {
  const KesitKonturu kontur = kesitKonturlari(s.sahne, duzlem());
  const KesitCizimi cizim = kesitCizimi(kontur, duzlem());
  size_t parca = 0;
  for (const auto& c : cizim) parca += c.noktalar.size() - 1;
  EXPECT_EQ(parca, 8u);
  const fs::path yol = k.yol / "kesit.dxf";
  bool tamam = false;
  EXPECT_EQ(kesitDisaAktar(s.sahne, duzlem(), false, yol.string(), tamam), "Kesit yazıldı: " + yol.string());
  ASSERT_TRUE(tamam);
  const fs::path betik = k.yol / "oku.py";
  std::ofstream(betik)
      << "import ezdxf, sys\n"
         "d = ezdxf.readfile(sys.argv[1])\n"
         "ls = [e for e in d.modelspace() if e.dxftype() == 'LINE']\n"
         "xs = [p.x for e in ls for p in (e.dxf.start, e.dxf.end)]\n"
         "ys = [p.y for e in ls for p in (e.dxf.start, e.dxf.end)]\n"
         "print(len(ls), {e.dxf.layer for e in ls} == {'KESIT'}, round(min(xs), 3), round(max(xs), 3),"
         " round(min(ys), 3), round(max(ys), 3))\n";
  const fs::path cikti = k.yol / "cikti.txt";
  ASSERT_EQ(std::system(
                ("/usr/bin/python3 " + betik.string() + " " + yol.string() + " > " + cikti.string()).c_str()),
            0);
  // The plane through the first box's centre, normal +Z: the drawing has the model's X and Y.
  EXPECT_EQ(oku(cikti), "8 True -20.0 65.0 -15.0 15.0\n");
}

// rsvg-convert renders the SVG: red strokes on the outline of both boxes, nothing in between.
TEST_F(KesitDisaAktarTest, SvgRsvgIleCizilir) {
  const fs::path yol = k.yol / "kesit.svg";
  bool tamam = false;
  kesitDisaAktar(s.sahne, duzlem(), true, yol.string(), tamam);
  ASSERT_TRUE(tamam);
  const fs::path png = k.yol / "kesit.png";
  // The drawing spans x -20..65 and y -15..15 (flipped) with 0.3 mm beyond: 10 pixels per mm.
  int w = 0, h = 0;
  stbi_uc* p = svgCiz(yol, png, "-w 856 -h 306", w, h);
  ASSERT_NE(p, nullptr);
  auto kirmizi = [&](int x, int y) {
    int say = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int X = std::clamp(x + dx, 0, w - 1), Y = std::clamp(y + dy, 0, h - 1);
        const stbi_uc* q = p + (size_t(Y) * w + X) * 3;
        if (q[0] > 150 && q[1] < 120 && q[2] < 120) ++say;
      }
    return say > 0;
  };
  auto piksel = [&](double x, double y) {
    return std::pair<int, int>{int((x + 20.3) * 10), int((15.3 - y) * 10)};
  };
  const auto [x1, y1] = piksel(-20, 0);  // left edge of the big box
  const auto [x2, y2] = piksel(0, 15);   // its top edge
  const auto [x3, y3] = piksel(65, 0);   // the small box's far edge
  const auto [x4, y4] = piksel(40, 0);   // empty space between the boxes
  EXPECT_TRUE(kirmizi(x1, y1));
  EXPECT_TRUE(kirmizi(x2, y2));
  EXPECT_TRUE(kirmizi(x3, y3));
  EXPECT_FALSE(kirmizi(x4, y4));
  stbi_image_free(p);
  fs::create_directories("test_cikti");
  fs::copy_file(png, "test_cikti/kesit_svg.png", fs::copy_options::overwrite_existing);
}

// A 4 x 3 x 1 box on x 0..4, y 0..3, z 0..1 cut by a Z plane through its middle and on its top and
// bottom faces: ezdxf reads the outline with the model's X and Y over 4 x 3, and rsvg-convert draws
// a 4 x 3 picture whose outermost strokes are whole (white border, red right inside it).
TEST(KesitCizimi, KutununKesitiModelEksenleriyle) {
  analiz::test::AnalizSahnesi s;
  GeciciKlasor k;
  DonusumBilesen yer;
  yer.konum = {2, 1.5, 0.5};
  s.govdeEkle(geometri::donustur(geometri::kutuOlustur(4, 3, 1), yer));
  const VarlikId id = s.sistem.kesitEkle(0);
  analiz::KesitDuzlemi& d = *s.sistem.kesit(id);
  ASSERT_EQ(d.merkez, (Vec3<float>{2, 1.5f, 0.5f}));
  const fs::path betik = k.yol / "oku.py";
  std::ofstream(betik) << "import ezdxf, sys\n"
                          "d = ezdxf.readfile(sys.argv[1])\n"
                          "ls = [e for e in d.modelspace() if e.dxftype() == 'LINE']\n"
                          "xs = [p.x for e in ls for p in (e.dxf.start, e.dxf.end)]\n"
                          "ys = [p.y for e in ls for p in (e.dxf.start, e.dxf.end)]\n"
                          "print('%.3f %.3f %.3f %.3f' % (min(xs), max(xs), min(ys), max(ys)))\n";
  for (const float z : {0.5f, 1.0f, 0.0f}) {
    SCOPED_TRACE(z);
    d.mesafe = z - 0.5f;
    const fs::path dxf = k.yol / "k.dxf", svg = k.yol / "k.svg", png = k.yol / "k.png",
                   cikti = k.yol / "c.txt";
    bool tamam = false;
    kesitDisaAktar(s.sahne, d, false, dxf.string(), tamam);
    ASSERT_TRUE(tamam);
    ASSERT_EQ(
        std::system(
            ("/usr/bin/python3 " + betik.string() + " " + dxf.string() + " > " + cikti.string()).c_str()),
        0);
    EXPECT_EQ(oku(cikti), "0.000 4.000 0.000 3.000\n");

    kesitDisaAktar(s.sahne, d, true, svg.string(), tamam);
    ASSERT_TRUE(tamam);
    // 254 dots per inch: 10 pixels per millimetre.
    int w = 0, h = 0;
    stbi_uc* p = svgCiz(svg, png, "-d 254 -p 254", w, h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 46);
    EXPECT_EQ(h, 36);
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const stbi_uc* q = p + (size_t(y) * w + x) * 3;
        if (q[0] > 150 && q[1] < 150 && q[2] < 150) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
      }
    stbi_image_free(p);
    // The 0.3 mm strokes centred 3 pixels inside the picture cover 1.5 to 4.5 pixels from each
    // side: the border stays white and the stroke starts within 2 pixels of it.
    EXPECT_GE(x0, 1);
    EXPECT_LE(x0, 2);
    EXPECT_GE(y0, 1);
    EXPECT_LE(y0, 2);
    EXPECT_LE(x1, w - 2);
    EXPECT_GE(x1, w - 3);
    EXPECT_LE(y1, h - 2);
    EXPECT_GE(y1, h - 3);
    if (z == 0.5f) {
      fs::create_directories("test_cikti");
      fs::copy_file(png, "test_cikti/kutu_kesit_svg.png", fs::copy_options::overwrite_existing);
    }
  }
}

// A box with a round hole in its middle and a half-round notch on its +x side, cut through its
// middle: the hole is one CIRCLE, the notch one ARC bulging into the box, the rest five LINEs, as
// ezdxf reads them; rsvg-convert draws the circle and the arc on their radius.
TEST(KesitCizimi, DairelerVeYaylarOlarakYazilir) {
  analiz::test::AnalizSahnesi s;
  GeciciKlasor k;
  DonusumBilesen kenar;
  kenar.konum = {20, 0, 0};
  s.govdeEkle(geometri::cikar(analiz::test::delikliKutu(),
                              geometri::donustur(geometri::silindirOlustur(5, 40), kenar)));
  analiz::KesitDuzlemi& d = *s.sistem.kesit(s.sistem.kesitEkle(0));
  const fs::path dxf = k.yol / "k.dxf", svg = k.yol / "k.svg", png = k.yol / "k.png",
                 betik = k.yol / "oku.py", cikti = k.yol / "c.txt";
  bool tamam = false;
  kesitDisaAktar(s.sahne, d, false, dxf.string(), tamam);
  ASSERT_TRUE(tamam);
  std::ofstream(betik)
      << "import ezdxf, sys\n"
         "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
         "for e in m.query('CIRCLE'): print('CIRCLE %.3f %.3f %.3f' % (e.dxf.center.x, "
         "e.dxf.center.y, e.dxf.radius))\n"
         "for e in m.query('ARC'):\n"
         "  p = e.construction_tool().vertices([(e.dxf.start_angle + e.dxf.end_angle) / 2])\n"
         "  q = list(p)[0]\n"
         "  print('ARC %.3f %.3f %.3f %.1f %.1f mid %.3f %.3f' % (e.dxf.center.x, e.dxf.center.y, "
         "e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle, q.x, q.y))\n"
         "print('LINE', len(m.query('LINE')))\n";
  ASSERT_EQ(std::system(
                ("/usr/bin/python3 " + betik.string() + " " + dxf.string() + " > " + cikti.string()).c_str()),
            0);
  EXPECT_EQ(oku(cikti),
            "CIRCLE 0.000 0.000 5.000\n"
            "ARC 20.000 0.000 5.000 90.0 270.0 mid 15.000 0.000\n"
            "LINE 5\n");

  kesitDisaAktar(s.sahne, d, true, svg.string(), tamam);
  ASSERT_TRUE(tamam);
  const std::string metin = oku(svg);
  EXPECT_NE(
      metin.find("<circle fill=\"none\" stroke=\"#e02020\" stroke-width=\"0.3\" cx=\"0.0000\" cy=\"0.0000\" "
                 "r=\"5.0000\"/>"),
      std::string::npos)
      << metin;
  EXPECT_NE(metin.find("A 5.0000 5.0000 0 0 0 "), std::string::npos) << metin;
  // x -20..20, y -15..15 with 0.3 mm beyond, at 10 pixels per millimetre.
  int w = 0, h = 0;
  stbi_uc* p = svgCiz(svg, png, "-d 254 -p 254", w, h);
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(w, 406, 1);
  EXPECT_NEAR(h, 306, 1);
  auto kirmizi = [&](double x, double y) {
    const int X = int((x + 20.3) * 10), Y = int((15.3 - y) * 10);
    int say = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const stbi_uc* q = p + (size_t(std::clamp(Y + dy, 0, h - 1)) * w + std::clamp(X + dx, 0, w - 1)) * 3;
        say += q[0] > 150 && q[1] < 120 && q[2] < 120;
      }
    return say > 0;
  };
  const double c45 = 5.0 * std::sqrt(0.5);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{5, 0},
                                                                   {0, 5},
                                                                   {-5, 0},
                                                                   {0, -5},
                                                                   {c45, c45},
                                                                   {-c45, -c45},
                                                                   {15, 0},
                                                                   {20 - c45, c45},
                                                                   {20 - c45, -c45}})
    EXPECT_TRUE(kirmizi(x, y)) << x << " " << y;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {17.5, 0}, {3, 2}})
    EXPECT_FALSE(kirmizi(x, y)) << x << " " << y;
  stbi_image_free(p);
  fs::create_directories("test_cikti");
  fs::copy_file(png, "test_cikti/kesit_daire_yay_svg.png", fs::copy_options::overwrite_existing);
}

// A scaled body: every circle written lies on the points it stands for, so an even scale keeps
// the hole a circle of the scaled radius and an uneven one draws its ellipse by points.
TEST(KesitCizimi, OlcekliGovdeninDaireleri) {
  const struct {
    Vec3<double> olcek;
    int daireler;
    double yaricap;
  } durumlar[] = {{{1, 1, 1}, 1, 5.0}, {{2, 2, 2}, 1, 10.0}, {{2, 1, 1}, 0, 0.0}, {{-1, -1, -1}, 0, 0.0}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.olcek.x);
    analiz::test::AnalizSahnesi s;
    const VarlikId id = s.govdeEkle(analiz::test::delikliKutu());
    s.sahne.dugum(id)->donusum.olcek = d.olcek;
    const analiz::KesitDuzlemi& k = *s.sistem.kesit(s.sistem.kesitEkle(id));
    const KesitCizimi cizim = kesitCizimi(kesitKonturlari(s.sahne, k), k);
    int daireler = 0;
    for (const KesitCizgisi& c : cizim) {
      if (!c.yay) continue;
      daireler += c.tamDaire;
      EXPECT_NEAR(c.yaricap, d.yaricap, 1e-6);
      for (const Vec2<double>& p : c.noktalar)
        EXPECT_NEAR((p - c.merkez).uzunluk(), c.yaricap, 1e-3) << p.x << " " << p.y;
    }
    EXPECT_EQ(daireler, d.daireler);
  }
}

// The hole of a box stretched twice along x is cut as an ellipse of half-axes 10 and 5: its chords
// stay within 0.01 mm of it in the world, as they do unscaled.
TEST(KesitCizimi, OlcekliGovdeKirisSapmasi) {
  for (const Vec3<double> olcek : {Vec3<double>{1, 1, 1}, Vec3<double>{2, 1, 1}}) {
    SCOPED_TRACE(olcek.x);
    analiz::test::AnalizSahnesi s;
    const VarlikId id = s.govdeEkle(analiz::test::delikliKutu());
    s.sahne.dugum(id)->donusum.olcek = olcek;
    const analiz::KesitDuzlemi& k = *s.sistem.kesit(s.sistem.kesitEkle(id));
    const double a = 5.0 * olcek.x, b = 5.0;
    // Distance to the ellipse to first order, for points near it.
    auto sapma = [&](const Vec3<double>& p) {
      const double f = p.x * p.x / (a * a) + p.y * p.y / (b * b) - 1.0;
      return std::abs(f) / std::hypot(2 * p.x / (a * a), 2 * p.y / (b * b));
    };
    double enBuyuk = 0.0;
    int delikNoktasi = 0;
    for (const geometri::KesitEgrisi& e : kesitKonturlari(s.sahne, k))
      for (size_t i = 0; i < e.noktalar.size(); ++i) {
        if (std::hypot(e.noktalar[i].x, e.noktalar[i].y) > a + 0.1) continue;
        ++delikNoktasi;
        enBuyuk = std::max(enBuyuk, sapma(e.noktalar[i]));
        if (i + 1 < e.noktalar.size())
          enBuyuk = std::max(enBuyuk, sapma((e.noktalar[i] + e.noktalar[i + 1]) * 0.5));
      }
    EXPECT_GT(delikNoktasi, 8);
    EXPECT_LE(enBuyuk, 0.01);
  }
}

// A slanted plane through a body scaled unevenly: every point of the cut lies on the plane.
TEST(KesitCizimi, OlcekliGovdeEgikDuzlemde) {
  for (const Vec3<double> olcek : {Vec3<double>{1, 1, 1}, Vec3<double>{2, 1, 1}, Vec3<double>{1, 3, 0.5}}) {
    SCOPED_TRACE(testing::Message() << olcek.x << " " << olcek.y << " " << olcek.z);
    analiz::test::AnalizSahnesi s;
    const VarlikId id = s.govdeEkle(analiz::test::delikliKutu());
    s.sahne.dugum(id)->donusum.olcek = olcek;
    analiz::KesitDuzlemi& k = *s.sistem.kesit(s.sistem.kesitEkle(id));
    k.normal = Vec3<float>{1, 1, 2} * (1.0f / std::sqrt(6.0f));
    const Vec3<float> P = k.nokta();
    const KesitKonturu kontur = kesitKonturlari(s.sahne, k);
    ASSERT_FALSE(kontur.empty());
    for (const geometri::KesitEgrisi& e : kontur)
      for (const Vec3<double>& q : e.noktalar)
        EXPECT_NEAR((q.x - P.x) * k.normal.x + (q.y - P.y) * k.normal.y + (q.z - P.z) * k.normal.z, 0.0,
                    1e-4);
  }
}

// The window says what "Mesafe" is measured from: the body's centre, a point picked on its face,
// or a fixed point when the plane has no body.
TEST(KesitPenceresi, MesafeninReferansi) {
  analiz::test::AnalizSahnesi s;
  const VarlikId kutu = s.govdeEkle(geometri::kutuOlustur(10, 10, 10));
  const std::string ad = s.sahne.dugum(kutu)->ad;
  ASSERT_FALSE(ad.empty());
  const VarlikId k = s.sistem.kesitEkle(kutu);
  EXPECT_EQ(kesitReferansi(s.sahne, *s.sistem.kesit(k)), "Referans: " + ad + " merkezi");
  s.sistem.kesitNormalSecimi(k, nullptr);
  s.sistem.secimIsle(kutu, 2, 1, [](Vec3<float>& p, Vec3<float>& n) {
    p = {5, 2, 3};
    n = {1, 0, 0};
    return true;
  });
  EXPECT_EQ(kesitReferansi(s.sahne, *s.sistem.kesit(k)), "Referans: " + ad + " yüzeyinde seçilen nokta");
  s.sahne.sil(kutu);
  EXPECT_EQ(kesitReferansi(s.sahne, *s.sistem.kesit(k)), "Referans: sabit nokta (5.00, 2.00, 3.00)");
}

// A plane that misses: nothing written, an existing file kept; a folder that cannot take the file
// reports the failure with its path. Through the context: the dialog's path, the message, a
// cancel that does nothing.
TEST_F(KesitDisaAktarTest, SonuclarVeDiyalog) {
  const fs::path var = k.yol / "var.dxf";
  std::ofstream(var) << "eski";
  duzlem().mesafe = 500.0f;
  bool tamam = true;
  EXPECT_EQ(kesitDisaAktar(s.sahne, duzlem(), false, var.string(), tamam),
            "Kesit boş: düzlem hiçbir gövdeyi kesmiyor");
  EXPECT_FALSE(tamam);
  EXPECT_EQ(oku(var), "eski");
  duzlem().mesafe = 0.0f;
  const std::string kotu = (k.yol / "yok" / "a.svg").string();
  EXPECT_EQ(kesitDisaAktar(s.sahne, duzlem(), true, kotu, tamam),
            "Kesit yazılamadı: " + kotu + " — Dosya yazılamadı: " + kotu);
  EXPECT_FALSE(tamam);

  UygulamaBaglam b;
  b.sahne = &s.sahne;
  b.analiz = &s.sistem;
  std::vector<std::string> mesajlar;
  b.mesajGoster = [&](std::string m) { mesajlar.push_back(std::move(m)); };
  std::string cevap = (k.yol / "diyalog.svg").string();
  bool svgIstendi = false;
  b.kesitDosyasiSec = [&](bool svg, std::function<void(const std::string&)> f) {
    svgIstendi = svg;
    f(cevap);
  };
  kesitDisaAktarBaslat(b, kesit, true);
  EXPECT_TRUE(svgIstendi);
  ASSERT_EQ(mesajlar.size(), 1u);
  EXPECT_EQ(mesajlar[0], "Kesit yazıldı: " + cevap);
  EXPECT_TRUE(fs::exists(cevap));
  cevap.clear();
  kesitDisaAktarBaslat(b, kesit, false);
  EXPECT_EQ(mesajlar.size(), 1u);
  b.kesitDosyasiSec = nullptr;
  kesitDisaAktarBaslat(b, kesit, false);
  EXPECT_EQ(mesajlar.back(), "Dosya seçilemiyor: kesit dışa aktarılamadı");
}

// Both drawings go through the program's one safe writer: a link another account planted at the
// target, or at "<target>.yaziliyor" (the name the drawings were once written through), changes no
// outside file, and the window's message names the refused link. Needs root, to make links of
// another account.
TEST_F(KesitDisaAktarTest, BaskasininBaglantisindanYazmaz) {
  if (::geteuid() != 0) GTEST_SKIP() << "root gerekir (baska hesabin baglantisi lchown ile yapilir)";
  fs::create_directories(k.yol / "disari");
  for (const char* ad : {"kesit.dxf", "kesit.svg"}) {
    SCOPED_TRACE(ad);
    const std::string hedef = (k.yol / ad).string();
    const std::vector<std::string> adlar = {hedef, hedef + ".yaziliyor"};
    for (size_t i = 0; i < adlar.size(); ++i) {
      const fs::path dosya = k.yol / "disari" / (std::string(ad) + std::to_string(i));
      std::ofstream(dosya) << "disari";
      fs::create_symlink(dosya, adlar[i]);
      ASSERT_EQ(::lchown(adlar[i].c_str(), 54321, 54321), 0);
    }
    bool tamam = true;
    const bool svg = std::string(ad) == "kesit.svg";
    EXPECT_EQ(kesitDisaAktar(s.sahne, duzlem(), svg, hedef, tamam),
              "Kesit yazılamadı: " + hedef +
                  " — Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + hedef);
    EXPECT_FALSE(tamam);
    for (size_t i = 0; i < adlar.size(); ++i) {
      EXPECT_TRUE(fs::is_symlink(adlar[i]));
      EXPECT_EQ(oku(k.yol / "disari" / (std::string(ad) + std::to_string(i))), "disari");
    }
  }
}

}  // namespace
}  // namespace zerka
