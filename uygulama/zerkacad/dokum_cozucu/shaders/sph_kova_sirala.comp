#version 450
#extension GL_GOOGLE_include_directive : require
// Sorts each grid cell's bucket list by particle index. The bucket pass fills the slots in the
// order its invocations happen to run; sorted lists make the passes add up the neighbours in one
// order, so a run gives the same result however the device schedules its work. A cell that got
// more particles than it has slots kept whichever came first: its list is rebuilt from the
// lowest-numbered particles in it, for the same reason.
#include "sph_ortak.glsl"

layout(std430, binding = 0) readonly buffer Konum { vec4 konum[]; };
layout(std430, binding = 1) readonly buffer KovaSayac { uint sayac[]; };
layout(std430, binding = 2) buffer KovaListe { uint liste[]; };

void main() {
  uint g = gl_GlobalInvocationID.x;
  if (g >= pc.gx * pc.gy * pc.gz) return;
  uint bas = g * pc.slot;
  if (sayac[g] > pc.slot) {
    uint n = 0u;
    for (uint i = 0u; i < pc.m && n < pc.slot; ++i)
      if (izgaraIndeksi(izgaraHucresi(konum[i].xyz)) == g) liste[bas + n++] = i;
    return;
  }
  uint adet = sayac[g];
  for (uint a = 1u; a < adet; ++a) {
    uint v = liste[bas + a];
    uint b = a;
    while (b > 0u && liste[bas + b - 1u] > v) {
      liste[bas + b] = liste[bas + b - 1u];
      --b;
    }
    liste[bas + b] = v;
  }
}
