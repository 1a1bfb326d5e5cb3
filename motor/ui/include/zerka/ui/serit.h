#pragma once
// The ribbon: a strip of large labelled command buttons at the bottom centre of the work area,
// grouped by menu group, with the active workbench's badge at its left end. Its layout is rebuilt
// from the core's command list every frame; it depends on the workbench and the commands, not on
// their enabled states (a disabled command is drawn dimmed in its slot).
#include <cstdint>
#include <imgui.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zerka {
class Cekirdek;
struct MenuOge;
}  // namespace zerka

namespace zerka::ui {

struct SeritAyar {
  float yukseklik = 70;
  float butonGenislik = 56;
  float simgeBoyut = 20;
  float etiketBoyut = 11;
  float grupBaslikBoyut = 10;
  float butonAralik = 3;
  float grupAralik = 16;
  bool tamGenislik = false;
  bool etiketGoster = true;
  std::vector<std::pair<std::string, std::string>> grupBasliklari;  // group, heading
  std::vector<std::string> grupSirasi;
  std::vector<std::string> gizliGruplar;
  std::function<uint32_t(Cekirdek&)> aktifBaglamMaskesi;
  std::function<void(Cekirdek&)> sagAlan;
  std::function<void(Cekirdek&)> solAlan;
};

struct SeritGrup {
  const MenuOge* ilk = nullptr;
  const char* baslik = nullptr;  // null: the group's own name
  int bas = 0, son = 0;          // entries of `sira`
};

class Serit {
 public:
  explicit Serit(SeritAyar ayar = {}) : ayarlar_(std::move(ayar)) {}

  SeritAyar& ayar() { return ayarlar_; }
  void gizle() { acik_ = false; }
  void goster() { acik_ = true; }
  bool gorunur() const { return acik_; }
  // The groups and their commands for the active workbench (rebuilt by every draw).
  void yerlesimKur(Cekirdek& cekirdek, const std::string& workbench);
  const std::vector<int>& sira() const { return sira_; }
  const std::vector<SeritGrup>& gruplar() const { return gruplar_; }
  // Heading shown under a group.
  std::string grupBasligi(const SeritGrup& g) const;
  void ciz(Cekirdek& cekirdek);
  // Where the last draw put the ribbon (zero size when it was not drawn), so that the status bar
  // can keep clear of it.
  ImVec2 sonKonum() const { return sonKonum_; }
  ImVec2 sonBoyut() const { return sonBoyut_; }
  // The buttons of the last draw: the command's index in the core's list and its rectangle.
  struct ButonKutusu {
    int komut = -1;
    ImVec2 min, max;
  };
  const std::vector<ButonKutusu>& sonButonlar() const { return sonButonlar_; }

 private:
  void grupIsle(Cekirdek& cekirdek, const std::string& grup, const std::string& workbench);
  void butonCiz(Cekirdek& cekirdek, const MenuOge& m, float x, float y, float H, int i, uint32_t maske);

  SeritAyar ayarlar_;
  bool acik_ = true;
  ImVec2 sonKonum_{0, 0};
  ImVec2 sonBoyut_{0, 0};
  std::vector<int> sira_;
  std::vector<SeritGrup> gruplar_;
  std::vector<ButonKutusu> sonButonlar_;
  float butonGenislik_ = 56;  // the width the last draw gave the buttons
  std::vector<int> grupSatirlari_;  // the strip's row of each group in the last draw
};

// Copies the text, cut with "…" to fit the width at the font size; always terminated.
void metniSigdir(char* hedef, size_t boyut, const char* metin, float yaziBoyu, float enCokGenislik);
// The tooltip of a greyed ribbon button: its label and what it needs (its own hint, when it has one).
std::string kapaliButonIpucu(const MenuOge& m);

}  // namespace zerka::ui
