/*
 * Moves values kept per ImGui id toward their targets, in a table that outlives the frame. Each
 * use stamps its entry with the current time, and pruning by that stamp forgets the ids no longer
 * asked for. Resting pulses read a clock per UI context instead, which `animKareBaslat` sets and
 * which can be held.
 */
#include "zerka/ui/anim.h"

#include <cmath>
#include <unordered_map>

#include "zerka/cekirdek/gunluk.h"

namespace zerka::ui {
namespace {

std::unordered_map<ImGuiID, AnimDurum> g_animlar;
int g_sonBudamaKaresi = -1;
// The resting pulses' clock of each UI context, and whether the next frame keeps it.
std::unordered_map<const ImGuiContext*, float> g_sakinSaatler;
bool g_sakinDursun = false;

// The factor 2π makes `faz` count in whole cycles; the result stays within 0 to 1. At time 0 a
// phase of 0.25 gives 1.
float nabiz(float zaman, float frekans, float faz) {
  return 0.5f + 0.5f * std::sin(6.2831855f * (zaman * frekans + faz));
}

constexpr float kYakinlik = 0.0005f;

// Every 128th frame, states unused for more than 2 s are dropped; at most once per frame.
void animBudama() {
  const int kare = ImGui::GetFrameCount();
  if (kare == g_sonBudamaKaresi) return;
  g_sonBudamaKaresi = kare;
  if ((kare & 127) != 0) return;
  const float simdi = animZaman();
  std::erase_if(g_animlar, [simdi](const auto& c) { return simdi - c.second.zaman > 2.0f; });
}

AnimDurum& animDurum(ImGuiID id, float baslangic) {
  animBudama();
  AnimDurum& s = g_animlar[id];
  if (s.yeni) {
    s.deger = baslangic;
    s.yeni = false;
  }
  s.zaman = animZaman();
  return s;
}

}  // namespace

float animZaman() { return static_cast<float>(ImGui::GetTime()); }

float animYaklas(ImGuiID id, float hedef, float oran) {
  AnimDurum& s = animDurum(id, hedef);
  const float dt = ImGui::GetIO().DeltaTime;
  // The exponential keeps the speed independent of the frame rate: rate 14 over 1/60 s closes
  // about 21% of the gap.
  s.deger += (hedef - s.deger) * (1.0f - std::exp(-oran * dt));
  if (std::fabs(hedef - s.deger) < kYakinlik) {
    s.deger = hedef;
  } else {
    kareIste(2);
  }
  return s.deger;
}

float animYay(ImGuiID id, float hedef, float sertlik, float sonum) {
  AnimDurum& s = animDurum(id, hedef);
  // A long frame counts as 0.05 s at most, because a large step can make the spring diverge.
  const float h = std::fmin(ImGui::GetIO().DeltaTime, 0.05f);
  s.hiz += (sertlik * (hedef - s.deger) - sonum * s.hiz) * h;
  s.deger += s.hiz * h;
  if (std::fabs(hedef - s.deger) > kYakinlik || std::fabs(s.hiz) > kYakinlik) kareIste(2);
  return s.deger;
}

float animNabiz(float frekans, float faz) {
  kareIste(2);
  return nabiz(animZaman(), frekans, faz);
}

float animNabizSakin(float frekans, float faz) {
  const auto it = g_sakinSaatler.find(ImGui::GetCurrentContext());
  return nabiz(it != g_sakinSaatler.end() ? it->second : animZaman(), frekans, faz);
}

void animSakinSaatiDurdur(bool dursun) { g_sakinDursun = dursun; }

AnimDurum& animSifirla(ImGuiID id, float deger) {
  AnimDurum& s = g_animlar[id];
  s.deger = deger;
  s.hiz = 0.0f;
  s.yeni = false;
  s.zaman = animZaman();
  return s;
}

void animKareBaslat() {
  animBudama();
  const ImGuiContext* baglam = ImGui::GetCurrentContext();
  // A hold lasts one frame, since the request is cleared right after; a context without a clock
  // gets one regardless.
  if (!g_sakinDursun || !g_sakinSaatler.count(baglam)) g_sakinSaatler[baglam] = animZaman();
  g_sakinDursun = false;
}

size_t animSayisi() { return g_animlar.size(); }

const AnimDurum* animBul(ImGuiID id) {
  const auto it = g_animlar.find(id);
  return it == g_animlar.end() ? nullptr : &it->second;
}

}  // namespace zerka::ui
