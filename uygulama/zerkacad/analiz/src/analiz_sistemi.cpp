// Analysis system: lists, creation and removal, picks, change tracking and the renderer's records.
#include "zerka/analiz/analiz_sistemi.h"

#include <algorithm>
#include <cstdio>

#include "zerka/belge/analiz_renkleri.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/cekirdek/urun_agaci.h"

namespace zerka::analiz {

namespace {

// Default classes of a new draft or undercut analysis.
void varsayilanSiniflar(AnalizNesnesi& a) {
  // Types other than the two below are left with an empty list.
  a.yaricapSiniflari.clear();
  // The three classes share their limits and together span -90 to 90 without a gap. Changing a
  // limit means changing it in both neighbours.
  if (a.tur == analiz_turu::Undercut) {
    a.yaricapSiniflari.push_back(
        {-90.0f, -UNDERCUT_DIK_SINIRI, CEKME_TERS_RENGI, "Undercut (ters)", 0.0f, 0.0f});
    a.yaricapSiniflari.push_back(
        {-UNDERCUT_DIK_SINIRI, UNDERCUT_DIK_SINIRI, CEKME_DIK_RENGI, "Dik Duvar", 0.0f, 0.0f});
    a.yaricapSiniflari.push_back({UNDERCUT_DIK_SINIRI, 90.0f, CEKME_IYI_RENGI, "Çekilebilir", 0.0f, 0.0f});
  } else if (a.tur == analiz_turu::CekmeAcisi) {
    a.yaricapSiniflari.push_back({-90.0f, -CEKME_DIK_SINIRI, CEKME_TERS_RENGI, "Ters Açı", 0.0f, 0.0f});
    a.yaricapSiniflari.push_back(
        {-CEKME_DIK_SINIRI, CEKME_DIK_SINIRI, CEKME_DIK_RENGI, "Dik Duvar", 0.0f, 0.0f});
    a.yaricapSiniflari.push_back({CEKME_DIK_SINIRI, 90.0f, CEKME_IYI_RENGI, "İyi Açı", 0.0f, 0.0f});
  }
}

// Requires a body that exists and is valid; the section code dereferences govde on the strength of
// this check.
bool govdeli(const Dugum& d) { return d.govde && d.govde->gecerli(); }

}  // namespace

AnalizSistemi::AnalizSistemi(Cekirdek& cekirdek, Sahne& sahne) : cekirdek_(cekirdek), sahne_(sahne) {
  OlayGunlugu& o = cekirdek_.olaylar();
  // Changes of shape and of placement lead to the same handler, because either one can make a
  // result or a section outdated.
  aboneBrep_ = o.abone<BrepDegisti>([this](const BrepDegisti& e) { girdiDegisti(e.varlik); });
  aboneDonusum_ = o.abone<DonusumDegisti>([this](const DonusumDegisti& e) { girdiDegisti(e.varlik); });
}

AnalizSistemi::~AnalizSistemi() {
  // The handlers capture this, so they have to be removed before the object goes; otherwise a
  // later event would call into a destroyed system.
  cekirdek_.olaylar().aboneligiKaldir(aboneBrep_);
  cekirdek_.olaylar().aboneligiKaldir(aboneDonusum_);
}

VarlikId AnalizSistemi::grupKimligi(VarlikId& onbellek, const char* ad, uint8_t tur) {
  Dunya& dunya = cekirdek_.dunya();
  // A cached id counts only while its object still exists. After the group has been deleted, the
  // search below runs again.
  if (onbellek != VARLIK_YOK && nesneBul(dunya, onbellek)) return onbellek;
  // The group an opened document brought is taken over, so that what is made now joins the
  // analyses or sections listed there instead of a second group of the same name. A group whose
  // file did not tell its kind is known by its name.
  const auto& sonda = dunya.depo<AgacSonundaBilesen>();
  for (size_t i = 0; i < sonda.boyut(); ++i) {
    const VarlikId v = sonda.varliklar()[i];
    const uint8_t t = sonda.yogun()[i].tur;
    const AdBilesen* a = dunya.bul<AdBilesen>(v);
    // A kind that is set must match; the name decides only when the kind is 0. Entities that are
    // scene nodes are passed over, even with a matching name.
    if ((t == tur || (t == 0 && a && a->ad == ad)) && nesneBul(dunya, v) && !sahne_.dugum(v)) {
      // Stores the kind so that later searches no longer depend on the name. The function returns
      // straight after, so the loop does not go on over a store that was just written to.
      if (t == 0) dunya.ekle<AgacSonundaBilesen>(v, {tur});
      return onbellek = v;
    }
  }
  onbellek = sahne_.grupEkle(ad, VARLIK_YOK);
  // The new group is marked with its kind, which is what the search above looks for first.
  dunya.ekle<AgacSonundaBilesen>(onbellek, {tur});
  return onbellek;
}

Dugum* AnalizSistemi::hedefBul(VarlikId id) {
  // A given id is looked up as it is, without the checks for body, triangles and visibility. Those
  // apply only when VARLIK_YOK asks for the first suitable body.
  if (id != VARLIK_YOK) return sahne_.dugum(id);
  for (Dugum& d : sahne_.dugumler())
    if (govdeli(d) && d.indeksSayisi > 0 && !d.indeksler.empty() && sahne_.gorunurMu(d.varlik)) return &d;
  return nullptr;
}

std::vector<Dugum*> AnalizSistemi::kesilenGovdeler() {
  // The scene keeps ownership of the nodes, and the section builders ask for a new list on each
  // rebuild. Every entry has a valid body and triangles, so they use govde without checking it
  // again.
  std::vector<Dugum*> sonuc;
  for (Dugum& d : sahne_.dugumler())
    if (govdeli(d) && d.indeksSayisi > 0 && !d.indeksler.empty() && sahne_.gorunurMu(d.varlik))
      sonuc.push_back(&d);
  return sonuc;
}

VarlikId AnalizSistemi::analizEkle(uint8_t tur, VarlikId hedef) {
  Dunya& dunya = cekirdek_.dunya();
  const VarlikId grup = grupKimligi(analizGrubu_, "Analizler", ANALIZ_GRUBU_TURU);
  const VarlikId id = dunya.olustur();
  auto nesne = std::make_unique<AnalizNesnesi>(id, tur);
  char ad[128];
  // The number counts analyses of all types together: with two already listed, a new one gets 3
  // even if it is the first of its type.
  std::snprintf(ad, sizeof(ad), "%s %u", analizTuruAdi(tur), static_cast<unsigned>(analizler_.size() + 1));
  nesne->adAyarla(ad);
  nesne->hedefGovde = hedef;
  varsayilanSiniflar(*nesne);
  // Ownership passes to the world here; from now on the analysis is reached through its id.
  dunya.nesneEkle(std::move(nesne));
  dunya.ekle<AdBilesen>(id, {ad});
  dunya.ekle<HiyerarsiBilesen>(id, {grup});
  analizler_.push_back(id);
  aktifAnaliz = id;
  // Published before hesapla runs, so a subscriber finds the analysis listed and active but its
  // result not yet computed.
  cekirdek_.olaylar().yayinla(AnalizEklendi{id, tur}, ad);
  hesapla(id);
  return id;
}

bool AnalizSistemi::analizSil(VarlikId id) {
  auto it = std::find(analizler_.begin(), analizler_.end(), id);
  if (it == analizler_.end()) return false;
  analizler_.erase(it);
  if (aktifAnaliz == id) aktifAnaliz = VARLIK_YOK;
  // Ends a pick that waits for this analysis before its entity is destroyed. The pick's callback
  // runs at this point, when the id has already left the list.
  if (secimAnalizi_ == id) secimiSifirla();
  cekirdek_.dunya().yokEt(id);
  cekirdek_.olaylar().yayinla(AnalizSilindi{id});
  return true;
}

void AnalizSistemi::temizle() {
  secimiSifirla();
  // The loops run over copies, because kesitSil and analizSil erase from the member lists and
  // would invalidate the iteration.
  const std::vector<VarlikId> kesitler = kesitler_;
  for (VarlikId id : kesitler) kesitSil(id);
  const std::vector<VarlikId> analizler = analizler_;
  for (VarlikId id : analizler) analizSil(id);
  // A cached group id can outlast its group, hence the check that it is still alive before the
  // scene is asked to delete it.
  for (VarlikId grup : {analizGrubu_, kesitGrubu_})
    if (grup != VARLIK_YOK && cekirdek_.dunya().yasiyor(grup)) sahne_.sil(grup);
  analizGrubu_ = kesitGrubu_ = VARLIK_YOK;
  aktifAnaliz = VARLIK_YOK;
  panelGoster = false;
  kesitlerBekliyor_ = false;
}

AnalizNesnesi* AnalizSistemi::analiz(VarlikId id) {
  return id == VARLIK_YOK ? nullptr : dynamic_cast<AnalizNesnesi*>(nesneBul(cekirdek_.dunya(), id));
}

KesitDuzlemi* AnalizSistemi::kesit(VarlikId id) {
  return id == VARLIK_YOK ? nullptr : dynamic_cast<KesitDuzlemi*>(nesneBul(cekirdek_.dunya(), id));
}

VarlikId AnalizSistemi::kesitEkle(VarlikId govde) {
  Dunya& dunya = cekirdek_.dunya();
  const VarlikId grup = grupKimligi(kesitGrubu_, "Kesitler", KESIT_GRUBU_TURU);
  const VarlikId id = dunya.olustur();
  auto nesne = std::make_unique<KesitDuzlemi>(id);
  char ad[64];
  std::snprintf(ad, sizeof(ad), "Kesit %u", static_cast<unsigned>(kesitler_.size() + 1));
  nesne->adAyarla(ad);
  // The base point must be set before referansAyarla, which derives the body-local point from it.
  // If no body is found, the plane keeps its default position and has no reference.
  if (const Dugum* d = hedefBul(govde)) {
    nesne->merkez = d->dunyaMerkezi();
    referansAyarla(*nesne, *d);
  }
  dunya.nesneEkle(std::move(nesne));
  dunya.ekle<AdBilesen>(id, {ad});
  dunya.ekle<HiyerarsiBilesen>(id, {grup});
  kesitler_.push_back(id);
  cekirdek_.olaylar().yayinla(KesitEklendi{id}, ad);
  // The unique pointer was moved into the world, so the plane is fetched again by id. Both
  // builders accept null, which covers a subscriber that removed the section during the event.
  KesitDuzlemi* k = kesit(id);
  kesitProfiliGuncelle(k);
  kesitKapagiGuncelle(k);
  return id;
}

bool AnalizSistemi::kesitSil(VarlikId id) {
  auto it = std::find(kesitler_.begin(), kesitler_.end(), id);
  if (it == kesitler_.end()) return false;
  if (KesitDuzlemi* k = kesit(id)) {
    // Both ids are read before the first deletion, so the second one does not depend on k still
    // being there.
    const VarlikId profil = k->profilVarligi, kapak = k->kapakVarligi;
    if (profil != VARLIK_YOK) sahne_.sil(profil);
    if (kapak != VARLIK_YOK) sahne_.sil(kapak);
  }
  // The position is searched again, so the iterator from above is not relied on across the scene
  // deletions.
  kesitler_.erase(std::find(kesitler_.begin(), kesitler_.end(), id));
  if (secimKesiti_ == id) secimiSifirla();
  cekirdek_.dunya().yokEt(id);
  return true;
}

void AnalizSistemi::kesitGuncelle(VarlikId id) {
  KesitDuzlemi* k = kesit(id);
  if (!k) return;
  kesitProfiliGuncelle(k);
  // Fetched anew, since rebuilding the outline changes the scene and the pointer is not carried
  // across that.
  kesitKapagiGuncelle(kesit(id));
  cekirdek_.olaylar().yayinla(KesitDegisti{id});
}

VarlikId AnalizSistemi::kesitVarligiBul(VarlikId dugum) const {
  // Sections without a cap hold VARLIK_YOK, so an empty id would otherwise match the first of
  // them.
  if (dugum == VARLIK_YOK) return VARLIK_YOK;
  for (VarlikId id : kesitler_)
    if (auto* k = dynamic_cast<KesitDuzlemi*>(nesneBul(cekirdek_.dunya(), id)); k && k->kapakVarligi == dugum)
      return id;
  return VARLIK_YOK;
}

// Mode 2 gives half opacity and mode 3 gives 15 percent. Everything else is opaque, including mode
// 0, for which kesitKapagiGuncelle builds no cap.
float AnalizSistemi::kapakOpakligi() const { return kapakModu == 2 ? 0.5f : (kapakModu == 3 ? 0.15f : 1.0f); }

std::vector<KesitKirpma> AnalizSistemi::kesitKirpmaDuzlemleri() {
  std::vector<KesitKirpma> sonuc;
  for (VarlikId id : kesitler_) {
    // At most four planes are handed out, in list order. Inactive sections are skipped below and
    // do not use up a place.
    if (sonuc.size() == 4) break;
    const KesitDuzlemi* k = kesit(id);
    if (!k || !k->aktif) continue;
    // The material behind the plane stays, the side its normal points to is cut away (towards
    // the viewer): a plane on the top face keeps the whole body and shows its cap.
    const Vec3<float> n = k->ters ? -k->normal : k->normal;
    const Vec3<float> p = k->nokta();
    // With n = (0, 0, 1) and p = (0, 0, 5) the record holds (0, 0, -1) and 5. Normal times point
    // plus offset is then 2 at z = 3, the side that stays, and -2 at z = 7, the side cut away.
    sonuc.push_back({-n, p.nokta(n), id});
  }
  return sonuc;
}

bool AnalizSistemi::cizimParametreleriDoldur(const AnalizNesnesi* a, AnalizCizimParametreleri& p) {
  // Reset first, so that a refused analysis leaves a blank record and nothing from an earlier
  // call.
  p = {};
  if (!a || !a->aktif || a->tur == analiz_turu::Sureklilik) return false;
  // These three need computed values and are held back until a result exists. Draft, undercut,
  // zebra and reflection pass without one.
  if ((a->tur == analiz_turu::EtKalinligi || a->tur == analiz_turu::Radius ||
       a->tur == analiz_turu::Kurvatur) &&
      (!a->sonuc.hesaplandi || a->sonuc.durum == 2))
    return false;
  p.etkin = true;
  p.tur = a->tur;
  p.analiz = a->varlik();
  // The record points into the analysis, here and for the classes below, so it must not be used
  // after that analysis has been deleted.
  p.sonuc = &a->sonuc;
  p.cekimYonu = a->cekimYonu;
  switch (a->tur) {
    case analiz_turu::Radius:
      p.aralikMin = a->minYaricapEsigi;
      p.aralikMaks = a->yaricapLejantMaks;
      break;
    case analiz_turu::EtKalinligi:
      p.aralikMin = a->inceEsik;
      p.aralikMaks = 90.0f;
      break;
    case analiz_turu::Kurvatur:
      // The check above lets curvature through only with a computed result, so the range can be
      // taken from it.
      p.aralikMin = a->sonuc.min;
      p.aralikMaks = a->sonuc.maks;
      break;
    default:
      p.aralikMin = 0.0f;
      p.aralikMaks = 90.0f;
      break;
  }
  p.draftEsigi = a->tur == analiz_turu::Undercut ? 0.0f : -0.3f;
  p.seritSayisi = a->seritSayisi;
  p.faz = a->faz;
  p.renkRampasi = a->renkRampasi;
  p.siniflar = &a->yaricapSiniflari;
  return true;
}

AnalizCizimParametreleri AnalizSistemi::govdeCizimParametreleri(VarlikId govde) {
  AnalizCizimParametreleri p;
  // The first analysis in list order that can be drawn wins. An inactive or uncomputed one is
  // passed over, so a later analysis of the same body can take its place.
  for (VarlikId id : analizler_) {
    const AnalizNesnesi* a = analiz(id);
    if (a && a->hedefGovde == govde && cizimParametreleriDoldur(a, p)) return p;
  }
  return {};
}

std::unordered_map<VarlikId, AnalizCizimParametreleri> AnalizSistemi::tumCizimParametreleri() {
  std::unordered_map<VarlikId, AnalizCizimParametreleri> sonuc;
  for (VarlikId id : analizler_) {
    const AnalizNesnesi* a = analiz(id);
    // A body that already has a record keeps it, which gives the same choice as
    // govdeCizimParametreleri. A refused analysis enters nothing and leaves the body open for the
    // next one.
    if (!a || sonuc.count(a->hedefGovde)) continue;
    AnalizCizimParametreleri p;
    if (cizimParametreleriDoldur(a, p)) sonuc.emplace(a->hedefGovde, p);
  }
  return sonuc;
}

void AnalizSistemi::secimBaslat(VarlikId analiz, uint8_t tur, std::function<void()> bitti) {
  // Asking for the running pick again cancels it, so one button can both start and stop it.
  if (secimTuru_ == tur && secimAnalizi_ == analiz) {
    secimiSifirla();
    return;
  }
  secimTuru_ = tur;
  secimAnalizi_ = analiz;
  secimKesiti_ = VARLIK_YOK;
  secimBitti_ = std::move(bitti);
  istem_ = tur == 1 ? "Çekim yönü: bir YÜZ tıkla (normal = yön)" : "Hedef gövde: bir gövde tıkla";
}

void AnalizSistemi::kesitNormalSecimi(VarlikId kesit, std::function<void()> bitti) {
  if (secimTuru_ == 3 && secimKesiti_ == kesit) {
    secimiSifirla();
    return;
  }
  secimTuru_ = 3;
  secimKesiti_ = kesit;
  secimAnalizi_ = VARLIK_YOK;
  secimBitti_ = std::move(bitti);
  istem_ = "Kesit düzlemi normali: bir yüz tıkla";
}

void AnalizSistemi::secimiSifirla() {
  secimTuru_ = 0;
  secimAnalizi_ = VARLIK_YOK;
  secimKesiti_ = VARLIK_YOK;
  istem_.clear();
  if (secimBitti_) {
    // The callback is moved out and the member emptied before the call. It can therefore start a
    // new pick or reset again without running twice or having its new callback wiped.
    std::function<void()> f = std::move(secimBitti_);
    secimBitti_ = nullptr;
    f();
  }
}

int AnalizSistemi::secimDurumu() const {
  // Returns -1 without a pick, 0 for a body pick (kind 2) and 1 for the face picks (kinds 1 and
  // 3).
  if (secimTuru_ == 0) return -1;
  return secimTuru_ == 2 ? 0 : 1;
}

void AnalizSistemi::secimIsle(VarlikId varlik, uint32_t yuz, int vurguTuru, const IsabetSorgusu& isabet) {
  if (secimTuru_ == 0) return;
  if (secimTuru_ == 2) {
    // A click on empty space leaves the pick open for another try.
    if (varlik == VARLIK_YOK) return;
    // Copied because secimiSifirla clears the member before hesapla needs the id.
    const VarlikId a = secimAnalizi_;
    if (AnalizNesnesi* n = analiz(a)) {
      n->hedefGovde = varlik;
      n->bayat = true;
    }
    cekirdek_.olaylar().yayinla(AnalizSecimYapildi{a, varlik, 0});
    secimiSifirla();
    hesapla(a);
    return;
  }
  // The remaining kinds need a face: other highlights, empty space or a missing hit query are
  // ignored and the pick goes on.
  if (vurguTuru != 1 || varlik == VARLIK_YOK || !isabet) return;
  Vec3<float> nokta, normal;
  // A failed hit or a normal too short to scale to unit length also keeps the pick open.
  if (!isabet(nokta, normal) || normal.uzunlukKare() <= 1e-8f) return;
  normal = normal * (1.0f / normal.uzunluk());
  if (secimTuru_ == 1) {
    const VarlikId a = secimAnalizi_;
    if (AnalizNesnesi* n = analiz(a)) {
      n->cekimYonu = normal;
      n->bayat = true;
    }
    cekirdek_.olaylar().yayinla(AnalizSecimYapildi{a, varlik, static_cast<int32_t>(yuz)});
    secimiSifirla();
    hesapla(a);
  } else {
    const VarlikId k = secimKesiti_;
    if (KesitDuzlemi* d = kesit(k)) {
      d->normal = normal;
      d->merkez = nokta;
      // Clears the offset, so a distance set for the previous plane is not carried over to the
      // picked face.
      d->mesafe = 0.0f;
      if (const Dugum* g = sahne_.dugum(varlik)) {
        referansAyarla(*d, *g);
      } else {
        d->referansGovde = VARLIK_YOK;
      }
      // Has to follow referansAyarla, which clears this flag.
      d->yuzeyReferansi = true;
    }
    cekirdek_.olaylar().yayinla(AnalizSecimYapildi{VARLIK_YOK, varlik, static_cast<int32_t>(yuz)});
    secimiSifirla();
    kesitGuncelle(k);
  }
}

bool AnalizSistemi::kendiDugumuMu(VarlikId varlik) const {
  for (VarlikId id : kesitler_)
    if (auto* k = dynamic_cast<KesitDuzlemi*>(nesneBul(cekirdek_.dunya(), id));
        k && (k->profilVarligi == varlik || k->kapakVarligi == varlik))
      return true;
  return false;
}

void AnalizSistemi::girdiDegisti(VarlikId varlik) {
  // The sections' own nodes change while they are rebuilt: neither an input nor a reason to
  // rebuild again.
  if (yeniliyor_ || kendiDugumuMu(varlik)) return;
  for (VarlikId id : analizler_) {
    AnalizNesnesi* a = analiz(id);
    // An analysis without a target of its own is marked by a change to any body. Those already
    // stale are skipped, so a run of changes does not publish the event again and again.
    if (!a || a->bayat || (a->hedefGovde != varlik && a->hedefGovde != VARLIK_YOK)) continue;
    a->bayat = true;
    cekirdek_.olaylar().yayinla(AnalizBayatladi{id});
  }
  if (kesitler_.empty()) return;
  // Only a flag is raised here; kareGuncelle does the rebuild, so many changes between two calls
  // cost one pass.
  kesitlerBekliyor_ = true;
  // Base points on the changed body follow it.
  const Dugum* d = sahne_.dugum(varlik);
  if (!d) return;
  for (VarlikId id : kesitler_) {
    KesitDuzlemi* k = kesit(id);
    if (!k || k->referansGovde != varlik) continue;
    // The stored local point is taken through the body's current transform: local (1, 0, 0) on an
    // unrotated, unscaled body at (0, 0, 5) gives (1, 0, 5).
    const Vec3<double> m = d->donusum.noktaDonustur(k->yerelMerkez);
    k->merkez = {static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.z)};
  }
}

void AnalizSistemi::referansAyarla(KesitDuzlemi& k, const Dugum& govde) {
  k.referansGovde = govde.varlik;
  k.yuzeyReferansi = false;
  // Turns the world base point into the body's own coordinates, so merkez must be final before
  // this call. girdiDegisti uses the stored point to move the plane along with the body.
  k.yerelMerkez = govde.donusum.ters().noktaDonustur(Vec3<double>{k.merkez.x, k.merkez.y, k.merkez.z});
}

void AnalizSistemi::kareGuncelle() {
  if (!kesitlerBekliyor_) return;
  kesitlerBekliyor_ = false;
  ++kesitYenilemeSayisi_;
  // Covers the whole pass. girdiDegisti returns at once while it is set, so the nodes changed here
  // do not request another rebuild.
  yeniliyor_ = true;
  // Works on a copy of the ids and fetches each section again before each step, so a section
  // removed meanwhile is passed as null, which both builders ignore.
  const std::vector<VarlikId> liste = kesitler_;
  for (VarlikId id : liste) {
    kesitProfiliGuncelle(kesit(id));
    kesitKapagiGuncelle(kesit(id));
  }
  yeniliyor_ = false;
}

}  // namespace zerka::analiz
