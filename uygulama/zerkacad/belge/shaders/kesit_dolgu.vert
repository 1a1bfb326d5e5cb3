#version 450
// Section cap: the four corners of a quad on the plane, from the vertex index.
#include "dolgu_sabitleri.glsl"

layout(location = 0) out vec3 dunyaKonum;

void main() {
  vec2 kose = vec2((gl_VertexIndex & 1) != 0 ? 1.0 : -1.0, (gl_VertexIndex & 2) != 0 ? 1.0 : -1.0);
  vec3 p = c.merkez.xyz + (kose.x * c.eksenU.xyz + kose.y * c.eksenV.xyz) * c.merkez.w;
  dunyaKonum = p;
  gl_Position = c.vp * vec4(p, 1.0);
}
