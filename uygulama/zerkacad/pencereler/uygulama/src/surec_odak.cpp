// "Odakla" of the process manager: the first top-level window of a process (by its _NET_WM_PID)
// that no other window owns, restored when minimised and raised with the window manager's
// activation request.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdint>

#include "zerka/pencereler/surec_yonetici_paneli.h"

namespace zerka {

namespace {

bool surecinPenceresi(Display* d, Window w, Atom pidAtom, uint32_t pid) {
  Atom tur = 0;
  int bicim = 0;
  unsigned long adet = 0, kalan = 0;
  unsigned char* veri = nullptr;
  bool bizim = false;
  if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &tur, &bicim, &adet, &kalan, &veri) ==
          Success &&
      veri && adet == 1 && bicim == 32)
    bizim = static_cast<uint32_t>(*reinterpret_cast<unsigned long*>(veri)) == pid;
  if (veri) XFree(veri);
  if (!bizim) return false;
  Window sahip = 0;
  return !XGetTransientForHint(d, w, &sahip) || sahip == 0;
}

// Depth-first over the root's children and theirs (a reparenting window manager puts the client
// window inside its frame).
Window ara(Display* d, Window ust, Atom pidAtom, uint32_t pid, int derinlik) {
  Window kok = 0, ebeveyn = 0, *cocuklar = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, ust, &kok, &ebeveyn, &cocuklar, &n)) return 0;
  Window bulunan = 0;
  for (unsigned int i = 0; i < n && !bulunan; ++i) {
    if (surecinPenceresi(d, cocuklar[i], pidAtom, pid)) {
      bulunan = cocuklar[i];
    } else if (derinlik > 0) {
      bulunan = ara(d, cocuklar[i], pidAtom, pid, derinlik - 1);
    }
  }
  if (cocuklar) XFree(cocuklar);
  return bulunan;
}

}  // namespace

bool surecPenceresiniOneGetir(uint32_t pid) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
  const Window w = pidAtom ? ara(d, DefaultRootWindow(d), pidAtom, pid, 1) : 0;
  if (w) {
    XMapRaised(d, w);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 2;  // a request from a pager-like tool
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
  }
  XCloseDisplay(d);
  return w != 0;
}

}  // namespace zerka
