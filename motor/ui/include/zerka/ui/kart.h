#pragma once
// The card: a begin/end pair that paints a shadowed, glowing panel behind arbitrary content.
// One card can be open at a time; nesting or an unmatched end stops the program in every build.
namespace zerka::ui {

void kartBasla(const char* id, float genislik = 0.0f);
void kartBitir();

}  // namespace zerka::ui
