/*
 * Shows the splash in its own X11 window over a private display connection, separate from the rest
 * of the program's windows. goster opens the window and paints it once, ilerlemeAyarla repaints it
 * with new progress and answers exposures, and kapat fades it out and ends it for good. The
 * picture is composed by splashBoya into pikseller_, which stays around so that an exposed window
 * can be refilled without composing again. A null x_ means no window, and the public calls then do
 * nothing, so a missing display does not stop start-up.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "zerka/kabuk/acilis_splash.h"

namespace zerka {

// Owns the connection and what was created on it. The destructor also cleans up a half-built
// instance when goster returns early, and the connection closes last because the other two are
// freed through it.
struct ZerkaAcilisSplash::X11 {
  Display* ekran = nullptr;
  Window pencere = 0;
  GC gc = nullptr;
  Visual* gorsel = nullptr;
  int derinlik = 0;

  ~X11() {
    if (!ekran) return;
    if (gc) XFreeGC(ekran, gc);
    if (pencere) XDestroyWindow(ekran, pencere);
    XCloseDisplay(ekran);
  }

  void opaklik(uint32_t alfa) {
    const Atom a = XInternAtom(ekran, "_NET_WM_WINDOW_OPACITY", False);
    // Repeats the alpha byte in all four bytes to span the 32-bit range: 255 becomes 0xFFFFFFFF
    // and 135 becomes 0x87878787. The variable is an unsigned long because Xlib reads format 32
    // properties as longs, also where a long has 64 bits.
    const unsigned long deger = static_cast<unsigned long>(alfa) * 0x01010101ul;
    XChangeProperty(ekran, pencere, a, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&deger), 1);
    XFlush(ekran);
  }

  void resimKoy(const std::vector<uint32_t>& pikseller) {
    // 24-bit true colour keeps 0x00RRGGBB words as they are; other visuals are not painted.
    if (derinlik != 24 && derinlik != 32) return;
    if (gorsel->red_mask != 0xFF0000 || gorsel->green_mask != 0xFF00 || gorsel->blue_mask != 0xFF) return;
    // The image wraps the vector's memory without copying it, so the vector must hold the full
    // splash size. The const_cast only satisfies the signature, since XPutImage reads the data.
    XImage* r = XCreateImage(ekran, gorsel, static_cast<unsigned>(derinlik), ZPixmap, 0,
                             reinterpret_cast<char*>(const_cast<uint32_t*>(pikseller.data())), SPLASH_GENISLIK,
                             SPLASH_YUKSEKLIK, 32, SPLASH_GENISLIK * 4);
    if (!r) return;
    XPutImage(ekran, pencere, gc, r, 0, 0, 0, 0, SPLASH_GENISLIK, SPLASH_YUKSEKLIK);
    // XDestroyImage frees the data pointer too, which would release memory owned by the vector.
    r->data = nullptr;  // the pixels stay ours
    XDestroyImage(r);
    XFlush(ekran);
  }
};

ZerkaAcilisSplash::ZerkaAcilisSplash() = default;

ZerkaAcilisSplash::~ZerkaAcilisSplash() { kapat(); }

bool ZerkaAcilisSplash::acik() const { return x_ != nullptr; }

unsigned long ZerkaAcilisSplash::xPencere() const { return x_ ? x_->pencere : 0; }

void ZerkaAcilisSplash::goster() {
  // Runs once: an open splash is kept, and one that was closed is not opened again. A failed
  // attempt leaves x_ null, so a later call may try again.
  if (x_ || kapandi_) return;
  auto x = std::make_unique<X11>();
  x->ekran = XOpenDisplay(nullptr);
  if (!x->ekran) return;
  const int s = DefaultScreen(x->ekran);
  x->gorsel = DefaultVisual(x->ekran, s);
  x->derinlik = DefaultDepth(x->ekran, s);
  const int px = (DisplayWidth(x->ekran, s) - SPLASH_GENISLIK) / 2;
  const int py = (DisplayHeight(x->ekran, s) - SPLASH_YUKSEKLIK) / 2;
  x->pencere = XCreateSimpleWindow(x->ekran, RootWindow(x->ekran, s), px, py, SPLASH_GENISLIK, SPLASH_YUKSEKLIK, 0,
                                   0, splash_renk::Arka);
  if (!x->pencere) return;
  XStoreName(x->ekran, x->pencere, "ZerkaCad");
  // A splash window without decorations that never takes the keyboard focus.
  const Atom tur = XInternAtom(x->ekran, "_NET_WM_WINDOW_TYPE", False);
  const Atom splash = XInternAtom(x->ekran, "_NET_WM_WINDOW_TYPE_SPLASH", False);
  // The type, decoration, focus and size hints are set before the window is mapped, so the window
  // manager finds them when it first handles the window.
  XChangeProperty(x->ekran, x->pencere, tur, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&splash), 1);
  const Atom motif = XInternAtom(x->ekran, "_MOTIF_WM_HINTS", False);
  const unsigned long ipucu[5] = {2, 0, 0, 0, 0};  // decorations: none
  XChangeProperty(x->ekran, x->pencere, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(ipucu), 5);
  XWMHints wm{};
  wm.flags = InputHint;
  wm.input = False;
  XSetWMHints(x->ekran, x->pencere, &wm);
  XSizeHints boyut{};
  boyut.flags = PPosition | PMinSize | PMaxSize;
  boyut.x = px;
  boyut.y = py;
  // Equal minimum and maximum sizes ask for a window that cannot be resized, matching the
  // fixed-size picture.
  boyut.min_width = boyut.max_width = SPLASH_GENISLIK;
  boyut.min_height = boyut.max_height = SPLASH_YUKSEKLIK;
  XSetWMNormalHints(x->ekran, x->pencere, &boyut);
  // Without this mask no Expose events arrive, and the loop in ilerlemeAyarla would have nothing
  // to answer.
  XSelectInput(x->ekran, x->pencere, ExposureMask);
  x->gc = XCreateGC(x->ekran, x->pencere, 0, nullptr);
  x->opaklik(255);
  XMapRaised(x->ekran, x->pencere);
  XFlush(x->ekran);
  x_ = std::move(x);
  // Must come before boya, which dereferences yazilar_. Since x_ and the fonts are both set by the
  // end of this method, ilerlemeAyarla only needs to test x_.
  if (!yazilar_) yazilar_ = std::make_unique<SplashYazilari>();
  boya();
}

// Events are read only here, so a covered splash gets its picture back at the next progress call.
// XPending is checked first because XNextEvent would block on an empty queue.
void ZerkaAcilisSplash::ilerlemeAyarla(float ilerleme, const std::string& metin) {
  if (!x_ || kapandi_) return;
  ilerleme_ = std::isnan(ilerleme) ? 0.0f : std::clamp(ilerleme, 0.0f, 1.0f);
  metin_ = metin;
  boya();
  // Pending events of the splash window: repaint what was exposed.
  while (XPending(x_->ekran) > 0) {
    XEvent e;
    XNextEvent(x_->ekran, &e);
    if (e.type == Expose) x_->resimKoy(pikseller_);
  }
}

void ZerkaAcilisSplash::boya() {
  splashBoya(pikseller_, ilerleme_, metin_, *yazilar_);
  if (x_) x_->resimKoy(pikseller_);
}

void ZerkaAcilisSplash::kapat() {
  if (!x_ || kapandi_) return;
  kapandi_ = true;
  // Seven steps, 255, 215, 175, 135, 95, 55 and 15, each held for at least 16 ms, so the caller is
  // blocked for 112 ms or more. The destructor takes the same path when the splash is still open.
  for (int alfa = 255; alfa >= 0; alfa -= 40) {
    x_->opaklik(static_cast<uint32_t>(alfa));
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  x_.reset();
}

}  // namespace zerka
