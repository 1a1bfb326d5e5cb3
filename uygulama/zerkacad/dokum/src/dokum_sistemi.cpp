#include "zerka/dokum/dokum_sistemi.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/dokum/dokum_belge.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/katilasma_gpu.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/sph_gpu.h"
#include "zerka/geometri/degisim.h"
#include "zerka/render/vulkan_baglam.h"

namespace zerka {

using dokum::DokumSimulasyonu;

namespace {

uint32_t cozunurlukAyari = 40;

constexpr const char* KATILASMA_GOREVI = "Döküm katılaşma çözümü";
constexpr const char* KATILASMA_HATASI = "Çözüm başarısız (geçersiz mesh/kafes)";
constexpr const char* DOLUM_HATASI = "Dolum başarısız (geçersiz mesh/kafes)";

// The progress callback of a task body: reports to the task and stops on a cancel request.
dokum::Ilerleme gorevIlerlemesi(GorevBaglam& baglam) {
  return [&baglam](double kesir, const char* metin) {
    baglam.ilerleme(static_cast<float>(kesir), metin ? std::string_view(metin) : std::string_view());
    return !baglam.iptalMi();
  };
}

}  // namespace

uint32_t dokumCozunurlukAyari() { return cozunurlukAyari; }

uint32_t dokumCozunurlukAyarla(int64_t hucre) {
  // Kept within the lattice's limits, like a resolution typed into a simulation.
  cozunurlukAyari = std::max<uint32_t>(10, dokum::cozunurlukSinirla(static_cast<double>(hucre)));
  return cozunurlukAyari;
}

DokumSistemi::DokumSistemi(Cekirdek& c, Sahne& s)
    : cekirdek(&c),
      sahne(&s),
      canli_(std::make_shared<DokumSistemi*>(this)),
      belgeEki_(dokum::dokumBelgeEkiKur(this)) {
  OlayGunlugu& o = c.olaylar();
  std::weak_ptr<DokumSistemi*> w = canli_;
  auto sistem = [w]() -> DokumSistemi* {
    auto p = w.lock();
    return p ? *p : nullptr;
  };
  o.abone<BrepDegisti>([sistem](const BrepDegisti& e) {
    if (DokumSistemi* d = sistem()) d->govdeDegisti(e.varlik);
  });
  o.abone<DonusumDegisti>([sistem](const DonusumDegisti& e) {
    if (DokumSistemi* d = sistem()) d->govdeDegisti(e.varlik);
  });
  o.abone<VarlikSilindi>([sistem](const VarlikSilindi& e) {
    if (DokumSistemi* d = sistem()) d->varlikSilindi(e.varlik);
  });
  // A task that ends cancelled or failed runs no completion; its end event frees the system.
  o.abone<GorevBitti>([sistem](const GorevBitti& e) {
    if (DokumSistemi* d = sistem()) d->gorevBitti(e.kimlik, e.hatali);
  });
}

DokumSistemi::~DokumSistemi() {
  *canli_ = nullptr;
  if (gorevSimulasyonu != VARLIK_YOK) cekirdek->gorevHavuzu().iptalEt(gorevKimligi);
  // The Vulkan context may go right after the system: a GPU task body still running stops at its
  // next progress report, and one not started yet never touches the context.
  std::unique_lock<std::mutex> kilit(gpuKullanimi_->kilit);
  gpuKullanimi_->izinli = false;
  gpuKullanimi_->bitti.wait(kilit, [this] { return gpuKullanimi_->calisan == 0; });
}

DokumSimulasyonu* DokumSistemi::simulasyon(VarlikId sim) {
  return sim == VARLIK_YOK ? nullptr : dokum::simulasyonBul(cekirdek->dunya(), sim);
}

Dugum* DokumSistemi::dokumGovdesi(Sahne& sahne, VarlikId govde) {
  if (govde != VARLIK_YOK)
    if (Dugum* d = sahne.dugum(govde); d && d->govde) return d;
  for (Dugum& d : sahne.dugumler())
    if (d.govde && d.govde->gecerli() && !d.indeksler.empty() && sahne.gorunurMu(d.varlik)) return &d;
  return nullptr;
}

VarlikId DokumSistemi::simulasyonOlustur(VarlikId govde) {
  Dunya& dunya = cekirdek->dunya();
  if (grupVarligi == VARLIK_YOK || !dunya.yasiyor(grupVarligi))
    grupVarligi = sahne->grupEkle("Döküm Simülasyonları", VARLIK_YOK);
  const VarlikId id = dunya.olustur();
  auto sim = std::make_unique<DokumSimulasyonu>(id);
  const std::string ad = fmt::format("Döküm Sim {}", simulasyonlar_.size() + 1);
  sim->adAyarla(ad);
  sim->hedefGovde = govde;
  sim->cozunurluk = dokumCozunurlukAyari();
  dunya.nesneEkle(std::move(sim));
  dunya.ekle<AdBilesen>(id, {ad});
  dunya.ekle<HiyerarsiBilesen>(id, {grupVarligi});
  simulasyonlar_.push_back(id);
  return id;
}

void DokumSistemi::dugumSil(VarlikId& dugum) {
  const VarlikId id = dugum;
  // Zeroed first: the deletion event must not read it as a gating element removed by the user.
  dugum = VARLIK_YOK;
  if (id != VARLIK_YOK && cekirdek->dunya().yasiyor(id)) sahne->sil(id);
}

void DokumSistemi::sonucDugumleriniSil(DokumSimulasyonu& s) {
  const VarlikId id = s.varlik();
  dugumSil(s.alanDugumu);
  dugumSil(s.dolumDugumu);
  dugumSil(s.katilasmaDugumu);
  dugumSil(s.besleyiciOneriDugumu);
  // The hot-spot marker goes with its results.
  dugumSil(s.sicakNoktaDugumu);
  ventDugumleriniKaldir(id);
  poroziteKapat(id);
}

void DokumSistemi::sonucOnbellekleriniSil(VarlikId sim) {
  varisAlanlari.erase(sim);
  havaAnalizleri.erase(sim);
  poroziteAnalizleri.erase(sim);
  sonucAlanlariOnbellegi.erase(sim);
}

bool DokumSistemi::simulasyonSil(VarlikId sim) {
  auto it = std::find(simulasyonlar_.begin(), simulasyonlar_.end(), sim);
  if (it == simulasyonlar_.end()) return false;
  // The body gets its opacity back before the views go.
  gorunumBayragiAyarla(sim, false, 255);
  govdeOpakliklari.erase(sim);
  if (DokumSimulasyonu* s = simulasyon(sim)) {
    sonucDugumleriniSil(*s);
    yollukGorunumleriniKaldir(sim);
  }
  sonucOnbellekleriniSil(sim);
  pencereDurumlari.erase(sim);
  sonHatalar.erase(sim);
  girdiHatalari.erase(sim);
  temasHatalari.erase(sim);
  oncekiDolumlar.erase(sim);
  dolumNesilleri.erase(sim);
  katilasmaNesilleri.erase(sim);
  simulasyonlar_.erase(std::find(simulasyonlar_.begin(), simulasyonlar_.end(), sim));
  if (gorevSimulasyonu == sim) {
    cekirdek->gorevHavuzu().iptalEt(gorevKimligi);
    gorevSimulasyonu = VARLIK_YOK;
  }
  cekirdek->dunya().yokEt(sim);
  return true;
}

bool DokumSistemi::sonuclariTemizle(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || calisiyorMu(sim)) return false;
  gorunumBayragiAyarla(sim, false, 255);
  sonucDugumleriniSil(*s);
  sonucOnbellekleriniSil(sim);
  return true;
}

Dugum* DokumSistemi::govdeHazirla(DokumSimulasyonu& s) {
  Dugum* d = dokumGovdesi(*sahne, s.hedefGovde);
  if (!d || !d->govde || !d->govde->gecerli()) return nullptr;
  s.hedefGovde = d->varlik;
  return d;
}

void DokumSistemi::yayinlaBasladi(VarlikId sim, bool dolum) {
  DokumSimulasyonu* s = simulasyon(sim);
  const std::string ad = s ? s->ad() : std::string();
  if (dolum)
    cekirdek->olaylar().yayinla(DolumBasladi{sim}, ad.c_str());
  else
    cekirdek->olaylar().yayinla(DokumBasladi{sim}, ad.c_str());
}

void DokumSistemi::yayinlaBitti(VarlikId sim, bool dolum) {
  DokumSimulasyonu* s = simulasyon(sim);
  const std::string ad = s ? s->ad() : std::string();
  if (dolum)
    cekirdek->olaylar().yayinla(DolumBitti{sim, s ? s->dolum.dolumSuresi : 0.0}, ad.c_str());
  else
    cekirdek->olaylar().yayinla(DokumBitti{sim, s ? s->katilasma.toplamSure : 0.0}, ad.c_str());
}

bool DokumSistemi::girdilerGecerli(DokumSimulasyonu& s, bool dolum) {
  std::string hata = dokum::girdiHatasi(s);
  if (hata.empty() && dolum) hata = dokum::dolumYaricapHatasi(s);
  if (hata.empty()) return true;
  // Told where the person looks, as a run that ended without a result is.
  const std::string metin =
      fmt::format("{}: {} başlatılamadı — {}", s.ad(), dolum ? "Kalıp doldurma" : "Katılaşma çözümü", hata);
  gunlukUyari("{}", metin);
  sonHatalar[s.varlik()] = metin;
  girdiHatalari.insert(s.varlik());
  temasHatalari.erase(s.varlik());
  if (bildir) bildir(metin);
  return false;
}

bool DokumSistemi::temasGecerli(DokumSimulasyonu& s, const Dugum& govde, bool dolum) {
  const std::string hata = dokum::kurulumTemasHatasi(*govde.govde, s.kurulum, dokum::gatingBatmasi(s.kafes));
  if (hata.empty()) return true;
  const std::string metin =
      fmt::format("{}: {} başlatılamadı — {}", s.ad(), dolum ? "Kalıp doldurma" : "Katılaşma çözümü", hata);
  gunlukUyari("{}", metin);
  sonHatalar[s.varlik()] = metin;
  girdiHatalari.erase(s.varlik());
  temasHatalari[s.varlik()] = dokum::kurulumImzasi(s.kurulum);
  if (bildir) bildir(metin);
  return false;
}

std::string DokumSistemi::kurulumTemasHatasi(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  const Dugum* d = s ? dokumGovdesi(*sahne, s->hedefGovde) : nullptr;
  if (!d || !d->govde || !d->govde->gecerli()) return {};
  return dokum::kurulumTemasHatasi(*d->govde, s->kurulum, dokum::gatingBatmasi(s->kafes));
}

bool DokumSistemi::cozumBaslat(VarlikId sim) {
  if (gorevSimulasyonu != VARLIK_YOK) return false;
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !girdilerGecerli(*s, false)) return false;
  Dugum* govde = govdeHazirla(*s);
  if (!govde || !temasGecerli(*s, *govde, false)) return false;
  // On the GPU when it is ready, else on the CPU; either way a task with progress and cancel, and
  // a GPU solve that gives up falls back to the CPU inside the same task.
  const bool gpu = gpuHazir() && dokum::katilasmaGpuHazir(*vulkan);
  yayinlaBasladi(sim, false);
  return gorevBaslat(*s, *govde, false, gpu);
}

bool DokumSistemi::dolumBaslat(VarlikId sim) {
  if (gorevSimulasyonu != VARLIK_YOK) return false;
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !girdilerGecerli(*s, true)) return false;
  Dugum* govde = govdeHazirla(*s);
  if (!govde || !temasGecerli(*s, *govde, true)) return false;
  // An automatic inlet pours the casting's exact metal: measured on the set-up as it stands.
  modulleriGuncelle(sim);
  // Only a particle filling has a GPU path; it needs both GPU solvers.
  const bool gpu =
      s->sphDolum && gpuHazir() && dokum::sphGpuHazirMi(*vulkan) && dokum::katilasmaGpuHazir(*vulkan);
  yayinlaBasladi(sim, true);
  return gorevBaslat(*s, *govde, true, gpu);
}

bool DokumSistemi::gpuHazir() const {
  // A device of CPU type is slower than the CPU solvers: it counts as ready only when asked.
  return vulkan && gpuIzinli && vulkan->hesapAktarimiHazir();
}

bool DokumSistemi::gorevBaslat(DokumSimulasyonu& s, const Dugum& govde, bool dolum, bool gpu) {
  const VarlikId sim = s.varlik();
  sonGorevGpu = gpu;
  gunlukBilgi("Dokum {}: {} yolu{}", dolum ? "dolumu" : "katilasmasi", gpu ? "GPU" : "CPU",
              !gpu && vulkan && vulkan->aygitNesnesi().cpuAygiti() ? " (Vulkan aygiti CPU turunde)" : "");
  // The task works on a snapshot of the inputs and a copy of the body: the worker never meshes
  // the shape that the main thread draws.
  auto kopya = std::make_shared<DokumSimulasyonu>(sim);
  kopya->alasim = s.alasim;
  kopya->kalip = s.kalip;
  kopya->fdm = s.fdm;
  kopya->cozunurluk = s.cozunurluk;
  kopya->niyamaEsigi = s.niyamaEsigi;
  kopya->niyamaEsigiOto = s.niyamaEsigiOto;
  kopya->hedefGovde = s.hedefGovde;
  kopya->kurulum = s.kurulum;
  kopya->kesinDokumHacmi = s.kesinDokumHacmi;
  kopya->kesinHacimImzasi = s.kesinHacimImzasi;
  if (dolum) {
    kopya->hizliDolum = s.hizliDolum;
    kopya->girisHucresi = s.girisHucresi;
    kopya->dolumSicakliginiKullan = s.dolumSicakliginiKullan;
    kopya->sphDolum = s.sphDolum;
    kopya->sph = s.sph;
  }
  auto govdeKopyasi = std::make_shared<geometri::BrepGovde>(geometri::derinKopya(*govde.govde));

  gorevSimulasyonu = sim;
  gorevDolum_ = dolum;
  std::weak_ptr<DokumSistemi*> w = canli_;
  std::shared_ptr<GpuKullanimi> gpuKullanimi = gpu ? gpuKullanimi_ : nullptr;
  VulkanBaglam* vb = gpu ? vulkan : nullptr;
  auto is = [kopya, govdeKopyasi, dolum, gpuKullanimi, vb](GorevBaglam& baglam) {
    // The context is used only while the system lets it: its destructor waits for this body.
    VulkanBaglam* gpuBaglam = nullptr;
    if (gpuKullanimi) {
      std::lock_guard<std::mutex> kilit(gpuKullanimi->kilit);
      if (!gpuKullanimi->izinli) return;
      ++gpuKullanimi->calisan;
      gpuBaglam = vb;
    }
    struct Bitis {
      GpuKullanimi* g;
      ~Bitis() {
        if (!g) return;
        std::lock_guard<std::mutex> kilit(g->kilit);
        --g->calisan;
        g->bitti.notify_all();
      }
    } bitis{gpuKullanimi.get()};

    // Every step reports progress and stops on a cancel request.
    if (gpuBaglam)
      kopya->katilasmaCalistirGpu(*gpuBaglam, *govdeKopyasi, gorevIlerlemesi(baglam));
    else
      kopya->katilasmaCalistir(*govdeKopyasi, gorevIlerlemesi(baglam));
    // A GPU filling that does not complete falls back to the CPU.
    if (dolum && !baglam.iptalMi())
      kopya->dolumCalistirYedekli(gpuBaglam, gorevIlerlemesi(baglam), [&baglam] { return baglam.iptalMi(); });
    const bool gecerli = dolum ? kopya->dolum.gecerli : kopya->katilasma.gecerli;
    // An invalid result ends the task as failed, with its message: a particle filling that could
    // not hold its guard says where and why.
    if (!gecerli && !baglam.iptalMi()) {
      if (dolum && !kopya->sphSonuc.kararsizlik.empty())
        throw std::runtime_error(kopya->sphSonuc.kararsizlik);
      throw std::runtime_error(dolum ? DOLUM_HATASI : KATILASMA_HATASI);
    }
  };
  auto bitince = [w, kopya, sim, dolum]() {
    auto p = w.lock();
    DokumSistemi* d = p ? *p : nullptr;
    if (!d) return;
    if (d->gorevSimulasyonu == sim) d->gorevSimulasyonu = VARLIK_YOK;
    DokumSimulasyonu* s = d->simulasyon(sim);
    if (!s) return;
    s->kafes = std::move(kopya->kafes);
    s->kafesKurulumu = kopya->kafesKurulumu;
    // The results are of the set-up the run took: read against it, however the set-up changes.
    s->sonucKurulumu = kopya->kurulum;
    s->sonucKurulumuVar = true;
    s->kaviteKafesi = dokum::VoxelKafes{};
    s->katilasma = std::move(kopya->katilasma);
    // Every figure made from the old lattice and set-up is made again when next asked for.
    s->modulImzasi = 0;
    s->modul = dokum::ModulAnalizi{};
    if (!dolum) return d->katilasmaSonrasi(sim);
    s->dolum = std::move(kopya->dolum);
    s->sphSonuc = std::move(kopya->sphSonuc);
    d->gpuDolumNotunuBildir(*s, kopya->gpuDolumNotu);
    s->dolumBayat = !s->dolum.gecerli;
    // The solidification result was replaced too: its mark follows what was stored.
    s->katilasmaBayat = !s->katilasma.gecerli;
    d->dolumSonrasi(sim);
  };
  gorevKimligi = cekirdek->gorevHavuzu().gonder(
      dolum ? (s.sphDolum ? "Kalıp doldurma çözümü (SPH)" : "Kalıp doldurma çözümü") : KATILASMA_GOREVI, is,
      bitince);
  // A failed or cancelled run is told by `gorevBitti`, with the simulation's name.
  cekirdek->gorevHavuzu().sahibiBildirir(gorevKimligi);
  return true;
}

void DokumSistemi::gpuDolumNotunuBildir(const dokum::DokumSimulasyonu& s, const std::string& neden) {
  // A GPU filling that was not used: the person learns why the run took the CPU. The run gave its
  // result, so this is a warning, not a failure.
  if (neden.empty()) return;
  const std::string metin = fmt::format("{}: {}", s.ad(), neden);
  gunlukUyari("{}", metin);
  if (uyar) uyar(metin);
}

void DokumSistemi::modulleriGuncelle(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  const Dugum* d = dokumGovdesi(*sahne, s->hedefGovde);
  dokum::modulleriGuncelle(*s, d && d->govde && d->govde->gecerli() ? d->govde.get() : nullptr);
  // The automatic inlet mass counts the feeders and runners set up since the lattice was laid out.
  if (d && d->govde && d->govde->gecerli()) dokum::kaviteGuncelle(*s, *d->govde);
}

double DokumSistemi::sphAdimMaliyeti() {
  if (dokum::sphAdimMaliyetiBilinir()) return dokum::sphAdimMaliyeti();
  if (dokum::sphAdimMaliyetiOlcumuBaslat()) {
    // A task the pool drops unrun (cancelled as the program ends) frees the measurement for the
    // next ask when its functions go.
    struct Olcum {
      double maliyet = 0.0;
      bool bitti = false;
      ~Olcum() {
        if (!bitti) dokum::sphAdimMaliyetiOlcumuBitti(0.0);
      }
    };
    auto o = std::make_shared<Olcum>();
    cekirdek->gorevHavuzu().gonder(
        "SPH adım maliyeti ölçümü", [o](GorevBaglam&) { o->maliyet = dokum::sphAdimMaliyetiOlcumu(); },
        [o] {
          o->bitti = true;
          dokum::sphAdimMaliyetiOlcumuBitti(o->maliyet);
        });
  }
  return 0.0;
}

void DokumSistemi::yuklenenSonuclariKaydet(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  sonucOnbellekleriniSil(sim);
  // A document keeps no other set-up its results were made with than the one it stores.
  s->sonucKurulumu = s->kurulum;
  s->sonucKurulumuVar = true;
  if (s->katilasma.gecerli) katilasmaNesilleri[sim] = sonrakiNesil_++;
  if (s->dolum.gecerli) dolumNesilleri[sim] = sonrakiNesil_++;
}

const std::string& DokumSistemi::sonHata(VarlikId sim) const {
  static const std::string bos;
  auto it = sonHatalar.find(sim);
  if (it == sonHatalar.end()) return bos;
  // A refusal of the inputs holds only while they stay wrong; one of the set-up's placement until
  // the set-up changes.
  if (girdiHatalari.count(sim)) {
    const dokum::DokumSimulasyonu* s = dokum::simulasyonBul(cekirdek->dunya(), sim);
    if (!s || (dokum::girdiHatasi(*s).empty() && dokum::dolumYaricapHatasi(*s).empty())) return bos;
  }
  if (auto t = temasHatalari.find(sim); t != temasHatalari.end()) {
    const dokum::DokumSimulasyonu* s = dokum::simulasyonBul(cekirdek->dunya(), sim);
    if (!s || dokum::kurulumImzasi(s->kurulum) != t->second) return bos;
  }
  return it->second;
}

void DokumSistemi::katilasmaSonrasi(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  s->katilasmaBayat = !s->katilasma.gecerli;
  sonHatalar.erase(sim);
  if (s->katilasma.gecerli) katilasmaNesilleri[sim] = sonrakiNesil_++;
  poroziteAnalizleri.erase(sim);
  sonucAlanlariOnbellegi.erase(sim);
  if (s->katilasma.gecerli) {
    sicakNoktaGoster(sim);
    std::string& alan = pencereDurumu(sim).seciliAlanAdi;
    if (!alan.empty()) {
      sonucAlaniGoster(sim, alan, -0.5f);
    } else if (s->gorunum.tur != 0) {
      isiHaritasiKur(sim);
    } else {
      alan = "Sıcaklık (Son)";
      sonucAlaniGoster(sim, alan, -0.5f);
    }
  }
  yayinlaBitti(sim, false);
}

void DokumSistemi::gorevBitti(uint64_t kimlik, bool hatali) {
  if (!hatali || gorevSimulasyonu == VARLIK_YOK || kimlik != gorevKimligi) return;
  const VarlikId sim = gorevSimulasyonu;
  gorevSimulasyonu = VARLIK_YOK;
  const std::string hata = cekirdek->gorevHavuzu().hataMetni(kimlik);
  // The reason stays with the simulation for its window and goes to the status bar.
  const char* is = gorevDolum_ ? "Kalıp doldurma" : "Katılaşma çözümü";
  DokumSimulasyonu* s = simulasyon(sim);
  const std::string ad = s ? s->ad() : std::string("Döküm");
  std::string metin = hata.empty() ? fmt::format("{}: {} iptal edildi", ad, is)
                                   : fmt::format("{}: {} başarısız — {}", ad, is, hata);
  gunlukUyari("{}", metin);
  if (s) sonHatalar[sim] = metin;
  girdiHatalari.erase(sim);
  temasHatalari.erase(sim);
  if (gorevDolum_ && s && s->dolum.gecerli) oncekiDolumlar[sim] = hata.empty();
  if (bildir) bildir(metin);
  // Listeners that wait for the end of a run get it also when the run failed or was cancelled.
  yayinlaBitti(sim, gorevDolum_);
}

void DokumSistemi::dolumSonrasi(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  sonHatalar.erase(sim);
  oncekiDolumlar.erase(sim);
  // A filling run solves the solidification again as well.
  if (s->dolum.gecerli) dolumNesilleri[sim] = sonrakiNesil_++;
  if (s->katilasma.gecerli) katilasmaNesilleri[sim] = sonrakiNesil_++;
  sonucOnbellekleriniSil(sim);
  ventDugumleriniKaldir(sim);
  if (s->dolum.gecerli) {
    if (s->gorunum.tur == 5 || s->gorunum.tur == 6) {
      isiHaritasiKur(sim);
    } else {
      DokumPencereDurumu& p = pencereDurumu(sim);
      p.seciliAlanAdi.clear();
      isiHaritasiDugumunuKaldir(sim);
      p.dolumOynatma.t = 1.0f;
      dolumGorunumuKur(sim, -1.0, uint8_t(p.dolumGorunumKipi), uint8_t(p.dolumRenkKaynagi));
    }
  }
  yayinlaBitti(sim, true);
}

void DokumSistemi::govdeDegisti(VarlikId govde) {
  for (VarlikId id : simulasyonlar_)
    if (DokumSimulasyonu* s = simulasyon(id); s && (s->hedefGovde == govde || s->hedefGovde == VARLIK_YOK)) {
      s->katilasmaBayat = true;
      s->dolumBayat = true;
      s->modulImzasi = 0;
    }
}

void DokumSistemi::varlikSilindi(VarlikId id) {
  if (id == VARLIK_YOK) return;
  auto sil = [id](auto& liste) {
    for (auto it = liste.begin(); it != liste.end(); ++it)
      if (it->isaretVarlik == id) {
        liste.erase(it);
        return true;
      }
    return false;
  };
  for (VarlikId simId : simulasyonlar_) {
    DokumSimulasyonu* s = simulasyon(simId);
    if (!s) continue;
    dokum::DokumKurulum& k = s->kurulum;
    if (sil(k.girisler) || sil(k.sogutucular) || sil(k.besleyiciler) || sil(k.yolluklar)) {
      s->dolumBayat = true;
      s->katilasmaBayat = true;
      return;
    }
  }
}

}  // namespace zerka
