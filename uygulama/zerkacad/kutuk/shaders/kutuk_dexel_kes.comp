#version 450
#extension GL_GOOGLE_include_directive : require
// One move cut into the rays of one tri-dexel grid: each invocation takes one ray, gathers the
// hull of the cutter's intervals over the move's placements and removes it from the ray's spans
// (at most 8; a split of a full ray fills the narrowest gap when it is shorter than the cut, and
// otherwise leaves the ray). The removed length is added to the ray's total when the grid counts
// the volume.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(std430, binding = 0) buffer SpanX { float spanX[]; };
layout(std430, binding = 1) buffer SayiX { uint sayiX[]; };
layout(std430, binding = 2) buffer SpanY { float spanY[]; };
layout(std430, binding = 3) buffer SayiY { uint sayiY[]; };
layout(std430, binding = 4) buffer SpanZ { float spanZ[]; };
layout(std430, binding = 5) buffer SayiZ { uint sayiZ[]; };
layout(std430, binding = 6) buffer HacimX { float hacimX[]; };
layout(std430, binding = 7) buffer HacimY { float hacimY[]; };
layout(std430, binding = 8) buffer HacimZ { float hacimZ[]; };

layout(push_constant) uniform Parametreler {
  uint g;
  int uEkseni, vEkseni, eksen;
  uint nu, nv, iu0, iu1, iv0, iv1;
  uint hacimSayar;
  uint n;
  float uBaslangic, vBaslangic, du, dv;
  float ax, ay, az, bx, by, bz;
  float Ax, Ay, Az;
  float R, L, rc;
} P;

#include "kesici.glsl"

float sp[16];
uint sayi;

// The narrowest gap between two spans: the end of span `alt` and the start of span `ust`
// nearest above it. False when there is no gap.
bool enDarBosluk(out float bosluk, out uint alt, out uint ust) {
  bool var = false;
  bosluk = 0.0;
  alt = 0u;
  ust = 0u;
  for (uint k = 0u; k < sayi; ++k)
    for (uint j = 0u; j < sayi; ++j) {
      if (j == k || sp[2u * j] < sp[2u * k + 1u]) continue;
      float g = sp[2u * j] - sp[2u * k + 1u];
      if (!var || g < bosluk) {
        var = true;
        bosluk = g;
        alt = k;
        ust = j;
      }
    }
  return var;
}

float spanCikar(float a, float b) {
  if (!(a < b) || sayi == 0u) return 0.0;
  float kaldirilan = 0.0;
  uint i = 0u;
  while (i < sayi) {
    float s = sp[2u * i], e = sp[2u * i + 1u];
    if (s >= b || a >= e) {
      ++i;
    } else if (s >= a && e <= b) {
      kaldirilan += e - s;
      --sayi;
      sp[2u * i] = sp[2u * sayi];
      sp[2u * i + 1u] = sp[2u * sayi + 1u];
    } else if (s < a && e > b) {
      uint c = i;
      if (sayi >= 8u) {
        float bosluk;
        uint alt, ust;
        if (!enDarBosluk(bosluk, alt, ust) || !(bosluk < b - a)) return kaldirilan;
        kaldirilan -= bosluk;
        sp[2u * alt + 1u] = sp[2u * ust + 1u];
        --sayi;
        sp[2u * ust] = sp[2u * sayi];
        sp[2u * ust + 1u] = sp[2u * sayi + 1u];
        if (c == alt || c == ust) {
          c = alt == sayi ? ust : alt;
        } else if (c == sayi) {
          c = ust;
        }
      }
      kaldirilan += b - a;
      float ce = sp[2u * c + 1u];
      sp[2u * c + 1u] = a;
      sp[2u * sayi] = b;
      sp[2u * sayi + 1u] = ce;
      ++sayi;
      return kaldirilan;
    } else if (s >= a) {
      kaldirilan += b - s;
      sp[2u * i] = b;
      ++i;
    } else {
      kaldirilan += e - a;
      sp[2u * i + 1u] = a;
      ++i;
    }
  }
  return kaldirilan;
}

float bilesen(vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

void main() {
  uint iu = P.iu0 + gl_GlobalInvocationID.x, iv = P.iv0 + gl_GlobalInvocationID.y;
  if (iu > P.iu1 || iv > P.iv1) return;
  Kesici k;
  k.A = vec3(P.Ax, P.Ay, P.Az);
  k.R = P.R;
  k.L = P.L;
  k.rc = P.rc;
  k.rr = max(0.0, P.R - P.rc);
  vec3 a = vec3(P.ax, P.ay, P.az), D = vec3(P.bx, P.by, P.bz) - a;
  float u = P.uBaslangic + (float(iu) + 0.5) * P.du, v = P.vBaslangic + (float(iv) + 0.5) * P.dv;

  // Placements whose box covers the ray.
  float k0 = 0.0, k1 = float(P.n);
  for (int j = 0; j < 2; ++j) {
    int ax = j == 0 ? P.uEkseni : P.vEkseni;
    float x = j == 0 ? u : v;
    float ucu = k.L * bilesen(k.A, ax);
    float mn = min(0.0, ucu) - k.R, mx = max(0.0, ucu) + k.R;
    float a0 = bilesen(a, ax), d = P.n > 0u ? bilesen(D, ax) / float(P.n) : 0.0;
    if (abs(d) < 1e-12) {
      if (x < a0 + mn || x > a0 + mx) return;
    } else {
      float t1 = (x - mx - a0) / d, t2 = (x - mn - a0) / d;
      k0 = max(k0, ceil(min(t1, t2) - 1e-5));
      k1 = min(k1, floor(max(t1, t2) + 1e-5));
    }
  }
  if (k0 > k1) return;
  vec3 e = vec3(0.0), o = vec3(0.0);
  e[P.eksen] = 1.0;
  o[P.uEkseni] = u;
  o[P.vEkseni] = v;
  float lo = kSonsuz, hi = -kSonsuz;
  bool var = false;
  for (uint kk = uint(k0); kk <= uint(k1); ++kk) {
    vec3 p = P.n > 0u ? a + D * (float(kk) / float(P.n)) : a;
    float l, t;
    if (kesiciAraligi(k, o - p, e, l, t)) {
      lo = min(lo, l);
      hi = max(hi, t);
      var = true;
    }
  }
  if (!var) return;

  uint r = iu + iv * P.nu;
  if (P.g == 0u) {
    sayi = sayiX[r];
    for (uint i = 0u; i < 2u * sayi; ++i) sp[i] = spanX[16u * r + i];
  } else if (P.g == 1u) {
    sayi = sayiY[r];
    for (uint i = 0u; i < 2u * sayi; ++i) sp[i] = spanY[16u * r + i];
  } else {
    sayi = sayiZ[r];
    for (uint i = 0u; i < 2u * sayi; ++i) sp[i] = spanZ[16u * r + i];
  }
  sayi = min(sayi, 8u);
  float kaldirilan = spanCikar(lo, hi);
  if (P.g == 0u) {
    for (uint i = 0u; i < 2u * sayi; ++i) spanX[16u * r + i] = sp[i];
    sayiX[r] = sayi;
    if (P.hacimSayar != 0u) hacimX[r] += kaldirilan;
  } else if (P.g == 1u) {
    for (uint i = 0u; i < 2u * sayi; ++i) spanY[16u * r + i] = sp[i];
    sayiY[r] = sayi;
    if (P.hacimSayar != 0u) hacimY[r] += kaldirilan;
  } else {
    for (uint i = 0u; i < 2u * sayi; ++i) spanZ[16u * r + i] = sp[i];
    sayiZ[r] = sayi;
    if (P.hacimSayar != 0u) hacimZ[r] += kaldirilan;
  }
}
