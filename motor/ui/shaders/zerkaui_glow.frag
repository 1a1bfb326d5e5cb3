#version 450
// Soft halo around the rounded rectangle, drifting between colours A and B; added to the target.
#include "zerkaui_sabitleri.glsl"

layout(location = 0) in vec2 pikselKonum;
layout(location = 0) out vec4 renk;

void main() {
  float d = yuvarlakKutuMesafesi(pikselKonum);
  float genislik = max(e.pay, 1.0) * 0.45;
  // Brightest on the edge, fading outwards over the margin and quickly inwards.
  float hale = d >= 0.0 ? exp(-d / genislik) * (1.0 - smoothstep(e.pay * 0.8, e.pay, d)) : exp(d / 2.0) * 0.6;
  float nabiz = 1.0 + e.ekstra * 0.35 * sin(e.zaman * 3.0);
  vec2 merkez = 0.5 * (e.dikdortgenMin + e.dikdortgenMax);
  float aci = atan(pikselKonum.y - merkez.y, pikselKonum.x - merkez.x);
  float karisim = 0.5 + 0.5 * sin(aci + e.zaman * 0.8);
  vec3 c = mix(e.renkA.rgb, e.renkB.rgb, karisim);
  renk = vec4(c * hale * e.guc * nabiz * 0.9, 0.0);
}
