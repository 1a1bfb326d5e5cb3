/*
 * Plays the computed tool paths back point by point and cuts them out of a simulated stock.
 * simProgramiKur flattens the records into one list of points, oynatmaIlerlet moves the position
 * along it, and kutukOy cuts the moves up to a target while checking them against per-set-up stock
 * maps. Playback and stock live in two static objects, simOynatma() and kutukDurumu(), shared by
 * the functions here. An empty point list is the signal to rebuild: camSimPaneliCiz then makes the
 * program again and drops the old stock. kutukKur must have succeeded before anything is cut, and
 * cutting only goes forward until kutukSifirla or a new stock.
 */
#include "zerka/pencereler/cam/cam_simulasyon.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "cam_ic.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kutuk/dexel3_gpu_motoru.h"
#include "zerka/kutuk/dexel3_motoru.h"
#include "zerka/kutuk/govde_ofset.h"
#include "zerka/kutuk/sdf_gpu_motoru.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/strateji_semasi.h"
#include "zerka/ui/gosterim.h"

namespace zerka::cam_pencere {

namespace {

constexpr double kPiD = 3.14159265358979;
const Vec3<float> kKutukRengi{0.62f, 0.64f, 0.68f};

// Appends one record's moves as points. `sure` is the running time in minutes and is passed on
// from record to record, so time is continuous over the program; the first point of a record adds
// none. A 60 mm move at 1200 mm/min adds 0.05.
void noktalariEkle(SimProgrami& p, const std::vector<cam::Hamle>& hamleler, uint32_t id, int32_t takimNo,
                   double devir, const Vec3<double>& eksen, double& sure, double dalmaSiniri = 0) {
  if (hamleler.empty()) return;
  Vec3<double> onceki = hamleler.front().konum;
  for (size_t i = 0; i < hamleler.size(); ++i) {
    const cam::Hamle& h = hamleler[i];
    // The first point has no move before it to classify, so it counts as idle.
    const HareketSinifi s = i == 0 ? HareketSinifi(3) : hareketSinifla(h, onceki);
    // The toolpath's own time model: feeds of 1 or less run at the default feed.
    const double f = h.tip != 0 ? cam::etkinIlerleme(h.ilerleme) : cam::kHizliHareketHizi;
    if (i > 0) {
      double d = (h.konum - onceki).uzunluk();
      // A bad coordinate must not spoil the running time of the points after it.
      if (!std::isfinite(d) || d < 0) d = 0;
      sure += d / (std::isfinite(f) && f >= 1 ? f : cam::kHizliHareketHizi);
    }
    SimNoktasi n;
    n.konum = h.konum;
    n.ilerleme = f;
    n.devir = devir;
    n.sinif = s;
    n.hizli = h.tip == 0;
    n.takimNo = takimNo;
    n.eksen = eksen;
    n.gecenSure = sure;
    n.islemId = id;
    n.dalmaSiniri = dalmaSiniri;
    p.noktalar.push_back(n);
    onceki = h.konum;
  }
}

// Stands in when there is no computed path to show. Its record has id 0 and begins at point 0.
void demoYolKur(SimProgrami& p) {
  p.demo = true;
  cam::TakimYolu y;
  // Each row is move kind, x, y, z and feed: down to Z -3, round a 60 mm square, the same at Z -6,
  // then a rapid back up to Z 20.
  const double t[13][5] = {{0, -30, -30, 20, 0},    {0, -30, -30, 2, 0},    {2, -30, -30, -3, 400},
                           {1, 30, -30, -3, 1200},  {1, 30, 30, -3, 1200},  {1, -30, 30, -3, 1200},
                           {1, -30, -30, -3, 1200}, {2, -30, -30, -6, 400}, {1, 30, -30, -6, 1200},
                           {1, 30, 30, -6, 1200},   {1, -30, 30, -6, 1200}, {1, -30, -30, -6, 1200},
                           {0, -30, -30, 20, 0}};
  for (const auto& s : t) y.hamleler.push_back(cam::Hamle{uint8_t(s[0]), {s[1], s[2], s[3]}, s[4]});
  y.sureHesapla();
  p.operasyonlar.push_back({cam::KayitTuru::Islem, 0, "Demo Yol", 0, {}});
  double sure = 0;
  noktalariEkle(p, y.hamleler, 0, 1, 6000, {0, 0, 1}, sure);
}

// A non-zero id visits that record even if it is inactive or suppressed; with 0 the program order
// is walked and those are left out. An işlem passes its frame's Z as the tool axis, an operation
// its own axis direction.
template <class F>
void kayitlariGez(cam::CamSistemi& cam, cam::KayitTuru tur, uint32_t kimlik, F&& f) {
  auto islem = [&](cam::CamIslem& i) {
    f(cam::KayitTuru::Islem, i.kimlik, i.ad.empty() ? cam::islemTipAdi(i.tip) : i.ad, i.yol,
      static_cast<int32_t>(i.takimNo), i.devir, i.cerceve.z, cam::dalmaSiniri(i));
  };
  auto op = [&](cam::CamOperasyon& o) {
    f(cam::KayitTuru::Operasyon, o.kimlik, o.ad.empty() ? cam::opTipAdi(o.tip) : o.ad, o.yol,
      static_cast<int32_t>(o.takimId), o.ilerlemeler.devir, o.takimEkseni.yon, cam::dalmaSiniri(o));
  };
  if (kimlik != 0) {
    if (tur == cam::KayitTuru::Islem) {
      if (cam::CamIslem* i = cam.islemBul(kimlik)) islem(*i);
    } else if (cam::CamOperasyon* o = cam.opBul(kimlik)) {
      op(*o);
    }
    return;
  }
  for (const cam::ProgramKaydi& k : cam.programSirasi()) {
    if (k.tur == cam::KayitTuru::Islem) {
      if (cam::CamIslem* i = cam.islemBul(k.kimlik); i && i->aktif) islem(*i);
    } else if (cam::CamOperasyon* o = cam.opBul(k.kimlik); o && !o->bastirildi) {
      op(*o);
    }
  }
}

// An unknown tool number leaves the default geometry. The axis is replaced only when it has a
// usable length, so that a zero vector is never normalised.
kutuk::TakimGeo noktaTakimGeo(cam::CamSistemi& cam, const SimNoktasi& p) {
  kutuk::TakimGeo g;
  if (const cam::Takim* t = cam.takimBul(p.takimNo)) g = kutuk::takimGeoOlustur(*t);
  if (p.eksen.x * p.eksen.x + p.eksen.y * p.eksen.y + p.eksen.z * p.eksen.z > 1e-9) g.eksen = p.eksen.birim();
  return g;
}

// Points with a non-finite coordinate are left out, and the 8 mm margin goes only on a valid box.
SinirKutusu yolSinirKutusu(const SimProgrami& p) {
  SinirKutusu k;
  for (const SimNoktasi& n : p.noktalar)
    if (std::isfinite(n.konum.x) && std::isfinite(n.konum.y) && std::isfinite(n.konum.z))
      k.genislet(Vec3<float>{float(n.konum.x), float(n.konum.y), float(n.konum.z)});
  if (k.gecerli()) {
    k.min = k.min - Vec3<float>{8, 8, 8};
    k.maks = k.maks + Vec3<float>{8, 8, 8};
  }
  return k;
}

// Takes the stock of the active set-up, or the path's own box when there is no such set-up or its
// stock has practically no size.
SinirKutusu kutukSiniriBul(cam::CamSistemi& cam, const SimProgrami& p) {
  if (const cam::PartOperasyon* po = cam.parcaOpBul(cam.aktifParcaOp)) {
    const cam::Stok& s = po->stok;
    SinirKutusu k;
    const Vec3<double> o = s.orijin;
    if (s.tip == 1) {
      // For this kind boyut.x is a diameter and the origin is the centre of the base: 50 at x = 0
      // spans -25 to 25. In the other branch the origin is the lowest corner.
      const double r = s.boyut.x / 2, h = s.boyut.z;
      k.genislet(Vec3<float>{float(o.x - r), float(o.y - r), float(o.z)});
      k.genislet(Vec3<float>{float(o.x + r), float(o.y + r), float(o.z + h)});
    } else {
      k.genislet(Vec3<float>{float(o.x), float(o.y), float(o.z)});
      k.genislet(Vec3<float>{float(o.x + s.boyut.x), float(o.y + s.boyut.y), float(o.z + s.boyut.z)});
    }
    if (k.gecerli() && k.kosegen() > 0.001f) return k;
  }
  return yolSinirKutusu(p);
}

// The body's triangles in world coordinates, three corners each; empty without a body.
std::vector<Vec3<float>> govdeUcgenleri(Sahne& sahne, uint32_t varlik) {
  std::vector<Vec3<float>> t;
  const Dugum* d = varlik ? sahne.dugum(varlik) : nullptr;
  if (!d || !d->govde || !d->govde->gecerli()) return t;
  const geometri::UcgenAgi ag = d->govde->ucgenle({1, 1, 1}, 0.002);
  t.reserve(ag.indeksler.size());
  for (uint32_t i : ag.indeksler)
    if (i < ag.kosesler.size()) t.push_back(d->donusum.noktaDonustur(ag.kosesler[i].konum));
  return t;
}

// The part: the triangles of the visible bodies, world, three corners each (the mesh the
// strategies make their paths on).
std::vector<Vec3<double>> parcaUcgenleriTopla(Sahne& sahne) {
  std::vector<Vec3<double>> t;
  for (const Dugum& d : sahne.dugumler()) {
    // Hidden bodies are not part of the contact check, so what is visible when the stock is set up
    // decides what counts as the part.
    if (!d.govde || !d.govde->gecerli() || !d.kutu.gecerli() || !sahne.gorunurMu(d.varlik)) continue;
    for (uint32_t i : d.indeksler)
      if (i < d.konumlar.size()) {
        const Vec3<float>& p = d.konumlar[i];
        t.push_back(d.donusum.noktaDonustur(Vec3<double>{p.x, p.y, p.z}));
      }
    // Cuts an incomplete triangle off the end, so that the next body starts on a multiple of
    // three: 10 corners become 9.
    t.resize(t.size() / 3 * 3);
  }
  return t;
}

// The checks' stock of a set-up (0: none), made on first use: the writer's frame and stock, the
// engine's box where it gives no stock. Null when there is no box at all.
KutukSimDurumu::KurulumStogu* denetimStogu(cam::CamSistemi& cam, KutukSimDurumu& k, uint32_t kurulum) {
  // An entry without a map is kept as well, so a set-up that gave no box is not tried again for
  // every move.
  for (KutukSimDurumu::KurulumStogu& s : k.denetimler)
    if (s.kurulum == kurulum) return s.harita ? &s : nullptr;
  KutukSimDurumu::KurulumStogu s;
  s.kurulum = kurulum;
  s.cerceve = cam.kurulumCercevesi(kurulum != 0 ? cam.parcaOpBul(kurulum) : nullptr);
  // The size test looks at X and Y only; a box that is flat in either of them does not count as a
  // stock.
  if (!s.cerceve.stokVar) {
    s.cerceve.stokMin = k.motorMin;
    s.cerceve.stokMaks = k.motorMaks;
    s.cerceve.stokVar = k.motorMaks.x > k.motorMin.x && k.motorMaks.y > k.motorMin.y;
  }
  s.harita = cam::cerceveStokHaritasi(s.cerceve);
  // The part gets a second map on the same frame, filled from the triangles after they are brought
  // into that frame. Without triangles `parca` stays null and kutukOy skips the contact check.
  if (s.harita && !k.parcaUcgenleri.empty()) {
    s.parca = cam::cerceveStokHaritasi(s.cerceve);
    std::vector<Vec3<double>> yerel(k.parcaUcgenleri.size());
    for (size_t i = 0; i < yerel.size(); ++i)
      yerel[i] = cam::makineKoordinati(&s.cerceve, k.parcaUcgenleri[i]);
    s.parca->govdeyeKur(yerel);
    cam.puntaPahlariniKes(kurulum, s.cerceve, *s.parca);
  }
  k.denetimler.push_back(std::move(s));
  return k.denetimler.back().harita ? &k.denetimler.back() : nullptr;
}

void lejantOgesiCiz(HareketSinifi s) {
  const float a = ImGui::GetFontSize() * 0.7f;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float y = p.y + (ImGui::GetTextLineHeight() - a) * 0.5f;
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(p.x, y), ImVec2(p.x + a, y + a), hareketSinifiRengi(s), 2);
  // The square is drawn straight into the draw list, which moves no cursor; this reserves its
  // place so that the text lands beside it.
  ImGui::Dummy(ImVec2(a + 4, a));
  ImGui::SameLine(0, 0);
  ImGui::TextColored(kSonuk, "%s", hareketSinifiAdi(s));
}

// Draws the program as a strip on which point i lies at p.x + s * i, and lets the user click or
// drag to a position. It needs at least two points, since s divides by n - 1.
void zamanCizelgesiCiz(SimOynatma& o) {
  const int n = static_cast<int>(o.program.noktalar.size());
  if (n <= 1) return;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  if (w < 8) return;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + w, p.y + 22), 0xff241e1c, 3);
  const float s = w / float(n - 1);
  // One rectangle per run of moves of one kind, and at least a pixel wide (a run within a pixel
  // takes its first move's colour): a program of any length stays within the draw list's limits.
  for (int bas = 1; bas < n;) {
    const auto sinif = o.program.noktalar[size_t(bas)].sinif;
    int son = bas;
    while (son + 1 < n &&
           (o.program.noktalar[size_t(son + 1)].sinif == sinif || s * float(son + 1 - bas) < 1.0f))
      ++son;
    // Move i runs from point i - 1 to point i, so the rectangle of moves bas to son starts at
    // point bas - 1.
    dl->AddRectFilled(ImVec2(p.x + s * float(bas - 1), p.y + 3), ImVec2(p.x + s * float(son), p.y + 19),
                      hareketSinifiRengi(sinif));
    bas = son + 1;
  }
  for (const SimOperasyonu& e : o.program.operasyonlar)
    if (e.baslangic > 0 && e.baslangic < n)
      dl->AddLine(ImVec2(p.x + s * float(e.baslangic), p.y), ImVec2(p.x + s * float(e.baslangic), p.y + 22),
                  0xa0ffffff, 1.5f);
  // Collisions: red marks above the strip.
  for (const std::vector<int>* v :
       {&kutukDurumu().carpismaNoktalari, &kutukDurumu().temasNoktalari, &kutukDurumu().erisimNoktalari})
    for (int c : *v) {
      const float x = p.x + s * float(c);
      dl->AddTriangleFilled(ImVec2(x - 4, p.y - 6), ImVec2(x + 4, p.y - 6), ImVec2(x, p.y + 1), 0xff3030ff);
    }
  const float x = p.x + s * float(o.pozisyon);
  dl->AddLine(ImVec2(x, p.y - 2), ImVec2(x, p.y + 24), 0xffffffff, 2);
  dl->AddCircleFilled(ImVec2(x, p.y - 2), 3, 0xffffffff);
  dl->AddRect(p, ImVec2(p.x + w, p.y + 22), ImGui::GetColorU32(ImGuiCol_Border), 3, 0, 1);
  ImGui::InvisibleButton("##timeline", ImVec2(w, 22));
  if (ImGui::IsItemActive() || ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
    // Picks the nearest point. On a 400 pixel strip with 101 points, a click 203 pixels in gives
    // 50.75, plus 0.5 and cut to 51. The clamp covers a drag that leaves the strip, and playback
    // stops so that it does not move the position away again.
    const float t = (ImGui::GetIO().MousePos.x - p.x) / w;
    o.pozisyon = std::clamp(static_cast<int>(t * float(n - 1) + 0.5f), 0, n - 1);
    o.yon = 0;
    o.birikim = 0;
  }
  for (HareketSinifi k = 0; k < 4; ++k) {
    if (k) ImGui::SameLine();
    lejantOgesiCiz(k);
  }
}

void simGostergeleriCiz(cam::CamSistemi& cam, const SimOynatma& o) {
  const auto& nk = o.program.noktalar;
  if (nk.empty()) {
    ImGui::TextColored(kSonuk, "Nokta yok");
    return;
  }
  const int poz = std::clamp(o.pozisyon, 0, int(nk.size()) - 1);
  const SimNoktasi& P = nk[size_t(poz)];
  ImGui::TextColored(kVurgu, "%s", noktaKaydiAdi(o.program, poz));
  ImGui::SameLine();
  ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(hareketSinifiRengi(P.sinif)), "· %s",
                     hareketSinifiAdi(P.sinif));
  if (const cam::Takim* t = cam.takimBul(P.takimNo))
    ImGui::Text("Takım: T%d %s (Ø%.2f)", t->numara, t->ad.c_str(), t->cap);
  else
    ImGui::Text("Takım: T%u", static_cast<unsigned>(P.takimNo));
  const Vec3<double>& a = P.eksen;
  // The first angle is the tilt away from Z, the second the direction in the XY plane. An axis
  // along Z gives 0 and 0, one along X gives 90 and 0.
  ImGui::Text("Üst açı: %.1f°   Alt açı: %.1f°", std::atan2(std::hypot(a.x, a.y), a.z) * 180 / kPiD,
              std::atan2(a.y, a.x) * 180 / kPiD);
  // For a unit vector, 0.99 accepts an axis within about 8 degrees of a principal one, in either
  // direction.
  const char* eksen = std::fabs(a.z) > 0.99   ? "Z"
                      : std::fabs(a.x) > 0.99 ? "X"
                      : std::fabs(a.y) > 0.99 ? "Y"
                                              : "Serbest";
  ImGui::Text("İşleme Ekseni: %s   Kaçma X/Y/Z: %.3f / %.3f / %.3f", eksen, a.x, a.y, a.z);
  // The position as the NC program writes it: in the machining axis system of the record's set-up.
  ImGui::SeparatorText("Konum & Hız");
  // The last record that starts at or before the position owns it, which relies on the records
  // being listed in the order of their first points.
  const SimOperasyonu* kayit = nullptr;
  for (const SimOperasyonu& e : o.program.operasyonlar)
    if (e.baslangic <= o.pozisyon) kayit = &e;
  const cam::PartOperasyon* po = kayit ? cam.kayitParcaOpu({kayit->tur, kayit->id}) : nullptr;
  const Vec3<double> m = kayit ? cam.makineKoordinati({kayit->tur, kayit->id}, P.konum) : P.konum;
  ImGui::Text("X: %8.3f   Y: %8.3f   Z: %8.3f", m.x, m.y, m.z);
  if (po)
    ImGui::TextColored(kSonuk, "Makine ekseni (%s) — NC programı gibi", cam::isOfsetiAdi(po->isOfseti));
  else
    ImGui::TextColored(kSonuk, "Dünya koordinatları (parça operasyonu yok)");
  ImGui::Text("İlerleme: %.0f mm/dk   Devir: %.0f rpm", P.ilerleme, P.devir);
  ImGui::SeparatorText("Süre");
  const double top = o.program.toplamSure;
  // The total can be zero, for example when no point moves, hence the test before dividing.
  ImGui::Text("Geçen: %.2f dk / Toplam: %.2f dk  (%%%.0f)", P.gecenSure, top,
              top > 1e-9 ? P.gecenSure / top * 100 : 0.0);
  ImGui::Text("Nokta: %d / %d", o.pozisyon + 1, int(nk.size()));
}

// What the checks found, forgotten: the stock is cut again from its start.
void bulgulariSifirla(KutukSimDurumu& k) {
  // ilkTemasTutucu needs no reset: kutukOy sets it at the first contact after the count is zero,
  // and it is shown only while the count is above zero.
  k.carpismaSayisi = 0;
  k.carpismaNoktalari.clear();
  k.temasSayisi = 0;
  k.temasNoktalari.clear();
  k.dalmaSayisi = 0;
  k.dalmaNoktalari.clear();
  k.ilkDalmaDerinligi = 0;
  k.erisimSayisi = 0;
  k.erisimNoktalari.clear();
  k.ilkErisim = k.ilkKesiciBoyu = 0;
  k.derinDelikSayisi = 0;
  k.derinDelikNoktalari.clear();
  k.ilkDerinDelik = k.ilkTekDarbeSiniri = 0;
}

// The stock no longer matches the settings (another engine, device or resolution) or the program:
// the engine, its figures and its node in the scene go, the settings stay.
void kutukBirak(Sahne* sahne) {
  KutukSimDurumu& k = kutukDurumu();
  // The node may already have been deleted from the scene by other means, so it is looked up
  // first. Callers whose scene content is going away pass null and leave the node alone.
  if (sahne && k.meshVarlik != 0 && sahne->dugum(k.meshVarlik)) sahne->sil(k.meshVarlik);
  k.motor.reset();
  k.denetimler.clear();
  k.hazir = false;
  k.gpuMotoru = false;
  k.meshVarlik = 0;
  k.meshKirli = false;
  k.islenen = 0;
  k.kaldirilanHacim = 0;
  k.stokOyulan = 0;
  k.sonGecerli = false;
  bulgulariSifirla(k);
  k.parcaUcgenleri.clear();
  k.sonaKadar = false;
  k.govdeUcgenleri.clear();
  k.mesaj.clear();
}
void kutukBirak(Sahne& sahne) { kutukBirak(&sahne); }

// Translates the index of the engine combo; anything other than 1 or 2 gives the tri-dexel engine.
uint8_t kutukMotorTuru(int kip) {
  return kip == 1 ? kutuk::kMotorZBuffer6 : kip == 2 ? kutuk::kMotorSdf : kutuk::kMotorDexel3;
}

// Draws the stock settings, the cutting controls and the findings. A change of engine, device or
// resolution drops the stock at once, and it comes back only through the set-up button. The long
// run is merely switched on here; kutukSonaKadarAdim does the work.
void kutukBolumu(cam::CamSistemi& cam, Sahne& sahne, VulkanBaglam* vulkan, SimOynatma& o) {
  KutukSimDurumu& k = kutukDurumu();
  static const char* const kipler[] = {"Dexel3 (kanonik)", "ZBuffer6 (hızlı)", "SDF+MC (yüksek kalite)"};
  ImGui::SetNextItemWidth(-1);
  if (ImGui::Combo("##kutukKip", &k.motorKipi, kipler, 3)) kutukBirak(sahne);
  if (k.motorKipi == 1) {
    // Cleared and not just hidden, so kutukKur does not ask for a GPU engine or report a fall-back
    // for this kind.
    k.gpu = false;
    ImGui::TextColored(kSonuk, "ZBuffer6 yalnız CPU");
  } else if (ImGui::Checkbox("GPU (Vulkan compute; düşerse CPU)", &k.gpu)) {
    kutukBirak(sahne);
  }
  ImGui::SetNextItemWidth(-1);
  if (ImGui::SliderFloat("##coz", &k.cozunurluk, 0.1f, 4.0f, "Çözünürlük: %.2f mm")) kutukBirak(sahne);
  ImGui::Separator();
  if (ImGui::Button("⬒ Kütük Kur", ImVec2(-1, 0))) kutukKur(cam, sahne, vulkan);
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Aktif Part Operation stoğundan (yoksa yol bbox + pay) kütük grid'i kur");
  // Taken after the controls above, which can drop or create the stock in this same frame.
  const bool hazir = k.hazir && k.motor;
  const int n = static_cast<int>(o.program.noktalar.size());
  ImGui::BeginDisabled(!hazir);
  ImGui::Checkbox("▶ Sim ile Oyma (replay senkron)", &k.senkron);
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("Oynatma ilerledikçe geçilen hamleler kütükten malzeme kaldırır");
  ImGui::SameLine();
  if (k.sonaKadar) {
    if (ImGui::Button("✕ İptal")) {
      k.sonaKadar = false;
      k.mesaj = "Sona kadar oyma iptal edildi (" + std::to_string(k.islenen) + " hamlede)";
    }
  } else if (ImGui::Button("⏩ Sona Kadar Oy")) {
    k.sonaKadar = true;
    k.mesaj.clear();
  }
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip(k.sonaKadar ? "Oymayı burada durdur" : "Tüm programı tek seferde işle (batch)");
  if (k.sonaKadar) {
    char metin[64];
    std::snprintf(metin, sizeof metin, "%d / %d hamle", k.islenen, std::max(0, n - 1));
    // With one point or none there are no moves, so the bar is shown full instead of dividing by
    // zero.
    ImGui::ProgressBar(n > 1 ? float(k.islenen) / float(n - 1) : 1.0f, ImVec2(-1, 0), metin);
  }
  ImGui::SetNextItemWidth(140);
  ImGui::SliderInt("Batch/kare", &k.kareBasina, 1, 512, "%d");
  ImGui::Text("Kaldırılan hacim: %.1f mm³ (%.2f cm³)", k.kaldirilanHacim, k.kaldirilanHacim / 1000);
  // The tri-dexel's figure is the mean of what its three ray families lost: each shown, to be
  // checked (a body-offset stock's carving is in them too, so then they are not shown).
  if (const auto* dexel = dynamic_cast<const kutuk::Dexel3Motoru*>(k.motor.get());
      dexel && k.stokOyulan == 0 && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip(
        "X ışınları %.1f · Y ışınları %.1f · Z ışınları %.1f mm³ kaybetti; hacim üçünün ortalaması",
        dexel->izgaraKaldirilan(0), dexel->izgaraKaldirilan(1), dexel->izgaraKaldirilan(2));
  ImGui::Text("İşlenen: %d / %d hamle", k.islenen, std::max(0, n - 1));
  if (k.carpismaSayisi > 0)
    ImGui::TextColored(kKirmizi, "⚠ Çarpışma: %d hızlı hareket malzemeden geçti", k.carpismaSayisi);
  if (k.temasSayisi > 0) {
    // The list cannot be empty here: kutukOy raises the count and appends the point together, and
    // bulgulariSifirla clears both.
    const int ilk = k.temasNoktalari.front();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(kKirmizi, "⚠ Çarpışma: %d hareketin %s parçaya değdi — ilk: \"%s\" nokta %d",
                       k.temasSayisi, k.ilkTemasTutucu ? "tutucusu" : "takımı", noktaKaydiAdi(o.program, ilk),
                       ilk);
    ImGui::PopTextWrapPos();
  }
  if (k.erisimSayisi > 0) {
    const int ilk = k.erisimNoktalari.front();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(
        kKirmizi,
        "⚠ Çarpışma: %d kesimde takımın sapı malzemeye girdi — kesici boyu %.2f mm, kesim %.2f mm "
        "derin — ilk: \"%s\" nokta %d",
        k.erisimSayisi, k.ilkKesiciBoyu, k.ilkErisim, noktaKaydiAdi(o.program, ilk), ilk);
    ImGui::PopTextWrapPos();
  }
  // Said only of moves that were cut: before a run nothing is known yet.
  if (k.islenen > 0 && k.carpismaSayisi == 0 && k.temasSayisi == 0 && k.erisimSayisi == 0)
    ImGui::TextColored(kSonuk, "Çarpışma yok");
  if (k.derinDelikSayisi > 0) {
    const int ilk = k.derinDelikNoktalari.front();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(
        kKirmizi,
        "⚠ Derin delik: %d delik tek darbede 3×D'den derin — ilk: \"%s\" nokta %d, %.2f mm (3×D "
        "%.2f mm) — Kademeli (G83) önerilir",
        k.derinDelikSayisi, noktaKaydiAdi(o.program, ilk), ilk, k.ilkDerinDelik, k.ilkTekDarbeSiniri);
    ImGui::PopTextWrapPos();
  }
  if (k.dalmaSayisi > 0) {
    const SimNoktasi& P = o.program.noktalar[size_t(k.dalmaNoktalari.front())];
    const char* ad = noktaKaydiAdi(o.program, k.dalmaNoktalari.front());
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(
        kKirmizi,
        "⚠ Dalma: %d ilerleme hareketi malzemeye kademe derinliğinden derin girdi — ilk: \"%s\" "
        "nokta %d, %.2f mm (kademe %.2f mm)",
        k.dalmaSayisi, ad, k.dalmaNoktalari.front(), k.ilkDalmaDerinligi, P.dalmaSiniri);
    ImGui::PopTextWrapPos();
  }
  if (auto* d = dynamic_cast<kutuk::Dexel3Motoru*>(k.motor.get())) {
    ImGui::TextColored(
        d->birlestirmeSayisi() != 0 ? kKirmizi : kSonuk, "Span birleştirme: %llu   Süpürme cap uyarısı: %s",
        static_cast<unsigned long long>(d->birlestirmeSayisi()), d->supurmeUyarisi() ? "VAR" : "yok");
  }
  ImGui::Separator();
  if (ImGui::Button("👁 Mesh Göster/Yenile",
                    ImVec2(std::max(40.0f, ImGui::GetContentRegionAvail().x - 100), 0)))
    kutukMeshGoster(sahne);
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("Güncel kütüğü sahnede gri mesh olarak göster (istek üzerine)");
  ImGui::SameLine();
  if (ImGui::Button("↺ Sıfırla", ImVec2(-1, 0))) kutukSifirla(sahne);
  ImGui::EndDisabled();
  if (!k.mesaj.empty()) {
    // The colour depends on words found in the message, so "Kütük kuruldu" is dim and "Kütük
    // kurulamadı ..." is red. Rewording a message can change its colour.
    const bool kotu =
        k.mesaj.find("hata") != std::string::npos || k.mesaj.find("değil") != std::string::npos ||
        k.mesaj.find("kurulamadı") != std::string::npos || k.mesaj.find("belirlenemedi") != std::string::npos;
    ImGui::TextColored(kotu ? kKirmizi : kSonuk, "%s", k.mesaj.c_str());
  }
  if (!hazir) ImGui::TextColored(kSonuk, "Önce 'Kütük Kur' ile grid'i oluştur.");
}

// The empty case is separate because clamp needs its upper bound to be no lower than its lower
// one, and n - 1 would be -1.
void pozisyonSinirla(SimOynatma& o) {
  const int n = static_cast<int>(o.program.noktalar.size());
  o.pozisyon = n == 0 ? 0 : std::clamp(o.pozisyon, 0, n - 1);
}

}  // namespace

const char* hareketSinifiAdi(HareketSinifi s) {
  switch (s) {
    case 0:
      return "İşleme";
    case 1:
      return "Yaklaşma";
    case 2:
      return "Uzaklaşma";
    case 3:
      return "Boşta";
    default:
      return "—";
  }
}

// In ImGui's default packing the bytes from the top are alpha, blue, green and red, so 0xff6ed246
// is a green and 0xff505ae6 a red.
uint32_t hareketSinifiRengi(HareketSinifi s) {
  switch (s) {
    case 0:
      return 0xff6ed246;
    case 1:
      return 0xff46cdeb;
    case 2:
      return 0xfff0a050;
    case 3:
      return 0xff505ae6;
    default:
      return 0xff8c8c8c;
  }
}

// Feed moves are classed by their kind, rapids by their direction. A rapid counts as leaving or
// approaching when it climbs or drops more than 0.05 and further than it travels sideways: from Z
// 2 straight up to Z 20 is 2, while 5 down over 30 sideways is 3.
HareketSinifi hareketSinifla(const cam::Hamle& h, const Vec3<double>& o) {
  if (h.tip == 1) return 0;
  if (h.tip == 2) return 1;
  if (h.tip != 0) return 3;
  const double dz = h.konum.z - o.z, d = std::hypot(h.konum.x - o.x, h.konum.y - o.y);
  if (dz > 0.05 && d < std::fabs(dz)) return 2;
  if (dz < -0.05 && d < std::fabs(dz)) return 1;
  return 3;
}

// Walks the records twice: first to count the moves and reserve room, then to append the points.
// The result has at least two points, because the demo path replaces anything shorter.
SimProgrami simProgramiKur(cam::CamSistemi& cam, cam::KayitTuru tur, uint32_t kimlik) {
  SimProgrami p;
  size_t yer = 8;
  kayitlariGez(cam, tur, kimlik,
               [&](cam::KayitTuru, uint32_t, const std::string&, const cam::TakimYolu& y, int32_t, double,
                   const Vec3<double>&, double) { yer += y.hamleler.size(); });
  p.noktalar.reserve(yer);
  double sure = 0;
  kayitlariGez(cam, tur, kimlik,
               [&](cam::KayitTuru t, uint32_t id, const std::string& ad, const cam::TakimYolu& y,
                   int32_t takimNo, double devir, const Vec3<double>& eksen, double dalma) {
                 // A path of one move or none has nothing to play and gets no entry in the record
                 // list either.
                 if (y.hamleler.size() <= 1) return;
                 const size_t ilk = p.noktalar.size();
                 // What the writer refuses is played but not cut.
                 std::string hata = cam.yazimHatasi({t, id});
                 // Worked out before the next line moves the text into the record.
                 const bool kesilmez = !hata.empty();
                 p.operasyonlar.push_back({t, id, ad, static_cast<int>(ilk), std::move(hata)});
                 noktalariEkle(p, y.hamleler, id, takimNo, devir, eksen, sure, dalma);
                 const cam::PartOperasyon* po = cam.kayitParcaOpu({t, id});
                 // These fields are what kutukOy goes by: a different kurulum ends a continuous
                 // sweep, and kesilmez skips the cut. The set-up id is 0 for a record without one.
                 for (size_t n = ilk; n < p.noktalar.size(); ++n) {
                   p.noktalar[n].kurulum = po ? po->kimlik : 0;
                   p.noktalar[n].kesilmez = kesilmez;
                 }
               });
  if (p.noktalar.size() < 2) {
    p = SimProgrami{};
    demoYolKur(p);
  }
  // The total is known only after the last record, so it is copied to the points in a pass of its
  // own.
  p.toplamSure = p.noktalar.empty() ? 0 : p.noktalar.back().gecenSure;
  for (SimNoktasi& n : p.noktalar) n.toplamSure = p.toplamSure;
  return p;
}

// The returned pointer refers to the record's own name and holds until the program is rebuilt.
const char* noktaKaydiAdi(const SimProgrami& p, int nokta) {
  const char* ad = "—";
  for (const SimOperasyonu& e : p.operasyonlar)
    if (e.baslangic <= nokta) ad = e.ad.c_str();
  return ad;
}

// Created on first use and kept for the whole process, so settings such as the speed outlive a
// closed window.
SimOynatma& simOynatma() {
  static SimOynatma o;
  return o;
}

KutukSimDurumu& kutukDurumu() {
  static KutukSimDurumu k;
  return k;
}

void oynatmaIlerlet(SimOynatma& o, double dt) {
  const int n = static_cast<int>(o.program.noktalar.size());
  if (o.yon == 0 || n < 2) return;
  o.birikim += dt * o.simHizi * (o.reelYuzde / 100.0);
  while (o.birikim >= 1) {
    o.birikim -= 1;
    o.pozisyon += o.yon;
    if (o.pozisyon <= 0) {
      o.pozisyon = 0;
      o.yon = 0;
      break;
    }
    if (o.pozisyon >= n - 1) {
      o.pozisyon = n - 1;
      o.yon = 0;
      break;
    }
  }
}

// Builds the new engine in a local and puts it into the shared state only once its set-up has
// succeeded. The failure paths leave a message and hazir false, which is enough to keep the other
// functions from cutting or drawing.
void kutukKur(cam::CamSistemi& cam, Sahne& sahne, VulkanBaglam* vulkan) {
  KutukSimDurumu& k = kutukDurumu();
  const SimProgrami& p = simOynatma().program;
  k.mesaj.clear();
  std::unique_ptr<kutuk::KutukSimMotoru> yeni;
  const uint8_t tur = kutukMotorTuru(k.motorKipi);
  bool gpuMotoru = false;
  if (k.gpu && tur != kutuk::kMotorZBuffer6 && vulkan) {
    yeni = tur == kutuk::kMotorDexel3 ? kutuk::dexel3GpuMotoruOlustur(*vulkan)
                                      : kutuk::sdfGpuMotoruOlustur(*vulkan);
    // A returned engine is not taken as proof of GPU use; its actual type decides. If it is
    // neither GPU class it is discarded below and a CPU engine is made instead.
    gpuMotoru = yeni && (dynamic_cast<kutuk::Dexel3GpuMotoru*>(yeni.get()) ||
                         dynamic_cast<kutuk::SdfGpuMotoru*>(yeni.get()));
  }
  if (k.gpu && tur != kutuk::kMotorZBuffer6 && !gpuMotoru) {
    k.mesaj = "GPU hazır değil — CPU kütük motoruna düşüldü";
    yeni.reset();
  }
  if (!yeni) yeni = kutuk::kutukMotoruOlustur(tur);
  if (!yeni) {
    k.mesaj = "Bu kip henüz gelmedi (motor yok)";
    k.hazir = false;
    return;
  }
  cam::Stok stok;
  if (const cam::PartOperasyon* po = cam.parcaOpBul(cam.aktifParcaOp)) stok = po->stok;
  // A body-offset stock is the source body grown by the allowance: its box is set up, then the
  // material outside the grown body is cut away.
  std::vector<Vec3<float>> ucgenler;
  if (stok.tip == 2) {
    ucgenler = govdeUcgenleri(sahne, stok.kaynakGovde);
    if (ucgenler.empty()) {
      k.mesaj = "Gövde ofset stoğu kurulamadı: kaynak gövde yok (Part Operation → Stok → 🎯)";
      k.hazir = false;
      return;
    }
  }
  const SinirKutusu sinir =
      stok.tip == 2 ? kutuk::govdeOfsetSiniri(ucgenler, stok.pay) : kutukSiniriBul(cam, p);
  if (!sinir.gecerli()) {
    k.mesaj = "Kütük sınırı belirlenemedi (stok yok + yol boş)";
    k.hazir = false;
    return;
  }
  const double coz = k.cozunurluk > 0.001f ? k.cozunurluk : 1.0;
  cam::Stok kurulan = stok;
  // The engine receives a body-offset stock as a plain box; the shape is carved out of it
  // afterwards by govdeOfsetiOy.
  if (stok.tip == 2) kurulan.tip = 0;
  if (!yeni->kur(kurulan, sinir, coz)) {
    k.mesaj = "Kütük kurulamadı (geçersiz stok/sınır)";
    k.hazir = false;
    return;
  }
  // Kept so that kutukSifirla can carve the same body again without going back to the source body.
  k.govdeUcgenleri = std::move(ucgenler);
  k.parcaUcgenleri = parcaUcgenleriTopla(sahne);
  k.govdePayi = stok.pay;
  k.sinir = sinir;
  k.stokOyulan = 0;
  if (!k.govdeUcgenleri.empty()) {
    kutuk::govdeOfsetiOy(*yeni, k.govdeUcgenleri, k.govdePayi, sinir, coz);
    // The engine counts this carving as removed volume. It is remembered here and subtracted in
    // kutukOy, so the figure shown is what the tools removed.
    k.stokOyulan = yeni->kaldirilanHacim();
  }
  k.motor = std::move(yeni);
  k.gpuMotoru = gpuMotoru;
  // The checks' stocks are made per set-up as its records come.
  k.motorMin = {sinir.min.x, sinir.min.y, sinir.min.z};
  k.motorMaks = {sinir.maks.x, sinir.maks.y, sinir.maks.z};
  k.denetimler.clear();
  k.hazir = true;
  k.islenen = 0;
  k.kaldirilanHacim = 0;
  k.meshKirli = true;
  k.sonGecerli = false;
  bulgulariSifirla(k);
  // A message already there says that the CPU engine took over, and it should stay visible.
  if (k.mesaj.empty()) k.mesaj = "Kütük kuruldu";
}

// Cuts the moves after `islenen` up to point `hedef`, at most kareBasina of them per call: with 10
// done, a target of 500 and 64 per call, it cuts moves 11 to 74. A target at or behind `islenen`
// does nothing, so playing backwards does not put material back.
void kutukOy(cam::CamSistemi& cam, int hedef) {
  KutukSimDurumu& k = kutukDurumu();
  if (!k.hazir || !k.motor) return;
  const auto& nk = simOynatma().program.noktalar;
  hedef = std::min(hedef, static_cast<int>(nk.size()) - 1);
  if (k.islenen >= hedef) return;
  int kesilen = 0;
  while (k.islenen < hedef && kesilen < k.kareBasina) {
    const int j = k.islenen + 1;
    const SimNoktasi& P = nk[size_t(j)];
    // Counted before the test below, so a refused record uses up the batch and cannot hold the
    // loop in place.
    ++kesilen;
    k.islenen = j;
    // A record the writer refuses is not cut; where the tool stands after it is not known.
    if (P.kesilmez) {
      // Makes the next cuttable move start afresh at its own point instead of sweeping from before
      // the skipped record.
      k.sonGecerli = false;
      continue;
    }
    const kutuk::TakimGeo g = noktaTakimGeo(cam, P);
    // The tool as the writer's checks take it (its radius and end, its cutting length); its holder
    // from the end of the cutting length up, as wide as the shank or the cutter.
    const cam::Takim* t = cam.takimBul(P.takimNo);
    const cam::HaritaTakimi takim = t ? cam::haritaTakimi(*t) : cam::HaritaTakimi{};
    // Without a cutting length the holder is taken to start one diameter above the tip: at 10 mm
    // for a radius of 5.
    const double tutucuBoyu = takim.kesiciBoyu > 0 ? takim.kesiciBoyu : 2 * takim.r;
    const double tutucuR = t ? 0.5 * std::max(t->sapCapi, t->cap) : 0.0;
    // The move in its set-up's frame, on that set-up's stock. A change of set-up is a re-clamp:
    // the tool is brought to the new set-up's first point by the machine, nothing is swept from
    // the last set-up's last point.
    const bool bitisik = k.sonGecerli && k.sonKurulum == P.kurulum;
    KutukSimDurumu::KurulumStogu* s = denetimStogu(cam, k, P.kurulum);
    cam::StokHaritasi* harita = bitisik && s ? s->harita.get() : nullptr;
    // When the move does not join the last one, a and b are the same point, so the contact check
    // further down tests only where the tool arrives.
    const Vec3<double> a = s ? cam::makineKoordinati(&s->cerceve, bitisik ? k.sonKonum : P.konum) : P.konum;
    const Vec3<double> b = s ? cam::makineKoordinati(&s->cerceve, P.konum) : P.konum;
    // Without a joined last position the tool is only applied at its point; there is no move to
    // judge.
    if (!bitisik) {
      k.motor->takimUygula(P.konum, g);
    } else if (!P.hizli) {
      // The writer's judgement of the cut, on the stock as it stood before it.
      const cam::KesimHukmu h =
          harita ? harita->kesimiDenetle(a, b, takim, P.dalmaSiniri) : cam::KesimHukmu{};
      if (h.dalma > 0) {
        // The depth is stored for the first finding only, to go with the first point that
        // kutukBolumu names; later ones just add to the count and the list.
        if (k.dalmaSayisi++ == 0) k.ilkDalmaDerinligi = h.dalma;
        k.dalmaNoktalari.push_back(j);
      }
      if (h.erisim > 0) {
        if (k.erisimSayisi++ == 0) {
          k.ilkErisim = h.erisim;
          k.ilkKesiciBoyu = takim.kesiciBoyu;
        }
        k.erisimNoktalari.push_back(j);
      }
      if (h.tekDarbe > 0) {
        if (k.derinDelikSayisi++ == 0) {
          k.ilkDerinDelik = h.tekDarbe;
          k.ilkTekDarbeSiniri = cam::tekDarbeSiniri(takim);
        }
        k.derinDelikNoktalari.push_back(j);
      }
      k.motor->sweptUygula(k.sonKonum, P.konum, g);
      // Cut after kesimiDenetle has judged the move; the other way round, the material in question
      // would already be gone.
      if (harita) harita->kes(a, b, takim);
    } else {
      // A rapid that meets material is a collision, counted and marked at its point; the engine
      // shows what it would cut.
      Vec3<double> nerede;
      if (harita && harita->hizliCarpar(a, b, takim, nerede)) {
        ++k.carpismaSayisi;
        k.carpismaNoktalari.push_back(j);
      }
      // The engine removes this material but the check map does not, so later moves are still
      // judged against it.
      k.motor->sweptUygula(k.sonKonum, P.konum, g);
    }
    // The tool or its holder touching the part is a collision, whatever the move.
    if (s && s->parca) {
      constexpr double kTemasToleransi = 0.02;  // mm below the part's top taken as touching it
      // Lifts the path from the tool tip to the lower end of the holder, along Z of the set-up's
      // frame.
      const Vec3<double> h{0, 0, tutucuBoyu};
      Vec3<double> nerede;
      const bool kesici = s->parca->temasEder(a, b, takim, kTemasToleransi, nerede);
      // The holder is tested only when the cutter does not touch, so a move adds at most one
      // contact, and the first one is put down to the holder only if the cutter was clear.
      if (kesici || s->parca->temasEder(a + h, b + h, {tutucuR}, kTemasToleransi, nerede)) {
        if (k.temasSayisi++ == 0) k.ilkTemasTutucu = !kesici;
        k.temasNoktalari.push_back(j);
      }
    }
    // Remembered in world coordinates together with the set-up, as the start of the next move.
    k.sonKurulum = P.kurulum;
    k.sonKonum = P.konum;
    k.sonGecerli = true;
  }
  k.kaldirilanHacim = k.motor->kaldirilanHacim() - k.stokOyulan;
  if (kesilen > 0) k.meshKirli = true;
}

// Does one frame's share of the run to the end and returns true while moves remain, which makes
// the caller ask for another frame. It switches itself off at the end or when the stock is gone.
bool kutukSonaKadarAdim(cam::CamSistemi& cam, Sahne& sahne) {
  KutukSimDurumu& k = kutukDurumu();
  if (!k.sonaKadar) return false;
  const int son = static_cast<int>(simOynatma().program.noktalar.size()) - 1;
  if (!k.hazir || !k.motor) {
    k.sonaKadar = false;
    return false;
  }
  const auto bas = std::chrono::steady_clock::now();
  // The time is checked after a batch, so each frame makes progress even if one batch takes longer
  // than the limit.
  do {
    kutukOy(cam, son);
  } while (k.islenen < son &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count() <
               k.sonaKadarKareMs);
  if (k.islenen < son) return true;
  k.sonaKadar = false;
  // The mesh is extracted once at the end of the run and not after each slice.
  kutukMeshGoster(sahne);
  k.mesaj = "Program sona kadar oyuldu (" + std::to_string(k.islenen) + " hamle)";
  return false;
}

// Turns the engine's current stock into a mesh node in the scene. With nothing left to draw, the
// old node is removed so that it does not go on showing material that was cut away.
void kutukMeshGoster(Sahne& sahne) {
  KutukSimDurumu& k = kutukDurumu();
  if (!k.hazir || !k.motor) return;
  kutuk::MeshVeri m;
  k.motor->meshCikar(m);
  if (m.vertexSayisi() == 0 || !m.sinir.gecerli()) {
    if (k.meshVarlik != 0) sahne.sil(k.meshVarlik);
    k.meshVarlik = 0;
    k.meshKirli = false;
    return;
  }
  geometri::UcgenAgi ag;
  ag.kosesler.resize(m.vertexSayisi());
  for (size_t i = 0; i < ag.kosesler.size(); ++i) {
    geometri::AgKosesi& v = ag.kosesler[i];
    // The engine gives flat arrays with three floats per vertex, so vertex 2 is at 6, 7 and 8.
    v.konum = {m.pozisyonlar[3 * i], m.pozisyonlar[3 * i + 1], m.pozisyonlar[3 * i + 2]};
    v.normal = {m.normaller[3 * i], m.normaller[3 * i + 1], m.normaller[3 * i + 2]};
    v.renk = kKutukRengi;
    v.yuz = 0;
  }
  ag.indeksler = std::move(m.indeksler);
  ag.sinir = m.sinir;
  // The node is updated in place: no new entity (and no add and remove events) per refresh.
  if (k.meshVarlik == 0 || !sahne.dugum(k.meshVarlik) ||
      !sahne.agGovdesiGuncelle(k.meshVarlik, ag, geometri::KenarCizgileri{}, geometri::KoseNoktalari{})) {
    // Reached when the node is gone or refused the update. A node that still exists is deleted
    // first, so there are never two stocks in the scene.
    if (k.meshVarlik != 0 && sahne.dugum(k.meshVarlik)) sahne.sil(k.meshVarlik);
    k.meshVarlik = sahne.agGovdesiEkle("Kütük Simülasyon", VARLIK_YOK, kKutukRengi, std::move(ag),
                                       geometri::KenarCizgileri{}, geometri::KoseNoktalari{});
  }
  // The stock is there to be seen: a pick of the part's faces or bodies passes through it.
  if (Dugum* d = sahne.dugum(k.meshVarlik)) d->secilmez = true;
  k.meshKirli = false;
}

// Returns to the uncut stock but keeps the engine and the settings, unlike kutukBirak. With
// senkron on, the next frame starts cutting again towards the current position.
void kutukSifirla(Sahne& sahne) {
  KutukSimDurumu& k = kutukDurumu();
  if (k.motor) {
    k.motor->sifirla();
    // Back to the body-offset stock, not to its box.
    if (!k.govdeUcgenleri.empty()) {
      kutuk::govdeOfsetiOy(*k.motor, k.govdeUcgenleri, k.govdePayi, k.sinir,
                           k.cozunurluk > 0.001f ? k.cozunurluk : 1.0);
      // Measured again after the new carving, because kutukOy subtracts it from the engine's
      // figure.
      k.stokOyulan = k.motor->kaldirilanHacim();
    }
  }
  // The check maps carry the cuts too; denetimStogu makes them anew as moves come, from the part
  // triangles that are kept.
  k.denetimler.clear();
  k.islenen = 0;
  k.kaldirilanHacim = 0;
  k.sonGecerli = false;
  k.meshKirli = true;
  bulgulariSifirla(k);
  k.sonaKadar = false;
  if (k.meshVarlik != 0) sahne.sil(k.meshVarlik);
  k.meshVarlik = 0;
  k.mesaj = "Kütük sıfırlandı";
}

}  // namespace zerka::cam_pencere

namespace zerka {

using namespace cam_pencere;

void camSimKutugunuBirak() {
  kutukBirak(nullptr);  // the node goes with its document
}

// Leaves the window's open state and the speeds alone. If the window is open, the empty program
// makes camSimPaneliCiz build a new one at its next draw.
void camSimulasyonunuSifirla() {
  kutukBirak(nullptr);  // the node goes with the scene's content
  SimOynatma& o = simOynatma();
  o.program = SimProgrami{};
  o.pozisyon = 0;
  o.yon = 0;
  o.birikim = 0;
}

// Closes the simulation window without touching its program or stock.
void camPencereleriniKapat() {
  camOperasyonPencereleriniKapat();
  takimPencereleriniKapat();
  takimEkseniPencereleriniKapat();
  parcaOpPencereleriniKapat();
  ncYazimDurumunuSifirla();
  simOynatma().acik = false;
  ofsetDuzenleme() = {};
}

// Can be called while the window is open: it switches to the new record, or to the whole program
// for id 0. Clearing the points is what makes camSimPaneliCiz rebuild the program.
void camSimulasyonuAc(cam::KayitTuru tur, uint32_t kimlik) {
  SimOynatma& o = simOynatma();
  o.acik = true;
  o.tur = tur;
  o.kimlik = kimlik;
  o.program.noktalar.clear();
  o.pozisyon = 0;
  o.yon = 0;
  o.birikim = 0;
}

// Works in a fixed order: rebuild if needed, advance playback, cut, then draw. The window
// therefore shows the position and the stock already brought up to date in this frame.
void camSimPaneliCiz(Cekirdek&, Sahne& sahne, cam::CamSistemi& cam, VulkanBaglam* vulkan) {
  SimOynatma& o = simOynatma();
  if (!o.acik) return;
  KutukSimDurumu& k = kutukDurumu();
  if (o.program.noktalar.empty()) {
    o.program = simProgramiKur(cam, o.tur, o.kimlik);
    o.pozisyon = 0;
    o.yon = 0;
    o.birikim = 0;
    // The stock was cut by the previous program, so its counts and point indices mean nothing for
    // the new one.
    kutukBirak(sahne);
  }
  pozisyonSinirla(o);
  // Work under way goes on and asks for the next frame whether or not the window is drawn
  // (collapsed, or scrolled out of its section): it never waits for input.
  oynatmaIlerlet(o, ImGui::GetIO().DeltaTime);
  // Tested after the advance, so no further frame is requested once playback has reached an end.
  if (o.yon != 0) kareIste(2);
  pozisyonSinirla(o);
  if (kutukSonaKadarAdim(cam, sahne)) kareIste(2);
  if (k.senkron && k.hazir && k.motor) {
    kutukOy(cam, o.pozisyon);
    if (k.meshKirli) kutukMeshGoster(sahne);
  }
  const int n = static_cast<int>(o.program.noktalar.size());
  camPenceresiYeri(ImVec2(420, 460));
  ui::ustteTutPencereSinifi(o.ustte);
  // ImGui needs End even when Begin returns false.
  if (!ImGui::Begin("🎬 CAM Simülasyon###cam_sim", &o.acik, ImGuiWindowFlags_None)) {
    ImGui::End();
    return;
  }
  ui::ustteTutDugmesi("cam_sim", &o.ustte);
  if (o.program.demo)
    ImGui::TextColored(kKirmizi, "Hesaplanmış yol yok — DEMO yol gösteriliyor");
  else
    ImGui::TextColored(kSonuk, "%d operasyon · %d nokta", int(o.program.operasyonlar.size()), n);
  for (const SimOperasyonu& e : o.program.operasyonlar)
    if (!e.yazimHatasi.empty()) {
      ImGui::PushTextWrapPos(0.0f);
      ImGui::TextColored(kKirmizi, "⚠ Kesilmez: %s", e.yazimHatasi.c_str());
      ImGui::PopTextWrapPos();
    }
  ImGui::Separator();
  // Leaves the cursor on the same line, which is also why the playback state text below lands
  // beside the last button.
  auto dugme = [](const char* etiket, const char* ipucu) {
    const bool b = ImGui::Button(etiket);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
    ImGui::SameLine();
    return b;
  };
  if (dugme("⏮", "Başa")) o.pozisyon = 0, o.yon = 0, o.birikim = 0;
  if (dugme("◀", "Geri oynat")) o.yon = -1, o.birikim = 0;
  if (dugme("⏸", "Dur")) o.yon = 0;
  if (dugme("▶", "İleri oynat")) o.yon = 1, o.birikim = 0;
  if (dugme("⏭", "Sona")) o.pozisyon = std::max(n - 1, 0), o.yon = 0, o.birikim = 0;
  if (o.yon > 0)
    ImGui::TextColored(kVurgu, "▶ oynatılıyor");
  else if (o.yon < 0)
    ImGui::TextColored(kVurgu, "◀ geri");
  else
    ImGui::TextColored(kSonuk, "⏸ durdu");
  ImGui::SetNextItemWidth(-1);
  ImGui::SliderInt("##simHizi", &o.simHizi, 1, 1000, "Sim Hızı: %d nk/sn");
  ImGui::SetNextItemWidth(-1);
  ImGui::SliderInt("##reel", &o.reelYuzde, 1, 200, "Reel İlerleme: %%%d");
  // With a single point there is nowhere to move to, so the slider is left out.
  if (n - 1 >= 1) {
    ImGui::SetNextItemWidth(-1);
    if (ImGui::SliderInt("##poz", &o.pozisyon, 0, n - 1, "Poz: %d")) o.yon = 0, o.birikim = 0;
  }
  ImGui::Spacing();
  zamanCizelgesiCiz(o);
  ImGui::SeparatorText("Göstergeler");
  simGostergeleriCiz(cam, o);
  // Folding this section hides only the controls; the cutting runs further up and goes on.
  if (ImGui::CollapsingHeader("Kütük Simülasyonu (Talaş Kaldırma)")) kutukBolumu(cam, sahne, vulkan, o);
  ImGui::End();
}

}  // namespace zerka
