#version 450
// The UI's own vertex (position, texture coordinate, colour) in the UI's pixel space.
layout(location = 0) in vec2 konum;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 renk;

layout(push_constant) uniform Olcek {
  vec2 olcek;
  vec2 kayma;
} o;

layout(location = 0) out vec4 koseRengi;
layout(location = 1) out vec2 dokuKonumu;

void main() {
  koseRengi = renk;
  dokuKonumu = uv;
  gl_Position = vec4(konum * o.olcek + o.kayma, 0.0, 1.0);
}
