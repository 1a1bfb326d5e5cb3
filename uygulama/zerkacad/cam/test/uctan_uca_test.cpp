// From a body in the scene to an NC program file: geometry from the selection, two jobs in the
// pool (a pocket and a 3D finish), their paths shown, and the program written and read back.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "cam_sahne_fikstur.h"

namespace zerka::cam::deneme {
namespace {

using UctanUcaTest = CamSahneTest;

size_t say(const std::string& metin, const std::string& parca) {
  size_t n = 0;
  for (size_t p = metin.find(parca); p != std::string::npos; p = metin.find(parca, p + 1)) ++n;
  return n;
}

TEST_F(UctanUcaTest, GovdedenGkodDosyasina) {
  const VarlikId g = kutuEkle({}, 8.0f);  // 16 mm box
  const int ust = yuzBul(g, {0, 0, 1});

  // A pocket on the top face, as the menu command adds it: undoable, geometry from the selection.
  sahne.sec({g, ust}, false);
  cekirdek.islemUygula(std::make_unique<CamIslemEkleIslem>(&cam, 1));
  CamIslem& cep = *cam.islemBul(cam.aktifIslem);
  cam.geometriAta(cep);
  ASSERT_TRUE(cep.mesaj.empty()) << cep.mesaj;
  cep.takimNo = 3;
  cep.altZ = cep.ustZ - 1.0;  // one millimetre into the top

  // A 3D finish over the whole body.
  sahne.secimTemizle();
  sahne.sec({g, 0}, false);
  cekirdek.islemUygula(std::make_unique<CamIslemEkleIslem>(&cam, 4));
  CamIslem& finis = *cam.islemBul(cam.aktifIslem);
  cam.geometriAta(finis);
  finis.yanalHatve = 0.5;

  OlaySayaci<CamYoluHesaplandi> hesaplandi(cekirdek.olaylar());
  cam.kirliIslemleriHesapla();
  havuzuBitir();
  ASSERT_EQ(hesaplandi.adet(), 2u);
  for (const CamIslem& i : cam.islemListesi()) {
    EXPECT_FALSE(i.yol.bos()) << i.ad << ": " << i.mesaj;
    EXPECT_FALSE(i.kirli);
    EXPECT_NE(sahne.dugum(i.yolVarlik), nullptr);
  }
  EXPECT_GT(cam.toplamSure(), 0.0);

  const std::string yol = (std::filesystem::path(::testing::TempDir()) / "uctan_uca.nc").string();
  // Without a set-up the program is checked against the part's box with the default stock margin:
  // the finish plunges into stock no roughing removed, and the file is written once that is
  // accepted.
  std::string neden;
  NcDenetimi denetim;
  EXPECT_FALSE(cam.gkodYaz(yol, neden, false, &denetim));
  EXPECT_TRUE(denetim.engelVar()) << neden;
  EXPECT_FALSE(denetim.dalmalar.empty()) << neden;
  EXPECT_EQ(denetim.dalmalar.front().islemAdi, finis.ad);
  // Its rows leave upwards out of the groove they cut themselves: no rapid goes through material.
  EXPECT_TRUE(denetim.carpmalar.empty()) << neden;
  ASSERT_TRUE(cam.gkodYaz(yol, neden, true)) << neden;
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string nc = s.str();
  EXPECT_EQ(nc.rfind("%\n", 0), 0u);
  EXPECT_EQ(nc.substr(nc.size() - 2), "%\n");
  EXPECT_NE(nc.find("TOLVERA_NC"), std::string::npos);
  EXPECT_NE(nc.find("Cep.1"), std::string::npos);
  EXPECT_NE(nc.find("3D Finis [Paralel].1"), std::string::npos);  // comment-safe name
  EXPECT_EQ(say(nc, "M30"), 1u);
  // Every feed move of both paths is a G01 line.
  size_t besleme = 0;
  for (const CamIslem& i : cam.islemListesi())
    for (const Hamle& h : i.yol.hamleler) besleme += h.tip != 0;
  EXPECT_GE(say(nc, "G01 X"), besleme);
  std::filesystem::remove(yol);
}

}  // namespace
}  // namespace zerka::cam::deneme
