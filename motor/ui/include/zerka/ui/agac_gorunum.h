#pragma once
// The reusable tree view: draws a caller-built tree with expand arrows, guide lines, a visibility
// eye, icons, colour tags, status glyphs, badges, detail text, hover actions, inline renaming and
// selection, and reports what the user did as one event record per frame. It never changes the
// caller's model. Only the rows on screen are drawn.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "zerka/ui/simge.h"

namespace zerka::ui {

struct AgacRozet {
  std::string metin;
  const char* simge = nullptr;
  uint32_t renk = 0;  // packed; 0 = the theme's accent
  bool nabiz = false;
};

struct AgacDugum {
  uint64_t kimlik = 0;
  std::string ad;
  kitaplik::Simge simge;
  float renk[4] = {0, 0, 0, 0};  // colour tag, drawn when its alpha is above 0.01
  bool gorunur = true;
  uint32_t eylemMaskesi = 0xFFFFFFFFu;
  std::vector<AgacDugum> cocuklar;
  uint8_t tur = 0;    // 15 and 16: no status, badges or detail; 16 also dimmed
  uint8_t durum = 0;  // 0 none, 1 waiting, 2 recomputing, 3 error, 4 dimmed and struck through
  std::string detay;
  std::vector<AgacRozet> rozetler;
  bool kalin = false;
  bool altiCizili = false;
  bool soluk = false;
};

struct AgacEylemi {
  uint64_t kimlik = 0;
  kitaplik::Simge simge;
  const char* ipucu = nullptr;
};

struct AgacOlaylari {
  bool secimDegisti = false;
  std::vector<uint64_t> secim;
  bool gozTiklandi = false;
  uint64_t gozDugum = 0;
  bool yeniGorunur = true;
  bool adDegisti = false;
  uint64_t adDugum = 0;
  std::string yeniAd;
  bool baglamMenusu = false;
  uint64_t baglamDugum = 0;
  float baglamKonum[2] = {0, 0};
  bool ciftTiklandi = false;
  uint64_t ciftTiklananDugum = 0;
  uint64_t uzerindeki = 0;
  bool eylemTiklandi = false;
  uint64_t eylemKimlik = 0;
  uint64_t eylemDugum = 0;
  bool satirUzerinde = false;
};

struct AgacGorunum {
  std::vector<AgacDugum> dugumler;
  bool gozGoster = true;
  bool adlandirilabilir = true;
  bool ciftTiklaAdlandir = true;
  bool kilavuzCizgileri = true;
  float satirYuksekligi = 0.0f;
  std::vector<AgacEylemi> eylemler;
  std::unordered_map<uint64_t, bool> aciklik;
  std::vector<uint64_t> secim;
  uint64_t sonTiklanan = 0;
  uint64_t adlandirilan = 0;
  bool odakIste = false;
  char adTamponu[256] = {};
  int tumunuAcIstegi = 0;
  uint64_t kaydirHedef = 0;

  // Draws the tree at the cursor of the current window under `id`; once per frame.
  AgacOlaylari ciz(const char* id);
  void secimiTemizle() { secim.clear(); }
  void sec(uint64_t id, bool ekle);
  bool seciliMi(uint64_t id) const;
  bool acikMi(uint64_t id) const;
  void tumunuAc(bool ac) { tumunuAcIstegi = ac ? 1 : 2; }
  void kaydir(uint64_t id) { kaydirHedef = id; }
  void yenidenAdlandirBaslat(uint64_t id, const char* ad);
};

}  // namespace zerka::ui
