#pragma once
// Toolbars: named rows or columns of icon buttons that run menu commands, floating over the main
// window, docked to an edge of the work area or free, dragged by their grip and customised from
// their right-click menu.
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "zerka/ui/simge.h"

namespace zerka {
class Cekirdek;
}

namespace zerka::ui {

struct AracButonu {
  kitaplik::Simge simge;
  std::string simgeMetni;  // when not empty, the icon is this glyph text
  std::string etiket;
  std::function<void()> eylem;  // may be empty
  std::function<bool()> etkin;  // empty = always enabled
  std::string kimlik;           // group "/" label of the command it came from
  kitaplik::Simge simgeAl() const;
};

struct AracAday {
  kitaplik::Simge simge;
  std::string simgeMetni;
  std::string etiket;
  std::string kimlik;
  std::function<void()> eylem;
  std::function<bool()> etkin;
};

struct AracCubugu {
  std::string ad;
  std::string baslik;
  std::vector<AracButonu> butonlar;
  int yapisma = 3;  // 0 free, 1 left, 2 right, 3 top, 4 bottom
  int dikey = 0;    // used only while free
  ImVec2 konum{120, 120};
  bool gorunur = true;
  bool kapatilabilir = true;
  std::vector<std::string> workbenchler;  // empty = every workbench
  bool aktifWorkbenchte = true;

  bool dikeyMi() const;
  // Width and height in pixels.
  ImVec2 boyut() const;
};

class AracCubuguSistemi {
 public:
  std::vector<AracCubugu> cubuklar;
  std::vector<AracAday> adaylar;
  std::string surukleneAd;
  ImVec2 tutmaOfseti{0, 0};
  int hedefYapisma = 0;

  // Replaces the toolbar with the same name in place, or appends it.
  AracCubugu* ekle(AracCubugu cubuk);
  AracCubugu* bul(const std::string& ad);
  void workbenchAyarla(const std::string& workbench);
  // Appends a candidate per command of the workbench (empty: every command).
  void menudenAdaylar(Cekirdek& cekirdek, const std::string& workbench);
  // The named toolbar's buttons become the commands of the group.
  void menudenDoldur(Cekirdek& cekirdek, const std::string& cubukAdi, const std::string& grup);
  // Top-left corners of the toolbars for a work area; toolbars docked on the same side follow each
  // other along it, the row centred on the edge. Hidden ones get their free position.
  std::vector<ImVec2> konumlar(ImVec2 isMin, ImVec2 isMax) const;
  void ciz();

 private:
  void cubukCiz(AracCubugu& c, ImVec2 konum);
  void baglamMenusuCiz(AracCubugu& c);
};

// Dock side for a mouse position in the work area: 0 when farther than 46 px from every edge.
int yapismaYonuBul(ImVec2 fare, ImVec2 isMin, ImVec2 isMax);

}  // namespace zerka::ui
