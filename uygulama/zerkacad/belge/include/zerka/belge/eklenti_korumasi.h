#pragma once
// The one guard around every call from the program into a plug-in's code: its own operations
// (start, per-frame update, shut-down, destruction) and whatever it handed the program to call later
// (menu commands and their enabled predicates, event subscriptions, product-tree providers). The
// guard names the call for a crash record and the next start (EklentiIzi), catches what the call
// throws, and then turns the plug-in off for good, names it to the person and has it removed at the
// next frame.
//
// A plug-in registers such callables itself, through the core it is given. What it registered during
// a guarded call is taken over when the call returns: each callable moves into a box of the program's
// that knows its plug-in, and the registry keeps a guarded callable of the program's own in its place.
// Copies of it (a toolbar's, a command palette's) stay safe after the plug-in is gone: its code goes
// out of the box before its library is freed, and a guarded callable of a plug-in that is off calls
// nothing (a command then counts as not run, a predicate answers false).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "zerka/belge/eklenti_izi.h"
#include "zerka/cekirdek/komut.h"

namespace zerka {

class Cekirdek;
class EklentiYoneticisi;
struct KorunanKutuTemel;

// One loaded plug-in as the guard sees it.
struct EklentiSahibi {
  std::string yol;                        // its library's path
  bool acik = true;                       // whether its callables may be called
  bool hataVerdi = false;                 // a call threw: it was named and is removed at the next frame
  EklentiYoneticisi* yonetici = nullptr;  // null once it is gone
  std::vector<std::weak_ptr<KorunanKutuTemel>> kutular;
};

// Runs `cagri(veri)` as the plug-in's code under the guard; false when it threw (the plug-in is then
// turned off and named). Defined with the manager.
bool eklentiKorumali(const std::shared_ptr<EklentiSahibi>& sahip, const char* ne, void (*cagri)(void*),
                     void* veri);

template <class F>
bool eklentiKorumali(const std::shared_ptr<EklentiSahibi>& sahip, const char* ne, F&& f) {
  using T = std::remove_reference_t<F>;
  return eklentiKorumali(
      sahip, ne, [](void* v) { (*static_cast<T*>(v))(); }, static_cast<void*>(&f));
}

struct KorunanKutuTemel {
  std::shared_ptr<EklentiSahibi> sahip;
  std::string cagri;  // how the call is named to the person
  virtual ~KorunanKutuTemel() = default;
  // Lets go of the plug-in's callable (its code runs, named as the plug-in's removal).
  virtual void birak() = 0;
};

template <class Sig>
struct KorunanKutu final : KorunanKutuTemel {
  std::function<Sig> ic;
  void birak() override {
    if (!ic) return;
    const EklentiIzi iz(sahip->yol, "kaldırma");
    ic = nullptr;
  }
  ~KorunanKutu() override { birak(); }
};

template <class Sig>
struct KorunanIslev;

template <class R, class... A>
struct KorunanIslev<R(A...)> {
  std::shared_ptr<KorunanKutu<R(A...)>> kutu;
  bool komut = false;  // a command's action: one that did not run throws KomutYarimKaldi

  R operator()(A... a) const {
    // Held through the call: the callable this is may be moved or dropped while its code runs.
    const std::shared_ptr<KorunanKutu<R(A...)>> k = kutu;
    const bool calisabilir = k->sahip->acik && k->sahip->yonetici && k->ic;
    if constexpr (std::is_void_v<R>) {
      if (calisabilir && eklentiKorumali(k->sahip, k->cagri.c_str(), [&] { k->ic(std::forward<A>(a)...); }))
        return;
      if (komut) throw KomutYarimKaldi{};
    } else {
      R sonuc{};
      if (calisabilir &&
          eklentiKorumali(k->sahip, k->cagri.c_str(), [&] { sonuc = k->ic(std::forward<A>(a)...); }))
        return sonuc;
      return R{};
    }
  }
};

// The guarded callable of plug-in `sahip` for its callable f, named `cagri`.
template <class Sig>
std::function<Sig> korumayaAl(const std::shared_ptr<EklentiSahibi>& sahip, std::string cagri,
                              std::function<Sig> f, bool komut = false) {
  auto k = std::make_shared<KorunanKutu<Sig>>();
  k->sahip = sahip;
  k->cagri = std::move(cagri);
  k->ic = std::move(f);
  sahip->kutular.push_back(k);
  return KorunanIslev<Sig>{std::move(k), komut};
}

// The plug-in whose guarded callable f is; null for any other callable.
template <class Sig>
const EklentiSahibi* korunanSahibi(const std::function<Sig>& f) {
  const auto* k = f.template target<KorunanIslev<Sig>>();
  return k ? k->kutu->sahip.get() : nullptr;
}

// Where the core's registries stood before a call into a plug-in.
struct KayitAnligi {
  size_t menu = 0;
  uint64_t abonelik = 0;
  size_t agac = 0;
};
KayitAnligi kayitAnligi(Cekirdek& cekirdek);
// Takes over, as the plug-in's, what was registered since `once` and is no guarded callable yet.
void yeniKayitlariSahiplen(Cekirdek& cekirdek, const KayitAnligi& once,
                           const std::shared_ptr<EklentiSahibi>& sahip);
// Takes the plug-in's commands, event subscriptions and product-tree providers out of the registries.
void kayitlariKaldir(Cekirdek& cekirdek, const EklentiSahibi& sahip);
// Lets go of the plug-in's callables wherever their boxes are: before its library is freed.
void kutulariBirak(EklentiSahibi& sahip);

}  // namespace zerka
