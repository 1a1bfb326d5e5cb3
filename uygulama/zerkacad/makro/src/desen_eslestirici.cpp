/*
 * Matches Lua patterns against text byte by byte, as a state machine with its own stack of untried
 * alternatives instead of recursion. desenKur sets the text and pattern, basla sets the start
 * position, and ilerle then works until it finds a match, runs out of alternatives or uses up its
 * budget. The progress lies in the Eslestirici, so an unfinished attempt goes on from the same
 * point at the next ilerle call. After a match, yakalamalar pushes the captures onto the Lua
 * stack. Pattern errors leave through luaL_error.
 */
#include "desen_eslestirici.h"

#include <cctype>
#include <cstring>

namespace zerka::betik {
namespace {

// The <cctype> functions are undefined for negative values other than EOF, and a plain char may be
// negative from byte 128 up. The cast also lets set ranges compare bytes as 0 to 255.
int ic(char c) { return static_cast<unsigned char>(c); }

// A nested attempt: the outermost one and 199 more, then the pattern is too complex.
void denemeEkle(lua_State* L, Eslestirici& e, Deneme d) {
  // luaL_error does not return, so the store below stays within the limit. Captures take slots
  // here as well as quantifiers, and both count towards it.
  if (e.derinlik + 1 >= DERINLIK_SINIRI) luaL_error(L, "pattern too complex");
  e.deneme[e.derinlik++] = d;
}

// A class letter after '%': the C library's character classes and %z for the zero byte (which the
// library still takes from older patterns), capitals for the complements; any other character
// stands for itself.
bool sinifta(int c, int sinif) {
  bool r;
  switch (std::tolower(sinif)) {
    case 'a':
      r = std::isalpha(c);
      break;
    case 'c':
      r = std::iscntrl(c);
      break;
    case 'd':
      r = std::isdigit(c);
      break;
    case 'g':
      r = std::isgraph(c);
      break;
    case 'l':
      r = std::islower(c);
      break;
    case 'p':
      r = std::ispunct(c);
      break;
    case 's':
      r = std::isspace(c);
      break;
    case 'u':
      r = std::isupper(c);
      break;
    case 'w':
      r = std::isalnum(c);
      break;
    case 'x':
      r = std::isxdigit(c);
      break;
    case 'z':
      r = c == 0;
      break;
    default:
      // Returns before the complement below, so "%Q", which names no class, means Q itself.
      return sinif == c;
  }
  return std::isupper(sinif) ? !r : r;
}

// The set "[...]" from '[' at p to its ']' at son: '^' first complements it, "%x" is a class or
// the character x, "x-y" a range unless the '-' stands last, anything else itself.
bool kumede(const Eslestirici& e, int c, size_t p, size_t son) {
  bool icinde = true;
  if (e.d[p + 1] == '^') {
    icinde = false;
    ++p;
  }
  while (++p < son) {
    if (e.d[p] == '%') {
      ++p;
      if (sinifta(c, ic(e.d[p]))) return icinde;
    } else if (e.d[p + 1] == '-' && p + 2 < son) {
      // For "[a-z]" p moves from 'a' to 'z' and p - 2 reaches back to 'a'. In "[a-]" p + 2 equals
      // son, so no range forms and both characters stand for themselves.
      p += 2;
      if (ic(e.d[p - 2]) <= c && c <= ic(e.d[p])) return icinde;
    } else if (ic(e.d[p]) == c) {
      return icinde;
    }
  }
  return !icinde;
}

// The end of the single-character item at p: past "%x", past the set's ']' (a ']' right after '['
// or "[^" belongs to the set, "%]" too), or past the one character.
size_t ogeSonu(lua_State* L, const Eslestirici& e, size_t p) {
  const char c = e.d[p++];
  if (c == '%') {
    if (p >= e.dn) luaL_error(L, "malformed pattern (ends with '%%')");
    return p + 1;
  }
  if (c == '[') {
    if (p < e.dn && e.d[p] == '^') ++p;
    // The body runs before ']' is first looked for, which makes a leading ']' a member. Past the
    // pattern's end the condition keeps looping so that the check inside raises the error.
    do {
      if (p >= e.dn) luaL_error(L, "malformed pattern (missing ']')");
      if (e.d[p++] == '%' && p < e.dn) ++p;
    } while (p >= e.dn || e.d[p] != ']');
    return p + 1;
  }
  return p;
}

// Whether the character at s is one the item [p, ep) stands for.
bool tekEslesir(const Eslestirici& e, size_t s, size_t p, size_t ep) {
  if (s >= e.kn) return false;
  const int c = ic(e.k[s]);
  switch (e.d[p]) {
    case '.':
      return true;
    case '%':
      return sinifta(c, ic(e.d[p + 1]));
    case '[':
      return kumede(e, c, p, ep - 1);
    default:
      return ic(e.d[p]) == c;
  }
}

// What one look at an item costs: a long set costs by its length.
uint64_t maliyet(size_t p, size_t ep) { return 1 + (ep - p) / 16; }

}  // namespace

// The pointers are kept, so text and pattern must outlive the matching. With capaOlabilir false a
// leading '^' is matched as an ordinary character.
void desenKur(Eslestirici& e, const char* k, size_t kn, const char* d, size_t dn, bool capaOlabilir) {
  e.k = k;
  e.kn = kn;
  e.d = d;
  e.dn = dn;
  e.desenBasi = capaOlabilir && dn > 0 && d[0] == '^' ? 1 : 0;
}

// Needs desenBasi from desenKur. Old entries in the capture and attempt arrays may stay, since
// seviye and derinlik bound what is read.
void basla(Eslestirici& e, size_t s) {
  e.kip = ILERI;
  e.s = s;
  e.p = e.desenBasi;
  e.seviye = 0;
  e.derinlik = 0;
}

// Tries only the start position given to basla; Bulamadi means no match there, and moving the
// start on is left to the caller.
Sonuc ilerle(lua_State* L, Eslestirici& e, uint64_t& butce) {
  while (butce > 0) {
    switch (e.kip) {
      case ILERI: {
        if (e.p == e.dn) {
          e.son = e.s;
          return Sonuc::Buldu;
        }
        const char c = e.d[e.p];
        if (c == '(') {
          --butce;
          if (e.seviye >= YAKALAMA_SINIRI) luaL_error(L, "too many captures");
          const bool konum = e.p + 1 < e.dn && e.d[e.p + 1] == ')';
          e.yak[e.seviye++] = {e.s, konum ? KONUM : ACIK};
          // Holds no alternative, only the undo: going back past this point must drop the capture
          // again.
          denemeEkle(L, e, {YAKALAMA_ACILDI, 0, 0, 0, 0});
          e.p += konum ? 2 : 1;
          continue;
        }
        if (c == ')') {
          --butce;
          // Finds the innermost capture still open: in "(a(b)c)" the last ')' passes over yak[1],
          // already closed, and closes yak[0].
          int l = e.seviye - 1;
          while (l >= 0 && e.yak[l].uzunluk != ACIK) --l;
          if (l < 0) luaL_error(L, "invalid pattern capture");
          e.yak[l].uzunluk = static_cast<ptrdiff_t>(e.s - e.yak[l].bas);
          denemeEkle(L, e, {YAKALAMA_KAPANDI, 0, 0, 0, static_cast<size_t>(l)});
          e.p += 1;
          continue;
        }
        if (c == '$' && e.p + 1 == e.dn) {
          --butce;
          if (e.s == e.kn) {
            e.son = e.s;
            return Sonuc::Buldu;
          }
          e.kip = GERI;
          continue;
        }
        if (c == '%' && e.p + 1 < e.dn) {
          const char n = e.d[e.p + 1];
          if (n == 'b') {  // %bxy: a balanced run from x to its y
            --butce;
            const size_t q = e.p + 2;
            if (q + 1 >= e.dn) luaL_error(L, "malformed pattern (missing arguments to '%%b')");
            if (e.s >= e.kn || e.k[e.s] != e.d[q]) {
              e.kip = GERI;
              continue;
            }
            e.tB = e.d[q];
            e.tE = e.d[q + 1];
            // tTaban serves as the scan position while DENGE runs. No attempt is pushed, because a
            // balanced run has just one possible end.
            e.tTaban = e.s;
            e.tSayi = 1;
            e.tP = q + 2;
            e.kip = DENGE;
            continue;
          }
          if (n == 'f') {  // %f[set]: the border where the set begins
            const size_t q = e.p + 2;
            if (q >= e.dn || e.d[q] != '[') luaL_error(L, "missing '[' after '%%f' in pattern");
            const size_t ep = ogeSonu(L, e, q);
            harca(butce, 2 * maliyet(q, ep));
            // Both ends of the text count as a zero byte, and e.s does not move: "%f[%a]" holds at
            // index 1 of "1ab" and consumes nothing.
            const int once = e.s == 0 ? 0 : ic(e.k[e.s - 1]);
            const int simdi = e.s < e.kn ? ic(e.k[e.s]) : 0;
            if (!kumede(e, once, q, ep - 1) && kumede(e, simdi, q, ep - 1)) {
              e.p = ep;
            } else {
              e.kip = GERI;
            }
            continue;
          }
          if (std::isdigit(ic(n))) {  // %1 .. %9: the text a capture took
            const int l = n - '1';
            if (l < 0 || l >= e.seviye || e.yak[l].uzunluk == ACIK)
              luaL_error(L, "invalid capture index %%%d", l + 1);
            const ptrdiff_t uz = e.yak[l].uzunluk;
            harca(butce, 1 + (uz > 0 ? static_cast<uint64_t>(uz) / 64 : 0));
            // The sign test comes first because a negative marker cast to size_t would become a
            // huge length.
            if (uz >= 0 && e.kn - e.s >= static_cast<size_t>(uz) &&
                std::memcmp(e.k + e.yak[l].bas, e.k + e.s, static_cast<size_t>(uz)) == 0) {
              e.s += static_cast<size_t>(uz);
              e.p += 2;
            } else {
              e.kip = GERI;
            }
            continue;
          }
        }
        // A single-character item, maybe with a quantifier after it.
        const size_t ep = ogeSonu(L, e, e.p);
        harca(butce, maliyet(e.p, ep));
        const char nicelik = ep < e.dn ? e.d[ep] : '\0';
        if (!tekEslesir(e, e.s, e.p, ep)) {
          if (nicelik == '*' || nicelik == '?' || nicelik == '-') {
            e.p = ep + 1;  // no character is a match too
          } else {
            e.kip = GERI;
          }
          continue;
        }
        switch (nicelik) {
          case '?':
            // The character is taken first; the stored attempt resumes at the same s without it.
            denemeEkle(L, e, {SECIMLIK, e.s, ep + 1, 0, 0});
            e.s += 1;
            e.p = ep + 1;
            break;
          case '+':
            // The required first character is already matched, so counting starts after it and
            // backing off never gives it back.
            e.s += 1;
            [[fallthrough]];
          case '*':
            e.tTaban = e.s;
            e.tSayi = 0;
            e.tP = e.p;
            e.tEp = ep;
            e.kip = SAYIM;
            break;
          case '-':
            // Tries the rest with no character first; going back to this attempt adds one
            // character at a time.
            denemeEkle(L, e, {EN_KISA, e.s, e.p, ep, 0});
            e.p = ep + 1;
            break;
          default:
            e.s += 1;
            e.p = ep;
            break;
        }
        continue;
      }
      case SAYIM: {  // the longest run of the item, then the rest from its end
        harca(butce, maliyet(e.tP, e.tEp));
        if (tekEslesir(e, e.tTaban + e.tSayi, e.tP, e.tEp)) {
          ++e.tSayi;
          continue;
        }
        // Only the count is stored, so a long run takes one slot. With "a*ab" on "aab" the count
        // is 2 and the second 'a' then meets 'b'; going back lowers it to 1, and the rest matches
        // from index 1.
        denemeEkle(L, e, {EN_UZUN, e.tTaban, e.tEp + 1, 0, e.tSayi});
        e.s = e.tTaban + e.tSayi;
        e.p = e.tEp + 1;
        e.kip = ILERI;
        continue;
      }
      case DENGE: {
        --butce;
        if (++e.tTaban >= e.kn) {
          e.kip = GERI;
          continue;
        }
        const char c = e.k[e.tTaban];
        // The closing character is tested before the opening one, so when both are the same, the
        // next occurrence ends the run.
        if (c == e.tE) {
          if (--e.tSayi == 0) {
            e.s = e.tTaban + 1;
            e.p = e.tP;
            e.kip = ILERI;
          }
        } else if (c == e.tB) {
          ++e.tSayi;
        }
        continue;
      }
      case GERI: {
        --butce;
        if (e.derinlik == 0) return Sonuc::Bulamadi;
        // Entries come off in reverse order, so captures made after an alternative are undone
        // before it is retried. The undo cases leave kip at GERI, and the next pass goes on
        // unwinding.
        Deneme& d = e.deneme[e.derinlik - 1];
        switch (d.tur) {
          case YAKALAMA_ACILDI:
            --e.seviye;
            --e.derinlik;
            break;
          case YAKALAMA_KAPANDI:
            e.yak[d.i].uzunluk = ACIK;
            --e.derinlik;
            break;
          case SECIMLIK:
            e.s = d.s;
            e.p = d.p;
            --e.derinlik;
            e.kip = ILERI;
            break;
          case EN_UZUN:
            if (d.i == 0) {
              --e.derinlik;
              break;
            }
            // The entry stays on the stack with the smaller count, ready for another retreat until
            // it reaches 0.
            --d.i;
            e.s = d.s + d.i;
            e.p = d.p;
            e.kip = ILERI;
            break;
          case EN_KISA:
            harca(butce, maliyet(d.p, d.ep));
            if (tekEslesir(e, d.s, d.p, d.ep)) {
              // The entry keeps the new end, so the next return here tries one character further.
              ++d.s;
              e.s = d.s;
              e.p = d.ep + 1;
              e.kip = ILERI;
            } else {
              --e.derinlik;
            }
            break;
        }
        continue;
      }
    }
  }
  // The budget ran out undecided. Calling again with the same e and a new budget resumes; calling
  // basla in between would start over.
  return Sonuc::Surer;
}

void yakalamaKoy(lua_State* L, const Eslestirici& e, int i, size_t s, size_t son) {
  if (i >= e.seviye) {
    // Without such a capture, index 0 stands for the whole match, s to son.
    if (i != 0) luaL_error(L, "invalid capture index %%%d", i + 1);
    lua_pushlstring(L, e.k + s, son - s);
    return;
  }
  const ptrdiff_t uz = e.yak[i].uzunluk;
  // A pattern such as "(a" can match to its end with the capture still open; the error comes only
  // here.
  if (uz == ACIK) luaL_error(L, "unfinished capture");
  if (uz == KONUM) {
    lua_pushinteger(L, static_cast<lua_Integer>(e.yak[i].bas) + 1);
  } else {
    lua_pushlstring(L, e.k + e.yak[i].bas, static_cast<size_t>(uz));
  }
}

int yakalamalar(lua_State* L, const Eslestirici& e, bool butun, size_t s, size_t son) {
  // With no captures the whole match counts as one value if butun is set; otherwise nothing is
  // pushed and 0 is returned.
  const int n = e.seviye == 0 && butun ? 1 : e.seviye;
  luaL_checkstack(L, n, "too many captures");
  for (int i = 0; i < n; ++i) yakalamaKoy(L, e, i, s, son);
  return n;
}

}  // namespace zerka::betik
