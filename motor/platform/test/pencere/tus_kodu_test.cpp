/*
 * Checks the translation of GLFW keys into classic key numbers, first through a live window and
 * then by calling the mapping function alone. In the window test each keysym becomes a synthetic X
 * press and release, the window is pumped until the release is seen, and what the message hook and
 * the key callback recorded is compared with the table row. One window serves all rows, so that
 * test needs an X display with GLFW running on X11; the second test needs no window.
 */
#include "zerka/platform/tus_kodu.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "zerka/platform/pencere.h"

// The X headers come last: their macros (None, Bool, Status) clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

// Declared by hand, so the signatures and the C linkage must match GLFW's own, and the X types
// they use must already be included.
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* pencere);

namespace zerka {
namespace {

namespace pm = pencere_mesaj;

// What the window reports for one key pressed on the X server.
struct Basis {
  uint32_t mesaj = 0;
  // -1 matches no number in the tables, so a press that never arrived fails the comparison.
  int32_t sanal = -1;
  int32_t glfw = -1;
  // A list rather than one value, so that a callback fired twice for one press is noticed.
  std::vector<int32_t> geriCagri;
};

// Sends a press and a release of `simge` to the window as the X server would, then pumps until
// the release arrives.
Basis tusaBas(Pencere& p, KeySym simge) {
  Basis b;
  bool birakildi = false;
  // Both callbacks capture this call's locals by reference, so the window must not be pumped again
  // until the next call has replaced them.
  p.mesajGelince = [&](void*, uint32_t m, uint64_t w, int64_t l) {
    if (m == pm::TusBasildi || m == pm::SistemTusBasildi) {
      b.mesaj = m;
      b.sanal = tusKodu(w);
      b.glfw = tusGlfwKodu(l);
    }
    // Either kind of release ends the wait. The press was sent first, so it has been handled by
    // then.
    if (m == pm::TusBirakildi || m == pm::SistemTusBirakildi) birakildi = true;
    return false;
  };
  p.tusBasilinca = [&](int32_t t) { b.geriCagri.push_back(t); };

  Display* ekran = glfwGetX11Display();
  XKeyEvent o{};
  o.display = ekran;
  o.window = glfwGetX11Window(p.hwnd);
  o.root = DefaultRootWindow(ekran);
  o.same_screen = True;
  // Yields 0 when the server's keymap has no key for the keysym.
  o.keycode = XKeysymToKeycode(ekran, simge);
  EXPECT_NE(o.keycode, 0u) << "keysym " << simge;
  o.type = KeyPress;
  o.time = 1000;
  XSendEvent(ekran, o.window, True, KeyPressMask, reinterpret_cast<XEvent*>(&o));
  o.type = KeyRelease;
  o.time = 1100;
  XSendEvent(ekran, o.window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&o));
  // Xlib buffers requests; without the flush the two events could stay in the client while the
  // loop below waits.
  XFlush(ekran);

  // The deadline turns a lost release into a failed expectation instead of an endless loop.
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!birakildi && std::chrono::steady_clock::now() < son) Pencere::girdiBekle(0.01);
  EXPECT_TRUE(birakildi) << "keysym " << simge;
  return b;
}

// Keys pressed on a real window reach the hook and the key callback with their classic numbers.
TEST(TusKodu, GercekPencereKlasikNumaralariVerir) {
  PencereAyar ayar;
  ayar.genislik = 320;
  ayar.yukseklik = 200;
  Pencere p(ayar);
  // Handles what creating the window queued before the first callbacks are installed.
  Pencere::mesajlariIsle();

  struct Durum {
    KeySym simge;
    int glfw;
    int32_t sanal;
    bool sistem;  // arrives as a system key, never through the key callback
  };
  // Some rows share a classic number, such as 13 for both Enter keys and 16 for both Shift keys;
  // only the GLFW code tells them apart.
  const Durum durumlar[] = {
      {XK_Delete, GLFW_KEY_DELETE, 46, false},       {XK_Escape, GLFW_KEY_ESCAPE, 27, false},
      {XK_Return, GLFW_KEY_ENTER, 13, false},        {XK_KP_Enter, GLFW_KEY_KP_ENTER, 13, false},
      {XK_BackSpace, GLFW_KEY_BACKSPACE, 8, false},  {XK_Tab, GLFW_KEY_TAB, 9, false},
      {XK_Left, GLFW_KEY_LEFT, 37, false},           {XK_Up, GLFW_KEY_UP, 38, false},
      {XK_Right, GLFW_KEY_RIGHT, 39, false},         {XK_Down, GLFW_KEY_DOWN, 40, false},
      {XK_F1, GLFW_KEY_F1, 112, false},              {XK_F10, GLFW_KEY_F10, 121, true},
      {XK_F12, GLFW_KEY_F12, 123, false},            {XK_Home, GLFW_KEY_HOME, 36, false},
      {XK_End, GLFW_KEY_END, 35, false},             {XK_Prior, GLFW_KEY_PAGE_UP, 33, false},
      {XK_Next, GLFW_KEY_PAGE_DOWN, 34, false},      {XK_Insert, GLFW_KEY_INSERT, 45, false},
      {XK_Shift_L, GLFW_KEY_LEFT_SHIFT, 16, false},  {XK_Shift_R, GLFW_KEY_RIGHT_SHIFT, 16, false},
      {XK_Control_L, GLFW_KEY_LEFT_CONTROL, 17, false}, {XK_Alt_L, GLFW_KEY_LEFT_ALT, 18, true},
      {XK_space, GLFW_KEY_SPACE, 32, false},         {XK_a, GLFW_KEY_A, 'A', false},
      {XK_z, GLFW_KEY_Z, 'Z', false},                {XK_0, GLFW_KEY_0, '0', false},
      {XK_9, GLFW_KEY_9, '9', false},                {XK_KP_0, GLFW_KEY_KP_0, 96, false},
      {XK_minus, GLFW_KEY_MINUS, 189, false},        {XK_comma, GLFW_KEY_COMMA, 188, false},
  };
  for (const Durum& d : durumlar) {
    const Basis b = tusaBas(p, d.simge);
    EXPECT_EQ(b.mesaj, d.sistem ? pm::SistemTusBasildi : pm::TusBasildi) << d.simge;
    EXPECT_EQ(b.sanal, d.sanal) << d.simge;
    EXPECT_EQ(b.glfw, d.glfw) << d.simge;
    // An ordinary key must give exactly one callback, a system key none.
    EXPECT_EQ(b.geriCagri, d.sistem ? std::vector<int32_t>{} : std::vector<int32_t>{d.sanal}) << d.simge;
  }
}

// The ranges and the keys the window test cannot press: classic numbers, or none.
TEST(TusKodu, TabloKapsami) {
  for (int k = GLFW_KEY_A; k <= GLFW_KEY_Z; ++k) EXPECT_EQ(sanalTusKodu(k), k);
  for (int k = GLFW_KEY_0; k <= GLFW_KEY_9; ++k) EXPECT_EQ(sanalTusKodu(k), k);
  // F1 to F24 run from 112 to 135; F25 lies past the range and gives 0 in the table below.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(sanalTusKodu(GLFW_KEY_F1 + i), 112 + i);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sanalTusKodu(GLFW_KEY_KP_0 + i), 96 + i);
  struct Durum {
    int glfw;
    int32_t sanal;
  };
  // The last rows cover keys without a number and codes outside GLFW's range on both sides, -1 and
  // one past the last; each gives 0.
  const Durum durumlar[] = {
      {GLFW_KEY_RIGHT_CONTROL, 17}, {GLFW_KEY_RIGHT_ALT, 18}, {GLFW_KEY_PAUSE, 19},
      {GLFW_KEY_CAPS_LOCK, 20},     {GLFW_KEY_PRINT_SCREEN, 44}, {GLFW_KEY_LEFT_SUPER, 91},
      {GLFW_KEY_MENU, 93},          {GLFW_KEY_KP_ADD, 107},     {GLFW_KEY_KP_DECIMAL, 110},
      {GLFW_KEY_NUM_LOCK, 144},     {GLFW_KEY_SCROLL_LOCK, 145}, {GLFW_KEY_SEMICOLON, 186},
      {GLFW_KEY_SLASH, 191},        {GLFW_KEY_GRAVE_ACCENT, 192}, {GLFW_KEY_LEFT_BRACKET, 219},
      {GLFW_KEY_APOSTROPHE, 222},   {GLFW_KEY_F25, 0},          {GLFW_KEY_WORLD_2, 0},
      {GLFW_KEY_UNKNOWN, 0},        {GLFW_KEY_LAST + 1, 0},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(sanalTusKodu(d.glfw), d.sanal) << d.glfw;
}

}  // namespace
}  // namespace zerka
