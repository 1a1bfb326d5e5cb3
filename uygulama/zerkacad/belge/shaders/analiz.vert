#version 450
// Analysis colourings: body vertices plus one value per vertex on binding 1.
#include "analiz_sabitleri.glsl"

layout(location = 0) in vec3 konum;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 renk;
layout(location = 3) in uint yuz;
layout(location = 4) in float deger;

layout(location = 0) out vec3 dunyaKonum;
layout(location = 1) out vec3 dunyaNormal;
layout(location = 2) out vec3 cikRenk;
// Flat: the value is one per face, and a packed colour must reach the fragment bit for bit.
layout(location = 3) flat out float cikDeger;

void main() {
  vec4 w = a.modelMatris * vec4(konum, 1.0);
  gl_Position = a.mvp * vec4(konum, 1.0);
  dunyaKonum = w.xyz;
  dunyaNormal = mat3(a.modelMatris) * normal;
  cikRenk = renk;
  cikDeger = deger;
}
