// The mould as the particle-filling shaders see it: the lattice's cell kinds (kind 1 the core the
// metal fills), and the density the mould's walls add at a point. Needs sph_ortak.glsl.

layout(std430, binding = 6) readonly buffer KafesTur { uint tur[]; };

bool kafesteCekirdek(ivec3 c) {
  if (any(lessThan(c, ivec3(0))) || c.x >= int(pc.nx) || c.y >= int(pc.ny) || c.z >= int(pc.nz)) return false;
  return tur[uint(c.x) + pc.nx * (uint(c.y) + pc.ny * uint(c.z))] == 1u;
}

bool duvarda(vec3 p) { return !kafesteCekirdek(ivec3(floor((p - vec3(pc.kx, pc.ky, pc.kz)) / pc.kenar))); }

// The walls' share of the relative density at p, and its gradient. Each face of p's core cell
// with no core cell across it stands for the mould filling the half-space beyond at rest density:
// the kernel's integral over that half-space at distance d, 1/2 at the face, 0 a smoothing length
// off. Without it the metal by a wall counts only half a neighbourhood and packs there denser
// than its cells take. Walls beyond the next cell or across a cell's edge are left out.
float duvarYogunlugu(vec3 p, out vec3 gradyan) {
  gradyan = vec3(0.0);
  vec3 u = (p - vec3(pc.kx, pc.ky, pc.kz)) / pc.kenar;
  ivec3 c = ivec3(floor(u));
  if (!kafesteCekirdek(c)) return 0.0;
  float toplam = 0.0;
  for (int a = 0; a < 3; ++a)
    for (int s = -1; s <= 1; s += 2) {
      ivec3 n = c;
      n[a] += s;
      if (kafesteCekirdek(n)) continue;
      // Distance to the face over the smoothing length, and the half-space's share there:
      // 315/256 ∫_q^1 (1 − z²)⁴ dz.
      float yuz = s > 0 ? float(c[a] + 1) : float(c[a]);
      float q = clamp(abs(yuz - u[a]) * pc.kenar / pc.h, 0.0, 1.0);
      float q2 = q * q;
      float F = q * (1.0 + q2 * (-4.0 / 3.0 + q2 * (6.0 / 5.0 + q2 * (-4.0 / 7.0 + q2 / 9.0))));
      toplam += 0.5 - 315.0 / 256.0 * F;
      float k = 1.0 - q2;
      // It grows towards the face.
      gradyan[a] += float(s) * 315.0 / 256.0 * k * k * k * k / pc.h;
    }
  return toplam;
}
