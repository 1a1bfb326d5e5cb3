// zerka.cam: the document's CAM işlemler, tool library, operations and set-ups, their toolpath
// jobs, NC and APT/CL files and picks. Without a CAM system every call fails quietly: nil from the
// adders, false from the actions, an empty table from the lists.
#include <lua.hpp>

#include <cstdint>
#include <memory>

#include "makro_ic.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cam/gkod.h"
#include "zerka/cam/katalog.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/makro/makro_motor.h"

namespace zerka::betik {

namespace {

// Only the five işlem types a macro may add have a keyword.
constexpr Anahtar camIslemTipleri[] = {
    {"profil", 0}, {"cep", 1}, {"delik", 2}, {"kaba3d", 3}, {"finis3d", 4}};

constexpr Anahtar camOpAnahtarlari[] = {
    {"facing", 0},         {"pocketing", 1},    {"contouring", 2},     {"curveFollow", 3},
    {"pointToPoint", 4},   {"circularMill", 5}, {"spotDrill", 6},      {"drilling", 7},
    {"deepHole", 8},       {"breakChips", 9},   {"tapping", 10},       {"reverseTap", 11},
    {"threadNoTap", 12},   {"boring", 13},      {"boringChamfer", 14}, {"boringStop", 15},
    {"reaming", 16},       {"counterBore", 17}, {"counterSink", 18},   {"chamfer2", 19},
    {"backBore", 20},      {"tslotting", 21},   {"threadMilling", 22}};

// The safe height (7) and the stock (9) are not picked from a macro.
constexpr Anahtar camSecimHedefleri[] = {{"kontur", 1}, {"ada", 2},  {"nokta", 3},   {"kenar", 4},
                                         {"ustz", 5},   {"altz", 6}, {"toolaxis", 8}};

// A record id from Lua; a value no id can have (below 1 or above 32 bits) becomes 0, which names
// nothing.
uint32_t kayitKimligi(lua_State* L, int i) {
  const lua_Integer n = luaL_checkinteger(L, i);
  return n >= 1 && n <= lua_Integer{UINT32_MAX} ? static_cast<uint32_t>(n) : 0;
}

int dogruYanlis(lua_State* L, bool deger) {
  lua_pushboolean(L, deger ? 1 : 0);
  return 1;
}

int kimlikVeyaNil(lua_State* L, uint32_t kimlik) {
  if (kimlik == 0)
    lua_pushnil(L);
  else
    lua_pushinteger(L, static_cast<lua_Integer>(kimlik));
  return 1;
}

void metinAlanYaz(lua_State* L, const char* anahtar, const std::string& deger) {
  lua_pushlstring(L, deger.data(), deger.size());
  lua_setfield(L, -2, anahtar);
}

void metinAlanYaz(lua_State* L, const char* anahtar, const char* deger) {
  lua_pushstring(L, deger);
  lua_setfield(L, -2, anahtar);
}

void mantikAlanYaz(lua_State* L, const char* anahtar, bool deger) {
  lua_pushboolean(L, deger ? 1 : 0);
  lua_setfield(L, -2, anahtar);
}

// A new array of one record table per element, each filled by `yaz` on top of the stack.
template <typename T, typename F>
int kayitDizisi(lua_State* L, const std::vector<T>* liste, F yaz) {
  const int n = liste ? static_cast<int>(liste->size()) : 0;
  lua_createtable(L, n, 0);
  for (int i = 0; i < n; ++i) {
    lua_createtable(L, 0, 5);
    yaz((*liste)[static_cast<size_t>(i)]);
    lua_rawseti(L, -2, i + 1);
  }
  return 1;
}

}  // namespace

int MakroMotor::l_camIslemEkle(lua_State* L) {
  MakroMotor* m = motorAl(L);
  cam::CamSistemi* cam = m->camSistemi_;
  if (!cam) return kimlikVeyaNil(L, 0);
  const int tip = anahtarCoz(camIslemTipleri, luaL_checkstring(L, 1));
  islemDisindaOlmali(L, m, "zerka.cam.islemEkle");
  if (tip < 0) return kimlikVeyaNil(L, 0);
  return korumali(L, [&] {
    // The addition makes the new işlem the active one.
    m->cekirdek_->islemUygula(std::make_unique<cam::CamIslemEkleIslem>(cam, tip));
    return kimlikVeyaNil(L, cam->aktifIslem);
  });
}

int MakroMotor::l_camIslemSil(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const uint32_t kimlik = kayitKimligi(L, 1);
  cam::CamSistemi* cam = m->camSistemi_;
  if (!cam || !cam->islemBul(kimlik)) return dogruYanlis(L, false);
  islemDisindaOlmali(L, m, "zerka.cam.islemSil");
  return korumali(L, [&] {
    m->cekirdek_->islemUygula(std::make_unique<cam::CamIslemSilIslem>(cam, kimlik));
    return dogruYanlis(L, true);
  });
}

int MakroMotor::l_camIslemler(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  return kayitDizisi(L, cam ? &cam->islemListesi() : nullptr, [L](const cam::CamIslem& i) {
    tamsayiAlanYaz(L, "kimlik", i.kimlik);
    metinAlanYaz(L, "ad", i.ad);
    metinAlanYaz(L, "tip", cam::islemTipAdi(i.tip));
    mantikAlanYaz(L, "kirli", i.kirli);
    tamsayiAlanYaz(L, "hamle", static_cast<int64_t>(i.yol.hamleler.size()));
  });
}

int MakroMotor::l_camGeometriAta(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return dogruYanlis(L, false);
  cam::CamIslem* islem = cam->islemBul(kayitKimligi(L, 1));
  if (!islem) return dogruYanlis(L, false);
  return korumali(L, [&] {
    // The reason of a refusal stays in the işlem's message.
    cam->geometriAta(*islem);
    return dogruYanlis(L, islem->mesaj.empty());
  });
}

int MakroMotor::l_camHesapla(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return dogruYanlis(L, false);
  const uint32_t kimlik = kayitKimligi(L, 1);
  return korumali(L, [&] { return dogruYanlis(L, cam->hesapla(kimlik)); });
}

int MakroMotor::l_camGkodYaz(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return dogruYanlis(L, false);
  const char* yol = luaL_checkstring(L, 1);
  return korumali(L, [&] {
    bool yazildi = false;
    try {
      yazildi = cam->gkodYaz(yol);
    } catch (const cam::GkodHatasi&) {
      // An işlem without a tool: no program is made and no file is touched.
    }
    return dogruYanlis(L, yazildi);
  });
}

int MakroMotor::l_camAptYaz(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return dogruYanlis(L, false);
  const uint32_t kimlik = kayitKimligi(L, 1);
  const char* yol = luaL_checkstring(L, 2);
  // An operation wins over an işlem with the same id.
  cam::KayitTuru tur = cam::KayitTuru::Operasyon;
  if (!cam->opBul(kimlik)) {
    if (!cam->islemBul(kimlik)) return dogruYanlis(L, false);
    tur = cam::KayitTuru::Islem;
  }
  return korumali(L, [&] { return dogruYanlis(L, cam->aptYaz(tur, kimlik, yol)); });
}

int MakroMotor::l_camTakimlar(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  return kayitDizisi(L, cam ? &cam->takimlar() : nullptr, [L](const cam::Takim& t) {
    tamsayiAlanYaz(L, "numara", t.numara);
    metinAlanYaz(L, "ad", t.ad);
    lua_pushnumber(L, t.cap);
    lua_setfield(L, -2, "cap");
    tamsayiAlanYaz(L, "agiz", t.agiz);
  });
}

int MakroMotor::l_camOpEkle(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return kimlikVeyaNil(L, 0);
  const int tip = anahtarCoz(camOpAnahtarlari, luaL_checkstring(L, 1));
  if (tip < 0) return kimlikVeyaNil(L, 0);
  return korumali(L, [&] { return kimlikVeyaNil(L, cam->opEkle(static_cast<uint8_t>(tip))); });
}

int MakroMotor::l_camOpSil(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const uint32_t kimlik = kayitKimligi(L, 1);
  cam::CamSistemi* cam = m->camSistemi_;
  if (!cam || !cam->opBul(kimlik)) return dogruYanlis(L, false);
  // Deleting an operation also removes its path line node from the scene.
  islemDisindaOlmali(L, m, "zerka.cam.opSil");
  return korumali(L, [&] { return dogruYanlis(L, cam->opSil(kimlik)); });
}

int MakroMotor::l_camOpHesapla(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return dogruYanlis(L, false);
  const uint32_t kimlik = kayitKimligi(L, 1);
  return korumali(L, [&] { return dogruYanlis(L, cam->opHesapla(kimlik)); });
}

int MakroMotor::l_camOplar(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  return kayitDizisi(L, cam ? &cam->operasyonlar() : nullptr, [L](const cam::CamOperasyon& o) {
    tamsayiAlanYaz(L, "kimlik", o.kimlik);
    metinAlanYaz(L, "ad", o.ad);
    metinAlanYaz(L, "tip", cam::opTipAdi(o.tip));
    tamsayiAlanYaz(L, "takimId", o.takimId);
    // Its path is computed, current and not being recomputed.
    mantikAlanYaz(L, "hazir", o.yolGecerli && !o.kirli && !o.hesaplaniyor);
  });
}

int MakroMotor::l_camParcaOpEkle(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return kimlikVeyaNil(L, 0);
  return korumali(L, [&] { return kimlikVeyaNil(L, cam->parcaOpEkle()); });
}

int MakroMotor::l_camParcaOplar(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  return kayitDizisi(L, cam ? &cam->parcaOperasyonlari() : nullptr, [L](const cam::PartOperasyon& p) {
    tamsayiAlanYaz(L, "kimlik", p.kimlik);
    metinAlanYaz(L, "ad", p.ad);
    metinAlanYaz(L, "kontrolcu", cam::kontrolcuAdi(p.kontrolcu));
    metinAlanYaz(L, "kinematik", cam::kinematikAdi(p.kinematik));
  });
}

int MakroMotor::l_camSecimBaslat(lua_State* L) {
  const uint32_t kimlik = kayitKimligi(L, 1);
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  cam::CamOperasyon* op = cam ? cam->opBul(kimlik) : nullptr;
  if (!op) return dogruYanlis(L, false);
  const int hedef = anahtarCoz(camSecimHedefleri, luaL_checkstring(L, 2));
  if (hedef < 0) return dogruYanlis(L, false);
  return korumali(L, [&] {
    // The macro is not told when the pick ends; the picked geometry goes into the operation. The
    // same operation and target again ends the running pick.
    cam->secimSistemi().secimBaslat(*op, static_cast<cam::CamSecimKip>(hedef), [] {});
    return dogruYanlis(L, true);
  });
}

int MakroMotor::l_camSecimBitir(lua_State* L) {
  cam::CamSistemi* cam = motorAl(L)->camSistemi_;
  if (!cam) return 0;
  return korumali(L, [&] {
    cam->secimSistemi().secimBitir();
    return 0;
  });
}

int MakroMotor::l_camTakimEkseniPencere(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const uint32_t kimlik = kayitKimligi(L, 1);
  if (!m->camSistemi_ || !m->camSistemi_->opBul(kimlik) || !m->pencereAc_) return dogruYanlis(L, false);
  return korumali(L, [&] {
    m->pencereAc_("takimEkseni", kimlik);
    return dogruYanlis(L, true);
  });
}

}  // namespace zerka::betik
