/*
 * Connects menu, shortcuts, ribbon, toolbars, context ring and command palette to one document's
 * context, and draws them in the ImGui frame. komutYuzeyleriniKur comes first: it creates the
 * context engine and registers listeners that hold raw pointers to the surfaces, the context and
 * the interface state, so those objects must keep their addresses. After that
 * hoverVeBaglamGuncelle turns the scene's highlight into the current hover and context, and
 * jestleriIsle hands that hover and the mouse state to the gesture recogniser, whose listener may
 * open the ring. The palette has its search sources rebuilt by universalKaynaklariKur whenever it
 * opens.
 */
#include "zerka/kabuk/komut_yuzeyleri.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/dosya_komutlari.h"
#include "zerka/kabuk/hizli3d.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/sketch_editoru.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/ui/pasta_menusu.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

// Both ways a shortcut can end come through here: at once from the table's bildirim, or later from
// the completion callback of a save or an open.
void komutCalistiYayinla(Cekirdek& c, const std::string& etiket, bool basarili) {
  KomutCalisti k;
  k.ad = etiket.c_str();
  k.kategori = "Kısayol";
  k.kaynak = "kisayol";
  k.basarili = basarili;
  c.olaylar().yayinla(k, etiket.c_str(), OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
}

MenuOge yeniOge(const char* grup, const char* etiket, const char* simge,
                std::function<void(Cekirdek&)> eylem) {
  MenuOge o;
  o.grup = grup;
  o.etiket = etiket;
  o.simge = simge;
  o.eylem = std::move(eylem);
  return o;
}

// Inserts the items right after the item (grup, sonra), or at the end when there is none.
void sonrasinaEkle(MenuListesi& liste, const char* grup, const char* sonra, std::vector<MenuOge> yeni) {
  std::vector<MenuOge>& v = liste.ogeler();
  auto it =
      std::find_if(v.begin(), v.end(), [&](const MenuOge& o) { return o.grup == grup && o.etiket == sonra; });
  // The end iterator must not be advanced, hence the choice. If "Yeni Belge" stands at index 0,
  // the new items go in from index 1 and keep their own order; if it is not registered yet, they
  // land at the end of the whole list.
  v.insert(it == v.end() ? v.end() : it + 1, std::make_move_iterator(yeni.begin()),
           std::make_move_iterator(yeni.end()));
}

// Condenses the application state into the plain numbers the context engine works on. The modes
// exclude each other and the first match wins: reference picking (1), then CAM selection (2), then
// measuring (3). With none of them active, d.mod keeps its default.
baglam::BaglamDurumu baglamDurumu(UygulamaBaglam& b, bool camSecimi) {
  baglam::BaglamDurumu d;
  d.workbench = b.cekirdek->workbenchler().aktif();
  d.eskizAraci = b.sketchDurumu && !b.sketchDurumu->arac.empty();
  if (b.refSecim && b.refSecim->aktif()) {
    d.mod = 1;
  } else if (camSecimi) {
    // camSecimi comes from the caller, since nothing read here tells whether a CAM selection is
    // running. If reference picking is active at the same time, this branch is not reached.
    d.mod = 2;
  } else if (b.olcum && b.olcum->aktif && b.olcum->kip != 2) {
    // The measuring window on its settings tab (kip 2) does not count as measuring, so the
    // ordinary context applies there.
    d.mod = 3;
  }
  const std::vector<VarlikId> secili = b.sahne->seciliVarliklar();
  d.secimSayisi = static_cast<uint32_t>(secili.size());
  // secimTuru follows the selection mode, not what is selected: it is set even when the selection
  // is empty. Check secimVar or secimSayisi before relying on it.
  switch (b.sahne->kip()) {
    case secim_kipi::Yuz:
      d.secimTuru = 3;
      break;
    case secim_kipi::Kenar:
      d.secimTuru = 2;
      break;
    case secim_kipi::Nokta:
      d.secimTuru = 1;
      break;
    default:
      d.secimTuru = 4;
      break;
  }
  d.secimVar = !secili.empty();
  return d;
}

}  // namespace

// The actions and bildirim share one optional result. An action that knows its outcome stores it
// and bildirim publishes it; an action that leaves it unset causes no event from bildirim. The
// lambdas keep the address of the context, which therefore has to outlive the shortcut table.
void kisayollariKur(KisayolTablosu& kisayollar, UygulamaBaglam& baglam) {
  Cekirdek* c = baglam.cekirdek;
  UygulamaBaglam* b = &baglam;
  // What the last shortcut did; unset while its outcome is still coming (a dialog or a task).
  auto sonuc = std::make_shared<std::optional<bool>>();
  kisayollar.ekle({90, true, false, false, "Geri Al", [c, sonuc] {
                     *sonuc = c->geriAlYigini().geriAlinabilir();
                     c->geriAl();
                   }});
  kisayollar.ekle({89, true, false, false, "Yinele", [c, sonuc] {
                     *sonuc = c->geriAlYigini().yinelenebilir();
                     c->yinele();
                   }});
  kisayollar.ekle({83, true, false, false, "Kaydet (.zerkacad)", [b, c, sonuc] {
                     // The outcome is known only when the callback runs, so the shared result is
                     // cleared and the callback publishes the event itself. Storing a value here
                     // as well would publish the command twice.
                     sonuc->reset();
                     zerkaKaydetKomut(
                         *b, [c](bool tamam) { komutCalistiYayinla(*c, "Kaydet (.zerkacad)", tamam); });
                   }});
  kisayollar.ekle({79, true, false, false, "Aç (.zerkacad)", [b, c, sonuc] {
                     sonuc->reset();
                     zerkaAcKomut(*b, [c](bool tamam) { komutCalistiYayinla(*c, "Aç (.zerkacad)", tamam); });
                   }});
  // In a sketch, Ctrl+A selects all of its geometry; elsewhere it does nothing.
  kisayollar.ekle({65, true, false, false, "Tümünü Seç", [b, sonuc] {
                     sonuc->reset();
                     const int n = sketchTumunuSec(*b);
                     // A negative count gives no message; zero is still reported as "0 sketch
                     // öğesi seçildi". The shared result stays unset, so this shortcut publishes
                     // no command event.
                     if (n >= 0 && b->mesajGoster)
                       b->mesajGoster(std::to_string(n) + " sketch öğesi seçildi");
                   }});
  kisayollar.bildirim = [c, sonuc](const std::string& etiket) {
    if (sonuc->has_value()) komutCalistiYayinla(*c, etiket, **sonuc);
    // Cleared after each report so that a result cannot be credited to the next shortcut.
    sonuc->reset();
  };
}

// Group names are the link to the menu: they have to match the grup text of the registered items
// letter for letter. A group added to grupSirasi needs an entry in grupBasliklari too if it is to
// have its own heading, as the present ones do.
ui::SeritAyar seritAyari(KomutYuzeyleri& y) {
  ui::SeritAyar a;
  a.grupSirasi = {"Düzenle",   "Sketch", "Çizim",  "Geometri", "Boolean", "Feature", "İşlem",
                  "Tel-Kafes", "Yüzey",  "Analiz", "Döküm",    "CAM",     "Kısıt",   "Dosya"};
  a.gizliGruplar = {"Görünüm", "Ölçüm", "Makro"};
  a.grupBasliklari = {{"Düzenle", "DÜZENLE"},      {"Geometri", "PRİMİTİF KATI"},
                      {"Boolean", "BOOLEAN"},      {"Feature", "FEATURE"},
                      {"İşlem", "PAH / YUVARLAT"}, {"Tel-Kafes", "TEL-KAFES"},
                      {"Yüzey", "YÜZEY"},          {"Sketch", "ESKİZ"},
                      {"Çizim", "ÇİZİM"},          {"Analiz", "ANALİZ"},
                      {"Döküm", "DÖKÜM"},          {"CAM", "CAM"},
                      {"Kısıt", "KISIT"},          {"Dosya", "DOSYA"}};
  KomutYuzeyleri* yp = &y;
  // Evaluated on demand, so the ribbon follows the latest context without being configured again.
  // Category 0 has no bit of its own and gives an empty mask, the same as having no engine.
  a.aktifBaglamMaskesi = [yp](Cekirdek&) -> uint32_t {
    if (!yp->baglamMotoru) return 0;
    const uint8_t k = yp->baglamMotoru->sonBaglam().kategori;
    return k == 0 ? 0u : baglamBiti(k);
  };
  a.sagAlan = [](Cekirdek&) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextDisabled("%.0f FPS", ImGui::GetIO().Framerate);
  };
  return a;
}

// baglam.cekirdek and baglam.sahne are dereferenced without a check and must be set. Register the
// menu items before this call, since the file commands look for their place next to an existing
// item and the toolbars are filled from the menu further down.
void komutYuzeyleriniKur(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum,
                         KisayolTablosu& kisayollar) {
  Cekirdek& c = *baglam.cekirdek;
  UygulamaBaglam* b = &baglam;
  KomutYuzeyleri* yp = &y;
  // The listeners below fetch the engine through yp at the time they run and test it for null, so
  // they hold no pointer to the engine itself.
  y.baglamMotoru = std::make_unique<baglam::BaglamMotoru>(*baglam.sahne, c);

  // Open and save after "Yeni Belge"; the view toggles of this window at the end of their group.
  MenuListesi& liste = c.menuListesi();
  sonrasinaEkle(liste, "Dosya", "Yeni Belge",
                {yeniOge("Dosya", "Aç (.zerkacad)...", "📂", [b](Cekirdek&) { zerkaAcKomut(*b); }),
                 yeniOge("Dosya", "Kaydet (.zerkacad)...", "💾", [b](Cekirdek&) { zerkaKaydetKomut(*b); }),
                 yeniOge("Dosya", "Farklı Kaydet (.zerkacad)...", "💾",
                         [b](Cekirdek&) { zerkaFarkliKaydetKomut(*b); })});
  ArayuzDurumu* d = &durum;
  liste.ekle(yeniOge("Görünüm", "Hover Bilgi Kartı", "",
                     [d](Cekirdek&) { d->hoverKartiAcik = !d->hoverKartiAcik; }));
  liste.ekle(yeniOge("Görünüm", "Bağlam İpucu (HUD)", "",
                     [d](Cekirdek&) { d->baglamIpucuAcik = !d->baglamIpucuAcik; }));

  // Every gesture is published. A right click or right long press opens the context ring, unless
  // the middle button is held or a sketch tool runs (its right click cancels the tool). Left clicks
  // select, so they open no ring.
  y.jestler.dinle([yp, b](const girdi::FareJesti& j) {
    Cekirdek& ck = *b->cekirdek;
    FareJestiOldu olay;
    olay.jest = j.tur;
    olay.eleman = j.hover.tur;
    olay.hedef = j.hover.varlik;
    ck.olaylar().yayinla(olay, nullptr, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
    // Gestures that cannot open a ring leave here, after they have been published. ortaBasili is
    // the state jestleriIsle stored for the current frame.
    if (!((j.tur == girdi::Tik || j.tur == girdi::UzunBasma) && j.dugme == 3) || yp->ortaBasili) return;
    if (j.tur == girdi::Tik && b->sketchDurumu && !b->sketchDurumu->arac.empty()) return;
    const baglam::BaglamSonucu* s = yp->baglamMotoru ? &yp->baglamMotoru->sonBaglam() : nullptr;
    // The flag tells sagTikHalkasi that the gesture has already opened a ring, so the same right
    // click does not open a second one. It is set only when opening succeeded.
    if (baglamHalkasiAc(yp->halka, s, ck.workbenchler().aktif(), j)) yp->halka.oneriAcildi = true;
  });
  Sahne* sahne = baglam.sahne;
  y.halka.agirlikAc = [d, sahne](VarlikId e) {
    return hizli3dAc(d->hizli3d, *sahne, e, ImGui::GetIO().MousePos);
  };
  // Runs when the hover is reported as changed. It asks for more frames so that what depends on
  // the hover gets redrawn even without further input, then publishes the new hover; the previous
  // one is not used.
  y.hover.dinle([b](const girdi::HoverBilgi& yeni, const girdi::HoverBilgi&) {
    kareIste(4);
    HoverDegisti olay;
    olay.hedef = yeni.varlik;
    olay.eleman = yeni.tur;
    b->cekirdek->olaylar().yayinla(olay, nullptr, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
  });

  kisayollariKur(kisayollar, baglam);

  y.aracCubuklari.menudenAdaylar(c, "");
  ui::AracCubugu cubuk;
  cubuk.ad = "geometri_cubugu";
  cubuk.baslik = "Geometri";
  cubuk.yapisma = 3;
  cubuk.gorunur = false;
  // The bar is added before menudenDoldur, which refers to it by this name.
  y.aracCubuklari.ekle(cubuk);
  y.aracCubuklari.menudenDoldur(c, "geometri_cubugu", "Geometri");
  // Set once by hand, because the subscription below reports only later changes and the workbench
  // already active would otherwise be missed.
  y.aracCubuklari.workbenchAyarla(c.workbenchler().aktif());
  c.olaylar().abone<WorkbenchDegisti>([yp, b](const WorkbenchDegisti&) {
    yp->aracCubuklari.workbenchAyarla(b->cekirdek->workbenchler().aktif());
  });

  y.serit.ayar() = seritAyari(y);
}

// Packs one frame of ImGui mouse state for the gesture recogniser. The hover is whatever
// hoverVeBaglamGuncelle stored last, so calling that first gives gestures the element under the
// cursor in this frame.
void jestleriIsle(KomutYuzeyleri& y, bool engel) {
  const ImGuiIO& io = ImGui::GetIO();
  girdi::FareKareGirdisi g;
  g.sol = io.MouseDown[0];
  g.sag = io.MouseDown[1];
  g.orta = io.MouseDown[2];
  g.konum = {io.MousePos.x, io.MousePos.y};
  g.tekerlek = io.MouseWheel;
  g.dt = io.DeltaTime;
  g.engel = engel;
  g.hover = y.hover.simdiki();
  // Stored before kareIsle, because the gesture listener reads it: the other way round, a gesture
  // reported from that call would see the previous frame's middle button.
  y.ortaBasili = g.orta;
  y.jestler.kareIsle(g);
}

// Opens the ring for a right click that did not come through the recogniser, by building the
// equivalent gesture at the mouse position. It does nothing when the gesture listener has already
// opened one.
void sagTikHalkasi(KomutYuzeyleri& y, UygulamaBaglam& b) {
  if (y.halka.oneriAcildi) return;
  const ImVec2 fare = ImGui::GetIO().MousePos;
  girdi::FareJesti j;
  j.tur = girdi::Tik;
  j.dugme = 3;
  j.konum = {fare.x, fare.y};
  j.hover = y.hover.simdiki();
  baglamHalkasiAc(y.halka, y.baglamMotoru ? &y.baglamMotoru->sonBaglam() : nullptr,
                  b.cekirdek->workbenchler().aktif(), j);
}

void hoverVeBaglamGuncelle(KomutYuzeyleri& y, UygulamaBaglam& b, bool camSecimi) {
  Sahne& sahne = *b.sahne;
  girdi::HoverBilgi h;
  h.varlik = sahne.vurgu.varlik;
  h.alt = static_cast<int32_t>(sahne.vurgu.alt);
  // The kind of the element under the cursor as the pick found it.
  const int tur = b.secimSistemi ? b.secimSistemi->vurguTuru() : static_cast<int>(sahne.kip());
  h.tur = girdi::turdenOneriTuru(tur, h.varlik);
  y.hover.ayarla(h);
  // The hover is stored first and then read back, so the engine and the gestures work from the
  // same value.
  if (y.baglamMotoru) y.baglamMotoru->hoverGuncelle(y.hover.simdiki(), baglamDurumu(b, camSecimi));
}

void paletiAc(KomutYuzeyleri& y, UygulamaBaglam& b) {
  UygulamaBaglam* bp = &b;
  // Sources are set up again on each opening; universalKaynaklariKur clears the old ones first, so
  // they do not pile up. The object callback ignores the id, because the chosen entry has already
  // made that node the selection that secimiCercevele frames.
  ui::universalKaynaklariKur(
      y.arama, y.komutKaydi, *b.cekirdek, *b.sahne,
      [bp](uint32_t) {
        if (bp->secimiCercevele) bp->secimiCercevele();
      },
      g_sonDosyalar, [bp](const std::string& yol) { dosyaYol(*bp, yol); });
  y.palet.baslat(y.arama);
  y.palet.ac();
}

void komutYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& b) {
  Cekirdek& c = *b.cekirdek;
  const ImGuiIO& io = ImGui::GetIO();
  // Ctrl+Space toggles the palette. This is handled before drawing, so a palette opened here
  // already appears in the same frame.
  if (io.KeyCtrl && ImGui::IsKeyPressed(ImGuiKey_Space, true)) {
    if (y.palet.acikMi()) {
      y.palet.kapat();
    } else {
      paletiAc(y, b);
    }
  }
  y.palet.ciz();
  y.aracCubuklari.ciz();
  y.serit.ciz(c);
}

void baglamYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& b, ArayuzDurumu& durum, bool gorunumUzerinde) {
  // The hint gives way while the ring has entries, so the two do not cover each other at the
  // cursor. The ring is drawn regardless of these conditions and stays up when the pointer leaves
  // the view.
  if (durum.baglamIpucuAcik && gorunumUzerinde && !y.halka.oneriMenusu.doluMu() && y.baglamMotoru)
    baglamIpucuCiz(y.ipucu, y.baglamMotoru->sonBaglam());
  baglamHalkasiCiz(y.halka, b);
}

void sonYuzeyleriCiz(UygulamaBaglam& b) {
  ui::workbenchPastaMenusuCiz(*b.cekirdek);
  dosyaDiyaloguCiz();
}

}  // namespace zerka

namespace zerka::ui {

// Each source is a function that builds its entries when called, so names, recent files and
// workbenches are read at that moment and not at setup. The sources keep pointers to the scene,
// the recent files and the core, which must outlive the search.
void universalKaynaklariKur(ZerkaUniversalArama& arama, KomutKaydi& kayit, Cekirdek& cekirdek, Sahne& sahne,
                            std::function<void(uint32_t)> nesneSecildi, ZerkaSonDosyalar& sonDosyalar,
                            std::function<void(const std::string&)> dosyaAc) {
  arama.temizle();
  arama.kaynakEkle(komutKaynagi(cekirdek, kayit));
  Sahne* s = &sahne;
  arama.kaynakEkle({"Nesne", [s, nesneSecildi] {
                      std::vector<ZerkaAramaOgesi> v;
                      for (const Dugum& d : s->dugumler()) {
                        if (d.ad.empty() || d.tip == 8 || d.tip == 9 || d.tip == 11 || d.tip == 14) continue;
                        // Copied by value: d refers into the scene's node list, which may have
                        // changed by the time the entry is chosen.
                        const uint32_t id = d.varlik;
                        v.push_back({d.ad, "Nesne", [s, id, nesneSecildi] {
                                       // The selection is replaced before the callback runs, since
                                       // the callback may act on the current selection, as the
                                       // palette's framing does.
                                       s->secimTemizle();
                                       s->sec({id, 0}, false);
                                       if (nesneSecildi) nesneSecildi(id);
                                     }});
                      }
                      return v;
                    }});
  ZerkaSonDosyalar* sd = &sonDosyalar;
  arama.kaynakEkle({"Dosya", [sd, dosyaAc] {
                      std::vector<ZerkaAramaOgesi> v;
                      for (const std::string& yol : sd->dosyalar) {
                        // Both separators count, so "/is/parca.zerkacad" is listed as
                        // "parca.zerkacad"; a path without one is shown whole. The action keeps
                        // the full path.
                        const size_t i = yol.find_last_of("/\\");
                        v.push_back(
                            {i == std::string::npos ? yol : yol.substr(i + 1), "Dosya", [yol, dosyaAc] {
                               if (dosyaAc) dosyaAc(yol);
                             }});
                      }
                      return v;
                    }});
  Cekirdek* c = &cekirdek;
  arama.kaynakEkle({"Workbench", [c] {
                      std::vector<ZerkaAramaOgesi> v;
                      for (const WorkbenchTanim& w : c->workbenchler().kayitlar()) {
                        const std::string id = w.id;
                        v.push_back({w.ad, "Workbench", [c, id] { c->workbenchler().etkinlestir(*c, id); }});
                      }
                      return v;
                    }});
}

}  // namespace zerka::ui
