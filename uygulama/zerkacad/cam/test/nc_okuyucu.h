#pragma once
// A small, independent reader of the G-code the NC writer makes, for tests: it parses G00, G01,
// G02/G03 (I, J), the canned drill cycles G81..G89 with G98/G99 and G80, keeps the modal state
// (motion, feed, absolute mode, cycle Z and R, work offset G54..G59) and returns every move as a
// straight segment of the tool tip (arcs in short chords), each with its line number and work
// offset, and every program stop (M00, M01) with its comment. What it cannot read is listed.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::cam::deneme {

struct NcHamlesi {
  int satir = 0;          // the "N" number, or the text line's number when it has none
  bool hizli = false;     // G00, and the rapid parts of a drill cycle
  bool delme = false;     // the feed part of a drill cycle
  Vec3<double> a{}, b{};  // from, to
  int isOfseti = 54;      // the work offset the move runs in
};

// A program stop: M00 or M01, its line, its comment and how many moves came before it.
struct NcDurusu {
  int satir = 0;
  int kod = 0;
  std::string yorum;
  size_t oncekiHamle = 0;
};

struct NcOkumasi {
  std::vector<NcHamlesi> hamleler;
  std::vector<NcDurusu> duruslar;
  std::vector<std::string> hatalar;
};

inline NcOkumasi ncOku(const std::string& metin) {
  NcOkumasi r;
  std::istringstream in(metin);
  Vec3<double> p{};
  bool xyBilinir = false, zBilinir = false;
  int hareket = -1;  // 0, 1, 2, 3 or 81..89
  int isOfseti = 54;
  bool g98 = true;
  double donguZ = 0, donguR = 0;
  int satirNo = 0;
  for (std::string l; std::getline(in, l);) {
    ++satirNo;
    if (l.empty() || l[0] == '%' || l[0] == 'O' || l[0] == '(') continue;
    // Comments out, words in.
    std::string t, yorum;
    int derin = 0;
    for (char c : l) {
      if (c == '(') ++derin;
      if (derin == 0) {
        t += c;
      } else if (c != '(' && !(c == ')' && derin == 1)) {
        yorum += c;
      }
      if (c == ')' && derin > 0) --derin;
    }
    std::map<char, double> s;
    std::vector<int> g;
    int n = satirNo;
    for (size_t i = 0; i < t.size();) {
      const char c = char(std::toupper(static_cast<unsigned char>(t[i])));
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      char* son = nullptr;
      const double v = std::strtod(t.c_str() + i + 1, &son);
      if (son == t.c_str() + i + 1) {
        r.hatalar.push_back("satır " + std::to_string(satirNo) + ": sayısız sözcük");
        ++i;
        continue;
      }
      i = size_t(son - t.c_str());
      if (c == 'G')
        g.push_back(int(std::lround(v)));
      else if (c == 'M' && (std::lround(v) == 0 || std::lround(v) == 1))
        r.duruslar.push_back({n, int(std::lround(v)), yorum, r.hamleler.size()});
      else if (c == 'N')
        n = int(v);
      else
        s[c] = v;
    }
    for (int k : g) {
      if (k == 0 || k == 1 || k == 2 || k == 3 || (k >= 81 && k <= 89)) hareket = k;
      if (k == 80) hareket = -1;
      if (k == 98) g98 = true;
      if (k == 99) g98 = false;
      if (k == 91) r.hatalar.push_back("satır " + std::to_string(satirNo) + ": G91 (artımlı) okunmaz");
      // Another work offset: where the tool stands in it is known again once a move gives it.
      if (k >= 54 && k <= 59 && k != isOfseti) {
        isOfseti = k;
        xyBilinir = zBilinir = false;
      }
    }
    const bool eksenVar = s.count('X') || s.count('Y') || s.count('Z');
    if (!eksenVar || hareket < 0) continue;
    Vec3<double> q{s.count('X') ? s['X'] : p.x, s.count('Y') ? s['Y'] : p.y, s.count('Z') ? s['Z'] : p.z};
    const auto ekle = [&](Vec3<double> a, Vec3<double> b, bool hizli, bool delme) {
      // A start not known yet: the move is taken as coming straight down or up over its end.
      if (!xyBilinir) a.x = b.x, a.y = b.y;
      if (!zBilinir) a.z = b.z;
      r.hamleler.push_back({n, hizli, delme, a, b, isOfseti});
    };
    if (hareket >= 81) {
      if (s.count('Z')) donguZ = s['Z'];
      if (s.count('R')) donguR = s['R'];
      const double bas = p.z;
      const Vec3<double> ust{q.x, q.y, bas}, r0{q.x, q.y, donguR}, dip{q.x, q.y, donguZ};
      ekle(p, ust, true, false);
      xyBilinir = true;
      ekle(ust, r0, true, false);
      ekle(r0, dip, false, true);
      ekle(dip, g98 ? ust : r0, true, false);
      p = g98 ? ust : r0;
      continue;
    }
    if (hareket == 2 || hareket == 3) {
      const Vec3<double> m{p.x + (s.count('I') ? s['I'] : 0), p.y + (s.count('J') ? s['J'] : 0), 0};
      const double R = std::hypot(p.x - m.x, p.y - m.y);
      double a0 = std::atan2(p.y - m.y, p.x - m.x), a1 = std::atan2(q.y - m.y, q.x - m.x);
      if (hareket == 3 && a1 <= a0) a1 += 2 * M_PI;
      if (hareket == 2 && a1 >= a0) a1 -= 2 * M_PI;
      Vec3<double> o = p;
      for (int k = 1; k <= 32; ++k) {
        const double u = double(k) / 32, a = a0 + (a1 - a0) * u;
        const Vec3<double> c{m.x + R * std::cos(a), m.y + R * std::sin(a), p.z + (q.z - p.z) * u};
        ekle(o, c, false, false);
        o = c;
      }
    } else {
      ekle(p, q, hareket == 0, false);
    }
    p = q;
    xyBilinir = xyBilinir || (s.count('X') && s.count('Y'));
    zBilinir = zBilinir || s.count('Z');
  }
  return r;
}

}  // namespace zerka::cam::deneme
