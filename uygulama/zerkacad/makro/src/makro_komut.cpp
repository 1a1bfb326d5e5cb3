// zerka.komut, zerka.workbench and zerka.ayar: command records, workbenches and the settings
// registry.
#include <lua.hpp>

#include <cmath>

#include "makro_ic.h"
#include "zerka/cekirdek/ayar.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/makro/makro_motor.h"

namespace zerka::betik {

namespace {

using ayar::AyarDeger;
using ayar::AyarSistemi;
using ayar::AyarTanim;
using ayar::AyarTuru;

// The default covers text settings and also any kind without a case here. The switches in
// ayarDegeriOku and ayarDegeriYaz do the same, so a new kind needs a case in all three or it is
// handled as text.
const char* ayarTurAdi(AyarTuru tur) {
  switch (tur) {
    case AyarTuru::Bool: return "bool";
    case AyarTuru::Int: return "int";
    case AyarTuru::F32: return "f32";
    case AyarTuru::F64: return "f64";
    case AyarTuru::Renk: return "renk";
    case AyarTuru::Secenek: return "secenek";
    default: return "metin";
  }
}

// Whether the number lies in the definition's range; a definition without a range (min not below
// max) takes every value.
bool aralikta(const AyarTanim& t, double x) { return !(t.min < t.maks) || (x >= t.min && x <= t.maks); }

// Reads the Lua value at index i into the field the kind uses. False when the value does not fit
// the kind: a wrong type, a number that is not finite, one an int or f32 cannot hold, or one
// outside the definition's range.
bool ayarDegeriOku(lua_State* L, int i, const AyarTanim& t, AyarDeger& deger) {
  switch (t.tur) {
    case AyarTuru::Bool:
      // Lua truth decides, so this kind refuses nothing: nil and false read as false, while 0 and
      // "" read as true.
      deger.b = lua_toboolean(L, i) != 0;
      return true;
    case AyarTuru::Int: {
      if (!lua_isnumber(L, i)) return false;
      // Truncation toward zero comes before the range test, which therefore sees the value that
      // will be stored: with a range of 0 to 10, 10.9 becomes 10 and passes, while 11.2 becomes 11
      // and is refused. A numeric string such as "12" passes lua_isnumber and reads as 12.
      const double x = std::trunc(static_cast<double>(lua_tonumber(L, i)));
      // -2^63 and 2^63 are exact doubles; 2^63 itself does not fit.
      if (!std::isfinite(x) || x < -9223372036854775808.0 || x >= 9223372036854775808.0) return false;
      if (!aralikta(t, x)) return false;
      deger.i = static_cast<int64_t>(x);
      return true;
    }
    case AyarTuru::F32:
    case AyarTuru::F64: {
      if (!lua_isnumber(L, i)) return false;
      double x = static_cast<double>(lua_tonumber(L, i));
      // Narrowing first makes the tests below judge the float that is kept: 1e39 turns into
      // infinity and is refused, although it is a finite double.
      if (t.tur == AyarTuru::F32) x = static_cast<double>(static_cast<float>(x));
      if (!std::isfinite(x) || !aralikta(t, x)) return false;
      deger.d = x;
      return true;
    }
    case AyarTuru::Renk: {
      if (!lua_istable(L, i)) return false;
      // The components gather in a local array, so deger.renk keeps its old value unless all three
      // pass. The definition's range is not applied to colours.
      float c[3];
      for (int k = 0; k < 3; ++k) {
        lua_rawgeti(L, i, k + 1);
        // lua_tonumber yields 0 for a missing component, so this check is what refuses {1, 0.5}
        // instead of reading it as {1, 0.5, 0}. The pop comes before the return so that both
        // outcomes leave the stack level.
        const bool sayi = lua_isnumber(L, -1) != 0;
        c[k] = static_cast<float>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        if (!sayi || !std::isfinite(c[k])) return false;
      }
      deger.renk = {c[0], c[1], c[2]};
      return true;
    }
    default: {
      const int tip = lua_type(L, i);
      if (tip != LUA_TSTRING && tip != LUA_TNUMBER) return false;
      // A copy, so that converting a number to text leaves the argument itself alone.
      lua_pushvalue(L, i);
      size_t n = 0;
      const char* s = lua_tolstring(L, -1, &n);
      deger.metin.assign(s, n);
      lua_pop(L, 1);
      return true;
    }
  }
}

// Counterpart of ayarDegeriOku: it takes the same field for each kind and leaves exactly one value
// on the stack, which l_ayarAl then returns. A colour goes out as an array with indices 1 to 3,
// the shape the reader accepts back.
void ayarDegeriYaz(lua_State* L, const AyarTanim& t, const AyarDeger& deger) {
  switch (t.tur) {
    case AyarTuru::Bool: lua_pushboolean(L, deger.b ? 1 : 0); break;
    case AyarTuru::Int: lua_pushinteger(L, static_cast<lua_Integer>(deger.i)); break;
    case AyarTuru::F32:
    case AyarTuru::F64: lua_pushnumber(L, deger.d); break;
    case AyarTuru::Renk:
      lua_createtable(L, 3, 0);
      lua_pushnumber(L, deger.renk.x);
      lua_rawseti(L, -2, 1);
      lua_pushnumber(L, deger.renk.y);
      lua_rawseti(L, -2, 2);
      lua_pushnumber(L, deger.renk.z);
      lua_rawseti(L, -2, 3);
      break;
    default: lua_pushlstring(L, deger.metin.data(), deger.metin.size()); break;
  }
}

// Expects the table on top of the stack. The pushed string moves it to -2, and lua_setfield pops
// the string, so calls can follow one another.
void metinAlan(lua_State* L, const char* anahtar, const std::string& deger) {
  lua_pushlstring(L, deger.data(), deger.size());
  lua_setfield(L, -2, anahtar);
}

}  // namespace

// The "ad" field carries the record's etiket, the same string that l_komutCalistir compares its
// argument with, so a listed name can be passed straight back.
int MakroMotor::l_komutListesi(lua_State* L) {
  const std::vector<MenuOge>& ogeler = motorAl(L)->cekirdek_->menuListesi().ogeler();
  lua_createtable(L, static_cast<int>(ogeler.size()), 0);
  for (size_t i = 0; i < ogeler.size(); ++i) {
    lua_createtable(L, 0, 2);
    metinAlan(L, "grup", ogeler[i].grup);
    metinAlan(L, "ad", ogeler[i].etiket);
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

// The first record with an equal etiket wins, so a later duplicate is not reachable from here. Lua
// gets nil when nothing matches and otherwise a boolean with the outcome of the run.
int MakroMotor::l_komutCalistir(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const char* etiket = luaL_checkstring(L, 1);
  return korumali(L, [&] {
    for (const MenuOge& oge : m->cekirdek_->menuListesi().ogeler()) {
      if (oge.etiket != etiket) continue;
      // The action may register commands: run a copy, not the record in a list that may move.
      const MenuOge kopya = oge;
      // Returning right after the run also matters: the loop's iterators may no longer be valid
      // once the action has changed the list.
      lua_pushboolean(L, komutCalistir(*m->cekirdek_, kopya, "makro") ? 1 : 0);
      return 1;
    }
    lua_pushnil(L);
    return 1;
  });
}

int MakroMotor::l_workbenchAktif(lua_State* L) {
  const std::string& aktif = motorAl(L)->cekirdek_->workbenchler().aktif();
  lua_pushlstring(L, aktif.data(), aktif.size());
  return 1;
}

// Gives nil for an unknown id and true otherwise; the true says that the id was found, since no
// result of etkinlestir is looked at.
int MakroMotor::l_workbenchAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const char* id = luaL_checkstring(L, 1);
  return korumali(L, [&] {
    WorkbenchYoneticisi& wb = m->cekirdek_->workbenchler();
    const std::string kimlik = id;
    if (!wb.bul(kimlik)) {
      lua_pushnil(L);
      return 1;
    }
    wb.etkinlestir(*m->cekirdek_, kimlik);
    lua_pushboolean(L, 1);
    return 1;
  });
}

int MakroMotor::l_workbenchListe(lua_State* L) {
  const std::vector<WorkbenchTanim>& kayitlar = motorAl(L)->cekirdek_->workbenchler().kayitlar();
  lua_createtable(L, static_cast<int>(kayitlar.size()), 0);
  for (size_t i = 0; i < kayitlar.size(); ++i) {
    lua_pushlstring(L, kayitlar[i].id.data(), kayitlar[i].id.size());
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  return 1;
}

// An unknown key gives nil, which a script can tell apart from a boolean setting that is false.
int MakroMotor::l_ayarAl(lua_State* L) {
  const char* anahtar = luaL_checkstring(L, 1);
  return korumali(L, [&] {
    const AyarTanim* t = AyarSistemi::ornek().bul(anahtar);
    if (!t) {
      lua_pushnil(L);
      return 1;
    }
    ayarDegeriYaz(L, *t, t->al());
    return 1;
  });
}

// Three answers are possible: nil for an unknown key, false when the value does not fit the
// definition or ata turns it down, and true when it was accepted.
int MakroMotor::l_ayarAta(lua_State* L) {
  const char* anahtar = luaL_checkstring(L, 1);
  lua_settop(L, 2);  // an absent value reads as nil
  return korumali(L, [&] {
    const AyarTanim* t = AyarSistemi::ornek().bul(anahtar);
    if (!t) {
      lua_pushnil(L);
      return 1;
    }
    // Starts from the current value because ayarDegeriOku fills just the field of the setting's
    // kind; the other fields keep what they had.
    AyarDeger deger = t->al();
    if (!ayarDegeriOku(L, 2, *t, deger)) {
      lua_pushboolean(L, 0);
      return 1;
    }
    const std::string kopya = t->anahtar;  // the change callback may register settings
    lua_pushboolean(L, AyarSistemi::ornek().ata(kopya, deger) ? 1 : 0);
    return 1;
  });
}

// Describes the settings without their values; a script reads those through l_ayarAl, using the
// "kimlik" field as the key.
int MakroMotor::l_ayarListe(lua_State* L) {
  return korumali(L, [&] {
    const AyarSistemi& sistem = AyarSistemi::ornek();
    const std::vector<AyarTanim>& tanimlar = sistem.tanimlar();
    lua_createtable(L, static_cast<int>(tanimlar.size()), 0);
    for (size_t i = 0; i < tanimlar.size(); ++i) {
      const AyarTanim& t = tanimlar[i];
      lua_createtable(L, 0, 5);
      metinAlan(L, "kimlik", t.anahtar);
      metinAlan(L, "kategori", t.kategori);
      metinAlan(L, "ad", t.etiket);
      lua_pushstring(L, ayarTurAdi(t.tur));
      lua_setfield(L, -2, "tip");
      lua_pushboolean(L, sistem.degistiMi(t) ? 1 : 0);
      lua_setfield(L, -2, "degisti");
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
  });
}

int MakroMotor::l_ayarSifirla(lua_State* L) {
  const char* anahtar = luaL_checkstring(L, 1);
  return korumali(L, [&] {
    AyarSistemi& sistem = AyarSistemi::ornek();
    // Looked up first so that an unknown key answers nil, leaving true and false to report the
    // result of sifirla.
    if (!sistem.bul(anahtar)) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushboolean(L, sistem.sifirla(anahtar) ? 1 : 0);
    return 1;
  });
}

}  // namespace zerka::betik
