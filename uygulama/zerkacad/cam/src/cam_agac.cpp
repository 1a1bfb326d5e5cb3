/*
 * Builds the CAM tree's nodes afresh from the records held by the CAM system, changing none of
 * them. With set-ups present, each becomes a root holding its axis system, its stock and the
 * program records machined in it; without any, one program root takes the whole program order. A
 * node carries its record's id and a kind, and the two are needed together, since child nodes
 * reuse their owner's id.
 */
#include "zerka/cam/cam_agac.h"

#include <algorithm>
#include <cstdio>

#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"

namespace zerka::cam {

namespace {

AgacDugum dugum(std::string ad, uint32_t nesneId, uint8_t tur) {
  AgacDugum d;
  d.ad = std::move(ad);
  d.nesneId = nesneId;
  d.tur = tur;
  return d;
}

std::string eksenEtiketi(const PartOperasyon& p) {
  char t[96];
  std::snprintf(t, sizeof t, "✛ Machining Axis System (%s)", isOfsetiAdi(p.isOfseti));
  return t;
}

std::string stokEtiketi(const PartOperasyon& p) {
  char t[96];
  const Vec3<double>& b = p.stok.boyut;
  // Type 1 is round stock: x is read as the diameter and z as the height, so y is not shown. A
  // size of 50, 50, 80 gives "Ø50 × 80".
  if (p.stok.tip == 1)
    std::snprintf(t, sizeof t, "▦ Stok — Ø%.0f × %.0f", b.x, b.z);
  else
    std::snprintf(t, sizeof t, "▦ Stok — %.0f×%.0f×%.0f", b.x, b.y, b.z);
  return t;
}

}  // namespace

const char* durumSimgesi(const CamOperasyon& op) {
  // Staleness is tested first, so an operation that still holds a valid path shows ⟳ once it is
  // dirty.
  if (op.kirli) return "⟳";
  return op.yolGecerli ? "✓" : "⏳";
}

// Empty when no tool has this number; operasyonDugumu then writes its own "not assigned" text.
std::string takimEtiketi(CamSistemi& cam, int32_t numara) {
  const Takim* t = cam.takimBul(numara);
  if (!t) return {};
  char m[128];
  std::snprintf(m, sizeof m, "T%d %s  Ø%.1f", t->numara, t->ad.c_str(), t->cap);
  return m;
}

AgacDugum operasyonDugumu(CamSistemi& cam, const CamOperasyon& op) {
  char m[160];
  std::snprintf(m, sizeof m, "%s %s %s", opTipSimgesi(op.tip), op.ad.c_str(), durumSimgesi(op));
  AgacDugum d = dugum(m, op.kimlik, cam_dugum::Operasyon);
  const std::string takim = takimEtiketi(cam, static_cast<int32_t>(op.takimId));
  d.cocuklar.push_back(
      dugum(takim.empty() ? std::string("🔧 takım atanmadı") : "🔧 " + takim, op.kimlik, cam_dugum::Takim));
  d.cocuklar.push_back(dugum(op.yolGecerli ? "〰 Nc Programlar" : "〰 Nc Programlar — yol yok", op.kimlik,
                             cam_dugum::NcProgram));
  return d;
}

AgacDugum islemDugumu(const CamIslem& i) {
  // The first match wins: a running job hides staleness, and staleness hides an existing path. ○
  // is left for a record that is up to date but has an empty path.
  const char* durum = i.hesaplaniyor ? "⏳" : i.kirli ? "⟳" : !i.yol.bos() ? "✓" : "○";
  char m[160];
  std::snprintf(m, sizeof m, "%s %s %s", islemTipSimgesi(i.tip), i.ad.c_str(), durum);
  return dugum(m, i.kimlik, cam_dugum::Islem);
}

AgacDugum programDugumu(CamSistemi& cam, const PartOperasyon* parcaOp) {
  AgacDugum d = dugum("🗂 Manufacturing Program", 0, cam_dugum::Program);
  // Program order: the records machined in this set-up (every record without one).
  for (const ProgramKaydi& k : cam.programSirasi()) {
    // Set-ups are compared by address, so the caller must pass the element in the system's own
    // list; a copy would match no record.
    if (parcaOp && cam.kayitParcaOpu(k) != parcaOp) continue;
    if (k.tur == KayitTuru::Islem) {
      if (const CamIslem* i = cam.islemBul(k.kimlik)) d.cocuklar.push_back(islemDugumu(*i));
    } else if (const CamOperasyon* op = cam.opBul(k.kimlik)) {
      d.cocuklar.push_back(operasyonDugumu(cam, *op));
    }
  }
  return d;
}

void camAgacSaglayici(Cekirdek&, CamSistemi& cam, std::vector<AgacDugum>& dugumler) {
  const std::vector<PartOperasyon>& parcalar = cam.parcaOperasyonlari();
  if (parcalar.empty() && cam.operasyonlar().empty() && cam.islemListesi().empty()) return;
  if (parcalar.empty()) {
    dugumler.push_back(programDugumu(cam, nullptr));
    return;
  }
  for (const PartOperasyon& p : parcalar) {
    AgacDugum kok = dugum("⚙ " + p.ad, p.kimlik, cam_dugum::ParcaOp);
    kok.cocuklar.push_back(dugum(eksenEtiketi(p), p.kimlik, cam_dugum::EksenSistemi));
    kok.cocuklar.push_back(dugum(stokEtiketi(p), p.kimlik, cam_dugum::Stok));
    kok.cocuklar.push_back(programDugumu(cam, &p));
    dugumler.push_back(std::move(kok));
  }
}

}  // namespace zerka::cam
