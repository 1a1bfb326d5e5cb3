/*
 * Translates GLFW key codes into the key numbers of `tus_kodu.h` by scanning a table of
 * consecutive ranges. Each row covers a run of keys whose order matches on both sides, so letters,
 * digits, function keys and keypad digits take one row each. Several GLFW keys may share a number,
 * so the translation cannot be reversed; the window's key messages carry the GLFW key too, which
 * tells such keys apart.
 */
#include "zerka/platform/tus_kodu.h"

#include <GLFW/glfw3.h>

namespace zerka {

namespace {

// One row maps `adet` consecutive GLFW keys from `glfw` onto consecutive key numbers from `sanal`.
struct TusAraligi {
  int glfw;
  int32_t sanal;
  int adet;
};

// The first matching row wins, so the GLFW ranges must not overlap. Both Enter keys give 13 and
// both Shift keys 16. The F1 row stops at F24, so GLFW_KEY_F25 has no number.
constexpr TusAraligi TUS_TABLOSU[] = {
    {GLFW_KEY_SPACE, tus::Bosluk, 1},
    {GLFW_KEY_APOSTROPHE, tus::Tirnak, 1},
    {GLFW_KEY_COMMA, tus::Virgul, 1},
    {GLFW_KEY_MINUS, tus::Eksi, 1},
    {GLFW_KEY_PERIOD, tus::Nokta, 1},
    {GLFW_KEY_SLASH, tus::BolmeIsareti, 1},
    {GLFW_KEY_0, tus::Tus0, 10},
    {GLFW_KEY_SEMICOLON, tus::NoktaliVirgul, 1},
    {GLFW_KEY_EQUAL, tus::Esittir, 1},
    {GLFW_KEY_A, tus::TusA, 26},
    {GLFW_KEY_LEFT_BRACKET, tus::SolKoseli, 1},
    {GLFW_KEY_BACKSLASH, tus::TersBolu, 1},
    {GLFW_KEY_RIGHT_BRACKET, tus::SagKoseli, 1},
    {GLFW_KEY_GRAVE_ACCENT, tus::TersTirnak, 1},
    {GLFW_KEY_WORLD_1, tus::Ek102, 1},
    {GLFW_KEY_ESCAPE, tus::Kacis, 1},
    {GLFW_KEY_ENTER, tus::Giris, 1},
    {GLFW_KEY_TAB, tus::Sekme, 1},
    {GLFW_KEY_BACKSPACE, tus::GeriSil, 1},
    {GLFW_KEY_INSERT, tus::Ekle, 1},
    {GLFW_KEY_DELETE, tus::Sil, 1},
    {GLFW_KEY_RIGHT, tus::Sag, 1},
    {GLFW_KEY_LEFT, tus::Sol, 1},
    {GLFW_KEY_DOWN, tus::Asagi, 1},
    {GLFW_KEY_UP, tus::Yukari, 1},
    {GLFW_KEY_PAGE_UP, tus::SayfaYukari, 1},
    {GLFW_KEY_PAGE_DOWN, tus::SayfaAsagi, 1},
    {GLFW_KEY_HOME, tus::Bas, 1},
    {GLFW_KEY_END, tus::Son, 1},
    {GLFW_KEY_CAPS_LOCK, tus::BuyukHarfKilidi, 1},
    {GLFW_KEY_SCROLL_LOCK, tus::KaydirmaKilidi, 1},
    {GLFW_KEY_NUM_LOCK, tus::SayiKilidi, 1},
    {GLFW_KEY_PRINT_SCREEN, tus::EkranYazdir, 1},
    {GLFW_KEY_PAUSE, tus::Duraklat, 1},
    {GLFW_KEY_F1, tus::F1, 24},
    {GLFW_KEY_KP_0, tus::Numpad0, 10},
    {GLFW_KEY_KP_DECIMAL, tus::NumpadNokta, 1},
    {GLFW_KEY_KP_DIVIDE, tus::NumpadBol, 1},
    {GLFW_KEY_KP_MULTIPLY, tus::NumpadCarp, 1},
    {GLFW_KEY_KP_SUBTRACT, tus::NumpadCikar, 1},
    {GLFW_KEY_KP_ADD, tus::NumpadTopla, 1},
    {GLFW_KEY_KP_ENTER, tus::Giris, 1},
    {GLFW_KEY_KP_EQUAL, tus::Esittir, 1},
    // The classic key messages name a modifier without its side.
    {GLFW_KEY_LEFT_SHIFT, tus::Shift, 1},
    {GLFW_KEY_RIGHT_SHIFT, tus::Shift, 1},
    {GLFW_KEY_LEFT_CONTROL, tus::Ctrl, 1},
    {GLFW_KEY_RIGHT_CONTROL, tus::Ctrl, 1},
    {GLFW_KEY_LEFT_ALT, tus::Alt, 1},
    {GLFW_KEY_RIGHT_ALT, tus::Alt, 1},
    {GLFW_KEY_LEFT_SUPER, tus::SolSistem, 1},
    {GLFW_KEY_RIGHT_SUPER, tus::SagSistem, 1},
    {GLFW_KEY_MENU, tus::Menu, 1},
};

}  // namespace

int32_t sanalTusKodu(int glfwTus) {
  for (const TusAraligi& a : TUS_TABLOSU) {
    // The offset within the row carries over: GLFW_KEY_F10 is nine past GLFW_KEY_F1, so it gives
    // 112 + 9 = 121.
    if (glfwTus >= a.glfw && glfwTus < a.glfw + a.adet) return a.sanal + (glfwTus - a.glfw);
  }
  // GLFW_KEY_UNKNOWN (-1) matches no row and also ends here.
  return tus::Yok;
}

}  // namespace zerka
