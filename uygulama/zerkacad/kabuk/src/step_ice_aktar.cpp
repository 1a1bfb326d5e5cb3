// STEP import: the file (or its geometry cache) is read and meshed on a pool worker; the
// completion builds the groups and body nodes on the main thread in one GPU upload batch.
#include <memory>
#include <string>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/step_ithal.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

constexpr const char* STEP_GOREVI = "STEP İçe Aktar";

// Geometry is moved out of d, so a HazirDugum can be added only once. An empty name keeps whatever
// ithalGovdeEkle gave the node.
Dugum* govdeEkle(Sahne& sahne, geometri::HazirDugum& d, VarlikId ebeveyn) {
  Dugum* n = sahne.ithalGovdeEkle(std::move(d.govde), std::move(d.ag), std::move(d.kenarlar),
                                  std::move(d.noktalar), ebeveyn);
  if (!d.ad.empty()) n->ad = d.ad;
  return n;
}

// Recurses depth first and counts bodies, not groups. A childless node becomes a body directly
// under ebeveyn, or nothing if it has no body; a node with children becomes a group, its own body
// placed inside. A node with a body and two body leaves gives one group and raises sayi by 3.
void dugumEkle(Sahne& sahne, geometri::HazirDugum& d, VarlikId ebeveyn, size_t& sayi) {
  if (d.cocuklar.empty()) {
    if (!d.govdeVar) return;
    govdeEkle(sahne, d, ebeveyn);
    ++sayi;
    return;
  }
  const VarlikId grup = sahne.grupEkle(d.ad.empty() ? std::string("Grup") : d.ad, ebeveyn);
  if (d.govdeVar) {
    govdeEkle(sahne, d, grup);
    ++sayi;
  }
  for (geometri::HazirDugum& c : d.cocuklar) dugumEkle(sahne, c, grup, sayi);
}

}  // namespace

size_t stepAgaciniEkle(Sahne& sahne, std::vector<geometri::HazirDugum>& kokler, const std::string& ad) {
  if (sahne.gpuVar()) {
    // The device is idle before the one-shot command batch opens. The batch must be closed by the
    // matching call below, under the same gpuVar test.
    sahne.vulkan().bekle();
    sahne.vulkan().tekSeferlikKomutBasla();
  }
  const VarlikId dosya = sahne.grupEkle(ad, VARLIK_YOK);
  sahne.dunya().ekle<SimgeBilesen>(dosya, {"📦"});
  size_t sayi = 0;
  for (geometri::HazirDugum& k : kokler) dugumEkle(sahne, k, dosya, sayi);
  if (sahne.gpuVar()) sahne.vulkan().tekSeferlikKomutBitir();
  return sayi;
}

void stepIceAktarKomut(UygulamaBaglam& baglam) {
  UygulamaBaglam* b = &baglam;
  stepDosyasiSec(false, [b](const std::string& yol) { stepYol(*b, yol); });
}

// sonuc is optional. A refused call answers false at once; otherwise the answer waits for the
// completion.
void stepYol(UygulamaBaglam& baglam, const std::string& yol, KomutSonucu sonuc) {
  if (yol.empty() || !baglam.cekirdek || !baglam.sahne) {
    if (sonuc) sonuc(false);
    return;
  }
  if (baglam.sonDosyaEkle) baglam.sonDosyaEkle(yol);
  const std::string ad = uzantisizDosyaAdi(yol);
  // Shared by the worker, which fills it, and the completion, which reads it afterwards.
  auto kokler = std::make_shared<std::vector<geometri::HazirDugum>>();
  // What the person is told besides the count: a cache passed over, or why nothing was read.
  auto bildirim = std::make_shared<std::string>();
  UygulamaBaglam* b = &baglam;
  // Path and name are captured by copy, but b is a raw pointer, so baglam must outlive the task.
  baglam.cekirdek->gorevHavuzu().gonder(
      STEP_GOREVI,
      [kokler, bildirim, yol](GorevBaglam& g) { *kokler = geometri::stepIthalEt(yol, g, bildirim.get()); },
      [b, kokler, bildirim, ad, sonuc] {
        if (kokler->empty()) {
          if (b->mesajGoster)
            b->mesajGoster(bildirim->empty() ? std::string("STEP okunamadı / boş") : *bildirim);
          if (sonuc) sonuc(false);
          return;
        }
        const size_t sayi = stepAgaciniEkle(*b->sahne, *kokler, ad);
        // The bodies now belong to the scene; only emptied nodes are dropped here.
        kokler->clear();
        if (b->tumunuSigdir) b->tumunuSigdir();
        if (b->belgeAdiAyarla) b->belgeAdiAyarla(ad);
        if (b->mesajGoster)
          b->mesajGoster(std::to_string(sayi) + " gövde içe aktarıldı" +
                         (bildirim->empty() ? "" : "; " + *bildirim));
        if (sonuc) sonuc(true);
      });
}

}  // namespace zerka
