#pragma once
// Wall thickness of one body on the GPU: one ray per render-mesh vertex along its reversed normal
// against every triangle, averaged per B-rep face.
#include <cstdint>
#include <string>
#include <vector>

namespace zerka {
class VulkanBaglam;
struct Dugum;
}  // namespace zerka

namespace zerka::analiz {

// Shader file beside the program.
inline constexpr const char* KALINLIK_SHADER = "shader/wall.comp.spv";

// Writes the mean thickness in world units of each face 1..n that gets a hit into degerler
// (at least n + 1 entries), widening enKucuk and enBuyuk; true when some face got a value. False,
// and nothing written, without a mesh, on a lost device or any GPU failure (a dispatch that
// outlives its wait included). `shaderYolu` (empty: the program's file) and `beklemeNs` (0: the
// device's limit) are for tests.
bool gpuKalinlikPerYuz(VulkanBaglam& vb, const Dugum& dugum, uint32_t n, std::vector<float>& degerler,
                       double& enKucuk, double& enBuyuk, const std::string& shaderYolu = {},
                       uint64_t beklemeNs = 0);

}  // namespace zerka::analiz
