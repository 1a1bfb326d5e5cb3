// zerka.ui: the built-in themes, the accent colour and icon loading. Themes and icons are
// process-wide; the engine is used only to reach the document's event bus.
#include <lua.hpp>

#include "makro_ic.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/makro/makro_motor.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka::betik {

namespace {

int temaDegistiYayinla(lua_State* L, Cekirdek& cekirdek) {
  cekirdek.olaylar().yayinla(TemaDegisti{}, ui::aktifTema().ad);
  lua_pushboolean(L, 1);
  return 1;
}

}  // namespace

int MakroMotor::l_uiTema(lua_State* L) {
  const char* ad = luaL_checkstring(L, 1);
  MakroMotor* m = motorAl(L);
  return korumali(L, [&] {
    if (!ui::temaSec(ad)) {
      lua_pushnil(L);
      return 1;
    }
    return temaDegistiYayinla(L, *m->cekirdek_);
  });
}

int MakroMotor::l_uiTemaAktif(lua_State* L) {
  lua_pushstring(L, ui::aktifTema().ad);
  return 1;
}

int MakroMotor::l_uiTemalar(lua_State* L) {
  const int n = ui::temaSayisi();
  lua_createtable(L, n, 0);
  for (int i = 0; i < n; ++i) {
    lua_pushstring(L, ui::temaAl(i).ad);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

int MakroMotor::l_uiVurgu(lua_State* L) {
  const float r = static_cast<float>(luaL_checknumber(L, 1));
  const float g = static_cast<float>(luaL_checknumber(L, 2));
  const float b = static_cast<float>(luaL_checknumber(L, 3));
  MakroMotor* m = motorAl(L);
  return korumali(L, [&] {
    ui::Tema kopya = ui::aktifTema();
    kopya.vurgu.x = r;
    kopya.vurgu.y = g;
    kopya.vurgu.z = b;
    kopya.uygula();
    return temaDegistiYayinla(L, *m->cekirdek_);
  });
}

int MakroMotor::l_uiSimgeYukle(lua_State* L) {
  const char* ad = luaL_checkstring(L, 1);
  const char* yol = luaL_checkstring(L, 2);
  const int boyut = static_cast<int>(luaL_optinteger(L, 3, 0));
  return korumali(L, [&] {
    // Before the UI library is set up the loader returns 0 and the call reports false.
    lua_pushboolean(L, ui::kitaplik::simgeYukle(ad, yol, boyut) != 0 ? 1 : 0);
    return 1;
  });
}

}  // namespace zerka::betik
