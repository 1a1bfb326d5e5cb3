// Cutter solid of the stock engines, the same model as the CPU engines' (src/kesici.h): tip at the
// placement, flat bottom of radius rr = R - rc, corner of radius rc, shank of radius R up to L.

struct Kesici {
  vec3 A;
  float R, L, rc, rr;
};

const float kSonsuz = 1e30;

bool dilim(float h0, float c, float h1, float h2, out float lo, out float hi) {
  lo = -kSonsuz;
  hi = kSonsuz;
  if (h1 > h2) return false;
  if (abs(c) < 1e-12) return h0 >= h1 && h0 <= h2;
  float t1 = (h1 - h0) / c, t2 = (h2 - h0) / c;
  lo = min(t1, t2);
  hi = max(t1, t2);
  return true;
}

bool ikinciDerece(float a, float b, float k, float rho2, out float lo, out float hi) {
  lo = -kSonsuz;
  hi = kSonsuz;
  if (a < 1e-12) return k <= rho2;
  float disk = b * b - a * (k - rho2);
  if (disk < 0.0) return false;
  float s = sqrt(disk);
  lo = (-b - s) / a;
  hi = (-b + s) / a;
  return true;
}

float kesiciMesafesi(Kesici k, vec3 d) {
  float h = dot(d, k.A);
  float r = sqrt(max(0.0, dot(d, d) - h * h));
  float tup = sqrt((r - k.rr) * (r - k.rr) + (h - k.rc) * (h - k.rc)) - k.rc;
  float sutun = max(r - k.rr, -h);
  float sap = max(r - k.R, k.rc - h);
  return max(min(tup, min(sutun, sap)), h - k.L);
}

// g(t) = r(t) - rho(h(t)) of the torus corner.
float koseG(Kesici k, float a, float b, float kk, float h0, float c, float t) {
  float r = sqrt(max(0.0, a * t * t + 2.0 * b * t + kk));
  float z = h0 + t * c - k.rc;
  return r - k.rr - sqrt(max(0.0, k.rc * k.rc - z * z));
}

// Interval of t where d0 + t e (relative to the tip, e a unit vector) lies inside the cutter.
bool kesiciAraligi(Kesici k, vec3 d0, vec3 e, out float lo, out float hi) {
  float h0 = dot(d0, k.A), c = dot(e, k.A);
  vec3 w0 = d0 - k.A * h0, w1 = e - k.A * c;
  float a = dot(w1, w1), b = dot(w0, w1), kk = dot(w0, w0);
  lo = kSonsuz;
  hi = -kSonsuz;
  bool var = false;
  float l1, h1, l2, h2;
  if (dilim(h0, c, k.rc, k.L, l1, h1) && ikinciDerece(a, b, kk, k.R * k.R, l2, h2)) {
    l1 = max(l1, l2);
    h1 = min(h1, h2);
    if (l1 <= h1) { lo = min(lo, l1); hi = max(hi, h1); var = true; }
  }
  if (k.rr > 0.0 && dilim(h0, c, 0.0, k.L, l1, h1) && ikinciDerece(a, b, kk, k.rr * k.rr, l2, h2)) {
    l1 = max(l1, l2);
    h1 = min(h1, h2);
    if (l1 <= h1) { lo = min(lo, l1); hi = max(hi, h1); var = true; }
  }
  if (k.rc > 0.0 && dilim(h0, c, 0.0, min(k.rc, k.L), l1, h1)) {
    if (k.rr <= 1e-12) {
      vec3 m = d0 - k.A * k.rc;
      float me = dot(m, e);
      float disk = me * me - dot(m, m) + k.rc * k.rc;
      if (disk >= 0.0) {
        float s = sqrt(disk);
        l1 = max(l1, -me - s);
        h1 = min(h1, -me + s);
        if (l1 <= h1) { lo = min(lo, l1); hi = max(hi, h1); var = true; }
      }
    } else if (abs(c) < 1e-12) {
      float z = h0 - k.rc;
      float rho = k.rr + sqrt(max(0.0, k.rc * k.rc - z * z));
      if (ikinciDerece(a, b, kk, rho * rho, l2, h2)) { lo = min(lo, l2); hi = max(hi, h2); var = true; }
    } else {
      float x0 = l1, x1 = h1;
      const float oran = 0.381966;
      float p = x0 + oran * (x1 - x0), q = x1 - oran * (x1 - x0);
      float gp = koseG(k, a, b, kk, h0, c, p), gq = koseG(k, a, b, kk, h0, c, q);
      for (int i = 0; i < 48 && x1 - x0 > 1e-6; ++i) {
        if (gp < gq) {
          x1 = q; q = p; gq = gp;
          p = x0 + oran * (x1 - x0);
          gp = koseG(k, a, b, kk, h0, c, p);
        } else {
          x0 = p; p = q; gp = gq;
          q = x1 - oran * (x1 - x0);
          gq = koseG(k, a, b, kk, h0, c, q);
        }
      }
      float tm = 0.5 * (x0 + x1);
      if (koseG(k, a, b, kk, h0, c, tm) <= 0.0) {
        float sol = l1, sag = h1;
        if (koseG(k, a, b, kk, h0, c, l1) > 0.0) {
          float u = l1, w = tm;
          for (int i = 0; i < 32; ++i) {
            float m = 0.5 * (u + w);
            if (koseG(k, a, b, kk, h0, c, m) > 0.0) u = m; else w = m;
          }
          sol = w;
        }
        if (koseG(k, a, b, kk, h0, c, h1) > 0.0) {
          float u = tm, w = h1;
          for (int i = 0; i < 32; ++i) {
            float m = 0.5 * (u + w);
            if (koseG(k, a, b, kk, h0, c, m) > 0.0) w = m; else u = m;
          }
          sag = u;
        }
        lo = min(lo, sol);
        hi = max(hi, sag);
        var = true;
      }
    }
  }
  return var;
}
