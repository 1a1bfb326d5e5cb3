/*
 * Opens a ring of suggested commands at the mouse position, draws it while it holds items and runs
 * the one picked. baglamHalkasiAc fills h.oneriMenusu, and baglamHalkasiCiz narrows it to the
 * items that can run and hands a pick to ogeCalistir. The ring's open state is h.oneriMenusu
 * itself, so emptying it closes the ring. A command id is either carried out directly in
 * ogeCalistir or resolved by komutBul to an entry of the menu list.
 */
#include "zerka/kabuk/baglam_halkasi.h"

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/pencereler/silme_sorusu.h"
#include "zerka/ui/arac_halkasi.h"

namespace zerka {

namespace {

struct KomutKimligi {
  const char* kimlik;
  const char* grup;
  const char* etiket;
};

// Group and label must equal those of the menu entry byte for byte, because ilkOge compares them
// exactly. If a menu entry is renamed without its row here, komutBul returns null and the item
// drops out of the ring.
constexpr KomutKimligi KOMUT_KIMLIK_TABLOSU[] = {
    {"fillet", "İşlem", "Kenar Yuvarlat (3B)"},
    {"chamfer", "İşlem", "Pah (3B)"},
    {"olc", "Ölçüm", "Ölçüm Penceresi (M)"},
    {"pocket", "Feature", "Pocket (Cep)"},
    {"sketch_yuz", "Sketch", "Sketch Oluştur"},
    {"sil", "Düzenle", "Seçileni Sil"},
    {"cizgi", "Çizim", "Çizgi"},
    {"cember", "Çizim", "Daire"},
    {"dikdortgen", "Çizim", "Dikdörtgen"},
    {"kutu_ekle", "Geometri", "Kutu"},
    {"silindir_ekle", "Geometri", "Silindir"},
    {"tumunu_sigdir", "Görünüm", "Tümünü Sığdır"},
    {"gorunum", "Görünüm", "İzometrik"},
};

constexpr size_t HALKA_EN_COK = 16;

// The result points into the list, so it is valid only until the list changes. With duplicates the
// first entry wins.
const MenuOge* ilkOge(const MenuListesi& liste, const std::string& grup, const std::string& etiket) {
  for (const MenuOge& o : liste.ogeler())
    if (o.grup == grup && o.etiket == etiket) return &o;
  return nullptr;
}

OneriOgesi oneriOgesineCevir(const baglam::BaglamOnerisi& o) {
  OneriOgesi r;
  r.komut = o.komut;
  r.etiket = o.etiket;
  // The icon is a pointer into o's own string, not a copy, so the suggestions must outlive the
  // menu built from them.
  r.simge = o.simge.c_str();
  r.etkin = o.etkin != 0;
  r.alt.reserve(o.alt.size());
  for (const baglam::BaglamOnerisi& a : o.alt) r.alt.push_back(oneriOgesineCevir(a));
  return r;
}

}  // namespace

// Accepts two forms of id. One with the separator, as RegistriSaglayici builds it, is split into
// group and label and never reaches the table; a short one such as "cember" goes through the table
// to "Çizim" / "Daire".
const MenuOge* komutBul(const MenuListesi& liste, const std::string& kimlik) {
  std::string grup, etiket;
  if (baglam::ayiriciIleBol(kimlik, grup, etiket)) return ilkOge(liste, grup, etiket);
  for (const KomutKimligi& k : KOMUT_KIMLIK_TABLOSU)
    if (kimlik == k.kimlik) return ilkOge(liste, k.grup, k.etiket);
  return nullptr;
}

// Keep this list in step with the branches of ogeCalistir: an id that has a branch there, but
// neither a place here nor a menu entry, would be filtered out before it could be picked.
bool inlineKimlikMi(const std::string& kimlik) {
  for (const char* k : {"sec", "yakinlas", "agirlik", "gizle", "sil", "kisit"})
    if (kimlik == k) return true;
  return false;
}

bool ogeEtkin(const MenuListesi& liste, const OneriOgesi& oge) {
  return oge.etkin && (inlineKimlikMi(oge.komut) || komutBul(liste, oge.komut) != nullptr);
}

// The result holds pointers into menu, so menu must stay unchanged while the result is in use.
std::vector<SunulanOge> sunulanOgeler(const MenuListesi& liste, const OneriMenusu& menu) {
  std::vector<SunulanOge> v;
  for (const OneriOgesi& o : menu.ogeler) {
    if (v.size() == HALKA_EN_COK) break;
    SunulanOge s{&o, {}};
    for (const OneriOgesi& a : o.alt)
      if (s.alt.size() < HALKA_EN_COK && ogeEtkin(liste, a)) s.alt.push_back(&a);
    // A plain item has to be runnable itself. A heading is judged by its children alone and
    // disappears when none of them is usable.
    if (o.alt.empty() ? ogeEtkin(liste, o) : !s.alt.empty()) v.push_back(std::move(s));
  }
  return v;
}

void oneriMenusuDoldur(const std::vector<baglam::BaglamOnerisi>& oneriler, OneriMenusu& menu) {
  menu = OneriMenusu{};
  if (oneriler.empty()) return;
  menu.tur = 2;
  menu.gecerli = true;
  menu.ogeler.reserve(oneriler.size());
  for (const baglam::BaglamOnerisi& o : oneriler) menu.ogeler.push_back(oneriOgesineCevir(o));
}

bool baglamHalkasiAc(BaglamHalkasi& h, const baglam::BaglamSonucu* son, const std::string& workbench,
                     const girdi::FareJesti& jest) {
  OneriMenusu menu;
  if (son && baglamTuruOgeMi(son->kategori) && !son->oneriler.empty()) {
    // Copied before the conversion because the menu's icons point into these strings, and the
    // engine rebuilds its own list on a later hover while the ring may still be open.
    h.sonBaglamOnerileri = son->oneriler;
    oneriMenusuDoldur(h.sonBaglamOnerileri, menu);
  } else {
    menu = girdi::jestOnerileri(jest, workbench);
  }
  // Returning here leaves h as far as its menu, position and entity go, so a ring that is already
  // open stays.
  if (!menu.doluMu()) return false;
  ui::aracHalkasiAc("baglam");
  h.oneriMenusu = std::move(menu);
  h.oneriKonumu = ImVec2(jest.konum.x, jest.konum.y);
  h.oneriVarlik = jest.hover.varlik;
  return true;
}

void ogeCalistir(BaglamHalkasi& h, UygulamaBaglam& b, const OneriOgesi& oge) {
  // The item lives in the menu that is emptied below.
  const std::string kimlik = oge.komut;
  h.oneriMenusu = OneriMenusu{};
  Sahne& sahne = *b.sahne;
  const VarlikId e = h.oneriVarlik;
  // Looked up again because the entity may have gone since the ring opened. With n null, "sec",
  // "yakinlas", "agirlik" and "gizle" skip their branches and, having no table row, end without
  // effect.
  const Dugum* n = e != VARLIK_YOK ? sahne.dugum(e) : nullptr;
  if (kimlik == "sec" && n) {
    sahne.secimTemizle();
    sahne.sec({e, 0}, false);
    return;
  }
  if (kimlik == "yakinlas" && n) {
    if (b.kamera) b.kamera->sigdir(n->dunyaMerkezi(), n->dunyaYaricapi() + 0.4f);
    return;
  }
  if (kimlik == "agirlik" && n && h.agirlikAc && h.agirlikAc(e)) return;
  if (kimlik == "gizle" && n) {
    if (b.gorunurlukAyarla) b.gorunurlukAyarla(e, !sahne.gorunurMu(e));
    return;
  }
  if (kimlik == "sil" && e != VARLIK_YOK) {
    // As every delete: what is built on it goes too, after a question, in one undo step.
    silmeIste(b, {e});
    return;
  }
  if (kimlik == "kisit") {
    if (b.sketchDurumu) b.sketchDurumu->sketcherAcik = true;
    return;
  }
  // "sil" also arrives here when the ring was opened over no entity; its table row then leads to
  // the menu's "Seçileni Sil" command.
  if (const MenuOge* o = komutBul(b.cekirdek->menuListesi(), kimlik)) {
    // A copy: the command may add menu items and move the list.
    const MenuOge kopya = *o;
    komutCalistir(*b.cekirdek, kopya, "radyal");
  }
}

void baglamHalkasiCiz(BaglamHalkasi& h, UygulamaBaglam& b) {
  if (!h.oneriMenusu.doluMu()) return;
  const std::vector<SunulanOge> sunulan = sunulanOgeler(b.cekirdek->menuListesi(), h.oneriMenusu);
  if (sunulan.empty()) {
    h.oneriMenusu = OneriMenusu{};
    return;
  }
  // Sized once, and each inner vector is filled before its data() is taken, so the child pointers
  // stored in ogeler stay valid through the aracHalkasi call.
  std::vector<std::vector<ui::HalkaOgesi>> altlar(sunulan.size());
  std::vector<ui::HalkaOgesi> ogeler(sunulan.size());
  for (size_t i = 0; i < sunulan.size(); ++i) {
    for (const OneriOgesi* a : sunulan[i].alt) altlar[i].push_back({a->etiket.c_str(), a->simge, a->etkin, nullptr, 0});
    const OneriOgesi& o = *sunulan[i].oge;
    ogeler[i] = {o.etiket.c_str(), o.simge, o.etkin, altlar[i].empty() ? nullptr : altlar[i].data(),
                 static_cast<int>(altlar[i].size())};
  }
  int alt = -1;
  const int r = ui::aracHalkasi("baglam", h.oneriKonumu, true, ogeler.data(), static_cast<int>(ogeler.size()),
                                h.oneriMenusu.gecerli ? 1 : 0, &alt);
  // Of the negative results only -2 closes the ring; the others leave it open for the next frame.
  if (r == -2) {
    h.oneriMenusu = OneriMenusu{};
  } else if (r >= 0 && r < static_cast<int>(sunulan.size())) {
    const SunulanOge& s = sunulan[static_cast<size_t>(r)];
    // alt counts within the filtered children that were drawn, so it must index s.alt and not
    // s.oge->alt. ogeCalistir empties the menu these pointers lead into, so nothing may read them
    // after it returns.
    if (alt >= 0 && alt < static_cast<int>(s.alt.size())) {
      ogeCalistir(h, b, *s.alt[static_cast<size_t>(alt)]);
    } else if (s.oge->alt.empty()) {
      ogeCalistir(h, b, *s.oge);
    }
  }
}

}  // namespace zerka
