#pragma once
// The casting window's time parts: playback strips with a throttled rebuild callback, their
// markers from the simulation's milestones, the captions over the 3D view and the colour-scale
// legend.
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "zerka/ui/oynatma.h"

namespace zerka {

class DokumSistemi;
struct DokumZamanCizelgesi;
namespace dokum {
class DokumSimulasyonu;
}

// Name of a colour ramp, as drawn: 0 "Jet", 2 "İnferno", every other value "Turbo".
const char* rampaAdi(uint8_t rampa);

// Markers handed to one strip; the texts live in the list as long as the markers do.
class SeritIsaretleri {
 public:
  explicit SeritIsaretleri(size_t kapasite) {
    isaretler_.reserve(kapasite);
    metinler_.reserve(kapasite);
  }
  // Dropped when time < 0, total <= 0 or time > total x 1.0001; else placed at time / total.
  void isaretEkle(double zaman, double toplam, std::string metin, ImVec4 renk);
  const std::vector<ui::SeritIsareti>& isaretler() const { return isaretler_; }

 private:
  std::vector<ui::SeritIsareti> isaretler_;
  std::vector<std::string> metinler_;
};

// Markers of the filling strip and of the front strip of a simulation.
void dolumIsaretleri(const dokum::DokumSimulasyonu& s, const DokumZamanCizelgesi& z, SeritIsaretleri& isaretler);
void cepheIsaretleri(const DokumZamanCizelgesi& z, SeritIsaretleri& isaretler);

// Draws a strip; on a move calls `geriCagir(seconds, final)` at once when final or playing, else
// at most every 0.033 s of UI time.
void seritCiz(const char* id, ui::OynatmaDurumu& durum, double sure, const SeritIsaretleri& isaretler,
              double& sonGuncelleme, const std::function<void(double, bool)>& geriCagir);

// Texts of the captions (empty when the caption is not shown).
std::string dolumAltyazisiMetni(const dokum::DokumSimulasyonu& s, const ui::OynatmaDurumu& o);
std::string cepheAltyazisiMetni(const std::vector<double>& sirali, double toplam, const ui::OynatmaDurumu& o);
std::string durumSatiriMetni(const DokumSistemi& sistem, const dokum::DokumSimulasyonu& s, const char* gorunum);

// Caption at the bottom-left of `alan` (x, y, w, h: the 3D view's part no panel or bar covers; the
// main viewport's work area without one), `satir` rows of 30 px up, kept and clipped inside it.
void sahneAltyazisiCiz(const char* metin, float boyut, int satir, ImU32 renk, const float* alan = nullptr);
void dolumAltyazisi(const dokum::DokumSimulasyonu& s, const ui::OynatmaDurumu& o,
                    const float* alan = nullptr);
void cepheAltyazisi(const std::vector<double>& sirali, double toplam, const ui::OynatmaDurumu& o,
                    const float* alan = nullptr);
void durumSatiriCiz(const DokumSistemi& sistem, const dokum::DokumSimulasyonu& s, const char* gorunum,
                    bool oynuyor, const float* alan = nullptr);

// Colour-scale legend of a visual.
void renkSkalasiCiz(uint8_t rampa, float enAz, float enCok, const char* birim, bool kilitNotu, bool kademeli,
                    int bantSayisi, bool bosHucre);

}  // namespace zerka
