// Per-draw block of the line and point pipelines (224 bytes, std140).
layout(std140, set = 0, binding = 0) uniform KenarSabitleri {
  mat4 mvp;
  vec4 renk;
  int vurguKenar;     // element marked in the hover colour, 0 for none
  int tekKenar;       // when not 0 only this element is drawn
  float noktaBoyutu;  // point size in pixels
  int duzlemSayisi;   // clip planes in use, 0..4
  mat4 modelMatris;   // world position for the clip test
  vec4 duzlemler[4];  // normal.xyz, d
} k;
