// Section clipping: the solid is kept where n.p + d >= 0 for every active plane.
bool kirpildi(vec3 p, vec4 duzlemler[4], int sayi) {
  for (int i = 0; i < 4; ++i) {
    if (i >= sayi) break;
    if (dot(duzlemler[i].xyz, p) + duzlemler[i].w < 0.0) return true;
  }
  return false;
}
