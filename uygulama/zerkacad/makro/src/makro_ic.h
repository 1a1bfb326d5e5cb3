#pragma once
// Helpers shared by the engine's Lua functions.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>

namespace zerka::betik {

// Replaces what would let a macro break the program around it: loaders of precompiled chunks and
// of native code, files that can block (FIFOs, terminals, devices) or reach into the kernel (/proc,
// /sys, /dev), `os.exit`, and pattern matching that no stop could interrupt.
void kisitlariKur(lua_State* L);
// string.find, match, gmatch and gsub with a matcher whose steps are counted (makro_desen.cpp).
void desenleriKur(lua_State* L);
// A C function's long work counts `adim` steps as the instruction hook counts instructions: true
// when the run must give the frame back now (the caller then yields with a continuation); code that
// cannot yield is stopped with an error once past the engine's instruction limit.
bool uzunIsAdimi(lua_State* L, uint64_t adim);
// Loads a text chunk from a regular file (luaL_loadfilex's status, the chunk or the message pushed).
int metinDosyasiYukle(lua_State* L, const char* yol);

// One entry of a keyword table: the keyword and the value it stands for.
struct Anahtar {
  const char* ad;
  int deger;
};

// Exact, case-sensitive match of the whole keyword; -1 outside the table.
template <size_t N>
int anahtarCoz(const Anahtar (&tablo)[N], const char* ad) {
  for (const Anahtar& a : tablo)
    if (std::strcmp(a.ad, ad) == 0) return a.deger;
  return -1;
}

// Runs the body of a Lua function that calls into the document. An exception from the document
// becomes a Lua error of the calling chunk instead of unwinding through the Lua library. The body
// raises Lua errors (argument checks) only before it makes objects that need destroying.
template <typename F>
int korumali(lua_State* L, F&& govde) {
  try {
    return govde();
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  } catch (...) {
    lua_pushstring(L, "bilinmeyen hata");
  }
  return lua_error(L);
}

}  // namespace zerka::betik
