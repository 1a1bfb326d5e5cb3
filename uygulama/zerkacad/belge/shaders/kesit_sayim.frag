#version 450
// Section count: only the stencil is written; clipped fragments do not count.
#include "analiz_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;

void main() {
  if (kirpildi(dunyaKonum, a.duzlemler, int(a.parametreA.w + 0.5))) discard;
}
