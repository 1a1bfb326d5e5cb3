#version 450
// Test pipeline without vertex input or constants: one triangle covering the whole target.

void main() {
  const vec2 k[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
  gl_Position = vec4(k[gl_VertexIndex], 0.5, 1.0);
}
