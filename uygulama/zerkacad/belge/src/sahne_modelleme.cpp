// Scene modelling operations: default content, planes and sketches, booleans, fillets and
// chamfers, import and export, and the snapshot of one entity with its exact restore.
#include <algorithm>
#include <cmath>

#include "zerka/belge/geometri_nesnesi.h"
#include "zerka/belge/grup_nesnesi.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/ozellik_islemleri.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {

namespace {

constexpr double PI = 3.141592653589793;

// The number n travels in `indeks` and tags which part of a drawing the vertex belongs to: 0 for a
// plane frame, 1 to 7 for the parts of the axis system.
geometri::CizgiKosesi kose(float x, float y, float z, int32_t n) {
  geometri::CizgiKosesi k;
  k.konum = {x, y, z};
  k.indeks = n;
  return k;
}

// A 10 by 10 square around the origin at z = 0, as a line list in which each pair of vertices is
// one segment, hence every corner appearing twice. It is always built flat; the node's transform
// turns and moves it into place.
std::vector<geometri::CizgiKosesi> duzlemCercevesi() {
  const geometri::CizgiKosesi a = kose(-5, -5, 0, 0), b = kose(5, -5, 0, 0), c = kose(5, 5, 0, 0),
                              d = kose(-5, 5, 0, 0);
  return {a, b, b, c, c, d, d, a};
}

// Segments again come as vertex pairs, and both ends of a segment carry the same tag. Tags 1 to 3
// are the X, Y and Z axes, 5 long. Tags 4, 5 and 6 are small squares of side 1.4 in XY, YZ and ZX,
// two segments each because their other two sides lie on the axes. These three tags match the
// plane numbers that anaDuzlemEkle accepts.
std::vector<geometri::CizgiKosesi> eksenSistemiCizgileri() {
  const float s = 1.4f;
  return {kose(0, 0, 0, 1), kose(5, 0, 0, 1), kose(0, 0, 0, 2), kose(0, 5, 0, 2), kose(0, 0, 0, 3),
          kose(0, 0, 5, 3), kose(s, 0, 0, 4), kose(s, s, 0, 4), kose(s, s, 0, 4), kose(0, s, 0, 4),
          kose(0, s, 0, 5), kose(0, s, s, 5), kose(0, s, s, 5), kose(0, 0, s, 5), kose(0, 0, s, 6),
          kose(s, 0, s, 6), kose(s, 0, s, 6), kose(s, 0, 0, 6)};
}

// A body node that has only a mesh (no B-rep body to rebuild its drawing from).
bool agGovdesiMi(const Dugum& d) { return d.tip == dugum_tip::Govde && !d.govde; }

// The node's CPU mesh as the vertex and index records it was uploaded from.
std::shared_ptr<const geometri::UcgenAgi> cpuAgi(const Dugum& d) {
  auto ag = std::make_shared<geometri::UcgenAgi>();
  const size_t n = d.konumlar.size();
  ag->kosesler.resize(n);
  for (size_t i = 0; i < n; ++i) {
    geometri::AgKosesi& k = ag->kosesler[i];
    k.konum = d.konumlar[i];
    // Normals, colours and face numbers may cover fewer vertices than the positions do; a vertex
    // past the end of one of them keeps that field's default.
    if (i < d.normaller.size()) k.normal = d.normaller[i];
    if (i < d.renkler.size()) k.renk = d.renkler[i];
    if (i < d.yuzler.size()) k.yuz = d.yuzler[i];
    ag->sinir.genislet(k.konum);
  }
  ag->indeksler = d.indeksler;
  return ag;
}

// Bounds for nodes that have no body to measure. Half a side of 5 just covers the axes and plane
// frames drawn in this file.
SinirKutusu besKutu() {
  SinirKutusu k;
  k.min = {-5.0f, -5.0f, -5.0f};
  k.maks = {5.0f, 5.0f, 5.0f};
  return k;
}

}  // namespace

// Returns the id of the root group, not of the axis system placed below it.
VarlikId Sahne::varsayilanlariKur() {
  const VarlikId origin = grupEkle("Origin", VARLIK_YOK);
  const VarlikId id = dunya_->olustur();
  Dugum yeni = yeniDugum(id, dugum_tip::EksenSistemi, "Eksen Sistemi", REFERANS_RENGI);
  yeni.kutu = besKutu();
  Dugum* d = dugumKaydet(std::move(yeni), origin, std::make_unique<ReferansNesnesi>(id, dunya_),
                         std::make_unique<ReferansGorunum>(id, dunya_));
  // The lines and the point are stored on the node as well as uploaded, because anlikGoruntu
  // copies them from there; without them an undone delete would bring the axis system back with no
  // drawing.
  d->cizgiKosesleri = eksenSistemiCizgileri();
  cizgileriYukle(*d, d->cizgiKosesleri);
  d->noktaKosesleri = {kose(0, 0, 0, 7)};
  noktalariYukle(*d, d->noktaKosesleri);
  // anaDuzlemEkle finds the group for the main planes through this id.
  eksenSistemi_ = id;
  olaylar_->yayinla(VarlikEklendi{id}, "Eksen Sistemi");
  return origin;
}

VarlikId Sahne::govdeGrubu() {
  // A removed group is never handed out again: a new one takes its place.
  if (govdeGrubu_ == VARLIK_YOK || !dunya_->yasiyor(govdeGrubu_))
    govdeGrubu_ = grupEkle(GOVDE_GRUBU_ADI, VARLIK_YOK);
  return govdeGrubu_;
}

VarlikId Sahne::sketchEkle(VarlikId destek) {
  // Numbered within the document, past every sketch it holds (a reopened one keeps its names), so
  // that the numbers do not run on from an earlier document of the same window.
  uint64_t numara = 0;
  for (const Dugum& d : dugumler()) {
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    if (d.tip != dugum_tip::Sketch || d.ad.rfind("Sketch.", 0) != 0) continue;
    const std::string sayi = d.ad.substr(7);
    // At most nine digits are accepted, so std::stoull can neither throw nor overflow. With
    // "Sketch.3", "Sketch.12" and "Sketch.12a" present, the last is ignored and the new sketch
    // becomes "Sketch.13".
    if (!sayi.empty() && sayi.size() < 10 && std::all_of(sayi.begin(), sayi.end(), [](char c) { return c >= '0' && c <= '9'; }))
      numara = std::max<uint64_t>(numara, std::stoull(sayi));
  }
  const VarlikId id = dunya_->olustur();
  Dugum yeni = yeniDugum(id, dugum_tip::Sketch, "Sketch." + std::to_string(numara + 1), SKETCH_RENGI);
  yeni.kutu = besKutu();
  const VarlikId grup = govdeGrubu();  // may make the group, after the sketch's id
  dugumKaydet(std::move(yeni), grup, std::make_unique<SketchNesnesi>(id, dunya_, destek),
              std::make_unique<SketchGorunum>(id, dunya_));
  // The name is read from the registered node, since `yeni` was moved from above.
  olaylar_->yayinla(VarlikEklendi{id}, dugum(id)->ad.c_str());
  return id;
}

// Makes main plane n at most once: 4 is XY, 5 is YZ, 6 is ZX. While the node in its slot exists,
// its id is returned; once that node is gone, the next call makes a new one. Any other n gives
// VARLIK_YOK, which also keeps the index n - 4 within 0 to 2.
VarlikId Sahne::anaDuzlemEkle(int n) {
  if (n < 4 || n > 6) return VARLIK_YOK;
  VarlikId& yuva = anaDuzlemler_[n - 4];
  if (yuva != VARLIK_YOK && dugum(yuva)) return yuva;
  const char* ad = "XY Düzlemi";
  Quat<double> donus;
  if (n == 5) {
    ad = "YZ Düzlemi";
    // A quarter turn about Y carries the frame's X side onto the Z axis, so the XY square stands
    // in YZ. The turn about X below does the same with the Y side, which gives ZX.
    donus = Quat<double>::eksenAci({0.0, 1.0, 0.0}, PI / 2);
  } else if (n == 6) {
    ad = "ZX Düzlemi";
    donus = Quat<double>::eksenAci({1.0, 0.0, 0.0}, PI / 2);
  }
  // The plane becomes a sibling of the axis system. If that node is gone, the plane has no parent.
  VarlikId ebeveyn = VARLIK_YOK;
  if (dugum(eksenSistemi_))
    if (const HiyerarsiBilesen* h = dunya_->bul<HiyerarsiBilesen>(eksenSistemi_)) ebeveyn = h->ebeveyn;
  yuva = referansEkle(dugum_tip::Duzlem, ad, ebeveyn, REFERANS_RENGI, donus, duzlemCercevesi())->varlik;
  return yuva;
}

// Adds a plane node lying on a flat face, its Z axis along the face normal and its origin at the
// face centre. Gives VARLIK_YOK for face 0, a missing or invalid body, or a face that is not
// planar.
VarlikId Sahne::yuzDuzlemiEkle(VarlikId govde, int yuz) {
  const Dugum* g = dugum(govde);
  if (!g || !g->govde || !g->govde->gecerli() || yuz == 0) return VARLIK_YOK;
  geometri::YuzBilgisi bilgi;
  if (!g->govde->yuzBilgisi(yuz, bilgi) || !bilgi.duzlem) return VARLIK_YOK;
  // The face data is in the body's own coordinates. The centre takes the node's full transform,
  // while the normal is a direction and takes only the rotation.
  const Vec3<double> merkez = g->donusum.noktaDonustur(bilgi.merkez);
  const Vec3<double> n = g->donusum.donus.dondur(bilgi.normal).birim();
  // The dot product of +Z and the unit normal, that is, the cosine of the angle between them.
  const double d = n.z;
  Quat<double> donus;
  // The shortest turn from +Z to n is the normalised quaternion (Z x n, 1 + d). For n = (1, 0, 0)
  // that is (0, 1, 0, 1) before normalising, a quarter turn about Y. As n nears -Z all four parts
  // go to zero and cannot be normalised, so a half turn about X is used instead; near +Z no turn
  // is needed.
  if (d > 0.999999999) {
    donus = {};
  } else if (d < -0.999999999) {
    donus = {1.0, 0.0, 0.0, 0.0};
  } else {
    const Vec3<double> v = Vec3<double>{0.0, 0.0, 1.0}.capraz(n);
    donus = Quat<double>{v.x, v.y, v.z, 1.0 + d}.birim();
  }
  const VarlikId ebeveyn = govdeGrubu();
  const VarlikId id =
      referansEkle(dugum_tip::Duzlem, "Yüz Düzlemi", ebeveyn, REFERANS_RENGI, donus, duzlemCercevesi())
          ->varlik;
  // referansEkle is given only the rotation, so the position is set on the finished node.
  dugum(id)->donusum.konum = merkez;
  return id;
}

// Needs exactly two selected entities, both with a body. Their order in the selection matters: a
// cut takes the second from the first, and the result has the colour of the first. On any failure
// VARLIK_YOK is returned and the operands and the selection stay as they were, which BooleanIslem
// relies on.
VarlikId Sahne::booleanUygula(int tur) {
  const std::vector<VarlikId> secili = seciliVarliklar();
  if (secili.size() != 2) return VARLIK_YOK;
  const Dugum* a = dugum(secili[0]);
  const Dugum* b = dugum(secili[1]);
  if (!a || !b || !a->govde || !b->govde) return VARLIK_YOK;
  // The range test depends on the three boolean kinds being consecutive values. Without it, an
  // unrelated kind would fall through to the intersection below.
  if (tur < dugum_tip::Birlesim || tur > dugum_tip::Kesisim) return VARLIK_YOK;
  // Each body is stored in its node's own coordinates, so both are moved by their transforms
  // before they are combined.
  const geometri::BrepGovde ga = geometri::donustur(*a->govde, a->donusum);
  const geometri::BrepGovde gb = geometri::donustur(*b->govde, b->donusum);
  geometri::BrepGovde sonuc = tur == dugum_tip::Birlesim  ? geometri::birlestir(ga, gb)
                              : tur == dugum_tip::Cikarma ? geometri::cikar(ga, gb)
                                                          : geometri::kesistir(ga, gb);
  // An empty result, such as the intersection of two bodies that do not touch, is rejected before
  // anything in the scene changes.
  if (!sonuc.gecerli() || sonuc.hacim() < 1e-9) {
    gunlukUyari("Boolean sonucu bos");
    return VARLIK_YOK;
  }
  // Everything still needed from the operands is copied here, as `a` and `b` are not to be read
  // once dugumEkle has added a node.
  const Vec3<float> renk = a->renk;
  const VarlikId idA = secili[0], idB = secili[1];
  Dugum* d = dugumEkle(tur);
  const VarlikId id = d->varlik;
  d->renk = renk;
  d->govde = std::make_shared<geometri::BrepGovde>(std::move(sonuc));
  geometriGuncelle(*d);
  sil(idA);
  sil(idB);
  sec({id, 0}, false);
  return id;
}

// Rounds (yuvarlat) or chamfers the picked edges of one or more bodies and returns how many bodies
// changed.
int Sahne::pahYuvarlatmaUygula(double boyut, bool yuvarlat) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(boyut > 1e-9)) return 0;
  // Sub-element numbers are edge numbers only while edges are being picked.
  if (kip_ != secim_kipi::Kenar) return 0;
  // Edges are gathered per body so that each body gets one operation with all its edges. The
  // numbers refer to the body as it was picked, and applying edges one by one would use them on an
  // already changed body.
  std::vector<std::pair<VarlikId, std::vector<int32_t>>> gruplar;
  for (const SecimOgesi& o : secim_) {
    // A zero sub-element stands for the whole entity, not an edge.
    if (o.alt == 0) continue;
    auto it =
        std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == o.varlik; });
    if (it == gruplar.end()) {
      gruplar.push_back({o.varlik, {}});
      it = gruplar.end() - 1;
    }
    it->second.push_back(o.alt);
  }
  if (gruplar.empty()) return 0;
  int sayi = 0;
  for (const auto& [id, kenarlar] : gruplar) {
    Dugum* d = dugum(id);
    if (!d || !d->govde || !d->govde->gecerli()) continue;
    geometri::BrepGovde sonuc = yuvarlat ? geometri::kenarYuvarlat(*d->govde, kenarlar, boyut)
                                         : geometri::pahKir(*d->govde, kenarlar, boyut);
    d = dugum(id);
    if (!sonuc.gecerli() || sonuc.hacim() < 1e-9) {
      gunlukUyari("3B pah/yuvarlatma başarısız: {}", d->ad);
      // A body that fails keeps its old shape and is not counted; the remaining ones are still
      // tried.
      continue;
    }
    d->govde = std::make_shared<geometri::BrepGovde>(std::move(sonuc));
    // A rounded or chamfered primitive is no longer made from its sizes: it becomes a body node,
    // so that no rebuild replaces the new body with the plain primitive.
    if (primitifMi(d->tip)) d->tip = dugum_tip::Govde;
    geometriGuncelle(*d);
    ++sayi;
  }
  // The selected edge numbers belonged to the replaced bodies. When nothing changed, the selection
  // is kept so that another size can be tried.
  if (sayi > 0) secimTemizle();
  return sayi;
}

// Adds one body node per valid body read and returns their number; 0 means that nothing was added.
int Sahne::stepIceAktar(const std::string& yol) {
  std::vector<geometri::RenkliGovde> govdeler = geometri::stepOku(yol, {});
  int sayi = 0;
  for (geometri::RenkliGovde& rg : govdeler) {
    if (!rg.govde.gecerli()) continue;
    Dugum* d = dugumEkle(dugum_tip::Govde);
    d->renk = rg.renkVar ? rg.renk : ITHAL_RENGI;
    d->govde = std::make_shared<geometri::BrepGovde>(std::move(rg.govde));
    geometriGuncelle(*d);
    ++sayi;
  }
  return sayi;
}

namespace {

// Only A to Z are lowered, independent of the locale: "parca.STL" gives "stl". A path without a
// dot gives an empty string.
std::string kucukUzanti(const std::string& yol) {
  std::string uzanti;
  const size_t nokta = yol.rfind('.');
  if (nokta != std::string::npos) uzanti = yol.substr(nokta + 1);
  for (char& c : uzanti)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return uzanti;
}

bool agBicimi(const std::string& uzanti) { return uzanti == "stl" || uzanti == "obj"; }

}  // namespace

std::vector<std::pair<geometri::BrepGovde, std::string>> Sahne::disaAktarilacaklar(bool yalnizSecili,
                                                                                   bool ag) {
  // What a person sees as the part: the visible solids, or the selection. Hidden nodes (the input
  // a cut consumed), curves, points and open surfaces stay out; a selection goes to STEP and IGES
  // as it is, while a mesh takes only the solids of it.
  std::vector<std::pair<geometri::BrepGovde, std::string>> v;
  for (const Dugum& d : dugumler()) {
    if (!d.govde || !d.govde->gecerli()) continue;
    // A selection is taken whether or not its nodes are visible; visibility counts only when the
    // whole scene is exported.
    if (yalnizSecili ? !seciliMi(d.varlik) : !gorunurMu(d.varlik)) continue;
    geometri::BrepGovde g = geometri::donustur(*d.govde, d.donusum);
    // Only a selection going to a non-mesh format skips this filter. A body with no solid in it is
    // then dropped by the validity test below.
    if (ag || !yalnizSecili) g = geometri::katilar(std::move(g));
    if (g.gecerli()) v.emplace_back(std::move(g), d.ad);
  }
  return v;
}

// Uses the same filter as disaAktar, so the answer depends on the extension: a selected open
// surface can go to "step" but not to "stl". Every candidate body is transformed for this, so it
// is not a cheap query.
bool Sahne::disaAktarilacakVar(const std::string& yol, bool yalnizSecili) {
  return !disaAktarilacaklar(yalnizSecili, agBicimi(kucukUzanti(yol))).empty();
}

// With nothing to export it returns false and leaves the error text empty.
bool Sahne::disaAktar(const std::string& yol, bool yalnizSecili, std::string* hata) {
  if (hata) hata->clear();
  const std::string uzanti = kucukUzanti(yol);
  const auto govdeler = disaAktarilacaklar(yalnizSecili, agBicimi(uzanti));
  if (govdeler.empty()) return false;
  geometri::GovdeListesi liste;
  std::vector<std::string> adlar;
  for (const auto& [g, ad] : govdeler) {
    // The list holds pointers into `govdeler`, which must therefore stay alive and unchanged until
    // the writer returns.
    liste.push_back(&g);
    adlar.push_back(ad);
  }
  if (uzanti == "stl") return geometri::stlYaz(liste, yol, true, 0.1, hata);
  if (uzanti == "obj") return geometri::objYaz(liste, yol, 0.004, hata);
  if (uzanti == "iges" || uzanti == "igs") return geometri::igesYaz(liste, yol, hata);
  // Any other extension, or none, is written as STEP, the one format here that receives the node
  // names.
  return geometri::stepYaz(liste, yol, adlar, hata);
}

AnlikGoruntu Sahne::anlikGoruntu(VarlikId id) {
  AnlikGoruntu s;
  const Dugum* d = dugum(id);
  // An id without a node, which includes groups, yields a snapshot whose `varlik` is VARLIK_YOK;
  // callers test for that.
  if (!d) return s;
  s.varlik = d->varlik;
  s.tip = d->tip;
  s.ad = d->ad;
  s.gorunur = d->gorunur;
  std::copy(d->boyut, d->boyut + 3, s.boyut);
  s.donusZ = d->donusZ;
  s.renk = d->renk;
  s.donusum = d->donusum;
  s.boyutCarpani = d->boyutCarpani;
  s.tabanda = d->tabanda;
  s.tabanZ = d->tabanZ;
  // The body is shared, not copied. This holds because the operations here give a node a new body
  // instead of altering the one it has.
  s.govde = d->govde;
  // With a body the drawing can be rebuilt on restore, so bounds, lines, points and mesh are kept
  // only for nodes without one.
  if (!d->govde) {
    s.kutu = d->kutu;
    s.cizgiler = d->cizgiKosesleri;
    s.noktalar = d->noktaKosesleri;
    if (agGovdesiMi(*d) && !d->konumlar.empty()) s.ag = cpuAgi(*d);
  }
  if (const HiyerarsiBilesen* h = dunya_->bul<HiyerarsiBilesen>(id)) s.ebeveyn = h->ebeveyn;
  if (d->tip == dugum_tip::Sketch) {
    if (auto* sk = dynamic_cast<SketchNesnesi*>(nesneBul(*dunya_, id))) {
      s.destek = sk->duzlem();
      // A deep copy, so later edits of the live sketch do not reach into the snapshot.
      s.eskiz = std::make_shared<eskiz::EskizVeri>(sk->eskiz());
    }
  }
  return s;
}

// Counterpart of anlikGoruntu for groups, which have no node. For anything else the snapshot stays
// empty, so a caller can try one and then the other, as SilIslem does.
AnlikGoruntu Sahne::grupAnlikGoruntu(VarlikId id) {
  AnlikGoruntu s;
  if (dugum(id) || !dynamic_cast<GrupNesnesi*>(nesneBul(*dunya_, id))) return s;
  s.varlik = id;
  // geriYukle picks its group branch by this flag.
  s.grup = true;
  if (const AdBilesen* a = dunya_->bul<AdBilesen>(id)) s.ad = a->ad;
  if (const GorunurBilesen* g = dunya_->bul<GorunurBilesen>(id)) s.gorunur = g->gorunur;
  if (const HiyerarsiBilesen* h = dunya_->bul<HiyerarsiBilesen>(id)) s.ebeveyn = h->ebeveyn;
  if (const SimgeBilesen* sm = dunya_->bul<SimgeBilesen>(id)) s.simge = sm->simge;
  return s;
}

void Sahne::geriYukle(const AnlikGoruntu& s) {
  if (s.varlik == VARLIK_YOK) return;
  // The entity returns under its old id, so parent links and other undo steps that recorded the id
  // still match.
  const VarlikId id = dunya_->olusturKimlikle(s.varlik);
  if (s.grup) {
    grupKaydet(id, s.ad, s.gorunur, s.ebeveyn, s.simge);
    return;
  }
  Dugum yeni = yeniDugum(id, s.tip, s.ad, s.renk);
  yeni.gorunur = s.gorunur;
  std::copy(s.boyut, s.boyut + 3, yeni.boyut);
  yeni.donusZ = s.donusZ;
  yeni.donusum = s.donusum;
  yeni.boyutCarpani = s.boyutCarpani;
  yeni.tabanda = s.tabanda;
  yeni.tabanZ = s.tabanZ;
  yeni.govde = s.govde;
  std::unique_ptr<DokumanNesnesi> nesne;
  std::unique_ptr<GorunumSaglayici> gorunum;
  if (s.tip == dugum_tip::Sketch) {
    auto sketch = std::make_unique<SketchNesnesi>(id, dunya_, s.destek);
    // Copied out of the snapshot, which stays intact for a further undo or redo.
    if (s.eskiz) sketch->eskiz() = *s.eskiz;
    nesne = std::move(sketch);
    gorunum = std::make_unique<SketchGorunum>(id, dunya_);
  } else if (referansMi(s.tip) || s.tip == dugum_tip::CizgiDugumu) {
    nesne = std::make_unique<ReferansNesnesi>(id, dunya_);
    gorunum = std::make_unique<ReferansGorunum>(id, dunya_);
  } else {
    nesne = std::make_unique<GeometriNesnesi>(id, dunya_);
    gorunum = std::make_unique<GeometriGorunum>(id, dunya_);
  }
  dugumKaydet(std::move(yeni), s.ebeveyn, std::move(nesne), std::move(gorunum));
  olaylar_->yayinla(VarlikEklendi{id}, s.ad.c_str());
  Dugum* d = dugum(id);
  // A shape-design element is drawn from its body's lines and points (a curve has no mesh), which
  // the plain rebuild would leave empty.
  if ((d->tip == dugum_tip::GsdEgri || d->tip == dugum_tip::GsdYuzey) && d->govde && d->govde->gecerli()) {
    gsdOgesiGuncelle(id, d->govde);
    return;
  }
  // Kinds whose drawing cannot be recomputed from their sizes. A primitive without a body is
  // therefore rebuilt below, while a plane, a sketch or a mesh-only body gets its stored drawing.
  const bool cizimSakli = referansMi(d->tip) || d->tip == dugum_tip::Sketch ||
                          d->tip == dugum_tip::CizgiDugumu || agGovdesiMi(*d);
  if (d->govde || !cizimSakli) {
    geometriGuncelle(*d);
    return;
  }
  // A node without a body gets back the drawing it had: bounds, mesh, lines and points.
  d->kutu = s.kutu;
  if (s.ag) {
    agDiziKopyala(*d, *s.ag);
    if (!s.ag->kosesler.empty()) agTamponlariniYukle(*d, *s.ag);
  }
  d->cizgiKosesleri = s.cizgiler;
  d->noktaKosesleri = s.noktalar;
  cizgileriYukle(*d, d->cizgiKosesleri);
  noktalariYukle(*d, d->noktaKosesleri);
  sinirGuvenceye(*d);
}

}  // namespace zerka
