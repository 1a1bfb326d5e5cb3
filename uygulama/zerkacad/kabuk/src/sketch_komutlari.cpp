#include "zerka/kabuk/sketch_komutlari.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"
#include "zerka/geometri/brep_govde.h"
#include "zerka/geometri/sorgu.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/kabuk/kurulum.h"

namespace zerka {

namespace {

using eskiz::EskizGeometri;
using eskiz::EskizVeri;
namespace gt = eskiz;

constexpr double IKI_PI = 2.0 * std::numbers::pi;

void mesajVer(const MesajIslevi& mesaj, const char* metin) {
  if (mesaj) mesaj(metin);
}

// Angle brought into [0, 2π).
double aciNormalize(double a) {
  a = std::fmod(a, IKI_PI);
  if (a < 0.0) a += IKI_PI;
  return a;
}

// End points a geometry takes part in automatic coincidences with: a line its two ends, a point
// itself, a circle its centre, arcs and ellipses none.
int ucNoktaSayisi(const EskizGeometri& g) {
  switch (g.tip) {
    case gt::Cizgi: return 2;
    case gt::Nokta:
    case gt::Daire: return 1;
    default: return 0;
  }
}

bool cakisikVarMi(const EskizVeri& e, uint32_t a, int ra, uint32_t b, int rb) {
  for (const eskiz::EskizKisit& k : e.kisitlar()) {
    if (k.tip != gt::Cakisik || k.elemanlar.size() != 2) continue;
    if (k.elemanlar[0] == a && k.rol(0) == ra && k.elemanlar[1] == b && k.rol(1) == rb) return true;
    if (k.elemanlar[0] == b && k.rol(0) == rb && k.elemanlar[1] == a && k.rol(1) == ra) return true;
  }
  return false;
}

void otoCakisikEkle(const SketchDurumu& durum, EskizVeri& e, uint32_t id) {
  if (!durum.otoGeometrikKisit) return;
  const EskizGeometri* yeni = e.geometriBul(id);
  if (!yeni) return;
  const int n = ucNoktaSayisi(*yeni);
  for (int i = 0; i < n; ++i) {
    const double x = e.noktaX(id, i), y = e.noktaY(id, i);
    // Constraints added below do not change the geometry table, so the walk stays valid.
    for (size_t gi = 0; gi < e.geometriler().size(); ++gi) {
      const EskizGeometri g = e.geometriler()[gi];
      if (g.id == id) continue;
      const int m = ucNoktaSayisi(g);
      for (int j = 0; j < m; ++j) {
        const double d = std::hypot(e.noktaX(g.id, j) - x, e.noktaY(g.id, j) - y);
        // Only a coincidence that the others do not already make: a point already joined to this
        // one through a third, or held there by other constraints, gets none.
        if (d < 0.5 && !cakisikVarMi(e, id, i, g.id, j))
          e.bagimsizsaKisitEkle(gt::Cakisik, {id, g.id}, {i, j}, 0.0);
      }
    }
  }
}

// A new end point drawn onto the sketch's origin (where the snap puts it exactly) is held there,
// unless another point already lies on the origin: the coincidence with that one holds it.
void orijinCakisikEkle(const SketchDurumu& durum, EskizVeri& e, uint32_t id) {
  const EskizGeometri* yeni = e.geometriBul(id);
  if (!durum.otoGeometrikKisit || !yeni) return;
  auto orijinde = [&](uint32_t g, int i) { return std::hypot(e.noktaX(g, i), e.noktaY(g, i)) < 1e-9; };
  const int n = ucNoktaSayisi(*yeni);
  for (int i = 0; i < n; ++i) {
    if (!orijinde(id, i)) continue;
    bool baskasi = false;
    for (const EskizGeometri& g : e.geometriler())
      for (int j = 0; j < ucNoktaSayisi(g) && !baskasi; ++j)
        baskasi = !(g.id == id && j == i) && orijinde(g.id, j);
    if (!baskasi) e.kisitEkle(gt::Cakisik, {id}, {i}, 0.0);
  }
}

// Centre and radius of the circle through three points; false when they are collinear.
bool ucNoktaCemberi(const std::pair<double, double>* p, double& cx, double& cy, double& r) {
  const double x1 = p[0].first, y1 = p[0].second, x2 = p[1].first, y2 = p[1].second, x3 = p[2].first,
               y3 = p[2].second;
  const double D = 2.0 * (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2));
  if (std::fabs(D) < 1e-9) return false;
  const double s1 = x1 * x1 + y1 * y1, s2 = x2 * x2 + y2 * y2, s3 = x3 * x3 + y3 * y3;
  cx = (s1 * (y2 - y3) + s2 * (y3 - y1) + s3 * (y1 - y2)) / D;
  cy = (s1 * (x3 - x2) + s2 * (x1 - x3) + s3 * (x2 - x1)) / D;
  r = std::hypot(x1 - cx, y1 - cy);
  return true;
}

double cizgiUzunlugu(const EskizVeri& e, uint32_t id) {
  return std::hypot(e.noktaX(id, 1) - e.noktaX(id, 0), e.noktaY(id, 1) - e.noktaY(id, 0));
}

bool daireselMi(const EskizGeometri& g) { return g.tip == gt::Daire || g.tip == gt::Yay; }

// Whether the geometry has a point of this role.
bool rolVar(const EskizVeri& e, const EskizGeometri& g, int rol) {
  const eskiz::IndisCifti* c = e.noktaIndisi(g, rol);
  return c && c->gecerli();
}

// Solves and tells the user the status.
void cozVeBildir(EskizVeri& e, const MesajIslevi& mesaj) {
  e.coz();
  const std::string m = cozumMesaji(e);
  if (!m.empty() && mesaj) mesaj(m);
}

// Camera target of a sketch support: its orientation and position, so the view looks at the plane.
void kamerayiDugumeCevir(Kamera& kamera, const Dugum& d) {
  const Quat<double>& q = d.donusum.donus;
  kamera.yonAyarla(Quat<float>{static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                               static_cast<float>(q.w)});
  const Vec3<double>& p = d.donusum.konum;
  kamera.merkezAyarla(Vec3<float>{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
}

// The view a sketch is entered from, given back when the sketch is left.
void girisGorunumunuSakla(SketchDurumu& s, const Kamera& kamera) {
  const Quat<float>& q = kamera.hedefYon();
  const Vec3<float>& m = kamera.hedefMerkez();
  s.girisYonu[0] = q.x, s.girisYonu[1] = q.y, s.girisYonu[2] = q.z, s.girisYonu[3] = q.w;
  s.girisMerkezi[0] = m.x, s.girisMerkezi[1] = m.y, s.girisMerkezi[2] = m.z;
  s.girisGorunumuVar = true;
}

void sketchiBirak(UygulamaBaglam& b, SketchDurumu& s) {
  b.cekirdek->olaylar().yayinla(SketchCikildi{s.duzenlenenSketch}, "Sketch");
  s.arac.clear();
  s.noktalar.clear();
  s.seciliGeometriler.clear();
  s.seciliKisitlar.clear();
  s.seciliNoktalar.clear();
  s.adim = 0;
  s.olcuDuzenKisiti = 0;
}

// View ray of a pixel of the 3D view's image.
struct GorusIsini {
  Vec3<float> baslangic;
  Vec3<float> yon;
};
GorusIsini ekranIsini(const Kamera& kamera, const ArayuzDurumu& d, float x, float y) {
  const float W = d.hedefGenislik > 0.0f ? d.hedefGenislik : 1.0f;
  const float H = d.hedefYukseklik > 0.0f ? d.hedefYukseklik : 1.0f;
  const float nx = 2.0f * x / W - 1.0f, ny = 2.0f * y / H - 1.0f;
  const Mat4<float> M = (kamera.izdusum(d.gorunumOrani) * kamera.gorunumMatrisi()).ters();
  Vec4<float> yakin = M * Vec4<float>(nx, ny, 0.0f, 1.0f);
  Vec4<float> uzak = M * Vec4<float>(nx, ny, 1.0f, 1.0f);
  const Vec3<float> a = Vec3<float>{yakin.x, yakin.y, yakin.z} * (1.0f / yakin.w);
  const Vec3<float> u = Vec3<float>{uzak.x, uzak.y, uzak.z} * (1.0f / uzak.w);
  return {a, (u - a).birim()};
}

// The edit tools in menu order: label, icon, tool name.
struct AracSatiri {
  const char* etiket;
  const char* simge;
  const char* ad;
};
constexpr AracSatiri DUZENLEME_ARACLARI[] = {
    {"Hızlı Kırp (Silgi)", "✄", "hizlikirp"}, {"Kırp", "✂", "trim"},     {"Uzat", "⇥", "uzat"},
    {"Böl", "⑂", "bol"},                      {"Köşe", "⌒", "fillet"},   {"Pah", "◺", "pah"},
    {"Ayna", "⇋", "ayna"},                    {"Simetri", "↔", "simetri"}, {"Ötele", "⤢", "otele"},
    {"Döndür", "↻", "dondur"},                {"Ölçekle", "⤡", "olcekle"}, {"Ofset", "∥", "ofset"},
    {"Kapat", "◯", "kapat"},
};
constexpr AracSatiri CIZIM_ARACLARI[] = {
    {"Çizgi", "╱", "cizgi"},     {"Dikdörtgen", "▭", "dikdortgen"}, {"Daire", "◯", "daire"},
    {"Daire (3N)", "◎", "daire3"}, {"Yay (3N)", "⌒", "yay3"},          {"Nokta", "·", "nokta"},
    {"Elips", "⬭", "elips"},     {"Slot", "▬", "slot"},             {"Çokgen", "⬡", "cokgen"},
    {"Merkezli Dikdörtgen", "▢", "merkezliDikdortgen"},
};

bool ikinciAdimiVar(const std::string& a) {
  return a == "ayna" || a == "simetri" || a == "otele" || a == "dondur" || a == "olcekle" || a == "ofset";
}

void duzenlemeAdimiCalistir(SketchDurumu& s, SketchNesnesi* sketch, const MesajIslevi& mesaj) {
  if (!duzenlemeAraciMi(s.arac) || s.seciliGeometriler.empty() || s.adim != 0 || !ikinciAdimiVar(s.arac)) return;
  s.adim = 1;
  if (s.arac == "ayna" || s.arac == "simetri") {
    mesajVer(mesaj, "Eksen çizgisini seçin");
  } else if (s.arac == "otele") {
    mesajVer(mesaj, "Referans noktasını tıklayın (veya değer girin)");
  } else if (s.arac == "ofset") {
    mesajVer(mesaj, "Ofset mesafesini girin / Uygula");
  } else {
    if (sketch) s.referansNokta = secimMerkezi(sketch->eskiz(), s.seciliGeometriler);
    mesajVer(mesaj, "Değer girin veya Uygula (referans = seçim merkezi)");
  }
}

// A constraint on picked points: one point alone, or with the origin, is held against the sketch's
// origin and axes; two points against each other; a point with an axis lies on that axis.
void noktaKisitiEkle(SketchDurumu& s, EskizVeri& e, eskiz::KisitTip tip, const MesajIslevi& mesaj) {
  std::vector<EskizNoktaSecimi> noktalar;
  int32_t referans = -1;
  int referansSayisi = 0;
  bool egri = false;
  for (uint32_t id : s.seciliGeometriler) {
    const EskizGeometri* g = e.geometriBul(id);
    if (g && g->tip == gt::Nokta)
      noktalar.push_back({id, 0});
    else
      egri = true;
  }
  for (const EskizNoktaSecimi& n : s.seciliNoktalar) {
    if (n.referans()) {
      referans = n.rol;
      ++referansSayisi;
    } else if (n.gecerli()) {
      noktalar.push_back(n);
    }
  }
  uint32_t yeniTip = tip;
  std::vector<uint32_t> elemanlar;
  std::vector<int> roller;
  for (const EskizNoktaSecimi& n : noktalar) elemanlar.push_back(n.geometri), roller.push_back(n.rol);
  bool uygun = !egri && referansSayisi <= 1 && (noktalar.size() == 1 || (noktalar.size() == 2 && referans < 0));
  if (uygun && noktalar.size() == 1) {
    switch (tip) {
      case gt::Cakisik:
        // On the origin: both coordinates; on an axis: the one across it.
        if (referans == ESKIZ_X_EKSENI) yeniTip = gt::Yatay;
        if (referans == ESKIZ_Y_EKSENI) yeniTip = gt::Dikey;
        uygun = referans >= 0;
        break;
      case gt::Yatay:
        uygun = referans != ESKIZ_Y_EKSENI;
        break;
      case gt::Dikey:
        uygun = referans != ESKIZ_X_EKSENI;
        break;
      default:
        uygun = false;
    }
  } else if (uygun) {
    uygun = tip == gt::Cakisik || tip == gt::Yatay || tip == gt::Dikey;
  }
  if (!uygun) {
    const std::string m = std::string(gt::kisitAdi(tip)) +
                          " bu seçime uygulanamaz: bir veya iki nokta, ya da bir nokta ile orijin/eksen seçin";
    mesajVer(mesaj, m.c_str());
    return;
  }
  e.kisitEkle(yeniTip, elemanlar, roller, 0.0);
  s.seciliGeometriler.clear();
  s.seciliNoktalar.clear();
  cozVeBildir(e, mesaj);
}

// "Mesafe" on the whole selection: one line its length, two parallel lines their distance, two
// points theirs, one point its distance from the origin or from a picked axis. Any other selection
// is refused with the reason and stays; nothing of it is left out.
void mesafeEkle(SketchDurumu& s, EskizVeri& e, const MesajIslevi& mesaj) {
  std::vector<uint32_t> cizgiler, digerleri;
  std::vector<EskizNoktaSecimi> noktalar;
  std::vector<int32_t> referanslar;
  for (uint32_t id : s.seciliGeometriler) {
    const EskizGeometri* g = e.geometriBul(id);
    if (g && g->tip == gt::Cizgi)
      cizgiler.push_back(id);
    else if (g && g->tip == gt::Nokta)
      noktalar.push_back({id, 0});
    else
      digerleri.push_back(id);
  }
  for (const EskizNoktaSecimi& n : s.seciliNoktalar) {
    if (n.referans())
      referanslar.push_back(n.rol);
    else if (n.gecerli())
      noktalar.push_back(n);
  }
  const size_t toplam = cizgiler.size() + digerleri.size() + noktalar.size() + referanslar.size();
  auto reddet = [&](const std::string& neden) { mesajVer(mesaj, ("Mesafe uygulanamaz: " + neden).c_str()); };
  uint32_t tip = gt::Mesafe;
  std::vector<uint32_t> elemanlar;
  std::vector<int> roller;
  if (toplam > 2) {
    return reddet("en çok iki öğe arası ölçülür (" + std::to_string(toplam) + " öğe seçili)");
  } else if (!digerleri.empty()) {
    return reddet("daire, yay ve elips ölçülmez — yarıçap için ⌀, merkezi için merkez noktasını seçin");
  } else if (cizgiler.size() == 1 && toplam == 1) {
    elemanlar = cizgiler;
  } else if (cizgiler.size() == 2) {
    // Parallel: the sine of the angle between the two directions is nil (to rounding).
    auto yon = [&](uint32_t id) {
      return std::pair{e.noktaX(id, 1) - e.noktaX(id, 0), e.noktaY(id, 1) - e.noktaY(id, 0)};
    };
    const auto [ax, ay] = yon(cizgiler[0]);
    const auto [bx, by] = yon(cizgiler[1]);
    const double l = std::hypot(ax, ay) * std::hypot(bx, by);
    const double sinus = l > 1e-12 ? std::fabs(ax * by - ay * bx) / l : 1.0;
    if (sinus > 1e-6) {
      char aci[32];
      std::snprintf(aci, sizeof aci, "%.1f°", std::asin(std::min(1.0, sinus)) * 180.0 / std::numbers::pi);
      return reddet(std::string("iki çizgi paralel değil (aralarında ") + aci +
                    ") — paralel iki çizgi seçin");
    }
    elemanlar = cizgiler;
  } else if (!cizgiler.empty()) {
    return reddet("çizgi ile nokta ya da eksen arası ölçülmez — çizginin bir ucunu seçin");
  } else if (noktalar.size() == 2) {
    for (const EskizNoktaSecimi& n : noktalar) elemanlar.push_back(n.geometri), roller.push_back(n.rol);
  } else if (noktalar.size() == 1) {
    elemanlar = {noktalar[0].geometri};
    roller = {noktalar[0].rol};
    // From the X axis the distance is vertical, from the Y axis horizontal.
    if (!referanslar.empty() && referanslar[0] == ESKIZ_X_EKSENI) tip = gt::DikeyMesafe;
    if (!referanslar.empty() && referanslar[0] == ESKIZ_Y_EKSENI) tip = gt::YatayMesafe;
  } else {
    return reddet("bir çizgi, paralel iki çizgi, iki nokta ya da bir nokta ile orijin/eksen seçin");
  }
  // The dimension takes the value the geometry has now, so adding it moves nothing.
  e.kisitEkle(tip, elemanlar, roller, std::fabs(e.olcuDegeri(tip, elemanlar, roller)));
  s.seciliGeometriler.clear();
  s.seciliNoktalar.clear();
  cozVeBildir(e, mesaj);
}

// Horizontal or vertical on selected geometry: each selected line is held so on its own; two point
// geometries are aligned with each other, one against the sketch's axis. Anything else is refused
// with the reason and the selection stays.
void yatayDikeyEkle(SketchDurumu& s, EskizVeri& e, eskiz::KisitTip tip, const MesajIslevi& mesaj) {
  const std::vector<uint32_t>& secim = s.seciliGeometriler;
  auto hepsi = [&](uint32_t tur) {
    return std::all_of(secim.begin(), secim.end(), [&](uint32_t id) {
      const EskizGeometri* g = e.geometriBul(id);
      return g && g->tip == tur;
    });
  };
  if (hepsi(gt::Cizgi)) {
    for (const uint32_t id : secim) e.kisitEkle(tip, {id}, 0.0);
  } else if (hepsi(gt::Nokta) && secim.size() <= 2) {
    e.kisitEkle(tip, secim, 0.0);
  } else {
    const std::string m = std::string(gt::kisitAdi(tip)) +
                          " bu seçime uygulanamaz: yalnız çizgiler, ya da bir veya iki nokta seçin";
    mesajVer(mesaj, m.c_str());
    return;
  }
  s.seciliGeometriler.clear();
  cozVeBildir(e, mesaj);
}

void kisitEkleCalistir(SketchDurumu& s, SketchNesnesi* sketch, eskiz::KisitTip tip, const MesajIslevi& mesaj) {
  if (!sketch) return;
  if (s.seciliGeometriler.empty() && s.seciliNoktalar.empty()) {
    mesajVer(mesaj, "Önce eskiz geometrisi seçin");
    return;
  }
  EskizVeri& e = sketch->eskiz();
  if (tip == gt::Mesafe) {
    try {
      mesafeEkle(s, e, mesaj);
    } catch (const std::invalid_argument& h) {
      mesajVer(mesaj, h.what());
    }
    return;
  }
  if (!s.seciliNoktalar.empty()) {
    try {
      noktaKisitiEkle(s, e, tip, mesaj);
    } catch (const std::invalid_argument& h) {
      mesajVer(mesaj, h.what());
    }
    return;
  }
  if (tip == gt::Yatay || tip == gt::Dikey) {
    yatayDikeyEkle(s, e, tip, mesaj);
    return;
  }
  const std::vector<uint32_t>& secim = s.seciliGeometriler;
  auto hepsi = [&](auto&& uygun) {
    return std::all_of(secim.begin(), secim.end(), [&](uint32_t id) {
      const EskizGeometri* g = e.geometriBul(id);
      return g && uygun(*g);
    });
  };
  auto cizgiMi = [](const EskizGeometri& g) { return g.tip == gt::Cizgi; };
  const std::string ad = gt::kisitAdi(tip);
  auto reddet = [&](const std::string& neden) { mesajVer(mesaj, (ad + " uygulanamaz: " + neden).c_str()); };
  // Each kind takes the whole selection or refuses it with the reason: nothing is left out.
  std::vector<std::vector<uint32_t>> eklenecek;
  std::vector<double> degerler;
  if (tip == gt::Yaricap) {
    if (!hepsi(daireselMi)) return reddet("yalnız daire ve yaylar seçin");
    for (uint32_t id : secim)
      eklenecek.push_back({id}), degerler.push_back(e.parametreOku(e.geometriBul(id)->yaricap));
  } else if (tip == gt::Paralel || tip == gt::Esit) {
    // Two or more: the first with each of the others.
    const bool uygun = tip == gt::Paralel ? hepsi(cizgiMi) : (hepsi(cizgiMi) || hepsi(daireselMi));
    if (secim.size() < 2) return reddet("en az iki öğe seçin");
    if (!uygun)
      return reddet(tip == gt::Paralel ? "yalnız çizgiler seçin"
                                       : "yalnız çizgiler ya da yalnız daire ve yaylar seçin");
    for (size_t i = 1; i < secim.size(); ++i)
      eklenecek.push_back({secim[0], secim[i]}), degerler.push_back(0.0);
  } else if (tip == gt::Dik) {
    if (secim.size() != 2 || !hepsi(cizgiMi))
      return reddet("iki çizgi seçin (" + std::to_string(secim.size()) + " öğe seçili)");
    eklenecek.push_back(secim), degerler.push_back(0.0);
  } else {
    if (secim.size() != 2) return reddet("iki öğe seçin (" + std::to_string(secim.size()) + " öğe seçili)");
    eklenecek.push_back(secim), degerler.push_back(0.0);
  }
  try {
    for (size_t i = 0; i < eklenecek.size(); ++i) e.kisitEkle(tip, eklenecek[i], degerler[i]);
  } catch (const std::invalid_argument& h) {
    mesajVer(mesaj, h.what());
    return;
  }
  s.seciliGeometriler.clear();
  cozVeBildir(e, mesaj);
}

void otoOlcuCalistir(SketchDurumu& s, SketchNesnesi* sketch, const MesajIslevi& mesaj) {
  if (!sketch) return;
  EskizVeri& e = sketch->eskiz();
  const std::vector<uint32_t>& sec = s.seciliGeometriler;
  if (sec.empty()) {
    mesajVer(mesaj, "Önce eskiz geometrisi seçin");
    return;
  }
  if (sec.size() > 2) {
    mesajVer(mesaj, "Otomatik ölçü: 1 veya 2 öğe seçin");
    return;
  }
  if (sec.size() == 1) {
    const EskizGeometri* g = e.geometriBul(sec[0]);
    if (!g) return;
    if (g->tip == gt::Cizgi) {
      e.kisitEkle(gt::Mesafe, {g->id}, cizgiUzunlugu(e, g->id));
    } else if (daireselMi(*g)) {
      e.kisitEkle(gt::Yaricap, {g->id}, e.parametreOku(g->yaricap));
    } else {
      mesajVer(mesaj, "Bu geometri için otomatik ölçü yok");
      return;
    }
  } else {
    const EskizGeometri* a = e.geometriBul(sec[0]);
    const EskizGeometri* b = e.geometriBul(sec[1]);
    if (!a || !b) return;
    if (a->tip == gt::Nokta && b->tip == gt::Nokta) {
      const double d = std::hypot(e.noktaX(b->id, 0) - e.noktaX(a->id, 0), e.noktaY(b->id, 0) - e.noktaY(a->id, 0));
      e.kisitEkle(gt::Mesafe, {a->id, b->id}, d);
    } else if (a->tip == gt::Cizgi && b->tip == gt::Cizgi) {
      // The angle the lines make now, in (-π, π]; taken from the line it is positive from, so the
      // dimension reads positive and the solve leaves the lines where they are.
      const double aci = e.olcuDegeri(gt::Aci, {a->id, b->id});
      if (aci < 0.0) {
        e.kisitEkle(gt::Aci, {b->id, a->id}, -aci);
      } else {
        e.kisitEkle(gt::Aci, {a->id, b->id}, aci);
      }
    } else {
      mesajVer(mesaj, "Bu seçim için otomatik ölçü yok");
      return;
    }
  }
  s.seciliGeometriler.clear();
  cozVeBildir(e, mesaj);
}

SketchNesnesi* sketchNesnesi(Cekirdek& c, VarlikId id) {
  if (id == VARLIK_YOK) return nullptr;
  return dynamic_cast<SketchNesnesi*>(nesneBul(c.dunya(), id));
}

bool sketchAcikMi(const UygulamaBaglam* b) { return b->sketchDurumu && b->sketchDurumu->duzenlenenSketch != 0; }

}  // namespace

VarlikId sketchDestegiBul(Sahne& sahne) {
  for (VarlikId id : sahne.seciliVarliklar())
    if (const Dugum* d = sahne.dugum(id); d && d->tip == dugum_tip::Duzlem) return id;
  for (const SecimOgesi& s : sahne.secim()) {
    const Dugum* d = sahne.dugum(s.varlik);
    if (d && d->tip == dugum_tip::EksenSistemi && s.alt > 0 && duzlemIndisiMi(static_cast<uint32_t>(s.alt)))
      return sahne.anaDuzlemEkle(s.alt);
  }
  for (const SecimOgesi& s : sahne.secim()) {
    if (s.alt == 0) continue;
    const Dugum* d = sahne.dugum(s.varlik);
    if (!d || !d->govde || !d->govde->gecerli()) continue;
    geometri::YuzBilgisi bilgi;
    if (d->govde->yuzBilgisi(s.alt, bilgi) && bilgi.duzlem) return sahne.yuzDuzlemiEkle(s.varlik, s.alt);
  }
  return VARLIK_YOK;
}

size_t gerekenNoktaSayisi(const std::string& arac) {
  if (arac.empty()) return 0;
  if (arac == "nokta") return 1;
  if (arac == "daire3" || arac == "yay3" || arac == "elips" || arac == "slot") return 3;
  return 2;
}

void yeniGeometriIsle(SketchDurumu& durum, EskizVeri& eskiz, uint32_t id) {
  if (id == 0) return;
  if (durum.yapiKipi) eskiz.yapiAyarla(id, 1);
  otoCakisikEkle(durum, eskiz, id);
  orijinCakisikEkle(durum, eskiz, id);
}

void cizimiIsle(SketchDurumu& s, EskizVeri& e, const MesajIslevi& mesaj) {
  const std::string& a = s.arac;
  bool bilinen = false;
  for (const AracSatiri& r : CIZIM_ARACLARI) bilinen = bilinen || a == r.ad;
  if (!bilinen || s.noktalar.size() != gerekenNoktaSayisi(a)) return;
  const auto* p = s.noktalar.data();
  const char* hata = nullptr;
  auto yeni = [&](uint32_t id) { yeniGeometriIsle(s, e, id); };
  auto yeniler = [&](const std::vector<uint32_t>& idler) {
    for (uint32_t id : idler) yeni(id);
  };

  // With automatic dimensions on, a line keeps its length, a rectangle its width and height and a
  // circle or arc its radius, as they were drawn or typed; a size the sketch already decides gets
  // no dimension.
  auto uzunlukOlcusu = [&](uint32_t id) {
    if (s.otoBoyutsalKisit && id != 0) e.bagimsizsaKisitEkle(gt::Mesafe, {id}, {}, cizgiUzunlugu(e, id));
  };
  auto yaricapOlcusu = [&](uint32_t id) {
    const EskizGeometri* g = e.geometriBul(id);
    if (s.otoBoyutsalKisit && g && e.parametreOku(g->yaricap) > 0.0)
      e.bagimsizsaKisitEkle(gt::Yaricap, {id}, {}, e.parametreOku(g->yaricap));
  };

  if (a == "cizgi") {
    const uint32_t id = e.cizgiEkle(p[0].first, p[0].second, p[1].first, p[1].second);
    yeni(id);
    uzunlukOlcusu(id);
  } else if (a == "dikdortgen") {
    const double x1 = p[0].first, y1 = p[0].second, x2 = p[1].first, y2 = p[1].second;
    const uint32_t alt = e.cizgiEkle(x1, y1, x2, y1);
    yeni(alt);
    const uint32_t sag = e.cizgiEkle(x2, y1, x2, y2);
    yeni(sag);
    const uint32_t ust = e.cizgiEkle(x2, y2, x1, y2);
    yeni(ust);
    const uint32_t sol = e.cizgiEkle(x1, y2, x1, y1);
    yeni(sol);
    // The sides stay parallel to the axes when the sketch is solved or its dimensions change (a side
    // that other constraints already hold so gets none).
    e.bagimsizsaKisitEkle(gt::Yatay, {alt}, {}, 0.0);
    e.bagimsizsaKisitEkle(gt::Yatay, {ust}, {}, 0.0);
    e.bagimsizsaKisitEkle(gt::Dikey, {sol}, {}, 0.0);
    e.bagimsizsaKisitEkle(gt::Dikey, {sag}, {}, 0.0);
    uzunlukOlcusu(alt);
    uzunlukOlcusu(sag);
  } else if (a == "daire") {
    const uint32_t id =
        e.daireEkle(p[0].first, p[0].second, std::hypot(p[1].first - p[0].first, p[1].second - p[0].second));
    yeni(id);
    yaricapOlcusu(id);
  } else if (a == "nokta") {
    yeni(e.noktaEkle(p[0].first, p[0].second));
  } else if (a == "daire3") {
    double cx, cy, r;
    if (ucNoktaCemberi(p, cx, cy, r)) {
      const uint32_t id = e.daireEkle(cx, cy, r);
      yeni(id);
      yaricapOlcusu(id);
    } else {
      hata = "Noktalar doğrusal — çember yok";
    }
  } else if (a == "yay3") {
    double cx, cy, r;
    if (ucNoktaCemberi(p, cx, cy, r)) {
      double a1 = std::atan2(p[0].second - cy, p[0].first - cx);
      double a2 = std::atan2(p[1].second - cy, p[1].first - cx);
      const double a3 = std::atan2(p[2].second - cy, p[2].first - cx);
      // Point 3 must lie on the counter-clockwise way from the start to the end.
      if (aciNormalize(a3 - a1) > aciNormalize(a2 - a1)) std::swap(a1, a2);
      const uint32_t id = e.yayEkle(cx, cy, r, a1, a2);
      yeni(id);
      yaricapOlcusu(id);
    } else {
      hata = "Noktalar doğrusal — yay yok";
    }
  } else if (a == "elips") {
    const double cx = p[0].first, cy = p[0].second;
    const double dx = p[1].first - cx, dy = p[1].second - cy;
    const double ra = std::hypot(dx, dy);
    const double teta = std::atan2(dy, dx);
    const double rb = std::fabs(-(p[2].first - cx) * std::sin(teta) + (p[2].second - cy) * std::cos(teta));
    if (ra < 1e-6 || rb < 1e-6) {
      hata = "Elips ekseni sıfır";
    } else {
      yeni(e.elipsEkle(cx, cy, ra, rb, teta));
    }
  } else if (a == "slot") {
    const double r = std::hypot(p[2].first - p[1].first, p[2].second - p[1].second);
    if (r < 1e-6) {
      hata = "Slot yarıçapı sıfır";
    } else {
      yeniler(e.slotEkle(p[0].first, p[0].second, p[1].first, p[1].second, r));
    }
  } else if (a == "cokgen") {
    const double R = std::hypot(p[1].first - p[0].first, p[1].second - p[0].second);
    if (R < 1e-6) {
      hata = "Çokgen yarıçapı sıfır";
    } else {
      const int n = s.cokgenKenar < 3 ? 3 : (s.cokgenKenar > 20 ? 20 : s.cokgenKenar);
      yeniler(e.cokgenEkle(p[0].first, p[0].second, R, n));
    }
  } else if (a == "merkezliDikdortgen") {
    const double w = std::fabs(p[1].first - p[0].first), h = std::fabs(p[1].second - p[0].second);
    if (w < 1e-6 || h < 1e-6) {
      hata = "Dikdörtgen boyutu sıfır";
    } else {
      yeniler(e.merkezliDikdortgenEkle(p[0].first, p[0].second, w, h));
    }
  }

  s.noktalar.clear();
  if (hata) {
    mesajVer(mesaj, hata);
    return;
  }
  e.coz();
  // A sketch that the new shape leaves conflicting or over-determined says so, naming why.
  if (e.durum() == gt::AsiriBelirli || e.durum() == gt::Celiskili || e.durum() == gt::Yakinsamadi)
    mesajVer(mesaj, cozumMesaji(e).c_str());
}

bool duzenlemeAraciMi(const std::string& ad) {
  for (const AracSatiri& r : DUZENLEME_ARACLARI)
    if (ad == r.ad) return true;
  return false;
}

std::pair<double, double> secimMerkezi(const EskizVeri& e, const std::vector<uint32_t>& idler) {
  double sx = 0.0, sy = 0.0;
  int n = 0;
  for (uint32_t id : idler) {
    const EskizGeometri* g = e.geometriBul(id);
    if (!g) continue;
    const int roller = daireselMi(*g) ? 3 : 2;
    for (int rol = 0; rol < roller; ++rol) {
      if (!rolVar(e, *g, rol)) continue;
      sx += e.noktaX(id, rol);
      sy += e.noktaY(id, rol);
      ++n;
    }
  }
  if (n == 0) return {0.0, 0.0};
  return {sx / n, sy / n};
}

namespace {

// Squared distance from (u, v) to a geometry: a line's segment, a circle's or arc's whole circle,
// any other kind's first point.
double ogeUzakligiKare(const EskizVeri& e, const EskizGeometri& g, double u, double v) {
  if (g.tip == gt::Cizgi) {
    const double x0 = e.noktaX(g.id, 0), y0 = e.noktaY(g.id, 0);
    const double dx = e.noktaX(g.id, 1) - x0, dy = e.noktaY(g.id, 1) - y0;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 1e-12 ? ((u - x0) * dx + (v - y0) * dy) / l2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double ex = x0 + t * dx - u, ey = y0 + t * dy - v;
    return ex * ex + ey * ey;
  }
  if (daireselMi(g)) {
    const double d = std::hypot(u - e.noktaX(g.id, 2), v - e.noktaY(g.id, 2)) - e.parametreOku(g.yaricap);
    return d * d;
  }
  const double ex = e.noktaX(g.id, 0) - u, ey = e.noktaY(g.id, 0) - v;
  return ex * ex + ey * ey;
}

}  // namespace

uint32_t enYakinOge(const EskizVeri& e, double u, double v, double yaricap) {
  double enIyi = yaricap * yaricap;
  uint32_t sonuc = 0;
  for (const EskizGeometri& g : e.geometriler()) {
    const double d2 = ogeUzakligiKare(e, g, u, v);
    if (d2 < enIyi) {
      enIyi = d2;
      sonuc = g.id;
    }
  }
  return sonuc;
}

double secimYaricapi(const SketchDurumu& s) {
  // Eight pixels: near enough to hit a line without aiming, far enough to tell close lines apart.
  return s.pikselBoyu > 0.0 ? 8.0 * s.pikselBoyu : 0.35;
}

EskizSecimi eskizSec(const EskizVeri& e, double u, double v, double yaricap) {
  EskizSecimi sonuc;
  const double r2 = yaricap * yaricap;
  double enIyi = r2;
  // Along a curve a point is picked only within half the radius of it; farther along, the curve
  // itself is (a short line's middle picks the line, not its ends). Off the curves the whole
  // radius holds.
  double egri2 = r2;
  for (const EskizGeometri& g : e.geometriler())
    if (g.tip == gt::Cizgi || daireselMi(g)) egri2 = std::min(egri2, ogeUzakligiKare(e, g, u, v));
  const double nokta2 = egri2 + 0.25 * r2;
  auto aday = [&](uint32_t id, int rol, bool geometri) {
    const double dx = e.noktaX(id, rol) - u, dy = e.noktaY(id, rol) - v;
    const double d2 = dx * dx + dy * dy;
    if (d2 >= enIyi || (!geometri && d2 > nokta2)) return;
    enIyi = d2;
    sonuc = {};
    if (geometri)
      sonuc.geometri = id;
    else
      sonuc.nokta = {id, rol};
  };
  for (const EskizGeometri& g : e.geometriler()) {
    switch (g.tip) {
      case gt::Nokta: aday(g.id, 0, true); break;
      case gt::Cizgi: aday(g.id, 0, false), aday(g.id, 1, false); break;
      case gt::Yay: aday(g.id, 0, false), aday(g.id, 1, false), aday(g.id, 2, false); break;
      case gt::Daire: aday(g.id, 2, false); break;
      default: break;
    }
  }
  if (enIyi < r2) return sonuc;
  if ((sonuc.geometri = enYakinOge(e, u, v, yaricap)) != 0) return sonuc;
  if (u * u + v * v < r2) {
    sonuc.nokta = {0, ESKIZ_ORIJIN};
  } else if (std::fabs(v) < yaricap || std::fabs(u) < yaricap) {
    sonuc.nokta = {0, std::fabs(v) <= std::fabs(u) ? ESKIZ_X_EKSENI : ESKIZ_Y_EKSENI};
  }
  return sonuc;
}

std::string cozumMesaji(const EskizVeri& e) {
  std::string m = dofMesaji(e.durum(), e.dof());
  if (e.durum() != gt::Celiskili && e.durum() != gt::AsiriBelirli) return m;
  if (const std::string kim = eskiz::sorunluKisitlarTanimi(e); !kim.empty()) m += ": " + kim;
  return m;
}

bool cozumSorunuMesajiMi(const std::string& m) {
  for (const std::string& bas : {dofMesaji(gt::AsiriBelirli, 0), dofMesaji(gt::Celiskili, 0),
                                 dofMesaji(gt::Yakinsamadi, 0), std::string("Ölçü uygulanamadı")})
    if (m.rfind(bas, 0) == 0) return true;
  return false;
}

std::string dofMesaji(uint32_t durum, int dof) {
  switch (durum) {
    case gt::TamBelirli: return "Sketch tam belirli";
    case gt::AzBelirli: return "Az belirli — " + std::to_string(dof) + " DOF";
    case gt::AsiriBelirli: return "Aşırı belirli (fazla kısıt)";
    case gt::Celiskili: return "Çelişkili kısıt";
    case gt::Yakinsamadi: return "Çözücü yakınsamadı";
    default: return {};
  }
}

namespace {

// Radius of the smallest sphere grown node by node around the shown bodies' spheres; 0 for none.
double gorunenGovdeYaricapi(Sahne& sahne) {
  bool var = false;
  Vec3<float> merkez{};
  float yaricap = 0.0f;
  for (const Dugum& n : sahne.dugumler()) {
    if (!n.gorunur || !n.kutu.gecerli() || referansMi(n.tip) || n.tip == dugum_tip::Sketch) continue;
    const Vec3<float> c = n.dunyaMerkezi();
    const float r = n.dunyaYaricapi();
    if (!var) {
      merkez = c, yaricap = r, var = true;
      continue;
    }
    const float m = (c - merkez).uzunluk();
    if (m + r <= yaricap) continue;
    if (m + yaricap <= r) {
      merkez = c, yaricap = r;
      continue;
    }
    const float yeni = 0.5f * (m + yaricap + r);
    merkez = merkez + (c - merkez) * ((yeni - yaricap) / m);
    yaricap = yeni;
  }
  return var ? yaricap : 0.0;
}

}  // namespace

namespace {

// The box of a sketch's geometry on its plane: ends, centres and the extent of circles, arcs and
// ellipses; u1 < u0 when it has none.
void sketchKutusu(const EskizVeri& e, double& u0, double& v0, double& u1, double& v1) {
  u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
  auto ekle = [&](double u, double v, double r) {
    if (!std::isfinite(u) || !std::isfinite(v) || !std::isfinite(r)) return;
    u0 = std::min(u0, u - r), v0 = std::min(v0, v - r), u1 = std::max(u1, u + r), v1 = std::max(v1, v + r);
  };
  for (const EskizGeometri& g : e.geometriler()) {
    if (g.tip == gt::Cizgi) {
      ekle(e.noktaX(g.id, 0), e.noktaY(g.id, 0), 0.0);
      ekle(e.noktaX(g.id, 1), e.noktaY(g.id, 1), 0.0);
    } else if (g.tip == gt::Daire || g.tip == gt::Yay || g.tip == gt::Elips) {
      double r = std::fabs(e.parametreOku(g.yaricap));
      if (g.tip == gt::Elips) r = std::max(r, std::fabs(e.parametreOku(g.yaricap2)));
      ekle(e.noktaX(g.id, 2), e.noktaY(g.id, 2), r);
    } else {
      ekle(e.noktaX(g.id, 0), e.noktaY(g.id, 0), 0.0);
    }
  }
}

}  // namespace

bool sketchKuresi(Sahne& sahne, VarlikId id, Vec3<float>& merkez, float& yaricap) {
  const auto* n = dynamic_cast<const SketchNesnesi*>(nesneBul(sahne.dunya(), id));
  const Dugum* destek = n ? sahne.dugum(n->duzlem()) : nullptr;
  if (!destek) return false;
  double u0, v0, u1, v1;
  sketchKutusu(n->eskiz(), u0, v0, u1, v1);
  if (u1 < u0) return false;
  const double cu = 0.5 * (u0 + u1), cv = 0.5 * (v0 + v1), r = 0.5 * std::hypot(u1 - u0, v1 - v0);
  const Vec3<double> m = destek->donusum.noktaDonustur(Vec3<double>{cu, cv, 0.0});
  const Vec3<double> k = destek->donusum.noktaDonustur(Vec3<double>{cu + r, cv, 0.0});
  merkez = Vec3<float>{static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.z)};
  yaricap = static_cast<float>((k - m).uzunluk());
  return true;
}

void sketchiCercevele(UygulamaBaglam& b, VarlikId id) {
  if (!b.cekirdek || !b.sahne || !b.kamera) return;
  SketchNesnesi* n = sketchNesnesi(*b.cekirdek, id);
  const Dugum* destek = n ? b.sahne->dugum(n->duzlem()) : nullptr;
  if (!destek) return;
  double u0, v0, u1, v1;
  sketchKutusu(n->eskiz(), u0, v0, u1, v1);
  const double izgara = b.sketchDurumu && b.sketchDurumu->izgaraAraligi > 0.0f ? b.sketchDurumu->izgaraAraligi : 1.0;
  // Empty: the size of the shown bodies around the sketch's origin (a sketch on a small part's face
  // shows the part), else the grid's area.
  double cu = 0.0, cv = 0.0, yaricap = 20.0 * izgara;
  const double govdeler = gorunenGovdeYaricapi(*b.sahne);
  if (govdeler > 0.0) yaricap = 1.1 * govdeler;
  // Inside the view's free part: the ribbon's rows and the tree do not cover the sketch.
  const SigdirmaAlani alan = sigdirmaAlani(b);
  if (u1 >= u0) {
    cu = 0.5 * (u0 + u1), cv = 0.5 * (v0 + v1);
    // The view faces the plane (u across, v up): each half size with a margin, never closer than a
    // few grid steps (a lone point), at the distance where both fit, given as the radius of the
    // sphere the camera's fit would place there.
    const double yu = std::max(0.6 * (u1 - u0), 2.0 * izgara), yv = std::max(0.6 * (v1 - v0), 2.0 * izgara);
    const double t = std::tan(b.kamera->fovDerece() * std::numbers::pi / 360.0);
    const double yatay = t * std::max(alan.enBoy, 0.05f) * alan.yariGenislik, dikey = t * alan.yariYukseklik;
    yaricap = std::max(yu / yatay, yv / dikey) * std::sin(std::atan(std::min(yatay, dikey)));
  }
  const Vec3<double> m = destek->donusum.noktaDonustur(Vec3<double>{cu, cv, 0.0});
  const Vec3<double> k = destek->donusum.noktaDonustur(Vec3<double>{cu + yaricap, cv, 0.0});
  kamerayiDugumeCevir(*b.kamera, *destek);
  b.kamera->sigdir(Vec3<float>{static_cast<float>(m.x), static_cast<float>(m.y), static_cast<float>(m.z)},
                   static_cast<float>((k - m).uzunluk()), alan.enBoy, alan.yariGenislik, alan.yariYukseklik);
}

namespace {

// A new sketch on the support, opened for editing.
void destekteSketchAc(UygulamaBaglam& b, VarlikId destek) {
  SketchDurumu& s = *b.sketchDurumu;
  s.duzlemBekleniyor = false;
  if (s.duzenlenenSketch != 0) {
    sketchiBirak(b, s);
  } else {
    girisGorunumunuSakla(s, *b.kamera);
  }
  s.duzenlenenSketch = b.sahne->sketchEkle(destek);
  b.cekirdek->workbenchler().etkinlestir(*b.cekirdek, "sketcher");
  b.cekirdek->olaylar().yayinla(SketchGirildi{s.duzenlenenSketch}, "Sketch");
  s.sketcherAcik = true;
  sketchiCercevele(b, s.duzenlenenSketch);
  if (b.mesajGoster) b.mesajGoster("Sketch oluşturuldu — Sketcher workbench aktif");
}

}  // namespace

void sketchOlustur(UygulamaBaglam& b) {
  const VarlikId destek = sketchDestegiBul(*b.sahne);
  if (destek == VARLIK_YOK) {
    // The command waits for the pick of a plane or a planar face (Escape cancels).
    b.sketchDurumu->duzlemBekleniyor = true;
    if (b.mesajGoster) b.mesajGoster("Sketch için düzlemsel bir yüzey veya referans düzlem seçin.");
    return;
  }
  destekteSketchAc(b, destek);
}

void sketchtenCik(UygulamaBaglam& b) {
  SketchDurumu& s = *b.sketchDurumu;
  if (s.duzenlenenSketch != 0) b.cekirdek->olaylar().yayinla(SketchCikildi{s.duzenlenenSketch}, "Sketch");
  s.duzenlenenSketch = 0;
  s.arac.clear();
  s.noktalar.clear();
  s.seciliGeometriler.clear();
  s.seciliKisitlar.clear();
  s.seciliNoktalar.clear();
  s.sketcherAcik = false;
  s.olcuDuzenKisiti = 0;
  // The view glides back to where it was before the sketch was entered.
  if (s.girisGorunumuVar && b.kamera) {
    b.kamera->yonAyarla(Quat<float>{s.girisYonu[0], s.girisYonu[1], s.girisYonu[2], s.girisYonu[3]});
    b.kamera->merkezAyarla(Vec3<float>{s.girisMerkezi[0], s.girisMerkezi[1], s.girisMerkezi[2]});
  }
  s.girisGorunumuVar = false;
  b.cekirdek->workbenchler().etkinlestir(*b.cekirdek, "part");
}

void sketchDuzlemBekle(UygulamaBaglam& b) {
  if (!b.sketchDurumu || !b.sketchDurumu->duzlemBekleniyor || !b.sahne) return;
  // Found once: a picked face gets one plane of its own.
  if (const VarlikId destek = sketchDestegiBul(*b.sahne); destek != VARLIK_YOK) destekteSketchAc(b, destek);
}

bool sketchDuzlemBeklemesiniIptalEt(UygulamaBaglam& b) {
  if (!b.sketchDurumu || !b.sketchDurumu->duzlemBekleniyor) return false;
  b.sketchDurumu->duzlemBekleniyor = false;
  if (b.mesajGoster) b.mesajGoster("Sketch oluşturma iptal edildi");
  return true;
}

void sketchKancalariniKur(UygulamaBaglam& baglam, ArayuzDurumu& durum) {
  UygulamaBaglam* b = &baglam;
  ArayuzDurumu* d = &durum;
  SketchDurumu* s = baglam.sketchDurumu;
  Cekirdek* cekirdek = baglam.cekirdek;
  Sahne* sahne = baglam.sahne;
  Kamera* kamera = baglam.kamera;
  auto mesaj = [b](std::string m) {
    if (b->mesajGoster) b->mesajGoster(std::move(m));
  };

  baglam.aktifSketch = [s, cekirdek]() { return sketchNesnesi(*cekirdek, s->duzenlenenSketch); };
  // A conflict or redundancy reported for the edited sketch is withdrawn once the sketch no longer
  // has it (an undo, a deleted constraint): the status line then says how the sketch stands.
  cekirdek->olaylar().abone<ParametreDegisti>([d, s, cekirdek](const ParametreDegisti& olay) {
    if (olay.varlik == VARLIK_YOK || olay.varlik != s->duzenlenenSketch) return;
    const SketchNesnesi* n = sketchNesnesi(*cekirdek, s->duzenlenenSketch);
    if (!n || !cozumSorunuMesajiMi(d->durumMesaji)) return;
    const uint32_t durum = n->eskiz().durum();
    if (durum == gt::Celiskili || durum == gt::AsiriBelirli || durum == gt::Yakinsamadi) return;
    d->durumMesaji = cozumMesaji(n->eskiz());
  });
  baglam.sketcheBak = [cekirdek, sahne, kamera](unsigned id) {
    SketchNesnesi* n = sketchNesnesi(*cekirdek, id);
    if (!n) return;
    if (const Dugum* dd = sahne->dugum(n->duzlem())) kamerayiDugumeCevir(*kamera, *dd);
  };
  baglam.sketchAc = [b, s, cekirdek, kamera](unsigned id) {
    s->duzlemBekleniyor = false;  // an opened sketch ends a wait for a new one's plane
    if (s->duzenlenenSketch == 0) girisGorunumunuSakla(*s, *kamera);
    if (s->duzenlenenSketch != 0 && s->duzenlenenSketch != id) sketchiBirak(*b, *s);
    s->duzenlenenSketch = id;
    cekirdek->workbenchler().etkinlestir(*cekirdek, "sketcher");
    cekirdek->olaylar().yayinla(SketchGirildi{id}, "Sketch");
    s->sketcherAcik = true;
    sketchiCercevele(*b, id);
  };
  baglam.sketchSecimBildir = [s, cekirdek] {
    cekirdek->olaylar().yayinla(
        SketchSecimDegisti{s->duzenlenenSketch, static_cast<uint32_t>(s->seciliGeometriler.size())}, "Sketch");
  };
  baglam.cizimAraciSec = [s](const char* ad) {
    s->arac = ad ? ad : "";
    s->noktalar.clear();
  };
  baglam.gerekenNoktaSayisi = [s] { return gerekenNoktaSayisi(s->arac); };
  // Each drawn shape, constraint and dimension is one undo step of the edited sketch.
  baglam.cizimiIsle = [s, cekirdek, mesaj](EskizVeri& e) {
    if (&e != eskizBul(cekirdek->dunya(), s->duzenlenenSketch)) return cizimiIsle(*s, e, mesaj);
    eskizDuzenle(*cekirdek, s->duzenlenenSketch, "Sketch Çizim",
                 [&](EskizVeri& v) { cizimiIsle(*s, v, mesaj); });
  };

  baglam.duzenlemeAraciMi = [](const std::string& ad) { return duzenlemeAraciMi(ad); };
  baglam.duzenlemeAdimi = [b, s, mesaj] { duzenlemeAdimiCalistir(*s, b->aktifSketch ? b->aktifSketch() : nullptr, mesaj); };
  baglam.duzenlemeAraciSec = [b, s](const char* ad) {
    s->arac = ad ? ad : "";
    s->noktalar.clear();
    s->adim = 0;
    for (auto& m : s->degerMetinleri) m[0] = '\0';
    if (s->arac == "ayna") s->aynaKopya = true;
    if (s->arac == "simetri") s->aynaKopya = false;
    if (!s->seciliGeometriler.empty() && b->duzenlemeAdimi) b->duzenlemeAdimi();
  };
  baglam.kisitEkle = [b, s, cekirdek, mesaj](eskiz::KisitTip tip) {
    SketchNesnesi* sk = b->aktifSketch ? b->aktifSketch() : nullptr;
    if (!sk) return;
    eskizDuzenle(*cekirdek, sk->varlik(), "Sketch Kısıt",
                 [&](EskizVeri&) { kisitEkleCalistir(*s, sk, tip, mesaj); });
  };
  baglam.otoOlcu = [b, s, cekirdek, mesaj] {
    SketchNesnesi* sk = b->aktifSketch ? b->aktifSketch() : nullptr;
    if (!sk) return;
    eskizDuzenle(*cekirdek, sk->varlik(), "Sketch Ölçü", [&](EskizVeri&) { otoOlcuCalistir(*s, sk, mesaj); });
  };
  baglam.enYakinOge = [s](EskizVeri& e, double u, double v) -> unsigned {
    return enYakinOge(e, u, v, secimYaricapi(*s));
  };

  baglam.ekrandanDunyaya = [d, kamera](float x, float y) {
    const GorusIsini r = ekranIsini(*kamera, *d, x, y);
    return r.baslangic + r.yon * kamera->mesafe();
  };
  baglam.ekrandanIsinAt = [d, kamera, sahne](float x, float y, Sahne::IsinVurus& vurus) {
    const GorusIsini r = ekranIsini(*kamera, *d, x, y);
    return sahne->isinAt(r.baslangic, r.yon, vurus);
  };
  baglam.ekrandanNokta = [b](float x, float y, Vec3<float>& nokta) {
    Sahne::IsinVurus v;
    if (!b->ekrandanIsinAt || !b->ekrandanIsinAt(x, y, v)) return false;
    nokta = v.nokta;
    return true;
  };
  baglam.duzlemdenDunyaya = [](const Dugum* destek, double u, double v) {
    if (!destek) return Vec3<float>{static_cast<float>(u), static_cast<float>(v), 0.0f};
    const Vec3<double> p = destek->donusum.noktaDonustur(Vec3<double>{u, v, 0.0});
    return Vec3<float>{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
  };
  baglam.ekrandanDuzleme = [d, kamera](const Dugum* destek, float x, float y, double& u, double& v) {
    if (!destek) return false;
    const GorusIsini r = ekranIsini(*kamera, *d, x, y);
    const Vec3<double> n = destek->donusum.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
    const Vec3<double> o = destek->donusum.konum;
    const Vec3<double> a{r.baslangic.x, r.baslangic.y, r.baslangic.z};
    const Vec3<double> yon{r.yon.x, r.yon.y, r.yon.z};
    const double dn = n.nokta(yon);
    if (std::fabs(dn) < 1e-6) return false;
    const double t = n.nokta(o - a) / dn;
    if (t < 0.0) return false;
    const Vec3<double> yerel = destek->donusum.ters().noktaDonustur(a + yon * t);
    u = yerel.x;
    v = yerel.y;
    return true;
  };
}

void sketchMenuOgeleriniKaydet(UygulamaBaglam& baglam) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  menuOgesiEkle(liste, "Sketch", "Sketch Oluştur", "✎", [b](Cekirdek&) { sketchOlustur(*b); }, "part", {});
  menuOgesiEkle(liste, "Sketch", "Sketch'ten Çık", "✔", [b](Cekirdek&) { sketchtenCik(*b); }, "sketcher",
       [b](Cekirdek&) { return sketchAcikMi(b); });
}

void sketchAracMenuleriniKaydet(UygulamaBaglam& baglam) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  auto acik = [b](Cekirdek&) { return sketchAcikMi(b); };
  for (const AracSatiri& r : CIZIM_ARACLARI) {
    const char* ad = r.ad;
    menuOgesiEkle(liste, "Çizim", r.etiket, r.simge, [b, ad](Cekirdek&) {
      if (b->cizimAraciSec) b->cizimAraciSec(ad);
    }, "sketcher", acik);
  }
  for (const AracSatiri& r : DUZENLEME_ARACLARI) {
    const char* ad = r.ad;
    menuOgesiEkle(liste, "Düzenle", r.etiket, r.simge, [b, ad](Cekirdek&) {
      if (b->duzenlemeAraciSec) b->duzenlemeAraciSec(ad);
    }, "sketcher", acik);
  }
  struct KisitSatiri {
    const char* etiket;
    const char* simge;
    eskiz::KisitTip tip;
  };
  constexpr KisitSatiri KISITLAR[] = {
      {"Yatay", "H", gt::Yatay},    {"Dikey", "V", gt::Dikey},    {"Dik", "⊥", gt::Dik},
      {"Paralel", "∥", gt::Paralel}, {"Eşit", "=", gt::Esit},      {"Çakışık", "∘", gt::Cakisik},
      {"Mesafe", "↦", gt::Mesafe},  {"Yarıçap", "⌀", gt::Yaricap},
  };
  for (const KisitSatiri& k : KISITLAR) {
    const eskiz::KisitTip tip = k.tip;
    menuOgesiEkle(liste, "Kısıt", k.etiket, k.simge, [b, tip](Cekirdek&) {
      if (b->kisitEkle) b->kisitEkle(tip);
    }, "sketcher", acik);
  }
  menuOgesiEkle(liste, "Kısıt", "Oto Ölçü", "⊢", [b](Cekirdek&) {
    if (b->otoOlcu) b->otoOlcu();
  }, "sketcher", acik);
}

}  // namespace zerka
