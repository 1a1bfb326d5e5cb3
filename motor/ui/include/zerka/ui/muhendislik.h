#pragma once
// Engineering widgets of the kit: dial, view rose, range slider, sparkline, coordinate readout,
// feature strip, icon card, tolerance entry, geometric tolerance frame, coordinate-system
// selector, snap bar, section plane control, material and tool cards, cutting-data calculator,
// unit converter, formula field and selection status bar. The caller owns every edited value.
#include <imgui.h>

#include <cstddef>

#include "zerka/ui/simge.h"

namespace zerka::ui {

// ---- drawing helpers shared by the engineering widgets ----

// Text centred on a point at the given font size.
void ortaliMetin(ImDrawList* dl, ImVec2 merkez, float boyut, ImU32 renk, const char* metin);
// Row label in front of a widget; nothing for a null, empty or '#'-led label.
void onEtiketCiz(const char* etiket);

struct EksenRengi {
  const char* metin;
  ImVec4 renk;
};
// X, Y and Z in red, green and blue.
extern const EksenRengi eksenRenkleri[3];

// ---- dial, view rose, range slider ----

bool kadran(const char* etiket, float* aci, float kenar);
// View code clicked this frame: 0 iso, 1 top, 2 right, 3 front, 4 left; -1 none.
int yonGulu(float kenar);
bool aralikKaydirici(const char* etiket, float* alt, float* ust, float enAz, float enCok, const char* bicim);

// Angle in degrees (0 straight up, clockwise, in [0, 360)) of a pointer offset from the dial's
// centre; with `ctrl` rounded to 5 degrees (360 can result).
float kadranAcisi(float dx, float dy, bool ctrl);
// The rose's code for a pointer offset from its centre at radius r; -1 outside the circle.
int yonGuluKodu(float dx, float dy, float r);
// The rail position of a value: 0..1 of the span; a span of 0 is a fixed point at 0.
float aralikOrani(float v, float enAz, float enCok);

// ---- sparkline, coordinate readout, feature strip, icon card ----

void sparkGrafik(const char* id, const float* degerler, int sayi, float genislik, float yukseklik);
void koordinatGostergesi(const float* xyz, const char* etiket);
int featureSeridi(const char* id, const char* const* etiketler, int sayi, int guncel);
bool simgeKarti(const char* baslik, const char* altBaslik, const kitaplik::Simge& simge, bool secili, ImVec2 boyut);

// ---- tolerance, GD&T frame, coordinate system, snap bar, section plane ----

bool toleransGirdisi(const char* etiket, float* nominal, float* ustSapma, float* altSapma, const char* birim);
bool gdtCercevesi(const char* sembol, float tolerans, const char* referanslar, const char* birim);
bool csysSecici(const char* etiket, int* secim);
bool yakalamaCubugu(const char* id, int* maske, float* izgaraAdimi);
bool kesitDuzlemiSecici(const char* etiket, int* eksen, float* ofset, bool* ters, bool* aktif, float enAz,
                        float enCok);
void eksenUcluCiz(ImDrawList* dl, ImVec2 merkez, float boyut, float alfa);

struct ToleransSinirlari {
  float alt;
  float ust;
};
// Limits of a nominal with its deviations; the sign typed into a deviation is ignored.
ToleransSinirlari toleransSinirlari(float nominal, float ustSapma, float altSapma);
// "[low … high] unit" into `tampon`.
void toleransMetni(char* tampon, size_t boyut, float nominal, float ustSapma, float altSapma, const char* birim);

// ---- material and tool cards, calculators, status bar ----

bool malzemeKarti(const char* ad, float yogunluk, const ImVec4& renk, bool secili, ImVec2 boyut);
bool takimKarti(const char* ad, float cap, int agizSayisi, float uzunluk, bool secili, ImVec2 boyut);
bool kesmeVerisi(const char* id, float cap, int agizSayisi, float* n, float* f, float* vc, float* fz);
bool birimCevirici(const char* etiket, float* deger, int* kaynak, int* hedef);
bool ifadeGirdisi(const char* etiket, char* tampon, size_t tamponBoyu, bool gecerli, const char* hata,
                  float genislik);
void secimDurumCubugu(const float* xyz, const char* birim, int seciliSayisi, const char* ipucu);

// The four cutting quantities kept consistent after one of them was edited.
struct KesmeDegerleri {
  float n;   // spindle speed, rev/min
  float f;   // feed, mm/min
  float vc;  // cutting speed, m/min
  float fz;  // chip load per tooth, mm
};
enum KesmeAlani : int { KesmeDevir = 0, KesmeHiz = 1, KesmeDisTalasi = 2, KesmeIlerleme = 3 };
void kesmeYenidenHesapla(KesmeDegerleri& d, KesmeAlani degisen, float cap, int agizSayisi);

struct Birim {
  const char* metin;
  float mm;  // millimetres per unit
};
inline constexpr int kBirimSayisi = 5;
extern const Birim uzunlukBirimleri[kBirimSayisi];
// The value in unit `kaynak` expressed in unit `hedef` (indices clamped into the table).
float birimCevir(float deger, int kaynak, int hedef);

}  // namespace zerka::ui
