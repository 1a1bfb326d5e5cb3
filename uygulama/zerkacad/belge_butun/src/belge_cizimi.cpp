#include "zerka/belge/belge.h"
#include "zerka/belge/belge_ciz.h"

namespace zerka {

void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, float& aspect, float& genislik, float& yukseklik) {
  // No analysis system in the document yet: no colourings and no section planes.
  static const AnalizCizimVerisi bos;
  belgeCiz(belge, hedef, vb, cizici, onbellek, isik, kb, girdi, bos, aspect, genislik, yukseklik);
}

void belgeCiz(Belge& belge, ViewportHedef& hedef, VulkanBaglam& vb, SahneCizici& cizici,
              CizimOnbellegi& onbellek, const Isiklandirma& isik, VkCommandBuffer kb,
              const BelgeCizimGirdisi& girdi, const AnalizCizimVerisi& analiz, float& aspect, float& genislik,
              float& yukseklik) {
  sahneCiz(belge.sahne, belge.secimSistemi, belge.kamera, hedef, vb, cizici, onbellek, isik, kb, girdi, analiz,
           aspect, genislik, yukseklik);
}

}  // namespace zerka
