#pragma once
// A simulation set-up: a box stock of a part operation with its top at Z0, a computed pocket in
// it, and a second operation whose rapids go through the stock.
#include "cam_pencere_fikstur.h"
#include "zerka/geometri/islemler.h"
#include "zerka/pencereler/cam/cam_simulasyon.h"

namespace zerka::cam_pencere::deneme {

class SimFikstur : public CamPencereTest {
 protected:
  uint32_t cep = 0, carpan = 0;

  void SetUp() override {
    CamPencereTest::SetUp();
    kutukDurumu() = KutukSimDurumu{};
    const uint32_t po = cam.parcaOpEkle();
    cam::Stok& s = cam.parcaOpBul(po)->stok;
    s.tip = 0;
    s.boyut = {60, 50, 20};
    s.orijin = {-30, -25, -20};
    cep = cam.opEkle(1);
    cam::CamOperasyon& o = *cam.opBul(cep);
    o.geometri.konturlar = {{{-15, -10}, {15, -10}, {15, 10}, {-15, 10}}};
    o.geometri.ustZ = 0;
    o.geometri.altZ = -4;
    o.takimId = 2;  // 6 mm end mill
    ASSERT_TRUE(cam.opHesapla(cep));
    havuzuBitir();
    ASSERT_TRUE(cam.opBul(cep)->yolGecerli) << cam.opBul(cep)->mesaj;
    carpan = cam.opEkle(2);
    cam::CamOperasyon& c = *cam.opBul(carpan);
    c.takimId = 2;
    c.yol.hamleler = {{0, {-26, -21, 10}, 0},
                      {0, {-26, -21, -5}, 0},  // rapid down into the stock
                      {0, {26, -21, -5}, 0},   // rapid across through it
                      {0, {26, -21, 10}, 0}};  // back up through its own slot: nothing left there
    c.yol.sureHesapla();
    c.yolGecerli = true;
  }

  // A kernel body as a scene body placed at `konum`.
  Dugum* govdeEkle(geometri::BrepGovde govde, Vec3<double> konum) {
    geometri::UcgenAgi ag = govde.ucgenle({0.7f, 0.7f, 0.7f}, -1.0);
    geometri::KenarCizgileri kenarlar = govde.kenarlariCikar(-1.0);
    geometri::KoseNoktalari noktalar = govde.noktalariCikar();
    geometri::RenkliGovde r;
    r.govde = std::move(govde);
    Dugum* d = sahne.ithalGovdeEkle(std::move(r), std::move(ag), std::move(kenarlar), std::move(noktalar),
                                    VARLIK_YOK);
    d->donusum.konum = konum;
    return d;
  }

  // Opens the simulation of a record and draws its first frame (the program is built then).
  void ac(cam::KayitTuru tur, uint32_t kimlik) {
    camSimulasyonuAc(tur, kimlik);
    cerceve([this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); });
  }
  // Sets the stock up with engine `kip` at 0.5 mm, 512 moves a batch.
  KutukSimDurumu& kutukHazirla(int kip) {
    KutukSimDurumu& k = kutukDurumu();
    k.motorKipi = kip;
    k.cozunurluk = 0.5f;
    k.kareBasina = 512;
    kutukKur(cam, sahne, nullptr);
    return k;
  }
  // Draws the window placed whole with its stock section opened as a person opens it; the
  // window's id.
  ImGuiID kutukBolumunuAc(const std::function<void()>& ciz) {
    const std::string ad = "🎬 CAM Simülasyon###cam_sim";
    yerlestir(ad, 40, 1000);
    cerceve(ciz);
    const ImGuiID w = pencereKimligi(ad);
    EXPECT_TRUE(ogeTikla(ad, kimlik("Kütük Simülasyonu (Talaş Kaldırma)", w), ciz));
    return w;
  }
  // The texts the window shows in one frame, in drawing order (ImGui's own text log), with its
  // stock section opened and the window placed whole.
  std::string gorunenMetin() {
    const auto ciz = [this] { camSimPaneliCiz(cekirdek, sahne, cam, nullptr); };
    const std::string ad = "🎬 CAM Simülasyon###cam_sim";
    cerceve(ciz);
    ImGuiWindow* w = ImGui::FindWindowByName(ad.c_str());
    if (!w || w->StateStorage.GetInt(kimlik("Kütük Simülasyonu (Talaş Kaldırma)", w->ID), 0) == 0)
      kutukBolumunuAc(ciz);
    std::string metin;
    cerceve([&] {
      ImGui::LogToBuffer();
      ciz();
      metin = ImGui::GetCurrentContext()->LogBuffer.c_str();
      ImGui::LogFinish();
    });
    return metin;
  }
  // Cuts the whole program, a batch at a time.
  void hepsiniOy() {
    const int n = static_cast<int>(simOynatma().program.noktalar.size());
    for (int i = 0; i < 1000 && kutukDurumu().islenen < n - 1; ++i) kutukOy(cam, n - 1);
  }
};

}  // namespace zerka::cam_pencere::deneme
