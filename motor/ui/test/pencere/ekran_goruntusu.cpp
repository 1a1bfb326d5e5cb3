/*
 * Takes pictures of X windows for the tests and keeps them as PNG files. XImage pixels are turned
 * into tightly packed RGBA rows, which the pixel lookup and the PNG writer both index as four
 * bytes per pixel. The private server works through the process's DISPLAY variable, so its object
 * must exist before GLFW connects and must outlive the windows opened on it.
 */
#include "ekran_goruntusu.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "zerka/cekirdek/yol.h"

// GLFW's native-access calls for X11 (its header would also need the XRandR headers).
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace zerka::ui {

void Goruntu::piksel(int x, int y, int& r, int& g, int& b) const {
  r = g = b = 0;
  // Checked before indexing, so a box reaching past the edge, or an empty image, reads as black.
  // At width 320, pixel (2, 1) starts at byte (1 * 320 + 2) * 4 = 1288.
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  r = p[0];
  g = p[1];
  b = p[2];
}

namespace {

Goruntu tekGoruntu(GLFWwindow* pencere) { return xPenceresiGoruntusu(glfwGetX11Window(pencere)); }

}  // namespace

Goruntu xPenceresiGoruntusu(unsigned long xPencere) {
  Goruntu sonuc;
  Display* ekran = glfwGetX11Display();
  const Window w = xPencere;
  // Waits until the server has handled the requests already sent on this connection, so the shot
  // reflects them.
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
      // The fixed shifts fit masks of 0xff0000, 0xff00 and 0xff: 0x3366CC becomes 0x33, 0x66,
      // 0xCC.
      o[0] = static_cast<uint8_t>((p & im->red_mask) >> 16);
      o[1] = static_cast<uint8_t>((p & im->green_mask) >> 8);
      o[2] = static_cast<uint8_t>(p & im->blue_mask);
      o[3] = 255;
    }
  }
  XDestroyImage(im);
  return sonuc;
}

// The presentation may still be on its way to the server: the image is taken once something was
// drawn (not one flat colour) and two shots in a row agree.
Goruntu pencereGoruntusu(GLFWwindow* pencere) {
  // An empty image counts as flat, so two failed shots in a row are not taken for agreement.
  auto duz = [](const Goruntu& g) {
    for (size_t i = 4; i < g.rgba.size(); i += 4) {
      if (g.rgba[i] != g.rgba[0] || g.rgba[i + 1] != g.rgba[1] || g.rgba[i + 2] != g.rgba[2]) return false;
    }
    return true;
  };
  Goruntu onceki = tekGoruntu(pencere);
  for (int i = 0; i < 60; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Goruntu simdiki = tekGoruntu(pencere);
    if (!duz(simdiki) && simdiki.rgba == onceki.rgba) return simdiki;
    onceki = std::move(simdiki);
  }
  // After 60 rounds, at least three seconds, the last shot is returned even if flat or still
  // changing.
  return onceki;
}

OzelEkran::OzelEkran() {
  int boru[2];
  if (::pipe(boru) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(boru[0]);
    // The write end stays open across exec; Xvfb picks a free display and writes its number there,
    // ended by a newline.
    const std::string fd = std::to_string(boru[1]);
    const int bos = ::open("/dev/null", O_WRONLY);
    if (bos >= 0) {
      ::dup2(bos, 1);
      ::dup2(bos, 2);
    }
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(boru[1]);
  if (pid < 0) {
    ::close(boru[0]);
    return;
  }
  // With the parent's write end closed, a child that exits without a number gives end of file at
  // once instead of using up the five-second wait.
  std::string numara;
  pollfd p{boru[0], POLLIN, 0};
  char c = 0;
  while (::poll(&p, 1, 5000) > 0 && ::read(boru[0], &c, 1) == 1 && c != '\n') numara += c;
  ::close(boru[0]);
  if (numara.empty()) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    return;
  }
  // Set only once a display number has arrived, so after a failed start the destructor leaves
  // DISPLAY alone.
  pid_ = pid;
  if (const char* e = std::getenv("DISPLAY")) {
    eskiEkran_ = e;
    eskiVar_ = true;
  }
  ::setenv("DISPLAY", (":" + numara).c_str(), 1);
}

OzelEkran::~OzelEkran() {
  if (pid_ <= 0) return;
  if (eskiVar_) {
    ::setenv("DISPLAY", eskiEkran_.c_str(), 1);
  } else {
    ::unsetenv("DISPLAY");
  }
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

// Rows are passed with a stride of w * 4. An empty result means the PNG write failed; a folder
// that cannot be created throws instead.
std::string testPngKaydet(const Goruntu& g, const std::string& ad) {
  const std::string klasor = uygulamaDizini() + "test_cikti/";
  std::filesystem::create_directories(klasor);
  const std::string yol = klasor + ad;
  if (!stbi_write_png(yol.c_str(), g.w, g.h, 4, g.rgba.data(), g.w * 4)) return {};
  return yol;
}

}  // namespace zerka::ui
