/*
 * Keeps the records of a CAM program (işlemler, operations, the set-ups that group them and the
 * tool library) and turns their computed paths into NC text and APT files. Records sit in one list
 * per kind and are tied together by id: program_ gives the order as pairs of kind and id, and a
 * set-up lists the ids it owns. Adding or deleting a record changes these lists together and then
 * publishes an event, while changes to a body in the scene come back through subscriptions and
 * mark its records dirty. Output walks the program set-up by set-up, carries world points into the
 * set-up's axes and checks the moves against its stock. The undoable commands at the end drive
 * these methods and hold the copies and positions needed to go back.
 */
#include "zerka/cam/cam_sistemi.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "zerka/belge/sahne.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/delik.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"
#include "zerka/cam/op_yolu.h"
#include "zerka/cam/stok_haritasi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam {

namespace {

// A new record's name: its type name, "." and its number among the records of that name, from 1
// ("Delme.1" for the first drilling whatever its id), one that no record has yet.
template <typename K>
std::string siradakiAd(const std::vector<K>& kayitlar, const char* tipAdi) {
  const std::string on = std::string(tipAdi) + ".";
  // The count of names with this prefix is a first guess, and the loop below steps on while a name
  // is taken. With "Delme.1" and "Delme.3" present, n starts at 3, finds "Delme.3" in use and
  // gives "Delme.4".
  size_t n = 1;
  for (const K& k : kayitlar)
    if (k.ad.compare(0, on.size(), on) == 0) ++n;
  for (;; ++n) {
    const std::string ad = on + std::to_string(n);
    if (std::none_of(kayitlar.begin(), kayitlar.end(), [&](const K& k) { return k.ad == ad; })) return ad;
  }
}

// Grows the box by the node's world box: the eight corners of its local box through its transform.
void dunyaKutusunaEkle(const Dugum& d, Vec3<double>& min, Vec3<double>& maks) {
  // The three bits of k pick the smaller or larger side per axis: k = 5 takes maks.x, min.y,
  // maks.z. Under a rotation any corner can become the extreme one, so all eight are tried. The
  // box is grown, not reset, so a caller that wants this node's box alone starts from the inverted
  // box 1e300 / -1e300.
  for (int k = 0; k < 8; ++k) {
    const Vec3<double> q{(k & 1) ? d.kutu.maks.x : d.kutu.min.x, (k & 2) ? d.kutu.maks.y : d.kutu.min.y,
                         (k & 4) ? d.kutu.maks.z : d.kutu.min.z};
    const Vec3<double> w = d.donusum.noktaDonustur(q);
    min = {std::min(min.x, w.x), std::min(min.y, w.y), std::min(min.z, w.z)};
    maks = {std::max(maks.x, w.x), std::max(maks.y, w.y), std::max(maks.z, w.z)};
  }
}

// The index of the record with this id. kSonaEkle means that there is none, so a caller has to
// test for it before indexing, as parcaOpTasi does.
template <typename T>
size_t yerBul(const std::vector<T>& liste, uint32_t kimlik) {
  for (size_t i = 0; i < liste.size(); ++i)
    if (liste[i].kimlik == kimlik) return i;
  return kSonaEkle;
}

// Inserts at the place, or at the end when the place lies past it.
template <typename T>
T& yereEkle(std::vector<T>& liste, T deger, size_t yer) {
  // Both branches return a reference to the stored element. It holds until the list next grows or
  // shrinks, because the vector may then move its elements.
  if (yer >= liste.size()) {
    liste.push_back(std::move(deger));
    return liste.back();
  }
  return *liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(yer), std::move(deger));
}

// The pointer leads into the vector itself: adding, removing or reordering records can leave it
// dangling or pointing at another record. Keep the id and look it up again across such calls.
template <typename T>
T* kimlikleBul(std::vector<T>& liste, uint32_t kimlik) {
  for (T& k : liste)
    if (k.kimlik == kimlik) return &k;
  return nullptr;
}

// Starting values by işlem type; a type without a case keeps what CamIslem is created with. Tool
// numbers are set without a look at the library. For types 5 and 9 the previous tool diameter set
// here is a fallback, which islemEkle replaces when it finds an earlier record with a known tool.
void islemTipVarsayilanlari(CamIslem& i) {
  switch (i.tip) {
    case 2:
      i.delikDongusu = 1;
      i.takimNo = 6;
      break;
    case 3:
      i.zHatvesi = 2.0;
      i.ornekleme = 0.5;
      break;
    case 4:
      i.takimNo = 3;
      i.yanalHatve = 0.15;
      i.ornekleme = 0.1;
      i.minOrnekleme = 0.01;
      break;
    case 5:
      i.zHatvesi = 1.5;
      i.ornekleme = 0.4;
      i.oncekiTakimCapi = 12.0;
      break;
    case 6:
      i.takimNo = 3;
      i.ornekleme = 0.1;
      i.minOrnekleme = 0.01;
      break;
    case 7:
      i.takimNo = 3;
      i.scallop = 0.01;
      i.dikEsigi = 45.0;
      i.ornekleme = 0.1;
      i.minOrnekleme = 0.01;
      break;
    case 8:
      i.takimNo = 3;
      i.ofsetPaso = 8;
      i.ornekleme = 0.1;
      i.minOrnekleme = 0.01;
      break;
    case 9:
      i.takimNo = 2;
      i.oncekiTakimCapi = 6.0;
      i.ornekleme = 0.1;
      i.minOrnekleme = 0.01;
      break;
    default:
      break;
  }
}

// Clearance, approach (by type) and a vertical retract, then the type's tool from the library and
// cycle.
void opTipVarsayilanlari(CamOperasyon& op, const std::vector<Takim>& takimlar) {
  op.makrolar.clear();
  HareketMakrosu m;
  m.tip = 6;
  op.makrolar.push_back(m);
  m = HareketMakrosu{};
  m.tip = 0;
  // The approach motion by operation type: type 1 gets 2, types 2 and 3 get 3, types above 5 get
  // 5, and what remains (0, 4 and 5) gets 1.
  m.hareket = op.tip == 1 ? 2 : (op.tip == 2 || op.tip == 3) ? 3 : op.tip > 5 ? 5 : 1;
  op.makrolar.push_back(m);
  m = HareketMakrosu{};
  m.tip = 1;
  m.hareket = 0;
  op.makrolar.push_back(m);
  StratejiParametreleri& s = op.strateji;
  switch (op.tip) {
    case 0:
      op.takimId = 1;
      s.yolStili = 1;
      break;
    case 1:
      s.finisMod = 1;
      break;
    case 6:
    case 7:
      op.takimId = 6;
      s.dongu = 0;
      // A spot drills with the library's spot drill where it has one.
      if (op.tip == 6)
        for (const Takim& t : takimlar)
          if (puntaTakimiMi(t)) {
            // The first match in library order wins. With no spot drill in the library, the 6 set
            // above stays.
            op.takimId = uint32_t(t.numara);
            break;
          }
      break;
    case 8:
    case 9:
      op.takimId = 6;
      s.dongu = 1;
      break;
    case 10:
    case 11:
      op.takimId = 8;
      s.dwellModu = 1;
      break;
    case 16:
      op.takimId = 9;
      break;
    default:
      break;
  }
  // Every other type starts with the library's first tool of its kind (a pocket, profile or curve
  // the first end mill), so that it computes as it is made; with none of its kind it has no tool.
  if (op.takimId == 0)
    for (const Takim& t : takimlar)
      if (t.tip == opTakimTipi(op.tip)) {
        // Reached when none of the cases above chose a tool. The tool's number, not its place in
        // the library, is stored, so reordering the library does not change the choice.
        op.takimId = uint32_t(t.numara);
        break;
      }
}

}  // namespace

// The callbacks capture this, so their handles are kept for the destructor to remove. A changed
// shape or transform and a deletion all go to kaynakDegisti; the flag tells a deletion, which also
// leaves a message on the record. canli_ is a shared cell holding this object's address, and a
// holder of a copy can see from it whether the system still exists. The core and the scene are
// held as plain pointers and must outlive this object.
CamSistemi::CamSistemi(Cekirdek& c, Sahne& s)
    : cekirdek(&c), sahne(&s), takimlar_(varsayilanTakimlar()), canli_(std::make_shared<CamSistemi*>(this)) {
  OlayGunlugu& o = c.olaylar();
  abonelikler_.push_back(
      o.abone<BrepDegisti>([this](const BrepDegisti& e) { kaynakDegisti(e.varlik, false); }));
  abonelikler_.push_back(
      o.abone<DonusumDegisti>([this](const DonusumDegisti& e) { kaynakDegisti(e.varlik, false); }));
  abonelikler_.push_back(
      o.abone<VarlikSilindi>([this](const VarlikSilindi& e) { kaynakDegisti(e.varlik, true); }));
  abonelikler_.push_back(
      o.abone<GorevBitti>([this](const GorevBitti& e) { gorevBitti(e.kimlik, e.hatali); }));
}

CamSistemi::~CamSistemi() {
  *canli_ = nullptr;
  // The selection system was built on this object and the event log, so it goes while both are
  // still there. The subscriptions follow: a callback left behind would run with a dangling this.
  secim_.reset();
  for (uint64_t a : abonelikler_) cekirdek->olaylar().aboneligiKaldir(a);
}

// Made on the first call and shared by the later ones, so a program in which nothing is picked
// never builds it.
CamSecimSistemi& CamSistemi::secimSistemi() {
  if (!secim_) secim_ = std::make_unique<CamSecimSistemi>(*sahne, *this, cekirdek->olaylar());
  return *secim_;
}

// An id enters the list of open editors once, and only while its işlem exists. Opening an editor
// twice changes nothing; islemSil closes the editor so that no deleted id stays behind.
void CamSistemi::duzenlemeAc(uint32_t kimlik) {
  if (!islemBul(kimlik)) return;
  if (std::find(acikEditorler.begin(), acikEditorler.end(), kimlik) != acikEditorler.end()) return;
  acikEditorler.push_back(kimlik);
}

void CamSistemi::duzenlemeKapat(uint32_t kimlik) {
  auto it = std::find(acikEditorler.begin(), acikEditorler.end(), kimlik);
  if (it != acikEditorler.end()) acikEditorler.erase(it);
}

// Ids come from a counter that only rises, so a deleted record's id is not handed out again. The
// record goes into its list and the program before it is bound to a set-up, and the event comes
// last, when listeners can already find it. The name is read from the stored record because the
// local one has been moved from.
uint32_t CamSistemi::islemEkle(uint8_t tip) {
  CamIslem i;
  i.kimlik = ++islemSayaci;
  i.tip = tip;
  i.ad = siradakiAd(islemler_, islemTipAdi(tip));
  islemTipVarsayilanlari(i);
  // Rest machining follows the tool of the record before it in the program.
  if (tip == 5 || tip == 9)
    for (auto k = program_.rbegin(); k != program_.rend(); ++k) {
      // One of o and op is null, depending on the kind of record. A record whose tool is not in
      // the library is passed over and the search goes further back; if nothing is found, the
      // default diameter stays. The new işlem is not in program_ yet, so it cannot find itself.
      const CamIslem* o = k->tur == KayitTuru::Islem ? islemBul(k->kimlik) : nullptr;
      const CamOperasyon* op = k->tur == KayitTuru::Operasyon ? opBul(k->kimlik) : nullptr;
      const Takim* t = o ? takimBul(int32_t(o->takimNo)) : op ? takimBul(int32_t(op->takimId)) : nullptr;
      if (!t) continue;
      i.oncekiTakimCapi = t->cap;
      break;
    }
  islemler_.push_back(std::move(i));
  program_.push_back({KayitTuru::Islem, islemSayaci});
  yeniKaydiBagla({KayitTuru::Islem, islemSayaci});
  aktifIslem = islemSayaci;
  cekirdek->olaylar().yayinla(CamIslemEklendi{islemSayaci}, islemler_.back().ad.c_str());
  return islemSayaci;
}

bool CamSistemi::islemSil(uint32_t kimlik) {
  auto it =
      std::find_if(islemler_.begin(), islemler_.end(), [&](const CamIslem& i) { return i.kimlik == kimlik; });
  if (it == islemler_.end()) return false;
  // Copied first because the erase below ends the life of the record that the iterator points to.
  const uint32_t yolVarlik = it->yolVarlik;
  islemler_.erase(it);
  std::erase(program_, ProgramKaydi{KayitTuru::Islem, kimlik});
  for (PartOperasyon& p : parcaOperasyonlari_) std::erase(p.islemler, kimlik);
  // The record goes first: the scene's removal event must not find it half-deleted.
  if (yolVarlik != 0) sahne->sil(yolVarlik);
  if (aktifIslem == kimlik) aktifIslem = 0;
  duzenlemeKapat(kimlik);
  cekirdek->olaylar().yayinla(CamIslemSilindi{kimlik}, "CAM işlem silindi");
  return true;
}

// Puts a deleted işlem back under its old id. Its drawn path and any running computation belong to
// the earlier life, so both are reset and the record is marked dirty. The counter is raised to at
// least this id, or the next new işlem could get the same one. Set-up lists are not touched: a
// record in none of them counts as the active set-up's, as kayitParcaOpu decides.
void CamSistemi::islemGeriEkle(const CamIslem& kayit, size_t listeYeri, size_t programYeri) {
  CamIslem i = kayit;
  i.yolVarlik = 0;
  i.hesaplaniyor = false;
  i.kirli = true;
  islemSayaci = std::max(islemSayaci, i.kimlik);
  const CamIslem& eklenen = yereEkle(islemler_, std::move(i), listeYeri);
  yereEkle(program_, ProgramKaydi{KayitTuru::Islem, kayit.kimlik}, programYeri);
  cekirdek->olaylar().yayinla(CamIslemEklendi{kayit.kimlik}, eklenen.ad.c_str());
}

// The order of machining: set-ups in their own order, and within a set-up the order of program_.
// With set-ups A and B and the program a1, b1, a2 the result is a1, a2, b1. program_ itself is not
// changed, and with fewer than two set-ups it is already in this order.
std::vector<ProgramKaydi> CamSistemi::programSirasi() const {
  if (parcaOperasyonlari_.size() < 2) return program_;
  // Each record with the place of its set-up; a stable sort keeps a set-up's records in order.
  std::vector<std::pair<size_t, ProgramKaydi>> yerli;
  yerli.reserve(program_.size());
  // Subtracting the start of the vector turns the set-up pointer into its index. The pointer
  // cannot be null here, since at least two set-ups exist.
  for (const ProgramKaydi& k : program_)
    yerli.push_back({size_t(kayitParcaOpu(k) - parcaOperasyonlari_.data()), k});
  std::stable_sort(yerli.begin(), yerli.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ProgramKaydi> sira;
  sira.reserve(yerli.size());
  for (const auto& y : yerli) sira.push_back(y.second);
  return sira;
}

// Moves a record one step within its set-up by swapping it with its nearest neighbour there. In
// a1, b1, a2, moving a2 up swaps places 0 and 2 and gives a2, b1, a1. False means nothing moved:
// an unknown record, yon of 0, or a record already at the end of its set-up. After a true result,
// a call with the opposite sign restores the order.
bool CamSistemi::kaydiTasi(ProgramKaydi k, int yon) {
  const size_t i = programYeri(k);
  if (i == kSonaEkle || yon == 0) return false;
  const PartOperasyon* p = kayitParcaOpu(k);
  // The next record of the same set-up that way; records of other set-ups in between stay.
  for (size_t j = i; yon < 0 ? j-- > 0 : ++j < program_.size();) {
    // Going up, the loop condition tests j before lowering it, so the unsigned index runs from i -
    // 1 to 0 and stops without wrapping round.
    if (kayitParcaOpu(program_[j]) != p) continue;
    std::swap(program_[i], program_[j]);
    return true;
  }
  return false;
}

bool CamSistemi::parcaOpTasi(uint32_t kimlik, int yon) {
  const size_t i = yerBul(parcaOperasyonlari_, kimlik);
  if (i == kSonaEkle || yon == 0) return false;
  // For the first set-up moved up, i - 1 wraps to a huge number. The next line returns on i == 0
  // before j is used as an index.
  const size_t j = yon < 0 ? i - 1 : i + 1;
  if (yon < 0 ? i == 0 : j >= parcaOperasyonlari_.size()) return false;
  std::swap(parcaOperasyonlari_[i], parcaOperasyonlari_[j]);
  return true;
}

size_t CamSistemi::programYeri(ProgramKaydi k) const {
  for (size_t i = 0; i < program_.size(); ++i)
    if (program_[i] == k) return i;
  return kSonaEkle;
}
size_t CamSistemi::islemYeri(uint32_t kimlik) const { return yerBul(islemler_, kimlik); }
size_t CamSistemi::opYeri(uint32_t kimlik) const { return yerBul(operasyonlar_, kimlik); }

CamIslem* CamSistemi::islemBul(uint32_t kimlik) { return kimlikleBul(islemler_, kimlik); }
CamOperasyon* CamSistemi::opBul(uint32_t kimlik) { return kimlikleBul(operasyonlar_, kimlik); }
PartOperasyon* CamSistemi::parcaOpBul(uint32_t kimlik) { return kimlikleBul(parcaOperasyonlari_, kimlik); }

Takim* CamSistemi::takimBul(int32_t numara) {
  for (Takim& t : takimlar_)
    if (t.numara == numara) return &t;
  return nullptr;
}

// The new number is one above the highest in use, so gaps are not filled: tools 1, 2 and 6 give 7.
// Records refer to tools by number, and a reused gap could hand a new tool to a record that still
// names the old one. Type 0 keeps the values Takim is created with.
int32_t CamSistemi::yeniTakimEkle(uint8_t tip) {
  int32_t n = 1;
  for (const Takim& t : takimlar_) n = std::max(n, t.numara + 1);
  Takim t;
  t.numara = n;
  if (tip != 0) {
    takimTipiAyarla(t, tip);
    if (puntaTakimiMi(t)) t.ucAcisi = 90;
  }
  // Name and lengths come after the type is set because they are worked out from the finished
  // tool. A diameter of 10 gives a cutting length of 30 and a total length of 60.
  t.ad = benzersizTakimAdi(takimOtomatikAdi(t), takimlar_, t.numara);
  t.kesiciBoyu = 3 * t.cap;
  t.toplamBoy = 6 * t.cap;
  takimlar_.push_back(std::move(t));
  return n;
}

// Fills an işlem from the scene selection. The first selected item decides the body, and problems
// are reported through mesaj, which is cleared at the start. An empty selection or a body without
// B-rep geometry leaves the rest of the record as it was. Later problems, such as a face that is
// not planar, leave it with the new body already set and marked dirty.
void CamSistemi::geometriAta(CamIslem& islem) {
  islem.mesaj.clear();
  const std::vector<SecimOgesi>& secim = sahne->secim();
  if (secim.empty()) {
    islem.mesaj = "Önce 3D sahneden geometri seçin (yüz kipi: 1)";
    return;
  }
  const SecimOgesi ilk = secim.front();
  const Dugum* d = sahne->dugum(ilk.varlik);
  if (!d || !d->govde || !d->govde->gecerli()) {
    islem.mesaj = "Seçili gövdenin B-rep geometrisi yok";
    return;
  }
  islem.kaynakGovde = ilk.varlik;
  islem.kirli = true;
  // Heights along the Z of the axis system the path is made in.
  const EksenTakimi c = hesapCercevesi({KayitTuru::Islem, islem.kimlik});
  // Stored with the record because its heights mean nothing without the axes they were measured
  // along. oncekiStok, derinFinisUyarisi and the NC section read it from here.
  islem.cerceve = c;
  // The body's box: the eight corners of the local box through the node's transform.
  double zmin = 1e300, zmax = -1e300;
  for (int k = 0; k < 8; ++k) {
    const Vec3<double> p{(k & 1) ? d->kutu.maks.x : d->kutu.min.x, (k & 2) ? d->kutu.maks.y : d->kutu.min.y,
                         (k & 4) ? d->kutu.maks.z : d->kutu.min.z};
    // Local to world, then world to the machining axes. The body may be turned against those axes,
    // so its highest and lowest points can come from any corner.
    const double z = c.icine(d->donusum.noktaDonustur(p)).z;
    zmin = std::min(zmin, z);
    zmax = std::max(zmax, z);
  }
  const geometri::BrepGovde& govde = *d->govde;
  // Safe and retract heights follow the body's highest point, not the top of the cut: with zmax =
  // 20 they become 35 and 23, even for a face lying at 5.
  auto yukseklikler = [&](double ust, double alt) {
    islem.ustZ = ust;
    islem.altZ = alt;
    islem.guvenliZ = zmax + 15;
    islem.geriCekmeZ = zmax + 3;
  };
  switch (islem.tip) {
    case 0:
    case 1: {
      if (ilk.alt == 0) {
        islem.mesaj = "Düz bir yüz seçin (yüz kipi: 1)";
        return;
      }
      geometri::YuzBilgisi b;
      if (!govde.yuzBilgisi(ilk.alt, b) || !b.duzlem) {
        islem.mesaj = "Seçilen yüz düzlemsel değil";
        return;
      }
      islem.yuzId = uint32_t(ilk.alt);
      const double zy = c.icine(d->donusum.noktaDonustur(b.merkez)).z;
      if (islem.tip == 1) {
        yukseklikler(zmax, zy);
        return;
      }
      // A profile cuts on the side away from the material: round an outer contour down to where
      // its wall ends, inside an opening from the part's top down to its floor.
      bool aciklik = false;
      // A depth relative to the face, so it is negative downwards. With the face at 10 and the
      // body's bottom at -5 it starts as -15, and an outer contour would end at 10 - 15 = -5.
      // profilTabani takes this start value and the opening flag and may replace both.
      double taban = zmin - zy;
      profilTabani(govde, ilk.alt, b.normal, zmin - zy, aciklik, taban);
      islem.ofsetYonu = aciklik ? 1 : 0;
      if (aciklik)
        yukseklikler(zmax, zy);
      else
        yukseklikler(zy, zy + taban);
      return;
    }
    case 2: {
      // Each hole with the top, diameter and depth read from its wall along the tool axis (the
      // set-up's Z); a wall of a hole already taken is not added again.
      islem.delikYuzleri.clear();
      islem.delikler.clear();
      for (const SecimOgesi& o : secim) {
        // Holes are taken from one body alone, since the transform and heights used here are that
        // body's.
        if (o.varlik != ilk.varlik || o.alt == 0) continue;
        geometri::YuzBilgisi b;
        if (!govde.yuzBilgisi(o.alt, b) || !b.silindir) continue;
        DelikGeometrisi delik;
        std::string neden;
        DelikNoktasi n;
        if (delikBul(govde, d->donusum, o.alt, c.z, nullptr, delik, neden)) {
          // A hole whose wall is split into several faces is met more than once; tops closer than
          // 1e-3 count as the same hole. Entries without a measured depth are left out of the
          // comparison because their position was not read from a wall.
          if (std::any_of(islem.delikler.begin(), islem.delikler.end(), [&](const DelikNoktasi& k) {
                return k.derinlik > 0 && (k.konum - delik.ust).uzunluk() < 1e-3;
              }))
            continue;
          n.konum = delik.ust;
          n.cap = delik.cap;
          n.derinlik = delik.derinlik;
          n.boydan = delik.boydan;
        }
        // Pushed together so that the two lists match entry by entry. A cylindrical face that
        // delikBul cannot measure still enters, with the point's initial values.
        islem.delikYuzleri.push_back(uint32_t(o.alt));
        islem.delikler.push_back(n);
      }
      if (islem.delikYuzleri.empty()) {
        islem.mesaj = "Silindirik delik yüzü seçilmedi (yüz kipinde delik duvarını seçin)";
        return;
      }
      // The lower limit lies 1 below the body's lowest point, not level with it.
      yukseklikler(zmax, zmin - 1.0);
      return;
    }
    case 6:
    case 8:
      islem.yuzId = 0;
      islem.surusKenarlari.clear();
      for (const SecimOgesi& o : secim)
        if (o.varlik == ilk.varlik && o.alt != 0) islem.surusKenarlari.push_back(uint32_t(o.alt));
      // The heights are set even when no edge was picked. The message then asks for the edges,
      // while body and heights are already in place.
      yukseklikler(zmax, zmin);
      if (islem.surusKenarlari.empty())
        islem.mesaj = "Sürüş kenarı/konturu seçilmedi (kenar kipinde rehber kenar seçin)";
      return;
    default: {
      islem.yuzId = 0;
      yukseklikler(zmax, zmin);
      // A roughing starts where the material does: at the stock's top when that stands above the
      // part (its first level and its rapids then clear the stock).
      Vec3<double> a, b;
      const PartOperasyon* p = kayitParcaOpu({KayitTuru::Islem, islem.kimlik});
      if ((islem.tip == 3 || islem.tip == 5) && p && stokKutusu(*p, a, b)) {
        double ust = -1e300;
        for (int k = 0; k < 8; ++k)
          ust = std::max(ust, c.icine({(k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z}).z);
        // Taking the larger value keeps the body's top when the stock ends lower: a top of 20
        // becomes 25 with stock up to 25 and stays 20 with stock up to 18.
        islem.ustZ = std::max(islem.ustZ, ust);
      }
      return;
    }
  }
}

// Finds the set-up of a record: the one that lists it, else the active one, else the first. The
// result is null when there are no set-ups at all, and callers use that as the sign to work in
// world coordinates. Others compare the pointers or subtract them to get an index, so the result
// has to point into parcaOperasyonlari_ and must not be kept across changes to that list.
const PartOperasyon* CamSistemi::kayitParcaOpu(ProgramKaydi k) const {
  if (parcaOperasyonlari_.empty()) return nullptr;
  for (const PartOperasyon& p : parcaOperasyonlari_) {
    const std::vector<uint32_t>& liste = k.tur == KayitTuru::Operasyon ? p.operasyonlar : p.islemler;
    if (std::find(liste.begin(), liste.end(), k.kimlik) != liste.end()) return &p;
  }
  for (const PartOperasyon& p : parcaOperasyonlari_)
    if (p.kimlik == aktifParcaOp) return &p;
  return &parcaOperasyonlari_.front();
}

// The target is looked up before anything is erased, so an unknown set-up id leaves the lists as
// they were. Erasing the record from each set-up first keeps it in one list at most and makes a
// repeated call harmless.
bool CamSistemi::parcaOpaBagla(ProgramKaydi k, uint32_t parcaOp) {
  PartOperasyon* hedef = parcaOpBul(parcaOp);
  if (!hedef) return false;
  for (PartOperasyon& p : parcaOperasyonlari_)
    std::erase(k.tur == KayitTuru::Operasyon ? p.operasyonlar : p.islemler, k.kimlik);
  (k.tur == KayitTuru::Operasyon ? hedef->operasyonlar : hedef->islemler).push_back(k.kimlik);
  return true;
}

void CamSistemi::yeniKaydiBagla(ProgramKaydi k) {
  // Any entry of this id has to go first. Otherwise kayitParcaOpu would find that old entry and
  // not fall through to the active set-up, where a new record belongs.
  for (PartOperasyon& p : parcaOperasyonlari_)
    std::erase(k.tur == KayitTuru::Operasyon ? p.operasyonlar : p.islemler, k.kimlik);
  if (const PartOperasyon* p = kayitParcaOpu(k)) parcaOpaBagla(k, p->kimlik);
}

// Gives the stock's box in world coordinates. False means there is no usable box: the source body
// is missing or has no valid box, or a side is no longer than 1e-9. The outputs may have been
// written even then, so use them only after a true result.
bool CamSistemi::stokKutusu(const PartOperasyon& p, Vec3<double>& min, Vec3<double>& maks) const {
  const Stok& s = p.stok;
  const Vec3<double> o = s.orijin;
  // A cylinder has its diameter in boyut.x, its height in boyut.z and its origin at the centre of
  // the bottom. Diameter 50 and height 30 at the world origin give the box from (-25, -25, 0) to
  // (25, 25, 30).
  if (s.tip == 1) {
    const double r = s.boyut.x / 2;
    min = {o.x - r, o.y - r, o.z};
    maks = {o.x + r, o.y + r, o.z + s.boyut.z};
  } else if (s.tip == 2) {
    const Dugum* d = s.kaynakGovde ? sahne->dugum(s.kaynakGovde) : nullptr;
    if (!d || !d->kutu.gecerli()) return false;
    min = {1e300, 1e300, 1e300};
    maks = {-1e300, -1e300, -1e300};
    dunyaKutusunaEkle(*d, min, maks);
    // A negative margin counts as 0 here, so it cannot shrink the stock below the body; stokHatasi
    // is what reports it to the user.
    const double a = std::max(0.0, s.pay);
    min = min - Vec3<double>{a, a, a};
    maks = maks + Vec3<double>{a, a, a};
  } else {
    min = o;
    maks = o + s.boyut;
  }
  return maks.x > min.x + 1e-9 && maks.y > min.y + 1e-9 && maks.z > min.z + 1e-9;
}

// Returns the text of the first problem found, or an empty string when there is none. The sizes
// are tested first, because a comparison with the part makes sense only once the stock has real
// dimensions.
std::string CamSistemi::stokHatasi(const PartOperasyon& p) const {
  const Stok& s = p.stok;
  char b[256];
  const auto pozitif = [](double v) { return std::isfinite(v) && v > 0; };
  if (s.tip == 0 && !(pozitif(s.boyut.x) && pozitif(s.boyut.y) && pozitif(s.boyut.z))) {
    std::snprintf(b, sizeof b, "Stok boyutu 0'dan büyük olmalı (%g × %g × %g)", s.boyut.x, s.boyut.y,
                  s.boyut.z);
    return b;
  }
  if (s.tip == 1 && !(pozitif(s.boyut.x) && pozitif(s.boyut.z))) {
    std::snprintf(b, sizeof b, "Stok çapı ve boyu 0'dan büyük olmalı (Ø%g × %g)", s.boyut.x, s.boyut.z);
    return b;
  }
  if (s.tip == 2 && !(std::isfinite(s.pay) && s.pay >= 0)) {
    std::snprintf(b, sizeof b, "Stok payı negatif olamaz (girilen %g)", s.pay);
    return b;
  }
  Vec3<double> a, c, pa, pc;
  // Stock of type 2 is grown from a body, so the enclosing test is left out for it. Without a
  // stock box or a visible part there is nothing to compare either, and the answer is no error.
  if (s.tip == 2 || !stokKutusu(p, a, c) || !parcaKutusu(pa, pc)) return {};
  // Stock that is flush with the part must pass, and rounding in the transforms would otherwise
  // push a shared face just outside.
  constexpr double tol = 1e-6;
  bool sarar = pa.x >= a.x - tol && pa.y >= a.y - tol && pa.z >= a.z - tol && pc.x <= c.x + tol &&
               pc.y <= c.y + tol && pc.z <= c.z + tol;
  if (sarar && s.tip == 1) {
    // The part's box within the cylinder: its four vertical edges inside the circle.
    const double r = s.boyut.x / 2, mx = s.orijin.x, my = s.orijin.y;
    // The box test alone is not enough for a cylinder. A 40 × 40 part centred in a diameter of 50
    // passes it, but its corners lie hypot(20, 20) = 28.28 from the axis, beyond the radius of 25.
    for (int k = 0; k < 4; ++k) {
      const double x = (k & 1) ? pc.x : pa.x, y = (k & 2) ? pc.y : pa.y;
      sarar = sarar && std::hypot(x - mx, y - my) <= r + tol;
    }
  }
  if (sarar) return {};
  std::snprintf(b, sizeof b, "Stok parçayı sarmıyor: parça X%g…%g Y%g…%g Z%g…%g, stok X%g…%g Y%g…%g Z%g…%g",
                pa.x, pc.x, pa.y, pc.y, pa.z, pc.z, a.x, c.x, a.y, c.y, a.z, c.z);
  return b;
}

// Builds the material left when this işlem starts: a height map over the stock, cut by the records
// that come earlier in machining order. All points are carried into the işlem's own axes, whatever
// set-up a path belongs to. Records of earlier set-ups cut as well, unlike in oncekiKesimler. Null
// means there is neither set-up stock nor a visible part. The caller owns the map and may go on
// cutting it.
std::unique_ptr<StokHaritasi> CamSistemi::oncekiStok(const CamIslem& islem, double incelt) const {
  // The stock: the işlem's set-up's, else the part's box with the default margin.
  Vec3<double> a, b;
  const PartOperasyon* p = kayitParcaOpu({KayitTuru::Islem, islem.kimlik});
  if (!(p && stokKutusu(*p, a, b))) {
    if (!parcaKutusu(a, b)) return nullptr;
    const Vec3<double> pay{kVarsayilanStokPayi, kVarsayilanStokPayi, kVarsayilanStokPayi};
    a = a - pay;
    b = b + pay;
  }
  // Along the Z of the axis system the işlem's path was made in.
  const EksenTakimi& c = islem.cerceve;
  Vec3<double> lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
  for (int k = 0; k < 8; ++k) {
    const Vec3<double> q = c.icine({(k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? b.z : a.z});
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
  }
  auto harita = std::make_unique<StokHaritasi>(lo, hi);
  StokHaritasi& stok = *harita;
  const auto takimi = [this, incelt](int32_t no, double& r, bool& kure) {
    const Takim* t = nullptr;
    for (const Takim& k : takimlar_)
      if (k.numara == no) t = &k;
    // incelt makes the cutting tools thinner, so that the map keeps a little more material: a
    // diameter of 10 with incelt 0.2 cuts with radius 4.8. The radius stops at 0, which is also
    // what an unknown tool gets.
    r = t ? std::max(0.0, 0.5 * t->cap - incelt) : 0.0;
    kure = t && t->tip == 1;
  };
  const auto kes = [&](const TakimYolu& y, int32_t takimNo) {
    double r;
    bool kure;
    takimi(takimNo, r, kure);
    // A cut runs from the previous position to this one, so the first entry serves only as a
    // starting point. Moves of tip 0 remove nothing, but their end is still the start of the next
    // move.
    for (size_t k = 1; k < y.hamleler.size(); ++k)
      if (y.hamleler[k].tip != 0)
        stok.kes(c.icine(y.hamleler[k - 1].konum), c.icine(y.hamleler[k].konum), {r, kure});
  };
  // What the records before it in the program cut.
  for (const ProgramKaydi& k : programSirasi()) {
    if (k.tur == KayitTuru::Islem && k.kimlik == islem.kimlik) break;
    if (k.tur == KayitTuru::Islem) {
      for (const CamIslem& i : islemler_)
        if (i.kimlik == k.kimlik && i.aktif) kes(i.yol, int32_t(i.takimNo));
    } else {
      for (const CamOperasyon& o : operasyonlar_)
        if (o.kimlik == k.kimlik && !o.bastirildi) kes(o.yol, int32_t(o.takimId));
    }
  }
  return harita;
}

// Collects the paths cut before this record within the same set-up, each with its tool. Suppressed
// or inactive records, empty paths and paths whose tool is not in the library are left out. With
// no set-ups, kayitParcaOpu gives null for every record, so they all count as one set-up.
std::vector<KesimKaydi> CamSistemi::oncekiKesimler(ProgramKaydi k) const {
  std::vector<KesimKaydi> r;
  const PartOperasyon* kurulum = kayitParcaOpu(k);
  const auto ekle = [&](const TakimYolu& y, uint32_t takimNo) {
    const Takim* t = nullptr;
    for (const Takim& a : takimlar_)
      if (a.numara == int32_t(takimNo)) t = &a;
    if (t && !y.bos()) r.push_back({y.hamleler, haritaTakimi(*t)});
  };
  for (const ProgramKaydi& o : programSirasi()) {
    if (o == k) break;
    if (kayitParcaOpu(o) != kurulum) continue;
    if (o.tur == KayitTuru::Islem) {
      for (const CamIslem& i : islemler_)
        if (i.kimlik == o.kimlik && i.aktif) ekle(i.yol, i.takimNo);
    } else {
      for (const CamOperasyon& op : operasyonlar_)
        if (op.kimlik == o.kimlik && !op.bastirildi) ekle(op.yol, op.takimId);
    }
  }
  return r;
}

// Replays a finishing path over the material left by the earlier records and warns when it goes
// deeper than its step-down. Types 4 and 6 to 9 are examined; for the others, and when no move is
// too deep, the text is empty. The message gives the number of deep moves and details of one.
std::string CamSistemi::derinFinisUyarisi(const CamIslem& islem) const {
  if (islem.tip != 4 && (islem.tip < 6 || islem.tip > 9)) return {};
  const std::unique_ptr<StokHaritasi> harita = oncekiStok(islem);
  if (!harita) return {};
  StokHaritasi& stok = *harita;
  const EksenTakimi& c = islem.cerceve;
  const Takim* t = nullptr;
  for (const Takim& k : takimlar_)
    if (k.numara == int32_t(islem.takimNo)) t = &k;
  const double r = t ? 0.5 * t->cap : 0.0;
  const bool kure = t && t->tip == 1;
  // The step-down is taken as at least 0.05, as in dalmaSiniri, and a further 0.05 is allowed
  // before a move counts as deep: a step of 1.0 gives a limit of 1.05.
  const double kademe = std::max(0.05, islem.zHatvesi), sinir = kademe + 0.05;
  // The figure quoted is the one the NC writer and the simulation give: the first plunge deeper
  // than the step-down (else the first deep move), in the set-up's machining axis system.
  double ilk = 0;
  Vec3<double> nerede{};
  bool dalma = false;
  int sayi = 0;
  const std::vector<Hamle>& h = islem.yol.hamleler;
  for (size_t k = 1; k < h.size(); ++k) {
    if (h[k].tip == 0) continue;
    const Vec3<double> a = c.icine(h[k - 1].konum), b = c.icine(h[k].konum);
    const double d = stok.derinlik(b, {r, kure});
    if (d > sinir) {
      ++sayi;
      const bool buDalma = stok.derinDalma(a, b, {r, kure}, kademe) > 0;
      // The first deep move is recorded, then replaced at most once, by the first deep plunge. If
      // move 5 cuts too deep sideways and move 9 plunges too deep, the message counts both and
      // quotes move 9.
      if (sayi == 1 || (buDalma && !dalma)) {
        ilk = d;
        nerede = h[k].konum;
        dalma = buDalma;
      }
    }
    // The move is cut after it has been measured. Cutting first would clear the very material
    // whose depth is asked for, and leaving it out would count material that this path has already
    // removed.
    stok.kes(a, b, {r, kure});
  }
  if (sayi == 0) return {};
  const Vec3<double> p = makineKoordinati({KayitTuru::Islem, islem.kimlik}, nerede);
  char m[320];
  std::snprintf(m, sizeof m,
                "⚠ Finiş işlenmemiş stoğa kademe derinliğinden (%.2f mm) derin giriyor: %d hamle, ilk "
                "%.3f mm (X%.3f Y%.3f Z%.3f) — önce kaba işleme ekleyin",
                kademe, sayi, ilk, p.x, p.y, p.z);
  return m;
}

// World Z of the point that lies the clearance distance from the set-up's origin along its Z axis.
// The axis need not have unit length: origin Z 10, axis (0, 0, 2) and clearance 50 give 60. An
// axis of almost no length counts as world Z.
double CamSistemi::guvenlikDuzlemiZ(const PartOperasyon& p) {
  const Vec3<double>& z = p.zEkseni;
  const double L = z.uzunluk();
  const Vec3<double> e = L > 1e-9 ? z * (1.0 / L) : Vec3<double>{0, 0, 1};
  return (p.orijin + e * p.guvenlikDuzlemi).z;
}

// Turns the stored axes, which may be neither unit length nor perpendicular, into a right-handed
// frame. Z is kept as the leading axis and X loses its part along Z: X = (1, 0, 1) with Z = (0, 0,
// 1) becomes (1, 0, 0). Y follows from the other two, so a stored Y is not needed.
EksenTakimi kurulumEksenleri(const PartOperasyon& p) {
  EksenTakimi e;
  e.orijin = p.orijin;
  const double L = p.zEkseni.uzunluk();
  if (L > 1e-9) e.z = p.zEkseni * (1.0 / L);
  Vec3<double> x = p.xEkseni - e.z * p.xEkseni.nokta(e.z);
  // X was zero or parallel to Z and leaves nothing to build on, so a world axis is crossed with Z.
  // World Y takes over when Z is close to world X, as that product would shrink towards zero too.
  if (x.uzunluk() < 1e-9)
    x = (std::fabs(e.z.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0}).capraz(e.z);
  e.x = x.birim();
  e.y = e.z.capraz(e.x);
  return e;
}

namespace {

// The set-up's frame for the writer, its stock left out: the axes the paths are made in.
NcCercevesi cerceveKur(const PartOperasyon& p) {
  NcCercevesi c;
  const EksenTakimi e = kurulumEksenleri(p);
  c.ad = p.ad;
  c.orijin = e.orijin;
  c.xEkseni = e.x;
  c.yEkseni = e.y;
  c.zEkseni = e.z;
  c.guvenlikDuzlemi = p.guvenlikDuzlemi;
  c.takimDegisim = p.takimDegisimPozisyonu;
  c.isOfseti = p.isOfseti;
  c.sogutma = p.sogutma;
  return c;
}

}  // namespace

// With a set-up this gives its axes and its stock. Without one the frame serves for checking
// alone: the stock is the visible part's box plus the default margin, and yalnizDenetim tells the
// writer not to treat it as a set-up.
NcCercevesi CamSistemi::kurulumCercevesi(const PartOperasyon* p) const {
  NcCercevesi c;
  if (p) {
    c = cerceveKur(*p);
    c.stokVar = stokKutusu(*p, c.stokMin, c.stokMaks);
    return c;
  }
  // Nothing is checked without a part.
  c.yalnizDenetim = true;
  if (parcaKutusu(c.stokMin, c.stokMaks)) {
    const Vec3<double> pay{kVarsayilanStokPayi, kVarsayilanStokPayi, kVarsayilanStokPayi};
    c.stokMin = c.stokMin - pay;
    c.stokMaks = c.stokMaks + pay;
    c.stokVar = true;
  }
  return c;
}

// In mode 0 the axis follows the set-up and changes with it. The other modes use the direction
// stored in the operation, which is returned as it is, without being brought to unit length.
Vec3<double> CamSistemi::takimEkseniYonu(const CamOperasyon& op) const {
  return op.takimEkseni.kip == 0 ? hesapCercevesi({KayitTuru::Operasyon, op.kimlik}).z : op.takimEkseni.yon;
}

// Two set-ups may share a work offset as long as their frames agree, because the machine zero is
// then the same. Those with the same offset but another frame are collected by name, and an empty
// text means there is no conflict.
std::string CamSistemi::isSifiriUyarisi(const PartOperasyon& p) const {
  const NcCercevesi c = cerceveKur(p);
  std::string adlar;
  for (const PartOperasyon& o : parcaOperasyonlari_) {
    // Offsets from 6 up are treated as 0, so set-ups holding 7 and 0 count as sharing one.
    if (o.kimlik == p.kimlik || (o.isOfseti < 6 ? o.isOfseti : 0) != (p.isOfseti < 6 ? p.isOfseti : 0)) continue;
    if (ayniIsSifiri(c, cerceveKur(o))) continue;
    adlar += (adlar.empty() ? "\"" : ", \"") + o.ad + "\"";
  }
  if (adlar.empty()) return {};
  return std::string("⚠ ") + isOfsetiAdi(p.isOfseti < 6 ? p.isOfseti : 0) + " başka bir eksen sistemindeki " +
         adlar + " kurulumunda da kullanılıyor: her kuruluma kendi iş sıfırını verin";
}

// The axes a path is computed in. When the set-up's Z points along world Z the world frame is
// used, and the set-up's origin and its turn about Z are ignored; makineKoordinati brings them in
// on output. Only a tilted set-up computes in its own frame.
EksenTakimi CamSistemi::hesapCercevesi(ProgramKaydi k) const {
  const PartOperasyon* p = kayitParcaOpu(k);
  if (!p) return {};
  const EksenTakimi e = kurulumEksenleri(*p);
  return e.z.z > 1.0 - 1e-12 ? EksenTakimi{} : e;
}

// Takes a world point, not one in the record's frame, and gives its coordinates in the set-up's
// axes. Without a set-up the point comes back unchanged.
Vec3<double> CamSistemi::makineKoordinati(ProgramKaydi k, const Vec3<double>& p) const {
  const PartOperasyon* po = kayitParcaOpu(k);
  if (!po) return p;
  const NcCercevesi c = cerceveKur(*po);
  return cam::makineKoordinati(&c, p);
}

std::string CamSistemi::gkodMetni(NcDenetimi* denetim) const {
  // The working işlemler of the operations, kept while the program is made.
  std::vector<CamIslem> donusen;
  // The sections hold pointers to elements of this vector. The reserve covers one entry per
  // operation, so push_back does not reallocate and the pointers already given out stay good.
  donusen.reserve(operasyonlar_.size());
  // One frame per set-up, in the set-ups' order; with no set-up the program is written as it
  // stands and checked against the part's box.
  std::vector<NcCercevesi> cerceveler;
  cerceveler.reserve(parcaOperasyonlari_.size());
  for (const PartOperasyon& p : parcaOperasyonlari_) cerceveler.push_back(kurulumCercevesi(&p));
  const NcCercevesi parcaStogu = kurulumCercevesi(nullptr);
  const auto cerceve = [&](ProgramKaydi k) -> const NcCercevesi* {
    const PartOperasyon* p = kayitParcaOpu(k);
    return p ? &cerceveler[size_t(p - parcaOperasyonlari_.data())] : &parcaStogu;
  };
  std::vector<NcBolumu> bolumler;
  bolumler.reserve(program_.size());
  for (const ProgramKaydi& k : programSirasi()) {
    CamIslem w;
    NcBolumu b{};
    if (!ncBolumuKur(k, cerceve(k), w, b)) continue;
    // For an operation the section points at w, which ends with this pass of the loop. The işlem
    // is moved into donusen and the pointer set again; a section of a real işlem points into
    // islemler_ and needs neither.
    if (k.tur == KayitTuru::Operasyon) {
      donusen.push_back(std::move(w));
      b.islem = &donusen.back();
    }
    bolumler.push_back(b);
  }
  return gkodUret(bolumler, takimlar_, "TOLVERA_NC", denetim);
}

// Describes one record as a section for the NC writer; false means that the id is unknown. For an
// işlem the section points at the stored record and is left untouched. For an operation it points
// at is, which the caller must keep alive as long as b is used. With ilkNoktaYeter an operation
// carries just its first move and first hole, which spares copying a long path.
bool CamSistemi::ncBolumuKur(ProgramKaydi k, const NcCercevesi* c, CamIslem& is, NcBolumu& b,
                             bool ilkNoktaYeter) const {
  if (k.tur == KayitTuru::Islem) {
    for (const CamIslem& i : islemler_)
      if (i.kimlik == k.kimlik) {
        b = {&i,          islemTipAdi(i.tip),  c, dalmaSiniri(i), dalmaSiniri(i) == 0,
             i.cerceve.z, !i.cerceve.dunyaMi()};
        return true;
      }
    return false;
  }
  for (const CamOperasyon& o : operasyonlar_) {
    if (o.kimlik != k.kimlik) continue;
    // Operations are written through their working işlem, with their own path, tool and state.
    is = opIslemeDonustur(o);
    // These values replace what the conversion returned, so they must come after it.
    is.tip = 0;
    is.aktif = !o.bastirildi;
    is.takimNo = o.takimId;
    if (!ilkNoktaYeter) {
      is.yol = o.yol;
    } else {
      if (!o.yol.hamleler.empty()) is.yol.hamleler.assign(1, o.yol.hamleler.front());
      if (!o.yol.delikNoktalari.empty()) is.yol.delikNoktalari.assign(1, o.yol.delikNoktalari.front());
    }
    b = {&is,
         opTipAdi(o.tip),
         c,
         dalmaSiniri(o),
         dalmaSiniri(o) == 0,
         o.takimEkseni.yon,
         !o.geometri.cerceve.dunyaMi()};
    // The spot drill warning needs all the hole points and is text for the program, so the
    // shortened form leaves it out.
    if (o.tip == 6 && !ilkNoktaYeter)
      for (const Takim& t : takimlar_)
        if (t.numara == int32_t(o.takimId))
          b.uyari = puntaUyarisi(t, o.geometri.noktalar, o.strateji.puntaPahi);
    return true;
  }
  return false;
}

// Cuts the countersinks of a set-up's spot drilling operations into the map parca. An id of 0
// stands for records without a set-up. The map has to be laid out in the axes of c: each tip point
// goes from the operation's frame to the world and from there into those axes.
void CamSistemi::puntaPahlariniKes(uint32_t kurulum, const NcCercevesi& c, StokHaritasi& parca) const {
  for (const CamOperasyon& o : operasyonlar_) {
    if (o.tip != 6 || o.bastirildi) continue;
    const PartOperasyon* p = kayitParcaOpu({KayitTuru::Operasyon, o.kimlik});
    if ((p ? p->kimlik : 0) != kurulum) continue;
    const Takim* t = nullptr;
    for (const Takim& k : takimlar_)
      if (k.numara == int32_t(o.takimId)) t = &k;
    if (!t) continue;
    const HaritaTakimi h = haritaTakimi(*t);
    for (const Vec3<double>& u : puntaUclari(o, *t)) {
      const Vec3<double> m = cam::makineKoordinati(&c, o.geometri.cerceve.disina(u));
      // Start and end are the same point, so the tool leaves its own shape at full depth without
      // moving sideways.
      parca.kes(m, m, h);
    }
  }
}

std::string CamSistemi::yazimHatasi(ProgramKaydi k) const {
  // The section as gkodMetni makes it for the record.
  const NcCercevesi c = kurulumCercevesi(kayitParcaOpu(k));
  CamIslem w;
  NcBolumu b{};
  // An unknown record gives an empty text, the same answer as a section without errors.
  return ncBolumuKur(k, &c, w, b) ? ncBolumuHatasi(b, takimlar_) : std::string();
}

// The safe height the NC program uses for the record. An unknown record gives NaN, which has to be
// tested with isnan because every comparison with it is false. kurulumdan may be null; when given,
// it is set to true if there is a set-up and the record does not insist on a height of its own,
// and it stays unwritten in the NaN case.
double CamSistemi::kullanilanGuvenliZ(ProgramKaydi k, bool* kurulumdan) const {
  const NcCercevesi c = kurulumCercevesi(kayitParcaOpu(k));
  CamIslem w;
  NcBolumu b{};
  if (!ncBolumuKur(k, &c, w, b, true)) return std::numeric_limits<double>::quiet_NaN();
  if (kurulumdan) *kurulumdan = !c.yalnizDenetim && !b.islem->guvenliZKendi;
  return bolumGuvenliZ(b);
}

namespace {

// The axis system a record holds its heights in.
const EksenTakimi* kayitCercevesi(const std::vector<CamIslem>& islemler,
                                  const std::vector<CamOperasyon>& operasyonlar, ProgramKaydi k) {
  if (k.tur == KayitTuru::Islem) {
    for (const CamIslem& i : islemler)
      if (i.kimlik == k.kimlik) return &i.cerceve;
  } else {
    for (const CamOperasyon& o : operasyonlar)
      if (o.kimlik == k.kimlik) return &o.geometri.cerceve;
  }
  return nullptr;
}

}  // namespace

// Starts an operation at the top of its set-up's stock and sets its bottom derinlik lower. The
// highest stock corner is sought in machine coordinates, then both heights are converted into
// those the record keeps: a stock top of 25 and a depth of 5 mean machine heights 25 and 20. An
// işlem, or a set-up without a stock box, leaves everything unchanged.
void CamSistemi::stokUstundenBaslat(ProgramKaydi k) {
  CamOperasyon* op = k.tur == KayitTuru::Operasyon ? opBul(k.kimlik) : nullptr;
  const PartOperasyon* p = kayitParcaOpu(k);
  Vec3<double> a, b;
  if (!op || !p || !stokKutusu(*p, a, b)) return;
  double ust = -1e300;
  for (int i = 0; i < 8; ++i)
    ust = std::max(ust, makineKoordinati(k, {(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z}).z);
  op->geometri.ustZ = kayitYuksekligi(k, ust);
  op->geometri.altZ = kayitYuksekligi(k, ust - op->geometri.derinlik);
}

// Reads h along the Z of the record's own frame, takes that point to the world and from there to
// the set-up's axes. An unknown record is treated as having its heights in world coordinates.
double CamSistemi::makineYuksekligi(ProgramKaydi k, double h) const {
  const EksenTakimi* e = kayitCercevesi(islemler_, operasyonlar_, k);
  return makineKoordinati(k, e ? e->disina({0, 0, h}) : Vec3<double>{0, 0, h}).z;
}

double CamSistemi::kayitYuksekligi(ProgramKaydi k, double z) const {
  // The map is a shift along Z, scaled only when the record's axes no longer match its set-up's.
  const double z0 = makineYuksekligi(k, 0), z1 = makineYuksekligi(k, 1);
  // The inverse of makineYuksekligi, found from the images of heights 0 and 1. If these are -10
  // and -9, a machine height of 15 gives (15 + 10) / 1 = 25. If they coincide, the record's Z lies
  // across the set-up's Z and no height can be solved for, so z is returned as given.
  return std::fabs(z1 - z0) > 1e-9 ? (z - z0) / (z1 - z0) : z;
}

// This form gives no reason for a refusal and does not catch GkodHatasi, which reaches the caller.
// The form with neden below turns that error into text.
bool CamSistemi::gkodYaz(const std::string& yol) const {
  // The text is made first: a program that cannot be made, or one with a rapid through stock
  // material, leaves an existing file untouched.
  NcDenetimi d;
  const std::string metin = gkodMetni(&d);
  if (d.engelVar()) return false;
  return guvenliYaz(yol, metin);
}

std::string hizliCarpmaMetni(const NcDenetimi& d) {
  if (d.carpmalar.empty()) return {};
  const HizliCarpma& c = d.carpmalar.front();
  char b[320];
  std::snprintf(b, sizeof b, "%d hızlı hareket malzemeden geçer — ilk: \"%s\" N%d (X%.3f Y%.3f Z%.3f)",
                int(d.carpmalar.size()), c.islemAdi.c_str(), c.satir, c.konum.x, c.konum.y, c.konum.z);
  return b;
}

// The deepest plunge allowed into material. Drilling (type 2) returns 0, which stands for no
// limit, and ncBolumuKur passes that on as a flag of its own. Other types use their step-down but
// at least 0.05, so a step of 0.02 still allows 0.05.
double dalmaSiniri(const CamIslem& i) { return i.tip == 2 ? 0.0 : std::max(0.05, i.zHatvesi); }

double dalmaSiniri(const CamOperasyon& o) {
  // Operation types above 5 have no plunge limit; the others follow the same rule as an işlem,
  // with the cutting depth of their strategy.
  return o.tip > 5 ? 0.0 : std::max(0.05, o.strateji.kesimDerinligi);
}

// Joins the findings of an NC check into one line, starting with rapid collisions. Most kinds of
// finding give one entry with their number and the details of the first; section warnings are
// added one by one. An empty text means there is nothing to report.
std::string ncDenetimMetni(const NcDenetimi& d) {
  std::string m = hizliCarpmaMetni(d);
  char b[320];
  // Copies the text into m, so the buffer b can be used again for the next finding. The separator
  // goes in only when something precedes it.
  const auto ekle = [&m](const char* t) { m += m.empty() ? t : std::string(" · ") + t; };
  if (!d.dalmalar.empty()) {
    const DalmaIhlali& a = d.dalmalar.front();
    std::snprintf(b, sizeof b,
                  "%d dalma malzemeye kademe derinliğinden (%.3f mm) derin girer — ilk: \"%s\" N%d %.3f mm "
                  "(X%.3f Y%.3f Z%.3f)",
                  int(d.dalmalar.size()), a.sinir, a.islemAdi.c_str(), a.satir, a.derinlik, a.konum.x,
                  a.konum.y, a.konum.z);
    ekle(b);
  }
  if (!d.erisimler.empty()) {
    const ErisimIhlali& a = d.erisimler.front();
    std::snprintf(b, sizeof b,
                  "%d kesim takımın kesici boyundan derin — ilk: \"%s\" N%d T%d kesici boyu %.3f mm, kesim "
                  "%.3f mm derin (X%.3f Y%.3f Z%.3f): daha uzun kesicili takım seçin",
                  int(d.erisimler.size()), a.islemAdi.c_str(), a.satir, int(a.takimNo), a.kesiciBoyu,
                  a.derinlik, a.konum.x, a.konum.y, a.konum.z);
    ekle(b);
  }
  if (!d.derinDelikler.empty()) {
    const DerinDelik& a = d.derinDelikler.front();
    // The last figure is the depth in diameters: 40 deep with a diameter of 8 gives 5.0 × D. A
    // hole without a diameter shows 0.0, which avoids dividing by zero.
    std::snprintf(b, sizeof b,
                  "%d delik tek darbede 3×D'den derin — ilk: \"%s\" N%d %.3f mm (Ø%.3f, %.1f × D): Kademeli "
                  "(G83) döngüsü seçin",
                  int(d.derinDelikler.size()), a.islemAdi.c_str(), a.satir, a.derinlik, a.cap,
                  a.cap > 0 ? a.derinlik / a.cap : 0.0);
    ekle(b);
  }
  if (!d.delikler.empty()) {
    const DelikUyarisi& a = d.delikler.front();
    std::snprintf(b, sizeof b, "%d delik stoğun altına (Z%.3f) iner — ilk: \"%s\" N%d Z%.3f",
                  int(d.delikler.size()), a.stokAlti, a.islemAdi.c_str(), a.satir, a.konum.z);
    ekle(b);
  }
  for (const BolumUyarisi& u : d.uyarilar)
    ekle(("\"" + u.islemAdi + "\" N" + std::to_string(u.satir) + ": " + u.metin).c_str());
  if (!d.denetlenmeyenler.empty()) {
    std::snprintf(b, sizeof b,
                  "stok yok: %d bölümün hareketleri malzemeye karşı denetlenmedi — ilk: \"%s\" (parça "
                  "operasyonu ekleyin)",
                  int(d.denetlenmeyenler.size()), d.denetlenmeyenler.front().c_str());
    ekle(b);
  }
  return m;
}

// Writes the NC file, or tells in neden why it did not. The program is made completely in memory
// first, so a refusal leaves an existing file alone. carpismaKabul lets a program through despite
// blocking findings, but not past a GkodHatasi.
bool CamSistemi::gkodYaz(const std::string& yol, std::string& neden, bool carpismaKabul,
                         NcDenetimi* denetim) const {
  neden.clear();
  std::string metin;
  NcDenetimi d;
  try {
    metin = gkodMetni(&d);
  } catch (const GkodHatasi& e) {
    neden = e.what();
    return false;
  }
  // Copied before the decision below, so the caller gets the findings for a refused program as
  // well. When the program cannot be made at all, denetim keeps its old content.
  if (denetim) *denetim = d;
  // A rapid or a deep plunge into material breaks the tool: the file is written only once the
  // person has seen it.
  if (d.engelVar() && !carpismaKabul) {
    neden = ncDenetimMetni(d);
    return false;
  }
  return guvenliYaz(yol, metin, &neden);
}

// Writes one record's path as APT. An unknown id or an empty path returns false with hata left
// empty; problems in writing are reported through hata by aptKaydet. The event goes out only after
// the file has been written.
bool CamSistemi::aptYaz(KayitTuru tur, uint32_t kimlik, const std::string& yol, std::string* hata) {
  if (hata) hata->clear();
  const TakimYolu* kaynak = nullptr;
  int32_t takimNo = 0;
  double devir = 0;
  std::string ad;
  Vec3<double> eksen{0, 0, 1};
  if (tur == KayitTuru::Operasyon) {
    const CamOperasyon* op = opBul(kimlik);
    if (!op || op->yol.bos()) return false;
    kaynak = &op->yol;
    takimNo = int32_t(op->takimId);
    devir = op->ilerlemeler.devir;
    ad = op->ad;
    eksen = op->takimEkseni.yon;
  } else {
    const CamIslem* i = islemBul(kimlik);
    if (!i || i->yol.bos()) return false;
    kaynak = &i->yol;
    takimNo = int32_t(i->takimNo);
    devir = i->devir;
    ad = i->ad;
    eksen = i->cerceve.z;
  }
  const Takim* t = takimBul(takimNo);
  // A tool missing from the library does not stop the export: the header then describes a tool
  // with Takim's initial values.
  const Takim takim = t ? *t : Takim{};
  AptYazmaAyari ayar;
  ayar.parcaAdi = ad.empty() ? "TOLVERA" : ad;
  ayar.baslikYaz = true;
  ayar.isMiliYaz = true;
  ayar.devir = devir;
  // The CL data as the NC program has them: in the machining axis system of the record's set-up,
  // the tool axis too; the header names the set-up and gives its frame. Without a set-up, world
  // coordinates, and the header says so.
  const PartOperasyon* po = kayitParcaOpu({tur, kimlik});
  // A copy, because the points are rewritten into the set-up's axes below while the record has to
  // keep its path in world coordinates.
  std::vector<Hamle> hamleler = kaynak->hamleler;
  const double L = eksen.uzunluk();
  // A zero, NaN or infinite length cannot be scaled to a unit vector, so the axis falls back to
  // world Z.
  eksen = L > 1e-9 && std::isfinite(L) ? eksen * (1.0 / L) : Vec3<double>{0, 0, 1};
  if (po) {
    const NcCercevesi c = cerceveKur(*po);
    for (Hamle& h : hamleler) h.konum = cam::makineKoordinati(&c, h.konum);
    // The dot products give the tool axis as components along the set-up's axes. A tool standing
    // along the set-up's Z becomes (0, 0, 1), however the set-up is tilted in the world.
    ayar.takimEkseni = {eksen.nokta(c.xEkseni), eksen.nokta(c.yEkseni), eksen.nokta(c.zEkseni)};
    ayar.cerceveYaz = true;
    ayar.cerceveAdi = po->ad + " (" + isOfsetiAdi(c.isOfseti < 6 ? c.isOfseti : 0) + ")";
    ayar.orijin = c.orijin;
    ayar.xEkseni = c.xEkseni;
    ayar.yEkseni = c.yEkseni;
    ayar.zEkseni = c.zEkseni;
    ayar.baslikNotu = ayar.parcaAdi;
  } else {
    ayar.takimEkseni = eksen;
    ayar.baslikNotu = ayar.parcaAdi + " - " + kAptDunyaNotu;
  }
  if (!aptKaydet(yol, hamleler, takim, ayar, hata)) return false;
  cekirdek->olaylar().yayinla(AptYazildi{kimlik, uint32_t(kaynak->hamleler.size())}, ad.c_str());
  return true;
}

namespace {

// Two frames that are one: origins within a micrometre, axes within 1e-6.
bool ayniCerceve(const EksenTakimi& a, const EksenTakimi& b) {
  return (a.orijin - b.orijin).uzunluk() < 1e-3 && (a.x - b.x).uzunluk() < 1e-6 &&
         (a.y - b.y).uzunluk() < 1e-6 && (a.z - b.z).uzunluk() < 1e-6;
}

}  // namespace

// Adds a parsed APT path as a new operation and returns its id, or 0 when nothing was added. Both
// refusals come before the id counter, the tool library or a list is touched, so a failed import
// changes nothing. A failed or empty parse result returns 0 with neden empty; a tool axis that
// does not fit the set-up is explained in neden.
uint32_t CamSistemi::aptIceAktar(const AptSonuc& sonuc, std::string* neden) {
  if (neden) neden->clear();
  if (!sonuc.basarili || sonuc.yol.bos()) return 0;
  // Where the moves lie: the file's frame, world coordinates when it says so, else (CL data of
  // another system) the machining axis system of the set-up it comes into. The path is kept in
  // world coordinates; it comes into a set-up of another frame only when its tool axis is that
  // set-up's Z.
  const PartOperasyon* hedef = nullptr;
  for (const PartOperasyon& p : parcaOperasyonlari_)
    if (p.kimlik == aktifParcaOp) hedef = &p;
  if (!hedef && !parcaOperasyonlari_.empty()) hedef = &parcaOperasyonlari_.front();
  EksenTakimi kaynak;
  if (sonuc.cerceveVar)
    kaynak = {sonuc.orijin, sonuc.xEkseni, sonuc.yEkseni, sonuc.zEkseni};
  else if (!sonuc.dunyaKoordinati && hedef)
    kaynak = kurulumEksenleri(*hedef);
  const Vec3<double> t = sonuc.takimEkseni;
  // The file gives the tool axis in its own frame. Summing the frame's axes weighted by the
  // components turns it into a world direction; the origin plays no part in a direction.
  Vec3<double> eksen = kaynak.x * t.x + kaynak.y * t.y + kaynak.z * t.z;
  const double L = eksen.uzunluk();
  eksen = L > 1e-9 && std::isfinite(L) ? eksen * (1.0 / L) : kaynak.z;
  if (hedef && sonuc.cerceveVar) {
    const EksenTakimi h = kurulumEksenleri(*hedef);
    // For unit vectors the dot product is 1 when they agree, so falling short by more than 1e-6
    // means the tool would stand at an angle. Frames that are equal skip this test.
    if (!ayniCerceve(h, kaynak) && eksen.nokta(h.z) < 1.0 - 1e-6) {
      if (neden) {
        char b[400];
        // Adding 0.0 turns a negative zero into a positive one, so that it is printed as 0.000 and
        // not as -0.000.
        std::snprintf(b, sizeof b,
                      "APT içe aktarılamadı: dosyanın takım ekseni (%.3f, %.3f, %.3f) \"%s\" parça "
                      "operasyonunun Z ekseni (%.3f, %.3f, %.3f) değil — dosyanın yazıldığı parça "
                      "operasyonunu aktif yapıp yeniden içe aktarın",
                      eksen.x + 0.0, eksen.y + 0.0, eksen.z + 0.0, hedef->ad.c_str(), h.z.x + 0.0,
                      h.z.y + 0.0, h.z.z + 0.0);
        *neden = b;
      }
      return 0;
    }
  }
  CamOperasyon op;
  op.kimlik = ++opSayaci;
  op.tip = 2;
  const std::string kok = !sonuc.operasyonAdi.empty() ? sonuc.operasyonAdi
                          : !sonuc.parcaAdi.empty()   ? sonuc.parcaAdi
                                                      : "APT." + std::to_string(op.kimlik);
  // Names stay unique among the program's records (the tree and the simulation tell records apart
  // by them): a name in use gets " (APT)", then " (APT 2)", ...
  const auto adVar = [this](const std::string& a) {
    for (const CamOperasyon& o : operasyonlar_)
      if (o.ad == a) return true;
    for (const CamIslem& i : islemler_)
      if (i.ad == a) return true;
    return false;
  };
  op.ad = kok;
  for (int n = 1; adVar(op.ad); ++n) op.ad = kok + (n == 1 ? " (APT)" : " (APT " + std::to_string(n) + ")");
  op.aciklama = "İçe aktarılan APT (.ZerkaApt)";
  // A library tool of the same cutter serves again; only a new cutter joins the library.
  const Takim& t0 = sonuc.takim;
  const Takim* ayni = nullptr;
  // A cutter counts as the same when diameter and corner radius agree within 1e-6. The number in
  // the file is not compared, so the operation may end up with another tool number than the file
  // had.
  for (const Takim& k : takimlar_)
    if (std::fabs(k.cap - t0.cap) < 1e-6 && std::fabs(k.koseYaricapi - t0.koseYaricapi) < 1e-6) {
      ayni = &k;
      break;
    }
  if (ayni) {
    op.takimId = uint32_t(ayni->numara);
  } else {
    Takim tk = t0;
    // Numbers start at 1, and one already in use is raised until it is free: T2 from the file
    // becomes T4 when the library holds 1, 2 and 3.
    if (tk.numara < 1) tk.numara = 1;
    while (takimBul(tk.numara)) ++tk.numara;
    if (tk.ad.empty()) tk.ad = op.ad + " Takım";
    takimlar_.push_back(tk);
    op.takimId = uint32_t(tk.numara);
  }
  if (sonuc.devir > 0) op.ilerlemeler.devir = sonuc.devir;
  op.takimEkseni.yon = eksen;
  // A mode other than 0 makes takimEkseniYonu return the stored direction, so the imported axis
  // does not follow the set-up.
  op.takimEkseni.kip = 3;
  op.takimEkseni.nokta = kaynak.orijin;
  op.yol = sonuc.yol;
  if (!kaynak.dunyaMi()) {
    // Moves and hole points must be carried over together, or drilling positions would no longer
    // lie on the path.
    for (Hamle& h : op.yol.hamleler) h.konum = kaynak.disina(h.konum);
    for (Vec3<double>& p : op.yol.delikNoktalari) p = kaynak.disina(p);
  }
  // The imported path is the finished result, so the operation is marked as computed and not
  // dirty.
  op.yolGecerli = true;
  op.kirli = false;
  operasyonlar_.push_back(std::move(op));
  CamOperasyon& eklenen = operasyonlar_.back();
  program_.push_back({KayitTuru::Operasyon, eklenen.kimlik});
  yeniKaydiBagla({KayitTuru::Operasyon, eklenen.kimlik});
  aktifOp = eklenen.kimlik;
  yolGorselGuncelle(eklenen);
  // Id, name and move count are copied before the events go out. A listener that adds or deletes
  // an operation could move the vector's elements and leave the reference eklenen dangling.
  const uint32_t kimlik = eklenen.kimlik;
  const std::string ad = eklenen.ad;
  const auto hamle = uint32_t(eklenen.yol.hamleler.size());
  cekirdek->olaylar().yayinla(CamOpEklendi{kimlik}, ad.c_str());
  cekirdek->olaylar().yayinla(AptOkundu{kimlik, hamle}, ad.c_str());
  return kimlik;
}

double CamSistemi::toplamSure() const {
  double t = 0;
  for (const CamIslem& i : islemler_)
    if (i.aktif) t += i.yol.sure;
  for (const CamOperasyon& o : operasyonlar_)
    if (!o.bastirildi) t += o.yol.sure;
  return t;
}

// Adds an operation with the defaults of its type. It must be stored and bound to its set-up
// before stokUstundenBaslat runs, because that looks up both the operation and the stock by id.
uint32_t CamSistemi::opEkle(uint8_t tip) {
  CamOperasyon op;
  op.kimlik = ++opSayaci;
  op.tip = tip;
  op.ad = siradakiAd(operasyonlar_, opTipAdi(tip));
  opTipVarsayilanlari(op, takimlar_);
  operasyonlar_.push_back(std::move(op));
  program_.push_back({KayitTuru::Operasyon, opSayaci});
  yeniKaydiBagla({KayitTuru::Operasyon, opSayaci});
  stokUstundenBaslat({KayitTuru::Operasyon, opSayaci});
  aktifOp = opSayaci;
  cekirdek->olaylar().yayinla(CamOpEklendi{opSayaci}, operasyonlar_.back().ad.c_str());
  return opSayaci;
}

bool CamSistemi::opSil(uint32_t kimlik) {
  auto it = std::find_if(operasyonlar_.begin(), operasyonlar_.end(),
                         [&](const CamOperasyon& o) { return o.kimlik == kimlik; });
  if (it == operasyonlar_.end()) return false;
  // Read before the erase for the same reason as in islemSil; the path's node is removed from the
  // scene once the record is gone.
  const uint32_t yolVarlik = it->yolVarlik;
  operasyonlar_.erase(it);
  std::erase(program_, ProgramKaydi{KayitTuru::Operasyon, kimlik});
  if (yolVarlik != 0) sahne->sil(yolVarlik);
  if (aktifOp == kimlik) aktifOp = 0;
  // No set-up keeps a dead id: a later operation with another id never inherits its place.
  for (PartOperasyon& p : parcaOperasyonlari_) std::erase(p.operasyonlar, kimlik);
  cekirdek->olaylar().yayinla(CamOpSilindi{kimlik}, "CAM operasyonu silindi");
  return true;
}

// Puts a deleted operation back under its old id. Unlike islemGeriEkle it keeps the dirty flag and
// the stored path, so a path that was there is drawn again without being computed. The caller
// binds it to its set-up again.
void CamSistemi::opGeriEkle(const CamOperasyon& kayit, size_t listeYeri, size_t programYeri) {
  CamOperasyon o = kayit;
  o.yolVarlik = 0;
  o.hesaplaniyor = false;
  opSayaci = std::max(opSayaci, o.kimlik);
  CamOperasyon& eklenen = yereEkle(operasyonlar_, std::move(o), listeYeri);
  yereEkle(program_, ProgramKaydi{KayitTuru::Operasyon, kayit.kimlik}, programYeri);
  if (!eklenen.yol.bos()) yolGorselGuncelle(eklenen);
  cekirdek->olaylar().yayinla(CamOpEklendi{kayit.kimlik}, kayit.ad.c_str());
}

// The world box around all visible bodies that have valid geometry. Hidden bodies do not count, so
// hiding one changes the stock derived from this box. When false is returned the box is still the
// inverted start value and must not be used.
bool CamSistemi::parcaKutusu(Vec3<double>& min, Vec3<double>& maks) const {
  min = {1e300, 1e300, 1e300};
  maks = {-1e300, -1e300, -1e300};
  bool var = false;
  for (const Dugum& d : sahne->dugumler()) {
    if (!d.govde || !d.govde->gecerli() || !d.kutu.gecerli() || !sahne->gorunurMu(d.varlik)) continue;
    dunyaKutusunaEkle(d, min, maks);
    var = true;
  }
  return var;
}

uint32_t CamSistemi::parcaOpEkle() {
  // Records in no list (their set-up was deleted) stay where they are machined now; with no
  // set-up yet, the new one takes them all.
  const bool ilk = parcaOperasyonlari_.empty();
  std::vector<ProgramKaydi> sahipsiz;
  // This runs before the new set-up becomes active. A record in no list belongs to the active
  // set-up, so it has to be written into that set-up's list now or it would drift to the new one.
  for (const ProgramKaydi& k : program_) {
    const bool listede =
        std::any_of(parcaOperasyonlari_.begin(), parcaOperasyonlari_.end(), [&](const auto& p) {
          const std::vector<uint32_t>& l = k.tur == KayitTuru::Operasyon ? p.operasyonlar : p.islemler;
          return std::find(l.begin(), l.end(), k.kimlik) != l.end();
        });
    if (!listede) sahipsiz.push_back(k);
  }
  if (!ilk)
    for (const ProgramKaydi& k : sahipsiz) parcaOpaBagla(k, kayitParcaOpu(k)->kimlik);
  PartOperasyon p;
  p.kimlik = ++parcaOpSayaci;
  // A new set-up's axes are the world's, so its box is the part's world box.
  Vec3<double> a, b;
  if (parcaKutusu(a, b)) {
    // The margin goes on both sides, so the size grows by twice its value: a part from 0 to 100
    // with a margin of 5 gives an origin of -5 and a length of 110. With no visible part the stock
    // keeps its initial values.
    const Vec3<double> pay{kVarsayilanStokPayi, kVarsayilanStokPayi, kVarsayilanStokPayi};
    p.stok.orijin = a - pay;
    p.stok.boyut = b - a + pay * 2.0;
  }
  p.ad = "Parça Operasyonu." + std::to_string(p.kimlik);
  // Each clamping gets a zero of its own on the machine: the first work offset no other set-up uses
  // (G54, then G55, ...); with all six taken it stays on G54 and the set-up's window warns.
  for (uint8_t o = 0; o < 6; ++o)
    if (std::none_of(parcaOperasyonlari_.begin(), parcaOperasyonlari_.end(),
                     [o](const PartOperasyon& x) { return x.isOfseti == o; })) {
      // The lowest free number is taken, so a gap left by a deleted set-up is filled: with 0 and 2
      // in use, the new set-up gets 1.
      p.isOfseti = o;
      break;
    }
  // The ids are put straight into the new set-up's lists because it is not stored yet, and
  // parcaOpaBagla could not find it.
  if (ilk)
    for (const ProgramKaydi& k : sahipsiz)
      (k.tur == KayitTuru::Operasyon ? p.operasyonlar : p.islemler).push_back(k.kimlik);
  parcaOperasyonlari_.push_back(std::move(p));
  aktifParcaOp = parcaOpSayaci;
  cekirdek->olaylar().yayinla(CamParcaOpEklendi{parcaOpSayaci}, parcaOperasyonlari_.back().ad.c_str());
  return parcaOpSayaci;
}

bool CamSistemi::parcaOpSil(uint32_t kimlik) {
  auto it = std::find_if(parcaOperasyonlari_.begin(), parcaOperasyonlari_.end(),
                         [&](const PartOperasyon& p) { return p.kimlik == kimlik; });
  if (it == parcaOperasyonlari_.end()) return false;
  // The records of the set-up are not deleted. They are now in no list, and kayitParcaOpu counts
  // them to whichever set-up is active.
  parcaOperasyonlari_.erase(it);
  // One set-up stays active while there is one: the one the records without a set-up go to.
  if (aktifParcaOp == kimlik)
    aktifParcaOp = parcaOperasyonlari_.empty() ? 0 : parcaOperasyonlari_.front().kimlik;
  cekirdek->olaylar().yayinla(CamParcaOpSilindi{kimlik}, "Parça operasyonu silindi");
  return true;
}

// A change of a body only marks its records dirty; nothing is computed here. After a deletion the
// records also keep their path and settings, with a message asking for new geometry.
void CamSistemi::kaynakDegisti(VarlikId varlik, bool silindi) {
  if (varlik == VARLIK_YOK) return;
  for (CamIslem& i : islemler_) {
    if (i.kaynakGovde != varlik) continue;
    i.kirli = true;
    if (silindi) i.mesaj = "Kaynak gövde silindi — yeni geometri seçin";
  }
  for (CamOperasyon& o : operasyonlar_) {
    if (o.geometri.kaynakGovde != varlik) continue;
    o.kirli = true;
    if (silindi) o.mesaj = "Kaynak gövde silindi — yeni geometri seçin";
  }
}

// One command serves both moves: a set-up id other than 0 moves that set-up, and otherwise the
// record is moved within its own.
bool CamSiraTasiIslem::tasi(int y) {
  return parcaOp != 0 ? sistem->parcaOpTasi(parcaOp, y) : sistem->kaydiTasi(kayit, y);
}

// Remembers whether anything moved. At the end of the list a move does nothing, and undoing it
// must then do nothing either, or the item would shift the other way.
void CamSiraTasiIslem::uygula(Cekirdek&, OlayGunlugu&) { tasindi_ = tasi(yon); }

void CamSiraTasiIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  if (tasindi_) tasi(-yon);
}

void CamOpSilIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (const CamOperasyon* o = sistem->opBul(kimlik)) {
    // Copy, places and set-up are all read before opSil, which removes every one of them. A
    // parcaOp left at 0 means no set-up listed the operation, and geriAl then binds it to none.
    kayit = *o;
    listeYeri = sistem->opYeri(kimlik);
    programYeri = sistem->programYeri({KayitTuru::Operasyon, kimlik});
    for (const PartOperasyon& p : sistem->parcaOperasyonlari())
      if (std::find(p.operasyonlar.begin(), p.operasyonlar.end(), kimlik) != p.operasyonlar.end())
        parcaOp = p.kimlik;
    // A pick running for the operation would write into a record that is gone.
    CamSecimSistemi& secim = sistem->secimSistemi();
    if (secim.aktif() && secim.opId == kimlik && secim.partOpId == 0) secim.secimBitir();
  }
  silindi_ = sistem->opSil(kimlik);
}

// Binding appends the id at the end of the set-up's list. This does not change the machining
// order, which comes from the place in program_.
void CamOpSilIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  sistem->opGeriEkle(kayit, listeYeri, programYeri);
  if (parcaOp != 0) sistem->parcaOpaBagla({KayitTuru::Operasyon, kimlik}, parcaOp);
}

// The first run imports; later runs put back the copy that geriAl saved. A second import would
// hand out a new id, and commands that refer to the old one would lose their operation. A failed
// import leaves kimlik at 0, so there is nothing to undo.
void CamAptIceAktarIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (kimlik == 0) {
    const size_t takimOnce = sistem->takimlar().size();
    std::string neden;
    kimlik = sistem->aptIceAktar(sonuc, &neden);
    // A growing library shows that the import brought a new tool, which stands last. With a tool
    // that was already there takim_ stays empty, and undo leaves the library alone.
    if (kimlik != 0 && sistem->takimlar().size() > takimOnce) takim_ = sistem->takimlar().back();
    if (kimlikCikti) *kimlikCikti = kimlik;
    if (nedenCikti) *nedenCikti = neden;
    return;
  }
  if (takim_) sistem->takimlar().push_back(*takim_);
  sistem->opGeriEkle(kayit_, listeYeri_, programYeri_);
  if (parcaOp_ != 0) sistem->parcaOpaBagla({KayitTuru::Operasyon, kimlik}, parcaOp_);
}

void CamAptIceAktarIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  const CamOperasyon* o = sistem->opBul(kimlik);
  if (!o) return;
  // Saved at the moment of undo, so changes made to the operation since the import come back with
  // redo. The places are read now because other records may have moved.
  kayit_ = *o;
  listeYeri_ = sistem->opYeri(kimlik);
  programYeri_ = sistem->programYeri({KayitTuru::Operasyon, kimlik});
  parcaOp_ = 0;
  for (const PartOperasyon& p : sistem->parcaOperasyonlari())
    if (std::find(p.operasyonlar.begin(), p.operasyonlar.end(), kimlik) != p.operasyonlar.end()) parcaOp_ = p.kimlik;
  CamSecimSistemi& secim = sistem->secimSistemi();
  if (secim.aktif() && secim.opId == kimlik && secim.partOpId == 0) secim.secimBitir();
  sistem->opSil(kimlik);
  // The tool is removed by number, since its place in the library may have changed since the
  // import.
  if (takim_)
    std::erase_if(sistem->takimlar(), [n = takim_->numara](const Takim& t) { return t.numara == n; });
}

// As with the APT import, id 0 marks the first run, and redo restores the saved copy under the
// same id. islemGeriEkle does not set the active işlem, so that is done here.
void CamIslemEkleIslem::uygula(Cekirdek&, OlayGunlugu&) {
  if (kimlik == 0) {
    kimlik = sistem->islemEkle(uint8_t(tip));
  } else {
    sistem->islemGeriEkle(kayit);
    sistem->aktifIslem = kimlik;
  }
}

void CamIslemEkleIslem::geriAl(Cekirdek&, OlayGunlugu&) {
  // The copy is taken just before the deletion, so redo brings back later edits too. If the işlem
  // is already gone, the earlier copy stays.
  if (const CamIslem* i = sistem->islemBul(kimlik)) kayit = *i;
  sistem->islemSil(kimlik);
}

}  // namespace zerka::cam
