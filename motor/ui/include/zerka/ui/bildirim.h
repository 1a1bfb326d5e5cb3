#pragma once
// Transient notifications (toasts) stacked in the main viewport's top-right corner, below any
// window's title bar in their column.
#include <string>
#include <vector>

namespace zerka::ui {

struct Bildirim {
  std::string metin;
  int tur = 0;  // 0 information, 1 success, 2 warning, 3 error; others as 0
  float sure = 0.0f;
  float kalan = 0.0f;
  float giris = 0.0f;  // entrance progress 0..1
  float kutu[4] = {};  // where it was last drawn: left, top, right, bottom
};

void bildirimEkle(const char* metin, int tur, float sure);
// Ages, removes and draws the list on the main viewport's foreground; call once per frame.
void bildirimleriCiz();
// The live list, oldest first.
const std::vector<Bildirim>& bildirimler();
void bildirimleriTemizle();

// Card height for a text: wrapped at 264 px, plus 24, at least 34.
float bildirimYuksekligi(const char* metin);

}  // namespace zerka::ui
