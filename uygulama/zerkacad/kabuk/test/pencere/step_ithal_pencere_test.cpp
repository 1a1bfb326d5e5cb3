// A STEP assembly dropped onto the real window: imported in the background, its coloured parts
// drawn in the 3D view and its tree in the scene; then a document dropped in its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "montaj_uret.h"
#include "pencere_yardim.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/geometri/degisim.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using namespace pencere_test;

TEST(StepIthalPenceresi, BirakilanMontajRenkleriyleCizilir) {
  const fs::path klasor = fs::temp_directory_path() / ("zerka_step_pencere_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  // The import keeps a key in the state folder: one of the test's own, the old one back at the end.
  struct DurumKlasoru {
    std::optional<std::string> eski;
    explicit DurumKlasoru(const fs::path& yeni) {
      if (const char* d = std::getenv("XDG_STATE_HOME")) eski = d;
      ::setenv("XDG_STATE_HOME", yeni.c_str(), 1);
    }
    ~DurumKlasoru() {
      if (eski) {
        ::setenv("XDG_STATE_HOME", eski->c_str(), 1);
      } else {
        ::unsetenv("XDG_STATE_HOME");
      }
    }
  } durum(klasor / "durum");
  const std::string step = (klasor / "Montaj.STEP").string();
  ASSERT_TRUE(geometri::test::montajYaz(step, 3, 4));

  SuruluSaat saat;
  auto p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
  saat.bagla(*p);
  p->kur();
  p->senaryoHazirla();
  kareler(*p, 3);
  Belge& belge = *p->arayuzDurumu.belge;

  // Dropped as the window system hands it over: by its extension, as a STEP import.
  ASSERT_TRUE(p->pencere.dosyaBirakilinca);
  p->pencere.dosyaBirakilinca(step);
  gorevleriBekle(*p);
  EXPECT_EQ(p->arayuzDurumu.durumMesaji, "12 gövde içe aktarıldı");
  size_t govde = 0;
  for (const Dugum& d : belge.sahne.dugumler()) govde += d.govde && d.govde->gecerli();
  EXPECT_EQ(govde, 12u);
  // The camera glides to the fitted view.
  kareler(*p, 90);
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  ASSERT_GT(g.genislik, 0);
  pngKaydet(g, "step_montaj.png");
  const ArayuzDurumu& a = p->arayuzDurumu;
  const int x0 = int(a.gorunumX), y0 = int(a.gorunumY);
  const int x1 = x0 + a.gorunumGenislik, y1 = y0 + a.gorunumYukseklik;
  // Each colour of the parts over a good part of the view (the axes are thin lines).
  const struct {
    const char* ad;
    std::function<bool(int, int, int)> renk;
  } renkler[] = {
      {"kirmizi", [](int r, int gg, int b) { return r > 90 && r - gg > 50 && r - b > 50; }},
      {"yesil", [](int r, int gg, int b) { return gg > 80 && gg - r > 35 && gg - b > 25; }},
      {"mavi", [](int r, int gg, int b) { return b > 90 && b - r > 50 && b - gg > 25; }},
      {"sari", [](int r, int gg, int b) { return r > 110 && gg > 90 && r - b > 60 && gg - b > 50; }},
  };
  for (const auto& r : renkler) EXPECT_GT(say(g, x0, y0, x1, y1, r.renk), 1500) << r.ad;

  // A document dropped onto the window takes the assembly's place.
  const std::string belgeYolu = (klasor / "tek.zerkacad").string();
  {
    Cekirdek c;
    Sahne s(nullptr, &c.dunya(), &c.olaylar());
    Kamera k;
    s.primitifEkle(dugum_tip::Kutu);
    s.kirlileriYenile();
    std::string hata;
    ASSERT_TRUE(io::belgeKaydet(s, k, belgeYolu, hata)) << hata;
  }
  soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
  p->pencere.dosyaBirakilinca(belgeYolu);
  gorevleriBekle(*p);
  soruKancasi() = nullptr;
  EXPECT_EQ(p->arayuzDurumu.durumMesaji, "Belge açıldı: " + belgeYolu);
  govde = 0;
  for (const Dugum& d : belge.sahne.dugumler()) govde += d.govde && d.govde->gecerli();
  EXPECT_EQ(govde, 1u);
  kareler(*p, 30);
  ASSERT_FALSE(p->vb->aygitKayip());
  p.reset();
  std::error_code h;
  fs::remove_all(klasor, h);
}

// A STEP file holding a number that is not finite, dropped onto the window: nothing is imported,
// and the status bar says why (once only the log did).
TEST(StepIthalPenceresi, SonluOlmayanSayiliStepNedeniyleReddedilir) {
  const fs::path klasor = fs::temp_directory_path() / ("zerka_step_nan_" + std::to_string(::getpid()));
  fs::create_directories(klasor);
  const std::string step = (klasor / "nan.step").string();
  ASSERT_TRUE(geometri::test::montajYaz(step, 1, 1));
  {
    std::ifstream f(step);
    std::stringstream s;
    s << f.rdbuf();
    std::string metin = s.str();
    const size_t nokta = metin.find("CARTESIAN_POINT('',(");
    ASSERT_NE(nokta, std::string::npos);
    const size_t sayi = nokta + std::strlen("CARTESIAN_POINT('',(");
    metin = metin.substr(0, sayi) + "NAN" + metin.substr(metin.find_first_of(",)", sayi));
    std::ofstream(step, std::ios::trunc) << metin;
  }
  SuruluSaat saat;
  auto p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
  saat.bagla(*p);
  p->kur();
  p->senaryoHazirla();
  kareler(*p, 3);
  size_t once = 0;
  for (const Dugum& d : p->arayuzDurumu.belge->sahne.dugumler()) once += d.govde != nullptr;
  p->pencere.dosyaBirakilinca(step);
  gorevleriBekle(*p);
  kareler(*p, 2);
  const std::string metin = "STEP okunamadı: " + step + " — " + geometri::STEP_SONLU_OLMAYAN_SAYI;
  EXPECT_EQ(p->arayuzDurumu.durumMesaji, metin);
  size_t sonra = 0;
  for (const Dugum& d : p->arayuzDurumu.belge->sahne.dugumler()) sonra += d.govde != nullptr;
  EXPECT_EQ(sonra, once) << "nothing imported";
  ustePlanaAl(*p);
  pngKaydet(ekranGoruntusu(p->pencere), "step_nan_reddedildi.png");
  p.reset();
  std::error_code h;
  fs::remove_all(klasor, h);
}

}  // namespace
}  // namespace zerka
