// Pattern matching in macros: string.find, match, gmatch and gsub give what Lua's own functions give
// (a table of patterns and a seeded sweep of random ones, results and errors alike, checked against
// the library in a state of its own), and a match that would run for minutes gives the frame back
// each slice and ends on "Durdur".
#include <ctime>
#include <lua.hpp>
#include <sstream>

#include "makro_test_ortak.h"

namespace zerka::test {
namespace {

using Satirlar = std::vector<std::string>;

// Each call's results (or its error), as text: strings quoted, the rest as tostring gives them.
constexpr const char* OZET = R"(
  local function ozet(...)
    local t = table.pack(...)
    for i = 1, t.n do
      local v = t[i]
      t[i] = type(v) == 'string' and string.format('%q', v) or tostring(v)
    end
    return table.concat(t, ',', 1, t.n)
  end
  local function hepsi(s, p, i)
    local ok, it = pcall(string.gmatch, s, p, i)
    if not ok then return ozet(false, it) end
    local r = {}
    for _ = 1, 200 do
      local v = table.pack(pcall(it))
      if not v[1] then r[#r + 1] = ozet(table.unpack(v, 1, v.n)) break end
      if v[2] == nil then break end
      r[#r + 1] = ozet(table.unpack(v, 2, v.n))
    end
    return table.concat(r, ';')
  end
)";

// Lua's own string library in a state of its own: what the macro's functions must give.
class StokLua {
 public:
  StokLua() : L_(luaL_newstate()) { luaL_openlibs(L_); }
  ~StokLua() { lua_close(L_); }
  StokLua(const StokLua&) = delete;
  StokLua& operator=(const StokLua&) = delete;
  std::string degerlendir(const std::string& govde) {
    const std::string metin = std::string(OZET) + govde;
    if (luaL_loadbufferx(L_, metin.data(), metin.size(), "=stok", "t") != LUA_OK ||
        lua_pcall(L_, 0, 1, 0) != LUA_OK) {
      std::string hata = std::string("<hata> ") + lua_tostring(L_, -1);
      lua_pop(L_, 1);
      return hata;
    }
    std::string s = lua_tostring(L_, -1) ? lua_tostring(L_, -1) : "<nil>";
    lua_pop(L_, 1);
    return s;
  }

 private:
  lua_State* L_;
};

class DesenTest : public MakroTest {
 protected:
  StokLua stok;

  // The chunk's returned text in the macro engine (a line the console runs at once).
  std::string makroda(const std::string& govde) {
    const Satirlar s = calistir("print((function() " + std::string(OZET) + govde + " end)())");
    return s.size() == 1 ? s[0] : "<" + std::to_string(s.size()) + " satır>";
  }
  // The chunk's text in the macro engine and in the library, compared.
  void ayni(const std::string& govde) {
    const std::string beklenen = stok.degerlendir(govde);
    ASSERT_EQ(beklenen.rfind("<hata>", 0), std::string::npos) << govde << "\n" << beklenen;
    EXPECT_EQ(makroda(govde), beklenen) << govde;
  }
};

// Every kind of item, quantifier, anchor, capture, set, border and balance, the plain search, start
// positions, the replacement forms and the faults the library names (those it notices only when the
// search reaches them too).
TEST_F(DesenTest, TablodakiDesenlerKutuphaneninkiIle) {
  struct Durum {
    const char* s;
    const char* p;
  };
  const Durum desenler[] = {
      {"hello world", "o"},
      {"hello world", "l+"},
      {"hello world", "l*o"},
      {"hello world", "l-o"},
      {"hello world", "x?h"},
      {"hello world", "^h"},
      {"hello world", "^w"},
      {"hello world", "d$"},
      {"hello$world", "o$w"},
      {"a^b", "a^b"},
      {"hello world", "(o)(r)"},
      {"hello world", "()ll()"},
      {"hello world", "(h)(e)(l)(l)(o)"},
      {"key = value", "(%w+)%s*=%s*(%w+)"},
      {"THE (quick) fox", "%((%a+)%)"},
      {"x = [[a]] [b]", "%[(.-)%]"},
      {"f(a(b)c)d", "%b()"},
      {"f(a(b)c", "%b()"},
      {"\"q\" and \"r\"", "%b\"\""},
      {"THE (quick) fox", "%f[%a]%a+"},
      {"THE (quick) fox", "%f[%l]%a+"},
      {"hello", "%f[%z]"},
      {"abcabc", "(abc)%1"},
      {"abcabd", "(ab)(.)%1%2"},
      {"aaa", "(a*(.)%w(%s*))"},
      {"1.5e10 -3", "[+-]?%d+%.?%d*[eE]?%d*"},
      {"a]b", "[]]"},
      {"a-b", "[a-]"},
      {"a-b", "[%a-]+"},
      {"a^b", "[^^]+"},
      {"abc", "[%]]"},
      {"a.b", "."},
      {"a.b", "%."},
      {"tab\there", "%c"},
      {"Mixed UP", "%u+"},
      {"Mixed UP", "%L+"},
      {"x1y22z", "%D+"},
      {"  trim  ", "^%s*(.-)%s*$"},
      {"", ""},
      {"", "a*"},
      {"abc", ""},
      {"aaa", "a-b"},
      {"aaab", "a-b"},
      {"abc", "%"},
      {"abc", "[a"},
      {"abc", "[^"},
      {"abc", "[a%"},
      {"abc", "%b"},
      {"abc", "%ba"},
      {"abc", "%f"},
      {"abc", "%fa"},
      {"abc", "%1"},
      {"abc", "(a)%2"},
      {"abc", "%0"},
      {"abc", "(a"},
      {"abc", "a)"},
      {"abc", "b)"},
      {"abc", "x%"},
      {"abc", "x["},
      {"abc", "b[c"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "(((((((((((((((((((((((((((((((((a)))))))))))))))))))))))))))))))))"},
  };
  for (const Durum& d : desenler) {
    // The texts hold no quote or backslash: they go into Lua literals as they are.
    const std::string S = std::string("'") + d.s + "'", P = std::string("'") + d.p + "'";
    SCOPED_TRACE(std::string(d.s) + "  ~  " + d.p);
    ayni("return ozet(pcall(string.find, " + S + ", " + P + "))");
    ayni("return ozet(pcall(string.match, " + S + ", " + P + "))");
    ayni("return hepsi(" + S + ", " + P + ")");
    ayni("return ozet(pcall(string.gsub, " + S + ", " + P + ", '<%0>')) .. ozet(pcall(string.gsub, " + S +
         ", " + P + ", '%1|%%'))");
  }
  // Embedded zeros in the subject and the pattern, which the literals above cannot hold whole.
  ayni(
      "return ozet(string.find('a\\0b\\0c', '\\0c')) .. ozet(string.find('a\\0b', '%z', 1, true)) .. "
      "ozet(string.match('x\\0\\0y', '(\\0+)')) .. ozet(string.gsub('a\\0b', '%z', '0'))");
  // Start positions (negative, past either end), the plain search, anchors in gmatch and gsub.
  ayni(
      "local r = {} for _, i in ipairs({-100, -3, -1, 0, 1, 2, 5, 6, 7, 100}) do "
      "r[#r + 1] = ozet(string.find('ab.ab', 'b', i)) .. ozet(string.find('ab.ab', '.', i, true)) .. "
      "ozet(string.match('ab.ab', '()b', i)) .. hepsi('ab.ab', '.?', i) end return table.concat(r, ' ')");
  ayni(
      "return ozet(string.find('a+b', '+', 1, true)) .. ozet(string.find('a+b', 'a+b', 1, true)) .. "
      "ozet(string.find('a+b', '')) .. ozet(string.find('', '', 2)) .. ozet(string.find('abc', '', 10))");
  ayni(
      "return hepsi('^a^a', '^a') .. ozet(string.gsub('aaa', '^a', 'b')) .. ozet(string.gsub('abc', '', '-'))"
      " .. hepsi('abc', '') .. hepsi('a,b,,c', '([^,]*)') .. ozet(string.gsub('a,b,,c', '[^,]*', 'x'))");
  // Replacements: counts, tables, functions, false and nil keeping the match, numbers, faults.
  ayni(
      "return ozet(string.gsub('hello world', 'o', '0', 1)) .. ozet(string.gsub('abc', '%w', '%0%0', -1)) .. "
      "ozet(string.gsub('abc', '%w', '%0%0', 2.0)) .. "
      "ozet(string.gsub('$name is $age', '%$(%w+)', {name = 'Ali', age = 30})) .. "
      "ozet(string.gsub('a b c', '%w', {a = false, b = 'B'})) .. "
      "ozet(string.gsub('4 + 5', '(%d+)', function(d) return d * 2 end)) .. "
      "ozet(string.gsub('abc', '()(.)', function(i, c) if i == 2 then return nil end return c:upper() end)) "
      ".. "
      "ozet(string.gsub('abc', 'b', 7)) .. ozet(string.gsub(123, 2, 9)) .. "
      "ozet(pcall(string.gsub, 'abc', '(b)', '%2')) .. ozet(pcall(string.gsub, 'abc', 'b', '%2')) .. "
      "ozet(string.gsub('abc', 'b', '%1')) .. ozet(string.gsub('abc', '()b', '[%1]')) .. "
      "ozet(string.gsub('abc', '(b', 'x')) .. ozet(pcall(string.gsub, 'abc', '(b', '%1')) .. "
      "ozet(pcall(string.gsub, 'abc', 'b', '%')) .. ozet(pcall(string.gsub, 'abc', 'b', '%x')) .. "
      "ozet(pcall(string.gsub, 'abc', 'b', {b = {}})) .. ozet(pcall(string.gsub, 'abc', 'b', function() "
      "return true end))");
  // Arguments the functions refuse, in the order they look at them, and methods on strings.
  ayni(
      "return ozet(pcall(string.find)) .. ozet(pcall(string.find, 'a')) .. ozet(pcall(string.match, 'a', "
      "{})) .. "
      "ozet(pcall(string.gmatch, 'a')) .. ozet(pcall(string.gsub, 'a', 'a')) .. "
      "ozet(pcall(string.gsub, 'a', 'a', 'b', 'x')) .. ozet(pcall(string.gsub, {}, 'a')) .. "
      "ozet(pcall(string.find, 'a', 'a', 'x')) .. ozet(('x=1, y=2'):match('y=(%d)')) .. "
      "ozet(('x=1, y=2'):gsub('%d', '#')) .. ozet(string.find(12345, 3))");
  // The depth at which a pattern becomes too complex, and the number of captures.
  for (int n : {198, 199, 200, 201}) {
    SCOPED_TRACE(n);
    ayni("return ozet(pcall(string.find, ('a'):rep(300), ('a?'):rep(" + std::to_string(n) +
         "))) .. "
         "ozet(pcall(string.find, ('a'):rep(300), ('(a)'):rep(" +
         std::to_string(n / 7) +
         "))) .. "
         "ozet(pcall(string.find, ('ab'):rep(300), ('a-b'):rep(" +
         std::to_string(n) + ")))");
  }
  ayni(
      "return ozet(pcall(string.find, 'a', ('()'):rep(32))) .. ozet(pcall(string.find, 'a', "
      "('()'):rep(33)))");
}

// A seeded sweep of random patterns over random subjects, built of every kind of piece (and of the
// pieces that make a pattern malformed), through the four functions: the same text in both states.
TEST_F(DesenTest, RastgeleDesenlerKutuphaneninkiIle) {
  const std::string govde = R"(
    math.randomseed(20240611)
    local parca = {'a', 'b', '.', '%a', '%d', '%s', '%w', '%A', '%p', '[ab]', '[^a]', '[a-c]', '[%a_]',
      '[]a]', '%(', '%)', '%%', '(', ')', '()', '%1', '%2', '%bab', '%b()', '%f[%w]', '%f[%W]', '^', '$',
      '*', '+', '-', '?', '[', ']', '%', 'x', ' ', '%b', '%f', '%z', '[%Z]', '\0'}
    local harf = {'a', 'a', 'b', '(', ')', 'x', '1', ' ', ']', '-', '%', '.', '\0'}
    local yer = {'<%0>', '%1', '%%-%2', 'z'}
    local tablo = {a = 'A', b = false, ['('] = 7}
    local function fn(...) return select('#', ...) .. (...) end
    local satirlar = {}
    for n = 1, 10000 do
      local p = {}
      for i = 1, math.random(0, 5) do p[i] = parca[math.random(#parca)] end
      p = table.concat(p)
      local s = {}
      for i = 1, math.random(0, 14) do s[i] = harf[math.random(#harf)] end
      s = table.concat(s)
      local bas = math.random(-4, 12)
      local r = math.random(6)
      local repl = r <= 4 and yer[r] or r == 5 and tablo or fn
      satirlar[n] = string.format('%q %q ', s, p) .. ozet(pcall(string.find, s, p, bas, math.random(8) == 1))
        .. ' ' .. ozet(pcall(string.match, s, p, bas)) .. ' ' .. hepsi(s, p, bas)
        .. ' ' .. ozet(pcall(string.gsub, s, p, repl, math.random(-1, 4)))
    end
    return table.concat(satirlar, '\n')
  )";
  const std::string beklenen = stok.degerlendir(govde);
  const std::string bulunan = makroda(govde);
  ASSERT_EQ(beklenen.rfind("<hata>", 0), std::string::npos) << beklenen;
  if (bulunan == beklenen) {
    SUCCEED();
    return;
  }
  // The first line that differs, to read.
  std::istringstream a(beklenen), b(bulunan);
  std::string x, y;
  int satir = 0;
  while (std::getline(a, x)) {
    ++satir;
    if (!std::getline(b, y) || x != y) {
      ADD_FAILURE() << "line " << satir << "\nexpected: " << x << "\nfound:    " << y;
      return;
    }
  }
  ADD_FAILURE() << "more lines than expected";
}

// Processor time of the calling thread, in milliseconds.
double islemciMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}

// A match Lua's own matcher would take half a minute over, in one C call: run from the console it
// gives the frame back each slice, like a loop of Lua code, and "Durdur" ends it.
TEST_F(DesenTest, UzunEslesmeDilimlerdeDurdurulur) {
  motor.dilimAyarla(std::chrono::milliseconds(20));
  const char* kodlar[] = {
      "print(('a'):rep(25):find(('a?'):rep(25) .. ('a'):rep(25) .. 'b'))",
      "print(('a'):rep(25):match(('a?'):rep(25) .. ('a'):rep(25) .. 'b'))",
      "for m in ('a'):rep(25):gmatch(('a?'):rep(25) .. ('a'):rep(25) .. 'b') do end",
      "print(('a'):rep(25):gsub(('a?'):rep(25) .. ('a'):rep(25) .. 'b', ''))",
      "print(pcall(string.find, ('a'):rep(25), ('a?'):rep(25) .. ('a'):rep(25) .. 'b'))",
      "local s = ('x'):rep(1e6) print(s:find(('x*'):rep(3) .. 'y'))",
  };
  for (const char* kod : kodlar) {
    SCOPED_TRACE(kod);
    double bas = islemciMs();
    ASSERT_TRUE(motor.metinBaslat(kod));
    EXPECT_LT(islemciMs() - bas, 500.0) << "the first slice gives the frame back";
    EXPECT_TRUE(motor.calisiyor());
    for (int i = 0; i < 3; ++i) {
      bas = islemciMs();
      motor.surdur();
      EXPECT_LT(islemciMs() - bas, 500.0);
      EXPECT_TRUE(motor.calisiyor());
    }
    EXPECT_TRUE(motor.durdur());
    EXPECT_EQ(motor.cikti().back(), "Makro durduruldu");
  }
  EXPECT_EQ(calistir("print(('ab'):find('b'))"), Satirlar{"2\t2"});
}

// Where the frame cannot be given back (a comparator, a per-frame function, a script's coroutine, a
// line run at once), such a match ends at the instruction limit, and the engine goes on.
TEST_F(DesenTest, VerilemeyenKaredeEslesmeSinirdaDurur) {
  motor.kesintisizSinirAyarla(2'000'000);
  const std::string hata = "HATA: Makro durduruldu: 2 milyon komut boyunca bitmedi";
  const std::string uzun = "('a'):rep(25):find(('a?'):rep(25) .. ('a'):rep(25) .. 'b')";
  const double bas = islemciMs();
  ASSERT_FALSE(motor.metinBaslat("table.sort({3, 2, 1}, function(a, b) " + uzun + " return a < b end)"));
  EXPECT_EQ(motor.cikti().back(), hata);
  // coroutine.wrap puts its caller's place before the text.
  ASSERT_FALSE(motor.metinBaslat("coroutine.wrap(function() " + uzun + " end)()"));
  EXPECT_EQ(motor.cikti().back(), "HATA: makro:1: " + hata.substr(6));
  EXPECT_EQ(calistir(uzun, false), Satirlar{hata});
  calistir("zerka.guncelle(function() " + uzun + " end)");
  motor.guncelle(0.016f);
  EXPECT_EQ(motor.cikti().back(), hata);
  EXPECT_LT(islemciMs() - bas, 20000.0) << "each stop comes after about 2 million steps";
  EXPECT_EQ(calistir("print(3)"), Satirlar{"3"});
}

// A run whose matches give the frame back many times still gets every result right: each function,
// a gsub whose replacement function runs between pauses, and a gmatch across several of them.
TEST_F(DesenTest, DuraklayanEslesmeDogruBiter) {
  motor.dilimAyarla(std::chrono::microseconds(0));
  const std::string govde = R"(
    local s = ('a'):rep(17)
    local p = ('a?'):rep(17) .. ('a'):rep(17)
    local sayac = 0
    local parcalar = {}
    for m in (s .. ',' .. s .. ',' .. s):gmatch(p) do parcalar[#parcalar + 1] = #m end
    return ozet(s:find(p)) .. ozet(s:match('(' .. p .. ')()')) .. table.concat(parcalar, ' ') .. ozet(
      (s .. 'x' .. s):gsub(p, function(m) sayac = sayac + 1 return '<' .. #m .. ':' .. sayac .. '>' end))
  )";
  const std::string beklenen = stok.degerlendir(govde);
  ASSERT_TRUE(motor.metinBaslat("print((function() " + std::string(OZET) + govde + " end)())"));
  int dilim = 0;
  while (motor.calisiyor() && dilim < 1000000) {
    motor.surdur();
    ++dilim;
  }
  EXPECT_GT(dilim, 50) << "the matches paused";
  ASSERT_FALSE(motor.cikti().empty());
  EXPECT_EQ(motor.cikti().back(), beklenen);
}

}  // namespace
}  // namespace zerka::test
