#pragma once
// Solidification on the GPU: the CPU solver's scheme in single precision, one compute dispatch
// per time step, the state read back every 32 steps; the steps go to the GPU in submissions
// sized by their measured time (about one frame each). When the GPU side is missing or fails
// it logs a warning and reports through `gpuTamam` that it did not complete; the caller then runs
// katilasmaCoz with the same arguments.
#include <cstdint>
#include <vector>

#include "zerka/dokum/fdm_ayar.h"
#include "zerka/dokum/ilerleme.h"
#include "zerka/dokum/katilasma_sonuc.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"
#include "zerka/render/gonderim_olcer.h"

namespace zerka {
class VulkanBaglam;
}

namespace zerka::dokum {

inline constexpr const char* KATILASMA_SHADER = "shader/katilasma_fdm.comp.spv";

// Arguments as katilasmaCoz's. `gpuTamam` is false on return when the result must not be used;
// a cancelled run completes (valid partial result). `beklemeSiniriNs` limits the wait of one
// submission (0: the device's limit). After a timed-out submission nothing it uses is freed
// before the GPU has finished it. `gonderimOlceri` sizes the submissions (nullptr: one of the
// default budget); the result is the same whatever their size.
KatilasmaSonuc katilasmaGpuCoz(VulkanBaglam& vb, VoxelKafes& kafes, const Alasim& alasim, const Kalip& kalip,
                               const FdmAyar& ayar, bool* gpuTamam, double niyamaEsigi, Ilerleme ilerleme,
                               const std::vector<double>* dolumSicakliklari = nullptr,
                               const std::vector<double>* hucreHtc = nullptr, uint64_t beklemeSiniriNs = 0,
                               GonderimOlcer* gonderimOlceri = nullptr);

// Whether the GPU path can be tried: the device is not lost and the shader's pipeline builds.
bool katilasmaGpuHazir(VulkanBaglam& vb);

}  // namespace zerka::dokum
