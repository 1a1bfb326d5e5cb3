// Reference geometry (REFG) and sketch (SKCH) chunks of the container: what the scene holds besides
// bodies and groups, collected for a save, decoded from outside bytes and applied on load.
#include <algorithm>
#include <cmath>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka {

// Slot numbers 4 to 6 map to entries 0 to 2 of anaDuzlemler_, so n = 5 reads entry 1. A stored id
// counts only while dugum still finds its node; otherwise the caller gets VARLIK_YOK, the same
// answer as for a slot number out of range.
VarlikId Sahne::anaDuzlem(int n) const {
  if (n < 4 || n > 6) return VARLIK_YOK;
  const VarlikId id = anaDuzlemler_[n - 4];
  return id != VARLIK_YOK && dugum(id) ? id : VARLIK_YOK;
}

// Keeps the bare pointer, so a registered ek has to be taken out with belgeEkiBirak before it is
// destroyed. Null and an already registered pointer leave the list unchanged.
void Sahne::belgeEkiKaydet(io::BelgeEki* ek) {
  if (ek && std::find(belgeEkleri_.begin(), belgeEkleri_.end(), ek) == belgeEkleri_.end())
    belgeEkleri_.push_back(ek);
}

// Takes the pointer out of the list without deleting the object; a pointer that is not in the list
// changes nothing.
void Sahne::belgeEkiBirak(io::BelgeEki* ek) { std::erase(belgeEkleri_, ek); }

namespace io {

namespace {

// Smallest encoded records, used to bound reservations by the bytes that remain.
constexpr size_t REFERANS_EN_AZ = 4 + 4 + 1 + 1 + 1 + 12 + 4 + 80 + 4 + 4;
// Adds up to 69 bytes with an empty name and empty tables: three ids, the visibility byte, the
// colour, the name length, three table counts, two next-id values, and 20 bytes of result (three
// 4-byte values and one double). A field added to the format has to be added here too.
constexpr size_t SKETCH_EN_AZ = 4 + 4 + 4 + 1 + 12 + 4 + 4 + 4 + 4 + 4 + 4 + 20;
// Fourteen 4-byte values, 56 bytes: tip, yapi, three index pairs, five single indices and the id.
// Geometry records have no variable part, so this is their exact size.
constexpr size_t GEOMETRI_BOYUTU = 4 * 14;
// 25 bytes for a constraint with both lists empty: tip, the two list counts, deger, surucu and id.
constexpr size_t KISIT_EN_AZ = 4 + 4 + 4 + 8 + 1 + 4;

void f3Yaz(Yazici& y, const Vec3<float>& v) {
  y.yaz<float>(v.x);
  y.yaz<float>(v.y);
  y.yaz<float>(v.z);
}
Vec3<float> f3Oku(Okuyucu& o) {
  Vec3<float> v;
  v.x = o.oku<float>();
  v.y = o.oku<float>();
  v.z = o.oku<float>();
  return v;
}
void d3Yaz(Yazici& y, const Vec3<double>& v) {
  y.yaz<double>(v.x);
  y.yaz<double>(v.y);
  y.yaz<double>(v.z);
}
Vec3<double> d3Oku(Okuyucu& o) {
  Vec3<double> v;
  v.x = o.oku<double>();
  v.y = o.oku<double>();
  v.z = o.oku<double>();
  return v;
}
// Signed values travel as their 32-bit pattern, so -1 is stored as 4294967295 and tamsayiOku turns
// it back into -1.
void tamsayiYaz(Yazici& y, int v) { y.yaz<uint32_t>(static_cast<uint32_t>(v)); }
int tamsayiOku(Okuyucu& o) { return static_cast<int>(o.oku<uint32_t>()); }

// A count read from the file, refused when the remaining bytes cannot hold that many records.
bool sayiOku(Okuyucu& o, size_t enAzBoyut, uint32_t& n) {
  n = o.oku<uint32_t>();
  if (o.kesik) return false;
  // Dividing the remaining bytes, instead of multiplying n by the size, keeps a huge count from
  // overflowing. With 100 bytes left and 16-byte records the quotient is 6, so n = 6 passes and n
  // = 7 is refused. Setting kesik also ends the record loops of the callers.
  if (enAzBoyut > 0 && o.kalan() / enAzBoyut < n) {
    o.kesik = true;
    return false;
  }
  return true;
}

void koselerYaz(Yazici& y, const std::vector<geometri::CizgiKosesi>& v) {
  y.yaz<uint32_t>(static_cast<uint32_t>(v.size()));
  for (const geometri::CizgiKosesi& k : v) {
    f3Yaz(y, k.konum);
    tamsayiYaz(y, k.indeks);
  }
}
void koselerOku(Okuyucu& o, std::vector<geometri::CizgiKosesi>& v) {
  uint32_t n = 0;
  // 16 is the size of one vertex, three floats and a 32-bit index. A refused count leaves the list
  // as it was, and kesik tells the caller to stop.
  if (!sayiOku(o, 16, n)) return;
  v.resize(n);
  for (geometri::CizgiKosesi& k : v) {
    k.konum = f3Oku(o);
    k.indeks = tamsayiOku(o);
  }
}

void ciftYaz(Yazici& y, const eskiz::IndisCifti& c) {
  tamsayiYaz(y, c.x);
  tamsayiYaz(y, c.y);
}
eskiz::IndisCifti ciftOku(Okuyucu& o) {
  eskiz::IndisCifti c;
  c.x = tamsayiOku(o);
  c.y = tamsayiOku(o);
  return c;
}

// Rejects NaN and infinity in any component; referanslariUygula uses it on position and scale
// before it adds a node.
bool sonlu(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The order and width of these writes are the file format: referanslariOku has to read the same
// fields in the same sequence, since nothing between them marks where a field starts.
void referanslariYaz(Yazici& y, const ZerkaBelge& belge) {
  y.yaz<uint32_t>(belge.eksenSistemi);
  y.yaz<uint32_t>(static_cast<uint32_t>(belge.referanslar.size()));
  for (const ReferansKaydi& r : belge.referanslar) {
    y.yaz<uint32_t>(r.varlik);
    y.yaz<uint32_t>(r.ebeveyn);
    y.yaz<uint8_t>(r.tip);
    y.yaz<uint8_t>(r.anaDuzlem);
    y.yaz<uint8_t>(r.gorunur ? 1 : 0);
    f3Yaz(y, r.renk);
    y.yaz<float>(r.boyutCarpani);
    d3Yaz(y, r.konum);
    y.yaz<double>(r.donus.x);
    y.yaz<double>(r.donus.y);
    y.yaz<double>(r.donus.z);
    y.yaz<double>(r.donus.w);
    d3Yaz(y, r.olcek);
    y.metinYaz(r.ad);
    koselerYaz(y, r.cizgiler);
  }
}

void referanslariOku(Okuyucu& o, ZerkaBelge& belge) {
  belge.eksenSistemi = o.oku<uint32_t>();
  uint32_t n = 0;
  // A reference takes at least 115 bytes, so 1000 remaining bytes admit at most 8 records. Only a
  // count that passes this test reaches the reserve below.
  if (!sayiOku(o, REFERANS_EN_AZ, n)) return;
  belge.referanslar.reserve(belge.referanslar.size() + n);
  for (uint32_t i = 0; i < n && !o.kesik; ++i) {
    ReferansKaydi r;
    r.varlik = o.oku<uint32_t>();
    r.ebeveyn = o.oku<uint32_t>();
    r.tip = o.oku<uint8_t>();
    r.anaDuzlem = o.oku<uint8_t>();
    r.gorunur = o.oku<uint8_t>() != 0;
    r.renk = f3Oku(o);
    r.boyutCarpani = o.oku<float>();
    r.konum = d3Oku(o);
    r.donus.x = o.oku<double>();
    r.donus.y = o.oku<double>();
    r.donus.z = o.oku<double>();
    r.donus.w = o.oku<double>();
    r.olcek = d3Oku(o);
    r.ad = o.metinOku();
    koselerOku(o, r.cizgiler);
    belge.referanslar.push_back(std::move(r));
  }
}

// Each sketch is written as its fixed fields, then three tables that each start with their own
// count, then the next ids and the last result. sketchleriOku mirrors this order field by field.
void sketchleriYaz(Yazici& y, const ZerkaBelge& belge) {
  y.yaz<uint32_t>(static_cast<uint32_t>(belge.sketchler.size()));
  for (const SketchKaydi& s : belge.sketchler) {
    y.yaz<uint32_t>(s.varlik);
    y.yaz<uint32_t>(s.ebeveyn);
    y.yaz<uint32_t>(s.destek);
    y.yaz<uint8_t>(s.gorunur ? 1 : 0);
    f3Yaz(y, s.renk);
    y.metinYaz(s.ad);
    y.yaz<uint32_t>(static_cast<uint32_t>(s.parametreler.size()));
    for (double p : s.parametreler) y.yaz<double>(p);
    y.yaz<uint32_t>(static_cast<uint32_t>(s.geometriler.size()));
    for (const eskiz::EskizGeometri& g : s.geometriler) {
      y.yaz<uint32_t>(g.tip);
      y.yaz<uint32_t>(g.yapi);
      ciftYaz(y, g.baslangic);
      ciftYaz(y, g.bitis);
      ciftYaz(y, g.merkez);
      // These five indices carry no labels, so their order must stay the same as in the list of
      // pointers in sketchleriOku.
      for (int i : {g.yaricap, g.yaricap2, g.donme, g.baslangicAci, g.bitisAci}) tamsayiYaz(y, i);
      y.yaz<uint32_t>(g.id);
    }
    y.yaz<uint32_t>(static_cast<uint32_t>(s.kisitlar.size()));
    for (const eskiz::EskizKisit& k : s.kisitlar) {
      y.yaz<uint32_t>(k.tip);
      y.yaz<uint32_t>(static_cast<uint32_t>(k.elemanlar.size()));
      for (uint32_t e : k.elemanlar) y.yaz<uint32_t>(e);
      y.yaz<uint32_t>(static_cast<uint32_t>(k.roller.size()));
      for (int r : k.roller) tamsayiYaz(y, r);
      y.yaz<double>(k.deger);
      y.yaz<uint8_t>(k.surucu);
      y.yaz<uint32_t>(k.id);
    }
    y.yaz<uint32_t>(s.sonrakiGeometriId);
    y.yaz<uint32_t>(s.sonrakiKisitId);
    y.yaz<uint32_t>(s.sonuc.durum);
    tamsayiYaz(y, s.sonuc.dof);
    tamsayiYaz(y, s.sonuc.iterasyon);
    y.yaz<double>(s.sonuc.artik);
  }
}

// A refused table count returns before the push_back, so that sketch is dropped while the ones
// read before it stay in belge.
void sketchleriOku(Okuyucu& o, ZerkaBelge& belge) {
  uint32_t n = 0;
  if (!sayiOku(o, SKETCH_EN_AZ, n)) return;
  belge.sketchler.reserve(belge.sketchler.size() + n);
  for (uint32_t i = 0; i < n && !o.kesik; ++i) {
    SketchKaydi s;
    s.varlik = o.oku<uint32_t>();
    s.ebeveyn = o.oku<uint32_t>();
    s.destek = o.oku<uint32_t>();
    s.gorunur = o.oku<uint8_t>() != 0;
    s.renk = f3Oku(o);
    s.ad = o.metinOku();
    uint32_t c = 0;
    if (!sayiOku(o, 8, c)) return;
    s.parametreler.resize(c);
    for (double& p : s.parametreler) p = o.oku<double>();
    if (!sayiOku(o, GEOMETRI_BOYUTU, c)) return;
    s.geometriler.resize(c);
    for (eskiz::EskizGeometri& g : s.geometriler) {
      g.tip = o.oku<uint32_t>();
      g.yapi = o.oku<uint32_t>();
      g.baslangic = ciftOku(o);
      g.bitis = ciftOku(o);
      g.merkez = ciftOku(o);
      for (int* i : {&g.yaricap, &g.yaricap2, &g.donme, &g.baslangicAci, &g.bitisAci}) *i = tamsayiOku(o);
      g.id = o.oku<uint32_t>();
    }
    if (!sayiOku(o, KISIT_EN_AZ, c)) return;
    s.kisitlar.resize(c);
    for (eskiz::EskizKisit& k : s.kisitlar) {
      k.tip = o.oku<uint32_t>();
      uint32_t m = 0;
      // Both lists of a constraint check their own count against what is left at that point,
      // because KISIT_EN_AZ covers only the constraint with empty lists.
      if (!sayiOku(o, 4, m)) return;
      k.elemanlar.resize(m);
      for (uint32_t& e : k.elemanlar) e = o.oku<uint32_t>();
      if (!sayiOku(o, 4, m)) return;
      k.roller.resize(m);
      for (int& r : k.roller) r = tamsayiOku(o);
      k.deger = o.oku<double>();
      k.surucu = o.oku<uint8_t>();
      k.id = o.oku<uint32_t>();
    }
    s.sonrakiGeometriId = o.oku<uint32_t>();
    s.sonrakiKisitId = o.oku<uint32_t>();
    s.sonuc.durum = o.oku<uint32_t>();
    s.sonuc.dof = tamsayiOku(o);
    s.sonuc.iterasyon = tamsayiOku(o);
    s.sonuc.artik = o.oku<double>();
    belge.sketchler.push_back(std::move(s));
  }
}

void referanslariTopla(Sahne& sahne, ZerkaBelge& belge) {
  Dunya& dunya = sahne.dunya();
  belge.eksenSistemi = sahne.eksenSistemi();
  for (const Dugum& d : sahne.dugumler()) {
    if (d.tip != dugum_tip::Duzlem && d.tip != dugum_tip::Eksen) continue;
    ReferansKaydi r;
    r.varlik = d.varlik;
    // A node without a hierarchy component leaves ebeveyn at the record's default.
    if (const HiyerarsiBilesen* h = dunya.bul<HiyerarsiBilesen>(d.varlik)) r.ebeveyn = h->ebeveyn;
    r.tip = static_cast<uint8_t>(d.tip);
    // Records which main slot this plane fills, so that loading can map it to the scene's own
    // plane. For other planes and axes anaDuzlem keeps its default.
    for (int n = 4; n <= 6; ++n)
      if (sahne.anaDuzlem(n) == d.varlik) r.anaDuzlem = static_cast<uint8_t>(n);
    r.gorunur = d.gorunur;
    r.renk = d.renk;
    r.boyutCarpani = d.boyutCarpani;
    r.konum = d.donusum.konum;
    r.donus = d.donusum.donus;
    r.olcek = d.donusum.olcek;
    r.ad = d.ad;
    r.cizgiler = d.cizgiKosesleri;
    belge.referanslar.push_back(std::move(r));
  }
}

void sketchleriTopla(Sahne& sahne, ZerkaBelge& belge) {
  Dunya& dunya = sahne.dunya();
  for (const Dugum& d : sahne.dugumler()) {
    if (d.tip != dugum_tip::Sketch) continue;
    // The tables live in the document object, not in the node. A sketch node whose object is
    // absent or of another type is left out of the save.
    const auto* sk = dynamic_cast<const SketchNesnesi*>(nesneBul(dunya, d.varlik));
    if (!sk) continue;
    const eskiz::EskizVeri& e = sk->eskiz();
    SketchKaydi s;
    s.varlik = d.varlik;
    if (const HiyerarsiBilesen* h = dunya.bul<HiyerarsiBilesen>(d.varlik)) s.ebeveyn = h->ebeveyn;
    s.destek = sk->duzlem();
    s.gorunur = d.gorunur;
    s.renk = d.renk;
    s.ad = d.ad;
    s.parametreler = e.parametreler();
    s.geometriler = e.geometriler();
    s.kisitlar = e.kisitlar();
    s.sonrakiGeometriId = static_cast<uint32_t>(e.sonrakiGeometriId());
    s.sonrakiKisitId = static_cast<uint32_t>(e.sonrakiKisitId());
    s.sonuc = e.sonSonuc();
    belge.sketchler.push_back(std::move(s));
  }
}

// Reference geometry first (sketches stand on it), in file order; a main plane becomes the
// loading scene's plane of that slot instead of a second one.
void referanslariUygula(Sahne& sahne, HazirYukleme& hazir) {
  // eslem translates ids of the file into ids of this scene. The axis system is entered before the
  // loop so that references with it as parent resolve to the scene's existing one.
  if (hazir.eksenSistemi != 0 && sahne.eksenSistemi() != VARLIK_YOK)
    hazir.eslem[hazir.eksenSistemi] = sahne.eksenSistemi();
  for (const ReferansKaydi& r : hazir.referanslar) {
    if (r.tip != dugum_tip::Duzlem && r.tip != dugum_tip::Eksen) {
      ++hazir.atlananKayit;
      continue;
    }
    // Only the id mapping is made for a main plane; the colour, placement and other fields of its
    // record are not applied here.
    if (r.anaDuzlem >= 4 && r.anaDuzlem <= 6) {
      hazir.eslem[r.varlik] = sahne.anaDuzlemEkle(r.anaDuzlem);
      continue;
    }
    Quat<double> donus = r.donus;
    const double uz =
        std::sqrt(donus.x * donus.x + donus.y * donus.y + donus.z * donus.z + donus.w * donus.w);
    // A NaN or infinity in any rotation component makes uz non-finite too, so one test covers all
    // four. A length near zero is refused because the division below needs it: (0, 0, 0, 2) has uz
    // = 2 and becomes (0, 0, 0, 1).
    if (!std::isfinite(uz) || uz < 1e-12 || !sonlu(r.konum) || !sonlu(r.olcek)) {
      ++hazir.atlananKayit;
      continue;
    }
    donus = {donus.x / uz, donus.y / uz, donus.z / uz, donus.w / uz};
    // The parent id goes through eslem, which fills up as this loop runs, so a parent that is
    // itself a reference has its entry only if it comes earlier in the file.
    Dugum* d = sahne.referansEkle(r.tip, r.ad, hazir.esle(r.ebeveyn), r.renk, donus, r.cizgiler);
    d->gorunur = r.gorunur;
    // A damaged size factor falls back to 1 instead of costing the whole record, unlike a bad
    // position, rotation or scale.
    d->boyutCarpani = std::isfinite(r.boyutCarpani) ? r.boyutCarpani : 1.0f;
    d->donusum.konum = r.konum;
    d->donusum.olcek = r.olcek;
    hazir.eslem[r.varlik] = d->varlik;
  }
}

// Runs after referanslariUygula, whose eslem entries give each sketch its support. The tables are
// moved out of hazir.sketchler, so they must not be read again afterwards.
void sketchleriUygula(Sahne& sahne, HazirYukleme& hazir) {
  for (SketchKaydi& s : hazir.sketchler) {
    eskiz::EskizVeri e;
    // The tables are loaded into a local object before the scene is touched, so a rejected sketch
    // is counted and logged but leaves no half-filled node behind.
    if (!e.tablolariYukle(std::move(s.parametreler), std::move(s.geometriler), std::move(s.kisitlar),
                          s.sonrakiGeometriId, s.sonrakiKisitId, s.sonuc)) {
      gunlukUyari(".zerkacad: sketch tablosu uyumsuz, atlandı ({})", s.ad);
      ++hazir.atlananKayit;
      continue;
    }
    const VarlikId id = sahne.sketchEkle(hazir.esle(s.destek));
    Dugum* d = sahne.dugum(id);
    // With an empty stored name the sketch keeps the name it has after sketchEkle.
    if (DokumanNesnesi* n = nesneBul(sahne.dunya(), id); n && !s.ad.empty()) n->adAyarla(s.ad);
    d->gorunur = s.gorunur;
    d->renk = s.renk;
    // The parent is changed only when the stored one maps to an entity; otherwise the sketch stays
    // where sketchEkle put it.
    if (const VarlikId ebeveyn = hazir.esle(s.ebeveyn); ebeveyn != VARLIK_YOK)
      sahne.ebeveynAyarla(id, ebeveyn);
    if (eskiz::EskizVeri* hedef = eskizBul(sahne.dunya(), id)) *hedef = std::move(e);
    hazir.eslem[s.varlik] = id;
  }
}

}  // namespace io
}  // namespace zerka
