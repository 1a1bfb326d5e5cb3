#version 450
// Reflection lines: a sky-to-floor gradient seen in the surface, crossed by thin dark lines.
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
  vec3 gok = mix(vec3(0.35, 0.36, 0.4), vec3(0.8, 0.88, 1.0), 0.5 + 0.5 * r.z);
  float cizgi = abs(sin(max(a.parametreA.x, 1.0) * atan(r.y, r.x) + a.parametreB.z));
  float koyu = smoothstep(0.0, 0.12, cizgi);
  cikis = vec4(gok * mix(0.15, 1.0, koyu), 1.0);
}
