#pragma once
// The tool-window interface of the shell and the ordered lists the frame draws.
#include <memory>
#include <vector>

namespace zerka {

struct UygulamaBaglam;

class ZerkaPanel {
 public:
  virtual ~ZerkaPanel() = default;
  virtual void ciz(UygulamaBaglam& baglam) = 0;
  // The panel's name in the shell, a static UTF-8 literal.
  virtual const char* baslik() const = 0;
  // Whether the panel is drawn this frame.
  virtual bool aktif(UygulamaBaglam& baglam) = 0;
};

class PanelListesi {
 public:
  // Appends the panel; a null pointer is ignored.
  void ekle(std::unique_ptr<ZerkaPanel> panel) {
    if (panel) paneller_.push_back(std::move(panel));
  }
  // Draws, in insertion order, every panel that says it is active.
  void ciz(UygulamaBaglam& baglam) {
    for (auto& p : paneller_)
      if (p->aktif(baglam)) p->ciz(baglam);
  }
  size_t boyut() const { return paneller_.size(); }

 private:
  std::vector<std::unique_ptr<ZerkaPanel>> paneller_;
};

}  // namespace zerka
