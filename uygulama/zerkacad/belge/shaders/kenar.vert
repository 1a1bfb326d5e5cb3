#version 450
// Edge lines: 16-byte line vertices, world position kept for clipping.
#include "kenar_sabitleri.glsl"

layout(location = 0) in vec3 konum;
layout(location = 1) in uint no;

layout(location = 0) out vec3 dunyaKonum;
layout(location = 1) flat out uint cikNo;

void main() {
  gl_Position = k.mvp * vec4(konum, 1.0);
  dunyaKonum = (k.modelMatris * vec4(konum, 1.0)).xyz;
  cikNo = no;
}
