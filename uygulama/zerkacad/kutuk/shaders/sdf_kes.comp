#version 450
#extension GL_GOOGLE_include_directive : require
// One cut into the voxel distances: each invocation takes one voxel of the cut's box and keeps the
// larger of its value and the negated cutter distance (mode 0: the cutter at the start point;
// mode 1: swept from start to end, at the segment point nearest the voxel). Voxels that the cut
// turns from inside to outside are counted.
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
  vec3 p = a;
  if (P.kip == 1u) {
    vec3 s = vec3(P.bx, P.by, P.bz) - a;
    float l2 = dot(s, s);
    float t = l2 <= 1e-12 ? 0.0 : clamp(dot(q - a, s) / l2, 0.0, 1.0);
    p = a + s * t;
  }
  uint n = i + P.nx * (j + P.ny * k);
  float eski = voxel[n];
  float yeni = max(eski, -kesiciMesafesi(c, q - p));
  if (eski < 0.0 && yeni >= 0.0) atomicAdd(bosalan, 1u);
  voxel[n] = yeni;
}
