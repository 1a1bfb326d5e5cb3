#version 450
// Test pipeline: the colour comes from a 16-byte push-constant block.

layout(push_constant) uniform Sabitler {
  vec4 renk;
} s;

layout(location = 0) out vec4 cikis;

void main() {
  cikis = s.renk;
}
