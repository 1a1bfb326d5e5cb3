#version 450
// Pick pass: writes (entity id, kind << 28 | element number) into the id image.

layout(location = 0) flat in uint indeks;

layout(push_constant) uniform SecimSabitleri {
  mat4 matris;
  uint varlik;
  uint tur;
  uint ayrilmis0;
  uint ayrilmis1;
} s;

layout(location = 0) out uvec2 kimlik;

void main() {
  kimlik = uvec2(s.varlik, s.tur | (indeks & 0x0FFFFFFFu));
}
