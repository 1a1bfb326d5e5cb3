#version 450
// Analysis colourings by mode: 0 draft angle, 1 undercut (bands between the bounds in parametreA z
// and y), 2 plain (sections), 3 and 7 the packed ramp or class colour of the stream. Clipped by the
// active section planes.
#include "analiz_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;
layout(location = 1) in vec3 dunyaNormal;
layout(location = 2) in vec3 renk;
layout(location = 3) flat in float deger;

layout(location = 0) out vec4 cikis;

// The draft band colours; the same as the legend's and the caps' (analiz_renkleri.h).
const vec3 CEKME_TERS = vec3(0.9, 0.2, 0.2);
const vec3 CEKME_DIK = vec3(0.95, 0.8, 0.25);
const vec3 CEKME_IYI = vec3(0.35, 0.75, 0.4);

vec3 paketliRenk(float deger) {
  uint p = uint(deger + 0.5);
  return vec3(float((p >> 16) & 255u), float((p >> 8) & 255u), float(p & 255u)) / 255.0;
}

// The analysis colours are meant as shown (the legend's numbers); the view's target encodes its
// output as sRGB, so they are taken to linear light first.
vec3 dogrusal(vec3 c) { return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c)); }

void main() {
  if (kirpildi(dunyaKonum, a.duzlemler, int(a.parametreA.w + 0.5))) discard;
  vec3 n = normalize(gl_FrontFacing ? dunyaNormal : -dunyaNormal);
  float isik = 0.35 + 0.65 * abs(dot(n, normalize(vec3(0.3, 0.4, 0.85))));
  int kip = int(a.yonKip.w + 0.5);
  float ust = a.parametreA.y;
  float alt = a.parametreA.z;
  vec3 c;
  if (kip == 0 || kip == 1) {
    // Draft bands: red below the lower bound, yellow up to the upper one, green above.
    vec3 yon = normalize(a.yonKip.xyz);
    float aci = degrees(asin(clamp(dot(n, yon), -1.0, 1.0)));
    c = dogrusal(aci < alt ? CEKME_TERS : (aci <= ust ? CEKME_DIK : CEKME_IYI));
  } else if (kip == 3 || kip == 7) {
    // The stream carries each vertex's colour, ramp or class, made on the CPU.
    c = dogrusal(paketliRenk(deger));
  } else {
    c = renk;
  }
  float opaklik = a.parametreB.w > 0.0 ? a.parametreB.w : 1.0;
  cikis = vec4(c * isik, opaklik);
}
