#include "zerka/pencereler/urun_agaci_paneli.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/cam/cam_agac.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/parca/feature.h"
#include "zerka/parca/gsd_feature.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/cam_agac_menusu.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

namespace cd = cam::cam_dugum;

// Hover actions of the rows, by their position in the tree view's action list.
constexpr uint64_t EYLEM_SIGDIR = 1;
constexpr uint64_t EYLEM_ADLANDIR = 2;
constexpr uint64_t EYLEM_PENCERE = 3;

bool camOpTuru(uint8_t tur) { return tur >= cd::Operasyon && tur <= cd::NcProgram; }
bool parcaOpTuru(uint8_t tur) { return tur >= cd::ParcaOp && tur <= cd::Stok; }

// The icon of a CAM row of that kind. An operation's or işlem's label starts with its type's glyph,
// which stands in the icon column: with a kind icon as well, only the records whose type glyph is
// that icon (a pocket, a finish) would give it up, and their names would stand one column left of
// the other records', as if these were under them.
const char* camSimgesi(uint8_t tur) {
  switch (tur) {
    case cd::ParcaOp:
      return "⚙";
    case cd::EksenSistemi:
      return "✛";
    case cd::Stok:
      return "▦";
    case cd::Takim:
      return "🔧";
    case cd::NcProgram:
      return "〰";
    default:
      return nullptr;
  }
}

uint8_t camSatirTuru(uint8_t tur) {
  switch (tur) {
    case cd::ParcaOp:
      return 14;
    case cd::Operasyon:
    case cd::Islem:
      return 7;
    case cd::Takim:
      return 8;
    default:
      return 0;
  }
}

// Whether the label holds the filter, ASCII letters compared without case; an empty filter matches.
bool eslesir(const std::string& etiket, const char* filtre) {
  if (!filtre || !filtre[0]) return true;
  const std::string f(filtre);
  auto esit = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(etiket.begin(), etiket.end(), f.begin(), f.end(), esit) != etiket.end();
}

// The part-design feature or shape-design element whose edit window a row opens: the row's own
// entity, or the one whose result node the row is (the element shows in the tree as its result
// too); VARLIK_YOK when none. `gsdMi` tells which of the two kinds it is.
VarlikId pencereSahibi(const UygulamaBaglam& b, VarlikId v, bool& gsdMi) {
  gsdMi = false;
  if (v == VARLIK_YOK || !b.cekirdek) return VARLIK_YOK;
  const DokumanNesnesi* n = nesneBul(b.cekirdek->dunya(), v);
  if (dynamic_cast<const parca::Feature*>(n)) return v;
  if (dynamic_cast<const gsd::GsdFeature*>(n)) {
    gsdMi = true;
    return v;
  }
  if (b.partDesign)
    if (const VarlikId sahip = b.partDesign->sonucSahibi(v); sahip != VARLIK_YOK) return sahip;
  if (b.gsd)
    for (const VarlikId id : b.gsd->featurelar())
      if (const gsd::GsdFeature* g = b.gsd->featureBul(id); g && g->sonuc() == v) {
        gsdMi = true;
        return id;
      }
  return VARLIK_YOK;
}

// Provider node -> row; false drops the node (it and none of its descendants match the filter).
bool dugumDonustur(const UygulamaBaglam& b, const AgacDugum& kaynak, const char* filtre, ui::AgacDugum& satir,
                   UrunAgaciDurumu& durum) {
  Dunya& dunya = b.cekirdek->dunya();
  DokumanNesnesi* nesne = kaynak.varlik != VARLIK_YOK ? nesneBul(dunya, kaynak.varlik) : nullptr;
  // A shape-design element stands once, as its node in the set: the element's own row goes while
  // the node is there, and the node's row takes the element's name and state.
  if (const auto* g = dynamic_cast<const gsd::GsdFeature*>(nesne);
      g && g->sonuc() != VARLIK_YOK && b.sahne->dugum(g->sonuc()))
    return false;
  bool gsdMi = false;
  const VarlikId sahip = kaynak.tur == 0 ? pencereSahibi(b, kaynak.varlik, gsdMi) : VARLIK_YOK;
  const VarlikId gorunen = gsdMi && sahip != VARLIK_YOK ? sahip : kaynak.varlik;
  if (gorunen != kaynak.varlik) nesne = nesneBul(dunya, gorunen);
  const GorunumSaglayici* gorunum =
      gorunen != VARLIK_YOK ? gorunumBul<GorunumSaglayici>(dunya, gorunen) : nullptr;
  const std::string etiket = nesne ? nesne->ad() : kaynak.ad;

  for (const AgacDugum& c : kaynak.cocuklar) {
    ui::AgacDugum cocuk;
    if (dugumDonustur(b, c, filtre, cocuk, durum)) satir.cocuklar.push_back(std::move(cocuk));
  }
  if (!eslesir(etiket, filtre) && satir.cocuklar.empty()) return false;

  satir.kimlik = dugumAnahtari(kaynak);
  satir.ad = etiket;
  const char* simge = gorunum ? gorunum->simge() : camSimgesi(kaynak.tur);
  // A label that starts with its own icon ("🔧 takım atanmadı") shows it once.
  if (simge && simge[0] && etiket.rfind(simge, 0) == 0) simge = nullptr;
  satir.simge = simge;
  satir.gorunur = gorunum ? gorunum->gorunur() : true;
  const bool pencereli = sahip != VARLIK_YOK;
  satir.eylemMaskesi = kaynak.tur != 0 ? 4u : (nesne ? (pencereli ? 7u : 3u) : 1u);
  satir.tur = gorunum ? gorunum->agacTuru() : camSatirTuru(kaynak.tur);
  satir.durum = gorunum ? gorunum->durum() : 0;
  if (gorunum) {
    satir.detay = gorunum->ozet(dunya);
    std::vector<ui::AgacRozeti> rozetler;
    gorunum->rozetler(dunya, rozetler);
    for (const ui::AgacRozeti& r : rozetler) satir.rozetler.push_back({r.metin, r.simge, r.renk, r.nabiz});
    const uint8_t t = satir.tur;
    if (gorunum->renkGoster() && (t == 1 || t == 4 || t == 5 || t == 6)) {
      const Vec3<float> r = gorunum->renk();
      satir.renk[0] = r.x;
      satir.renk[1] = r.y;
      satir.renk[2] = r.z;
      satir.renk[3] = 1.0f;
    }
  }
  // The active set-up, where new records go, carries a badge.
  if (kaynak.tur == cam::cam_dugum::ParcaOp && b.cam && kaynak.nesneId == b.cam->aktifParcaOp)
    satir.rozetler.push_back({"aktif", "◉", 0, false});
  if (satir.tur == 4) satir.soluk = true;
  if (satir.tur == 14) {
    satir.kalin = true;
    if (!satir.cocuklar.empty()) satir.detay = std::to_string(satir.cocuklar.size()) + " öğe";
  }
  durum.tablo[satir.kimlik] = &kaynak;
  durum.sira.push_back(satir.kimlik);
  return true;
}

// Entities in first-seen order, each once.
struct VarlikListesi {
  std::vector<VarlikId> sira;
  std::unordered_set<VarlikId> gorulen;
  void ekle(VarlikId v) {
    if (gorulen.insert(v).second) sira.push_back(v);
  }
};

// The node's entity and those of its descendants that have a scene node, depth first, node first.
void sahneVarliklari(Sahne& sahne, const AgacDugum& d, VarlikListesi& cikti) {
  if (d.varlik != VARLIK_YOK && sahne.dugum(d.varlik)) cikti.ekle(d.varlik);
  for (const AgacDugum& c : d.cocuklar) sahneVarliklari(sahne, c, cikti);
}

// The scene entities a row stands for: a casting simulation (no scene node of its own) its cast
// body, so that the view shows and frames the part; any other row as sahneVarliklari.
void satirVarliklari(UygulamaBaglam& b, Sahne& sahne, const AgacDugum& d, VarlikListesi& cikti) {
  if (b.dokum && d.varlik != VARLIK_YOK)
    if (const dokum::DokumSimulasyonu* s = b.dokum->simulasyon(d.varlik)) {
      if (const Dugum* g = DokumSistemi::dokumGovdesi(sahne, s->hedefGovde)) cikti.ekle(g->varlik);
      return;
    }
  sahneVarliklari(sahne, d, cikti);
}

// Every entity node (kind 0) of the subtree, depth first, node first.
void varlikDugumleri(const AgacDugum& d, VarlikListesi& cikti) {
  if (d.varlik != VARLIK_YOK && d.tur == 0) cikti.ekle(d.varlik);
  for (const AgacDugum& c : d.cocuklar) varlikDugumleri(c, cikti);
}

const AgacDugum* bul(UrunAgaciDurumu& durum, uint64_t anahtar) {
  auto it = durum.tablo.find(anahtar);
  return it == durum.tablo.end() ? nullptr : it->second;
}

// Opens the row's window: a CAM record's, or a feature's or shape element's edit window (again).
// False when the row has none.
bool pencereAc(UygulamaBaglam& b, const AgacDugum& d) {
  if (camOpTuru(d.tur)) {
    if (b.camOperasyonPenceresiAc) b.camOperasyonPenceresiAc(d.nesneId);
    return true;
  }
  if (d.tur == cd::Islem) {
    if (b.cam) b.cam->duzenlemeAc(d.nesneId);  // the program panel draws its editors
    return true;
  }
  if (parcaOpTuru(d.tur)) {
    if (b.camParcaOpPenceresiAc) b.camParcaOpPenceresiAc(d.nesneId);
    return true;
  }
  if (d.tur != 0) return false;
  bool gsdMi = false;
  const VarlikId sahip = pencereSahibi(b, d.varlik, gsdMi);
  if (sahip == VARLIK_YOK) return false;
  const auto& ac = gsdMi ? b.gsdPenceresiAc : b.featurePenceresiAc;
  if (ac) ac(sahip);
  return true;
}

void yenidenAdlandir(UygulamaBaglam& b, UrunAgaciDurumu& durum, const AgacDugum& d) {
  if (d.varlik == VARLIK_YOK) return;
  bool gsdMi = false;
  const VarlikId sahip = pencereSahibi(b, d.varlik, gsdMi);
  if (DokumanNesnesi* n = nesneBul(b.cekirdek->dunya(), gsdMi ? sahip : d.varlik))
    durum.agac.yenidenAdlandirBaslat(dugumAnahtari(d), n->ad().c_str());
}

// Selects the entities in the scene, one addition (and one selection event) each.
void sahnedeSec(Sahne& sahne, const std::vector<VarlikId>& varliklar) {
  for (VarlikId v : varliklar) sahne.sec({v, 0}, true);
}

// A submenu per fillet or chamfer kept on the feature: a value field (applied when it is left, by
// Enter or a click elsewhere) and a delete item, each one undo step.
void kenarIslemiMenuleri(parca::PartDesignSistemi& pd, VarlikId id) {
  // The value being typed, by feature and operation, until the field is left.
  static std::unordered_map<uint64_t, double> yazilan;
  const parca::Feature* f = pd.featureBul(id);
  if (!f || f->kenarIslemleri().empty()) return;
  ImGui::Separator();
  for (size_t i = 0; i < f->kenarIslemleri().size(); ++i) {
    const parca::KenarIslemKaydi& k = f->kenarIslemleri()[i];
    const std::string etiket = std::string(k.hata.empty() ? "⌒  " : "⚠  ") + parca::kenarIslemAdi(k) +
                               "##kenarIslemi" + std::to_string(i);
    if (!ImGui::BeginMenu(etiket.c_str())) continue;
    const uint64_t anahtar = static_cast<uint64_t>(id) << 16 | i;
    const auto it = yazilan.find(anahtar);
    double v = it != yazilan.end() ? it->second : k.deger;
    ImGui::SetNextItemWidth(110.0f);
    if (ImGui::InputDouble(k.yuvarlat ? "Yarıçap" : "Mesafe", &v, 0.0, 0.0, "%.3f")) yazilan[anahtar] = v;
    const bool girildi = ImGui::IsItemDeactivatedAfterEdit();
    if (girildi || !ImGui::IsItemActive()) yazilan.erase(anahtar);
    const bool sil = ImGui::MenuItem("🗑  Kenar İşlemini Sil");
    ImGui::EndMenu();
    if (girildi) {
      pd.kenarIslemiDegerAyarla(id, i, v);
      ImGui::CloseCurrentPopup();
    }
    if (sil) pd.kenarIslemiSil(id, i);
    if (girildi || sil) break;
  }
}

// The context menu of the row `baglamDugumu`, then the deletions it asked for.
void baglamMenusu(UygulamaBaglam& b, UrunAgaciDurumu& durum) {
  uint32_t silOp = 0, silParcaOp = 0;
  const AgacDugum* silinecek = nullptr;
  if (ImGui::BeginPopup("##agacBaglam", ImGuiWindowFlags_AlwaysAutoResize)) {
    if (const AgacDugum* d = bul(durum, durum.baglamDugumu)) {
      if (d->tur != 0) {
        if (b.cam) {
          CamAgacMenuKancalari k{b.camOperasyonPenceresiAc, b.camParcaOpPenceresiAc, b.camSimulasyonuAc};
          camAgacBaglamMenusu(*b.cam, d->tur, d->nesneId, silOp, silParcaOp, k);
        }
      } else if (d->varlik != VARLIK_YOK) {
        Dunya& dunya = b.cekirdek->dunya();
        DokumanNesnesi* nesne = nesneBul(dunya, d->varlik);
        const GorunumSaglayici* gorunum = gorunumBul<GorunumSaglayici>(dunya, d->varlik);
        if (ImGui::MenuItem("✏  Yeniden Adlandır", nullptr, false, nesne != nullptr))
          yenidenAdlandir(b, durum, *d);
        if (ImGui::MenuItem("🔍  Sığdır", nullptr, false, static_cast<bool>(b.secimiCercevele)))
          b.secimiCercevele();
        const bool gorunur = gorunum && gorunum->gorunur();
        if (ImGui::MenuItem(gorunur ? "○  Gizle" : "◉  Göster", nullptr, false,
                            gorunum != nullptr && static_cast<bool>(b.gorunurlukAyarla)))
          b.gorunurlukAyarla(d->varlik, !gorunur);
        if (b.partDesign) kenarIslemiMenuleri(*b.partDesign, d->varlik);
        ImGui::Separator();
        if (ImGui::MenuItem("🗑  Sil")) silinecek = d;
        if (!d->cocuklar.empty() && ImGui::IsItemHovered())
          ImGui::SetTooltip("Bu düğümü ve TÜM alt öğelerini (çocuklar) siler");
      }
    }
    ImGui::EndPopup();
  }
  if (b.cam && silOp != 0) b.cam->opSil(silOp);
  if (b.cam && silParcaOp != 0) b.cam->parcaOpSil(silParcaOp);
  if (silinecek) agacDugumunuSil(b, *silinecek);
}

}  // namespace

uint64_t dugumAnahtari(const AgacDugum& d) {
  if (d.varlik != VARLIK_YOK) return d.varlik;
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : d.ad) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return (1ull << 63) | (static_cast<uint64_t>(d.tur) << 52) | (static_cast<uint64_t>(d.nesneId) << 20) |
         (h & 0xFFFFFull);
}

UrunAgaciDurumu::UrunAgaciDurumu() {
  agac.ciftTiklaAdlandir = false;
  agac.eylemler = {{EYLEM_SIGDIR, "🔍", "Sığdır"},
                   {EYLEM_ADLANDIR, "✏", "Yeniden Adlandır"},
                   {EYLEM_PENCERE, "🗔", "Pencereyi Aç"}};
}

UrunAgaciDurumu& urunAgaciDurumu() {
  static UrunAgaciDurumu durum;
  return durum;
}

void urunAgaciSatirlariniKur(UygulamaBaglam& b, UrunAgaciDurumu& durum) {
  Cekirdek& cekirdek = *b.cekirdek;
  durum.kokler.clear();
  for (const UrunAgaciSaglayici& s : cekirdek.urunAgaciSaglayicilari()) s(cekirdek, durum.kokler);
  durum.tablo.clear();
  durum.sira.clear();
  durum.agac.dugumler.clear();
  for (const AgacDugum& kok : durum.kokler) {
    ui::AgacDugum satir;
    if (dugumDonustur(b, kok, durum.filtre, satir, durum)) durum.agac.dugumler.push_back(std::move(satir));
  }

  // The document's selection, in conversion order: entities, the active operation and set-up.
  // The selected entities and keys go through sets, so a large selection stays linear.
  durum.agac.secimiTemizle();
  std::unordered_set<VarlikId> seciliVarliklar;
  for (const SecimOgesi& o : b.sahne->secim()) seciliVarliklar.insert(o.varlik);
  std::unordered_set<uint64_t> eklenen;
  uint64_t ilk = 0;
  for (uint64_t anahtar : durum.sira) {
    const AgacDugum& d = *durum.tablo[anahtar];
    bool secili = false;
    if (d.varlik != VARLIK_YOK)
      secili = seciliVarliklar.count(d.varlik) != 0;
    else if (d.tur == cd::Operasyon)
      secili = b.cam && d.nesneId == b.cam->aktifOp;
    else if (d.tur == cd::Islem)
      secili = b.cam && d.nesneId == b.cam->aktifIslem;
    else if (d.tur == cd::ParcaOp)
      secili = d.nesneId == durum.seciliParcaOp;
    if (!secili || !eklenen.insert(anahtar).second) continue;
    durum.agac.secim.push_back(anahtar);
    if (ilk == 0) ilk = anahtar;
  }
  if (b.agactaGosterIstegi && *b.agactaGosterIstegi) {
    if (ilk != 0) durum.agac.kaydir(ilk);
    *b.agactaGosterIstegi = false;
  }
}

void urunAgaciOlaylariniIsle(UygulamaBaglam& b, UrunAgaciDurumu& durum, const ui::AgacOlaylari& o) {
  Sahne& sahne = *b.sahne;
  // A hovered row highlights its body in the view as a whole; leaving the rows takes the tree's
  // highlight away again (the view's own pick is left alone).
  auto vurgula = [&](VarlikId v) {
    if (b.secimSistemi)
      b.secimSistemi->govdeVurgula(v);
    else
      sahne.vurgu = {v, 0};
  };
  if (const AgacDugum* d = bul(durum, o.uzerindeki); d && d->varlik != VARLIK_YOK && sahne.dugum(d->varlik)) {
    vurgula(d->varlik);
    durum.vurgulanan = d->varlik;
  } else if (durum.vurgulanan != VARLIK_YOK) {
    if (sahne.vurgu.varlik == durum.vurgulanan) vurgula(VARLIK_YOK);
    durum.vurgulanan = VARLIK_YOK;
  }

  if (o.secimDegisti) {
    // The scene's selection follows the tree's: CAM rows pick the active records, any other row
    // every entity with a scene node below it.
    const bool oncedenVardi = !sahne.secim().empty();
    sahne.secimTemizle();
    uint32_t parcaOp = 0;
    VarlikListesi secilecek;
    for (uint64_t anahtar : o.secim) {
      const AgacDugum* d = bul(durum, anahtar);
      if (!d) continue;
      if (camOpTuru(d->tur)) {
        if (b.cam) b.cam->aktifOp = d->nesneId;
      } else if (parcaOpTuru(d->tur)) {
        // Selecting (or double-clicking to open) a set-up only looks at it: "◉ Aktif Yap" in its
        // menu or window makes it the one new records go to.
        parcaOp = d->nesneId;
      } else {
        satirVarliklari(b, sahne, *d, secilecek);
      }
    }
    durum.seciliParcaOp = parcaOp;
    sahnedeSec(sahne, secilecek.sira);
    // A selection emptied by CAM rows alone is announced as well.
    if (secilecek.sira.empty() && oncedenVardi) sahne.sec({VARLIK_YOK, 0}, false);
  }

  if (o.gozTiklandi)
    if (const AgacDugum* d = bul(durum, o.gozDugum); d && d->varlik != VARLIK_YOK && b.gorunurlukAyarla)
      b.gorunurlukAyarla(d->varlik, o.yeniGorunur);

  if (o.ciftTiklandi) {
    if (const AgacDugum* d = bul(durum, o.ciftTiklananDugum)) {
      if (pencereAc(b, *d)) {
      } else if (d->varlik != VARLIK_YOK) {
        // A casting simulation opens its window, as its menu entry does.
        const bool acildi = (b.dokumPenceresiAc && b.dokumPenceresiAc(d->varlik)) ||
                            (b.analizVeyaKesitPenceresiAc && b.analizVeyaKesitPenceresiAc(d->varlik));
        const Dugum* n = sahne.dugum(d->varlik);
        if (acildi) {
        } else if (n && n->tip == dugum_tip::Sketch) {
          if (b.sketchAc) b.sketchAc(d->varlik);
        } else if (b.secimiCercevele) {
          b.secimiCercevele();
        }
      }
    }
  }

  if (o.eylemTiklandi) {
    if (const AgacDugum* d = bul(durum, o.eylemDugum)) {
      if (o.eylemKimlik == EYLEM_SIGDIR) {
        VarlikListesi v;
        satirVarliklari(b, sahne, *d, v);
        if (!v.sira.empty()) {
          sahne.secimTemizle();
          sahnedeSec(sahne, v.sira);
          if (b.secimiCercevele) b.secimiCercevele();
        }
      } else if (o.eylemKimlik == EYLEM_ADLANDIR) {
        yenidenAdlandir(b, durum, *d);
      } else if (o.eylemKimlik == EYLEM_PENCERE) {
        pencereAc(b, *d);
      }
    }
  }

  if (o.adDegisti)
    if (const AgacDugum* d = bul(durum, o.adDugum); d && d->varlik != VARLIK_YOK) {
      if (DokumanNesnesi* n = nesneBul(b.cekirdek->dunya(), d->varlik)) n->adAyarla(o.yeniAd);
      // The row of a shape-design element's node shows the element's name: both are renamed.
      bool gsdMi = false;
      const VarlikId sahip = pencereSahibi(b, d->varlik, gsdMi);
      if (gsdMi && sahip != d->varlik)
        if (DokumanNesnesi* e = nesneBul(b.cekirdek->dunya(), sahip)) e->adAyarla(o.yeniAd);
    }
}

void agacDugumunuSil(UygulamaBaglam& b, const AgacDugum& d) {
  if (d.varlik == VARLIK_YOK) return;
  if (b.analizSil && b.analizSil(d.varlik)) return;
  // The node and everything below it go in one undoable step, groups included, so that an undo
  // brings back the whole subtree under its own parents.
  // The features and shape-design elements built on them go in the same step, after a question.
  VarlikListesi liste;
  varlikDugumleri(d, liste);
  silmeIste(b, liste.sira);
}

bool urunAgaciIcerikCiz(UygulamaBaglam& b) {
  UrunAgaciDurumu& durum = urunAgaciDurumu();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::SetNextItemWidth(std::max(1.0f, w - 58.0f));
  if (ImGui::InputTextWithHint("##agacFiltre", "🔍 Filtrele...", durum.filtre, sizeof durum.filtre) &&
      durum.filtre[0] != 0)
    durum.agac.tumunuAc(true);
  ImGui::SameLine();
  if (ImGui::SmallButton("⊞")) durum.agac.tumunuAc(true);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hepsini aç");
  ImGui::SameLine();
  if (ImGui::SmallButton("⊟")) durum.agac.tumunuAc(false);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hepsini kapat");

  urunAgaciSatirlariniKur(b, durum);
  const ImVec2 fare = ImGui::GetIO().MousePos;
  const bool filtreUzerinde =
      fare.x >= p.x && fare.x < p.x + w && fare.y >= p.y && fare.y < ImGui::GetCursorScreenPos().y;

  const ui::AgacOlaylari o = durum.agac.ciz("##urunAgac");
  urunAgaciOlaylariniIsle(b, durum, o);
  // A feature row that failed, or whose fillets or chamfers could not be applied, says why.
  if (const AgacDugum* d = bul(durum, o.uzerindeki); d && d->varlik != VARLIK_YOK)
    if (const auto* f = dynamic_cast<const parca::Feature*>(nesneBul(b.cekirdek->dunya(), d->varlik))) {
      std::string h = f->hata();
      if (const std::string k = parca::kenarIslemHatalari(*f); !k.empty()) h += (h.empty() ? "" : "\n") + k;
      if (!h.empty()) ImGui::SetTooltip("⚠ %s", h.c_str());
    }
  if (o.baglamMenusu) {
    durum.baglamDugumu = o.baglamDugum;
    ImGui::OpenPopup("##agacBaglam");
  }
  baglamMenusu(b, durum);
  return filtreUzerinde || o.satirUzerinde || ImGui::IsPopupOpen("##agacBaglam");
}

void urunAgaciPaneliCiz(UygulamaBaglam& b) {
  if (!b.urunAgaciAcik || !*b.urunAgaciAcik) return;
  if (b.agacGorunumIcinde && *b.agacGorunumIcinde) return;
  // The tree's place in the fixed layout, when the shell gives one.
  ImGuiWindowFlags bayrak = ImGuiWindowFlags_NoCollapse;
  if (b.agacYeri && b.agacYeri[2] > 0.0f) {
    ImGui::SetNextWindowPos(ImVec2(b.agacYeri[0], b.agacYeri[1]));
    ImGui::SetNextWindowSize(ImVec2(b.agacYeri[2], b.agacYeri[3]));
    bayrak |= ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize;
  }
  ui::ustteTutPencereSinifi(b.urunAgaciUstte && *b.urunAgaciUstte);
  if (ImGui::Begin("Ürün Ağacı", b.urunAgaciAcik, bayrak)) {
    if (b.urunAgaciUstte) ui::ustteTutDugmesi("agac", b.urunAgaciUstte);
    urunAgaciIcerikCiz(b);
  }
  ImGui::End();
}

// The deletion question is drawn with the tree's adapter, whether or not the tree is shown.
void ZerkaUrunAgaciPanel::ciz(UygulamaBaglam& baglam) {
  silmeSorusuCiz(baglam);
  urunAgaciPaneliCiz(baglam);
}

}  // namespace zerka
