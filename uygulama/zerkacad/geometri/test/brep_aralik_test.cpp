// Bodies read from outside bytes (documents, caches) whose numbers are finite but out of the range
// the body sets: refused as numbers that are not finite are, with the reason in the log.
#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>

#include "gunluk_yakala.h"
#include "sonlu_olmayan.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/degisim.h"

namespace zerka::geometri {
namespace {

// The triangulated box reads, meshes to its twelve triangles and holds 2 · 3 · 4 = 24 mm³. The
// same box with a deflection of 1e300 once read and meshed to no triangles at all: it vanished
// from the view while its volume stayed. Each finite number out of its range (a deflection or a
// tolerance beyond the body or below zero, a triangulation node far out of the body) now refuses
// the body and names why; so does a body larger than the program meshes.
TEST(BrepAralik, AralikDisiSayiliGovdeOkunmaz) {
  const std::string iyi = test::ucgenliKutuBaytlari({});
  ASSERT_FALSE(iyi.empty());
  const BrepGovde saglam = brepBaytOku(iyi);
  ASSERT_TRUE(saglam.gecerli());
  EXPECT_NEAR(saglam.hacim(), 24.0, 1e-9);
  EXPECT_EQ(saglam.ucgenle({1, 1, 1}, -1.0).indeksler.size(), 36u);
  for (const test::AralikDisiDurum& d : test::aralikDisiDurumlar()) {
    SCOPED_TRACE(d.ad);
    const std::string b = test::aralikDisiKutuBaytlari(d.boz);
    ASSERT_FALSE(b.empty());
    BrepGovde g;
    const test::Gunluk gunluk = test::yakala([&] { g = brepBaytOku(b); });
    EXPECT_FALSE(g.gecerli()) << "read, with " << g.ucgenle({1, 1, 1}, -1.0).indeksler.size() / 3
                              << " triangles and a volume of " << g.hacim() << " mm³";
    EXPECT_TRUE(gunluk.var("BREP bayt okuma hatasi: aralik disinda sayi (")) << gunluk.cikti << gunluk.hata;
  }
  // Larger than the program meshes.
  const std::string dev = brepBaytYaz(govdeOlustur(BRepPrimAPI_MakeBox(2e12, 1.0, 1.0).Shape()));
  ASSERT_FALSE(dev.empty());
  BrepGovde g;
  const test::Gunluk gunluk = test::yakala([&] { g = brepBaytOku(dev); });
  EXPECT_FALSE(g.gecerli());
  EXPECT_TRUE(gunluk.var("BREP bayt okuma hatasi: aralik disinda sayi (govdenin boyu 2e+12 mm > 1e+12 mm)"))
      << gunluk.cikti << gunluk.hata;
}

}  // namespace
}  // namespace zerka::geometri
