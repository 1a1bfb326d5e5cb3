// Section outline and cap nodes of one plane, built from every visible body the plane cuts.
#include <algorithm>
#include <cmath>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/analiz/kesit_renkleri.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/geometri/ozellik_islemleri.h"

namespace zerka::analiz {

namespace {

// Builds the outline and cap of a section plane: the plane is carried into each visible body's own
// coordinates, the body is cut there, and the result returns to world coordinates as one line node
// and one mesh node in the section group. Each section keeps the ids of its two nodes; later
// passes update them in place, and an empty cut or a switched-off display deletes them. The
// system's yeniliyor_ flag stays set during both rebuilds. Cap colours come from the bodies'
// analysis records, so an analysis has to be up to date before the cap is built.
const Vec3<float> PROFIL_RENGI{1.0f, 0.25f, 0.3f};
const Vec3<float> KAPAK_RENGI{0.75f, 0.75f, 0.78f};

Vec3<double> dbl(const Vec3<float>& v) { return {v.x, v.y, v.z}; }
Vec3<float> flt(const Vec3<double>& v) { return {float(v.x), float(v.y), float(v.z)}; }

// Marks a rebuild of the system's own nodes, so that their change events are not taken as input.
struct YenilemeKoruyucu {
  bool& bayrak;
  // The earlier value is put back instead of false: within kareGuncelle the flag is already set
  // and must stay set after an inner guard ends.
  bool onceki;
  explicit YenilemeKoruyucu(bool& b) : bayrak(b), onceki(b) { bayrak = true; }
  ~YenilemeKoruyucu() { bayrak = onceki; }
};

}  // namespace

void yereleDuzlem(const DonusumBilesen& donusum, const KesitDuzlemi& k, Vec3<double>& nokta,
                  Vec3<double>& normal) {
  nokta = donusum.ters().noktaDonustur(dbl(k.nokta()));
  const Vec3<double> n = donusum.donus.eslenik().dondur(dbl(k.normal));
  // A plane normal goes into local space through the inverse rotation and then times the scale,
  // not divided by it. The result is not unit length: scale (2, 1, 1) turns (1, 0, 0) into (2, 0,
  // 0).
  normal = {n.x * donusum.olcek.x, n.y * donusum.olcek.y, n.z * donusum.olcek.z};
}

void AnalizSistemi::kesitProfiliGuncelle(KesitDuzlemi* k) {
  if (!k) return;
  YenilemeKoruyucu koruyucu(yeniliyor_);
  auto sil = [&] {
    if (k->profilVarligi != VARLIK_YOK) sahne_.sil(k->profilVarligi);
    k->profilVarligi = VARLIK_YOK;
  };
  if (!k->profilGoster) {
    sil();
    return;
  }
  std::vector<geometri::CizgiKosesi> parcalar;
  SinirKutusu kutu;
  for (Dugum* d : kesilenGovdeler()) {
    Vec3<double> p, n;
    yereleDuzlem(d->donusum, *k, p, n);
    const geometri::KesitCizgileri cizgiler = geometri::duzlemKesiti(*d->govde, p, n, 0.05);
    // Each polyline becomes separate segments of two vertices, so inner points are stored twice: 4
    // points give 3 segments and 6 vertices. Lines with fewer than two points add nothing.
    for (const auto& c : cizgiler)
      for (size_t i = 0; i + 1 < c.size(); ++i) {
        const Vec3<float> a = flt(d->donusum.noktaDonustur(c[i]));
        const Vec3<float> b = flt(d->donusum.noktaDonustur(c[i + 1]));
        parcalar.push_back({a, 0});
        parcalar.push_back({b, 0});
        kutu.genislet(a);
        kutu.genislet(b);
      }
  }
  if (parcalar.empty()) {
    sil();
    return;
  }
  // The id may outlast its node, so both are checked. Updating in place keeps the node's id;
  // otherwise a new node is made below.
  if (k->profilVarligi != VARLIK_YOK && sahne_.dugum(k->profilVarligi)) {
    sahne_.cizgiDugumuGuncelle(k->profilVarligi, std::move(parcalar), kutu);
    return;
  }
  const VarlikId grup = grupKimligi(kesitGrubu_, "Kesitler", KESIT_GRUBU_TURU);
  k->profilVarligi = sahne_.cizgiDugumuEkle("Kesit Profili", grup, PROFIL_RENGI, std::move(parcalar), kutu);
}

void AnalizSistemi::kesitKapagiGuncelle(KesitDuzlemi* k) {
  if (!k) return;
  YenilemeKoruyucu koruyucu(yeniliyor_);
  auto sil = [&] {
    if (k->kapakVarligi != VARLIK_YOK) sahne_.sil(k->kapakVarligi);
    k->kapakVarligi = VARLIK_YOK;
  };
  // Unlike the outline, the cap also requires the section to be active.
  if (!k->aktif || kapakModu == 0) {
    sil();
    return;
  }
  const std::vector<Dugum*> govdeler = kesilenGovdeler();
  // With this option a cap is built only if at least one visible body has analysis data to show. A
  // thickness record is enough by itself, since it is issued only with a result.
  if (kapakSadeceVeriyle) {
    bool veriVar = false;
    for (Dugum* d : govdeler) {
      const AnalizCizimParametreleri r = govdeCizimParametreleri(d->varlik);
      if (!r.etkin) continue;
      if (r.tur == analiz_turu::EtKalinligi ||
          (r.tur <= analiz_turu::Kurvatur && r.sonuc && r.sonuc->durum == 1))
        veriVar = true;
    }
    if (!veriVar) {
      sil();
      return;
    }
  }

  // The cap faces the cut-away side, where the plane's normal points.
  const Vec3<float> kapakNormali = k->ters ? -k->normal : k->normal;
  geometri::UcgenAgi ag;
  for (Dugum* d : govdeler) {
    Vec3<double> p, nl;
    yereleDuzlem(d->donusum, *k, p, nl);
    const std::vector<Vec3<double>> ucgenler = geometri::kesitKapagi(*d->govde, p, nl, 0.008);
    if (ucgenler.empty()) continue;
    const AnalizCizimParametreleri r = govdeCizimParametreleri(d->varlik);
    const bool kalinlikKipi = r.etkin && r.tur == analiz_turu::EtKalinligi;
    const bool yuzKipi =
        r.etkin && !kalinlikKipi && r.tur <= analiz_turu::Kurvatur && r.sonuc && r.sonuc->durum == 1;
    geometri::KesitCizgileri cevre;
    // The outline stays in body coordinates, like the points that are coloured against it below.
    if (kalinlikKipi) cevre = geometri::duzlemKesiti(*d->govde, p, nl, 0.1);
    KoseIzgarasi izgara;
    // The cell size is a 32nd of the body's diagonal, but at least 0.001: a diagonal of 64 gives
    // cells of 2.
    if (yuzKipi && !d->konumlar.empty())
      izgara.kur(d->konumlar, std::max(0.001f, d->kutu.kosegen() / 32.0f), d->kutu.min);
    // Without a positive maximum, the scale is four times the lower limit and at least 1: a limit
    // of 0.5 gives 2, a limit of 0.1 gives 1.
    const float olcek =
        (r.etkin && r.sonuc && r.sonuc->maks > 0.0f) ? r.sonuc->maks : std::max(1.0f, 4.0f * r.aralikMin);

    KapakBoyamasi boyama;
    // The painting record points to locals of this loop pass, so it must not be kept beyond it.
    boyama.kayit = &r;
    boyama.cevre = kalinlikKipi ? &cevre : nullptr;
    boyama.izgara = yuzKipi ? &izgara : nullptr;
    boyama.yuzler = &d->yuzler;
    boyama.olcek = olcek;
    boyama.dugumRengi = d->renk;
    auto renk = [&](const Vec3<double>& q) { return kapakRengi(boyama, q); };

    for (const Vec3<double>& q : ucgenler) {
      geometri::AgKosesi kose;
      kose.konum = flt(d->donusum.noktaDonustur(q));
      kose.normal = kapakNormali;
      // The colour is looked up at the local point, while the vertex itself is stored in world
      // coordinates.
      kose.renk = renk(q);
      kose.yuz = 0;
      // Corners are not shared: each gets its own vertex, so the indices simply count up.
      ag.indeksler.push_back(static_cast<uint32_t>(ag.kosesler.size()));
      ag.kosesler.push_back(kose);
      ag.sinir.genislet(kose.konum);
    }
  }
  if (ag.kosesler.empty() || !ag.sinir.gecerli()) {
    sil();
    return;
  }
  ag.yuzSayisi = 1;
  if (k->kapakVarligi != VARLIK_YOK && sahne_.dugum(k->kapakVarligi)) {
    // If the node does not accept the new mesh, it is deleted and replaced by a new one below. The
    // mesh is passed without a move because it is still needed then.
    if (sahne_.agGovdesiGuncelle(k->kapakVarligi, ag, {}, {})) return;
    sil();
  }
  const VarlikId grup = grupKimligi(kesitGrubu_, "Kesitler", KESIT_GRUBU_TURU);
  k->kapakVarligi = sahne_.agGovdesiEkle("Kesit Kapağı", grup, KAPAK_RENGI, std::move(ag), {}, {});
  if (Dugum* yeni = sahne_.dugum(k->kapakVarligi)) yeni->dinamik = true;
}

}  // namespace zerka::analiz
