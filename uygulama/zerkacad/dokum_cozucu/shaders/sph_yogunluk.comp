#version 450
#extension GL_GOOGLE_include_directive : require
// Density pass: takes over the last correction (B into A, plus the velocity smoothing) and
// computes the particle's λ from the positions x* + B, the walls' density counted.
#include "sph_ortak.glsl"

layout(std430, binding = 0) readonly buffer Konum { vec4 konum[]; };
layout(std430, binding = 1) readonly buffer Hiz { vec4 hiz[]; };
layout(std430, binding = 2) buffer Ek { vec4 ek[]; };
layout(std430, binding = 3) writeonly buffer Yogunluk { float lambda[]; };
layout(std430, binding = 4) readonly buffer KovaSayac { uint sayac[]; };
layout(std430, binding = 5) readonly buffer KovaListe { uint liste[]; };
#include "sph_duvar.glsl"

vec3 duzeltmeB(uint j) { return vec3(konum[j].w, ek[j].w, hiz[j].w); }
vec3 tahmin(uint j) { return konum[j].xyz + hiz[j].xyz * pc.dt; }

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= pc.m) return;
  vec3 Bi = duzeltmeB(i);
  vec3 pi = tahmin(i) + Bi;
  vec3 vi = hiz[i].xyz + Bi / pc.dt;
  float rho = 0.0;
  vec3 gradToplam = vec3(0.0);
  float gradKare = 0.0;
  vec3 yumusat = vec3(0.0);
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
          vec3 Bj = duzeltmeB(j);
          vec3 x = pi - (tahmin(j) + Bj);
          float w = poly6(dot(x, x));
          rho += pc.kutle * w;
          if (j == i) continue;
          vec3 gr = (pc.kutle / pc.rho0) * spikyGrad(x);
          gradToplam += gr;
          gradKare += dot(gr, gr);
          yumusat += (hiz[j].xyz + Bj / pc.dt - vi) * (pc.kutle / pc.rho0) * w;
        }
      }
  vec3 duvarGradyani;
  float C = rho / pc.rho0 + duvarYogunlugu(pi, duvarGradyani) - 1.0;
  gradToplam += duvarGradyani;
  float eps = 0.01 / (pc.h * pc.h);
  lambda[i] = C > 0.0 ? -C / (gradKare + dot(gradToplam, gradToplam) + eps) : 0.0;
  ek[i].xyz = Bi + pc.viskozite * pc.dt * yumusat;
}
