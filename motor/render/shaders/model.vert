#version 450
// Body pipeline: 40-byte render vertices, world-space normal for lighting.
#include "model_sabitleri.glsl"

layout(location = 0) in vec3 konum;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec3 renk;
layout(location = 3) in uint yuz;

layout(location = 0) out vec3 cikNormal;
layout(location = 1) out vec3 cikRenk;
layout(location = 2) flat out uint cikYuz;

void main() {
  gl_Position = m.mvp * vec4(konum, 1.0);
  cikNormal = mat3(m.modelMatris) * normal;
  cikRenk = renk;
  cikYuz = yuz;
}
