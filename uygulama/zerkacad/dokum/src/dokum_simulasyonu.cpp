#include "zerka/dokum/dokum_simulasyonu.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/hizli_dolum.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/katilasma.h"
#include "zerka/dokum/katilasma_gpu.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka::dokum {

DokumSimulasyonu::DokumSimulasyonu(VarlikId varlik)
    : DokumanNesnesi(varlik), alasim(alasimAlSi7Mg()), kalip(kalipSilikaKum()) {}

std::string DokumSimulasyonu::ad() const { return adMetni.empty() ? "Döküm Simülasyonu" : adMetni; }

DokumSimulasyonu* simulasyonBul(Dunya& dunya, VarlikId id) {
  return dynamic_cast<DokumSimulasyonu*>(nesneBul(dunya, id));
}

std::string sphTeslimMetni(const SphDolumSonuc& s) {
  if (!s.sphSonucu) return {};
  if (!s.teslimEksik) return "Tam";
  const double eksik = s.dokulenKutle > 0.0 ? 100.0 * (1.0 - s.kutle / s.dokulenKutle) : 0.0;
  return fmt::format("Uyarı: dökülen kütlenin %{:.1f}'i kalıba girmedi (giriş doldu)", eksik);
}

bool sphBasmaSinirli(const SphDolumSonuc& s) {
  if (!s.sphSonucu || s.basmaUstuHucre == 0) return false;
  if (s.bitis == SPH_BITIS_SEVIYEDE) return true;
  // A result stored before the balance was kept named the head for every run that stopped short.
  return s.kaviteAlir < 0.0 &&
         (s.bitis == SPH_BITIS_TIKANDI || s.bitis == SPH_BITIS_DURDU || s.bitis == SPH_BITIS_SURE);
}

std::string sphBasmaSeviyesiMetni(double seviye, Vec3<float> yercekimi) {
  const Vec3<double> g{yercekimi.x, yercekimi.y, yercekimi.z};
  const double u = g.uzunluk();
  if (u < 1e-6 || (g / u).z < -0.999999) return fmt::format("z = {:.0f} mm", seviye);
  return fmt::format("h = {:.0f} mm", seviye);
}

bool erisimSeviyesi(const DokumSimulasyonu& s, double& seviye) {
  const SphDolumSonuc& r = s.sphSonuc;
  if (r.sphSonucu) {
    seviye = r.basmaSeviyesi;
    return r.basmaUstuHucre > 0;
  }
  seviye = s.dolum.erisimSeviyesi;
  return s.dolum.gecerli && s.dolum.erisimSinirli;
}

namespace {
// Calls f(x, y, z, c, u) for every cell the metal never reached and no air holds, with u its
// centre's height along up under the result's set-up's gravity (model units). The caller checked
// that the arrival times cover the lattice.
template <class F>
void kuruHucreler(const DokumSimulasyonu& s, F&& f) {
  const VoxelKafes& k = s.kafes;
  const DolumSonuc& d = s.dolum;
  const uint32_t N = k.hucreSayisi();
  const Vec3<float>& yon = sonucunKurulumu(s).yercekimiYonu;
  Vec3<double> g{yon.x, yon.y, yon.z};
  g = g.uzunlukKare() > 1e-12 ? g / g.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
  const bool kilitli = d.havaKilitli.size() == N, kapan = d.havaKapani.size() == N;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        const uint32_t c = k.indeks(x, y, z);
        if (d.varisZamani[c] >= 0.0 || (kilitli && d.havaKilitli[c]) || (kapan && d.havaKapani[c])) continue;
        f(x, y, z, c, -g.nokta(k.hucreMerkezi(x, y, z)));
      }
}

// The metal cells over the inlets' reach left empty (not air-locked): their count, and the metal
// the core cells among them take, kg.
uint32_t ulasilamayanlar(const DokumSimulasyonu& s, double* kutle) {
  const VoxelKafes& k = s.kafes;
  double seviye = 0.0;
  if (!erisimSeviyesi(s, seviye) || !k.gecerli() || s.dolum.varisZamani.size() != k.hucreSayisi()) return 0;
  uint32_t n = 0;
  kuruHucreler(s, [&](uint32_t, uint32_t, uint32_t, uint32_t c, double u) {
    if (!k.metalMi(c) || u <= seviye) return;
    ++n;
    if (kutle && k.iceriMi(c)) *kutle += k.hucreHacmi() * s.alasim.yogunluk;
  });
  return n;
}
}  // namespace

uint32_t ulasilamayanHucre(const DokumSimulasyonu& s) { return ulasilamayanlar(s, nullptr); }

double ulasilamayanKutle(const DokumSimulasyonu& s) {
  double m = 0.0;
  ulasilamayanlar(s, &m);
  return m;
}

EksikDolumKarari eksikDolumKarari(const DokumSimulasyonu& s) {
  EksikDolumKarari k;
  const VoxelKafes& K = s.kafes;
  const DolumSonuc& d = s.dolum;
  const uint32_t N = K.hucreSayisi();
  if (!d.gecerli || !d.eksikDolum || !K.gecerli() || d.varisZamani.size() != N) return k;
  const uint32_t dolmayan = dolmayanHucre(K, d), ulasilamaz = ulasilamayanHucre(s);
  k.kuru = dolmayan - std::min(dolmayan, ulasilamaz);
  const SphDolumSonuc& r = s.sphSonuc;
  const double rho = s.alasim.yogunluk;
  if (k.kuru == 0 || !r.sphSonucu || !(r.kaviteAlir > 0.0) || r.partikulSayisi == 0 || !(rho > 0.0)) return k;
  k.teslim = r.kutle;
  k.kavite = r.kaviteMetali;
  k.alir = r.kaviteAlir;
  const double olcek = K.birimOlcek > 0.0 ? K.birimOlcek : 0.001;
  if (s.kesinDokumHacmi > 0.0 && s.kesinHacimImzasi == gatingImzasi(sonucunKurulumu(s)))
    k.kesin = s.kesinDokumHacmi * olcek * olcek * olcek * rho;
  // What the dry core cells under the head hold at the particles' packing (the radius of the
  // particles the run placed), a cell the level cuts by its share under it, as the balance counts.
  const double r0 = std::cbrt(r.kutle / rho / r.partikulSayisi / 0.8) / 2.0;
  double seviye = 0.0;
  const bool seviyeli = erisimSeviyesi(s, seviye);
  const double F = K.hucreBoyu;
  kuruHucreler(s, [&](uint32_t x, uint32_t y, uint32_t z, uint32_t c, double u) {
    if (!K.iceriMi(c)) return;
    const double pay = seviyeli ? std::clamp((seviye - (u - 0.5 * F)) / F, 0.0, 1.0) : 1.0;
    k.kuruAlir += pay * sphHucreDoluPayi(K, r0, x, y, z) * K.hucreHacmi() * rho;
  });
  k.kafesPayi = k.kesin > 0.0 && !r.teslimEksik && k.teslim >= (1.0 - kTeslimToleransi) * k.kesin &&
                k.kavite >= SPH_DOLU_ORANI * (k.alir - k.kuruAlir);
  return k;
}

std::string kafesPayiMetni(const EksikDolumKarari& k) {
  if (!k.kafesPayi || k.kuru == 0) return {};
  // Two significant digits of the smallest figure at least: a small casting's grams read as 0.00 kg.
  const double kucuk = std::min({k.teslim, k.kesin, k.kavite, k.alir, k.kuruAlir});
  const int b = kucuk > 0.0 ? std::clamp(1 - int(std::floor(std::log10(kucuk))), 2, 6) : 2;
  return fmt::format(
      "Kuru kalan {} hücre kafesin payı, eksik dolum değil: teslim edilen {:.{}f} kg (parçanın kesin metali "
      "{:.{}f} kg), kalıpta {:.{}f} kg; kafesin hücreleri {:.{}f} kg, kuru kalanlar {:.{}f} kg alır",
      k.kuru, k.teslim, b, k.kesin, b, k.kavite, b, k.alir, b, k.kuruAlir, b);
}

std::string sphTeslimSatiri(const SphDolumSonuc& s, Vec3<float> yercekimi) {
  std::string m = fmt::format("⚠ Metal eksik döküldü: teslim edilen {:.2f} / {:.2f} kg", s.kutle,
                              std::max(s.kurulumKutlesi, s.dokulenKutle));
  if (sphBasmaSinirli(s))
    m += fmt::format(" — girişin basma yüksekliği {}'ye kadar; üstündeki boşluk bu girişten dolamaz",
                     sphBasmaSeviyesiMetni(s.basmaSeviyesi, yercekimi));
  else if (s.bitis == SPH_BITIS_TIKANDI)
    m += " — giriş metal almadı";
  return m;
}

std::string sphDoluMetni(const SphDolumSonuc& s) {
  if (!s.sphSonucu || s.kaviteAlir < 0.0) return {};
  const bool dolu = s.bitis == SPH_BITIS_DOLDU || s.bitis == SPH_BITIS_SEVIYEDE;
  // Figures to two significant digits at least: a small casting's grams read as 0.02 kg.
  const double kucuk = std::min(s.kaviteMetali, s.kaviteAlir);
  const int basamak = kucuk > 0.0 ? std::clamp(1 - int(std::floor(std::log10(kucuk))), 2, 6) : 2;
  // The share full takes: under the inlets' head only the lower one, with the inlets refusing metal
  // (the pool at the level); elsewhere the lower one only where the inlets refused metal then.
  const double esik = s.basmaUstuHucre > 0 || (dolu && s.kaviteMetali < SPH_DOLU_ORANI * s.kaviteAlir)
                          ? SPH_RET_DOLU_ORANI
                          : SPH_DOLU_ORANI;
  return fmt::format("{}: {:.{}f} / {:.{}f} kg ({}; eşik %{:.0f}{})", dolu ? "doldu" : "dolmadı",
                     s.kaviteMetali, basamak, s.kaviteAlir, basamak,
                     s.basmaUstuHucre > 0
                         ? "basma seviyesinin altındaki metal ve o kısmın partikül dizilişinde aldığı"
                         : "kalıptaki metal ve kalıbın partikül dizilişinde aldığı",
                     100.0 * esik, esik < SPH_DOLU_ORANI ? ", girişler metal almıyorken" : "");
}

std::string sphBitisMetni(const SphDolumSonuc& s, uint32_t ulasmayan, Vec3<float> yercekimi) {
  switch (s.bitis) {
    case SPH_BITIS_DOLDU:
      return fmt::format("Durdu: kalıp doldu (t = {:.2f} s)", s.bitisAni);
    case SPH_BITIS_SEVIYEDE:
      // The pool stands as high as the inlets' head lifts it: they push no more in.
      return fmt::format(
          "Durdu: giriş daha fazla metal basamıyor — basma yüksekliği {}, üstü dolamaz (t = {:.2f} s)",
          sphBasmaSeviyesiMetni(s.basmaSeviyesi, yercekimi), s.bitisAni);
    case SPH_BITIS_TIKANDI:
      // A result stored before the balance was kept.
      if (sphBasmaSinirli(s))
        return fmt::format(
            "Durdu: giriş daha fazla metal basamıyor — basma yüksekliği {}, üstü dolamaz (t = {:.2f} s)",
            sphBasmaSeviyesiMetni(s.basmaSeviyesi, yercekimi), s.bitisAni);
      // The inlets take no metal, the fill stands still and the balance is short: the metal stands
      // in front of the inlets, under their head where the run has one.
      if (s.basmaUstuHucre > 0)
        return fmt::format(
            "Durdu: giriş metal almıyor — metal girişin önünde birikti, basma seviyesinin ({}) altında kaldı "
            "(t = {:.2f} s)",
            sphBasmaSeviyesiMetni(s.basmaSeviyesi, yercekimi), s.bitisAni);
      return fmt::format("Durdu: girişler tıkandı — metal girişlere ulaştı (t = {:.2f} s)", s.bitisAni);
    case SPH_BITIS_DURDU:
      return fmt::format("Durdu: döküm bitti, dolum ilerlemiyor (t = {:.2f} s)", s.bitisAni);
    case SPH_BITIS_SURE: {
      std::string m = fmt::format("Durdu: süre sınırı (t = {:.2f} s)", s.bitisAni);
      // Cells the metal did not reach by then: why the run stopped short of them.
      const uint32_t eksik = ulasmayan;
      // A result stored before the balance was kept: with cells over the inlets' head no later end
      // would fill them.
      if (eksik > 0 && sphBasmaSinirli(s))
        m += fmt::format(
            " — {} hücreye metal ulaşmadı; girişin basma yüksekliğinin ({}) üstü bu girişten dolamaz", eksik,
            sphBasmaSeviyesiMetni(s.basmaSeviyesi, yercekimi));
      else if (eksik > 0)
        m += fmt::format(
            " — {} hücreye metal ulaşmadı: benzetim bitiş zamanında (dökümün sonu + yarısı + 0.5 s) "
            "metal hâlâ akıyordu{}",
            eksik, s.teslimEksik ? "; dökülen metalin bir kısmı girişte bekledi" : "");
      return m;
    }
    case SPH_BITIS_IPTAL:
      return fmt::format("İptal edildi (t = {:.2f} s)", s.bitisAni);
    default:
      return {};
  }
}

std::string sphBitisMetni(const DokumSimulasyonu& s) {
  const uint32_t dolmayan = dolmayanHucre(s.kafes, s.dolum);
  const uint32_t ustte = sphBasmaSinirli(s.sphSonuc) ? 0 : ulasilamayanHucre(s);
  return sphBitisMetni(s.sphSonuc, dolmayan - std::min(dolmayan, ustte), sonucunKurulumu(s).yercekimiYonu);
}

double kaviteKutlesi(const VoxelKafes& k, const Alasim& a) {
  if (!k.gecerli() || k.hucreTuru.size() != k.hucreSayisi() || !(a.yogunluk > 0.0)) return 0.0;
  uint64_t n = 0;
  for (uint32_t h = 0; h < k.hucreSayisi(); ++h) n += k.iceriMi(h) ? 1 : 0;
  return double(n) * k.hucreHacmi() * a.yogunluk;
}

uint64_t kafesImzasi(const DokumSimulasyonu& s) {
  return (kurulumImzasi(s.kurulum) ^ (uint64_t(s.cozunurluk) * 0x9E3779B97F4A7C15ull)) | 1;
}

void kaviteGuncelle(DokumSimulasyonu& s, const geometri::BrepGovde& govde) {
  const uint64_t imza = kafesImzasi(s);
  if (!s.kafes.gecerli() || s.kafesKurulumu == imza || s.kaviteImzasi == imza || !govde.gecerli()) return;
  VoxelKafes k;
  Kalip kalip = s.kalip;
  s.kaviteImzasi = imza;
  s.kaviteHacmi = -1.0;
  s.kaviteKafesi = VoxelKafes{};
  if (!dokum::kafesHazirla(k, kalip, 0, s.cozunurluk, s.kurulum, govde, nullptr)) return;
  uint64_t n = 0;
  for (uint32_t c = 0; c < k.hucreSayisi(); ++c) n += k.iceriMi(c) ? 1 : 0;
  s.kaviteHacmi = double(n) * k.hucreHacmi();
  s.kaviteKafesi = std::move(k);
}

const VoxelKafes& tahminKafesi(const DokumSimulasyonu& s) {
  const uint64_t imza = kafesImzasi(s);
  const bool eski = s.kafesKurulumu != imza && s.kaviteImzasi == imza && s.kaviteKafesi.gecerli();
  return eski ? s.kaviteKafesi : s.kafes;
}

double otomatikGirisKutlesi(const DokumSimulasyonu& s) {
  double kavite = kaviteKutlesi(s.kafes, s.alasim);
  // The exact bodies' volume where it was measured for the set-up's gating as it stands.
  const double olcek = s.kafes.gecerli() && s.kafes.birimOlcek > 0.0 ? s.kafes.birimOlcek : 0.001;
  if (s.kesinDokumHacmi > 0.0 && s.kesinHacimImzasi == gatingImzasi(s.kurulum))
    kavite = s.kesinDokumHacmi * olcek * olcek * olcek * s.alasim.yogunluk;
  // A lattice laid out before the set-up's feeders or runners changed leaves them out: the cells
  // of the set-up as it stands.
  else if (kavite > 0.0 && s.kafesKurulumu != kafesImzasi(s) && s.kaviteImzasi == kafesImzasi(s) &&
           s.kaviteHacmi > 0.0)
    kavite = s.kaviteHacmi * s.alasim.yogunluk;
  if (!(kavite > 0.0)) return -1.0;
  double verilen = 0.0;
  uint32_t oto = 0;
  for (const DokumGiris& g : s.kurulum.girisler) {
    if (!g.aktif) continue;
    if (g.kutleOto)
      ++oto;
    else if (g.kutle > 0.0 && g.sure > 0.0)
      verilen += g.kutle;
  }
  return oto > 0 ? std::max(kavite - verilen, 0.0) / oto : 0.0;
}

DokumKurulum dokulecekKurulum(const DokumSimulasyonu& s) {
  DokumKurulum k = s.kurulum;
  const double oto = otomatikGirisKutlesi(s);
  if (oto < 0.0) return k;
  for (DokumGiris& g : k.girisler)
    if (g.kutleOto) g.kutle = oto;
  return k;
}

std::string dolumYaricapHatasi(const DokumSimulasyonu& s) {
  if (!s.sphDolum || !(s.sph.partikulYaricapi > 0.0)) return {};
  return sphYaricapHatasi(tahminKafesi(s), dokulecekKurulum(s), s.sph.partikulYaricapi);
}

std::string dokumSicakligiHatasi(const Alasim& a, double t) {
  if (!std::isfinite(t) || !(t > a.likidus))
    return fmt::format("Döküm sıcaklığı ({:.0f} °C) alaşımın likidüsünün ({:.0f} °C) üstünde olmalı", t,
                       a.likidus);
  return {};
}

std::string girdiHatasi(const DokumSimulasyonu& s) {
  const Alasim& a = s.alasim;
  const Kalip& k = s.kalip;
  auto pozitif = [](double x) { return std::isfinite(x) && x > 0.0; };
  if (!std::isfinite(a.likidus) || !std::isfinite(a.solidus) || a.solidus > a.likidus)
    return fmt::format("Alaşımın solidüsü ({:.0f} °C) likidüsünün ({:.0f} °C) üstünde", a.solidus, a.likidus);
  if (!pozitif(a.yogunluk) || !pozitif(a.ozgulIsi) || !pozitif(a.iletkenlik) || !(a.gizliIsi >= 0.0))
    return "Alaşımın yoğunluğu, özgül ısısı ve iletkenliği pozitif olmalı";
  if (!pozitif(k.yogunluk) || !pozitif(k.ozgulIsi) || !pozitif(k.iletkenlik) || !(k.htc >= 0.0))
    return "Kalıbın yoğunluğu, özgül ısısı ve iletkenliği pozitif olmalı";
  if (std::string h = dokumSicakligiHatasi(a, s.fdm.dokumSicakligi); !h.empty()) return h;
  if (!std::isfinite(k.baslangicSicakligi) || k.baslangicSicakligi >= a.solidus)
    return fmt::format("Kalıp sıcaklığı ({:.0f} °C) alaşımın solidüsünün ({:.0f} °C) altında olmalı",
                       k.baslangicSicakligi, a.solidus);
  if (!pozitif(s.etkinNiyamaEsigi())) return "Niyama eşiği pozitif olmalı";
  // An inlet that pours in no time pours nothing (a stored document can hold one).
  for (size_t i = 0; i < s.kurulum.girisler.size(); ++i)
    if (const DokumGiris& g = s.kurulum.girisler[i]; g.aktif && !pozitif(g.sure))
      return fmt::format("Giriş {} döküm süresi ({:.1f} s) pozitif olmalı", i + 1, g.sure);
  return {};
}

namespace {
// The machine's cost per unit of step work, measured once by the short fixed run
// (sphAdimMaliyetiOlcumu), 0 before it was; the user's settings file keeps it for the next start.
// A filling's own cost is not taken: it moved the estimate of the same set-up after each run (a
// deep pool's run costs more per unit than a shallow one's), and the last run's figure was read
// after a restart. Costs kept under "dokum.sph_adim_maliyeti" and "dokum.sph_is_maliyeti" were
// such run figures: not read.
double olculenSphMaliyeti = 0.0;
constexpr const char* SPH_MALIYET_ANAHTARI = "dokum.sph_kalibrasyon_maliyeti";

// The run's emission speeds and disc shares (sphYayimHizlari, sphDiskPaylari) for the estimate:
// kept for the lattice, inlets, alloy and particle size they were made for.
void yayimHizlari(const VoxelKafes& k, const DokumKurulum& kurulum, const Alasim& a, double r,
                  std::vector<double>& hizCikti, std::vector<double>& payCikti) {
  static std::mutex kilit;
  static std::vector<double> anahtar, hizlar, paylar;
  std::vector<double> yeni{double(k.nx), double(k.ny), double(k.nz), k.hucreBoyu, k.birimOlcek,
                           k.koken.x,    k.koken.y,    k.koken.z,    a.yogunluk,  r};
  uint64_t imza = 1469598103934665603ull;
  for (uint8_t t : k.hucreTuru) imza = (imza ^ t) * 1099511628211ull;
  yeni.push_back(double(imza >> 11));
  for (const DokumGiris& g : kurulum.girisler)
    yeni.insert(yeni.end(), {double(g.aktif), g.kutle, g.sure, g.gecikme, g.cap, g.konum.x, g.konum.y,
                             g.konum.z, g.yon.x, g.yon.y, g.yon.z});
  std::lock_guard<std::mutex> k0(kilit);
  if (yeni != anahtar) {
    hizlar = sphYayimHizlari(k, kurulum, a, r, &paylar);
    anahtar = std::move(yeni);
  }
  hizCikti = hizlar;
  payCikti = paylar;
}
}  // namespace

bool sphAdimMaliyetiBilinir() {
  if (olculenSphMaliyeti > 0.0) return true;
  const std::string kayitli = ayarOku(SPH_MALIYET_ANAHTARI, "");
  char* son = nullptr;
  const double m = kayitli.empty() ? 0.0 : std::strtod(kayitli.c_str(), &son);
  if (m > 0.0 && std::isfinite(m) && son && *son == '\0') olculenSphMaliyeti = m;
  return olculenSphMaliyeti > 0.0;
}

double sphAdimMaliyeti() { return sphAdimMaliyetiBilinir() ? olculenSphMaliyeti : SPH_ADIM_KALIBRASYONU; }

namespace {
std::atomic<uint64_t> sphOlcumSayaci{0};
std::atomic<bool> sphOlcumBasladi{false};

// Takes the cost and keeps it in the user's settings file, written in full: the next start reads
// back the very cost this one estimates with.
void maliyetiSakla(double m) {
  olculenSphMaliyeti = m;
  ayarYaz(SPH_MALIYET_ANAHTARI, fmt::format("{:.17g}", m));
}
}  // namespace

double sphAdimMaliyetiOlcumu() {
  sphOlcumSayaci.fetch_add(1, std::memory_order_relaxed);
  const SphAdimOlcumu o = sphAdimOlcumu();
  const double is = double(o.adim) * sphAdimIsi(o.partikul, o.duvar, o.hucre, o.gecis);
  return is > 0.0 && o.saniye > 0.0 && std::isfinite(o.saniye) ? o.saniye / is : 0.0;
}

uint64_t sphAdimMaliyetiOlcumSayisi() { return sphOlcumSayaci.load(); }

bool sphAdimMaliyetiOlcumuBaslat() { return !sphAdimMaliyetiBilinir() && !sphOlcumBasladi.exchange(true); }

void sphAdimMaliyetiOlcumuBitti(double maliyet) {
  // A failed measurement may be tried again.
  sphOlcumBasladi = false;
  if (!(maliyet > 0.0) || !std::isfinite(maliyet) || sphAdimMaliyetiBilinir()) return;
  maliyetiSakla(maliyet);
}

void sphAdimMaliyetiBelleginiSil() { olculenSphMaliyeti = 0.0; }

double sphAdimIsi(double partikul, double duvar, double hucre, double gecis) {
  const double g = gecis > 0.0 ? gecis : SPH_GECIS_VARSAYILANI;
  return partikul * (SPH_PARTIKUL_TABANI + SPH_GECIS_PAYI * g) + SPH_DUVAR_PAYI * duvar +
         SPH_HUCRE_PAYI * hucre + SPH_ADIM_SABITI;
}

double sphGecisTahmini(double derinlik, double sikisma, bool ortulu) {
  const double x = std::pow(std::max(0.0, derinlik), SPH_GECIS_DERINLIK_US) * std::max(0.0, sikisma);
  const double g = SPH_GECIS_KATSAYI * std::pow(x, SPH_GECIS_US) * (ortulu ? SPH_GECIS_ORTULU : 1.0);
  return std::max(SPH_GECIS_ASGARI, g);
}

double sphKosuIsi(const SphDolumSonuc& r) {
  return double(r.adimSayisi) * sphAdimIsi(r.ortalamaPartikul, double(r.sinirPartikulSayisi),
                                           double(r.varisZamani.size()), r.ortalamaGecis);
}

uint64_t metalKalipYuzu(const VoxelKafes& k) {
  if (!k.gecerli() || k.hucreTuru.size() != k.hucreSayisi()) return 0;
  // The core cells' faces towards any other cell: those the particle run lines with walls.
  uint64_t n = 0;
  for (uint32_t z = 0; z < k.nz; ++z)
    for (uint32_t y = 0; y < k.ny; ++y)
      for (uint32_t x = 0; x < k.nx; ++x) {
        if (!k.iceriMi(k.indeks(x, y, z))) continue;
        n += (x == 0 || !k.iceriMi(k.indeks(x - 1, y, z))) +
             (x + 1 == k.nx || !k.iceriMi(k.indeks(x + 1, y, z))) +
             (y == 0 || !k.iceriMi(k.indeks(x, y - 1, z))) +
             (y + 1 == k.ny || !k.iceriMi(k.indeks(x, y + 1, z))) +
             (z == 0 || !k.iceriMi(k.indeks(x, y, z - 1))) +
             (z + 1 == k.nz || !k.iceriMi(k.indeks(x, y, z + 1)));
      }
  return n;
}

std::vector<HavaGirisi> havaGirisleri(const DokumSimulasyonu& s) {
  std::vector<HavaGirisi> r;
  for (const DokumGiris& g : dokulecekKurulum(s).girisler)
    if (g.aktif) r.push_back({{g.konum.x, g.konum.y, g.konum.z}, girisHizi(g, s.alasim.yogunluk)});
  if (!r.empty()) return r;
  const OtomatikGiris o = otomatikGiris(s);
  if (o.gecerli) {
    const VoxelKafes& k = s.kafes;
    r.push_back({k.hucreMerkezi(o.hucre % k.nx, (o.hucre / k.nx) % k.ny, o.hucre / (k.nx * k.ny)), o.hiz});
  }
  return r;
}

namespace {
std::atomic<uint64_t> sphTahminSayaci{0};
}

uint64_t sphSureTahminiSayisi() { return sphTahminSayaci.load(); }

const SphSureTahmini& sphSureTahminiOnbellekli(SphTahminOnbellegi& o, const DokumSimulasyonu& s,
                                               double tahminiHucreBoyuMm, double saniyePerAdim) {
  const VoxelKafes& K = tahminKafesi(s);
  // Without a lattice the guessed cell edge is what the estimate reads of it.
  const double hucre = K.gecerli() ? 0.0 : tahminiHucreBoyuMm;
  // Both lattices are read: the cavity's from one, the automatic inlets' mass from `kafes`.
  const bool elYapimi = (s.kafes.gecerli() && s.kafes.nesil == 0) || (K.gecerli() && K.nesil == 0);
  if (o.dolu && !elYapimi && o.kafesNesli == s.kafes.nesil && o.kaviteNesli == s.kaviteKafesi.nesil &&
      o.kafesKurulumu == s.kafesKurulumu && o.kaviteImzasi == s.kaviteImzasi &&
      o.kaviteHacmi == s.kaviteHacmi && o.kesinDokumHacmi == s.kesinDokumHacmi &&
      o.kesinHacimImzasi == s.kesinHacimImzasi && o.tahminiHucreBoyu == hucre &&
      o.saniyePerAdim == saniyePerAdim && o.cozunurluk == s.cozunurluk && o.sph == s.sph &&
      o.alasim == s.alasim && o.kurulum == s.kurulum)
    return o.tahmin;
  o.tahmin = K.gecerli() ? sphSureTahmini(s, K.hucreBoyu, double(metalKalipYuzu(K)), saniyePerAdim)
                         : sphSureTahmini(s, tahminiHucreBoyuMm, 0.0, saniyePerAdim);
  o.dolu = !elYapimi;
  o.kafesNesli = s.kafes.nesil;
  o.kaviteNesli = s.kaviteKafesi.nesil;
  o.kafesKurulumu = s.kafesKurulumu;
  o.kaviteImzasi = s.kaviteImzasi;
  o.kaviteHacmi = s.kaviteHacmi;
  o.kesinDokumHacmi = s.kesinDokumHacmi;
  o.kesinHacimImzasi = s.kesinHacimImzasi;
  o.tahminiHucreBoyu = hucre;
  o.saniyePerAdim = saniyePerAdim;
  o.cozunurluk = s.cozunurluk;
  o.sph = s.sph;
  o.alasim = s.alasim;
  o.kurulum = s.kurulum;
  return o.tahmin;
}

namespace {
// The power of the share of its head left that an inlet pointing up under the pool pours at. Read
// from runs fed up through the middle of their floor, whose metal rises through the inlet's
// sprue to the level: a column 24 × 24 × 80 and a box 80 × 60 × 40 with a feeder (estimated
// steps 1.22× and 1.36× of the runs' at 1, 1.04× and 1.14× at 0.75, 1.87× and 2.10× at 1.5), a
// plate, a block with a feeder, a cup and an inverted T (0.68–1.48× at 1; 0.62–1.38× at 0.75).
// Near the level the runs pour more than the share left: a box 70 × 40 × 25 of 3.5 mm cells fed
// from below, opening 0.3 s late, poured 0.23, 0.17, 0.13 and 0.12 of its flow with 0.18, 0.11,
// 0.065 and 0.03 of its head left (powers 0.86 to 0.60) and stood blocked at 1.96 s; at 1 the
// estimate's pool never reached what the run holds blocked and told the end time (2.46 s), at
// 0.75 blocked at 2.05 s. With a full cavity ending the run at once, 0.75 holds that box at 24
// cells (full) at 1.03× of the run's steps, a column 20 × 20 × 80 fed through a Ø5 inlet at 1.03×
// and 1.12× (1.09× and 1.25× at 1) and a flange ring from below at 1.08× (1.16×).
constexpr double SPH_ALTTAN_US = 0.75;
// The share of a side inlet's flow the section in front of it lets through, particles of spacing
// `d` (model units): a particle's centre keeps half a spacing from a wall, so between the two walls
// closest together, b apart, the metal moves on b - d of the width and (b - d) / b of the flow
// passes. The section: the core cells half a cell in front of the inlet's centre (or up to two
// cells further), measured along each of the inlet disc's axes to the first cell that is not core;
// b the narrower; the widest of that section and those one and two cells further in. A channel
// (a runner, a thin wall) stays as narrow further in, while the cells first met at a curved face
// are the narrow tip of the lattice's steps: a cylinder Ø60 fed on its side at 4.5 mm cells met
// 9 mm there, a share of 0.67, against a run that poured 0.92 of its flow. 1 where the inlet
// faces no core cell.
double yanGirisKesitPayi(const VoxelKafes& K, const DokumGiris& g, double d) {
  const double F = K.hucreBoyu;
  const std::array<float, 9> R = girisDonusu(g.yon);
  const Vec3<double> yon{R[0], R[1], R[2]};
  Vec3<double> q;
  if (!sphGirisOnu(K, {g.konum.x, g.konum.y, g.konum.z}, yon, q)) return 1.0;
  // The narrower of the core's widths along the disc's two axes.
  const auto kesit = [&](const Vec3<double>& o) {
    double b = 1e300;
    for (int e = 1; e <= 2; ++e)
      b = std::min(b, sphCekirdekBoyu(K, o, {R[3 * e], R[3 * e + 1], R[3 * e + 2]}));
    return b;
  };
  double b = kesit(q);
  for (int i = 1; i <= 2; ++i)
    if (const Vec3<double> o = q + yon * (i * F); sphCekirdekte(K, o)) b = std::max(b, kesit(o));
  return std::clamp((b - d) / b, SPH_KESIT_ASGARI, 1.0);
}

}  // namespace

SphSureTahmini sphSureTahmini(const DokumSimulasyonu& s, double hucreBoyuMm, double metalYuzu,
                              double saniyePerAdim) {
  sphTahminSayaci.fetch_add(1, std::memory_order_relaxed);
  // The quantities the run itself derives: poured volume and the end time from the inlets, the
  // particle size from the cell edge and the metal the cavity takes.
  SphSureTahmini t;
  const SphDolumAyar& a = s.sph;
  const double kenar = hucreBoyuMm * 0.001;
  if (!(kenar > 0.0) || !(s.alasim.yogunluk > 0.0)) return t;
  const DokumKurulum kurulum = dokulecekKurulum(s);
  const VoxelKafes& K = tahminKafesi(s);
  // The cavity's lowest point along gravity, model units: the inlets' heights over it bound the
  // speeds the metal reaches.
  Vec3<double> g0{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  g0 = g0.uzunlukKare() > 1e-12 ? g0 / g0.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
  double taban = 0.0;
  bool tabanVar = false;
  if (K.gecerli() && K.hucreTuru.size() == K.hucreSayisi())
    for (uint32_t k = 0; k < K.nz; ++k)
      for (uint32_t j = 0; j < K.ny; ++j)
        for (uint32_t i = 0; i < K.nx; ++i)
          if (K.iceriMi(K.indeks(i, j, k))) {
            const double u = K.hucreMerkezi(i, j, k).nokta(g0) + 0.5 * K.hucreBoyu;
            taban = tabanVar ? std::max(taban, u) : u;
            tabanVar = true;
          }
  double V = 0.0, v2 = 0.0;
  for (const DokumGiris& g : kurulum.girisler)
    if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) V += g.kutle / s.alasim.yogunluk;
  if (V <= 0.0) return t;
  // An inlet the rising metal reaches stops: the cavity bounds what is poured.
  double alinan = V, kavite = 0.0;
  if (K.gecerli() && K.hucreTuru.size() == K.hucreSayisi()) {
    uint64_t metal = 0;
    for (uint32_t h = 0; h < K.hucreSayisi(); ++h) metal += K.metalMi(h) ? 1 : 0;
    if (metal > 0) alinan = std::min(V, double(metal) * kenar * kenar * kenar);
    kavite = kaviteKutlesi(K, s.alasim) / s.alasim.yogunluk;
  }
  const double r =
      K.gecerli() ? sphCalismaYaricapi(K, kurulum, a, kenar, alinan) : sphPartikulYaricapi(a, kenar, alinan);
  const double d = 2.0 * r, Vp = 0.8 * d * d * d;
  // The speeds the run's inlets place their metal at and the share of each disc's points the
  // walls leave (a disc they cut pours longer): with a lattice, as the run sets its emitters up.
  std::vector<double> yayim, diskPayi, akisPaylari;
  if (K.gecerli()) yayimHizlari(K, kurulum, s.alasim, r, yayim, diskPayi);
  size_t sira = 0;
  // Per pouring inlet, its emission speed and its height along up (model units): its metal falls
  // from there onto the pool.
  std::vector<std::pair<double, double>> dusenler;
  for (const DokumGiris& g : kurulum.girisler)
    if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) {
      // Without a lattice, the set-up's speed as the run pours it: its flow over its circle (the
      // set-up row's girisHizi), or without a diameter over the one point its disc then holds.
      // With its fall to the cavity's floor (the whole lattice before there is one) the fastest
      // metal of a run moves at about that: the run's time step follows it.
      const double butun =
          g.cap > 0.0 ? girisHizi(g, s.alasim.yogunluk) : g.kutle / s.alasim.yogunluk / g.sure * d / Vp;
      const double v = sira < yayim.size() ? yayim[sira] : butun;
      if (diskPayi.size() <= sira) diskPayi.push_back(1.0);
      akisPaylari.push_back(sphDiskAkisPayi(g, r));
      ++sira;
      t.girisHizi = std::max(t.girisHizi, v);
      const Vec3<double> p{g.konum.x, g.konum.y, g.konum.z};
      const double h = tabanVar ? std::max(0.0, taban - p.nokta(g0)) * K.hucreBoyuM() / K.hucreBoyu : 0.1;
      v2 = std::max(v2, v * v + 2.0 * std::max(a.yercekimi, 0.0) * h);
      dusenler.push_back({v, -p.nokta(g0)});
    }
  // The particles count the cavity full once they hold the share of it they can reach.
  const double doluPayi = kavite > 0.0 ? sphDoluPayi(K, r) : 0.0;
  if (kavite > 0.0) kavite *= doluPayi;
  // The inlets' head, as the run finds it: with cells above the level it lifts the metal to, the
  // inlets pour only into the part below, and ever slower as the pool rises towards the level.
  bool tikanir = false;
  SphBasmaSiniri basma;
  if (kavite > 0.0 && !yayim.empty()) {
    basma = sphBasmaSiniri(K, kurulum, s.alasim, r, a.yercekimi, yayim);
    t.basmaSeviyesi = basma.seviye;
    t.basmaUstuHucre = basma.ustHucre;
    const double ulasilir = basma.altHacim * sphSeviyeAltiDoluPayi(K, r, g0 * -1.0, basma.seviye);
    if (basma.sinirli && ulasilir < std::min(V, kavite)) {
      kavite = ulasilir;
      tikanir = true;
    }
  }
  // Inlets that all pour sideways from under the cavity's top, or all up from under it, pour more
  // slowly once the pool covers them, whatever their head: the pool's rise below models that too.
  bool ortulur = false;
  if (!tikanir && kavite > 0.0 && !yayim.empty() && V >= kavite) {
    bool yandan = true, asagidan = true;
    double ust = -1e300;
    const Vec3<double> yukari0 = g0 * -1.0;
    for (uint32_t h = 0; h < K.hucreSayisi(); ++h)
      if (K.iceriMi(h)) {
        const uint32_t i = h % K.nx, j = (h / K.nx) % K.ny, k = h / (K.nx * K.ny);
        ust = std::max(ust, yukari0.nokta(K.hucreMerkezi(i, j, k)));
      }
    for (const DokumGiris& g : kurulum.girisler)
      if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) {
        Vec3<double> y{g.yon.x, g.yon.y, g.yon.z};
        y = y.uzunlukKare() > 1e-12 ? y / y.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
        const Vec3<double> p{g.konum.x, g.konum.y, g.konum.z};
        const bool altta = yukari0.nokta(p) < ust;
        yandan = yandan && std::abs(y.nokta(g0)) < SPH_YANDAN_SINIRI && altta;
        asagidan = asagidan && y.nokta(g0) <= -SPH_YANDAN_SINIRI && altta;
      }
    ortulur = yandan || asagidan;
  }
  // Per pouring inlet, the share of its flow the cavity over it lets in (sphTavanPaylari): an inlet
  // pointing up under a section one layer deep places its metal that much more slowly, the points
  // it could not place going in after its pour, so its metal is in by its delay plus its pouring
  // time over that share. The run's default end counts that too.
  if (K.gecerli()) t.diskPaylari = diskPayi;
  t.akisPaylari = akisPaylari;
  // A disc the walls cut pours at that share of its flow too, and every disc at the share of the
  // set-up's flow its points carry at the set-up's speed (sphDiskAkisPayi).
  std::vector<double> akisPayi = sphTavanPaylari(K, kurulum, r);
  for (size_t i = 0; i < akisPayi.size() && i < diskPayi.size(); ++i) akisPayi[i] *= diskPayi[i];
  for (size_t i = 0; i < akisPayi.size() && i < akisPaylari.size(); ++i) akisPayi[i] *= akisPaylari[i];
  const double tDolum = sphDokumBitisi(kurulum, akisPayi);
  const double tBitis = a.bitisZamani > 0.0 ? a.bitisZamani : sphVarsayilanBitis(tDolum);
  // Per pouring inlet pointing down into a section under three particle spacings across, the
  // share of its flow that section lets through, as for a side inlet (yanGirisKesitPayi): a wall
  // two particles thick poured on its top takes the metal no faster. An open box 48 × 32 × 28 with
  // 4 mm walls of 4 mm cells, poured onto a wall's top with 2 mm particles, took half its flow
  // (full at 1.04 s against the 0.50 s told, 0.49× of its steps). Wider sections poured from above
  // take their whole flow (a sprue four spacings across, a box, a cube). The run's end time is not
  // moved by it.
  std::vector<double> akis = akisPayi;
  if (K.gecerli()) {
    const double dModel = d / K.hucreBoyuM() * K.hucreBoyu;
    size_t i = 0;
    for (const DokumGiris& g : kurulum.girisler)
      if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) {
        Vec3<double> y{g.yon.x, g.yon.y, g.yon.z};
        y = y.uzunlukKare() > 1e-12 ? y / y.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
        const double e = y.nokta(g0) >= SPH_YANDAN_SINIRI ? yanGirisKesitPayi(K, g, dModel) : 1.0;
        if (e < 2.0 / 3.0 && i < akis.size()) akis[i] *= e;
        ++i;
      }
  }
  const double tAkis = sphDokumBitisi(kurulum, akis);
  // The run stops once the cavity is full: the particles it then holds.
  const double dolan = kavite > 0.0 ? std::min(V, kavite) : alinan;
  t.partikul = dolan / Vp;
  // Two layers of wall particles at 1.5 r spacing on every metal face towards the mould.
  const double yuzBasina = std::ceil(kenar / (1.5 * r));
  t.duvar = metalYuzu * 2.0 * yuzBasina * yuzBasina;
  // The step is bounded by its largest value and by the CFL rule (0.4 d over the fastest speed)
  // at the speed the inlets and their fall allow.
  const double v = std::max(std::sqrt(v2), 0.1);
  const double dt = std::min(a.azamiZamanAdimi > 0.0 ? a.azamiZamanAdimi : 0.004,
                             std::clamp(a.cflKatsayisi, 0.05, 1.0) * 0.4 * d / v);
  // The metal the inlets have poured by time u, m³.
  const auto dokulen = [&](double u) {
    double v = 0.0;
    size_t i = 0;
    for (const DokumGiris& g : kurulum.girisler)
      if (g.aktif && g.kutle > 0.0 && g.sure > 0.0)
        v += g.kutle / s.alasim.yogunluk * std::clamp((u - g.gecikme) * akis[i++] / g.sure, 0.0, 1.0);
    return v;
  };
  // The run ends when the cavity is full: once the inlets have poured what the particles hold of
  // it, or, with less metal than that, when the pour is over and the fill has stood still for 0.2 s.
  // A run held by the inlets' head ends when the part below the level is full and the fill has
  // stood still for 0.2 s: its pool stands at the level.
  double zaman = tBitis, dokum = std::min(tAkis, tBitis);
  t.bitis = SPH_BITIS_SURE;
  if (kavite > 0.0) {
    if (V >= kavite) {
      double alt = 0.0, ust = tAkis;
      for (int i = 0; i < 60; ++i) {
        const double orta = 0.5 * (alt + ust);
        (dokulen(orta) >= kavite ? ust : alt) = orta;
      }
      dokum = ust;
    }
    const double son = V < kavite ? tAkis + 0.2 : tikanir ? dokum + 0.2 : dokum;
    zaman = std::min(tBitis, son);
    if (son < tBitis) t.bitis = V < kavite ? SPH_BITIS_DURDU : tikanir ? SPH_BITIS_SEVIYEDE : SPH_BITIS_DOLDU;
    dokum = std::min(dokum, zaman);
  }
  // The particles grow while the inlets pour: on average over the run about this share is in.
  double pay = zaman > 0.0 ? std::clamp(1.0 - 0.5 * dokum / zaman, 0.5, 1.0) : 1.0;
  // The cavity's metal row by row along up, as the particles hold it: the pool's level holding
  // the metal P (model units along up), and the metal under a level.
  const Vec3<double> yukari = g0 * -1.0;
  const double F = K.hucreBoyu;
  double uAlt = 1e300;
  std::vector<double> satirlar;  // metal per row of a cell's height, m³
  if (kavite > 0.0) {
    for (uint32_t k = 0; k < K.nz; ++k)
      for (uint32_t j = 0; j < K.ny; ++j)
        for (uint32_t i = 0; i < K.nx; ++i)
          if (K.iceriMi(K.indeks(i, j, k))) uAlt = std::min(uAlt, yukari.nokta(K.hucreMerkezi(i, j, k)));
    for (uint32_t k = 0; k < K.nz; ++k)
      for (uint32_t j = 0; j < K.ny; ++j)
        for (uint32_t i = 0; i < K.nx; ++i)
          if (K.iceriMi(K.indeks(i, j, k))) {
            const double u = yukari.nokta(K.hucreMerkezi(i, j, k));
            const size_t b = size_t(std::max(0.0, std::floor((u - uAlt) / F + 0.5)));
            if (b >= satirlar.size()) satirlar.resize(b + 1, 0.0);
            // Each cell at its own packing: a wall one cell thick holds less than a wide block.
            satirlar[b] += kenar * kenar * kenar * sphHucreDoluPayi(K, r, i, j, k);
          }
  }
  const auto seviye = [&](double P) {
    double u = uAlt - 0.5 * F;
    for (double m : satirlar) {
      if (P < m) return u + F * P / m;
      P -= m;
      u += F;
    }
    return u;
  };
  // The pool's metal over the run (covered inlets: as the pool's rise below models it), every
  // `havuzAdimi` seconds from 0.
  std::vector<double> havuz;
  double havuzAdimi = 0.0;
  if (tikanir || ortulur) {
    // The pool's rise under the inlets' head: the inlets pour at their flow while the pool stands
    // below them, and over them the flow falls with the share of the head the pool above takes,
    // so the pool nears its level ever slower. An inlet pouring sideways keeps pouring under the
    // pool with its head's pressure through its sprue, up to the level. The run ends with its pool
    // at the level once every core cell under it is wet and they hold SPH_RET_DOLU_ORANI of what
    // they can with the inlets refusing metal: so the estimate, when that pool reaches it, and
    // the fill then settling for 0.2 s. A cavity the inlets' head reaches over is full, and the
    // run ends, the step its pool holds that share. Else the run goes on to its end time: a pool
    // that stands under the top row of those cells, or an inlet from above or below that holds its
    // metal back while the pool stands at it.
    // The metal the core cells under the level hold full, and the bottom of the highest of them.
    double altDolu = 0.0, ustSiraTabani = uAlt - 0.5 * F;
    for (uint32_t k = 0; k < K.nz; ++k)
      for (uint32_t j = 0; j < K.ny; ++j)
        for (uint32_t i = 0; i < K.nx; ++i)
          if (K.iceriMi(K.indeks(i, j, k))) {
            const double u = yukari.nokta(K.hucreMerkezi(i, j, k));
            const double hucreHacmi = kenar * kenar * kenar * sphHucreDoluPayi(K, r, i, j, k);
            if (u <= basma.seviye) {
              altDolu += hucreHacmi;
              ustSiraTabani = std::max(ustSiraTabani, u - 0.5 * F);
            }
          }
    const auto hacim = [&](double h) {
      double u = uAlt - 0.5 * F, P = 0.0;
      for (double m : satirlar) {
        if (h < u + F) return P + m * std::max(0.0, h - u) / F;
        P += m;
        u += F;
      }
      return P;
    };
    bool yandan = true;    // every pouring inlet pours sideways
    bool asagidan = true;  // every pouring inlet points up, from under the cavity
    for (const DokumGiris& g : kurulum.girisler)
      if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) {
        Vec3<double> y{g.yon.x, g.yon.y, g.yon.z};
        y = y.uzunlukKare() > 1e-12 ? y / y.uzunluk() : Vec3<double>{0.0, 0.0, -1.0};
        yandan = yandan && std::abs(y.nokta(g0)) < SPH_YANDAN_SINIRI;
        asagidan = asagidan && y.nokta(g0) <= -SPH_YANDAN_SINIRI;
      }
    // A side inlet's flow at the share of its head left k, while its sprue stands: its metal
    // leaves the face at speed u (over the emission speed v) where the head's energy v²k/2 meets
    // the speed's own u²/2 and the walls' friction c·u, which grows with the speed. At the full
    // head the section lets through the share e of the flow: of the inlet's disc the points the
    // walls leave, and of those the width particle centres move on (yanGirisKesitPayi). u = e·v
    // there gives c = v(1 - e²)/2e, and at k the share u/v = sqrt(c'² + k) - c' with c' = c/v. A
    // wide section (e = 1) pours as a reservoir (sqrt k); a thin one as friction alone (as k).
    double Q = 0.0;                                  // the inlets' flow, m³/s
    std::vector<std::pair<double, double>> yanAkis;  // a side inlet's flow and c'
    const double dModel = d / K.hucreBoyuM() * K.hucreBoyu;
    size_t gi = 0;
    for (const DokumGiris& g : kurulum.girisler)
      if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) {
        const double q = g.kutle / s.alasim.yogunluk / g.sure * akisPayi[gi];
        Q += q;
        const double f = gi < diskPayi.size() ? diskPayi[gi] : 1.0;
        ++gi;
        if (yandan) {
          const double e = std::max(SPH_KESIT_ASGARI, f * yanGirisKesitPayi(K, g, dModel));
          yanAkis.push_back({q, (1.0 - e * e) / (2.0 * e)});
        }
      }
    // An inlet pointing up pushes the whole pool over its disc through its sprue and the push
    // counts its head from a spacing under the disc: its pool rises to the level itself, its flow
    // falling with the share of the head left (SPH_ALTTAN_US), and the push stops once the pool
    // stands there.
    // A side inlet pours through its sprue while no metal reaches the level, and the pool rises to
    // it so, also where the level stands over the cavity's top (the cavity fills).
    const double durus = basma.seviye;
    const double Hd = std::max(durus - basma.girisYuksekligi, 1e-9);
    // The metal that ends the run blocked, when the standing pool holds it.
    const double gerekli = std::max(SPH_RET_DOLU_ORANI * altDolu, hacim(ustSiraTabani));
    const bool durur = (yandan || asagidan) && durus > ustSiraTabani && hacim(durus) > gerekli;
    // A pool at the level settles for 0.2 s once it stands: a side inlet's at the level, an upward
    // inlet's from its last push (at the level) to the step its metal stands still. A full cavity
    // ends the run at once: every cell wet and the inlets refusing metal (the estimate had it
    // settle too: a cylinder Ø60 × 40 of grey iron fed on its side, full at 0.96 s, told 1.74 s,
    // 2.02× of its work; the full pours from the side or below 1.3–1.9×).
    const double oturma = tikanir ? 0.2 : 0.0;
    const double dts = std::max(tBitis / 4000.0, 1e-5);
    double P = 0.0, toplam = 0.0, son = tBitis, u = 0.0;
    for (; u < tBitis; u += dts) {
      if (durur && P >= gerekli) {
        son = std::min(tBitis, u + oturma);
        break;
      }
      const double h = seviye(P);
      const double kalan =
          h <= basma.girisYuksekligi ? 1.0 : std::max(0.0, 1.0 - (h - basma.girisYuksekligi) / Hd);
      double akis = Q * (asagidan ? std::pow(kalan, SPH_ALTTAN_US) : kalan);
      if (yandan) {
        akis = 0.0;
        for (const auto& [q, c] : yanAkis) akis += q * (std::sqrt(c * c + kalan) - c);
      }
      P = std::min(P + akis * dts, std::max(P, dokulen(u + dts)));
      toplam += P * dts;
      havuz.push_back(P);
    }
    for (; u < son; u += dts) {
      toplam += P * dts;
      havuz.push_back(P);
    }
    havuzAdimi = dts;
    zaman = son;
    t.bitis = son < tBitis ? (tikanir ? SPH_BITIS_SEVIYEDE : SPH_BITIS_DOLDU) : SPH_BITIS_SURE;
    t.partikul = P / Vp;
    pay = zaman > 0.0 && P > 0.0 ? std::clamp(toplam / zaman / P, 0.0, 1.0) : 1.0;
  }
  t.zaman = zaman;
  // The particles the inlets have poured by then (a run cut short by its end time holds only part).
  const double azami = std::max(64.0, double(a.azamiPartikul));
  t.partikul = std::min({t.partikul, dokulen(zaman) / Vp, azami});
  t.adim = std::ceil(zaman / dt);
  t.ortalamaPartikul = pay * t.partikul;
  if (!satirlar.empty() && zaman > 0.0) {
    // The run's step follows its fastest metal: an inlet's metal falling onto the pool reaches it
    // at sqrt(v² + 2g·fall), and the fall shortens as the pool rises under the inlet (the pool's
    // level holding the metal poured so far). Over the run, step by step: the steps, and the
    // particles a step handles on average (the first, short steps of a long fall hold few).
    const double olcek = K.hucreBoyuM() / K.hucreBoyu, gy = std::max(a.yercekimi, 0.0);
    const double cfl = std::clamp(a.cflKatsayisi, 0.05, 1.0) * 0.4 * d;
    const double enBuyukAdim = a.azamiZamanAdimi > 0.0 ? a.azamiZamanAdimi : 0.004;
    const int n = 4000;
    const double du = zaman / n;
    const double aralik = d / K.hucreBoyuM() * K.hucreBoyu;  // the particles' spacing, model units
    double adim = 0.0, partikulAdim = 0.0, gecisAdim = 0.0;
    // The lowest pouring inlet's height along up: a pool over it covers it.
    double enAlcakGiris = 1e300;
    for (const auto& [v, yukseklik] : dusenler) enAlcakGiris = std::min(enAlcakGiris, yukseklik);
    for (int i = 0; i < n; ++i) {
      const double u = (i + 0.5) * du;
      double P = std::min(dokulen(u), dolan);
      if (havuzAdimi > 0.0 && !havuz.empty())
        P = havuz[std::min(havuz.size() - 1, size_t(std::max(0.0, u / havuzAdimi - 1.0)))];
      const double h = seviye(P);
      double w2 = 0.0;
      for (const auto& [v, yukseklik] : dusenler)
        w2 = std::max(w2, v * v + 2.0 * gy * std::max(0.0, yukseklik - h) * olcek);
      const double adimlar = du / std::min(enBuyukAdim, cfl / std::max(std::sqrt(w2), 0.1));
      adim += adimlar;
      partikulAdim += std::min(P / Vp, azami) * adimlar;
      // The solvers' passes follow the pool's mean depth under its level (in spacings) and how
      // far a step's gravity moves a particle (g·dt² over a spacing).
      const double adimSuresi = du / adimlar;
      double derinlik = 0.0, havuzMetali = 0.0, taban0 = uAlt - 0.5 * F;
      for (double m : satirlar) {
        const double pay = std::clamp((h - taban0) / F, 0.0, 1.0);
        havuzMetali += m * pay;
        derinlik += m * pay * (h - (taban0 + 0.5 * pay * F));
        taban0 += F;
      }
      derinlik = havuzMetali > 0.0 ? derinlik / havuzMetali / aralik : 0.0;
      gecisAdim += std::min(P / Vp, azami) * adimlar *
                   sphGecisTahmini(derinlik, gy * adimSuresi * adimSuresi / d, h > enAlcakGiris);
    }
    t.adim = std::ceil(adim);
    t.ortalamaPartikul = std::min(t.partikul, partikulAdim / adim);
    t.ortalamaGecis = partikulAdim > 0.0 ? gecisAdim / partikulAdim : 0.0;
  }
  const double hucre = K.gecerli() ? double(K.hucreSayisi()) : 0.0;
  t.is = t.adim * sphAdimIsi(t.ortalamaPartikul, t.duvar, hucre, t.ortalamaGecis);
  t.saniye = saniyePerAdim * t.is;
  t.gecerli = true;
  return t;
}

uint32_t cozunurlukSinirla(double deger) {
  if (!(deger >= ENAZ_COZUNURLUK)) return ENAZ_COZUNURLUK;  // NaN too
  if (deger > AZAMI_COZUNURLUK) return AZAMI_COZUNURLUK;
  return static_cast<uint32_t>(deger);
}

void cozunurlukAyarla(DokumSimulasyonu& s, double deger) {
  const uint32_t yeni = cozunurlukSinirla(deger);
  if (yeni == AZAMI_COZUNURLUK && deger > AZAMI_COZUNURLUK && s.cozunurluk != AZAMI_COZUNURLUK)
    gunlukUyari("Döküm çözünürlüğü {} hücre ile sınırlandı", AZAMI_COZUNURLUK);
  s.cozunurluk = yeni;
}

std::vector<Ozellik> DokumSimulasyonu::ozellikler(Dunya& dunya) {
  Dunya* d = &dunya;
  const VarlikId id = varlik_;
  // Each accessor finds the object again: a row may outlive it.
  auto sim = [d, id]() { return simulasyonBul(*d, id); };
  auto sayiSatiri = [&](const char* ad, auto al, auto ayarla) {
    return ozellikSayi(
        ad,
        [sim, al]() {
          DokumSimulasyonu* s = sim();
          return s ? al(*s) : 0.0;
        },
        [sim, ayarla](double v) {
          if (DokumSimulasyonu* s = sim()) ayarla(*s, v);
        });
  };
  auto saltSayi = [&](const char* ad, auto al) {
    Ozellik o = sayiSatiri(ad, al, [](DokumSimulasyonu&, double) {});
    o.saltOkunur = true;
    return o;
  };
  auto saltMetin = [&](const char* ad, auto al) {
    Ozellik o = ozellikMetin(
        ad,
        [sim, al]() {
          DokumSimulasyonu* s = sim();
          return s ? al(*s) : std::string();
        },
        [](const std::string&) {});
    o.saltOkunur = true;
    return o;
  };

  std::vector<Ozellik> satirlar;
  satirlar.push_back(sayiSatiri(
      "Döküm sıcaklığı [°C]", [](DokumSimulasyonu& s) { return s.fdm.dokumSicakligi; },
      [](DokumSimulasyonu& s, double v) {
        s.fdm.dokumSicakligi = v;
        s.katilasmaBayat = true;
      }));
  satirlar.push_back(sayiSatiri(
      "Çözünürlük (hücre)", [](DokumSimulasyonu& s) { return double(s.cozunurluk); },
      [](DokumSimulasyonu& s, double v) {
        cozunurlukAyarla(s, v);
        s.katilasmaBayat = true;
      }));
  satirlar.push_back(sayiSatiri(
      "Niyama eşiği", [](DokumSimulasyonu& s) { return s.etkinNiyamaEsigi(); },
      [](DokumSimulasyonu& s, double v) {
        s.niyamaEsigi = v;
        s.niyamaEsigiOto = false;
        s.katilasmaBayat = true;
      }));
  satirlar.push_back(saltMetin("Alaşım", [](DokumSimulasyonu& s) { return s.alasim.ad; }));
  satirlar.push_back(saltMetin("Kalıp", [](DokumSimulasyonu& s) { return s.kalip.ad; }));
  satirlar.push_back(
      saltSayi("Katılaşma süresi [s]", [](DokumSimulasyonu& s) { return s.katilasma.toplamSure; }));
  Ozellik sph = ozellikBool(
      "SPH dolum",
      [sim]() {
        DokumSimulasyonu* s = sim();
        return s && s->sphDolum;
      },
      [sim](bool v) {
        if (DokumSimulasyonu* s = sim()) {
          s->sphDolum = v;
          s->dolumBayat = true;
        }
      });
  satirlar.push_back(std::move(sph));
  satirlar.push_back(saltSayi("SPH maks hız [m/s]", [](DokumSimulasyonu& s) { return s.sphSonuc.azamiHiz; }));
  // What the inlets poured beside what reached the mould: a full inlet refuses metal.
  satirlar.push_back(
      saltSayi("SPH dökülen kütle [kg]", [](DokumSimulasyonu& s) { return s.sphSonuc.dokulenKutle; }));
  satirlar.push_back(
      saltSayi("SPH teslim edilen kütle [kg]", [](DokumSimulasyonu& s) { return s.sphSonuc.kutle; }));
  satirlar.push_back(saltMetin("SPH teslim", [](DokumSimulasyonu& s) { return sphTeslimMetni(s.sphSonuc); }));
  satirlar.push_back(
      saltSayi("Giriş sayısı", [](DokumSimulasyonu& s) { return double(s.kurulum.girisler.size()); }));
  satirlar.push_back(
      saltSayi("Soğutucu sayısı", [](DokumSimulasyonu& s) { return double(s.kurulum.sogutucular.size()); }));
  satirlar.push_back(saltSayi("Besleyici sayısı",
                              [](DokumSimulasyonu& s) { return double(s.kurulum.besleyiciler.size()); }));
  satirlar.push_back(
      saltSayi("Yolluk sayısı", [](DokumSimulasyonu& s) { return double(s.kurulum.yolluklar.size()); }));
  satirlar.push_back(saltMetin("Gravite yönü", [](DokumSimulasyonu& s) {
    const Vec3<float>& g = s.kurulum.yercekimiYonu;
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", g.x, g.y, g.z);
  }));
  return satirlar;
}

bool DokumSimulasyonu::kafesHazirla(const geometri::BrepGovde& govde) {
  std::string hata;
  const bool tamam = dokum::kafesHazirla(kafes, kalip, 0, cozunurluk, kurulum, govde, &hata);
  if (!hata.empty()) gunlukUyari("Döküm kafesi kurulamadı: {}", hata);
  kafesKurulumu = tamam ? kafesImzasi(*this) : 0;
  kaviteKafesi = VoxelKafes{};
  // The moduli are of this lattice and its feeders: made again when next asked for.
  modul = ModulAnalizi{};
  besleyiciModulu = ModulAnalizi{};
  yollukModulu = ModulAnalizi{};
  modulImzasi = 0;
  return tamam;
}

std::vector<double> sogutucuHtcAlani(const VoxelKafes& kafes, const DokumKurulum& kurulum) {
  std::vector<double> alan;
  if (!kafes.gecerli()) return alan;
  for (const DokumSogutucu& s : kurulum.sogutucular) {
    if (!s.aktif || !(s.htc > 0.0)) continue;
    if (alan.empty()) alan.assign(kafes.hucreSayisi(), 0.0);
    const Vec3<double> p{s.konum.x, s.konum.y, s.konum.z};
    const double r = s.yaricap;
    const HucreAraligi a = hucreAraligi(kafes, p - Vec3<double>{r, r, r}, p + Vec3<double>{r, r, r});
    if (a.bos) continue;
    for (int k = a.k0; k <= a.k1; ++k)
      for (int j = a.j0; j <= a.j1; ++j)
        for (int i = a.i0; i <= a.i1; ++i) {
          const Vec3<double> c = kafes.hucreMerkezi(i, j, k) - p;
          if (c.x * c.x + c.y * c.y + c.z * c.z > r * r) continue;
          double& h = alan[kafes.indeks(i, j, k)];
          h = std::max(h, s.htc);
        }
  }
  return alan;
}

int32_t enYakinMetalHucre(const VoxelKafes& kafes, const Vec3<double>& nokta) {
  if (!kafes.gecerli()) return -1;
  int32_t enIyi = -1;
  double sinir = 1e300;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        const uint32_t c = kafes.indeks(i, j, k);
        if (!kafes.metalMi(c)) continue;
        const Vec3<double> d = kafes.hucreMerkezi(i, j, k) - nokta;
        const double u = d.x * d.x + d.y * d.y + d.z * d.z;
        if (u < sinir) {
          sinir = u;
          enIyi = static_cast<int32_t>(c);
        }
      }
  return enIyi;
}

bool DokumSimulasyonu::katilasmaCalistir(const geometri::BrepGovde& govde, Ilerleme ilerleme) {
  if (!girdiHatasi(*this).empty()) return false;
  if (!kafesHazirla(govde)) return false;
  const std::vector<double> chill = sogutucuHtcAlani(kafes, kurulum);
  katilasma = katilasmaCoz(kafes, alasim, kalip, fdm, etkinNiyamaEsigi(), ilerleme, nullptr,
                           chill.empty() ? nullptr : &chill);
  katilasmaBayat = !katilasma.gecerli;
  return katilasma.gecerli;
}

bool DokumSimulasyonu::katilasmaCalistirGpu(VulkanBaglam& vb, const geometri::BrepGovde& govde,
                                            Ilerleme ilerleme, bool cpuYedek) {
  if (!girdiHatasi(*this).empty()) return false;
  if (!kafesHazirla(govde)) return false;
  const std::vector<double> chill = sogutucuHtcAlani(kafes, kurulum);
  const std::vector<double>* chillP = chill.empty() ? nullptr : &chill;
  bool gpuTamam = false;
  KatilasmaSonuc sonuc = katilasmaGpuCoz(vb, kafes, alasim, kalip, fdm, &gpuTamam, etkinNiyamaEsigi(),
                                         ilerleme, nullptr, chillP);
  if (!gpuTamam) {
    if (!cpuYedek) return false;
    sonuc = katilasmaCoz(kafes, alasim, kalip, fdm, etkinNiyamaEsigi(), ilerleme, nullptr, chillP);
  }
  katilasma = std::move(sonuc);
  katilasmaBayat = !katilasma.gecerli;
  return katilasma.gecerli;
}

GirisErisimi girisErisimi(const DokumSimulasyonu& s, const DokumKurulum& kurulum) {
  GirisErisimi e;
  const VoxelKafes& k = s.kafes;
  if (!k.gecerli() || k.hucreTuru.size() != k.hucreSayisi() || !(s.alasim.yogunluk > 0.0)) return e;
  double V = 0.0;
  for (const DokumGiris& g : kurulum.girisler)
    if (g.aktif && g.kutle > 0.0 && g.sure > 0.0) V += g.kutle / s.alasim.yogunluk;
  if (!(V > 0.0)) return e;
  uint64_t metal = 0;
  for (uint32_t h = 0; h < k.hucreSayisi(); ++h) metal += k.metalMi(h) ? 1 : 0;
  const double kenar = k.hucreBoyuM();
  // The particles a run of the set-up takes, and the speeds it places the metal at.
  const double r =
      sphCalismaYaricapi(k, kurulum, s.sph, kenar, std::min(V, double(metal) * kenar * kenar * kenar));
  const SphBasmaSiniri b = sphBasmaSiniri(k, kurulum, s.alasim, r, s.hizliDolum.yercekimi,
                                          sphYayimHizlari(k, kurulum, s.alasim, r));
  e.sinirli = b.sinirli;
  e.seviye = b.seviye;
  return e;
}

bool DokumSimulasyonu::dolumCalistir(Ilerleme ilerleme) {
  if (!girdiHatasi(*this).empty()) return false;
  if (!kafes.gecerli()) return false;
  if (sphDolum) {
    sph.dokumSicakligi = fdm.dokumSicakligi;
    sphSonuc = sphDolumCoz(kafes, dokulecekKurulum(*this), alasim, sph, std::move(ilerleme));
    // The filling part lives in `dolum`; the particle result keeps its frames and counters.
    DolumSonuc& dolumParcasi = sphSonuc;
    dolum = std::move(dolumParcasi);
    dolumParcasi = DolumSonuc{};
    dolumBayat = !dolum.gecerli;
    return dolum.gecerli;
  }
  sphSonuc = SphDolumSonuc{};
  hizliDolum.dokumSicakligi = fdm.dokumSicakligi;
  const Vec3<double> g{kurulum.yercekimiYonu.x, kurulum.yercekimiYonu.y, kurulum.yercekimiYonu.z};
  std::vector<HucreGirisi> girisler;
  // The inlets as they pour, an automatic mass the cavity's metal: the flow the particle filling
  // and the inlet's row use.
  const DokumKurulum dokulen = dokulecekKurulum(*this);
  // The inlets' head as the particle filling finds it: where every inlet feeds from the side or
  // from below, the metal rises no higher than the level their speed lifts it to, and the cells
  // over it stay empty.
  std::vector<uint8_t> erisilmez;
  const GirisErisimi erisim = girisErisimi(*this, dokulen);
  if (erisim.sinirli) {
    const Vec3<double> yukari = g.uzunlukKare() > 1e-12 ? g / -g.uzunluk() : Vec3<double>{0.0, 0.0, 1.0};
    erisilmez.assign(kafes.hucreSayisi(), 0);
    for (uint32_t k = 0; k < kafes.nz; ++k)
      for (uint32_t j = 0; j < kafes.ny; ++j)
        for (uint32_t i = 0; i < kafes.nx; ++i)
          if (yukari.nokta(kafes.hucreMerkezi(i, j, k)) > erisim.seviye) erisilmez[kafes.indeks(i, j, k)] = 1;
  }
  // The lattice's cells stand for the exact casting: where its volume is known they take the
  // metal the exact bodies hold, however much more or less their own volume is (a wall of 4 mm
  // laid out one cell of 5.4 mm thick), so that the casting's metal fills them.
  double hucreOrani = 1.0;
  const double olcek = kafes.birimOlcek > 0.0 ? kafes.birimOlcek : 0.001;
  if (kesinDokumHacmi > 0.0 && kesinHacimImzasi == gatingImzasi(kurulum) && alasim.yogunluk > 0.0) {
    const double kafesHacmi = kaviteKutlesi(kafes, alasim) / alasim.yogunluk;
    if (kafesHacmi > 0.0) hucreOrani = kafesHacmi / (kesinDokumHacmi * olcek * olcek * olcek);
  }
  for (const DokumGiris& giris : dokulen.girisler) {
    if (!giris.aktif) continue;
    const int32_t hucre = enYakinMetalHucre(kafes, {giris.konum.x, giris.konum.y, giris.konum.z});
    if (hucre < 0) continue;
    const double debi =
        giris.sure > 0.0 && giris.kutle > 0.0 ? giris.kutle / alasim.yogunluk / giris.sure * hucreOrani : 0.0;
    girisler.push_back({uint32_t(hucre), std::max(giris.gecikme, 0.0), giris.sure, debi});
  }
  if (girisler.empty()) {
    // A sprue sized for the cavity's metal, on the manual inlet cell when it names a cell (any
    // negative value does not), else on the highest metal cell against the pouring direction.
    const OtomatikGiris oto = otomatikGiris(*this);
    if (oto.gecerli) girisler.push_back({oto.hucre, 0.0, oto.sure, oto.debi});
  }
  dolum = hizliDolumCoz(kafes, alasim, hizliDolum, girisler, g, std::move(ilerleme),
                        erisilmez.empty() ? nullptr : &erisilmez);
  dolum.erisimSinirli = erisim.sinirli;
  dolum.erisimSeviyesi = erisim.seviye;
  dolumBayat = !dolum.gecerli;
  return dolum.gecerli;
}

bool DokumSimulasyonu::dolumCalistirGpu(VulkanBaglam& vb, Ilerleme ilerleme) {
  if (!girdiHatasi(*this).empty()) return false;
  if (!kafes.gecerli() || !sphDolum) return false;
  sph.dokumSicakligi = fdm.dokumSicakligi;
  gpuDolumNotu.clear();
  sphSonuc =
      sphDolumGpuCoz(vb, kafes, dokulecekKurulum(*this), alasim, sph, std::move(ilerleme), &gpuDolumNotu);
  if (!sphSonuc.gecerli) return false;
  DolumSonuc& dolumParcasi = sphSonuc;
  dolum = std::move(dolumParcasi);
  dolumParcasi = DolumSonuc{};
  dolumBayat = false;
  return true;
}

bool DokumSimulasyonu::dolumCalistirYedekli(VulkanBaglam* vb, const Ilerleme& ilerleme,
                                            const std::function<bool()>& iptalMi, bool* gpuIle) {
  const auto iptal = [&] { return iptalMi && iptalMi(); };
  gpuDolumNotu.clear();
  const bool gpu = vb && dolumCalistirGpu(*vb, ilerleme);
  if (gpuIle) *gpuIle = gpu;
  if (gpu) return true;
  if (iptal()) return false;
  return dolumCalistir(ilerleme);
}

bool DokumSimulasyonu::dolumKatilasmaCalistir(const geometri::BrepGovde& govde, Ilerleme ilerleme) {
  if (!girdiHatasi(*this).empty()) return false;
  if (!kafesHazirla(govde)) return false;
  if (!dolumCalistir(ilerleme)) return false;
  // The solidification starts from the temperatures the metal arrived with.
  const std::vector<double>* dolumSicakliklari =
      dolumSicakliginiKullan && dolum.gecerli && dolum.cepheSicakligi.size() == kafes.hucreSayisi()
          ? &dolum.cepheSicakligi
          : nullptr;
  const std::vector<double> chill = sogutucuHtcAlani(kafes, kurulum);
  katilasma = katilasmaCoz(kafes, alasim, kalip, fdm, etkinNiyamaEsigi(), std::move(ilerleme),
                           dolumSicakliklari, chill.empty() ? nullptr : &chill);
  katilasmaBayat = !katilasma.gecerli;
  return katilasma.gecerli;
}

}  // namespace zerka::dokum
