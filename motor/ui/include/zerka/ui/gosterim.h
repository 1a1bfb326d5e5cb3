#pragma once
// Display and layout widgets: radial gauge, breadcrumbs, collapsible section, splitter, chips,
// spinner, empty state, the keep-on-top pin of tool windows, ring sectors and arc glows.
#include <imgui.h>

namespace zerka::ui {

void yayGosterge(const char* etiket, float deger, float enAz, float enCok, const char* birim, float boyut);
int kirintiYolu(const char* const* parcalar, int sayi);
bool katlanirBaslat(const char* baslik, bool* acik);
void katlanirBitir();
bool bolucuCubuk(const char* id, bool dikey, float* boyut, float enAz, float enCok, float uzunluk = 0.0f);
bool cipGirdisi(const char* id, const char* const* etiketler, int sayi, char* girdi, int girdiBoyu, int* silinen,
                bool* eklendi);
void yuklemeCarki(const char* id, float boyut, float kalinlik);
bool bosDurum(const char* ikon, const char* baslik, const char* aciklama, const char* dugme);
void ustteTutPencereSinifi(bool ustte);
void ustteTutDugmesi(const char* id, bool* ustte);
void halkaDilimiCiz(ImDrawList* dl, ImVec2 merkez, float icYaricap, float disYaricap, float bas, float son,
                    ImU32 dolgu, ImU32 cizgi, float kalinlik);
void yayParlamaCiz(ImDrawList* dl, ImVec2 merkez, float yaricap, float bas, float son, const ImVec4& renk, float guc);

// Segments of an arc from `bas` to `son` in ring sectors and arc glows.
int halkaParcaSayisi(float bas, float son);
// Fraction of the gauge's scale a value fills (0 when enAz >= enCok).
float gostergeOrani(float deger, float enAz, float enCok);

}  // namespace zerka::ui
