// The shell's adapters of the CAM windows: each forwards its draw to the window family's function
// with the document's core, scene and CAM system from the context.
#include <memory>

#include "zerka/baglam/panel.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"

namespace zerka {

namespace {

// Ready to draw; the CAM windows learn where the view's free part is this frame.
bool hazir(const UygulamaBaglam& b) {
  cam_pencere::gorunumAlani() = b.gorunumSerbestAlani;
  return b.cekirdek && b.sahne && b.cam;
}

class ZerkaCamProgramPanel final : public ZerkaPanel {
 public:
  explicit ZerkaCamProgramPanel(bool& ustte) : ustte_(ustte) {}
  void ciz(UygulamaBaglam& b) override {
    if (!hazir(b)) return;
    // Failures of the CAM windows also go to the status bar of this window.
    if (b.mesajGoster) cam_pencere::mesajKancasi() = b.mesajGoster;
    uretimProgramiPaneliCiz(*b.cekirdek, *b.sahne, *b.cam, ustte_, b.ncDosyasiSec);
  }
  const char* baslik() const override { return "CAM Programı"; }
  bool aktif(UygulamaBaglam&) override { return true; }

 private:
  bool& ustte_;
};

class ZerkaCamOperasyonPanel final : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& b) override {
    if (hazir(b)) camIslemPencereleriCiz(*b.cekirdek, *b.sahne, *b.cam);
  }
  const char* baslik() const override { return "CAM Operasyon"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaCamParcaOpPanel final : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& b) override {
    if (hazir(b)) parcaOpPencereleriCiz(*b.cekirdek, *b.sahne, *b.cam);
  }
  const char* baslik() const override { return "CAM Parça Op"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaCamTakimPanel final : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& b) override {
    if (hazir(b)) takimPencereleriCiz(*b.cekirdek, *b.sahne, *b.cam);
  }
  const char* baslik() const override { return "CAM Takım"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaCamTakimEkseniPanel final : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& b) override {
    if (hazir(b)) takimEkseniPencereleriCiz(*b.cekirdek, *b.sahne, *b.cam);
  }
  const char* baslik() const override { return "CAM Takım Ekseni"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaCamSimPanel final : public ZerkaPanel {
 public:
  explicit ZerkaCamSimPanel(VulkanBaglam* vb) : vb_(vb) {}
  // The panels go before the window's Vulkan context: a GPU stock engine is released with them.
  ~ZerkaCamSimPanel() override { camSimKutugunuBirak(); }
  void ciz(UygulamaBaglam& b) override {
    if (hazir(b)) camSimPaneliCiz(*b.cekirdek, *b.sahne, *b.cam, vb_);
  }
  const char* baslik() const override { return "CAM Simülasyon"; }
  bool aktif(UygulamaBaglam&) override { return true; }

 private:
  VulkanBaglam* vb_;
};

}  // namespace

void camPanelleriniEkle(PanelListesi& liste, bool& programUstte) {
  liste.ekle(std::make_unique<ZerkaCamProgramPanel>(programUstte));
  liste.ekle(std::make_unique<ZerkaCamOperasyonPanel>());
  liste.ekle(std::make_unique<ZerkaCamParcaOpPanel>());
  liste.ekle(std::make_unique<ZerkaCamTakimPanel>());
  liste.ekle(std::make_unique<ZerkaCamTakimEkseniPanel>());
}

void camSimPaneliniEkle(PanelListesi& liste, VulkanBaglam* vulkan) {
  liste.ekle(std::make_unique<ZerkaCamSimPanel>(vulkan));
}

}  // namespace zerka
