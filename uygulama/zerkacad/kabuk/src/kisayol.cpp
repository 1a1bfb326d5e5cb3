/*
 * Finds the first shortcut whose key and three modifiers all match exactly, runs its action if it
 * has one, then reports its label; a press without a match returns false.
 */
#include "zerka/kabuk/kisayol.h"

namespace zerka {

const Kisayol* KisayolTablosu::bul(int tus, bool ctrl, bool shift, bool alt) const {
  for (const Kisayol& k : kisayollar_) {
    if (k.tus == tus && k.ctrl == ctrl && k.shift == shift && k.alt == alt) return &k;
  }
  return nullptr;
}

bool KisayolTablosu::bas(int tus, bool ctrl, bool shift, bool alt) {
  const Kisayol* k = bul(tus, ctrl, shift, alt);
  if (!k) return false;
  // Copies: the action may add shortcuts and move the vector.
  const std::string etiket = k->etiket;
  if (k->eylem) {
    const std::function<void()> eylem = k->eylem;
    eylem();
  }
  if (bildirim) bildirim(etiket);
  return true;
}

}  // namespace zerka
