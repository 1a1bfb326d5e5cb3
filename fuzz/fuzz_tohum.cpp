// Writes small valid inputs per fuzz target into <klasor>/<target>/, for the fuzzers to start
// from: a document with a box and a cylinder, one with CAM records and a solved casting, a STEP
// file, B-rep bytes and a geometry cache of a box, with the two damaged caches that once made the
// reader or a save run out of memory, a bridge command, an event list and a process-list line, a
// settings file and a short APT/CL text. The inputs that once stopped a reader come too: STEP
// files with an axis placed at a direction and an edge that names itself, and documents with
// camera values that are not numbers, a list count past its bytes and a chunk that inflates to
// its limit. The slow targets (B-rep, STEP) also get a single vertex and a single face, small
// enough to be mutated many times a minute.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gp_Pln.hxx>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "bozuk_onbellek.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/apt.h"
#include "zerka/cam/cam_belge.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/step_ithal.h"
#include "zerka/kopru/mesaj.h"
#include "zerka/kopru/surec_listesi.h"

namespace fs = std::filesystem;
using namespace zerka;

namespace {

void yaz(const fs::path& klasor, const char* hedef, const char* ad, const std::string& baytlar) {
  fs::create_directories(klasor / hedef);
  std::ofstream(klasor / hedef / ad, std::ios::binary).write(baytlar.data(), std::streamsize(baytlar.size()));
}

std::string dosyaOku(const fs::path& yol) {
  std::ifstream f(yol, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// `metin` with group `grup` of the first match of `desen` replaced by `yerine`, or by the text of
// group `yerineGrup` of the same match; empty when the pattern is not found.
std::string stepDuzenle(const std::string& metin, const char* desen, int grup, std::string yerine,
                        int yerineGrup = 0) {
  std::smatch m;
  if (!std::regex_search(metin, m, std::regex(desen))) return {};
  if (yerineGrup > 0) yerine = m[yerineGrup].str();
  std::string b = metin;
  b.replace(static_cast<size_t>(m.position(grup)), static_cast<size_t>(m.length(grup)), yerine);
  return b;
}

// A document of the header, a META chunk and the given chunks.
std::string belgeBaytlari(const std::vector<std::pair<const char*, std::string>>& chunklar, bool sikistir) {
  std::string cikti = "ZRCD";
  io::Yazici y;
  y.yaz<uint16_t>(1);
  y.yaz<uint16_t>(1);
  y.yaz<uint32_t>(1);
  cikti += y.tampon;
  io::Yazici meta;
  meta.yaz<uint32_t>(0);
  meta.yaz<uint32_t>(0);
  meta.yaz<float>(1.0f);
  io::chunkYaz(cikti, io::etiket("META"), meta.tampon, false);
  for (const auto& [ad, yuk] : chunklar) {
    uint32_t e = 0;
    std::memcpy(&e, ad, 4);
    io::chunkYaz(cikti, e, yuk, sikistir);
  }
  return cikti;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "kullanım: fuzz_tohum <klasör>\n");
    return 2;
  }
  const fs::path klasor = argv[1];
  const fs::path gecici = klasor / "gecici";
  fs::create_directories(gecici);

  {
    Cekirdek cekirdek;
    Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
    Kamera kamera;
    sahne.primitifEkle(dugum_tip::Kutu);
    sahne.primitifEkle(dugum_tip::Silindir);
    std::string cikti, hata;
    io::belgePaketle(io::sahnedenBelge(sahne, kamera), cikti, hata, {});
    yaz(klasor, "fuzz_belge", "kutu_silindir.zerkacad", cikti);
  }
  {
    // A pocket with its path in a set-up, and a small casting filled and solidified on its box.
    Cekirdek cekirdek;
    Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
    Kamera kamera;
    cam::CamSistemi cam(cekirdek, sahne);
    auto camEki = cam::camBelgeEkiKur(&cam);
    DokumSistemi dokum(cekirdek, sahne);
    Dugum* kutu = sahne.primitifEkle(dugum_tip::Kutu);
    for (float& b : kutu->boyut) b = 20.0f;
    const VarlikId govde = kutu->varlik;
    sahne.geometriGuncelle(*kutu);
    kutu = sahne.dugum(govde);
    const uint32_t op = cam.opEkle(1);
    cam.opBul(op)->geometri.konturlar = {{{0, 0}, {20, 0}, {20, 20}}};
    cam.opBul(op)->yol.hamleler = {{0, {0, 0, 25}, 0}, {1, {0, 0, -1}, 400}, {1, {20, 0, -1}, 800}};
    cam.parcaOpBul(cam.parcaOpEkle())->operasyonlar = {op};
    const VarlikId sim = dokum.simulasyonOlustur(kutu->varlik);
    dokum::DokumSimulasyonu* s = dokum.simulasyon(sim);
    s->cozunurluk = 6;
    s->kurulum.sogutucular.resize(1);
    s->dolumKatilasmaCalistir(*kutu->govde, {});
    std::string cikti, hata;
    io::belgePaketle(io::sahnedenBelge(sahne, kamera), cikti, hata, {});
    yaz(klasor, "fuzz_belge", "cam_dokum.zerkacad", cikti);
  }

  {
    // Camera values that are not numbers, a TREE count far past its bytes, and a NODE chunk of
    // zeros that inflates to exactly the largest size a file of this length may state.
    io::Yazici kamera;
    for (int i = 0; i < 9; ++i)
      kamera.yaz<float>(i % 3 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                   : std::numeric_limits<float>::infinity());
    kamera.yaz<uint8_t>(1);
    for (int i = 0; i < 4; ++i) kamera.yaz<float>(-std::numeric_limits<float>::infinity());
    yaz(klasor, "fuzz_belge", "nan_kamera.zerkacad", belgeBaytlari({{"CMRA", kamera.tampon}}, false));
    io::Yazici agac;
    agac.yaz<uint32_t>(0xFFFFFFFFu);
    agac.yaz<uint32_t>(1);
    yaz(klasor, "fuzz_belge", "asiri_sayi.zerkacad", belgeBaytlari({{"TREE", agac.tampon}}, false));
    size_t acik = 65536;
    std::string acilim;
    for (int i = 0; i < 20; ++i) {
      acilim = belgeBaytlari({{"NODE", std::string(acik, '\0')}}, true);
      const size_t sinir = 64 * acilim.size() + 65536;
      if (sinir == acik) break;
      acik = sinir;
    }
    yaz(klasor, "fuzz_belge", "acilim.zerkacad", acilim);
  }

  const geometri::BrepGovde kutu = geometri::kutuOlustur(2, 3, 4);
  yaz(klasor, "fuzz_brep", "kutu.brep", geometri::brepBaytYaz(kutu));
  const geometri::BrepGovde nokta =
      geometri::govdeOlustur(BRepBuilderAPI_MakeVertex(gp_Pnt(1, 2, 3)).Vertex());
  const geometri::BrepGovde yuz =
      geometri::govdeOlustur(BRepBuilderAPI_MakeFace(gp_Pln(), 0, 1, 0, 1).Face());
  yaz(klasor, "fuzz_brep", "nokta.brep", geometri::brepBaytYaz(nokta));
  yaz(klasor, "fuzz_brep", "yuz.brep", geometri::brepBaytYaz(yuz));
  const fs::path step = gecici / "kutu.step";
  if (geometri::stepYaz({&kutu}, step.string())) {
    const std::string metin = dosyaOku(step);
    yaz(klasor, "fuzz_step", "kutu.step", metin);
    // An axis placement whose origin is a direction, and an oriented edge that names itself.
    std::smatch m;
    if (std::regex_search(metin, m, std::regex(R"((#\d+)\s*=\s*DIRECTION\s*\()")))
      yaz(klasor, "fuzz_step", "eksen_koku_yon.step",
          stepDuzenle(metin, R"(AXIS2_PLACEMENT_3D\s*\(\s*'[^']*'\s*,\s*(#\d+))", 1, m[1].str()));
    yaz(klasor, "fuzz_step", "kendine_donen_kenar.step",
        stepDuzenle(metin, R"((#\d+)\s*=\s*ORIENTED_EDGE\s*\(\s*'[^']*'\s*,\s*\*\s*,\s*\*\s*,\s*(#\d+))", 2,
                    {}, 1));
  }
  for (const auto& [ad, govde] : {std::pair{"yuz.step", &yuz}, std::pair{"nokta.step", &nokta}}) {
    const fs::path p = gecici / ad;
    if (geometri::stepYaz({govde}, p.string())) yaz(klasor, "fuzz_step", ad, dosyaOku(p));
  }
  {
    // A cache of an assembly node holding the box with its mesh and a child without a body.
    std::vector<geometri::HazirDugum> kokler = geometri::test::kutuOnbellekAgaci();
    geometri::HazirDugum& d = kokler[0];
    const geometri::KaynakKimligi kaynak{24, 1, 7};
    yaz(klasor, "fuzz_step_onbellek", "kutu.zrcache", geometri::onbellekBaytlari(kaynak, kokler));
    // The same box whose mesh names face 2^31 - 1, a face the body does not have.
    d.ag.kosesler[0].yuz = INT32_MAX;
    yaz(klasor, "fuzz_step_onbellek", "yuz_numarasi.zrcache", geometri::onbellekBaytlari(kaynak, kokler));
    // 100 KB of nested levels, each stating as many children as the file could hold.
    std::string ic = geometri::onbellekBaytlari(kaynak, {});
    ic[32] = 1;
    const size_t boyut = 100u << 10;
    auto u32 = [&ic](uint32_t v) { ic.append(reinterpret_cast<const char*>(&v), 4); };
    for (int i = 0; i <= geometri::ONBELLEK_EN_DERIN; ++i) {
      u32(0);
      ic.push_back(0);
      u32(static_cast<uint32_t>(
          std::min<size_t>((boyut - ic.size() - 4) / 9, geometri::ONBELLEK_EN_COK_COCUK)));
    }
    ic.resize(boyut, '\0');
    // The header records the bytes' length, as the writer's does.
    const uint64_t icBoyutu = ic.size();
    std::memcpy(&ic[40], &icBoyutu, 8);
    yaz(klasor, "fuzz_step_onbellek", "ic_ice.zrcache", ic);
    // The box with a NaN edge parameter and a wire's reference moved to another edge, on which
    // the kernel's checker never ended.
    yaz(klasor, "fuzz_step_onbellek", "nan_parametre.zrcache", geometri::test::nanliKutuOnbellegi(kaynak));
  }

  kopru::SurecMesaji m;
  m.tur = 2;
  m.gonderen = 7;
  m.veri = kopru::komutYukuYaz("kutu", {{"boyut", "2"}, {"ad", "A"}});
  yaz(klasor, "fuzz_kopru", "komut.bin", kopru::mesajYaz(m));
  kopru::SurecOlayi olay;
  olay.surec = 7;
  olay.tur = 3;
  yaz(klasor, "fuzz_kopru", "olaylar.bin", kopru::olayListesiYaz({olay, olay}));
  kopru::SurecKaydi kayit;
  kayit.kimlik = 42;
  kayit.ad = "zerkacad";
  yaz(klasor, "fuzz_kopru", "satir.txt", kopru::surecSatiri(kayit));

  yaz(klasor, "fuzz_ayar", "ayarlar.ini", "Gorunum.Tema=Koyu\nUcgenleme.Kalite=Yüksek\r\nBos=\n");

  std::vector<cam::Hamle> hamleler(3);
  hamleler[0] = {0, {0, 0, 10}, 0};
  hamleler[1] = {1, {10, 0, -1}, 300};
  hamleler[2] = {1, {10, 10, -1}, 300};
  yaz(klasor, "fuzz_apt", "yol.apt", cam::aptUret(hamleler, cam::Takim{}));

  fs::remove_all(gecici);
  return 0;
}
