#version 450
// Vertex points: round, with a darker rim; optional single-point filter.
#include "kenar_sabitleri.glsl"

layout(location = 0) flat in uint no;

layout(location = 0) out vec4 cikis;

void main() {
  if (k.tekKenar != 0 && no != uint(k.tekKenar)) discard;
  vec2 d = gl_PointCoord - vec2(0.5);
  float r = length(d) * 2.0;
  if (r > 1.0) discard;
  vec3 c = r > 0.7 ? k.renk.rgb * 0.55 : k.renk.rgb;
  cikis = vec4(c, k.renk.a);
}
