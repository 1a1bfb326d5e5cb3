// The 80-byte block of one UI effect, shared by its vertex and fragment stages.
layout(push_constant) uniform EfektSabitleri {
  vec2 dikdortgenMin;  // main-viewport pixels
  vec2 dikdortgenMax;
  vec2 viewportBoyutu;
  float zaman;
  float yuvarlaklik;
  vec4 renkA;
  vec4 renkB;
  float guc;
  float pay;
  float ekstra;
  float ayrik;
} e;

// Signed distance of pixel p to the rounded rectangle (negative inside).
float yuvarlakKutuMesafesi(vec2 p) {
  vec2 merkez = 0.5 * (e.dikdortgenMin + e.dikdortgenMax);
  vec2 yari = 0.5 * (e.dikdortgenMax - e.dikdortgenMin);
  float r = clamp(e.yuvarlaklik, 0.0, min(yari.x, yari.y));
  vec2 q = abs(p - merkez) - yari + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
