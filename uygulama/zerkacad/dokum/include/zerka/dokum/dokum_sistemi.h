#pragma once
// The casting system of a document: creates, deletes and runs casting simulations, keeps their
// per-simulation caches and scene nodes, and turns their results into views and markers. Runs
// go through the task pool on a snapshot of the simulation; their results are applied on the
// main thread in the task's completion.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/dokum/analiz_kayitlari.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/sonuc_alani.h"
#include "zerka/ui/oynatma.h"

namespace zerka::io {
class BelgeEki;
}

namespace zerka {

class Cekirdek;
class Sahne;
class SahneRefSecim;
class VulkanBaglam;
struct Dugum;

// Opacity of the cast body while the heat map shows: the faintest the renderer draws.
inline constexpr float ISI_HARITASI_GOVDE_OPAKLIGI = 0.02f;

// Per-simulation display state that the casting windows keep between frames and the run
// completions read. Created with its defaults on first access; deleting the simulation erases it.
struct DokumPencereDurumu {
  ui::OynatmaDurumu dolumOynatma;   // filling strip; a filling completion moves it to the end
  int dolumGorunumKipi = 1;         // 0 voxel cubes, 1 liquid surface, 2 material trace
  int dolumRenkKaynagi = 0;         // 0 front temperature, 1 arrival time
  double sonSeritGuncelleme = 0.0;  // UI time of the last rebuild caused by any playback strip, s
  std::string seciliAlanAdi;        // result field shown in the volume view; empty = built-in view
  bool poroziteIsiHaritasi = false;  // porosity as coloured cubes instead of bubble surfaces
  bool esikTaramasi = false;         // the shown field's lower threshold animated over time
  ui::OynatmaDurumu esikOynatma;
  ui::OynatmaDurumu kesitOynatma;
  bool baloncukYuzeyiEtkin = false;  // bubble surfaces built by the volume-view choice
  bool cepheGosterilir = false;      // smooth solidification front shown
  ui::OynatmaDurumu cepheOynatma;
  int cepheKipi = 0;                 // 0 iso surface of the front, 1 liquid islands only
  float poroziteEsigi = 0.5f;        // %
  std::string yerlesimHatasi;        // why the last pick of an inlet or feeder was refused
  std::string alanHatasi;            // why the last value typed into a field was refused
  std::string girisAlanHatasi;       // why the last value typed into an inlet's field was refused
  dokum::SphTahminOnbellegi sphTahmini;  // the particle filling's estimate the window shows
};

// The window flags of a simulation, kept when the simulation is deleted (the window clears the
// open flag itself; entity ids are never reused).
struct DokumPencereBayraklari {
  bool acik = false;      // window shown
  bool ustteTut = false;  // kept above the main viewport
};

// Milestones of a simulation's results for the casting window's playback strips; -1 marks an
// absent one. Rebuilt whenever a new result arrives (its run number changes), also when the new
// result has the same total time.
struct DokumZamanCizelgesi {
  uint64_t dolumNesli = 0;      // filling run the filling milestones belong to; 0 none
  uint64_t katilasmaNesli = 0;  // solidification run the solidification milestones belong to
  double dolumAnahtari = -1.0;
  double katilasmaAnahtari = -1.0;
  double dolumAnlari[4] = {-1.0, -1.0, -1.0, -1.0};  // 25, 50, 75, 100 % filled
  double sonHavaAni = -1.0;
  double katilasmaBaslangici = -1.0;
  double katilasmaAnlari[4] = {-1.0, -1.0, -1.0, -1.0};  // 25, 50, 75, 100 % solid
  std::vector<double> siraliKatilasma;                   // positive cell times, ascending
};

// The default casting resolution: cells on the longest axis of a new simulation's lattice,
// 10..1000, 40 at start (the application's setting "dokum.cozunurluk").
uint32_t dokumCozunurlukAyari();
// Sets it, kept within 10..1000; returns the value taken.
uint32_t dokumCozunurlukAyarla(int64_t hucre);

class DokumSistemi {
 public:
  DokumSistemi(Cekirdek& cekirdek, Sahne& sahne);
  // Cancels a running casting task and waits for a GPU task body to let go of the Vulkan context;
  // a completion that runs later finds the system gone and does nothing.
  ~DokumSistemi();
  DokumSistemi(const DokumSistemi&) = delete;
  DokumSistemi& operator=(const DokumSistemi&) = delete;

  VarlikId simulasyonOlustur(VarlikId govde);
  bool simulasyonSil(VarlikId sim);
  // Removes the simulation's result views and markers (its gating visuals stay), gives the cast
  // body its opacity back and drops the cached arrival field, air analysis, porosity regions and
  // result fields; the results themselves stay in the simulation. False without the simulation
  // or while its task runs.
  bool sonuclariTemizle(VarlikId sim);
  bool cozumBaslat(VarlikId sim);
  // The filling run: lattice and solidification, then the arrival-time filling, in one task.
  bool dolumBaslat(VarlikId sim);
  // Tells where the person looks, as a warning, why a GPU filling of the simulation was not used
  // (`neden`, its gpuDolumNotu); nothing when it is empty.
  void gpuDolumNotunuBildir(const dokum::DokumSimulasyonu& s, const std::string& neden);

  dokum::DokumSimulasyonu* simulasyon(VarlikId sim);
  const std::vector<VarlikId>& simulasyonlar() const { return simulasyonlar_; }
  bool calisiyorMu(VarlikId sim) const { return sim != VARLIK_YOK && gorevSimulasyonu == sim; }
  bool mesgulMu() const { return gorevSimulasyonu != VARLIK_YOK; }
  // The body a simulation casts: the node of `govde` when it holds a body, else the first valid,
  // meshed and visible body node in store order.
  static Dugum* dokumGovdesi(Sahne& sahne, VarlikId govde);
  DokumPencereDurumu& pencereDurumu(VarlikId sim) { return pencereDurumlari[sim]; }
  DokumPencereBayraklari& pencereBayraklari(VarlikId sim) { return pencereBayraklari_[sim]; }
  float& poroziteEsigi(VarlikId sim) { return pencereDurumlari[sim].poroziteEsigi; }
  // Brings the simulation's milestones up to date with its results and returns them.
  DokumZamanCizelgesi& zamanCizelgesi(dokum::DokumSimulasyonu& s);
  // The task running for the simulation (0 when none runs for it).
  uint64_t simulasyonGorevi(VarlikId sim) const { return calisiyorMu(sim) ? gorevKimligi : 0; }
  // Numbers the results a loaded document brought as the simulation's newest, so that the window
  // and its strips show them; no view is built and no run event is published.
  void yuklenenSonuclariKaydet(VarlikId sim);
  // Why the simulation's last run ended without a result; empty after a run with one, and once
  // inputs that refused a run are set right.
  const std::string& sonHata(VarlikId sim) const;
  // Whether the filling result on show is older than the simulation's last filling run, which
  // ended without one (cancelled or failed).
  bool dolumOnceki(VarlikId sim) const { return oncekiDolumlar.count(sim) != 0; }
  // Whether that last run was cancelled (else it failed).
  bool dolumIptalEdildi(VarlikId sim) const {
    auto it = oncekiDolumlar.find(sim);
    return it != oncekiDolumlar.end() && it->second;
  }

  // Result views: scene nodes under the casting group, in the cast body's placement.
  VarlikId grupVarligiAl();
  // View-flag bits: 1 filling surface, 2 solidification, 4 porosity bubbles, 8 heat map (result
  // fields and volume views). While any is set the cast body is drawn see-through: at opacity
  // 0.15, or ISI_HARITASI_GOVDE_OPAKLIGI while the heat map shows.
  void gorunumBayragiAyarla(VarlikId sim, bool acik, uint8_t maske);
  uint8_t gorunumBayragi(VarlikId sim) const;
  // Filling at `zaman` (negative: the end): 0 reached cells, 1 liquid surface, 2 material trace;
  // colour source 1 arrival time, else front temperature.
  void dolumGorunumuKur(VarlikId sim, double zaman, uint8_t kip, uint8_t renkKaynagi);
  void dolumDugumunuKaldir(VarlikId sim);
  // Solidification at `zaman`: the front surface, or the cells still liquid.
  void katilasmaGorunumuKur(VarlikId sim, double zaman, bool siviBolgeler);
  void katilasmaDugumunuKaldir(VarlikId sim);
  // The named result fields, built once per result; null without a result.
  const std::vector<dokum::SonucAlani>* sonucAlanlari(VarlikId sim);
  void sonucAlaniGoster(VarlikId sim, const std::string& ad, float esik);
  // The built-in volume view of the simulation's view kind.
  void isiHaritasiKur(VarlikId sim);
  void isiHaritasiDugumuYaz(dokum::DokumSimulasyonu& s, const dokum::GorunumAgi& ag);
  void isiHaritasiDugumunuKaldir(VarlikId sim);
  // The heat map (8), the filling view (1) and the solidification view (2) cover the same places:
  // the part's surface and its cells, where two of them would fight for the same pixels. Removes
  // those of them not in `kalan`, with the window's choices that ask for them.
  void ortusenGorunumleriKaldir(VarlikId sim, uint8_t kalan);

  // Why an inlet or feeder of the simulation's set-up stands away from its cast body; empty when
  // each touches or without the body.
  std::string kurulumTemasHatasi(VarlikId sim);
  // Brings the simulation's moduli and cast volume up to date with its set-up, lattice and body
  // (the exact bodies when the cast body is there, else the lattice's cells).
  void modulleriGuncelle(VarlikId sim);
  // The cost per unit of particle-step work the window's estimate gives seconds at: this machine's
  // (dokum::sphAdimMaliyeti) once known; before any filling measured it and while none is kept in
  // the settings file, 0, and a short run measures it once in a task of its own, off the window's
  // thread, and keeps it as a filling's measurement is kept.
  double sphAdimMaliyeti();

  // Markers and gating visuals.
  void kutuCerceveKur(VarlikId& dugum, const std::string& ad, Vec3<float> merkez, float yari,
                      Vec3<float> renk);
  // The hot spot the marker, the window's verdict and the suggestion read (with the porosity at
  // the window's threshold); null without a solidification result.
  const dokum::SicakNokta* sicakNokta(VarlikId sim);
  void sicakNoktaGoster(VarlikId sim);
  void besleyiciOnerisiKur(VarlikId sim);
  void besleyiciOnerisiniKaldir(VarlikId sim);
  // Adds the suggested feeder to the set-up and drops the suggestion and its ghost; false without
  // a suggestion.
  bool besleyiciOnerisiniKabulEt(VarlikId sim);
  // The air analysis of the filling against the alloy's critical front speed, built once per
  // filling; null without a valid one.
  const dokum::HavaAnalizi* havaAnalizi(VarlikId sim);
  void ventOnerisiKur(VarlikId sim);
  void ventDugumleriniKaldir(VarlikId sim);
  bool ventlerGorunurMu(VarlikId sim) const { return ventDugumleri.count(sim) != 0; }
  // Porosity regions for a threshold, rebuilt when it changes by more than 1e-6.
  const dokum::PoroziteBolgeleri* poroziteBolgeleri(VarlikId sim, float esik);
  void poroziteBaloncuklariKur(VarlikId sim, bool acik, float esik);
  bool baloncukVarMi(VarlikId sim) const { return baloncukDugumleri.count(sim) != 0; }
  void poroziteBolgesiGoster(VarlikId sim, int indeks);
  void poroziteKapat(VarlikId sim);
  void yollukGorunumleriKur(VarlikId sim);
  void yollukGorunumleriniKaldir(VarlikId sim);

  // Set by the shell's casting commands and the casting workbench; the casting window reads it.
  bool pencereBayragi = false;
  SahneRefSecim* refSecim = nullptr;
  std::function<void(Vec3<double>, double)> odakla;
  // Shows a run's failure or cancellation where the person looks (status bar and toast).
  std::function<void(const std::string&)> bildir;
  // Shows a notice that is no failure (a run that ended well another way than asked) where the
  // person looks, as a warning.
  std::function<void(const std::string&)> uyar;
  VulkanBaglam* vulkan = nullptr;
  bool gpuIzinli = true;
  // The path the last started task took (logged as it starts).
  bool sonGorevGpu = false;
  Cekirdek* cekirdek;
  Sahne* sahne;
  VarlikId grupVarligi = VARLIK_YOK;
  VarlikId gorevSimulasyonu = VARLIK_YOK;
  uint64_t gorevKimligi = 0;
  std::unordered_map<VarlikId, std::vector<double>> varisAlanlari;
  std::unordered_map<VarlikId, dokum::HavaAnalizi> havaAnalizleri;
  std::unordered_map<VarlikId, std::vector<VarlikId>> ventDugumleri;
  std::unordered_map<VarlikId, float> govdeOpakliklari;
  std::unordered_map<VarlikId, uint8_t> gorunumBayraklari;
  std::unordered_map<VarlikId, dokum::PoroziteAnalizi> poroziteAnalizleri;
  std::unordered_map<VarlikId, VarlikId> baloncukDugumleri;
  std::unordered_map<VarlikId, VarlikId> bolgeDugumleri;
  std::unordered_map<VarlikId, dokum::SonucAlanlari> sonucAlanlariOnbellegi;
  std::unordered_map<VarlikId, DokumPencereDurumu> pencereDurumlari;
  std::unordered_map<VarlikId, DokumPencereBayraklari> pencereBayraklari_;
  std::unordered_map<VarlikId, DokumZamanCizelgesi> zamanCizelgeleri;  // kept for the program's life
  std::unordered_map<VarlikId, std::string> sonHatalar;
  // Simulations whose `sonHatalar` entry is a refusal of their inputs.
  std::unordered_set<VarlikId> girdiHatalari;
  // Simulations whose `sonHatalar` entry refused an inlet or feeder away from the casting, with the
  // set-up it was said for (kurulumImzasi).
  std::unordered_map<VarlikId, uint64_t> temasHatalari;
  // Simulations whose last filling run ended without a result while an earlier one stays shown,
  // with whether that run was cancelled.
  std::unordered_map<VarlikId, bool> oncekiDolumlar;
  // Number of each simulation's last applied filling and solidification result.
  std::unordered_map<VarlikId, uint64_t> dolumNesilleri, katilasmaNesilleri;

 private:
  // False, with the reason kept, logged and told, when the inputs cannot give a casting.
  bool girdilerGecerli(dokum::DokumSimulasyonu& s, bool dolum);
  // The same for an inlet or feeder that does not touch the casting.
  bool temasGecerli(dokum::DokumSimulasyonu& s, const Dugum& govde, bool dolum);
  // The body node to cast, adopted as the simulation's target; null when there is none.
  Dugum* govdeHazirla(dokum::DokumSimulasyonu& s);
  void katilasmaSonrasi(VarlikId sim);
  void dolumSonrasi(VarlikId sim);
  // The GPU may take the task: allowed, and the device ready for compute offload.
  bool gpuHazir() const;
  // Queues the casting task of a snapshot of the simulation's inputs and a copy of its body.
  // With `gpu` the task solves on `vulkan` (falling back to the CPU inside the task).
  bool gorevBaslat(dokum::DokumSimulasyonu& s, const Dugum& govde, bool dolum, bool gpu);
  // Placement of the cast body node (identity without one).
  DonusumBilesen govdeDonusumu(const dokum::DokumSimulasyonu& s);
  // Updates the node in place when it can, else makes it anew; opacity 1.
  void gorunumDugumuYaz(VarlikId& dugum, const dokum::DokumSimulasyonu& s, const std::string& ad,
                        Vec3<float> renk, const geometri::UcgenAgi& ag, bool yerinde, float saydamlik = 1.0f);
  void gorevBitti(uint64_t kimlik, bool hatali);
  void govdeDegisti(VarlikId govde);
  void varlikSilindi(VarlikId id);
  void dugumSil(VarlikId& dugum);
  void sonucDugumleriniSil(dokum::DokumSimulasyonu& s);
  void sonucOnbellekleriniSil(VarlikId sim);
  void yayinlaBasladi(VarlikId sim, bool dolum);
  void yayinlaBitti(VarlikId sim, bool dolum);

  // Whether GPU task bodies may use `vulkan`, and how many do: the destructor forbids it and
  // waits for them.
  struct GpuKullanimi {
    std::mutex kilit;
    std::condition_variable bitti;
    bool izinli = true;
    int calisan = 0;
  };

  std::vector<VarlikId> simulasyonlar_;
  std::shared_ptr<GpuKullanimi> gpuKullanimi_ = std::make_shared<GpuKullanimi>();
  bool gorevDolum_ = false;  // the running task is a filling run
  uint64_t sonrakiNesil_ = 1;
  // The system as the event subscriptions and the task completions see it: null once destroyed.
  std::shared_ptr<DokumSistemi*> canli_;
  // Saves and loads the simulations with the document.
  std::unique_ptr<io::BelgeEki> belgeEki_;
};

}  // namespace zerka
