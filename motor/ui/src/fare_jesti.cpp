/*
 * Turns raw mouse state, one frame at a time, into clicks, double clicks, drags, long presses,
 * two-button chords and wheel events. kareIsle compares the frame's buttons with the state kept
 * per button and passes what it recognises to yay, which calls the listeners synchronously.
 * Presses are handled before holds and holds before releases, so the later steps rely on flags set
 * earlier in the same call. HoverDurumu stands apart: it keeps the current hover and reports
 * changes to a callback.
 */
#include "zerka/ui/fare_jesti.h"

#include <cmath>

namespace zerka::girdi {

namespace {
float mesafe(const Vec2<float>& a, const Vec2<float>& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

uint8_t turdenOneriTuru(int kip, uint32_t varlik) {
  if (varlik == 0) return 0;
  switch (kip) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 4;
  }
}

void HoverDurumu::ayarla(const HoverBilgi& h) {
  if (h == simdiki_) return;
  const HoverBilgi eski = simdiki_;
  // Stored before the callback runs, so code called from there already finds the new value in
  // simdiki_.
  simdiki_ = h;
  if (geri_) geri_(simdiki_, eski);
}

void FareJestAlgilayici::yay(uint8_t tur, uint8_t dugme, uint8_t dugme2, const FareKareGirdisi& g,
                             const HoverBilgi& hover) {
  FareJesti j{};
  j.tur = tur;
  j.dugme = dugme;
  j.dugme2 = dugme2;
  j.konum = g.konum;
  j.tekerlek = tur == Tekerlek ? g.tekerlek : 0.0f;
  j.hover = hover;
  for (const Dinleyici& d : dinleyiciler_)
    if (d) d(j);
}

void FareJestAlgilayici::kareIsle(const FareKareGirdisi& g) {
  const float d = g.dt > 0.0f ? g.dt : 0.0f;  // NaN fails the test too
  sonTiktanBeri_ += d;
  const bool basili[5] = {false, g.sol, g.orta, g.sag, false};

  // Presses.
  for (uint8_t b = 1; b <= 3; ++b) {
    DugmeDurumu& s = dugmeler_[b];
    if (!basili[b] || s.basili) continue;
    s.basili = true;
    s.basmaKonumu = g.konum;
    s.sure = 0.0f;
    s.surukleniyor = s.uzunBasildi = s.akorda = s.digerBasili = false;
    s.basmaHover = g.hover;
    for (uint8_t o = 1; o <= 3; ++o) {
      if (o == b || !dugmeler_[o].basili) continue;
      // Marking both buttons keeps either one from ending as a click or a long press. The drag
      // test does not look at this flag.
      dugmeler_[o].digerBasili = true;
      s.digerBasili = true;
    }
    if (bekleyenAkor_ != 0 && bekleyenAkor_ != b && bekleyenSure_ <= ayar.akorPenceresi) {
      akorA_ = bekleyenAkor_;
      akorB_ = b;
      akorSuresi_ = 0.0f;
      akorBildirildi_ = false;
      dugmeler_[akorA_].akorda = true;
      s.akorda = true;
      bekleyenAkor_ = 0;
    } else {
      bekleyenAkor_ = b;
      bekleyenSure_ = 0.0f;
    }
  }

  // Chord window.
  if (bekleyenAkor_ != 0) {
    // The frame of the press counts too: with a window of 0.10 and frames of 0.04, a second button
    // in either of the next two frames forms a chord, and in the third it comes too late.
    bekleyenSure_ += d;
    if (bekleyenSure_ > ayar.akorPenceresi) bekleyenAkor_ = 0;
  }

  // Held buttons: drag start, long press.
  for (uint8_t b = 1; b <= 3; ++b) {
    DugmeDurumu& s = dugmeler_[b];
    if (!s.basili) continue;
    // Time keeps running under engel although no event is sent, so an overdue long press can fire
    // in the first unblocked frame.
    s.sure += d;
    if (s.akorda || g.engel) continue;
    const float m = mesafe(g.konum, s.basmaKonumu);
    if (!s.surukleniyor && m >= ayar.surukleEsigi) {
      s.surukleniyor = true;
      yay(SurukleBasla, b, 0, g, s.basmaHover);
    }
    if (!s.surukleniyor && !s.uzunBasildi && !s.digerBasili && s.sure >= ayar.uzunBasmaSuresi &&
        m < ayar.surukleEsigi) {
      s.uzunBasildi = true;
      yay(UzunBasma, b, 0, g, s.basmaHover);
    }
  }

  // Chord hold.
  if (akorA_ != 0 && akorB_ != 0 && dugmeler_[akorA_].basili && dugmeler_[akorB_].basili) {
    akorSuresi_ += d;
    if (!akorBildirildi_ && akorSuresi_ >= ayar.uzunBasmaSuresi && !g.engel) {
      akorBildirildi_ = true;
      yay(AkorBasili, akorA_, akorB_, g, dugmeler_[akorA_].basmaHover);
    }
  }

  // Releases.
  for (uint8_t b = 1; b <= 3; ++b) {
    DugmeDurumu& s = dugmeler_[b];
    if (basili[b] || !s.basili) continue;
    s.basili = false;
    if (s.akorda && (b == akorA_ || b == akorB_)) {
      if (!akorBildirildi_ && akorSuresi_ < ayar.uzunBasmaSuresi && !g.engel)
        yay(AkorKisa, akorA_, akorB_, g, s.basmaHover);
      // The first release ends the chord for both buttons. The flag digerBasili, set when both
      // were down, keeps the remaining button from producing a click later.
      dugmeler_[akorA_].akorda = false;
      dugmeler_[akorB_].akorda = false;
      akorA_ = akorB_ = 0;
      akorSuresi_ = 0.0f;
      akorBildirildi_ = false;
      continue;
    }
    // The press is already closed at this point, so a blocked release ends it without an event.
    if (g.engel) continue;
    const float m = mesafe(g.konum, s.basmaKonumu);
    if (s.surukleniyor) {
      yay(SurukleBitir, b, 0, g, s.basmaHover);
    } else if (!s.uzunBasildi && !s.digerBasili && m < ayar.surukleEsigi) {
      const bool cift = b == sonTikDugme_ && sonTiktanBeri_ <= ayar.ciftTikSuresi &&
                        mesafe(g.konum, sonTikKonum_) < ayar.ciftTikMesafesi;
      if (cift) {
        yay(CiftTik, b, 0, g, s.basmaHover);
        // Forgetting the button makes a third quick click a plain Tik instead of a second double
        // click.
        sonTikDugme_ = 0;
        sonTiktanBeri_ = 1e9f;
      } else {
        yay(Tik, b, 0, g, s.basmaHover);
        sonTikDugme_ = b;
        sonTikKonum_ = g.konum;
        sonTiktanBeri_ = 0.0f;
      }
    }
  }

  // Wheel: a NaN counts as movement.
  if (!(g.tekerlek == 0.0f) && !g.engel) yay(Tekerlek, 4, 0, g, g.hover);
}

}  // namespace zerka::girdi
