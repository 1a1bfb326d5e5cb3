#pragma once
// The analysis windows (one per analysis) and the section windows (the list of all planes and one
// detail window per plane), their panel adapters, and the product-tree opener.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "zerka/baglam/panel.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class Cekirdek;
class Sahne;
struct UygulamaBaglam;
namespace analiz {
class AnalizSistemi;
class AnalizNesnesi;
class KesitDuzlemi;
}  // namespace analiz

// Open flags of the analysis windows by analysis id.
std::map<VarlikId, bool>& analizPencereleri();
void analizPenceresiAc(VarlikId id);
// `serbestAlan`: the view's uncovered part (x, y, w, h) where new windows open beside the part.
void analizPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, analiz::AnalizSistemi& sistem,
                          const float* serbestAlan = nullptr);
void analizPenceresiCiz(Cekirdek& cekirdek, Sahne& sahne, analiz::AnalizSistemi& sistem,
                        analiz::AnalizNesnesi& a);
// A full-width button that starts (or, during the same pick, cancels) a pick of the system.
void secimDugmesi(analiz::AnalizSistemi& sistem, VarlikId sahip, uint8_t tur, const char* etiket,
                  std::function<void()> bitti);

// Open flags of the section windows by plane id; the list window's flag.
std::map<VarlikId, bool>& kesitPencereleri();
bool& kesitListesiGorunur();
void kesitPenceresiAc(VarlikId id);
bool kesitPenceresiGorunur(VarlikId id);
void tumKesitleriGoster();
// Draws the list window and every open detail window; exports ask the context for a file and
// report through its message hook.
void kesitPencereleriCiz(UygulamaBaglam& baglam);
void kesitPenceresiCiz(UygulamaBaglam& baglam, analiz::KesitDuzlemi& k);
// What the plane's "Mesafe" is measured from: "Referans: <body> merkezi", "Referans: <body> yüzeyinde
// seçilen nokta" or "Referans: sabit nokta (x, y, z)".
std::string kesitReferansi(Sahne& sahne, const analiz::KesitDuzlemi& k);
bool kapakKombosu(analiz::AnalizSistemi& sistem);
// Axis class of a normal: 0 X, 1 Y, 2 Z, 3 -X, 4 -Y, 5 -Z, 6 "Serbest".
int eksenSinifi(const Vec3<float>& n);
Vec3<float> eksenYonu(int sinif);
const char* eksenAdi(int sinif);
// Starts the export of a plane's section: the context's file dialog, then the file and a message.
void kesitDisaAktarBaslat(UygulamaBaglam& baglam, VarlikId kesit, bool svg);

// Closes every analysis and section window, the list included: nothing of a document that is
// replaced stays on screen.
void analizPencereleriniKapat();

// Opens the window of an analysis (making it active) or of a section plane; false for other ids.
bool analizVeyaKesitPenceresiAc(UygulamaBaglam& baglam, analiz::AnalizSistemi& sistem, VarlikId id);

// Panel adapters of the shell: "Analiz" draws the analysis windows, "Kesit" the section windows.
class ZerkaAnalizPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Analiz"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

class ZerkaKesitPanel : public ZerkaPanel {
 public:
  void ciz(UygulamaBaglam& baglam) override;
  const char* baslik() const override { return "Kesit"; }
  bool aktif(UygulamaBaglam&) override { return true; }
};

}  // namespace zerka
