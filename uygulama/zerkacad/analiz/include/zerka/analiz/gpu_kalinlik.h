#pragma once
// Wall thickness of one body on the GPU: the measure's rays, one invocation each, against every
// triangle of the body's render mesh.
#include <cstdint>
#include <string>
#include <vector>

namespace zerka {
class VulkanBaglam;
struct Dugum;
}  // namespace zerka

namespace zerka::analiz {

struct KalinlikOrnekleri;

// Shader file beside the program.
inline constexpr const char* KALINLIK_SHADER = "shader/wall.comp.spv";

// The wall along each ray of `ornekler` in world units into mesafeler (-1 where the ray does not
// leave the material within the body's size), as the CPU rays give it. False, and mesafeler
// untouched, without a mesh or rays, on a lost device or any GPU failure (a dispatch that outlives
// its wait included). `shaderYolu` (empty: the program's file) and `beklemeNs` (0: the device's
// limit) are for tests.
bool gpuKalinlikIsinlari(VulkanBaglam& vb, const Dugum& dugum, const KalinlikOrnekleri& ornekler,
                         std::vector<float>& mesafeler, const std::string& shaderYolu = {},
                         uint64_t beklemeNs = 0);

}  // namespace zerka::analiz
