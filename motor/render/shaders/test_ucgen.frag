#version 450
// Test pipeline: a fixed colour, so blending and colour writes can be checked by value.

layout(location = 0) out vec4 cikis;

void main() {
  cikis = vec4(0.25, 0.5, 0.125, 1.0);
}
