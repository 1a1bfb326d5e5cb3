#version 450
// Body pipeline: ambient plus two directional lights, hover and selection tints.
#include "model_sabitleri.glsl"

layout(location = 0) in vec3 normal;
layout(location = 1) in vec3 renk;
layout(location = 2) flat in uint yuz;

layout(location = 0) out vec4 cikis;

vec3 isik(vec3 n, vec4 yon, vec4 isikRenk) {
  if (isikRenk.w <= 0.0) return vec3(0.0);
  float l = length(yon.xyz);
  if (l < 1e-6) return vec3(0.0);
  return isikRenk.rgb * yon.w * max(dot(n, yon.xyz / l), 0.0);
}

bool isaretli(int isaret) {
  return isaret == -1 || (isaret > 0 && uint(isaret) == yuz);
}

void main() {
  float nl = length(normal);
  vec3 aydinlik = m.ortam.rgb * m.ortam.w;
  if (nl > 1e-6) {
    // The back side of an open shell (drawn without culling) is lit as its own face.
    vec3 n = (gl_FrontFacing ? normal : -normal) / nl;
    aydinlik += isik(n, m.isik1Yon, m.isik1Renk) + isik(n, m.isik2Yon, m.isik2Renk);
  } else {
    // Degenerate normal: half of the lights' strength, so the face is not black.
    aydinlik += 0.5 * (m.isik1Renk.rgb * m.isik1Yon.w * m.isik1Renk.w + m.isik2Renk.rgb * m.isik2Yon.w * m.isik2Renk.w);
  }
  vec3 c = renk * aydinlik;
  if (isaretli(m.secimIsareti)) {
    c = mix(c, vec3(1.0, 0.55, 0.1), 0.45);
  } else if (isaretli(m.vurguIsareti)) {
    float nabiz = 0.30 + 0.08 * sin(m.zaman * 4.0);
    c = mix(c, vec3(1.0, 0.8, 0.35), nabiz);
  }
  cikis = vec4(c, m.alfa > 0.0 ? m.alfa : 1.0);
}
