/*
 * Turns one frame's pointer record into camera moves, area selection and click callbacks. What
 * must outlive the frame sits in GorunumFareDurumu: where and when each button went down, the
 * camera mode, and the drag and long-press flags. fareGirdisiIsle handles presses, then the mode
 * change on release, camera motion, area dragging, the long press and finally the released
 * buttons. That order matters, because motion in the release frame must set the drag flag before
 * the click tests read it. Callbacks are optional; an unset one is skipped.
 */
#include "zerka/kabuk/gorunum_girdisi.h"

#include <cmath>

#include "zerka/belge/alan_secim.h"
#include "zerka/belge/kamera.h"

namespace zerka {

namespace {

float manhattan(ImVec2 a, ImVec2 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

float saniye(GorunumSaati simdi, GorunumSaati once) {
  return std::chrono::duration<float>(simdi - once).count();
}

// The time an event of this frame reached the window; the frame's own when it is not known.
GorunumSaati an(GorunumSaati t, const FareKaresi& f) { return t == GorunumSaati{} ? f.kareBasi : t; }

int tusMaskesi(const FareKaresi& f) {
  return (f.basili[0] ? SOL_TUS : 0) | (f.basili[1] ? SAG_TUS : 0) | (f.basili[2] ? ORTA_TUS : 0);
}

// An unset permission callback counts as a refusal, so no area can start.
bool izinli(const GorunumEylemleri& e) { return e.secimIzinli && e.secimIzinli(); }

// Tries the surface under p first, then the fallback; with neither callback set the result is the
// origin.
Vec3<float> hedefNokta(const GorunumEylemleri& e, ImVec2 p) {
  Vec3<float> n{0.0f, 0.0f, 0.0f};
  if (e.yuzeyNoktasi && e.yuzeyNoktasi(p, n)) return n;
  return e.yedekNokta ? e.yedekNokta(p) : n;
}

}  // namespace

// The whole mask must match: left alone, right alone or all three buttons give Yok, which leaves a
// plain left drag free for area selection.
int kipEsle(int maske) {
  switch (maske) {
    case SAG_TUS | ORTA_TUS:
      return kamera_kipi::Dondur;
    case SOL_TUS | SAG_TUS:
      return kamera_kipi::Yakinlas;
    case ORTA_TUS:
      return kamera_kipi::Kaydir;
    default:
      return kamera_kipi::Yok;
  }
}

void fareGirdisiIsle(GorunumFareDurumu& d, const FareKaresi& f, Kamera& kamera, AlanSecimAraci& alan,
                     const GorunumEylemleri& e) {
  d.imlec = f.imlec;
  const bool hareketli = f.hareket.x != 0.0f || f.hareket.y != 0.0f;
  const bool herhangiTik = f.tiklandi[0] || f.tiklandi[1] || f.tiklandi[2];
  const bool herhangiBirakma = f.birakildi[0] || f.birakildi[1] || f.birakildi[2];
  const int maske = tusMaskesi(f);

  // Presses, wheel and double click count only over the view.
  if (f.girdiAcik) {
    // solBasili is set only here, so a press that began outside the view yields no click, long
    // press or area when released.
    if (f.tiklandi[0]) {
      d.solBasili = true;
      d.solBasmaNoktasi = d.imlec;
      d.solBasmaZamani = an(f.basmaAni[0], f);
      d.uzunBasma = false;
      // A polygon grows on presses, not on drags: the first press starts it and later ones add
      // corners.
      if (izinli(e) && alan.poligonMu()) {
        if (alan.aktif()) {
          alan.noktaEkle(d.imlec.x, d.imlec.y);
        } else {
          alan.basla(d.imlec.x, d.imlec.y);
        }
      }
    }
    if (f.tiklandi[1]) {
      d.sagBasili = true;
      d.sagBasmaNoktasi = d.imlec;
      d.sagBasmaZamani = an(f.basmaAni[1], f);
      if (alan.aktif()) alan.iptal();
    }
    if (f.tiklandi[2]) {
      d.ortaBasili = true;
      d.ortaBasmaNoktasi = d.imlec;
      d.ortaBasmaZamani = an(f.basmaAni[2], f);
    }
    // Another button joining restarts the chord: right held, then middle pressed, gives Dondur
    // with the drag flag cleared.
    if (herhangiTik) {
      d.kameraKipi = kipEsle(maske);
      d.surukleme = false;
    }
    if (f.tekerlek != 0.0f) kamera.imleceYakinlas(hedefNokta(e, d.imlec), f.tekerlek * TEKERLEK_ADIMI);
    if (f.solCiftTik) {
      if (alan.aktif() && alan.poligonMu() && alan.izNoktalari().size() >= 3) {
        if (e.alanBitir) e.alanBitir(f.shift ? 2 : (f.ctrl ? 1 : 0));
      } else if (e.ciftTikla) {
        e.ciftTikla();
      }
    }
  }

  // A release anywhere: with only the middle button left an orbit turns into a zoom, anything else
  // into a pan; otherwise the remaining chord decides.
  if (herhangiBirakma) {
    if (maske == ORTA_TUS) {
      d.kameraKipi = d.kameraKipi == kamera_kipi::Dondur ? kamera_kipi::Yakinlas : kamera_kipi::Kaydir;
    } else {
      d.kameraKipi = kipEsle(maske);
    }
  }

  // Held A, S or D override the chord while any button is down.
  int kip = d.kameraKipi;
  // These numbers go into the switch as kamera_kipi values and must stay in step with them. A wins
  // over S, S over D; d.kameraKipi is untouched, so letting go of the key returns to the chord's
  // mode.
  int tusKipi = f.tusA ? 0 : (f.tusS ? 1 : (f.tusD ? 2 : -1));
  if (tusKipi >= 0 && maske != 0) kip = tusKipi;
  switch (kip) {
    case kamera_kipi::Dondur:
      kamera.dondur(f.hareket.x, f.hareket.y);
      break;
    case kamera_kipi::Yakinlas:
      // Moving the pointer down 10 pixels passes -0.3, moving it up 10 passes 0.3.
      kamera.yakinlas(-f.hareket.y * 0.03f);
      break;
    case kamera_kipi::Kaydir:
      if (f.imlecPaniYuksekligi > 0.0f)
        kamera.imlecleKaydir(f.hareket.x, f.hareket.y, f.imlecPaniYuksekligi, f.shift);
      else
        kamera.kaydir(f.hareket.x, f.hareket.y, f.shift);
      break;
    default:
      break;
  }
  if (kip >= 0 && kip <= 2 && hareketli) d.surukleme = true;

  const float solMesafe = manhattan(d.imlec, d.solBasmaNoktasi);
  // The area starts from the press point, not the cursor, so the distance spent reaching the
  // threshold is included.
  if (d.solBasili && izinli(e) && !alan.aktif() && !alan.poligonMu() && !d.uzunBasma && !d.surukleme &&
      solMesafe >= ALAN_SURUKLEME_ESIGI) {
    alan.basla(d.solBasmaNoktasi.x, d.solBasmaNoktasi.y);
  }
  if (alan.aktif() && !alan.poligonMu() && hareketli) alan.fareHareket(d.imlec.x, d.imlec.y);

  // A press released in this frame was held until its release, however late the frame.
  const GorunumSaati solSimdi = f.birakildi[0] ? an(f.birakmaAni[0], f) : f.kareBasi;
  // If uzunBas returns false the flag stays clear, and the call is repeated in later frames while
  // the conditions hold.
  if (d.solBasili && !d.uzunBasma && !d.surukleme && !alan.aktif() &&
      saniye(solSimdi, d.solBasmaZamani) > UZUN_BASMA_SURESI && solMesafe < ALAN_SURUKLEME_ESIGI &&
      e.uzunBas) {
    if (e.uzunBas()) d.uzunBasma = true;
  }

  if (f.birakildi[0]) {
    bool islendi = false;
    if (alan.aktif() && !alan.poligonMu()) {
      if (solMesafe >= ALAN_SURUKLEME_ESIGI) {
        if (e.alanBitir) e.alanBitir(f.shift ? 2 : (f.ctrl ? 1 : 0));
        islendi = true;
      } else {
        // A rectangle dragged back to near its start is dropped, and the release may still count
        // as a click below.
        alan.iptal();
      }
    }
    if (!islendi && d.solBasili && !d.uzunBasma && !d.surukleme && solMesafe < ALAN_SURUKLEME_ESIGI &&
        saniye(solSimdi, d.solBasmaZamani) < TIK_SURESI && e.tikla) {
      e.tikla();
    }
    d.solBasili = false;
  }

  if (f.birakildi[1]) {
    // This must run before the middle button's block clears ortaBasili, or releasing both buttons
    // in one frame could pass as a right click.
    if (d.sagBasili && !d.surukleme && !d.ortaBasili && !f.basili[2] &&
        manhattan(d.imlec, d.sagBasmaNoktasi) < ALAN_SURUKLEME_ESIGI &&
        saniye(an(f.birakmaAni[1], f), d.sagBasmaZamani) < SAG_TIK_SURESI && e.sagTikla) {
      e.sagTikla();
    }
    d.sagBasili = false;
  }

  if (f.birakildi[2]) {
    if (d.ortaBasili && !d.surukleme && manhattan(d.imlec, d.ortaBasmaNoktasi) < ORTA_TIK_ESIGI &&
        saniye(an(f.birakmaAni[2], f), d.ortaBasmaZamani) < ORTA_TIK_SURESI) {
      kamera.merkezAyarla(hedefNokta(e, d.imlec));
    }
    d.ortaBasili = false;
  }

  // The drag flag lasts until the last tracked button is up; otherwise the second release of a
  // chord could register as a click.
  if (!d.solBasili && !d.ortaBasili && !d.sagBasili) d.surukleme = false;
}

}  // namespace zerka
