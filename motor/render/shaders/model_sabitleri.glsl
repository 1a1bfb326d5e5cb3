// Per-draw block of the body pipelines (224 bytes). Larger than the guaranteed 128 bytes of
// push constants, so it arrives through the pipeline's per-draw uniform buffer (set 0, binding 0).
layout(std140, set = 0, binding = 0) uniform ModelSabitleri {
  mat4 mvp;
  mat4 modelMatris;
  int vurguIsareti;  // face number, -1 for the whole body, 0 for none
  int secimIsareti;  // same coding
  float zaman;
  float alfa;        // 0 in opaque draws
  vec4 ortam;        // rgb colour, w intensity
  vec4 isik1Yon;     // xyz direction towards the light, w intensity
  vec4 isik1Renk;    // rgb colour, w 1 when on
  vec4 isik2Yon;
  vec4 isik2Renk;
} m;
