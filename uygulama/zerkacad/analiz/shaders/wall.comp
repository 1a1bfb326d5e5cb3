#version 450
// Wall thickness per ray: the distance from the point along its reversed outward normal to the
// nearest triangle farther than epsilon through which the ray leaves the material (a triangle
// facing along the ray; the mesh winds counter-clockwise seen from outside); 0 when the ray does
// not leave the material within maksMesafe. A ray from a convex face meets that face's own chords
// from outside first: those do not end the wall.
layout(local_size_x = 64) in;

layout(std430, set = 0, binding = 0) readonly buffer Konumlar { vec4 konum[]; };
layout(std430, set = 0, binding = 1) readonly buffer Normaller { vec4 normal[]; };
layout(std430, set = 0, binding = 2) readonly buffer Ucgenler { vec4 kose[]; };
layout(std430, set = 0, binding = 3) writeonly buffer Sonuc { float kalinlik[]; };

layout(push_constant) uniform Sabitler {
  uint koseSayisi;
  uint ucgenSayisi;
  float maksMesafe;
  float epsilon;
};

void main() {
  uint i = gl_GlobalInvocationID.x;
  if (i >= koseSayisi) return;
  vec3 o = konum[i].xyz;
  vec3 n = normal[i].xyz;
  float l = length(n);
  if (l < 1e-12) {
    kalinlik[i] = 0.0;
    return;
  }
  vec3 d = -n / l;
  float enYakin = maksMesafe;
  for (uint t = 0; t < ucgenSayisi; ++t) {
    vec3 a = kose[3 * t].xyz;
    vec3 e1 = kose[3 * t + 1].xyz - a;
    vec3 e2 = kose[3 * t + 2].xyz - a;
    vec3 h = cross(d, e2);
    // det = -dot(d, e1 x e2): negative when the triangle faces along the ray.
    float det = dot(e1, h);
    if (det > -1e-12) continue;
    float f = 1.0 / det;
    vec3 s = o - a;
    float u = f * dot(s, h);
    // Slack, so that a ray through a shared edge or corner meets one of its triangles.
    if (u < -1e-5 || u > 1.0 + 1e-5) continue;
    vec3 q = cross(s, e1);
    float v = f * dot(d, q);
    if (v < -1e-5 || u + v > 1.0 + 1e-5) continue;
    float tt = f * dot(e2, q);
    if (tt > epsilon && tt < enYakin) enYakin = tt;
  }
  kalinlik[i] = enYakin < maksMesafe ? enYakin : 0.0;
}
