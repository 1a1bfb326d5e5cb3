// A shared object linking the scene layer and the toolpath library from their static libraries,
// as a plug-in does: the link tests load it and run the toolpath work inside it.
#include <string>

#include "yol_denemesi.h"
#include "zerka/belge/belge_dosyasi.h"

extern "C" __attribute__((visibility("default"))) unsigned long long zerkaYolDenemesi(int isler) {
  // Through the scene layer's compression too, so that its code is linked in.
  const unsigned long long h = zerka::cam::test::yolDenemesi(isler);
  const std::string ham(reinterpret_cast<const char*>(&h), sizeof h);
  std::string sikisik, geri;
  if (!zerka::io::sikistir(ham, sikisik) || !zerka::io::sikistirmaCoz(sikisik, ham.size(), geri) ||
      geri != ham)
    return 0;
  return h;
}
