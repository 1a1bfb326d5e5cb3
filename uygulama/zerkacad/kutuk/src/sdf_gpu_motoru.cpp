/*
 * Cuts a voxel stock of signed distances with Vulkan compute shaders and keeps a CPU engine,
 * ayna_, as a mirror to fall back on. The mirror builds the stock and its voxels are uploaded;
 * cuts then collect in kuyruk_ and go to the device in batches. Queries and meshing call gonder
 * first, so that they see the queued cuts. When a submission fails, cpuyaDevret brings the mirror
 * up to date and later calls run there. Two conditions choose the path: gpuHazir_ for the engine
 * and a non-null sdfTampon_ for the current stock, so kur must come before cuts and queries.
 */
#include "zerka/kutuk/sdf_gpu_motoru.h"

#include <cstring>

#include "kesici.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/kutuk/mc_tablo.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka::kutuk {

// One queued cut. It keeps the caller's t beside the prepared k because a fallback replays the cut
// on the mirror, which takes a TakimGeo.
struct SdfGpuMotoru::Kesim {
  Vec3<double> a, b;
  bool supurme;
  TakimGeo t;
  Kesici k;
  VoxelAraligi aralik;
};

namespace {

// Copied to the shader as raw bytes, so field order and size are part of the interface. All 27
// fields take four bytes, which leaves no padding: 27 * 4 = 108.
struct SdfKesParametreleri {
  uint32_t nx, ny, nz;
  uint32_t i0, i1, j0, j1, k0, k1;
  float ox, oy, oz;
  float h;
  float ax, ay, az;
  float Ax, Ay, Az;
  float bx, by, bz;
  uint32_t kip;
  float R, L, rc;
  uint32_t profil;
};
static_assert(sizeof(SdfKesParametreleri) == 108);

struct SdfMcParametreleri {
  uint32_t nx, ny, nz;
  float ox, oy, oz;
  float h;
};
static_assert(sizeof(SdfMcParametreleri) == 28);

constexpr const char* kHataKayip = "GPU aygiti kayip — CPU SDF'e dusuluyor.";
constexpr const char* kHataBoru = "Compute pipeline kurulamadi (SPIR-V yok?) — CPU SDF'e dusuluyor.";
constexpr const char* kHataSdf = "SDF SSBO ayrilamadi — CPU SDF'e dusuluyor.";
constexpr const char* kHataMesh = "Mesh SSBO ayrilamadi — CPU SDF'e dusuluyor.";
constexpr const char* kHataSdfSinir =
    "SDF voxel tamponu aygitin depolama tamponu sinirini asiyor — CPU SDF'e dusuluyor.";
constexpr const char* kHataTablo = "MC tablo SSBO ayrilamadi — CPU SDF'e dusuluyor.";
// These two go to cpuyaDevret, which logs them and leaves sonHata_ as it was.
constexpr const char* kKesBasarisiz = "GPU SDF kes dispatch basarisiz — CPU aynaya devrediliyor";
constexpr const char* kMcBasarisiz = "GPU SDF MC dispatch basarisiz — CPU aynaya devrediliyor";

float f(double d) { return static_cast<float>(d); }

}  // namespace

SdfGpuMotoru::SdfGpuMotoru(VulkanBaglam& vb, const std::string& kesYolu, const std::string& mcYolu) : vb_(&vb) {
  if (vb.aygitKayip()) {
    sonHata_ = kHataKayip;
    return;
  }
  VkPhysicalDeviceProperties ozellik{};
  vkGetPhysicalDeviceProperties(vb.fizikselAygit(), &ozellik);
  tamponSiniri_ = ozellik.limits.maxStorageBufferRange;
  // The limit in mesh records of 24 bytes, six floats each. A range of 134217728 bytes allows
  // 5592405 records.
  meshSiniri_ = tamponSiniri_ / 24;
  hesap_ = std::make_unique<ComputeBaglam>(vb);
  // The counts 2 and 5 must equal the lengths of the buffer lists that tamponlariKur and
  // meshTamponuKur bind.
  kesBoru_ = std::make_unique<ComputeBoru>(vb, kesYolu, 2, sizeof(SdfKesParametreleri));
  mcBoru_ = std::make_unique<ComputeBoru>(vb, mcYolu, 5, sizeof(SdfMcParametreleri));
  if (kesBoru_->gecerli() && mcBoru_->gecerli()) {
    gpuHazir_ = true;
  } else {
    sonHata_ = kHataBoru;
    kesBoru_.reset();
    mcBoru_.reset();
  }
}

// The compute context goes first, while the pipelines and buffers its work refers to still exist;
// those are destroyed after this body.
SdfGpuMotoru::~SdfGpuMotoru() { hesap_.reset(); }

// hesap_ is null when the constructor found the device lost.
void SdfGpuMotoru::sinirAyarla(uint64_t ns) {
  if (hesap_) hesap_->sinirAyarla(ns);
}

bool SdfGpuMotoru::kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) {
  kuruldu_ = false;
  ikinciSayac_ = 0;
  // Cuts still queued belong to the previous stock and must not reach the new one.
  kuyruk_.temizle();
  if (!ayna_.kur(stok, sinir, cozunurluk)) {
    sonHata_ = ayna_.sonHata();
    return false;
  }
  kuruldu_ = true;
  // A failure in here does not fail kur: the mirror already holds the stock and takes the cuts
  // instead.
  if (gpuHazir_) tamponlariKur();
  return true;
}

// The capacity counts records, not bytes. A new buffer has a new handle, so the whole set is bound
// again; the voxel, counter and table buffers must therefore exist before this call.
bool SdfGpuMotoru::meshTamponuKur(uint64_t kapasite) {
  meshTampon_ = std::make_unique<ComputeTampon>(*vb_, 24 * kapasite, 0, true);
  if (!meshTampon_->gecerli()) return false;
  meshKapasitesi_ = static_cast<uint32_t>(kapasite);
  mcBoru_->tamponlariBagla({sdfTampon_->tampon(), meshTampon_->tampon(), sayacTampon_->tampon(),
                            kenarTablosuTampon_->tampon(), ucgenTablosuTampon_->tampon()});
  return true;
}

// Voxels (uploaded from the mirror), the emptied-voxel counter, the mesh buffers and, once per
// engine, the marching-cubes tables.
void SdfGpuMotoru::tamponlariKur() {
  // Turns the GPU off for the engine, not just for this stock; no method below turns it on again.
  auto kapat = [&](const char* hata) {
    gpuHazir_ = false;
    sonHata_ = hata;
    gunlukUyari("Kutuk sim: {}", sonHata_);
  };
  const size_t n = ayna_.voxeller_.size();
  // Without voxels there is nothing to bind. The null sdfTampon_ sends later calls to the mirror
  // while gpuHazir_ stays set.
  if (n == 0) {
    sdfTampon_.reset();
    return;
  }
  // A voxel buffer the device cannot bind whole: this stock runs on the mirror; a later, smaller
  // one goes back to the GPU.
  if (4 * uint64_t(n) > tamponSiniri_) {
    sdfTampon_.reset();
    sonHata_ = kHataSdfSinir;
    gunlukUyari("Kutuk sim: {} ({} bayt, sinir {})", sonHata_, 4 * uint64_t(n), tamponSiniri_);
    return;
  }
  // A buffer of the same size is kept, since the upload below overwrites all of it.
  if (!sdfTampon_ || sdfTampon_->boyut() != 4 * n) sdfTampon_ = std::make_unique<ComputeTampon>(*vb_, 4 * n, 0, true);
  if (!bosalanTampon_) bosalanTampon_ = std::make_unique<ComputeTampon>(*vb_, 4, 0, true);
  if (!sdfTampon_->gecerli() || !bosalanTampon_->gecerli()) return kapat(kHataSdf);
  sdfTampon_->yukle(ayna_.voxeller_.data(), 4 * n);
  const uint32_t sifir = 0;
  bosalanTampon_->yukle(&sifir, 4);
  kesBoru_->tamponlariBagla({sdfTampon_->tampon(), bosalanTampon_->tampon()});

  // The tables do not depend on the stock, so they outlive it. If either buffer fails both are
  // dropped, so the pair is complete or absent.
  if (!kenarTablosuTampon_ || !ucgenTablosuTampon_) {
    kenarTablosuTampon_ = std::make_unique<ComputeTampon>(*vb_, 1024, 0, true);
    ucgenTablosuTampon_ = std::make_unique<ComputeTampon>(*vb_, 256 * kMcSatir * 4, 0, true);
    if (!kenarTablosuTampon_->gecerli() || !ucgenTablosuTampon_->gecerli()) {
      kenarTablosuTampon_.reset();
      ucgenTablosuTampon_.reset();
      return kapat(kHataTablo);
    }
    const McTablolari& t = mcTablolari();
    kenarTablosuTampon_->yukle(t.kenar.data(), 1024);
    ucgenTablosuTampon_->yukle(t.ucgen.data(), 256 * kMcSatir * 4);
  }
  if (!sayacTampon_) sayacTampon_ = std::make_unique<ComputeTampon>(*vb_, 12, 0, true);
  // Room for two triangles per surface cell of the box, grown on demand.
  const uint64_t nx = ayna_.nx(), ny = ayna_.ny(), nz = ayna_.nz();
  // Opposite faces give the factor 2, and two triangles of three records each give the 6. A box of
  // 100 x 80 x 50 voxels starts with 12 * 17000 = 204000 records, unless the device limit is
  // lower.
  const uint64_t tahmin = std::min<uint64_t>(meshSiniri_, std::max<uint64_t>(3, 6 * 2 * (nx * ny + ny * nz + nx * nz)));
  if (!sayacTampon_->gecerli() || !meshTamponuKur(tahmin)) return kapat(kHataMesh);
}

void SdfGpuMotoru::kesimEkle(const Vec3<double>& a, const Vec3<double>& b, bool supurme, const TakimGeo& t) {
  if (!kuruldu_ || ayna_.nx() == 0) return;
  Kesim k{a, b, supurme, t, {}, {}};
  if (!kesiciHazirla(t, k.k)) return;
  if (!gpuHazir_ || !sdfTampon_) {
    supurme ? ayna_.sweptUygula(a, b, t) : ayna_.takimUygula(a, t);
    return;
  }
  // The cut is limited to the voxels its bounding box reaches; one that misses the grid is dropped
  // before it costs a dispatch.
  Vec3<double> mn, mx;
  SdfMotoru::supurmeKutusu(a, b, t, mn, mx);
  k.aralik = ayna_.voxelAraligi(mn, mx);
  if (k.aralik.bos) return;
  kuyruk_.bekleyen.push_back(k);
  // The result can be ignored: on failure gonder has already handed the queue to the mirror.
  if (kuyruk_.bekleyen.size() >= kTopluHareket) gonder();
}

void SdfGpuMotoru::takimUygula(Vec3<double> p, const TakimGeo& takim) {
  if (!sonlu(p)) return;
  kesimEkle(p, p, false, takim);
}

void SdfGpuMotoru::sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) {
  if (!sonlu(a) || !sonlu(b)) return;
  kesimEkle(a, b, true, takim);
}

// The queued cuts in one submission, a barrier between them.
bool SdfGpuMotoru::gonder() {
  // True means the device holds all cuts so far. An empty queue needs no submission, so the answer
  // is then just whether the GPU is in use.
  if (!gpuHazir_ || kuyruk_.bekleyen.empty()) return gpuHazir_;
  const Vec3<double> o = ayna_.orijin();
  const bool tamam = hesap_->calistir([&](VkCommandBuffer kb) {
    for (const Kesim& k : kuyruk_.bekleyen) {
      SdfKesParametreleri p{};
      p.nx = ayna_.nx();
      p.ny = ayna_.ny();
      p.nz = ayna_.nz();
      p.i0 = k.aralik.i0;
      p.i1 = k.aralik.i1;
      p.j0 = k.aralik.j0;
      p.j1 = k.aralik.j1;
      p.k0 = k.aralik.k0;
      p.k1 = k.aralik.k1;
      p.ox = f(o.x);
      p.oy = f(o.y);
      p.oz = f(o.z);
      p.h = f(ayna_.voxelBoyu());
      p.ax = f(k.a.x);
      p.ay = f(k.a.y);
      p.az = f(k.a.z);
      p.Ax = f(k.k.A.x);
      p.Ay = f(k.k.A.y);
      p.Az = f(k.k.A.z);
      p.bx = f(k.b.x);
      p.by = f(k.b.y);
      p.bz = f(k.b.z);
      p.kip = k.supurme ? 1u : 0u;
      p.R = f(k.k.R);
      p.L = f(k.k.L);
      p.rc = f(k.k.rc);
      p.profil = k.k.profil;
      // Both ends of the range are included and a started block of four gets its own group: i0 =
      // 10, i1 = 17 gives (7 + 4) / 4 = 2 groups, i1 = 18 gives 3.
      kesBoru_->dispatchKaydet(kb, &p, sizeof(p), (k.aralik.i1 - k.aralik.i0 + 4) / 4, (k.aralik.j1 - k.aralik.j0 + 4) / 4,
                               (k.aralik.k1 - k.aralik.k0 + 4) / 4);
      // Neighbouring cuts can touch the same voxels and share one counter, so each must see the
      // finished writes of the one before.
      computeEngel(kb);
    }
  });
  if (!tamam) {
    cpuyaDevret(kKesBasarisiz);
    return false;
  }
  if (kuyruk_.gonderildi()) aynayaIndir();
  return true;
}

// Voxels and removed volume are fetched together so that the mirror stays consistent, and the
// queue is told last. The volume counts whole emptied voxels: 5000 of them at 0.2 mm make 5000 *
// 0.008 = 40 mm³.
void SdfGpuMotoru::aynayaIndir() {
  if (!sdfTampon_) return;
  sdfTampon_->indir(ayna_.voxeller_.data(), 4 * ayna_.voxeller_.size());
  uint32_t bosalan = 0;
  bosalanTampon_->indir(&bosalan, 4);
  const double h = ayna_.voxelBoyu();
  ayna_.kaldirilan_ = bosalan * h * h * h;
  kuyruk_.eslendi();
}

void SdfGpuMotoru::cpuyaDevret(const char* mesaj) {
  gpuHazir_ = false;
  gunlukUyari("{}", mesaj);
  // The download overwrites the mirror's voxels, so it must precede the replay below or the
  // replayed cuts would be lost. It is skipped when the device is lost or still busy.
  if (!vb_->aygitKayip() && !hesap_->mesgul()) aynayaIndir();
  kuyruk_.aynayaVer(
      [&](const Kesim& k) { k.supurme ? ayna_.sweptUygula(k.a, k.b, k.t) : ayna_.takimUygula(k.a, k.t); });
}

double SdfGpuMotoru::kaldirilanHacim() {
  // If gonder fails here, the mirror has already taken over the cuts, so falling through to it
  // gives the answer.
  if (gpuHazir_ && sdfTampon_ && gonder()) {
    uint32_t bosalan = 0;
    bosalanTampon_->indir(&bosalan, 4);
    const double h = ayna_.voxelBoyu();
    return bosalan * h * h * h;
  }
  return ayna_.kaldirilanHacim();
}

bool SdfGpuMotoru::icerideMi(Vec3<double> p) {
  if (!kuruldu_) return false;
  if (gpuHazir_ && sdfTampon_ && gonder()) {
    size_t i;
    if (!ayna_.voxelBul(p, i)) return false;
    float v = 0;
    // Reads back just the one voxel, four bytes at its index; a negative distance means material.
    sdfTampon_->indir(&v, 4, 4 * i);
    return v < 0;
  }
  return ayna_.icerideMi(p);
}

// Marching cubes on the GPU. A mesh larger than the buffer grows it and runs again; one larger
// than the device allows is made by the mirror.
bool SdfGpuMotoru::gpuMesh(MeshVeri& mesh) {
  const Vec3<double> o = ayna_.orijin();
  const SdfMcParametreleri p{ayna_.nx(), ayna_.ny(), ayna_.nz(), f(o.x), f(o.y), f(o.z), f(ayna_.voxelBoyu())};
  // The first run may only find out the size needed. With room for 204000 records and 250000
  // wanted, the buffer grows to 250000 and the second run fills it.
  for (int deneme = 0; deneme < 2; ++deneme) {
    // The counts restart at zero for each run, and the third slot carries the current capacity.
    const uint32_t sayac[3] = {0, 0, meshKapasitesi_};
    sayacTampon_->yukle(sayac, 12);
    const bool tamam = hesap_->calistir([&](VkCommandBuffer kb) {
      mcBoru_->dispatchKaydet(kb, &p, sizeof(p), (p.nx + 3) / 4, (p.ny + 3) / 4, (p.nz + 3) / 4);
      computeEngel(kb);
    });
    if (!tamam) {
      cpuyaDevret(kMcBasarisiz);
      return false;
    }
    uint32_t okunan[3];
    sayacTampon_->indir(okunan, 12);
    ikinciSayac_ = okunan[1];
    const uint64_t n = okunan[0];
    // Returning false here leaves gpuHazir_ set, so only this mesh moves to the CPU and cutting
    // stays on the device.
    if (n > meshSiniri_) {
      gunlukUyari("Kutuk sim: GPU SDF mesh'i {} kayit istiyor, aygit siniri {} — mesh CPU'da cikariliyor", n,
                  meshSiniri_);
      return false;
    }
    if (n > meshKapasitesi_) {
      if (!meshTamponuKur(n)) {
        gunlukUyari("Kutuk sim: GPU SDF mesh tamponu {} kayda buyutulemedi — mesh CPU'da cikariliyor", n);
        return false;
      }
      continue;
    }
    mesh.pozisyonlar.resize(3 * n);
    mesh.normaller.resize(3 * n);
    mesh.indeksler.resize(n);
    std::vector<float> kayit(6 * n);
    meshTampon_->indir(kayit.data(), 24 * n);
    // A record is a position followed by a normal: vertex 2 has floats 12 to 14 and 15 to 17.
    // Vertices are not shared between triangles, so the indices simply count up.
    for (uint64_t v = 0; v < n; ++v) {
      std::memcpy(&mesh.pozisyonlar[3 * v], &kayit[6 * v], 12);
      std::memcpy(&mesh.normaller[3 * v], &kayit[6 * v + 3], 12);
      mesh.indeksler[v] = static_cast<uint32_t>(v);
      mesh.sinir.genislet({kayit[6 * v], kayit[6 * v + 1], kayit[6 * v + 2]});
    }
    return true;
  }
  return false;
}

void SdfGpuMotoru::meshCikar(MeshVeri& mesh) {
  mesh.temizle();
  if (!kuruldu_) return;
  if (gpuHazir_ && sdfTampon_ && gonder()) {
    // With fewer than two voxels along x there is no cell to march, and the cleared mesh is the
    // result.
    if (ayna_.nx() < 2 || gpuMesh(mesh)) return;
    mesh.temizle();
  }
  // After gpuMesh gives up over size, the device can hold cuts the mirror has not seen.
  if (!kuyruk_.aynaGuncel) aynayaIndir();
  ayna_.meshCikar(mesh);
}

void SdfGpuMotoru::sifirla() {
  if (!kuruldu_) return;
  kuyruk_.temizle();
  ikinciSayac_ = 0;
  // The mirror is reset first because its voxels are the source of the upload. The buffer keeps
  // its size and handle, so nothing is bound again.
  ayna_.sifirla();
  if (gpuHazir_ && sdfTampon_) {
    sdfTampon_->yukle(ayna_.voxeller_.data(), 4 * ayna_.voxeller_.size());
    const uint32_t sifir = 0;
    bosalanTampon_->yukle(&sifir, 4);
  }
}

// The caller gets a working engine either way; without a usable GPU it is the plain CPU one.
std::unique_ptr<KutukSimMotoru> sdfGpuMotoruOlustur(VulkanBaglam& vb, const std::string& kesYolu,
                                                    const std::string& mcYolu) {
  auto m = std::make_unique<SdfGpuMotoru>(vb, kesYolu, mcYolu);
  if (m->gpuHazir()) {
    gunlukBilgi("Kutuk sim: GPU SDF+MC backend hazir (Vulkan compute)");
    return m;
  }
  gunlukUyari("Kutuk sim: GPU SDF hazir degil ({}) — CPU SdfMotoru'na dusuluyor", m->sonHata());
  return std::make_unique<SdfMotoru>();
}

}  // namespace zerka::kutuk
