/*
 * Keeps the timing of the frame loop: measures frames, decides after each whether to go on, and
 * spaces them to a frame rate cap.
 */
#include "zerka/kabuk/uygulama_dongusu.h"

#include <algorithm>

namespace zerka {

void KareSaati::basla(SaatNoktasi simdi) {
  baslangic = simdi;
  sonKare = simdi;
  kareSuresiOrt = 0.0f;
  kareSayisi = 0;
}

void KareSaati::tik(SaatNoktasi simdi) {
  using Saniye = std::chrono::duration<float>;
  gecenSure = Saniye(simdi - baslangic).count();
  // Clamped so a long pause does not become one huge step; gecenSure stays unclamped.
  const float fark = std::clamp(Saniye(simdi - sonKare).count(), 0.0f, AZAMI_KARE_ARALIGI);
  // Smoothed milliseconds: an average of 16 and a 36 ms frame give 15.2 + 1.8 = 17.
  kareSuresiOrt = kareSuresiOrt * 0.95f + fark * 1000.0f * 0.05f;
  sonKare = simdi;
  dt = fark;
  kareZamani = simdi;
}

KareKarari kareSonrasi(bool cizildi, bool aygitKayip, int& kareSayisi, int otoTestKare) {
  // An undrawn frame does not count towards the automatic test.
  if (!cizildi) return aygitKayip ? KareKarari::AygitKayip : KareKarari::Devam;
  ++kareSayisi;
  if (otoTestKare > 0 && kareSayisi >= otoTestKare) return KareKarari::OtoTestBitti;
  if (aygitKayip) return KareKarari::AygitKayip;
  return KareKarari::Devam;
}

std::optional<SaatNoktasi> tempoAdimi(SaatNoktasi& sonrakiKare, SaatNoktasi simdi, bool talepUzerine,
                                      int32_t fpsTavan) {
  if (!talepUzerine || fpsTavan <= 0) {
    sonrakiKare = simdi;
    return std::nullopt;
  }
  // A cap of 50 puts frames 20000 µs apart.
  sonrakiKare += std::chrono::microseconds(1000000 / fpsTavan);
  if (simdi < sonrakiKare) return sonrakiKare;
  // A late frame restarts the schedule from now, so lost time is not made up in a burst.
  sonrakiKare = simdi;
  return std::nullopt;
}

}  // namespace zerka
