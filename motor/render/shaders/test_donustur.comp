#version 450
// Test kernel of the compute context: out[i] = M^tekrar * in[i] for the first `sayi` points.
// A large `tekrar` makes a deliberately long dispatch.

layout(local_size_x = 64) in;

layout(std430, set = 0, binding = 0) readonly buffer Girdi { vec4 girdi[]; };
layout(std430, set = 0, binding = 1) writeonly buffer Cikti { vec4 cikti[]; };

layout(push_constant) uniform Sabitler {
  mat4 matris;
  uint sayi;
  uint tekrar;
} p;

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= p.sayi) return;
  vec4 v = girdi[i];
  for (uint k = 0u; k < p.tekrar; ++k) v = p.matris * v;
  cikti[i] = v;
}
