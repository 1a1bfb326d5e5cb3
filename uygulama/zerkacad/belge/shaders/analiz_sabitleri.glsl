// Per-draw block of the analysis, zebra, reflection and section-count pipelines (240 bytes, std140).
layout(std140, set = 0, binding = 0) uniform AnalizSabitleri {
  mat4 mvp;
  mat4 modelMatris;
  vec4 yonKip;      // xyz pull direction or eye position, w colouring mode
  vec4 parametreA;  // band or stripe count, upper, lower, clip plane count
  vec4 parametreB;  // ramp, threshold, phase (radians), cap opacity
  vec4 duzlemler[4];
} a;
