// zerka.sahne and zerka.secim: scene creation, properties, booleans, exchange files, area mode and
// the selection.
#include <lua.hpp>

#include <memory>

#include "zerka/belge/alan_secim.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/makro/makro_motor.h"
#include "makro_ic.h"

namespace zerka::betik {

namespace {

// Gives macros access to the scene's nodes and the selection. The functions fetch the engine with
// motorAl and read their arguments from the Lua stack; an unknown node id comes back as nil, a
// wrong argument type as a Lua error. Adding, deleting and booleans go through islemUygula as
// işlem objects, whereas name, position, colour and visibility are written straight into the Dugum
// and then into the matching component of dunya(), two copies that have to stay equal. The
// position, colour and visibility setters publish their event last, once both copies hold the new
// value.
constexpr Anahtar ilkelTipleri[] = {{"kutu", dugum_tip::Kutu},
                                    {"silindir", dugum_tip::Silindir},
                                    {"kure", dugum_tip::Kure},
                                    {"koni", dugum_tip::Koni}};
constexpr Anahtar booleanTipleri[] = {
    {"birlesim", dugum_tip::Birlesim}, {"cikarma", dugum_tip::Cikarma}, {"kesisim", dugum_tip::Kesisim}};
constexpr Anahtar secimKipleri[] = {{"govde", static_cast<int>(secim_kipi::Govde)},
                                    {"yuz", static_cast<int>(secim_kipi::Yuz)},
                                    {"kenar", static_cast<int>(secim_kipi::Kenar)},
                                    {"nokta", static_cast<int>(secim_kipi::Nokta)}};
// Mode 0 has no keyword; l_sahneAlanSec falls back to it for unknown words. The numbers must stay
// within the 0 to 5 that function accepts.
constexpr Anahtar alanKipleri[] = {
    {"kesen", 1}, {"poligon", 2}, {"firca", 3}, {"disicinde", 4}, {"diskesen", 5}};

// Checks the argument type but not whether the node exists; callers look the id up with dugum()
// themselves.
VarlikId kimlikOku(lua_State* L, int i) { return static_cast<VarlikId>(luaL_checkinteger(L, i)); }

// Returns a copy of the ids, so the list still describes the earlier state after an işlem has
// changed the scene.
std::vector<VarlikId> dugumKimlikleri(Sahne& sahne) {
  std::vector<VarlikId> ids;
  ids.reserve(sahne.dugumler().size());
  for (const Dugum& d : sahne.dugumler()) ids.push_back(d.varlik);
  return ids;
}

// First render node that was not there before; 0 when there is none.
VarlikId yeniDugumBul(Sahne& sahne, const std::vector<VarlikId>& onceki) {
  // Compares ids rather than positions or counts, so nodes removed in the meantime do not matter:
  // with 3 and 5 before and 5 and 8 now, the result is 8.
  for (const Dugum& d : sahne.dugumler())
    if (std::find(onceki.begin(), onceki.end(), d.varlik) == onceki.end()) return d.varlik;
  return VARLIK_YOK;
}

// Lua treats the number 0 as true, so VARLIK_YOK is turned into nil to let a script test the
// result with a plain if.
void kimlikVeyaNil(lua_State* L, VarlikId id) {
  if (id == VARLIK_YOK)
    lua_pushnil(L);
  else
    lua_pushinteger(L, static_cast<lua_Integer>(id));
}

// Lua sequences start at 1, so ids[0] lands at index 1. An empty list gives an empty table, not
// nil, and the # operator works on it.
void kimlikDizisi(lua_State* L, const std::vector<VarlikId>& ids) {
  lua_createtable(L, static_cast<int>(ids.size()), 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    lua_pushinteger(L, static_cast<lua_Integer>(ids[i]));
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
}

// Publishes a property setter's event with the node's name as summary and returns true to Lua.
template <typename E>
int yayinlaVeDogru(lua_State* L, OlayGunlugu& olaylar, const E& olay, const Dugum* d) {
  // d is dereferenced without a test, so callers must have returned for a missing node already.
  return korumali(L, [&] {
    olaylar.yayinla(olay, d->ad.c_str());
    lua_pushboolean(L, 1);
    return 1;
  });
}

}  // namespace

int MakroMotor::l_sahneEkle(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const int tip = anahtarCoz(ilkelTipleri, luaL_checkstring(L, 1));
  islemDisindaOlmali(L, m, "zerka.sahne.ekle");
  if (tip < 0) {
    lua_pushnil(L);
    return 1;
  }
  return korumali(L, [&] {
    // Ownership of the işlem passes to islemUygula, so it cannot be asked for the new id
    // afterwards. The ids are therefore noted before it runs and compared after it.
    const std::vector<VarlikId> onceki = dugumKimlikleri(*m->sahne_);
    m->cekirdek_->islemUygula(std::make_unique<EkleIslem>(m->sahne_, static_cast<DugumTip>(tip)));
    kimlikVeyaNil(L, yeniDugumBul(*m->sahne_, onceki));
    return 1;
  });
}

int MakroMotor::l_sahneSil(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.sil");
  // Tested first so that an unknown id returns nil without an işlem being created for it.
  if (!m->sahne_->dugum(id)) {
    lua_pushnil(L);
    return 1;
  }
  return korumali(L, [&] {
    m->cekirdek_->islemUygula(std::make_unique<SilIslem>(m->sahne_, std::vector<VarlikId>{id}));
    lua_pushboolean(L, 1);
    return 1;
  });
}

int MakroMotor::l_sahneDugumler(lua_State* L) {
  kimlikDizisi(L, dugumKimlikleri(*motorAl(L)->sahne_));
  return 1;
}

int MakroMotor::l_sahneAd(lua_State* L) {
  const Dugum* d = motorAl(L)->sahne_->dugum(kimlikOku(L, 1));
  if (d)
    lua_pushlstring(L, d->ad.data(), d->ad.size());
  else
    lua_pushnil(L);
  return 1;
}

int MakroMotor::l_sahneAdAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.adAyarla");
  Dugum* d = m->sahne_->dugum(id);
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  // luaL_checkstring raises its error before the assignment starts, so a bad argument leaves the
  // old name in place. A number is accepted and stored as its text.
  d->ad = luaL_checkstring(L, 2);
  // The component may be absent; then the node's own name is the one copy to update. Unlike the
  // setters below, this one publishes no event.
  if (auto* b = m->cekirdek_->dunya().bul<AdBilesen>(id)) b->ad = d->ad;
  lua_pushboolean(L, 1);
  return 1;
}

// Returns three separate numbers rather than a table, or a single nil for an unknown node.
int MakroMotor::l_sahneKonum(lua_State* L) {
  const Dugum* d = motorAl(L)->sahne_->dugum(kimlikOku(L, 1));
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushnumber(L, d->donusum.konum.x);
  lua_pushnumber(L, d->donusum.konum.y);
  lua_pushnumber(L, d->donusum.konum.z);
  return 3;
}

int MakroMotor::l_sahneKonumAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.konumAyarla");
  Dugum* d = m->sahne_->dugum(id);
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  // All three coordinates are checked before the node is touched, so a bad one cannot leave a
  // half-changed position.
  const Vec3<double> konum{luaL_checknumber(L, 2), luaL_checknumber(L, 3), luaL_checknumber(L, 4)};
  d->donusum.konum = konum;
  // Placed by the script: a later size keeps this centre instead of the bottom on the ground plane.
  d->tabanda = false;
  // Copies the node's whole transform, not just the position, into the component.
  if (auto* b = m->cekirdek_->dunya().bul<DonusumBilesen>(id)) *b = d->donusum;
  return yayinlaVeDogru(L, m->cekirdek_->olaylar(), DonusumDegisti{id}, d);
}

int MakroMotor::l_sahneRenkAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.renkAyarla");
  Dugum* d = m->sahne_->dugum(id);
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  const Vec3<float> renk{static_cast<float>(luaL_checknumber(L, 2)), static_cast<float>(luaL_checknumber(L, 3)),
                         static_cast<float>(luaL_checknumber(L, 4))};
  d->renk = renk;
  if (auto* b = m->cekirdek_->dunya().bul<RenkBilesen>(id)) b->renk = renk;
  return yayinlaVeDogru(L, m->cekirdek_->olaylar(), RenkDegisti{id}, d);
}

int MakroMotor::l_sahneGorunurAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.gorunurAyarla");
  Dugum* d = m->sahne_->dugum(id);
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  // Follows Lua truth: a missing argument, nil or false hides the node, while 0 and the empty
  // string show it.
  const bool gorunur = lua_toboolean(L, 2) != 0;
  d->gorunur = gorunur;
  if (auto* b = m->cekirdek_->dunya().bul<GorunurBilesen>(id)) b->gorunur = gorunur;
  return yayinlaVeDogru(L, m->cekirdek_->olaylar(), GorunurlukDegisti{id, gorunur}, d);
}

// A new primitive stands on the ground plane (z = 0) with its base. Until the script places it with
// konumAyarla, new sizes keep it standing there, as if it had been made at that size (a 10 mm high
// box spans z 0..10); once placed, the position is its centre and a new size keeps that centre.
int MakroMotor::l_sahneParametreAyarla(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.parametreAyarla");
  Dugum* d = m->sahne_->dugum(id);
  if (!d) {
    lua_pushnil(L);
    return 1;
  }
  // Sizes are arguments 2 to 4, and a missing or nil one keeps its present value:
  // parametreAyarla(id, nil, 20) changes boyut[1] alone. The geometry has to be updated
  // afterwards, since writing boyut does not do it.
  for (int i = 0; i < 3; ++i) d->boyut[i] = static_cast<float>(luaL_optnumber(L, i + 2, d->boyut[i]));
  return korumali(L, [&] {
    m->sahne_->geometriGuncelle(*d);
    lua_pushboolean(L, 1);
    return 1;
  });
}

int MakroMotor::l_sahneBoolean(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const int tur = anahtarCoz(booleanTipleri, luaL_checkstring(L, 1));
  islemDisindaOlmali(L, m, "zerka.sahne.boolean");
  // The operands come from the selection, not from arguments, so the script must have exactly two
  // entities selected before the call.
  if (tur < 0 || m->sahne_->seciliVarliklar().size() != 2) {
    lua_pushnil(L);
    return 1;
  }
  return korumali(L, [&] {
    const std::vector<VarlikId> onceki = dugumKimlikleri(*m->sahne_);
    // An empty result changes nothing and stays off the undo stack.
    m->cekirdek_->islemUygula(std::make_unique<BooleanIslem>(m->sahne_, tur));
    // With an empty result no new id turns up, so the script gets nil just as for a refused call.
    kimlikVeyaNil(L, yeniDugumBul(*m->sahne_, onceki));
    return 1;
  });
}

int MakroMotor::l_sahneStepIceAktar(lua_State* L) {
  MakroMotor* m = motorAl(L);
  // The pointer belongs to the Lua string at stack index 1 and stays valid while that argument is
  // on the stack, which covers the import below.
  const char* yol = luaL_checkstring(L, 1);
  islemDisindaOlmali(L, m, "zerka.sahne.stepIceAktar");
  return korumali(L, [&] {
    lua_pushinteger(L, m->sahne_->stepIceAktar(yol));
    return 1;
  });
}

int MakroMotor::l_sahneStepDisaAktar(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const char* yol = luaL_checkstring(L, 1);
  // Leaving out the second argument counts as false.
  const bool yalnizSecili = lua_toboolean(L, 2) != 0;
  return korumali(L, [&] {
    lua_pushboolean(L, m->sahne_->stepDisaAktar(yol, yalnizSecili) ? 1 : 0);
    return 1;
  });
}

int MakroMotor::l_sahneAlanSec(lua_State* L) {
  MakroMotor* m = motorAl(L);
  if (!m->alanSecimAraci_) {
    lua_pushnil(L);
    return 1;
  }
  int kip = 0;
  // Tests the actual type, so the string '2' is looked up as a keyword and ends as mode 0 instead
  // of being read as the number 2.
  if (lua_type(L, 1) == LUA_TNUMBER) {
    const lua_Integer n = luaL_checkinteger(L, 1);
    // The range is tested on the full Lua integer before narrowing; otherwise 257 would wrap to 1
    // in the uint8_t below. Here 7 and -1 both give 0.
    kip = n >= 0 && n <= 5 ? static_cast<int>(n) : 0;
  } else {
    kip = std::max(0, anahtarCoz(alanKipleri, luaL_checkstring(L, 1)));
  }
  m->alanSecimAraci_->kip = static_cast<uint8_t>(kip);
  // Returns the name of the mode really set, which lets a script notice that its argument fell
  // back to 0.
  lua_pushstring(L, alanSecimKipAdi(static_cast<uint8_t>(kip)));
  return 1;
}

int MakroMotor::l_secimSecililer(lua_State* L) {
  kimlikDizisi(L, motorAl(L)->sahne_->seciliVarliklar());
  return 1;
}

int MakroMotor::l_secimTemizle(lua_State* L) {
  MakroMotor* m = motorAl(L);
  return korumali(L, [&] {
    m->sahne_->secimTemizle();
    // Published even when nothing was selected; the call itself returns no value to Lua.
    m->cekirdek_->olaylar().yayinla(SecimDegisti{});
    return 0;
  });
}

int MakroMotor::l_secimSec(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const VarlikId id = kimlikOku(L, 1);
  // Without a second argument alt is 0; the number is handed on without checking that the body has
  // such an element.
  const auto alt = static_cast<int32_t>(luaL_optinteger(L, 2, 0));
  if (!m->sahne_->dugum(id)) {
    lua_pushnil(L);
    return 1;
  }
  return korumali(L, [&] {
    m->sahne_->sec({id, alt}, true);
    lua_pushboolean(L, 1);
    return 1;
  });
}

int MakroMotor::l_secimKip(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const int kip = anahtarCoz(secimKipleri, luaL_checkstring(L, 1));
  // Only values from secimKipleri get past this test, so the cast to SecimKipi below cannot
  // produce a mode outside the table.
  if (kip < 0) {
    lua_pushnil(L);
    return 1;
  }
  return korumali(L, [&] {
    m->sahne_->secimKipiAyarla(static_cast<SecimKipi>(kip));
    lua_pushboolean(L, 1);
    return 1;
  });
}

}  // namespace zerka::betik
