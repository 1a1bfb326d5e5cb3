#version 450
// Two triangles over the effect's rectangle grown by its margin; no vertex buffer.
#include "zerkaui_sabitleri.glsl"

layout(location = 0) out vec2 pikselKonum;

void main() {
  const vec2 koseler[6] = vec2[](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 0), vec2(1, 1), vec2(0, 1));
  vec2 a = e.dikdortgenMin - vec2(e.pay);
  vec2 b = e.dikdortgenMax + vec2(e.pay);
  vec2 p = mix(a, b, koseler[gl_VertexIndex]);
  pikselKonum = p;
  gl_Position = vec4(p / e.viewportBoyutu * 2.0 - 1.0, 0.0, 1.0);
}
