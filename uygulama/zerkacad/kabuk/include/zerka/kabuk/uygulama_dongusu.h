#pragma once
// Rules of the main loop that do not need a window: the frame clock of a window, what a tick decides
// after its frame, frame pacing, dropping closed extra windows and the ordered shutdown.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "zerka/kabuk/cokme.h"

namespace zerka {

using SaatNoktasi = std::chrono::steady_clock::time_point;

inline constexpr float AZAMI_KARE_ARALIGI = 0.1f;  // seconds
inline constexpr int CIKIS_AYGIT_KAYIP = 4;
inline constexpr int CIKIS_SENARYO_HATASI = 5;  // a step of the scenario run failed

// The clock of one window.
struct KareSaati {
  SaatNoktasi baslangic{};
  SaatNoktasi sonKare{};
  SaatNoktasi kareZamani{};
  float kareSuresiOrt = 0.0f;  // milliseconds, 0.95 old + 0.05 new
  float dt = 0.0f;             // seconds, 0..0.1
  float gecenSure = 0.0f;      // seconds since baslangic
  int kareSayisi = 0;          // drawn frames

  // Starts the clock: both time points now, average and count 0.
  void basla(SaatNoktasi simdi);
  // One tick: elapsed time, delta clamped to 0..0.1 s (so at most 100 ms enters the average).
  void tik(SaatNoktasi simdi);
};

enum class KareKarari : uint8_t { Devam, OtoTestBitti, AygitKayip };

// What a tick does after its frame. A drawn frame is counted; the auto-test ends once `otoTestKare`
// frames were drawn. The device-loss latch is read whether or not the frame was drawn: a lost
// device gives no more images, and a tick that only looked at drawn frames would never end.
KareKarari kareSonrasi(bool cizildi, bool aygitKayip, int& kareSayisi, int otoTestKare);

// Frame pacing after a loop turn. With on-demand rendering on and a cap above 0 the deadline moves by
// 1,000,000 / cap microseconds and the result is the time to sleep until, when it is still ahead; a
// late frame restarts the schedule from `simdi`. Otherwise the deadline becomes `simdi`, no sleep.
std::optional<SaatNoktasi> tempoAdimi(SaatNoktasi& sonrakiKare, SaatNoktasi simdi, bool talepUzerine,
                                      int32_t fpsTavan);

// Drops every window that is not the main one and whose platform window is closed, keeping the
// order of the rest. Each waits for its GPU work before it is destroyed.
template <typename P>
void kapaliEkPencereleriAt(std::vector<std::unique_ptr<P>>& pencereler) {
  for (size_t i = 0; i < pencereler.size();) {
    P& p = *pencereler[i];
    if (!p.anaMi() && p.kapali()) {
      p.bekle();
      pencereler.erase(pencereler.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// True when a main window's platform window is closed.
template <typename P>
bool anaPencereKapandi(const std::vector<std::unique_ptr<P>>& pencereler) {
  for (const auto& p : pencereler)
    if (p->anaMi() && p->kapali()) return true;
  return false;
}

// The shutdown, in order; each step stores its text in g_sonAdim before it runs.
template <typename P>
void siraliKapat(const std::function<void()>& kopruDurdur, std::vector<std::unique_ptr<P>>& pencereler) {
  g_sonAdim = "yikim: surecKopru.durdur";
  if (kopruDurdur) kopruDurdur();
  g_sonAdim = "yikim: pencere bekle";
  for (auto& p : pencereler) p->bekle();
  g_sonAdim = "yikim: ek pencereler pop_back";
  while (pencereler.size() > 1) pencereler.pop_back();
  g_sonAdim = "yikim: ana pencere clear (~ZerkaBelgePenceresi/~ImGuiKatman)";
  pencereler.clear();
  g_sonAdim = "yikim: tamamlandi (return)";
}

}  // namespace zerka
