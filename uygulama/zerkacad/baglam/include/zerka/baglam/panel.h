#pragma once
// The tool-window interface of the shell and the ordered lists the frame draws.
#include <algorithm>
#include <memory>
#include <string_view>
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
  // The panels' titles in drawing order.
  std::vector<const char*> basliklar() const {
    std::vector<const char*> b;
    for (const auto& p : paneller_) b.push_back(p->baslik());
    return b;
  }
  // Puts the panels into the order of `sira` (by title); panels it does not name follow in their
  // order. The families add their panels where their set-up runs; this gives the drawing order.
  void sirala(const std::vector<std::string_view>& sira) {
    auto yeri = [&sira](const ZerkaPanel& p) {
      for (size_t i = 0; i < sira.size(); ++i)
        if (sira[i] == p.baslik()) return i;
      return sira.size();
    };
    std::stable_sort(paneller_.begin(), paneller_.end(),
                     [&yeri](const auto& a, const auto& b) { return yeri(*a) < yeri(*b); });
  }

 private:
  std::vector<std::unique_ptr<ZerkaPanel>> paneller_;
};

}  // namespace zerka
