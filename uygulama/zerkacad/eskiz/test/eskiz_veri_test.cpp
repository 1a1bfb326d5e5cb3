#include "zerka/eskiz/eskiz_veri.h"

#include <gtest/gtest.h>

using namespace zerka::eskiz;

TEST(EskizVeri, VarsayilanlarVeSayaclar) {
  EskizVeri e;
  EXPECT_EQ(e.geometriSayisi(), 0u);
  EXPECT_EQ(e.kisitSayisi(), 0u);
  EXPECT_EQ(e.dof(), 0);
  EXPECT_EQ(e.cozucu().maksIterasyon, 60);
  EXPECT_DOUBLE_EQ(e.cozucu().tolerans, 1e-10);
  EXPECT_DOUBLE_EQ(e.cozucu().turevAdimi, 1e-7);
  EXPECT_DOUBLE_EQ(e.cozucu().baslangicLambda, 0.001);
  EXPECT_EQ(e.noktaEkle(1, 2), 1u);
  EXPECT_EQ(e.cizgiEkle(0, 0, 1, 0), 2u);
  EXPECT_EQ(e.kisitEkle(2, {2}, 0), 1u);
  EXPECT_EQ(e.parametreler().size(), 6u);
}

TEST(EskizVeri, CozDurumuBildirirVeSaklar) {
  EskizVeri bos;
  CozumSonucu s = bos.coz();
  EXPECT_EQ(s.durum, TamBelirli);
  EXPECT_EQ(s.dof, 0);

  EskizVeri e;
  e.daireEkle(0, 0, 5);
  EXPECT_EQ(e.dof(), 0);  // never solved
  s = e.coz();
  EXPECT_EQ(s.durum, AzBelirli);
  EXPECT_EQ(s.dof, 3);
  EXPECT_EQ(e.dof(), 3);
  EXPECT_EQ(e.durum(), AzBelirli);
}

TEST(EskizVeri, KopyaHepsiniKopyalar) {
  EskizVeri e;
  e.cizgiEkle(0, 0, 1, 1);
  e.kisitEkle(0, {1, 1}, 0);
  e.coz();
  EskizVeri k = e;
  EXPECT_EQ(k.geometriSayisi(), 1u);
  EXPECT_EQ(k.kisitSayisi(), 1u);
  EXPECT_EQ(k.dof(), e.dof());
  EXPECT_EQ(k.noktaEkle(0, 0), 2u);  // next ids copied too
}
