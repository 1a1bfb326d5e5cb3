#include "zerka/cekirdek/urun_agaci.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "deneme_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;

namespace {

// Compact text of a snapshot: "id:label[children]" per node.
std::string yaz(const std::vector<AgacDugum>& dugumler) {
  std::string s;
  for (const auto& d : dugumler) {
    if (!s.empty()) s += " ";
    s += std::to_string(d.varlik) + ":" + d.ad;
    if (!d.cocuklar.empty()) s += "[" + yaz(d.cocuklar) + "]";
  }
  return s;
}

void nesne(Cekirdek& c, VarlikId v, VarlikId ebeveyn = VARLIK_YOK) {
  c.dunya().nesneEkle(std::make_unique<deneme::DenemeNesnesi>(v, "n" + std::to_string(v)));
  if (ebeveyn != VARLIK_YOK) c.dunya().ekle(v, HiyerarsiBilesen{ebeveyn});
}

std::string agac(Cekirdek& c) {
  std::vector<AgacDugum> d;
  urunAgaciSaglayici(c, d);
  return yaz(d);
}

}  // namespace

TEST(UrunAgaci, KoklerArtanSirada) {
  Cekirdek c;
  EXPECT_EQ(agac(c), "");
  nesne(c, 7);
  nesne(c, 3);
  nesne(c, 5);
  c.dunya().ekle(5, HiyerarsiBilesen{VARLIK_YOK});  // parent 0: a root
  c.dunya().ekle(9, AdBilesen{"yalniz ad"});        // no document object: never listed
  EXPECT_EQ(agac(c), "3:n3 5:n5 7:n7");
}

// Top-level entities marked to stand last (the analysis and section groups) come after the others,
// each kind in document order; the mark means nothing below the top level.
TEST(UrunAgaci, SondaDuranKoklerDigerlerindenSonra) {
  Cekirdek c;
  nesne(c, 2);
  nesne(c, 4);
  nesne(c, 5, 4);
  nesne(c, 6);
  nesne(c, 7, 6);
  nesne(c, 8);
  nesne(c, 9, 2);
  nesne(c, 10);
  c.dunya().ekle(4, AgacSonundaBilesen{});
  c.dunya().ekle(6, AgacSonundaBilesen{});
  c.dunya().ekle(9, AgacSonundaBilesen{});
  EXPECT_EQ(agac(c), "2:n2[9:n9] 8:n8 10:n10 4:n4[5:n5] 6:n6[7:n7]");
}

TEST(UrunAgaci, IcIceVeErisilemeyenler) {
  Cekirdek c;
  nesne(c, 2);
  nesne(c, 9, 2);
  nesne(c, 4, 2);
  nesne(c, 11, 4);
  nesne(c, 6, 8);  // parent 8 has no document object: 6 and 12 are listed nowhere
  nesne(c, 12, 6);
  nesne(c, 13, 13);  // its own parent
  nesne(c, 14, 15);  // a parent cycle
  nesne(c, 15, 14);
  c.dunya().ekle<std::unique_ptr<DokumanNesnesi>>(20, nullptr);  // null object: empty label
  EXPECT_EQ(agac(c), "2:n2[4:n4[11:n11] 9:n9] 20:");
}

TEST(UrunAgaci, SaglayicilarSirayla) {
  Cekirdek c;
  nesne(c, 1);
  c.urunAgaciSaglayicilari().ekle(urunAgaciSaglayici);
  c.urunAgaciSaglayicilari().ekle([](Cekirdek&, std::vector<AgacDugum>& d) {
    AgacDugum cam;
    cam.ad = "CAM";
    cam.nesneId = 4;
    cam.tur = 20;
    d.push_back(cam);
  });
  std::vector<AgacDugum> d;
  d.push_back(AgacDugum{"önceki", 0, 0, 0, {}});
  for (const auto& s : c.urunAgaciSaglayicilari()) s(c, d);
  EXPECT_EQ(yaz(d), "0:önceki 1:n1 0:CAM");
  EXPECT_EQ(d[2].tur, 20u);
}
