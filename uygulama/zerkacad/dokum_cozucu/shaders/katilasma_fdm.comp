#version 450
// One explicit enthalpy step of the casting's solidification for every metal cell, in single
// precision: conduction between metal face neighbours, interface loss to the mould temperature
// through faces towards mould cells or the lattice border, then temperature and solid fraction
// from the new enthalpy. Cells of kind 0 (mould) keep the values they were uploaded with in both
// ping-pong buffers, so they are left alone.
//
// Recording: a cell that reaches the recording fraction stores its cooling rate and becomes
// pending (flag 2); the next step, whose inputs are the temperatures after that step, stores its
// gradient and sets the flag to 1. The host completes cells still pending after the last step.

layout(local_size_x = 4, local_size_y = 4, local_size_z = 4) in;

layout(std430, binding = 0) readonly buffer TGiris { float tGiris[]; };
layout(std430, binding = 1) readonly buffer HGiris { float hGiris[]; };
layout(std430, binding = 2) buffer KatiOran { float katiOran[]; };
layout(std430, binding = 3) readonly buffer Tur { uint tur[]; };
layout(std430, binding = 4) readonly buffer HucreHtc { float hucreHtc[]; };
layout(std430, binding = 5) writeonly buffer HCikis { float hCikis[]; };
layout(std430, binding = 6) buffer Gradyan { float gradyan[]; };
layout(std430, binding = 7) buffer Hiz { float sogumaHizi[]; };
layout(std430, binding = 8) buffer Kayit { uint kayit[]; };
layout(std430, binding = 9) writeonly buffer TCikis { float tCikis[]; };

layout(push_constant) uniform Sabitler {
  uint nx, ny, nz;
  float dx2;        // m²
  float birDx;      // 1/m
  float iletkenlik; // W/(m·K)
  float yogunluk;   // kg/m³
  float ozgulIsi;   // J/(kg·K)
  float gizliIsi;   // J/kg
  float likidus, solidus;
  float dagilim;    // partition coefficient of the Scheil model
  uint model;       // 0 linear, 1 linear clamped, 2 Scheil
  float htc;        // interface coefficient of this step
  float kalipT;     // mould temperature
  float dt;
  float t;
  float ikiDxMm;    // 2 × cell edge in mm
  float kayitOrani; // solid fraction where gradient and cooling rate are recorded
  uint kayitAcik;
} s;

float katiOranHesapla(float T) {
  if (T <= s.solidus) return 1.0;
  if (T >= s.likidus) return 0.0;
  float dT = s.likidus - s.solidus;
  if (dT <= 1e-9) return 0.0;
  if (s.model == 0u) return (s.likidus - T) / dT;
  if (s.model == 1u) return clamp((s.likidus - T) / dT, 0.0, 1.0);
  float kc = clamp(s.dagilim, 0.01, 0.99);
  float Tm = s.likidus + dT * kc / (1.0 - kc);
  float a = Tm - T, b = Tm - s.likidus;
  if (a <= 0.0 || b <= 0.0) return 0.0;
  return clamp(1.0 - pow(a / b, 1.0 / (kc - 1.0)), 0.0, 1.0);
}

float entalpi(float T) { return s.yogunluk * (s.ozgulIsi * T + s.gizliIsi * (1.0 - katiOranHesapla(T))); }

float sicaklikHesapla(float H) {
  float rho = s.yogunluk, cp = s.ozgulIsi, L = s.gizliIsi;
  if (H <= rho * cp * s.solidus) return H / (rho * cp);
  if (H >= rho * (cp * s.likidus + L)) return (H / rho - L) / cp;
  float dT = s.likidus - s.solidus;
  if (dT <= 1e-9) return s.solidus;
  if (s.model != 2u) return (H / rho + L * s.solidus / dT) / (cp + L / dT);
  float lo = s.solidus, hi = s.likidus;
  for (int i = 0; i < 32; ++i) {
    float orta = 0.5 * (lo + hi);
    if (H > entalpi(orta))
      lo = orta;
    else
      hi = orta;
  }
  return 0.5 * (lo + hi);
}

void main() {
  uvec3 g = gl_GlobalInvocationID;
  if (g.x >= s.nx || g.y >= s.ny || g.z >= s.nz) return;
  uint sy = s.nx, sz = s.nx * s.ny;
  uint c = g.x + sy * g.y + sz * g.z;
  if (tur[c] == 0u) return;

  float T = tGiris[c];
  // Neighbours -x, +x, -y, +y, -z, +z: inside the lattice or not, and their cell number (the cell
  // itself when outside, so every read stays in bounds).
  bool ic[6] = bool[6](g.x > 0u, g.x + 1u < s.nx, g.y > 0u, g.y + 1u < s.ny, g.z > 0u, g.z + 1u < s.nz);
  uint n[6] = uint[6](c - 1u, c + 1u, c - sy, c + sy, c - sz, c + sz);
  float iletim = 0.0, disYuz = 0.0, Tn[6];
  for (int f = 0; f < 6; ++f) {
    uint m = ic[f] ? n[f] : c;
    Tn[f] = tGiris[m];
    float metal = (ic[f] && tur[m] != 0u) ? 1.0 : 0.0;
    iletim += metal * (Tn[f] - T);
    disYuz += 1.0 - metal;
    if (!ic[f]) Tn[f] = T;  // gradient: beyond the border counts as the cell itself
  }
  if (s.kayitAcik == 1u && kayit[c] == 2u) {
    gradyan[c] = length(vec3(Tn[1] - Tn[0], Tn[3] - Tn[2], Tn[5] - Tn[4])) / s.ikiDxMm;
    kayit[c] = 1u;
  }
  float h = hucreHtc[c] > 0.0 ? hucreHtc[c] : s.htc;
  float H = hGiris[c] + s.dt * (s.iletkenlik * iletim / s.dx2 - h * disYuz * (T - s.kalipT) * s.birDx);
  float Ty = sicaklikHesapla(H);
  float fs = katiOranHesapla(Ty);
  hCikis[c] = H;
  tCikis[c] = Ty;
  katiOran[c] = fs;

  if (s.kayitAcik == 1u && kayit[c] == 0u && fs >= s.kayitOrani) {
    sogumaHizi[c] = abs(Ty - T) / s.dt;
    kayit[c] = 2u;
  }
}
