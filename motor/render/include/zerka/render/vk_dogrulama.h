#pragma once
// Reports of the Vulkan validation layer seen by this process. Every device turns the layer on
// when it is installed; with ZERKA_VK_DOGRULAMA=1 in the environment the layer is required and a
// device cannot be made without it. Errors and warnings about misuse are counted here, so that a
// test can fail on any of them.
#include <cstdint>
#include <string>

namespace zerka {

// The environment variable that makes the validation layer compulsory.
inline constexpr const char* VK_DOGRULAMA_ORTAM = "ZERKA_VK_DOGRULAMA";

// Errors and misuse warnings reported so far in this process (any thread).
uint64_t vkDogrulamaHataSayisi();
// The last such report's text; empty when none came.
std::string vkSonDogrulamaHatasi();

}  // namespace zerka
