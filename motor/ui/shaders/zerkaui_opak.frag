#version 450
// The picture laid over the vertex colour by its alpha, written opaque: what the colour drawn
// first and the picture blended over it give, in one pass over the pixels. The quad covers the
// picture texel for pixel, so each pixel reads its own texel without filtering.
layout(set = 0, binding = 0) uniform sampler2D doku;

layout(location = 0) in vec4 koseRengi;
layout(location = 1) in vec2 dokuKonumu;
layout(location = 0) out vec4 renk;

void main() {
  const ivec2 boyut = textureSize(doku, 0);
  const ivec2 texel = clamp(ivec2(dokuKonumu * vec2(boyut)), ivec2(0), boyut - 1);
  vec4 r = texelFetch(doku, texel, 0);
  renk = vec4(mix(koseRengi.rgb, r.rgb, r.a), 1.0);
}
