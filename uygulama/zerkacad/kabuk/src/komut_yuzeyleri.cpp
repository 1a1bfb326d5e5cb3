#include "zerka/kabuk/komut_yuzeyleri.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/sketch_durumu.h"
#include "zerka/kabuk/son_dosyalar.h"
#include "zerka/ui/pasta_menusu.h"
#include "zerka/ui/tema.h"

namespace zerka {

namespace {

void komutCalistiYayinla(Cekirdek& c, const std::string& etiket, bool basarili) {
  KomutCalisti k;
  k.ad = etiket.c_str();
  k.kategori = "Kısayol";
  k.kaynak = "kisayol";
  k.basarili = basarili;
  c.olaylar().yayinla(k, etiket.c_str(), OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
}

MenuOge yeniOge(const char* grup, const char* etiket, const char* simge, std::function<void(Cekirdek&)> eylem) {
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
  auto it = std::find_if(v.begin(), v.end(), [&](const MenuOge& o) { return o.grup == grup && o.etiket == sonra; });
  v.insert(it == v.end() ? v.end() : it + 1, std::make_move_iterator(yeni.begin()), std::make_move_iterator(yeni.end()));
}


baglam::BaglamDurumu baglamDurumu(UygulamaBaglam& b) {
  baglam::BaglamDurumu d;
  d.workbench = b.cekirdek->workbenchler().aktif();
  d.eskizAraci = b.sketchDurumu && !b.sketchDurumu->arac.empty();
  if (b.refSecim && b.refSecim->aktif()) {
    d.mod = 1;
  } else if (b.olcum && b.olcum->aktif && b.olcum->kip != 2) {
    d.mod = 3;
  }
  const std::vector<VarlikId> secili = b.sahne->seciliVarliklar();
  d.secimSayisi = static_cast<uint32_t>(secili.size());
  switch (b.sahne->kip()) {
    case secim_kipi::Yuz: d.secimTuru = 3; break;
    case secim_kipi::Kenar: d.secimTuru = 2; break;
    case secim_kipi::Nokta: d.secimTuru = 1; break;
    default: d.secimTuru = 4; break;
  }
  d.secimVar = !secili.empty();
  return d;
}

void ipucuCiz(KomutYuzeyleri& y, ArayuzDurumu& durum, bool gorunumUzerinde) {
  if (!y.baglamMotoru) return;
  const baglam::BaglamSonucu& s = y.baglamMotoru->sonBaglam();
  if (s.kategori != y.ipucuKategorisi) {
    y.ipucuKategorisi = s.kategori;
    y.ipucuBaslangici = durum.zaman;
  }
  if (!durum.baglamIpucuAcik || !gorunumUzerinde || y.oneriMenusu.doluMu() || s.kategori == 0 ||
      durum.zaman - y.ipucuBaslangici <= 0.3f)
    return;
  char ad[96];
  if (s.deger > 0) {
    std::snprintf(ad, sizeof(ad), "%s  ·  %.2f", kategoriAdi(s.kategori), s.deger);
  } else {
    std::snprintf(ad, sizeof(ad), "%s", kategoriAdi(s.kategori));
  }
  std::string oneriler;
  int n = 0;
  for (const baglam::BaglamOnerisi& o : s.oneriler) {
    if (!o.etkin || n == 3) continue;
    if (n++ > 0) oneriler += " · ";
    oneriler += o.etiket;
  }
  ImGui::SetNextWindowPos(ImVec2(durum.gorunumX + 12, durum.gorunumY + 12));
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("##baglam_ipucu", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::TextColored(ui::aktifTema().vurgu, "%s", ad);
  ImGui::TextDisabled("Sağ-tık: %s", oneriler.c_str());
  ImGui::End();
}

// The ring "baglam": the shown items of the window's menu and what a choice runs.
void halkaCiz(KomutYuzeyleri& y, UygulamaBaglam& b) {
  if (!y.oneriMenusu.doluMu()) return;
  Cekirdek& c = *b.cekirdek;
  std::vector<const OneriOgesi*> ust;
  std::vector<std::vector<const OneriOgesi*>> altlar;
  for (const OneriOgesi& o : y.oneriMenusu.ogeler) {
    if (ust.size() == 16) break;
    std::vector<const OneriOgesi*> alt;
    for (const OneriOgesi& a : o.alt)
      if (alt.size() < 8 && halkadaGosterilir(c, a)) alt.push_back(&a);
    const bool grup = !o.alt.empty();
    if (grup ? alt.empty() : !halkadaGosterilir(c, o)) continue;
    ust.push_back(&o);
    altlar.push_back(std::move(alt));
  }
  if (ust.empty()) {
    y.oneriMenusu = {};
    return;
  }
  std::vector<std::vector<ui::HalkaOgesi>> altOgeler(ust.size());
  std::vector<ui::HalkaOgesi> ogeler(ust.size());
  for (size_t i = 0; i < ust.size(); ++i) {
    for (const OneriOgesi* a : altlar[i]) altOgeler[i].push_back({a->etiket.c_str(), a->simge, a->etkin, nullptr, 0});
    ogeler[i] = {ust[i]->etiket.c_str(), ust[i]->simge, ust[i]->etkin,
                 altOgeler[i].empty() ? nullptr : altOgeler[i].data(), static_cast<int>(altOgeler[i].size())};
  }
  int alt = -1;
  const int r = ui::aracHalkasi("baglam", y.halkaKonumu, true, ogeler.data(), static_cast<int>(ogeler.size()),
                                y.oneriMenusu.gecerli ? 1 : 0, &alt);
  if (r == -2) {
    y.oneriMenusu = {};
  } else if (r >= 0) {
    if (alt >= 0) {
      const OneriOgesi secilen = *altlar[static_cast<size_t>(r)][static_cast<size_t>(alt)];
      radyalOneriCalistir(y, b, secilen);
    } else if (ust[static_cast<size_t>(r)]->alt.empty()) {
      const OneriOgesi secilen = *ust[static_cast<size_t>(r)];
      radyalOneriCalistir(y, b, secilen);
    }
  }
}

}  // namespace

const char* kategoriAdi(int k) {
  static const char* adlar[21] = {"Boşluk",         "Gövde",        "Düz Yüz",       "Silindirik Yüz", "Konik Yüz",
                                  "Küresel Yüz",    "Eğri Yüz",     "Doğru Kenar",   "Yay",            "Çember Kenar",
                                  "Spline Kenar",   "Köşe",         "Referans Düzlem", "Referans Eksen", "Orijin",
                                  "Eskiz Öğesi",    "Tel-Kafes",    "Yüzey",         "Ölçüm",          "CAM Geometri",
                                  "Takım Yolu"};
  return (k >= 0 && k <= 20) ? adlar[k] : "";
}

OneriMenusu onerilerdenMenu(const std::vector<baglam::BaglamOnerisi>& oneriler) {
  OneriMenusu m;
  if (oneriler.empty()) return m;
  m.tur = 2;
  m.gecerli = true;
  std::function<OneriOgesi(const baglam::BaglamOnerisi&)> cevir = [&cevir](const baglam::BaglamOnerisi& o) {
    OneriOgesi r;
    r.komut = o.komut;
    r.etiket = o.etiket;
    r.simge = o.simge.c_str();
    r.etkin = o.etkin != 0;
    for (const baglam::BaglamOnerisi& a : o.alt) r.alt.push_back(cevir(a));
    return r;
  };
  for (const baglam::BaglamOnerisi& o : oneriler) m.ogeler.push_back(cevir(o));
  return m;
}

MenuOge* oneriKomutuBul(Cekirdek& cekirdek, const std::string& komut) {
  std::string grup, etiket;
  if (baglam::ayiriciIleBol(komut, grup, etiket)) return cekirdek.menuListesi().bul(grup, etiket);
  static const struct {
    const char* id;
    const char* grup;
    const char* etiket;
  } tablo[] = {{"fillet", "İşlem", "Kenar Yuvarlat (3B)"}, {"chamfer", "İşlem", "Pah (3B)"},
               {"olc", "Ölçüm", "Ölçüm Penceresi (M)"},    {"pocket", "Feature", "Pocket (Cep)"},
               {"sketch_yuz", "Sketch", "Sketch Oluştur"},  {"sil", "Düzenle", "Seçileni Sil"},
               {"cizgi", "Çizim", "Çizgi"},                 {"cember", "Çizim", "Daire"},
               {"dikdortgen", "Çizim", "Dikdörtgen"},       {"kutu_ekle", "Geometri", "Kutu"},
               {"silindir_ekle", "Geometri", "Silindir"},   {"tumunu_sigdir", "Görünüm", "Tümünü Sığdır"},
               {"gorunum", "Görünüm", "İzometrik"}};
  for (const auto& s : tablo)
    if (komut == s.id) return cekirdek.menuListesi().bul(s.grup, s.etiket);
  return nullptr;
}

bool halkadaGosterilir(Cekirdek& cekirdek, const OneriOgesi& o) {
  if (!o.etkin) return false;
  for (const char* id : {"sec", "yakinlas", "agirlik", "gizle", "sil", "kisit"})
    if (o.komut == id) return true;
  return oneriKomutuBul(cekirdek, o.komut) != nullptr;
}

void radyalOneriCalistir(KomutYuzeyleri& y, UygulamaBaglam& b, const OneriOgesi& oge) {
  Sahne& sahne = *b.sahne;
  const uint32_t v = y.halkaVarligi;
  const Dugum* d = v != 0 ? sahne.dugum(v) : nullptr;
  if (oge.komut == "sec") {
    if (v != 0) {
      sahne.secimTemizle();
      sahne.sec({v, 0}, false);
    }
  } else if (oge.komut == "yakinlas") {
    if (d && b.kamera) b.kamera->sigdir(d->dunyaMerkezi(), d->dunyaYaricapi() + 0.4f);
  } else if (oge.komut == "gizle") {
    if (d && b.gorunurlukAyarla) b.gorunurlukAyarla(v, !d->gorunur);
  } else if (oge.komut == "sil") {
    if (d) b.cekirdek->islemUygula(std::make_unique<SilIslem>(&sahne, std::vector<VarlikId>{v}));
  } else if (oge.komut == "agirlik" || oge.komut == "kisit") {
    // There is no weight window, and the sketch-editing state has no constraint flag to raise.
  } else if (MenuOge* m = oneriKomutuBul(*b.cekirdek, oge.komut)) {
    const MenuOge kopya = *m;
    komutCalistir(*b.cekirdek, kopya, "radyal");
  }
  y.oneriMenusu = {};
}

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
                     sonuc->reset();
                     zerkaKaydetKomut(*b, [c](bool tamam) { komutCalistiYayinla(*c, "Kaydet (.zerkacad)", tamam); });
                   }});
  kisayollar.ekle({79, true, false, false, "Aç (.zerkacad)", [b, c, sonuc] {
                     sonuc->reset();
                     zerkaAcKomut(*b, [c](bool tamam) { komutCalistiYayinla(*c, "Aç (.zerkacad)", tamam); });
                   }});
  kisayollar.bildirim = [c, sonuc](const std::string& etiket) {
    if (sonuc->has_value()) komutCalistiYayinla(*c, etiket, **sonuc);
    sonuc->reset();
  };
}

ui::SeritAyar seritAyari(KomutYuzeyleri& y) {
  ui::SeritAyar a;
  a.grupSirasi = {"Düzenle", "Sketch", "Çizim", "Geometri", "Boolean", "Feature", "İşlem",
                  "Tel-Kafes", "Yüzey", "Analiz", "Döküm",    "CAM",     "Kısıt", "Dosya"};
  a.gizliGruplar = {"Görünüm", "Ölçüm", "Makro"};
  a.grupBasliklari = {{"Düzenle", "DÜZENLE"}, {"Geometri", "PRİMİTİF KATI"}, {"Boolean", "BOOLEAN"},
                      {"Feature", "FEATURE"}, {"İşlem", "PAH / YUVARLAT"},   {"Tel-Kafes", "TEL-KAFES"},
                      {"Yüzey", "YÜZEY"},     {"Sketch", "ESKİZ"},           {"Çizim", "ÇİZİM"},
                      {"Analiz", "ANALİZ"},   {"Döküm", "DÖKÜM"},            {"CAM", "CAM"},
                      {"Kısıt", "KISIT"},     {"Dosya", "DOSYA"}};
  KomutYuzeyleri* yp = &y;
  a.aktifBaglamMaskesi = [yp](Cekirdek&) -> uint32_t {
    if (!yp->baglamMotoru) return 0;
    const uint8_t k = yp->baglamMotoru->sonBaglam().kategori;
    return k == 0 ? 0u : baglam::kategoriMaskesi(k);
  };
  a.sagAlan = [](Cekirdek&) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextDisabled("%.0f FPS", ImGui::GetIO().Framerate);
  };
  return a;
}

void komutYuzeyleriniKur(KomutYuzeyleri& y, UygulamaBaglam& baglam, ArayuzDurumu& durum, KisayolTablosu& kisayollar) {
  Cekirdek& c = *baglam.cekirdek;
  UygulamaBaglam* b = &baglam;
  KomutYuzeyleri* yp = &y;
  y.baglamMotoru = std::make_unique<baglam::BaglamMotoru>(*baglam.sahne, c);

  // Open and save after "Yeni Belge"; the view toggles of this window at the end of their group.
  MenuListesi& liste = c.menuListesi();
  sonrasinaEkle(liste, "Dosya", "Yeni Belge",
                {yeniOge("Dosya", "Aç (.zerkacad)...", "📂", [b](Cekirdek&) { zerkaAcKomut(*b); }),
                 yeniOge("Dosya", "Kaydet (.zerkacad)...", "💾", [b](Cekirdek&) { zerkaKaydetKomut(*b); })});
  ArayuzDurumu* d = &durum;
  liste.ekle(yeniOge("Görünüm", "Hover Bilgi Kartı", "", [d](Cekirdek&) { d->hoverKartiAcik = !d->hoverKartiAcik; }));
  liste.ekle(yeniOge("Görünüm", "Bağlam İpucu (HUD)", "",
                     [d](Cekirdek&) { d->baglamIpucuAcik = !d->baglamIpucuAcik; }));

  // Gestures publish themselves; a right click or long press opens the suggestion ring.
  y.jestler.dinle([yp, b](const girdi::FareJesti& j) {
    Cekirdek& ck = *b->cekirdek;
    FareJestiOldu olay;
    olay.jest = j.tur;
    olay.eleman = j.hover.tur;
    olay.hedef = j.hover.varlik;
    ck.olaylar().yayinla(olay, nullptr, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
    // Only the right button: a left click selects, and a ring there would swallow the next click.
    if (!((j.tur == girdi::Tik || j.tur == girdi::UzunBasma) && j.dugme == 3) || yp->ortaBasili) return;
    OneriMenusu menu;
    const baglam::BaglamSonucu* s = yp->baglamMotoru ? &yp->baglamMotoru->sonBaglam() : nullptr;
    if (s && s->kategori <= 11 && !s->oneriler.empty()) {
      yp->oneriKopyasi = s->oneriler;
      menu = onerilerdenMenu(yp->oneriKopyasi);
    } else {
      menu = girdi::jestOnerileri(j, ck.workbenchler().aktif());
    }
    if (!menu.doluMu()) return;
    ui::aracHalkasiAc("baglam");
    yp->oneriMenusu = std::move(menu);
    yp->halkaKonumu = ImVec2(j.konum.x, j.konum.y);
    yp->halkaVarligi = j.hover.varlik;
  });
  y.hover.dinle([b](const girdi::HoverBilgi& yeni, const girdi::HoverBilgi&) {
    kareIste(4);
    HoverDegisti olay;
    olay.hedef = yeni.varlik;
    olay.eleman = yeni.alt;
    b->cekirdek->olaylar().yayinla(olay, nullptr, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
  });

  kisayollariKur(kisayollar, baglam);

  y.aracCubuklari.menudenAdaylar(c, "");
  ui::AracCubugu cubuk;
  cubuk.ad = "geometri_cubugu";
  cubuk.baslik = "Geometri";
  cubuk.yapisma = 3;
  cubuk.gorunur = false;
  y.aracCubuklari.ekle(cubuk);
  y.aracCubuklari.menudenDoldur(c, "geometri_cubugu", "Geometri");
  y.aracCubuklari.workbenchAyarla(c.workbenchler().aktif());
  c.olaylar().abone<WorkbenchDegisti>([yp, b](const WorkbenchDegisti&) {
    yp->aracCubuklari.workbenchAyarla(b->cekirdek->workbenchler().aktif());
  });

  y.serit.ayar() = seritAyari(y);
}

void jestleriIsle(KomutYuzeyleri& y, UygulamaBaglam&, bool engel) {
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
  y.ortaBasili = g.orta;
  y.jestler.kareIsle(g);
}

void hoverVeBaglamGuncelle(KomutYuzeyleri& y, UygulamaBaglam& b) {
  Sahne& sahne = *b.sahne;
  girdi::HoverBilgi h;
  h.varlik = sahne.vurgu.varlik;
  h.alt = static_cast<int32_t>(sahne.vurgu.alt);
  h.tur = girdi::turdenOneriTuru(static_cast<int>(sahne.kip()), h.varlik);
  y.hover.ayarla(h);
  if (y.baglamMotoru) y.baglamMotoru->hoverGuncelle(y.hover.simdiki(), baglamDurumu(b));
}

void paletiAc(KomutYuzeyleri& y, UygulamaBaglam& b) {
  UygulamaBaglam* bp = &b;
  ui::universalKaynaklariKur(
      y.arama, y.komutKaydi, *b.cekirdek, *b.sahne,
      [bp](uint32_t) {
        if (bp->secimiCercevele) bp->secimiCercevele();
      },
      g_sonDosyalar,
      [bp](const std::string& yol) {
        // Documents open here; the other file kinds have their own commands.
        const std::string son = ".zerkacad";
        if (yol.size() > son.size() && yol.compare(yol.size() - son.size(), son.size(), son) == 0) zerkaYol(*bp, yol);
      });
  y.palet.baslat(y.arama);
  y.palet.ac();
}

void komutYuzeyleriCiz(KomutYuzeyleri& y, UygulamaBaglam& b, ArayuzDurumu& durum, bool gorunumUzerinde) {
  Cekirdek& c = *b.cekirdek;
  jestleriIsle(y, b, !gorunumUzerinde);
  hoverVeBaglamGuncelle(y, b);
  const ImGuiIO& io = ImGui::GetIO();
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
  halkaCiz(y, b);
  ipucuCiz(y, durum, gorunumUzerinde);
  ui::workbenchPastaMenusuCiz(c);
  dosyaDiyaloguCiz();
}

}  // namespace zerka

namespace zerka::ui {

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
                        const uint32_t id = d.varlik;
                        v.push_back({d.ad, "Nesne", [s, id, nesneSecildi] {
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
                        const size_t i = yol.find_last_of("/\\");
                        v.push_back({i == std::string::npos ? yol : yol.substr(i + 1), "Dosya", [yol, dosyaAc] {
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
