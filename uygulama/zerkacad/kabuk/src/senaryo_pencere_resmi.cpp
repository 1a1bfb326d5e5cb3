// The scenario's picture of the whole window, read back from the X server: Xlib's macros stay in
// this file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <algorithm>
#include <string>
#include <vector>

#include "zerka/cekirdek/dosya_degistir.h"
#include "zerka/kabuk/senaryo.h"

struct GLFWwindow;
// GLFW's X11 accessors (glfw3native.h would also pull in the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* pencere);

namespace zerka {

namespace {
// An X error while the picture is read (the window gone or covered by the screen's edge) fails the
// picture instead of ending the program.
bool xHatasi = false;
int hataTut(Display*, XErrorEvent*) {
  xHatasi = true;
  return 0;
}
}  // namespace

bool pencerePngKaydet(void* glfwPencere, const std::string& yol) {
  Display* ekran = glfwGetX11Display();
  if (!ekran || !glfwPencere) return false;
  const Window w = glfwGetX11Window(static_cast<GLFWwindow*>(glfwPencere));
  XSync(ekran, False);
  XWindowAttributes o{};
  if (!w || !XGetWindowAttributes(ekran, w, &o) || o.map_state != IsViewable || o.width <= 0 || o.height <= 0)
    return false;
  xHatasi = false;
  XErrorHandler onceki = XSetErrorHandler(hataTut);
  XImage* r = XGetImage(ekran, w, 0, 0, unsigned(o.width), unsigned(o.height), AllPlanes, ZPixmap);
  XSync(ekran, False);
  XSetErrorHandler(onceki);
  if (!r) return false;
  if (xHatasi) {
    XDestroyImage(r);
    return false;
  }
  // The channels by the visual's masks (a 24-bit TrueColor visual on every X server we run on).
  auto kanal = [](unsigned long v, unsigned long maske) {
    if (maske == 0) return uint8_t(0);
    int kaydir = 0;
    while (((maske >> kaydir) & 1ul) == 0) ++kaydir;
    const unsigned long en = maske >> kaydir;
    return uint8_t(((v & maske) >> kaydir) * 255ul / en);
  };
  std::vector<uint8_t> rgb(size_t(o.width) * size_t(o.height) * 3);
  for (int y = 0; y < o.height; ++y)
    for (int x = 0; x < o.width; ++x) {
      const unsigned long v = XGetPixel(r, x, y);
      uint8_t* p = &rgb[(size_t(y) * size_t(o.width) + size_t(x)) * 3];
      p[0] = kanal(v, r->red_mask);
      p[1] = kanal(v, r->green_mask);
      p[2] = kanal(v, r->blue_mask);
    }
  XDestroyImage(r);
  std::string blok;
  const auto ekle = [](void* baglam, void* veri, int boyut) {
    static_cast<std::string*>(baglam)->append(static_cast<const char*>(veri), static_cast<size_t>(boyut));
  };
  return stbi_write_png_to_func(ekle, &blok, o.width, o.height, 3, rgb.data(), o.width * 3) != 0 &&
         guvenliYaz(yol, blok);
}

}  // namespace zerka
