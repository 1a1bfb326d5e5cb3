// string.find, string.match, string.gmatch and string.gsub for macros, over the matcher of
// desen_eslestirici.h: a call whose matching runs long gives the frame back in the middle of it (in a
// run started from the console) as Lua code does, so "Durdur" ends it there; where the code cannot
// yield, its steps count towards the same limit as instructions.
#include <cctype>
#include <cstring>
#include <type_traits>

#include "desen_eslestirici.h"

namespace zerka::betik {
namespace {

constexpr uint64_t DILIM = 4096;       // steps between two looks at the clock
constexpr char OZEL[] = "^$*+?.([%-";  // what makes string.find match rather than search

int ic(char c) { return static_cast<unsigned char>(c); }

// A position as string functions take it (negative from the end), 1-based.
size_t konumCoz(lua_Integer konum, size_t uzunluk) {
  if (konum > 0) return static_cast<size_t>(konum);
  if (konum == 0) return 1;
  if (konum < -static_cast<lua_Integer>(uzunluk)) return 1;
  return uzunluk + static_cast<size_t>(konum) + 1;
}

// ---- work that can pause ------------------------------------------------------------------------

// One call's work in slices: `adim` goes on until it pushes its results (their number) or spends its
// budget (-1). The first time it runs out, the work moves from the C stack into Lua's memory, so it
// outlives a yield; the run gives the frame back when its slice is over and goes on in `devam`.
template <class Is>
int yurut(lua_State* L, Is* is, int yer);

template <class Is>
int devam(lua_State* L, int, lua_KContext yer) {
  return yurut(L, static_cast<Is*>(lua_touserdata(L, static_cast<int>(yer))), static_cast<int>(yer));
}

template <class Is>
int yurut(lua_State* L, Is* is, int yer) {
  static_assert(std::is_trivially_copyable_v<Is>);
  for (;;) {
    uint64_t butce = DILIM;
    const int n = is->adim(L, butce);
    if (n >= 0) return n;
    if (yer == 0) {
      void* kopya = lua_newuserdatauv(L, sizeof(Is), 0);
      std::memcpy(kopya, is, sizeof(Is));
      is = static_cast<Is*>(kopya);
      yer = lua_gettop(L);
    }
    if (uzunIsAdimi(L, DILIM)) return lua_yieldk(L, 0, yer, devam<Is>);
  }
}

// string.find and string.match: start positions from the first, one after another unless anchored.
struct Arama {
  Eslestirici e;
  size_t bas;
  bool bul;

  int adim(lua_State* L, uint64_t& butce) {
    for (;;) {
      const Sonuc r = ilerle(L, e, butce);
      if (r == Sonuc::Surer) return -1;
      if (r == Sonuc::Buldu) {
        if (!bul) return yakalamalar(L, e, true, bas, e.son);
        lua_pushinteger(L, static_cast<lua_Integer>(bas) + 1);
        lua_pushinteger(L, static_cast<lua_Integer>(e.son));
        return 2 + yakalamalar(L, e, false, bas, e.son);
      }
      if (bas >= e.kn || e.desenBasi == 1) {
        luaL_pushfail(L);
        return 1;
      }
      basla(e, ++bas);
      harca(butce, 1);
    }
  }
};

int aramaBaslat(lua_State* L, bool bul) {
  size_t kn = 0, dn = 0;
  const char* k = luaL_checklstring(L, 1, &kn);
  const char* d = luaL_checklstring(L, 2, &dn);
  const size_t bas = konumCoz(luaL_optinteger(L, 3, 1), kn) - 1;
  if (bas > kn) {
    luaL_pushfail(L);
    return 1;
  }
  if (bul && (lua_toboolean(L, 4) || [&] {
        for (size_t i = 0; i < dn; ++i)
          if (std::memchr(OZEL, d[i], sizeof OZEL - 1)) return false;
        return true;
      }())) {
    // A plain search: the C library's, in linear time.
    const void* yer = ::memmem(k + bas, kn - bas, d, dn);
    if (!yer) {
      luaL_pushfail(L);
      return 1;
    }
    const size_t i = static_cast<size_t>(static_cast<const char*>(yer) - k);
    lua_pushinteger(L, static_cast<lua_Integer>(i) + 1);
    lua_pushinteger(L, static_cast<lua_Integer>(i + dn));
    return 2;
  }
  Arama a;
  desenKur(a.e, k, kn, d, dn, true);
  a.bas = bas;
  a.bul = bul;
  basla(a.e, bas);
  return yurut(L, &a, 0);
}

int l_find(lua_State* L) { return aramaBaslat(L, true); }
int l_match(lua_State* L) { return aramaBaslat(L, false); }

// The iterator of string.gmatch: its upvalues are the subject, the pattern and where it stands.
struct GmatchYeri {
  size_t kaynak;
  size_t sonEslesme;
  bool sonVar;  // whether a match ended at sonEslesme (an empty match there is skipped)
};

struct Gmatch {
  Eslestirici e;
  size_t bas;

  int adim(lua_State* L, uint64_t& butce) {
    auto* y = static_cast<GmatchYeri*>(lua_touserdata(L, lua_upvalueindex(3)));
    for (;;) {
      const Sonuc r = ilerle(L, e, butce);
      if (r == Sonuc::Surer) return -1;
      if (r == Sonuc::Buldu && !(y->sonVar && e.son == y->sonEslesme)) {
        y->kaynak = y->sonEslesme = e.son;
        y->sonVar = true;
        return yakalamalar(L, e, true, bas, e.son);
      }
      if (bas >= e.kn) return 0;
      basla(e, ++bas);
      harca(butce, 1);
    }
  }
};

int gmatchYineleyici(lua_State* L) {
  size_t kn = 0, dn = 0;
  const char* k = lua_tolstring(L, lua_upvalueindex(1), &kn);
  const char* d = lua_tolstring(L, lua_upvalueindex(2), &dn);
  const auto* y = static_cast<const GmatchYeri*>(lua_touserdata(L, lua_upvalueindex(3)));
  if (y->kaynak > kn) return 0;
  Gmatch g;
  desenKur(g.e, k, kn, d, dn, false);
  g.bas = y->kaynak;
  basla(g.e, g.bas);
  return yurut(L, &g, 0);
}

int l_gmatch(lua_State* L) {
  size_t kn = 0;
  luaL_checklstring(L, 1, &kn);
  luaL_checkstring(L, 2);
  size_t bas = konumCoz(luaL_optinteger(L, 3, 1), kn) - 1;
  if (bas > kn) bas = kn + 1;  // past the end: nothing is found
  lua_settop(L, 2);
  auto* y = static_cast<GmatchYeri*>(lua_newuserdatauv(L, sizeof(GmatchYeri), 0));
  *y = {bas, 0, false};
  lua_pushcclosure(L, gmatchYineleyici, 3);
  return 1;
}

// string.gsub: the result grows in a buffer of Lua's memory at stack slot 5, replaced by one twice
// as large when full.
constexpr int TAMPON_YERI = 5;

struct Gsub {
  Eslestirici e;
  size_t kaynak;
  size_t sonEslesme;
  bool sonVar;
  bool araniyor;  // a match at `kaynak` is under way
  bool degisti;
  int tur;  // the replacement's type
  lua_Integer sayi, enCok;
  size_t dolu, boyut;

  void ekle(lua_State* L, const char* p, size_t n, uint64_t& butce) {
    harca(butce, n / 64);
    if (n > boyut - dolu) {
      size_t yeni = boyut;
      while (n > yeni - dolu) {
        if (yeni > (~size_t(0)) / 2) luaL_error(L, "resulting string too large");
        yeni *= 2;
      }
      void* t = lua_newuserdatauv(L, yeni, 0);
      std::memcpy(t, lua_touserdata(L, TAMPON_YERI), dolu);
      lua_replace(L, TAMPON_YERI);
      boyut = yeni;
    }
    std::memcpy(static_cast<char*>(lua_touserdata(L, TAMPON_YERI)) + dolu, p, n);
    dolu += n;
  }

  // The replacement text: "%0" the match, "%1".."%9" its captures, "%%" a '%'.
  void metinEkle(lua_State* L, size_t s, size_t son, uint64_t& butce) {
    size_t n = 0;
    const char* r = lua_tolstring(L, 3, &n);
    harca(butce, n / 16);
    size_t i = 0;
    while (i < n) {
      const char* yuzde = static_cast<const char*>(std::memchr(r + i, '%', n - i));
      if (!yuzde) {
        ekle(L, r + i, n - i, butce);
        break;
      }
      const size_t j = static_cast<size_t>(yuzde - r);
      ekle(L, r + i, j - i, butce);
      const char c = j + 1 < n ? r[j + 1] : '\0';
      if (c == '%') {
        ekle(L, "%", 1, butce);
      } else if (c == '0') {
        ekle(L, e.k + s, son - s, butce);
      } else if (std::isdigit(ic(c))) {
        const int y = c - '1';
        if (y >= e.seviye) {
          if (y != 0) luaL_error(L, "invalid capture index %%%d", y + 1);
          ekle(L, e.k + s, son - s, butce);
        } else if (e.yak[y].uzunluk == ACIK) {
          luaL_error(L, "unfinished capture");
        } else if (e.yak[y].uzunluk == KONUM) {
          lua_pushinteger(L, static_cast<lua_Integer>(e.yak[y].bas) + 1);
          size_t m = 0;
          const char* t = lua_tolstring(L, -1, &m);
          ekle(L, t, m, butce);
          lua_pop(L, 1);
        } else {
          ekle(L, e.k + e.yak[y].bas, static_cast<size_t>(e.yak[y].uzunluk), butce);
        }
      } else {
        luaL_error(L, "invalid use of '%c' in replacement string", '%');
      }
      i = j + 2;
    }
  }

  // What replaces the match [s, son): whether it changed the text.
  bool degerEkle(lua_State* L, size_t s, size_t son, uint64_t& butce) {
    if (tur == LUA_TFUNCTION) {
      lua_pushvalue(L, 3);
      const int n = yakalamalar(L, e, true, s, son);
      lua_call(L, n, 1);
    } else if (tur == LUA_TTABLE) {
      yakalamaKoy(L, e, 0, s, son);
      lua_gettable(L, 3);
    } else {
      metinEkle(L, s, son, butce);
      return true;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false keeps the match
      lua_pop(L, 1);
      ekle(L, e.k + s, son - s, butce);
      return false;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    size_t n = 0;
    const char* t = lua_tolstring(L, -1, &n);
    ekle(L, t, n, butce);
    lua_pop(L, 1);
    return true;
  }

  int adim(lua_State* L, uint64_t& butce) {
    for (;;) {
      if (!araniyor) {
        if (sayi >= enCok) break;
        basla(e, kaynak);
        araniyor = true;
      }
      const Sonuc r = ilerle(L, e, butce);
      if (r == Sonuc::Surer) return -1;
      araniyor = false;
      if (r == Sonuc::Buldu && !(sonVar && e.son == sonEslesme)) {
        ++sayi;
        const size_t son = e.son;
        degisti = degerEkle(L, kaynak, son, butce) || degisti;
        kaynak = sonEslesme = son;
        sonVar = true;
      } else if (kaynak < e.kn) {
        ekle(L, e.k + kaynak, 1, butce);
        ++kaynak;
      } else {
        break;
      }
      if (e.desenBasi == 1) break;
    }
    if (!degisti) {
      lua_pushvalue(L, 1);
    } else {
      ekle(L, e.k + kaynak, e.kn - kaynak, butce);
      lua_pushlstring(L, static_cast<const char*>(lua_touserdata(L, TAMPON_YERI)), dolu);
    }
    lua_pushinteger(L, sayi);
    return 2;
  }
};

int l_gsub(lua_State* L) {
  size_t kn = 0, dn = 0;
  const char* k = luaL_checklstring(L, 1, &kn);
  const char* d = luaL_checklstring(L, 2, &dn);
  const int tur = lua_type(L, 3);
  const lua_Integer enCok = luaL_optinteger(L, 4, static_cast<lua_Integer>(kn) + 1);
  luaL_argexpected(L, tur == LUA_TNUMBER || tur == LUA_TSTRING || tur == LUA_TFUNCTION || tur == LUA_TTABLE,
                   3, "string/function/table");
  lua_settop(L, 4);
  Gsub g;
  g.boyut = 256;
  lua_newuserdatauv(L, g.boyut, 0);  // slot 5
  desenKur(g.e, k, kn, d, dn, true);
  g.kaynak = 0;
  g.sonEslesme = 0;
  g.sonVar = false;
  g.araniyor = false;
  g.degisti = false;
  g.tur = tur;
  g.sayi = 0;
  g.enCok = enCok;
  g.dolu = 0;
  return yurut(L, &g, 0);
}

void koy(lua_State* L, const char* ad, lua_CFunction f) {
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, ad);
}

}  // namespace

void desenleriKur(lua_State* L) {
  // The string table is also the strings' __index: methods (s:find) take the same functions.
  lua_getglobal(L, "string");
  koy(L, "find", l_find);
  koy(L, "match", l_match);
  koy(L, "gmatch", l_gmatch);
  koy(L, "gsub", l_gsub);
  lua_pop(L, 1);
}

}  // namespace zerka::betik
