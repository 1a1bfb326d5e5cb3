#pragma once
// Basic input widgets of the kit: confirmation window, tab bar, segmented control, search box,
// integer stepper and colour field.
#include <imgui.h>

namespace zerka::ui {

// 1 confirmed, -1 cancelled, 0 still open or not shown; clears *acik when it closes.
int onayDiyalogu(const char* baslik, const char* mesaj, bool* acik, const char* onayEtiketi,
                 const char* iptalEtiketi);
bool sekmeCubugu(const char* id, const char* const* etiketler, int sayi, int* secili);
bool segmentSecici(const char* id, const char* const* etiketler, int sayi, int* secili);
bool aramaKutusu(const char* id, char* tampon, int tamponBoyu, const char* ipucu, float genislik = 0.0f);
bool adimliSayi(const char* id, int* deger, int adim, int enAz, int enCok, float genislik = 0.0f);
bool renkSecici(const char* etiket, float renk[4]);

}  // namespace zerka::ui
