#version 450
// A slowly moving band of colours A and B filling the rounded rectangle, at the block's strength.
#include "zerkaui_sabitleri.glsl"

layout(location = 0) in vec2 pikselKonum;
layout(location = 0) out vec4 renk;

void main() {
  float d = yuvarlakKutuMesafesi(pikselKonum);
  float kaplama = 1.0 - smoothstep(-1.0, 0.5, d);
  vec2 boyut = max(e.dikdortgenMax - e.dikdortgenMin, vec2(1.0));
  vec2 uv = (pikselKonum - e.dikdortgenMin) / boyut;
  float t = e.zaman * 0.25;
  float dalga = sin(uv.x * e.ekstra * 2.1 + t + sin(uv.y * 3.0 - t * 1.3) * 1.2);
  dalga += 0.5 * sin(uv.x * e.ekstra * 4.3 - t * 1.7 + uv.y * 2.0);
  float k = clamp(0.5 + 0.35 * dalga, 0.0, 1.0);
  vec3 c = mix(e.renkA.rgb, e.renkB.rgb, k);
  float isik = 0.75 + 0.25 * (1.0 - uv.y);
  renk = vec4(c * isik, e.guc * kaplama);
}
