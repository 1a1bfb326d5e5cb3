#version 450
#extension GL_GOOGLE_include_directive : require
// Buckets every active particle by its start position into the grid cell's fixed slots (the
// passes search the cells around a particle's start cell); particles beyond a full cell's slots
// are left out of the neighbour lists for this substep.
#include "sph_ortak.glsl"

layout(std430, binding = 0) readonly buffer Konum { vec4 konum[]; };
layout(std430, binding = 1) buffer KovaSayac { uint sayac[]; };
layout(std430, binding = 2) writeonly buffer KovaListe { uint liste[]; };

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= pc.m) return;
  uint c = izgaraIndeksi(izgaraHucresi(konum[i].xyz));
  uint s = atomicAdd(sayac[c], 1u);
  if (s < pc.slot) liste[c * pc.slot + s] = i;
}
