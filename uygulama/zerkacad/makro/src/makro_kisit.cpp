// What a macro may not do to the program around it. Lua does not verify precompiled chunks, and a
// damaged one can break the state or the program: every way a macro loads code takes text only,
// and no function a macro can reach (through upvalues or the debug library) loads anything else.
// Native code is the plug-ins' business: no C module searcher, no `package.loadlib`. A macro reads
// and writes regular files only, and none on the kernel's own file systems: a FIFO, a terminal or a
// device can block a read in the kernel, where neither the instruction hook nor "Durdur" reaches
// it, and a file of /proc (the process's own memory among them), /sys or /dev can change the
// program or the machine under it. `os.exit` would end the program with the person's unsaved work,
// so it is an error, and so are the debug functions that change the state's own records, a running
// function's locals, a C function's upvalues, a userdata's metatable or the stop hook; `debug.debug`
// (a console on the program's standard input) is not there.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "makro_ic.h"

namespace zerka::betik {
namespace {

constexpr const char* DUZENSIZ = "düzenli bir dosya değil; makrolar yalnızca düzenli dosyaları okuyup yazar";
constexpr const char* CEKIRDEK =
    "çekirdeğin dosya sisteminde (/proc, /sys, /dev); makrolar bu dosyaları açamaz";

// Whether the open file lies on one of the kernel's own file systems: the ones mounted at /proc,
// /sys and /dev (whatever their type, a tmpfs for /dev in a container too), and those kinds
// wherever they are mounted.
bool cekirdekDosyasi(int fd, const struct stat& st) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return true;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
    case BINFMTFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
      return true;
    default:
      break;
  }
  for (const char* kok : {"/proc", "/sys", "/dev"}) {
    struct stat k {};
    if (::stat(kok, &k) == 0 && k.st_dev == st.st_dev) return true;
  }
  return false;
}

// Opens the file without blocking (a FIFO would wait for its other end) and keeps it only when it
// is a regular file outside the kernel's file systems. The descriptor returned blocks again; -1
// with errno set (ENODEV for a file that is not regular, EXDEV for one of the kernel's).
int duzenliAc(const char* ad, int bayraklar) {
  const int fd = ::open(ad, bayraklar | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  int hata = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    hata = ENODEV;
  else if (cekirdekDosyasi(fd, st))
    hata = EXDEV;
  if (hata != 0) {
    ::close(fd);
    errno = hata;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// ENXIO: a FIFO opened for writing without blocking while nothing reads it. Opening never gives
// EXDEV itself.
const char* acmaHatasi(int hata) {
  if (hata == EXDEV) return CEKIRDEK;
  return hata == ENODEV || hata == ENXIO ? DUZENSIZ : std::strerror(hata);
}

// ---- text-only loading ----------------------------------------------------------------------

// Sets the environment of a loaded chunk (its first upvalue) as the base library does; pushes
// fail and the message when the load failed.
int yuklemeSonucu(lua_State* L, int durum, int ortam) {
  if (durum != LUA_OK) {
    luaL_pushfail(L);
    lua_insert(L, -2);
    return 2;
  }
  if (ortam != 0) {
    lua_pushvalue(L, ortam);
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  return 1;
}

// The pieces a reader function of `load` gives, kept alive in slot 5 while the parser reads them.
constexpr int PARCA_YERI = 5;
const char* parcaOku(lua_State* L, void*, size_t* boyut) {
  luaL_checkstack(L, 2, "too many nested functions");
  lua_pushvalue(L, 1);
  lua_call(L, 0, 1);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    *boyut = 0;
    return nullptr;
  }
  if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
  lua_replace(L, PARCA_YERI);
  return lua_tolstring(L, PARCA_YERI, boyut);
}

// load (chunk [, chunkname [, mode [, env]]]): the mode asked for is not honoured beyond text.
int l_load(lua_State* L) {
  size_t uzunluk = 0;
  const char* metin = lua_tolstring(L, 1, &uzunluk);
  const int ortam = lua_isnone(L, 4) ? 0 : 4;
  int durum;
  if (metin != nullptr) {
    const char* ad = luaL_optstring(L, 2, metin);
    durum = luaL_loadbufferx(L, metin, uzunluk, ad, "t");
  } else {
    const char* ad = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, PARCA_YERI);
    durum = lua_load(L, parcaOku, nullptr, ad, "t");
  }
  return yuklemeSonucu(L, durum, ortam);
}

// A file's text: a byte-order mark and a first line beginning with '#' are skipped as the
// standalone interpreter does, the line's end kept so that line numbers stay right.
struct DosyaOkuyucu {
  FILE* f;
  char on[2];
  size_t onUzunluk;
  char tampon[BUFSIZ];
};

const char* dosyaParcasi(lua_State*, void* ud, size_t* boyut) {
  auto* o = static_cast<DosyaOkuyucu*>(ud);
  if (o->onUzunluk > 0) {
    *boyut = o->onUzunluk;
    o->onUzunluk = 0;
    return o->on;
  }
  if (std::feof(o->f)) return nullptr;
  *boyut = std::fread(o->tampon, 1, sizeof o->tampon, o->f);
  return o->tampon;
}

// Loads a text chunk from a regular file; the status, with the chunk or the message on the stack.
int dosyaYukle(lua_State* L, const char* ad) {
  if (ad == nullptr) {
    lua_pushliteral(L, "cannot read stdin: makrolar standart girdiyi okuyamaz");
    return LUA_ERRFILE;
  }
  const int fd = duzenliAc(ad, O_RDONLY);
  FILE* f = fd < 0 ? nullptr : ::fdopen(fd, "r");
  if (f == nullptr) {
    const int hata = errno;
    if (fd >= 0) ::close(fd);
    lua_pushfstring(L, "cannot open %s: %s", ad, acmaHatasi(hata));
    return LUA_ERRFILE;
  }
  DosyaOkuyucu o{f, {}, 0, {}};
  int c = std::getc(f);
  if (c == 0xEF && std::getc(f) == 0xBB && std::getc(f) == 0xBF) c = std::getc(f);
  if (c == '#') {
    do c = std::getc(f);
    while (c != EOF && c != '\n');
    o.on[o.onUzunluk++] = '\n';
    c = std::getc(f);
  }
  if (c != EOF) o.on[o.onUzunluk++] = static_cast<char>(c);
  lua_pushfstring(L, "@%s", ad);
  const int durum = lua_load(L, dosyaParcasi, &o, lua_tostring(L, -1), "t");
  lua_remove(L, -2);
  const bool okumaHatasi = std::ferror(f) != 0;
  std::fclose(f);
  if (okumaHatasi) {
    lua_pop(L, 1);
    lua_pushfstring(L, "cannot read %s", ad);
    return LUA_ERRFILE;
  }
  return durum;
}

// loadfile ([filename [, mode [, env]]])
int l_loadfile(lua_State* L) {
  const char* ad = luaL_optstring(L, 1, nullptr);
  const int ortam = lua_isnone(L, 3) ? 0 : 3;
  return yuklemeSonucu(L, dosyaYukle(L, ad), ortam);
}

int dofileDevam(lua_State* L, int, lua_KContext) { return lua_gettop(L) - 1; }
// dofile ([filename]): a running chunk may yield.
int l_dofile(lua_State* L) {
  const char* ad = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (dosyaYukle(L, ad) != LUA_OK) return lua_error(L);
  lua_callk(L, 0, LUA_MULTRET, 0, dofileDevam);
  return dofileDevam(L, 0, 0);
}

// package.searchpath (name, path [, sep [, rep]]) as the library's, with a file taken as found
// when it opens without blocking.
int l_searchpath(lua_State* L) {
  const char* ad = luaL_checkstring(L, 1);
  const char* yol = luaL_checkstring(L, 2);
  const char* ayirici = luaL_optstring(L, 3, ".");
  const char* yerine = luaL_optstring(L, 4, "/");
  if (*ayirici != '\0' && std::strchr(ad, *ayirici) != nullptr)
    ad = luaL_gsub(L, ad, ayirici, yerine);
  int denenen = 0;  // the "no file" lines pushed so far
  for (const char* p = yol;;) {
    const char* son = std::strchr(p, ';');
    const size_t uzunluk = son ? static_cast<size_t>(son - p) : std::strlen(p);
    if (uzunluk > 0) {
      luaL_checkstack(L, 3, "too many templates in path");
      lua_pushlstring(L, p, uzunluk);
      const char* dosya = luaL_gsub(L, lua_tostring(L, -1), "?", ad);
      lua_remove(L, -2);
      const int fd = ::open(dosya, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd >= 0) {
        ::close(fd);
        return 1;
      }
      lua_pushfstring(L, denenen == 0 ? "no file '%s'" : "\n\tno file '%s'", dosya);
      lua_remove(L, -2);
      ++denenen;
    }
    if (son == nullptr) break;
    p = son + 1;
  }
  lua_concat(L, denenen);
  luaL_pushfail(L);
  lua_insert(L, -2);
  return 2;
}

// require's searcher for Lua files: text only, through the loader above.
int l_luaArayici(lua_State* L) {
  const char* ad = luaL_checkstring(L, 1);
  lua_settop(L, 1);
  lua_pushcfunction(L, l_searchpath);
  lua_pushvalue(L, 1);
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "path");
  lua_remove(L, -2);
  if (!lua_isstring(L, -1)) luaL_error(L, "'package.path' must be a string");
  lua_call(L, 2, 2);
  if (lua_isnil(L, -2)) return 1;  // the places looked at
  lua_pop(L, 1);
  const char* dosya = lua_tostring(L, -1);
  if (dosyaYukle(L, dosya) != LUA_OK)
    return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", ad, dosya, lua_tostring(L, -1));
  lua_insert(L, -2);
  return 2;
}

// ---- files: regular ones only ----------------------------------------------------------------

int akisKapat(lua_State* L) {
  auto* a = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
  return luaL_fileresult(L, std::fclose(a->f) == 0, nullptr);
}

// Pushes a file handle of the io library over a regular file, or returns false with errno set.
bool duzenliAkisAc(lua_State* L, const char* ad, const char* kip) {
  const char* k = kip;
  int bayraklar = 0;
  switch (*k++) {
    case 'r': bayraklar = O_RDONLY; break;
    case 'w': bayraklar = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': bayraklar = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return luaL_argerror(L, 2, "invalid mode");
  }
  if (*k == '+') {
    bayraklar = (bayraklar & ~O_WRONLY) | O_RDWR;
    ++k;
  }
  if (std::strspn(k, "b") != std::strlen(k)) return luaL_argerror(L, 2, "invalid mode");
  auto* a = static_cast<luaL_Stream*>(lua_newuserdatauv(L, sizeof(luaL_Stream), 0));
  a->f = nullptr;
  a->closef = nullptr;  // closed until the file is open
  luaL_setmetatable(L, LUA_FILEHANDLE);
  const int fd = duzenliAc(ad, bayraklar);
  if (fd < 0) return false;
  a->f = ::fdopen(fd, kip);
  if (a->f == nullptr) {
    const int hata = errno;
    ::close(fd);
    errno = hata;
    return false;
  }
  a->closef = akisKapat;
  return true;
}

// io.open (filename [, mode])
int l_ioOpen(lua_State* L) {
  const char* ad = luaL_checkstring(L, 1);
  const char* kip = luaL_optstring(L, 2, "r");
  if (duzenliAkisAc(L, ad, kip)) return 1;
  const int hata = errno;
  luaL_pushfail(L);
  lua_pushfstring(L, "%s: %s", ad, acmaHatasi(hata));
  lua_pushinteger(L, hata);
  return 3;
}

void acVeyaHata(lua_State* L, const char* ad, const char* kip) {
  if (!duzenliAkisAc(L, ad, kip)) luaL_error(L, "cannot open file '%s' (%s)", ad, acmaHatasi(errno));
}

// io.input / io.output ([file]): a name opens a regular file; a handle is taken as it is.
int varsayilanDosya(lua_State* L, const char* anahtar, const char* kip) {
  if (!lua_isnoneornil(L, 1)) {
    if (const char* ad = lua_tostring(L, 1)) {
      acVeyaHata(L, ad, kip);
    } else {
      auto* a = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
      if (a->closef == nullptr) luaL_error(L, "attempt to use a closed file");
      lua_pushvalue(L, 1);
    }
    lua_setfield(L, LUA_REGISTRYINDEX, anahtar);
  }
  lua_getfield(L, LUA_REGISTRYINDEX, anahtar);
  return 1;
}
int l_ioInput(lua_State* L) { return varsayilanDosya(L, "_IO_input", "r"); }
int l_ioOutput(lua_State* L) { return varsayilanDosya(L, "_IO_output", "w"); }

// The iterator of io.lines over a named file: the handle's own, closing the file at its end.
int satirDevam(lua_State* L) {
  const int once = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 0, LUA_MULTRET);
  if (lua_isnoneornil(L, once + 1)) {
    lua_getfield(L, lua_upvalueindex(2), "close");
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_call(L, 1, 0);
  }
  return lua_gettop(L) - once;
}

// io.lines ([filename, ...]): the default input's lines, or a regular file's until its end.
int l_ioLines(lua_State* L) {
  const int n = lua_gettop(L);
  if (lua_isnoneornil(L, 1)) {
    if (n == 0) lua_pushnil(L);
    lua_getfield(L, LUA_REGISTRYINDEX, "_IO_input");
    lua_replace(L, 1);
    auto* a = static_cast<luaL_Stream*>(luaL_checkudata(L, 1, LUA_FILEHANDLE));
    if (a->closef == nullptr) luaL_error(L, "default input file is closed");
    lua_getfield(L, 1, "lines");
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
  }
  acVeyaHata(L, luaL_checkstring(L, 1), "r");
  lua_replace(L, 1);
  lua_getfield(L, 1, "lines");
  lua_pushvalue(L, 1);
  for (int i = 2; i <= n; ++i) lua_pushvalue(L, i);
  lua_call(L, n, 1);
  lua_pushvalue(L, 1);
  lua_pushcclosure(L, satirDevam, 2);
  lua_pushnil(L);
  lua_pushnil(L);
  lua_pushvalue(L, 1);  // closed by a generic for that leaves early
  return 4;
}

// Standard input is a closed file: a macro has no console to read from, and a terminal or a pipe
// would block the read.
void girdiKapat(lua_State* L) {
  auto* a = static_cast<luaL_Stream*>(lua_newuserdatauv(L, sizeof(luaL_Stream), 0));
  a->f = nullptr;
  a->closef = nullptr;
  luaL_setmetatable(L, LUA_FILEHANDLE);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_REGISTRYINDEX, "_IO_input");
  lua_getglobal(L, "io");
  lua_insert(L, -2);
  lua_setfield(L, -2, "stdin");
  lua_pop(L, 1);
}

// ---- the debug library: what would break the program's own state -----------------------------

int yasak(lua_State* L, const char* ad, const char* neden) {
  return luaL_error(L, "debug.%s makroda kullanılamaz: %s", ad, neden);
}
// The stop hook is the engine's: without it "Durdur" cannot end an endless loop.
int l_sethook(lua_State* L) { return yasak(L, "sethook", "makroyu durduran kancayı değiştirir"); }
// The registry holds the state's own records (the default files, the loaded libraries): a value
// put there in place of one the library expects breaks the program.
int l_getregistry(lua_State* L) { return yasak(L, "getregistry", "Lua'nın kendi kayıtlarını açar"); }
// A local of a running function (one in C among them) changed under it.
int l_setlocal(lua_State* L) { return yasak(L, "setlocal", "çalışan bir işlevin değişkenini değiştirir"); }
// debug.setupvalue (f, up, value): Lua functions only; a C function's upvalue is the engine's.
int l_setupvalue(lua_State* L) {
  luaL_checkany(L, 3);
  luaL_checktype(L, 1, LUA_TFUNCTION);
  if (lua_iscfunction(L, 1)) return yasak(L, "setupvalue", "C işlevlerinin değerleri programındır");
  const int n = static_cast<int>(luaL_checkinteger(L, 2));
  lua_settop(L, 3);
  const char* ad = lua_setupvalue(L, 1, n);
  if (ad == nullptr) return 0;
  lua_pushstring(L, ad);
  return 1;
}
// debug.setmetatable (value, table): not for userdata. The metatable tells a library's objects
// apart: with a file's, the engine's address or a string function's working record would pass for
// a file, and closing it would run whatever its bytes point to.
int l_setmetatable(lua_State* L) {
  const int t = lua_type(L, 2);
  luaL_argexpected(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table");
  const int tur = lua_type(L, 1);
  if (tur == LUA_TLIGHTUSERDATA || tur == LUA_TUSERDATA)
    return yasak(L, "setmetatable", "userdata programındır");
  lua_settop(L, 2);
  lua_setmetatable(L, 1);
  return 1;
}

int l_osExit(lua_State* L) {
  return luaL_error(L, "os.exit makroda kullanılamaz: program kapanır ve kaydedilmemiş işler kaybolur");
}

// Stores the function under the name in the global table `tablo` (the global itself when null).
void koy(lua_State* L, const char* tablo, const char* ad, lua_CFunction f) {
  if (tablo == nullptr) {
    lua_pushcfunction(L, f);
    lua_setglobal(L, ad);
    return;
  }
  lua_getglobal(L, tablo);
  lua_pushcfunction(L, f);
  lua_setfield(L, -2, ad);
  lua_pop(L, 1);
}

}  // namespace

int metinDosyasiYukle(lua_State* L, const char* yol) { return dosyaYukle(L, yol); }

void kisitlariKur(lua_State* L) {
  // Plain C functions without upvalues: nothing of the library's own loaders stays reachable.
  koy(L, nullptr, "load", l_load);
  koy(L, nullptr, "loadfile", l_loadfile);
  koy(L, nullptr, "dofile", l_dofile);
  koy(L, "package", "searchpath", l_searchpath);
  // require finds what package.preload holds and Lua files: the searchers of C modules go, with
  // package.loadlib.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "searchers");
  lua_pushcfunction(L, l_luaArayici);
  lua_rawseti(L, -2, 2);
  for (lua_Integer i = luaL_len(L, -1); i > 2; --i) {
    lua_pushnil(L);
    lua_rawseti(L, -2, i);
  }
  lua_pop(L, 1);
  lua_pushnil(L);
  lua_setfield(L, -2, "loadlib");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pop(L, 1);
  koy(L, "io", "open", l_ioOpen);
  koy(L, "io", "input", l_ioInput);
  koy(L, "io", "output", l_ioOutput);
  koy(L, "io", "lines", l_ioLines);
  girdiKapat(L);
  koy(L, "os", "exit", l_osExit);
  koy(L, "debug", "sethook", l_sethook);
  koy(L, "debug", "getregistry", l_getregistry);
  koy(L, "debug", "setlocal", l_setlocal);
  koy(L, "debug", "setupvalue", l_setupvalue);
  koy(L, "debug", "setmetatable", l_setmetatable);
  lua_getglobal(L, "debug");
  lua_pushnil(L);
  lua_setfield(L, -2, "debug");
  lua_pop(L, 1);
  desenleriKur(L);
}

}  // namespace zerka::betik
