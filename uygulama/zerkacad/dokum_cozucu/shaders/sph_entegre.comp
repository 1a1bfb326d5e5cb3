#version 450
#extension GL_GOOGLE_include_directive : require
// Integration. Pass 0 predicts the velocity under gravity and clears the corrections; pass 1
// moves the particle to its corrected position and takes the velocity from that displacement.
#include "sph_ortak.glsl"

layout(std430, binding = 0) buffer Konum { vec4 konum[]; };
layout(std430, binding = 1) buffer Hiz { vec4 hiz[]; };
layout(std430, binding = 2) buffer Ek { vec4 ek[]; };
layout(std430, binding = 3) buffer Yogunluk { float lambda[]; };
layout(std430, binding = 4) readonly buffer KovaSayac { uint sayac[]; };
layout(std430, binding = 5) readonly buffer KovaListe { uint liste[]; };

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= pc.m) return;
  if (pc.gecis == 0u) {
    vec3 v = hiz[i].xyz + vec3(pc.gvx, pc.gvy, pc.gvz) * pc.dt;
    konum[i] = vec4(konum[i].xyz, 0.0);
    hiz[i] = vec4(v, 0.0);
    ek[i] = vec4(0.0);
    lambda[i] = 0.0;
  } else {
    vec3 B = vec3(konum[i].w, ek[i].w, hiz[i].w);
    vec3 v = hiz[i].xyz + B / pc.dt;
    // A correction can only move a particle a fraction of the grid per substep.
    float s = length(v);
    float sinir = 0.5 * pc.h / pc.dt;
    if (s > sinir) v *= sinir / s;
    // The walls placed x0 + v*·dt + B inside the core: keep that position exactly.
    konum[i] = vec4(konum[i].xyz + hiz[i].xyz * pc.dt + B, 1.0);
    hiz[i] = vec4(v, 0.0);
  }
}
