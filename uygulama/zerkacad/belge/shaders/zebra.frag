#version 450
// Zebra stripes: black and white bands from the reflected view direction.
#include "analiz_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;
layout(location = 1) in vec3 dunyaNormal;
layout(location = 2) in vec3 renk;
layout(location = 3) flat in float deger;

layout(location = 0) out vec4 cikis;

void main() {
  if (kirpildi(dunyaKonum, a.duzlemler, int(a.parametreA.w + 0.5))) discard;
  vec3 n = normalize(gl_FrontFacing ? dunyaNormal : -dunyaNormal);
  vec3 bakis = normalize(dunyaKonum - a.yonKip.xyz);
  vec3 r = reflect(bakis, n);
  float serit = sin(max(a.parametreA.x, 1.0) * 3.14159265 * r.z + a.parametreB.z);
  float c = serit > 0.0 ? 0.95 : 0.08;
  cikis = vec4(vec3(c), 1.0);
}
