// Macro engine: output lines, error reports, files and console text, the macro folder, per-frame
// functions and undo from Lua.
#include "makro_test_ortak.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;

TEST_F(MakroTest, PrintVeLogTekSatir) {
  struct Durum {
    const char* kod;
    Satirlar beklenen;
  };
  const Durum durumlar[] = {
      {"print(1, nil, true)", {"1\tnil\ttrue"}},
      {"print()", {""}},
      {"print('a\\nb')", {"a\nb"}},
      {"zerka.log('x', 2.5, false)", {"x\t2.5\tfalse"}},
      {"print(setmetatable({}, {__tostring = function() return 'ozel' end}))", {"ozel"}},
      {"print(setmetatable({}, {__name = 'Tur'}) ~= nil)", {"true"}},
  };
  for (const Durum& d : durumlar) EXPECT_EQ(calistir(d.kod), d.beklenen) << d.kod;
}

TEST_F(MakroTest, HatalarTekSatir) {
  struct Durum {
    const char* kod;
    std::string beklenen;  // the whole line, or its beginning when it ends in "*"
  };
  const Durum durumlar[] = {
      {"error({})", "HATA: bilinmeyen hata"},
      {"error(42)", "HATA: 42"},
      {"x = = 1", "HATA: makro:1:*"},
      {"\nerror('iki')", "HATA: makro:2: iki"},
      {"zerka.guncelle(5)", "HATA: makro:1: bad argument #1 to 'guncelle' (function expected, got number)"},
      {"print(setmetatable({}, {__tostring = function() error('bozuk') end}))", "HATA: makro:1: bozuk"},
  };
  for (const Durum& d : durumlar) {
    const Satirlar s = calistir(d.kod, false);
    ASSERT_EQ(s.size(), 1u) << d.kod;
    if (d.beklenen.back() == '*')
      EXPECT_EQ(s[0].rfind(d.beklenen.substr(0, d.beklenen.size() - 1), 0), 0u) << s[0];
    else
      EXPECT_EQ(s[0], d.beklenen);
  }
  // A syntax error runs nothing of the text.
  calistir("calisti = false");
  calistir("calisti = true x = = 1", false);
  EXPECT_EQ(deger("calisti"), "false");
}

TEST_F(MakroTest, DosyaCalistirVeGloballer) {
  const std::string yol = yaz("a.lua", "ortak = 7\nprint('dosya')\nreturn 1, 2, 3");
  EXPECT_TRUE(motor.dosyaCalistir(yol));
  EXPECT_EQ(motor.cikti().back(), "dosya");
  EXPECT_EQ(deger("ortak"), "7");
  calistir("ortak = ortak + 1");
  EXPECT_TRUE(motor.dosyaCalistir(yaz("b.lua", "print(ortak)")));
  EXPECT_EQ(motor.cikti().back(), "8");

  EXPECT_FALSE(motor.dosyaCalistir(yaz("c.lua", "local x = 1\nerror('ikinci satir')")));
  // Lua shortens a long file name from the front ("..."), so only the line's two ends are fixed.
  const std::string hata = motor.cikti().back();
  const std::string son = "/c.lua:2: ikinci satir";
  EXPECT_EQ(hata.rfind("HATA: ", 0), 0u) << hata;
  EXPECT_TRUE(hata.size() > son.size() && hata.compare(hata.size() - son.size(), son.size(), son) == 0) << hata;
  EXPECT_FALSE(motor.dosyaCalistir((klasor / "yok.lua").string()));
  EXPECT_EQ(motor.cikti().back().rfind("HATA: cannot open " + (klasor / "yok.lua").string(), 0), 0u);
}

// Precompiled chunks are refused: only text is loaded, from files and from the console.
TEST_F(MakroTest, IkiliParcaReddedilir) {
  calistir("ikili = string.dump(function() print('ikili calisti') end)");
  calistir("f = io.open('" + (klasor / "ikili.lua").string() + "', 'wb') f:write(ikili) f:close()");
  EXPECT_FALSE(motor.dosyaCalistir((klasor / "ikili.lua").string()));
  EXPECT_NE(motor.cikti().back().find("attempt to load a binary chunk"), std::string::npos);
  EXPECT_FALSE(motor.metinCalistir(std::string("\x1bLua", 4)));
  EXPECT_NE(motor.cikti().back().find("attempt to load a binary chunk"), std::string::npos);
  EXPECT_EQ(std::count(motor.cikti().begin(), motor.cikti().end(), "ikili calisti"), 0);
}

// `require` finds modules in the macro folder only, never in the working directory.
// A dumped chunk, and one with its bytes changed, through every way a macro loads code: refused
// with a "HATA: " line, and the console goes on.
TEST_F(MakroTest, IkiliParcaHicbirYoldanYuklenmez) {
  calistir("ikili = string.dump(function() print('ikili calisti') end)");
  calistir("bozuk = ikili:sub(1, 20) .. string.rep('\\255', 40) .. ikili:sub(61)");
  calistir("for _, p in ipairs({'ikili', 'bozuk'}) do local f = io.open('" + klasor.string() +
           "/' .. p .. '.lua', 'wb') f:write(_G[p]) f:close() end");
  const std::string k = klasor.string();
  for (const std::string parca : {"ikili", "bozuk"}) {
    const std::string kodlar[] = {
        "assert(load(" + parca + "))()",
        "assert(load(" + parca + ", 'x', 'b'))()",
        "assert(load(" + parca + ", 'x', 'bt', {}))()",
        "local i = 0; assert(load(function() i = i + 1; if i == 1 then return " + parca + " end end))()",
        "assert(loadfile('" + k + "/" + parca + ".lua', 'b'))()",
        "assert(loadfile('" + k + "/" + parca + ".lua'))()",
        "dofile('" + k + "/" + parca + ".lua')",
        "package.loaded['" + parca + "'] = nil; require('" + parca + "')",
    };
    for (const std::string& kod : kodlar) {
      SCOPED_TRACE(kod);
      const Satirlar s = calistir(kod, false);
      ASSERT_EQ(s.size(), 1u);
      EXPECT_EQ(s[0].rfind("HATA: ", 0), 0u) << s[0];
      EXPECT_NE(s[0].find("binary chunk"), std::string::npos) << s[0];
    }
  }
  EXPECT_EQ(std::count(motor.cikti().begin(), motor.cikti().end(), "ikili calisti"), 0);
  // Text still loads by every way, with its environment and name.
  EXPECT_EQ(deger("load('return 1 + 1')()"), "2");
  EXPECT_EQ(deger("load('return x', 'ad', 't', {x = 'ortam'})()"), "ortam");
  yaz("metin.lua", "return 'metin dosyasi'");
  EXPECT_EQ(deger("loadfile('" + k + "/metin.lua')()"), "metin dosyasi");
  EXPECT_EQ(deger("dofile('" + k + "/metin.lua')"), "metin dosyasi");
  EXPECT_EQ(deger("(require('metin'))"), "metin dosyasi");
}

TEST_F(MakroTest, RequireYalnizcaMakroKlasorunden) {
  yaz("modul.lua", "return { ad = 'klasordeki' }");
  EXPECT_EQ(deger("require('modul').ad"), "klasordeki");
  const fs::path cwd = fs::current_path();
  const fs::path baska = klasor / "calisma";
  fs::create_directories(baska);
  std::ofstream(baska / "gizli.lua") << "print('calisma klasorunden')";
  fs::current_path(baska);
  const Satirlar s = calistir("require('gizli')", false);
  fs::current_path(cwd);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_NE(s[0].find("module 'gizli' not found"), std::string::npos);
  EXPECT_EQ(deger("package.path"), klasor.string() + "/?.lua;" + klasor.string() + "/?/init.lua");
  EXPECT_EQ(deger("package.cpath"), "");
}

TEST_F(MakroTest, MakrolariListele) {
  yaz("b.lua", "");
  yaz("a.lua", "");
  yaz("c.txt", "");
  yaz("D.LUA", "");
  fs::create_directories(klasor / "e.lua");
  EXPECT_EQ(betik::MakroMotor::makrolariListele(klasor.string()),
            (Satirlar{(klasor / "a.lua").string(), (klasor / "b.lua").string()}));
  EXPECT_TRUE(betik::MakroMotor::makrolariListele((klasor / "yok").string()).empty());
}

TEST_F(MakroTest, KareFonksiyonlari) {
  calistir(R"(
    sayac = 0
    zerka.guncelle(function(dt)
      sayac = sayac + 1
      print('a', dt)
      if sayac == 3 then error('ucuncu') end
    end)
    zerka.guncelle(function() print('b') end)
  )");
  motor.ciktiTemizle();
  motor.guncelle(0.5f);
  motor.guncelle(0.25f);
  motor.guncelle(0.125f);
  motor.guncelle(1.0f);
  EXPECT_EQ(motor.cikti(), (Satirlar{"a\t0.5", "b", "a\t0.25", "b", "a\t0.125",
                                     "HATA: makro:6: ucuncu", "b", "b"}));
}

TEST_F(MakroTest, AyniFonksiyonIkiKezVeKendiniKaydeden) {
  calistir("f = function() print('f') end zerka.guncelle(f) zerka.guncelle(f)");
  // A function that registers another every frame: the new one runs from the next frame on, so a
  // frame always ends.
  calistir("function g() print('g') zerka.guncelle(g) end zerka.guncelle(g)");
  motor.ciktiTemizle();
  motor.guncelle(0.0f);
  EXPECT_EQ(motor.cikti(), (Satirlar{"f", "f", "g"}));
  motor.ciktiTemizle();
  motor.guncelle(0.0f);
  EXPECT_EQ(motor.cikti(), (Satirlar{"f", "f", "g", "g"}));
}

TEST_F(MakroTest, GeriAlBosYigindaSessiz) {
  EXPECT_TRUE(calistir("zerka.geriAl() zerka.yinele() zerka.geriAl(1, 2)").empty());
}

}  // namespace
}  // namespace zerka::test
