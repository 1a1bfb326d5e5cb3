#version 450
// The picture laid over the vertex colour by its alpha, written opaque: what the colour drawn
// first and the picture blended over it give, in one pass over the pixels.
layout(set = 0, binding = 0) uniform sampler2D doku;

layout(location = 0) in vec4 koseRengi;
layout(location = 1) in vec2 dokuKonumu;
layout(location = 0) out vec4 renk;

void main() {
  vec4 r = texture(doku, dokuKonumu);
  renk = vec4(mix(koseRengi.rgb, r.rgb, r.a), 1.0);
}
