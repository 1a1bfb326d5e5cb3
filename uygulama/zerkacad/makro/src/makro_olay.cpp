// Event bridges: one bus subscription per forwarded event type turns the payload into a Lua table
// and calls the macro handlers registered for that type.
#include <lua.hpp>

#include <cstring>
#include <utility>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/makro/makro_motor.h"

namespace zerka::betik {

namespace {

// Lets Lua macros listen to events of the application's bus. A macro passes an event name and a
// function to l_olayDinle, which looks the name up in the table below and stores a registry
// reference in dinleyiciler_ under that event type. olayKopruleriKur subscribes one bridge per
// payload type; when the event arrives, the bridge takes the list of its type and has its
// converter fill a Lua table for the handlers. The name table, the list index and the bridge's
// E::TUR must agree, because the OlayTuru value is the sole link between registration and
// delivery.
struct OlayAdi {
  const char* ad;
  OlayTuru tur;
};

// Names macros may listen to, the payload type names.
constexpr OlayAdi luaOlayAdlari[] = {
    {"VarlikEklendi", OlayTuru::VarlikEklendi},
    {"VarlikSilindi", OlayTuru::VarlikSilindi},
    {"DonusumDegisti", OlayTuru::DonusumDegisti},
    {"BrepDegisti", OlayTuru::BrepDegisti},
    {"GorunurlukDegisti", OlayTuru::GorunurlukDegisti},
    {"RenkDegisti", OlayTuru::RenkDegisti},
    {"SecimDegisti", OlayTuru::SecimDegisti},
    {"KipDegisti", OlayTuru::KipDegisti},
    {"VurguDegisti", OlayTuru::VurguDegisti},
    {"GorevBasladi", OlayTuru::GorevBasladi},
    {"GorevBitti", OlayTuru::GorevBitti},
    {"OlcumEklendi", OlayTuru::OlcumEklendi},
    {"OlcumSilindi", OlayTuru::OlcumSilindi},
    {"WorkbenchDegisti", OlayTuru::WorkbenchDegisti},
    {"SketchGirildi", OlayTuru::SketchGirildi},
    {"SketchCikildi", OlayTuru::SketchCikildi},
    {"ParametreDegisti", OlayTuru::ParametreDegisti},
    {"HesaplamaBitti", OlayTuru::HesaplamaBitti},
    {"CamIslemEklendi", OlayTuru::CamIslemEklendi},
    {"CamIslemSilindi", OlayTuru::CamIslemSilindi},
    {"CamYoluHesaplandi", OlayTuru::CamYoluHesaplandi},
    {"CamOpYoluHesaplandi", OlayTuru::CamOpYoluHesaplandi},
    {"AlanSecimYapildi", OlayTuru::AlanSecimYapildi},
    {"AptYazildi", OlayTuru::AptYazildi},
    {"RefSecimYapildi", OlayTuru::RefSecimYapildi},
    {"OlcumSecimYapildi", OlayTuru::OlcumSecimYapildi},
    {"AyarDegisti", OlayTuru::AyarDegisti},
    {"KomutCalisti", OlayTuru::KomutCalisti},
};

// Integers are the fields read as unsigned 32-bit numbers; task ids keep their 64 bits.
void tamsayi(lua_State* L, const char* anahtar, uint32_t deger) {
  MakroMotor::tamsayiAlanYaz(L, anahtar, static_cast<int64_t>(deger));
}
// The cast to unsigned comes before the widening to 64 bits, so a negative value reaches the macro
// as a large positive number: -1 arrives as 4294967295.
void isaret(lua_State* L, const char* anahtar, int32_t deger) { tamsayi(L, anahtar, static_cast<uint32_t>(deger)); }
void mantiksal(lua_State* L, const char* anahtar, bool deger) {
  lua_pushboolean(L, deger ? 1 : 0);
  lua_setfield(L, -2, anahtar);
}
// A null text becomes an empty string. lua_pushstring would push nil for it, and setting a field
// to nil leaves the field out of the table, so handlers would have to test for it.
void metin(lua_State* L, const char* anahtar, const char* deger) {
  lua_pushstring(L, deger ? deger : "");
  lua_setfield(L, -2, anahtar);
}

// The converter of every payload that is one entity id.
constexpr auto varlikli = [](lua_State* L, const auto& e) { tamsayi(L, "varlik", e.varlik); };
// For payloads without forwarded fields; the handler still receives a table, an empty one.
constexpr auto bos = [](lua_State*, const auto&) {};

}  // namespace

// Exact, case-sensitive search through the table. The result doubles as the index into
// dinleyiciler_, and -1 marks a name macros may not listen to, so callers must test the sign
// before converting it to size_t.
int MakroMotor::olayTuruBul(const char* ad) {
  for (const OlayAdi& o : luaOlayAdlari)
    if (std::strcmp(o.ad, ad) == 0) return static_cast<int>(o.tur);
  return -1;
}

// Wrong argument types raise a Lua error before anything is stored, while an unknown event name
// returns nil. Registering the same function twice adds two entries to the list, as duplicates are
// not looked for.
int MakroMotor::l_olayDinle(lua_State* L) {
  MakroMotor* m = motorAl(L);
  const char* ad = luaL_checkstring(L, 1);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  const int tur = olayTuruBul(ad);
  if (tur < 0) {
    lua_pushnil(L);
    return 1;
  }
  // luaL_ref pops the value it stores, so a copy of the function goes on top first. The registry
  // reference keeps the function from being collected after the macro's own variables are gone.
  lua_pushvalue(L, 2);
  m->dinleyiciler_[static_cast<size_t>(tur)].push_back(luaL_ref(L, LUA_REGISTRYINDEX));
  lua_pushboolean(L, 1);
  return 1;
}

template <typename E, typename Donusturucu>
void MakroMotor::koprule(Donusturucu) {
  // The subscription captures this, so it may fire only while the engine exists. The empty-list
  // test spares the table building for events no macro listens to.
  cekirdek_->olaylar().abone<E>([this](const E& olay) {
    std::vector<int>& liste = dinleyiciler_[static_cast<size_t>(E::TUR)];
    if (liste.empty()) return;
    // Every handler gets a fresh table of the payload's fields.
    cagriListesiCalistir(
        liste,
        [](lua_State* L, const void* v) {
          // Three is a size hint, not a limit: KomutCalisti writes four fields and the table
          // grows. The lambda captures nothing, so the payload comes in through the void pointer
          // and the converter is rebuilt from its type, which requires converters without
          // captures.
          lua_createtable(L, 0, 3);
          Donusturucu{}(L, *static_cast<const E*>(v));
        },
        &olay);
  });
}

// Run once per engine: a second run would subscribe the bridges again and handlers would be called
// twice per event. A name added to luaOlayAdlari needs a bridge here as well, otherwise
// l_olayDinle accepts it and returns true but its handlers are not reached.
void MakroMotor::olayKopruleriKur() {
  koprule<VarlikEklendi>(varlikli);
  koprule<VarlikSilindi>(varlikli);
  koprule<DonusumDegisti>(varlikli);
  koprule<BrepDegisti>(varlikli);
  koprule<RenkDegisti>(varlikli);
  koprule<OlcumEklendi>(varlikli);
  koprule<OlcumSilindi>(varlikli);
  koprule<ParametreDegisti>(varlikli);
  koprule<SketchGirildi>([](lua_State* L, const SketchGirildi& e) { tamsayi(L, "sketch", e.sketch); });
  koprule<SketchCikildi>([](lua_State* L, const SketchCikildi& e) { tamsayi(L, "sketch", e.sketch); });
  koprule<HesaplamaBitti>([](lua_State* L, const HesaplamaBitti& e) { tamsayi(L, "sayi", e.sayi); });
  koprule<WorkbenchDegisti>(bos);
  koprule<GorunurlukDegisti>([](lua_State* L, const GorunurlukDegisti& e) {
    tamsayi(L, "varlik", e.varlik);
    mantiksal(L, "gorunur", e.gorunur);
  });
  koprule<SecimDegisti>(bos);
  koprule<KipDegisti>([](lua_State* L, const KipDegisti& e) { tamsayi(L, "kip", e.kip); });
  koprule<VurguDegisti>([](lua_State* L, const VurguDegisti& e) {
    tamsayi(L, "varlik", e.varlik);
    isaret(L, "alt", e.alt);
    isaret(L, "eleman", e.eleman);
  });
  koprule<GorevBasladi>([](lua_State* L, const GorevBasladi& e) {
    MakroMotor::tamsayiAlanYaz(L, "kimlik", static_cast<int64_t>(e.kimlik));
  });
  koprule<GorevBitti>([](lua_State* L, const GorevBitti& e) {
    MakroMotor::tamsayiAlanYaz(L, "kimlik", static_cast<int64_t>(e.kimlik));
    mantiksal(L, "hatali", e.hatali);
  });
  koprule<CamIslemEklendi>(varlikli);
  koprule<CamIslemSilindi>(varlikli);
  koprule<CamYoluHesaplandi>([](lua_State* L, const CamYoluHesaplandi& e) {
    tamsayi(L, "varlik", e.varlik);
    tamsayi(L, "hamle", e.hamle);
  });
  koprule<CamOpYoluHesaplandi>([](lua_State* L, const CamOpYoluHesaplandi& e) {
    tamsayi(L, "varlik", e.varlik);
    tamsayi(L, "hamle", e.hamle);
  });
  koprule<AlanSecimYapildi>([](lua_State* L, const AlanSecimYapildi& e) {
    isaret(L, "tip", e.tip);
    tamsayi(L, "adet", e.adet);
  });
  koprule<AptYazildi>([](lua_State* L, const AptYazildi& e) {
    tamsayi(L, "varlik", e.varlik);
    tamsayi(L, "hamle", e.hamle);
  });
  koprule<RefSecimYapildi>([](lua_State* L, const RefSecimYapildi& e) {
    tamsayi(L, "varlik", e.varlik);
    tamsayi(L, "govde", e.govde);
    isaret(L, "alt", e.alt);
    tamsayi(L, "kaynak", e.kaynak);
  });
  koprule<OlcumSecimYapildi>([](lua_State* L, const OlcumSecimYapildi& e) {
    tamsayi(L, "varlik", e.varlik);
    isaret(L, "alt", e.alt);
    mantiksal(L, "serbest", e.serbest);
  });
  koprule<AyarDegisti>([](lua_State* L, const AyarDegisti& e) { metin(L, "anahtar", e.anahtar); });
  koprule<KomutCalisti>([](lua_State* L, const KomutCalisti& e) {
    metin(L, "ad", e.ad);
    metin(L, "kategori", e.kategori);
    metin(L, "kaynak", e.kaynak);
    mantiksal(L, "basarili", e.basarili);
  });
}

}  // namespace zerka::betik
