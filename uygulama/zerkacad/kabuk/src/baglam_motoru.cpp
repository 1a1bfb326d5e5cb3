/*
 * Classifies what the mouse is over and gathers the commands that suit it. hoverGuncelle measures
 * the hovered face or edge, lets kategoriBelirle choose the category and, when the context has
 * changed, has the providers in kurallar refill the suggestions and then publishes a BaglamCozuldu
 * event. Measurements and the last seen context are kept between calls, so repeated hovers over
 * the same element stay cheap. The order of the providers matters, since the first of two
 * suggestions with the same id is the one kept.
 */
#include "zerka/kabuk/baglam_motoru.h"

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::baglam {

namespace {

BaglamOnerisi oneri(const char* komut, const char* etiket, const char* simge) {
  BaglamOnerisi o;
  o.komut = komut;
  o.etiket = etiket;
  o.simge = simge;
  return o;
}

}  // namespace

std::string ayiriciIleBirlestir(const std::string& a, const std::string& b) { return a + '\x1F' + b; }

// Splits at the first separator, and any later one stays in b. Without a separator a and b are
// left untouched. a must not be the same string as metin, as it is written before the second half
// is read.
bool ayiriciIleBol(const std::string& metin, std::string& a, std::string& b) {
  const size_t i = metin.find('\x1F');
  if (i == std::string::npos) return false;
  a = metin.substr(0, i);
  b = metin.substr(i + 1);
  return true;
}

void BaglamKuralKumesi::varsayilanlariEkle() {
  // Comes first so that a registered menu entry wins over a built-in suggestion with the same id.
  ekle(std::make_unique<RegistriSaglayici>());
  ekle(std::make_unique<TipSaglayici>());
}

void RegistriSaglayici::onerileriEkle(const BaglamSonucu& sonuc, const BaglamDurumu& durum, Cekirdek& cekirdek,
                                      std::vector<BaglamOnerisi>& cikti) {
  if (sonuc.kategori == Bosluk) return;
  const uint32_t maske = baglamBiti(sonuc.kategori);
  for (const MenuOge& m : cekirdek.menuListesi().ogeler()) {
    // The mask has one bit per category: category 2 gives 4, which a mask of 6 contains and a mask
    // of 1 does not. A mask of 0 keeps the entry out of the suggestions altogether.
    if (m.baglamMaskesi == 0 || (m.baglamMaskesi & maske) == 0) continue;
    if (!m.workbench.empty() && m.workbench != durum.workbench) continue;
    // Both limits are inclusive.
    if (durum.secimSayisi < m.enAzSecim || durum.secimSayisi > m.enCokSecim) continue;
    BaglamOnerisi o;
    o.komut = ayiriciIleBirlestir(m.grup, m.etiket);
    o.etiket = m.etiket;
    o.simge = m.simge;
    // An entry without a test counts as enabled. A disabled one is still listed, with etkin 0, and
    // the answer holds until the list is next rebuilt.
    o.etkin = (!m.etkin || m.etkin(cekirdek)) ? 1 : 0;
    cikti.push_back(std::move(o));
  }
}

void TipSaglayici::onerileriEkle(const BaglamSonucu& sonuc, const BaglamDurumu& durum, Cekirdek&,
                                 std::vector<BaglamOnerisi>& cikti) {
  switch (sonuc.kategori) {
    case Bosluk:
      if (durum.workbench == "sketcher") {
        // A heading has an empty id: it cannot be run, and the duplicate check in onerileriYenile
        // passes over it.
        BaglamOnerisi g = oneri("", "Çizim", "✎");
        g.alt = {oneri("cizgi", "Çizgi", "／"), oneri("cember", "Çember", "◯"),
                 oneri("dikdortgen", "Dikdörtgen", "▭")};
        cikti.push_back(std::move(g));
        cikti.push_back(oneri("kisit", "Kısıt", "⟂"));
      } else {
        BaglamOnerisi g = oneri("", "Ekle", "➕");
        g.alt = {oneri("kutu_ekle", "Kutu", "◼"), oneri("silindir_ekle", "Silindir", "⬭")};
        cikti.push_back(std::move(g));
        cikti.push_back(oneri("tumunu_sigdir", "Sığdır", "⤢"));
        cikti.push_back(oneri("gorunum", "Görünüm", "👁"));
      }
      break;
    case Govde:
      for (const BaglamOnerisi& o : {oneri("sec", "Seç", "🖈"), oneri("agirlik", "Ağırlık", "⚖"),
                                     oneri("yakinlas", "Yakınlaş", "🔍"), oneri("sil", "Sil", "🗑"),
                                     oneri("gizle", "Gizle", "🚫")})
        cikti.push_back(o);
      break;
    default: cikti.push_back(oneri("gizle", "Gizle", "🚫")); break;
  }
}

uint8_t kategoriBelirle(int dugumTipi, uint8_t elemanTuru, int32_t alt, bool eskizAraci, bool duzlem, bool silindir,
                        bool kure, bool cember) {
  // The node's type decides before the element does. For type 14 the sub-element chooses: 7 is the
  // origin, 1 to 3 are axes and the rest, such as 5, are planes.
  switch (dugumTipi) {
    case 14:
      if (alt == 7) return Orijin;
      if (alt >= 1 && alt <= 3) return ReferansEksen;
      return ReferansDuzlem;
    case 8: return ReferansDuzlem;
    case 9: return ReferansEksen;
    case 11: return TakimYolu;
    case 12: return TelKafes;
    case 13: return Yuzey;
    default: break;
  }
  // Has to come before the switch below, which would otherwise report sketch points and curves as
  // ordinary vertices and edges. Faces and bodies go on to the switch even while a sketch tool is
  // active.
  if ((dugumTipi == 10 || eskizAraci) && (elemanTuru == 1 || elemanTuru == 2)) return EskizOgesi;
  switch (elemanTuru) {
    case 1: return Kose;
    case 2: return cember ? CemberKenar : DogruKenar;
    // A face with no flag set becomes EgriYuz, which includes one whose query failed.
    case 3: return duzlem ? DuzYuz : silindir ? SilindirikYuz : kure ? KureselYuz : EgriYuz;
    case 4: return Govde;
    default: return Bosluk;
  }
}

BaglamMotoru::BaglamMotoru(Sahne& sahne, Cekirdek& cekirdek) : sahne_(sahne), cekirdek_(cekirdek) {
  kurallar.varsayilanlariEkle();
}

// Returns a reference to sonuc_, which the next call overwrites; a caller that needs the
// suggestions for longer has to copy them.
const BaglamSonucu& BaglamMotoru::hoverGuncelle(const girdi::HoverBilgi& hover, const BaglamDurumu& durum) {
  durum_ = durum;
  // Reset first, so that hovering nothing, or an entity the scene no longer has, ends as category
  // 0 with no value.
  sonuc_.kategori = 0;
  sonuc_.dugumTipi = 0;
  sonuc_.deger = 0.0;
  sonuc_.elemanTuru = hover.tur;
  sonuc_.varlik = hover.varlik;
  sonuc_.alt = hover.alt;

  const Dugum* d = hover.varlik != 0 ? sahne_.dugum(hover.varlik) : nullptr;
  if (d) {
    sonuc_.dugumTipi = d->tip;
    const void* govde = d->govde.get();
    // The body is queried again only when the entity, sub-element, element type or body pointer
    // differs from the last query. The pointer is there so that a node given a new body is
    // measured afresh; it is only compared, never followed.
    if (!onSorgulandi_ || onVarlik_ != hover.varlik || onAlt_ != hover.alt || onTur_ != hover.tur ||
        onGovde_ != govde) {
      duzlem_ = silindir_ = kure_ = cember_ = false;
      olcu_ = 0.0;
      if (d->govde && hover.alt != 0) {
        if (hover.tur == 3) {
          geometri::YuzBilgisi y;
          if (d->govde->yuzBilgisi(hover.alt, y)) {
            duzlem_ = y.duzlem;
            silindir_ = y.silindir;
            kure_ = y.kure;
            olcu_ = y.alan;
          }
        } else if (hover.tur == 2) {
          geometri::KenarBilgisi k;
          if (d->govde->kenarBilgisi(hover.alt, k)) {
            cember_ = k.cember;
            olcu_ = k.uzunluk;
          }
        }
      }
      onSorgulandi_ = true;
      onVarlik_ = hover.varlik;
      onAlt_ = hover.alt;
      onTur_ = hover.tur;
      onGovde_ = govde;
    }
    sonuc_.deger = olcu_;
    sonuc_.kategori = kategoriBelirle(d->tip, hover.tur, hover.alt, durum.eskizAraci, duzlem_, silindir_, kure_, cember_);
  }

  uint32_t hash = durum.mod ^ (durum.secimSayisi * 0x9E3779B1u) ^ (static_cast<uint32_t>(durum.secimTuru) << 3);
  if (durum.eskizAraci) hash ^= 0x8000u;
  // A change of the workbench alone changes which commands apply, so it rebuilds the suggestions too.
  const bool degisti = sonuc_.kategori != sonKategori_ || static_cast<int64_t>(sonuc_.varlik) != sonVarlik_ ||
                       static_cast<int64_t>(hash) != sonHash_ || durum.workbench != sonWorkbench_;
  if (degisti) {
    sonKategori_ = sonuc_.kategori;
    sonVarlik_ = sonuc_.varlik;
    sonHash_ = hash;
    sonWorkbench_ = durum.workbench;
    // Needs the category already set in sonuc_ and the state in durum_, and must run before the
    // event is filled, whose adet is the size of the new list.
    onerileriYenile();
    BaglamCozuldu olay;
    olay.kategori = sonuc_.kategori;
    olay.hedef = sonuc_.varlik;
    olay.adet = static_cast<uint32_t>(sonuc_.oneriler.size());
    cekirdek_.olaylar().yayinla(olay, nullptr, OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
  }
  return sonuc_;
}

void BaglamMotoru::onerileriYenile() {
  std::vector<BaglamOnerisi>& o = sonuc_.oneriler;
  o.clear();
  for (auto& s : kurallar.saglayicilar) s->onerileriEkle(sonuc_, durum_, cekirdek_, o);
  for (size_t i = 0; i < o.size(); ++i) {
    if (o[i].komut.empty()) continue;
    // Runs from the end so that an erase shifts only entries already checked. The ids A, B, A, A
    // lose index 3, then index 2, and leave A, B.
    for (size_t j = o.size(); j-- > i + 1;)
      if (o[j].komut == o[i].komut) o.erase(o.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

}  // namespace zerka::baglam
