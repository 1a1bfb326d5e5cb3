#pragma once
// Helpers shared by the engine's Lua functions.
#include <lua.hpp>

#include <exception>

namespace zerka::betik {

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
