// What a macro run from the console cannot do to the program: reach a loader of precompiled
// chunks or of native code, end the program with os.exit, block in a read of a FIFO, a terminal or
// a device, or open a file of the kernel's own file systems. After each attempt the engine takes
// the next line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <lua.hpp>
#include <thread>

#include "makro_test_ortak.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;

class MakroKisitTest : public MakroTest {
 protected:
  // Starts the text as the console does and returns the lines it added; the run ends in its
  // first slice.
  Satirlar konsol(const std::string& metin) {
    const size_t once = motor.cikti().size();
    motor.metinBaslat(metin);
    EXPECT_FALSE(motor.calisiyor()) << metin;
    return {motor.cikti().begin() + static_cast<std::ptrdiff_t>(once), motor.cikti().end()};
  }
  void devamEder() { EXPECT_EQ(konsol("print('devam')"), Satirlar{"devam"}); }
};

// Every function kept as an upvalue of the loaders, of require and of its searchers (and theirs in
// turn) is given a dumped chunk and a damaged one: none runs either.
TEST_F(MakroKisitTest, IkiliYukleyiciyeYolKalmaz) {
  const Satirlar s = konsol(R"(
    local ikili = string.dump(function() print('ikili calisti') end)
    local bozuk = ikili:sub(1, 20) .. string.rep('\255', 40) .. ikili:sub(61)
    local kokler = {load, loadfile, dofile, require, package.searchpath, package.loadlib}
    for _, s in ipairs(package.searchers) do kokler[#kokler + 1] = s end
    local gorulen, bulunan = {}, 0
    local function gez(f, derinlik)
      if gorulen[f] or derinlik > 4 then return end
      gorulen[f] = true
      for i = 1, 255 do
        local ad, deger = debug.getupvalue(f, i)
        if ad == nil then break end
        if type(deger) == 'function' then
          bulunan = bulunan + 1
          for _, parca in ipairs({ikili, bozuk}) do
            local ok, g = pcall(deger, parca)
            if ok and type(g) == 'function' then pcall(g) end
          end
          gez(deger, derinlik + 1)
        end
      end
    end
    for _, f in ipairs(kokler) do gez(f, 0) end
    print('bitti', bulunan)
  )");
  EXPECT_EQ(std::count(s.begin(), s.end(), "ikili calisti"), 0);
  EXPECT_EQ(s, Satirlar{"bitti\t0"}) << "no loader is kept as an upvalue";
  // The way the damaged chunk once ended the program, as a person types it.
  const Satirlar d = konsol(
      "local ikili = string.dump(function() end) "
      "local _, yukle = debug.getupvalue(load, 1) "
      "yukle(ikili:sub(1, 20) .. string.rep('\\255', 40) .. ikili:sub(61))()");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].rfind("HATA: ", 0), 0u) << d[0];
  devamEder();
}

// The debug functions that would let a macro break the state under the program (the engine's
// address taken for a file, a C function's upvalue replaced, the default input replaced in the
// registry, a C function's locals changed, the stop hook taken away) are errors that name them;
// what the debug library is for (reading, tracebacks, a Lua function's upvalues) still works.
TEST_F(MakroKisitTest, DebugProgramiBozamaz) {
  struct Durum {
    const char* kod;
    const char* islev;
  };
  const Durum durumlar[] = {
      {"local _, e = debug.getupvalue(print, 1) debug.setmetatable(e, getmetatable(io.stdout)) io.close(e)",
       "setmetatable"},
      {"debug.setupvalue(print, 1, 42) print(1)", "setupvalue"},
      {"debug.getregistry()._IO_input = 1 io.read()", "getregistry"},
      {"table.sort({3, 2, 1}, function() debug.setlocal(2, 1, nil) return false end)", "setlocal"},
      {"debug.sethook() while true do end", "sethook"},
      // string.gmatch's working record, taken for a file and closed.
      {"local it = ('ab'):gmatch('a') local _, r = debug.getupvalue(it, 3) "
       "debug.setmetatable(r, getmetatable(io.stdout)) io.close(r)",
       "setmetatable"},
      {"debug.setmetatable(io.stdout, nil)", "setmetatable"},
  };
  for (const Durum& d : durumlar) {
    const Satirlar s = konsol(d.kod);
    ASSERT_EQ(s.size(), 1u) << d.kod;
    EXPECT_NE(s[0].find(std::string("debug.") + d.islev + " makroda kullanılamaz"), std::string::npos) << s[0];
  }
  EXPECT_EQ(konsol("local a = 1 local function f() return a end "
                   "print(debug.setupvalue(f, 1, 5), f(), select(2, debug.getupvalue(f, 1)), "
                   "getmetatable(debug.setmetatable(10, nil)), type(debug.traceback()), debug.getinfo(1, 'S').what)"),
            Satirlar{"a\t5\t5\tnil\tstring\tmain"});
  devamEder();
}

// os.exit is an error that names it, however it is reached; the run that called it ends there and
// a protected call gets the error as any other.
TEST_F(MakroKisitTest, OsExitMakroHatasidir) {
  const std::string neden = "os.exit makroda kullanılamaz: program kapanır ve kaydedilmemiş işler kaybolur";
  const char* kodlar[] = {
      "os.exit(7)",
      "os.exit()",
      "os.exit(true, true)",
      "package.loaded.os.exit(0)",
      "coroutine.wrap(function() os.exit(3) end)()",
      "print(select(2, pcall(os.exit, 1)))",
  };
  for (const char* kod : kodlar) {
    const Satirlar s = konsol(kod);
    ASSERT_EQ(s.size(), 1u) << kod;
    EXPECT_NE(s[0].find(neden), std::string::npos) << s[0];
  }
  EXPECT_EQ(konsol("os.exit(0)")[0], "HATA: makro:1: " + neden);
  devamEder();
}

// A FIFO at every way a macro opens a file: refused at once, named as not a regular file. A
// helper stands at the FIFO's other end and lets a read that did block go on (it would see an
// empty file), so a refusal is told from a read that waited.
TEST_F(MakroKisitTest, DuzenliOlmayanDosyaOkunmaz) {
  const std::string fifo = (klasor / "boru.lua").string();
  const std::string soFifo = (klasor / "cboru.so").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(soFifo.c_str(), 0600), 0);
  std::atomic<bool> bitti{false};
  std::thread karsi([&] {
    while (!bitti) {
      for (const std::string& f : {fifo, soFifo})
        for (const int kip : {O_WRONLY, O_RDONLY}) {
          const int fd = ::open(f.c_str(), kip | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const std::string f = "'" + fifo + "'";
  const std::string duzensiz = "düzenli bir dosya değil";
  struct Durum {
    std::string kod;
    std::string beklenen;  // a piece of the line the attempt leaves
  };
  const Durum durumlar[] = {
      {"print(io.open(" + f + "))", "nil\t" + fifo + ": " + duzensiz},
      {"print(io.open(" + f + ", 'w'))", duzensiz},
      {"print(io.open(" + f + ", 'a+'))", duzensiz},
      {"print(io.open('/dev/zero'))", duzensiz},
      {"for l in io.lines(" + f + ") do end", "HATA: makro:1: cannot open file '" + fifo + "' (" + duzensiz},
      {"io.input(" + f + ")", duzensiz},
      {"io.output(" + f + ")", duzensiz},
      {"print(loadfile(" + f + "))", "nil\tcannot open " + fifo + ": " + duzensiz},
      {"dofile(" + f + ")", "HATA: cannot open " + fifo + ": " + duzensiz},
      {"require('boru')", "error loading module 'boru' from file '" + fifo + "'"},
      {"print(io.read())", "HATA: makro:1: default input file is closed"},
      {"print(io.stdin:read())", "HATA: makro:1: attempt to use a closed file"},
      {"for l in io.lines() do end", "default input file is closed"},
      {"print(loadfile())", "makrolar standart girdiyi okuyamaz"},
      // No C modules: require looks for Lua files only, and loadlib and the console on the
      // program's standard input are not there.
      {"require('cboru')", "module 'cboru' not found"},
      {"package.loadlib('" + soFifo + "', '*')", "attempt to call a nil value (field 'loadlib')"},
      {"debug.debug()", "attempt to call a nil value (field 'debug')"},
  };
  for (const Durum& d : durumlar) {
    const Satirlar s = konsol(d.kod);
    EXPECT_EQ(s.size(), 1u) << d.kod;
    EXPECT_NE(s.empty() ? std::string::npos : s[0].find(d.beklenen), std::string::npos)
        << d.kod << "\n" << (s.empty() ? "" : s[0]);
  }
  EXPECT_FALSE(motor.dosyaBaslat(fifo));
  EXPECT_NE(motor.cikti().back().find(duzensiz), std::string::npos) << motor.cikti().back();
  bitti = true;
  karsi.join();
  devamEder();
}

// Files of /proc, /sys and /dev are refused by the file system the open file lies on, not by its
// name: a link to the process's own memory in the macro folder too, and a regular file made in
// /dev (as root). Before, a write to /proc/self/mem ended the program.
TEST_F(MakroKisitTest, CekirdekDosyaSistemindekilerAcilmaz) {
  const std::string bellek = (klasor / "bellek").string();
  ASSERT_EQ(::symlink("/proc/self/mem", bellek.c_str()), 0);
  std::string sys;
  for (const char* aday :
       {"/sys/kernel/uevent_seqnum", "/sys/power/state", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    struct stat st {};
    if (::stat(aday, &st) == 0 && S_ISREG(st.st_mode)) {
      sys = aday;
      break;
    }
  }
  ASSERT_FALSE(sys.empty()) << "no regular file under /sys";
  std::string dev;
  if (::geteuid() == 0) {
    dev = "/dev/zerka_makro_" + std::to_string(::getpid());
    const int fd = ::open(dev.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const std::string cekirdek = "çekirdeğin dosya sisteminde (/proc, /sys, /dev)";
  std::vector<std::string> kodlar = {
      "print(io.open('/proc/self/mem', 'r+'))",
      "print(io.open('/proc/self/mem'))",
      "print(io.open('" + bellek + "', 'r+'))",
      "print(io.open('/proc/self/status'))",
      "io.output('/proc/self/mem')",
      "for l in io.lines('/proc/self/maps') do end",
      "print(loadfile('/proc/self/environ'))",
      "print(io.open('" + sys + "'))",
  };
  if (!dev.empty()) {
    kodlar.push_back("print(io.open('" + dev + "', 'a'))");
    kodlar.push_back("print(io.open('" + dev + "'))");
  }
  for (const std::string& kod : kodlar) {
    const Satirlar s = konsol(kod);
    ASSERT_EQ(s.size(), 1u) << kod;
    EXPECT_NE(s[0].find(cekirdek), std::string::npos) << kod << "\n" << s[0];
  }
  if (!dev.empty()) {
    ::unlink(dev.c_str());
  } else {
    std::cout << "[ NOTE ] a regular file in /dev is made only as root: not tried\n";
  }
  // A file beside the others, in the macro folder, still opens.
  EXPECT_EQ(
      konsol("local f = io.open('" + (klasor / "x.txt").string() + "', 'w') print(io.type(f)) f:close()"),
      Satirlar{"file"});
}

// No function a macro can reach, through tables, metatables, upvalues, user values or the frames
// of running functions, is package.loadlib, debug.debug or one of require's searchers of C modules.
// The library's own functions are told apart by their address (loadlib and debug.debug, as a state
// of the library's own shows it) and by the package table they keep (the searchers: of those only
// require and the preload searcher may stay).
TEST_F(MakroKisitTest, YerelKodYukleyicisineYolKalmaz) {
  std::string loadlib, debugDebug;
  {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, "return tostring(package.loadlib), tostring(debug.debug)");
    loadlib = lua_tostring(L, -2);
    debugDebug = lua_tostring(L, -1);
    lua_close(L);
  }
  const Satirlar s = konsol("LOADLIB, DEBUGDEBUG = '" + loadlib + "', '" + debugDebug + "' " + R"(
    local gorulen, islevler = {}, {}
    local kuyruk = {_G, getmetatable(''), package.loaded, package.searchers}
    local function ekle(v)
      local t = type(v)
      if (t == 'table' or t == 'function' or t == 'userdata' or t == 'thread') and not gorulen[v] then
        gorulen[v] = true
        kuyruk[#kuyruk + 1] = v
      end
    end
    local function gez()
      local i = 1
      while i <= #kuyruk do
        local v = kuyruk[i]
        i = i + 1
        gorulen[v] = true
        local t = type(v)
        if t == 'table' then
          for k, d in next, v do ekle(k) ekle(d) end
        elseif t == 'function' then
          islevler[#islevler + 1] = v
          for n = 1, 255 do
            local ad, d = debug.getupvalue(v, n)
            if ad == nil then break end
            ekle(d)
          end
        elseif t == 'userdata' then
          for n = 1, 8 do
            local d, var = debug.getuservalue(v, n)
            if not var then break end
            ekle(d)
          end
        end
        ekle(debug.getmetatable(v))
      end
    end
    -- The frames running now, their functions and locals.
    for seviye = 1, 50 do
      local bilgi = debug.getinfo(seviye, 'f')
      if not bilgi then break end
      ekle(bilgi.func)
      for n = 1, 255 do
        local ad, d = debug.getlocal(seviye, n)
        if ad == nil then break end
        ekle(d)
      end
    end
    for _, v in ipairs(kuyruk) do gorulen[v] = true end
    gez()
    local yasak, paketli = {}, 0
    for _, f in ipairs(islevler) do
      local ad = tostring(f)
      if ad == LOADLIB or ad == DEBUGDEBUG then yasak[#yasak + 1] = ad end
      for n = 1, 255 do
        local _, d = debug.getupvalue(f, n)
        if _ == nil then break end
        if d == package and f ~= require and f ~= package.searchers[1] then paketli = paketli + 1 end
      end
    end
    print(#islevler > 150, #yasak, paketli)
  )");
  EXPECT_EQ(s, Satirlar{"true\t0\t0"});
  devamEder();
}

// Regular files still open, read and write as in plain Lua: a named file's lines close it at the
// end, the default input and output follow names and handles, a chunk file skips its '#' line
// and byte-order mark with its line numbers kept, and a module loads through require.
TEST_F(MakroKisitTest, DuzenliDosyaAlisildigiGibi) {
  const std::string k = klasor.string();
  yaz("bas.lua", "\xEF\xBB\xBF#!/usr/bin/lua\nlocal a = 1\nerror('ucuncu')");
  yaz("modul.lua", "return 'modul'");
  const Satirlar s = konsol(
      "local y = '" + k + "/v.txt' "
      "local f = assert(io.open(y, 'w')) f:write('a\\nb\\n') f:close() "
      "local n = 0 for l in io.lines(y) do n = n + 1 end "
      "local it, _, _, h = io.lines(y, 'n') "
      "print(n, io.type(h), it(), io.type(h)) "
      "io.output(y) io.write('c\\n') io.close() io.output(io.stdout) "
      "io.input(y) print(io.read('l'), io.read('l')) io.input():close() "
      "f = assert(io.open(y, 'a+')) f:write('d\\n') f:seek('set') print(f:read('a')) f:close() "
      "print((pcall(io.open, y, 'x')), (pcall(io.open, y, 'rw'))) "
      "print(require('modul'), package.searchpath('modul', '" + k + "/?.x;" + k + "/?.lua')) "
      "print(package.searchpath('yok', 'a/?.lua;b/?.lua')) "
      "print(select(2, pcall(dofile, '" + k + "/bas.lua')):match(':3: ucuncu$') ~= nil)");
  EXPECT_EQ(s, (Satirlar{"2\tfile\tnil\tclosed file", "c\tnil", "c\nd\n", "false\tfalse",
                         "modul\t" + k + "/modul.lua", "nil\tno file 'a/yok.lua'\n\tno file 'b/yok.lua'",
                         "true"}))
      << (s.empty() ? "" : s.back());
  devamEder();
}

}  // namespace
}  // namespace zerka::test
