#pragma once
// Reports of the Vulkan validation layer seen by this process. The layer is on only when asked:
// with ZERKA_VK_DOGRULAMA=1 in the environment it is required and a device cannot be made without
// it; a debug build uses it when it is installed; a person's run of a release build never pays for
// it. Errors and warnings about misuse are counted here, so that a test can fail on any of them.
#include <cstdint>
#include <string>

namespace zerka {

// The environment variable that makes the validation layer compulsory ("1") or keeps it off ("0").
inline constexpr const char* VK_DOGRULAMA_ORTAM = "ZERKA_VK_DOGRULAMA";

enum class DogrulamaIstegi { Kapali, Kuruluysa, Zorunlu };
// What a device does with the layer, from the variable's value (null when unset) and whether this
// is a debug build.
DogrulamaIstegi dogrulamaIstegi(const char* ortamDegeri, bool hataAyiklamaDerlemesi);

// Errors and misuse warnings reported so far in this process (any thread).
uint64_t vkDogrulamaHataSayisi();
// The last such report's text; empty when none came.
std::string vkSonDogrulamaHatasi();

}  // namespace zerka
