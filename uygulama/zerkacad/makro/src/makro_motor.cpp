/*
 * Owns the Lua state that runs macros and gives scripts the zerka table, whose functions find the
 * engine through an upvalue. A script runs either straight through on the main state or as a
 * coroutine, which a count hook suspends when its time slice is over and surdur resumes. At most
 * one such coroutine is held at a time, by calisan_ and a registry reference. Code that cannot
 * yield is counted in kesintisiz_ instead and stopped at a limit. Printed lines and errors both
 * end up in cikti_.
 */
#include "zerka/makro/makro_motor.h"

#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/yol.h"
#include "makro_ic.h"

namespace zerka::betik {

namespace {
// The hook runs every this many instructions: often enough for a slice of a few milliseconds,
// rarely enough to cost nothing measurable.
constexpr int KANCA_ARALIGI = 4096;
}  // namespace

// The order matters: the libraries must be open before makroKlasoruAyarla edits the package table,
// and the extra space must hold the engine before the hook is set, because the hook reads it from
// there. Threads created later inherit the hook, so coroutines that a script makes itself are
// counted too.
MakroMotor::MakroMotor(Cekirdek& cekirdek, Sahne& sahne) : cekirdek_(&cekirdek), sahne_(&sahne) {
  L_ = luaL_newstate();
  luaL_openlibs(L_);
  kisitlariKur(L_);
  // Every thread of the state (coroutines copy it) finds the engine in the extra space.
  *static_cast<MakroMotor**>(lua_getextraspace(L_)) = this;
  lua_sethook(L_, kancaIsle, LUA_MASKCOUNT, KANCA_ARALIGI);
  makroKlasoruAyarla(uygulamaDizini() + "makrolar");
  apiKur();
  olayKopruleriKur();
}

MakroMotor::~MakroMotor() {
  if (L_) lua_close(L_);
}

// Works only inside closures that carry the engine as upvalue 1, as fonksiyonKaydet builds them.
// The hook has no upvalues, which is why kesintiNoktasi goes through the extra space.
MakroMotor* MakroMotor::motorAl(lua_State* L) {
  return static_cast<MakroMotor*>(lua_touserdata(L, lua_upvalueindex(1)));
}

void MakroMotor::makroKlasoruAyarla(const std::string& klasor) {
  // Lua's default search paths include the working directory: only the macro folder is searched.
  lua_getglobal(L_, "package");
  // Replaces the whole search path. With klasor "/m", require "a.b" tries /m/a/b.lua and then
  // /m/a/b/init.lua.
  lua_pushstring(L_, (klasor + "/?.lua;" + klasor + "/?/init.lua").c_str());
  lua_setfield(L_, -2, "path");
  lua_pop(L_, 1);
}

// The table that receives the function must be on top of the stack; it is on top again afterwards.
void MakroMotor::fonksiyonKaydet(const char* ad, int (*fonksiyon)(lua_State*)) {
  lua_pushlightuserdata(L_, this);
  lua_pushcclosure(L_, fonksiyon, 1);
  lua_setfield(L_, -2, ad);
}

// The new table sits above the outer one while it is filled, so fonksiyonKaydet writes into it;
// the last lua_setfield then stores it in the outer table and pops it.
void MakroMotor::tabloKaydet(const char* ad,
                             std::initializer_list<std::pair<const char*, int (*)(lua_State*)>> liste) {
  lua_createtable(L_, 0, static_cast<int>(liste.size()));
  for (const auto& [isim, f] : liste) fonksiyonKaydet(isim, f);
  lua_setfield(L_, -2, ad);
}

void MakroMotor::apiKur() {
  // Replaces the standard print, so that its output lands in cikti_ like that of zerka.log.
  lua_pushlightuserdata(L_, this);
  lua_pushcclosure(L_, l_log, 1);
  lua_setglobal(L_, "print");

  lua_createtable(L_, 0, 12);
  fonksiyonKaydet("log", l_log);
  fonksiyonKaydet("guncelle", l_guncelle);
  fonksiyonKaydet("geriAl", l_geriAl);
  fonksiyonKaydet("yinele", l_yinele);
  tabloKaydet("olay", {{"dinle", l_olayDinle}});
  tabloKaydet("sahne", {{"ekle", l_sahneEkle},
                        {"sil", l_sahneSil},
                        {"dugumler", l_sahneDugumler},
                        {"ad", l_sahneAd},
                        {"adAyarla", l_sahneAdAyarla},
                        {"konum", l_sahneKonum},
                        {"konumAyarla", l_sahneKonumAyarla},
                        {"renkAyarla", l_sahneRenkAyarla},
                        {"gorunurAyarla", l_sahneGorunurAyarla},
                        {"parametreAyarla", l_sahneParametreAyarla},
                        {"boolean", l_sahneBoolean},
                        {"stepIceAktar", l_sahneStepIceAktar},
                        {"stepDisaAktar", l_sahneStepDisaAktar},
                        {"alanSec", l_sahneAlanSec}});
  tabloKaydet("secim", {{"secililer", l_secimSecililer},
                        {"temizle", l_secimTemizle},
                        {"sec", l_secimSec},
                        {"kip", l_secimKip}});
  tabloKaydet("komut", {{"listesi", l_komutListesi}, {"calistir", l_komutCalistir}});
  tabloKaydet("workbench",
              {{"aktif", l_workbenchAktif}, {"ayarla", l_workbenchAyarla}, {"liste", l_workbenchListe}});
  tabloKaydet("ayar",
              {{"al", l_ayarAl}, {"ata", l_ayarAta}, {"liste", l_ayarListe}, {"sifirla", l_ayarSifirla}});
  tabloKaydet("ui", {{"tema", l_uiTema},
                     {"temaAktif", l_uiTemaAktif},
                     {"temalar", l_uiTemalar},
                     {"vurgu", l_uiVurgu},
                     {"simgeYukle", l_uiSimgeYukle}});
  tabloKaydet("cam", {{"islemEkle", l_camIslemEkle},
                      {"islemSil", l_camIslemSil},
                      {"islemler", l_camIslemler},
                      {"geometriAta", l_camGeometriAta},
                      {"hesapla", l_camHesapla},
                      {"gkodYaz", l_camGkodYaz},
                      {"aptYaz", l_camAptYaz},
                      {"takimlar", l_camTakimlar},
                      {"opEkle", l_camOpEkle},
                      {"opSil", l_camOpSil},
                      {"opHesapla", l_camOpHesapla},
                      {"oplar", l_camOplar},
                      {"parcaOpEkle", l_camParcaOpEkle},
                      {"parcaOplar", l_camParcaOplar},
                      {"secimBaslat", l_camSecimBaslat},
                      {"secimBitir", l_camSecimBitir},
                      {"takimEkseniPencere", l_camTakimEkseniPencere}});
  lua_setglobal(L_, "zerka");
}

// Takes the error value off the stack. lua_tostring gives null for an error that is neither text
// nor a number, such as error({}), hence the fallback text.
void MakroMotor::hataRaporla() {
  const char* metin = lua_tostring(L_, -1);
  cikti_.push_back(std::string("HATA: ") + (metin ? metin : "bilinmeyen hata"));
  lua_pop(L_, 1);
}

// True tells the caller to yield, false to carry on; past the limit it does not return at all but
// raises a Lua error. The hook passes its instruction interval as adim, and uzunIsAdimi lets other
// code report steps of its own.
bool MakroMotor::kesintiNoktasi(lua_State* L, uint64_t adim) {
  MakroMotor* m = *static_cast<MakroMotor**>(lua_getextraspace(L));
  // The run's own coroutine at a point where it can give the frame back: once its slice is over.
  if (L == m->calisan_ && lua_isyieldable(L)) {
    // The count restarts even when the slice is not over yet, because reaching a point where the
    // coroutine can yield shows that it is not stuck.
    m->kesintisiz_ = 0;
    return std::chrono::steady_clock::now() >= m->dilimSonu_;
  }
  // Reached on the main state, in a script's own coroutines, and in the run's coroutine below a C
  // call that cannot be yielded across.
  m->kesintisiz_ += adim;
  if (m->kesintisiz_ >= m->kesintisizSinir_) {
    m->kesintisiz_ = 0;
    // No place prefix: the hook's level is not the code's own.
    lua_pushfstring(L, "Makro durduruldu: %d milyon komut boyunca bitmedi",
                    static_cast<int>(m->kesintisizSinir_ / 1'000'000));
    lua_error(L);
  }
  return false;
}

bool uzunIsAdimi(lua_State* L, uint64_t adim) { return MakroMotor::kesintiNoktasi(L, adim); }

void MakroMotor::kancaIsle(lua_State* L, lua_Debug*) {
  // A count hook may yield only without values, hence the 0; surdur later continues at the
  // interrupted instruction.
  if (kesintiNoktasi(L, KANCA_ARALIGI)) lua_yield(L, 0);
}

// Expects the loaded chunk or the load error on top of the stack. The chunk runs on the main
// state, which cannot yield, so this call blocks until the macro ends, fails or hits the step
// limit. The final lua_settop discards whatever the chunk returned.
bool MakroMotor::calistir(int yuklemeSonucu) {
  kesintisiz_ = 0;
  if (yuklemeSonucu != LUA_OK || lua_pcall(L_, 0, LUA_MULTRET, 0) != LUA_OK) {
    hataRaporla();
    lua_settop(L_, 0);
    return false;
  }
  lua_settop(L_, 0);
  return true;
}

// Text chunks only: Lua does not verify precompiled chunks, so a binary one could break the state.
bool MakroMotor::dosyaCalistir(const std::string& yol) {
  return calistir(metinDosyasiYukle(L_, yol.c_str()));
}

bool MakroMotor::metinCalistir(const std::string& metin) {
  // The "=" makes Lua use the rest of the name as it is, so messages read like "makro:3: ...".
  return calistir(luaL_loadbufferx(L_, metin.data(), metin.size(), "=makro", "t"));
}

bool MakroMotor::metinBaslat(const std::string& metin) {
  return baslat(luaL_loadbufferx(L_, metin.data(), metin.size(), "=makro", "t"));
}

bool MakroMotor::dosyaBaslat(const std::string& yol) { return baslat(metinDosyasiYukle(L_, yol.c_str())); }

bool MakroMotor::baslat(int yuklemeSonucu) {
  if (calisan_ != nullptr) {
    // The new text was already loaded by the caller, so its chunk or error has to be dropped from
    // the stack; the running macro is left alone.
    lua_settop(L_, 0);
    cikti_.emplace_back("HATA: Bir makro zaten çalışıyor — önce Durdur");
    return false;
  }
  if (yuklemeSonucu != LUA_OK) {
    hataRaporla();
    lua_settop(L_, 0);
    return false;
  }
  // The chunk moves onto a coroutine of its own, which the registry keeps alive.
  lua_State* t = lua_newthread(L_);
  // lua_newthread put the thread above the chunk. Swapping them leaves the chunk on top for
  // lua_xmove, and then the thread alone for luaL_ref, which pops it.
  lua_insert(L_, -2);
  lua_xmove(L_, t, 1);
  calisanRef_ = luaL_ref(L_, LUA_REGISTRYINDEX);
  lua_settop(L_, 0);
  calisan_ = t;
  // surdur returns nothing, so failure is recognised by an error line added during the first
  // slice. An error in a later slice appears only in cikti_.
  const size_t satirlar = cikti_.size();
  surdur();
  for (size_t i = satirlar; i < cikti_.size(); ++i)
    if (cikti_[i].rfind("HATA: ", 0) == 0) return false;
  return true;
}

// Runs one slice. The first call starts the chunk and later ones continue it, so the owner has to
// keep calling until the macro ends; without a macro it does nothing.
void MakroMotor::surdur() {
  if (calisan_ == nullptr) return;
  lua_State* t = calisan_;
  dilimSonu_ = std::chrono::steady_clock::now() + dilim_;
  kesintisiz_ = 0;
  int sonucSayisi = 0;
  const int durum = lua_resume(t, L_, 0, &sonucSayisi);
  if (durum == LUA_YIELD) {
    // A yield by the script itself may carry values; nobody takes them, and they must be off the
    // stack before the next resume with no arguments.
    lua_pop(t, sonucSayisi);
    return;
  }
  if (durum != LUA_OK) {
    // The message lives on the coroutine's own stack, so it is copied before calisaniBirak gives
    // up the reference that keeps the coroutine alive.
    const char* metin = lua_tostring(t, -1);
    cikti_.push_back(std::string("HATA: ") + (metin ? metin : "bilinmeyen hata"));
  }
  calisaniBirak();
}

void MakroMotor::calisaniBirak() {
  luaL_unref(L_, LUA_REGISTRYINDEX, calisanRef_);
  calisanRef_ = LUA_NOREF;
  calisan_ = nullptr;
}

bool MakroMotor::durdur() {
  if (calisan_ == nullptr) return false;
  // The suspended coroutine is dropped as it stands; what it did to the document stays.
  calisaniBirak();
  cikti_.emplace_back("Makro durduruldu");
  return true;
}

// Calls each function with the one value that arguman pushes. A function that fails is reported
// and removed, and the walk goes on: with refs 4, 5 and 6, an error in 5 leaves 4 and 6 in the
// list, and 6 still runs.
void MakroMotor::cagriListesiCalistir(std::vector<int>& liste, void (*arguman)(lua_State*, const void*),
                                      const void* veri) {
  // The walk covers a copy of the list as it stood: a function registered meanwhile (even one
  // that registers itself) runs from the next walk on, and a nested walk over the same list that
  // drops an entry cannot make this one skip or repeat an entry.
  const std::vector<int> anlik = liste;
  for (const int ref : anlik) {
    // A call earlier in this walk may have removed the entry and released its reference, which
    // must not be looked up any more.
    if (std::find(liste.begin(), liste.end(), ref) == liste.end()) continue;
    lua_rawgeti(L_, LUA_REGISTRYINDEX, ref);
    arguman(L_, veri);
    // Each callback gets the full step budget, so a long list does not use up the limit together.
    kesintisiz_ = 0;
    if (lua_pcall(L_, 1, 0, 0) == LUA_OK) continue;
    hataRaporla();
    // Searched again because the call may have changed the list. An entry that is already gone was
    // released by whoever removed it, and a second luaL_unref would corrupt the reference list.
    auto it = std::find(liste.begin(), liste.end(), ref);
    if (it != liste.end()) {
      liste.erase(it);
      luaL_unref(L_, LUA_REGISTRYINDEX, ref);
    }
  }
}

void MakroMotor::guncelle(float dt) {
  if (guncelleRefleri_.empty()) return;
  cagriListesiCalistir(
      guncelleRefleri_,
      [](lua_State* L, const void* v) { lua_pushnumber(L, static_cast<lua_Number>(*static_cast<const float*>(v))); },
      &dt);
}

std::vector<std::string> MakroMotor::makrolariListele(const std::string& klasor) {
  namespace fs = std::filesystem;
  std::vector<std::string> sonuc;
  std::error_code hk;
  // The error_code form does not throw, so a folder that is missing or unreadable gives an empty
  // list.
  fs::directory_iterator it(fs::path(klasor), hk);
  if (hk) return sonuc;
  for (; it != fs::directory_iterator(); it.increment(hk)) {
    if (hk) break;
    std::error_code dk;
    if (!it->is_regular_file(dk) || dk) continue;
    // The comparison is exact: "a.lua" is listed, while "a.LUA" and a file named just ".lua",
    // which has no extension, are passed over. Subfolders are not entered.
    if (it->path().extension() != ".lua") continue;
    sonuc.push_back((fs::path(klasor) / it->path().filename()).string());
  }
  // Directory order is unspecified, so sorting gives a stable list; it compares bytes, which puts
  // "B.lua" before "a.lua".
  std::sort(sonuc.begin(), sonuc.end());
  return sonuc;
}

// Raises a Lua error while the undo stack is at work, so the caller's following lines do not run;
// l_geriAl and l_yinele therefore call it before they touch the document.
void MakroMotor::islemDisindaOlmali(lua_State* L, MakroMotor* m, const char* islev) {
  if (m->cekirdek_->geriAlYigini().calisiyor())
    luaL_error(L, "%s bir işlem uygulanırken çağrılamaz: geri alma, yineleme ve sahne değişikliği "
               "işlem bitince yapılabilir", islev);
}

void MakroMotor::tamsayiAlanYaz(lua_State* L, const char* anahtar, int64_t deger) {
  lua_pushinteger(L, static_cast<lua_Integer>(deger));
  lua_setfield(L, -2, anahtar);
}

int MakroMotor::l_log(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const int n = lua_gettop(L);
  // Built on the Lua side: a failing __tostring raises past this frame, which then holds nothing
  // that needs destroying.
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) luaL_addchar(&b, '\t');
    // Pushes the text form, honouring __tostring, and luaL_addvalue pops it again; the buffer
    // needs the stack level between its operations.
    luaL_tolstring(L, i, nullptr);
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  size_t uzunluk = 0;
  const char* satir = lua_tolstring(L, -1, &uzunluk);
  m->cikti_.emplace_back(satir, uzunluk);
  return 0;
}

int MakroMotor::l_guncelle(lua_State* L) {
  MakroMotor* m = motorAl(L);
  luaL_checktype(L, 1, LUA_TFUNCTION);
  // luaL_ref pops what it stores, so a copy is pushed for it. Registering the same function twice
  // makes two entries, and it then runs twice per update.
  lua_pushvalue(L, 1);
  m->guncelleRefleri_.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
  return 0;
}

int MakroMotor::l_geriAl(lua_State* L) {
  MakroMotor* m = motorAl(L);
  islemDisindaOlmali(L, m, "zerka.geriAl");
  return korumali(L, [&] {
    m->cekirdek_->geriAl();
    return 0;
  });
}

int MakroMotor::l_yinele(lua_State* L) {
  MakroMotor* m = motorAl(L);
  islemDisindaOlmali(L, m, "zerka.yinele");
  return korumali(L, [&] {
    m->cekirdek_->yinele();
    return 0;
  });
}

}  // namespace zerka::betik
