/*
 * Turns the numeric codes used for CAM operations, tools, cycles and machines into Turkish display
 * text, and holds the rules that depend on a tool's type. Each name function passes its code to
 * one lookup template over a fixed table, so a table's order is the meaning of its codes. One
 * predicate decides which dimensions a tool type has; changing a tool's type and checking its
 * dimensions both ask it, so the two agree. Automatic tool names are built from the type label and
 * diameter, and are replaced later only while they still look automatic.
 */
#include "zerka/cam/katalog.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <initializer_list>

namespace zerka::cam {

namespace {

// N comes from the table itself, so the bound follows its length: code 22 in a table of 23 gives
// the last entry and code 23 gives "?". The result points to a string literal, so callers need not
// copy or free it.
template <size_t N>
const char* ad(const std::array<const char*, N>& tablo, uint8_t kod) {
  return kod < N ? tablo[kod] : "?";
}

// The index is the stored code, so a new type goes at the end; inserting one in the middle would
// rename every later code. The symbol table below is read with the same code and has to grow with
// it. If the array size is raised without adding the text, the last slot is a null pointer, which
// ad would return instead of "?".
constexpr std::array<const char*, 10> kIslemTipleri{"Profil",
                                                    "Cep",
                                                    "Delik",
                                                    "3D Kaba (Waterline)",
                                                    "3D Finiş (Paralel)",
                                                    "Kabadan Kalan (Rest)",
                                                    "Sweep Finiş",
                                                    "Advanced Finiş (Eğime Duyarlı)",
                                                    "Kontur Güdümlü",
                                                    "Kalan Finiş (Pencil)"};
constexpr std::array<const char*, 10> kIslemSimgeleri{"▭", "▣", "◉", "≋", "≡", "⧉", "↝", "◈", "◠", "✎"};

// These codes are also written as bare numbers in opTakimTipi here and in the switches of
// op_yolu.cpp, where any code above 5 counts as a hole operation. Reordering the list means
// changing those too.
constexpr std::array<const char*, 23> kOpTipleri{"Yüzey Tarama",
                                                 "Cep Boşaltma",
                                                 "Profil Kontur",
                                                 "Eğri Takip",
                                                 "Noktadan Noktaya",
                                                 "Dairesel Frezeleme",
                                                 "Punta Delme",
                                                 "Delme",
                                                 "Derin Delik",
                                                 "Talaş Kırma",
                                                 "Kılavuz Çekme",
                                                 "Ters Kılavuz",
                                                 "Diş Frezeleme (Kılavuzsuz)",
                                                 "Bara İşleme",
                                                 "Bara + Pah",
                                                 "Bara + Duraklama",
                                                 "Rayba",
                                                 "Silindirik Havşa",
                                                 "Konik Havşa",
                                                 "Pah",
                                                 "Ters Lamaj",
                                                 "T-Kanalı",
                                                 "Diş Frezeleme"};
constexpr std::array<const char*, 23> kOpSimgeleri{"▤", "▣", "▭", "◠", "⁚", "◎", "◈", "◉", "⇊", "⇅", "⌁", "⌐",
                                                   "≀", "○", "◔", "◑", "◍", "⊙", "▽", "◣", "⊚", "⊤", "≋"};

constexpr std::array<const char*, 3> kGirisTipleri{"Dikey Dalma", "Rampa", "Helisel"};
// The order matches what delikDongusuBul returns: for example, operation types 8 and 9 give 2, the
// G83 entry.
constexpr std::array<const char*, 6> kDelikDonguleri{"Punta (G81)",   "Delme (G81)", "Kademeli Delme (G83)",
                                                     "Kılavuz (G84)", "Rayba (G85)", "Havşa (G82)"};
constexpr std::array<const char*, 7> kHareketTipleri{"Yaklaşma",          "Geri Çekme",
                                                     "Bağlantı Yaklaşma", "Bağlantı Geri Çekme",
                                                     "Seviye İçi Dönüş",  "Seviyeler Arası Dönüş",
                                                     "Güvenlik Düzlemi"};
constexpr std::array<const char*, 4> kEksenKipleri{"Z Ekseni", "Yüzey Normali", "Düzlem", "Manuel (IJK)"};
// takimAlaniVar, takimTipiAyarla and opTakimTipi use these positions as plain numbers, from 0 for
// Parmak Freze to 15 for Lamaj.
constexpr std::array<const char*, 16> kTakimTipleri{
    "Parmak Freze",       "Küresel Freze",   "Torus Freze", "Konik Freze",   "Matkap",
    "Punta Matkap",       "Kılavuz",         "Rayba",       "Havşa",         "Kademeli Matkap",
    "Pah Frezesi",        "T-Kanal Frezesi", "Diş Frezesi", "Bara (Boring)", "Punta Matkap (Merkez)",
    "Lamaj (Counterbore)"};
constexpr std::array<const char*, 4> kKontrolculer{"Fanuc", "Heidenhain", "Siemens", "Genel"};
constexpr std::array<const char*, 3> kKinematikler{"3 Eksen", "3+2 Eksen", "5 Eksen"};
constexpr std::array<const char*, 6> kIsOfsetleri{"G54", "G55", "G56", "G57", "G58", "G59"};
constexpr std::array<const char*, 3> kStokTipleri{"Kutu", "Silindir", "Gövde Ofset"};

// Fields without a parameter here, such as the pitch, shank diameter and total length, keep the
// defaults of Takim.
Takim takim(int32_t numara, const char* ad, uint8_t tip, double cap, double koseR, double ucAcisi,
            double kesiciBoyu, int32_t agiz) {
  Takim t;
  t.numara = numara;
  t.ad = ad;
  t.tip = tip;
  t.cap = cap;
  t.koseYaricapi = koseR;
  t.ucAcisi = ucAcisi;
  t.kesiciBoyu = kesiciBoyu;
  t.agiz = agiz;
  return t;
}

}  // namespace

const char* islemTipAdi(uint8_t tip) { return ad(kIslemTipleri, tip); }
const char* islemTipSimgesi(uint8_t tip) { return ad(kIslemSimgeleri, tip); }
const char* opTipAdi(uint8_t tip) { return ad(kOpTipleri, tip); }
const char* opTipSimgesi(uint8_t tip) { return ad(kOpSimgeleri, tip); }
const char* girisTipAdi(uint8_t tip) { return ad(kGirisTipleri, tip); }
const char* delikDongusuAdi(uint8_t dongu) { return ad(kDelikDonguleri, dongu); }
const char* hareketTipAdi(uint8_t tip) { return ad(kHareketTipleri, tip); }
const char* takimEkseniKipAdi(uint8_t kip) { return ad(kEksenKipleri, kip); }
const char* takimTipAdi(uint8_t tip) { return ad(kTakimTipleri, tip); }
const char* kontrolcuAdi(uint8_t kontrolcu) { return ad(kKontrolculer, kontrolcu); }
const char* kinematikAdi(uint8_t kinematik) { return ad(kKinematikler, kinematik); }
const char* isOfsetiAdi(uint8_t ofset) { return ad(kIsOfsetleri, ofset); }
const char* stokTipAdi(uint8_t tip) { return ad(kStokTipleri, tip); }

// Maps an operation code, an index into kOpTipleri, to the tool type that suits it, an index into
// kTakimTipleri. Code 8 (Derin Delik) gives 4, Matkap.
uint8_t opTakimTipi(uint8_t opTip) {
  switch (opTip) {
    case 6:
      return 5;  // Punta Delme: Punta Matkap
    case 4:
    case 7:
    case 8:
    case 9:
      return 4;  // point to point and the drilling cycles: Matkap
    case 10:
    case 11:
      return 6;  // tapping: Kılavuz
    case 12:
    case 22:
      return 12;  // thread milling: Diş Frezesi
    case 13:
    case 14:
    case 15:
      return 13;  // boring: Bara
    case 16:
      return 7;  // Rayba
    case 17:
    case 20:
      return 15;  // counterbores: Lamaj
    case 18:
      return 8;  // Konik Havşa: Havşa
    case 19:
      return 10;  // Pah: Pah Frezesi
    case 21:
      return 11;  // T-Kanalı: T-Kanal Frezesi
    // Reached by the milling codes 0 to 3 and 5, and by any code past 22: all get type 0, Parmak
    // Freze.
    default:
      return 0;
  }
}

// Builds a new list on each call, so the caller may edit its copy. The tool numbers 1 to 10 are
// unique, which benzersizTakimAdi relies on to tell a tool from the others. The ball mill's corner
// radius is half its diameter (3 for Ø6), the same rule takimTipiAyarla applies.
std::vector<Takim> varsayilanTakimlar() {
  return {
      takim(1, "Parmak Freze Ø10", 0, 10, 0, 0, 50, 4), takim(2, "Parmak Freze Ø6", 0, 6, 0, 0, 40, 3),
      takim(3, "Küresel Ø6", 1, 6, 3, 0, 40, 2),        takim(4, "Torus Ø10 R1", 2, 10, 1, 0, 50, 4),
      takim(5, "Punta Ø8 90°", 5, 8, 0, 90, 40, 2),     takim(6, "Matkap Ø5", 4, 5, 0, 118, 60, 2),
      takim(7, "Matkap Ø8.5", 4, 8.5, 0, 118, 70, 2),   takim(8, "Kılavuz M10", 6, 10, 0, 0, 60, 1),
      takim(9, "Rayba Ø10", 7, 10, 0, 0, 60, 6),        takim(10, "Havşa 90°", 8, 12, 0, 90, 40, 1),
  };
}

// A function-local static is initialised once even when two threads arrive together.
const std::vector<IsMalzemesi>& malzemeKatalogu() {
  static const std::vector<IsMalzemesi> katalog{
      {"Alüminyum", 300, 0.1}, {"Yumuşak Çelik", 120, 0.06}, {"Alaşımlı Çelik", 90, 0.05},
      {"Paslanmaz", 70, 0.04}, {"Döküm Demir", 100, 0.08},   {"Pirinç", 200, 0.1},
      {"Bakır", 180, 0.09},    {"Titanyum", 45, 0.04},       {"Plastik", 400, 0.15},
      {"Ahşap", 500, 0.2},
  };
  return katalog;
}

// Spindle speed is the cutting speed in m/min, times 1000 for millimetres, over the circumference;
// the feed is feed per tooth times teeth times speed. With vc 120, fz 0.06, a 10 mm diameter and 4
// teeth that gives about 3820 rev/min and 917 mm/min.
KesmeVerisi kesmeVerisiHesapla(const IsMalzemesi& malzeme, double cap, int agiz) {
  KesmeVerisi v;
  // Written as a negation so that NaN is caught along with zero and negative diameters; the result
  // then keeps the defaults of KesmeVerisi and nothing is divided by zero.
  if (!(cap > 0.0)) return v;
  v.devir = malzeme.vc * 1000.0 / (3.141592653589793 * cap);
  v.ilerleme = malzeme.fz * static_cast<double>(agiz) * v.devir;
  return v;
}

// Tells whether a tool type uses a given dimension. Dimensions that apply to every type, such as
// the diameter and cutter length, have no case here; takimOlcuHatasi checks them unconditionally.
// A new tool type has to be added to each list it belongs to, or its values are reset on a type
// change and left out of the check.
bool takimAlaniVar(uint8_t tip, TakimAlani alan) {
  const auto icinde = [tip](std::initializer_list<int> tipler) {
    return std::find(tipler.begin(), tipler.end(), int(tip)) != tipler.end();
  };
  switch (alan) {
    case TakimAlani::KoseYaricapi:
      return icinde({1, 2, 11});
    case TakimAlani::UstKesimYaricapi:
      return tip == 11;
    case TakimAlani::GirisCapi:
      return icinde({3, 7, 8, 10, 15});
    case TakimAlani::KademeCapi2:
    case TakimAlani::KademeCapi3:
    case TakimAlani::KademeBoyu2:
    case TakimAlani::TaperAcisi:
      return tip == 9;
    case TakimAlani::KademeBoyu1:
      return icinde({9, 15});
    // The cone mill's cutter is made from its tip angle, so the cone shows it too.
    case TakimAlani::UcAcisi:
      return icinde({3, 4, 5, 8, 9, 10, 14});
    case TakimAlani::Aci2:
      return icinde({9, 14});
    case TakimAlani::Hatve:
      return icinde({6, 12});
  }
  return false;
}

// Changes the type and puts the dimensions the new type lacks back to their defaults, so that no
// value from the old type lingers unseen. Dimensions both types have are kept: going from a torus
// (2) to a T-slot cutter (11) keeps the corner radius but resets the tip angle.
void takimTipiAyarla(Takim& t, uint8_t tip) {
  t.tip = tip;
  // A default-constructed tool serves as the source of the reset values, so they follow the
  // defaults of Takim.
  const Takim yeni;
  const auto sifirla = [&](TakimAlani a, double& deger, double varsayilan) {
    if (!takimAlaniVar(tip, a)) deger = varsayilan;
  };
  sifirla(TakimAlani::KoseYaricapi, t.koseYaricapi, yeni.koseYaricapi);
  sifirla(TakimAlani::UstKesimYaricapi, t.ustKesimYaricapi, yeni.ustKesimYaricapi);
  sifirla(TakimAlani::GirisCapi, t.girisCapi, yeni.girisCapi);
  sifirla(TakimAlani::KademeCapi2, t.kademeCapi2, yeni.kademeCapi2);
  sifirla(TakimAlani::KademeCapi3, t.kademeCapi3, yeni.kademeCapi3);
  sifirla(TakimAlani::KademeBoyu1, t.kademeBoyu1, yeni.kademeBoyu1);
  sifirla(TakimAlani::KademeBoyu2, t.kademeBoyu2, yeni.kademeBoyu2);
  sifirla(TakimAlani::UcAcisi, t.ucAcisi, yeni.ucAcisi);
  sifirla(TakimAlani::Aci2, t.aci2, yeni.aci2);
  sifirla(TakimAlani::TaperAcisi, t.taperAcisi, yeni.taperAcisi);
  sifirla(TakimAlani::Hatve, t.hatve, yeni.hatve);
  // A ball's corner radius is not free but half the diameter. This comes after the resets, which
  // leave the radius alone for type 1 and so could keep a torus's smaller one.
  if (tip == 1) t.koseYaricapi = 0.5 * t.cap;
  // The old type may have left an angle that is meaningless for a pointed tool, such as the 0 of
  // an end mill. The range is the one takimOlcuHatasi demands, so the new type does not start out
  // with an angle error.
  if (takimAlaniVar(tip, TakimAlani::UcAcisi) && !(t.ucAcisi > 0 && t.ucAcisi < 180))
    t.ucAcisi = yeni.ucAcisi;
}

std::string takimOtomatikAdi(const std::string& tipEtiketi, double cap) {
  // "%g" drops trailing zeros and keeps six significant digits, so 10.0 is written "10" and 8.5
  // "8.5"; that always fits in 32 characters.
  char c[32];
  std::snprintf(c, sizeof c, "%g", cap);
  return tipEtiketi + " Ø" + c;
}

std::string takimOtomatikAdi(const Takim& t) { return takimOtomatikAdi(takimTipAdi(t.tip), t.cap); }

// onceki has to be a copy of the tool taken before its type or diameter changed, because the old
// automatic name is rebuilt from it. The match is exact: a name the user typed stays, and so does
// a numbered one such as "Matkap Ø5 (2)", which the overload taking a list of bases recognises.
void takimAdiniGuncelle(Takim& t, const Takim& onceki) {
  if (t.ad.empty() || t.ad == takimOtomatikAdi(onceki)) t.ad = takimOtomatikAdi(t);
}

bool otomatikAdMi(const std::string& ad, const std::string& taban) {
  if (ad == taban) return true;
  // "taban (n)" with n a number of its own: "Parmak Freze Ø10 (2)".
  if (ad.size() < taban.size() + 4 || ad.compare(0, taban.size(), taban) != 0) return false;
  if (ad.compare(taban.size(), 2, " (") != 0 || ad.back() != ')') return false;
  // Takes what stands between " (" and ")", three characters less than the whole suffix; the
  // length test above ensures at least one is there.
  const std::string n = ad.substr(taban.size() + 2, ad.size() - taban.size() - 3);
  // std::to_string writes no leading zero, so "(02)" must have been typed by hand and is not taken
  // as automatic.
  return !n.empty() && n[0] != '0' && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns the base name, or the base with the lowest free number from 2 up. If other tools are
// called "Matkap Ø5" and "Matkap Ø5 (2)", the result is "Matkap Ø5 (3)". The tool with the given
// number is skipped, so its own present name does not count as taken.
std::string benzersizTakimAdi(const std::string& taban, const std::vector<Takim>& takimlar, int32_t numara) {
  const auto kullaniliyor = [&](const std::string& ad) {
    return std::any_of(takimlar.begin(), takimlar.end(),
                       [&](const Takim& k) { return k.numara != numara && k.ad == ad; });
  };
  if (!kullaniliyor(taban)) return taban;
  // Ends because the list is finite: with k tools, at most k candidates can be taken.
  for (int n = 2;; ++n) {
    std::string ad = taban + " (" + std::to_string(n) + ")";
    if (!kullaniliyor(ad)) return ad;
  }
}

// Renames the tool when its name is empty or derives from any of the former bases, numbered or
// not. As the tool itself is not counted as a clash, "X (2)" becomes plain "X" again once no other
// tool holds that name.
void takimAdiniGuncelle(Takim& t, const std::vector<std::string>& oncekiTabanlar, const std::string& yeniTaban,
                        const std::vector<Takim>& takimlar) {
  const bool otomatik = t.ad.empty() || std::any_of(oncekiTabanlar.begin(), oncekiTabanlar.end(),
                                                    [&](const std::string& b) { return otomatikAdMi(t.ad, b); });
  if (otomatik) t.ad = benzersizTakimAdi(yeniTaban, takimlar, t.numara);
}

// Returns the first fault found as text for the user, or an empty string when there is none.
// Dimensions the type does not use are ignored, whatever they hold.
std::string takimOlcuHatasi(const Takim& t) {
  if (!(t.cap > 0)) return "Çap (D) sıfırdan büyük olmalı";
  const auto var = [&](TakimAlani a) { return takimAlaniVar(t.tip, a); };
  // The order of the rows decides which message appears when several lengths are negative. The
  // comparison below is negated, so NaN is reported as well.
  const struct {
    bool var;
    double deger;
    const char* ad;
  } uzunluklar[] = {{var(TakimAlani::KoseYaricapi), t.koseYaricapi, "Köşe yarıçapı (Rc)"},
                    {true, t.kesiciBoyu, "Kesici boyu (Lc)"},
                    {var(TakimAlani::KademeCapi2), t.kademeCapi2, "2. kademe çapı (Dc)"},
                    {var(TakimAlani::KademeCapi3), t.kademeCapi3, "3. kademe çapı (Dc2)"},
                    {var(TakimAlani::GirisCapi), t.girisCapi, "Giriş/alt çap (d)"},
                    {var(TakimAlani::KademeBoyu1), t.kademeBoyu1, "1. kademe boyu (l1)"},
                    {var(TakimAlani::KademeBoyu2), t.kademeBoyu2, "2. kademe boyu (l2)"},
                    {var(TakimAlani::UstKesimYaricapi), t.ustKesimYaricapi, "Üst kesim yarıçapı (Rc2)"},
                    {true, t.sapCapi, "Sap çapı (Ds)"},
                    {true, t.toplamBoy, "Toplam boy (L)"},
                    {var(TakimAlani::Hatve), t.hatve, "Hatve (P)"}};
  for (const auto& u : uzunluklar)
    if (u.var && !(u.deger >= 0)) return std::string(u.ad) + " negatif olamaz";
  // The small tolerance lets a radius of exactly half the diameter through despite rounding, as
  // every ball mill has: 5 passes for a 10 mm tool, 5.1 does not.
  if (var(TakimAlani::KoseYaricapi) && t.koseYaricapi > t.cap / 2 + 1e-9)
    return "Köşe yarıçapı (Rc) çapın yarısından (D/2) büyük olamaz";
  if (var(TakimAlani::UstKesimYaricapi) && t.ustKesimYaricapi > t.cap / 2 + 1e-9)
    return "Üst kesim yarıçapı (Rc2) çapın yarısından (D/2) büyük olamaz";
  if (var(TakimAlani::UcAcisi) && !(t.ucAcisi > 0 && t.ucAcisi < 180))
    return "Uç açısı 0° ile 180° arasında olmalı";
  return {};
}

}  // namespace zerka::cam
