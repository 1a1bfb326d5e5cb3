#include "zerka/cam/gkod.h"

#include <cmath>

#include "metin_tamponu.h"
#include "zerka/cam/katalog.h"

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

// The canned cycle text of a drill işlem, cut to its limit.
std::string donguMetni(const CamIslem& i) {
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
  t << " Z";
  t.sabit(i.altZ, 3) << " R";
  t.sabit(i.geriCekmeZ, 3);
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

void delikleriYaz(NcMetni& nc, const CamIslem& i) {
  const std::string dongu = donguMetni(i);
  SatirTamponu t;
  bool ilk = true;
  for (const Vec3<double>& p : i.yol.delikNoktalari) {
    t.temizle();
    if (ilk) t << "G98 " << dongu << ' ';
    t << 'X';
    t.sabit(p.x, 3) << " Y";
    t.sabit(p.y, 3);
    nc.numarali(t.metin());
    ilk = false;
  }
  nc.numarali("G80");
}

void hamleleriYaz(NcMetni& nc, const std::vector<Hamle>& hamleler) {
  SatirTamponu t;
  double sonIlerleme = -1.0;
  for (const Hamle& h : hamleler) {
    t.temizle();
    t << (h.tip == 0 ? "G00 X" : "G01 X");
    t.sabit(h.konum.x, 3) << " Y";
    t.sabit(h.konum.y, 3) << " Z";
    t.sabit(h.konum.z, 3);
    if (h.tip == 0) {
      sonIlerleme = -1.0;
    } else {
      const double f = etkinIlerleme(h.ilerleme);
      if (std::fabs(f - sonIlerleme) > 0.5) {
        t << " F";
        t.sabit(f, 1);
        sonIlerleme = f;
      }
    }
    nc.numarali(t.metin());
  }
}

// Refuses the program before a line is written when an işlem to be written has no tool.
void takimlariDenetle(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar) {
  for (const NcBolumu& b : bolumler) {
    const CamIslem& i = *b.islem;
    if (!yaziliyor(i) || takimBul(takimlar, i.takimNo)) continue;
    throw GkodHatasi("NC programı yazılamadı: \"" + i.ad + "\" işleminin takımı (T" +
                         std::to_string(i.takimNo) + ") kütüphanede yok",
                     i.kimlik, i.takimNo);
  }
}

}  // namespace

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

std::string gkodUret(const std::vector<CamIslem>& islemler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi) {
  std::vector<NcBolumu> bolumler;
  bolumler.reserve(islemler.size());
  for (const CamIslem& i : islemler) bolumler.push_back({&i, islemTipAdi(i.tip)});
  return gkodUret(bolumler, takimlar, programAdi);
}

std::string gkodUret(const std::vector<NcBolumu>& bolumler, const std::vector<Takim>& takimlar,
                     const std::string& programAdi) {
  takimlariDenetle(bolumler, takimlar);

  size_t hamleSayisi = 0;
  for (const NcBolumu& b : bolumler)
    if (const CamIslem& i = *b.islem; yaziliyor(i))
      hamleSayisi += i.yol.hamleler.size() + i.yol.delikNoktalari.size();
  std::string s;
  s.reserve(256 + hamleSayisi * 48);
  NcMetni nc(s);

  nc.duz("%");
  nc.duz("O0001 (" + ncYorumMetni(programAdi) + ")");
  nc.numarali("G21 G90 G94 G17");
  nc.numarali("G54");

  int64_t sonTakim = -1;
  double sonGuvenliZ = 25.0;
  SatirTamponu t;
  for (const NcBolumu& b : bolumler) {
    const CamIslem& i = *b.islem;
    if (!yaziliyor(i)) continue;
    nc.duz("(" + ncYorumMetni(std::string("=== ") + i.ad + " — " + b.tipAdi + " ===") + ")");

    const Takim* takim = takimBul(takimlar, i.takimNo);
    if (takim->numara != sonTakim) {
      nc.numarali("M05");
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
    nc.numarali("M08");
    t.temizle();
    t << "G00 Z";
    t.sabit(i.guvenliZ, 3);
    nc.numarali(t.metin());
    sonGuvenliZ = i.guvenliZ;

    if (i.tip == 2 && !i.yol.delikNoktalari.empty()) {
      const Vec3<double>& p = i.yol.delikNoktalari.front();
      t.temizle();
      t << "G00 X";
      t.sabit(p.x, 3) << " Y";
      t.sabit(p.y, 3);
      nc.numarali(t.metin());
      delikleriYaz(nc, i);
    } else {
      hamleleriYaz(nc, i.yol.hamleler);
    }
    nc.numarali("M09");
  }

  nc.numarali("M05");
  t.temizle();
  t << "G00 Z";
  t.sabit(sonGuvenliZ + 25.0, 3);
  nc.numarali(t.metin());
  nc.numarali("M30");
  nc.duz("%");
  return s;
}

}  // namespace zerka::cam
