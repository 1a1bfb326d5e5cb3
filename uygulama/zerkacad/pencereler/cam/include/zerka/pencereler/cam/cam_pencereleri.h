#pragma once
// The CAM windows of a document window: openers by id, the per-frame draw functions the panel
// adapters call, and the registration of those adapters.
#include <cstdint>
#include <functional>
#include <string>

#include "zerka/cam/cam_sistemi.h"

namespace zerka {

class Cekirdek;
class Sahne;
class VulkanBaglam;
class PanelListesi;
struct UygulamaBaglam;

// Opening a window (idempotent). Operation windows and tool-axis windows by operation id, tool
// windows by tool number, part-operation windows by part-operation id.
void camOperasyonPenceresiAc(uint32_t kimlik);
void takimPenceresiAc(int32_t numara);
void takimEkseniPenceresiAc(uint32_t opKimlik);
void camParcaOpPenceresiAc(uint32_t kimlik);
// The simulation window, playing one record (an işlem or an operation) or, with id 0, the whole
// program.
void camSimulasyonuAc(cam::KayitTuru tur, uint32_t kimlik);

// Closes every CAM window of the process (the windows keep their state per process, not per
// document): for a new document and for tests.
void camPencereleriniKapat();

// Drops the simulation's stock engine (a GPU engine holds objects of its Vulkan context): before
// that context goes.
void camSimKutugunuBirak();
// The document's content goes (a new or another document): the simulation forgets its program
// and its stock, which the next frame builds from the new content; its settings stay.
void camSimulasyonunuSifirla();

// The NC save dialog of the program window: called with the function that receives the chosen
// path (empty on cancel).
using NcDosyasiSec = std::function<void(std::function<void(const std::string&)>)>;

// "⚙ Üretim Programı" (while the CAM system's program flag is set), then every open işlem editor.
void uretimProgramiPaneliCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, bool& ustte,
                             const NcDosyasiSec& dosyaSec);
// Every open operation window.
void camIslemPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam);
// Every open tool window, tool-axis window and part-operation window.
void takimPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam);
void takimEkseniPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam);
void parcaOpPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam);
// The simulation window while it is open; `vulkan` may be null (CPU stock engines only).
void camSimPaneliCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, VulkanBaglam* vulkan);

// Appends the CAM adapters to the window's late panel list, in their fixed order: program,
// operations, part operations, tools, tool axes (the simulation adapter comes later in the list).
void camPanelleriniEkle(PanelListesi& liste, bool& programUstte);
void camSimPaneliniEkle(PanelListesi& liste, VulkanBaglam* vulkan);

}  // namespace zerka
