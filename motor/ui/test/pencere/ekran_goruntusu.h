#pragma once
// What the X server shows of a window, and PNG files for a person to look at.
#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

namespace zerka::ui {

struct Goruntu {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> rgba;
  // Red, green and blue of a pixel; zeros outside.
  void piksel(int x, int y, int& r, int& g, int& b) const;
};

Goruntu pencereGoruntusu(GLFWwindow* pencere);
// One shot of any X window of the UI's display (its own pixels, as the server keeps them).
Goruntu xPenceresiGoruntusu(unsigned long xPencere);

// A private X server for the life of the object, so that windows of tests running beside this one
// cannot cover the window being photographed. Windows made meanwhile open on it; without Xvfb the
// current display stays in use.
class OzelEkran {
 public:
  OzelEkran();
  ~OzelEkran();
  OzelEkran(const OzelEkran&) = delete;
  OzelEkran& operator=(const OzelEkran&) = delete;
  bool hazir() const { return pid_ > 0; }

 private:
  int pid_ = -1;
  std::string eskiEkran_;
  bool eskiVar_ = false;
};
// Writes the image into the test output folder beside the program; the path written, or empty.
std::string testPngKaydet(const Goruntu& g, const std::string& ad);

}  // namespace zerka::ui
