// Per-draw block of the section cap (208 bytes, std140).
layout(std140, set = 0, binding = 0) uniform DolguSabitleri {
  mat4 vp;
  vec4 merkez;  // xyz centre on the plane, w half side
  vec4 eksenU;
  vec4 eksenV;
  vec4 renk;    // rgb, opacity
  vec4 normal;  // negated plane normal, w number of other planes
  vec4 digerDuzlemler[4];
} c;
