// Every kind of document saved through the real window's "Farklı Kaydet" and opened again through
// its "Aç": a part, a sketch, a CAM program, an analysed part, and the castings people saved before
// their first run (once unreadable), before and after each run. Every figure the document holds
// (bodies, every kept object's property rows, sketches, the NC program, the casting window's lines)
// is the same after reopening. A save that does not read back, or that another account's link would
// lead astray, is refused where the person looks, and the file on disk stays as it was.
#include <fmt/format.h>
#include <imgui_internal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cizilen_yazi.h"
#include "kimlik_cakismasi.h"
#include "kutu_gorunum_fikstur.h"
#include "zerka/analiz/analiz_nesnesi.h"
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/kabuk/belge_komutlari.h"
#include "zerka/kabuk/dosya_diyalogu.h"
#include "zerka/pencereler/dokum/dokum_penceresi.h"
#include "zerka/ui/bildirim.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;
using namespace pencere_test;

std::string dosyaOku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// A property row's value as the properties panel shows it.
std::string ozellikDegeri(const Ozellik& o) {
  if (o.sayiAl) return fmt::format("{:.9g}", o.sayiAl());
  if (o.metinAl) return o.metinAl();
  if (o.boolAl) return o.boolAl() ? "evet" : "hayır";
  if (o.vecAl) {
    const Vec3<float> v = o.vecAl();
    return fmt::format("({:.7g}, {:.7g}, {:.7g})", v.x, v.y, v.z);
  }
  return "-";
}

// Every figure of a document a person can read in it, one line each, sorted: every body's kind,
// name, visibility, colour, placement, volume, area and box; every document object's kind, name and
// property rows; every sketch's parameters and constraints; the NC program.
// What a document does not keep is left out: analyses, section planes and the views of casting
// results (drawn anew when asked for), with the see-through look those views give the cast body.
// `analizAdlari` are the names of the analyses the document had when it was saved.
std::vector<std::string> belgeOzeti(Belge& b, const std::set<std::string>& analizAdlari = {}) {
  std::vector<std::string> s;
  Dunya& dunya = b.cekirdek.dunya();
  std::set<VarlikId> gorunumler, dokumGovdeleri;
  for (VarlikId sim : b.dokum.simulasyonlar()) {
    const dokum::DokumSimulasyonu& d = *b.dokum.simulasyon(sim);
    gorunumler.insert({d.dolumDugumu, d.sicakNoktaDugumu, d.katilasmaDugumu, d.alanDugumu, d.besleyiciOneriDugumu});
    dokumGovdeleri.insert(d.hedefGovde);
  }
  for (const Dugum& n : b.sahne.dugumler()) {
    if (!n.govde || !n.govde->gecerli() || gorunumler.count(n.varlik)) continue;
    const Vec3<double>& k = n.donusum.konum;
    s.push_back(
        fmt::format("gövde \"{}\" tür {} görünür {} renk ({:.6g}, {:.6g}, {:.6g}) konum ({:.9g}, {:.9g}, "
                    "{:.9g}) hacim {:.9g} alan {:.9g} kutu ({:.6g}, {:.6g}, {:.6g})–({:.6g}, {:.6g}, {:.6g})",
                    n.ad, int(n.tip), b.sahne.gorunurMu(n.varlik), n.renk.x, n.renk.y, n.renk.z, k.x, k.y,
                    k.z, n.govde->hacim(), n.govde->alan(), n.kutu.min.x, n.kutu.min.y, n.kutu.min.z,
                    n.kutu.maks.x, n.kutu.maks.y, n.kutu.maks.z));
  }
  auto& nesneler = dunya.depo<std::unique_ptr<DokumanNesnesi>>();
  for (VarlikId id : nesneler.varliklar()) {
    DokumanNesnesi& n = **nesneler.bul(id);
    if (std::string_view(n.tipAdi()) == "Analiz" || std::string_view(n.tipAdi()) == "Kesit" ||
        analizAdlari.count(n.ad()) || gorunumler.count(id))
      continue;
    std::string satir = fmt::format("nesne {} \"{}\"", n.tipAdi(), n.ad());
    for (const Ozellik& o : n.ozellikler(dunya))
      if (!(dokumGovdeleri.count(id) && o.ad == "Saydamlık")) satir += " | " + o.ad + ": " + ozellikDegeri(o);
    s.push_back(std::move(satir));
    if (const eskiz::EskizVeri* e = eskizBul(dunya, id)) {
      std::string p = fmt::format("eskiz \"{}\" geometri {} kısıt {} parametre", n.ad(),
                                  e->geometriler().size(), e->kisitlar().size());
      for (double v : e->parametreler()) p += fmt::format(" {:.9g}", v);
      for (const eskiz::EskizKisit& c : e->kisitlar()) p += fmt::format(" [{} {:.9g}]", c.tip, c.deger);
      s.push_back(std::move(p));
    }
  }
  try {
    s.push_back("NC:\n" + b.cam.gkodMetni());
  } catch (const std::exception& e) {
    s.push_back(std::string("NC yok: ") + e.what());
  }
  std::sort(s.begin(), s.end());
  return s;
}

// Two summaries line by line: the lines of one that the other lacks.
std::string farklar(const std::vector<std::string>& once, const std::vector<std::string>& sonra) {
  std::vector<std::string> a, b;
  std::set_difference(once.begin(), once.end(), sonra.begin(), sonra.end(), std::back_inserter(a));
  std::set_difference(sonra.begin(), sonra.end(), once.begin(), once.end(), std::back_inserter(b));
  std::string r;
  for (const std::string& x : a) r += "  önce: " + x + "\n";
  for (const std::string& x : b) r += "  sonra: " + x + "\n";
  return r;
}

// Two lists of lines in order: where they part, with a few lines of each from there.
std::string satirFarki(const std::vector<std::string>& once, const std::vector<std::string>& sonra) {
  size_t i = 0;
  while (i < once.size() && i < sonra.size() && once[i] == sonra[i]) ++i;
  std::string r = fmt::format("  line {} of {} / {}\n", i, once.size(), sonra.size());
  for (size_t j = i; j < i + 4 && j < once.size(); ++j) r += "  önce: " + once[j] + "\n";
  for (size_t j = i; j < i + 4 && j < sonra.size(); ++j) r += "  sonra: " + sonra[j] + "\n";
  return r;
}

class KayitAcmaPencereTest : public KutuGorunumTest {
 protected:
  fs::path klasor;

  void SetUp() override {
    KutuGorunumTest::SetUp();
    klasor = fs::path(::testing::TempDir()) / ("zerka_kayit_acma_" + std::to_string(::getpid()));
    fs::create_directories(klasor);
    kimlikDenetimi() = {};
    kimlikDenetimi().acik = true;
    ImGui::GetIO().ConfigDebugHighlightIdConflicts = true;
    soruKancasi() = [](const std::string&, const std::vector<std::string>&) { return 1; };  // "Kaydetme"
    d().baglam->sonDosyaEkle = nullptr;  // the settings' recent files stay as they were
    belge().dokum.gpuIzinli = false;
  }
  void TearDown() override {
    kimlikDenetimi().acik = false;
    soruKancasi() = nullptr;
    dosyaSecimKancasi() = nullptr;
    std::error_code h;
    fs::remove_all(klasor, h);
    KutuGorunumTest::TearDown();
  }

  // "Farklı Kaydet (.zerkacad)..." with `yol` chosen in its dialog; the status bar's text after it.
  std::string farkliKaydet(const std::string& yol) {
    dosyaSecimKancasi() = [yol](const DosyaSecimIstegi&) { return yol; };
    EXPECT_TRUE(menuCalistir(belge(), "Dosya", "Farklı Kaydet (.zerkacad)..."));
    gorevleriBekle(*p);
    kareler(*p, 2);
    return d().durumMesaji;
  }
  // "Aç (.zerkacad)..." with `yol` chosen; the status bar's text after it.
  std::string ac(const std::string& yol) {
    dosyaSecimKancasi() = [yol](const DosyaSecimIstegi&) { return yol; };
    EXPECT_TRUE(menuCalistir(belge(), "Dosya", "Aç (.zerkacad)..."));
    gorevleriBekle(*p);
    kareler(*p, 3);
    return d().durumMesaji;
  }
  // Saved under `ad`, the window emptied ("Yeni Belge") and the file opened again, each said in the
  // status bar.
  void kaydetVeAc(const std::string& ad) {
    const std::string yol = (klasor / ad).string();
    ASSERT_EQ(farkliKaydet(yol), "Belge kaydedildi: " + yol);
    ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
    kareler(*p, 2);
    ASSERT_EQ(belge().dokum.simulasyonlar().size(), 0u);
    ASSERT_EQ(ac(yol), "Belge açıldı: " + yol);
  }
  // "Yeni Belge": an empty document for the next kind.
  void yeniBelge() {
    ASSERT_TRUE(menuCalistir(belge(), "Dosya", "Yeni Belge"));
    kareler(*p, 2);
  }

  ImGuiWindow* dokumPenceresi(VarlikId sim) {
    const std::string son = "###dokum_" + std::to_string(sim);
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string(w->Name).ends_with(son) && w->Active) return w;
    return nullptr;
  }
  // The casting window of the document's one simulation, opened and stretched down the view.
  ImGuiWindow* dokumPenceresiniAc() {
    if (belge().dokum.simulasyonlar().size() != 1) return nullptr;
    const VarlikId sim = belge().dokum.simulasyonlar()[0];
    dokumPenceresiAc(belge().dokum, sim);
    kareler(*p, 2);
    ImGuiWindow* w = dokumPenceresi(sim);
    if (!w) return nullptr;
    const float ust = 40.0f, alt = float(d().gorunumY + d().gorunumYukseklik) - 4.0f;
    ImGui::SetWindowPos(w, ImVec2(w->Pos.x, ust), ImGuiCond_Always);
    ImGui::SetWindowSize(w, ImVec2(w->Size.x, alt - ust), ImGuiCond_Always);
    kareler(*p, 2);
    return w;
  }
  // The casting window's lines top to bottom, read page by page down its scroll; the time a run
  // took (the machine's) and the playback's position (not kept by a document) left out.
  std::vector<std::string> dokumSatirlari(ImGuiWindow* w) {
    std::map<long, std::string> satirlar;
    const float yazi = ImGui::GetFontSize();
    for (float kaydirma = 0.0f;; kaydirma += w->Size.y - 200.0f) {
      ImGui::SetScrollY(w, kaydirma);
      kareler(*p, 2);
      const ImRect alan = w->InnerClipRect;
      for (const dokum_test::CizilenSatir& s : dokum_test::cizilenSatirlarKonumlu(w))
        if (s.y >= alan.Min.y && s.y + yazi <= alan.Max.y && !s.metin.empty())
          satirlar[std::lround(s.y + w->Scroll.y)] = s.metin;
      if (kaydirma >= w->ScrollMax.y) break;
    }
    ImGui::SetScrollY(w, 0.0f);
    kareler(*p, 2);
    std::vector<std::string> r;
    for (const auto& [y, s] : satirlar)
      if (s.find("Süre:") == std::string::npos && s.find("⏱") == std::string::npos &&
          s.find("➡ t =") == std::string::npos)
        r.push_back(s);
    return r;
  }
  // A button of the casting window pressed as a person presses it; frames until the run ends.
  void dokumDugmesi(ImGuiWindow* w, const char* etiket) {
    ASSERT_TRUE(kaydirarakTikla(w, etiket, 200)) << etiket;
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(400);
    while (belge().dokum.mesgulMu() && std::chrono::steady_clock::now() < son) kareler(*p, 1);
    ASSERT_FALSE(belge().dokum.mesgulMu()) << etiket;
    kareler(*p, 3);
  }
  std::string kimlikRaporu() const {
    std::string r;
    for (const KimlikCakismasi& c : kimlikDenetimi().cakismalar)
      r += "  id " + std::to_string(c.kimlik) + " in \"" + c.pencere + "\"\n";
    return r;
  }
};

// A part (a pad with a pocket in it, and a box joined to a cylinder), a sketch of its own (a
// centred rectangle with its sizes, a circle), a CAM program (a set-up and an operation with its
// path) and an analysed part (the radius analysis of a cylinder): each saved and opened again
// through the window with every figure as it was. A document does not keep its analyses: run
// again on the reopened body, the analysis gives the same value on every face.
TEST_F(KayitAcmaPencereTest, HerTurBelgeKaydedilipAcilir) {
  const struct {
    const char* ad;
    std::function<void(Belge&)> kur;
  } turler[] = {
      {"parca.zerkacad",
       [this](Belge& b) {
         const VarlikId sketch = b.sahne.sketchEkle(b.sahne.anaDuzlemEkle(4));
         eskiz::EskizVeri& e = *eskizBul(b.cekirdek.dunya(), sketch);
         const std::vector<uint32_t> k = e.merkezliDikdortgenEkle(0, 0, 1, 1);
         e.kisitEkle(eskiz::Mesafe, {k[0]}, 2.0);
         e.kisitEkle(eskiz::Mesafe, {k[1]}, 3.0);
         e.coz();
         parca::PartDesignSistemi& pd = b.partDesign;
         const VarlikId pad = pd.featureEkle("pad", sketch, VARLIK_YOK);
         pd.parametreAyarla(pad, "uzunluk", 2);
         pd.onayla(pad);
         const VarlikId s2 = b.sahne.sketchEkle(b.sahne.anaDuzlemEkle(4));
         eskizBul(b.cekirdek.dunya(), s2)->merkezliDikdortgenEkle(0, 0, 0.4, 0.4);
         const VarlikId cep = pd.featureEkle("pocket", s2, pd.featureBul(pad)->sonuc());
         pd.parametreAyarla(cep, "derinlik", 1);
         pd.onayla(cep);
         ASSERT_EQ(pd.featureBul(cep)->hata(), "");
         Dugum* silindir = b.sahne.primitifEkle(dugum_tip::Silindir);
         silindir->donusum.konum = {4, 0, 0};
         b.sahne.geometriGuncelle(*silindir);
         b.sahne.secimTemizle();
         b.sahne.sec({kutu, 0}, false);
         b.sahne.sec({silindir->varlik, 0}, true);
         ASSERT_NE(b.sahne.booleanUygula(dugum_tip::Birlesim), VARLIK_YOK);
       }},
      {"eskiz.zerkacad",
       [this](Belge& b) {
         b.sahne.sil(kutu);
         const VarlikId sketch = b.sahne.sketchEkle(b.sahne.anaDuzlemEkle(5));
         eskiz::EskizVeri& e = *eskizBul(b.cekirdek.dunya(), sketch);
         const std::vector<uint32_t> k = e.merkezliDikdortgenEkle(1, 2, 3, 1.5);
         e.kisitEkle(eskiz::Mesafe, {k[0]}, 6.5);
         e.kisitEkle(eskiz::Mesafe, {k[1]}, 3.25);
         e.daireEkle(7, 1, 1.75);
         e.coz();
       }},
      {"cam.zerkacad",
       [](Belge& b) {
         cam::CamSistemi& c = b.cam;
         c.parcaOpEkle();
         const uint32_t op = c.opEkle(1);
         cam::CamOperasyon& o = *c.opBul(op);
         o.takimId = 2;
         o.yol.hamleler = {{0, {-8, 0, 5}, 0}, {1, {-8, 0, 0.2}, 300}, {1, {8, 0, 0.2}, 600},
                           {0, {0, -8, 5}, 0}, {1, {0, -8, 0.2}, 300}, {1, {0, 8, 0.2}, 600},
                           {0, {0, 8, 5}, 0}};
         o.yol.sureHesapla();
         o.yolGecerli = true;
         o.kirli = false;
         c.yolGorselGuncelle(o);
       }},
      {"analiz.zerkacad",
       [this](Belge& b) {
         b.sahne.sil(kutu);
         Dugum* silindir = b.sahne.primitifEkle(dugum_tip::Silindir);
         silindir->boyut[0] = 3.5f;
         b.sahne.geometriGuncelle(*silindir);
       }},
  };
  for (const auto& t : turler) {
    SCOPED_TRACE(t.ad);
    yeniBelge();
    Belge& b = belge();
    b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kutu));
    for (const Dugum& n : b.sahne.dugumler())
      if (n.tip == dugum_tip::Kutu) kutu = n.varlik;
    t.kur(b);
    kareler(*p, 3);
    // The radius analysis of the analysed part, on the CPU: its value on every face.
    auto yaricaplar = [this]() {
      Belge& bb = belge();
      std::vector<float> r;
      for (const Dugum& n : bb.sahne.dugumler())
        if (n.govde && n.tip == dugum_tip::Silindir) {
          const VarlikId a = bb.analiz.analizEkle(analiz_turu::Radius, n.varlik);
          bb.analiz.analiz(a)->mod = analiz::analiz_modu::Kesin;
          EXPECT_TRUE(bb.analiz.hesapla(a));
          r = bb.analiz.analiz(a)->sonuc.degerler;
        }
      kareler(*p, 2);
      return r;
    };
    const bool analizli = std::string(t.ad) == "analiz.zerkacad";
    const std::vector<float> once = analizli ? yaricaplar() : std::vector<float>{};
    std::set<std::string> analizAdlari;
    for (VarlikId a : b.analiz.analizler()) analizAdlari.insert(b.analiz.analiz(a)->ad());
    const std::vector<std::string> ozet = belgeOzeti(b, analizAdlari);
    kaydetVeAc(t.ad);
    const std::vector<std::string> acilan = belgeOzeti(belge(), analizAdlari);
    EXPECT_EQ(acilan, ozet) << farklar(ozet, acilan);
    EXPECT_GT(ozet.size(), 2u);
    if (std::string(t.ad) == "cam.zerkacad") {
      EXPECT_TRUE(std::any_of(ozet.begin(), ozet.end(),
                              [](const std::string& x) { return x.starts_with("NC:") && x.find("G01") != x.npos; }))
          << "the program holds the operation's feed moves";
    }
    if (analizli) {
      EXPECT_EQ(std::count(once.begin(), once.end(), 3.5f), 1) << "the side's radius, as made";
      EXPECT_EQ(yaricaplar(), once) << "the reopened body analysed again";
    }
    ustePlanaAl(*p);
    pngKaydet(ekranGoruntusu(p->pencere), std::string("kayit_acma_") + t.ad + ".png");
  }
  EXPECT_EQ(kimlikRaporu(), "");
}

// The castings saved by the window right after their set-up was made, before any run, which the
// reader once refused: each opens through the window with its set-up, and is saved and opened again
// before any run, after the solidification and after the filling, every line of its casting window
// and every figure of the document as it was (the views of the results, which a document does not
// keep, put away first).
TEST_F(KayitAcmaPencereTest, DokumBelgeleriHerKosudanOnceVeSonraKaydedilipAcilir) {
  for (const char* ad : {"t-bracket-set-up-only.zerkacad", "thin-box-set-up-only.zerkacad"}) {
    SCOPED_TRACE(ad);
    const std::string yol = std::string(ZERKA_DOKUM_BELGELERI "/") + ad;
    ASSERT_EQ(ac(yol), "Belge açıldı: " + yol);
    ASSERT_EQ(belge().dokum.simulasyonlar().size(), 1u);
    const struct {
      const char* adim;
      const char* dugme;  // pressed before the save; none for the first
    } adimlar[] = {{"kosudan_once", nullptr},
                   {"katilasmadan_sonra", "⟳ Çözümü Çalıştır"},
                   {"dolumdan_sonra", "🌊 Kalıbı Doldur"}};
    for (const auto& a : adimlar) {
      SCOPED_TRACE(a.adim);
      ImGuiWindow* w = dokumPenceresiniAc();
      ASSERT_NE(w, nullptr);
      if (a.dugme) dokumDugmesi(w, a.dugme);
      const dokum::DokumSimulasyonu& s = *belge().dokum.simulasyon(belge().dokum.simulasyonlar()[0]);
      if (std::string(a.adim) != "kosudan_once") {
        EXPECT_TRUE(s.katilasma.gecerli) << belge().dokum.sonHata(s.varlik());
      }
      if (std::string(a.adim) == "dolumdan_sonra") {
        EXPECT_TRUE(s.dolum.gecerli) << belge().dokum.sonHata(s.varlik());
      }
      // The views the run drew put away, as the window's buttons put them away: a document does
      // not keep them, they are drawn anew when asked for.
      belge().dokum.dolumDugumunuKaldir(s.varlik());
      belge().dokum.katilasmaDugumunuKaldir(s.varlik());
      belge().dokum.isiHaritasiDugumunuKaldir(s.varlik());
      kareler(*p, 3);
      const std::vector<std::string> satirlar = dokumSatirlari(w);
      const std::vector<std::string> ozet = belgeOzeti(belge());
      kaydetVeAc(std::string(a.adim) + "_" + ad);
      ImGuiWindow* w2 = dokumPenceresiniAc();
      ASSERT_NE(w2, nullptr);
      const std::vector<std::string> acilanSatirlar = dokumSatirlari(w2);
      EXPECT_EQ(acilanSatirlar, satirlar) << satirFarki(satirlar, acilanSatirlar);

      const std::vector<std::string> acilan = belgeOzeti(belge());
      EXPECT_EQ(acilan, ozet) << farklar(ozet, acilan);
      ustePlanaAl(*p);
      pngKaydet(ekranGoruntusu(p->pencere), std::string("kayit_acma_") + a.adim + "_" + ad + ".png");
    }
    yeniBelge();
  }
  EXPECT_EQ(kimlikRaporu(), "");
}

// A save refused is said in the status bar, and the file on disk keeps its bytes: one
// whose folder is another account's link on the way (needs root to make it), and one the disk cuts
// short (a file size limit, as a full disk would).
TEST_F(KayitAcmaPencereTest, ReddedilenKayitGorulurEskiDosyaKalir) {
  const std::string yol = (klasor / "parca.zerkacad").string();
  ASSERT_EQ(farkliKaydet(yol), "Belge kaydedildi: " + yol);
  const std::string eski = dosyaOku(yol);
  ASSERT_GT(eski.size(), 100u);
  // A change, then a save into another account's link (a folder on the way).
  Belge& b = belge();
  b.cekirdek.islemUygula(std::make_unique<EkleIslem>(&b.sahne, dugum_tip::Kure));
  kareler(*p, 2);
  if (::geteuid() == 0) {
    const fs::path paylasilan = klasor / "tmp";
    fs::create_directories(paylasilan);
    ASSERT_EQ(::chmod(paylasilan.c_str(), 01777), 0);
    const fs::path baglanti = paylasilan / "proje";
    fs::create_symlink(klasor, baglanti);
    ASSERT_EQ(::lchown(baglanti.c_str(), 54321, 54321), 0);
    const std::string metin =
        "Kaydedilemedi — Başka bir hesabın bağlantısı izlenmedi, dosya yazılmadı: " + baglanti.string();
    EXPECT_EQ(farkliKaydet((baglanti / "parca.zerkacad").string()), metin);
    EXPECT_EQ(dosyaOku(yol), eski);
    ustePlanaAl(*p);
    pngKaydet(ekranGoruntusu(p->pencere), "kayit_baglanti_reddedildi.png");
  } else {
    std::printf("another account's link: skipped, it needs root to make one\n");
  }
  // A save the disk takes only 200 bytes of.
  {
    signal(SIGXFSZ, SIG_IGN);
    rlimit eskiSinir{};
    getrlimit(RLIMIT_FSIZE, &eskiSinir);
    rlimit sinir = eskiSinir;
    sinir.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const std::string metin = farkliKaydet(yol);
    setrlimit(RLIMIT_FSIZE, &eskiSinir);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(metin, "Kaydedilemedi — Dosya yazma hatası: " + yol);
  }
  EXPECT_EQ(dosyaOku(yol), eski);
  std::vector<std::string> adlar;
  for (const auto& e : fs::directory_iterator(klasor)) adlar.push_back(e.path().filename());
  std::sort(adlar.begin(), adlar.end());
  EXPECT_EQ(adlar, (::geteuid() == 0 ? std::vector<std::string>{"parca.zerkacad", "tmp"}
                                     : std::vector<std::string>{"parca.zerkacad"}))
      << "no temporary file is left";
  ustePlanaAl(*p);
  const Goruntu g = ekranGoruntusu(p->pencere);
  pngKaydet(g, "kayit_reddedildi.png");
  // The status bar at the window's foot shows the refusal in its colour.
  EXPECT_EQ(d().durumMesaji, "Kaydedilemedi — Dosya yazma hatası: " + yol);
  EXPECT_EQ(kimlikRaporu(), "");
}

}  // namespace
}  // namespace zerka
