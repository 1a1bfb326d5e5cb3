/*
 * Connects the analysis and section system of a document to the user interface: the context's
 * callbacks, the commands, the workbench, the menu and the panels. The menu items call the
 * commands, which create an object for the current target body, open its window and switch the
 * analysis panel on. The callbacks and menu actions hold raw pointers to the context and the
 * analysis system, so both must outlive them.
 */
#include "zerka/kabuk/analiz_komutlari.h"

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/baglam/panel.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/belge.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/tasarim_komutlari.h"
#include "zerka/pencereler/analiz_pencereleri.h"

namespace zerka {

void analizBaglaminiKur(UygulamaBaglam& b, Belge& belge) {
  b.analiz = &belge.analiz;
  // Rows of the product tree: open the object's window, or delete it with its displays.
  UygulamaBaglam* bp = &b;
  analiz::AnalizSistemi* s = &belge.analiz;
  b.analizVeyaKesitPenceresiAc = [bp, s](uint32_t id) { return analizVeyaKesitPenceresiAc(*bp, *s, id); };
  // The caller passes an id without saying which kind it is. Analyses are tried first, and
  // sections only when no analysis was deleted; false means neither was.
  b.analizSil = [s](uint32_t id) { return s->analizSil(id) || s->kesitSil(id); };
  // Only the choice of a path happens here. What is written to it is up to the caller's sonuc,
  // which is moved on to the dialog.
  b.kesitDosyasiSec = [](bool svg, std::function<void(const std::string&)> sonuc) {
    DosyaSecimIstegi istek;
    istek.kaydet = true;
    istek.filtreler = {svg ? DosyaFiltresi{"SVG Çizimi (*.svg)", {"svg"}}
                           : DosyaFiltresi{"DXF Çizimi (*.dxf)", {"dxf"}}};
    istek.varsayilanUzanti = svg ? "svg" : "dxf";
    dosyaSec(std::move(istek), std::move(sonuc));
  };
}

VarlikId analizEkleKomut(UygulamaBaglam& b, uint8_t tur) {
  if (!b.analiz || !b.sahne) return VARLIK_YOK;
  // The warning is raised before the object is created and does not stop the command.
  yenidenKurulamayanUyar(b, {hedefGovde(*b.sahne)}, "analiz");
  const VarlikId id = b.analiz->analizEkle(tur, hedefGovde(*b.sahne));
  // The window and panel are touched only for a real id, so a refused creation leaves the
  // interface as it was and VARLIK_YOK goes back to the caller.
  if (id != VARLIK_YOK) {
    analizPenceresiAc(id);
    b.analiz->panelGoster = true;
  }
  return id;
}

// Same steps as analizEkleKomut, but a section has no kind and opens the section window.
VarlikId kesitEkleKomut(UygulamaBaglam& b) {
  if (!b.analiz || !b.sahne) return VARLIK_YOK;
  yenidenKurulamayanUyar(b, {hedefGovde(*b.sahne)}, "kesit");
  const VarlikId id = b.analiz->kesitEkle(hedefGovde(*b.sahne));
  if (id != VARLIK_YOK) {
    kesitPenceresiAc(id);
    b.analiz->panelGoster = true;
  }
  return id;
}

void kesitListesiKomut(UygulamaBaglam& b) {
  tumKesitleriGoster();
  // The section windows are asked for even without an analysis system; only the panel flag needs
  // one.
  if (b.analiz) b.analiz->panelGoster = true;
}

void analizWorkbenchKaydet(Cekirdek& cekirdek, analiz::AnalizSistemi& sistem) {
  analiz::AnalizSistemi* s = &sistem;
  cekirdek.workbenchler().kaydet({"analiz", "Analiz", "🔬", [s](Cekirdek&) { s->panelGoster = true; }, {}});
}

void analizMenuOgeleriniKaydet(UygulamaBaglam& baglam) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  // Reads the scene through the context each time it is called, so it follows a scene that is set
  // or replaced after registration.
  auto govdeVar = [b](Cekirdek&) { return b->sahne && sahnedeGovdeVar(*b->sahne); };
  // The menu lists "Süreklilik" before "Zebra", whose kinds are 6 and 5.
  const struct {
    const char* etiket;
    const char* simge;
    uint8_t tur;
  } turler[] = {{"Çekme Açısı", "◿", 0}, {"Undercut", "⛏", 1},     {"Et Kalınlığı", "▤", 2},
                {"Radius", "◜", 3},      {"Kurvatür", "◠", 4},     {"Süreklilik", "≈", 6},
                {"Zebra", "▦", 5},       {"Yansıma Hattı", "◍", 7}};
  for (const auto& t : turler) {
    // A copy for the lambda: t refers to an array that is gone once this function returns, while
    // the menu action runs much later.
    const uint8_t tur = t.tur;
    menuOgesiEkle(
        liste, "Analiz", t.etiket, t.simge, [b, tur](Cekirdek&) { analizEkleKomut(*b, tur); }, "analiz",
        govdeVar);
  }
  menuOgesiEkle(
      liste, "Analiz", "Kesit Düzlemi", "✂", [b](Cekirdek&) { kesitEkleKomut(*b); }, "analiz", govdeVar);
  // Gets no body condition, unlike the items above, since listing sections needs no target body.
  menuOgesiEkle(liste, "Analiz", "Kesit Listesi", "≣", [b](Cekirdek&) { kesitListesiKomut(*b); }, "analiz",
                {});
}

void analizPanelleriniEkle(PanelListesi& liste) {
  liste.ekle(std::make_unique<ZerkaAnalizPanel>());
  liste.ekle(std::make_unique<ZerkaKesitPanel>());
}

}  // namespace zerka
