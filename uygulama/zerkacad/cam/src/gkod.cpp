#include "zerka/cam/gkod.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "metin_tamponu.h"
#include "zerka/cam/katalog.h"
#include "zerka/cam/stok_haritasi.h"

namespace zerka::cam {

namespace {

using detay::SatirTamponu;

constexpr size_t kSatirSiniri = 255;  // characters of a numbered line's text
constexpr size_t kDonguSiniri = 95;   // characters of a drill cycle's text

// ASCII spellings of U+00C0..U+017F (Latin-1 letters and Latin Extended-A).
constexpr const char* kLatinHarfler[192] = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C",  "E",  "E", "E", "E", "I",  "I",  "I", "I", "D", "N",
    "O", "O", "O",  "O",  "O", "x", "O",  "U",  "U",  "U", "U", "Y", "TH", "ss", "a", "a", "a", "a",
    "a", "a", "ae", "c",  "e", "e", "e",  "e",  "i",  "i", "i", "i", "d",  "n",  "o", "o", "o", "o",
    "o", "/", "o",  "u",  "u", "u", "u",  "y",  "th", "y", "A", "a", "A",  "a",  "A", "a", "C", "c",
    "C", "c", "C",  "c",  "C", "c", "D",  "d",  "D",  "d", "E", "e", "E",  "e",  "E", "e", "E", "e",
    "E", "e", "G",  "g",  "G", "g", "G",  "g",  "G",  "g", "H", "h", "H",  "h",  "I", "i", "I", "i",
    "I", "i", "I",  "i",  "I", "i", "IJ", "ij", "J",  "j", "K", "k", "k",  "L",  "l", "L", "l", "L",
    "l", "L", "l",  "L",  "l", "N", "n",  "N",  "n",  "N", "n", "n", "N",  "n",  "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R",  "r",  "R",  "r", "S", "s", "S",  "s",  "S", "s", "S", "s",
    "T", "t", "T",  "t",  "T", "t", "U",  "u",  "U",  "u", "U", "u", "U",  "u",  "U", "u", "U", "u",
    "W", "w", "Y",  "y",  "Y", "Z", "z",  "Z",  "z",  "Z", "z", "s",
};

// ASCII spelling of one code point above U+007F; "?" where none fits.
const char* asciiKarsilik(char32_t k) {
  if (k >= 0xC0 && k <= 0x17F) return kLatinHarfler[k - 0xC0];
  switch (k) {
    case 0xA0:
      return " ";
    case 0xB0:
      return "deg";
    case 0xB1:
      return "+-";
    case 0xB2:
      return "2";
    case 0xB3:
      return "3";
    case 0xB5:
      return "u";
    case 0xB7:
      return ".";
    case 0x2013:
    case 0x2014:
      return "-";
    case 0x2026:
      return "...";
    case 0x2190:
      return "<-";
    case 0x2192:
      return "->";
    case 0x2194:
      return "<->";
    case 0x2248:
      return "~";
    case 0x2264:
      return "<=";
    case 0x2265:
      return ">=";
    case 0x2300:
      return "D";
    default:
      return "?";
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when it is malformed.
size_t utf8Coz(std::string_view s, size_t i, char32_t& k) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    k = c & 0x07;
  } else if (c >= 0xE0) {
    n = c <= 0xEF ? 3 : 0;
    k = c & 0x0F;
  } else if (c >= 0xC2) {
    n = 2;
    k = c & 0x1F;
  } else {
    return 0;
  }
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t j = 1; j < n; ++j) {
    const unsigned char d = static_cast<unsigned char>(s[i + j]);
    if ((d & 0xC0) != 0x80) return 0;
    k = (k << 6) | (d & 0x3F);
  }
  // Overlong forms and surrogates are malformed too.
  if ((n == 3 && k < 0x800) || (n == 4 && (k < 0x10000 || k > 0x10FFFF)) || (k >= 0xD800 && k <= 0xDFFF))
    return 0;
  return n;
}

// Program text with sequence numbers "N10", "N20", ... on the numbered lines.
class NcMetni {
 public:
  explicit NcMetni(std::string& cikti) : s_(cikti) {}

  void duz(std::string_view metin) {
    s_ += metin;
    s_ += '\n';
  }

  int siradaki() const { return numara_; }

  void numarali(std::string_view metin) {
    if (metin.size() > kSatirSiniri) metin = metin.substr(0, kSatirSiniri);
    SatirTamponu n;
    n << 'N';
    n.tam(numara_) << ' ';
    s_ += n.metin();
    s_ += metin;
    s_ += '\n';
    numara_ += 10;
  }

 private:
  std::string& s_;
  int numara_ = 10;
};

const Takim* takimBul(const std::vector<Takim>& takimlar, uint32_t numara) {
  for (const Takim& t : takimlar)
    if (static_cast<int64_t>(t.numara) == static_cast<int64_t>(numara)) return &t;
  return nullptr;
}

bool yaziliyor(const CamIslem& i) { return i.aktif && !i.yol.bos(); }

// World to machining axis system: the axes made unit length (a zero axis falls back to the world's).
struct Cerceve {
  Vec3<double> o{}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

  explicit Cerceve(const NcCercevesi* c) {
    if (!c) return;
    o = c->orijin;
    const auto birim = [](Vec3<double> v, Vec3<double> yedek) {
      const double L = v.uzunluk();
      return L > 1e-9 ? v * (1.0 / L) : yedek;
    };
    x = birim(c->xEkseni, x);
    y = birim(c->yEkseni, y);
    z = birim(c->zEkseni, z);
  }
  Vec3<double> uygula(const Vec3<double>& p) const {
    const Vec3<double> d = p - o;
    return {d.nokta(x), d.nokta(y), d.nokta(z)};
  }
  // A world box in this system: its corners' box when the axes turn it.
  void kutu(const Vec3<double>& min, const Vec3<double>& maks, Vec3<double>& lo, Vec3<double>& hi) const {
    lo = {1e300, 1e300, 1e300};
    hi = {-1e300, -1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
      const Vec3<double> p =
          uygula({(k & 1) ? maks.x : min.x, (k & 2) ? maks.y : min.y, (k & 4) ? maks.z : min.z});
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
};

// Hole k's bottom (a height along the işlem's Z axis): its own, or the işlem's in a path that
// has none.
double delikTabani(const CamIslem& i, size_t k) {
  const std::vector<double>& t = i.yol.delikTabanlari;
  return k < t.size() && t.size() == i.yol.delikNoktalari.size() ? t[k] : i.altZ;
}

// The world point on the axis of the hole through world point w at height h of the işlem's axis
// system.
Vec3<double> delikEkseninde(const CamIslem& i, const Vec3<double>& w, double h) {
  const Vec3<double> l = i.cerceve.icine(w);
  return i.cerceve.disina({l.x, l.y, h});
}

// The canned cycle text of a drill işlem, cut to its limit; its Z and R are the first hole's.
std::string donguMetni(const CamIslem& i, const Cerceve& c) {
  SatirTamponu t;
  double f = i.dalmaIlerlemesi;
  switch (i.delikDongusu) {
    case 2:
      t << "G83";
      break;
    case 3:
      t << "G84";
      f = i.devir * i.disAdimi;
      break;
    case 4:
      t << "G85";
      break;
    case 5:
      t << "G82";
      break;
    default:
      t << "G81";
      break;
  }
  // Heights along the machining Z axis, measured over the first hole.
  const Vec3<double> p = i.yol.delikNoktalari.empty() ? Vec3<double>{} : i.yol.delikNoktalari.front();
  t << " Z";
  t.sabit(c.uygula(delikEkseninde(i, p, delikTabani(i, 0))).z, 3) << " R";
  t.sabit(c.uygula(delikEkseninde(i, p, i.geriCekmeZ)).z, 3);
  if (i.delikDongusu == 2) {
    t << " Q";
    t.sabit(i.peckDerinligi, 3);
  } else if (i.delikDongusu == 5) {
    t << " P";
    t.sabit(i.bekleme * 1000.0, 0);
  }
  t << " F";
  t.sabit(f, 1);
  return std::string(t.metin().substr(0, kDonguSiniri));
}

// Writes the sections' moves and follows the tool through the stock of each set-up.
class Yazici {
 public:
  Yazici(NcMetni& nc, NcDenetimi* denetim) : nc_(nc), denetim_(denetim) {}

  // A new section: its frame, tool and the stock map of its set-up.
  void bolumBasla(const NcBolumu& b, const Takim* takim) {
    cerceve_ = Cerceve(b.cerceve);
    ad_ = b.islem->ad;
    takim_ = takim ? haritaTakimi(*takim) : HaritaTakimi{};
    takimNo_ = takim ? takim->numara : 0;
    dalmaSiniri_ = b.dalmaSiniri;
    delme_ = b.delme;
    harita_ = nullptr;
    // In another set-up the tool stands where that set-up's machine put it: its place in this
    // frame is known again once a move gives it whole.
    if (b.cerceve != sonCerceve_) xyBiliniyor_ = zBiliniyor_ = false;
    sonCerceve_ = b.cerceve;
    if (!denetim_ || !b.cerceve || !b.cerceve->stokVar) return;
    for (auto& [c, h] : haritalar_)
      if (c == b.cerceve) harita_ = h.get();
    if (!harita_) {
      haritalar_.push_back({b.cerceve, cerceveStokHaritasi(*b.cerceve)});
      harita_ = haritalar_.back().second.get();
    }
    Vec3<double> lo, hi;
    cerceve_.kutu(b.cerceve->stokMin, b.cerceve->stokMaks, lo, hi);
    stokAlt_ = lo.z;
  }

  const Cerceve& cerceve() const { return cerceve_; }

  // "G00" to the given coordinates of the machining axis system; a missing axis keeps its value.
  void hizli(std::optional<double> x, std::optional<double> y, std::optional<double> z) {
    t_.temizle();
    t_ << "G00";
    if (x) t_ << " X", t_.sabit(*x, 3);
    if (y) t_ << " Y", t_.sabit(*y, 3);
    if (z) t_ << " Z", t_.sabit(*z, 3);
    Vec3<double> hedef{x.value_or(konum_.x), y.value_or(konum_.y), z.value_or(konum_.z)};
    if (x || y)
      hizliDenetle(hedef, xyBiliniyor_);
    else if (xyBiliniyor_)
      hizliDenetle(hedef, true);
    nc_.numarali(t_.metin());
    git(hedef, x.has_value() && y.has_value(), z.has_value());
    sonIlerleme_ = -1.0;
  }

  // The path's moves, each in the machining axis system.
  void hamleler(const std::vector<Hamle>& hamleler) {
    sonIlerleme_ = -1.0;
    for (const Hamle& h : hamleler) {
      const Vec3<double> p = cerceve_.uygula(h.konum);
      if (h.tip == 0) {
        hizli(p.x, p.y, p.z);
        continue;
      }
      t_.temizle();
      t_ << "G01 X";
      t_.sabit(p.x, 3) << " Y";
      t_.sabit(p.y, 3) << " Z";
      t_.sabit(p.z, 3);
      const double f = etkinIlerleme(h.ilerleme);
      if (std::fabs(f - sonIlerleme_) > 0.5) {
        t_ << " F";
        t_.sabit(f, 1);
        sonIlerleme_ = f;
      }
      if (harita_ && xyBiliniyor_ && zBiliniyor_) kesmeDenetle(konum_, p);
      nc_.numarali(t_.metin());
      if (harita_ && xyBiliniyor_ && zBiliniyor_) harita_->kes(konum_, p, takim_);
      git(p, true, true);
    }
  }

  // The canned cycle over the hole points: each hole is reached at the current height, entered
  // at the retract plane and drilled to its own bottom (G98 brings the tool back up). The cycle's Z
  // is modal: a hole line carries it only where it differs from the last one written.
  void delikler(const CamIslem& i, const std::string& dongu) {
    const double bas = konum_.z;
    const std::vector<Vec3<double>>& noktalar = i.yol.delikNoktalari;
    SatirTamponu z, sonZ;
    for (size_t k = 0; k < noktalar.size(); ++k) {
      const Vec3<double>& w = noktalar[k];
      const Vec3<double> p = cerceve_.uygula(w);
      const Vec3<double> R = cerceve_.uygula(delikEkseninde(i, w, i.geriCekmeZ));
      const Vec3<double> Z = cerceve_.uygula(delikEkseninde(i, w, delikTabani(i, k)));
      z.temizle();
      z.sabit(Z.z, 3);
      t_.temizle();
      if (k == 0) t_ << "G98 " << dongu << ' ';
      t_ << 'X';
      t_.sabit(p.x, 3) << " Y";
      t_.sabit(p.y, 3);
      if (k > 0 && z.metin() != sonZ.metin()) t_ << " Z" << z.metin();
      sonZ.temizle();
      sonZ << z.metin();
      const Vec3<double> ust{p.x, p.y, bas};
      hizliDenetle(ust, xyBiliniyor_);
      git(ust, true, true);
      hizliDenetle({p.x, p.y, R.z}, true);
      if (harita_ && Z.z < stokAlt_ - 1e-6)
        denetim_->delikler.push_back({ad_, nc_.siradaki(), {p.x, p.y, Z.z}, stokAlt_});
      // The cycle's strokes from the retract plane: a peck cycle's each a peck deeper, else one.
      const double Q = i.delikDongusu == 2 && i.peckDerinligi > 0.05 ? i.peckDerinligi : 1e300;
      for (double h = R.z; harita_ && h > Z.z + 1e-9;) {
        h = std::max(Z.z, h - Q);
        darbe(R.z, h, p);
      }
      nc_.numarali(t_.metin());
    }
    nc_.numarali("G80");
  }

 private:
  void git(const Vec3<double>& p, bool xy, bool z) {
    konum_ = p;
    xyBiliniyor_ = xyBiliniyor_ || xy;
    zBiliniyor_ = zBiliniyor_ || z;
  }

  // A feed move from a to p (the line about to be written): a drill that goes below the stock's
  // bottom, and what the material still standing says of the cut.
  void kesmeDenetle(const Vec3<double>& a, const Vec3<double>& p) {
    if (delme_ && p.z < a.z && p.z < stokAlt_ - 1e-6)
      denetim_->delikler.push_back({ad_, nc_.siradaki(), p, stokAlt_});
    hukmuYaz(a, p);
  }

  // A cut from a to p judged against the material still standing: deeper than the tool reaches, a
  // plunge deeper than the step-down, a drill's stroke deeper than three diameters.
  void hukmuYaz(const Vec3<double>& a, const Vec3<double>& p) {
    const KesimHukmu h = harita_->kesimiDenetle(a, p, takim_, delme_ ? 0.0 : dalmaSiniri_);
    if (h.erisim > 0)
      denetim_->erisimler.push_back({ad_, nc_.siradaki(), p, h.erisim, takim_.kesiciBoyu, takimNo_});
    if (h.dalma > 0) denetim_->dalmalar.push_back({ad_, nc_.siradaki(), p, h.dalma, dalmaSiniri_});
    if (h.tekDarbe > 0) denetim_->derinDelikler.push_back({ad_, nc_.siradaki(), p, h.tekDarbe, 2 * takim_.r});
  }

  // One stroke of a canned cycle over (x, y) from height `bas` down to `z`: judged, then cut.
  void darbe(double bas, double z, const Vec3<double>& p) {
    const Vec3<double> a{p.x, p.y, bas}, b{p.x, p.y, z};
    hukmuYaz(a, b);
    harita_->kes(a, b, takim_);
  }

  // A rapid from where the tool stands (straight down or up to the target when its position is
  // not fully known yet) must not meet material.
  void hizliDenetle(const Vec3<double>& hedef, bool baslangicBiliniyor) {
    if (!harita_ || !zBiliniyor_) return;
    const Vec3<double> a = baslangicBiliniyor ? konum_ : Vec3<double>{hedef.x, hedef.y, konum_.z};
    Vec3<double> nerede;
    if (harita_->hizliCarpar(a, hedef, takim_, nerede))
      denetim_->carpmalar.push_back({ad_, nc_.siradaki(), nerede});
  }

  NcMetni& nc_;
  NcDenetimi* denetim_;
  detay::SatirTamponu t_;
  Cerceve cerceve_{nullptr};
  std::string ad_;
  HaritaTakimi takim_;
  int32_t takimNo_ = 0;
  StokHaritasi* harita_ = nullptr;
  double dalmaSiniri_ = 0, stokAlt_ = -1e300;
  bool delme_ = false;
  std::vector<std::pair<const NcCercevesi*, std::unique_ptr<StokHaritasi>>> haritalar_;
  const NcCercevesi* sonCerceve_ = nullptr;
  Vec3<double> konum_{};
  bool xyBiliniyor_ = false, zBiliniyor_ = false;
  double sonIlerleme_ = -1.0;
};

// Refuses the program before a line is written when a section to be written cannot be.
void takimlariDenetle(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar) {
  for (const NcBolumu& b : bolumler) {
    const CamIslem& i = *b.islem;
    if (!yaziliyor(i)) continue;
    if (std::string m = ncBolumuHatasi(b, takimlar); !m.empty()) throw GkodHatasi(m, i.kimlik, i.takimNo);
  }
}

}  // namespace

std::string ncBolumuHatasi(const NcBolumu& b, const std::vector<Takim>& takimlar) {
  const CamIslem& i = *b.islem;
  // A tool axis the set-up's frame does not have as Z: the path would run with the tool at
  // another angle than the one it was made for.
  const Cerceve c(b.cerceve);
  const double L = b.takimEkseni.uzunluk();
  const Vec3<double> a = L > 1e-9 ? b.takimEkseni * (1.0 / L) : Vec3<double>{0, 0, 1};
  if (a.nokta(c.z) < 1.0 - 1e-6) {
    char m[320];
    std::snprintf(m, sizeof m,
                  "\"%s\" işleminin takım ekseni (%.3f, %.3f, %.3f) parça "
                  "operasyonunun Z ekseni (%.3f, %.3f, %.3f) değil — 3+2 konum için Z ekseni bu "
                  "takım ekseni olan bir parça operasyonuna bağlayın",
                  i.ad.c_str(), a.x, a.y, a.z, c.z.x, c.z.y, c.z.z);
    return m;
  }
  if (takimBul(takimlar, i.takimNo)) return {};
  return "\"" + i.ad + "\" işleminin takımı (T" + std::to_string(i.takimNo) + ") kütüphanede yok";
}

double bolumGuvenliZ(const NcBolumu& b) {
  const CamIslem& i = *b.islem;
  // The same rule the paths were made by: the set-up's safety plane unless the record sets its
  // own clearance.
  const NcCercevesi* c = b.cerceve && !b.cerceve->yalnizDenetim ? b.cerceve : nullptr;
  if (c && !i.guvenliZKendi) return c->guvenlikDuzlemi;
  if (b.guvenliCercevede) return i.guvenliZ;
  const Vec3<double> ilk = !i.yol.hamleler.empty()         ? i.yol.hamleler.front().konum
                           : !i.yol.delikNoktalari.empty() ? i.yol.delikNoktalari.front()
                                                           : Vec3<double>{};
  return Cerceve(c).uygula({ilk.x, ilk.y, i.guvenliZ}).z;
}

std::unique_ptr<StokHaritasi> cerceveStokHaritasi(const NcCercevesi& c, double* stokAlt) {
  if (!c.stokVar) return nullptr;
  Vec3<double> lo, hi;
  Cerceve(&c).kutu(c.stokMin, c.stokMaks, lo, hi);
  if (stokAlt) *stokAlt = lo.z;
  return std::make_unique<StokHaritasi>(lo, hi);
}

Vec3<double> makineKoordinati(const NcCercevesi* cerceve, const Vec3<double>& p) {
  return Cerceve(cerceve).uygula(p);
}

std::string ncYorumMetni(std::string_view metin) {
  std::string r;
  r.reserve(metin.size());
  for (size_t i = 0; i < metin.size();) {
    const unsigned char c = static_cast<unsigned char>(metin[i]);
    if (c < 0x80) {
      if (c == '(')
        r += '[';
      else if (c == ')')
        r += ']';
      else if (c == ';')
        r += ',';
      else if (c < 0x20 || c == 0x7F)
        r += ' ';
      else
        r += static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t k = 0;
    const size_t n = utf8Coz(metin, i, k);
    r += n ? asciiKarsilik(k) : "?";
    i += n ? n : 1;
  }
  return r;
}

bool ayniIsSifiri(const NcCercevesi& a, const NcCercevesi& b) {
  const auto yakin = [](const Vec3<double>& u, const Vec3<double>& v, double t) { return (u - v).uzunluk() <= t; };
  return yakin(a.orijin, b.orijin, 1e-6) && yakin(a.xEkseni, b.xEkseni, 1e-9) &&
         yakin(a.yEkseni, b.yEkseni, 1e-9) && yakin(a.zEkseni, b.zEkseni, 1e-9);
}

std::string gkodUret(const std::vector<CamIslem>& islemler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi) {
  std::vector<NcBolumu> bolumler;
  bolumler.reserve(islemler.size());
  for (const CamIslem& i : islemler) bolumler.push_back({&i, islemTipAdi(i.tip)});
  return gkodUret(bolumler, takimlar, programAdi);
}

std::string gkodUret(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi, NcDenetimi* denetim) {
  takimlariDenetle(bolumler, takimlar);

  // The frame a section is written in; a frame that only holds a stock to check against is none.
  const auto yazimCercevesi = [](const NcBolumu& b) -> const NcCercevesi* {
    return b.cerceve && !b.cerceve->yalnizDenetim ? b.cerceve : nullptr;
  };
  size_t hamleSayisi = 0;
  const NcCercevesi* ilkCerceve = nullptr;
  for (const NcBolumu& b : bolumler)
    if (const CamIslem& i = *b.islem; yaziliyor(i)) {
      hamleSayisi += i.yol.hamleler.size() + i.yol.delikNoktalari.size();
      if (!ilkCerceve) ilkCerceve = yazimCercevesi(b);
      if (denetim && !(b.cerceve && b.cerceve->stokVar)) denetim->denetlenmeyenler.push_back(i.ad);
    }
  std::string s;
  s.reserve(256 + hamleSayisi * 48);
  NcMetni nc(s);
  Yazici yaz(nc, denetim);

  nc.duz("%");
  nc.duz("O0001 (" + ncYorumMetni(programAdi) + ")");
  if (denetim && !denetim->denetlenmeyenler.empty())
    nc.duz("(" +
           ncYorumMetni("UYARI: stok yok — " + std::to_string(denetim->denetlenmeyenler.size()) +
                        " bölümün hareketleri malzemeye karşı denetlenmedi") +
           ")");
  nc.numarali("G21 G90 G94 G17");
  // G54..G59; a value past them is written as G54.
  const auto ofset = [](const NcCercevesi* c) { return uint8_t(c && c->isOfseti < 6 ? c->isOfseti : 0); };
  uint8_t isOfseti = ofset(ilkCerceve);
  nc.numarali(isOfsetiAdi(isOfseti));

  int64_t sonTakim = -1;
  double sonGuvenliZ = 25.0;
  const NcCercevesi* sonCerceve = nullptr;
  // The first frame written under each work offset: a later set-up in another frame under the
  // same offset would run with the first one's zero.
  std::array<const NcCercevesi*, 6> ofsetCercevesi{};
  std::vector<const NcCercevesi*> ofsetiUyarilan;
  SatirTamponu t;
  for (const NcBolumu& b : bolumler) {
    const CamIslem& i = *b.islem;
    if (!yaziliyor(i)) continue;
    const NcCercevesi* c = yazimCercevesi(b);
    // Another set-up is a re-clamp: the spindle stops over the last one's safety plane and the
    // program waits, naming the set-up and work offset that come next.
    if (c && sonCerceve && c != sonCerceve) {
      nc.numarali("M05");
      yaz.hizli(std::nullopt, std::nullopt, std::max(sonCerceve->guvenlikDuzlemi, sonGuvenliZ));
      const std::string ad = c->ad.empty() ? std::string("Parça Operasyonu") : c->ad;
      nc.numarali(
          "M00 (" +
          ncYorumMetni("SONRAKI KURULUM: " + ad + " - " + isOfsetiAdi(ofset(c)) + " - parçayı bağlayın") +
          ")");
    }
    nc.duz("(" + ncYorumMetni(std::string("=== ") + i.ad + " — " + b.tipAdi + " ===") + ")");
    if (!b.uyari.empty()) {
      nc.duz("(" + ncYorumMetni("UYARI: " + b.uyari) + ")");
      if (denetim) denetim->uyarilar.push_back({i.ad, nc.siradaki(), b.uyari});
    }
    if (c) {
      const NcCercevesi*& ilk = ofsetCercevesi[ofset(c)];
      if (!ilk) {
        ilk = c;
      } else if (ilk != c && !ayniIsSifiri(*ilk, *c) &&
                 std::find(ofsetiUyarilan.begin(), ofsetiUyarilan.end(), c) == ofsetiUyarilan.end()) {
        ofsetiUyarilan.push_back(c);
        const std::string m = std::string(isOfsetiAdi(ofset(c))) + " başka bir eksen sistemindeki \"" + ilk->ad +
                              "\" kurulumunda da kullanılıyor: her kuruluma kendi iş sıfırını verin";
        nc.duz("(" + ncYorumMetni("UYARI: " + m) + ")");
        if (denetim) denetim->uyarilar.push_back({i.ad, nc.siradaki(), m});
      }
    }
    if (c && ofset(c) != isOfseti) {
      isOfseti = ofset(c);
      nc.numarali(isOfsetiAdi(isOfseti));
    }

    const Takim* takim = takimBul(takimlar, i.takimNo);
    yaz.bolumBasla(b, takim);
    if (takim->numara != sonTakim) {
      nc.numarali("M05");
      // The set-up's tool-change position: up first, then across.
      if (c) {
        yaz.hizli(std::nullopt, std::nullopt, c->takimDegisim.z);
        yaz.hizli(c->takimDegisim.x, c->takimDegisim.y, std::nullopt);
      }
      // The name is shortened so that the comment keeps its closing bracket within the line.
      t.temizle();
      t << 'T';
      t.tam(takim->numara) << " M06 (";
      const std::string ad = ncYorumMetni(takim->ad);
      const size_t yer = kSatirSiniri - t.metin().size() - 1;
      t << std::string_view(ad).substr(0, yer) << ')';
      nc.numarali(t.metin());
      sonTakim = takim->numara;
    }

    t.temizle();
    t << 'S';
    t.sabit(i.devir, 0) << " M03";
    nc.numarali(t.metin());
    const bool sogutma = !c || c->sogutma;
    if (sogutma) nc.numarali("M08");
    const double guvenli = bolumGuvenliZ(b);
    yaz.hizli(std::nullopt, std::nullopt, guvenli);
    sonGuvenliZ = guvenli;
    sonCerceve = c;

    if (i.tip == 2 && !i.yol.delikNoktalari.empty()) {
      const Vec3<double> p = yaz.cerceve().uygula(i.yol.delikNoktalari.front());
      yaz.hizli(p.x, p.y, std::nullopt);
      yaz.delikler(i, donguMetni(i, yaz.cerceve()));
    } else {
      yaz.hamleler(i.yol.hamleler);
    }
    if (sogutma) nc.numarali("M09");
  }

  nc.numarali("M05");
  // Back up: to the safety plane of the last set-up (at least 25 mm over the last clearance
  // without one).
  yaz.hizli(std::nullopt, std::nullopt,
            sonCerceve ? std::max(sonCerceve->guvenlikDuzlemi, sonGuvenliZ) : sonGuvenliZ + 25.0);
  nc.numarali("M30");
  nc.duz("%");
  return s;
}

}  // namespace zerka::cam
