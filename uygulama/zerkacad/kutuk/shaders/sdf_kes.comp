#version 450
#extension GL_GOOGLE_include_directive : require
// One cut into the voxel distances: each invocation takes one voxel of the cut's box and keeps the
// larger of its value and the negated cutter distance (mode 0: the cutter at the start point;
// mode 1: the solid it sweeps from start to end). Voxels that the cut turns from inside to outside
// are counted.
layout(local_size_x = 4, local_size_y = 4, local_size_z = 4) in;

layout(std430, binding = 0) buffer Voxeller { float voxel[]; };
layout(std430, binding = 1) buffer Sayac { uint bosalan; };

layout(push_constant) uniform Parametreler {
  uint nx, ny, nz;
  uint i0, i1, j0, j1, k0, k1;
  float ox, oy, oz;
  float h;
  float ax, ay, az;
  float Ax, Ay, Az;
  float bx, by, bz;
  uint kip;
  float R, L, rc;
  uint profil;
} P;

#include "kesici.glsl"

// Distance to the solid the cutter sweeps along s, the point d given relative to the start: the
// least over its ends, the placement nearest the point and, for a move along the axis, those that
// bring the point level with the corner's top and the shank's end; the cutter is convex, so a
// point inside it at any placement of the move is inside the sweep (as the CPU engine).
float supurmeMesafesi(Kesici c, vec3 d, vec3 s) {
  float l2 = dot(s, s);
  if (l2 <= 1e-12) return kesiciMesafesi(c, d);
  // Across the axis the nearest placement is the nearest one (as the CPU engine).
  float sA = dot(s, c.A);
  float l = sqrt(l2), lo, hi;
  float yakin = kesiciMesafesi(c, d - s * clamp(dot(d, s) / l2, 0.0, 1.0));
  if (abs(sA) <= 1e-6 * l) return yakin;
  float en = min(min(kesiciMesafesi(c, d), kesiciMesafesi(c, d - s)), yakin);
  float hq = dot(d, c.A);
  en = min(en, kesiciMesafesi(c, d - s * clamp((hq - c.rc) / sA, 0.0, 1.0)));
  en = min(en, kesiciMesafesi(c, d - s * clamp((hq - c.L) / sA, 0.0, 1.0)));
  if (kesiciAraligi(c, d, -s / l, lo, hi)) {
    lo = max(lo, 0.0);
    hi = min(hi, l);
    if (lo <= hi) en = min(min(en, kesiciMesafesi(c, d - s * (0.5 * (lo + hi) / l))), 0.0);
  }
  return en;
}

void main() {
  uvec3 id = gl_GlobalInvocationID;
  uint i = P.i0 + id.x, j = P.j0 + id.y, k = P.k0 + id.z;
  if (i > P.i1 || j > P.j1 || k > P.k1) return;
  Kesici c;
  c.A = vec3(P.Ax, P.Ay, P.Az);
  c.R = P.R;
  c.L = P.L;
  c.rc = P.rc;
  c.rr = max(0.0, P.R - P.rc);
  vec3 q = vec3(P.ox, P.oy, P.oz) + (vec3(i, j, k) + 0.5) * P.h;
  vec3 a = vec3(P.ax, P.ay, P.az);
  float f = P.kip == 1u ? supurmeMesafesi(c, q - a, vec3(P.bx, P.by, P.bz) - a) : kesiciMesafesi(c, q - a);
  uint n = i + P.nx * (j + P.ny * k);
  float eski = voxel[n];
  float yeni = max(eski, -f);
  if (eski < 0.0 && yeni >= 0.0) atomicAdd(bosalan, 1u);
  voxel[n] = yeni;
}
