/*
 * Fills the hover card for the element under the cursor and measures what that costs.
 * hoverKartGuncelle compares the target with the last one and queries the body only on a change,
 * adding the time to counters that hoverIstatistik logs and resets.
 */
#include "zerka/kabuk/hover_karti.h"

#include <chrono>
#include <cstdio>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {

// Returns true when the card was rebuilt, including once when the cursor leaves everything and the
// card is emptied.
bool hoverKartGuncelle(HoverKartDurumu& d, Sahne& sahne, VarlikId varlik, int32_t alt, uint8_t tur) {
  const Dugum* n = varlik != VARLIK_YOK ? sahne.dugum(varlik) : nullptr;
  const geometri::BrepGovde* govde = n ? n->govde.get() : nullptr;
  // The body pointer is part of the comparison, so replacing a node's shape refreshes the card
  // even under an unmoved cursor.
  if (varlik == d.sonVarlik && alt == d.sonAlt && tur == d.sonTur && govde == d.sonGovde) return false;

  const auto bas = std::chrono::steady_clock::now();
  ui::HoverKart& k = d.kart;
  k.temizle();
  d.baslik[0] = '\0';
  if (n) {
    std::snprintf(d.baslik, sizeof d.baslik, "%s", n->ad.empty() ? "Gövde" : n->ad.c_str());
    k.baslik = d.baslik;
  }
  // Text goes into buffers held by d, so it outlives this call. Being a reference to the array,
  // v[i] keeps its size of 48 and longer text is cut.
  char(&v)[4][48] = d.degerler;
  if (govde && alt != 0 && tur == 3) {
    geometri::YuzBilgisi y;
    // When the query fails, the card keeps its title and gets no rows.
    if (govde->yuzBilgisi(alt, y)) {
      k.tur = 3;
      k.satirEkle("Tip", y.duzlem ? "Düzlem" : (y.silindir ? "Silindir" : (y.kure ? "Küre" : "Yüzey")));
      std::snprintf(v[0], sizeof v[0], "%.3f mm²", y.alan);
      k.satirEkle("Alan", v[0]);
      if (y.silindir || y.kure) {
        std::snprintf(v[1], sizeof v[1], "%.3f mm", y.yaricap);
        k.satirEkle("Yarıçap", v[1]);
      }
    }
  } else if (govde && alt != 0 && tur == 2) {
    geometri::KenarBilgisi e;
    if (govde->kenarBilgisi(alt, e)) {
      k.tur = 2;
      k.satirEkle("Tip", e.cember ? "Çember/Yay" : (e.dogru ? "Doğru" : "Eğri"));
      std::snprintf(v[0], sizeof v[0], "%.3f mm", e.uzunluk);
      k.satirEkle("Uzunluk", v[0]);
      if (e.cember) {
        std::snprintf(v[1], sizeof v[1], "%.3f mm", e.yaricap);
        k.satirEkle("Yarıçap", v[1]);
      }
    }
  } else if (govde && alt != 0 && tur == 1) {
    Vec3<double> p;
    if (govde->noktaKonumu(alt, p)) {
      k.tur = 1;
      std::snprintf(v[0], sizeof v[0], "%.3f", p.x);
      std::snprintf(v[1], sizeof v[1], "%.3f", p.y);
      std::snprintf(v[2], sizeof v[2], "%.3f", p.z);
      k.satirEkle("X", v[0]);
      k.satirEkle("Y", v[1]);
      k.satirEkle("Z", v[2]);
    }
  } else if (govde && tur == 4) {
    // The whole body needs no sub-element, so alt is not tested, and the figures come from the
    // node.
    k.tur = 4;
    std::snprintf(v[0], sizeof v[0], "%.3f mm³", n->hacim);
    std::snprintf(v[3], sizeof v[3], "%.3f mm²", n->alan);
    k.satirEkle("Hacim", v[0]);
    k.satirEkle("Alan", v[3]);
  }
  // Recorded even after a failed query, so it is not repeated each frame.
  d.sonVarlik = varlik;
  d.sonAlt = alt;
  d.sonTur = tur;
  d.sonGovde = govde;
  d.toplamMikro += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - bas).count();
  ++d.yenilemeSayisi;
  return true;
}

void hoverIstatistik(HoverKartDurumu& d, int kareNo) {
  // The zero test also protects the division. Thirty rebuilds taking 4500 µs log an average of
  // 150.
  if (kareNo % 600 != 0 || d.yenilemeSayisi == 0) return;
  gunlukBilgi("[perf] hover kart: {} yenileme, ort {:.0f} µs (hedef sabitken kare-başı brep sorgusu YOK)",
              d.yenilemeSayisi, d.toplamMikro / d.yenilemeSayisi);
  d.toplamMikro = 0.0;
  d.yenilemeSayisi = 0;
}

}  // namespace zerka
