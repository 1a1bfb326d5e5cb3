/*
 * Draws and drives a 3D manipulator that is either a world tripod in the corner of the view or a
 * compass attached to a point. Each frame pusulaCiz builds the view matrix and the mouse ray and
 * passes them to koseCiz or bagliCiz, which find the handle under the mouse, start a drag on a
 * press, apply it while the button is held and finish it on release. The state between frames is
 * in PusulaDurumu. Object drags change the scene node directly; the release sets degisti, and
 * pusulaKaydet then turns the transforms before and after into one operation. Dropping the red
 * square on a surface attaches the compass there.
 */
#include "zerka/kabuk/pusula.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/kutu.h"

namespace zerka {

namespace {

constexpr float PI = 3.14159265f;
constexpr ImU32 KIRMIZI_KARE = IM_COL32(235, 60, 60, 255);
constexpr ImU32 YUZEY_CIZGISI = IM_COL32(235, 60, 60, 220);
constexpr ImU32 IPUCU_RENGI = IM_COL32(255, 210, 120, 255);
constexpr ImU32 ETIKET_RENGI = IM_COL32(255, 220, 130, 255);
const char* const EKSEN_ADLARI[3] = {"U", "V", "W"};
const char* const HALKA_ADLARI[3] = {"Ru", "Rv", "Rw"};
const char* const DUNYA_ADLARI[3] = {"X", "Y", "Z"};
const Vec3<float> DUNYA_EKSENLERI[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
// Standard view for a click on a tripod end: +X right, +Y back, +Z top; -X left, -Y front, -Z bottom.
constexpr int POZ_GOR[3] = {3, 1, 4};
constexpr int NEG_GOR[3] = {2, 0, 5};

// Replaces the top byte, where ImGui's default colour layout keeps alpha: 0xFF112233 with 102
// becomes 0x66112233. alfa must lie in 0 to 255.
ImU32 alfali(ImU32 renk, int alfa) { return (renk & 0x00FFFFFFu) | (static_cast<ImU32>(alfa) << 24); }

Vec3<double> cift(const Vec3<float>& v) { return {v.x, v.y, v.z}; }

ImVec2 operator-(ImVec2 a, ImVec2 b) { return ImVec2(a.x - b.x, a.y - b.y); }
ImVec2 operator+(ImVec2 a, ImVec2 b) { return ImVec2(a.x + b.x, a.y + b.y); }

// Float products added in double, as a drag writes positions.
Vec3<double> kaydir(const Vec3<double>& p, const Vec3<float>& eksen, float t) {
  return {p.x + static_cast<double>(eksen.x * t), p.y + static_cast<double>(eksen.y * t),
          p.z + static_cast<double>(eksen.z * t)};
}

void ortaliMetin(ImDrawList* l, ImVec2 p, ImU32 renk, const char* metin) {
  const ImVec2 b = ImGui::CalcTextSize(metin);
  l->AddText(ImVec2(p.x - b.x * 0.5f, p.y - b.y * 0.5f), renk, metin);
}

// What one frame's handlers share: the view-projection matrix, the ray under the mouse and the
// view rectangle in pixels.
struct Cerceve {
  Mat4<float> vp;
  Isin isin;
  float x, y, w, h;
  ImVec2 ekran(const Vec3<float>& p) const { return ekranaIzdusum(vp, p, x, y, w, h); }
};

// The red square on its way to a surface: a line from where it left with a hint; on release the
// compass attaches to the surface under the pointer. False only for a release that hit nothing.
bool yuzeySurukle(PusulaDurumu& d, Sahne& sahne, ImDrawList* liste, const PusulaGirdisi& g, const Cerceve& c,
                  ImVec2 kaynak, const char* ipucu) {
  if (liste) {
    liste->AddLine(kaynak, g.fare, YUZEY_CIZGISI, 2.0f);
    liste->AddText(g.fare + ImVec2(12, -6), IPUCU_RENGI, ipucu);
  }
  // While the button is down the drag goes on and counts as success, so callers can read false as
  // a drop on nothing.
  if (g.solBasili) return true;
  d.yuzeySurukleme = false;
  Sahne::IsinVurus v;
  if (!sahne.isinAt(c.isin.baslangic, c.isin.yon, v) || v.varlik == VARLIK_YOK) return false;
  pusulayiYuzeyeBagla(d, sahne, v.varlik, v.nokta, v.normal);
  return true;
}

// The corner tripod.
void koseCiz(PusulaDurumu& d, Sahne& sahne, Kamera& kamera, ImDrawList* liste, const PusulaGirdisi& g,
             bool girdi, const Cerceve& c, bool* ustunde) {
  const ImVec2 C = tripodMerkezi(c.x, c.y, c.w);
  constexpr float R = 44.0f, DISK = TRIPOD_DISKI;
  const ImVec2 fare = g.fare;
  if (liste) {
    liste->AddCircleFilled(C, DISK, IM_COL32(18, 22, 30, 150), 48);
    liste->AddCircle(C, DISK, IM_COL32(90, 100, 120, 90), 48, 1.0f);
  }
  const Mat4<float> gorunum = kamera.gorunumMatrisi();
  // Places a view-space direction on the tripod by dropping its depth. The y sign is flipped
  // because screen y grows downwards: (0,1,0) at scale 1 lands 44 pixels above the centre.
  auto S = [&](const Vec3<float>& v, float s) { return ImVec2(C.x + v.x * R * s, C.y - v.y * R * s); };
  Vec3<float> dv[3];
  ImVec2 E[3];
  for (int i = 0; i < 3; ++i) {
    dv[i] = gorunum.yonDonustur(DUNYA_EKSENLERI[i]);
    E[i] = S(dv[i], 1.0f);
  }
  if (liste) {
    for (int i = 0; i < 3; ++i) {
      // Arc i is the quarter circle between the other two axes and takes the colour of axis i; for
      // X it runs from Y to Z.
      const int a = (i + 1) % 3, b = (i + 2) % 3;
      ImVec2 nok[15];
      for (int j = 0; j < 15; ++j) {
        const float t = j / 14.0f * PI * 0.5f;
        nok[j] = S(gorunum.yonDonustur(DUNYA_EKSENLERI[a] * std::cos(t) + DUNYA_EKSENLERI[b] * std::sin(t)), 0.74f);
      }
      liste->AddPolyline(nok, 15, alfali(PUSULA_RENKLERI[i], 102), 0, 1.6f);
    }
  }

  // Ends, far first, so the nearer end is drawn (and hovered) last.
  struct Uc {
    ImVec2 p;
    float derinlik;
    int eksen;
    bool pozitif;
  };
  Uc uclar[6];
  for (int i = 0; i < 3; ++i) {
    uclar[2 * i] = {E[i], dv[i].z, i, true};
    uclar[2 * i + 1] = {S(dv[i] * -1.0f, 1.0f), -dv[i].z, i, false};
  }
  // The stable sort keeps ends of equal depth in array order, so the choice between them does not
  // flicker.
  std::stable_sort(uclar, uclar + 6, [](const Uc& a, const Uc& b) { return a.derinlik < b.derinlik; });
  int ustEksen = -1;
  bool ustPozitif = false;
  for (const Uc& u : uclar) {
    const ImU32 renk = u.pozitif ? PUSULA_RENKLERI[u.eksen] : alfali(PUSULA_RENKLERI[u.eksen], 136);
    const float r = u.pozitif ? 9.0f : 6.0f;
    // The reach is 6 more than the drawn radius: 15 for a positive end, 12 for a negative one.
    // Later, nearer ends overwrite earlier hits.
    const bool uzerinde = girdi && manhattanMesafe2(fare, u.p) < r + 6.0f;
    if (uzerinde) {
      ustEksen = u.eksen;
      ustPozitif = u.pozitif;
      *ustunde = true;
    }
    if (!liste) continue;
    if (u.pozitif) liste->AddLine(C, u.p, renk, 2.6f);
    liste->AddCircleFilled(u.p, uzerinde ? r + 2.0f : r, renk, 20);
    if (u.pozitif) {
      liste->AddCircle(u.p, r, IM_COL32(255, 255, 255, 200), 20, 1.5f);
      ortaliMetin(liste, u.p, IM_COL32(255, 255, 255, 255), DUNYA_ADLARI[u.eksen]);
    }
  }

  int aday = -1;
  // An axis shaft can be grabbed only with something selected and no end under the mouse, so the
  // ends keep priority for choosing a view. The first shaft within 7 pixels wins, in the order X,
  // Y, Z.
  if (d.koseEksen < 0 && !sahne.seciliVarliklar().empty() && ustEksen < 0 && girdi) {
    for (int i = 0; i < 3 && aday < 0; ++i)
      if (noktaParcaMesafe2(fare, C, E[i]) < 7.0f) aday = i;
    if (aday >= 0) *ustunde = true;
  }

  const bool merkezUstunde = girdi && std::fabs(fare.x - C.x) < 15.0f && std::fabs(fare.y - C.y) < 15.0f;
  if (merkezUstunde || d.yuzeySurukleme) *ustunde = true;
  if (liste) {
    liste->AddRectFilled(C - ImVec2(9, 9), C + ImVec2(9, 9), KIRMIZI_KARE, 2.0f);
    liste->AddRect(C - ImVec2(9, 9), C + ImVec2(9, 9), IM_COL32(255, 255, 255, 200), 2.0f, 0, 1.5f);
  }
  const bool diskUstunde = girdi && mesafe2(fare, C) < DISK;
  if (diskUstunde) *ustunde = true;

  // Orbit drag; a release within 5 px of the press on an end glides to that end's view.
  if (d.koseDondurme) {
    *ustunde = true;
    if (g.solBasili) {
      kamera.dondur(g.hareket.x, g.hareket.y);
    } else {
      if (d.koseGorunum >= 0 && manhattanMesafe2(fare, d.koseBasmaNoktasi) < 5.0f) kamera.gorunumAyarla(d.koseGorunum);
      d.koseDondurme = false;
    }
  }

  // One press starts at most one drag. The centre square comes first, then a shaft, then the rest
  // of the disc, since these areas overlap.
  if (g.solTiklandi && d.koseEksen < 0 && !d.yuzeySurukleme && !d.koseDondurme) {
    if (merkezUstunde) {
      d.yuzeySurukleme = true;
    } else if (aday >= 0) {
      d.koseEksen = aday;
      const std::vector<VarlikId> secili = sahne.seciliVarliklar();
      // Only the first selected object is moved, even when several are selected.
      d.koseVarlik = secili.front();
      d.koseFareBaslangic = fare;
      d.koseEkranYonu = ImVec2(0.0f, 0.0f);
      const Vec3<float> yon = Vec3<float>{E[aday].x - C.x, E[aday].y - C.y, 0.0f}.birim();
      d.koseEkranYonu = ImVec2(yon.x, yon.y);
      d.koseDunyaEkseni = DUNYA_EKSENLERI[aday];
      if (const Dugum* n = sahne.dugum(d.koseVarlik)) {
        d.koseBaslangicKonum = n->donusum.konum;
        d.onceki = n->donusum;
        d.oncekiVarlik = d.koseVarlik;
        const Vec3<float> p{static_cast<float>(n->donusum.konum.x), static_cast<float>(n->donusum.konum.y),
                            static_cast<float>(n->donusum.konum.z)};
        // Pixels covered by one world unit along the axis at the object, measured once at the
        // press. The lower bound prevents a division by zero when the axis points at the viewer.
        d.koseBirimPiksel = std::max(mesafe2(c.ekran(p), c.ekran(p + d.koseDunyaEkseni)), 0.001f);
      } else {
        d.oncekiVarlik = VARLIK_YOK;
      }
    } else if (diskUstunde) {
      d.koseDondurme = true;
      d.koseBasmaNoktasi = fare;
      // Remembers the view of the end under the press, or -1 on bare disc, where a release then
      // changes nothing.
      d.koseGorunum = ustEksen < 0 ? -1 : (ustPozitif ? POZ_GOR[ustEksen] : NEG_GOR[ustEksen]);
    }
  }

  if (d.koseEksen >= 0) {
    *ustunde = true;
    Dugum* n = sahne.dugum(d.koseVarlik);
    if (n && g.solBasili) {
      const ImVec2 fark = fare - d.koseFareBaslangic;
      // Movement since the press along the drawn axis, in world units: 50 pixels at 10 pixels per
      // unit give 5. The position is always rebuilt from the start position, so rounding does not
      // build up over frames.
      const float t = (fark.x * d.koseEkranYonu.x + fark.y * d.koseEkranYonu.y) / d.koseBirimPiksel;
      n->donusum.konum = kaydir(d.koseBaslangicKonum, d.koseDunyaEkseni, t);
      if (liste) {
        char metin[32];
        std::snprintf(metin, sizeof metin, "%s: %.2f mm", DUNYA_ADLARI[d.koseEksen], t);
        liste->AddText(fare + ImVec2(12, -6), ETIKET_RENGI, metin);
      }
    }
    if (!g.solBasili) {
      d.koseEksen = -1;
      // A press that found no node left oncekiVarlik empty, so its release reports no change.
      if (d.oncekiVarlik != VARLIK_YOK && d.oncekiVarlik == d.koseVarlik) d.degisti = true;
    }
  }

  // A drop that hit no surface falls back to the highlighted object, and attaches there without a
  // surface frame.
  if (d.yuzeySurukleme && !yuzeySurukle(d, sahne, liste, g, c, C, "yüzeye bırak") &&
      sahne.vurgu.varlik != VARLIK_YOK) {
    pusulayiVarligaBagla(d, sahne, sahne.vurgu.varlik);
  }
}

// The attached compass. Returns false when it went back to the corner this frame.
bool bagliCiz(PusulaDurumu& d, Sahne& sahne, Kamera& kamera, ImDrawList* liste, const PusulaGirdisi& g, bool girdi,
              const Cerceve& c, bool* ustunde) {
  Dugum* n = sahne.dugum(d.varlik);
  if (!n) d.varlik = VARLIK_YOK;
  // The compass follows its object only while that object is selected. Otherwise it stays where it
  // was, and its handles move the compass alone.
  const bool varliktaMi = n && sahne.seciliMi(d.varlik);
  if (varliktaMi) {
    // A surface frame is stored in the object's own coordinates and carried along by its
    // transform. Without one, the compass takes the object's position and the world axes.
    if (d.yerelCerceve) {
      d.orijin = n->donusum.noktaDonustur(d.yerelOrijin);
      for (int i = 0; i < 3; ++i) d.eksenler[i] = n->donusum.yonDonustur(d.yerelEksenler[i]);
    } else {
      const Vec3<double>& k = n->donusum.konum;
      d.orijin = {static_cast<float>(k.x), static_cast<float>(k.y), static_cast<float>(k.z)};
      for (int i = 0; i < 3; ++i) d.eksenler[i] = DUNYA_EKSENLERI[i];
    }
  }

  // Scaled with the camera distance so that the compass keeps a similar size on screen while
  // zooming. A distance of 100 gives arms of 14, plane squares of 5.04 and a ring radius of 11.48.
  const float L = std::max(0.14f * kamera.mesafe(), 0.05f);
  const float L2 = 0.36f * L;
  const Vec3<float> O = d.orijin;
  const auto& A = d.eksenler;
  const ImVec2 c0 = c.ekran(O);
  ImVec2 uc[3], P1[3], P2[3], P3[3];
  for (int i = 0; i < 3; ++i) {
    const int a = (i + 1) % 3, b = (i + 2) % 3;
    uc[i] = c.ekran(O + A[i] * L);
    P1[i] = c.ekran(O + A[a] * L2);
    P2[i] = c.ekran(O + (A[a] + A[b]) * L2);
    P3[i] = c.ekran(O + A[b] * L2);
  }
  auto halkaNoktasi = [&](int i, float t) {
    const int a = (i + 1) % 3, b = (i + 2) % 3;
    return c.ekran(O + (A[a] * std::cos(t) + A[b] * std::sin(t)) * (0.82f * L));
  };

  const ImVec2 fare = g.fare;
  bool merkezUstunde = false;
  // Handle numbers: 0 to 2 are axes, 3 to 5 planes, 6 to 8 rings, and the remainder by 3 gives the
  // axis. A plane or ring belongs to the axis it is perpendicular to.
  int ustTutamac = -1;
  if (girdi) {
    merkezUstunde = std::fabs(fare.x - c0.x) < 13.0f && std::fabs(fare.y - c0.y) < 13.0f;
    if (d.aktifTutamac < 0 && !d.yuzeySurukleme && !merkezUstunde) {
      // Planes are tested first because two of their edges lie along the axes, whose 9 pixel reach
      // would otherwise cover much of the small squares.
      for (int i = 0; i < 3 && ustTutamac < 0; ++i)
        if (dortgenIcinde(fare, c0, P1[i], P2[i], P3[i])) ustTutamac = 3 + i;
      if (ustTutamac < 0) {
        float enIyi = 9.0f;
        for (int i = 0; i < 3; ++i) {
          const float m = noktaParcaMesafe2(fare, c0, uc[i]);
          if (m < enIyi) {
            enIyi = m;
            ustTutamac = i;
          }
        }
      }
      for (int i = 0; i < 3 && ustTutamac < 0; ++i) {
        ImVec2 onceki = halkaNoktasi(i, 0.0f);
        // The quarter ring is tested as 12 straight pieces, and the search ends at the first one
        // within 8 pixels.
        for (int s = 1; s <= 12 && ustTutamac < 0; ++s) {
          const ImVec2 p = halkaNoktasi(i, s / 12.0f * PI * 0.5f);
          if (noktaParcaMesafe2(fare, onceki, p) < 8.0f) ustTutamac = 6 + i;
          onceki = p;
        }
      }
    }
  }
  if (ustTutamac >= 0 || d.aktifTutamac >= 0 || merkezUstunde || d.yuzeySurukleme) *ustunde = true;

  if (g.solTiklandi && d.aktifTutamac < 0 && !d.yuzeySurukleme) {
    if (merkezUstunde) {
      d.yuzeySurukleme = true;
    } else if (ustTutamac >= 0) {
      d.aktifTutamac = ustTutamac;
      // Decided at the press, so a change of selection during the drag does not switch between
      // moving the object and moving the compass.
      d.varligiSurukle = varliktaMi;
      // The drag is measured against this frozen copy. d.orijin and d.eksenler follow the moving
      // object every frame, and measuring against them would feed the movement back into itself.
      d.suruklemeOrijini = O;
      d.suruklemeEksenleri = A;
      if (varliktaMi) {
        d.baslangicKonum = n->donusum.konum;
        d.baslangicDonus = n->donusum.donus;
        d.onceki = n->donusum;
        d.oncekiVarlik = d.varlik;
      } else {
        d.serbestOrijin = O;
        d.serbestEksenler = A;
      }
      const Vec3<float>& S = d.suruklemeOrijini;
      const auto& SA = d.suruklemeEksenleri;
      const int k = ustTutamac % 3;
      if (ustTutamac < 3) {
        // Stores where on the handle the press landed, so the object moves by the difference and
        // does not jump to the mouse.
        d.baslangicParametre = isinEksenYakinParametre(c.isin, S, SA[k]);
      } else if (ustTutamac < 6) {
        isinDuzlemKesisimi(c.isin, S, SA[(k + 1) % 3].capraz(SA[(k + 2) % 3]), d.baslangicNoktasi);
      } else {
        isinDuzlemKesisimi(c.isin, S, SA[k], d.baslangicNoktasi);
      }
    }
  }

  // Dropping the square in empty space detaches the compass. Nothing more is drawn in this frame.
  if (d.yuzeySurukleme && !yuzeySurukle(d, sahne, liste, g, c, c0, "yüzeye taşı / boşluğa bırak")) {
    pusulayiBirak(d);
    return false;
  }

  if (d.aktifTutamac >= 0 && g.solBasili) {
    Dugum* hedef = d.varligiSurukle ? sahne.dugum(d.varlik) : nullptr;
    const char* onek = hedef ? "" : "compass ";
    const Vec3<float>& S = d.suruklemeOrijini;
    const auto& SA = d.suruklemeEksenleri;
    const int k = d.aktifTutamac % 3;
    char metin[40];
    if (d.aktifTutamac < 3) {
      // Distance along the axis since the press: a parameter of 2.5 then and 6.0 now gives 3.5.
      const float t = isinEksenYakinParametre(c.isin, S, SA[k]) - d.baslangicParametre;
      if (hedef) {
        hedef->donusum.konum = kaydir(d.baslangicKonum, SA[k], t);
      } else {
        d.orijin = d.serbestOrijin + SA[k] * t;
      }
      std::snprintf(metin, sizeof metin, "%s%s: %.2f mm", onek, EKSEN_ADLARI[k], t);
      d.etiket = metin;
    } else if (d.aktifTutamac < 6) {
      Vec3<float> H;
      if (isinDuzlemKesisimi(c.isin, S, SA[(k + 1) % 3].capraz(SA[(k + 2) % 3]), H)) {
        const Vec3<float> fark = H - d.baslangicNoktasi;
        if (hedef) {
          hedef->donusum.konum = d.baslangicKonum + cift(fark);
        } else {
          d.orijin = d.serbestOrijin + fark;
        }
      }
      d.etiket = hedef ? "düzlemde taşı" : "compass düzlemde taşı";
    } else {
      Vec3<float> H;
      if (isinDuzlemKesisimi(c.isin, S, SA[k], H)) {
        const Vec3<float> r0 = d.baslangicNoktasi - S, r1 = H - S;
        // Signed angle about the axis from the press point to the current one, between -180 and
        // 180 degrees. About Z, from (1,0,0) to (0,1,0), it is atan2(1, 0), or 90 degrees.
        const float aci = std::atan2(r0.capraz(r1).nokta(SA[k]), r0.nokta(r1));
        if (hedef) {
          const Quat<double> q = Quat<double>::eksenAci(cift(SA[k]), aci);
          // Multiplying from the left turns the object about the frozen world-space axis rather
          // than its own. The normalisation keeps rounding from spoiling the unit length.
          hedef->donusum.donus = (q * d.baslangicDonus).birim();
          // The object's position circles the compass origin too, so the pivot stays still when
          // the compass sits on a surface away from that position.
          hedef->donusum.konum = cift(S) + q.dondur(d.baslangicKonum - cift(S));
        } else {
          const Quat<float> q = Quat<float>::eksenAci(SA[k], aci);
          for (int i = 0; i < 3; ++i) d.eksenler[i] = q.dondur(d.serbestEksenler[i]);
        }
        std::snprintf(metin, sizeof metin, "%s%s: %.1f°", onek, HALKA_ADLARI[k], aci * 57.2958f);
        d.etiket = metin;
      }
    }
  }
  if (d.aktifTutamac >= 0 && !g.solBasili) {
    // Set even if the object did not move; pusulaKaydet drops such empty changes.
    if (d.varligiSurukle) d.degisti = true;
    d.aktifTutamac = -1;
  }

  // Without a draw list the input above has still been handled, and just the drawing is skipped.
  if (!liste) return true;
  // During a drag the held handle alone is highlighted, whatever the mouse passes over.
  auto aktif = [&](int t) { return d.aktifTutamac == t || (d.aktifTutamac < 0 && ustTutamac == t); };
  for (int i = 0; i < 3; ++i) {
    ImVec2 nok[17];
    for (int s = 0; s < 17; ++s) nok[s] = halkaNoktasi(i, s / 16.0f * PI * 0.5f);
    liste->AddPolyline(nok, 17, PUSULA_RENKLERI[i], 0, aktif(6 + i) ? 3.5f : 2.0f);
  }
  for (int i = 0; i < 3; ++i) {
    // Plane square i takes the colour of the first of its two side axes, not of its normal.
    const ImU32 renk = PUSULA_RENKLERI[(i + 1) % 3];
    const bool ak = aktif(3 + i);
    liste->AddQuadFilled(c0, P1[i], P2[i], P3[i], alfali(renk, ak ? 170 : 85));
    liste->AddQuad(c0, P1[i], P2[i], P3[i], alfali(renk, 204), ak ? 2.0f : 1.0f);
  }
  for (int i = 0; i < 3; ++i) {
    const bool ak = aktif(i);
    liste->AddLine(c0, uc[i], PUSULA_RENKLERI[i], ak ? 4.0f : 2.5f);
    liste->AddCircleFilled(uc[i], ak ? 6.0f : 4.5f, PUSULA_RENKLERI[i], 16);
    liste->AddText(uc[i] + ImVec2(4, -6), PUSULA_RENKLERI[i], EKSEN_ADLARI[i]);
  }
  liste->AddRectFilled(c0 - ImVec2(6, 6), c0 + ImVec2(6, 6), KIRMIZI_KARE, 2.0f);
  liste->AddRect(c0 - ImVec2(6, 6), c0 + ImVec2(6, 6), IM_COL32(255, 255, 255, 210), 2.0f, 0, 1.5f);
  if (!d.etiket.empty()) liste->AddText(c0 + ImVec2(12, 10), ETIKET_RENGI, d.etiket.c_str());
  return true;
}

}  // namespace

// A point is inside when the three edge values do not have mixed signs, so either winding works
// and points on an edge count as inside.
bool ucgenIcinde(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c) {
  // A triangle seen edge-on has no face to grab: without this its three values vanish together on
  // the whole line through it, far past its corners.
  if (std::fabs(capraz2(a, b, c)) < 1e-6f) return false;
  const float d1 = capraz2(p, a, b), d2 = capraz2(p, b, c), d3 = capraz2(p, c, a);
  const bool eksi = d1 < 0 || d2 < 0 || d3 < 0;
  const bool arti = d1 > 0 || d2 > 0 || d3 > 0;
  return !(eksi && arti);
}

// Split along the diagonal from a to c, so the corners must be given in order around a convex
// outline.
bool dortgenIcinde(ImVec2 p, ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 d) {
  return ucgenIcinde(p, a, b, c) || ucgenIcinde(p, a, c, d);
}

// girdiIzni controls hovering and thereby new presses. A drag already begun carries on without it
// until the button is released.
void pusulaCiz(PusulaDurumu& d, Sahne& sahne, Kamera& kamera, ImDrawList* liste, const PusulaGirdisi& g,
               bool girdiIzni, float x, float y, float w, float h, float aspect, bool* pusulaUstunde) {
  bool yerel = false;
  bool* ustunde = pusulaUstunde ? pusulaUstunde : &yerel;
  *ustunde = false;
  d.etiket.clear();
  Cerceve c;
  c.vp = kamera.izdusum(aspect) * kamera.gorunumMatrisi();
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  // Maps the mouse to -1 to 1 across the view: with x 100 and w 800, a mouse x of 500 gives 0. w
  // and h must not be zero.
  c.isin = ekrandanIsin(c.vp.ters(), 2.0f * (g.fare.x - x) / w - 1.0f, 2.0f * (g.fare.y - y) / h - 1.0f);
  if (!d.bagli) {
    koseCiz(d, sahne, kamera, liste, g, girdiIzni, c, ustunde);
  } else {
    bagliCiz(d, sahne, kamera, liste, g, girdiIzni, c, ustunde);
  }
}

// Attaches without a surface frame. The object is also selected, because bagliCiz follows it only
// while it is selected.
void pusulayiVarligaBagla(PusulaDurumu& d, Sahne& sahne, VarlikId varlik) {
  d.bagli = true;
  d.yerelCerceve = false;
  d.varlik = varlik;
  d.aktifTutamac = -1;
  sahne.sec({varlik, 0}, false);
}

// Attaches with W along the surface normal. Origin and axes are kept in the object's coordinates,
// so they follow later moves and turns. An unknown object leaves the state as it was.
void pusulayiYuzeyeBagla(PusulaDurumu& d, Sahne& sahne, VarlikId varlik, Vec3<float> nokta, Vec3<float> normal) {
  const Dugum* n = sahne.dugum(varlik);
  if (!n) return;
  const DonusumBilesen& T = n->donusum;
  const Vec3<float> yerel = T.ters().noktaDonustur(nokta);
  // A normal is a direction, so the inverse rotation alone applies; for a unit quaternion that is
  // its conjugate.
  const Vec3<double> wd = T.donus.eslenik().dondur(cift(normal));
  const Vec3<float> W = Vec3<float>{static_cast<float>(wd.x), static_cast<float>(wd.y), static_cast<float>(wd.z)}.birim();
  // The helper vector must not be nearly parallel to W, or the cross product would vanish. For W
  // (0,0,1) it is X, which gives U (0,-1,0) and V (1,0,0), a right-handed frame.
  const Vec3<float> r = std::fabs(W.z) < 0.9f ? Vec3<float>{0, 0, 1} : Vec3<float>{1, 0, 0};
  const Vec3<float> U = r.capraz(W).birim();
  const Vec3<float> V = W.capraz(U);
  d.bagli = true;
  d.yerelCerceve = true;
  d.varlik = varlik;
  d.aktifTutamac = -1;
  d.yerelOrijin = yerel;
  d.yerelEksenler = {U, V, W};
  sahne.sec({varlik, 0}, false);
}

// Keeps a surface frame when the object is the same and resets it to the object's own axes
// otherwise. The scene's selection is not touched here.
void pusulayiSecilene(PusulaDurumu& d, VarlikId varlik) {
  if (varlik != d.varlik) {
    d.yerelCerceve = false;
    d.yerelOrijin = {0.0f, 0.0f, 0.0f};
    d.yerelEksenler = {Vec3<float>{1, 0, 0}, Vec3<float>{0, 1, 0}, Vec3<float>{0, 0, 1}};
  }
  d.bagli = true;
  d.varlik = varlik;
  d.aktifTutamac = -1;
}

// The object and its local frame are kept, so pusulayiSecilene with the same object brings the
// compass back to the same spot.
void pusulayiBirak(PusulaDurumu& d) {
  d.bagli = false;
  d.aktifTutamac = -1;
}

// Hands a finished drag to the core as one operation and returns true if it did. The flag is
// cleared first, so a drag is handled once even when its object has gone. The node already holds
// the new transform; d.onceki holds the one from the press.
bool pusulaKaydet(PusulaDurumu& d, Sahne& sahne, Cekirdek& cekirdek) {
  if (!d.degisti) return false;
  d.degisti = false;
  const Dugum* n = sahne.dugum(d.oncekiVarlik);
  if (!n) return false;
  const DonusumBilesen sonra = n->donusum;
  const Vec3<double> fark = sonra.konum - d.onceki.konum;
  const Quat<double>& a = sonra.donus;
  const Quat<double>& b = d.onceki.donus;
  const double donusFarki =
      std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w);
  // The position test compares a squared length, so 1e-14 stands for a move of 1e-7. A click
  // without movement therefore creates no operation.
  if (fark.nokta(fark) <= 1e-14 && donusFarki <= 1e-12) return false;
  cekirdek.islemUygula(std::make_unique<DonusumIslem>(&sahne, d.oncekiVarlik, d.onceki, sonra));
  return true;
}

}  // namespace zerka
