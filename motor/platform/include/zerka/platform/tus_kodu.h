#pragma once
// Key numbers that the window's key messages and `Pencere::tusBasilinca` carry: the classic
// desktop virtual-key numbering. Letters and digits are their upper-case ASCII codes ('A' = 65,
// '0' = 48); keys without a number in that set arrive as 0.
#include <cstdint>

namespace zerka {

namespace tus {
inline constexpr int32_t Yok = 0;
inline constexpr int32_t GeriSil = 8;  // Backspace
inline constexpr int32_t Sekme = 9;    // Tab
inline constexpr int32_t Giris = 13;   // Enter, the keypad's too
inline constexpr int32_t Shift = 16;
inline constexpr int32_t Ctrl = 17;
inline constexpr int32_t Alt = 18;
inline constexpr int32_t Duraklat = 19;
inline constexpr int32_t BuyukHarfKilidi = 20;
inline constexpr int32_t Kacis = 27;  // Escape
inline constexpr int32_t Bosluk = 32;
inline constexpr int32_t SayfaYukari = 33;
inline constexpr int32_t SayfaAsagi = 34;
inline constexpr int32_t Son = 35;   // End
inline constexpr int32_t Bas = 36;   // Home
inline constexpr int32_t Sol = 37;
inline constexpr int32_t Yukari = 38;
inline constexpr int32_t Sag = 39;
inline constexpr int32_t Asagi = 40;
inline constexpr int32_t EkranYazdir = 44;
inline constexpr int32_t Ekle = 45;  // Insert
inline constexpr int32_t Sil = 46;   // Delete
inline constexpr int32_t SolSistem = 91;
inline constexpr int32_t SagSistem = 92;
inline constexpr int32_t Menu = 93;
inline constexpr int32_t Tus0 = 48;  // '0'..'9' are 48..57
inline constexpr int32_t TusA = 65;  // 'A'..'Z' are 65..90
inline constexpr int32_t Numpad0 = 96;  // keypad digits 96..105
inline constexpr int32_t NumpadCarp = 106;
inline constexpr int32_t NumpadTopla = 107;
inline constexpr int32_t NumpadCikar = 109;
inline constexpr int32_t NumpadNokta = 110;
inline constexpr int32_t NumpadBol = 111;
inline constexpr int32_t F1 = 112;  // F1..F24 are 112..135
inline constexpr int32_t SayiKilidi = 144;
inline constexpr int32_t KaydirmaKilidi = 145;
// Punctuation keys of a US layout.
inline constexpr int32_t NoktaliVirgul = 186;  // ;
inline constexpr int32_t Esittir = 187;        // =
inline constexpr int32_t Virgul = 188;         // ,
inline constexpr int32_t Eksi = 189;           // -
inline constexpr int32_t Nokta = 190;          // .
inline constexpr int32_t BolmeIsareti = 191;   // /
inline constexpr int32_t TersTirnak = 192;     // `
inline constexpr int32_t SolKoseli = 219;      // [
inline constexpr int32_t TersBolu = 220;       // backslash
inline constexpr int32_t SagKoseli = 221;      // ]
inline constexpr int32_t Tirnak = 222;         // '
inline constexpr int32_t Ek102 = 226;          // the extra key of 102-key keyboards
}  // namespace tus

// The key number for a GLFW key code (GLFW_KEY_*); `tus::Yok` for a key without one.
int32_t sanalTusKodu(int glfwTus);

}  // namespace zerka
