#version 450
// Vertex points: 16-byte line vertices drawn as round points of the block's size.
#include "kenar_sabitleri.glsl"

layout(location = 0) in vec3 konum;
layout(location = 1) in uint no;

layout(location = 0) flat out uint cikNo;

void main() {
  gl_Position = k.mvp * vec4(konum, 1.0);
  gl_PointSize = k.noktaBoyutu > 0.0 ? k.noktaBoyutu : 1.0;
  cikNo = no;
}
