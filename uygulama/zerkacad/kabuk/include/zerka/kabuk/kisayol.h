#pragma once
// The window's keyboard shortcuts: key number (classic key numbering, 90 for Z) with an exact
// modifier state, a label and an action.
#include <functional>
#include <string>
#include <vector>

namespace zerka {

struct Kisayol {
  int tus = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  std::string etiket;
  std::function<void()> eylem;  // may be empty
};

class KisayolTablosu {
 public:
  // Called with the label after a shortcut ran; empty until the window installs one.
  std::function<void(const std::string&)> bildirim;

  // Appends a copy; duplicates are not checked, so only the first of equal records ever runs.
  void ekle(Kisayol k) { kisayollar_.push_back(std::move(k)); }
  // First record whose key and all three modifiers are equal, or null.
  const Kisayol* bul(int tus, bool ctrl, bool shift, bool alt) const;
  // Runs the matching record's action, then the notification; false when nothing matched.
  bool bas(int tus, bool ctrl, bool shift, bool alt);
  const std::vector<Kisayol>& kayitlar() const { return kisayollar_; }

 private:
  std::vector<Kisayol> kisayollar_;
};

}  // namespace zerka
