#pragma once
// One open document: the picking target of its view, its core, its scene, the selection,
// measurement and area-selection tools, the macro engine, the plug-in manager, the part-design,
// shape-design, CAM, analysis and casting systems, the one-shot reference pick and the camera.
// Built on the heap by its window and never copied or moved: the members refer to each other by
// address.
// Members are built in declaration order and destroyed in reverse: the systems go before the
// plug-ins, the macro engine, the scene and the core whose world still holds their objects.
#include <memory>
#include <string>
#include <vector>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/eklenti_yoneticisi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/olcum.h"
#include "zerka/belge/ref_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/secim_sistemi.h"
#include "zerka/cam/cam_belge.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/parca/gsd_sistemi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/render/secim_gpu.h"

namespace zerka {

class VulkanBaglam;

class Belge {
 public:
  // `shaderKlasoru` ends with its separator; the picking target loads its shaders from it. The
  // plug-ins in the program's "eklentiler" folder are loaded last. The default scene content is
  // not built here (Sahne::varsayilanlariKur).
  Belge(VulkanBaglam& vulkan, const std::string& shaderKlasoru);
  // The same, with the plug-ins loaded from `eklentiKlasoru` instead.
  Belge(VulkanBaglam& vulkan, const std::string& shaderKlasoru, const std::string& eklentiKlasoru);
  ~Belge();
  Belge(const Belge&) = delete;
  Belge& operator=(const Belge&) = delete;

  SecimGpu secimGpu;
  Cekirdek cekirdek{};
  Sahne sahne;
  SecimSistemi secimSistemi;
  OlcumSistemi olcum;
  AlanSecimAraci alanSecim;
  // Its window-open request is set by the window that shows the document.
  betik::MakroMotor makro;
  EklentiYoneticisi eklentiler;
  parca::PartDesignSistemi partDesign;
  gsd::GsdSistemi gsd;
  cam::CamSistemi cam;
  // Saves and loads the CAM records with the document.
  std::unique_ptr<io::BelgeEki> camKayitlari;
  // Its Vulkan context is linked after construction.
  analiz::AnalizSistemi analiz;
  // Its reference pick, Vulkan context and camera fit are linked after construction.
  DokumSistemi dokum;
  SahneRefSecim refSecim;
  Kamera kamera;
};

struct AnalizCizimVerisi;
struct AnalizSonucu;

// The frame's analysis colourings, clip planes, cap nodes and cap opacity from the document's
// analysis system, after its once-a-frame section rebuild. The colourings point into `sonuclar`,
// which must outlive the record's use.
void analizCizimVerisiKur(Belge& belge, AnalizCizimVerisi& veri, std::vector<AnalizSonucu>& sonuclar);

}  // namespace zerka
