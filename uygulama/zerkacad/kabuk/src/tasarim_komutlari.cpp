/*
 * Turns menu choices into part features, edge operations and wireframe or surface items. Two
 * constant tables drive it: the registration functions make one menu entry per row, and the
 * entry's callback passes the row's tip to a command. The command works out its sketch and target
 * body from the sketch being edited and the selection, asks the part design or GSD system for the
 * feature, then opens its window. A missing input or a failed creation ends in a status message
 * instead. The menu conditions use the same sketch lookups as the commands, so the two agree on
 * what is usable.
 */
#include "zerka/kabuk/tasarim_komutlari.h"

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/parca/delik_yerlesimi.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/parca/profil.h"

namespace zerka {

namespace {

// One row drives both the menu entry and featureKomutu: the two flags decide which inputs are
// looked up, and the texts say which one was missing.
struct FeatureSatiri {
  const char* tip;
  const char* etiket;
  const char* simge;
  bool sketch;  // needs the sketch being edited
  bool hedef;   // needs a selected body
  const char* sketchYok;
  const char* ipucu;  // the disabled item's hint: what to select
  const char* hedefYok;
  const char* basarisiz;
};

// An empty text belongs to an input whose flag is false, so featureKomutu does not reach it. The
// labels double as lookup keys: featureMenuOgeleriniKaydet repeats those of Pad and Pocket when it
// sets their masks, so a label must be changed in both places.
constexpr FeatureSatiri FEATURELAR[] = {
    {"pad", "Pad (Kabartma)", "⬒", true, false, "Pad için önce bir sketch açın/seçin",
     "Pad için kapalı profilli bir sketch seçin (ağaçta veya görünümde) ya da bir sketch'i düzenleyin", "",
     "Pad başlatılamadı — sketch profili kapalı mı?"},
    {"pocket", "Pocket (Cep)", "⬓", true, true, "Pocket için önce bir sketch açın/seçin",
     "Pocket için kapalı profilli bir sketch ile hedef katı gövdeyi seçin ya da bir sketch'i düzenleyin",
     "Pocket için bir hedef katı gövde seçin", "Pocket başlatılamadı"},
    {"shaft", "Shaft (Döndür)", "⟳", true, false, "Shaft için önce bir sketch açın/seçin",
     "Shaft için kapalı profilli bir sketch seçin ya da bir sketch'i düzenleyin", "",
     "Shaft başlatılamadı — sketch profili kapalı mı?"},
    {"groove", "Groove (Oyuk)", "◠", true, true, "Groove için önce bir sketch açın/seçin",
     "Groove için kapalı profilli bir sketch ile hedef katı gövdeyi seçin ya da bir sketch'i düzenleyin",
     "Groove için bir hedef katı gövde seçin", "Groove başlatılamadı"},
    {"hole", "Hole (Delik)", "◎", false, true, "", "Hole için bir katı gövde seçin",
     "Hole için bir hedef katı gövde seçin", "Hole başlatılamadı"},
};

// grup is more than a menu heading: "Tel-Kafes" rows are created without a sketch, and a row with
// another group is treated as a surface that needs one.
struct GsdSatiri {
  const char* grup;
  const char* etiket;
  const char* simge;
  const char* tip;
};

constexpr GsdSatiri GSD_OGELERI[] = {
    {"Tel-Kafes", "Nokta", "•", "nokta"},
    {"Tel-Kafes", "Çizgi", "╱", "cizgi"},
    {"Tel-Kafes", "Çember", "◯", "cember"},
    {"Tel-Kafes", "Spline", "∿", "spline"},
    {"Yüzey", "Yüzey Extrude", "▱", "yuzeyExtrude"},
    {"Yüzey", "Yüzey Revolve", "◗", "yuzeyRevolve"},
};

void mesaj(UygulamaBaglam& b, const char* metin) {
  if (b.mesajGoster) b.mesajGoster(metin);
}

VarlikId duzenlenenSketch(const UygulamaBaglam& b) { return b.sketchDurumu ? b.sketchDurumu->duzenlenenSketch : 0; }

// The sketch a feature is built from: the one being edited, else the first selected sketch, in
// selection order, whose lines close a profile.
VarlikId featureSketchi(const UygulamaBaglam& b) {
  if (const VarlikId d = duzenlenenSketch(b); d != VARLIK_YOK) return d;
  if (!b.sahne || !b.cekirdek) return VARLIK_YOK;
  for (const VarlikId id : b.sahne->seciliVarliklar())
    if (const eskiz::EskizVeri* e = eskizBul(b.cekirdek->dunya(), id); e && parca::kapaliProfilVar(*e))
      return id;
  return VARLIK_YOK;
}

// The sketch a surface is built from: the one being edited, else the first selected sketch that
// holds a line, arc or curve to sweep.
VarlikId yuzeySketchi(const UygulamaBaglam& b) {
  if (const VarlikId d = duzenlenenSketch(b); d != VARLIK_YOK) return d;
  if (!b.sahne || !b.cekirdek) return VARLIK_YOK;
  for (const VarlikId id : b.sahne->seciliVarliklar())
    if (const eskiz::EskizVeri* e = eskizBul(b.cekirdek->dunya(), id);
        e && !parca::eskizSegmentleri(*e).empty())
      return id;
  return VARLIK_YOK;
}

}  // namespace

// First selected entity, in selection order, that carries a valid body. A selected id may have no
// node or no body, a sketch for instance, so both are tested before the body is used.
VarlikId hedefGovde(Sahne& sahne) {
  for (const VarlikId id : sahne.seciliVarliklar()) {
    const Dugum* d = sahne.dugum(id);
    if (d && d->govde && d->govde->gecerli()) return id;
  }
  return VARLIK_YOK;
}

// A selected body wins. With none selected, the scene's single visible valid solid is taken, so a
// one-part document needs no picking. One visible and one hidden solid give the visible one; two
// visible solids give VARLIK_YOK, since the choice would be arbitrary.
VarlikId featureHedefi(Sahne& sahne) {
  if (const VarlikId secili = hedefGovde(sahne); secili != VARLIK_YOK) return secili;
  VarlikId tek = VARLIK_YOK;
  for (const Dugum& d : sahne.dugumler()) {
    // Bodies without a solid, such as plain surfaces, do not count as candidates and so do not
    // make the choice ambiguous.
    if (!d.govde || !d.govde->gecerli() || d.govde->altSekilSayisi(TopAbs_SOLID) == 0 ||
        !sahne.gorunurMu(d.varlik))
      continue;
    if (tek != VARLIK_YOK) return VARLIK_YOK;
    tek = d.varlik;
  }
  return tek;
}

bool sketchDuzenleniyor(const UygulamaBaglam& b) { return duzenlenenSketch(b) != 0; }

// An unknown tip or a missing part design system is ignored silently. The sketch is checked before
// the target, so Pocket with neither asks for the sketch first. The window opens last, after a
// hole has been placed.
void featureKomutu(UygulamaBaglam& b, const std::string& tip) {
  const FeatureSatiri* satir = nullptr;
  for (const FeatureSatiri& s : FEATURELAR)
    if (tip == s.tip) satir = &s;
  if (!satir || !b.partDesign) return;
  const VarlikId sketch = satir->sketch ? featureSketchi(b) : VARLIK_YOK;
  if (satir->sketch && sketch == VARLIK_YOK) return mesaj(b, satir->sketchYok);
  const VarlikId hedef = satir->hedef && b.sahne ? featureHedefi(*b.sahne) : VARLIK_YOK;
  if (satir->hedef && hedef == VARLIK_YOK) return mesaj(b, satir->hedefYok);
  const VarlikId id = b.partDesign->featureEkle(tip, sketch, hedef);
  if (id == VARLIK_YOK) return mesaj(b, satir->basarisiz);
  // A new hole starts on the picked face (or the target's top face), sized to fit it.
  if (tip == "hole") parca::delikYerlestir(*b.partDesign, id);
  if (b.featurePenceresiAc) b.featurePenceresiAc(id);
}

// Creates nothing itself: it switches to selection mode 2 if needed and opens the input box, where
// yaricap chooses between a radius and a distance.
void kenarIslemKomutu(UygulamaBaglam& b, ArayuzDurumu& durum, bool yaricap) {
  if (b.sahne && b.sahne->kip() != 2) b.sahne->secimKipiAyarla(2);
  durum.pahKutusuAcik = true;
  durum.pahKutusuYaricap = yaricap;
  mesaj(b, yaricap ? "Kenar(lar) seçin → yarıçap girip Uygula" : "Kenar(lar) seçin → mesafe girip Uygula");
}

// Wireframe items take no sketch, hence VARLIK_YOK as the source. A missing GSD system and a
// failed creation give the same message.
void gsdTelKafesEkle(UygulamaBaglam& b, const std::string& tip) {
  const VarlikId id = b.gsd ? b.gsd->featureEkle(tip, VARLIK_YOK) : VARLIK_YOK;
  if (id == VARLIK_YOK) return mesaj(b, "GSD öğesi başlatılamadı");
  if (b.gsdPenceresiAc) b.gsdPenceresiAc(id);
}

// The sketch is looked up again here, because a command can be called without passing through the
// menu's condition.
void gsdYuzeyEkle(UygulamaBaglam& b, const std::string& tip) {
  const VarlikId sketch = yuzeySketchi(b);
  if (sketch == VARLIK_YOK) return mesaj(b, "Yüzey için önce bir sketch açın/seçin");
  const VarlikId id = b.gsd ? b.gsd->featureEkle(tip, sketch) : VARLIK_YOK;
  if (id == VARLIK_YOK) return mesaj(b, "Yüzey başlatılamadı — sketch profili geçerli mi?");
  if (b.gsdPenceresiAc) b.gsdPenceresiAc(id);
}

// baglam.cekirdek must be set already. The callbacks keep a raw pointer to baglam, which therefore
// has to outlive the menu entries.
void featureMenuOgeleriniKaydet(UygulamaBaglam& baglam) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  for (const FeatureSatiri& s : FEATURELAR) {
    const std::string tip = s.tip;
    std::function<bool(Cekirdek&)> etkin;
    // The conditions are evaluated on each call, so they follow the current selection. Only the
    // sketch is tested for rows that need one: Pocket can be enabled with no target, and
    // featureKomutu then asks for the body.
    if (s.sketch)
      etkin = [b](Cekirdek&) { return featureSketchi(*b) != VARLIK_YOK; };
    else
      etkin = [b](Cekirdek&) { return b->sahne && sahnedeGovdeVar(*b->sahne); };
    menuOgesiEkle(liste, "Feature", s.etiket, s.simge, [b, tip](Cekirdek&) { featureKomutu(*b, tip); }, "part",
                  std::move(etkin));
    // The hint is set on the stored entry, found again by the group and label it was just added
    // under.
    if (MenuOge* o = liste.bul("Feature", s.etiket)) o->kapaliIpucu = s.ipucu;
  }
  uint32_t yuzler = 0;
  // Both ends are included: kinds 2, 3, 4, 5 and 6 are joined into one mask, used for Pad and
  // Pocket.
  for (uint32_t k = 2; k <= 6; ++k) yuzler |= baglamBiti(k);
  baglamMaskesiAyarla(liste, "Feature", "Pad (Kabartma)", yuzler, 0, 255);
  baglamMaskesiAyarla(liste, "Feature", "Pocket (Cep)", yuzler, 0, 255);
}

// Both baglam and durum are captured by address, so both must outlive the menu list's callbacks.
void islemVeGsdMenuOgeleriniKaydet(UygulamaBaglam& baglam, ArayuzDurumu& durum) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  ArayuzDurumu* d = &durum;
  menuOgesiEkle(liste, "İşlem", "Pah (3B)", "◺", [b, d](Cekirdek&) { kenarIslemKomutu(*b, *d, false); }, "part",
                {});
  menuOgesiEkle(liste, "İşlem", "Kenar Yuvarlat (3B)", "◜", [b, d](Cekirdek&) { kenarIslemKomutu(*b, *d, true); },
                "part", {});
  uint32_t yuzVeKenarlar = 0;
  // A wider range than for Pad and Pocket: kinds 2 to 10, which contains their 2 to 6.
  for (uint32_t k = 2; k <= 10; ++k) yuzVeKenarlar |= baglamBiti(k);
  baglamMaskesiAyarla(liste, "İşlem", "Kenar Yuvarlat (3B)", yuzVeKenarlar, 0, 255);
  baglamMaskesiAyarla(liste, "İşlem", "Pah (3B)", yuzVeKenarlar, 0, 255);

  for (const GsdSatiri& s : GSD_OGELERI) {
    const std::string tip = s.tip;
    // Compared as std::string because == on two const char* would compare addresses, not text.
    if (std::string(s.grup) == "Tel-Kafes")
      menuOgesiEkle(liste, s.grup, s.etiket, s.simge, [b, tip](Cekirdek&) { gsdTelKafesEkle(*b, tip); }, "gsd", {});
    else
      menuOgesiEkle(liste, s.grup, s.etiket, s.simge, [b, tip](Cekirdek&) { gsdYuzeyEkle(*b, tip); }, "gsd",
                    [b](Cekirdek&) { return yuzeySketchi(*b) != VARLIK_YOK; });
    if (MenuOge* o = liste.bul(s.grup, s.etiket); o && std::string(s.grup) != "Tel-Kafes")
      o->kapaliIpucu = "Yüzey için çizgi içeren bir sketch seçin (ağaçta) ya da bir sketch'i düzenleyin";
  }
}

}  // namespace zerka
