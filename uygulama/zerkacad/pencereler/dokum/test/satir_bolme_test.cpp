// The fixture first: it sets the UI library's vector operators before the library's header.
#include "ui_fikstur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zerka/pencereler/dokum/satir_bolme.h"

namespace zerka {
namespace {

using dokum_pencere::satirlaraBol;

std::vector<std::string> satirlar(const std::string& metin) {
  std::vector<std::string> r;
  size_t bas = 0;
  for (size_t n; (n = metin.find('\n', bas)) != std::string::npos; bas = n + 1) r.push_back(metin.substr(bas, n - bas));
  r.push_back(metin.substr(bas));
  return r;
}

std::vector<std::string> kelimeler(const std::string& metin) {
  std::vector<std::string> r;
  for (size_t bas = 0; bas < metin.size();) {
    const size_t son = std::min(metin.find(' ', bas), metin.size());
    if (son > bas) r.push_back(metin.substr(bas, son - bas));
    bas = son + 1;
  }
  return r;
}

class SatirBolme : public ui::UiFikstur {
 protected:
  void SetUp() override {
    UiFikstur::SetUp();
    yeniKare(1.0f / 60.0f);  // the font is measured inside a frame
  }
  void TearDown() override {
    ImGui::EndFrame();
    UiFikstur::TearDown();
  }
};

// At every width from the narrowest group's to the whole line's, each group stays whole on one line,
// no line is wider than the width unless it is a single group, and nothing is lost or added. The
// widths that fit the text up to a space inside a group used to break there ("0.⏎198 kg" was
// mended earlier; "(12,⏎34, 5) mm", "0.198⏎kg", "0.21 /⏎0.59 kg", "≈⏎3 s" were left).
TEST_F(SatirBolme, GruplarBolunmez) {
  const struct {
    const char* metin;
    std::vector<const char*> gruplar;
  } durumlar[] = {
      {"1. Çekme ⬇  2.4 mm³ gözenek · 75 mm³ · (12, -34, 5) mm",
       {"2.4 mm³", "75 mm³", "(12, -34, 5) mm"}},
      {"Sıcak nokta (12.0, 34.0, 5.0) mm parça koordinatında, 3.2 s", {"(12.0, 34.0, 5.0) mm", "3.2 s"}},
      {"Döküm 142754 mm³ · 382.6 g (parça 0.198 kg)", {"142754 mm³", "382.6 g", "0.198 kg)"}},
      {"Durdu: girişler tıkandı, teslim edilen 0.21 / 0.59 kg", {"0.21 / 0.59 kg"}},
      {"Enerji: giren 0.012 J, akışkan 0.011 J", {"0.012 J,", "0.011 J"}},
      {"Hızlar: giriş 0.78 m/s, en hızlı 1.19 m/s, sınır 1.58 m/s", {"0.78 m/s,", "1.19 m/s,", "1.58 m/s"}},
      {"⏱ Tahmini süre ≈ 3 s · 665 adım", {"süre ≈ 3 s", "665 adım"}},
      {"Doluluk: %98.2 (117/200 hücre), t = 5.00 s", {"(117/200 hücre),", "t = 5.00 s"}},
      {"Döküm Sıcaklığı 680 °C, soğuma 12 °C/s", {"680 °C,", "12 °C/s"}},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.metin);
    // From the widest group or word on.
    float enGenis = 0.0f;
    for (const char* g : d.gruplar) enGenis = std::max(enGenis, ImGui::CalcTextSize(g).x);
    for (const std::string& k : kelimeler(d.metin)) enGenis = std::max(enGenis, ImGui::CalcTextSize(k.c_str()).x);
    const float tam = ImGui::CalcTextSize(d.metin).x;
    int kirilan = 0;
    for (float genislik = enGenis; genislik <= tam + 1.0f; genislik += 1.0f) {
      const std::vector<std::string> s = satirlar(satirlaraBol(d.metin, genislik));
      std::string birlesik;
      for (const std::string& x : s) {
        birlesik += (birlesik.empty() ? "" : " ") + x;
        EXPECT_LE(ImGui::CalcTextSize(x.c_str()).x, genislik + 0.01f) << x << " at " << genislik;
      }
      kirilan += s.size() > 1;
      // Runs of spaces are kept inside a line and dropped where it breaks.
      std::string beklenen = d.metin;
      for (size_t i; (i = beklenen.find("  ")) != std::string::npos;) beklenen.erase(i, 1);
      for (size_t i; (i = birlesik.find("  ")) != std::string::npos;) birlesik.erase(i, 1);
      EXPECT_EQ(birlesik, beklenen) << "at " << genislik;
      for (const char* g : d.gruplar) {
        bool butun = false;
        for (const std::string& x : s) butun |= x.find(g) != std::string::npos;
        EXPECT_TRUE(butun) << "\"" << g << "\" split at " << genislik << ": " << satirlaraBol(d.metin, genislik);
      }
    }
    EXPECT_GT(kirilan, 0) << "the line wraps at the narrower widths";
  }
}

// Spaces outside the groups still break: words, and after a figure's unit or its list.
TEST_F(SatirBolme, GrupDisindaKirilir) {
  const struct {
    const char* metin;
    const char* kesim;  // the text of the first line at the width of this text
    const char* ilk;    // the first line expected
  } durumlar[] = {
      {"Enerji: giren 0.012 J, akışkan 0.011 J", "Enerji: giren 0.012 J, akışk", "Enerji: giren 0.012 J,"},
      {"kalıp doldu (1.22 s), metal 0.315 kg", "kalıp doldu (1.22", "kalıp doldu"},
      {"12, 34 ve 5 hücre", "12, 34 ve 5 h", "12, 34 ve"},
  };
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.metin);
    EXPECT_EQ(satirlar(satirlaraBol(d.metin, ImGui::CalcTextSize(d.kesim).x))[0], d.ilk);
  }
  // A group wider than the width keeps a line of its own, whole.
  EXPECT_EQ(satirlaraBol("konum (120, -340, 55) mm burada", ImGui::CalcTextSize("(120,").x),
            "konum\n(120, -340, 55) mm\nburada");
  // Lines already broken stay broken; an empty text stays empty.
  EXPECT_EQ(satirlaraBol("0.5 kg\n1.5 kg", 1000.0f), "0.5 kg\n1.5 kg");
  EXPECT_EQ(satirlaraBol("", 100.0f), "");
}

}  // namespace
}  // namespace zerka
