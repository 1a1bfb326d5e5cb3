// Saving and opening a document keeps its CAM records and its casting simulations: a program of
// three operations writes the same NC text after the round trip and a solved casting shows the
// same figures. A document written before these records were saved still opens, and damaged
// records are refused where they start without taking the rest of the document down.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/kayit_alanlari.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/apt_sonuc.h"
#include "zerka/cam/cam_belge.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_belge.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka {
namespace {

namespace fs = std::filesystem;

// One document's scene with its CAM and casting systems, as the application builds it.
struct Ortam {
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  Kamera kamera;
  cam::CamSistemi cam{cekirdek, sahne};
  std::unique_ptr<io::BelgeEki> camEki = cam::camBelgeEkiKur(&cam);
  DokumSistemi dokum{cekirdek, sahne};

  Ortam() { sahne.varsayilanlariKur(); }

  // Opens a file as the open command does: into a document whose CAM library was emptied.
  bool ac(const std::string& yol, std::string& hata) {
    cam.takimlar().clear();
    return io::belgeYukle(sahne, kamera, yol, hata);
  }
  void bekle() {
    for (int i = 0; i < 6000 && (dokum.mesgulMu() || !cekirdek.gorevHavuzu().gorevler().empty()); ++i) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The body nodes by name.
  const Dugum* govde(const std::string& ad) const {
    for (const Dugum& d : const_cast<Sahne&>(sahne).dugumler())
      if (d.ad == ad && d.govde) return &d;
    return nullptr;
  }
  // Named entities of that name.
  int adSayisi(const std::string& ad) {
    int n = 0;
    auto& adlar = cekirdek.dunya().depo<AdBilesen>();
    for (size_t i = 0; i < adlar.boyut(); ++i) n += adlar.yogun()[i].ad == ad;
    return n;
  }
};

std::string geciciYol(const char* ad) {
  return (fs::temp_directory_path() / (std::string(ad) + "_" + std::to_string(::getpid()) + ".zerkacad"))
      .string();
}

// Saves document a to a temporary file and opens it into b, as a person saves and reopens.
void kaydedipAc(Ortam& a, Ortam& b, const char* ad) {
  const std::string dosya = geciciYol(ad);
  std::string hata;
  ASSERT_TRUE(io::belgeKaydet(a.sahne, a.kamera, dosya, hata)) << hata;
  const bool acildi = b.ac(dosya, hata);
  std::remove(dosya.c_str());
  ASSERT_TRUE(acildi) << hata;
  EXPECT_EQ(hata, "");
}

cam::TakimYolu yol(double x, int adim) {
  cam::TakimYolu y;
  y.hamleler.push_back({0, {x, 0, 25}, 0});
  for (int i = 0; i < adim; ++i)
    y.hamleler.push_back({1, {x + 0.37 * i, 0.13 * i, -1.0 - 0.01 * i}, 400.0 + i});
  y.sureHesapla();
  return y;
}

// The program: a pocket with its path, a drilling of two holes in a set-up, an imported APT path
// and an işlem between them; a custom tool and an edited default one.
void programKur(Ortam& o, VarlikId kutu) {
  cam::CamSistemi& c = o.cam;
  const uint32_t cep = c.opEkle(1);
  cam::CamOperasyon* op = c.opBul(cep);
  op->yol = yol(10, 40);
  op->yolGecerli = true;
  op->kirli = false;
  op->takimId = 2;
  op->ilerlemeler.devir = 4321;
  op->geometri.kaynakGovde = kutu;
  op->geometri.konturlar = {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}};
  op->strateji.yanalCapYuzde = 37.5;
  op->makrolar[1].adimlar = {cam::MakroAdimi{3, 1.5, 2.5, 3.5, -4.5, 0}};
  const uint32_t islem = c.islemEkle(0);
  c.islemBul(islem)->yol = yol(30, 12);
  c.islemBul(islem)->kirli = false;
  c.islemBul(islem)->kaynakGovde = kutu;
  const uint32_t delik = c.opEkle(6);
  op = c.opBul(delik);
  op->geometri.noktalar = {{{5, 5, 0}, true, false}, {{15, 5, 0}, true, true}};
  op->yol.delikNoktalari = {{5, 5, 0}, {15, 5, 0}};
  op->yol.hamleler = {{0, {5, 5, 25}, 0}};
  op->yolGecerli = true;
  cam::AptSonuc apt;
  apt.basarili = true;
  apt.yol = yol(70, 25);
  apt.operasyonAdi = "APT PARCA";
  apt.takim.cap = 6.5;
  c.aptIceAktar(apt);
  const uint32_t kurulum = c.parcaOpEkle();
  c.parcaOpBul(kurulum)->operasyonlar = {cep, delik};
  c.parcaOpBul(kurulum)->stok.kaynakGovde = kutu;
  c.parcaOpBul(kurulum)->isOfseti = 3;
  c.takimBul(3)->cap = 7.25;
  c.yeniTakimEkle();
  c.malzemeIndeksi = 2;
}

// A 20 mm cube with a chill, filled and solidified at 10 cells.
VarlikId dokumKur(Ortam& o, VarlikId kutu) {
  const VarlikId sim = o.dokum.simulasyonOlustur(kutu);
  dokum::DokumSimulasyonu* s = o.dokum.simulasyon(sim);
  s->cozunurluk = 10;
  s->niyamaEsigi = 1.5;
  s->niyamaEsigiOto = false;
  s->kurulum.sogutucular.push_back(dokum::DokumSogutucu{});
  s->kurulum.sogutucular[0].konum = {10.0f, 10.0f, 0.0f};
  EXPECT_TRUE(o.dokum.dolumBaslat(sim));
  o.bekle();
  EXPECT_TRUE(s->katilasma.gecerli);
  EXPECT_TRUE(s->dolum.gecerli);
  o.dokum.pencereDurumu(sim).seciliAlanAdi = "Niyama";
  o.dokum.pencereDurumu(sim).poroziteEsigi = 0.75f;
  // An inlet with the automatic mass and one with a set mass; a particle result's end.
  s->kurulum.girisler = {dokum::DokumGiris{}, dokum::DokumGiris{}};
  s->kurulum.girisler[0].kutleOto = 1;
  s->kurulum.girisler[1].kutle = 0.3;
  s->sphSonuc.bitis = dokum::SPH_BITIS_TIKANDI;
  s->sphSonuc.bitisAni = 0.42;
  return sim;
}

Dugum* kupEkle(Ortam& o) {
  Dugum* d = o.sahne.primitifEkle(dugum_tip::Kutu);
  d->boyut[0] = d->boyut[1] = d->boyut[2] = 20.0f;
  o.sahne.geometriGuncelle(*d);
  d = o.sahne.dugum(d->varlik);
  d->ad = "Kup";
  return d;
}

TEST(BelgeKayitTest, ProgramVeDokumKaydedilipAcilincaAyniKalir) {
  Ortam a;
  const VarlikId kutu = kupEkle(a)->varlik;
  programKur(a, kutu);
  const VarlikId sim = dokumKur(a, kutu);
  const std::string nc = a.cam.gkodMetni();
  ASSERT_NE(nc.find("APT PARCA"), std::string::npos);
  const dokum::DokumSimulasyonu& s1 = *a.dokum.simulasyon(sim);
  const dokum::PoroziteBolgeleri p1 = *a.dokum.poroziteBolgeleri(sim, 0.5f);
  const dokum::HavaAnalizi h1 = *a.dokum.havaAnalizi(sim);

  const std::string dosya = geciciYol("program_dokum");
  std::string hata;
  ASSERT_TRUE(io::belgeKaydet(a.sahne, a.kamera, dosya, hata)) << hata;
  Ortam b;
  ASSERT_TRUE(b.ac(dosya, hata)) << hata;
  EXPECT_EQ(hata, "");
  std::remove(dosya.c_str());

  // The NC program, byte for byte, and the records behind it.
  EXPECT_EQ(b.cam.gkodMetni(), nc);
  EXPECT_EQ(b.cam.programSirasi(), a.cam.programSirasi());
  ASSERT_EQ(b.cam.takimlar().size(), a.cam.takimlar().size());
  for (size_t i = 0; i < a.cam.takimlar().size(); ++i) {
    EXPECT_EQ(b.cam.takimlar()[i].numara, a.cam.takimlar()[i].numara);
    EXPECT_EQ(b.cam.takimlar()[i].ad, a.cam.takimlar()[i].ad);
    EXPECT_EQ(b.cam.takimlar()[i].cap, a.cam.takimlar()[i].cap);
  }
  EXPECT_EQ(b.cam.toplamSure(), a.cam.toplamSure());
  EXPECT_EQ(b.cam.malzemeIndeksi, 2);
  const Dugum* kutuB = b.govde("Kup");
  ASSERT_NE(kutuB, nullptr);
  const cam::CamOperasyon* cepB = b.cam.opBul(1);
  ASSERT_NE(cepB, nullptr);
  EXPECT_EQ(cepB->geometri.kaynakGovde, kutuB->varlik);
  EXPECT_EQ(cepB->geometri.konturlar, a.cam.opBul(1)->geometri.konturlar);
  EXPECT_EQ(cepB->strateji.yanalCapYuzde, 37.5);
  ASSERT_EQ(cepB->makrolar.size(), a.cam.opBul(1)->makrolar.size());
  EXPECT_EQ(cepB->makrolar[1].adimlar.size(), 1u);
  EXPECT_EQ(cepB->makrolar[1].adimlar[0].hedefZ, -4.5);
  EXPECT_FALSE(cepB->kirli);
  EXPECT_NE(cepB->yolVarlik, 0u);  // its path line is drawn again
  EXPECT_EQ(b.cam.islemBul(1)->kaynakGovde, kutuB->varlik);
  EXPECT_FALSE(b.cam.islemBul(1)->kirli);
  ASSERT_EQ(b.cam.parcaOperasyonlari().size(), 1u);
  EXPECT_EQ(b.cam.parcaOperasyonlari()[0].operasyonlar, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(b.cam.parcaOperasyonlari()[0].stok.kaynakGovde, kutuB->varlik);
  EXPECT_EQ(b.cam.parcaOperasyonlari()[0].isOfseti, 3);
  // The path lines went into the saved path group: one group of that name.
  EXPECT_EQ(b.adSayisi("CAM Programı"), 1);

  // The casting: its settings, results and the figures the window shows.
  ASSERT_EQ(b.dokum.simulasyonlar().size(), 1u);
  const VarlikId simB = b.dokum.simulasyonlar()[0];
  const dokum::DokumSimulasyonu& s2 = *b.dokum.simulasyon(simB);
  EXPECT_EQ(s2.ad(), s1.ad());
  EXPECT_EQ(b.adSayisi(s1.ad()), 1);  // no stray group of the simulation's name
  EXPECT_EQ(b.adSayisi("Döküm Simülasyonları"), 1);
  EXPECT_EQ(s2.hedefGovde, kutuB->varlik);
  EXPECT_EQ(s2.cozunurluk, 10u);
  EXPECT_EQ(s2.niyamaEsigi, 1.5);
  EXPECT_FALSE(s2.niyamaEsigiOto);
  // Saved while the filling view drew it see-through, the body opens with its own opacity.
  EXPECT_EQ(a.govde("Kup")->saydamlik, 0.15f);
  EXPECT_EQ(kutuB->saydamlik, 1.0f);
  ASSERT_EQ(s2.kurulum.sogutucular.size(), 1u);
  EXPECT_EQ(s2.kurulum.sogutucular[0].konum.x, 10.0f);
  ASSERT_EQ(s2.kurulum.girisler.size(), 2u);
  EXPECT_EQ(s2.kurulum.girisler[0].kutleOto, 1);
  EXPECT_EQ(s2.kurulum.girisler[1].kutleOto, 0);
  EXPECT_EQ(s2.kurulum.girisler[1].kutle, 0.3);
  EXPECT_EQ(s2.sphSonuc.bitis, dokum::SPH_BITIS_TIKANDI);
  EXPECT_EQ(s2.sphSonuc.bitisAni, 0.42);
  EXPECT_FALSE(s2.katilasmaBayat);
  EXPECT_FALSE(s2.dolumBayat);
  EXPECT_EQ(s2.kafes.hucreSayisi(), s1.kafes.hucreSayisi());
  EXPECT_EQ(s2.kafes.hucreTuru, s1.kafes.hucreTuru);
  EXPECT_EQ(s2.katilasma.toplamSure, s1.katilasma.toplamSure);
  EXPECT_EQ(s2.katilasma.minNiyama, s1.katilasma.minNiyama);
  EXPECT_EQ(s2.katilasma.esikAltiHucre, s1.katilasma.esikAltiHucre);
  EXPECT_EQ(s2.katilasma.sicakNoktaSuresi, s1.katilasma.sicakNoktaSuresi);
  EXPECT_EQ(s2.katilasma.niyama, s1.katilasma.niyama);
  EXPECT_EQ(s2.dolum.dolumSuresi, s1.dolum.dolumSuresi);
  EXPECT_EQ(s2.dolum.doluHucre, s1.dolum.doluHucre);
  EXPECT_EQ(s2.dolum.varisZamani, s1.dolum.varisZamani);
  const dokum::PoroziteBolgeleri* p2 = b.dokum.poroziteBolgeleri(simB, 0.5f);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p2->toplamHacim, p1.toplamHacim);
  EXPECT_EQ(p2->ortalamaYuzde, p1.ortalamaYuzde);
  EXPECT_EQ(p2->bolgeler.size(), p1.bolgeler.size());
  const dokum::HavaAnalizi* h2 = b.dokum.havaAnalizi(simB);
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(h2->riskliHucre, h1.riskliHucre);
  EXPECT_EQ(h2->kapaliCep, h1.kapaliCep);
  EXPECT_EQ(b.dokum.pencereDurumu(simB).seciliAlanAdi, "Niyama");
  EXPECT_EQ(b.dokum.pencereDurumu(simB).poroziteEsigi, 0.75f);
  // The playback strips see the loaded results as the newest.
  EXPECT_NE(b.dokum.zamanCizelgesi(*b.dokum.simulasyon(simB)).katilasmaNesli, 0u);
}

// Two set-ups with an operation each, and a drilling whose through and blind holes keep the depths
// read at their picks: after save and open the records stay in their set-ups, the points keep
// their diameters and depths, and the program (two blocks, each in its own frame) is the same;
// computed again, each hole still goes to its own depth.
TEST(BelgeKayitTest, KurulumlarVeDelikDerinlikleriKalir) {
  Ortam a;
  cam::CamSistemi& c = a.cam;
  const uint32_t p1 = c.parcaOpEkle();
  c.parcaOpBul(p1)->orijin = {-40, -30, 30};
  const uint32_t delme = c.opEkle(7);
  cam::CamOperasyon& d = *c.opBul(delme);
  d.takimId = 6;
  d.geometri.ustZ = 30;
  d.geometri.derinlik = 30;
  d.geometri.noktalar = {{{25, 7, 30}, true, false, 10, 30}, {{25, -15, 30}, true, false, 8, 15}};
  const uint32_t p2 = c.parcaOpEkle();
  cam::PartOperasyon& yan = *c.parcaOpBul(p2);
  yan.zEkseni = {1, 0, 0};
  yan.xEkseni = {0, 1, 0};
  yan.yEkseni = {0, 0, 1};
  yan.orijin = {40, 0, 15};
  yan.isOfseti = 1;
  const uint32_t profil = c.opEkle(2);
  c.opBul(profil)->takimId = 1;
  c.opBul(profil)->takimEkseni.yon = {1, 0, 0};
  c.opBul(profil)->yol.hamleler = {{0, {50, 5, 20}, 0}, {1, {38, 5, 20}, 300}, {1, {38, 10, 20}, 600}};
  // Its geometry picked in the turned set-up's axis system, and a finish's heights taken there.
  const cam::EksenTakimi yanEksenleri{{40, 0, 15}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
  c.opBul(profil)->geometri.cerceve = yanEksenleri;
  c.islemBul(c.islemEkle(4))->cerceve = yanEksenleri;
  ASSERT_TRUE(c.opHesapla(delme));
  a.bekle();
  ASSERT_TRUE(c.opBul(delme)->yolGecerli) << c.opBul(delme)->mesaj;
  // The drilling in G54 from the corner (-40, -30, 30): the through hole to Z-30, the blind to Z-15.
  const auto dipler = [](const std::string& nc) {
    std::vector<std::string> z;
    for (size_t i = nc.find("G01"); i != std::string::npos; i = nc.find("G01", i + 1)) {
      const size_t e = nc.find('\n', i);
      const std::string satir = nc.substr(i, e - i);
      if (satir.find("X65.000 Y") != std::string::npos) z.push_back(satir.substr(satir.find(" Z") + 1));
    }
    return z;
  };
  const std::string nc = c.gkodMetni();
  const size_t ikinci = nc.find("(=== Profil");
  ASSERT_NE(ikinci, std::string::npos) << nc;
  // The work offset as a word (the stop before the side set-up names it in a comment).
  EXPECT_EQ(nc.substr(0, ikinci).find(" G55\n"), std::string::npos);
  EXPECT_NE(nc.find(" G55\n", ikinci), std::string::npos);
  EXPECT_NE(nc.find("G01 X5.000 Y5.000 Z-2.000", ikinci), std::string::npos) << nc.substr(ikinci);
  EXPECT_EQ(dipler(nc), (std::vector<std::string>{"Z-30.000 F500.0", "Z-15.000 F500.0"})) << nc;

  Ortam b;
  ASSERT_NO_FATAL_FAILURE(kaydedipAc(a, b, "kurulumlar_delikler"));
  EXPECT_EQ(b.cam.gkodMetni(), nc);
  ASSERT_EQ(b.cam.parcaOperasyonlari().size(), 2u);
  EXPECT_EQ(b.cam.parcaOperasyonlari()[0].operasyonlar, (std::vector<uint32_t>{delme}));
  EXPECT_EQ(b.cam.parcaOperasyonlari()[1].operasyonlar, (std::vector<uint32_t>{profil}));
  EXPECT_EQ(b.cam.opBul(profil)->geometri.cerceve, yanEksenleri);
  EXPECT_TRUE(b.cam.opBul(delme)->geometri.cerceve.dunyaMi());
  ASSERT_EQ(b.cam.islemListesi().size(), 1u);
  EXPECT_EQ(b.cam.islemListesi()[0].cerceve, yanEksenleri);
  const cam::CamOperasyon& dB = *b.cam.opBul(delme);
  ASSERT_EQ(dB.geometri.noktalar.size(), 2u);
  EXPECT_EQ(dB.geometri.noktalar[1].cap, 8);
  EXPECT_EQ(dB.geometri.noktalar[1].derinlik, 15);
  ASSERT_TRUE(b.cam.opHesapla(delme));
  b.bekle();
  EXPECT_EQ(dipler(b.cam.gkodMetni()), dipler(nc));
}

// Two set-ups, the first made active again after the side one was added: reopened, exactly that
// one is active, and a new operation and an APT import go into it. A document saved with none
// active opens with the first one active, where its new records go.
TEST(BelgeKayitTest, AktifKurulumKaydedildigiGibiAcilir) {
  for (const bool ilkAktif : {true, false}) {
    Ortam a;
    const uint32_t p1 = a.cam.parcaOpEkle();
    const uint32_t p2 = a.cam.parcaOpEkle();
    cam::PartOperasyon& yan = *a.cam.parcaOpBul(p2);
    yan.zEkseni = {0, -1, 0};
    yan.isOfseti = 1;
    a.cam.aktifParcaOp = ilkAktif ? p1 : 0;
    Ortam b;
    ASSERT_NO_FATAL_FAILURE(kaydedipAc(a, b, "aktif_kurulum"));
    ASSERT_EQ(b.cam.parcaOperasyonlari().size(), 2u);
    EXPECT_EQ(b.cam.aktifParcaOp, p1) << ilkAktif;
    const uint32_t op = b.cam.opEkle(1);
    EXPECT_EQ(b.cam.kayitParcaOpu({cam::KayitTuru::Operasyon, op})->kimlik, p1);
    const cam::AptSonuc apt = cam::aptMetniOku("RAPID\nGOTO/1,2,10\nFEDRAT/300\nGOTO/1,2,-2\n");
    const uint32_t ithal = b.cam.aptIceAktar(apt);
    ASSERT_NE(ithal, 0u);
    EXPECT_EQ(b.cam.kayitParcaOpu({cam::KayitTuru::Operasyon, ithal})->kimlik, p1);
  }
}

// The program's order as the person set it, set-ups swapped and a record moved up in its set-up
// (one added to the first set-up after the second was made, an işlem among operations), comes
// back from the file: the same records in the same order and the same G-code.
TEST(BelgeKayitTest, KurulumVeKayitSirasiKalir) {
  Ortam a;
  cam::CamSistemi& c = a.cam;
  const uint32_t p1 = c.parcaOpEkle();
  const uint32_t cep = c.opEkle(1);
  const uint32_t p2 = c.parcaOpEkle();
  c.parcaOpBul(p2)->isOfseti = 1;
  const uint32_t yan = c.opEkle(2);
  c.aktifParcaOp = p1;
  const uint32_t islem = c.islemEkle(0);
  const uint32_t ek = c.opEkle(2);
  c.opBul(cep)->yol = yol(0, 4);
  c.opBul(yan)->yol = yol(20, 3);
  c.islemBul(islem)->yol = yol(40, 3);
  c.opBul(ek)->yol = yol(60, 2);
  for (uint32_t o : {cep, yan, ek}) c.opBul(o)->takimId = 1;
  ASSERT_TRUE(c.kaydiTasi({cam::KayitTuru::Operasyon, ek}, -1));
  ASSERT_TRUE(c.parcaOpTasi(p2, -1));
  const std::vector<cam::ProgramKaydi> sira = c.programSirasi();
  ASSERT_EQ(sira, (std::vector<cam::ProgramKaydi>{{cam::KayitTuru::Operasyon, yan},
                                                  {cam::KayitTuru::Operasyon, cep},
                                                  {cam::KayitTuru::Operasyon, ek},
                                                  {cam::KayitTuru::Islem, islem}}));
  const std::string nc = c.gkodMetni();
  Ortam b;
  ASSERT_NO_FATAL_FAILURE(kaydedipAc(a, b, "program_sirasi"));
  EXPECT_EQ(b.cam.programSirasi(), sira);
  ASSERT_EQ(b.cam.parcaOperasyonlari().size(), 2u);
  EXPECT_EQ(b.cam.parcaOperasyonlari()[0].kimlik, p2);
  EXPECT_EQ(b.cam.gkodMetni(), nc);
}

// A drilling işlem picked on the walls of a through hole (Ø10, 30 deep) and a blind one (Ø8 x 15) of
// a box X-40..40 Y-30..30 Z0..30, in the set-up at (-40, -30, 30): its canned cycle drills the blind
// hole to its bottom (read back: Z-15) and the through one past its exit by the Ø5 drill's point
// and a 2 mm margin (Z-33.502), and so after save and open, where the holes keep their diameters,
// depths and openness and the işlem its margin, and a new compute gives the same program.
TEST(BelgeKayitTest, DelmeIslemiHerDeligiKendiDerinligineDeler) {
  using namespace geometri;
  const auto tasi = [](BrepGovde g, Vec3<double> v) {
    DonusumBilesen t;
    t.konum = v;
    return donustur(g, t);
  };
  // Centred on its middle: the through hole's cylinder spans the box, the blind one's its upper 15.
  BrepGovde parca = kutuOlustur(80, 60, 30);
  parca = cikar(parca, tasi(silindirOlustur(5, 40), {25, 15, 0}));
  parca = cikar(parca, tasi(silindirOlustur(4, 30), {25, -15, 15}));
  Ortam a;
  cam::CamSistemi& c = a.cam;
  const uint32_t po = c.parcaOpEkle();
  c.parcaOpBul(po)->orijin = {-40, -30, 30};
  c.parcaOpBul(po)->guvenlikDuzlemi = 15;
  UcgenAgi ag = parca.ucgenle({0.7f, 0.7f, 0.7f}, -1.0);
  KenarCizgileri kenarlar = parca.kenarlariCikar(-1.0);
  KoseNoktalari noktalar = parca.noktalariCikar();
  RenkliGovde r;
  r.govde = std::move(parca);
  Dugum* d = a.sahne.ithalGovdeEkle(std::move(r), std::move(ag), std::move(kenarlar), std::move(noktalar),
                                    VARLIK_YOK);
  d->donusum.konum = {0, 0, 15};
  const VarlikId g = d->varlik;
  // Both walls picked, the blind hole's first.
  for (const double y : {-15.0, 15.0})
    for (int f = 1; f <= 64; ++f) {
      YuzBilgisi b;
      if (!d->govde->yuzBilgisi(f, b)) break;
      const Vec3<double> m = d->donusum.noktaDonustur(b.eksenMerkezi);
      if (b.silindir && std::hypot(m.x - 25, m.y - y) < 1e-6) a.sahne.sec({g, f}, true);
    }
  const uint32_t k = c.islemEkle(2);
  c.geometriAta(*c.islemBul(k));
  ASSERT_TRUE(c.islemBul(k)->mesaj.empty()) << c.islemBul(k)->mesaj;
  ASSERT_EQ(c.islemBul(k)->delikler.size(), 2u);
  c.islemBul(k)->takimNo = 6;
  c.islemBul(k)->delikGecisPayi = 2;
  ASSERT_TRUE(c.hesapla(k));
  a.bekle();
  ASSERT_FALSE(c.islemBul(k)->yol.bos()) << c.islemBul(k)->mesaj;

  // Each hole's bottom as an independent reader finds it: X65 Y45 the through hole, X65 Y15 the
  // blind one.
  const auto dipler = [](const std::string& nc) {
    std::vector<std::string> z;
    bool dongu = false;
    Vec3<double> p{};
    double dipZ = 0;
    for (size_t i = 0, e; i < nc.size(); i = e + 1) {
      e = nc.find('\n', i);
      const std::string l = nc.substr(i, e - i);
      if (l.find("G98") != std::string::npos) dongu = true;
      if (l.find("G80") != std::string::npos) dongu = false;
      if (!dongu) continue;
      const auto deger = [&](char h, double& v) {
        const size_t k = l.find(std::string(" ") + h);
        if (k != std::string::npos) v = std::strtod(l.c_str() + k + 2, nullptr);
      };
      deger('X', p.x);
      deger('Y', p.y);
      deger('Z', dipZ);
      char b[64];
      std::snprintf(b, sizeof b, "X%.0f Y%.0f Z%.3f", p.x, p.y, dipZ);
      z.push_back(b);
    }
    return z;
  };
  const std::string nc = c.gkodMetni();
  const std::vector<std::string> beklenen{"X65 Y15 Z-15.000", "X65 Y45 Z-33.502"};
  std::vector<std::string> bulunan = dipler(nc);
  std::sort(bulunan.begin(), bulunan.end());
  EXPECT_EQ(bulunan, beklenen) << nc;

  Ortam b;
  ASSERT_NO_FATAL_FAILURE(kaydedipAc(a, b, "delme_islemi_derinlikleri"));
  EXPECT_EQ(b.cam.gkodMetni(), nc);
  const cam::CamIslem& kB = *b.cam.islemBul(k);
  ASSERT_EQ(kB.delikler.size(), 2u);
  std::vector<std::pair<double, double>> olculer;
  for (const cam::DelikNoktasi& n : kB.delikler) olculer.push_back({n.cap, n.derinlik});
  std::sort(olculer.begin(), olculer.end());
  ASSERT_EQ(olculer.size(), 2u);
  EXPECT_NEAR(olculer[0].first, 8, 1e-6);
  EXPECT_NEAR(olculer[0].second, 15, 1e-6);
  EXPECT_NEAR(olculer[1].first, 10, 1e-6);
  EXPECT_NEAR(olculer[1].second, 30, 1e-6);
  ASSERT_TRUE(b.cam.hesapla(k));
  b.bekle();
  EXPECT_EQ(b.cam.gkodMetni(), nc);
  // A record from a file written before the holes kept their depths: every hole to the işlem's
  // bottom, 1 mm under the part.
  b.cam.islemBul(k)->delikler.clear();
  ASSERT_TRUE(b.cam.hesapla(k));
  b.bekle();
  bulunan = dipler(b.cam.gkodMetni());
  std::sort(bulunan.begin(), bulunan.end());
  EXPECT_EQ(bulunan, (std::vector<std::string>{"X65 Y15 Z-31.000", "X65 Y45 Z-31.000"}));
}

// A particle result written before its robust flow speed was kept, or before its energy figures,
// inlet speed and speed bound were, whose record (and the simulation's) ends with its end time or
// its flow speed, opens with what it did not keep unknown and the rest as written; one written
// before its solvers' passes were kept opens with them unknown (0: its work counted as before);
// one written before its mass balance was kept opens with the balance unknown, its end read as it
// was then (a stop short of full under the head named the head).
TEST(BelgeKayitTest, DilimHizindanOnceYazilanSphSonucuAcilir) {
  const struct {
    const char* ad;
    bool dilimVar;     // the record still holds the flow speed
    bool yalnizGecis;  // the record lacks the passes and what came after them
    bool yalnizDenge;  // the record lacks only the mass balance
  } durumlar[] = {{"dilim hizindan once", false, false, false},
                  {"enerjiden once", true, false, false},
                  {"gecislerden once", true, true, false},
                  {"dengeden once", true, true, true}};
  for (const auto& d : durumlar) {
    SCOPED_TRACE(d.ad);
    Ortam a;
    const VarlikId sim = dokumKur(a, kupEkle(a)->varlik);
    dokum::SphDolumSonuc& r = a.dokum.simulasyon(sim)->sphSonuc;
    r.dilimHizi = 7.25;
    r.enerjiOrani = 0.75;
    r.hizSiniri = 1.5;
    r.kurulumKutlesi = 2.5;
    r.basmaUstuHucre = 405;
    r.basmaUstuKutle = 6.125;
    r.sphSonucu = true;
    r.ortalamaGecis = 4.625;
    r.kaviteMetali = 0.5;
    r.kaviteAlir = 0.75;
    r.doluAni = 9.375;  // the record's last field
    std::string yuk = dokum::dokumKayitlariYaz(a.dokum);
    const double bitisAni = 0.42, dilimHizi = 7.25, basmaUstuKutle = 6.125, gecis = 4.625, sonAlan = 9.375;
    char desen[16];
    std::memcpy(desen, &bitisAni, 8);
    std::memcpy(desen + 8, &dilimHizi, 8);
    const size_t yer = yuk.rfind(std::string(desen, 16));
    ASSERT_NE(yer, std::string::npos);
    const size_t son = yuk.rfind(std::string(reinterpret_cast<const char*>(&sonAlan), 8));
    ASSERT_NE(son, std::string::npos);
    // The older record: without the fields it did not have, and every record that ended with them
    // that much shorter.
    const size_t basma = yuk.rfind(std::string(reinterpret_cast<const char*>(&basmaUstuKutle), 8));
    ASSERT_NE(basma, std::string::npos);
    const size_t gecisYeri = yuk.rfind(std::string(reinterpret_cast<const char*>(&gecis), 8));
    ASSERT_NE(gecisYeri, std::string::npos);
    const size_t bas = d.yalnizDenge   ? gecisYeri + 8
                       : d.yalnizGecis ? basma + 8
                       : d.dilimVar    ? yer + 16
                                       : yer + 8,
                 sonu = son + 8, kes = sonu - bas;
    yuk.erase(bas, kes);
    int kisalan = 0;
    for (size_t p = 0; p + 4 <= bas; ++p) {
      uint32_t n = 0;
      std::memcpy(&n, yuk.data() + p, 4);
      if (p + 4 + n != sonu) continue;
      n -= uint32_t(kes);
      std::memcpy(yuk.data() + p, &n, 4);
      ++kisalan;
    }
    ASSERT_GE(kisalan, 3);  // the particle result's record, the simulation's and the root
    Ortam b;
    ASSERT_EQ(dokum::dokumKayitlariOku(b.dokum, yuk, io::HazirYukleme{}), 0u);  // none left out
    ASSERT_EQ(b.dokum.simulasyonlar().size(), 1u);
    const dokum::DokumSimulasyonu* y = b.dokum.simulasyon(b.dokum.simulasyonlar()[0]);
    EXPECT_EQ(y->sphSonuc.dilimHizi, d.dilimVar ? 7.25 : -1.0);
    EXPECT_EQ(y->sphSonuc.enerjiOrani, d.yalnizGecis ? 0.75 : -1.0);
    EXPECT_EQ(y->sphSonuc.hizSiniri, d.yalnizGecis ? 1.5 : 0.0);
    EXPECT_EQ(y->sphSonuc.basmaUstuHucre, d.yalnizGecis ? 405u : 0u);  // else every cell within reach
    EXPECT_EQ(y->sphSonuc.ortalamaGecis, d.yalnizDenge ? 4.625 : 0.0);
    EXPECT_EQ(y->sphSonuc.kaviteMetali, -1.0);
    EXPECT_EQ(y->sphSonuc.kaviteAlir, -1.0);
    EXPECT_EQ(y->sphSonuc.doluAni, -1.0);
    EXPECT_EQ(dokum::sphDoluMetni(y->sphSonuc), "");
    EXPECT_EQ(dokum::sphBasmaSinirli(y->sphSonuc), d.yalnizGecis);
    EXPECT_EQ(y->sphSonuc.bitisAni, 0.42);
    EXPECT_EQ(y->sphSonuc.bitis, dokum::SPH_BITIS_TIKANDI);
    EXPECT_TRUE(y->dolum.gecerli);
    EXPECT_TRUE(y->katilasma.gecerli);
    EXPECT_EQ(y->niyamaEsigi, 1.5);
  }
}

TEST(BelgeKayitTest, OncekiSurumunBelgesiAcilir) {
  // Written before the CAM records and the casting simulations were saved: the bodies, a path
  // group and the plain groups a simulation then left.
  Ortam o;
  std::string hata;
  ASSERT_TRUE(o.ac(ZERKA_TEST_VERI "/onceki_surum.zerkacad", hata)) << hata;
  EXPECT_EQ(hata, "");
  EXPECT_NE(o.govde("Kutu"), nullptr);
  EXPECT_NE(o.govde("Silindir"), nullptr);
  // The tool library is the default one, not empty; no CAM record or simulation appears.
  EXPECT_EQ(o.cam.takimlar().size(), cam::varsayilanTakimlar().size());
  EXPECT_TRUE(o.cam.operasyonlar().empty());
  EXPECT_TRUE(o.cam.islemListesi().empty());
  EXPECT_TRUE(o.dokum.simulasyonlar().empty());
  EXPECT_EQ(o.adSayisi("Döküm Sim 1"), 1);
}

TEST(BelgeKayitTest, BosBelgeKayitsizKalir) {
  // Nothing to keep: no casting chunk, and the CAM chunk of the default library alone.
  Ortam a;
  io::ZerkaBelge belge = io::sahnedenBelge(a.sahne, a.kamera);
  int cam = 0, dokum = 0;
  for (const io::EkChunk& e : belge.ekler) {
    cam += e.etiket == cam::CAMK_ETIKETI;
    dokum += e.etiket == dokum::DKSM_ETIKETI;
  }
  EXPECT_EQ(cam, 1);
  EXPECT_EQ(dokum, 0);
}

// Damaged payloads: refused as a whole (CAM) or per simulation (casting), never half applied.
TEST(BelgeKayitTest, BozukKayitlarReddedilir) {
  Ortam a;
  const VarlikId kutu = kupEkle(a)->varlik;
  programKur(a, kutu);
  dokumKur(a, kutu);
  const std::string camYuk = cam::camKayitlariYaz(a.cam);
  const std::string dokumYuk = dokum::dokumKayitlariYaz(a.dokum);
  io::HazirYukleme hazir;

  // Cut at every length short of whole: the CAM records are refused and nothing is added.
  for (size_t n = 0; n < camYuk.size(); n += (n < 64 ? 1 : 97)) {
    Ortam b;
    EXPECT_FALSE(cam::camKayitlariOku(b.cam, camYuk.substr(0, n), hazir)) << n;
    EXPECT_TRUE(b.cam.operasyonlar().empty()) << n;
    EXPECT_TRUE(b.cam.islemListesi().empty()) << n;
  }
  // A cut casting payload leaves out the simulation it cuts, and no half-made one stays.
  for (size_t n = 0; n < dokumYuk.size(); n += (n < 64 ? 1 : 4099)) {
    Ortam b;
    EXPECT_GE(dokum::dokumKayitlariOku(b.dokum, dokumYuk.substr(0, n), hazir), 1u) << n;
    EXPECT_TRUE(b.dokum.simulasyonlar().empty()) << n;
  }

  struct Durum {
    const char* ad;
    std::string camYuk;
    std::string dokumYuk;
  };
  auto degistir = [](std::string s, size_t yer, const void* veri, size_t n) {
    std::memcpy(s.data() + yer, veri, n);
    return s;
  };
  const uint16_t surum2 = 2;
  const uint32_t cokBuyuk = 0xFFFFFFFFu;
  // The CAM root record: size (4), the system record (4 + 24), then the tool count.
  const Durum durumlar[] = {
      {"yeni sürüm", degistir(camYuk, 0, &surum2, 2), degistir(dokumYuk, 0, &surum2, 2)},
      {"dev kayıt boyu", degistir(camYuk, 2, &cokBuyuk, 4), degistir(dokumYuk, 2, &cokBuyuk, 4)},
      {"dev liste sayısı", degistir(camYuk, 2 + 4 + 4 + 20, &cokBuyuk, 4),
       degistir(dokumYuk, 2 + 4 + 4, &cokBuyuk, 4)},
  };
  for (const Durum& d : durumlar) {
    Ortam b;
    EXPECT_FALSE(cam::camKayitlariOku(b.cam, d.camYuk, hazir)) << d.ad;
    EXPECT_TRUE(b.cam.operasyonlar().empty()) << d.ad;
    EXPECT_GE(dokum::dokumKayitlariOku(b.dokum, d.dokumYuk, hazir), 1u) << d.ad;
    EXPECT_TRUE(b.dokum.simulasyonlar().empty()) << d.ad;
  }
}

TEST(BelgeKayitTest, KafesineUymayanSonucSonucsuzYuklenir) {
  Ortam a;
  const VarlikId kutu = kupEkle(a)->varlik;
  const VarlikId sim = dokumKur(a, kutu);
  dokum::DokumSimulasyonu* s = a.dokum.simulasyon(sim);
  // A lattice that claims one more layer than its cells fill, and a hot spot past the cells.
  const struct {
    const char* ad;
    void (*boz)(dokum::DokumSimulasyonu&);
  } durumlar[] = {
      {"katman fazla", [](dokum::DokumSimulasyonu& x) { ++x.kafes.nz; }},
      {"sıcak nokta dışarıda", [](dokum::DokumSimulasyonu& x) { x.katilasma.sicakNoktaHucre = 1u << 30; }},
      {"dolum sırası dışarıda", [](dokum::DokumSimulasyonu& x) { x.dolum.dolumSirasi.push_back(1u << 30); }},
      {"hücre sonlu değil", [](dokum::DokumSimulasyonu& x) { x.kafes.hucreBoyu = std::nan(""); }},
  };
  for (const auto& d : durumlar) {
    dokum::DokumSimulasyonu yedek(VARLIK_YOK);
    yedek.kafes = s->kafes;
    yedek.katilasma = s->katilasma;
    yedek.dolum = s->dolum;
    d.boz(*s);
    const std::string yuk = dokum::dokumKayitlariYaz(a.dokum);
    s->kafes = yedek.kafes;
    s->katilasma = yedek.katilasma;
    s->dolum = yedek.dolum;
    Ortam b;
    EXPECT_EQ(dokum::dokumKayitlariOku(b.dokum, yuk, io::HazirYukleme{}), 1u) << d.ad;
    ASSERT_EQ(b.dokum.simulasyonlar().size(), 1u) << d.ad;
    const dokum::DokumSimulasyonu* y = b.dokum.simulasyon(b.dokum.simulasyonlar()[0]);
    EXPECT_FALSE(y->kafes.gecerli()) << d.ad;
    EXPECT_FALSE(y->katilasma.gecerli) << d.ad;
    EXPECT_FALSE(y->dolum.gecerli) << d.ad;
    EXPECT_TRUE(y->katilasmaBayat) << d.ad;
    EXPECT_EQ(y->niyamaEsigi, 1.5) << d.ad;  // the settings still came back
  }
}

TEST(BelgeKayitTest, BozukCamKaydiBelgeyiDurdurmaz) {
  // A document whose CAM chunk is garbage opens with its bodies, the default tools and a warning.
  Ortam a;
  kupEkle(a);
  io::ZerkaBelge belge = io::sahnedenBelge(a.sahne, a.kamera);
  for (io::EkChunk& e : belge.ekler)
    if (e.etiket == cam::CAMK_ETIKETI) e.yuk = std::string("\x01\x00\xff\xff\xff\x7f", 6);
  std::string bayt, hata;
  io::belgePaketle(belge, bayt, hata, {});
  const std::string dosya = geciciYol("bozuk_cam");
  ASSERT_TRUE(io::atomikYaz(dosya, bayt, hata));
  Ortam b;
  EXPECT_TRUE(b.ac(dosya, hata));
  std::remove(dosya.c_str());
  EXPECT_EQ(hata, "1 kayıt (sketch, feature, CAM, döküm) okunamadı ve atlandı");
  EXPECT_NE(b.govde("Kup"), nullptr);
  EXPECT_EQ(b.cam.takimlar().size(), cam::varsayilanTakimlar().size());
}

}  // namespace
}  // namespace zerka
