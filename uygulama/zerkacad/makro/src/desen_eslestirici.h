#pragma once
// The matcher behind the macros' string.find, match, gmatch and gsub: Lua's pattern rules, with its
// backtracking points kept in a plain record instead of on the C stack, so that an attempt can stop
// after a number of steps and go on later from where it stood (makro_desen.cpp gives the frame back
// in between). Lua's own matcher backtracks by recursion inside one C call that nothing can
// interrupt: a pattern like ('a?'):rep(25) .. ('a'):rep(25) .. 'b' holds the program for half a
// minute.
//
// The search order is Lua's (an item with '*' or '+' tries its longest run first, one with '-' its
// shortest, one with '?' its character first), and so are the places where a pattern's faults are
// noticed, so results, captures and error texts are the library's; so is the limit of 200 nested
// attempts after which a pattern is "too complex". The record is plain data: it may be copied
// byte for byte into Lua's memory and go on there.
#include <cstddef>
#include <cstdint>

#include "makro_ic.h"

namespace zerka::betik {

constexpr int YAKALAMA_SINIRI = 32;   // captures in one pattern
constexpr int DERINLIK_SINIRI = 200;  // nested attempts, the outermost one included
constexpr ptrdiff_t ACIK = -1;        // a capture not closed yet
constexpr ptrdiff_t KONUM = -2;       // a position capture "()"

// A point to come back to when what follows it fails; each is one nested attempt of the search.
enum DenemeTuru : uint8_t {
  YAKALAMA_ACILDI,   // '(' : the capture is dropped
  YAKALAMA_KAPANDI,  // ')' : capture `i` is open again
  SECIMLIK,          // '?' : go on at (s, p) without the character
  EN_UZUN,           // '*', '+' : one character fewer, from s + i at p
  EN_KISA,           // '-' : one character more at s, if the item [p, ep) takes it
};

struct Deneme {
  DenemeTuru tur;
  size_t s, p, ep, i;
};

struct Yakalama {
  size_t bas;
  ptrdiff_t uzunluk;  // or ACIK, KONUM
};

enum Kip : uint8_t { ILERI, GERI, SAYIM, DENGE };
enum class Sonuc { Buldu, Bulamadi, Surer };

// One match attempt at a start position, with everything it needs to go on after a pause.
struct Eslestirici {
  const char* k;  // the subject
  size_t kn;
  const char* d;  // the pattern
  size_t dn;
  size_t desenBasi;  // the pattern's first item (after an anchor)
  Kip kip;
  size_t s, p;  // where the subject and the pattern stand
  // A run being counted (SAYIM: item [tP, tEp) from tTaban, tSayi so far) or a balance being
  // scanned (DENGE: at tTaban with tSayi open, closers tE and openers tB, then the pattern at tP).
  size_t tTaban, tSayi, tP, tEp;
  char tB, tE;
  size_t son;  // where the match ends, once found
  int seviye;  // captures open or closed so far
  int derinlik;
  Yakalama yak[YAKALAMA_SINIRI];
  Deneme deneme[DERINLIK_SINIRI];
};

// The subject and the pattern (kept alive by the caller); a leading '^' anchors where `capaOlabilir`.
void desenKur(Eslestirici& e, const char* k, size_t kn, const char* d, size_t dn, bool capaOlabilir);
// A new attempt at subject position s, with no captures.
void basla(Eslestirici& e, size_t s);
// Goes on with the attempt until it ends or about `butce` steps are spent (Surer, the budget then
// 0). A fault of the pattern raises the library's error.
Sonuc ilerle(lua_State* L, Eslestirici& e, uint64_t& butce);
// Takes m steps from the budget, down to 0.
inline void harca(uint64_t& butce, uint64_t m) { butce = m < butce ? butce - m : 0; }

// Capture i of the match [s, son); with no captures at all, the first is the whole match.
void yakalamaKoy(lua_State* L, const Eslestirici& e, int i, size_t s, size_t son);
// Every capture; the whole match when there is none and `butun`. Returns how many were pushed.
int yakalamalar(lua_State* L, const Eslestirici& e, bool butun, size_t s, size_t son);

}  // namespace zerka::betik
