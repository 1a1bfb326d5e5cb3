#version 450
// Marching cubes over the voxel distances: one invocation per cell (its lowest corner), the same
// corners, edges, edge points, normals and triangle order as the CPU engine. Each triangle
// reserves three vertex records through the first counter word; records at or past the capacity
// are not written, so the host learns how many a complete mesh needs. The second word counts
// triangles.
layout(local_size_x = 4, local_size_y = 4, local_size_z = 4) in;

layout(std430, binding = 0) readonly buffer Voxeller { float voxel[]; };
struct Kayit {
  float px, py, pz, nx, ny, nz;
};
layout(std430, binding = 1) writeonly buffer Mesh { Kayit kayit[]; };
layout(std430, binding = 2) buffer Sayac { uint yazilan; uint ucgenSayisi; uint kapasite; };
layout(std430, binding = 3) readonly buffer Kenar { uint kenarTablosu[]; };
layout(std430, binding = 4) readonly buffer Ucgen { int ucgenTablosu[]; };

layout(push_constant) uniform Parametreler {
  uint nx, ny, nz;
  float ox, oy, oz;
  float h;
} P;

const ivec3 kKose[8] = ivec3[8](ivec3(0, 0, 0), ivec3(1, 0, 0), ivec3(1, 1, 0), ivec3(0, 1, 0), ivec3(0, 0, 1),
                                ivec3(1, 0, 1), ivec3(1, 1, 1), ivec3(0, 1, 1));
const ivec2 kKenar[12] = ivec2[12](ivec2(0, 1), ivec2(1, 2), ivec2(2, 3), ivec2(3, 0), ivec2(4, 5), ivec2(5, 6),
                                   ivec2(6, 7), ivec2(7, 4), ivec2(0, 4), ivec2(1, 5), ivec2(2, 6), ivec2(3, 7));

float deger(ivec3 c) {
  c = clamp(c, ivec3(0), ivec3(P.nx - 1u, P.ny - 1u, P.nz - 1u));
  return voxel[uint(c.x) + P.nx * (uint(c.y) + P.ny * uint(c.z))];
}

vec3 gradyan(ivec3 c) {
  vec3 g = vec3(deger(c + ivec3(1, 0, 0)) - deger(c - ivec3(1, 0, 0)), deger(c + ivec3(0, 1, 0)) - deger(c - ivec3(0, 1, 0)),
                deger(c + ivec3(0, 0, 1)) - deger(c - ivec3(0, 0, 1)));
  float l2 = dot(g, g);
  return l2 < 1e-20 ? vec3(0, 0, 1) : g / sqrt(l2);
}

void main() {
  uvec3 id = gl_GlobalInvocationID;
  if (id.x + 1u >= P.nx || id.y + 1u >= P.ny || id.z + 1u >= P.nz) return;
  ivec3 taban = ivec3(id);
  float f[8];
  uint kup = 0u;
  for (int c = 0; c < 8; ++c) {
    f[c] = deger(taban + kKose[c]);
    if (f[c] < 0.0) kup |= 1u << c;
  }
  uint maske = kenarTablosu[kup];
  if (maske == 0u) return;
  vec3 nokta[12], normal[12];
  vec3 o = vec3(P.ox, P.oy, P.oz);
  for (int e = 0; e < 12; ++e) {
    if ((maske & (1u << e)) == 0u) continue;
    int a = kKenar[e].x, b = kKenar[e].y;
    ivec3 ca = taban + kKose[a], cb = taban + kKose[b];
    vec3 pa = o + (vec3(ca) + 0.5) * P.h, pb = o + (vec3(cb) + 0.5) * P.h;
    float t = abs(f[b] - f[a]) < 1e-6 ? 0.5 : clamp(-f[a] / (f[b] - f[a]), 0.0, 1.0);
    nokta[e] = pa + (pb - pa) * t;
    vec3 n = (gradyan(ca) + gradyan(cb)) * 0.5;
    float l2 = dot(n, n);
    normal[e] = l2 < 1e-20 ? vec3(0, 0, 1) : n / sqrt(l2);
  }
  for (int t = 0; t < 15; t += 3) {
    int e0 = ucgenTablosu[kup * 16u + uint(t)];
    if (e0 < 0) break;
    uint yer = atomicAdd(yazilan, 3u);
    atomicAdd(ucgenSayisi, 1u);
    for (int v = 0; v < 3; ++v) {
      uint r = yer + uint(v);
      if (r >= kapasite) continue;
      int e = ucgenTablosu[kup * 16u + uint(t + v)];
      kayit[r] = Kayit(nokta[e].x, nokta[e].y, nokta[e].z, normal[e].x, normal[e].y, normal[e].z);
    }
  }
}
