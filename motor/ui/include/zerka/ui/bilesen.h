#pragma once
// Component widgets of the kit: styled and glyph buttons, toggle switch, progress bar, badge,
// status dot, section header, separator, vector and unit fields, HUD corners, arc text, brand text.
#include <imgui.h>

namespace zerka::ui {

enum ButonTuru : int { Birincil = 0, Ikincil = 1, Hayalet = 2, Tehlike = 3 };
enum DurumTuru : int { DurumPasif = 0, DurumCalisiyor = 1, DurumUyari = 2, DurumHata = 3 };

bool buton(const char* etiket, ImVec2 boyut = ImVec2(0, 0), int tur = Birincil);
bool ikonButon(const char* glif, const char* ipucu, bool aktif);
bool sahnedenSecButonu(const char* etiket, bool aktif);
bool anahtar(const char* etiket, bool* deger);
void ilerlemeCubugu(float oran, const char* metin = nullptr, float genislik = 0.0f);
void rozet(const char* metin, const ImVec4& renk);
void durumNoktasi(int tur, float yaricap);
void bolumBasligi(const char* ikon, const char* baslik);
void ayiriciCizgi();
bool vektorGirdisi(const char* etiket, float v[3], float hiz, const char* bicim);
bool birimliDeger(const char* etiket, float* v, const char* birim, float hiz, float genislik = 0.0f);
void hudKoseleriCiz(ImDrawList* dl, ImVec2 min, ImVec2 max, float uzunluk, float kalinlik);
void yayMetniCiz(ImDrawList* dl, ImVec2 merkez, float yaricap, float aci, const char* metin, ImU32 renk, bool yon,
                 float boyut = 0.0f);
void markaYazisi(float olcek = 1.0f);

// The label up to "##" (the part after it is only the id).
const char* etiketSonu(const char* etiket);
// The id, in the current window, of a position-keyed widget without an item of its own.
ImGuiID konumKimligi(ImVec2 konum, int tuz);

}  // namespace zerka::ui
