// Every reader of outside bytes over an empty input under the undefined-behaviour checker (their
// sources are built into this executable with it): an empty input may come as a null pointer (an
// empty vector's or string_view's data()), which memchr and memcpy must not be given even for zero
// bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/cam/apt.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/step_ithal.h"
#include "zerka/kopru/mesaj.h"
#include "zerka/kopru/surec_listesi.h"

namespace zerka {
namespace {

TEST(BosGirdi, SurecMesajiBosVektordenOkunur) {
  const std::vector<char> bos;
  kopru::SurecMesaji m;
  m.veri = "eski";
  ASSERT_TRUE(kopru::mesajCoz(bos.data(), bos.size(), m));
  EXPECT_EQ(m.tur, 1);
  EXPECT_TRUE(m.veri.empty());
  EXPECT_FALSE(kopru::ikiliMesajMi(bos.data(), 0));
  std::string komut;
  kopru::ParametreListesi parametreler;
  EXPECT_FALSE(kopru::komutYukuCoz(std::string(), komut, parametreler));
  EXPECT_TRUE(kopru::olayListesiCoz(std::string(), 1).empty());
  kopru::SurecKaydi kayit;
  EXPECT_FALSE(kopru::surecSatiriCoz(std::string(), kayit));
}

TEST(BosGirdi, BelgeVeOnbellekVeGovdeBosOkunur) {
  io::ZerkaBelge belge;
  std::string hata;
  EXPECT_FALSE(io::belgeCoz(std::string(), belge, hata, {}));
  std::vector<geometri::HazirDugum> kokler;
  EXPECT_NE(geometri::onbellekOku(std::string_view(), nullptr, kokler, 1), geometri::OnbellekDurumu::Tamam);
  geometri::OnbellekAgaci agac;
  EXPECT_NE(geometri::onbellekCoz(std::string_view(), nullptr, agac), geometri::OnbellekDurumu::Tamam);
  EXPECT_FALSE(geometri::brepBaytOku(std::string()).gecerli());
  EXPECT_EQ(cam::aptMetniOku(std::string_view()).hamleSayisi, 0u);
}

TEST(BosGirdi, BosAyarDosyasiOkunur) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string klasor = std::string(tmp && *tmp ? tmp : "/tmp");
  const std::string yol = klasor + "/bos_ayar_" + std::to_string(::getpid()) + ".ini";
  const std::string yedek = yol + ".yedek";
  std::ofstream(yol).close();
  {
    AyarDeposu depo([&] { return AyarYollari{yol, yedek}; });
    EXPECT_TRUE(depo.harita().empty());
  }
  ::unlink(yol.c_str());
  ::unlink(yedek.c_str());
}

}  // namespace
}  // namespace zerka
