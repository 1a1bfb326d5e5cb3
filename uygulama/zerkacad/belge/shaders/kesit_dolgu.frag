#version 450
// Section cap: flat cap colour, lit from its outward normal, clipped by the other planes.
#include "dolgu_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;

layout(location = 0) out vec4 cikis;

void main() {
  if (kirpildi(dunyaKonum, c.digerDuzlemler, int(c.normal.w + 0.5))) discard;
  float isik = 0.75 + 0.25 * abs(dot(normalize(c.normal.xyz), normalize(vec3(0.3, 0.4, 0.85))));
  cikis = vec4(c.renk.rgb * isik, c.renk.a);
}
