#version 450
#extension GL_GOOGLE_include_directive : require
// Force pass: the position correction from the λ of the particle and its neighbours (with a
// small repulsion against clustering) and from the walls' density (sph_duvar.glsl), then the
// walls: the metal moves inside the core cells (kind 1), as the CPU filling's walls lie on the
// core cells' faces; a target in another cell of the lattice or beyond it keeps the substep's
// start coordinate on every axis that would enter it. Particles that start outside the core (an
// inlet above the part) move freely.
#include "sph_ortak.glsl"

layout(std430, binding = 0) buffer Konum { vec4 konum[]; };
layout(std430, binding = 1) buffer Hiz { vec4 hiz[]; };
layout(std430, binding = 2) buffer Ek { vec4 ek[]; };
layout(std430, binding = 3) readonly buffer Yogunluk { float lambda[]; };
layout(std430, binding = 4) readonly buffer KovaSayac { uint sayac[]; };
layout(std430, binding = 5) readonly buffer KovaListe { uint liste[]; };
#include "sph_duvar.glsl"

vec3 tahmin(uint j) { return konum[j].xyz + hiz[j].xyz * pc.dt; }

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= pc.m) return;
  vec3 xs = tahmin(i);
  vec3 pi = xs + ek[i].xyz;
  float li = lambda[i];
  float wq = poly6(pc.c32 * pc.c32 * pc.h * pc.h);
  vec3 delta = vec3(0.0);
  ivec3 c = izgaraHucresi(konum[i].xyz);
  for (int dz = -1; dz <= 1; ++dz)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        ivec3 n = c + ivec3(dx, dy, dz);
        if (any(lessThan(n, ivec3(0))) || any(greaterThanEqual(n, ivec3(pc.gx, pc.gy, pc.gz)))) continue;
        uint g = izgaraIndeksi(n);
        uint adet = min(sayac[g], pc.slot);
        for (uint s = 0u; s < adet; ++s) {
          uint j = liste[g * pc.slot + s];
          if (j == i) continue;
          vec3 x = pi - (tahmin(j) + ek[j].xyz);
          float scorr = -100.0 * pc.c24 * pow(poly6(dot(x, x)) / wq, pc.c28);
          delta += (li + lambda[j] + scorr) * spikyGrad(x);
        }
      }
  // The walls push by the particle's own λ (they have none).
  vec3 duvarGradyani;
  duvarYogunlugu(pi, duvarGradyani);
  delta += li * (pc.rho0 / pc.kutle) * duvarGradyani;
  delta *= pc.kutle / pc.rho0;
  // Keep a step per pass below a fifth of the smoothing length.
  float d = length(delta);
  if (d > 0.2 * pc.h) delta *= 0.2 * pc.h / d;
  vec3 hedef = pi + delta;
  vec3 bas = konum[i].xyz;
  if (!duvarda(bas) && duvarda(hedef)) {
    vec3 q = bas;
    for (int a = 0; a < 3; ++a) {
      vec3 dene = q;
      dene[a] = hedef[a];
      if (!duvarda(dene)) q = dene;
    }
    hedef = q;
  }
  vec3 B = hedef - xs;
  konum[i].w = B.x;
  ek[i].w = B.y;
  hiz[i].w = B.z;
}
