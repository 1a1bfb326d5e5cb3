// Scene: node creation and naming, geometry rebuild and upload, visibility and removal.
#include "zerka/belge/sahne.h"

#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "zerka/belge/geometri_nesnesi.h"
#include "zerka/belge/grup_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/islemler.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

namespace {

// Whether a body has a face that bounds no solid of it (an open shell, a lone surface).
bool acikYuzuVar(const geometri::BrepGovde& g) {
  if (!g.gecerli()) return false;
  // The map compares shapes by identity and ignores orientation, so a face that a solid uses
  // reversed still counts as one of its faces.
  TopTools_IndexedMapOfShape katiYuzleri;
  for (TopExp_Explorer k(g.sekil(), TopAbs_SOLID); k.More(); k.Next())
    TopExp::MapShapes(k.Current(), TopAbs_FACE, katiYuzleri);
  // The first face missing from the map settles the answer. A body without solids has an empty
  // map, so one face is enough for true.
  for (TopExp_Explorer y(g.sekil(), TopAbs_FACE); y.More(); y.Next())
    if (!katiYuzleri.Contains(y.Current())) return true;
  return false;
}

// Indexed by DugumTip, so the order must follow its values. dugumAdi builds names from these words
// and looks for them in existing names, so changing a word restarts its numbering.
constexpr const char* AD_KELIMELERI[8] = {"Kutu",     "Silindir", "Kure",    "Koni",
                                          "Birlesim", "Cikarma",  "Kesisim", "Govde"};
// The first eight entries run parallel to AD_KELIMELERI, with Turkish letters. Types from 8 to 11
// have a text here but no name word.
constexpr const char* TIP_METINLERI[12] = {"Kutu",     "Silindir", "Küre",    "Koni",
                                           "Birleşim", "Çıkarma",  "Kesişim", "İthal Gövde",
                                           "Düzlem",   "Eksen",    "Sketch",  "Takım Yolu"};

// Mesh versions are unique across every node and document of the process (main thread only).
uint64_t yeniAgSurumu() {
  // The first version handed out is 1, so 0 is never the version of a mesh filled here.
  static uint64_t sayac = 0;
  return ++sayac;
}

}  // namespace

const char* dugumAdKelimesi(DugumTip t) { return t >= 0 && t < 8 ? AD_KELIMELERI[t] : ""; }
const char* dugumTipMetni(DugumTip t) { return t >= 0 && t < 12 ? TIP_METINLERI[t] : ""; }

// The transform is worked out in double and narrowed only at the end. Entries are addressed as
// m[column][row], which GorusHacmi::matristenKur and derinlikCek also rely on.
Mat4<float> Dugum::matris() const {
  const Mat4<double> m = donusum.matris();
  Mat4<float> r;
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s < 4; ++s) r.m[c][s] = static_cast<float>(m.m[c][s]);
  return r;
}

// The centre of the local box is taken through the node's transform. With an invalid box the local
// origin stands in for it.
Vec3<float> Dugum::dunyaMerkezi() const {
  const Vec3<float> m = kutu.gecerli() ? (kutu.min + kutu.maks) * 0.5f : Vec3<float>{};
  return donusum.noktaDonustur(m);
}

// Half the box diagonal times the largest scale factor, so with positive scales rotation and
// uneven scaling stay covered. A box of 2 x 2 x 2 scaled by (1, 1, 3) gives 1.73 * 3, about 5.2.
float Dugum::dunyaYaricapi() const {
  if (!kutu.gecerli()) return 0.0f;
  const double s = std::max({donusum.olcek.x, donusum.olcek.y, donusum.olcek.z});
  return 0.5f * (kutu.maks - kutu.min).uzunluk() * static_cast<float>(s);
}

// Replaces the whole rotation with a turn about z, so an earlier tilt is lost. The angle is in
// degrees and is also kept in donusZ.
void donusZAyarla(Dugum& d, float derece) {
  d.donusZ = derece;
  d.donusum.donus = Quat<double>::eksenAci({0.0, 0.0, 1.0}, double(derece) * 3.141592653589793 / 180.0);
}

// The Vulkan context may be null: the scene then fills its CPU arrays and counts but makes no
// buffers. The world and the event log must exist.
Sahne::Sahne(VulkanBaglam* vulkan, Dunya* dunya, OlayGunlugu* olaylar)
    : vulkan_(vulkan), dunya_(dunya), olaylar_(olaylar) {}

// Null when the entity has no node, as with groups. The pointer leads into the component store, so
// the methods below fetch it again after adding components or publishing events.
Dugum* Sahne::dugum(VarlikId id) { return dunya_->bul<Dugum>(id); }
const Dugum* Sahne::dugum(VarlikId id) const { return dunya_->depo<Dugum>().bul(id); }
std::vector<Dugum>& Sahne::dugumler() { return dunya_->depo<Dugum>().yogun(); }

GpuTampon Sahne::tampon(const void* veri, uint64_t boyut, uint32_t kullanim) {
  // Without a context, or with nothing to upload, the caller gets an empty buffer object and needs
  // no check of its own.
  if (!vulkan_ || boyut == 0) return {};
  return GpuTampon(*vulkan_, veri, boyut, kullanim);
}

Dugum Sahne::yeniDugum(VarlikId id, DugumTip tip, std::string ad, Vec3<float> renk) {
  Dugum d;
  d.varlik = id;
  d.tip = tip;
  d.ad = std::move(ad);
  d.renk = renk;
  return d;
}

// Gives a node without valid bounds a cube 0.02 wide around its local origin, so its centre and
// radius can be used. Valid bounds are left alone.
void Sahne::sinirGuvenceye(Dugum& d) {
  if (!d.kutu.gecerli()) {
    d.kutu.min = {-0.01f, -0.01f, -0.01f};
    d.kutu.maks = {0.01f, 0.01f, 0.01f};
  }
}

Dugum* Sahne::dugumKaydet(Dugum yeni, VarlikId ebeveyn, std::unique_ptr<DokumanNesnesi> nesne,
                          std::unique_ptr<GorunumSaglayici> gorunum) {
  // The id is copied out first because yeni is moved into the store on the next line.
  const VarlikId id = yeni.varlik;
  dunya_->ekle<Dugum>(id, std::move(yeni));
  // A top level node gets no hierarchy component at all, while grupKaydet stores one even for
  // VARLIK_YOK. gorunurMu accepts both forms.
  if (ebeveyn != VARLIK_YOK) dunya_->ekle<HiyerarsiBilesen>(id, {ebeveyn});
  dunya_->ekle<std::unique_ptr<DokumanNesnesi>>(id, std::move(nesne));
  dunya_->ekle<std::unique_ptr<GorunumSaglayici>>(id, std::move(gorunum));
  return dugum(id);
}

Dugum* Sahne::cizgiliDugumKaydet(Dugum yeni, VarlikId ebeveyn, std::vector<geometri::CizgiKosesi> cizgiler) {
  const VarlikId id = yeni.varlik;
  Dugum* d = dugumKaydet(std::move(yeni), ebeveyn, std::make_unique<ReferansNesnesi>(id, dunya_),
                         std::make_unique<ReferansGorunum>(id, dunya_));
  // The vertices are kept on the node first and uploaded from there. The event follows last, so
  // subscribers find the lines in place, and the node is looked up again after it.
  d->cizgiKosesleri = std::move(cizgiler);
  cizgileriYukle(*d, d->cizgiKosesleri);
  olaylar_->yayinla(VarlikEklendi{id}, d->ad.c_str());
  return dugum(id);
}

// A group has no Dugum; its name, visibility and parent are separate components. That is why
// dugum() finds nothing for it, and why kendiGorunur and temizle handle groups separately.
void Sahne::grupKaydet(VarlikId id, const std::string& ad, bool gorunur, VarlikId ebeveyn,
                       const std::string& simge) {
  dunya_->ekle<AdBilesen>(id, {ad});
  dunya_->ekle<GorunurBilesen>(id, {gorunur});
  dunya_->ekle<HiyerarsiBilesen>(id, {ebeveyn});
  if (!simge.empty()) dunya_->ekle<SimgeBilesen>(id, {simge});
  dunya_->ekle<std::unique_ptr<DokumanNesnesi>>(id, std::make_unique<GrupNesnesi>(id, dunya_));
  dunya_->ekle<std::unique_ptr<GorunumSaglayici>>(id, std::make_unique<GrupGorunum>(id, dunya_));
  olaylar_->yayinla(VarlikEklendi{id}, ad.c_str());
}

std::string Sahne::dugumAdi(DugumTip tip) {
  // Types without a name word give an empty name and use no counter.
  if (tip < 0 || tip >= 8) return {};
  // Past every name of the kind the scene holds: a document opened (or its recovery copy) keeps
  // its names, and the counter starts at 0 for it.
  const std::string onEk = std::string(AD_KELIMELERI[tip]) + ".";
  uint32_t enBuyuk = adSayaclari_[tip];
  for (const Dugum& d : dugumler()) {
    // Nine digits at most, so the number fits 32 bits: 999999999 is below 4294967295. For "Kutu."
    // a name such as "Kutu.12" passes, while "Kutu." alone is too short.
    if (d.ad.size() <= onEk.size() || d.ad.size() > onEk.size() + 9 ||
        d.ad.compare(0, onEk.size(), onEk) != 0)
      continue;
    const std::string sayi = d.ad.substr(onEk.size());
    if (std::all_of(sayi.begin(), sayi.end(), [](char c) { return c >= '0' && c <= '9'; }))
      enBuyuk = std::max(enBuyuk, static_cast<uint32_t>(std::stoul(sayi)));
  }
  // With the counter at 2 and a "Kutu.7" in the scene, the next name is "Kutu.8". The counter does
  // not fall when a node is removed, so its number is not given out again before temizle.
  adSayaclari_[tip] = enBuyuk + 1;
  return onEk + std::to_string(adSayaclari_[tip]);
}

// The node is announced while it still has no geometry. Callers fill in the shape afterwards, and
// a subscriber to VarlikEklendi must not expect a mesh or valid bounds.
Dugum* Sahne::dugumEkle(DugumTip tip) {
  const VarlikId id = dunya_->olustur();
  Dugum yeni;
  yeni.varlik = id;
  yeni.tip = tip;
  yeni.ad = dugumAdi(tip);
  Dugum* d = dugumKaydet(std::move(yeni), VARLIK_YOK, std::make_unique<GeometriNesnesi>(id, dunya_),
                         std::make_unique<GeometriGorunum>(id, dunya_));
  olaylar_->yayinla(VarlikEklendi{id}, d->ad.c_str());
  return dugum(id);
}

Dugum* Sahne::primitifEkle(DugumTip tip) {
  Dugum* d = dugumEkle(tip);
  const VarlikId id = d->varlik;
  // Cylinder and cone use slots 0 and 2 and leave slot 1 alone. geometriGuncelle reads the same
  // slots, so the two switches must agree.
  switch (tip) {
    case dugum_tip::Kutu:
      d->boyut[0] = d->boyut[1] = d->boyut[2] = 2.0f;
      break;
    case dugum_tip::Silindir:
      d->boyut[0] = 0.8f;
      d->boyut[2] = 2.0f;
      break;
    case dugum_tip::Kure:
      d->boyut[0] = 1.0f;
      break;
    case dugum_tip::Koni:
      d->boyut[0] = 1.0f;
      d->boyut[2] = 2.0f;
      break;
    default:
      break;
  }
  // The rebuild sets it on the ground plane, and every later size keeps it there until it is placed.
  d->tabanda = true;
  // Recording the present height lets the first check in tabanaOturt pass; a different value would
  // read as the node having been moved.
  d->tabanZ = d->donusum.konum.z;
  geometriGuncelle(*d);
  return dugum(id);  // subscribers of the rebuild's event may have touched the store
}

void Sahne::tabanaOturt(Dugum& d, const SinirKutusu& sinir) {
  if (!d.tabanda) return;
  // Lifted or lowered since the scene set it down, tilted or stretched in z: it has been placed.
  const Vec3<double> yukari = d.donusum.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
  // A turn about z keeps yukari.z at 1 and so keeps the node grounded. Once the flag is cleared
  // here, later size changes leave the position alone.
  if (d.donusum.konum.z != d.tabanZ || yukari.z < 1.0 - 1e-12 || d.donusum.olcek.z != 1.0 ||
      !sinir.gecerli()) {
    d.tabanda = false;
    return;
  }
  // The lowest point of the local bounds lands on z = 0: with min.z at -1 the node goes to z = 1.
  // Both fields take the same value, so the exact comparison above holds until something else
  // moves the node.
  d.donusum.konum.z = d.tabanZ = -double(sinir.min.z);
  // An entity that also carries a transform component must get the new position there too, or the
  // two would disagree.
  if (auto* b = dunya_->bul<DonusumBilesen>(d.varlik)) *b = d.donusum;
}

// Splits the vertices into parallel arrays in which index i means the same vertex throughout. The
// recolour path of geometriGuncelle depends on their equal lengths.
void Sahne::agDiziKopyala(Dugum& d, const geometri::UcgenAgi& ag) {
  const size_t n = ag.kosesler.size();
  d.konumlar.clear();
  d.normaller.clear();
  d.yuzler.clear();
  d.renkler.clear();
  d.konumlar.reserve(n);
  d.normaller.reserve(n);
  d.yuzler.reserve(n);
  d.renkler.reserve(n);
  for (const geometri::AgKosesi& k : ag.kosesler) {
    d.konumlar.push_back(k.konum);
    d.normaller.push_back(k.normal);
    d.yuzler.push_back(k.yuz);
    d.renkler.push_back(k.renk);
  }
  d.indeksler = ag.indeksler;
  // The search tree belongs to the old triangles, so it goes with them.
  d.bvh.reset();
  // modelPartiAnahtari hashes this version, so a refill of the same size at the same address still
  // gives a new key.
  d.agSurumu = yeniAgSurumu();
}

void Sahne::cizgiTamponuYukle(GpuTampon& t, uint32_t& sayi,
                              const std::vector<geometri::CizgiKosesi>& koseler) {
  // An empty list leaves the earlier buffer in place and only sets the count to 0.
  // cizgiDugumuGuncelle drops the buffer itself for that reason.
  if (!koseler.empty())
    t = tampon(koseler.data(), koseler.size() * sizeof(geometri::CizgiKosesi),
               VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  sayi = static_cast<uint32_t>(koseler.size());
}

// Only the positions stay on the CPU. The version is raised here as well because
// kenarPartiAnahtari hashes it.
void Sahne::kenarNoktalariKopyala(Dugum& d, const std::vector<geometri::CizgiKosesi>& cizgiler) {
  d.kenarNoktalari.clear();
  d.kenarNoktalari.reserve(cizgiler.size());
  for (const geometri::CizgiKosesi& c : cizgiler) d.kenarNoktalari.push_back(c.konum);
  d.agSurumu = yeniAgSurumu();
}

void Sahne::cizgileriYukle(Dugum& d, const std::vector<geometri::CizgiKosesi>& cizgiler) {
  kenarNoktalariKopyala(d, cizgiler);
  cizgiTamponuYukle(d.kenarTampon, d.kenarSayisi, cizgiler);
}

void Sahne::noktalariYukle(Dugum& d, const std::vector<geometri::CizgiKosesi>& noktalar) {
  cizgiTamponuYukle(d.noktaTampon, d.noktaSayisi, noktalar);
}

// The index count is set even when there is no Vulkan context and both buffers stay empty.
void Sahne::agTamponlariniYukle(Dugum& d, const geometri::UcgenAgi& ag) {
  d.kosTampon = tampon(ag.kosesler.data(), ag.kosesler.size() * sizeof(geometri::AgKosesi),
                       VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  d.indeksTampon =
      tampon(ag.indeksler.data(), ag.indeksler.size() * sizeof(uint32_t), VK_BUFFER_USAGE_INDEX_BUFFER_BIT);
  d.indeksSayisi = static_cast<uint32_t>(ag.indeksler.size());
}

// Brings a node's drawing data in line with its parameters. A primitive first gets a new body from
// its sizes, a valid body is then triangulated and passed to agYukle, and a mesh without a body is
// only recoloured.
void Sahne::geometriGuncelle(Dugum& d) {
  if (primitifMi(d.tip)) {
    geometri::BrepGovde g;
    switch (d.tip) {
      case dugum_tip::Kutu:
        g = geometri::kutuOlustur(d.boyut[0], d.boyut[1], d.boyut[2]);
        break;
      case dugum_tip::Silindir:
        g = geometri::silindirOlustur(d.boyut[0], d.boyut[2]);
        break;
      case dugum_tip::Kure:
        g = geometri::kureOlustur(d.boyut[0]);
        break;
      default:
        g = geometri::koniOlustur(d.boyut[0], d.boyut[2]);
        break;
    }
    // A new object is made and the old one is not changed, so whoever shares the earlier body
    // keeps it as it was.
    d.govde = std::make_shared<geometri::BrepGovde>(std::move(g));
  }
  if (d.govde && d.govde->gecerli()) {
    geometri::UcgenAgi ag = d.govde->ucgenle(d.renk, -1.0);
    // Without triangles the rebuild stops here: arrays and buffers stay as they were and no
    // BrepDegisti is published.
    if (ag.kosesler.empty()) {
      sinirGuvenceye(d);
      return;
    }
    // Before the rebuild is announced, so that listeners see the body where it stands.
    if (primitifMi(d.tip)) tabanaOturt(d, ag.sinir);
    geometri::KenarCizgileri kenarlar = d.govde->kenarlariCikar(-1.0);
    geometri::KoseNoktalari noktalar = d.govde->noktalariCikar();
    agYukle(d, std::move(ag), std::move(kenarlar), std::move(noktalar));
    return;
  }
  if (!d.govde && !d.konumlar.empty()) {
    // A mesh without a body (an imported mesh): a colour edit recolours the mesh in place.
    geometri::UcgenAgi ag;
    // The vertices are put together again from the parallel arrays, since the buffer holds them
    // interleaved.
    ag.kosesler.resize(d.konumlar.size());
    for (size_t i = 0; i < d.konumlar.size(); ++i) {
      d.renkler[i] = d.renk;
      geometri::AgKosesi& k = ag.kosesler[i];
      k.konum = d.konumlar[i];
      k.normal = d.normaller[i];
      k.renk = d.renk;
      k.yuz = d.yuzler[i];
    }
    ag.indeksler = d.indeksler;
    // Only the buffers are replaced. The mesh version can stay, because modelPartiAnahtari also
    // hashes the node's colour.
    agTamponlariniYukle(d, ag);
    return;
  }
  // Reached with an invalid body, or with neither a body nor a mesh.
  gunlukUyari("Gecersiz govde: {}", d.ad);
  sinirGuvenceye(d);
}

// The body must be on the node before this call, as the two-sided flag, volume and area are read
// from it. Callers that go on using the node look it up again, since the event at the end may move
// it.
void Sahne::agYukle(Dugum& d, geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
                    geometri::KoseNoktalari noktalar) {
  agDiziKopyala(d, ag);
  // A body with an open face has to be seen from both sides; closed solids leave this false.
  d.ikiYuzlu = d.govde && acikYuzuVar(*d.govde);
  d.hacim = d.govde ? d.govde->hacim() : 0.0;
  d.alan = d.govde ? d.govde->alan() : 0.0;
  agTamponlariniYukle(d, ag);
  d.kutu = ag.sinir;
  cizgileriYukle(d, kenarlar.noktalar);
  noktalariYukle(d, noktalar.noktalar);
  // Announced once the node's bounds and buffers describe the new body.
  olaylar_->yayinla(BrepDegisti{d.varlik}, d.ad.c_str());
}

void Sahne::kirlileriYenile() {
  auto& depo = dunya_->depo<Dugum>();
  // Ids first: a rebuild may publish events whose subscribers touch the store.
  std::vector<VarlikId> kirliler;
  for (const Dugum& d : depo.yogun())
    if (d.kirli) kirliler.push_back(d.varlik);
  for (VarlikId id : kirliler) {
    Dugum* d = dugum(id);
    // A subscriber to an earlier rebuild may have removed this node.
    if (!d) continue;
    // Cleared before the rebuild, so a mark set by a subscriber during it survives until the next
    // call.
    d->kirli = false;
    geometriGuncelle(*d);
  }
}

// Adds a mesh that has no body behind it. dugumEkle announces the node under a generated name, and
// the given name and colour replace it afterwards.
VarlikId Sahne::agGovdesiEkle(const std::string& ad, VarlikId ebeveyn, Vec3<float> renk,
                              geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
                              geometri::KoseNoktalari noktalar) {
  const VarlikId id = dugumEkle(dugum_tip::Govde)->varlik;
  Dugum* d = dugum(id);
  d->ad = ad;
  d->renk = renk;
  // The missing body is what marks this kind of node: geometriGuncelle then recolours in place,
  // and agGovdesiGuncelle accepts it.
  d->govde.reset();
  if (ebeveyn != VARLIK_YOK) dunya_->ekle<HiyerarsiBilesen>(id, {ebeveyn});
  d = dugum(id);
  agDiziKopyala(*d, ag);
  d->kutu = ag.sinir;
  sinirGuvenceye(*d);
  if (!ag.kosesler.empty()) agTamponlariniYukle(*d, ag);
  if (!kenarlar.noktalar.empty()) cizgileriYukle(*d, kenarlar.noktalar);
  if (!noktalar.noktalar.empty()) noktalariYukle(*d, noktalar.noktalar);
  // Kept for the snapshot: with no body to rebuild from, a restore draws from these.
  d->cizgiKosesleri = std::move(kenarlar.noktalar);
  // Moved only after the uploads above have read the vertices.
  d->noktaKosesleri = std::move(noktalar.noktalar);
  return id;
}

Dugum* Sahne::ithalGovdeEkle(geometri::RenkliGovde kayit, geometri::UcgenAgi ag,
                             geometri::KenarCizgileri kenarlar, geometri::KoseNoktalari noktalar,
                             VarlikId ebeveyn) {
  const VarlikId id = dugumEkle(dugum_tip::Govde)->varlik;
  if (ebeveyn != VARLIK_YOK) dunya_->ekle<HiyerarsiBilesen>(id, {ebeveyn});
  Dugum* d = dugum(id);
  // The imported colour wins when there is one. The name stays the one made by dugumEkle.
  d->renk = kayit.renkVar ? kayit.renk : ITHAL_RENGI;
  d->govde = std::make_shared<geometri::BrepGovde>(std::move(kayit.govde));
  if (d->govde->gecerli() && !ag.kosesler.empty()) {
    agYukle(*d, std::move(ag), std::move(kenarlar), std::move(noktalar));
    d = dugum(id);
  }
  sinirGuvenceye(*d);
  return d;
}

VarlikId Sahne::gsdOgesiEkle(DugumTip tip, const std::string& ad, VarlikId ebeveyn, Vec3<float> renk) {
  const VarlikId id = dunya_->olustur();
  Dugum yeni = yeniDugum(id, tip, ad, renk);
  // A valid but tiny box, 0.002 wide, holds the place until gsdOgesiGuncelle supplies a body.
  yeni.kutu.min = {-0.001f, -0.001f, -0.001f};
  yeni.kutu.maks = {0.001f, 0.001f, 0.001f};
  Dugum* d = dugumKaydet(std::move(yeni), ebeveyn, std::make_unique<GeometriNesnesi>(id, dunya_),
                         std::make_unique<GeometriGorunum>(id, dunya_));
  olaylar_->yayinla(VarlikEklendi{id}, d->ad.c_str());
  return id;
}

// Swaps the body of a curve or surface element. A wrong type or a null or invalid body returns
// false before anything changes. A surface with triangles goes through agYukle; the rest is shown
// by its edges and points.
bool Sahne::gsdOgesiGuncelle(VarlikId id, std::shared_ptr<geometri::BrepGovde> govde) {
  Dugum* d = dugum(id);
  if (!d || (d->tip != dugum_tip::GsdEgri && d->tip != dugum_tip::GsdYuzey) || !govde || !govde->gecerli())
    return false;
  geometri::KenarCizgileri kenarlar = govde->kenarlariCikar(-1.0);
  geometri::KoseNoktalari noktalar = govde->noktalariCikar();
  if (d->tip == dugum_tip::GsdYuzey) {
    geometri::UcgenAgi ag = govde->ucgenle(d->renk, -1.0);
    d->govde = govde;
    if (!ag.kosesler.empty()) {
      agYukle(*d, std::move(ag), std::move(kenarlar), std::move(noktalar));
      return true;
    }
  }
  d->govde = govde;
  SinirKutusu k;
  for (const auto& c : kenarlar.noktalar) k.genislet(c.konum);
  for (const auto& c : noktalar.noktalar) k.genislet(c.konum);
  if (k.gecerli()) {
    // A single point has a box of no size, so it is widened about its centre: a point at x = 3
    // gets 2.99 to 3.01.
    if ((k.maks - k.min).uzunluk() < 1e-4f) {
      const Vec3<float> m = (k.min + k.maks) * 0.5f;
      k.min = m - Vec3<float>{0.01f, 0.01f, 0.01f};
      k.maks = m + Vec3<float>{0.01f, 0.01f, 0.01f};
    }
    d->kutu = k;
  } else {
    sinirGuvenceye(*d);
  }
  cizgileriYukle(*d, kenarlar.noktalar);
  noktalariYukle(*d, noktalar.noktalar);
  // A curve has no triangles, so the mesh arrays and the search tree are emptied with the index
  // count.
  if (d->tip == dugum_tip::GsdEgri) {
    d->indeksSayisi = 0;
    d->konumlar.clear();
    d->normaller.clear();
    d->indeksler.clear();
    d->yuzler.clear();
    d->renkler.clear();
    d->bvh.reset();
  }
  d->hacim = 0.0;
  d->alan = govde->alan();
  olaylar_->yayinla(BrepDegisti{id}, d->ad.c_str());
  return true;
}

// Refreshes a mesh node without a body, writing through the existing buffer objects where
// agGovdesiEkle makes new ones. Returns false for other nodes. No event is published.
bool Sahne::agGovdesiGuncelle(VarlikId id, geometri::UcgenAgi ag, geometri::KenarCizgileri kenarlar,
                              geometri::KoseNoktalari noktalar) {
  Dugum* d = dugum(id);
  if (!d || d->tip != dugum_tip::Govde || d->govde) return false;
  agDiziKopyala(*d, ag);
  // An update with invalid bounds, such as an empty mesh, keeps the last box.
  if (ag.sinir.gecerli()) d->kutu = ag.sinir;
  d->dinamik = true;
  if (!ag.kosesler.empty()) {
    if (vulkan_) {
      d->kosTampon.guncelle(*vulkan_, ag.kosesler.data(), ag.kosesler.size() * sizeof(geometri::AgKosesi),
                            VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
      d->indeksTampon.guncelle(*vulkan_, ag.indeksler.data(), ag.indeksler.size() * sizeof(uint32_t),
                               VK_BUFFER_USAGE_INDEX_BUFFER_BIT);
    }
    d->indeksSayisi = static_cast<uint32_t>(ag.indeksler.size());
  } else {
    d->indeksSayisi = 0;
  }
  kenarNoktalariKopyala(*d, kenarlar.noktalar);
  if (!kenarlar.noktalar.empty() && vulkan_)
    d->kenarTampon.guncelle(*vulkan_, kenarlar.noktalar.data(),
                            kenarlar.noktalar.size() * sizeof(geometri::CizgiKosesi),
                            VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  // The count follows the new list even when it is empty and the buffer was not touched.
  d->kenarSayisi = static_cast<uint32_t>(kenarlar.noktalar.size());
  if (!noktalar.noktalar.empty() && vulkan_)
    d->noktaTampon.guncelle(*vulkan_, noktalar.noktalar.data(),
                            noktalar.noktalar.size() * sizeof(geometri::CizgiKosesi),
                            VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
  d->noktaSayisi = static_cast<uint32_t>(noktalar.noktalar.size());
  d->cizgiKosesleri = std::move(kenarlar.noktalar);
  d->noktaKosesleri = std::move(noktalar.noktalar);
  return true;
}

void Sahne::cizgiDugumuGuncelle(VarlikId id, std::vector<geometri::CizgiKosesi> cizgiler,
                                const SinirKutusu& kutu) {
  Dugum* d = dugum(id);
  if (!d || d->tip != dugum_tip::CizgiDugumu) return;
  d->kutu = kutu;
  d->cizgiKosesleri = std::move(cizgiler);
  // kenarPartiAnahtari also hashes the number of points, so emptying the list changes the key
  // without a new version.
  if (d->cizgiKosesleri.empty()) {
    d->kenarNoktalari.clear();
    d->kenarTampon = GpuTampon();
    d->kenarSayisi = 0;
    return;
  }
  cizgileriYukle(*d, d->cizgiKosesleri);
}

VarlikId Sahne::grupEkle(const std::string& ad, VarlikId ebeveyn) {
  const VarlikId id = dunya_->olustur();
  grupKaydet(id, ad, true, ebeveyn, {});
  return id;
}

Dugum* Sahne::referansEkle(DugumTip tip, const std::string& ad, VarlikId ebeveyn, Vec3<float> renk,
                           const Quat<double>& donus, std::vector<geometri::CizgiKosesi> cizgiler) {
  const VarlikId id = dunya_->olustur();
  Dugum yeni = yeniDugum(id, tip, ad, renk);
  yeni.donusum.donus = donus;
  // A fixed box, not measured from the lines.
  yeni.kutu.min = {-5.0f, -5.0f, -5.0f};
  yeni.kutu.maks = {5.0f, 5.0f, 5.0f};
  return cizgiliDugumKaydet(std::move(yeni), ebeveyn, std::move(cizgiler));
}

VarlikId Sahne::cizgiDugumuEkle(const std::string& ad, VarlikId ebeveyn, Vec3<float> renk,
                                std::vector<geometri::CizgiKosesi> cizgiler, const SinirKutusu& kutu) {
  const VarlikId id = dunya_->olustur();
  Dugum yeni = yeniDugum(id, dugum_tip::CizgiDugumu, ad, renk);
  yeni.kutu = kutu;
  cizgiliDugumKaydet(std::move(yeni), ebeveyn, std::move(cizgiler));
  return id;
}

void Sahne::ebeveynAyarla(VarlikId id, VarlikId ebeveyn) { dunya_->ekle<HiyerarsiBilesen>(id, {ebeveyn}); }

// The ids are gathered before anything is removed, because sil changes the stores being walked.
// Groups need the second loop as they have no Dugum; other entities stay alive.
void Sahne::temizle() {
  std::vector<VarlikId> idler;
  for (const Dugum& d : dugumler()) idler.push_back(d.varlik);
  for (VarlikId id : dunya_->canlilar())
    if (!dugum(id) && dynamic_cast<GrupNesnesi*>(nesneBul(*dunya_, id))) idler.push_back(id);
  // A subscriber to VarlikSilindi may already have removed a later id in the list.
  for (VarlikId id : idler)
    if (dunya_->yasiyor(id)) sil(id);
  secim_.clear();
  vurgu = {};
  // Numbering starts over, so the next box in the empty scene is "Kutu.1".
  std::fill(std::begin(adSayaclari_), std::end(adSayaclari_), 0u);
  govdeGrubu_ = VARLIK_YOK;
  eksenSistemi_ = VARLIK_YOK;
  std::fill(std::begin(anaDuzlemler_), std::end(anaDuzlemler_), VARLIK_YOK);
}

void Sahne::sil(VarlikId id) {
  // Children of the removed entity move up to its parent (or the top level when that is gone),
  // so that no entity is left pointing at a dead id.
  if (id != VARLIK_YOK) {
    VarlikId yeniEbeveyn = VARLIK_YOK;
    // A self link or a dead parent is not passed on to the children. With A above B above C,
    // removing B puts C under A.
    if (HiyerarsiBilesen* h = dunya_->bul<HiyerarsiBilesen>(id))
      if (h->ebeveyn != id && dunya_->yasiyor(h->ebeveyn)) yeniEbeveyn = h->ebeveyn;
    for (HiyerarsiBilesen& h : dunya_->depo<HiyerarsiBilesen>().yogun())
      if (h.ebeveyn == id) h.ebeveyn = yeniEbeveyn;
  }
  dunya_->yokEt(id);
  // Selection and hover let go of the id before the event, so subscribers do not meet it there.
  std::erase_if(secim_, [id](const SecimOgesi& o) { return o.varlik == id; });
  if (vurgu.varlik == id) vurgu = {};
  olaylar_->yayinla(VarlikSilindi{id});
}

// The entity's own flag only, without its parents. An entity with neither a node nor a visibility
// component counts as visible.
bool Sahne::kendiGorunur(VarlikId id) {
  if (const Dugum* d = dugum(id)) return d->gorunur;
  if (const GorunurBilesen* g = dunya_->bul<GorunurBilesen>(id)) return g->gorunur;
  return true;
}

bool Sahne::gorunurMu(VarlikId id) {
  if (!kendiGorunur(id)) return false;
  VarlikId v = id;
  // The step limit ends the walk even if the parent links form a loop.
  for (int adim = 0; adim < 4096; ++adim) {
    const HiyerarsiBilesen* h = dunya_->bul<HiyerarsiBilesen>(v);
    if (!h || h->ebeveyn == VARLIK_YOK) break;
    if (!kendiGorunur(h->ebeveyn)) return false;
    v = h->ebeveyn;
  }
  return true;
}

}  // namespace zerka
