// A busy machine and a lost device in the real window: a frame whose fence does not signal in time
// is skipped and the window goes on (the status bar says the GPU is busy); a lost device with
// unsaved changes leaves a recovery copy, and the next start opens it to the same document.
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>

#include "destek/askida_kuyruk.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/sahne.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/yan_dosya.h"

namespace zerka {
namespace {

using namespace pencere_test;
namespace fs = std::filesystem;

class MesgulAygitTest : public KutuGorunumTest {};

// Orange status-message pixels inside the status bar.
int mesajPikseli(const Goruntu& r) {
  ImGuiWindow* w = ImGui::FindWindowByName("##durum");
  if (!w) return 0;
  return say(r, int(w->Pos.x), int(w->Pos.y), int(w->Pos.x + w->Size.x), int(w->Pos.y + w->Size.y),
             [](int a, int b, int c) { return a > 200 && b > 140 && b < 230 && c < 130; });
}

// The queue is held while the window needs new glyphs (a status text in letters not drawn before):
// neither the frame's fence nor the interface's texture upload may wait for it. A wait without a
// limit would hold the tick until the queue's watch lets it go by itself.
TEST_F(MesgulAygitTest, GecKalanCitPencereyiKapatmaz) {
  VulkanAygit& aygit = p->vb->aygitNesnesi();
  ASSERT_TRUE(aygit.cpuAygiti());
  aygit.beklemeSiniriAyarla(100'000'000);    // frames "take" longer than the limit
  aygit.mesgulSiniriAyarla(60'000'000'000);  // a stray blocking wait fails the test, never hangs it
  ASSERT_TRUE(d().baglam->mesajGoster);
  d().baglam->mesajGoster("Yük ölçümü: Ωψλ ∮ ξ");
  AskidaKuyruk askida(aygit, std::chrono::seconds(30));
  {
    for (int i = 0; i < 6; ++i) {
      Pencere::mesajlariIsle();
      ASSERT_TRUE(p->kareIsle()) << "tick " << i << ": a slow frame is no reason to end";
    }
    EXPECT_FALSE(askida.kendiBirakti()) << "a tick waited for the held queue";
    EXPECT_FALSE(p->vb->aygitKayip());
    EXPECT_FALSE(p->aygitKaybedildi());
    EXPECT_TRUE(aygit.mesgul());
    askida.birak();
  }
  // The work ended: frames of a loaded machine get the usual limit again.
  aygit.beklemeSiniriAyarla(VARSAYILAN_BEKLEME_SINIRI_NS);
  kareler(*p, 3);
  EXPECT_FALSE(aygit.mesgul());
  EXPECT_EQ(d().durumMesaji, "GPU meşgul — kareler gecikiyor, bekleniyor");
  ustePlanaAl(*p);
  const Goruntu r = ekranGoruntusu(p->pencere);
  pngKaydet(r, "gpu_mesgul.png");
  ASSERT_EQ(r.genislik, 1600);
  p->arayuz.etkinlestir();
  EXPECT_GT(mesajPikseli(r), 100) << "the message stands in the status bar";
  EXPECT_FALSE(p->vb->aygitKayip());
  p->bekle();
  askida.yokEt();
}

// A lost device ends the window; its unsaved box goes to the recovery copy first. The next start
// says so and, answered "Aç", opens the copy: the same box, unsaved, under the document's name;
// the copy left behind is gone.
TEST_F(MesgulAygitTest, KayiptaKurtarmaKopyasiYazilirVeAcilir) {
  Belge& b = belge();
  ASSERT_NE(kutu, VARLIK_YOK);
  // A move the file must carry.
  const Dugum* n = b.sahne.dugum(kutu);
  ASSERT_NE(n, nullptr);
  DonusumBilesen tasinmis = n->donusum;
  tasinmis.konum = {12.5, -3.0, 4.25};
  b.cekirdek.islemUygula(std::make_unique<DonusumIslem>(&b.sahne, kutu, n->donusum, tasinmis));
  ASSERT_TRUE(d().baglam->kaydedilmemisDegisiklikVar());
  kareler(*p, 2);
  ASSERT_TRUE(p->kurtarma);
  const std::string kopya = p->kurtarma->yol();
  EXPECT_EQ(kopya.rfind(durumKlasoru() + "kurtarma-", 0), 0u) << kopya;
  const double hacim = n->hacim;
  const size_t dugumSayisi = b.sahne.dugumler().size();

  p->vb->aygitNesnesi().aygitKaybedildi("deneme", VK_ERROR_DEVICE_LOST);
  EXPECT_FALSE(p->kareIsle()) << "a lost device ends the window";
  EXPECT_TRUE(p->aygitKaybedildi());
  ASSERT_TRUE(fs::exists(kopya));
  p.reset();
  ASSERT_TRUE(fs::exists(kopya)) << "the copy outlives the window that lost its device";

  std::vector<std::string> sorular;
  soruKancasi() = [&](const std::string& metin, const std::vector<std::string>& dugmeler) {
    sorular.push_back(metin);
    return metin.find("kurtarma kopyası") != std::string::npos && dugmeler.at(0) == "Aç" ? 0 : -1;
  };
  SuruluSaat saat2;
  auto q = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
  saat2.bagla(*q);
  q->kur();
  q->senaryoHazirla();
  gorevleriBekle(*q);
  soruKancasi() = nullptr;
  ASSERT_EQ(sorular.size(), 1u);
  EXPECT_NE(sorular[0].find(kopya), std::string::npos) << sorular[0];
  Belge& b2 = *q->arayuzDurumu.belge;
  EXPECT_EQ(b2.sahne.dugumler().size(), dugumSayisi);
  const Dugum* kutu2 = nullptr;
  for (const Dugum& m : b2.sahne.dugumler())
    if (m.tip == dugum_tip::Kutu) kutu2 = &m;
  ASSERT_NE(kutu2, nullptr);
  EXPECT_EQ(kutu2->donusum.konum, tasinmis.konum);
  EXPECT_NEAR(kutu2->hacim, hacim, 1e-9);
  EXPECT_NEAR(kutu2->hacim, 8.0, 1e-6) << "the 2 x 2 x 2 box";
  EXPECT_TRUE(q->arayuzDurumu.baglam->kaydedilmemisDegisiklikVar()) << "recovered changes are still unsaved";
  EXPECT_TRUE(q->arayuzDurumu.baglam->belgeYolu.empty());
  kareler(*q, 2);
  EXPECT_FALSE(fs::exists(kopya)) << "the copy that was opened is gone";
  // The reopened document keeps a copy of its own while unsaved, removed on a clean end.
  ASSERT_TRUE(q->kurtarma);
  const std::string yeni = q->kurtarma->yol();
  // It is written in the background: on a loaded machine a few frames later.
  for (const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !fs::exists(yeni) && std::chrono::steady_clock::now() < son;)
    kareler(*q, 1);
  EXPECT_TRUE(fs::exists(yeni));
  q->bekle();
  q.reset();
  EXPECT_FALSE(fs::exists(yeni));
  EXPECT_TRUE(kalanKurtarmalar(durumKlasoru()).empty());
}

}  // namespace
}  // namespace zerka
