#version 450
// Section count: body vertices, world position kept for clipping.
#include "analiz_sabitleri.glsl"

layout(location = 0) in vec3 konum;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 renk;
layout(location = 3) in uint yuz;

layout(location = 0) out vec3 dunyaKonum;

void main() {
  gl_Position = a.mvp * vec4(konum, 1.0);
  dunyaKonum = (a.modelMatris * vec4(konum, 1.0)).xyz;
}
