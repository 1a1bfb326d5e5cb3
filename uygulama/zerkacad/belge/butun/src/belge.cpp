#include "zerka/belge/belge.h"

#include "zerka/cekirdek/yol.h"

namespace zerka {

Belge::Belge(VulkanBaglam& vulkan, const std::string& shaderKlasoru)
    : Belge(vulkan, shaderKlasoru, uygulamaDizini() + "eklentiler") {}

Belge::Belge(VulkanBaglam& vulkan, const std::string& shaderKlasoru, const std::string& eklentiKlasoru)
    : secimGpu(vulkan, shaderKlasoru),
      sahne(&vulkan, &cekirdek.dunya(), &cekirdek.olaylar()),
      secimSistemi(&sahne, &secimGpu, &cekirdek.olaylar()),
      olcum(sahne, cekirdek.olaylar()),
      alanSecim(&sahne, &cekirdek.olaylar()),
      makro(cekirdek, sahne),
      eklentiler(cekirdek, sahne),
      partDesign(cekirdek, sahne),
      gsd(cekirdek, sahne),
      cam(cekirdek, sahne) {
  makro.alanSecimAraciAyarla(&alanSecim);
  makro.camSistemiAyarla(&cam);
  // Every document, the main one and each extra one, starts its own plug-in instances.
  eklentiler.dizinTara(eklentiKlasoru);
}

Belge::~Belge() {
  // The CAM system goes before the plug-ins and the macro engine: a macro handler that runs while
  // they shut down must not reach it.
  makro.camSistemiAyarla(nullptr);
}

}  // namespace zerka
