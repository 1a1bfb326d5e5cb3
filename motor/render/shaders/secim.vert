#version 450
// Pick pass: positions to clip space, the element number passed through unchanged.

layout(location = 0) in vec3 konum;
layout(location = 1) in uint indeks;

layout(push_constant) uniform SecimSabitleri {
  mat4 matris;
  uint varlik;
  uint tur;
  uint ayrilmis0;
  uint ayrilmis1;
} s;

layout(location = 0) flat out uint cikIndeks;

void main() {
  gl_Position = s.matris * vec4(konum, 1.0);
  // Points as wide as the edge lines, so vertices stay as easy to hit as edges.
  gl_PointSize = 7.0;
  cikIndeks = indeks;
}
