/*
 * Opens the quick 3D pop-up on a node and computes, colours and draws an eight-corner box around
 * that node. A picked normal goes through kutukYonuAl into the direction fields, which
 * kutukGuncelle reads to choose the box. It leaves world-space corners, sizes and a validity flag
 * in the state, and kutukCiz draws from these without recomputing. A hash of the inputs guards the
 * computation.
 */
#include "zerka/kabuk/hizli3d.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/kabuk/olcum_cizim.h"

namespace zerka {

namespace {

// The last computed box's key, shared by every window: switching the pop-up to another body
// changes the key and recomputes.
struct KutukOnbellegi {
  uint64_t anahtar = 0;
  bool gecerli = false;
  // Tells an empty cache from a stored key that happens to be 0.
  bool dolu = false;
};
KutukOnbellegi g_kutukOnbellegi;

// Uses the 64-bit FNV-1a constants but mixes a whole word per step instead of a byte, so results
// differ from standard FNV-1a. The order of ekle calls matters.
struct Fnv {
  uint64_t h = 14695981039346656037ull;
  void ekle(uint64_t w) { h = (h ^ w) * 1099511628211ull; }
  void ekle(float f) { ekle(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
};

Vec3<float> donustur(const Mat4<float>& m, const Vec3<float>& p) { return (m * Vec4<float>(p, 1.0f)).xyz(); }

}  // namespace

// Writes to h only after the node proves to have points, so a failed open keeps the earlier target
// and anchor.
bool hizli3dAc(Hizli3dDurumu& h, const Sahne& sahne, VarlikId varlik, ImVec2 ekranNoktasi) {
  const Dugum* d = sahne.dugum(varlik);
  if (!d || d->konumlar.empty()) return false;
  h.varlik = varlik;
  h.acik = true;
  h.capa = ekranNoktasi;
  return true;
}

uint64_t kutukAnahtari(const Hizli3dDurumu& h, const Dugum& d, const Mat4<float>& model) {
  Fnv f;
  f.ekle(static_cast<uint64_t>(h.varlik));
  f.ekle(static_cast<uint64_t>(static_cast<int64_t>(h.kutukTuru)));
  // Packs both flags into one number: only the first direction gives 2, both give 3.
  f.ekle(static_cast<uint64_t>(2 * int(h.yon1Var) + int(h.yon2Var)));
  for (const Vec3<float>* y : {&h.yon1, &h.yon2}) {
    f.ekle(y->x);
    f.ekle(y->y);
    f.ekle(y->z);
  }
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) f.ekle(model.m[c][r]);
  f.ekle(static_cast<uint64_t>(d.konumlar.size()));
  f.ekle(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(d.konumlar.data())));
  for (float v : {d.kutu.min.x, d.kutu.maks.x, d.kutu.min.y, d.kutu.maks.y, d.kutu.min.z, d.kutu.maks.z}) f.ekle(v);
  return f.h;
}

void kutukGuncelle(Hizli3dDurumu& h, const Sahne& sahne) {
  h.kutukGecerli = false;
  const Dugum* d = sahne.dugum(h.varlik);
  if (!d) return;
  const Mat4<float> model = d->matris();
  const uint64_t anahtar = kutukAnahtari(h, *d, model);
  KutukOnbellegi& o = g_kutukOnbellegi;
  if (o.dolu && o.anahtar == anahtar) {
    h.kutukGecerli = o.gecerli;
    return;
  }
  // Stored before the outcome is known, so an invalid box is remembered too and not retried for
  // the same key.
  o.anahtar = anahtar;
  o.dolu = true;
  YonluKutu k;
  if (h.kutukTuru == 2 && h.yon1Var) {
    // The chosen directions are in world space, so the points are moved there first. The other two
    // kinds are built in local space and only their eight corners are transformed.
    std::vector<Vec3<float>> dunya(d->konumlar.size());
    for (size_t i = 0; i < dunya.size(); ++i) dunya[i] = donustur(model, d->konumlar[i]);
    k = kutuEksenIle(dunya, h.yon1, h.yon2Var, h.yon2);
  } else {
    k = h.kutukTuru == 1 ? kutuPcaIle(d->konumlar) : kutuSinirKutusundan(d->kutu);
    if (k.gecerli)
      for (Vec3<float>& p : k.kose) p = donustur(model, p);
  }
  if (k.gecerli) {
    h.koseler = k.kose;
    h.kutukBoyut = kutuBoyutlari(k.kose);
  }
  h.kutukGecerli = k.gecerli;
  o.gecerli = k.gecerli;
}

ImU32 kutukYuzRengi(float saydam) {
  // The 0.6 cap limits alpha to 153; 0.25 gives 63, hence 0x3fe0f040. Alpha 0 or 1 returns 0,
  // which makes kutukCiz skip the fill.
  const int alfa = static_cast<int>(std::clamp(saydam, 0.0f, 0.6f) * 255.0f);
  return alfa > 1 ? (static_cast<ImU32>(alfa) << 24) | 0x00e0f040u : 0u;
}

void kutukCiz(const Hizli3dDurumu& h, ImDrawList* liste, const Mat4<float>& vp, float x, float y, float w, float hh) {
  if (!h.kutukGoster || !h.kutukGecerli) return;
  ImVec2 s[8];
  // One corner that cannot be projected drops the whole box, since faces and edges need all eight
  // points.
  for (int i = 0; i < 8; ++i)
    if (!ekranaIzdusur(vp, h.koseler[i], x, y, w, hh, s[i])) return;
  if (const ImU32 yuz = kutukYuzRengi(h.kutukSaydam)) {
    constexpr int YUZLER[4][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}};
    for (const auto& q : YUZLER) liste->AddQuadFilled(s[q[0]], s[q[1]], s[q[2]], s[q[3]], yuz);
  }
  // Corners 0-3 and 4-7 form two opposite rings, and corner i joins i + 4.
  constexpr int KENARLAR[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& k : KENARLAR) liste->AddLine(s[k[0]], s[k[1]], 0xebe0f040u, 1.6f);
  for (const ImVec2& p : s) liste->AddCircleFilled(p, 2.6f, 0xfff0ff78u);
}

bool kutukYonuAl(Hizli3dDurumu& h, VarlikId vurulan, const Vec3<float>& normal) {
  // The limit is on squared length, so normals up to about 1e-4 long are refused. The negated test
  // also refuses NaN, and a refusal leaves the pick pending.
  if (h.yonSecimi == 0 || vurulan == VARLIK_YOK || !(normal.uzunlukKare() > 1e-8f)) return false;
  const Vec3<float> yon = normal.birim();
  if (h.yonSecimi == 1) {
    h.yon1 = yon;
    h.yon1Var = true;
    h.kutukTuru = 2;
  } else {
    h.yon2 = yon;
    h.yon2Var = true;
  }
  h.yonSecimi = 0;
  return true;
}

}  // namespace zerka
