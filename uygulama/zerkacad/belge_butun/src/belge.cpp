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
      cam(cekirdek, sahne),
      camKayitlari(cam::camBelgeEkiKur(&cam)),
      analiz(cekirdek, sahne),
      dokum(cekirdek, sahne) {
  analiz.vulkan = &vulkan;
  makro.alanSecimAraciAyarla(&alanSecim);
  makro.camSistemiAyarla(&cam);
  dokum.refSecim = &refSecim;
  dokum.vulkan = &vulkan;
  dokum.odakla = [this](Vec3<double> merkez, double yaricap) {
    kamera.sigdir(Vec3<float>{float(merkez.x), float(merkez.y), float(merkez.z)}, float(yaricap));
  };
  // Every document, the main one and each extra one, starts its own plug-in instances.
  eklentiler.dizinTara(eklentiKlasoru);
}

Belge::~Belge() {
  // The CAM system goes before the plug-ins and the macro engine: a macro handler that runs while
  // they shut down must not reach it.
  makro.camSistemiAyarla(nullptr);
}

}  // namespace zerka
