// Shared by the particle-filling shaders: buffers, the 112-byte constant block, the grid and the
// kernels. Position-based fluid: each substep predicts positions under gravity, then corrects them
// in passes so that no particle is compressed beyond the rest density, and keeps them out of the
// mould cells. Per particle between the passes of a substep:
//   konum.xyz  start position x0,     konum.w  correction B.x
//   hiz.xyz    predicted velocity v*, hiz.w   correction B.z
// The predicted position is x* = x0 + v*·dt; the start position stays exact for the walls.
//   ek.xyz     correction A,          ek.w    correction B.y
//   yogunluk   the λ of the last density pass
// The density pass copies B into A and computes λ from x* + B; the force pass writes
// B = A + Δ from x* + A, so no pass reads what it writes for another particle.

layout(local_size_x = 64) in;

layout(push_constant) uniform Sabitler {
  uint m;              // active particles
  float h;             // smoothing length and grid cell, m
  float rho0;          // rest density
  float kutle;         // particle mass
  float dt;
  float c20;           // rho0² · 1e-6
  float c24;           // 0.0001
  float c28;           // 4.0, exponent of the clustering correction
  float c32;           // 0.2, its reference distance over h
  float viskozite;     // velocity smoothing factor
  float gox, goy, goz; // grid origin
  uint gx, gy, gz;
  uint slot;           // entries per grid cell
  float kx, ky, kz;    // lattice low corner
  float kenar;         // lattice cell edge
  uint nx, ny, nz;
  float gvx, gvy, gvz; // gravity
  uint gecis;          // integration pass: 0 first, 1 second
} pc;

ivec3 izgaraHucresi(vec3 p) {
  ivec3 c = ivec3(floor((p - vec3(pc.gox, pc.goy, pc.goz)) / pc.h));
  return clamp(c, ivec3(0), ivec3(pc.gx, pc.gy, pc.gz) - 1);
}

uint izgaraIndeksi(ivec3 c) { return uint(c.x) + pc.gx * (uint(c.y) + pc.gy * uint(c.z)); }

const float PI = 3.14159265358979;

float poly6(float r2) {
  float h2 = pc.h * pc.h;
  if (r2 >= h2) return 0.0;
  float d = h2 - r2;
  return 315.0 / (64.0 * PI * pow(pc.h, 9.0)) * d * d * d;
}

vec3 spikyGrad(vec3 x) {
  float r = length(x);
  if (r <= pc.c24 * pc.h || r >= pc.h) return vec3(0.0);
  float d = pc.h - r;
  return -45.0 / (PI * pow(pc.h, 6.0)) * d * d * (x / r);
}
