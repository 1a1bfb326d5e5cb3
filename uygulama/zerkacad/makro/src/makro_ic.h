#pragma once
// Helpers shared by the engine's Lua functions.
#include <lua.hpp>

#include <cstddef>
#include <cstring>
#include <exception>

namespace zerka::betik {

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
