#include "ekran_goruntusu.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <filesystem>

#include "zerka/cekirdek/yol.h"

// GLFW's native-access calls for X11 (its header would also need the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace zerka::ui {

void Goruntu::piksel(int x, int y, int& r, int& g, int& b) const {
  r = g = b = 0;
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  r = p[0];
  g = p[1];
  b = p[2];
}

Goruntu pencereGoruntusu(GLFWwindow* pencere) {
  Goruntu sonuc;
  Display* ekran = glfwGetX11Display();
  const Window w = glfwGetX11Window(pencere);
  XSync(ekran, False);
  XWindowAttributes oz{};
  XGetWindowAttributes(ekran, w, &oz);
  XImage* im = XGetImage(ekran, w, 0, 0, oz.width, oz.height, AllPlanes, ZPixmap);
  if (im == nullptr) return sonuc;
  sonuc.w = oz.width;
  sonuc.h = oz.height;
  sonuc.rgba.resize(static_cast<size_t>(sonuc.w) * sonuc.h * 4);
  for (int y = 0; y < sonuc.h; ++y) {
    for (int x = 0; x < sonuc.w; ++x) {
      const unsigned long p = XGetPixel(im, x, y);
      uint8_t* o = &sonuc.rgba[(static_cast<size_t>(y) * sonuc.w + x) * 4];
      o[0] = static_cast<uint8_t>((p & im->red_mask) >> 16);
      o[1] = static_cast<uint8_t>((p & im->green_mask) >> 8);
      o[2] = static_cast<uint8_t>(p & im->blue_mask);
      o[3] = 255;
    }
  }
  XDestroyImage(im);
  return sonuc;
}

std::string testPngKaydet(const Goruntu& g, const std::string& ad) {
  const std::string klasor = uygulamaDizini() + "test_cikti/";
  std::filesystem::create_directories(klasor);
  const std::string yol = klasor + ad;
  if (!stbi_write_png(yol.c_str(), g.w, g.h, 4, g.rgba.data(), g.w * 4)) return {};
  return yol;
}

}  // namespace zerka::ui
