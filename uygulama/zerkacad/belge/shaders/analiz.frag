#version 450
// Analysis colourings by mode: 0 draft angle, 1 undercut, 2 plain (sections), 3 scalar ramp,
// 7 packed class colour. Clipped by the active section planes.
#include "analiz_sabitleri.glsl"
#include "kirpma.glsl"

layout(location = 0) in vec3 dunyaKonum;
layout(location = 1) in vec3 dunyaNormal;
layout(location = 2) in vec3 renk;
layout(location = 3) in float deger;

layout(location = 0) out vec4 cikis;

vec3 rampa(float t) {
  t = clamp(t, 0.0, 1.0);
  return clamp(vec3(1.5 - abs(4.0 * t - 3.0), 1.5 - abs(4.0 * t - 2.0), 1.5 - abs(4.0 * t - 1.0)), 0.0, 1.0);
}

void main() {
  if (kirpildi(dunyaKonum, a.duzlemler, int(a.parametreA.w + 0.5))) discard;
  vec3 n = normalize(gl_FrontFacing ? dunyaNormal : -dunyaNormal);
  float isik = 0.35 + 0.65 * abs(dot(n, normalize(vec3(0.3, 0.4, 0.85))));
  int kip = int(a.yonKip.w + 0.5);
  float bant = a.parametreA.x;
  float ust = a.parametreA.y;
  float alt = a.parametreA.z;
  vec3 c;
  if (kip == 0 || kip == 1) {
    vec3 yon = normalize(a.yonKip.xyz);
    float aci = degrees(asin(clamp(dot(n, yon), -1.0, 1.0)));
    if (kip == 1) {
      c = aci < -bant ? vec3(0.9, 0.2, 0.2) : vec3(0.7, 0.72, 0.76);
    } else if (aci > bant) {
      c = vec3(0.2, 0.75, 0.3);
    } else if (aci < -bant) {
      c = vec3(0.85, 0.25, 0.2);
    } else {
      c = vec3(0.95, 0.8, 0.2);
    }
  } else if (kip == 3) {
    if (deger < 0.0) {
      c = vec3(0.62, 0.64, 0.68);
    } else {
      float t = ust > alt ? (deger - alt) / (ust - alt) : 0.5;
      c = rampa(t);
    }
  } else if (kip == 7) {
    uint p = uint(deger + 0.5);
    c = vec3(float((p >> 16) & 255u), float((p >> 8) & 255u), float(p & 255u)) / 255.0;
  } else {
    c = renk;
  }
  float opaklik = a.parametreB.w > 0.0 ? a.parametreB.w : 1.0;
  cikis = vec4(c * isik, opaklik);
}
