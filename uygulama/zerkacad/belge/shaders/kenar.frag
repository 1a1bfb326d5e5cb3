#version 450
// Edge lines: one colour, the hovered edge in the hover colour, optional single-edge filter.
#include "kenar_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;
layout(location = 1) flat in uint no;

layout(location = 0) out vec4 cikis;

void main() {
  if (k.tekKenar != 0 && no != uint(k.tekKenar)) discard;
  if (kirpildi(dunyaKonum, k.duzlemler, k.duzlemSayisi)) discard;
  if (k.vurguKenar != 0 && no == uint(k.vurguKenar)) {
    cikis = vec4(0.25, 0.85, 1.0, 1.0);
  } else {
    cikis = k.renk;
  }
}
