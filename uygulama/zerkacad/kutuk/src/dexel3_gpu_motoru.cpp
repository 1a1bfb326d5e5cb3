/*
 * Cuts the three ray grids of a dexel stock with a compute shader, beside a CPU mirror that owns
 * the grid geometry and can take over the work. Set-up and reset fill the mirror first and then
 * upload it. Cuts wait in a queue and go out in batches, or sooner when a volume, inside test or
 * mesh is asked for; the last two are answered by the mirror after a read-back. Once gpuHazir_
 * turns false it stays false, and further cuts go straight to the mirror.
 */
#include "zerka/kutuk/dexel3_gpu_motoru.h"

#include <cstring>

#include "kesici.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::kutuk {

// The prepared cutter travels with its move, because one batch can mix cutters and the mirror may
// have to repeat the move later.
struct Dexel3GpuMotoru::Hareket {
  KesimHareketi h;
  Kesici k;
};

namespace {

// Push constants of one grid dispatch, 4-byte fields in the shader's order.
struct DexelKesParametreleri {
  uint32_t g;
  int32_t uEkseni, vEkseni, eksen;
  uint32_t nu, nv, iu0, iu1, iv0, iv1;
  uint32_t hacimSayar;
  uint32_t n;
  float uBaslangic, vBaslangic, du, dv;
  float ax, ay, az, bx, by, bz;
  float Ax, Ay, Az;
  float R, L, rc;
};
// 28 fields of 4 bytes make 112, within the 128 bytes of push constants that Vulkan guarantees. A
// field added here must be added at the same place in the shader.
static_assert(sizeof(DexelKesParametreleri) == 112);

constexpr const char* kHataKayip = "GPU aygiti kayip — CPU dexel'e dusuluyor.";
constexpr const char* kHataBoru = "Compute pipeline kurulamadi (SPIR-V yok?) — CPU dexel'e dusuluyor.";
constexpr const char* kHataTampon = "SSBO ayrilamadi — CPU dexel'e dusuluyor.";

}  // namespace

Dexel3GpuMotoru::Dexel3GpuMotoru(VulkanBaglam& vb, const std::string& spirvYolu) : vb_(&vb) {
  if (vb.aygitKayip()) {
    sonHata_ = kHataKayip;
    // hesap_ and boru_ stay null on this path, so code that uses them must first test the pointer
    // or gpuHazir_.
    return;
  }
  hesap_ = std::make_unique<ComputeBaglam>(vb);
  boru_ = std::make_unique<ComputeBoru>(vb, spirvYolu, 9, sizeof(DexelKesParametreleri));
  if (boru_->gecerli()) {
    gpuHazir_ = true;
  } else {
    sonHata_ = kHataBoru;
    boru_.reset();
  }
}

Dexel3GpuMotoru::~Dexel3GpuMotoru() {
  // The context waits for work still on the GPU before the buffers it uses go.
  hesap_.reset();
}

void Dexel3GpuMotoru::sinirAyarla(uint64_t ns) {
  if (hesap_) hesap_->sinirAyarla(ns);
}

bool Dexel3GpuMotoru::kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) {
  kuruldu_ = false;
  cozunurluk_ = cozunurluk;
  // Queued moves belong to the previous stock and must not reach the new one.
  kuyruk_.temizle();
  if (!ayna_.kur(stok, sinir, cozunurluk)) {
    sonHata_ = ayna_.sonHata();
    return false;
  }
  kuruldu_ = true;
  // A failed upload only clears gpuHazir_; set-up still succeeds because the mirror already holds
  // the full stock.
  if (gpuHazir_) tamponlariYukle();
  return true;
}

// (Re)creates the buffers of the three grids and uploads the mirror. A grid without rays has none.
void Dexel3GpuMotoru::tamponlariYukle() {
  for (int g = 0; g < 3; ++g) {
    const DexelIzgara& iz = ayna_.izgaralar_[g];
    const size_t n = iz.spanSayisi.size();
    if (n == 0) {
      spanTamponlari_[g].reset();
      sayiTamponlari_[g].reset();
      hacimTamponlari_[g].reset();
      continue;
    }
    // A ray takes 64 bytes for eight spans of two floats, plus 4 for its count and 4 for its
    // volume total. A 100 x 50 grid has 5000 rays and so 320000 bytes of spans. Buffers of the
    // right size are kept, which makes a reset cheap.
    if (!spanTamponlari_[g] || spanTamponlari_[g]->boyut() != 64 * n) {
      spanTamponlari_[g] = std::make_unique<ComputeTampon>(*vb_, 64 * n, 0, true);
      sayiTamponlari_[g] = std::make_unique<ComputeTampon>(*vb_, 4 * n, 0, true);
      hacimTamponlari_[g] = std::make_unique<ComputeTampon>(*vb_, 4 * n, 0, true);
    }
    if (!spanTamponlari_[g]->gecerli() || !sayiTamponlari_[g]->gecerli() || !hacimTamponlari_[g]->gecerli()) {
      // Nothing is lost by stopping here: both callers have emptied the queue and filled the
      // mirror.
      gpuHazir_ = false;
      sonHata_ = kHataTampon;
      gunlukUyari("Kutuk sim: {}", sonHata_);
      return;
    }
    spanTamponlari_[g]->yukle(iz.spanlar.data(), 64 * n);
    // The mirror counts in bytes and the buffer in 32-bit words, so the counts are widened on the
    // way.
    sayiTampon_.assign(iz.spanSayisi.begin(), iz.spanSayisi.end());
    sayiTamponlari_[g]->yukle(sayiTampon_.data(), 4 * n);
    // Kept buffers still hold the totals of earlier cuts, which would otherwise count as volume
    // removed from the fresh stock.
    std::memset(hacimTamponlari_[g]->eslenmis(), 0, 4 * n);
    hacimTamponlari_[g]->yukle(hacimTamponlari_[g]->eslenmis(), 4 * n);
  }
  // Bindings: span, count per grid, then the three volume totals; a grid without rays binds the
  // first buffer that exists (its dispatches never run).
  VkBuffer yedek = VK_NULL_HANDLE;
  for (int g = 0; g < 3 && !yedek; ++g)
    if (spanTamponlari_[g]) yedek = spanTamponlari_[g]->tampon();
  if (!yedek) return;
  auto tampon = [&](const std::unique_ptr<ComputeTampon>& t) { return t ? t->tampon() : yedek; };
  boru_->tamponlariBagla({tampon(spanTamponlari_[0]), tampon(sayiTamponlari_[0]), tampon(spanTamponlari_[1]),
                          tampon(sayiTamponlari_[1]), tampon(spanTamponlari_[2]), tampon(sayiTamponlari_[2]),
                          tampon(hacimTamponlari_[0]), tampon(hacimTamponlari_[1]),
                          tampon(hacimTamponlari_[2])});
}

void Dexel3GpuMotoru::hareketEkle(const KesimHareketi& h, const TakimGeo& t) {
  Kesici k;
  if (!kesiciHazirla(t, k)) return;
  if (!gpuHazir_) {
    ayna_.hareketKes(h, k);
    return;
  }
  kuyruk_.bekleyen.push_back({h, k});
  // The result can be ignored, since a failed submission has already handed the queue to the
  // mirror.
  if (kuyruk_.bekleyen.size() >= kTopluHareket) gonder();
}

void Dexel3GpuMotoru::takimUygula(Vec3<double> p, const TakimGeo& takim) {
  if (!kuruldu_ || !sonlu(p)) return;
  hareketEkle(KesimHareketi{p, p, 0}, takim);
}

void Dexel3GpuMotoru::sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) {
  if (!kuruldu_ || !sonlu(a) || !sonlu(b)) return;
  hareketEkle(hareketHazirla(a, b, cozunurluk_, ayna_.supurmeUyarisi_), takim);
}

// Sends the queued moves in one submission: per move one dispatch per grid over the rays its box
// covers, a barrier between moves.
bool Dexel3GpuMotoru::gonder() {
  // True also when there was nothing to send, so callers test gpuHazir_ as well.
  if (!gpuHazir_ || kuyruk_.bekleyen.empty()) return true;
  const bool tamam = hesap_->calistir([&](VkCommandBuffer kb) {
    for (const Hareket& m : kuyruk_.bekleyen) {
      bool kaydedildi = false;
      for (int g = 0; g < 3; ++g) {
        const DexelIzgara& iz = ayna_.izgaralar_[g];
        uint32_t iu0, iu1, iv0, iv1;
        if (!spanTamponlari_[g] || !hareketIsinAraligi(iz, m.k, m.h, iu0, iu1, iv0, iv1)) continue;
        DexelKesParametreleri p{};
        p.g = static_cast<uint32_t>(g);
        p.uEkseni = iz.uEkseni;
        p.vEkseni = iz.vEkseni;
        p.eksen = iz.eksen;
        p.nu = iz.nu;
        p.nv = iz.nv;
        p.iu0 = iu0;
        p.iu1 = iu1;
        p.iv0 = iv0;
        p.iv1 = iv1;
        p.hacimSayar = 1u;
        p.n = m.h.n;
        p.uBaslangic = static_cast<float>(iz.uBaslangic);
        p.vBaslangic = static_cast<float>(iz.vBaslangic);
        p.du = static_cast<float>(iz.du);
        p.dv = static_cast<float>(iz.dv);
        p.ax = static_cast<float>(m.h.a.x);
        p.ay = static_cast<float>(m.h.a.y);
        p.az = static_cast<float>(m.h.a.z);
        p.bx = static_cast<float>(m.h.b.x);
        p.by = static_cast<float>(m.h.b.y);
        p.bz = static_cast<float>(m.h.b.z);
        p.Ax = static_cast<float>(m.k.A.x);
        p.Ay = static_cast<float>(m.k.A.y);
        p.Az = static_cast<float>(m.k.A.z);
        p.R = static_cast<float>(m.k.R);
        p.L = static_cast<float>(m.k.L);
        p.rc = static_cast<float>(m.k.rc);
        // The ray ranges include both ends and are rounded up to groups of eight: rays 3..10 give
        // (10 - 3 + 8) / 8 = 1 group, rays 3..11 give 2.
        boru_->dispatchKaydet(kb, &p, sizeof(p), (iu1 - iu0 + 8) / 8, (iv1 - iv0 + 8) / 8, 1);
        kaydedildi = true;
      }
      // The next move must see the spans this one wrote. The grids have separate buffers, so the
      // dispatches of one move need no barrier among themselves.
      if (kaydedildi) computeEngel(kb);
    }
  });
  if (!tamam) {
    cpuyaDevret();
    return false;
  }
  if (kuyruk_.gonderildi()) aynayaIndir();
  return true;
}

// Removed volume of each grid: its per-ray totals, summed in order, times its ray cell area.
std::array<double, 3> Dexel3GpuMotoru::gpuHacimleri() {
  std::array<double, 3> hacim{};
  for (int g = 0; g < 3; ++g) {
    if (!hacimTamponlari_[g]) continue;
    const DexelIzgara& iz = ayna_.izgaralar_[g];
    hacimOkuma_.resize(iz.spanSayisi.size());
    hacimTamponlari_[g]->indir(hacimOkuma_.data(), 4 * hacimOkuma_.size());
    double s = 0;
    for (float f : hacimOkuma_) s += f;
    // Totals adding up to 40 over cells of 0.5 x 0.5 give a volume of 10.
    hacim[size_t(g)] = s * iz.du * iz.dv;
  }
  return hacim;
}

// Copies spans, counts and the removed volume back into the mirror.
void Dexel3GpuMotoru::aynayaIndir() {
  for (int g = 0; g < 3; ++g) {
    DexelIzgara& iz = ayna_.izgaralar_[g];
    if (!spanTamponlari_[g] || !sayiTamponlari_[g]) continue;
    const size_t n = iz.spanSayisi.size();
    spanTamponlari_[g]->indir(iz.spanlar.data(), 64 * n);
    sayiTampon_.resize(n);
    sayiTamponlari_[g]->indir(sayiTampon_.data(), 4 * n);
    // The count is capped at the eight spans a ray has room for; a larger one would make the
    // mirror read into the next ray.
    for (size_t r = 0; r < n; ++r)
      iz.spanSayisi[r] = static_cast<uint8_t>(std::min<uint32_t>(sayiTampon_[r], 8));
  }
  // The buffers hold totals since the last upload, so they replace the mirror's figures and are
  // not added to them.
  ayna_.kaldirilan_ = gpuHacimleri();
  kuyruk_.eslendi();
}

// After a failed submission: the mirror takes over with every move, none lost. The buffers are read
// only when the GPU is done with them; cutting a move twice changes nothing.
void Dexel3GpuMotoru::cpuyaDevret() {
  gpuHazir_ = false;
  gunlukUyari("GPU dexel dispatch basarisiz — CPU aynaya devrediliyor");
  // If the read-back is skipped, the mirror continues from its last synchronised state.
  if (!vb_->aygitKayip() && !hesap_->mesgul()) aynayaIndir();
  kuyruk_.aynayaVer([&](const Hareket& m) { ayna_.hareketKes(m.h, m.k); });
}

double Dexel3GpuMotoru::kaldirilanHacim() {
  // The order of the tests matters: gonder may fail and switch to the mirror, which then answers
  // below.
  if (gpuHazir_ && gonder() && !kuyruk_.aynaGuncel) {
    const std::array<double, 3> h = gpuHacimleri();
    // Each grid measures the same removed material, hence the mean: 9.8, 10.1 and 10.1 give 10.
    return (h[0] + h[1] + h[2]) / 3.0;
  }
  return ayna_.kaldirilanHacim();
}

bool Dexel3GpuMotoru::icerideMi(Vec3<double> p) {
  if (!kuruldu_ || !sonlu(p)) return false;
  // The read-back copies all grids, but further queries cost none until new cuts are sent.
  if (gpuHazir_ && gonder() && !kuyruk_.aynaGuncel) aynayaIndir();
  return ayna_.icerideMi(p);
}

void Dexel3GpuMotoru::meshCikar(MeshVeri& mesh) {
  if (gpuHazir_ && gonder() && !kuyruk_.aynaGuncel) aynayaIndir();
  ayna_.meshCikar(mesh);
}

void Dexel3GpuMotoru::sifirla() {
  if (!kuruldu_) return;
  kuyruk_.temizle();
  ayna_.sifirla();
  // Must follow the mirror's reset, because the upload copies the mirror's spans.
  if (gpuHazir_) tamponlariYukle();
}

// The result is never null: without a ready GPU the plain CPU engine is returned.
std::unique_ptr<KutukSimMotoru> dexel3GpuMotoruOlustur(VulkanBaglam& vb, const std::string& spirvYolu) {
  // A device of CPU type cuts far slower than the CPU engine: not ready unless the setting asks.
  if (!vb.hesapAktarimiHazir()) {
    gunlukBilgi("Kutuk sim: Vulkan aygiti hesap icin hazir degil ({}) — CPU Dexel3 kullaniliyor",
                vb.aygitAdi());
    return std::make_unique<Dexel3Motoru>();
  }
  auto m = std::make_unique<Dexel3GpuMotoru>(vb, spirvYolu);
  if (m->gpuHazir()) {
    gunlukBilgi("Kutuk sim: GPU dexel backend hazir (Vulkan compute)");
    return m;
  }
  gunlukUyari("Kutuk sim: GPU dexel hazir degil ({}) — CPU Dexel3'e dusuluyor", m->sonHata());
  return std::make_unique<Dexel3Motoru>();
}

}  // namespace zerka::kutuk
